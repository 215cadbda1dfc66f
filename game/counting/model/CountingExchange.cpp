/*
 * Answers the messages and the member's own steps that count a game and end it, turning each into
 * boxes, board modes and replies. Receive picks a handler by the type of the message; the handler
 * usually lets the game's counting take the data first, then shows it through the view and sends
 * the answer through the sender. What has to last between messages, such as the result and the
 * once-per-game flags, lives in the game, so the handlers read it back from there. Resignation,
 * time loss, decision and agreed figures all end in FinishGame, which reads the stored result and
 * therefore must run after it is set. The engine editions answer most questions without a box and
 * close the room after a short pause.
 */
#include "model/CountingExchange.h"

#include "BoardConstants.h"
#include "Catalogue.h"
#include "model/CountingSender.h"
#include "model/RoomGame.h"
#include "model/RoomRequests.h"

#include <QTimer>

using namespace BoardNumbers;

namespace {

constexpr int kNoticeSeconds = 3;
constexpr int kJudgmentSeconds = 60;
// A player of this club on either side suppresses the box that announces the counting and the "22"
// chat line.
constexpr int kEngineClub = 146;
constexpr int kThankYouText = 1720;

namespace Text2 {
// Catalogue numbers for the boxes; FinishedChecking goes to the chat as a line instead.
constexpr int AskCount = 231;
constexpr int OpponentAsksCount = 212;
constexpr int CountRefused = 210;
constexpr int CountingStarts = 252;
constexpr int StillChecking = 254;
constexpr int FinishedChecking = 259;
constexpr int DeadStonesRefused = 213;
constexpr int SekiRefused = 215;
constexpr int ResultRefused = 217;
constexpr int WonByDecision = 218;
constexpr int DrawnByDecision = 219;
constexpr int EstimateInGame = 129;
constexpr int Promotion = 89;
} // namespace Text2

// Tells the other side that the dead stones they marked are not correct; a literal text, not a
// catalogue number like the others.
const QString kWrongDeadStones = QStringLiteral("지정하신 사석이 옳바르지 않습니다");

// The refusal of a counted result closes by itself and has no button.
RoomBox ResultRefusedBox()
{
    RoomBox box = RoomBox::Warn(Text2::ResultRefused, kNoticeSeconds);
    box.buttons = RoomBox::NoButtons;
    return box;
}

// The two teaching classes. The review request after a decision is narrower and takes only '3'.
bool TeachingClass(QChar c)
{
    return c == QLatin1Char('3') || c == QLatin1Char('4');
}

// Sites whose rooms show no thank-you lines at the end of a game.
bool ThankYouSite(int site)
{
    // True for sites that do show the lines; the numbers listed here are the exceptions.
    return site != 4 && site != 11 && site != 12 && site != 15 && site != 16;
}

} // namespace

// Keeps references only, so the game, the view and the sender must outlive this object. The
// edition is fixed for its lifetime.
CountingExchange::CountingExchange(RoomGame& game, CountingView& view, CountingSender& sender,
                                   bool engineEdition, QObject* parent)
    : QObject(parent), m_game(game), m_view(view), m_sender(sender), m_engine(engineEdition)
{
}

