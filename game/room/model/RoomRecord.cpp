/*
 * Applies parsed room messages to the record of one game room and tells the caller, through return
 * values, what to place, show or close. A game header resets the clocks and the moves and stores
 * the handicap stones; a move list is then appended after the entries already there. Room info
 * refills the seats and rebuilds the observer list, while entries and leaves adjust both one
 * member at a time. Observers and m_observerIds describe the same people and have to change
 * together. The free functions decode room types, move texts and results by character position.
 */
#include "model/RoomRecord.h"

#include "Catalogue.h"
#include "Fields.h"
#include "model/RoomMessages.h"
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

// Short text reads as a blank, so callers can test a class without checking the length: a
// two-character room type has class ' ', which matches none of the groups below. The index must
// not be negative, as just the upper end is tested.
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

int NumberOr(const QString& text, int fallback)
{
    bool ok = false;
    const int value = TextToInt(text, &ok);
    // ReceiveGameHeader passes the current main time as the fallback, so a clock text that is no
    // number leaves that clock as it was.
    return ok ? value : fallback;
}

// The seat's member into the player, who is present now.
void TakeSeat(const TRoomPlayer& s, TRoomPlayer& p)
{
    TakeSeatMember(s, p);
    p.Present = 1;
}

} // namespace

// The fields are copied singly because assigning the whole struct would also overwrite the
// player's running clock, captures, presence, avatar and points. A new field of TRoomPlayer that
// describes the member has to be added here too.
void TakeSeatMember(const TRoomPlayer& s, TRoomPlayer& p)
{
    p.Id = s.Id;
    p.Nick = s.Nick;
    p.Grade = s.Grade;
    p.ChatGroup = s.ChatGroup;
    p.MemberClass = s.MemberClass;
    p.MemberClass2 = s.MemberClass2;
    p.Country = s.Country;
    p.DisplayKey = s.DisplayKey;
    p.ClubNo = s.ClubNo;
    p.ClassLetter = s.ClassLetter;
    p.Belong = s.Belong;
}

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

// Wider than IsBettingExit by class 'a' and by the sixth character: type "  a   " is sponsored yet
// has no betting exit, and "     2" is sponsored through its sixth character alone.
bool IsSponsored(const QString& roomType)
{
    const QChar c = ClassOf(roomType);
    return InRange(c, '6', '8') || InRange(c, 'a', 'i') || IsOneOf(c, "klo") ||
           SixthMarksSponsor(roomType);
}

bool IsWinningStreak(const QString& roomType)
{
    const QChar c = ClassOf(roomType);
    return c == QLatin1Char('6') || c == QLatin1Char('8');
}

bool IsBettingExit(const QString& roomType)
{
    const QChar c = ClassOf(roomType);
    return InRange(c, '6', '8') || InRange(c, 'b', 'i') || IsOneOf(c, "klo");
}

// Differs from IsSponsored just for class 'a', which counts here only when the sixth character is
// '2' or '3'.
bool IsNoRecord(const QString& roomType)
{
    return IsBettingExit(roomType) || SixthMarksSponsor(roomType);
}

} // namespace RoomClasses

bool IsNeverListed(const QString& id)
{
    // Ids are matched by their first ten characters, so "quibsystem7" is caught as well. Entries
    // must be exactly ten long: a longer one could not match, and a shorter one would match just
    // the identical id.
    static const std::array<const char*, 4> tenBytes = {"quibsystem", "quibnotice", "quibrelays",
                                                        "quibwatch1"};
    for (const char* name : tenBytes)
        if (id.left(10) == QLatin1String(name))
            return true;
    return id.left(8) == QLatin1String("quibtvop");
}

// The colour is written before the point is checked, so after a false return the stone may be half
// filled and must not be used. The number is left for the caller to set.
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
    // The pass has to be recognised before the range test, because 't' lies just past 's' and
    // would be rejected there.
    if (x == QLatin1Char('t') && y == QLatin1Char('t')) {
        stone.row = stone.column = kSgfPass;
        return true;
    }
    if (!InRange(x, 'a', 's') || !InRange(y, 'a', 's'))
        return false;
    // The first letter is the column and the second the row: "B[dp]" gives column 3 and row 15.
    stone.column = x.unicode() - 'a';
    stone.row = y.unicode() - 'a';
    return true;
}

