#pragma once

#include "../core/DispatchFakes.h"
#include "protocol/BuildersRoom.h"
#include "protocol/Protocol.h"
#include "records/MenuInfo.h"
#include "records/RoomTable.h"
#include "services/RoomWindow.h"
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
    FakeRoomWindow(TRoomInfo& rooms, const RoomOpening& r) : opening(r), m_rooms(rooms) {}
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
        m_rooms.RemoveRoomWindow(opening.hall, opening.room);
        RoomWindows::ReleaseRoomButton(Windows().HandleOf(this));
        event->accept();
    }

private:
    TRoomInfo& m_rooms;
};

// Makes the fakes' room windows and keeps them for the test to free.
struct FakeRoomWindows
{
    QList<QPointer<FakeRoomWindow>> windows;

    // The windows remove their entries from this room table as they close.
    void install(FakeServices& fakes, TRoomInfo& rooms)
    {
        auto make = [this, &rooms](const RoomOpening& r) -> RoomWindow* {
            auto* w = new FakeRoomWindow(rooms, r);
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
inline void ListHall(TMenuInfo& halls, int hall, int kind, const QString& status)
{
    int slot = halls.Find(hall);
    for (int i = 1; slot == 0 && i <= TMenuInfo::Slots; ++i)
        if (halls.HallNo[i] == 0)
            slot = i;
    halls.HallNo[slot] = hall;
    halls.HallKind[slot] = kind;
    halls.Status[slot] = status;
}
