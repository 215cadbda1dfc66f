/*
 * Wires the room window to m_countingExchange, which holds the counting logic: the timers and
 * buttons report to it, incoming counting messages are handed to it, and the record text and the
 * position to estimate are read back from it. setUpCounting finds the buttons by name, so the
 * widgets must have been built before it runs.
 */
#include "TfrmBadukRoom.h"
#include "TfrmResultView.h"
#include "engine/TAR.h"
#include "services/DialogService.h"

#include <QPushButton>
#include <QTimer>

namespace {

constexpr int kEngineCloseMs = 3000;

} // namespace

void TfrmBadukRoom::setUpCounting()
{
    // Both timers are only prepared here; nothing in this method starts them.
    m_tmScore = new QTimer(this);
    m_tmScore->setObjectName(QStringLiteral("tmScore"));
    m_tmScore->setInterval(CountingExchange::kMarkingMs);
    connect(m_tmScore, &QTimer::timeout, &m_countingExchange, &CountingExchange::MarkingTimeUp);
    m_tmchkOut = new QTimer(this);
    m_tmchkOut->setObjectName(QStringLiteral("tmchkOut"));
    m_tmchkOut->setSingleShot(true);
    m_tmchkOut->setInterval(kEngineCloseMs);
    // The ordinary close of the engine editions: it tells the lobby the member is available.
    connect(m_tmchkOut, &QTimer::timeout, this, [this] {
        m_game->CloseAsOver();
        close();
    });
    connect(m_buttons.value(QStringLiteral("ibtnEnd")), &QPushButton::clicked, &m_countingExchange,
            &CountingExchange::AskCount);
    connect(m_buttons.value(QStringLiteral("ibtnScore")), &QPushButton::clicked,
            &m_countingExchange, &CountingExchange::FinishMarking);
    if (auto* estimate = findChild<QPushButton*>(QStringLiteral("fBtnResultView")))
        connect(estimate, &QPushButton::clicked, this, &TfrmBadukRoom::fBtnResultViewClick);
    // The exit buttons were first connected straight to close(). That connection has to go, or one
    // click would close the window as well as calling Leave.
    for (const char* name : {"ibtnExit", "ibtnExit1"}) {
        QPushButton* exit = m_buttons.value(QLatin1String(name));
        disconnect(exit, &QPushButton::clicked, this, &QWidget::close);
        connect(exit, &QPushButton::clicked, &m_countingExchange, &CountingExchange::Leave);
    }
}

bool TfrmBadukRoom::receiveCounting(const RoomMessages::Message& message)
{
    return m_countingExchange.Receive(message);
}

bool TfrmBadukRoom::askOverBoard(const QString& text, int kind, int buttons, int seconds)
{
    const QWidget* panel = m_pnlBaduk ? m_pnlBaduk : this;
    // The dialog's right edge lies 50 pixels inside the panel's: a panel ending at screen x 1000
    // gives 950.
    const int right = panel->mapToGlobal(QPoint(panel->width(), 0)).x() - 50;
    return ShowRoomMessageDialog(kind, text, buttons, right, frameGeometry().top() + 300, seconds);
}

QString TfrmBadukRoom::WriteGameRecord() const
{
    return m_countingExchange.RecordText();
}

void TfrmBadukRoom::fBtnResultViewClick()
{
    // The exchange can refuse the estimate, and then no position is collected and no window opens.
    if (!m_countingExchange.EstimateWanted())
        return;
    const TCurRoomInfo& info = m_room.Info;
    TCurViewInfo view;
    view.KomiText = info.Komi;
    view.BonusText = info.KomiGiven;
    view.OwnSeat = info.OwnRole;
    view.WhiteId = info.White.Id;
    view.BlackId = info.Black.Id;
    const CountingExchange::EstimatePosition position = m_countingExchange.PositionToEstimate();
    view.BlackTaken = position.blackTaken;
    view.WhiteTaken = position.whiteTaken;
    // Open may give no window, so the title is set only on a real one.
    if (TfrmResultView* window =
            TfrmResultView::Open(m_state, m_edition, position.moves, view, false, this))
        window->setWindowTitle(windowTitle());
}
