/*
 * Holds the state of one game room and updates it from the bodies of server messages. The Receive
 * methods read numbered fields, change Info, Moves or the observer list, and return what the
 * caller has to act on, such as closing, reloading or greeting. The header resets the move list
 * and stores the handicap stones, and the move list message then adds to it. Observers and
 * m_observerIds cover the same people and must change together, while isPlayerId keeps seated
 * players out of both. DecideClose changes nothing and picks how a window may close from the state
 * gathered so far.
 */
#include "model/RoomRecord.h"

#include "Catalogue.h"
#include "FieldList.h"
#include "Fields.h"
#include "records/ChatText.h"
#include "records/GameRecordText.h"
#include "records/Ranks.h"

#include <QLoggingCategory>
#include <QSet>
#include <algorithm>
#include <array>
#include <limits>

Q_LOGGING_CATEGORY(lcRoom, "quib.room")

namespace {

// A position past the end gives a blank, so a short or empty room type matches no class character.
QChar CharAt(const QString& text, int i)
{
    return i < text.size() ? text.at(i) : QLatin1Char(' ');
}

bool InRange(QChar c, char from, char to)
{
    return c >= QLatin1Char(from) && c <= QLatin1Char(to);
}

bool IsOneOf(QChar c, const char* set)
{
    for (const char* p = set; *p; ++p)
        if (c == QLatin1Char(*p))
            return true;
    return false;
}

bool SixthMarksSponsor(const QString& roomType)
{
    const QChar sixth = RoomClasses::SixthOf(roomType);
    return sixth == QLatin1Char('2') || sixth == QLatin1Char('3');
}

// The number inside the brackets of "BL[-90]"; 0 when there is none.
int BracketNumber(const QString& text)
{
    // For "BL[-90]" open is 2 and close is 6, so the three characters from index 3 give -90.
    const int open = int(text.indexOf(QLatin1Char('[')));
    const int close = int(text.indexOf(QLatin1Char(']'), open + 1));
    if (open < 0 || close < 0)
        return 0;
    return TextToInt(text.mid(open + 1, close - open - 1));
}

// Goes by the ok flag and not by the value, so a text that reads as 0 stays 0 and only an
// unreadable one takes the fallback.
int NumberOr(const QString& text, int fallback)
{
    bool ok = false;
    const int value = TextToInt(text, &ok);
    return ok ? value : fallback;
}

// One player takes twelve fields, which is why ReceiveRoomInfo steps from 5 to 17 to 29. Offset 2
// is passed over. The observer records there use the same offsets for id, nick, grade, class and
// key.
void ReadPlayer(const QString& body, int first, TRoomPlayer& p)
{
    p.Id = GetField(body, first);
    p.Nick = GetField(body, first + 1);
    p.Grade = GetFieldInt(body, first + 3);
    p.ChatGroup = GetFieldInt(body, first + 4);
    p.MemberClass = GetFieldInt(body, first + 5);
    p.MemberClass2 = GetFieldInt(body, first + 6);
    p.Country = GetField(body, first + 7);
    p.DisplayKey = GetField(body, first + 8);
    p.ClubNo = GetFieldInt(body, first + 9);
    p.ClassLetter = GetField(body, first + 10);
    p.Belong = GetField(body, first + 11);
}

} // namespace

namespace RoomClasses {

QChar ClassOf(const QString& roomType)
{
    return CharAt(roomType, 2);
}

QChar FourthOf(const QString& roomType)
{
    return CharAt(roomType, 3);
}

QChar SixthOf(const QString& roomType)
{
    return CharAt(roomType, 5);
}

// Class 'a' counts here but not in IsBettingExit; the other class characters are the same in both.
bool IsSponsored(const QString& roomType)
{
    const QChar c = ClassOf(roomType);
    return InRange(c, '6', '8') || InRange(c, 'a', 'i') || IsOneOf(c, "klo") ||
           SixthMarksSponsor(roomType);
}

bool IsBettingExit(const QString& roomType)
{
    const QChar c = ClassOf(roomType);
    return InRange(c, '6', '8') || InRange(c, 'b', 'i') || IsOneOf(c, "klo");
}

// A room of class 'a' without 2 or 3 in position six is therefore sponsored, yet not a no-record
// room.
bool IsNoRecord(const QString& roomType)
{
    return IsBettingExit(roomType) || SixthMarksSponsor(roomType);
}

} // namespace RoomClasses

