#include "TfrmAllMsg.h"

#include "Sites.h"

TfrmAllMsg::TfrmAllMsg(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAllMsg"));
    GetSiteCharset();
    ApplySiteFonts(this);
}
