#include "BoardConstants.h"
#include "Catalogue.h"
#include "Sites.h"
#include "TPlomarc.h"
#include "TfrmBadukRoom.h"
#include "TfrmDlgResult.h"
#include "TfrmResultView.h"
#include "engine/TAR.h"
#include "model/JumpChance.h"
#include "protocol/BuildersPlay.h"
#include "protocol/BuildersRoom.h"
#include "protocol/Protocol.h"
#include "records/ChargeInfo.h"
#include "records/GameRecordText.h"
#include "records/SharedGlobals.h"
#include "services/ReviewService.h"
#include "services/Services.h"
#include "session/AnalysisQuota.h"
#include "session/TMyInfo.h"
#include "system/DataFolder.h"
#include "windows/DialogService.h"
#include "windows/MainMenuCommands.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

using namespace Protocol;

constexpr int kMarkingMs = 60000;
constexpr int kEngineCloseMs = 3000;
constexpr int kEnginePauseMs = 1000;
constexpr int kNoticeSeconds = 3;
constexpr int kEngineClub = 146;
constexpr int kChargeResultCode = 103;
constexpr int kGreetingMacro = 10;
constexpr int kThankYouText = 1720;

namespace Text2 {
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

// The canned notices of the counting request.
namespace Notice {
constexpr int Asked = 15;
constexpr int Agreed = 16;
constexpr int Refused = 17;
} // namespace Notice

const QString kWrongDeadStones = QStringLiteral("지정하신 사석이 옳바르지 않습니다");

bool TeachingClass(QChar c)
{
    return c == QLatin1Char('3') || c == QLatin1Char('4');
}

} // namespace

void TfrmBadukRoom::setUpCounting()
{
    m_tmScore = new QTimer(this);
    m_tmScore->setObjectName(QStringLiteral("tmScore"));
    m_tmScore->setInterval(kMarkingMs);
    connect(m_tmScore, &QTimer::timeout, this, &TfrmBadukRoom::tmScoreTimer);
    m_tmchkOut = new QTimer(this);
    m_tmchkOut->setObjectName(QStringLiteral("tmchkOut"));
    m_tmchkOut->setSingleShot(true);
    m_tmchkOut->setInterval(kEngineCloseMs);
    // The ordinary close of the engine editions: it tells the lobby the member is available.
    connect(m_tmchkOut, &QTimer::timeout, this, [this] {
        m_room.Info.RoomState = RoomStates::Over;
        close();
    });
    connect(m_buttons.value(QStringLiteral("ibtnEnd")), &QPushButton::clicked, this,
            &TfrmBadukRoom::ibtnEndClick);
    connect(m_buttons.value(QStringLiteral("ibtnScore")), &QPushButton::clicked, this,
            &TfrmBadukRoom::ibtnScoreClick);
    if (auto* estimate = findChild<QPushButton*>(QStringLiteral("fBtnResultView")))
        connect(estimate, &QPushButton::clicked, this, &TfrmBadukRoom::fBtnResultViewClick);
    for (const char* name : {"ibtnExit", "ibtnExit1"}) {
        QPushButton* exit = m_buttons.value(QLatin1String(name));
        disconnect(exit, &QPushButton::clicked, this, &QWidget::close);
        connect(exit, &QPushButton::clicked, this, &TfrmBadukRoom::ibtnExitClick);
    }
}

void TfrmBadukRoom::resetGameEnd()
{
    m_count.GameEndDone = false;
    m_count.RecordSaved = false;
}

void TfrmBadukRoom::ClearCountingFlags()
{
    m_tmScore->stop();
    counting().ClearFlags();
}

GameCounting& TfrmBadukRoom::counting()
{
    return m_game->Counting();
}