// Compares prefixes, so "quibsystem7" matches too. Names in the array must be exactly ten
// characters long, because left(10) is compared with the whole name.
bool IsNeverListed(const QString& id)
{
    static const std::array<const char*, 4> tenBytes = {"quibsystem", "quibnotice", "quibrelays",
                                                        "quibwatch1"};
    for (const char* name : tenBytes)
        if (id.left(10) == QLatin1String(name))
            return true;
    return id.left(8) == QLatin1String("quibtvop");
}

MemberEntry ParseRoomEntry(const QString& body)
{
    MemberEntry e;
    e.hall = GetFieldInt(body, 1);
    e.room = GetFieldInt(body, 2);
    e.id = GetField(body, 3);
    e.nick = GetField(body, 4);
    e.grade = GetFieldInt(body, 6);
    e.memberClass = GetFieldInt(body, 8);
    e.key = GetField(body, 11);
    e.state = GetFieldInt(body, 15);
    e.role = GetFieldInt(body, 16);
    e.title = GetField(body, 18);
    e.displayName = GetDisplayName(e.id, e.nick, e.key);
    return e;
}

// "B[dc]" gives Black, column 3 and row 2, both counted from 0. After false the stone must not be
// used, since its colour may already be set.
bool ReadMoveText(const QString& text, RoomStone& stone)
{
    if (text.size() != 5 || text.at(1) != QLatin1Char('[') || text.at(4) != QLatin1Char(']'))
        return false;
    const QChar colour = text.at(0);
    if (colour != QLatin1Char('B') && colour != QLatin1Char('W'))
        return false;
    stone.colour = colour == QLatin1Char('B') ? kSgfBlack : kSgfWhite;
    const QChar x = text.at(2);
    const QChar y = text.at(3);
    // A pass is written tt, which lies outside a to s, so it has to be tested before the range
    // check rejects it.
    if (x == QLatin1Char('t') && y == QLatin1Char('t')) {
        stone.row = stone.column = kSgfPass;
        return true;
    }
    if (!InRange(x, 'a', 's') || !InRange(y, 'a', 's'))
        return false;
    stone.column = x.unicode() - 'a';
    stone.row = y.unicode() - 'a';
    return true;
}

bool RoomRecord::IsObserverListed(const QString& id) const
{
    return m_observerIds.contains(id);
}

// Stones lost by one colour are credited to the other side; any other colour value is ignored.
void RoomRecord::AddCaptures(int capturedColour, int count)
{
    if (capturedColour == kSgfBlack)
        Info.White.Captures += count;
    else if (capturedColour == kSgfWhite)
        Info.Black.Captures += count;
}

int RoomRecord::OwnBoardColour() const
{
    switch (Info.OwnRole) {
    case RoomRoles::Black:
        return kSgfBlack;
    case RoomRoles::White:
        return kSgfWhite;
    default:
        return 0;
    }
}

TObserver RoomRecord::observerOf(const QString& id, const QString& nick, int grade, int memberClass,
                                 const QString& key) const
{
    TObserver o;
    o.Name = GetDisplayName(id, nick, key);
    // Member class 1 gets no rank text, although Grade is still kept.
    o.RankText = memberClass == 1 ? QString() : GetGradeText(grade);
    o.MemberClass = memberClass;
    o.Grade = grade;
    o.Id = id;
    o.DisplayKey = key;
    return o;
}

// Changes the list and the id set together, because IsObserverListed answers from the set alone.
// ObserverCount is left to the caller.
bool RoomRecord::addObserver(const TObserver& observer)
{
    if (IsNeverListed(observer.Id) || IsObserverListed(observer.Id) || isPlayerId(observer.Id))
        return false;
    Observers.append(observer);
    m_observerIds.insert(observer.Id);
    return true;
}