// The message holds one alternative at a time, so the order of the tests does not matter. A new
// counting message needs a branch here, or it is reported as not belonging to the counting.
bool CountingExchange::Receive(const RoomMessages::Message& message)
{
    using namespace RoomMessages;
    if (const auto* m = std::get_if<CountStart>(&message))
        receiveCountStart(*m);
    else if (std::holds_alternative<CountQuestion>(message))
        receiveCountRequest();
    else if (const auto* m = std::get_if<RoomMessages::Resign>(&message))
        receiveResign(*m);
    else if (const auto* m = std::get_if<DeadStonesResult>(&message))
        receiveDeadStonesResult(*m);
    else if (const auto* m = std::get_if<RoomMessages::DeadStones>(&message))
        receiveDeadStones(*m);
    else if (const auto* m = std::get_if<SekiResult>(&message))
        receiveSekiResult(*m);
    else if (const auto* m = std::get_if<SekiQuestion>(&message))
        receiveSeki(*m);
    else if (const auto* m = std::get_if<RoomMessages::CountFigures>(&message))
        receiveFigures(*m);
    else if (const auto* m = std::get_if<CountFiguresResult>(&message))
        receiveFiguresResult(*m);
    else if (const auto* m = std::get_if<RoomMessages::Judgment>(&message))
        receiveJudgment(*m);
    else if (const auto* m = std::get_if<RoomMessages::RankRecognition>(&message))
        receiveRankRecognition(*m);
    else if (const auto* m = std::get_if<EngineCountOutcome>(&message))
        receiveOutcome(*m);
    else if (const auto* m = std::get_if<EngineCountProposal>(&message))
        receiveProposal(*m);
    else
        return false;
    // Also reached when the handler chose to do nothing, for example for a seki question with
    // value 0: true means recognised, not acted upon.
    return true;
}

void CountingExchange::notice(int event)
{
    m_sender.SendRoomChat(
        RoomRequests::NoticeLine(RoomRequests::Notice(event), m_game.Info().OwnRole));
}

void CountingExchange::AskCount()
{
    // Declining sends nothing and leaves the clocks running. After a request the clocks stand
    // until the answer arrives, and receiveCountStart starts them again.
    if (!m_view.Show(RoomBox::Ask(Text2::AskCount)))
        return;
    m_sender.SendCountRequest();
    m_view.StopClocks();
    notice(RoomRequests::CountAsked);
}

void CountingExchange::receiveCountRequest()
{
    // An engine edition agrees without a box and without a notice line. The engine is restarted
    // before the area count is asked of it.
    if (m_engine) {
        m_sender.SendCountAnswer(1);
        m_view.RestartEngine();
        m_view.EngineAreaCount();
        return;
    }
    const bool yes = m_view.Show(RoomBox::Ask(Text2::OpponentAsksCount));
    m_sender.SendCountAnswer(yes ? 1 : 0);
    notice(yes ? RoomRequests::CountAgreed : RoomRequests::CountRefused);
}

void CountingExchange::receiveCountStart(const RoomMessages::CountStart& start)
{
    // Runs before the answer is looked at, because AskCount stopped the clocks: a refusal then
    // simply lets the game go on, while an agreement stops them again below.
    m_view.RunClock();
    if (!start.yes) {
        m_view.Show(RoomBox::Tell(Text2::CountRefused, kNoticeSeconds));
        return;
    }
    const TCurRoomInfo& info = m_game.Info();
    m_view.StopClocks();
    m_view.HideBoardCountdown();
    const bool player = m_game.Record().IsPlayer();
    if (player && info.Black.ClubNo != kEngineClub && info.White.ClubNo != kEngineClub) {
        m_view.Show(RoomBox::Warn(Text2::CountingStarts, kNoticeSeconds));
        // Only black's client sends the line, so the two players do not both send it.
        if (info.OwnRole == RoomRoles::Black)
            m_sender.SendRoomChat(QStringLiteral("22"));
    }
    m_game.Counting().Start();
    // Observers keep their board mode and get no marking timer; only players mark stones.
    if (player)
        m_view.SetBoardMode(kModeCounting, kCountingMarking, true);
    else
        m_view.SetBoardMode(ExchangeView::kKeep, ExchangeView::kKeep, true);
    if (player)
        m_view.RunMarkingTimer(true);
    m_view.Refresh();
}

void CountingExchange::MarkingTimeUp()
{
    // Stopped here as well as in FinishMarking, which returns before its own stop when the marking
    // was already finished.
    m_view.RunMarkingTimer(false);
    FinishMarking();
}

