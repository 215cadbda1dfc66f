/*
 * Gives a report button its edition's look. The hide test comes first, so an edition without the
 * button gets no text even with emergencyReport set.
 */
#include "ReportButton.h"

#include "Catalogue.h"
#include "model/CommunityEdition.h"

#include <QPushButton>

namespace {

constexpr int EmergencyText = 41;
constexpr int ReportNameText = 39;

} // namespace

namespace ReportButton {

void Apply(QPushButton* button, const CommunityEdition& edition)
{
    if (!edition.reportButton)
        button->hide();
    else if (edition.emergencyReport)
        button->setText(MessageText(EmergencyText));
    else
        button->setText(MessageCaption(ReportNameText));
}

} // namespace ReportButton
