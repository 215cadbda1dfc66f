/*
 * Turns the text body of a server message into a typed message with its room key. Read() takes the
 * data code, ReadMessage() chooses the reader for it, and the fields, counted from 1, become one
 * alternative of the Message variant; an unlisted code gives nothing. Fields 1 and 2 usually hold
 * hall and room, with the content from field 3 on. Counts sent by the server are checked against
 * the fields or characters that came, and moves or points that cannot be read are left out or
 * marked invalid, so a receiver has to look at the valid flags.
 */
#include "model/RoomMessages.h"

#include "BoardConstants.h"
#include "FieldList.h"
#include "Fields.h"
#include "model/BoardTypes.h"
#include "model/CountResult.h"
#include "model/GameClock.h"
#include "model/JumpChance.h"
#include "protocol/Protocol.h"
#include "records/ChatText.h"

#include <QLoggingCategory>
#include <algorithm>

Q_LOGGING_CATEGORY(lcRoomMessages, "quib.room.messages")

namespace RoomMessages {

namespace {

constexpr int kAvatarCode = 4;
constexpr int kGameStartCode = 72;
// The length of a move text such as "B[pd]": colour letter, two brackets and two point letters.
constexpr int kMoveTextSize = 5;
// The distance from one seat to the next; SeatAt() reads offsets 0 to 11 and passes over offset 2.
constexpr int kSeatFields = 12;
constexpr int kObserverFields = 12;
// One leading character more than a move text.
constexpr int kReviewStoneSize = 6;

bool Yes(const QString& body, int field)
{
    return GetFieldInt(body, field) != 0;
}

Member MemberAt(const QString& body, int first)
{
    return {GetField(body, first), GetField(body, first + 1), GetField(body, first + 2)};
}

// The number inside the brackets of "BL[-90]"; 0 when there is none.
int BracketNumber(const QString& text)
{
    // For "BL[-90]" the brackets stand at 2 and 6, so the three characters from 3 on are read and
    // give -90. Without an opening bracket the second search starts at 0, which does no harm as
    // both are checked below.
    const int open = int(text.indexOf(QLatin1Char('[')));
    const int close = int(text.indexOf(QLatin1Char(']'), open + 1));
    if (open < 0 || close < 0)
        return 0;
    return TextToInt(text.mid(open + 1, close - open - 1));
}

TRoomPlayer SeatAt(const FieldList& f, int first)
{
    TRoomPlayer s;
    s.Id = f.Field(first);
    s.Nick = f.Field(first + 1);
    s.Grade = f.Int(first + 3);
    s.ChatGroup = f.Int(first + 4);
    s.MemberClass = f.Int(first + 5);
    s.MemberClass2 = f.Int(first + 6);
    s.Country = f.Field(first + 7);
    s.DisplayKey = f.Field(first + 8);
    s.ClubNo = f.Int(first + 9);
    s.ClassLetter = f.Field(first + 10);
    s.Belong = f.Field(first + 11);
    return s;
}

// Wraps the two letters as a black move so that ReadMoveText() can read them: "pd" is read as
// "B[pd]". The stone's colour therefore says nothing about the point, and a pass does not count as
// one.
bool PointOfLetters(const QString& letters, RoomStone& stone)
{
    return letters.size() == 2 &&
           ReadMoveText(QStringLiteral("B[") + letters + QLatin1Char(']'), stone) &&
           stone.row != kSgfPass;
}

} // namespace

MemberEntry ReadEntry(const QString& body)
{
    const FieldList f(body);
    MemberEntry e;
    e.hall = f.Int(1);
    e.room = f.Int(2);
    e.id = f.Field(3);
    e.nick = f.Field(4);
    e.grade = f.Int(6);
    e.memberClass = f.Int(8);
    e.key = f.Field(11);
    e.state = f.Int(15);
    e.role = f.Int(16);
    e.title = f.Field(18);
    return e;
}

Leave ReadLeave(const QString& body)
{
    return {MemberAt(body, 3)};
}

Header ReadHeader(const QString& body)
{
    const QString text = GetField(body, 1);
    return {ParseSgfHeader(text), GetField(body, 2), text};
}

// Field 1 is one leading character, then each move text directly followed by
// its time text and ';'.
MoveList ReadMoveList(const QString& body)
{
    MoveList list;
    const QString text = GetField(body, 1);
    if (text.isEmpty())
        return list;
    // The added ';' closes the last entry like the others. From ";B[pd]BL[30];W[dd]BL[28]" the
    // first entry starts at 0 and ends at 11, its time text "BL[30]" gives 30 seconds, and the
    // next entry starts at 12.
    const QString rest = text.mid(1) + QLatin1Char(';');
    // Each entry is five characters of move and its time up to the next ';'
    // (or the end): every turn moves past the entry it read.
    for (qsizetype at = 0; rest.size() - at > kMoveTextSize - 1;) {
        qsizetype end = rest.indexOf(QLatin1Char(';'), at + kMoveTextSize);
        if (end < 0)
            end = rest.size();
        const QString move = rest.mid(at, kMoveTextSize);
        const int seconds = BracketNumber(rest.mid(at + kMoveTextSize, end - at - kMoveTextSize));
        // Moved on before the move is judged, so that skipping an unreadable one cannot repeat the
        // same entry forever.
        at = end + 1;
        ListedMove listed;
        // A skipped move takes its time with it, and the moves after it close up in the list.
        if (!ReadMoveText(move, listed.stone)) {
            qCWarning(lcRoomMessages) << "move ignored:" << move;
            continue;
        }
        listed.seconds = seconds;
        list.moves.append(listed);
    }
    return list;
}

// The body is split once: a room with many observers is read in one pass.
RoomInfo ReadRoomInfo(const QString& body)
{
    RoomInfo info;
    const FieldList f(body);
    const QString layout = f.Field(4);
    // The first field after the seats, which depends on how many were sent: 5 with none, 17 with
    // one, 29 with both. All later positions are counted from it.
    int r = 5;
    if (layout == QLatin1String("A")) {
        info.black = SeatAt(f, 5);
        info.white = SeatAt(f, 5 + kSeatFields);
        r = 5 + 2 * kSeatFields;
    } else if (layout == QLatin1String("B") || layout == QLatin1String("W")) {
        (layout == QLatin1String("B") ? info.black : info.white) = SeatAt(f, 5);
        r = 5 + kSeatFields;
    } else if (layout != QLatin1String("N")) {
        info.knownLayout = false;
        qCWarning(lcRoomMessages) << "room information of unknown layout" << layout << "read as N";
    }
    info.text1 = f.Field(r);
    info.roomType = f.Field(r + 1);
    info.text3 = f.Field(r + 2);
    // White's record fields come before black's, and the grade sits between nick and key, which is
    // why the offsets jump.
    info.recordWhite = {f.Field(r + 3), f.Field(r + 4), f.Field(r + 6)};
    info.recordWhiteGrade = f.Int(r + 5);
    info.recordBlack = {f.Field(r + 7), f.Field(r + 8), f.Field(r + 10)};
    info.recordBlackGrade = f.Int(r + 9);
    info.title = f.Field(r + 11);
    info.blackPoints = TextToInt64(f.Field(r + 12));
    info.whitePoints = TextToInt64(f.Field(r + 13));
    info.chatWaitSeconds = f.Int(r + 14);

    const int n = r + 15;
    // This stays the server's number even when fewer observer records arrive, so it may be larger
    // than the size of the list.
    info.observerCount = f.Int(n);
    // The count is the server's; the records are only read as far as they are there.
    for (int i = 0; i < info.observerCount; ++i) {
        // The observer's fields are at + 1 to at + 12. With no seats n is 20, so the first one
        // takes fields 21 to 32, and a record cut short ends the loop.
        const int at = n + kObserverFields * i;
        if (at + kObserverFields > f.Count())
            break;
        info.observers.append(
            {f.Field(at + 1), f.Field(at + 2), f.Int(at + 4), f.Int(at + 6), f.Field(at + 9)});
    }
    // The move number follows the last observer actually read: with no seats and 2 observers it is
    // field 20 + 1 + 24 = 45.
    info.moveNo = f.Int(n + 1 + kObserverFields * int(info.observers.size()));
    return info;
}

Move ReadMove(const QString& body)
{
    Move m;
    bool numbered = false;
    m.moveNo = TextToInt(GetField(body, 3), &numbered);
    // A move without a readable number is invalid whatever its point says. It is still returned,
    // so the receiver must check valid before using the stone.
    m.valid = numbered && ReadMoveText(GetField(body, 4), m.stone);
    m.timeValue = ParseTimeValue(GetField(body, 5));
    if (!m.valid)
        qCWarning(lcRoomMessages) << "move ignored:" << GetField(body, 3) << GetField(body, 4);
    return m;
}

CountMarks ReadCountMarks(const QString& body)
{
    CountMarks marks;
    const QString letter = GetField(body, 3);
    marks.kind = GetFieldInt(body, 4);
    // Kinds 1 to 4 for black or white are accepted; everything else is returned as invalid with no
    // letter or points set.
    marks.valid = marks.kind >= 1 && marks.kind <= 4 &&
                  (letter == QLatin1String("B") || letter == QLatin1String("W"));
    if (!marks.valid) {
        qCWarning(lcRoomMessages) << "count marks ignored:" << letter << marks.kind;
        return marks;
    }
    // Taken only after the check above, since an empty text has no first character.
    marks.letter = letter.at(0);
    // Kinds 1 and 3 bring points, with their number in field 5 and the points from field 6 on; 2
    // and 4 bring none.
    if (marks.kind == 1 || marks.kind == 3)
        marks.points = ReadPoints(body, 6, GetFieldInt(body, 5));
    return marks;
}

// Each stone of the variation is a leading character and "B[pd]".
ReviewState ReadReviewState(const QString& body)
{
    const FieldList f(body);
    ReviewState state{{f.Field(3), f.Field(4), f.Field(5)}, f.Int(6), {}};
    const int count = f.Int(7);
    const QString stones = f.Field(8);
    // Stops at the shorter of count and text: with a count of 3 and 12 characters, two stones are
    // read, from positions 1 and 7.
    for (int i = 0; i < count && (i + 1) * kReviewStoneSize <= stones.size(); ++i)
        state.variation.append(stones.mid(i * kReviewStoneSize + 1, kReviewStoneSize - 1));
    return state;
}

JumpChance ReadJumpChance(const QString& body)
{
    const FieldList f(body);
    JumpChance jump;
    jump.value = f.Int(2);
    jump.active = f.Int(3);
    jump.lastSuccess = f.Int(4);
    // Held between 0 and the number of slots. The leading :: names the global JumpChance, not the
    // message of the same name in this namespace.
    jump.guesses = qBound(0, f.Int(5), ::JumpChance::Slots);
    jump.points = f.Int64(6);
    jump.letters = f.Field(7);
    return jump;
}

// The count is the server's; only the points that came are read.
QList<RoomStone> ReadPoints(const QString& body, int first, int count)
{
    QList<RoomStone> points;
    const FieldList f(body);
    // The last field to read. With first 6, 8 fields in the body and a count of 10, three points
    // are left and last is 8; a count of 0 or less gives first - 1, and the loop does not run.
    const int last = first + qBound(0, count, std::min(kBoardPoints, f.Count() - first + 1)) - 1;
    for (int field = first; field <= last; ++field) {
        RoomStone stone;
        // Unreadable points and passes are skipped, so the list can be shorter than the count.
        if (PointOfLetters(f.Field(field), stone))
            points.append(stone);
    }
    return points;
}

namespace {

// Mind the names of the paired codes: for undo, pause, counting, cancelling, resuming and
// continuing, the Request code brings the outcome and the Answer code the question put to the
// member.
std::optional<Message> ReadMessage(int code, const QString& b)
{
    namespace P = Protocol::Room;
    switch (code) {
    case kAvatarCode:
        return Avatar{GetField(b, 1), GetFieldInt(b, 2)};
    case P::EnterRoom:
        return Entry{ReadEntry(b)};
    case P::LeaveRoom:
        return ReadLeave(b);
    case P::RoomChat:
        return ReadChatLine(b);
    case P::CountMarks:
        return ReadCountMarks(b);
    case P::GameHeader:
        return ReadHeader(b);
    case P::MoveList:
        return ReadMoveList(b);
    case P::RoomState:
        return ReadRoomInfo(b);
    case DataCode::RoomNegotiation:
    case P::RelayGame:
    case P::LoadGibo:
        // The code goes along because the game treats the three differently: a negotiation asks
        // for the header as a join step, the other two clear the board first.
        return NewGame{code};
    case P::Move:
        return ReadMove(b);
    case P::UndoRequest:
        return UndoResult{Yes(b, 3), GetFieldInt(b, 4)};
    case P::UndoAnswer:
        return UndoQuestion{GetFieldInt(b, 2)};
    case P::PauseRequest:
        return PauseResult{GetFieldInt(b, 3), Yes(b, 4)};
    case P::PauseAnswer:
        return PauseQuestion{GetFieldInt(b, 3)};
    case P::CountRequest:
        return CountStart{Yes(b, 3)};
    case P::CountAnswer:
        return CountQuestion{};
    case P::CancelGameRequest:
        return CancelResult{Yes(b, 3)};
    case P::CancelGameAnswer:
        return CancelQuestion{};
    case P::TimeLoss:
        return RoomMessages::TimeLoss{GetFieldInt(b, 3)};
    case P::Resign:
        return RoomMessages::Resign{GetFieldInt(b, 3), GetField(b, 4)};
    case P::ResumeRequest:
        return ResumeResult{Yes(b, 3)};
    case P::ResumeAnswer:
        return ResumeQuestion{};
    case P::ContinuePlayRequest:
        return ContinueResult{Yes(b, 3)};
    case P::ContinuePlayAnswer:
        return ContinueQuestion{};
    case P::AbsenceWinClaim:
        return AbsenceWin{GetFieldInt(b, 3), GetFieldInt(b, 4)};
    case P::DeadStones:
        return DeadStonesResult{Yes(b, 3), GetField(b, 4), ReadPoints(b, 6, GetFieldInt(b, 5))};
    case P::DeadStonesAnswer:
        return RoomMessages::DeadStones{GetField(b, 3), ReadPoints(b, 5, GetFieldInt(b, 4))};
    case P::SekiPoints:
        return SekiResult{Yes(b, 3), ReadPoints(b, 5, GetFieldInt(b, 4))};
    case P::SekiAnswer:
        // The count is kept as sent, beside the points that could be read.
        return SekiQuestion{GetFieldInt(b, 3), ReadPoints(b, 4, GetFieldInt(b, 3))};
    case P::CountFigures: {
        // Adds two fields for each side, 5 and 7 for the first, 6 and 8 for the second, and turns
        // the sum back into text: 52 and 6.5 make 58.5. A field that is no number adds 0.
        const auto figure = [&b](int area, int prisoners) {
            return CountResult::ShortestDecimal(GetField(b, area).toDouble() +
                                                GetField(b, prisoners).toDouble());
        };
        return RoomMessages::CountFigures{GetField(b, 3), GetField(b, 4), figure(5, 7),
                                          figure(6, 8),   GetField(b, 9), GetField(b, 10)};
    }
    case P::CountResultAnswer:
        return CountFiguresResult{Yes(b, 3), GetField(b, 4), GetField(b, 5)};
    case P::Judgment:
        return RoomMessages::Judgment{GetFieldInt(b, 3)};
    case P::RoomChatRestriction:
        return ChatRestriction{GetFieldInt(b, 3), GetFieldInt(b, 4)};
    case P::RoomChatBan:
        return ChatBan{MemberAt(b, 3), GetField(b, 6)};
    case P::ReviewRequest:
        return ReviewStart{Yes(b, 3), MemberAt(b, 4)};
    case P::ReviewAnswer:
        return ReviewQuestion{};
    case P::ReviewNext:
        return RoomMessages::ReviewNext{GetFieldInt(b, 3)};
    case P::ReviewPrevious:
        return RoomMessages::ReviewPrevious{};
    case P::ReviewRedraw:
        return RoomMessages::ReviewRedraw{GetFieldInt(b, 3)};
    case P::ReviewStone:
        return RoomMessages::ReviewStone{GetField(b, 4)};
    case P::ReviewGoTo:
        return RoomMessages::ReviewGoTo{GetFieldInt(b, 3)};
    case P::ReviewHostChange:
        return RoomMessages::ReviewHostChange{GetFieldInt(b, 3), MemberAt(b, 4)};
    case P::ReviewEnd:
        return RoomMessages::ReviewEnd{};
    case P::ReviewStateRequest:
        return ReadReviewState(b);
    case P::Bet:
        return ReadBettingFigures(b);
    case kGameStartCode:
        return GameStart{};
    case P::RankRecognitionOffer:
        return RoomMessages::RankRecognition{GetField(b, 3)};
    case P::EngineCountResult:
        return EngineCountOutcome{Yes(b, 3), GetField(b, 4), GetField(b, 5)};
    case P::FinalCountAnswer:
        return EngineCountProposal{GetField(b, 3).toDouble(), GetField(b, 4).toDouble(),
                                   GetField(b, 5)};
    case P::RoomChange:
        return RoomTypeChange{GetField(b, 5)};
    case P::JumpChoice:
        return ReadJumpChance(b);
    default:
        return std::nullopt;
    }
}

// The avatar reply names a member, not a room.
bool Keyed(int code)
{
    return code != kAvatarCode;
}

} // namespace

std::optional<Received> Read(int code, const QString& body)
{
    // The body is read before the key, so an unknown code is dropped without looking at its room.
    std::optional<Message> message = ReadMessage(code, body);
    if (!message)
        return std::nullopt;
    Received r{{}, std::move(*message)};
    // A header or move list has its text in field 1, so the key read for it here means nothing;
    // the game does not compare the key of those types.
    if (Keyed(code))
        r.key = {GetFieldInt(body, 1), GetFieldInt(body, 2)};
    return r;
}

ChatLine ReadChatLine(const QString& body)
{
    const FieldList f(body);
    // The first two characters are a code and the rest is the text: "03Hello" gives "03" and
    // "Hello". An empty field gets the code "99" with no text.
    const QString said = f.Field(9);
    return {{f.Field(3), f.Field(4), f.Field(8)},
            said.isEmpty() ? QStringLiteral("99") : said.left(2),
            said.mid(2)};
}

// The body is split once for its seventeen figures.
BettingFigures ReadBettingFigures(const QString& body)
{
    // The figures are passed on as text, unconverted, so whoever calculates with them has to parse
    // them.
    const FieldList f(body);
    TBettInfo b;
    b.BlackWinPercent = f.Field(3);
    b.WhiteWinPercent = f.Field(4);
    b.BlackPoints = f.Field(5);
    b.WhitePoints = f.Field(6);
    b.BlackMultiplier = f.Field(7);
    b.WhiteMultiplier = f.Field(8);
    b.BlackBettors = f.Field(9);
    b.WhiteBettors = f.Field(10);
    b.BetKey = f.Field(11);
    b.Prediction1 = f.Field(12);
    b.Prediction2 = f.Field(13);
    // From here on white's three figures come before black's, while in the pairs above black's is
    // first.
    b.WhiteDanBettors = f.Field(14);
    b.WhiteKyuBettors = f.Field(15);
    b.WhiteAverage = f.Field(16);
    b.BlackDanBettors = f.Field(17);
    b.BlackKyuBettors = f.Field(18);
    b.BlackAverage = f.Field(19);
    return {b};
}

} // namespace RoomMessages
