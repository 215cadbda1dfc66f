#pragma once

#include <QString>

// What a game sends to its room on its own: the own move, the clock's
// reports and the counting marks. The room window gives one that knows the
// room's major and key; tests give a recording one.
class GameSender
{
public:
    virtual ~GameSender() = default;
    virtual void SendMove(const QString& move, const QString& time) = 0;
    // (K,90) with the text of the remaining time.
    virtual void SendRemainingTime(const QString& time) = 0;
    // (K,41) for the own side, 1 black or 2 white.
    virtual void SendTimeLoss(int side) = 0;
    // (K,18) with the tail after the room key.
    virtual void SendCountMarks(const QString& tail) = 0;
};
