#include "TfrmGroupChat.h"

#include "Sites.h"

TfrmGroupChat::TfrmGroupChat(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmGroupChat"));
    GetSiteCharset();
    ApplySiteFonts(this);
}
