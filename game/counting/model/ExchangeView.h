#pragma once

#include "model/RoomBox.h"

// What an exchange of the game room (counting, the requests) has the window
// show. The window keeps the widgets; the exchange decides when and what.
class ExchangeView
{
public:
    // Board modes and counting modes that stay as they are.
    static constexpr int kKeep = 0;

    virtual ~ExchangeView() = default;
    virtual RoomMember Member() const = 0;
    // Shows the box; true only when a question was answered Yes.
    virtual bool Show(const RoomBox& box) = 0;
    // A line of the catalogue's text2 in the room's chat.
    virtual void AddChatLine(int text2) = 0;
    // Both clocks stopped and the large countdowns hidden, then the clock
    // of the side to move running.
    virtual void RunClock() = 0;
    virtual void StopClocks() = 0;
    // The board's game mode and counting mode (kKeep leaves one); the move
    // numbers switched off when asked.
    virtual void SetBoardMode(int gameMode, int countingMode, bool numbersOff) = 0;
    // The room display with its button rows.
    virtual void Refresh() = 0;
    // The text of the result label, which the white player sends to the room.
    virtual QString ResultLabel() const = 0;
    // The window closes through its ordinary close.
    virtual void CloseWindow() = 0;
    // The counting's 60-second marking time.
    virtual void RunMarkingTimer(bool run) = 0;
    // The engine editions' engine started again from the record.
    virtual void RestartEngine() = 0;
    virtual void ShowMembersOnlyNotice() = 0;
};