bool TfrmBadukRoom::receiveCounting(const RoomMessages::Message& message)
{
    using namespace RoomMessages;
    if (const auto* m = std::get_if<CountStart>(&message))
        ReceiveCountResult(*m);
    else if (std::holds_alternative<CountQuestion>(message))
        ReceiveCountRequest();
    else if (const auto* m = std::get_if<RoomMessages::Resign>(&message))
        ReceiveResign(*m);
    else if (const auto* m = std::get_if<DeadStonesResult>(&message))
        ReceiveDeadStonesResult(*m);
    else if (const auto* m = std::get_if<RoomMessages::DeadStones>(&message))
        ReceiveDeadStones(*m);
    else if (const auto* m = std::get_if<SekiResult>(&message))
        ReceiveSekiResult(*m);
    else if (const auto* m = std::get_if<SekiQuestion>(&message))
        ReceiveSeki(*m);
    else if (const auto* m = std::get_if<RoomMessages::CountFigures>(&message))
        ReceiveCountFigures(*m);
    else if (const auto* m = std::get_if<CountFiguresResult>(&message))
        ReceiveCountFiguresResult(*m);
    else if (const auto* m = std::get_if<RoomMessages::Judgment>(&message))
        ReceiveJudgment(*m);
    else if (const auto* m = std::get_if<RoomMessages::RankRecognition>(&message))
        ReceiveRankRecognition(*m);
    else if (const auto* m = std::get_if<EngineCountOutcome>(&message))
        ReceiveCountOutcome(*m);
    else if (const auto* m = std::get_if<EngineCountProposal>(&message))
        ReceiveCountProposal(*m);
    else
        return false;
    return true;
}

bool TfrmBadukRoom::askOverBoard(const QString& text, int kind, int buttons, int seconds)
{
    const QWidget* panel = m_pnlBaduk ? m_pnlBaduk : this;
    const int right = panel->mapToGlobal(QPoint(panel->width(), 0)).x() - 50;
    return ShowRoomMessageDialog(kind, text, buttons, right, frameGeometry().top() + 300, seconds);
}

void TfrmBadukRoom::notice(int event)
{
    const TCurRoomInfo& info = m_room.Info;
    SendRoomChat(kind(), info.Channel, info.RoomNo,
                 QStringLiteral("25") + QString::number(event) + QString::number(info.OwnRole));
}

void TfrmBadukRoom::ibtnEndClick()
{
    if (!askInRoom(MessageBox::KindSelection, Text2::AskCount, 0))
        return;
    const TCurRoomInfo& info = m_room.Info;
    SendCountRequest(kind(), info.Channel, info.RoomNo);
    stopClocks();
    notice(Notice::Asked);
}

void TfrmBadukRoom::ReceiveCountRequest()
{
    const TCurRoomInfo& info = m_room.Info;
    if (m_edition.engine) {
        SendCountAnswer(kind(), info.Channel, info.RoomNo, 1);
        restartEngineFromRecord();
        if (EngineGame)
            EngineGame->SendAreaCount();
        return;
    }
    const bool yes = askInRoom(MessageBox::KindSelection, Text2::OpponentAsksCount, 0);
    SendCountAnswer(kind(), info.Channel, info.RoomNo, yes ? 1 : 0);
    notice(yes ? Notice::Agreed : Notice::Refused);
}

void TfrmBadukRoom::ReceiveCountResult(const RoomMessages::CountStart& start)
{
    StartClock();
    if (!start.yes) {
        askInRoom(MessageBox::KindInformation, Text2::CountRefused, kNoticeSeconds);
        return;
    }
    TCurRoomInfo& info = m_room.Info;
    stopClocks();
    m_board->ShowCountdown(BoardNumbers::kCountdownHidden, 0);
    const bool player = m_room.IsPlayer();
    if (player && info.Black.ClubNo != kEngineClub && info.White.ClubNo != kEngineClub) {
        askInRoom(MessageBox::KindConfirm, Text2::CountingStarts, kNoticeSeconds);
        if (info.OwnRole == RoomRoles::Black)
            SendRoomChat(kind(), info.Channel, info.RoomNo, QStringLiteral("22"));
    }
    if (player) {
        m_board->SetGameMode(BoardNumbers::kModeCounting);
        m_board->SetCountingMode(BoardNumbers::kCountingMarking);
    }
    counting().Start();
    resetNumberToggle();
    if (player)
        m_tmScore->start(kMarkingMs);
    RefreshRoomDisplay(true);
}

void TfrmBadukRoom::tmScoreTimer()
{
    m_tmScore->stop();
    ibtnScoreClick();
}

void TfrmBadukRoom::ibtnScoreClick()
{
    const GameCounting::Finish finish = counting().FinishMarking();
    if (finish.already) {
        askInRoom(MessageBox::KindInformation, Text2::StillChecking, kNoticeSeconds);
        return;
    }
    m_tmScore->stop();
    addChatLine(MessageText2(Text2::FinishedChecking));
    const TCurRoomInfo& info = m_room.Info;
    if (!finish.sekiTail.isEmpty())
        SendSekiPoints(kind(), info.Channel, info.RoomNo, finish.sekiTail);
    SendDeadStones(kind(), info.Channel, info.RoomNo, finish.deadTail);
    if (m_count.DeadStonesReceived) {
        stopClocks();
    } else {
        m_board->SetGameMode(BoardNumbers::kModeCounting);
        m_board->SetCountingMode(BoardNumbers::kCountingDisplay);
    }
}

