#include "TfrmGibo.h"

#include "Sites.h"

TfrmGibo::TfrmGibo(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmGibo"));
    GetSiteCharset();
    ApplySiteFonts(this);
    pnlGibo = new QWidget(this);
    pnlGibo->setObjectName(QStringLiteral("pnlGibo"));
}
