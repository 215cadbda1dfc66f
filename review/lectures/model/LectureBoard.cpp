/*
 * Keeps the boards of a lecture in step with the server: the main board, the list of moves, the
 * reference stones tried on top of it, and a copy that follows the end of the list. Receive
 * applies a message to the room record and the boards and returns in an Outcome what the window
 * has to do. shown() is the list entry the main board stands at, never below the handicap stones;
 * reference stones come after it and are not in the list. Click only sends: the stone appears when
 * the server's message comes back. LectureKind and BoardMode decide who may place what, and
 * whether new moves are drawn.
 */
#include "model/LectureBoard.h"

#include "BoardConstants.h"
#include "model/LectureRoom.h"
#include "model/RoomMessages.h"
#include "model/RoomRecord.h"
#include "model/TCurGiboInfo.h"
#include "net/FrameWriter.h"
#include "protocol/Protocol.h"
#include "records/GameRecordText.h"

#include <QFile>

namespace {

constexpr int kNavigationMode = 2048;
constexpr int kReviewEndMode = 1;
constexpr int kListenerCountingMode = 0x22000;
constexpr int kDeadBlack = 34;
constexpr int kDeadWhite = 36;
// Colours of stones. They differ from the sides in OwnRole and ToMove, where Black is 1 and White
// is 2.
constexpr int kBlack = 2;
constexpr int kWhite = 4;
// A record file without a date counts as one with grade codes.
const QString kFileDefaultDate = QStringLiteral("20020718070001");

QString Letter(int coordinate)
{
    // 19 and 20 both stand for a pass.
    if (coordinate >= 19)
        return QStringLiteral("t");
    // 0 gives a and 18 gives s. A negative coordinate becomes a.
    return QString(QChar(u'a' + qBound(0, coordinate, 18)));
}

} // namespace

// Entries count from 1, so the arrays need room for index kCapacity. When full, nothing changes
// and false tells the caller not to draw the stone.
bool LectureReference::Add(int x, int y, int colour)
{
    if (Count >= kCapacity)
        return false;
    ++Count;
    X[std::size_t(Count)] = x;
    Y[std::size_t(Count)] = y;
    Color[std::size_t(Count)] = colour;
    return true;
}

LectureBoard::LectureBoard(LectureRoom& room, LectureBoardSender& sender)
    : m_room(room), m_sender(sender)
{
}

bool LectureBoard::relay() const
{
    return m_room.LectureKind == 3;
}

bool LectureBoard::lecturer(const QString& ownId) const
{
    // ReviewHost is empty whenever nobody directs the review, so an empty own id must not count as
    // a match.
    return !ownId.isEmpty() && (m_room.Lecturer.Id == ownId || m_room.ReviewHost == ownId);
}

// A refused change (0) makes this member the host again, and 1 names the new one. Any other mode
// leaves the host as it is.
void LectureBoard::ReceiveHostChange(int mode, const QString& id, const QString& ownId)
{
    if (mode == 0)
        m_room.ReviewHost = ownId;
    else if (mode == 1)
        m_room.ReviewHost = id;
}

QString LectureBoard::StoneText(int row, int column, int colour)
{
    // The column comes before the row: black at row 3, column 15 is "B[pd]".
    return (colour == kBlack ? QStringLiteral("B[") : QStringLiteral("W[")) + Letter(column) +
           Letter(row) + QLatin1Char(']');
}

// Turns a move number, which leaves out the handicap stones, into a list entry. With 3 handicap
// stones and 10 entries, move 4 is entry 7, move 20 is held at 10 and move -1 at 3.
int LectureBoard::shownOf(int move) const
{
    // The sum is made in 64 bits, so an extreme number from the server is clamped and does not
    // overflow.
    const long long entry = static_cast<long long>(list().HandicapCount) + move;
    const long long low = list().HandicapCount;
    const long long high = qMax(list().HandicapCount, list().Count);
    return int(entry < low ? low : (entry > high ? high : entry));
}

// Draws the reference stones over the present position without clearing it, numbered on from the
// given entry. X holds the column and Y the row, while the board takes the row first.
void LectureBoard::placeReference(int from)
{
    for (int i = 1; i <= m_reference.Count; ++i)
        main().PlaceVariationStone(m_reference.Y[std::size_t(i)], m_reference.X[std::size_t(i)],
                                   from + i, m_reference.Color[std::size_t(i)]);
}

