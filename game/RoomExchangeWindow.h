#pragma once

#include <QString>

class QWidget;
struct TRoomPlayer;

// What the exchange view has the game room window do: its boxes, chat,
// clocks, display and engine, and nothing of its insides.
class RoomExchangeWindow
{
public:
    virtual ~RoomExchangeWindow() = default;

    virtual QWidget* Widget() = 0;
    // A box over the board; true only when a question was answered Yes.
    virtual bool askOverBoard(const QString& text, int kind, int buttons, int seconds) = 0;
    // Where the room's boxes stand: the window's right edge, above its greeting panel.
    virtual int messageRight() const = 0;
    virtual int messageTop() const = 0;
    virtual void addChatLine(const QString& line) = 0;
    virtual void showSeatLine(const TRoomPlayer& player, const QString& said) = 0;
    virtual void sendGreetingMacro(const QString& lineKind, int macro) = 0;
    virtual void StartClock() = 0;
    virtual void stopClocks() = 0;
    virtual void RefreshRoomDisplay(bool withButtons) = 0;
    virtual void resetNumberToggle() = 0;
    // The widget's display as a cleared board leaves it, in a mode and for a colour.
    virtual void showClearedBoard(int gameMode, int userColour) = 0;
    virtual void LeaveRoom() = 0;
    virtual bool OfferJumpChance(int winner) = 0;
    virtual void restartEngineFromRecord() = 0;
    virtual void pauseEngine() = 0;
    virtual void resumeEngine() = 0;
    virtual bool engineMovedLast() const = 0;
    virtual bool registerRoom() = 0;
};