void TfrmBadukRoom::ReceiveDeadStones(const RoomMessages::DeadStones& dead)
{
    const TCurRoomInfo& info = m_room.Info;
    counting().ReceiveDeadStones(dead);
    if (!m_edition.engine || !EngineGame) {
        SendDeadStonesAnswer(kind(), info.Channel, info.RoomNo, 1);
        return;
    }
    QString letters;
    for (const RoomStone& p : dead.points)
        letters += QString(QChar(u'a' + p.column)) + QChar(u'a' + p.row);
    connect(
        EngineGame, &TAR::DeadStonesChecked, this,
        [this](bool accepted) {
            const TCurRoomInfo& now = m_room.Info;
            if (accepted) {
                SendDeadStonesAnswer(kind(), now.Channel, now.RoomNo, 1);
                return;
            }
            if (EngineGame)
                EngineGame->SayInRoom(kWrongDeadStones);
            SendDeadStonesAnswer(kind(), now.Channel, now.RoomNo, 0);
            counting().RestoreOwnDeadMarks();
        },
        Qt::SingleShotConnection);
    EngineGame->CheckDeadStones(letters);
}

void TfrmBadukRoom::ReceiveDeadStonesResult(const RoomMessages::DeadStonesResult& dead)
{
    if (!counting().ReceiveDeadStonesResult(dead)) {
        askInRoom(MessageBox::KindInformation, Text2::DeadStonesRefused, kNoticeSeconds);
        if (m_edition.engine && EngineGame)
            EngineGame->SendAreaCount();
        return;
    }
    RefreshRoomDisplay(true);
}

void TfrmBadukRoom::ReceiveSeki(const RoomMessages::SekiQuestion& seki)
{
    const TCurRoomInfo& info = m_room.Info;
    if (seki.value <= 0)
        return;
    if (!m_edition.engine) {
        SendSekiAnswer(kind(), info.Channel, info.RoomNo, 1);
        return;
    }
    SendSekiAnswer(kind(), info.Channel, info.RoomNo, 0);
    counting().RestoreOwnSeki();
}

void TfrmBadukRoom::ReceiveSekiResult(const RoomMessages::SekiResult& seki)
{
    if (!counting().ReceiveSekiResult(seki)) {
        askInRoom(MessageBox::KindInformation, Text2::SekiRefused, kNoticeSeconds);
        return;
    }
    RefreshRoomDisplay(true);
}

void TfrmBadukRoom::ReceiveCountFigures(const RoomMessages::CountFigures& figures)
{
    const TCurRoomInfo& info = m_room.Info;
    counting().ReceiveFigures(figures);
    m_board->SetGameMode(BoardNumbers::kModeCountingMarks);
    resetNumberToggle();
    if (m_edition.engine) {
        SendCountResultAnswer(kind(), info.Channel, info.RoomNo, 1);
        return;
    }
    if (info.Result.size() < 5)
        return;
    const CountResult::Question question = CountResult::FiguresQuestion(
        info.Result, figures.blackFigure, figures.whiteFigure, figures.komi, figures.komiGiven);
    if (question.text == 0)
        return;
    const bool yes = askOverBoard(CountResult::QuestionText(question), MessageBox::KindSelection,
                                  MessageBox::ButtonsYesNo, 0);
    SendCountResultAnswer(kind(), info.Channel, info.RoomNo, yes ? 1 : 0);
}

void TfrmBadukRoom::ReceiveCountFiguresResult(const RoomMessages::CountFiguresResult& result)
{
    const TCurRoomInfo& info = m_room.Info;
    const bool agreed = counting().ReceiveFiguresResult(result);
    if (m_edition.engine && agreed) {
        QTimer::singleShot(kEnginePauseMs, this, [this] {
            LeaveRoom();
            m_tmchkOut->start();
        });
    }
    const bool player = m_room.IsPlayer();
    if (!agreed) {
        askInRoom(MessageBox::KindConfirm, Text2::ResultRefused, kNoticeSeconds);
        m_board->SetGameMode(BoardNumbers::kModeCounting);
        m_board->SetCountingMode(player ? BoardNumbers::kCountingMarking
                                        : BoardNumbers::kCountingDisplay);
        resetNumberToggle();
        counting().ClearMarks();
        m_board->MarkLastMove(BoardNumbers::kLastMoveArgument, BoardNumbers::kLastMoveArgument);
        if (player)
            m_tmScore->start(kMarkingMs);
        return;
    }
    if (!player)
        m_board->SetGameMode(BoardNumbers::kModeCountingMarks);
    RefreshRoomDisplay(true);
    sendResultLine();
    FinishGame();
    if (info.MoveNo > 20)
        askReviewAsWinningTeacher(true);
}

