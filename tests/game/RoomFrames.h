#pragma once

#include "TfrmBadukRoom.h"
#include "dispatch/WindowRegistry.h"
#include "engine/EngineHolder.h"
#include "records/RoomTable.h"
#include "services/RoomOpening.h"
#include "session/ClientState.h"

#include <QString>
#include <QStringList>
#include <memory>

// The room's frames as the server writes them, for tests that feed a room
// window directly.

inline QString Join(const QStringList& fields)
{
    return QLatin1Char('|') + fields.join(QLatin1Char('|')) + QLatin1Char('|');
}

// A player's twelve fields of the room information.
inline QStringList Player(const QString& id, int memberClass)
{
    return {id, id, "", "20", "0", QString::number(memberClass), "0", "KR", id, "0", "", ""};
}

// The entry of a player of the other seat, which carries the room state.
inline QString Entry(const QString& id, int role, int state)
{
    QStringList f(18);
    f[0] = "1";
    f[1] = "30";
    f[2] = id;
    f[3] = id;
    f[10] = id;
    f[14] = QString::number(state);
    f[15] = QString::number(role);
    f[17] = "title";
    return Join(f);
}

// The room information of room 30 of hall 1 with both players and the move count.
inline QString RoomInformation(const QStringList& black, const QStringList& white,
                               const QString& type, int moves, const QString& text1 = {})
{
    QStringList info{"1", "30", "0", "A"};
    info << black << white;
    info << text1 << type << ""
         << ""
         << ""
         << "0"
         << ""
         << ""
         << ""
         << "0"
         << ""
         << "title"
         << "0"
         << "0"
         << "0"
         << "0" << QString::number(moves);
    return Join(info);
}

// The players of room 30 when kim sits at role (1 black, 2 white, 0 watching)
// opposite "sente" or "gote".
inline QString BlackOf(int role)
{
    return role == 1 ? "kim" : "sente";
}
inline QString WhiteOf(int role)
{
    return role == 2 ? "kim" : "gote";
}

// The game record header of an ordinary game between the two.
inline QString PlainHeader(const QString& black, const QString& white)
{
    return QStringLiteral("(;PB[%1::20:%1:]PW[%2::18:%2:]TM[600]OT[3:30]KM[6.5])")
        .arg(black, white);
}

// The entry of kim's opponent at role, which carries the room state.
inline QString OpponentEntry(int role, int state)
{
    return role == 1 ? Entry("gote", 4, state) : Entry("sente", 3, state);
}

// The window of room 30 of hall 1, registered in the room table and shown,
// before the server said anything; its engine is engine's.
inline std::unique_ptr<TfrmBadukRoom> ShownRoomWindow(ClientState& state, EngineHolder& engine,
                                                      int role)
{
    RoomOpening opening;
    opening.hall = 1;
    opening.kind = 2;
    opening.room = 30;
    const RoomEdition edition = RoomEdition::Current();
    auto window = std::make_unique<TfrmBadukRoom>(
        state, engine, TfrmBadukRoom::MakeGame(state, opening, edition), opening, edition);
    const qint32 handle = Windows().Register(window.get(), window.get());
    state.RoomInfo.AppendRoomWindow(handle, 1, 30, role != 0, QString());
    window->show();
    return window;
}
