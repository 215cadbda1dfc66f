#include "TfrmUserInfo.h"

#include "Sites.h"

TfrmUserInfo::TfrmUserInfo(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmUserInfo"));
    GetSiteCharset();
    ApplySiteFonts(this);
}