void CountingExchange::FinishMarking()
{
    const GameCounting::Finish finish = m_game.Counting().FinishMarking();
    // A second press only brings a notice; nothing is sent twice.
    if (finish.already) {
        m_view.Show(RoomBox::Tell(Text2::StillChecking, kNoticeSeconds));
        return;
    }
    m_view.RunMarkingTimer(false);
    m_view.AddChatLine(Text2::FinishedChecking);
    // Seki points go out only when some are marked, and ahead of the dead stones, which are sent
    // in every case.
    if (!finish.sekiTail.isEmpty())
        m_sender.SendSekiPoints(finish.sekiTail);
    m_sender.SendDeadStones(finish.deadTail);
    // If the other side's dead stones are already here the clocks can stop; otherwise the board
    // only displays until they arrive.
    if (m_game.CountFlags().DeadStonesReceived)
        m_view.StopClocks();
    else
        m_view.SetBoardMode(kModeCounting, kCountingDisplay, false);
}

void CountingExchange::receiveDeadStones(const RoomMessages::DeadStones& dead)
{
    // Either answers at once or leaves the answer to DeadStonesChecked: when
    // CheckDeadStonesByEngine returns false, the agreement is sent from here.
    m_game.Counting().ReceiveDeadStones(dead);
    QString letters;
    // Two letters a point, column first, counted from 'a': column 2 and row 3 give "cd".
    for (const RoomStone& p : dead.points)
        letters += QString(QChar(u'a' + p.column)) + QChar(u'a' + p.row);
    // The engine answers once it has checked; every other client agrees at once.
    if (!m_engine || !m_view.CheckDeadStonesByEngine(letters))
        m_sender.SendDeadStonesAnswer(1);
}

void CountingExchange::DeadStonesChecked(bool accepted)
{
    // Sends the one answer that receiveDeadStones held back. A rejection also brings back the own
    // dead marks, which the received stones may no longer match.
    if (accepted) {
        m_sender.SendDeadStonesAnswer(1);
        return;
    }
    m_view.EngineSay(kWrongDeadStones);
    m_sender.SendDeadStonesAnswer(0);
    m_game.Counting().RestoreOwnDeadMarks();
}

void CountingExchange::receiveDeadStonesResult(const RoomMessages::DeadStonesResult& dead)
{
    // False means the other side refused. An engine edition then counts the area anew, while a
    // member just sees the notice.
    if (!m_game.Counting().ReceiveDeadStonesResult(dead)) {
        m_view.Show(RoomBox::Tell(Text2::DeadStonesRefused, kNoticeSeconds));
        if (m_engine)
            m_view.EngineAreaCount();
        return;
    }
    m_view.Refresh();
}

void CountingExchange::receiveSeki(const RoomMessages::SekiQuestion& seki)
{
    // A value of zero or less gets no answer at all.
    if (seki.value <= 0)
        return;
    // Ordinary clients agree to seki without asking the member; an engine edition refuses and
    // restores its own seki points.
    if (!m_engine) {
        m_sender.SendSekiAnswer(1);
        return;
    }
    m_sender.SendSekiAnswer(0);
    m_game.Counting().RestoreOwnSeki();
}

void CountingExchange::receiveSekiResult(const RoomMessages::SekiResult& seki)
{
    if (!m_game.Counting().ReceiveSekiResult(seki)) {
        m_view.Show(RoomBox::Tell(Text2::SekiRefused, kNoticeSeconds));
        return;
    }
    m_view.Refresh();
}

void CountingExchange::receiveFigures(const RoomMessages::CountFigures& figures)
{
    // Must come first, since the result is read from the game's info further down.
    m_game.Counting().ReceiveFigures(figures);
    m_view.SetBoardMode(kModeCountingMarks, ExchangeView::kKeep, true);
    if (m_engine) {
        m_sender.SendCountResultAnswer(1);
        return;
    }
    const QString& result = m_game.Info().Result;
    // "RE[B" is 4 characters, so a shorter text than 5 has nothing after the winner letter.
    // Neither a question nor an answer follows then, as with a question text of 0.
    if (result.size() < 5)
        return;
    const CountResult::Question question = CountResult::FiguresQuestion(
        result, figures.blackFigure, figures.whiteFigure, figures.komi, figures.komiGiven);
    if (question.text == 0)
        return;
    RoomBox box = RoomBox::Ask(0, RoomBox::Place::Board).With(question.params);
    box.text = question.text;
    m_sender.SendCountResultAnswer(m_view.Show(box) ? 1 : 0);
}

