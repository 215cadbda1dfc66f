/*
 * Builds a bare widget named frmMenu in the site's fonts.
 */
#include "TfrmMenu.h"

#include "Sites.h"

TfrmMenu::TfrmMenu(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMenu"));
    GetSiteCharset();
    ApplySiteFonts(this);
}