bool RoomRecord::IsObserverListed(const QString& id) const
{
    return m_observerIds.contains(id);
}

// Captured stones count for the opponent, so black stones taken raise White's captures. Another
// colour value changes nothing.
void RoomRecord::AddCaptures(int capturedColour, int count)
{
    if (capturedColour == kSgfBlack)
        Info.White.Captures += count;
    else if (capturedColour == kSgfWhite)
        Info.Black.Captures += count;
}

// Roles and stone colours are numbered differently: role 2 is White, while colour 2 is black.
// Passing a role where a colour is expected would swap the sides.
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

// The display name is worked out here once and stored in the row, so OwnKey must be set before
// observers arrive. Member class 1 gets no rank text, though its grade is kept.
TObserver RoomRecord::observerOf(const QString& id, const QString& nick, int grade, int memberClass,
                                 const QString& key) const
{
    TObserver o;
    o.Name = GetDisplayName(OwnKey, id, nick, key);
    o.RankText = memberClass == 1 ? QString() : GetGradeText(grade);
    o.MemberClass = memberClass;
    o.Grade = grade;
    o.Id = id;
    o.DisplayKey = key;
    return o;
}

// Row and id are added together. ObserverCount is left to the caller, who raises it only when this
// returns true.
bool RoomRecord::addObserver(const TObserver& observer)
{
    if (hidden(observer.Id) || IsObserverListed(observer.Id) || isPlayerId(observer.Id))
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

void RoomRecord::dropPlayersFromObservers()
{
    const qsizetype before = Observers.size();
    Observers.removeIf([this](const TObserver& o) {
        if (!isPlayerId(o.Id))
            return false;
        // The id goes with its row; left behind, it would make addObserver refuse this member when
        // he later comes back to watch.
        m_observerIds.remove(o.Id);
        return true;
    });
    Info.ObserverCount = qMax(0, Info.ObserverCount - int(before - Observers.size()));
}

RoomRecord::EntryOutcome RoomRecord::ReceiveEntry(const MemberEntry& entry, const QString& ownId)
{
    EntryOutcome out;
    out.entry = entry;
    const MemberEntry& e = out.entry;
    out.name = GetDisplayName(OwnKey, e.id, e.nick, e.key);
    Info.Channel = e.hall;
    Info.RoomNo = e.room;
    Info.RoomState = e.state;
    out.own = !e.id.isEmpty() && e.id == ownId;
    out.announced = !hidden(e.id);
    // The own role has to be settled before the reload test below, which compares it with the seat
    // being taken. A role outside 2 to 4 leaves it unchanged.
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
        // Presence and id must both be set before the observers are searched, since isPlayerId
        // needs the two. A watcher who sits down thereby loses his row and is no longer counted as
        // an observer.
        p.Present = 1;
        p.Id = e.id;
        dropPlayersFromObservers();
        out.resume = Info.RoomState == RoomStates::Playing && !out.own;
        out.reload = !out.own && ((e.role == 3 && Info.OwnRole == RoomRoles::White) ||
                                  (e.role == 4 && Info.OwnRole == RoomRoles::Black));
    }
    return out;
}

int RoomRecord::ReceiveAvatar(const RoomMessages::Avatar& avatar)
{
    // A seat nobody has taken has an empty id, which an empty avatar id would match.
    if (avatar.id.isEmpty())
        return 0;
    for (const int seat : {RoomRoles::White, RoomRoles::Black}) {
        TRoomPlayer& p = seat == RoomRoles::White ? Info.White : Info.Black;
        if (p.Id == avatar.id) {
            p.AvatarCode = avatar.code;
            return seat;
        }
    }
    return 0;
}