// Replays the list from an empty board up to the wanted move. The reference stones vanish with the
// clearing, so they are either drawn again or their count is set to 0; otherwise count and board
// would disagree.
void LectureBoard::rebuild(int move, bool keepReference)
{
    main().Clear();
    shown() = shownOf(move);
    main().PlaceEntries(list(), 1, shown());
    if (!keepReference)
        m_reference.Count = 0;
    else
        placeReference(shown());
}

void LectureBoard::followCopy()
{
    // Until the header arrives the list still holds the former game, which must not show up on the
    // copy.
    if (!m_copyAwaitsHeader)
        m_copy.ShowLast();
}

// Holds the copy empty until receiveHeader resets the list and lifts the flag.
void LectureBoard::awaitRelayHeader()
{
    m_copyAwaitsHeader = true;
    m_copy.Clear();
}

// Remembers the periods of both players, Black at 0 and White at 1, for ReferenceOff to put back.
// Other kinds of lecture keep what was stored before.
void LectureBoard::TakeRelayCopy()
{
    if (m_room.LectureKind != 2 && m_room.LectureKind != 3)
        return;
    m_relayPeriods = {m_room.Info.Black.PeriodsLeft, m_room.Info.White.PeriodsLeft};
}

LectureBoard::Outcome LectureBoard::Receive(int code, const QString& body, const QString& ownId)
{
    if (const std::optional<LectureMessages::Received> in = LectureMessages::Read(code, body))
        return Receive(in->message, ownId);
    return {};
}

LectureBoard::Outcome LectureBoard::Receive(const LectureMessages::Message& message,
                                            const QString& ownId)
{
    using namespace RoomMessages;
    Outcome out;
    // Taken as handled unless a branch says otherwise; the header and the move list are applied
    // here and still reported as open for the room.
    out.handled = true;
    std::visit(LectureMessages::Overloaded{
                   [&](const Header& m) {
                       receiveHeader(m, ownId, out);
                       out.handled = false; // the room registers and asks for the moves
                   },
                   [&](const RoomMessages::MoveList& m) {
                       receiveMoveList(m);
                       out.handled = false;
                   },
                   [&](const RoomMessages::Move& m) { receiveMove(m, out); },
                   [&](const UndoResult& m) { receiveUndo(m, out); },
                   [&](const NewGame& m) { receiveNewGame(m.code, out); },
                   [&](const ReviewStart& m) { receiveReviewStart(m, out); },
                   [&](const RoomMessages::ReviewNext& m) { receiveReviewNext(m.move); },
                   [&](const RoomMessages::ReviewPrevious&) { receiveReviewPrevious(); },
                   [&](const RoomMessages::ReviewRedraw& m) {
                       out.gameMode = kNavigationMode;
                       rebuild(m.move, false);
                   },
                   [&](const RoomMessages::ReviewStone& m) { receiveReviewStone(m, out); },
                   [&](const RoomMessages::ReviewGoTo& m) { receiveReviewGoTo(m.move, out); },
                   [&](const RoomMessages::ReviewEnd&) { receiveReviewEnd(out); },
                   [&](const RoomMessages::ReviewState& m) { receiveReviewState(m, out); },
                   [&](const LectureMessages::BoardMode& m) { receiveBoardMode(m, out); },
                   [&](const RoomMessages::CountMarks& m) { receiveCountMarks(m, out); },
                   [&](const auto&) { out.handled = false; },
               },
               message);
    return out;
}

void LectureBoard::receiveNewGame(int code, Outcome& out)
{
    TCurRoomInfo& info = m_room.Info;
    // The announced game start (27) is the room's, not the board's.
    if (code != Protocol::Room::RelayGame && code != Protocol::Room::LoadGibo) {
        out.handled = false;
        return;
    }
    // Only the main board is emptied now; the list keeps the old moves until the header comes.
    main().Clear();
    out.numbersReset = true;
    info.MovesSinceStart = 0;
    if (code == Protocol::Room::RelayGame) {
        info.RoomState = 1;
        m_sender.HeaderRequest();
        return;
    }
    info.RoomState = 7;
    // BoardMode, set when the board was chosen, settles the rest: 10 stays kind 1 with RoomState
    // 8, 20 becomes kind 2 with RoomState 7, and other modes keep kind 1 with RoomState 7.
    m_room.LectureKind = 1;
    out.copyHidden = true;
    if (m_room.BoardMode == 10) {
        out.gameMode = kNavigationMode;
        m_reference.Count = 0;
        info.RoomState = 8;
    } else if (m_room.BoardMode == 20) {
        m_room.LectureKind = 2;
    }
    m_sender.HeaderRequest();
}

