/*
 * Turns a message code and its text body into a typed value that the room can visit. Read lets
 * ReadMessage choose the type by code, the small readers fetch numbered fields from the body, and
 * Read then adds the hall and room key. Nothing is kept between calls. An unknown code gives no
 * value, while an unreadable move or mark is logged and either skipped or returned with valid
 * false, so callers must look at that flag.
 */
#include "model/RoomMessages.h"

#include "BoardConstants.h"
#include "Fields.h"
#include "model/CountResult.h"
#include "model/BoardTypes.h"
#include "model/GameClock.h"
#include "protocol/Protocol.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcRoomMessages, "quib.room.messages")

namespace RoomMessages {

namespace {

constexpr int kAvatarCode = 4;
constexpr int kGameStartCode = 72;
// A colour letter, two brackets and two point letters, as in "B[dd]"; the time text begins right
// behind.
constexpr int kMoveTextSize = 5;
// Must match SeatAt, which reads offsets 0 to 11; with another value the second seat and all
// fields after it would shift.
constexpr int kSeatFields = 12;
constexpr int kObserverFields = 12;

// Any number other than 0 is a yes, negative ones included.
bool Yes(const QString& body, int field)
{
    return GetFieldInt(body, field) != 0;
}

// Takes three neighbouring fields, so MemberAt(b, 4) uses 4, 5 and 6.
Member MemberAt(const QString& body, int first)
{
    return {GetField(body, first), GetField(body, first + 1), GetField(body, first + 2)};
}

// The number inside the brackets of "BL[-90]"; 0 when there is none.
int BracketNumber(const QString& text)
{
    const int open = int(text.indexOf(QLatin1Char('[')));
    // The search starts behind the opening bracket, so an earlier closing one is not taken.
    const int close = int(text.indexOf(QLatin1Char(']'), open + 1));
    if (open < 0 || close < 0)
        return 0;
    // For "BL[-90]" open is 2 and close is 6, so three characters from index 3 are read and the
    // sign is kept.
    return TextToInt(text.mid(open + 1, close - open - 1));
}

// The field at offset 2 is passed over; the others are read in order from the seat's first field.
Seat SeatAt(const QString& body, int first)
{
    Seat s;
    s.id = GetField(body, first);
    s.nick = GetField(body, first + 1);
    s.grade = GetFieldInt(body, first + 3);
    s.chatGroup = GetFieldInt(body, first + 4);
    s.memberClass = GetFieldInt(body, first + 5);
    s.memberClass2 = GetFieldInt(body, first + 6);
    s.country = GetField(body, first + 7);
    s.displayKey = GetField(body, first + 8);
    s.clubNo = GetFieldInt(body, first + 9);
    s.classLetter = GetField(body, first + 10);
    s.belong = GetField(body, first + 11);
    return s;
}

// One less than the number of bars: 41 bars give 40. A body without bars would give -1 and is held
// at 0.
int FieldsIn(const QString& body)
{
    return int(qMax<qsizetype>(0, body.count(QLatin1Char('|')) - 1));
}

// Wraps the two letters as a move text so that ReadMoveText can do the conversion. The "B" is
// there just for the form, so the stone's colour says nothing about who owns the point. A pass is
// refused, as it is no point on the board.
bool PointOfLetters(const QString& letters, RoomStone& stone)
{
    return letters.size() == 2 &&
           ReadMoveText(QStringLiteral("B[") + letters + QLatin1Char(']'), stone) &&
           stone.row != kSgfPass;
}

} // namespace

RoomEntry ReadEntry(const QString& body)
{
    return ParseRoomEntry(body);
}

Header ReadHeader(const QString& body)
{
    return {ParseSgfHeader(GetField(body, 1)), GetField(body, 2)};
}

// Field 1 is one leading character, then each move text directly followed by
// its time text and ';'.
MoveList ReadMoveList(const QString& body)
{
    MoveList list;
    const QString text = GetField(body, 1);
    if (text.isEmpty())
        return list;
    // The added ';' gives the last move the same ending as the others. From
    // ";B[pd]BL[30];W[dp]WL[25]" the first round takes "B[pd]" and, with ';' found at index 11,
    // the time text "BL[30]", so seconds is 30; the rest then begins at "W[dp]".
    QString rest = text.mid(1) + QLatin1Char(';');
    while (rest.size() > kMoveTextSize - 1) {
        const int end = int(rest.indexOf(QLatin1Char(';'), kMoveTextSize));
        const QString move = rest.left(kMoveTextSize);
        const int seconds = BracketNumber(rest.mid(kMoveTextSize, end - kMoveTextSize));
        rest = rest.mid(end + 1);
        ListedMove listed;
        // An unreadable move is left out together with its time, so the list can be shorter than
        // the text.
        if (!ReadMoveText(move, listed.stone)) {
            qCWarning(lcRoomMessages) << "move ignored:" << move;
            continue;
        }
        listed.seconds = seconds;
        list.moves.append(listed);
    }
    return list;
}

RoomInfo ReadRoomInfo(const QString& body)
{
    RoomInfo info;
    const QString layout = GetField(body, 4);
    // r is the first field behind the seats, and everything later is counted from it: 29 with both
    // seats (layout A), 17 with one (B or W), 5 with none. A wrong r would misplace every later
    // field.
    int r = 5;
    if (layout == QLatin1String("A")) {
        info.black = SeatAt(body, 5);
        info.white = SeatAt(body, 5 + kSeatFields);
        r = 5 + 2 * kSeatFields;
    } else if (layout == QLatin1String("B") || layout == QLatin1String("W")) {
        (layout == QLatin1String("B") ? info.black : info.white) = SeatAt(body, 5);
        r = 5 + kSeatFields;
    } else if (layout != QLatin1String("N")) {
        qCWarning(lcRoomMessages) << "room information of unknown layout" << layout << "read as N";
    }
    info.text1 = GetField(body, r);
    info.roomType = GetField(body, r + 1);
    info.text3 = GetField(body, r + 2);
    // The grade lies between the nick and the display key, so the member's fields are not adjacent
    // and MemberAt cannot be used.
    info.recordWhite = {GetField(body, r + 3), GetField(body, r + 4), GetField(body, r + 6)};
    info.recordWhiteGrade = GetFieldInt(body, r + 5);
    info.recordBlack = {GetField(body, r + 7), GetField(body, r + 8), GetField(body, r + 10)};
    info.recordBlackGrade = GetFieldInt(body, r + 9);
    info.title = GetField(body, r + 11);
    info.blackPoints = GetFieldInt64(body, r + 12);
    info.whitePoints = GetFieldInt64(body, r + 13);
    info.chatWaitSeconds = GetFieldInt(body, r + 14);

    // The field of the observer count. In layout A it is 44, so the first observer's twelve fields
    // are 45 to 56.
    const int n = r + 15;
    info.observerCount = GetFieldInt(body, n);
    const int present = FieldsIn(body);
    // The count is the server's; the records are only read as far as they are there.
    for (int i = 0; i < info.observerCount; ++i) {
        const int at = n + kObserverFields * i;
        // Stops before a record that would run past the end of the body. observerCount keeps the
        // number sent and can then exceed the size of the list.
        if (at + kObserverFields > present)
            break;
        info.observers.append({GetField(body, at + 1), GetField(body, at + 2),
                               GetFieldInt(body, at + 4), GetFieldInt(body, at + 6),
                               GetField(body, at + 9)});
    }
    // Follows the last observer actually read, not the number announced: with n at 44 and two
    // observers it is field 69.
    info.moveNo = GetFieldInt(body, n + 1 + kObserverFields * int(info.observers.size()));
    return info;
}

Move ReadMove(const QString& body)
{
    Move m;
    bool numbered = false;
    m.moveNo = TextToInt(GetField(body, 3), &numbered);
    // Both the number and the move text must be readable. The move is returned either way, with
    // valid telling them apart.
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
    // Marks pass only with kind 1 to 4 and the letter B or W. This also guarantees that letter has
    // a first character for the at(0) further down.
    marks.valid = marks.kind >= 1 && marks.kind <= 4 &&
                  (letter == QLatin1String("B") || letter == QLatin1String("W"));
    if (!marks.valid) {
        qCWarning(lcRoomMessages) << "count marks ignored:" << letter << marks.kind;
        return marks;
    }
    marks.letter = letter.at(0);
    // Kinds 1 and 3 carry points, their count in field 5 and the points from field 6; for 2 and 4
    // the list stays empty.
    if (marks.kind == 1 || marks.kind == 3)
        marks.points = ReadPoints(body, 6, GetFieldInt(body, 5));
    return marks;
}

QList<RoomStone> ReadPoints(const QString& body, int first, int count)
{
    QList<RoomStone> points;
    // The count is held between 0 and kBoardPoints, so a wrong one cannot make the loop run long.
    // With first 6 and count 3 the fields are 6, 7 and 8; with count 0 last is 5 and none is read.
    // Unreadable points are left out, so the result can be shorter than count.
    const int last = first + qBound(0, count, kBoardPoints) - 1;
    for (int field = first; field <= last; ++field) {
        RoomStone stone;
        if (PointOfLetters(GetField(body, field), stone))
            points.append(stone);
    }
    return points;
}

namespace {

// Picks the message type by code and fills it from fixed field numbers. In most messages fields 1
// and 2 are the hall and room, so the content starts at 3; the header and the move list start at
// 1.
std::optional<Message> ReadMessage(int code, const QString& b)
{
    namespace P = Protocol::Room;
    switch (code) {
    case kAvatarCode:
        return Avatar{GetField(b, 1), GetFieldInt(b, 2)};
    case P::EnterRoom:
        return Entry{ReadEntry(b)};
    case P::LeaveRoom:
        return Leave{MemberAt(b, 3)};
    case P::RoomChat:
        return ChatLine{b};
    case P::CountMarks:
        return ReadCountMarks(b);
    case P::GameHeader:
        return ReadHeader(b);
    case P::MoveList:
        return ReadMoveList(b);
    case P::RoomState:
        return ReadRoomInfo(b);
    // Three codes share one type, and the code travels along because RoomGame::receiveNewGame
    // chooses the room state by it.
    case DataCode::RoomNegotiation:
    case P::RelayGame:
    case P::LoadGibo:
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
        // The result has one more text field than the question below, so its points start at 6
        // instead of 5.
        return DeadStonesResult{Yes(b, 3), GetField(b, 4), ReadPoints(b, 6, GetFieldInt(b, 5))};
    case P::DeadStonesAnswer:
        return RoomMessages::DeadStones{GetField(b, 3), ReadPoints(b, 5, GetFieldInt(b, 4))};
    case P::SekiPoints:
        return SekiResult{Yes(b, 3), ReadPoints(b, 5, GetFieldInt(b, 4))};
    case P::SekiAnswer:
        return SekiQuestion{GetFieldInt(b, 3)};
    case P::CountFigures: {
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
        return ReviewState{b};
    case P::Bet:
        return RoomMessages::BettingFigures{b};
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
        return RoomMessages::JumpChance{GetFieldInt(b, 2)};
    // RoomGame::Receive drops a message that has no value.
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
    std::optional<Message> message = ReadMessage(code, body);
    if (!message)
        return std::nullopt;
    Received r{{}, std::move(*message)};
    // Without a key the avatar's stays at its default. For the header and the move list these
    // numbers are not a hall and room, which is why forThisRoom lets those codes through before
    // comparing.
    if (Keyed(code))
        r.key = {GetFieldInt(body, 1), GetFieldInt(body, 2)};
    return r;
}

} // namespace RoomMessages
