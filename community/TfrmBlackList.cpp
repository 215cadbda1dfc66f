#include "TfrmBlackList.h"

#include "Sites.h"

TfrmBlackList::TfrmBlackList(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmBlackList"));
    GetSiteCharset();
    ApplySiteFonts(this);
}
