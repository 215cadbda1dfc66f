#include "ReviewWindows.h"

#include "TfrmGibo.h"
#include "TfrmGiboData.h"
#include "TfrmViewBadukRoom.h"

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

void ReviewWindows::OpenRecordViewer(const QString& caption, const QString& fileName)
{
    auto* viewer = new TfrmGiboData;
    const RecordRefusal refusal = viewer->LoadGiboFile(fileName);
    if (refusal != RecordRefusal::None) {
        delete viewer;
        return;
    }
    viewer->setWindowTitle(caption);
    viewer->show();
    viewer->raise();
}
