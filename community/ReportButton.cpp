/*
 * Sets the report button's text or hides it according to the running site; hiding leaves the
 * button's earlier text untouched.
 */
#include "ReportButton.h"

#include "Catalogue.h"
#include "Sites.h"

#include <QPushButton>

namespace {

constexpr int EmergencyText = 41;
constexpr int ReportNameText = 39;

} // namespace

namespace ReportButton {

void Apply(QPushButton* button)
{
    switch (CurrentSite()) {
    case 2:
    case 8:
    case 15:
        button->setText(MessageText(EmergencyText));
        break;
    case 4:
    case 6:
    case 10:
    case 11:
        button->hide();
        break;
    // A site number not listed above lands here, so a new edition gets the report name.
    default:
        button->setText(MessageCaption(ReportNameText));
        break;
    }
}

} // namespace ReportButton