bool RoomRecord::isPlayerId(const QString& id) const
{
    // A player who has left may come back to watch.
    return !id.isEmpty() && ((id == Info.Black.Id && Info.Black.Present) ||
                             (id == Info.White.Id && Info.White.Present));
}

// Run this after a seat's Id and Present are set, as isPlayerId tests both. The count falls by the
// rows removed, but not below 0.
void RoomRecord::dropPlayersFromObservers()
{
    const qsizetype before = Observers.size();
    // The predicate also takes the id out of the set, so list and set stay equal.
    Observers.removeIf([this](const TObserver& o) {
        if (!isPlayerId(o.Id))
            return false;
        m_observerIds.remove(o.Id);
        return true;
    });
    Info.ObserverCount = qMax(0, Info.ObserverCount - int(before - Observers.size()));
}

// The role field picks the branch: 2 adds an observer, 3 seats Black, 4 seats White. Other roles
// only refresh hall, room and state.
RoomRecord::EntryOutcome RoomRecord::ReceiveEntry(const QString& body, const QString& ownId)
{
    EntryOutcome out;
    out.entry = ParseRoomEntry(body);
    const MemberEntry& e = out.entry;
    Info.Channel = e.hall;
    Info.RoomNo = e.room;
    Info.RoomState = e.state;
    out.own = !e.id.isEmpty() && e.id == ownId;
    out.announced = !IsNeverListed(e.id);
    if (out.own) {
        if (e.role == 2)
            Info.OwnRole = RoomRoles::Observer;
        else if (e.role == 3)
            Info.OwnRole = RoomRoles::Black;
        else if (e.role == 4)
            Info.OwnRole = RoomRoles::White;
    }
    if (e.role == 2) {
        out.observerAdded = addObserver(observerOf(e.id, e.nick, e.grade, e.memberClass, e.key));
        if (out.observerAdded)
            ++Info.ObserverCount;
    } else if (e.role == 3 || e.role == 4) {
        out.player = true;
        TRoomPlayer& p = e.role == 3 ? Info.Black : Info.White;
        p.Present = 1;
        p.Id = e.id;
        dropPlayersFromObservers();
        out.resume = Info.RoomState == RoomStates::Playing && !out.own;
        // Set when somebody else sits down opposite the own player, for instance role 3 (Black)
        // while OwnRole is White.
        out.reload = !out.own && ((e.role == 3 && Info.OwnRole == RoomRoles::White) ||
                                  (e.role == 4 && Info.OwnRole == RoomRoles::Black));
    }
    return out;
}

// The engine edition's early close comes before the IsNeverListed test, so it also sees ids that
// are ignored afterwards.
RoomRecord::LeaveOutcome RoomRecord::ReceiveLeave(const QString& body, bool engineEdition)
{
    LeaveOutcome out;
    const QString id = GetField(body, 3);
    if (id.isEmpty())
        return out;
    if (engineEdition) {
        // Unless the own role is White, and that includes observers, White counts as the opponent.
        const QString opponent = Info.OwnRole != RoomRoles::White ? Info.White.Id : Info.Black.Id;
        if (id == opponent && Info.MoveNo <= 2) {
            Info.RoomState = RoomStates::Over;
            // The leave and the room information can come in either order. Step 2 means the room
            // information is in, so the window can close now; otherwise step 1 is left for
            // ReceiveRoomInfo to act on.
            if (EngineCloseStep == 2)
                out.closeNow = true;
            else
                EngineCloseStep = 1;
        }
    }
    if (IsNeverListed(id))
        return out;
    out.ignored = false;
    const QString shown = GetDisplayName(id, GetField(body, 4), GetField(body, 5));
    out.name = shown;
    // The seat keeps its Id and only Present becomes 0, so the same person can be listed as an
    // observer later.
    if (id == Info.White.Id || id == Info.Black.Id) {
        out.player = true;
        // Other states stay as they are, including the Over set above for the engine edition.
        if (Info.RoomState == RoomStates::Playing || Info.RoomState == RoomStates::Counting)
            Info.RoomState = RoomStates::Paused;
        (id == Info.White.Id ? Info.White : Info.Black).Present = 0;
        return out;
    }
    // The count drops even for an unlisted id, because the server's number can cover observers
    // whose records were not in the room information.
    Info.ObserverCount = qMax(0, Info.ObserverCount - 1);
    if (!m_observerIds.remove(id))
        return out;
    for (qsizetype i = 0; i < Observers.size(); ++i) {
        if (Observers[i].Id == id) {
            // observerIndex is the row the entry had before its removal, and the name from the
            // list replaces the one built from the message.
            out.name = Observers.takeAt(i).Name;
            out.observerIndex = int(i);
            break;
        }
    }
    return out;
}