void TfrmBadukRoom::ReceiveCountProposal(const RoomMessages::EngineCountProposal& proposal)
{
    const TCurRoomInfo& info = m_room.Info;
    m_board->SetGameMode(BoardNumbers::kModeCountingMarks);
    resetNumberToggle();
    const QString& grid = proposal.grid;
    counting().DrawEngineGrid(grid);
    const double black = proposal.blackArea + info.Black.Captures;
    const double white = proposal.whiteArea + info.White.Captures;
    const QString result = CountResult::EngineResultText(black, white, info.Komi);
    m_buttons.value(QStringLiteral("ibtnScore"))->hide();
    const CountResult::Question question = CountResult::FiguresQuestion(
        result, CountResult::ShortestDecimal(black), CountResult::ShortestDecimal(white), info.Komi,
        info.KomiGiven);
    const bool yes = askOverBoard(CountResult::QuestionText(question), MessageBox::KindSelection,
                                  MessageBox::ButtonsYesNo, 0);
    if (yes) {
        SendFinalCountAnswer(kind(), info.Channel, info.RoomNo, 1,
                             result + QLatin1Char('|') + grid);
        return;
    }
    SendFinalCountAnswer(kind(), info.Channel, info.RoomNo, 0, QString());
    QTimer::singleShot(kEnginePauseMs, this, [this] {
        SendContinuePlayRequest(kind(), m_room.Info.Channel, m_room.Info.RoomNo);
    });
}

void TfrmBadukRoom::ReceiveCountOutcome(const RoomMessages::EngineCountOutcome& outcome)
{
    if (!outcome.yes) {
        ShowRoomMessageDialog(MessageBox::KindConfirm, MessageText2(Text2::ResultRefused),
                              MessageBox::ButtonsNone, messageRight(), messageTop(),
                              kNoticeSeconds);
        m_board->SetGameMode(BoardNumbers::kModeCounting);
        resetNumberToggle();
        return;
    }
    m_board->SetGameMode(BoardNumbers::kModeCountingMarks);
    resetNumberToggle();
    counting().ReceiveEngineOutcome(outcome);
    RefreshRoomDisplay(true);
    if (m_room.IsPlayer())
        m_buttons.value(QStringLiteral("ibtnScore"))->hide();
    // No banner follows this outcome, but the counted game is kept like every other.
    saveRecordOnce();
    if (m_edition.engine) {
        sendGreetingMacro(QStringLiteral("10"), kGreetingMacro);
        QTimer::singleShot(kEnginePauseMs, this, [this] {
            LeaveRoom();
            m_tmchkOut->start();
        });
    }
}

void TfrmBadukRoom::endGame(const QString& result)
{
    m_board->SetGameMode(BoardNumbers::kModeNoPlay);
    resetNumberToggle();
    counting().End(result);
}

void TfrmBadukRoom::ReceiveResign(const RoomMessages::Resign& resign)
{
    const TCurRoomInfo& info = m_room.Info;
    endGame(resign.colour == RoomRoles::Black ? QStringLiteral("RE[W+R]")
                                              : QStringLiteral("RE[B+R]"));
    stopClocks();
    RefreshRoomDisplay(true);
    if (info.MoveNo > 20 && !info.RoomType.isEmpty()) {
        reportResult();
        askReviewAsWinningTeacher(true);
    }
    sendResultLine();
    FinishGame();
    engineSignOff(true);
}

void TfrmBadukRoom::ReceiveJudgment(const RoomMessages::Judgment& decision)
{
    const TCurRoomInfo& info = m_room.Info;
    const int judgment = decision.judgment;
    int text2 = Text2::DrawnByDecision;
    if (judgment == 1) {
        endGame(QStringLiteral("RE[B+J]"));
        MsgParam1 = info.Black.Id;
        text2 = Text2::WonByDecision;
    } else if (judgment == 2) {
        endGame(QStringLiteral("RE[W+J]"));
        MsgParam1 = info.White.Id;
        text2 = Text2::WonByDecision;
    } else {
        endGame(QStringLiteral("RE[V+J]"));
    }
    const QString text = MessageText2(text2);
    RefreshRoomDisplay(true);
    stopClocks();
    askOverBoard(text, MessageBox::KindInformation, MessageBox::ButtonsOk, 60);
    sendResultLine();
    FinishGame();
    if (info.MoveNo > 20 && !info.RoomType.isEmpty()) {
        reportResult();
        askReviewAsWinningTeacher(false);
    }
    engineSignOff(true);
}

