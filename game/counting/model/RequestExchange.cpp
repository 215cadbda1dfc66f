/*
 * Carries the players' requests from question to outcome. An own step asks the member and sends
 * the request; a received question is answered; an agreed result changes the game through its
 * GameRequests before the window redraws. Receive hands incoming messages to the private handlers.
 * With m_engine set, questions are answered without a box. Undo, pause and cancel requests stop
 * the clocks, and their refusal starts them again. The pause's asked flag, set by AskPause and
 * cleared by receivePauseQuestion, makes the client that asked for the pause also ask for the
 * resumption when time runs out.
 */
#include "model/RequestExchange.h"

#include "BoardConstants.h"
#include "model/RequestSender.h"
#include "model/RoomGame.h"
#include "model/RoomRequests.h"

using namespace BoardNumbers;
using namespace RoomRequests;

namespace {

constexpr int kNoticeSeconds = 3;
constexpr int kResumedSeconds = 5;
constexpr int kCancelledSeconds = 60;
constexpr int kLectureHall = 35;

namespace Text2 {
// Some lines serve more than one path, so changing a number reaches further than its name
// suggests: ResumeQuestion and ResumeRefused are also shown for the return from counting, and
// Resumed and PauseRanOut go both to a box and to the chat.
constexpr int UndoRefused = 201;
constexpr int UndoQuestion = 202;
constexpr int PauseRefused = 203;
constexpr int PauseQuestion = 204;
constexpr int ResumeRefused = 205;
constexpr int ResumeQuestion = 206;
constexpr int CancelRefused = 207;
constexpr int Cancelled = 208;
constexpr int CancelQuestion = 209;
constexpr int AskUndo = 230;
constexpr int AskPassCount = 233;
constexpr int AskPass = 234;
constexpr int AskCancel = 228;
constexpr int AskResign = 229;
constexpr int AskResume = 236;
constexpr int AskContinue = 240;
constexpr int Resumed = 251;
constexpr int PauseRanOut = 137;
constexpr int CancelSecondQuestion = 336;
constexpr int RoomBetResign = 342;
constexpr int NoMatchRight = 114;
constexpr int LectureHall = 51;
constexpr int NotInSimul = 54;
} // namespace Text2

// Sites whose players agree to a cancellation with one answer.
bool OneCancelQuestion(int site)
{
    return site == 4 || site == 5 || site == 11 || site == 15 || site == 16;
}

} // namespace

// The game, view and sender are held by reference and must outlive this object; the request counts
// are copied, so the checks work on the exchange's own set.
RequestExchange::RequestExchange(RoomGame& game, RequestView& view, RequestSender& sender,
                                 const RequestCounts& counts, bool engineEdition, QObject* parent)
    : QObject(parent), m_game(game), m_view(view), m_sender(sender), m_counts(counts),
      m_engine(engineEdition)
{
}

bool RequestExchange::Receive(const RoomMessages::Message& message)
{
    using namespace RoomMessages;
    // The result tells whose message it was, not what came of it: a refused undo still returns
    // true, because its handler has dealt with it.
    if (const auto* m = std::get_if<UndoResult>(&message))
        receiveUndo(*m);
    else if (const auto* m = std::get_if<RoomMessages::UndoQuestion>(&message))
        receiveUndoQuestion(*m);
    else if (const auto* m = std::get_if<PauseResult>(&message))
        receivePause(*m);
    else if (const auto* m = std::get_if<RoomMessages::PauseQuestion>(&message))
        receivePauseQuestion(*m);
    else if (const auto* m = std::get_if<CancelResult>(&message))
        receiveCancel(*m);
    else if (std::holds_alternative<RoomMessages::CancelQuestion>(message))
        receiveCancelQuestion();
    else if (const auto* m = std::get_if<ResumeResult>(&message))
        receiveResume(*m);
    else if (std::holds_alternative<RoomMessages::ResumeQuestion>(message))
        receiveResumeQuestion();
    else if (const auto* m = std::get_if<ContinueResult>(&message))
        receiveContinue(*m);
    else if (std::holds_alternative<ContinueQuestion>(message))
        receiveContinueQuestion();
    else
        return false;
    return true;
}