RoomRecord::LeaveOutcome RoomRecord::ReceiveLeave(const RoomMessages::Leave& leave,
                                                  bool engineEdition)
{
    LeaveOutcome out;
    const QString& id = leave.member.id;
    if (id.isEmpty())
        return out;
    // The close handshake works in either order of messages. If room info has already come (step
    // 2), the opponent's leave closes at once; otherwise step 1 is noted and ReceiveRoomInfo
    // closes when it arrives.
    if (engineEdition) {
        const QString opponent = Info.OwnRole != RoomRoles::White ? Info.White.Id : Info.Black.Id;
        if (id == opponent && Info.MoveNo <= 2) {
            Info.RoomState = RoomStates::Over;
            if (EngineCloseStep == 2)
                out.closeNow = true;
            else
                EngineCloseStep = 1;
        }
    }
    // This test follows the handshake, so closeNow can be set while ignored is still true; callers
    // have to look at both.
    if (hidden(id))
        return out;
    out.ignored = false;
    const QString shown = GetDisplayName(OwnKey, id, leave.member.nick, leave.member.displayKey);
    out.name = shown;
    if (id == Info.White.Id || id == Info.Black.Id) {
        out.player = true;
        // Other states stay as they are, which also keeps the Over set by the handshake above.
        if (Info.RoomState == RoomStates::Playing || Info.RoomState == RoomStates::Counting)
            Info.RoomState = RoomStates::Paused;
        (id == Info.White.Id ? Info.White : Info.Black).Present = 0;
        return out;
    }
    // The count comes from the server and can include members without a row here, so it falls even
    // when the id is not listed. In that case observerIndex stays -1.
    Info.ObserverCount = qMax(0, Info.ObserverCount - 1);
    if (!m_observerIds.remove(id))
        return out;
    for (qsizetype i = 0; i < Observers.size(); ++i) {
        if (Observers[i].Id == id) {
            // The name from the row replaces the one built from the leave message, so the caller
            // reports the member as he was listed. The index is his place before removal.
            out.name = Observers.takeAt(i).Name;
            out.observerIndex = int(i);
            break;
        }
    }
    return out;
}

RoomRecord::HeaderOutcome RoomRecord::ReceiveGameHeader(const RoomMessages::Header& message,
                                                        const QString& ownId)
{
    HeaderOutcome out;
    const TGameRecord& header = message.header;
    // Only the first stake that is not empty is kept: "-500" is stored whole and returned as
    // "500", and later headers then return an empty firstStake.
    if (Info.PointsText.isEmpty()) {
        Info.PointsText = message.stake;
        out.firstStake =
            message.stake.startsWith(QLatin1Char('-')) ? message.stake.mid(1) : message.stake;
    }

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
    Info.Result = header.Result == QLatin1String("?") ? QStringLiteral("RE[?]") : header.Result;
    Info.Komi = header.Komi;
    Info.KomiGiven = header.Dm.isEmpty() ? QStringLiteral("0.0") : header.Dm;
    Info.GameDate = header.Date;

    // The remainder below divides by this value, so zero would crash.
    if (Info.ByoSeconds < 1)
        Info.ByoSeconds = 30;
    if (!header.WhiteText.isEmpty())
        Info.White.TimeLeft = NumberOr(header.WhiteText, Info.White.TimeLeft);
    if (!header.BlackText.isEmpty())
        Info.Black.TimeLeft = NumberOr(header.BlackText, Info.Black.TimeLeft);
    for (TRoomPlayer* p : {&Info.White, &Info.Black}) {
        // A negative clock is byo-yomi time left over several periods, and the remainder is what
        // is left of the current one. With 30-second periods, -75 gives 15 seconds; -60 leaves no
        // remainder and so gives a full 30.
        if (p->TimeLeft < 0) {
            // 64-bit: the server's -2^31 has no positive int.
            const int rest = int(-qint64(p->TimeLeft) % Info.ByoSeconds);
            p->PeriodSeconds = rest == 0 ? Info.ByoSeconds : rest;
        }
    }

    Info.ToMove = 1;
    const QString blackId = header.Black.Id;
    const QString whiteId = header.White.Id;
    if (!ownId.isEmpty() && blackId == ownId)
        Info.OwnRole = RoomRoles::Black;
    else if (!ownId.isEmpty() && whiteId == ownId)
        Info.OwnRole = RoomRoles::White;
    else
        Info.OwnRole = RoomRoles::Observer;
    out.leaveWaitingList = IsPlayer();

    // This must come after the step for negative clocks, which would read the -1 of battle mode as
    // one byo-yomi second. The header's clock texts now fill PeriodSeconds, and the positive
    // TimeLeft makes ReceiveMoveList leave the single period alone.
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
    // Reads Info.Handicap and Info.HandicapStones, both set above. White moves first only if at
    // least one stone could be read.
    out.handicapStones = HandicapStonesOnBoard();
    if (!out.handicapStones.isEmpty())
        Info.ToMove = 2;
    for (const RoomStone& s : std::as_const(out.handicapStones))
        Moves.Store(s.number, s.column, s.row, s.colour);
    dropPlayersFromObservers();
    return out;
}