void LectureBoard::receiveReviewStart(const RoomMessages::ReviewStart& start, Outcome& out)
{
    if (!start.yes) {
        out.reviewRefused = true;
        return;
    }
    m_room.Info.RoomState = 7;
    // A host left from an earlier review would otherwise keep the right to direct this one.
    m_room.ReviewHost.clear();
    out.gameMode = kNavigationMode;
    out.numbersReset = true;
    // The review opens at move 1 and without reference stones.
    rebuild(1, false);
    out.refreshRoom = true;
}

void LectureBoard::receiveReviewNext(int move)
{
    const int target = shownOf(move);
    // One step forward needs just one more stone; a longer jump replays the list. If the target is
    // already shown, nothing is drawn.
    if (target == shown() + 1)
        main().PlaceEntries(list(), target, target);
    else if (target != shown())
        rebuild(move, true);
    shown() = target;
    // In a relay 30 means the board stands at the live end and 32 that it is behind. receiveMove
    // draws new moves only in 30.
    if (relay() && m_refOn)
        m_room.BoardMode = shown() == list().Count ? 30 : 32;
}

void LectureBoard::receiveReviewPrevious()
{
    // Reference stones go first, one for each step, and only then the moves of the list. The
    // handicap stones are never taken back.
    if (m_reference.Count > 0) {
        main().TakeBackLastStone();
        --m_reference.Count;
    } else if (shown() > list().HandicapCount) {
        main().TakeBackLastStone();
        --shown();
    }
    if (relay() && m_refOn)
        m_room.BoardMode = 32;
}

void LectureBoard::receiveReviewGoTo(int move, Outcome& out)
{
    out.gameMode = kNavigationMode;
    rebuild(move, true);
    if (!relay())
        return;
    // Going to move 0 leaves the live game and reaching the last entry returns to it. A move in
    // between leaves BoardMode as it was.
    if (move == 0 && m_refOn)
        m_room.BoardMode = 32;
    else if (move != 0 && shown() == list().Count)
        m_room.BoardMode = 30;
}

void LectureBoard::receiveReviewEnd(Outcome& out)
{
    m_room.ReviewHost.clear();
    // This state lasts until the answer to the header request below brings the game anew.
    m_room.Info.RoomState = m_room.ShowsRecordBlack() ? 3 : 5;
    out.gameMode = kReviewEndMode;
    m_sender.HeaderRequest();
}

void LectureBoard::receiveHeader(const RoomMessages::Header& in, const QString& ownId, Outcome& out)
{
    m_room.ReceiveGameHeader(in);
    TCurRoomInfo& info = m_room.Info;
    const TGameRecord& header = in.header;
    // Both players start with the full times of the rules. Going by its use, ByoCount is the
    // length of a period in seconds and ByoSeconds the number of periods.
    for (TRoomPlayer* p : {&info.White, &info.Black}) {
        p->TimeLeft = info.MainTime;
        p->PeriodSeconds = info.ByoCount;
        p->PeriodsLeft = info.ByoSeconds;
        p->Captures = 0;
    }
    bool ok = false;
    // A text that is not a number leaves ok false, and the time from the rules set above stays.
    const int whiteLeft = header.WhiteText.toInt(&ok);
    if (ok)
        info.White.TimeLeft = whiteLeft;
    const int blackLeft = header.BlackText.toInt(&ok);
    if (ok)
        info.Black.TimeLeft = blackLeft;
    for (TRoomPlayer* p : {&info.White, &info.Black}) {
        // A negative time is time used in byo-yomi. With periods of 30 seconds, -70 gives 70 % 30
        // = 10, while -60 leaves no rest and gives the full 30.
        if (p->TimeLeft < 0 && info.ByoCount > 0) {
            const int rest = int(qAbs(qint64(p->TimeLeft)) % info.ByoCount);
            p->PeriodSeconds = rest == 0 ? info.ByoCount : rest;
        }
    }
    info.ToMove = 1;
    // A lecture's record names other players (the new board's "pavo"): the
    // seat the entry gave stays unless the record names the member.
    if (!ownId.isEmpty() && (header.Black.Id == ownId || header.White.Id == ownId)) {
        info.OwnRole = header.Black.Id == ownId ? 1 : 2;
        out.leaveWaitingList = true;
    }
    info.Black.Id = header.Black.Id;
    info.Black.Nick = header.Black.Name;
    info.Black.Grade = header.Black.Grade.toInt();
    info.Black.DisplayKey = header.Black.Key;
    info.White.Id = header.White.Id;
    info.White.Nick = header.White.Name;
    info.White.Grade = header.White.Grade.toInt();
    info.White.DisplayKey = header.White.Key;

    // Board, list and copy are emptied together before the handicap stones go in, so no move of
    // the former game is left among the new entries.
    main().Clear();
    list().Reset(0);
    m_copyAwaitsHeader = false;
    m_copy.Clear();
    const QList<TSgfMove> stones = HandicapStones(header);
    for (const TSgfMove& s : stones) {
        const int entry = list().Count + 1;
        if (!list().Store(entry, s.Column, s.Row, kBlack))
            break;
        main().PlaceStone(s.Row, s.Column, entry, kBlack);
    }
    // Counts the stones really stored, even if the list refused one. From here on shownOf adds
    // this number to each move number.
    list().HandicapCount = list().Count;
    list().Current = list().Count;
    followCopy();
    // With handicap stones on the board White moves first.
    if (list().HandicapCount > 0)
        info.ToMove = 2;
    out.refreshRoom = true;
}

