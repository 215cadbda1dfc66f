#pragma once

#include "FakeTicker.h"
#include "model/GameSender.h"
#include "model/RoomGame.h"

#include <QStringList>

// One game of room 30 in hall 1 with no window and no socket, for the
// classes that act on a game; what the game sends is listed.
struct GameAlone
{
    class Sender : public GameSender
    {
    public:
        void SendMove(const QString& move, const QString& time) override
        {
            sent << "move " + move + " " + time;
        }
        void SendRemainingTime(const QString& time) override { sent << "time " + time; }
        void SendTimeLoss(int side) override { sent << QStringLiteral("loss %1").arg(side); }
        void SendCountMarks(const QString& tail) override { sent << "marks " + tail; }
        QStringList sent;
    };

    static RoomGame::Setup SetupOf(const QString& ownId)
    {
        RoomGame::Setup s;
        s.hall = 1;
        s.room = 30;
        s.kind = 2;
        s.ownId = ownId;
        return s;
    }

    explicit GameAlone(const QString& ownId = QStringLiteral("kim"))
        : game(SetupOf(ownId), clock, sender)
    {
    }

    TCurRoomInfo& Info() { return game.Record().Info; }

    FakeSource clock;
    Sender sender;
    RoomGame game;
};
