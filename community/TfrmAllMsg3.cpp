#include "TfrmAllMsg3.h"

#include "Sites.h"

TfrmAllMsg3::TfrmAllMsg3(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAllMsg3"));
    GetSiteCharset();
    ApplySiteFonts(this);
}
