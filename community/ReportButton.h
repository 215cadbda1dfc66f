#pragma once

class QPushButton;

// The report button of the one-to-one window and the memo list, captioned
// by edition: the emergency number on sites 2, 8 and 15, hidden on sites 4,
// 6, 10 and 11, the service's report name on all others.
namespace ReportButton {

void Apply(QPushButton* button);

} // namespace ReportButton
