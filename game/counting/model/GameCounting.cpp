/*
 * Turns counting messages and the player's own marking into marks on the board and state in the
 * room record. Own marks live on the board while they are placed; FinishMarking copies them as
 * text into DeadMarks and SekiMarks, and the receive and restore methods draw them again from that
 * text. Two shared flags steer this: DeadStonesReceived decides whether finishing also gathers
 * seki points, and MarkingFinished blocks a second finish until ClearFlags. Agreed figures and
 * engine outcomes both pass through End, which closes the game.
 */
#include "model/GameCounting.h"

#include "BoardConstants.h"
#include "model/GameBoard.h"
#include "model/RoomPlay.h"
#include "model/RoomRecord.h"

using namespace BoardNumbers;

int GameCounting::ownDeadMark() const
{
    return CountResult::OwnDeadMarkKind(m_room.Info.OwnRole);
}

void GameCounting::markPoints(const QList<RoomStone>& points, int kind)
{
    for (const RoomStone& p : points)
        m_board.MarkPoint(p.row, p.column, kind);
}

void GameCounting::markSeki(const QList<RoomStone>& points)
{
    for (const RoomStone& p : points)
        m_board.MarkSeki(p.row, p.column);
}

void GameCounting::drawGrid(const QString& digits, bool engineGrid)
{
    // A grid shorter than the board is filled up with '0', so no point is skipped: with 100
    // digits, index 100 and later count as '0'. The index is column-major, so the digits follow
    // the columns rather than the rows.
    for (int i = 0; i < kBoardPoints; ++i) {
        const QChar digit = i < digits.size() ? digits.at(i) : QLatin1Char('0');
        const Point p = PointFromColumnMajorIndex(i);
        m_board.MarkPoint(p.row, p.col, CountResult::GridMark(digit, engineGrid));
    }
}

void GameCounting::Start()
{
    m_room.Info.RoomState = RoomStates::Counting;
}

void GameCounting::ShowMarks(const RoomPlay::CountMarks& marks)
{
    m_board.ClearMarks(marks.markKind);
    if (marks.kind <= 2)
        markPoints(marks.points, marks.markKind);
    else
        markSeki(marks.points);
}

void GameCounting::ReceiveDeadStones(const RoomMessages::DeadStones& dead)
{
    TCurRoomInfo& info = m_room.Info;
    m_flags.DeadStonesReceived = true;
    // The own marks are copied off the board before any clearing; the copy is drawn again below
    // and serves RestoreOwnDeadMarks if the engine refuses.
    info.DeadMarks = m_board.MarkedPointsText(ownDeadMark());
    if (!info.DeadMarks.isEmpty())
        m_board.ClearMarks(kMarkDead);
    markPoints(dead.points, CountResult::DeadMarkKindOf(dead.colour));
    // Finishing before the outcome arrives reads the own marks off the board.
    markPoints(CountResult::PointsOfMarks(info.DeadMarks), ownDeadMark());
}

void GameCounting::RestoreOwnDeadMarks()
{
    m_board.ClearMarks(kMarkDead);
    markPoints(CountResult::PointsOfMarks(m_room.Info.DeadMarks), ownDeadMark());
}

bool GameCounting::ReceiveDeadStonesResult(const RoomMessages::DeadStonesResult& dead)
{
    TCurRoomInfo& info = m_room.Info;
    m_flags.DeadStonesReceived = true;
    if (!dead.yes)
        return false;
    info.RoomState = RoomStates::Counting;
    markPoints(dead.points, CountResult::DeadMarkKindOf(dead.colour));
    if (!info.DeadMarks.isEmpty()) {
        markPoints(CountResult::PointsOfMarks(info.DeadMarks), ownDeadMark());
        // Dropped once drawn, so a later result does not put these marks back; a refusal has
        // returned above and keeps them.
        info.DeadMarks.clear();
    }
    return true;
}

void GameCounting::RestoreOwnSeki()
{
    m_board.ClearMarks(kMarkArea);
    markSeki(CountResult::PointsOfMarks(m_room.Info.SekiMarks));
}

bool GameCounting::ReceiveSekiResult(const RoomMessages::SekiResult& seki)
{
    TCurRoomInfo& info = m_room.Info;
    if (!seki.yes)
        return false;
    info.RoomState = RoomStates::Counting;
    markSeki(seki.points);
    if (!info.SekiMarks.isEmpty())
        markSeki(CountResult::PointsOfMarks(info.SekiMarks));
    info.SekiMarks.clear();
    return true;
}

void GameCounting::ReceiveFigures(const RoomMessages::CountFigures& figures)
{
    m_room.Info.Result = figures.result;
    drawGrid(figures.grid, false);
}

bool GameCounting::ReceiveFiguresResult(const RoomMessages::CountFiguresResult& result)
{
    // Both flags fall on a refusal too, so that FinishMarking can run again in the new marking.
    ClearFlags();
    if (!result.yes)
        return false;
    // A player keeps the result stored by ReceiveFigures; for an observer it is taken from this
    // message, before End reads it below.
    if (!m_room.IsPlayer()) {
        m_room.Info.Result = result.result;
        drawGrid(result.grid, false);
    }
    End(m_room.Info.Result);
    return true;
}

void GameCounting::ClearMarks()
{
    m_board.ClearMarks(kMarkDead);
    m_board.ClearMarks(kMarkSeki);
}

void GameCounting::ReceiveEngineOutcome(const RoomMessages::EngineCountOutcome& outcome)
{
    m_room.Info.Result = outcome.result;
    DrawEngineGrid(outcome.grid);
    End(outcome.result);
}

void GameCounting::DrawEngineGrid(const QString& grid)
{
    drawGrid(grid, true);
}

void GameCounting::End(const QString& result)
{
    m_room.Info.RoomState = RoomStates::Over;
    m_room.Info.Result = result;
    m_flags.TeachingRatingDue = true;
}

void GameCounting::ClearFlags()
{
    m_flags.DeadStonesReceived = false;
    m_flags.MarkingFinished = false;
}

GameCounting::Finish GameCounting::FinishMarking()
{
    Finish out;
    if (m_flags.MarkingFinished) {
        out.already = true;
        return out;
    }
    m_flags.MarkingFinished = true;
    TCurRoomInfo& info = m_room.Info;
    // Seki points are gathered only after the other side's dead stones came in; finishing first
    // leaves sekiTail empty and SekiMarks as it was.
    if (m_flags.DeadStonesReceived) {
        info.SekiMarks = m_board.MarkedPointsText(kMarkSeki);
        if (!info.SekiMarks.isEmpty())
            out.sekiTail = CountResult::SekiTail(info.SekiMarks);
    }
    // Unlike the seki tail, the dead tail is built even when no stone is marked.
    info.DeadMarks = m_board.MarkedPointsText(ownDeadMark());
    out.deadTail = CountResult::DeadStonesTail(info.DeadMarks);
    return out;
}

QStringList GameCounting::OwnMarksTails() const
{
    return {RoomPlay::DeadMarksTail(m_board.MarkedPointsText(ownDeadMark())),
            RoomPlay::SekiMarksTail(m_board.MarkedPointsText(kMarkSeki))};
}
