#pragma once

#include "../core/DispatchFakes.h"
#include "../core/WhenShown.h"
#include "Catalogue.h"
#include "Codec.h"
#include "GameRooms.h"
#include "HallServer.h"
#include "RoomTestClient.h"
#include "Sites.h"
#include "TestServer.h"
#include "TfrmBadukRoom.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/WindowRegistry.h"
#include "engine/EngineHolder.h"
#include "net/Frame.h"
#include "net/TComm.h"
#include "records/RoomTable.h"
#include "services/RoomOpening.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "system/Sounds.h"
#include "windows/RoomWindows.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

// The window's own connection, logged in as kim; every frame it sends from
// now on is added to sent.
inline bool ConnectOwnMember(TestServer& server, TComm& comm, QList<TRRUrl>& sent, QObject* context)
{
    if (!server.connectClient(comm))
        return false;
    TestConnection* own = server.lastConnection();
    QObject::connect(&server, &TestServer::frameReceived, context,
                     [&sent, own](TestConnection* c, const RecordedFrame& f) {
                         if (c == own)
                             sent << f.url;
                     });
    QSignalSpy replies(&comm, &TComm::OnUrlRR);
    comm.Send(Frame::Build(0, 1, 1, 1, "|kim|secret|"));
    return QTest::qWaitFor([&] { return replies.count() > 0; });
}

// The bodies of the frames of that code among urls.
inline QStringList BodiesOf(const QList<TRRUrl>& urls, int minor, int major = 5)
{
    QStringList bodies;
    for (const TRRUrl& u : urls)
        if (u.Major == major && u.Minor == minor)
            bodies << Codec::Decode(u.Body);
    return bodies;
}

// A game room of the hall test server's prepared hall opened by "kim", with
// the fakes installed and the program folder in a temporary one; the rooms
// it opens are given the test's state.
struct RoomTestBed
{
    explicit RoomTestBed(ClientState& clientState)
        : state(clientState), rooms(clientState, router, engine)
    {
    }

    ClientState& state;
    TestServer server;
    HallServer* hall = nullptr;
    TComm comm;
    Dispatcher dispatcher{state};
    QTemporaryDir dir;
    std::unique_ptr<FakeServices> fakes;
    // The router of the rooms' games and the engine editions' one engine,
    // as the client has one of each.
    RoomRouter router;
    EngineHolder engine;
    GameRoomService rooms;
    QPointer<TfrmBadukRoom> window;
    // What the window's own connection sent since the last reset.
    QList<TRRUrl> ownFrames;
    // The sounds played since the last reset, once recordSounds was called.
    QStringList sounds;

    static RoomOpening Prepared(int room, const QString& title = QStringLiteral("Prepared game"),
                                const QString& roomType = QStringLiteral("002000"))
    {
        RoomOpening r;
        r.hall = 1;
        r.kind = 2;
        r.roomType = roomType;
        r.title = title;
        r.room = room;
        return r;
    }

    // Once per test program: the server and kim's login.
    bool start(QObject* parent)
    {
        if (!server.listen())
            return false;
        hall = new HallServer(&server, parent);
        rooms.Subscribe(dispatcher.Routes());
        dispatcher.Bind(&comm);
        return ConnectOwnMember(server, comm, ownFrames, parent);
    }

    void recordSounds()
    {
        Sounds::SetPlayer([this](const QString& name) { sounds << name; });
    }

    // commands are console commands run after both prepared rooms are free.
    void reset(const QString& site, const QStringList& commands = {})
    {
        state.ResetFlags();
        state.ProgramDir = dir.path() + QLatin1Char('/');
        QFile::remove(MemberSettings::UserIniPath(state.ProgramDir));
        SiteName = site;
        state.RoomInfo = TRoomInfo();
        state.MyInfo = TMyInfo();
        state.MyInfo.UserId = "kim";
        state.LoggedIn = true;
        // The old fakes' destructor takes every service out, so it goes first.
        fakes.reset();
        fakes = std::make_unique<FakeServices>(state);
        Services::Install(&rooms);
        for (int room : {30, 31})
            hall->runCommand(QStringLiteral("seat %1 free").arg(room));
        for (const QString& command : commands)
            hall->runCommand(command);
        QTest::qWait(20);
        server.clearFrames();
        ownFrames.clear();
        Effects().clear();
        sounds.clear();
    }

    void closeWindow()
    {
        if (window) {
            window->SetForcedClose();
            window->close();
            delete window.data();
        }
    }

    // The server takes the members out of the rooms before the next test.
    void close()
    {
        closeWindow();
        QTest::qWait(50);
        fakes.reset();
    }

    // The room opened as the lobby opens it, its handshake still under way.
    TfrmBadukRoom* enter(const RoomOpening& opening)
    {
        RoomWindows::OpenGameRoom(state, opening);
        if (state.RoomInfo.Count < 1)
            return nullptr;
        window = qobject_cast<TfrmBadukRoom*>(Windows().Window(state.RoomInfo.Handle[1]));
        return window;
    }

    // The entered room once its information came, shown.
    TfrmBadukRoom* settle(bool pauseMayBeOver = false)
    {
        if (!window || !FinishRoomHandshake(window, pauseMayBeOver))
            return nullptr;
        window->show();
        return window;
    }

    // seat: "black", "white" or empty for an observer.
    TfrmBadukRoom* open(const QString& seat = QString(), int room = 30)
    {
        if (!seat.isEmpty())
            hall->runCommand(QStringLiteral("@kim seat %1 %2").arg(room).arg(seat));
        return enter(Prepared(room)) ? settle() : nullptr;
    }

    // Every frame the server got, in order.
    QList<TRRUrl> received() const
    {
        QList<TRRUrl> urls;
        for (const RecordedFrame& f : server.frames())
            urls << f.url;
        return urls;
    }
    // The frames the client sent with that code (room major 5 unless given).
    QStringList sent(int minor, int major = 5) const { return BodiesOf(received(), minor, major); }
    QList<RecordedFrame> sentFrames(int minor, int major = 5) const
    {
        QList<RecordedFrame> frames;
        for (const RecordedFrame& f : server.frames())
            if (f.url.Major == major && f.url.Minor == minor)
                frames << f;
        return frames;
    }
    bool waitSent(int minor, const QString& body) const
    {
        return QTest::qWaitFor([&] { return sent(minor).contains(body); });
    }
    // The room frames of that code the window's own connection sent.
    QStringList ownSent(int minor) const { return BodiesOf(ownFrames, minor); }
    bool waitOwnSent(int minor, const QString& body) const
    {
        return QTest::qWaitFor([&] { return ownSent(minor).contains(body); });
    }
};
