#include "ReviewWindows.h"

#include "TfrmGibo.h"

ReviewWindows::ReviewWindows(TfrmGibo* recordLibrary) : m_recordLibrary(recordLibrary) {}

TfrmGibo* ReviewWindows::RecordLibrary() const
{
    return m_recordLibrary;
}
