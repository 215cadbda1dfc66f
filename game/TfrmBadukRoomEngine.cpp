/*
 * Creates the room's engine objects and passes the window's engine calls on to m_engineTurns,
 * which carries them out. setUpEngine has to come first, because the forwarding methods use that
 * pointer unchecked.
 */
#include "Fields.h"
#include "RoomEngine.h"
#include "TfrmBadukRoom.h"
#include "model/EngineTurns.h"
#include "services/MainScreen.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"

#include <QTimer>

namespace {

QString EngineFailureText()
{
    return QStringLiteral("인공지능대국 실패");
}

} // namespace

// Goes to the RoomEngine class and not to this room's object, so it does not depend on setUpEngine
// having run.
void TfrmBadukRoom::UseEngineOptions(const EngineOptions* options)
{
    RoomEngine::UseOptions(options);
}

void TfrmBadukRoom::setUpEngine()
{
    m_roomEngine = new RoomEngine(m_state, m_engine, *m_game, this);
    EngineTurns::Room room;
    room.sendChat = [this](const QString& line) { m_exchangeFrames.SendRoomChat(line); };
    // Holds a reference to the member's data, so a macro changed later is picked up at the next
    // call.
    room.macro = [&member = m_state.MyInfo](int n) { return member.GreetingMacros[n]; };
    room.draw = [] { return RandomFrom1(30); };
    m_engineTurns = new EngineTurns(*m_game, *m_roomEngine, m_edition, room, this);
    // A failure travels from the engine to EngineTurns, whose own signal then leads to the message
    // box.
    connect(m_roomEngine, &RoomEngine::failed, m_engineTurns, &EngineTurns::EngineFailed);
    // Shown after the engine's own handling has returned, as the box waits for the member.
    connect(m_engineTurns, &EngineTurns::failed, this, [this] {
        // The window is the timer's context, so the message is dropped if the window is destroyed
        // first.
        QTimer::singleShot(
            0, this, [] { Services::Get<MainScreen>().ShowPlainMessage(EngineFailureText()); });
    });
}

void TfrmBadukRoom::startRoomEngine(const QList<RoomStone>& handicapStones)
{
    m_engineTurns->Start(handicapStones);
}

void TfrmBadukRoom::freeRoomEngine()
{
    m_engineTurns->Free();
}

void TfrmBadukRoom::restartEngineFromRecord()
{
    m_engineTurns->Restart();
}

int TfrmBadukRoom::engineSeat() const
{
    return m_engineTurns->Seat();
}

bool TfrmBadukRoom::engineMovedLast() const
{
    return m_engineTurns->MovedLast();
}

void TfrmBadukRoom::pauseEngine()
{
    m_engineTurns->Pause();
}

void TfrmBadukRoom::resumeEngine()
{
    m_engineTurns->Resume();
}

void TfrmBadukRoom::playEngineMoveIfDue()
{
    m_engineTurns->PlayIfDue();
}

void TfrmBadukRoom::engineAfterMoveList(const QList<RoomStone>& listed)
{
    m_engineTurns->MovesListed(listed);
}

void TfrmBadukRoom::engineAfterMove(const RoomStone& stone)
{
    m_engineTurns->MovePlayed(stone);
}

void TfrmBadukRoom::sendGreetingMacro(const QString& lineKind, int macro)
{
    m_engineTurns->SendGreeting(lineKind, macro);
}
