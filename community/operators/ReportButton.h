#pragma once

struct CommunityEdition;
class QPushButton;

// The report button of the one-to-one window and the memo list, captioned
// by edition: the emergency number where it calls for help at once, hidden
// on the editions without it, the service's report name on all others.
namespace ReportButton {

void Apply(QPushButton* button, const CommunityEdition& edition);

} // namespace ReportButton