void CountingExchange::leaveAfterPause()
{
    // Passing this as context drops the pending call if the object is destroyed within the pause.
    QTimer::singleShot(kEnginePauseMs, this, [this] { m_view.LeaveAndClose(); });
}

void CountingExchange::receiveFiguresResult(const RoomMessages::CountFiguresResult& result)
{
    const bool agreed = m_game.Counting().ReceiveFiguresResult(result);
    // Only queued for a second later; the remaining steps still go on in this call.
    if (m_engine && agreed)
        leaveAfterPause();
    const bool player = m_game.Record().IsPlayer();
    // A refusal leads back to the marking: the marks are cleared and players get a fresh marking
    // time, while observers return to the display mode.
    if (!agreed) {
        m_view.Show(ResultRefusedBox());
        m_view.SetBoardMode(kModeCounting, player ? kCountingMarking : kCountingDisplay, true);
        m_game.Counting().ClearMarks();
        m_view.RedrawBoard();
        if (player)
            m_view.RunMarkingTimer(true);
        return;
    }
    if (!player)
        m_view.SetBoardMode(kModeCountingMarks, ExchangeView::kKeep, false);
    m_view.Refresh();
    // The line and FinishGame both depend on the result that ReceiveFiguresResult has just
    // accepted.
    sendResultLine();
    FinishGame();
    // At move 20 no review is asked for, at move 21 it is.
    if (m_game.Info().MoveNo > 20)
        askReviewAsWinningTeacher(true);
}

void CountingExchange::receiveProposal(const RoomMessages::EngineCountProposal& proposal)
{
    const TCurRoomInfo& info = m_game.Info();
    m_view.SetBoardMode(kModeCountingMarks, ExchangeView::kKeep, true);
    m_game.Counting().DrawEngineGrid(proposal.grid);
    // Area plus the side's own captures, before komi: an area of 60 with 5 captures gives 65.
    // EngineResultText then takes the komi into account.
    const double black = proposal.blackArea + info.Black.Captures;
    const double white = proposal.whiteArea + info.White.Captures;
    const QString result = CountResult::EngineResultText(black, white, info.Komi);
    m_view.HideFinishButton();
    const CountResult::Question question = CountResult::FiguresQuestion(
        result, CountResult::ShortestDecimal(black), CountResult::ShortestDecimal(white), info.Komi,
        info.KomiGiven);
    RoomBox box = RoomBox::Ask(0, RoomBox::Place::Board).With(question.params);
    box.text = question.text;
    if (m_view.Show(box)) {
        // An agreement carries the result and the grid, joined by "|"; a refusal carries an empty
        // text.
        m_sender.SendFinalCountAnswer(1, result + QLatin1Char('|') + proposal.grid);
        return;
    }
    m_sender.SendFinalCountAnswer(0, QString());
    // After a refusal the game is to go on, which is requested one pause after the answer.
    QTimer::singleShot(kEnginePauseMs, this, [this] { m_sender.SendContinuePlayRequest(); });
}

void CountingExchange::receiveOutcome(const RoomMessages::EngineCountOutcome& outcome)
{
    if (!outcome.yes) {
        m_view.Show(ResultRefusedBox());
        m_view.SetBoardMode(kModeCounting, ExchangeView::kKeep, true);
        return;
    }
    m_view.SetBoardMode(kModeCountingMarks, ExchangeView::kKeep, true);
    // The outcome enters the game before the record is saved, because the record text is built
    // from the game.
    m_game.Counting().ReceiveEngineOutcome(outcome);
    m_view.Refresh();
    if (m_game.Record().IsPlayer())
        m_view.HideFinishButton();
    // No banner follows this outcome, but the counted game is kept like every other.
    saveRecordOnce();
    // Ends through LeaveAndClose, whereas engineSignOff after a resignation, time loss or decision
    // uses CloseWindow.
    if (m_engine) {
        m_view.SendClosingGreeting();
        leaveAfterPause();
    }
}

