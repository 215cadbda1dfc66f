#pragma once

#include "Codec.h"
#include "DispatchFakes.h"
#include "HallServer.h"
#include "TestServer.h"
#include "dispatch/Dispatcher.h"
#include "net/Frame.h"
#include "net/FrameWriter.h"
#include "net/TComm.h"
#include "records/MenuInfo.h"
#include "records/RoomTable.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"

#include <QTest>
#include <memory>

// One client of the hall server in this process: its connection, its
// dispatcher, its windows' fakes and the values of the state it runs with.
// The members take turns in the test's one state: frames are dispatched with
// the receiving member's values in place, so two members share one process;
// the game service is the test's own.
struct HallMember
{
    explicit HallMember(ClientState& shared) : state(shared) {}
    HallMember(const HallMember&) = delete;
    HallMember& operator=(const HallMember&) = delete;

    ClientState& state;
    QString id;
    TComm comm;
    Dispatcher dispatcher{state};
    FakeLobby lobby;
    FakeCommunity community;
    FakeReview review;
    FakeLogin login;
    AnsweringDialogs dialogs;

    TMyInfo info;
    TRoomInfo rooms;
    bool matchBusy = false;
    int matchStage = 0;
    qint32 negotiationWindow = 0;
    bool specialNegotiation = false;
    QStringList effects;
    // The member's own program folder, where his settings and records go.
    QString programDir;
    int pauseRequests = 0;
    int cancelRequests = 0;

    // The values of the member who was in place until now.
    void SaveValues()
    {
        info = state.MyInfo;
        rooms = state.RoomInfo;
        matchBusy = state.MatchBusy;
        matchStage = state.MatchStage;
        negotiationWindow = Windows().HandleOf(WindowKind::Negotiation);
        Windows().SetKind(Windows().Window(negotiationWindow), WindowKind::Any);
        specialNegotiation = state.SpecialNegotiation;
        effects = Effects();
        programDir = state.ProgramDir;
        pauseRequests = state.PauseRequestCount;
        cancelRequests = state.CancelRequestCount;
    }
    template <typename Game> void PutInPlace(Game& game)
    {
        state.MyInfo = info;
        state.RoomInfo = rooms;
        state.MatchBusy = matchBusy;
        state.MatchStage = matchStage;
        Windows().SetKind(Windows().Window(negotiationWindow), WindowKind::Negotiation);
        state.SpecialNegotiation = specialNegotiation;
        Effects() = effects;
        state.ProgramDir = programDir;
        state.PauseRequestCount = pauseRequests;
        state.CancelRequestCount = cancelRequests;
        // Hall 1 of the hall server is of kind 2.
        state.MenuInfo.HallNo[1] = 1;
        state.MenuInfo.HallKind[1] = 2;
        // Every service is the member's own; what he lacks keeps its default.
        Services::Reset();
        Services::Install(&lobby);
        Services::Install(&game);
        Services::Install(&community);
        Services::Install(&review);
        Services::Set<LoginService>(&login);
        SetDialogService(&dialogs);
        MainFrameWriter().attach(&comm);
    }
};

// A member without game rooms: the game's services keep their defaults.
struct NoGame : Services::Provides<>
{
};

// Puts m in place of the member who was, keeping that one's values.
template <typename M> void SwitchMember(M*& active, M& m)
{
    if (active == &m)
        return;
    if (active)
        active->SaveValues();
    m.PutInPlace(m.game);
    active = &m;
}

// Connects a member taking turns in state, logs him in and enters hall 1; activate puts him in
// place before each of his frames is dispatched. Nothing when he didn't get in.
template <typename M>
std::unique_ptr<M> JoinHall(QObject* context, ClientState& state, TestServer& server,
                            HallServer& hall, const QString& id, void (*activate)(M&))
{
    auto m = std::make_unique<M>(state);
    m->id = id;
    m->info.UserId = id;
    m->info.NickName = id;
    m->info.AcceptGames = true;
    m->programDir = state.ProgramDir;
    M* raw = m.get();
    QObject::connect(&m->comm, &TComm::OnUrlRR, context, [raw, activate](PRRUrl url) {
        activate(*raw);
        raw->dispatcher.DispatchFrame(url);
    });
    if (!server.connectClient(m->comm))
        return nullptr;
    m->comm.Send(Frame::Build(0, 1, 1, 1, Codec::Encode("|" + id + "|pw|")));
    m->comm.Send(Frame::Build(0, 5, 1, 1, "|1|"));
    if (!QTest::qWaitFor([&] { return hall.client(id) && hall.client(id)->hall == 1; }))
        return nullptr;
    return m;
}
