/*
 * Works out what each step of a review does to the board and to the room's move record, without
 * touching the board itself. Each step returns a ReviewBoard of orders and sets the record's
 * Current, which later steps build on. Record entries count the handicap stones while the move
 * numbers passed in do not, so the code adds HandicapCount on the way in. Variation stones lie on
 * top of Current: addVariation numbers them from there, and Previous takes them off before it
 * steps back in the record.
 */
#include "model/ReviewRecord.h"

#include "model/RoomMessages.h"
#include "records/ChatText.h"
#include "records/Ranks.h"

#include <algorithm>
#include <limits>

namespace {

// Both ends are inclusive. Entries start at 1, so a lower from is raised, and ValidEntry stops the
// loop before it reads past the record's arrays. A range with from above to adds nothing.
void PlaceEntries(ReviewBoard& board, const TMoveList& moves, int from, int to)
{
    for (int entry = qMax(from, 1); entry <= to && TMoveList::ValidEntry(entry); ++entry)
        board.stones.append({moves.Y[entry], moves.X[entry], entry, moves.Color[entry]});
}

} // namespace

// HostName is worked out here once, against OwnKey, so OwnKey has to be set before the host is.
void ReviewRecord::SetHost(const QString& id, const QString& nick, const QString& key)
{
    HostId = id;
    HostNick = nick;
    HostKey = key;
    HostName = GetDisplayName(OwnKey, id, nick, key);
}

ReviewHostCandidates ReviewHostCandidatesOf(const RoomRecord& room, const QString& ownId,
                                            bool simulRenegotiation)
{
    ReviewHostCandidates out;
    const TCurRoomInfo& info = room.Info;
    // Each call overwrites preselected. Black is added before White, so White is preselected when
    // both are listed. With observers alone it stays empty.
    const auto addPlayer = [&out, &room](const TRoomPlayer& p) {
        const QString name = GetDisplayName(room.OwnKey, p.Id, p.Nick, p.DisplayKey);
        out.rows.append({name, GetGradeText(p.Grade), p.Id});
        out.preselected = name;
    };
    if (info.Black.Id != ownId && info.Black.Present)
        addPlayer(info.Black);
    if (info.White.Id != ownId && info.White.Present && !simulRenegotiation)
        addPlayer(info.White);
    for (const TObserver& o : room.Observers)
        if (o.Id != ownId)
            out.rows.append({o.Name, o.RankText, o.Id});
    return out;
}

// The host can always step back, but forward only while no variation stone lies on the board,
// because the record's next move would not follow from that position.
ReviewButtons ReviewRecord::Buttons(const QString& ownId) const
{
    if (!IsHost(ownId))
        return {};
    return {true, VariationCount <= 0};
}

// With 2 handicap stones Current becomes 3 and entries 1 to 3 are placed. A record without a first
// move gets a cleared board and no stones.
ReviewBoard ReviewRecord::Start(TMoveList& moves)
{
    ReviewBoard board;
    board.clear = true;
    VariationCount = 0;
    Variation.Count = 0;
    moves.Current = moves.HandicapCount + 1;
    if (moves.Count >= moves.Current)
        PlaceEntries(board, moves, 1, moves.Current);
    return board;
}

// Places the one new entry on top of the present position, with no clearing. With 2 handicap
// stones move 5 is entry 7. Current moves on even when the record does not hold that entry, and
// Previous allows for this.
ReviewBoard ReviewRecord::Next(int move, TMoveList& moves) const
{
    ReviewBoard board;
    const int entry = move + moves.HandicapCount;
    moves.Current = qMax(entry, 0);
    if (moves.Count >= entry)
        PlaceEntries(board, moves, entry, entry);
    return board;
}

ReviewBoard ReviewRecord::Previous(TMoveList& moves)
{
    ReviewBoard board;
    // While a variation lies on the board, only its last stone goes and Current stays where it is.
    if (VariationCount > 0) {
        --VariationCount;
        board.takeBack = 1;
        board.updateButtons = true;
        return board;
    }
    // The floor is the first move after the handicap stones, the position Start shows, so stepping
    // back never removes these.
    if (moves.Current > moves.HandicapCount + 1) {
        // A step beyond the record placed nothing, so there is nothing to take back.
        if (moves.Current <= moves.Count)
            board.takeBack = 1;
        --moves.Current;
    }
    return board;
}

