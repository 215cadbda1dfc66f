#include "TfrmWaitRoom.h"

#include "Sites.h"

TfrmWaitRoom::TfrmWaitRoom(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmWaitRoom"));
    GetSiteCharset();
    ApplySiteFonts(this);
}