// The order matters: both clocks start from the general settings, each player's own time text
// overrides them, and negative times are then split into periods. Handicap stones come late
// because they need Info.Handicap, Info.HandicapStones and the freshly reset Moves.
RoomRecord::HeaderOutcome RoomRecord::ReceiveGameHeader(const QString& body, const QString& ownId)
{
    HeaderOutcome out;
    const TGameRecord header = ParseSgfHeader(GetField(body, 1));
    // The first text that is not empty stays; later headers do not replace it.
    if (Info.PointsText.isEmpty())
        Info.PointsText = GetField(body, 2);

    Info.MainTime = header.MainTime;
    Info.ByoCount = header.ByoPeriods;
    Info.ByoSeconds = header.ByoSeconds;
    for (TRoomPlayer* p : {&Info.White, &Info.Black}) {
        p->TimeLeft = header.MainTime;
        p->PeriodsLeft = header.ByoPeriods;
        p->PeriodSeconds = header.ByoSeconds;
        p->Captures = 0;
    }
    Info.Handicap = header.Handicap;
    Moves.Reset(header.Handicap);
    Info.HandicapStones = header.HandicapText;
    // ResultText reads fixed positions in the form RE[...], so a bare question mark is wrapped to
    // fit.
    Info.Result = header.Result == QLatin1String("?") ? QStringLiteral("RE[?]") : header.Result;
    Info.Komi = header.Komi;
    Info.KomiGiven = header.Dm.isEmpty() ? QStringLiteral("0.0") : header.Dm;
    Info.GameDate = header.Date;

    // ByoSeconds is the divisor below, so it must be at least 1 from here on.
    if (Info.ByoSeconds < 1)
        Info.ByoSeconds = 30;
    if (!header.WhiteText.isEmpty())
        Info.White.TimeLeft = NumberOr(header.WhiteText, Info.White.TimeLeft);
    if (!header.BlackText.isEmpty())
        Info.Black.TimeLeft = NumberOr(header.BlackText, Info.Black.TimeLeft);
    for (TRoomPlayer* p : {&Info.White, &Info.Black}) {
        // With 30-second periods, -70 leaves 70 % 30 = 10 seconds in the current period. -90
        // leaves no remainder, which stands for a full period of 30.
        if (p->TimeLeft < 0) {
            // 64-bit: the server's -2^31 has no positive int.
            const int rest = int(-qint64(p->TimeLeft) % Info.ByoSeconds);
            p->PeriodSeconds = rest == 0 ? Info.ByoSeconds : rest;
        }
    }

    // 1 is Black's turn and 2 is White's, the same values ReceiveMoveList sets.
    Info.ToMove = 1;
    const QString blackId = header.Black.Id;
    const QString whiteId = header.White.Id;
    // The empty test keeps a blank own id from matching a blank player id in the header.
    if (!ownId.isEmpty() && blackId == ownId)
        Info.OwnRole = RoomRoles::Black;
    else if (!ownId.isEmpty() && whiteId == ownId)
        Info.OwnRole = RoomRoles::White;
    else
        Info.OwnRole = RoomRoles::Observer;
    out.leaveWaitingList = IsPlayer();

    // Replaces the clock values worked out above, so it has to come after them. TimeLeft takes the
    // period length, and PeriodSeconds the player's own time text, or 0 if that is unreadable.
    if (Info.MainTime == -1) {
        Info.White.TimeLeft = Info.Black.TimeLeft = Info.ByoSeconds;
        Info.White.PeriodsLeft = Info.Black.PeriodsLeft = 1;
        Info.White.PeriodSeconds = NumberOr(header.WhiteText, 0);
        Info.Black.PeriodSeconds = NumberOr(header.BlackText, 0);
    }

    Info.Black.Id = blackId;
    Info.Black.Grade = NumberOr(header.Black.Grade, 0);
    Info.Black.Nick = header.Black.Name;
    Info.Black.DisplayKey = header.Black.Key;
    Info.White.Id = whiteId;
    Info.White.Grade = NumberOr(header.White.Grade, 0);
    Info.White.Nick = header.White.Name;
    Info.White.DisplayKey = header.White.Key;

    out.userColour = Info.OwnRole == RoomRoles::Black   ? 2
                     : Info.OwnRole == RoomRoles::White ? 4
                                                        : 1;
    out.handicapStones = HandicapStonesOnBoard();
    // Goes by the stones actually read and not by Info.Handicap, so a handicap without a readable
    // point leaves Black to move.
    if (!out.handicapStones.isEmpty())
        Info.ToMove = 2;
    for (const RoomStone& s : std::as_const(out.handicapStones))
        Moves.Store(s.number, s.column, s.row, s.colour);
    // Present is not changed here, so only seats already marked present leave the observer list.
    dropPlayersFromObservers();
    return out;
}

