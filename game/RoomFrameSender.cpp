/*
 * Sends play messages addressed by the kind, channel and room number of the record given to
 * SetRoom; while that pointer is null, each send is silently dropped.
 */
#include "RoomFrameSender.h"

#include "model/RoomRecord.h"
#include "protocol/BuildersPlay.h"

void RoomFrameSender::SendMove(const QString& move, const QString& time)
{
    // The :: reaches the free builder that this method's own name would otherwise hide.
    if (m_room)
        ::SendMove(m_room->Kind, m_room->Channel, m_room->RoomNo, move, time);
}

void RoomFrameSender::SendRemainingTime(const QString& time)
{
    if (m_room)
        ::SendRemainingTime(m_room->Kind, m_room->Channel, m_room->RoomNo, time);
}

void RoomFrameSender::SendTimeLoss(int side)
{
    if (m_room)
        ::SendTimeLoss(m_room->Kind, m_room->Channel, m_room->RoomNo, side);
}

void RoomFrameSender::SendCountMarks(const QString& tail)
{
    if (m_room)
        ::SendCountMarks(m_room->Kind, m_room->Channel, m_room->RoomNo, tail);
}
