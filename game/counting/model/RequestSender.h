#pragma once

#include <QString>

// What the requests between the players send to the room; the window gives
// one over the core's builders, tests a recording one.
class RequestSender
{
public:
    virtual ~RequestSender() = default;
    virtual void SendUndoRequest() = 0;
    // The undo's answer goes to the room its question names.
    virtual void SendUndoAnswer(int room, int answer) = 0;
    virtual void SendPauseRequest(int seconds) = 0;
    virtual void SendPauseAnswer(int seconds, int answer) = 0;
    virtual void SendResumeRequest() = 0;
    virtual void SendResumeAnswer(int answer) = 0;
    virtual void SendCancelGameRequest() = 0;
    virtual void SendCancelGameAnswer(int answer) = 0;
    virtual void SendContinuePlayRequest() = 0;
    virtual void SendContinuePlayAnswer(int answer) = 0;
    virtual void SendResign() = 0;
    // (K,37) after both players passed.
    virtual void SendCountRequest() = 0;
    virtual void SendRoomChat(const QString& text) = 0;
    // (K,20) again: the header, the moves and the room information reloaded.
    virtual void SendGameHeaderRequest() = 0;
    // (K,14) to the member chosen for a new game in this room.
    virtual void SendMatchRequest(const QString& id) = 0;
    // (K,28) and (K,29) with the texts the record pickers made.
    virtual void SendRelayGame(const QString& head, const QString& tail) = 0;
    virtual void SendLoadGibo(const QString& body) = 0;
};
