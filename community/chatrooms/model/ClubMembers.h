#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// One member of the club as the member list message gives him, with the
// texts his row shows.
struct ClubMember
{
    QString id;
    QString nick;
    QString number; // field 3, kept but never shown
    QString type;   // member type: "1", "2", "3", "7" have colours
    QString key;
    bool online = false;
    int hall = 0;
    int room = 0;
    int chatState = 0; // 1 takes part in the club chat
    QString memo;

    QString displayName;
    QString location;
    QString locationCode;

    // Sub-item 0 to 7 of the member's row: name, chat letter, location,
    // memo, location code, field 3, id, member type.
    QString SubItem(int index) const;
    // The picture of the row in the main window's image list.
    int Image() const;
};

// A line of the club chat: its sender and what he said.
struct ClubChatLine
{
    QString id;
    QString nick;
    QString key;
    QString text;
};
// Nothing for a line that names no sender or says nothing.
std::optional<ClubChatLine> ReadClubChatLine(const QString& body);

// What the member services read of the club's member list (1,35): its count
// (field 3), before the messenger reads the rest.
struct ClubMemberListReply
{
    int count = 0;
    QString body;
};
ClubMemberListReply ReadClubMemberList(const QString& body);

// The club's member list: whole lists and one-member updates of (1,35),
// sorted as the header clicks ask.
class ClubMembers
{
public:
    static constexpr int RecordFields = 10;
    static constexpr int FirstRecordField = 4;
    static constexpr int LocationColumn = 3;
    // Columns 1 to 4 sort; 1 ascending, 2 descending.
    static constexpr int FirstSortColumn = 1;
    static constexpr int LastSortColumn = 4;

    using HallTitle = std::function<QString(int hall)>;
    using DisplayName =
        std::function<QString(const QString& id, const QString& nick, const QString& key)>;

    // A list of one member rewrites his row in place or appends it; any other
    // count replaces the list. Only records the body holds are read. The
    // rows end sorted by location, members who are online first.
    void Apply(const QString& body, const HallTitle& hallTitle, const DisplayName& displayName);
    // A header click on column 1 to 4 flips its state and sorts; others do nothing.
    void SortByColumn(int column);
    int SortState(int column) const;

    const QList<ClubMember>& Rows() const { return m_rows; }
    const QString& ClubName() const { return m_clubName; }
    // The row of a member id; nullptr when he is not listed.
    const ClubMember* Find(const QString& id) const;

    // The location text and code of a member online in hall, in room or in
    // the lobby for room 0.
    static void Locate(const QString& hallTitle, int hall, int room, QString& text, QString& code);

private:
    QList<ClubMember> m_rows;
    QString m_clubName;
    int m_sortState[LastSortColumn + 1] = {2, 2, 2, 2, 2};
};