void RequestExchange::notice(int event)
{
    m_sender.SendRoomChat(NoticeLine(Notice(event), m_game.Info().OwnRole));
}

void RequestExchange::Pass()
{
    const RoomPlay& play = m_game.Play();
    switch (play.PassClicked()) {
    case RoomPlay::PassStep::AskPass:
        // The order matters: the turn is checked again after the question has been answered, and
        // RegisterRoom is called only for a Yes that still falls on the own turn. If one of the
        // three fails, neither the pass nor its notice goes out.
        if (!m_view.Show(RoomBox::Ask(Text2::AskPass)) || !play.OwnTurn() || !m_view.RegisterRoom())
            return;
        m_game.PassTurn();
        m_sender.SendRoomChat(play.OwnPassNotice());
        return;
    case RoomPlay::PassStep::AskCount:
        if (!m_view.Show(RoomBox::Ask(Text2::AskPassCount)))
            return;
        m_sender.SendCountRequest();
        m_view.StopClocks();
        return;
    case RoomPlay::PassStep::Nothing:
        return;
    }
}

void RequestExchange::AskUndo()
{
    if (!m_view.Show(RoomBox::Ask(Text2::AskUndo)))
        return;
    // The clocks stay stopped until the answer comes; receiveUndo runs them again whether the undo
    // was agreed or refused.
    m_sender.SendUndoRequest();
    m_view.StopClocks();
    notice(UndoAsked);
}

void RequestExchange::receiveUndoQuestion(const RoomMessages::UndoQuestion& question)
{
    if (m_engine) {
        // The engine's side agrees only when the engine made the last move, and it sends no notice
        // to the room.
        m_sender.SendUndoAnswer(question.room, m_view.EngineMovedLast() ? 1 : 0);
        return;
    }
    const bool yes = m_view.Show(RoomBox::Ask(Text2::UndoQuestion));
    m_sender.SendUndoAnswer(question.room, yes ? 1 : 0);
    notice(yes ? UndoAgreed : UndoRefused);
}

void RequestExchange::receiveUndo(const RoomMessages::UndoResult& undo)
{
    if (!undo.yes) {
        m_view.Show(RoomBox::Tell(Text2::UndoRefused, kNoticeSeconds));
        m_view.RunClock();
        return;
    }
    // Moves are taken back first, since the engine restarts from the record and RunClock starts
    // the clock of the side to move, which the undo may have changed.
    m_game.Requests().ReceiveUndo(undo);
    if (m_engine)
        m_view.RestartEngine();
    m_view.RunClock();
    m_view.Refresh();
}

void RequestExchange::AskPause()
{
    const QString& roomType = m_game.Info().RoomType;
    if (roomType.isEmpty())
        return;
    // The check comes before the length is chosen, so a member who may not ask sees the warning
    // instead of the picker.
    const Check check = TakePauseRequest(roomType, m_view.Member().doNotDisturb, m_counts.pause);
    if (!check.go) {
        m_view.Show(RoomBox::Warn(check.text2, kNoticeSeconds));
        return;
    }
    const std::optional<int> index = m_view.ChoosePauseLength();
    if (!index)
        return;
    const int length = PauseLengthOf(*index);
    // Remembered for the end of the countdown: PauseTick then sends the resume request, and
    // receiveResumeQuestion leaves the own question unanswered.
    m_game.Pause().asked = true;
    m_sender.SendPauseRequest(length);
    m_view.StopClocks();
    notice(PauseAsked);
}

void RequestExchange::receivePauseQuestion(const RoomMessages::PauseQuestion& question)
{
    // The question comes from the other side, so an earlier own request must not make this client
    // ask for the resumption.
    m_game.Pause().asked = false;
    if (m_engine) {
        // The engine's side agrees with length 0 instead of passing on the length that was asked
        // for.
        m_sender.SendPauseAnswer(0, 1);
        m_view.PauseEngine();
        return;
    }
    const int length = question.length;
    const bool yes =
        m_view.Show(RoomBox::Ask(Text2::PauseQuestion).With({PauseLengthText(length)}));
    m_sender.SendPauseAnswer(length, yes ? 1 : 0);
    notice(yes ? PauseAgreed : PauseRefused);
}