// Appends the moves to the handicap stones, so the header must have been applied before. The last
// move settles whose turn it is, and each player keeps the time of his own last move.
void LectureBoard::receiveMoveList(const RoomMessages::MoveList& listed)
{
    TCurRoomInfo& info = m_room.Info;
    for (const RoomMessages::ListedMove& m : listed.moves) {
        const int entry = list().Count + 1;
        // The list is full: this move and those after it are dropped, and none of them is drawn.
        if (!list().Store(entry, m.stone.column, m.stone.row, m.stone.colour, m.seconds))
            break;
        main().PlaceStone(m.stone.row, m.stone.column, entry, m.stone.colour);
        info.ToMove = m.stone.colour == kBlack ? 2 : 1;
        (m.stone.colour == kBlack ? info.Black : info.White).TimeLeft = m.seconds;
    }
    list().Current = list().Count;
    followCopy();
    for (TRoomPlayer* p : {&info.White, &info.Black}) {
        // A period already begun counts as a whole one: with 30 seconds each, -70 gives 2 and a
        // rest, so 3.
        if (p->TimeLeft < 0 && info.ByoCount > 0) {
            const qint64 left = qAbs(qint64(p->TimeLeft));
            p->PeriodsLeft = int(left / info.ByoCount + (left % info.ByoCount ? 1 : 0));
        }
    }
}

void LectureBoard::receiveMove(const RoomMessages::Move& m, Outcome& out)
{
    TCurRoomInfo& info = m_room.Info;
    if (!m.valid)
        return;
    const bool pass = IsPassPoint({m.stone.row, m.stone.column});
    // The server's number is clamped to what the list can hold.
    const int moveNo = qBound(0, m.moveNo, TMoveList::kCapacity - list().HandicapCount);
    const int side = m.stone.colour == kBlack ? 1 : 2;
    // A byo-yomi length not yet known divides nothing.
    if (relay() && m.timeValue < 0 && info.ByoCount > 0)
        m_relayPeriods[side == 1 ? 0 : 1] = int(qAbs(qint64(m.timeValue)) / info.ByoCount);
    // Only a member in a seat is told, and only about the other side's pass.
    if (pass && info.OwnRole != 0 && info.OwnRole != side)
        out.opponentPassed = true;
    info.ToMove = side == 1 ? 2 : 1;
    (side == 1 ? info.Black : info.White).TimeLeft = m.timeValue;
    info.MoveNo = moveNo;
    // Must be read before Store, which makes the list longer.
    const bool atLive = shown() == list().Count;
    // During a relay the main board takes a new move only at the live end and without reference
    // stones. Otherwise the move goes into the list and the copy, and the lecturer's position
    // stays.
    const bool show = !relay() || (m_reference.Count == 0 && m_room.BoardMode == 30 && atLive);
    const int entry = list().Count + 1;
    // A full list ends here, before anything is drawn; turn, time and move number have already
    // been taken over.
    if (!list().Store(entry, m.stone.column, m.stone.row, m.stone.colour, m.timeValue))
        return;
    if (show) {
        main().PlaceStone(m.stone.row, m.stone.column, entry, m.stone.colour);
        shown() = entry;
    }
    followCopy();
    info.White.PeriodSeconds = info.Black.PeriodSeconds = info.ByoCount;
    // After a new game the first move makes this 1 and the second jumps to 999, where it stays.
    // The value 1 thus stands for exactly one move.
    if (info.MovesSinceStart < 999 && ++info.MovesSinceStart > 1)
        info.MovesSinceStart = 999;
    out.stoneSound = !pass;
}

