/*
 * Turns the calls of the room's counting and request logic into actions on the game room window,
 * its widgets, the engine and the shared services. Calls that need an answer either block and
 * return it, as the pickers and message boxes do, or deliver it later to the counting object, as
 * the result banner and the engine's dead stone check do. Attach must have supplied the widgets,
 * timers and counting object before any method that uses them runs, since those pointers start
 * null and are not checked. Engine calls, in contrast, allow for there being no engine.
 */
#include "RoomExchangeView.h"

#include "BoardConstants.h"
#include "Catalogue.h"
#include "RoomExchangeWindow.h"
#include "Sites.h"
#include "TPlomarc.h"
#include "TfrmDlgResult.h"
#include "TfrmMatchUser.h"
#include "TfrmSelectStopGame.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/WindowRegistry.h"
#include "engine/EngineHolder.h"
#include "model/CountingExchange.h"
#include "model/RoomEdition.h"
#include "model/RoomGame.h"
#include "records/ChatText.h"
#include "records/GameRecordText.h"
#include "records/MenuInfo.h"
#include "services/DialogService.h"
#include "services/LobbyHallInfo.h"
#include "services/MatchWindows.h"
#include "services/RelayPickers.h"
#include "services/Services.h"
#include "services/TeachingDialogs.h"
#include "session/AnalysisQuota.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/DataFolder.h"
#include "windows/MainMenuCommands.h"
#include "windows/Placement.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

// The result is dereferenced unchecked, so Widget() must never return null while this view is in
// use.
QWidget& RoomExchangeView::window() const
{
    return *m_w.Widget();
}

const TCurRoomInfo& RoomExchangeView::info() const
{
    return m_game.Info();
}

// Builds a fresh snapshot on each call, so the caller should ask again after a change rather than
// keep an old copy. The hall status is looked up by the room's current channel.
RoomMember RoomExchangeView::Member() const
{
    RoomMember m;
    m.id = m_state.MyInfo.UserId;
    m.memberType = m_state.MyInfo.MemberType;
    m.site = m_edition.site;
    m.tvEdition = m_edition.tv;
    m.autoSave = m_state.MyInfo.AutoSave;
    m.noRecord = m_state.NoRecordFlag;
    m.analysisOpen = Windows().IsOpen(WindowKind::Analysis);
    m.grade = m_state.MyInfo.GradeCode;
    m.hallStatus = m_state.MenuInfo.HallStatusOf(info().Channel);
    m.currentHall = Services::Get<LobbyHallInfo>().CurrentHall();
    m.simulRenegotiation = m_state.SimulRenegotiation;
    m.doNotDisturb = m_state.DoNotDisturb;
    return m;
}

namespace {

// A nonzero text2 wins over text: with text2 = 7 and text = 40 the second catalogue's entry 7 is
// used, and with text2 = 0 the first catalogue's entry 40.
QString TextOf(const RoomBox& box)
{
    return box.text2 != 0 ? MessageText2(box.text2, box.params) : MessageText(box.text, box.params);
}

} // namespace

bool RoomExchangeView::Show(const RoomBox& box)
{
    switch (box.place) {
    case RoomBox::Place::Board:
        return m_w.askOverBoard(TextOf(box), box.kind, box.buttons, box.seconds);
    case RoomBox::Place::Screen:
        return ShowMessageDialog(box.kind, TextOf(box), box.buttons, 0, 0, box.seconds);
    // Leaves the switch for the shared call below, which places the box at the window's own
    // message position.
    case RoomBox::Place::Room:
        break;
    }
    return showAt(box, m_w.messageRight(), m_w.messageTop());
}

bool RoomExchangeView::showAt(const RoomBox& box, int right, int top)
{
    return ShowRoomMessageDialog(box.kind, TextOf(box), box.buttons, right, top, box.seconds);
}

void RoomExchangeView::AddChatLine(int text2)
{
    m_w.addChatLine(MessageText2(text2));
}

void RoomExchangeView::RunClock()
{
    m_w.StartClock();
}

void RoomExchangeView::StopClocks()
{
    m_w.stopClocks();
}

// The two modes change independently: passing kKeep for the game mode and 2 for the counting mode
// calls only SetCountingMode(2). When both are given, the game mode is set first.
void RoomExchangeView::SetBoardMode(int gameMode, int countingMode, bool numbersOff)
{
    if (gameMode != kKeep)
        m_parts.board->SetGameMode(gameMode);
    if (countingMode != kKeep)
        m_parts.board->SetCountingMode(countingMode);
    if (numbersOff)
        m_w.resetNumberToggle();
}

void RoomExchangeView::Refresh()
{
    m_w.RefreshRoomDisplay(true);
}

