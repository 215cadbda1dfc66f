#include "TfrmAllMsg2.h"

#include "Sites.h"

TfrmAllMsg2::TfrmAllMsg2(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAllMsg2"));
    GetSiteCharset();
    ApplySiteFonts(this);
}
