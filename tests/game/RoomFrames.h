#pragma once

#include <QString>
#include <QStringList>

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