QString RoomExchangeView::ResultLabel() const
{
    return m_parts.msg->text();
}

void RoomExchangeView::CloseWindow()
{
    window().close();
}

void RoomExchangeView::RunMarkingTimer(bool run)
{
    // Starting a timer that is already running restarts it, so a repeated call gives the full
    // marking time again.
    if (run)
        m_parts.markingTimer->start(CountingExchange::kMarkingMs);
    else
        m_parts.markingTimer->stop();
}

void RoomExchangeView::RestartEngine()
{
    m_w.restartEngineFromRecord();
}

void RoomExchangeView::HideBoardCountdown()
{
    m_parts.board->ShowCountdown(BoardNumbers::kCountdownHidden, 0);
}

void RoomExchangeView::RedrawBoard()
{
    m_parts.board->MarkLastMove(BoardNumbers::kLastMoveArgument, BoardNumbers::kLastMoveArgument);
}

void RoomExchangeView::HideFinishButton()
{
    m_parts.finish->hide();
}

// Does nothing without an engine, and the caller is not told; CheckDeadStonesByEngine reports that
// case by returning false.
void RoomExchangeView::EngineAreaCount()
{
    if (TAR* engine = m_engine.Current())
        engine->SendAreaCount();
}

bool RoomExchangeView::CheckDeadStonesByEngine(const QString& letters)
{
    TAR* engine = m_engine.Current();
    if (!engine)
        return false;
    // Connected before the question is sent, so an answer emitted during the call is not lost. The
    // single-shot connection ends after one answer, so a later check is not also delivered through
    // this one, and the counting object as context ends it if that object is destroyed first.
    QObject::connect(
        engine, &TAR::DeadStonesChecked, m_parts.counting,
        [this](bool accepted) { m_parts.counting->DeadStonesChecked(accepted); },
        Qt::SingleShotConnection);
    engine->CheckDeadStones(letters);
    // True means only that the question was sent; the verdict comes through DeadStonesChecked.
    return true;
}

void RoomExchangeView::EngineSay(const QString& text)
{
    if (TAR* engine = m_engine.Current())
        engine->SayInRoom(text);
}

void RoomExchangeView::SendClosingGreeting()
{
    m_w.sendGreetingMacro(QStringLiteral("10"), 10);
}

// Leaves the room first and only starts the timer here, so the window is still open when this
// returns. The timer runs with the interval it was given earlier.
void RoomExchangeView::LeaveAndClose()
{
    m_w.LeaveRoom();
    m_parts.closeTimer->start();
}

void RoomExchangeView::SaveRecord(const QString& recordText)
{
    const QString folder = AutoSaveFolder(DataFolder::Path(m_state.ProgramDir));
    const QString path = CountResult::UniqueRecordPath(
        folder, m_parts.whiteId->text(), m_parts.blackId->text(), QDateTime::currentDateTime());
    // Told in the room's chat: a box waiting for the member would hold up the game's end.
    if (folder.isEmpty() || !SaveGameRecordFile(path, recordText))
        m_w.addChatLine(QStringLiteral("The game record could not be saved: ") + path);
}

void RoomExchangeView::ShowSeatLine(const TRoomPlayer& player, const QString& said)
{
    m_w.showSeatLine(player, said);
}

void RoomExchangeView::ShowBanner(const Banner& banner)
{
    TfrmDlgResult::Setup setup;
    setup.winner = banner.winner;
    setup.ownRole = banner.ownRole;
    setup.gameClass = banner.gameClass;
    setup.label = banner.label;
    setup.closeAfterSeconds = banner.seconds;
    setup.opener = window().frameGeometry();
    setup.fifthTypeChar = banner.fifthTypeChar;
    // On the heap because open() returns at once and a local dialog would be destroyed while still
    // showing; the window, as parent, deletes it at the latest with itself.
    auto* dialog = new TfrmDlgResult(&window());
    dialog->ShowResult(setup);
    // Window-modal without a nested loop: room messages go on arriving meanwhile.
    QObject::connect(dialog, &QDialog::finished, m_parts.counting, [this](int choice) {
        // Any finish code other than the rematch choice, including a plain close, reaches the
        // counting as false.
        m_parts.counting->BannerClosed(choice == TfrmDlgResult::kChoiceRematch);
    });
    dialog->open();
}

void RoomExchangeView::OfferJumpChance(int winner)
{
    m_w.OfferJumpChance(winner);
}

std::optional<int> RoomExchangeView::ChooseRecognisedGrade(int index)
{
    return Services::Get<TeachingDialogs>().ChooseRecognisedGrade(&window(), index);
}

