/*
 * Keeps a chat room's state by applying server messages, each a body of fields split at '|', to
 * the public members of one object. Entries and room information both add list rows through
 * addMember, while seat messages rewrite the seats through seatAt; a departure clears the member
 * from both. The methods return what the caller has to show again or say, and send nothing
 * themselves. Seats, Members and MemberCount are kept apart, so someone can be counted without
 * having a row or a seat.
 */
#include "model/ChatRoomState.h"

#include "FieldList.h"
#include "records/ChatText.h"
#include "records/Ranks.h"
#include "records/ServiceRecords.h"
#include "system/SystemHelpers.h"

namespace {

// The body's '|' pieces, so that field n (counted from 1) is f[n].
QStringList Pieces(const QString& body)
{
    return body.split(QLatin1Char('|'));
}

QString Text(const QStringList& f, int n)
{
    // A field that is not there reads as empty, so a short body gives blanks instead of an index
    // out of range. Piece 0, before the first '|', is refused too.
    return n > 0 && n < f.size() ? f[n] : QString();
}

int Int(const QStringList& f, int n)
{
    // Blanks around the number are dropped, and a missing field or one that is no number gives 0.
    return Text(f, n).trimmed().toInt();
}

bool Has(const QStringList& f, int n)
{
    // The last piece follows the closing '|', so it is no field.
    return n > 0 && n < f.size() - 1;
}

constexpr int RowFields = 12;
constexpr int SeatFields = 14;
constexpr int FirstSeatField = 3;

} // namespace

ChatRoomState::Entry ChatRoomState::ReadEntry(const QString& body, const QString& ownId,
                                              const TGroupInfo& groups)
{
    const QStringList f = Pieces(body);
    Channel = Int(f, 1);
    RoomNo = Int(f, 2);
    Title = Text(f, 18);
    Entry e;
    e.id = Text(f, 3);
    e.name = GetDisplayName(m_ownKey, e.id, Text(f, 4), Text(f, 11));
    e.role = Int(f, 16);
    e.own = e.id == ownId;
    // Codes 2, 3 and 4 become own roles 0, 1 and 2; any other code leaves OwnRole as it was.
    if (e.own) {
        if (e.role == 2)
            OwnRole = 0;
        else if (e.role == 3)
            OwnRole = 1;
        else if (e.role == 4)
            OwnRole = 2;
    }
    // Role 3 members are not listed.
    if (e.role == 2 || e.role == 4)
        addMember(f, 3, groups);
    return e;
}

void ChatRoomState::addMember(const QStringList& f, int first, const TGroupInfo& groups)
{
    const QString id = Text(f, first);
    // An id already listed keeps its old row and is not counted again, so a repeated entry changes
    // neither the list nor the count.
    for (const ChatMember& m : std::as_const(Members))
        if (m.id == id)
            return;
    ChatMember m;
    m.id = id;
    m.name = GetDisplayName(m_ownKey, id, Text(f, first + 1), Text(f, first + 8));
    m.grade = Int(f, first + 3);
    m.memberType = Int(f, first + 5);
    if (m.memberType != 1) {
        m.caption = Text(f, first + 11) + groups.GroupName(Int(f, first + 9));
        m.gradeText = GetGradeText(m.grade);
    }
    Members.append(m);
    ++MemberCount;
}

bool ChatRoomState::ReadRoomInfo(const QString& body, const TGroupInfo& groups)
{
    const QStringList f = Pieces(body);
    // The first letter of field 4 picks the layout, which fixes where the player, the type block
    // and the row count stand. A position left at 0 means the layout has no such field, so an
    // unknown letter reads no rows, keeps the earlier player and sets the member count to 0.
    const QChar layout = Text(f, 4).isEmpty() ? QChar() : Text(f, 4).at(0);
    int count = 0;
    int typeCode = 0;
    int playerId = 0;
    if (layout == QLatin1Char('A')) {
        playerId = 17;
        typeCode = 30;
        count = 44;
    } else if (layout == QLatin1Char('B')) {
        typeCode = 18;
        count = 32;
    } else if (layout == QLatin1Char('N')) {
        typeCode = 6;
        count = 20;
    } else if (layout == QLatin1Char('W')) {
        playerId = 5;
        typeCode = 18;
        count = 32;
    }
    if (playerId > 0) {
        PlayerId = Text(f, playerId);
        PlayerNick = Text(f, playerId + 1);
    }
    if (typeCode > 0) {
        TypeCode = Text(f, typeCode);
        RoomText = Text(f, typeCode + 1);
        RoomValue = Int(f, typeCode + 13);
    }
    if (TypeCode.isEmpty())
        TypeCode = QStringLiteral("      ");
    // Rows follow the count field, twelve fields each: for 'W' the count is field 32, row 0 is
    // fields 33 to 44 and row 1 is 45 to 56. A row is read only when its last field is closed, so
    // a count larger than the body ends the loop early.
    const int n = count > 0 ? qMax(0, Int(f, count)) : 0;
    // Rows already listed are kept, so the count is the server's own.
    for (int i = 0; i < n && Has(f, count + RowFields * (i + 1)); ++i)
        addMember(f, count + 1 + RowFields * i, groups);
    // Set after the loop, because addMember has raised the count for each new row.
    MemberCount = n;
    return layout == QLatin1Char('W');
}

