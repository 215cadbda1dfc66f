/*
 * Keeps a board that mirrors the engine's and turns the engine's answers into room messages or
 * signals. Stones go in through PlaceStone, where MoveCount rises at once while Board follows when
 * the engine answers. Requests for a move, a count or a dead-stone check note m_generation when
 * they are made; newEngine and a change of pause raise it, so a late answer no longer matches and
 * is dropped. The room's record is read again when an answer comes, so the message carries the
 * seats and clocks of that moment.
 */
#include "engine/TAR.h"

#include "protocol/BuildersPlay.h"
#include "protocol/BuildersRoom.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"

#include <QLoggingCategory>
#include <QPointer>

Q_DECLARE_LOGGING_CATEGORY(lcEngine)

namespace {

// Coordinates as they are written: "a" to "s", and "t" for a pass.
const QString kWriteLetters = QStringLiteral("abcdefghijklmnopqrst");
// Without the "t" a pass letter is not found here, so reading cannot yield an index beyond 18.
const QString kReadLetters = QStringLiteral("abcdefghijklmnopqrs");

bool OnEngineBoard(int row, int column)
{
    return row >= 0 && row < kBoardSize && column >= 0 && column < kBoardSize;
}

QString ClockText(const EngineRoomRecord& record)
{
    const bool black = record.OwnRole == 1;
    const QString property = black ? QStringLiteral("BL[") : QStringLiteral("WL[");
    const int timeLeft = black ? record.BlackTimeLeft : record.WhiteTimeLeft;
    const int periods = black ? record.BlackPeriodsLeft : record.WhitePeriodsLeft;
    // Main time left is written as it is. Once it is used up, the periods left are written as a
    // negative total: 3 periods of 30 seconds for Black give "BL[-90]".
    if (timeLeft > 0)
        return property + QString::number(timeLeft) + QLatin1Char(']');
    return property + QLatin1Char('-') + QString::number(periods * record.ByoSeconds) +
           QLatin1Char(']');
}

} // namespace

AreaCount CountArea(const AreaGrid& area, const EngineBoard& board)
{
    AreaCount count;
    count.Digits.reserve(kBoardPoints);
    for (int column = 0; column < kBoardSize; ++column) {
        for (int row = 0; row < kBoardSize; ++row) {
            // The grid is flat, column after column: on 19 lines, column 2, row 5 is entry 2 * 19
            // + 5 = 43, and the board holds the same point at [2][5].
            const int owner = area[column * kBoardSize + row];
            const int stone = board[column][row];
            count.Digits.append(QChar(u'0' + owner));
            if (owner == kEngineWhite)
                count.White += stone == kEngineBlack ? 2 : (stone == 0 ? 1 : 0);
            else if (owner == kEngineBlack)
                count.Black += stone == kEngineWhite ? 2 : (stone == 0 ? 1 : 0);
        }
    }
    return count;
}

int LetterToIndex(QChar letter, int previous)
{
    const qsizetype index = kReadLetters.indexOf(letter);
    return index < 0 ? previous : int(index);
}

bool DeadStonesInArea(const QString& marks, const AreaGrid& area, const EngineBoard& board,
                      int engineColour)
{
    if (marks.size() % 2 != 0)
        return false;
    const int expectedArea = engineColour == kEngineWhite ? kEngineBlack : kEngineWhite;
    // Both carry over from pair to pair, because LetterToIndex falls back on them: "cdtd" tests
    // column 2, row 3 twice, as the "t" keeps column 2. Empty marks skip the loop and pass.
    int column = 0;
    int row = 0;
    for (qsizetype i = 0; i + 1 < marks.size(); i += 2) {
        column = LetterToIndex(marks[i], column);
        row = LetterToIndex(marks[i + 1], row);
        if (area[column * kBoardSize + row] != expectedArea || board[column][row] != engineColour)
            return false;
    }
    return true;
}

