#pragma once

#include <QString>
#include <QStringList>

// The lecture room's frames as the server writes them, for the tests of its models.
inline QString Join(const QStringList& fields)
{
    return QLatin1Char('|') + fields.join(QLatin1Char('|')) + QLatin1Char('|');
}

inline QStringList Member(const QString& id, int grade = 30, int memberType = 2)
{
    return {id, id, "", QString::number(grade), "", QString::number(memberType), "", "", "KR",
            "", "", ""};
}

// A room state of the layout with its seats, owner and listeners; count is
// the server's count, which may claim more records than follow.
inline QString RoomState(const QString& layout, const QString& owner, const QStringList& listeners,
                         int count = -1, const QString& type = "00r000", int hall = 120,
                         int room = 50)
{
    QStringList f{QString::number(hall), QString::number(room), "0", layout};
    if (layout == "A" || layout == "B")
        f << Member("sente");
    if (layout == "A" || layout == "W")
        f << Member("teach", 40, 5);
    f << "13" << type << owner << "recw"
      << "recw"
      << "20"
      << "KR"
      << "recb"
      << "recb"
      << "18"
      << "KR"
      << "Lecture"
      << "0"
      << "0"
      << "0";
    f << QString::number(count < 0 ? listeners.size() : count);
    for (const QString& id : listeners)
        f << Member(id);
    f << "12";
    return Join(f);
}