TRoomPlayer ChatRoomState::seatAt(const QStringList& f, int first) const
{
    TRoomPlayer s;
    s.Id = Text(f, first);
    // An empty id gives a wholly blank seat whatever the other fields hold, because IsFree looks
    // at the id alone.
    if (s.Id.isEmpty())
        return {};
    s.Nick = Text(f, first + 1);
    s.Grade = Int(f, first + 3);
    s.MemberClass = Int(f, first + 5);
    s.DisplayKey = Text(f, first + 8);
    s.PlayerPoints = Text(f, first + 12).trimmed().toLongLong();
    // A code that is no number is none.
    s.AvatarCode = Text(f, first + 13).toInt();
    return s;
}

QString ChatRoomState::ShownName(const TRoomPlayer& seat) const
{
    return IsFree(seat) ? QString() : GetDisplayName(m_ownKey, seat.Id, seat.Nick, seat.DisplayKey);
}

void ChatRoomState::ReadSeats(const QString& body)
{
    const QStringList f = Pieces(body);
    for (int s = 0; s < SeatCount; ++s)
        Seats[s] = seatAt(f, FirstSeatField + SeatFields * s);
    // The seats start at fields 3, 17, 31 and so on up to 129, so the board text is field 143.
    const int board = FirstSeatField + SeatFields * SeatCount;
    BoardText = BoundBoardText(Text(f, board));
}

// A text of up to 3000 UTF-16 units comes back unchanged. A longer one is cut at 3000, or at 2999
// when unit 3000 is the first half of a pair, and the ellipsis is added on top of that.
QString ChatRoomState::BoundBoardText(const QString& text)
{
    if (text.size() <= MaxBoardLength)
        return text;
    // Never half of a surrogate pair.
    const int cut =
        text.at(MaxBoardLength - 1).isHighSurrogate() ? MaxBoardLength - 1 : MaxBoardLength;
    return text.left(cut) + QChar(0x2026);
}

QList<int> ChatRoomState::ReadSeatAction(const QString& body)
{
    const QStringList f = Pieces(body);
    const int action = Int(f, 3);
    bool ok = false;
    const int seat = Text(f, 4).trimmed().toInt(&ok);
    // A failed toInt gives 0, which is the master's seat, so ok must be tested as well as the
    // range.
    if (!ok || seat < 0 || seat >= SeatCount)
        return {};
    switch (action) {
    case 1:
        Seats[seat] = seatAt(f, 5);
        return {seat};
    case 2:
        Seats[seat] = {};
        return {seat};
    case 3: {
        const int target = Text(f, 5).trimmed().toInt(&ok);
        if (!ok || target < 0 || target >= SeatCount)
            return {};
        // The copy comes before the clearing, or the member would be lost: a move from 4 to 7
        // overwrites 7 and then frees 4. A move onto the same seat must not free it.
        Seats[target] = Seats[seat];
        if (target != seat)
            Seats[seat] = {};
        return {seat, target};
    }
    default:
        return {};
    }
}

ChatRoomState::Departure ChatRoomState::ReadLeave(const QString& body)
{
    const QStringList f = Pieces(body);
    const QString id = Text(f, 3);
    for (TRoomPlayer& s : Seats)
        if (!IsFree(s) && s.Id == id)
            s = {};
    // A member who was never listed lowers the count too, but never below none.
    MemberCount = qMax(0, MemberCount - 1);
    // addMember lists an id once, so the search can stop at the first match.
    for (qsizetype i = 0; i < Members.size(); ++i) {
        if (Members[i].id == id) {
            Members.removeAt(i);
            break;
        }
    }
    return {id, GetDisplayName(m_ownKey, id, Text(f, 4), Text(f, 5))};
}

// The readers below take only fields closed by their '|', as the room's
// other messages are read.
QString ChatRoomState::ReadBoardText(const QString& body)
{
    // Returns the bounded text and leaves BoardText untouched.
    return BoundBoardText(FieldList(body).Field(3));
}

void ChatRoomState::ReadRoomChange(const QString& body)
{
    Title = FieldList(body).Field(3);
}

ChatRoomState::Said ChatRoomState::ReadChatLine(const QString& body)
{
    return {RoomMessages::ReadChatLine(body), FieldList(body).Int(6)};
}

std::optional<ChatRoomState::BanNotice> ChatRoomState::ReadBanNotice(const QString& body) const
{
    const FieldList f(body);
    const QString flag = f.Field(6);
    if (flag != QLatin1String("0") && flag != QLatin1String("1"))
        return std::nullopt;
    return BanNotice{GetDisplayName(m_ownKey, f.Field(3), f.Field(4), f.Field(5)),
                     flag == QLatin1String("1")};
}

int ChatRoomState::SeatOf(const QString& id) const
{
    for (int s = 0; s < SeatCount; ++s)
        if (!IsFree(Seats[s]) && Seats[s].Id == id)
            return s;
    return -1;
}

bool ChatRoomState::IsMaster(const QString& id) const
{
    // A free master's seat has an empty id, which an empty id asked for would otherwise match.
    return !id.isEmpty() && Seats[0].Id == id;
}

std::optional<ChatRoomState::SeatRequest> ChatRoomState::Click(int seat, const QString& ownId) const
{
    // The master gets no request from any seat, his own included.
    if (seat < 0 || seat >= SeatCount || IsMaster(ownId))
        return std::nullopt;
    if (Seats[seat].Id == ownId && !ownId.isEmpty())
        return SeatRequest{2, seat};
    if (!IsFree(Seats[seat]))
        return std::nullopt;
    // The codes are those ReadSeatAction reads: 1 sits down, 2 frees a seat, 3 moves. Only the
    // request is built here; the seats change when a seat message is read.
    return SeatRequest{SeatOf(ownId) >= 0 ? 3 : 1, seat};
}

bool ChatRoomState::PutsOut(const QString& senderId, const QString& namedId,
                            const QString& ownId) const
{
    return namedId == ownId && IsMaster(senderId);
}
