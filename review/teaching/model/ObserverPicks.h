#pragma once

#include <QList>
#include <QString>

// The observers of a room that the teacher may offer a game to, read from
// the room's state reply: the service's own accounts are left out.
namespace ObserverPicks {

struct Row
{
    QString name;  // as GetDisplayName shows it
    QString grade; // empty for an operator (level 1)
    QString level;
    QString id;
};

// The rows in the reply's order.
QList<Row> Read(const QString& ownKey, const QString& body);
// Whether the id begins with one of the service's reserved account names,
// compared on their first bytes in the edition's code page.
bool IsReserved(const QString& id);
// Sorted by the text of column 1 (grade) or 2 (level), the locale's order.
void Sort(QList<Row>& rows, int column, bool ascending);

} // namespace ObserverPicks