// With 2 handicap stones and 10 entries, an undo to move 5 keeps 7 entries and removes three.
void LectureBoard::receiveUndo(const RoomMessages::UndoResult& undo, Outcome& out)
{
    TCurRoomInfo& info = m_room.Info;
    // A number below 0 or beyond the record returns to what the record holds.
    const int target = shownOf(undo.moveNo);
    while (list().Count > target) {
        // A stone leaves the main board only if the board stands at the entry being removed; a
        // board further back already lacks it.
        if (shown() >= list().Count) {
            main().TakeBackLastStone();
            shown() = list().Count - 1;
        }
        --list().Count;
    }
    shown() = qMin(shown(), list().Count);
    followCopy();
    // The turn follows from the stone now last on the main board: White after a black one,
    // otherwise Black.
    const int last = main().LastStoneColour();
    info.ToMove = last == kBlack ? 2 : 1;
    info.MoveNo = target - list().HandicapCount;
    out.refreshRoom = true;
}

void LectureBoard::receiveReviewStone(const RoomMessages::ReviewStone& in, Outcome& out)
{
    RoomStone stone;
    if (!ReadMoveText(in.stone, stone) || IsPassPoint({stone.row, stone.column}))
        return;
    // Counted before it is drawn, so the number is right: at entry 40 the second reference stone
    // becomes 42. When there is no room left it is not drawn either.
    if (!m_reference.Add(stone.column, stone.row, stone.colour))
        return;
    main().PlaceVariationStone(stone.row, stone.column, shown() + m_reference.Count, stone.colour);
    out.stoneSound = true;
}

void LectureBoard::receiveReviewState(const RoomMessages::ReviewState& state, Outcome& out)
{
    out.gameMode = kNavigationMode;
    // The old reference stones are dropped first, because the message brings the whole variation.
    rebuild(state.move, false);
    for (const QString& text : state.variation) {
        RoomStone stone;
        // An unreadable stone or a pass is passed over and the rest still counts, while a full
        // list below ends the reading.
        if (!ReadMoveText(text, stone) || IsPassPoint({stone.row, stone.column}))
            continue;
        if (!m_reference.Add(stone.column, stone.row, stone.colour))
            break;
    }
    // rebuild had no stones to draw, so the collected ones are placed here in one go.
    placeReference(shown());
    out.refreshRoom = true;
}

void LectureBoard::receiveCountMarks(const RoomMessages::CountMarks& marks, Outcome& out)
{
    // A listener's board shows the counting and takes no marks of his.
    if (m_room.Info.OwnRole == 0) {
        out.gameMode = kListenerCountingMode;
        out.countingMode = BoardNumbers::kCountingDisplay;
    }
    // Comes after the listener's switch to the counting display, which happens even when the marks
    // cannot be read.
    if (!marks.valid)
        return;
    if (marks.kind == 1 || marks.kind == 2)
        m_room.Info.RoomState = 4;
    const int dead = marks.letter == QLatin1Char('B') ? kDeadBlack : kDeadWhite;
    // Each message holds the whole of its kind of marks: they replace those shown.
    main().ClearMarks(marks.kind <= 2 ? dead : BoardNumbers::kMarkSeki);
    for (const RoomStone& p : marks.points) {
        if (marks.kind == 1)
            main().MarkPoint(p.row, p.column, dead);
        else
            main().MarkSeki(p.row, p.column);
    }
}

