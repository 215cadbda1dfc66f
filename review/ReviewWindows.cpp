#include "ReviewWindows.h"

#include "TfrmAlone.h"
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

void ReviewWindows::RunTryOutBoard(int left, int top, int width, int height)
{
    TfrmAlone board;
    board.setGeometry(left, top, width, height);
    board.ClearBoard();
    board.exec();
}

void ReviewWindows::ShowTryOutBoard(const TryOutBoardSetup& setup)
{
    if (!m_tryOut) {
        m_tryOut = new TfrmAlone;
        m_tryOut->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(m_tryOut, &QDialog::finished, m_tryOut, &QObject::deleteLater);
        m_tryOut->Open(setup);
    }
    m_tryOut->show();
    m_tryOut->raise();
}

TfrmAlone* ReviewWindows::TryOutBoard() const
{
    return m_tryOut;
}
