#pragma once

#include "model/ExchangeView.h"

#include <optional>

// What the requests between the players have the window show.
class RequestView : public ExchangeView
{
public:
    // The pause-length dialog; the chosen item, none when cancelled.
    virtual std::optional<int> ChoosePauseLength() = 0;
    // The room display of a paused game.
    virtual void ShowPaused() = 0;
    // The pause's one-second timer and its countdown label.
    virtual void RunPauseTimer(bool run) = 0;
    virtual void StartPauseCountdown() = 0;
    virtual void ShowPauseRemaining(const QString& remaining) = 0;
    virtual void EndPauseCountdown() = 0;
    // The board cleared for play again, keeping the member's colour.
    virtual void ClearBoardForPlay() = 0;
    // The engine editions' engine: its pause, and whether the record's last
    // entry is its own stone.
    virtual void PauseEngine() = 0;
    virtual void ResumeEngine() = 0;
    virtual bool EngineMovedLast() const = 0;
};