void LectureBoard::receiveBoardMode(const LectureMessages::BoardMode& in, Outcome& out)
{
    TCurRoomInfo& info = m_room.Info;
    const int mode = in.mode;
    // The kind makes the tens of the modes below, so it is kept between 1 and 3: for kind 2,
    // reference on gives 21 and reference off gives 20.
    const int kind = qBound(1, m_room.LectureKind, 3);
    switch (mode) {
    case 1:
        m_room.LectureKind = 3;
        m_room.BoardMode = 30;
        info.RoomState = 8;
        m_room.RelayedRoom = in.sourceRoom;
        // The copy is blocked before the header is asked for, so the old game cannot appear on it
        // in the meantime.
        awaitRelayHeader();
        out.copyShown = true;
        m_sender.HeaderRequest();
        return;
    case 2: {
        m_room.LectureKind = 2;
        m_room.BoardMode = 20;
        info.RoomState = 8;
        out.copyHidden = true;
        const QString& result = in.result;
        // A result of four characters or fewer is ignored, and the caption keeps the old one.
        if (result.size() > 4) {
            info.Result = result;
            out.captionChanged = true;
        }
        return;
    }
    case 3:
        m_room.BoardMode = kind * 10 + 1;
        return;
    case 4:
        m_room.BoardMode = kind * 10;
        return;
    default:
        return;
    }
}

// Sends a clicked point as a move or as a reference stone, depending on the state of the room. The
// board itself is not touched.
void LectureBoard::Click(int row, int column, int colour, const QString& ownId)
{
    const TCurRoomInfo& info = m_room.Info;
    const QString stone = StoneText(row, column, colour);
    if (info.RoomState == 7 || info.RoomState == 8) {
        if (!lecturer(ownId))
            return;
        switch (m_room.BoardMode) {
        // While a record or a relay is on show without reference stones, clicks do nothing.
        case 20:
        case 30:
        case 32:
            return;
        // On the new board the lecturer plays real moves for either colour, with a time of 0, as
        // in "BL[0]".
        case 10:
            m_sender.Move(stone, QString(colour == kBlack ? QLatin1Char('B') : QLatin1Char('W')) +
                                     QStringLiteral("L[0]"));
            return;
        default:
            m_sender.ReviewStone(stone);
            return;
        }
    }
    if (info.OwnRole != 1 && info.OwnRole != 2)
        return;
    const TRoomPlayer& p = info.OwnRole == 1 ? info.Black : info.White;
    const QString prefix = info.OwnRole == 1 ? QStringLiteral("BL[") : QStringLiteral("WL[");
    // Time left is sent as it is. In byo-yomi all the remaining periods are sent as a negative
    // sum: 3 periods of 30 seconds make "BL[-90]".
    const QString time =
        p.TimeLeft > 0 ? QString::number(p.TimeLeft)
                       : QLatin1Char('-') + QString::number(qint64(p.PeriodsLeft) * info.ByoCount);
    m_sender.Move(stone, prefix + time + QLatin1Char(']'));
}

void LectureBoard::NewBoard()
{
    main().Clear();
    const TCurRoomInfo& info = m_room.Info;
    m_sender.LoadGibo(QLatin1Char('|') + QString::number(info.Channel) + QLatin1Char('|') +
                      QString::number(info.RoomNo) +
                      QStringLiteral("|RE[W+R]|1200|3|30|6.5|0||pavo|pavo|131|KR|pavo1|pavo1|131|"
                                     "KR||"));
    m_room.LectureKind = 1;
    // receiveNewGame finds this 10 when the server announces the record, and so chooses RoomState
    // 8.
    m_room.BoardMode = 10;
    // m_refOn tells that reference mode can be switched on, m_refOff that it can be switched off.
    // They are never both true.
    m_refOn = true;
    m_refOff = false;
}

// recordText follows the room number directly, so it has to begin with its own separator, as the
// text from RecordBody does.
void LectureBoard::LoadStoredRecord(const QString& recordText)
{
    const TCurRoomInfo& info = m_room.Info;
    m_sender.LoadGibo(QLatin1Char('|') + QString::number(info.Channel) + QLatin1Char('|') +
                      QString::number(info.RoomNo) + recordText);
    m_room.LectureKind = 2;
    m_room.BoardMode = 20;
    m_refOn = m_refOff = false;
}

