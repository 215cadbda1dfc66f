#include "TfrmAllMsg1.h"

#include "Sites.h"

TfrmAllMsg1::TfrmAllMsg1(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAllMsg1"));
    GetSiteCharset();
    ApplySiteFonts(this);
}
