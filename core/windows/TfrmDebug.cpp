/*
 * Decides who may see the frame log's window and holds the text that the log writes into it.
 * ShowByRule asks DebugWindowAllowed first, while AddLine and Clear work on the text box whether
 * or not the window is visible.
 */
#include "windows/TfrmDebug.h"

#include "Sites.h"
#include "session/TMyInfo.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

bool DebugWindowAllowed(const TMyInfo& me)
{
    // These site names pass before the debug switch is looked at; only the beginning counts.
    if (SiteName.left(10) == QLatin1String("quibtester") ||
        SiteName.left(6) == QLatin1String("quibai"))
        return true;
    if (!me.DebugMode)
        return false;
    if (IsOperatorEdition(CurrentSite()))
        return true;
    const QString prefix = QLatin1String(DeveloperIdPrefix);
    return me.UserId.left(prefix.size()) == prefix;
}

TfrmDebug::TfrmDebug(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmDebug"));
    setWindowTitle(QStringLiteral("Server Send/Recv Message"));
    resize(783, 540);
    QFont f = font();
    f.setPixelSize(12);
    setFont(f);
    mmMsg = new QPlainTextEdit(this);
    mmMsg->setObjectName(QStringLiteral("mmMsg"));
    mmMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mmMsg);
    ApplySiteFonts(this);
}

void TfrmDebug::ShowByRule(const TMyInfo& me)
{
    if (DebugWindowAllowed(me))
        show();
}

int TfrmDebug::LineCount() const
{
    return m_lines;
}

void TfrmDebug::Clear()
{
    mmMsg->clear();
    m_lines = 0;
}

// Counts calls, not text blocks: a line with an LF inside adds one to m_lines.
void TfrmDebug::AddLine(const QString& line)
{
    mmMsg->appendPlainText(line);
    ++m_lines;
}
