#pragma once

#include <QList>
#include <QString>

// One stored record of a record-list reply: 36 '|' fields, of which these
// are read by their position.
struct TGiboEntry
{
    static constexpr int kFieldCount = 36;

    int Number = 0; // rows arrive with falling numbers, the oldest is 1
    QString Date;
    QString BlackId;
    QString BlackName;
    int BlackGrade = 0;
    QString WhiteId;
    QString WhiteName;
    int WhiteGrade = 0;
    QString Komi; // "0.0" for none
    int Handicap = 0;
    int Moves = 0; // without the handicap stones
    // "RE[...]" as in the record; on the operator editions a prefix and '-' before it.
    QString Result;
    QString BlackKey;
    QString WhiteKey;
    QString RoomType; // its third character is the game kind
    int Points = 0;

    // The game kind, or a null character when the room type is too short.
    QChar KindChar() const;
    // The row whose field 1 is fields[first]; missing fields read as empty.
    static TGiboEntry FromFields(const QStringList& fields, qsizetype first);
};

// A list reply: |count| and count rows. Only rows the body holds whole are
// read, so a count beyond the body (or no number) never reads past it.
QList<TGiboEntry> ReadGiboPage(const QString& body);
