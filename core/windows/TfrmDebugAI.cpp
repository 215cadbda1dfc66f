/*
 * Builds a top-level window whose one text box fills it edge to edge; the constructor puts no text
 * in it, and the site fonts come last, once the box exists.
 */
#include "windows/TfrmDebugAI.h"

#include "Sites.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TfrmDebugAI::TfrmDebugAI(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmDebugAI"));
    setWindowTitle(QStringLiteral("서버 Send/Recv Message"));
    resize(783, 540);
    mmMsg = new QPlainTextEdit(this);
    mmMsg->setObjectName(QStringLiteral("mmMsg"));
    mmMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mmMsg);
    ApplySiteFonts(this);
}