QList<RoomStone> RoomRecord::HandicapStonesOnBoard() const
{
    QList<RoomStone> stones;
    const QString& text = Info.HandicapStones;
    // The text is a run of four-character groups, and a 'B' in front of each makes it a move text.
    // With handicap 2, "[dp][pd]" gives stone 1 at column 3, row 15 and stone 2 at column 15, row
    // 3. A skipped group uses up no number, and an incomplete group at the end is left out.
    for (int i = 0; i + 3 < text.size() && stones.size() < Info.Handicap; i += 4) {
        RoomStone s;
        if (!ReadMoveText(QLatin1Char('B') + text.mid(i, 4), s) || s.row == kSgfPass) {
            qCWarning(lcRoom) << "handicap point ignored:" << text.mid(i, 4);
            continue;
        }
        s.number = int(stones.size()) + 1;
        stones.append(s);
    }
    return stones;
}

QList<RoomStone> RoomRecord::ReceiveMoveList(const RoomMessages::MoveList& list)
{
    QList<RoomStone> placed;
    int entry = Moves.Count;
    for (const RoomMessages::ListedMove& listed : list.moves) {
        if (!TMoveList::ValidEntry(entry + 1)) {
            qCWarning(lcRoom) << "move list longer than the record; the rest is ignored";
            break;
        }
        RoomStone s = listed.stone;
        s.number = ++entry;
        Moves.Store(entry, s.column, s.row, s.colour, listed.seconds);
        // The turn follows the colour of the last stored move, passes included, rather than the
        // parity of its number.
        Info.ToMove = s.colour == kSgfBlack ? 2 : 1;
        placed.append(s);
    }
    // A list before any header has no period length to divide by.
    if (!Reloaded && Info.ByoSeconds > 0) {
        for (TRoomPlayer* p : {&Info.White, &Info.Black}) {
            if (p->TimeLeft < 0) {
                const qint64 seconds = -qint64(p->TimeLeft);
                // Periods are rounded up, as one already begun still counts: with 30-second
                // periods, -75 gives 3 and -60 gives 2. The cap matters for -2^31 with one-second
                // periods, where the quotient is one more than an int can hold.
                p->PeriodsLeft = int(std::min<qint64>(seconds / Info.ByoSeconds +
                                                          (seconds % Info.ByoSeconds != 0 ? 1 : 0),
                                                      std::numeric_limits<int>::max()));
            }
        }
    }
    return placed;
}