void TfrmBadukRoom::reportResult()
{
    const CountResult::Report r = CountResult::ResultReport(m_room.Info, CurrentSite());
    if (!r.send)
        return;
    QString reply;
    ChargeServerRequest(kChargeResultCode, MyInfo.UserId, r.data2, r.data3, r.data4, r.data5,
                        r.data6, r.data7, QString(), QString(), reply);
}

void TfrmBadukRoom::askReviewAsWinningTeacher(bool anyTeachingClass)
{
    const TCurRoomInfo& info = m_room.Info;
    const QChar roomClass = RoomClasses::ClassOf(info.RoomType);
    const bool teaching =
        anyTeachingClass ? TeachingClass(roomClass) : roomClass == QLatin1Char('3');
    if (teaching && info.OwnRole == RoomRoles::White &&
        info.Result.startsWith(QLatin1String("RE[W")))
        SendReviewRequest(kind(), info.Channel, info.RoomNo, MyInfo.UserId);
}

void TfrmBadukRoom::sendResultLine()
{
    const TCurRoomInfo& info = m_room.Info;
    if (info.OwnRole == RoomRoles::White)
        SendRoomChat(kind(), info.Channel, info.RoomNo,
                     QStringLiteral("91") + m_labels.value(QStringLiteral("lbMsg"))->text());
}

void TfrmBadukRoom::engineSignOff(bool closeWindow)
{
    if (!m_edition.engine)
        return;
    sendGreetingMacro(QStringLiteral("10"), kGreetingMacro);
    if (closeWindow)
        QTimer::singleShot(kEnginePauseMs, this, [this] { close(); });
}

QString TfrmBadukRoom::WriteGameRecord() const
{
    return CountResult::RecordText(m_room);
}

void TfrmBadukRoom::saveRecordOnce()
{
    if (!MyInfo.AutoSave || !m_room.IsPlayer() || NoRecordFlag || m_count.RecordSaved)
        return;
    m_count.RecordSaved = true;
    const QString folder = AutoSaveFolder(DataFolder::Path());
    const QString path = CountResult::UniqueRecordPath(
        folder, m_labels.value(QStringLiteral("lbWhiteID"))->text(),
        m_labels.value(QStringLiteral("lbBlackID"))->text(), QDateTime::currentDateTime());
    // Told in the room's chat: a box waiting for the member would hold up the game's end.
    if (folder.isEmpty() || !SaveGameRecordFile(path, WriteGameRecord()))
        addChatLine(QStringLiteral("The game record could not be saved: ") + path);
}

void TfrmBadukRoom::showThankYouLines()
{
    const TCurRoomInfo& info = m_room.Info;
    const int site = CurrentSite();
    if (site == 4 || site == 11 || site == 12 || site == 15 || site == 16)
        return;
    for (const TRoomPlayer* p : {&info.Black, &info.White})
        showSeatLine(*p, QStringLiteral("08") + MessageText(kThankYouText));
}

void TfrmBadukRoom::FinishGame()
{
    const TCurRoomInfo& info = m_room.Info;
    if (info.RoomType.isEmpty() || info.Result.size() <= 4)
        return;
    const CountResult::Ending ending = CountResult::EndingOf(info.Result);
    saveRecordOnce();
    if (ending.label.isEmpty())
        return;
    if (info.Black.AvatarCode != 0 && info.White.AvatarCode != 0) {
        if (m_count.GameEndDone)
            return;
        m_count.GameEndDone = true;
        showThankYouLines();
    }
    if (!CountResult::JumpChanceGame(info.RoomType, info.MoveNo, ending.winner)) {
        showResultBanner(ending);
        return;
    }
    // A drawn game that would have given the chance shows neither.
    if (ending.winner == 1 || ending.winner == 2)
        OfferJumpChance(ending.winner);
}