TAR::TAR(ClientState& state, RoomSource room, const EngineOptions& options, QObject* parent)
    : QObject(parent), m_state(state), m_room(std::move(room)), m_options(options)
{
}

TAR::~TAR() = default;

void TAR::SetPaused(bool paused)
{
    // A move still being thought about becomes stale through the new number. Its callback then
    // returns before clearing m_movePending, so the flag is cleared below.
    if (paused != m_paused)
        ++m_generation;
    m_paused = paused;
    m_movePending = false;
}

void TAR::newEngine()
{
    Board = {};
    // Raised before the old engine goes, so an answer to one of its requests finds a different
    // number.
    ++m_generation;
    m_movePending = false;
    delete m_engine;
    m_engine = new QuibEngine(m_options, this);
    // Connected before the engine is created, so a failure during creation is heard too.
    connect(m_engine, &QuibEngine::Failed, this, &TAR::onFailed);
    m_engine->QE_CreateEngine();
}

void TAR::onFailed(const QString& reason)
{
    // A new engine does not clear the flag, so once a failure was reported, one after a restart
    // stays silent.
    if (m_failed)
        return;
    m_failed = true;
    qCWarning(lcEngine) << "no engine for the game:" << reason;
    emit EngineFailed();
}

void TAR::StartEngine()
{
    newEngine();
    const EngineRoomRecord record = m_room ? m_room() : EngineRoomRecord{};
    // Any seat other than 1 makes the engine White, including the 0 of the default record used
    // when there is no room source.
    EngineColor = record.OwnRole == 1 ? kEngineBlack : kEngineWhite;
    const int mode = m_state.MyInfo.AiLevel == QLatin1String("1") ? 3 : 2;
    m_engine->QE_Initialize(EngineColor, mode);
    m_state.EngineNegotiated = false;
}

void TAR::PlaceStone(int row, int column, int moveNumber, int colour)
{
    Q_UNUSED(moveNumber);
    // Any point off the board is a pass, and Board is then not indexed with it, since 20 would lie
    // outside the array.
    const bool pass = !OnEngineBoard(row, column);
    const EngineMove move = pass ? kEnginePass : MakeEngineMove(column, row);
    const int mover = colour == kEngineBlack ? kEngineBlack : kEngineWhite;
    // Counted before the engine accepts the stone, and even without an engine; PlayEngineMove
    // hands this number on.
    ++MoveCount;
    if (!m_engine)
        return;
    m_engine->QE_PlaceStone(
        move, mover,
        [this, pass, row, column, mover](bool accepted, const QList<EngineMove>& captured) {
            if (accepted && !pass)
                Board[column][row] = mover;
            for (EngineMove stone : captured)
                Board[EngineMoveColumn(stone)][EngineMoveRow(stone)] = 0;
        });
}

void TAR::PlayEngineMove()
{
    if (m_paused || m_movePending || !m_engine)
        return;
    m_movePending = true;
    const int generation = m_generation;
    m_engine->QE_FindMove(MoveCount, [this, generation](EngineMove move) {
        // Tested before m_movePending is touched, since after a restart or a pause the flag may
        // already belong to a newer request.
        if (generation != m_generation) {
            qCDebug(lcEngine) << "engine move overtaken by a restart or pause, dropped";
            return;
        }
        m_movePending = false;
        const EngineRoomRecord record = m_room ? m_room() : EngineRoomRecord{};
        // The turn may have passed while the engine was thinking. m_movePending is already clear
        // here, so a later request can still go out.
        if (record.ToMove != record.OwnRole) {
            qCWarning(lcEngine) << "engine move dropped: side to move is" << record.ToMove;
            return;
        }
        playAndSend(move, record);
    });
}