QString LectureBoard::RecordBody(const TRecordRead& read)
{
    const TGameRecord& r = read.Record;
    // A record without moves gives an empty text, which LoadRecordFile takes as nothing to send.
    if (r.Moves.isEmpty())
        return QString();
    const TCurGiboInfo info = TCurGiboInfo::FromRecord(read, 0, kFileDefaultDate);
    // The server reads the fields by position, so their order is fixed, with White before Black.
    const QStringList fields{info.Result,
                             QString::number(info.MainTime),
                             QString::number(info.OverPeriods),
                             QString::number(info.OverSeconds),
                             info.Komi,
                             QString::number(info.Handicap),
                             info.HandicapPoints,
                             info.WhiteId,
                             info.WhiteName,
                             info.WhiteGrade,
                             info.WhiteKey,
                             info.BlackId,
                             info.BlackName,
                             info.BlackGrade,
                             info.BlackKey};
    QString body(QLatin1Char('|'));
    // Names and texts of a file stay one field each.
    for (const QString& f : fields)
        body += BodyText::FreeText(f) + QLatin1Char('|');
    for (const TSgfMove& m : r.Moves) {
        // Entries that are neither black nor white stones are left out.
        if (m.Colour != kBlack && m.Colour != kWhite)
            continue;
        body += StoneText(m.Row, m.Column, m.Colour) + QLatin1Char('|');
    }
    return body;
}

// Returns a text only when the file was read and refused. An empty result also comes from a
// missing file or a record without moves, so it does not prove that something was sent.
QString LectureBoard::LoadRecordFile(const QString& path)
{
    if (path.isEmpty() || !QFile::exists(path))
        return QString();
    const TRecordRead read = ReadRecordFile(path);
    if (read.Refusal != RecordRefusal::None)
        return RecordRefusalText(read.Refusal);
    const QString body = RecordBody(read);
    if (body.isEmpty())
        return QString();
    const TCurRoomInfo& info = m_room.Info;
    m_sender.LoadGibo(QLatin1Char('|') + QString::number(info.Channel) + QLatin1Char('|') +
                      QString::number(info.RoomNo) + body);
    return QString();
}

// Prepares the room for a relay and sends nothing. The copy stays empty until the header of the
// relayed game comes.
void LectureBoard::RelayChosen()
{
    awaitRelayHeader();
    m_room.LectureKind = 3;
    m_room.BoardMode = 30;
    m_refOn = true;
    m_refOff = false;
}

void LectureBoard::ReferenceOn()
{
    m_sender.BoardMode(0, 3);
    // Each of these modes, 21, 31 and 11, makes Click send reference stones. RoomState 7 is asked
    // first, so it wins over a relay.
    m_room.BoardMode = m_room.Info.RoomState == 7 ? 21 : relay() ? 31 : 11;
    m_refOn = false;
    m_refOff = true;
}

void LectureBoard::ReferenceOff()
{
    // The redraw is asked for before the mode is switched back, so the reference stones go first.
    m_sender.ReviewRedraw();
    m_sender.BoardMode(0, 4);
    m_room.BoardMode = m_room.Info.RoomState == 7 ? 20 : relay() ? 30 : 10;
    m_refOn = true;
    m_refOff = false;
    if (!relay())
        return;
    // The live game comes back: the record is its own, and so are the periods
    // its moves left the players.
    m_room.Info.Black.PeriodsLeft = m_relayPeriods[0];
    m_room.Info.White.PeriodsLeft = m_relayPeriods[1];
    Last();
}

LectureBoard::StateView LectureBoard::AfterRoomState() const
{
    StateView view;
    const TCurRoomInfo& info = m_room.Info;
    switch (info.RoomState) {
    case 1:
        // Only a seated player has the last move marked while the game is on.
        view.markLast = info.OwnRole == 1 || info.OwnRole == 2;
        break;
    case 5:
        view.gameMode = kReviewEndMode;
        break;
    case 7:
    case 8:
        view.gameMode = kNavigationMode;
        view.numbersOff = true;
        break;
    default:
        break;
    }
    return view;
}

// Gives 0 only during play, for a seated member whose own stone is the last on the board and who
// has to wait. Listeners and all other states get 1.
int LectureBoard::Turn() const
{
    const TCurRoomInfo& info = m_room.Info;
    if (info.RoomState != 1 || (info.OwnRole != 1 && info.OwnRole != 2))
        return 1;
    const int own = info.OwnRole == 1 ? kBlack : kWhite;
    return Main().LastStoneColour() == own ? 0 : 1;
}

LectureBoard::Navigation LectureBoard::NavigationEnabled(const QString& ownId) const
{
    Navigation n;
    if (m_room.Role != 1 && !lecturer(ownId))
        return n;
    // With reference stones on the board only going back and redrawing are offered: the one takes
    // them off singly, the other all at once.
    if (m_reference.Count > 0) {
        n.previous = n.redraw = true;
        return n;
    }
    n.first = n.previous = n.next = n.last = true;
    return n;
}