// Blocks further play and stores the result. EndOnTime does not use it, as the play has already
// set the result there.
void CountingExchange::endGame(const QString& result)
{
    m_view.SetBoardMode(kModeNoPlay, ExchangeView::kKeep, true);
    m_game.Counting().End(result);
}

void CountingExchange::receiveResign(const RoomMessages::Resign& resign)
{
    const TCurRoomInfo& info = m_game.Info();
    // The message names the side that resigned, so the other one wins: black resigning gives
    // "RE[W+R]".
    endGame(resign.colour == RoomRoles::Black ? QStringLiteral("RE[W+R]")
                                              : QStringLiteral("RE[B+R]"));
    m_view.StopClocks();
    m_view.Refresh();
    // Needs the result stored by endGame, since the review request looks at its winner. Games of
    // 20 moves or fewer are not reported.
    if (info.MoveNo > 20 && !info.RoomType.isEmpty()) {
        reportResult();
        askReviewAsWinningTeacher(true);
    }
    sendResultLine();
    FinishGame();
    engineSignOff(true);
}

void CountingExchange::EndOnTime()
{
    m_view.SetBoardMode(kModeNoPlay, ExchangeView::kKeep, true);
    // Read by Leave, which may then ask for the teacher's rating, and cleared there once a rating
    // is sent.
    m_game.CountFlags().TeachingRatingDue = true;
    // The engine editions say goodbye and close a second later, as after a resignation.
    engineSignOff(true);
    m_view.StopClocks();
    m_view.Refresh();
    sendResultLine();
    FinishGame();
}

void CountingExchange::ReportTimeLoss()
{
    // Reports and asks for the review only; the boxes, the record and the banner belong to
    // EndOnTime.
    if (m_game.Info().MoveNo <= 20)
        return;
    reportResult();
    askReviewAsWinningTeacher(true);
}

void CountingExchange::receiveJudgment(const RoomMessages::Judgment& decision)
{
    const TCurRoomInfo& info = m_game.Info();
    // Prepared as the draw, which takes no parameter. Judgment 1 or 2 replaces the text and adds
    // the winner's id; any other value stays a draw.
    RoomBox box = RoomBox::Tell(Text2::DrawnByDecision, kJudgmentSeconds, RoomBox::Place::Board);
    if (decision.judgment == 1) {
        endGame(QStringLiteral("RE[B+J]"));
        box = box.With({info.Black.Id});
        box.text2 = Text2::WonByDecision;
    } else if (decision.judgment == 2) {
        endGame(QStringLiteral("RE[W+J]"));
        box = box.With({info.White.Id});
        box.text2 = Text2::WonByDecision;
    } else {
        endGame(QStringLiteral("RE[V+J]"));
    }
    m_view.Refresh();
    m_view.StopClocks();
    m_view.Show(box);
    sendResultLine();
    FinishGame();
    // Follows FinishGame here, while a resignation reports first. Passing false limits the review
    // request to class '3'.
    if (info.MoveNo > 20 && !info.RoomType.isEmpty()) {
        reportResult();
        askReviewAsWinningTeacher(false);
    }
    engineSignOff(true);
}

void CountingExchange::reportResult()
{
    const CountResult::Report report =
        CountResult::ResultReport(m_game.Info(), m_view.Member().site);
    // ResultReport decides from the room and the site whether anything goes out.
    if (report.send)
        m_sender.ReportResult(report);
}

void CountingExchange::askReviewAsWinningTeacher(bool anyTeachingClass)
{
    const TCurRoomInfo& info = m_game.Info();
    const QChar roomClass = RoomClasses::ClassOf(info.RoomType);
    const bool teaching =
        anyTeachingClass ? TeachingClass(roomClass) : roomClass == QLatin1Char('3');
    // Only white's client asks, and only for a white win: "RE[W+R]" passes, "RE[B+R]" does not.
    if (teaching && info.OwnRole == RoomRoles::White &&
        info.Result.startsWith(QLatin1String("RE[W")))
        m_sender.SendReviewRequest(m_view.Member().id);
}

