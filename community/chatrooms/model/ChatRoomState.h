#pragma once

#include "model/RoomMessages.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

struct TGroupInfo;

// One row of the room's member list.
struct ChatMember
{
    QString caption; // club mark and club name
    QString name;    // shown name
    QString gradeText;
    int memberType = 0;
    int grade = 0;
    QString id;
};

// The room record of a chat room, its seats, its member list and the board
// text, kept from the room's messages. Seat 1 (index 0) is the master's seat.
// Seat numbers from the server outside 0 to 9 are ignored, and lists are read
// only as far as the body holds their records.
class ChatRoomState
{
public:
    // Names are shown as the member whose display key is ownKey sees them.
    explicit ChatRoomState(const QString& ownKey) : m_ownKey(ownKey) {}

    static constexpr int SeatCount = 10;
    // The board text is kept and shown up to this many characters, so that
    // no board of a server's takes long to lay out.
    static constexpr int MaxBoardLength = 3000;
    static QString BoundBoardText(const QString& text);

    int Channel = 0;
    int RoomKind = 0;
    int RoomNo = 0;
    int MemberCount = 0;
    int OwnRole = 0;
    QString PlayerId, PlayerNick, TypeCode, RoomText, Title, BoardText;
    int RoomValue = 0;
    // The ten seats, each with its member's id, names, grade, class, display
    // key, points and avatar code; an empty id means the seat is free.
    std::array<TRoomPlayer, SeatCount> Seats;
    static bool IsFree(const TRoomPlayer& seat) { return seat.Id.isEmpty(); }
    // The name a seat shows.
    QString ShownName(const TRoomPlayer& seat) const;
    QList<ChatMember> Members;

    // A member entered (code 8).
    struct Entry
    {
        QString id;
        QString name;
        int role = 0;
        bool own = false;
    };
    // The members' captions name their clubs from groups.
    Entry ReadEntry(const QString& body, const QString& ownId, const TGroupInfo& groups);
    // Room information (code 22); true for the layout 'W', which seats the
    // member in a chat room.
    bool ReadRoomInfo(const QString& body, const TGroupInfo& groups);
    // The ten seats and the board text (code 23).
    void ReadSeats(const QString& body);
    // A seat changed (code 91): the indexes of the seats to show again.
    QList<int> ReadSeatAction(const QString& body);
    // A member left (code 9): who, and his shown name.
    struct Departure
    {
        QString id;
        QString name;
    };
    Departure ReadLeave(const QString& body);
    // A new board text (code 92), within its bound.
    static QString ReadBoardText(const QString& body);
    // A new room title (code 93).
    void ReadRoomChange(const QString& body);

    // A chat line (code 10) with the grade of its sender.
    struct Said
    {
        RoomMessages::ChatLine line;
        int grade = 0;
    };
    static Said ReadChatLine(const QString& body);
    // A member's chat allowed or banned (code 59); nothing for another flag.
    struct BanNotice
    {
        QString name;
        bool banned = false;
    };
    std::optional<BanNotice> ReadBanNotice(const QString& body) const;

    int SeatOf(const QString& id) const;
    bool IsMaster(const QString& id) const;

    // What a double click on seat index s sends: (K,91) action and seat.
    struct SeatRequest
    {
        int action = 0;
        int seat = 0;
    };
    std::optional<SeatRequest> Click(int seat, const QString& ownId) const;
    // A "90" line obeyed: the named member is the member himself and the
    // sender sits in the master's seat.
    bool PutsOut(const QString& senderId, const QString& namedId, const QString& ownId) const;

private:
    QString m_ownKey;
    void addMember(const QStringList& f, int first, const TGroupInfo& groups);
    TRoomPlayer seatAt(const QStringList& f, int first) const;
};
