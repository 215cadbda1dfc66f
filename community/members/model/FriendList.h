#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// One row of the friend or blacklist window, as the list reply gives it.
struct FriendRow
{
    QString id;
    QString displayName;
    QString location;
    QString memo;
    QString alarm; // "Y" or "N"
    QString locationCode;
    bool online = false;
};

// Where a friend's location code takes the member: a hall, and a room in it
// or 0 for its lobby.
struct FriendPlace
{
    int hall = 0;
    int room = 0;
};

// The rows of one list reply, (1,10) or (1,45), and their sorting by the
// shown columns. The rows change only when a reply is filled in.
class FriendList
{
public:
    static constexpr int RecordFields = 16;
    static constexpr int RestrictedRows = 10;
    // Columns 1 to 3 of the list sort; 1 ascending, 2 descending.
    static constexpr int FirstSortColumn = 1;
    static constexpr int LastSortColumn = 3;

    using HallTitle = std::function<QString(int hall)>;

    // The rows of body in message order, as many as the count says and the
    // body holds, at most ten for a restricted member; every sort state 2.
    void Fill(const QString& ownKey, const QString& body, bool restricted, int site,
              const HallTitle& hallTitle);
    // A header click on column 1 to 3: the first click sorts ascending,
    // each further one flips. Other columns do nothing.
    void SortByColumn(int column);
    int SortState(int column) const;

    const QList<FriendRow>& Rows() const { return m_rows; }
    QStringList Ids() const;

    // The location text and code of an entry that is online in hall, in room
    // or in the lobby for room 0.
    static void Locate(int site, const QString& hallTitle, int hall, int room, QString& text,
                       QString& code);
    // The hall between "[" and "]" of a location code, the room between ":"
    // and the next blank; 0 for what is missing.
    static FriendPlace PlaceOf(const QString& code);

private:
    QList<FriendRow> m_rows;
    int m_sortState[LastSortColumn + 1] = {2, 2, 2, 2};
};
