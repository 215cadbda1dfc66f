#include "TfrmFriend.h"

#include "Sites.h"

TfrmFriend::TfrmFriend(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmFriend"));
    GetSiteCharset();
    ApplySiteFonts(this);
}
