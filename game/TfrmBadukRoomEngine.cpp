#include "Fields.h"
#include "Sites.h"
#include "TfrmBadukRoom.h"
#include "dispatch/Halls.h"
#include "engine/TAR.h"
#include "model/EngineTurn.h"
#include "net/FrameWriter.h"
#include "protocol/BuildersRoom.h"
#include "session/TMyInfo.h"

#include <QTimer>

namespace {

constexpr int kEngineMoveWaitMs = 500;
const EngineOptions* g_engineOptions = nullptr;

QString EngineFailureText()
{
    return QStringLiteral("인공지능대국 실패");
}

} // namespace

void TfrmBadukRoom::UseEngineOptions(const EngineOptions* options)
{
    g_engineOptions = options;
}

void TfrmBadukRoom::setUpEngine()
{
    m_tmEngineMove = new QTimer(this);
    m_tmEngineMove->setObjectName(QStringLiteral("tmEngineMove"));
    m_tmEngineMove->setSingleShot(true);
    m_tmEngineMove->setInterval(kEngineMoveWaitMs);
    connect(m_tmEngineMove, &QTimer::timeout, this, &TfrmBadukRoom::engineTurn);
    m_tmEngineWait = new QTimer(this);
    m_tmEngineWait->setObjectName(QStringLiteral("tmEngineWait"));
    m_tmEngineWait->setSingleShot(true);
    connect(m_tmEngineWait, &QTimer::timeout, this, &TfrmBadukRoom::finishEngineTurn);
}

EngineRoomRecord TfrmBadukRoom::engineRoomRecord() const
{
    const TCurRoomInfo& info = m_room.Info;
    EngineRoomRecord record;
    record.Channel = info.Channel;
    record.Kind = info.Kind;
    record.RoomNo = info.RoomNo;
    record.OwnRole = info.OwnRole;
    record.ToMove = info.ToMove;
    record.ByoSeconds = info.ByoSeconds;
    record.BlackTimeLeft = info.Black.TimeLeft;
    record.BlackPeriodsLeft = info.Black.PeriodsLeft;
    record.WhiteTimeLeft = info.White.TimeLeft;
    record.WhitePeriodsLeft = info.White.PeriodsLeft;
    return record;
}

void TfrmBadukRoom::startRoomEngine(const QList<RoomStone>& handicapStones)
{
    if (!m_edition.engine)
        return;
    m_tmEngineMove->stop();
    m_tmEngineWait->stop();
    CreateEngineGame([this] { return engineRoomRecord(); },
                     g_engineOptions ? *g_engineOptions : EngineOptions{});
    m_engine = EngineGame;
    connect(EngineGame, &TAR::EngineFailed, this, &TfrmBadukRoom::engineFailed);
    for (const RoomStone& s : handicapStones)
        EngineGame->PlaceStone(s.row, s.column, s.number, s.colour);
}

void TfrmBadukRoom::freeRoomEngine()
{
    // Another room may have taken the one engine over; that one is not ours to free.
    if (m_engine && m_engine == EngineGame)
        FreeEngineGame();
    m_engine = nullptr;
}

void TfrmBadukRoom::engineFailed()
{
    if (m_engineFailureShown)
        return;
    m_engineFailureShown = true;
    // Shown after the engine's own handling has returned, as the box waits for the member.
    QTimer::singleShot(0, this, [] { Halls::ShowPlainMessage(EngineFailureText()); });
}

void TfrmBadukRoom::restartEngineFromRecord()
{
    if (!m_engine || m_engine != EngineGame)
        return;
    EngineGame->StartEngine();
    EngineGame->MoveCount = 0;
    const TMoveList& moves = m_room.Moves;
    for (int entry = 1; entry <= moves.Count && TMoveList::ValidEntry(entry); ++entry)
        EngineGame->PlaceStone(moves.Y[entry], moves.X[entry], entry, moves.Color[entry]);
}

int TfrmBadukRoom::engineSeat() const
{
    return m_engine && m_engine == EngineGame ? m_room.Info.OwnRole : 0;
}

bool TfrmBadukRoom::engineMovedLast() const
{
    const int seat = engineSeat();
    const TMoveList& moves = m_room.Moves;
    if (seat == RoomRoles::Observer || !TMoveList::ValidEntry(moves.Count))
        return false;
    return moves.Color[moves.Count] == (seat == RoomRoles::Black ? kSgfBlack : kSgfWhite);
}

void TfrmBadukRoom::pauseEngine()
{
    if (engineSeat() != 0)
        EngineGame->SetPaused(true);
}

void TfrmBadukRoom::resumeEngine()
{
    if (engineSeat() == 0)
        return;
    EngineGame->SetPaused(false);
    playEngineMoveIfDue();
}

bool TfrmBadukRoom::engineDue() const
{
    const int state = m_room.Info.RoomState;
    return engineSeat() != 0 && m_room.Info.ToMove == engineSeat() && state != RoomStates::Over &&
           state != RoomStates::Counting && state != RoomStates::Review;
}

void TfrmBadukRoom::playEngineMoveIfDue()
{
    if (engineDue())
        EngineGame->PlayEngineMove();
}

void TfrmBadukRoom::engineAfterMoveList(const QList<RoomStone>& listed)
{
    if (engineSeat() == 0)
        return;
    // A list asked for again after a re-entry repeats moves the engine has already played.
    if (EngineGame->MoveCount > m_room.Moves.HandicapCount) {
        restartEngineFromRecord();
    } else {
        for (const RoomStone& s : listed)
            EngineGame->PlaceStone(s.row, s.column, s.number, s.colour);
    }
}

void TfrmBadukRoom::engineAfterMove(const RoomStone& stone)
{
    if (engineSeat() == 0)
        return;
    EngineGame->PlaceStone(stone.row, stone.column, stone.number, stone.colour);
    if (engineDue())
        m_tmEngineMove->start();
}

void TfrmBadukRoom::engineTurn()
{
    if (!engineDue())
        return;
    const int moveNo = m_room.Info.MoveNo;
    const EngineTurn turn = PlanEngineTurn(moveNo, RandomFrom1(30));
    if (!turn.greetingKind.isEmpty())
        sendGreetingMacro(turn.greetingKind, turn.greetingMacro);
    if (turn.extraWaitMs > 0) {
        m_tmEngineWait->start(turn.extraWaitMs);
        return;
    }
    finishEngineTurn();
}

void TfrmBadukRoom::sendGreetingMacro(const QString& lineKind, int macro)
{
    // An empty macro would show every member of the room the engine's name and nothing.
    const QString text = BodyText::FreeText(MyInfo.GreetingMacros[macro]);
    if (text.trimmed().isEmpty())
        return;
    SendRoomChat(kind(), m_room.Info.Channel, m_room.Info.RoomNo, lineKind + text);
}

void TfrmBadukRoom::finishEngineTurn()
{
    if (!engineDue())
        return;
    EngineGame->PlayEngineMove();
    if (EngineReminderDue(m_room.Moves.Count))
        SendRoomChat(kind(), m_room.Info.Channel, m_room.Info.RoomNo, QStringLiteral("23"));
}
