#pragma once

#include "model/BoardTypes.h"
#include "session/DeploySettings.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class GtpClient;

// A move as the engine layer passes it: low byte the column, high byte the
// row, both 0 to 18; 32 in a byte is a pass.
using EngineMove = quint16;
inline constexpr int kEnginePassByte = 32;
inline constexpr EngineMove kEnginePass = kEnginePassByte | (kEnginePassByte << 8);

inline constexpr EngineMove MakeEngineMove(int column, int row)
{
    return EngineMove((column & 0xff) | ((row & 0xff) << 8));
}
inline constexpr int EngineMoveColumn(EngineMove move)
{
    return move & 0xff;
}
inline constexpr int EngineMoveRow(EngineMove move)
{
    return move >> 8;
}
inline constexpr bool IsEnginePass(EngineMove move)
{
    return EngineMoveColumn(move) == kEnginePassByte || EngineMoveRow(move) == kEnginePassByte;
}

// The engine's colours: 1 white, 2 black.
inline constexpr int kEngineWhite = 1;
inline constexpr int kEngineBlack = 2;

// Each point's owner, column x 19 + row: 0 neutral, 1 white, 2 black.
using AreaGrid = std::array<quint8, kBoardPoints>;

struct EngineOptions
{
    QString Program = DeploySettings().EngineProgram;
    std::optional<int> Seed; // a fixed random seed makes the engine's play repeatable
    int CommandTimeoutMs = 30000;
    int MoveTimeoutMs = 120000;
    // The exact count of a position still in play can take minutes; past
    // this the area comes from the engine's influence estimate, and a fresh
    // engine takes over the position so the game need not wait for it.
    int ExactAreaTimeoutMs = 15000;
    // A room's count waits no longer than this for the exact status: the
    // opponent waits for the answer, which then comes from the estimate.
    int CountTimeoutMs = 3000;
};

// GTP text of a point ("D4"), "pass" for a pass; and back.
QString GtpVertex(EngineMove move);
std::optional<EngineMove> ParseGtpVertex(const QString& text);
// The engine's owner grid from "initial_influence ... territory_value": 19
// lines top row first, positive values white's; stones keep their own
// colour's area unless the other side holds the point.
std::optional<AreaGrid> AreaFromInfluence(const QString& text,
                                          const std::array<Stone, kBoardPoints>& stones);

// The engine behind the engine layer: a GNU Go child process spoken to in
// GTP. Every call is queued and answers later through its callback, in the
// order of the calls; a failure of the engine is reported once by Failed and
// answers nothing after it.
class QuibEngine : public QObject
{
    Q_OBJECT
public:
    using PlaceDone = std::function<void(bool accepted, const QList<EngineMove>& captured)>;
    using MoveDone = std::function<void(EngineMove move)>;
    using AreaDone = std::function<void(const AreaGrid& area, bool exact)>;

    explicit QuibEngine(const EngineOptions& options, QObject* parent = nullptr);
    ~QuibEngine() override;

    // Starts the engine; Ready when it answers, Failed when it can't be had.
    void QE_CreateEngine();
    // An empty 19 x 19 board with the engine playing this colour; mode 3 is
    // the weakest play, 2 stronger, 0 an engine for estimates only.
    void QE_Initialize(int colour, int mode);
    // Plays a stone or pass for the colour and reports the opponent's stones
    // it took. A refused move (the point taken) captures nothing.
    void QE_PlaceStone(EngineMove move, int colour, PlaceDone done = {});
    // The engine's choice for its colour's next move, not played.
    void QE_FindMove(int moveCount, MoveDone done);
    // Who owns each point now: the engine's exact status when it answers in
    // time (exactTimeoutMs, 0 for the options' ExactAreaTimeoutMs), else its
    // influence estimate, which is read first.
    void QE_AreaGridRead(AreaDone done, int exactTimeoutMs = 0);

    qint64 ProcessId() const;

signals:
    void Ready();
    void Failed(const QString& reason);

private:
    void send(const QString& command, std::function<void(const QString&)> done);
    void sendChecked(const QString& command, std::function<void(bool ok, const QString&)> done);
    void fail(const QString& reason);
    void newClient();
    void startProcess();
    // A fresh process on the same position, given the commands not yet
    // written but the first dropLeading of them.
    void replaceProcess(int dropLeading);

    EngineOptions m_options;
    GtpClient* m_gtp = nullptr;
    QStringList m_history; // the commands that built the position
    int m_colour = kEngineBlack;
    int m_lastMover = 0;
    bool m_started = false;
    bool m_failed = false;
};