// Cuts the text into groups of four, such as [dp][pd], and puts B in front so that ReadMoveText
// accepts them: [dp] becomes column 3, row 15. Info.Handicap caps the stones, and a tail shorter
// than four characters is left unread.
QList<RoomStone> RoomRecord::HandicapStonesOnBoard() const
{
    QList<RoomStone> stones;
    const QString& text = Info.HandicapStones;
    for (int i = 0; i + 3 < text.size() && stones.size() < Info.Handicap; i += 4) {
        RoomStone s;
        if (!ReadMoveText(QLatin1Char('B') + text.mid(i, 4), s) || s.row == kSgfPass) {
            qCWarning(lcRoom) << "handicap point ignored:" << text.mid(i, 4);
            continue;
        }
        // Counts the stones kept and not the groups read, so a skipped point leaves no gap in the
        // numbers.
        s.number = int(stones.size()) + 1;
        stones.append(s);
    }
    return stones;
}

QList<RoomStone> RoomRecord::ReceiveMoveList(const QString& body)
{
    QList<RoomStone> placed;
    const QString list = GetField(body, 1);
    if (!list.isEmpty()) {
        // The first character is dropped and a closing separator added. From
        // ";B[pd]BL[-90];W[dp]WL[60]" the first entry ends at index 12, giving move B[pd] and time
        // -90, and the next one starts at 13.
        const QString rest = list.mid(1) + QLatin1Char(';');
        int entry = Moves.Count;
        // Each entry is five characters of move and its time up to the next
        // ';' (or the end): every turn moves at past the entry it read.
        for (qsizetype at = 0; rest.size() - at > 4;) {
            qsizetype end = rest.indexOf(QLatin1Char(';'), at + 5);
            // Happens when exactly five characters are left, as after a last entry of only four:
            // the search starts at the end and finds nothing.
            if (end < 0)
                end = rest.size();
            const QString move = rest.mid(at, 5);
            const int seconds = BracketNumber(rest.mid(at + 5, end - at - 5));
            at = end + 1;
            RoomStone s;
            if (!ReadMoveText(move, s)) {
                qCWarning(lcRoom) << "move ignored:" << move;
                continue;
            }
            if (!TMoveList::ValidEntry(entry + 1)) {
                qCWarning(lcRoom) << "move list longer than the record; the rest is ignored";
                break;
            }
            s.number = ++entry;
            Moves.Store(entry, s.column, s.row, s.colour, seconds);
            // The turn passes to the other colour after each stored entry, passes included.
            Info.ToMove = s.colour == kSgfBlack ? 2 : 1;
            placed.append(s);
        }
    }
    // A list before any header has no period length to divide by.
    if (!Reloaded && Info.ByoSeconds > 0) {
        for (TRoomPlayer* p : {&Info.White, &Info.Black}) {
            if (p->TimeLeft < 0) {
                const qint64 seconds = -qint64(p->TimeLeft);
                // Rounds up to whole periods: 70 seconds at 30 each are two full and one begun, so
                // 3, and 90 also gives 3. The cap is needed for -2^31 with one-second periods,
                // where the quotient is one above the int maximum.
                p->PeriodsLeft = int(std::min<qint64>(seconds / Info.ByoSeconds +
                                                          (seconds % Info.ByoSeconds != 0 ? 1 : 0),
                                                      std::numeric_limits<int>::max()));
            }
        }
    }
    return placed;
}