void TfrmBadukRoom::showResultBanner(const CountResult::Ending& ending)
{
    const TCurRoomInfo& info = m_room.Info;
    TfrmDlgResult::Setup setup;
    setup.winner = ending.winner;
    setup.ownRole = info.OwnRole;
    setup.gameClass = RoomClasses::ClassOf(info.RoomType);
    setup.label = ending.label;
    setup.closeAfterSeconds = CountResult::BannerSeconds(info.OwnRole, m_edition.engine);
    setup.opener = frameGeometry();
    setup.fifthTypeChar = info.RoomType.size() > 4 ? info.RoomType.at(4) : QLatin1Char(' ');
    auto* banner = new TfrmDlgResult(this);
    banner->ShowResult(setup);
    const QString opponent = info.OwnRole == RoomRoles::Black ? info.White.Id : info.Black.Id;
    // Window-modal without a nested loop: room messages go on arriving meanwhile.
    connect(banner, &QDialog::finished, this, [this, opponent](int choice) {
        if (choice == TfrmDlgResult::kChoiceRematch)
            SendRematchOffer(kind(), m_room.Info.Channel, opponent, m_room.Info.RoomNo);
    });
    banner->open();
}

void TfrmBadukRoom::ReceiveRankRecognition(const RoomMessages::RankRecognition& offer)
{
    const TCurRoomInfo& info = m_room.Info;
    const CountResult::Recognition recognition = CountResult::RecognitionOf(info);
    if (recognition == CountResult::Recognition::None)
        return;
    MsgParam1 = info.Black.Id;
    if (!ShowMessageDialog(MessageBox::KindSelection, MessageText2(Text2::Promotion),
                           MessageBox::ButtonsYesNo))
        return;
    const QString& value = offer.value;
    const int grade = info.Black.Grade;
    if (recognition == CountResult::Recognition::NextGrade) {
        SendRankRecognition(kind(), info.Channel, info.RoomNo, value, info.Black.Id, grade,
                            CountResult::NextStrongerGrade(grade));
        return;
    }
    const std::optional<int> index =
        Services::Review().ChooseRecognisedGrade(this, CountResult::RecognitionListIndex(grade));
    if (index)
        SendRankRecognition(kind(), info.Channel, info.RoomNo, value, info.Black.Id, grade,
                            CountResult::GradeOfRecognitionIndex(*index));
}

void TfrmBadukRoom::ibtnExitClick()
{
    const TCurRoomInfo& info = m_room.Info;
    if (info.RoomType.isEmpty())
        return;
    if (CountResult::AsksTeachingRating(info, m_count.TeachingRatingDue)) {
        const std::optional<int> item = Services::Review().AskTeachingRating(this);
        if (item) {
            SendTeachingRating(kind(), info.White.Id, CountResult::RatingOfItem(*item));
            m_count.TeachingRatingDue = false;
        }
    }
    close();
}

void TfrmBadukRoom::fBtnResultViewClick()
{
    const TCurRoomInfo& info = m_room.Info;
    switch (CountResult::EstimateAllowed(info, CurrentSite(), MyInfo.MemberType, IsTvEdition())) {
    case CountResult::Estimate::RefusedInGame:
        askInRoom(MessageBox::KindConfirm, Text2::EstimateInGame, 0);
        return;
    case CountResult::Estimate::MembersOnly:
        ShowMembersOnlyNotice();
        return;
    case CountResult::Estimate::Allowed:
        break;
    }
    if (AnalysisOpen)
        return;
    if (info.RoomState == RoomStates::Playing &&
        !AnalysisQuota().Check(info.RoomNo, info.White.Id, info.Black.Id))
        return;
    TCurViewInfo view;
    view.KomiText = info.Komi;
    view.BonusText = info.KomiGiven;
    view.OwnSeat = info.OwnRole;
    view.WhiteId = info.White.Id;
    view.BlackId = info.Black.Id;
    TMoveList moves = m_room.Moves;
    if (info.RoomState == RoomStates::Playing || moves.Current == 0) {
        view.BlackTaken = info.White.Captures;
        view.WhiteTaken = info.Black.Captures;
    } else {
        moves.Count = moves.Current;
        const TMoveList& variation = m_review.Variation;
        for (int i = 1; i <= m_review.VariationCount && TMoveList::ValidEntry(i); ++i)
            moves.Store(moves.Count + 1, variation.X[i], variation.Y[i], variation.Color[i],
                        variation.Seconds[i]);
    }
    if (TfrmResultView* window = TfrmResultView::Open(moves, view, false, this))
        window->setWindowTitle(windowTitle());
}