ReviewBoard ReviewRecord::redrawTo(int move, TMoveList& moves) const
{
    ReviewBoard board;
    board.clear = true;
    board.keepDecoration = true;
    moves.Current = qMax(move + moves.HandicapCount, 0);
    // At entry 0 there is nothing to place, and the cleared board is the whole answer.
    if (moves.Current > 0) {
        if (moves.Count < moves.Current)
            moves.Current = moves.Count;
        else
            PlaceEntries(board, moves, 1, moves.Current);
    }
    return board;
}

ReviewBoard ReviewRecord::Redraw(int move, TMoveList& moves)
{
    ReviewBoard board = redrawTo(move, moves);
    // redrawTo leaves the variation alone, so its count is dropped here. The buttons depend on
    // that count and must be refreshed with it.
    VariationCount = 0;
    board.updateButtons = true;
    return board;
}

ReviewBoard ReviewRecord::GoTo(int move, TMoveList& moves) const
{
    return redrawTo(move, moves);
}

// Shared by Stone and State. With Current at 10 and two variation stones present, the next one
// gets number 13 and is stored at index 3. Nothing is changed when the text is refused.
bool ReviewRecord::addVariation(const QString& text, const TMoveList& moves, RoomStone& stone)
{
    if (!ReadMoveText(text, stone) || stone.row == TMoveList::kPass)
        return false;
    const int entry = moves.Current + VariationCount + 1;
    // The entry number is never below the index in Variation while Current is not negative, so
    // this one check bounds the array writes below as well.
    if (!TMoveList::ValidEntry(entry))
        return false;
    ++VariationCount;
    stone.number = entry;
    Variation.Count = entry;
    Variation.X[VariationCount] = stone.column;
    Variation.Y[VariationCount] = stone.row;
    Variation.Color[VariationCount] = stone.colour;
    return true;
}

ReviewBoard ReviewRecord::Stone(const QString& text, const TMoveList& moves)
{
    ReviewBoard board;
    RoomStone stone;
    if (!addVariation(text, moves, stone))
        return board;
    board.variations.append(stone);
    board.updateButtons = true;
    board.stoneSound = true;
    return board;
}

ReviewBoard ReviewRecord::State(const RoomMessages::ReviewState& state, TMoveList& moves)
{
    SetHost(state.host.id, state.host.nick, state.host.displayKey);
    ReviewBoard board;
    board.clear = true;
    VariationCount = 0;
    Variation.Count = 0;
    // The host's steps count the handicap stones in, so the entrant does too.
    // Added in 64 bits: the server's step may be as large as an int holds.
    const int entry = int(std::clamp<qint64>(qint64(state.move) + moves.HandicapCount, 0,
                                             std::numeric_limits<int>::max()));
    if (moves.Count < entry) {
        moves.Current = moves.Count;
    } else {
        moves.Current = entry;
        PlaceEntries(board, moves, 1, entry);
    }
    // Current must be set before this loop, since addVariation numbers the stones from it: with
    // Current at 7 they become 8, 9 and so on. A text that cannot be read is skipped and takes no
    // number.
    for (const QString& text : state.variation) {
        RoomStone stone;
        if (addVariation(text, moves, stone))
            board.variations.append(stone);
    }
    return board;
}

QString ReviewRecord::StoneToSend(int roomState, const QString& ownId, int row, int column,
                                  int colour) const
{
    if (roomState != RoomStates::Review || !IsHost(ownId))
        return {};
    // The column letter comes before the row letter, both counted from 0 as 'a': column 15, row 3
    // in white gives "W[pd]". Any colour but kSgfWhite is written as black.
    const QChar letter = colour == kSgfWhite ? QLatin1Char('W') : QLatin1Char('B');
    return QStringLiteral("%1[%2%3]")
        .arg(letter)
        .arg(QChar(char16_t(u'a' + column)))
        .arg(QChar(char16_t(u'a' + row)));
}

int ReviewRecord::LastMove(const TMoveList& moves)
{
    return moves.Count - moves.HandicapCount;
}

// With 2 handicap stones a typed 10 becomes move 8, and a typed 2 or less becomes move 1. There is
// no upper limit here.
int ReviewRecord::TypedMove(int typed, const TMoveList& moves)
{
    return typed > moves.HandicapCount ? typed - moves.HandicapCount : 1;
}

// The host's fields are kept, so IsHost still answers correctly after this call;
// ReviewSteps::Close relies on that.
void ReviewRecord::Close()
{
    Variation.Count = 0;
    Variation.Current = 0;
    Variation.HandicapCount = 0;
}