void CountingExchange::sendResultLine()
{
    // Sent by white alone, so the two players do not both announce the result.
    if (m_game.Info().OwnRole == RoomRoles::White)
        m_sender.SendRoomChat(QStringLiteral("91") + m_view.ResultLabel());
}

void CountingExchange::engineSignOff(bool closeWindow)
{
    if (!m_engine)
        return;
    m_view.SendClosingGreeting();
    if (closeWindow)
        QTimer::singleShot(kEnginePauseMs, this, [this] { m_view.CloseWindow(); });
}

QString CountingExchange::RecordText() const
{
    return CountResult::RecordText(m_game.Record());
}

void CountingExchange::saveRecordOnce()
{
    const RoomMember member = m_view.Member();
    CountResult::Flags& flags = m_game.CountFlags();
    // Saves only for players who have automatic saving on and are not barred from records. The
    // flag is shared by FinishGame and receiveOutcome, so a game passing through both is saved
    // once.
    if (!member.autoSave || !m_game.Record().IsPlayer() || member.noRecord || flags.RecordSaved)
        return;
    // Set before the saving, so an end arriving meanwhile finds it already set.
    flags.RecordSaved = true;
    m_view.SaveRecord(RecordText());
}

void CountingExchange::showThankYouLines()
{
    const TCurRoomInfo& info = m_game.Info();
    if (!ThankYouSite(m_view.Member().site))
        return;
    // Both seats' lines are shown by this client itself; nothing is sent to the room.
    for (const TRoomPlayer* p : {&info.Black, &info.White})
        m_view.ShowSeatLine(*p, QStringLiteral("08") + MessageText(kThankYouText));
}

void CountingExchange::FinishGame()
{
    const TCurRoomInfo& info = m_game.Info();
    // The same limit as in receiveFigures: a result needs at least 5 characters, as "RE[B+R]" with
    // 7 has.
    if (info.RoomType.isEmpty() || info.Result.size() <= 4)
        return;
    const CountResult::Ending ending = CountResult::EndingOf(info.Result);
    // Comes before the label test, so a game whose result has no label is still saved.
    saveRecordOnce();
    if (ending.label.isEmpty())
        return;
    // With an avatar code of 0 on either side, the thank-you lines are left out and the
    // once-per-game flag is neither tested nor set. Otherwise a second end of the same game stops
    // here.
    if (info.Black.AvatarCode != 0 && info.White.AvatarCode != 0) {
        CountResult::Flags& flags = m_game.CountFlags();
        if (flags.GameEndDone)
            return;
        flags.GameEndDone = true;
        showThankYouLines();
    }
    // The banner and the jump chance exclude each other.
    if (!CountResult::JumpChanceGame(info.RoomType, info.MoveNo, ending.winner)) {
        showBanner(ending.winner, ending.label);
        return;
    }
    // A drawn game that would have given the chance shows neither.
    if (ending.winner == 1 || ending.winner == 2)
        m_view.OfferJumpChance(ending.winner);
}

void CountingExchange::showBanner(int winner, const QString& label)
{
    const TCurRoomInfo& info = m_game.Info();
    CountingView::Banner banner;
    banner.winner = winner;
    banner.ownRole = info.OwnRole;
    banner.gameClass = RoomClasses::ClassOf(info.RoomType);
    banner.label = label;
    banner.seconds = CountResult::BannerSeconds(info.OwnRole, m_engine);
    // Index 4 is the fifth character; a shorter room type gives a blank instead of reading past
    // its end.
    banner.fifthTypeChar = info.RoomType.size() > 4 ? info.RoomType.at(4) : QLatin1Char(' ');
    // Kept for BannerClosed, which learns only whether a rematch is wanted. Anyone who is not
    // black gets black's id.
    m_rematchOpponent = info.OwnRole == RoomRoles::Black ? info.White.Id : info.Black.Id;
    m_view.ShowBanner(banner);
}

void CountingExchange::BannerClosed(bool rematch)
{
    if (rematch)
        m_sender.SendRematchOffer(m_rematchOpponent);
}

