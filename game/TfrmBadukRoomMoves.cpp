/*
 * Joins the game's clocks, moves and board errors to what the room window shows, and runs the
 * check on an absent opponent. setUpPlay makes the connections: board clicks go through
 * boardClicked to the game, and the game and its clock answer with signals that update labels,
 * sounds and the board. Two one-second timers drive the clock, and a third drives the absence
 * check. The window keeps bare pointers to the clock and play objects inside m_game, so setUpPlay
 * needs the game to exist and to stay in place. Widgets are mostly found by object name, so names
 * built here must match the lookups elsewhere.
 */
#include "BoardConstants.h"
#include "Catalogue.h"
#include "Fields.h"
#include "Sites.h"
#include "TPlomarc.h"
#include "TfrmBadukRoom.h"
#include "dispatch/WindowRegistry.h"
#include "model/AbsenceCheck.h"
#include "model/GameClock.h"
#include "model/RoomPlay.h"
#include "records/GameRecordText.h"
#include "services/DialogService.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/Sounds.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int kBlack = 1;
constexpr int kWhite = 2;
constexpr int kOpponentPassedText2 = 200;
constexpr int kNotYourTurnAtStartText2 = 224;
constexpr int kNotYourTurnText2 = 225;
constexpr int kInternalErrorText2 = 90;
constexpr int kTickMs = 1000;
constexpr int kAbsenceCounterText = 1109;
constexpr int kDisconnectText = 1100;

// Not owned. While it is null, clockSource falls back to the monotonic clock.
const ClockSource* g_clockSource = nullptr;

QString SideLetter(int side)
{
    return side == kWhite ? QStringLiteral("W") : QStringLiteral("B");
}

} // namespace

// The source must outlive its use, because only its address is kept. Passing null brings the
// monotonic clock back. setUpAbsenceCheck hands over the source in force at that moment, so set it
// before a room is built.
void TfrmBadukRoom::UseClockSource(const ClockSource* source)
{
    g_clockSource = source;
}

// The rooms' clocks count the time between their own readings, so one
// monotonic source serves every room.
const ClockSource& TfrmBadukRoom::clockSource()
{
    static const ElapsedClockSource monotonic;
    return g_clockSource ? *g_clockSource : monotonic;
}

// The clocks are the game's; the window ticks them and shows them. The game
// itself keeps the record's clock fields and sends the own time reports.
void TfrmBadukRoom::setUpPlay()
{
    m_clock = &m_game->Clock();
    m_play = &m_game->Play();
    m_board->ShowBoard(&m_game->Board());
    for (const int side : {kBlack, kWhite}) {
        auto* timer = new QTimer(this);
        timer->setObjectName(side == kBlack ? QStringLiteral("tmBlack")
                                            : QStringLiteral("tmWhite"));
        timer->setInterval(kTickMs);
        // Both timers call the same Tick and pass no side; the clock has to know by itself whose
        // time is running.
        connect(timer, &QTimer::timeout, m_clock, &GameClock::Tick);
        (side == kBlack ? m_tmBlack : m_tmWhite) = timer;
    }
    connect(m_clock, &GameClock::secondPassed, this, &TfrmBadukRoom::showClock);
    connect(m_clock, &GameClock::periodEnded, this, [this] { RefreshRoomDisplay(false); });
    connect(m_clock, &GameClock::soundCue, this, [](const QString& name) { Sounds::Play(name); });
    connect(m_game.get(), &RoomGame::clocksStarted, this, &TfrmBadukRoom::clocksStarted);
    connect(m_game.get(), &RoomGame::clocksStopped, this, &TfrmBadukRoom::clocksStopped);
    connect(m_game.get(), &RoomGame::moveReceived, this, &TfrmBadukRoom::showMove);
    connect(m_game.get(), &RoomGame::countMarksReceived, this, [this] {
        // Only onlookers are switched to the counting display here; a player's board mode is left
        // as it is.
        if (!m_room.IsPlayer()) {
            m_board->SetGameMode(BoardNumbers::kModeCounting);
            m_board->SetCountingMode(BoardNumbers::kCountingDisplay);
        }
    });
    connect(m_game.get(), &RoomGame::endedOnTime, this, &TfrmBadukRoom::endOnTime);
    connect(m_board, &TPlomarc::OnPosition, this, &TfrmBadukRoom::boardClicked);
    // The board reports the point only; the game decides what the toggle does.
    connect(m_board, &TPlomarc::OnMarkToggle, this,
            [this](int row, int column) { m_game->ToggleMark(row, column); });
    connect(m_board, &TPlomarc::OnErrorEvent, this, &TfrmBadukRoom::boardError);
    connect(m_board, &TPlomarc::OnCoordinate, this, &TfrmBadukRoom::boardCoordinate);
    connect(m_buttons.value(QStringLiteral("ibtnPass")), &QPushButton::clicked, &m_requestExchange,
            &RequestExchange::Pass);
    setUpAbsenceCheck();
    setUpBattleLabels();
}

