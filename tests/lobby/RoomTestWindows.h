#pragma once

#include "../core/DispatchFakes.h"
#include "protocol/BuildersRoom.h"
#include "protocol/Protocol.h"
#include "records/RoomTable.h"
#include "services/RoomWindow.h"
#include "session/ClientState.h"
#include "windows/RoomWindows.h"

#include <QCloseEvent>
#include <QPointer>
#include <QWidget>

// A room window until the room windows of the later subsystems exist: it
// records what it receives as "roomN<-code:body", closes on the close
// request and, when it closes, leaves the room, removes its entry and frees
// its button.
class FakeRoomWindow : public QWidget, public RoomWindow
{
public:
    explicit FakeRoomWindow(const RoomOpening& r) : opening(r) {}
    QWidget* Widget() override { return this; }
    void SetRoomKind(int k) override { kind = k; }
    void OnCopyData(int code, int, const QByteArray& body) override
    {
        Record(QStringLiteral("room%1<-%2:%3").arg(opening.room).arg(code).arg(body));
        if (code == DataCode::Close)
            close();
    }

    RoomOpening opening;
    int kind = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        SendLeaveRoom(kind, opening.hall, opening.room);
        Client().RoomInfo.RemoveRoomWindow(opening.hall, opening.room);
        RoomWindows::ReleaseRoomButton(Windows().HandleOf(this));
        event->accept();
    }
};

// Makes the fakes' room windows and keeps them for the test to free.
struct FakeRoomWindows
{
    QList<QPointer<FakeRoomWindow>> windows;

    void install(FakeServices& fakes)
    {
        auto make = [this](const RoomOpening& r) -> RoomWindow* {
            auto* w = new FakeRoomWindow(r);
            windows << w;
            return w;
        };
        fakes.game.make = make;
        fakes.community.make = make;
        fakes.review.make = make;
    }
    bool isWindow(qint64 handle) const
    {
        for (const auto& w : windows)
            if (w && Windows().HandleOf(w.data()) == handle)
                return true;
        return false;
    }
    void clear()
    {
        for (const auto& w : std::as_const(windows))
            delete w.data();
        windows.clear();
    }
};

// Lists a hall in the hall table with this status text.
inline void ListHall(int hall, int kind, const QString& status)
{
    int slot = Client().MenuInfo.Find(hall);
    for (int i = 1; slot == 0 && i <= TMenuInfo::Slots; ++i)
        if (Client().MenuInfo.HallNo[i] == 0)
            slot = i;
    Client().MenuInfo.HallNo[slot] = hall;
    Client().MenuInfo.HallKind[slot] = kind;
    Client().MenuInfo.Status[slot] = status;
}
