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

constexpr int kTickMs = 1000;
constexpr int kNoticeSeconds = 3;
constexpr int kLectureHall = 35;

namespace Text2 {
constexpr int NoMatchRight = 114;
constexpr int LectureHall = 51;
constexpr int NotInSimul = 54;
} // namespace Text2

} // namespace

void TfrmBadukRoom::connectRequestButtons()
{
    // A new room starts without a renegotiation of simultaneous games.
    SimulRenegotiation = false;
    m_tmGameStop = new QTimer(this);
    m_tmGameStop->setObjectName(QStringLiteral("tmGameStop"));
    m_tmGameStop->setInterval(kTickMs);
    connect(m_tmGameStop, &QTimer::timeout, &m_requestExchange, &RequestExchange::PauseTick);
    RequestExchange* requests = &m_requestExchange;
    const QList<QPair<const char*, void (RequestExchange::*)()>> asks = {
        {"ibtnBack", &RequestExchange::AskUndo},    {"ibtnStop", &RequestExchange::AskPause},
        {"ibtnAgain", &RequestExchange::AskResume}, {"ibtnTie", &RequestExchange::AskCancel},
        {"ibtnRet", &RequestExchange::Resign},      {"ibtnCont", &RequestExchange::AskContinue},
    };
    for (const auto& [name, slot] : asks)
        connect(m_buttons.value(QLatin1String(name)), &QPushButton::clicked, requests, slot);
    const QList<QPair<const char*, void (TfrmBadukRoom::*)()>> pickers = {
        {"ibtnNewNego", &TfrmBadukRoom::ibtnNewNegoClick},
        {"ibtnRelay", &TfrmBadukRoom::ibtnRelayClick},
        {"ibtnGiboView", &TfrmBadukRoom::ibtnGiboViewClick},
    };
    for (const auto& [name, slot] : pickers)
        connect(m_buttons.value(QLatin1String(name)), &QPushButton::clicked, this, slot);
}

bool TfrmBadukRoom::receiveRequest(const RoomMessages::Message& message)
{
    return m_requestExchange.Receive(message);
}

void TfrmBadukRoom::tmGameStopTimer()
{
    m_requestExchange.PauseTick();
}

void TfrmBadukRoom::warnInRoom(int text2)
{
    askInRoom(MessageBox::KindConfirm, text2, kNoticeSeconds);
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