RoomRecord::RoomInfoOutcome RoomRecord::ReceiveRoomInfo(const RoomMessages::RoomInfo& in,
                                                        bool engineEdition)
{
    RoomInfoOutcome out;
    // The seats are filled before the observers are read, because isPlayerId decides below who is
    // a player.
    if (in.black)
        TakeSeat(*in.black, Info.Black);
    if (in.white)
        TakeSeat(*in.white, Info.White);
    Info.RoomText1 = in.text1;
    Info.RoomType = in.roomType.isEmpty() ? QStringLiteral("      ") : in.roomType;
    Info.RoomText3 = in.text3;
    Info.RecordWhiteId = in.recordWhite.id;
    Info.RecordWhiteNick = in.recordWhite.nick;
    Info.RecordWhiteGrade = in.recordWhiteGrade;
    Info.RecordWhiteKey = in.recordWhite.displayKey;
    Info.RecordBlackId = in.recordBlack.id;
    Info.RecordBlackNick = in.recordBlack.nick;
    Info.RecordBlackGrade = in.recordBlackGrade;
    Info.RecordBlackKey = in.recordBlack.displayKey;
    Info.Title = in.title;
    Info.Black.PlayerPoints = in.blackPoints;
    Info.White.PlayerPoints = in.whitePoints;
    Info.ChatWaitSeconds = in.chatWaitSeconds;

    Observers.clear();
    m_observerIds.clear();
    int players = 0;
    for (const RoomMessages::ObserverEntry& o : in.observers) {
        // Players in the list are counted here, which addObserver would not do, and taken off the
        // server's total afterwards: 10 with both players listed leaves 8 observers.
        if (isPlayerId(o.id)) {
            ++players;
            continue;
        }
        if (hidden(o.id) || m_observerIds.contains(o.id))
            continue;
        m_observerIds.insert(o.id);
        Observers.append(observerOf(o.id, o.nick, o.grade, o.memberClass, o.displayKey));
    }
    Info.MoveNo = in.moveNo;
    Info.ObserverCount = qMax(0, in.observerCount - players);
    for (TRoomPlayer* p : {&Info.White, &Info.Black})
        if (p->ClassLetter.isEmpty())
            p->ClassLetter = QStringLiteral(" ");
    Paused = false;
    RoomInfoSeen = true;

    if (engineEdition) {
        if (EngineCloseStep == 1) {
            out.closeNow = true;
        } else {
            // Step 2 records that room info has come, so an opponent who leaves within the first
            // two moves closes the room straight away.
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

bool RoomRecord::ReceiveRoomType(const QString& type)
{
    if (type.isEmpty())
        return false;
    Info.RoomType = type;
    const QChar c = RoomClasses::ClassOf(type);
    return c == QLatin1Char('1') || c == QLatin1Char('7');
}

// The order of the tests matters, as the first that applies decides. A forced close overrides each
// refusal, and a lost connection comes before the rules of the game.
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
        // Classes '7', 'l' and 'o' may still be left before move 21; the other betting classes are
        // refused at any move. Being early only skips this refusal, and the tests below can still
        // refuse.
        const bool early = IsOneOf(c, "7lo") && Info.MoveNo < 21;
        if (!early)
            return Close::Refuse;
    }
    // Engine editions pass the betting test first but skip the refusals for a running or paused
    // game below.
    if (engineEdition)
        return Close::EngineLeave;
    if (!IsPlayer())
        return Close::Leave;
    const int state = Info.RoomState;
    if ((state == RoomStates::Playing || state == RoomStates::Counting) && Info.MoveNo > 1 &&
        Info.MovesSinceStart == 999)
        return Close::Refuse;
    // Once ReceiveLeave has marked the opponent absent, this no longer holds and the remaining
    // player may go.
    if (state == RoomStates::Paused && Info.MoveNo >= 21 && Info.Black.Present &&
        Info.White.Present)
        return Close::Refuse;
    return Close::Leave;
}

// In "RE[B+3.5]" the winner is at index 3 and the reason or margin starts at index 5, so the
// margin is "3.5". "RE[?]", which ReceiveGameHeader stores for an unknown result, matches no
// winner and gives an empty text.
QString ResultText(const QString& result)
{
    if (result.size() < 5)
        return {};
    const QChar winner = result.at(3);
    const QChar kind = CharAt(result, 5);
    const int close = int(result.indexOf(QLatin1Char(']'), 5));
    // Without a closing bracket the length is -1, and mid then takes the rest of the text.
    const QString margin = result.mid(5, close < 0 ? -1 : close - 5);
    if (winner == QLatin1Char('B') || winner == QLatin1Char('W')) {
        // Each colour has three messages in a row: 1062 to 1064 for Black and 1065 to 1067 for
        // White. "RE[W+T]" gives 1066, and a margin fills in the third.
        const int base = winner == QLatin1Char('B') ? 1062 : 1065;
        if (kind == QLatin1Char('R') || kind == QLatin1Char('J'))
            return MessageText(base);
        if (kind == QLatin1Char('T'))
            return MessageText(base + 1);
        return MessageText(base + 2, {margin});
    }
    if (winner == QLatin1Char('C'))
        return MessageText(1060);
    if (winner == QLatin1Char('V'))
        return MessageText(1061);
    return {};
}
