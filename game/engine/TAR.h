#pragma once

#include "engine/QuibEngine.h"
#include "records/GameRecordText.h"

#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <functional>

struct ClientState;

// What the engine layer reads of its game room: where its messages go, the
// seats and the clocks of the engine's move.
struct EngineRoomRecord
{
    int Channel = 0;
    int Kind = 0;
    int RoomNo = 0;
    int OwnRole = 0; // the engine's seat: 1 black, 2 white
    int ToMove = 0;  // 1 black, 2 white
    int ByoSeconds = 0;
    int BlackTimeLeft = 0;
    int BlackPeriodsLeft = 0;
    int WhiteTimeLeft = 0;
    int WhitePeriodsLeft = 0;
};

// The engine's copy of the position, first index the column: 0 empty,
// 1 white, 2 black.
using EngineBoard = std::array<std::array<int, kBoardSize>, kBoardSize>;

// Both sides' scores of an area grid over a position and the grid as 361
// digits, column by column: an empty point counts 1 for its owner, a stone
// in the other side's area 2; living stones and neutral points nothing.
struct AreaCount
{
    int White = 0;
    int Black = 0;
    QString Digits;
};
AreaCount CountArea(const AreaGrid& area, const EngineBoard& board);

// The index of a letter "a" to "s"; another letter leaves previous.
int LetterToIndex(QChar letter, int previous);
// True when every point of the marks (two letters each) lies in the
// opponent's area and holds a stone of the engine's colour; marks of odd
// length are refused.
bool DeadStonesInArea(const QString& marks, const AreaGrid& area, const EngineBoard& board,
                      int engineColour);

// The layer between a game room (or the estimate) and the engine: keeps the
// engine's copy of the position, turns the engine's answers into the room's
// messages and drops every answer that a restart, an undo or a pause has
// overtaken.
class TAR : public QObject
{
    Q_OBJECT
public:
    // Reads the room's record as it stands when an answer arrives.
    using RoomSource = std::function<EngineRoomRecord()>;

    explicit TAR(ClientState& state, RoomSource room, const EngineOptions& options = {},
                 QObject* parent = nullptr);
    ~TAR() override;

    bool Paused() const { return m_paused; }
    // Setting it drops an engine move still being thought about.
    void SetPaused(bool paused);

    int EngineColor = kEngineBlack;
    int MoveCount = 0;
    EngineBoard Board{};

    // A fresh engine on an empty board, playing the colour opposite the
    // room's own seat; whatever the previous engine still owed is dropped.
    void StartEngine();
    // One stone or pass (20 in row or column) of colour 2 black or 4 white.
    void PlaceStone(int row, int column, int moveNumber, int colour);
    // Asks for the engine's move and sends it when it arrives, unless the
    // game was paused or restarted meanwhile or it is not the engine's turn.
    void PlayEngineMove();
    // Sends the count of the area grid to the room.
    void SendAreaCount();
    // Answers DeadStonesChecked.
    void CheckDeadStones(const QString& marks);
    void SayInRoom(const QString& text);

    // The estimate of a position: an engine of its own replays the moves and
    // AnalysisReady brings "|white|black|digits|". The instance ends itself
    // after the answer or a failure; ending the owner first ends the engine
    // with it and nothing is answered.
    static TAR* AnalyseMoves(ClientState& state, const QList<TSgfMove>& moves, QObject* owner,
                             const EngineOptions& options = {});

    QuibEngine* Engine() const { return m_engine; }

signals:
    // The engine is missing or died; once for the life of this object.
    void EngineFailed();
    void DeadStonesChecked(bool accepted);
    void AnalysisReady(const QString& body);

private:
    void newEngine();
    void playAndSend(EngineMove move, const EngineRoomRecord& record);
    void onFailed(const QString& reason);

    ClientState& m_state;
    RoomSource m_room;
    EngineOptions m_options;
    QuibEngine* m_engine = nullptr;
    bool m_paused = false;
    bool m_movePending = false;
    bool m_failed = false;
    int m_generation = 0;
};

// Accepted dead stones leave the engine's position as it is.
void RemoveDeadStone(int column, int row);
