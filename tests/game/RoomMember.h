/*
 * Acts as a second client at the loopback server, with its own connection, room record, clock and
 * board. Frames of major 5 that arrive are decoded and read, moves and time losses go to the play
 * model, and accepted stones go on to the board, which SameBoards can then compare with another
 * one. Join has to succeed before Send is of use.
 */
#pragma once

#include "Codec.h"
#include "FakeTicker.h"
#include "HallServer.h"
#include "TPlomarc.h"
#include "TestServer.h"
#include "model/GameBoard.h"
#include "model/GameClock.h"
#include "model/RoomMessages.h"
#include "model/RoomPlay.h"
#include "net/Frame.h"
#include "net/TComm.h"

#include <QTest>

// What the game-room tests over the loopback server share: a second member
// on a socket of its own.

inline constexpr int kMainTime = 1800;

// A second member on a socket of its own: it plays or watches through the
// same play model and board the window uses.
struct Member
{
    // The handler below takes in only moves and time losses, so the names, starting times and
    // playing state have to be filled in by hand.
    explicit Member(int role)
    {
        room.Info.MainTime = kMainTime;
        room.Info.ByoCount = 3;
        room.Info.ByoSeconds = 30;
        room.Info.OwnRole = role;
        room.Info.RoomState = RoomStates::Playing;
        room.Info.Black.Nick = room.Info.Black.Id = "kim";
        room.Info.White.Nick = room.Info.White.Id = "gote";
        for (TRoomPlayer* p : {&room.Info.Black, &room.Info.White}) {
            p->TimeLeft = kMainTime;
            p->PeriodSeconds = 30;
            p->PeriodsLeft = 3;
        }
        room.Moves.Reset(0);
        board.ShowBoard(&game);
        QObject::connect(&comm, &TComm::OnUrlRR, [this](PRRUrl url) {
            if (url->Major != 5)
                return;
            const std::optional<RoomMessages::Received> in =
                RoomMessages::Read(url->Minor, Codec::Decode(url->Body));
            if (!in)
                return;
            if (const auto* move = std::get_if<RoomMessages::Move>(&in->message)) {
                const RoomPlay::MoveOutcome out = play.ReceiveMove(*move);
                // The stone comes from the outcome rather than the message, and a move the play
                // model turns down leaves the board as it was.
                if (out.accepted)
                    game.PlaceStone(out.stone.row, out.stone.column, out.stone.number,
                                    out.stone.colour);
            } else if (const auto* loss = std::get_if<RoomMessages::TimeLoss>(&in->message)) {
                play.ReceiveTimeLoss(*loss);
                resultLine = ResultText(room.Info.Result);
            }
        });
    }
    bool Join(TestServer& server, const QString& id)
    {
        if (!server.connectClient(comm))
            return false;
        // The room entry follows the login without waiting for a reply, so true means only that
        // both frames were handed over, not that the server let the member in.
        comm.Send(Frame::Build(0, 1, 1, 1, ("|" + id + "|secret|").toUtf8()));
        comm.Send(Frame::Build(0, 5, 8, 1, "|1|30||"));
        return true;
    }
    void Send(int minor, const QString& body)
    {
        comm.Send(Frame::Build(30, 5, minor, 1, body.toUtf8()));
    }

    TComm comm;
    // Source, room and clock stand before what is built from them: the clock needs the source, and
    // play needs the room and the clock.
    FakeSource source;
    RoomRecord room;
    GameClock clock{source};
    RoomPlay play{room, clock};
    GameBoard game;
    TPlomarc board;
    QString resultLine;
};

inline bool SameBoards(const TPlomarc& a, const TPlomarc& b)
{
    for (int row = 0; row < 19; ++row)
        for (int col = 0; col < 19; ++col)
            if (a.Position().At({row, col}) != b.Position().At({row, col}))
                return false;
    return true;
}
