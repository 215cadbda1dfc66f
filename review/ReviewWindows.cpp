#include "ReviewWindows.h"

#include "TfrmGibo.h"
#include "TfrmViewBadukRoom.h"
#include "TfrmVoiceTeachRoom.h"
#include "dispatch/WindowRegistry.h"

ReviewWindows::ReviewWindows(TfrmGibo* recordLibrary) : m_recordLibrary(recordLibrary) {}

TfrmGibo* ReviewWindows::RecordLibrary() const
{
    return m_recordLibrary;
}

qint32 ReviewWindows::ObservationWindow() const
{
    return m_observation ? m_observation->Handle() : 0;
}

TfrmViewBadukRoom* ReviewWindows::ObservationRoom() const
{
    return m_observation;
}

void ReviewWindows::OpenObservationWindow()
{
    if (!m_observation) {
        m_observation = new TfrmViewBadukRoom;
        m_observation->InitRoom();
    }
    m_observation->show();
    m_observation->raise();
}

RoomWindow* ReviewWindows::CreateVoiceLectureRoom(const RoomOpening& room)
{
    m_lecture = new TfrmVoiceTeachRoom(room);
    return m_lecture;
}

qint32 ReviewWindows::VoiceLectureWindow() const
{
    return m_lecture ? Windows().HandleOf(m_lecture) : 0;
}

TfrmVoiceTeachRoom* ReviewWindows::VoiceLectureRoom() const
{
    return m_lecture;
}