void RequestExchange::receivePause(const RoomMessages::PauseResult& pause)
{
    if (!pause.yes) {
        // Passed on even when refused, because the game keeps the length either way.
        m_game.Requests().ReceivePause(pause);
        m_view.Show(RoomBox::Tell(Text2::PauseRefused, kNoticeSeconds));
        m_view.RunClock();
        return;
    }
    m_view.StopClocks();
    // The board is closed to play and the marking time stopped before the game enters the pause;
    // the paused display and the timer that drives PauseTick follow once the state is set.
    m_view.SetBoardMode(kModeNoPlay, ExchangeView::kKeep, true);
    m_view.RunMarkingTimer(false);
    m_game.Requests().ReceivePause(pause);
    m_view.ShowPaused();
    m_view.RunPauseTimer(true);
    m_view.StartPauseCountdown();
}

void RequestExchange::PauseTick()
{
    PauseCountdown& pause = m_game.Pause();
    // Next moves the countdown on by one step, so it is called just once per tick; both values
    // needed below come from that one result.
    const PauseCountdown::Tick tick = pause.Next();
    m_view.ShowPauseRemaining(tick.remaining);
    if (!tick.ranOut)
        return;
    m_view.AddChatLine(Text2::PauseRanOut);
    m_view.Show(RoomBox::Warn(Text2::PauseRanOut, kResumedSeconds, RoomBox::Place::Screen));
    // Only the client that asked for the pause sends this; the other side answers by itself in
    // receiveResumeQuestion.
    if (pause.asked)
        m_sender.SendResumeRequest();
    m_view.EndPauseCountdown();
}

void RequestExchange::AskResume()
{
    if (m_view.Show(RoomBox::Ask(Text2::AskResume)))
        m_sender.SendResumeRequest();
}

void RequestExchange::receiveResumeQuestion()
{
    if (m_engine) {
        m_sender.SendResumeAnswer(1);
        m_view.ResumeEngine();
        return;
    }
    const PauseCountdown& pause = m_game.Pause();
    // While the pause still runs the member decides. With Tag 2 there is no choice left: the asker
    // stays silent and the other side agrees at once.
    if (pause.Tag() != 2) {
        const bool yes = m_view.Show(RoomBox::Ask(Text2::ResumeQuestion));
        m_sender.SendResumeAnswer(yes ? 1 : 0);
        return;
    }
    // Once the pause has run out the asker's client asks by itself; its own
    // question needs no answer here.
    if (pause.asked)
        return;
    m_sender.SendResumeAnswer(1);
    m_view.Show(RoomBox::Tell(Text2::Resumed, kResumedSeconds));
}

void RequestExchange::receiveResume(const RoomMessages::ResumeResult& resume)
{
    if (!resume.yes) {
        m_view.Show(RoomBox::Tell(Text2::ResumeRefused, kNoticeSeconds));
        return;
    }
    m_view.AddChatLine(Text2::Resumed);
    m_view.RunClock();
    // The own role is read again from the seats before the board is opened for play and the
    // display refreshed. A refused resumption has returned above, so the pause and its timer go
    // on.
    m_game.Requests().ReceiveResume(m_view.Member().id);
    m_view.SetBoardMode(kModePlay, ExchangeView::kKeep, true);
    m_view.RunPauseTimer(false);
    m_view.Refresh();
}

void RequestExchange::AskCancel()
{
    const RoomMember member = m_view.Member();
    const Check check = TakeCancelRequest(m_game.Info().RoomType, member.tvEdition,
                                          member.doNotDisturb, m_counts.cancel);
    // A refusal may carry no text: with text2 at 0 the request ends without a box.
    if (!check.go) {
        if (check.text2 != 0)
            m_view.Show(RoomBox::Warn(check.text2, kNoticeSeconds));
        return;
    }
    if (!m_view.Show(RoomBox::Ask(Text2::AskCancel)))
        return;
    m_sender.SendCancelGameRequest();
    m_view.StopClocks();
    notice(CancelAsked);
}

