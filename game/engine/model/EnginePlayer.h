#pragma once

// The engine as a room's turns use it. There is one engine at a time, and
// another room may take it over; Running() says it is still this room's.
class EnginePlayer
{
public:
    virtual ~EnginePlayer() = default;
    // A fresh engine for this room.
    virtual void Start() = 0;
    virtual bool Running() const = 0;
    // The running engine on an empty board with no move counted.
    virtual void Restart() = 0;
    virtual int MoveCount() const = 0;
    // One stone or pass (20 in row or column) of colour 2 black or 4 white.
    virtual void Place(int row, int column, int number, int colour) = 0;
    virtual void SetPaused(bool paused) = 0;
    // Asks for the engine's move, which the engine sends itself.
    virtual void PlayMove() = 0;
    // Ends this room's engine; one another room took over is left alone.
    virtual void Free() = 0;
};
