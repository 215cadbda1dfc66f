#include "TfrmSayUser.h"

#include "Sites.h"

TfrmSayUser::TfrmSayUser(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSayUser"));
    GetSiteCharset();
    ApplySiteFonts(this);
}
