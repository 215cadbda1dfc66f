/*
 * Holds the rules behind the requests between players as free functions over values the caller
 * passes in, so nothing here sends or shows anything. Refusals come back as text2 numbers for the
 * caller to show, with 0 meaning no text. The exceptions to plain calculation are the request
 * counters, which are raised through references, PauseCountdown, which keeps its own ticks, and
 * TakeBackMoves, which changes the board and the room record together and must keep them in step.
 */
#include "model/RoomRequests.h"

#include "Catalogue.h"
#include "Fields.h"
#include "Sites.h"
#include "records/ChatText.h"
#include "records/Ranks.h"

#include <QHash>

namespace RoomRequests {

namespace {

constexpr int kBusyPauseText2 = 135;
constexpr int kBusyCancelText2 = 136;
constexpr int kPauseLimitText2 = 94;
constexpr int kCancelLimitText2 = 91;
constexpr int kFirstPauseText = 1860;
constexpr int kSimulWhiteOnlyText2 = 232;
constexpr int kTeachingPlayersOnlyText2 = 333;
constexpr int kBoardBlack = 2;

// Do-not-disturb is tested first, so such a refusal uses up nothing. With a limit of 3, a count of
// 2 still passes and becomes 3, and the next request is stopped.
Check Take(bool doNotDisturb, int& count, int busyText2, int limitText2)
{
    if (doNotDisturb)
        return {false, busyText2};
    if (count >= kRequestLimit)
        return {false, limitText2};
    ++count;
    return {true, 0};
}

bool InRange(QChar c, char from, char to)
{
    return c >= QLatin1Char(from) && c <= QLatin1Char(to);
}

// An observer of this nation and class is never offered.
bool NeverOffered(const TObserver& o)
{
    return o.DisplayKey.trimmed().compare(QLatin1String("JP"), Qt::CaseInsensitive) == 0 &&
           o.MemberClass == 3;
}

Candidate RowOf(const TObserver& o)
{
    return {o.Name, o.RankText, o.MemberClass, o.Grade, o.Id};
}

Candidate SeatRow(const QString& ownKey, const TRoomPlayer& p, const QString& grade)
{
    return {GetDisplayName(ownKey, p.Id, p.Nick, p.DisplayKey), grade, p.MemberClass, p.Grade,
            p.Id};
}

// A seat counts only when someone other than the member himself sits there under a known id.
bool Seated(const TRoomPlayer& seat, const QString& ownId)
{
    return seat.Present != 0 && !seat.Id.isEmpty() && seat.Id != ownId;
}

} // namespace

Check TakePauseRequest(const QString& roomType, bool doNotDisturb, int& count)
{
    // Without a room type the default Check stops the request silently and the count stays as it
    // was.
    if (roomType.isEmpty())
        return {};
    return Take(doNotDisturb, count, kBusyPauseText2, kPauseLimitText2);
}

Check TakeCancelRequest(const QString& roomType, bool tvEdition, bool doNotDisturb, int& count)
{
    // This comes before the room type test because that edition has none to give. Neither
    // do-not-disturb nor the count plays a part.
    if (tvEdition)
        return {true, 0};
    if (roomType.isEmpty())
        return {};
    return Take(doNotDisturb, count, kBusyCancelText2, kCancelLimitText2);
}

// RequestCounts holds references, so although it is passed by value the caller's own counters are
// cleared.
void ClearRequestCounts(RequestCounts counts)
{
    counts.pause = 0;
    counts.cancel = 0;
}

// Item 0 gives 60 and item 9 gives 600. The index is not checked, so it must come from the
// dialog's list.
int PauseLengthOf(int index)
{
    return index * kShortestPause + kShortestPause;
}

QString PauseLengthText(int seconds)
{
    // Only whole minutes within the limits have a text: 180 gives number 1862, while 90 gives an
    // empty string.
    if (seconds < kShortestPause || seconds > kLongestPause || seconds % kShortestPause != 0)
        return {};
    return MessageText(kFirstPauseText + seconds / kShortestPause - 1);
}

// The parts are joined without separators, which works because every Notice value has two digits:
// PauseAsked with role 1 gives "25121".
QString NoticeLine(Notice event, int ownRole)
{
    return QStringLiteral("25") + QString::number(int(event)) + QString::number(ownRole);
}

// Restarts the ticks and the tag but leaves asked as it is, so the caller has to keep that flag
// right.
void PauseCountdown::Start(int length)
{
    length_ = length;
    ticks_ = 0;
    tag_ = 1;
}

// Called once per timer tick. After Start(60) the first call shows 59 seconds and the 60th shows 0
// and sets ranOut.
PauseCountdown::Tick PauseCountdown::Next()
{
    Tick t;
    t.remaining = SecondsToMS(length_ - ticks_ - 1);
    ++ticks_;
    // The tag moves to 2 here, so ranOut is reported once per Start although the ticks begin again
    // from 0.
    if (tag_ == 1 && ticks_ == length_) {
        ticks_ = 0;
        tag_ = 2;
        t.ranOut = true;
    }
    return t;
}

// With MoveNo at 50 and moveNo 48 the loop runs twice. It ends early when only the handicap
// entries are left or the board refuses, and the record's Count drops only after the board has
// given up its stone, which keeps the two equal.
int TakeBackMoves(RoomRecord& room, UndoBoard& board, int moveNo)
{
    TCurRoomInfo& info = room.Info;
    TMoveList& moves = room.Moves;
    int taken = 0;
    while (info.MoveNo - taken > moveNo && moves.Count > moves.HandicapCount) {
        // The colour has to be read before the stone is taken back, as afterwards the board
        // answers for the stone below it.
        const int colour = board.LastStoneColour();
        if (!board.TakeBackLastStone())
            break;
        const int figure = board.CaptureFigure();
        // The figure includes the stone itself, so 4 means three captures to subtract. A figure of
        // 1 is a plain move and 0 a pass, and neither changes Captures.
        if (figure > 1) {
            TRoomPlayer& mover = colour == kBoardBlack ? info.Black : info.White;
            mover.Captures = qMax(0, mover.Captures - (figure - 1));
        }
        --moves.Count;
        ++taken;
    }
    // Read after the loop, from the stone now on top. With only black handicap stones left White
    // is to move; any colour but black gives Black. MoveNo is written last because the loop
    // compares against its old value.
    info.ToMove = board.LastStoneColour() == kBoardBlack ? RoomRoles::White : RoomRoles::Black;
    info.MoveNo = qMax(0, moveNo);
    return taken;
}

// The room class decides who may be offered: class 4 the White seat alone, class 3 members on one
// side of the own grade, and other classes the seats and, depending on the own role, the
// observers. White is listed before Black, and seats before observers.
Candidates RenegotiationCandidates(const CandidateInput& in)
{
    Candidates out;
    const bool ownIsWhite = in.white.Id == in.ownId;
    if (in.roomClass == QLatin1Char('4')) {
        out.simul = true;
        // White himself gets an empty list with simul set and no refusal, so the caller must not
        // take an empty list for an error.
        if (ownIsWhite)
            return out;
        if (in.white.Present == 0) {
            out.refusalText2 = kSimulWhiteOnlyText2;
            return out;
        }
        out.rows << SeatRow(in.ownKey, in.white, in.whiteGrade);
        return out;
    }
    // This filter covers observers only; a seated player is not tested by NeverOffered.
    QList<TObserver> observers;
    for (const TObserver& o : in.observers)
        if (!NeverOffered(o))
            observers << o;
    if (in.roomClass == QLatin1Char('3')) {
        if (in.ownRole == RoomRoles::Observer) {
            out.refusalText2 = kTeachingPlayersOnlyText2;
            return out;
        }
        // A room whose owner teaches offers the stronger, the others the weaker.
        const bool stronger = TextToInt(in.pointsText) < 0;
        const int own = BaseGradeCode(in.ownGrade);
        // The comparison is strict on base grade codes, where a lower code is the stronger one. A
        // member with the same base code as the own grade is therefore offered in neither case.
        auto fits = [&](int grade) {
            const int g = BaseGradeCode(grade);
            return stronger ? g < own : g > own;
        };
        for (const bool white : {true, false}) {
            const TRoomPlayer& seat = white ? in.white : in.black;
            if (Seated(seat, in.ownId) && fits(seat.Grade))
                out.rows << SeatRow(in.ownKey, seat, white ? in.whiteGrade : in.blackGrade);
        }
        for (const TObserver& o : std::as_const(observers))
            if (fits(o.Grade))
                out.rows << RowOf(o);
        return out;
    }
    for (const bool white : {true, false}) {
        const TRoomPlayer& seat = white ? in.white : in.black;
        if (Seated(seat, in.ownId))
            out.rows << SeatRow(in.ownKey, seat, white ? in.whiteGrade : in.blackGrade);
    }
    // A player may choose any observer left by the filter. An observer is offered the seated
    // players, and fellow observers only when no seat gave a row; his own id is then skipped
    // because he may be in that list himself.
    if (in.ownRole != RoomRoles::Observer) {
        for (const TObserver& o : std::as_const(observers))
            out.rows << RowOf(o);
    } else if (out.rows.isEmpty()) {
        for (const TObserver& o : std::as_const(observers))
            if (o.Id != in.ownId)
                out.rows << RowOf(o);
    }
    return out;
}

// The rule is not symmetric, so the argument order matters: own class 6 may choose 4, but own
// class 4 may not choose 6. Pairs not named below go ahead by the default ClassRule.
ClassRule RenegotiationRule(int chosenClass, int ownClass)
{
    constexpr int kMastersText2 = 55;
    constexpr int kTeacherText2 = 56;
    constexpr int kProText2 = 57;
    constexpr int kFreeMemberText2 = 273;
    const int t = chosenClass;
    // A chosen class 1 is refused whatever the own class, so it is tested before the switch.
    if (t == 1)
        return {false, kMastersText2, false};
    switch (ownClass) {
    case 3:
        // This refusal carries no text number; membersOnlyGame tells the caller which notice to
        // show.
        if (t == 4)
            return {false, 0, true};
        if (t == 5)
            return {false, kTeacherText2, false};
        break;
    case 4:
        if (t == 5 || t == 6)
            return {false, kTeacherText2, false};
        break;
    case 5:
        if (t == 4)
            return {false, kProText2, false};
        if (t == 5 || t == 6)
            return {false, kTeacherText2, false};
        if (t == 3)
            return {false, kFreeMemberText2, false};
        break;
    case 6:
        if (t == 5)
            return {false, kTeacherText2, false};
        break;
    default:
        break;
    }
    return {};
}

QString RelayGameHead(int hall, int room, const QString& opponentId)
{
    // The id is filled in last, so a "%1" inside it would not be taken for a placeholder. Hall 1,
    // room 5 and "abc" give "|1|5|abc|".
    return QStringLiteral("|%1|%2|%3|").arg(hall).arg(room).arg(opponentId);
}

QString RelayGameTail(const QString& handicapStones, const QString& moveText, int lastRecord)
{
    // No separators are added, so the first two texts must already end as the receiver expects.
    return handicapStones + moveText + QString::number(lastRecord);
}

QString LoadGiboBody(int hall, int room, const QString& recordText)
{
    // The record text is appended after the arg calls, so percent signs in it stay untouched.
    return QStringLiteral("|%1|%2").arg(hall).arg(room) + recordText;
}

QString SponsorPage(int site, const QString& roomType, bool lectureRoom)
{
    if (roomType.isEmpty())
        return {};
    const QChar c = RoomClasses::ClassOf(roomType);
    // Class '7' or 'c' takes the first set and 'a' the second, while 'j' has no page. Class 'r'
    // counts only when the caller says the room is a lecture room.
    const bool first = InRange(c, '6', '8') || InRange(c, 'b', 'i') || c == QLatin1Char('k') ||
                       c == QLatin1Char('l') || c == QLatin1Char('o') ||
                       (lectureRoom && c == QLatin1Char('r'));
    const bool second = c == QLatin1Char('a');
    if (!first && !second)
        return {};
    return EditionSponsorPage(site, first);
}

QString EditionSponsorPage(int site, bool first)
{
    // Handled apart because its pages lie under another path than the "/client_only/" added at the
    // end.
    if (site == 11)
        return first ? QStringLiteral("/quib/banner/sponsor_japan.htm")
                     : QStringLiteral("/quib/banner/sponsor_1_japan.htm");
    QString name;
    switch (site) {
    case 1:
    case 12:
    case 16:
    case 91:
    case 92:
    case 93:
        name = first ? QStringLiteral("sponsor_kor.htm") : QStringLiteral("sponsor_1_kor.htm");
        break;
    case 2:
        name =
            first ? QStringLiteral("sponsor_tulvaq.htm") : QStringLiteral("sponsor_1_tulvaq.htm");
        break;
    case 4:
        name = first ? QStringLiteral("sponsor_eng.htm") : QStringLiteral("sponsor_1_eng.htm");
        break;
    case 5:
        name = first ? QStringLiteral("sponsor_grosteval.htm")
                     : QStringLiteral("sponsor-1_grosteval.htm");
        break;
    case 7:
        name = first ? QStringLiteral("sponsor_rudmasel.htm")
                     : QStringLiteral("sponsor_1_rudmasel.htm");
        break;
    case 10:
        name = first ? QStringLiteral("sponsor_falmudrine.htm")
                     : QStringLiteral("sponsor_1_falmudrine.htm");
        break;
    case 15:
        name = first ? QStringLiteral("sponsor_cha.htm") : QStringLiteral("sponsor_1_cha.htm");
        break;
    default:
        // Returning here keeps an edition without a page from ending up with the bare folder path.
        return {};
    }
    return QStringLiteral("/client_only/") + name;
}

QString RoomBannerPage(int site, const QString& roomType)
{
    const QChar c = RoomClasses::ClassOf(roomType);
    const bool streakMatch = c == QLatin1Char('6') || c == QLatin1Char('8');
    // Classes '6' and '8' both fall in SponsorPage's first set, so the operator editions get that
    // page here.
    if (streakMatch && IsOperatorEdition(site))
        return SponsorPage(site, roomType);
    static const QHash<int, QString> editions{
        {1, QStringLiteral("kor")},         {12, QStringLiteral("kor")},
        {16, QStringLiteral("kor")},        {91, QStringLiteral("kor")},
        {92, QStringLiteral("kor")},        {93, QStringLiteral("kor")},
        {2, QStringLiteral("tulvaq")},      {3, QStringLiteral("qnbaduk")},
        {4, QStringLiteral("eng")},         {5, QStringLiteral("grosteval")},
        {6, QStringLiteral("plinoth")},     {7, QStringLiteral("rudmasel")},
        {8, QStringLiteral("sorvick")},     {9, QStringLiteral("jemtoral")},
        {10, QStringLiteral("falmudrine")}, {11, QStringLiteral("japan")},
        {13, QStringLiteral("keltrovan")},  {14, QStringLiteral("pirwelt17")},
        {15, QStringLiteral("cha")},
    };
    const QString edition = editions.value(site);
    // A site missing from the table yields an empty name and so no page. For site 4 the ordinary
    // result is "/client_only/roombanner_eng.htm".
    if (edition.isEmpty())
        return {};
    const QString name =
        (streakMatch ? QStringLiteral("roombanner_streak_") : QStringLiteral("roombanner_")) +
        edition + QStringLiteral(".htm");
    return (site == 11 ? QStringLiteral("/quib/banner/") : QStringLiteral("/client_only/")) + name;
}

} // namespace RoomRequests