// The layout letter decides where the room fields begin: 29 after two players (A), 17 after one (B
// or W), 5 after none. Players are read before observers because the observer loop asks
// isPlayerId.
RoomRecord::RoomInfoOutcome RoomRecord::ReceiveRoomInfo(const QString& body, bool engineEdition)
{
    RoomInfoOutcome out;
    const QString layout = GetField(body, 4);
    int roomFirst = 5;
    if (layout == QLatin1String("A")) {
        ReadPlayer(body, 5, Info.Black);
        ReadPlayer(body, 17, Info.White);
        Info.Black.Present = Info.White.Present = 1;
        roomFirst = 29;
    } else if (layout == QLatin1String("B") || layout == QLatin1String("W")) {
        TRoomPlayer& p = layout == QLatin1String("B") ? Info.Black : Info.White;
        ReadPlayer(body, 5, p);
        p.Present = 1;
        roomFirst = 17;
    } else if (layout != QLatin1String("N")) {
        qCWarning(lcRoom) << "room information of unknown layout" << layout << "read as N";
    }
    const int r = roomFirst;
    Info.RoomText1 = GetField(body, r);
    Info.RoomType = GetField(body, r + 1);
    Info.RoomText3 = GetField(body, r + 2);
    Info.RecordWhiteId = GetField(body, r + 3);
    Info.RecordWhiteNick = GetField(body, r + 4);
    Info.RecordWhiteGrade = GetFieldInt(body, r + 5);
    Info.RecordWhiteKey = GetField(body, r + 6);
    Info.RecordBlackId = GetField(body, r + 7);
    Info.RecordBlackNick = GetField(body, r + 8);
    Info.RecordBlackGrade = GetFieldInt(body, r + 9);
    Info.RecordBlackKey = GetField(body, r + 10);
    Info.Title = GetField(body, r + 11);
    Info.Black.PlayerPoints = GetFieldInt64(body, r + 12);
    Info.White.PlayerPoints = GetFieldInt64(body, r + 13);
    Info.ChatWaitSeconds = GetFieldInt(body, r + 14);
    // Six blanks reach as far as SixthOf reads and match no class.
    if (Info.RoomType.isEmpty())
        Info.RoomType = QStringLiteral("      ");

    // Field n holds the count and the twelve-field records start at n + 1. Without players r is 5,
    // so n is 20 and the first two ids are in fields 21 and 33.
    const int n = r + 15;
    Info.ObserverCount = GetFieldInt(body, n);
    Observers.clear();
    m_observerIds.clear();
    // The count is the server's; the records are only read as far as they
    // are there, in one pass however many there are.
    const FieldList fields(body);
    int read = 0;
    int players = 0;
    for (; read < Info.ObserverCount; ++read) {
        const int at = n + 12 * read;
        if (at + 12 > fields.Count())
            break;
        const QString id = fields.Field(at + 1);
        // A seated player among the records is left out of the list and taken off the count after
        // the loop.
        if (isPlayerId(id)) {
            ++players;
            continue;
        }
        if (IsNeverListed(id) || m_observerIds.contains(id))
            continue;
        m_observerIds.insert(id);
        Observers.append(observerOf(id, fields.Field(at + 2), fields.Int(at + 4),
                                    fields.Int(at + 6), fields.Field(at + 9)));
    }
    // The move number follows the last record, so read must also count the skipped ones. With n at
    // 20 and two records it is field 45.
    Info.MoveNo = fields.Int(n + 1 + 12 * read);
    Info.ObserverCount = qMax(0, Info.ObserverCount - players);
    for (TRoomPlayer* p : {&Info.White, &Info.Black})
        if (p->ClassLetter.isEmpty())
            p->ClassLetter = QStringLiteral(" ");
    Paused = false;
    RoomInfoSeen = true;

    if (engineEdition) {
        // Step 1 was left by ReceiveLeave when the opponent went first. Otherwise step 2 tells a
        // later ReceiveLeave that it can close by itself.
        if (EngineCloseStep == 1) {
            out.closeNow = true;
        } else {
            EngineCloseStep = 2;
            if (IsPlayer() &&
                (Info.RoomState == RoomStates::Over || Info.RoomState == RoomStates::Review))
                out.closeNow = true;
            else if (Info.MoveNo <= 2)
                out.greet = true;
        }
    }
    return out;
}

