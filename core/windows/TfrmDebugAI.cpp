#include "windows/TfrmDebugAI.h"

#include "Sites.h"

TfrmDebugAI::TfrmDebugAI(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDebugAI"));
    GetSiteCharset();
    ApplySiteFonts(this);
}