void TAR::playAndSend(EngineMove move, const EngineRoomRecord& record)
{
    const bool pass = IsEnginePass(move);
    const int column = EngineMoveColumn(move);
    const int row = EngineMoveRow(move);
    // The callback only takes captured stones off; the new stone is put on Board below without
    // waiting for the answer.
    m_engine->QE_PlaceStone(move, EngineColor, [this](bool, const QList<EngineMove>& captured) {
        for (EngineMove stone : captured)
            Board[EngineMoveColumn(stone)][EngineMoveRow(stone)] = 0;
    });
    // The column letter comes first: Black at column 3, row 15 becomes "B[dp]", and a black pass
    // "B[tt]".
    const QString letters =
        pass ? QStringLiteral("tt") : QString(kWriteLetters.at(column)) + kWriteLetters.at(row);
    const QString colour =
        EngineColor == kEngineBlack ? QStringLiteral("B[") : QStringLiteral("W[");
    SendMove(record.Kind, record.Channel, record.RoomNo, colour + letters + QLatin1Char(']'),
             ClockText(record));
    if (!pass)
        Board[column][row] = EngineColor;
    ++MoveCount;
}

void TAR::SendAreaCount()
{
    if (!m_engine)
        return;
    const int generation = m_generation;
    m_engine->QE_AreaGridRead(
        [this, generation](const AreaGrid& area, bool) {
            // A pause, or the end of one, raises the number as well, so a count asked for before
            // it is not sent.
            if (generation != m_generation)
                return;
            const AreaCount count = CountArea(area, Board);
            const EngineRoomRecord record = m_room ? m_room() : EngineRoomRecord{};
            SendEngineCountResult(
                record.Kind, record.Channel, record.RoomNo,
                QStringLiteral("%1|%2|%3").arg(count.White).arg(count.Black).arg(count.Digits));
        },
        m_options.CountTimeoutMs);
}

void TAR::CheckDeadStones(const QString& marks)
{
    // Refused without asking the engine, so the signal goes out before this call returns.
    if (marks.size() % 2 != 0 || !m_engine) {
        qCWarning(lcEngine) << "dead-stone marks refused:" << marks;
        emit DeadStonesChecked(false);
        return;
    }
    const int generation = m_generation;
    m_engine->QE_AreaGridRead(
        [this, generation, marks](const AreaGrid& area, bool) {
            // An overtaken check emits nothing, neither true nor false, so a caller must not wait
            // for the signal without end.
            if (generation == m_generation)
                emit DeadStonesChecked(DeadStonesInArea(marks, area, Board, EngineColor));
        },
        m_options.CountTimeoutMs);
}

void TAR::SayInRoom(const QString& text)
{
    const EngineRoomRecord record = m_room ? m_room() : EngineRoomRecord{};
    SendRoomChat(record.Kind, record.Channel, record.RoomNo, QStringLiteral("  ") + text);
}

TAR* TAR::AnalyseMoves(ClientState& state, const QList<TSgfMove>& moves, QObject* owner,
                       const EngineOptions& options)
{
    auto* estimate = new TAR(state, {}, options, owner);
    // Connected before newEngine, so a failed creation also ends the instance. deleteLater waits
    // for the event loop, which keeps estimate usable for the rest of this function.
    connect(estimate, &TAR::EngineFailed, estimate, &QObject::deleteLater);
    estimate->newEngine();
    estimate->EngineColor = kEngineBlack;
    estimate->MoveCount = 0;
    state.EngineNegotiated = false;
    estimate->m_engine->QE_Initialize(kEngineBlack, 0);
    for (int i = 0; i < moves.size(); ++i)
        estimate->PlaceStone(moves[i].Row, moves[i].Column, i + 1, moves[i].Colour);
    // Asked for after the last stone, because the count reads Board, which the answers to the
    // stones fill in.
    estimate->m_engine->QE_AreaGridRead([estimate](const AreaGrid& area, bool) {
        const AreaCount count = CountArea(area, estimate->Board);
        emit estimate->AnalysisReady(
            QStringLiteral("|%1|%2|%3|").arg(count.White).arg(count.Black).arg(count.Digits));
        estimate->deleteLater();
    });
    return estimate;
}

void RemoveDeadStone(int column, int row)
{
    Q_UNUSED(column);
    Q_UNUSED(row);
}