void CountingExchange::receiveRankRecognition(const RoomMessages::RankRecognition& offer)
{
    const TCurRoomInfo& info = m_game.Info();
    const CountResult::Recognition recognition = CountResult::RecognitionOf(info);
    if (recognition == CountResult::Recognition::None)
        return;
    // Black is the one whose grade is raised; declining sends nothing.
    if (!m_view.Show(RoomBox::Ask(Text2::Promotion, RoomBox::Place::Screen).With({info.Black.Id})))
        return;
    const int grade = info.Black.Grade;
    if (recognition == CountResult::Recognition::NextGrade) {
        m_sender.SendRankRecognition(offer.value, info.Black.Id, grade,
                                     CountResult::NextStrongerGrade(grade));
        return;
    }
    // The list opens at black's present grade. Closing it without a choice gives no index, and
    // nothing is sent.
    const std::optional<int> index =
        m_view.ChooseRecognisedGrade(CountResult::RecognitionListIndex(grade));
    if (index)
        m_sender.SendRankRecognition(offer.value, info.Black.Id, grade,
                                     CountResult::GradeOfRecognitionIndex(*index));
}

void CountingExchange::Leave()
{
    const TCurRoomInfo& info = m_game.Info();
    // Without a room type even the window stays open.
    if (info.RoomType.isEmpty())
        return;
    CountResult::Flags& flags = m_game.CountFlags();
    if (CountResult::AsksTeachingRating(info, flags.TeachingRatingDue)) {
        // Item 0 is sent as 5, item 4 as 1. A dialog left without a choice keeps the rating due,
        // but the window closes all the same.
        if (const std::optional<int> item = m_view.AskTeachingRating()) {
            m_sender.SendTeachingRating(info.White.Id, CountResult::RatingOfItem(*item));
            flags.TeachingRatingDue = false;
        }
    }
    m_view.CloseWindow();
}

bool CountingExchange::EstimateWanted()
{
    const TCurRoomInfo& info = m_game.Info();
    const RoomMember member = m_view.Member();
    switch (CountResult::EstimateAllowed(info, member.site, member.memberType, member.tvEdition)) {
    case CountResult::Estimate::RefusedInGame:
        m_view.Show(RoomBox::Warn(Text2::EstimateInGame, kNoticeSeconds));
        return false;
    case CountResult::Estimate::MembersOnly:
        m_view.ShowMembersOnlyNotice();
        return false;
    case CountResult::Estimate::Allowed:
        break;
    }
    // An analysis that is already open prevents a second one.
    if (member.analysisOpen)
        return false;
    // The quota is consulted only while the game is being played; in any other state the test
    // stops before it.
    return info.RoomState != RoomStates::Playing || m_view.AnalysisQuotaPasses();
}

CountingExchange::EstimatePosition CountingExchange::PositionToEstimate() const
{
    const TCurRoomInfo& info = m_game.Info();
    EstimatePosition out;
    out.moves = m_game.Record().Moves;
    // Taken stones cross over: white's captures are black stones. The move list is a copy, so the
    // changes below do not touch the game.
    if (info.RoomState == RoomStates::Playing || out.moves.Current == 0) {
        out.blackTaken = info.White.Captures;
        out.whiteTaken = info.Black.Captures;
        return out;
    }
    TMoveList& moves = out.moves;
    // Cuts the copy at the move on display and appends the variation, whose entries start at 1.
    // With move 50 of 120 shown and 3 variation moves, these follow as 51 to 53. The taken counts
    // stay 0 on this path.
    moves.Count = moves.Current;
    const ReviewRecord& review = m_game.Review();
    const TMoveList& variation = review.Variation;
    // ValidEntry keeps the index inside the variation's arrays even if the stored count is larger.
    for (int i = 1; i <= review.VariationCount && TMoveList::ValidEntry(i); ++i)
        moves.Store(moves.Count + 1, variation.X[i], variation.Y[i], variation.Color[i],
                    variation.Seconds[i]);
    return out;
}