std::optional<int> RoomExchangeView::AskTeachingRating()
{
    return Services::Get<TeachingDialogs>().AskTeachingRating(&window());
}

// The leading :: calls the free function; without it this method would call itself without end.
void RoomExchangeView::ShowMembersOnlyNotice()
{
    ::ShowMembersOnlyNotice();
}

bool RoomExchangeView::AnalysisQuotaPasses()
{
    return AnalysisQuota(m_state.ProgramDir, m_state.MyInfo)
        .Check(info().RoomNo, info().White.Id, info().Black.Id);
}

// Blocks until the dialog closes. An empty result means it was not accepted, so test has_value(),
// because index 0 is a value too.
std::optional<int> RoomExchangeView::ChoosePauseLength()
{
    TfrmSelectStopGame dialog(&window());
    Placement::CentreOn(&dialog, window().frameGeometry());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.ChosenIndex();
}

void RoomExchangeView::ShowPaused()
{
    m_game.ShowOwnPause([this] { m_w.RefreshRoomDisplay(true); });
}

void RoomExchangeView::RunPauseTimer(bool run)
{
    // Unlike the marking timer, this starts with no argument, so the interval must already be set
    // on the timer.
    if (run)
        m_parts.pauseTimer->start();
    else
        m_parts.pauseTimer->stop();
}

void RoomExchangeView::StartPauseCountdown()
{
    QLabel* outChk = m_parts.outChk;
    // EndPauseCountdown hides the label without clearing it, so the old time would show again here
    // if the text were kept.
    outChk->clear();
    outChk->show();
    m_parts.msg1->hide();
}

void RoomExchangeView::ShowPauseRemaining(const QString& remaining)
{
    m_parts.outChk->setText(remaining);
}

void RoomExchangeView::EndPauseCountdown()
{
    m_parts.outChk->hide();
    m_parts.msg1->show();
}

void RoomExchangeView::ClearBoardForPlay()
{
    // The game is cleared before the window shows the cleared board, and the colour is read from
    // the board widget so that the user's side is kept.
    m_game.ClearBoard();
    m_w.showClearedBoard(BoardNumbers::kModePlay, m_parts.board->UserColor());
}

void RoomExchangeView::PauseEngine()
{
    m_w.pauseEngine();
}

void RoomExchangeView::ResumeEngine()
{
    m_w.resumeEngine();
}

bool RoomExchangeView::EngineMovedLast() const
{
    return m_w.engineMovedLast();
}

bool RoomExchangeView::RegisterRoom()
{
    return m_w.registerRoom();
}

QString RoomExchangeView::SeatGrade(bool white) const
{
    return (white ? m_parts.whiteGrade : m_parts.blackGrade)->text();
}

std::optional<RoomRequests::Candidate>
RoomExchangeView::PickOpponent(const QList<RoomRequests::Candidate>& rows,
                               const std::optional<RoomBox>& refusal)
{
    TfrmMatchUser picker(&window());
    Placement::CentreOn(&picker, window().frameGeometry());
    // With a refusal the picker is never run; it is built and centred only to place the box at its
    // right edge. A picker frame starting at x = 100 and 300 wide gives right = 399. The rows are
    // ignored and the result is empty.
    if (refusal) {
        showAt(*refusal, picker.frameGeometry().right(), m_w.messageTop());
        return std::nullopt;
    }
    for (const RoomRequests::Candidate& row : rows)
        picker.AddCandidate(row);
    if (picker.exec() != QDialog::Accepted)
        return std::nullopt;
    return picker.Chosen();
}

void RoomExchangeView::SetSimulRenegotiation(bool simul)
{
    // Written to the shared client state, where the next Member() call reads it back.
    m_state.SimulRenegotiation = simul;
}

void RoomExchangeView::SetNegotiationRoom(int room)
{
    m_state.NegotiationRoom = room;
}

void RoomExchangeView::ShowMembersOnlyGameNotice()
{
    Dispatcher::ShowMembersOnlyGameNotice();
}

void RoomExchangeView::ShowMatchWaiting(const QString& id)
{
    Services::Get<MatchWindows>().ShowMatchWaiting(info().Channel, info().Kind, id, info().RoomNo);
}

std::optional<RelayChoice> RoomExchangeView::RunRelayPicker()
{
    return Services::Get<RelayPickers>().RunRelayPicker(window().frameGeometry(), info().Handicap,
                                                        info().HandicapStones);
}

std::optional<QString> RoomExchangeView::RunGiboPicker()
{
    return Services::Get<RelayPickers>().RunRelayGiboPicker(
        window().frameGeometry(), info().Handicap, info().HandicapStones, m_state.MyInfo.UserId);
}
