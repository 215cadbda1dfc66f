#pragma once

#include "../core/DispatchFakes.h"
#include "Catalogue.h"
#include "Codec.h"
#include "GameRooms.h"
#include "HallServer.h"
#include "Sites.h"
#include "TestServer.h"
#include "TfrmBadukRoom.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/WindowRegistry.h"
#include "net/Frame.h"
#include "net/TComm.h"
#include "records/RoomTable.h"
#include "records/SharedGlobals.h"
#include "services/RoomOpening.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "windows/RoomWindows.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

// A game room of the hall test server's prepared hall opened by "kim", with
// the fakes installed and the program folder in a temporary one.
struct RoomTestBed
{
    TestServer server;
    HallServer* hall = nullptr;
    TComm comm;
    Dispatcher dispatcher;
    QTemporaryDir dir;
    std::unique_ptr<FakeServices> fakes;
    GameRoomService rooms;
    QPointer<TfrmBadukRoom> window;

    static RoomOpening Prepared(int room)
    {
        RoomOpening r;
        r.hall = 1;
        r.kind = 2;
        r.roomType = "002000";
        r.title = "Prepared game";
        r.room = room;
        return r;
    }

    // Once per test program: the server and kim's login.
    bool start(QObject* parent)
    {
        if (!server.listen())
            return false;
        hall = new HallServer(&server, parent);
        dispatcher.Bind(&comm);
        if (!server.connectClient(comm))
            return false;
        QSignalSpy replies(&comm, &TComm::OnUrlRR);
        comm.Send(Frame::Build(0, 1, 1, 1, "|kim|secret|"));
        return QTest::qWaitFor([&] { return replies.count() > 0; });
    }

    void reset(const QString& site)
    {
        ResetSharedGlobals();
        ProgramDir = dir.path() + QLatin1Char('/');
        QFile::remove(MemberSettings::UserIniPath());
        SiteName = site;
        RoomInfo = TRoomInfo();
        MyInfo = TMyInfo();
        MyInfo.UserId = "kim";
        MyInfo.MemberType = 2;
        LoggedIn = true;
        // The old fakes' destructor takes every service out, so it goes first.
        fakes.reset();
        fakes = std::make_unique<FakeServices>();
        Services::SetGame(&rooms);
        for (int room : {30, 31})
            hall->runCommand(QStringLiteral("seat %1 free").arg(room));
        QTest::qWait(20);
        server.clearFrames();
        Effects().clear();
    }

    void close()
    {
        if (window) {
            window->SetForcedClose();
            window->close();
            delete window.data();
        }
        fakes.reset();
    }

    // seat: "black", "white" or empty for an observer.
    TfrmBadukRoom* open(const QString& seat = QString(), int room = 30)
    {
        if (!seat.isEmpty())
            hall->runCommand(QStringLiteral("@kim seat %1 %2").arg(room).arg(seat));
        RoomWindows::OpenGameRoom(Prepared(room));
        if (RoomInfo.Count < 1)
            return nullptr;
        window = qobject_cast<TfrmBadukRoom*>(Windows().Window(RoomInfo.Handle[1]));
        auto* pause = window->findChild<QTimer*>("tmRoomInfoPause");
        if (!QTest::qWaitFor([&] { return pause->isActive(); }))
            return nullptr;
        pause->setInterval(0);
        if (!QTest::qWaitFor([&] { return window->Record().RoomInfoSeen; }))
            return nullptr;
        window->show();
        return window;
    }

    // The frames the client sent with that code (room major 5 unless given).
    QList<QString> sent(int minor, int major = 5) const
    {
        QList<QString> bodies;
        for (const RecordedFrame& f : server.frames())
            if (f.url.Major == major && f.url.Minor == minor)
                bodies << Codec::Decode(f.url.Body);
        return bodies;
    }
    QList<RecordedFrame> sentFrames(int minor, int major = 5) const
    {
        QList<RecordedFrame> frames;
        for (const RecordedFrame& f : server.frames())
            if (f.url.Major == major && f.url.Minor == minor)
                frames << f;
        return frames;
    }
};

// Runs act on the first visible T of the application once it shows, while a
// modal loop waits; gives up after four seconds.
template <typename T> void WhenShown(std::function<void(T&)> act)
{
    auto* poll = new QTimer;
    auto* tries = new int(0);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, tries, act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<T*>(w); dialog && dialog->isVisible()) {
                poll->stop();
                poll->deleteLater();
                delete tries;
                act(*dialog);
                return;
            }
        }
        if (++*tries > 200) {
            poll->stop();
            poll->deleteLater();
            delete tries;
        }
    });
    poll->start();
}