void TfrmBadukRoom::StartClock()
{
    m_game->StartClock();
}

void TfrmBadukRoom::stopClocks()
{
    m_game->StopClocks();
}

// Starts the timer of the side to move. The sound options are handed over at each start, so a
// changed setting takes effect from the next start on.
void TfrmBadukRoom::clocksStarted(int side)
{
    m_clock->SetSoundOptions(m_state.MyInfo.StoneSound, m_state.MyInfo.CountdownSound);
    (side == kBlack ? m_tmBlack : m_tmWhite)->start();
    // For an onlooker the turn is left alone, since he has no stones of his own to place.
    if (m_room.IsPlayer())
        m_board->SetTurn(m_play->OwnTurn() ? 1 : 0);
}

void TfrmBadukRoom::clocksStopped()
{
    // Both timers are stopped without asking which one ran; stopping an idle QTimer does nothing.
    m_tmBlack->stop();
    m_tmWhite->stop();
    for (const char* large : {"lbRestTimeLarge", "lbWRestTimeLarge", "lbBRestTimeLarge"})
        m_labels.value(QLatin1String(large))->hide();
}

// Writes the main time first, then leaves early for a battle game or when no countdown is due.
// Only past those two exits are the countdown labels and the number on the board touched.
void TfrmBadukRoom::showClock(int side)
{
    const PlayerClock& p = m_clock->Player(side);
    const QString name = side == kBlack ? QStringLiteral("Black") : QStringLiteral("White");
    const QString s = SideLetter(side);
    // Below one second the text is fixed, so a negative value never reaches SecondsToHMS.
    m_labels.value(QStringLiteral("lb%1Time").arg(name))
        ->setText(p.TimeLeft < 1 ? QStringLiteral("00:00:00") : SecondsToHMS(p.TimeLeft));
    if (m_clock->BattleMode()) {
        showBattle(side);
        return;
    }
    if (!m_clock->CountdownShown(side))
        return;
    const QString seconds = QString::number(p.PeriodSeconds);
    QLabel* large = m_labels.value(QStringLiteral("lb%1RestTimeLarge").arg(s));
    // lbRestTime is common to both sides, while the other two labels carry the side letter, for
    // example lbWRestTime and lbWRestTimeLarge for White.
    for (QLabel* label : {m_labels.value(QStringLiteral("lbRestTime")),
                          m_labels.value(QStringLiteral("lb%1RestTime").arg(s)), large})
        label->setText(seconds);
    // The TV edition's small screen has no room for the large countdown.
    large->setVisible(m_clock->CountdownShown(side) && !m_edition.tv);
    QPalette palette = large->palette();
    palette.setColor(QPalette::WindowText, QColor(m_clock->CountdownColour(side)));
    large->setPalette(palette);
    if (m_clock->CountdownWarning(side))
        m_board->ShowCountdown(p.PeriodSeconds, side == kBlack ? 2 : 4);
    else
        m_board->ShowCountdown(BoardNumbers::kCountdownHidden, 0);
}

// Moves the focus only while both pnlInfo and fbtnHide are visible, so the keyboard does not go to
// a chat line that is folded away.
void TfrmBadukRoom::focusChatLine()
{
    const QWidget* info = findChild<QWidget*>(QStringLiteral("pnlInfo"));
    const QWidget* hide = m_buttons.value(QStringLiteral("fbtnHide"));
    if (info && hide && info->isVisible() && hide->isVisible())
        m_edChat->setFocus();
}

// The stone is played only if registerRoom agrees; the focus returns to the chat in either case.
// The board's third value is not needed here.
void TfrmBadukRoom::boardClicked(int row, int column, int)
{
    focusChatLine();
    if (registerRoom())
        m_game->PlayAt(row, column);
}

int TfrmBadukRoom::messageRight() const
{
    return frameGeometry().right();
}

// Room messages appear 100 pixels above the greeting panel, or above the window's top when there
// is no such panel. The panel's position is mapped to the screen to match messageRight.
int TfrmBadukRoom::messageTop() const
{
    const QWidget* hello = findChild<QWidget*>(QStringLiteral("pnlHello"));
    return (hello ? hello->mapToGlobal(QPoint(0, 0)).y() : y()) - 100;
}