void RequestExchange::receiveCancelQuestion()
{
    if (m_engine) {
        // Read once, so the answer sent and the closing of the window rest on the same value.
        const bool grant = m_view.EngineMovedLast();
        m_sender.SendCancelGameAnswer(grant ? 1 : 0);
        // Closing the window leaves the room.
        if (grant)
            m_view.CloseWindow();
        return;
    }
    bool yes = m_view.Show(RoomBox::Ask(Text2::CancelQuestion));
    // The second answer replaces the first, so both must be Yes. Site 4 is asked once; site 3,
    // which is not in the list, is asked twice.
    if (yes && !OneCancelQuestion(m_view.Member().site))
        yes = m_view.Show(RoomBox::Ask(Text2::CancelSecondQuestion));
    m_sender.SendCancelGameAnswer(yes ? 1 : 0);
    notice(yes ? CancelAgreed : CancelRefused);
}

void RequestExchange::receiveCancel(const RoomMessages::CancelResult& cancel)
{
    // Undoes the stop made by AskCancel, which is all a refusal needs; an agreed cancellation
    // stops the clocks again further down.
    m_view.RunClock();
    if (!cancel.yes) {
        m_view.Show(RoomBox::Tell(Text2::CancelRefused, kNoticeSeconds));
        return;
    }
    m_view.SetBoardMode(kModeNoPlay, ExchangeView::kKeep, true);
    m_game.Requests().ReceiveCancel(m_engine);
    if (m_engine) {
        // The engine editions leave here, so they show no box and send no result line.
        m_view.CloseWindow();
        return;
    }
    m_view.StopClocks();
    m_view.Refresh();
    m_view.Show(RoomBox::Tell(Text2::Cancelled, kCancelledSeconds, RoomBox::Place::Board));
    // One seat speaks for both, so the room gets the result line once. The label is read after
    // Refresh has redrawn the display.
    if (m_game.Info().OwnRole == RoomRoles::White)
        m_sender.SendRoomChat(QStringLiteral("91") + m_view.ResultLabel());
}

void RequestExchange::AskContinue()
{
    if (m_view.Show(RoomBox::Ask(Text2::AskContinue)))
        m_sender.SendContinuePlayRequest();
}

void RequestExchange::receiveContinueQuestion()
{
    // The engine's side agrees without a box, as the right-hand side is not evaluated when
    // m_engine is set.
    const bool yes = m_engine || m_view.Show(RoomBox::Ask(Text2::ResumeQuestion));
    m_sender.SendContinuePlayAnswer(yes ? 1 : 0);
}

void RequestExchange::receiveContinue(const RoomMessages::ContinueResult& cont)
{
    if (!cont.yes) {
        m_view.Show(RoomBox::Tell(Text2::ResumeRefused, kNoticeSeconds));
        return;
    }
    m_view.RunMarkingTimer(false);
    // The state returns to Playing and the counting flags fall before the clock runs and the board
    // is cleared; the game header is then requested from the server side.
    m_game.Requests().ReceiveContinue();
    m_view.RunClock();
    m_view.ClearBoardForPlay();
    m_sender.SendGameHeaderRequest();
    m_view.Refresh();
}

void RequestExchange::Resign()
{
    const QString& roomType = m_game.Info().RoomType;
    if (!m_engine) {
        // The engine editions skip both questions and resign at once. For the others, an empty
        // room type ends the step even after a Yes.
        if (!m_view.Show(RoomBox::Ask(Text2::AskResign)) || roomType.isEmpty())
            return;
        // Rooms of class 'j' need a second Yes before the resignation is sent.
        if (RoomClasses::ClassOf(roomType) == QLatin1Char('j') &&
            !m_view.Show(RoomBox::Ask(Text2::RoomBetResign)))
            return;
    }
    m_sender.SendResign();
    m_view.StopClocks();
}

