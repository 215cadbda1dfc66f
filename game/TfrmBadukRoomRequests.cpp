#include "BoardConstants.h"
#include "Catalogue.h"
#include "Fields.h"
#include "ServicePage.h"
#include "Sites.h"
#include "TPlomarc.h"
#include "TfrmBadukRoom.h"
#include "TfrmMatchUser.h"
#include "TfrmSelectStopGame.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/Halls.h"
#include "protocol/BuildersPlay.h"
#include "protocol/BuildersRoom.h"
#include "protocol/Protocol.h"
#include "records/ChatText.h"
#include "records/SharedGlobals.h"
#include "services/GameService.h"
#include "services/LobbyService.h"
#include "services/ReviewService.h"
#include "services/Services.h"
#include "session/TMyInfo.h"
#include "windows/DialogService.h"
#include "windows/MainMenuCommands.h"
#include "windows/Placement.h"
#include "windows/TfrmDlg.h"
#include "windows/WebPageView.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

namespace {

using namespace RoomRequests;
namespace Room = Protocol::Room;

constexpr int kTickMs = 1000;
constexpr int kNoticeSeconds = 3;
constexpr int kResumedSeconds = 5;
constexpr int kCancelledSeconds = 60;
constexpr int kLectureHall = 35;

namespace Text2 {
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

void TfrmBadukRoom::connectRequestButtons()
{
    // A new room starts without a renegotiation of simultaneous games.
    SimulRenegotiation = false;
    m_tmGameStop = new QTimer(this);
    m_tmGameStop->setObjectName(QStringLiteral("tmGameStop"));
    m_tmGameStop->setInterval(kTickMs);
    connect(m_tmGameStop, &QTimer::timeout, this, &TfrmBadukRoom::tmGameStopTimer);
    const QList<QPair<const char*, void (TfrmBadukRoom::*)()>> buttons = {
        {"ibtnBack", &TfrmBadukRoom::ibtnBackClick},
        {"ibtnStop", &TfrmBadukRoom::ibtnStopClick},
        {"ibtnAgain", &TfrmBadukRoom::ibtnAgainClick},
        {"ibtnTie", &TfrmBadukRoom::ibtnTieClick},
        {"ibtnRet", &TfrmBadukRoom::ibtnRetClick},
        {"ibtnCont", &TfrmBadukRoom::ibtnContClick},
        {"ibtnNewNego", &TfrmBadukRoom::ibtnNewNegoClick},
        {"ibtnRelay", &TfrmBadukRoom::ibtnRelayClick},
        {"ibtnGiboView", &TfrmBadukRoom::ibtnGiboViewClick},
    };
    for (const auto& [name, slot] : buttons)
        connect(m_buttons.value(QLatin1String(name)), &QPushButton::clicked, this, slot);
}

bool TfrmBadukRoom::receiveRequest(const RoomMessages::Message& message)
{
    using namespace RoomMessages;
    if (const auto* m = std::get_if<UndoResult>(&message))
        ReceiveUndoResult(*m);
    else if (const auto* m = std::get_if<UndoQuestion>(&message))
        ReceiveUndoRequest(*m);
    else if (const auto* m = std::get_if<PauseResult>(&message))
        ReceivePauseResult(*m);
    else if (const auto* m = std::get_if<PauseQuestion>(&message))
        ReceivePauseRequest(*m);
    else if (const auto* m = std::get_if<CancelResult>(&message))
        ReceiveCancelResult(*m);
    else if (std::holds_alternative<CancelQuestion>(message))
        ReceiveCancelRequest();
    else if (const auto* m = std::get_if<ResumeResult>(&message))
        ReceiveResumeResult(*m);
    else if (std::holds_alternative<ResumeQuestion>(message))
        ReceiveResumeRequest();
    else if (const auto* m = std::get_if<ContinueResult>(&message))
        ReceiveContinueResult(*m);
    else if (std::holds_alternative<ContinueQuestion>(message))
        ReceiveContinueRequest();
    else
        return false;
    return true;
}

void TfrmBadukRoom::sendNotice(Notice event)
{
    const TCurRoomInfo& info = m_room.Info;
    SendRoomChat(kind(), info.Channel, info.RoomNo, NoticeLine(event, info.OwnRole));
}

void TfrmBadukRoom::warnInRoom(int text2)
{
    askInRoom(MessageBox::KindConfirm, text2, kNoticeSeconds);
}

void TfrmBadukRoom::ibtnBackClick()
{
    const TCurRoomInfo& info = m_room.Info;
    if (!askInRoom(MessageBox::KindSelection, Text2::AskUndo, 0))
        return;
    SendUndoRequest(kind(), info.Channel, info.RoomNo);
    stopClocks();
    sendNotice(UndoAsked);
}

void TfrmBadukRoom::ReceiveUndoRequest(const RoomMessages::UndoQuestion& question)
{
    const TCurRoomInfo& info = m_room.Info;
    // The answer goes to the room the question names.
    const int room = question.room;
    if (m_edition.engine) {
        SendUndoAnswer(kind(), info.Channel, room, engineMovedLast() ? 1 : 0);
        return;
    }
    const bool yes = askInRoom(MessageBox::KindSelection, Text2::UndoQuestion, 0);
    SendUndoAnswer(kind(), info.Channel, room, yes ? 1 : 0);
    sendNotice(yes ? UndoAgreed : UndoRefused);
}

void TfrmBadukRoom::ReceiveUndoResult(const RoomMessages::UndoResult& undo)
{
    if (!undo.yes) {
        askInRoom(MessageBox::KindInformation, Text2::UndoRefused, kNoticeSeconds);
        StartClock();
        return;
    }
    m_game->Requests().ReceiveUndo(undo);
    if (m_edition.engine)
        restartEngineFromRecord();
    StartClock();
    RefreshRoomDisplay(true);
}

void TfrmBadukRoom::ibtnStopClick()
{
    const TCurRoomInfo& info = m_room.Info;
    if (info.RoomType.isEmpty())
        return;
    const Check check = TakePauseRequest(info.RoomType);
    if (!check.go) {
        warnInRoom(check.text2);
        return;
    }
    TfrmSelectStopGame dialog(this);
    Placement::CentreOn(&dialog, frameGeometry());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int length = PauseLengthOf(dialog.ChosenIndex());
    m_pause.asked = true;
    SendPauseRequest(kind(), info.Channel, info.RoomNo, length);
    stopClocks();
    sendNotice(PauseAsked);
}

void TfrmBadukRoom::ReceivePauseRequest(const RoomMessages::PauseQuestion& question)
{
    const TCurRoomInfo& info = m_room.Info;
    m_pause.asked = false;
    if (m_edition.engine) {
        SendPauseAnswer(kind(), info.Channel, info.RoomNo, 0, 1);
        pauseEngine();
        return;
    }
    const int length = question.length;
    MsgParam1 = PauseLengthText(length);
    const bool yes = askInRoom(MessageBox::KindSelection, Text2::PauseQuestion, 0);
    SendPauseAnswer(kind(), info.Channel, info.RoomNo, length, yes ? 1 : 0);
    sendNotice(yes ? PauseAgreed : PauseRefused);
}

void TfrmBadukRoom::ReceivePauseResult(const RoomMessages::PauseResult& pause)
{
    if (!pause.yes) {
        m_game->Requests().ReceivePause(pause);
        askInRoom(MessageBox::KindInformation, Text2::PauseRefused, kNoticeSeconds);
        StartClock();
        return;
    }
    stopClocks();
    m_board->SetGameMode(BoardNumbers::kModeNoPlay);
    resetNumberToggle();
    m_tmScore->stop();
    m_game->Requests().ReceivePause(pause);
    m_room.Paused = true;
    RefreshRoomDisplay(true);
    m_room.Paused = false;
    m_tmGameStop->start();
    QLabel* outChk = m_labels.value(QStringLiteral("lbOutChk"));
    outChk->clear();
    outChk->show();
    m_labels.value(QStringLiteral("lbMsg1"))->hide();
}

void TfrmBadukRoom::tmGameStopTimer()
{
    const PauseCountdown::Tick tick = m_pause.Next();
    m_labels.value(QStringLiteral("lbOutChk"))->setText(tick.remaining);
    if (!tick.ranOut)
        return;
    const QString text = MessageText2(Text2::PauseRanOut);
    addChatLine(text);
    ShowMessageDialog(MessageBox::KindConfirm, text, MessageBox::ButtonsOk, 0, 0, kResumedSeconds);
    if (m_pause.asked)
        SendResumeRequest(kind(), m_room.Info.Channel, m_room.Info.RoomNo);
    m_labels.value(QStringLiteral("lbOutChk"))->hide();
    m_labels.value(QStringLiteral("lbMsg1"))->show();
}

void TfrmBadukRoom::ibtnAgainClick()
{
    if (askInRoom(MessageBox::KindSelection, Text2::AskResume, 0))
        SendResumeRequest(kind(), m_room.Info.Channel, m_room.Info.RoomNo);
}

void TfrmBadukRoom::ReceiveResumeRequest()
{
    const TCurRoomInfo& info = m_room.Info;
    if (m_edition.engine) {
        SendResumeAnswer(kind(), info.Channel, info.RoomNo, 1);
        resumeEngine();
        return;
    }
    if (m_pause.Tag() != 2) {
        const bool yes = askInRoom(MessageBox::KindSelection, Text2::ResumeQuestion, 0);
        SendResumeAnswer(kind(), info.Channel, info.RoomNo, yes ? 1 : 0);
        return;
    }
    // Once the pause has run out the asker's client asks by itself; its own
    // question needs no answer here.
    if (m_pause.asked)
        return;
    SendResumeAnswer(kind(), info.Channel, info.RoomNo, 1);
    askInRoom(MessageBox::KindInformation, Text2::Resumed, kResumedSeconds);
}

void TfrmBadukRoom::ReceiveResumeResult(const RoomMessages::ResumeResult& resume)
{
    if (!resume.yes) {
        askInRoom(MessageBox::KindInformation, Text2::ResumeRefused, kNoticeSeconds);
        return;
    }
    addChatLine(MessageText2(Text2::Resumed));
    StartClock();
    m_game->Requests().ReceiveResume(MyInfo.UserId);
    m_board->SetGameMode(BoardNumbers::kModePlay);
    resetNumberToggle();
    m_tmGameStop->stop();
    RefreshRoomDisplay(true);
}

void TfrmBadukRoom::ibtnTieClick()
{
    const TCurRoomInfo& info = m_room.Info;
    const Check check = TakeCancelRequest(info.RoomType, IsTvEdition());
    if (!check.go) {
        if (check.text2 != 0)
            warnInRoom(check.text2);
        return;
    }
    if (!askInRoom(MessageBox::KindSelection, Text2::AskCancel, 0))
        return;
    SendCancelGameRequest(kind(), info.Channel, info.RoomNo);
    stopClocks();
    sendNotice(CancelAsked);
}

void TfrmBadukRoom::ReceiveCancelRequest()
{
    const TCurRoomInfo& info = m_room.Info;
    if (m_edition.engine) {
        const bool grant = engineMovedLast();
        SendCancelGameAnswer(kind(), info.Channel, info.RoomNo, grant ? 1 : 0);
        // Closing the window leaves the room.
        if (grant)
            close();
        return;
    }
    bool yes = askInRoom(MessageBox::KindSelection, Text2::CancelQuestion, 0);
    if (yes && !OneCancelQuestion(CurrentSite()))
        yes = askInRoom(MessageBox::KindSelection, Text2::CancelSecondQuestion, 0);
    SendCancelGameAnswer(kind(), info.Channel, info.RoomNo, yes ? 1 : 0);
    sendNotice(yes ? CancelAgreed : CancelRefused);
}

void TfrmBadukRoom::ReceiveCancelResult(const RoomMessages::CancelResult& cancel)
{
    StartClock();
    if (!cancel.yes) {
        askInRoom(MessageBox::KindInformation, Text2::CancelRefused, kNoticeSeconds);
        return;
    }
    const TCurRoomInfo& info = m_room.Info;
    m_board->SetGameMode(BoardNumbers::kModeNoPlay);
    resetNumberToggle();
    m_game->Requests().ReceiveCancel(m_edition.engine);
    if (m_edition.engine) {
        close();
        return;
    }
    stopClocks();
    RefreshRoomDisplay(true);
    const QRect board(m_pnlBaduk->mapToGlobal(QPoint(0, 0)), m_pnlBaduk->size());
    ShowRoomMessageDialog(MessageBox::KindInformation, MessageText2(Text2::Cancelled),
                          MessageBox::ButtonsOk, board.right() - 50, frameGeometry().top() + 300,
                          kCancelledSeconds);
    if (info.OwnRole == RoomRoles::White)
        SendRoomChat(kind(), info.Channel, info.RoomNo,
                     QStringLiteral("91") + m_labels.value(QStringLiteral("lbMsg"))->text());
}

void TfrmBadukRoom::ibtnContClick()
{
    if (askInRoom(MessageBox::KindSelection, Text2::AskContinue, 0))
        SendContinuePlayRequest(kind(), m_room.Info.Channel, m_room.Info.RoomNo);
}

void TfrmBadukRoom::ReceiveContinueRequest()
{
    const TCurRoomInfo& info = m_room.Info;
    const bool yes =
        m_edition.engine || askInRoom(MessageBox::KindSelection, Text2::ResumeQuestion, 0);
    SendContinuePlayAnswer(kind(), info.Channel, info.RoomNo, yes ? 1 : 0);
}

void TfrmBadukRoom::ReceiveContinueResult(const RoomMessages::ContinueResult& cont)
{
    if (!cont.yes) {
        askInRoom(MessageBox::KindInformation, Text2::ResumeRefused, kNoticeSeconds);
        return;
    }
    const TCurRoomInfo& info = m_room.Info;
    m_tmScore->stop();
    m_game->Requests().ReceiveContinue();
    StartClock();
    clearBoardKeeping(BoardNumbers::kModePlay, m_board->UserColor());
    SendGameHeaderRequest(handle(), kind(), info.Channel, info.RoomNo);
    RefreshRoomDisplay(true);
}

void TfrmBadukRoom::ibtnRetClick()
{
    const TCurRoomInfo& info = m_room.Info;
    if (!m_edition.engine) {
        if (!askInRoom(MessageBox::KindSelection, Text2::AskResign, 0) || info.RoomType.isEmpty())
            return;
        if (RoomClasses::ClassOf(info.RoomType) == QLatin1Char('j') &&
            !askInRoom(MessageBox::KindSelection, Text2::RoomBetResign, 0))
            return;
    }
    SendResign(kind(), info.Channel, info.RoomNo);
    stopClocks();
}

void TfrmBadukRoom::ibtnNewNegoClick()
{
    const TCurRoomInfo& info = m_room.Info;
    if (CurrentSite() == 11 && MyInfo.MemberType == 3) {
        ShowMembersOnlyNotice();
        return;
    }
    if (Halls::GetHallStatus(info.Channel).mid(1, 1) == QLatin1String("0")) {
        warnInRoom(Text2::NoMatchRight);
        return;
    }
    auto seat = [this](const TRoomPlayer& p, const char* gradeLabel) {
        SeatCandidate s;
        s.row = {GetDisplayName(p.Id, p.Nick, p.DisplayKey),
                 m_labels.value(QLatin1String(gradeLabel))->text(), p.MemberClass, p.Grade, p.Id};
        s.present = p.Present != 0;
        return s;
    };
    CandidateInput in;
    in.roomClass = RoomClasses::ClassOf(info.RoomType);
    in.ownRole = info.OwnRole;
    in.ownId = MyInfo.UserId;
    in.ownGrade = MyInfo.GradeCode;
    in.pointsText = info.PointsText;
    in.white = seat(info.White, "lbWhiteGrade");
    in.black = seat(info.Black, "lbBlackGrade");
    in.observers = m_room.Observers;
    const Candidates candidates = RenegotiationCandidates(in);
    SimulRenegotiation = candidates.simul;

    TfrmMatchUser picker(this);
    Placement::CentreOn(&picker, frameGeometry());
    if (candidates.refusalText2 != 0) {
        ShowRoomMessageDialog(MessageBox::KindInformation, MessageText2(candidates.refusalText2),
                              MessageBox::ButtonsOk, picker.frameGeometry().right(), messageTop(),
                              kNoticeSeconds);
        return;
    }
    for (const Candidate& row : candidates.rows)
        picker.AddCandidate(row);
    if (picker.exec() != QDialog::Accepted || !picker.Chosen())
        return;
    const Candidate chosen = *picker.Chosen();
    NegotiationRoom = info.RoomNo;
    const ClassRule rule = RenegotiationRule(chosen.memberClass, MyInfo.MemberType);
    if (rule.membersOnlyGame) {
        Dispatcher::ShowMembersOnlyGameNotice();
        return;
    }
    if (!rule.go) {
        warnInRoom(rule.text2);
        return;
    }
    SendMatchRequest(kind(), info.Channel, chosen.id, info.RoomNo);
    Services::Game().ShowMatchWaiting(info.Channel, kind(), chosen.id, info.RoomNo);
}

void TfrmBadukRoom::ibtnRelayClick()
{
    const TCurRoomInfo& info = m_room.Info;
    if (Services::Lobby().CurrentHall() == kLectureHall) {
        warnInRoom(Text2::LectureHall);
        return;
    }
    if (SimulRenegotiation) {
        warnInRoom(Text2::NotInSimul);
        return;
    }
    const std::optional<RelayChoice> choice =
        Services::Review().RunRelayPicker(frameGeometry(), info.Handicap, info.HandicapStones);
    if (!choice)
        return;
    const QString opponent = info.OwnRole == RoomRoles::White ? info.Black.Id : info.White.Id;
    SendRelayGame(kind(), RelayGameHead(info.Channel, info.RoomNo, opponent),
                  RelayGameTail(info.HandicapStones, choice->moveText, choice->lastRecord));
}

void TfrmBadukRoom::ibtnGiboViewClick()
{
    const TCurRoomInfo& info = m_room.Info;
    if (SimulRenegotiation) {
        warnInRoom(Text2::NotInSimul);
        return;
    }
    const std::optional<QString> record = Services::Review().RunRelayGiboPicker(
        frameGeometry(), info.Handicap, info.HandicapStones, MyInfo.UserId);
    if (record)
        SendLoadGibo(kind(), LoadGiboBody(info.Channel, info.RoomNo, *record));
}

QWidget* TfrmBadukRoom::buildSponsorView(QWidget* parent)
{
    auto* view = new WebPageView(parent);
    view->setObjectName(QStringLiteral("wbSponsor"));
    view->setOpenLinks(false);
    view->setFixedHeight(40);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return view;
}

void TfrmBadukRoom::ShowSponsorPage()
{
    openWebPage(findChild<QTextBrowser*>(QStringLiteral("wbSponsor")),
                SponsorPage(CurrentSite(), m_room.Info.RoomType));
}

void TfrmBadukRoom::openWebPage(QTextBrowser* view, const QString& page)
{
    OpenServicePage(view, page);
}