// Brings the window up to date after a move, in the order countdown, pass notice, sound, clocks,
// engine.
void TfrmBadukRoom::showMove(const RoomPlay::MoveOutcome& out)
{
    // Has to be cleared here, because showClock can return before it reaches the board's countdown
    // and the old number would stay.
    m_board->ShowCountdown(BoardNumbers::kCountdownHidden, 0);
    if (out.opponentPassed)
        ShowRoomMessageDialog(MessageBox::KindInformation, MessageText2(kOpponentPassedText2),
                              MessageBox::ButtonsOk, messageRight(), messageTop(), 3);
    // A pass puts no stone on the board and so makes no stone sound.
    if (m_state.MyInfo.StoneSound && !out.pass)
        Sounds::PlayStone(Windows().IsOpen(WindowKind::VoiceLecture));
    for (const int side : {kBlack, kWhite})
        showClock(side);
    engineAfterMove(out.stone);
}

// Hides everything first, so a room whose main time no longer marks a battle game keeps no stale
// labels.
void TfrmBadukRoom::showBattleClocks()
{
    hideBattle();
    if (m_room.Info.MainTime == kBattleMainTime) {
        for (const int side : {kBlack, kWhite})
            showBattle(side);
    }
}

// Turns the board's code into a step through m_play and carries it out. Not each step is an error:
// SendOwnMarks makes the game send the player's count marks. The focus goes back to the chat line
// afterwards in all cases.
void TfrmBadukRoom::boardError(int code)
{
    using Step = RoomPlay::BoardErrorStep;
    const auto notice = [this](int text2) {
        ShowRoomMessageDialog(MessageBox::KindInformation, MessageText2(text2),
                              MessageBox::ButtonsOk, messageRight(), messageTop(), 3);
    };
    switch (m_play->BoardError(code)) {
    case Step::NotYourTurnAtStart:
        notice(kNotYourTurnAtStartText2);
        reloadButton();
        break;
    case Step::NotYourTurn:
        notice(kNotYourTurnText2);
        break;
    case Step::InternalError:
        ShowMessageDialog(MessageBox::KindConfirm, MessageText2(kInternalErrorText2),
                          MessageBox::ButtonsOk, 0, 0, 3);
        break;
    case Step::SendOwnMarks:
        m_game->SendOwnCountMarks();
        break;
    case Step::Nothing:
        break;
    }
    focusChatLine();
}

// Appends the point to the text being typed: "look" with xText "Q" and y 16 becomes "look(Q,16)".
void TfrmBadukRoom::boardCoordinate(const QString& xText, int y)
{
    m_edChat->setText(m_edChat->text() + QLatin1Char('(') + xText + QLatin1Char(',') +
                      QString::number(y) + QLatin1Char(')'));
    // false moves the cursor to the end without selecting, so further typing does not replace the
    // text.
    m_edChat->end(false);
}

// The game has ended on time and stopped the clocks.
void TfrmBadukRoom::endOnTime(bool timeLoss)
{
    // The counting exchange is told of the end before a loss on time is reported, and the report
    // is made only when timeLoss is set.
    m_countingExchange.EndOnTime();
    if (timeLoss)
        m_countingExchange.ReportTimeLoss();
}

// Builds the check and its timer but starts neither; runAbsenceCheck does that. The check reports
// back by signals, and its finished signal switches the display off again.
void TfrmBadukRoom::setUpAbsenceCheck()
{
    m_absence = new AbsenceCheck(m_room, clockSource(), this);
    m_tmOutchk = new QTimer(this);
    m_tmOutchk->setObjectName(QStringLiteral("tmOutchk"));
    m_tmOutchk->setInterval(kTickMs);
    connect(m_tmOutchk, &QTimer::timeout, m_absence, &AbsenceCheck::Tick);
    connect(m_absence, &AbsenceCheck::secondPassed, this, [this](int elapsed) {
        m_labels.value(QStringLiteral("lbOutChk"))
            ->setText(MessageText(kAbsenceCounterText, {SecondsToMS(elapsed)}));
    });
    connect(m_absence, &AbsenceCheck::notice, this, &TfrmBadukRoom::showAbsenceNotice);
    connect(m_absence, &AbsenceCheck::claim, this, [this] { m_toolOrders.ClaimAbsenceWin(); });
    connect(m_absence, &AbsenceCheck::finished, this, [this] { runAbsenceCheck(false); });
}