void RequestExchange::Renegotiate()
{
    const RoomMember member = m_view.Member();
    if (member.site == 11 && member.memberType == 3) {
        m_view.ShowMembersOnlyNotice();
        return;
    }
    // Looks at the second character only: "10" is turned away, "01" passes, and a text shorter
    // than two characters passes as well, since mid then gives an empty string.
    if (member.hallStatus.mid(1, 1) == QLatin1String("0")) {
        m_view.Show(RoomBox::Warn(Text2::NoMatchRight, kNoticeSeconds));
        return;
    }
    const TCurRoomInfo& info = m_game.Info();
    CandidateInput in;
    in.roomClass = RoomClasses::ClassOf(info.RoomType);
    in.ownRole = info.OwnRole;
    in.ownId = member.id;
    in.ownKey = m_game.OwnKey();
    in.ownGrade = member.grade;
    in.pointsText = info.PointsText;
    in.white = info.White;
    in.black = info.Black;
    in.whiteGrade = m_view.SeatGrade(true);
    in.blackGrade = m_view.SeatGrade(false);
    in.observers = m_game.Record().Observers;
    const Candidates candidates = RenegotiationCandidates(in);
    // Set before the picker opens, so it holds even if the member then chooses nobody.
    m_view.SetSimulRenegotiation(candidates.simul);
    std::optional<RoomBox> refusal;
    // A refusal does not end the step here; it is handed to the picker together with the rows, and
    // only an empty choice stops the request.
    if (candidates.refusalText2 != 0)
        refusal = RoomBox::Tell(candidates.refusalText2, kNoticeSeconds);
    const std::optional<Candidate> chosen = m_view.PickOpponent(candidates.rows, refusal);
    if (!chosen)
        return;
    m_view.SetNegotiationRoom(info.RoomNo);
    // Checked after the choice because the rule depends on the class of the chosen opponent as
    // well as on the own member type. Nothing is sent unless the rule lets it go.
    const ClassRule rule = RenegotiationRule(chosen->memberClass, member.memberType);
    if (rule.membersOnlyGame) {
        m_view.ShowMembersOnlyGameNotice();
        return;
    }
    if (!rule.go) {
        m_view.Show(RoomBox::Warn(rule.text2, kNoticeSeconds));
        return;
    }
    m_sender.SendMatchRequest(chosen->id);
    m_view.ShowMatchWaiting(chosen->id);
}

void RequestExchange::RecallGame()
{
    const RoomMember member = m_view.Member();
    // Both refusals come before the picker, so the member does not choose a record that could not
    // be sent.
    if (member.currentHall == kLectureHall) {
        m_view.Show(RoomBox::Warn(Text2::LectureHall, kNoticeSeconds));
        return;
    }
    if (member.simulRenegotiation) {
        m_view.Show(RoomBox::Warn(Text2::NotInSimul, kNoticeSeconds));
        return;
    }
    const std::optional<RelayChoice> choice = m_view.RunRelayPicker();
    if (!choice)
        return;
    const TCurRoomInfo& info = m_game.Info();
    // The opponent is the other seat: White names Black's id, and any other role names White's.
    const QString opponent = info.OwnRole == RoomRoles::White ? info.Black.Id : info.White.Id;
    m_sender.SendRelayGame(
        RelayGameHead(info.Channel, info.RoomNo, opponent),
        RelayGameTail(info.HandicapStones, choice->moveText, choice->lastRecord));
}

void RequestExchange::ShowStoredRecord()
{
    if (m_view.Member().simulRenegotiation) {
        m_view.Show(RoomBox::Warn(Text2::NotInSimul, kNoticeSeconds));
        return;
    }
    // Leaving the picker without a choice sends nothing. The record chosen goes out with the
    // room's channel and number, which tell where it is to be loaded.
    if (const std::optional<QString> record = m_view.RunGiboPicker()) {
        const TCurRoomInfo& info = m_game.Info();
        m_sender.SendLoadGibo(LoadGiboBody(info.Channel, info.RoomNo, *record));
    }
}