// An empty type keeps the previous one and returns false; otherwise the result is true for classes
// 1 and 7 alone.
bool RoomRecord::ReceiveRoomType(const QString& body)
{
    const QString type = GetField(body, 5);
    if (type.isEmpty())
        return false;
    Info.RoomType = type;
    const QChar c = RoomClasses::ClassOf(type);
    return c == QLatin1Char('1') || c == QLatin1Char('7');
}

// The first check that matches decides, so their order is part of the rules: forced beats
// everything, and the engine edition is answered before the game state is looked at.
RoomRecord::Close RoomRecord::DecideClose(bool forced, bool loggedIn, bool doNotDisturb,
                                          bool engineEdition) const
{
    if (forced)
        return Close::Leave;
    // Without a connection nothing can be left or refused: a window kept open
    // here could never be closed.
    if (!loggedIn)
        return Close::Silently;
    const QString& type = Info.RoomType;
    if (IsPlayer() && RoomClasses::IsBettingExit(type) && doNotDisturb) {
        const QChar c = RoomClasses::ClassOf(type);
        // Classes 7, l and o get past this check up to move 20 and are refused from 21; the other
        // betting classes are refused at any move. Getting past it is not yet permission, as the
        // checks below still apply.
        const bool early = IsOneOf(c, "7lo") && Info.MoveNo < 21;
        if (!early)
            return Close::Refuse;
    }
    if (engineEdition)
        return Close::EngineLeave;
    if (!IsPlayer())
        return Close::Leave;
    const int state = Info.RoomState;
    if ((state == RoomStates::Playing || state == RoomStates::Counting) && Info.MoveNo > 1 &&
        Info.MovesSinceStart == 999)
        return Close::Refuse;
    // A paused game holds its players from move 21 while both are present; once one has gone, the
    // other may leave.
    if (state == RoomStates::Paused && Info.MoveNo >= 21 && Info.Black.Present &&
        Info.White.Present)
        return Close::Refuse;
    return Close::Leave;
}

// Works by position: in "RE[B+3.5]" the winner is at index 3 and the margin starts at 5, giving
// 3.5 and message 1064, Black's base 1062 plus 2. Short texts and unknown winners such as the one
// in "RE[?]" give an empty string.
QString ResultText(const QString& result)
{
    if (result.size() < 5)
        return {};
    const QChar winner = result.at(3);
    const QChar kind = CharAt(result, 5);
    const int close = int(result.indexOf(QLatin1Char(']'), 5));
    // Without a closing bracket the length -1 makes mid take the rest of the text.
    const QString margin = result.mid(5, close < 0 ? -1 : close - 5);
    if (winner == QLatin1Char('B') || winner == QLatin1Char('W')) {
        const int base = winner == QLatin1Char('B') ? 1062 : 1065;
        if (kind == QLatin1Char('R') || kind == QLatin1Char('J'))
            return MessageText(base);
        if (kind == QLatin1Char('T'))
            return MessageText(base + 1);
        MsgParam1 = margin;
        return MessageText(base + 2);
    }
    if (winner == QLatin1Char('C'))
        return MessageText(1060);
    if (winner == QLatin1Char('V'))
        return MessageText(1061);
    return {};
}