// Switches the absence check and its display on or off. lbOutChk and lbMsg1 take turns: the
// counter shows while the check runs, the usual message otherwise.
void TfrmBadukRoom::runAbsenceCheck(bool on)
{
    if (!on) {
        m_absence->Stop();
        m_tmOutchk->stop();
        m_labels.value(QStringLiteral("lbOutChk"))->hide();
        m_labels.value(QStringLiteral("lbMsg1"))->show();
        return;
    }
    // A refresh while the opponent is still away must not give him his five minutes again.
    if (m_absence->Running())
        return;
    const AbsenceCheck::Notice start =
        AbsenceCheck::StartNotice(m_room, m_edition.site, m_state.SimulRenegotiation);
    // Text number 0 means that this room gets no absence check, so nothing has been changed yet at
    // this point.
    if (start.text2 == 0)
        return;
    // The pause timer is created in connectRequestButtons and found here by its name. It is not
    // started again when the check ends.
    if (auto* pause = findChild<QTimer*>(QStringLiteral("tmGameStop")))
        pause->stop();
    m_absence->Start();
    m_tmOutchk->start();
    m_labels.value(QStringLiteral("lbOutChk"))->show();
    m_labels.value(QStringLiteral("lbMsg1"))->hide();
    m_labels.value(QStringLiteral("lbStat"))->setText(MessageText(kDisconnectText));
    showAbsenceNotice(start.text2, start.seconds);
}

void TfrmBadukRoom::showAbsenceNotice(int text2, int seconds)
{
    ShowMessageDialog(MessageBox::KindConfirm, MessageText2(text2), MessageBox::ButtonsOk, 0, 0,
                      seconds);
}

// Adds the battle widgets to both player panels. Each panel must already exist and have a grid
// layout, as neither is tested.
void TfrmBadukRoom::setUpBattleLabels()
{
    for (const int side : {kBlack, kWhite}) {
        const QString name = side == kBlack ? QStringLiteral("Black") : QStringLiteral("White");
        const QString s = SideLetter(side);
        auto* panel = findChild<QWidget*>(QStringLiteral("pnl%1Info").arg(name));
        auto* grid = qobject_cast<QGridLayout*>(panel->layout());
        // Read before anything is added. With 3 rows in use, the count and bar go into row 3 and
        // the large label covers rows 0 to 2 across both columns.
        const int row = grid->rowCount();
        auto* count = addLabel(panel, QStringLiteral("lbGun%1Count").arg(name));
        auto* bar = new QProgressBar(panel);
        bar->setObjectName(QStringLiteral("fpb%1GunCount").arg(name));
        bar->setTextVisible(false);
        grid->addWidget(count, row, 0);
        grid->addWidget(bar, row, 1);
        auto* large = addLabel(panel, QStringLiteral("lbGun%1RestTimeLarge").arg(s));
        QFont font = large->font();
        font.setPointSize(28);
        large->setFont(font);
        // The large label lies over the panel's normal content, so it needs a filled background to
        // cover it.
        large->setAutoFillBackground(true);
        large->setAlignment(Qt::AlignCenter);
        grid->addWidget(large, 0, 0, row, 2);
    }
    // Must follow the loop, because hideBattle looks up the widgets of both sides.
    hideBattle();
}

// The battle labels show the seconds of the current move large and the
// reserve as a number and as a bar up to its cap.
void TfrmBadukRoom::showBattle(int side)
{
    const TRoomPlayer& p = side == kBlack ? m_room.Info.Black : m_room.Info.White;
    const QString name = side == kBlack ? QStringLiteral("Black") : QStringLiteral("White");
    QLabel* large = m_labels.value(QStringLiteral("lbGun%1RestTimeLarge").arg(SideLetter(side)));
    QLabel* count = m_labels.value(QStringLiteral("lbGun%1Count").arg(name));
    auto* bar = findChild<QProgressBar*>(QStringLiteral("fpb%1GunCount").arg(name));
    // In a battle game TimeLeft holds the seconds of the current move and PeriodSeconds the
    // reserve. Negative values are shown as 0.
    large->setText(QString::number(qMax(0, p.TimeLeft)));
    count->setText(QString::number(qMax(0, p.PeriodSeconds)));
    // The maximum is at least 1, since Qt draws a bar with the range 0 to 0 as a moving busy
    // indicator. A reserve above the cap fills the bar: 40 with a cap of 30 is set as 30.
    bar->setRange(0, qMax(1, m_room.Info.ByoCount));
    bar->setValue(qBound(0, p.PeriodSeconds, bar->maximum()));
    for (QWidget* w :
         {static_cast<QWidget*>(large), static_cast<QWidget*>(count), static_cast<QWidget*>(bar)})
        w->show();
}

void TfrmBadukRoom::hideBattle()
{
    for (const char* name :
         {"lbGunWRestTimeLarge", "lbGunBRestTimeLarge", "lbGunWhiteCount", "lbGunBlackCount"})
        m_labels.value(QLatin1String(name))->hide();
    for (const char* name : {"fpbWhiteGunCount", "fpbBlackGunCount"})
        findChild<QProgressBar*>(QLatin1String(name))->hide();
}
