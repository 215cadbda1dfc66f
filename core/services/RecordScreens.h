#pragma once

#include <QString>

// The record library and the record viewer, as the main menu, the hall
// frames and the member services open them. The default does nothing.
class RecordScreens
{
public:
    virtual ~RecordScreens() = default;
    virtual void ShowRecordLibrary() {}
    // Empties the record library's list before its screen is shown.
    virtual void ClearRecordLibraryList() {}
    // The record panel with a member's records.
    virtual void ShowUserGibo(const QString& userId) { Q_UNUSED(userId); }
    // A record viewer for the file, not modal.
    virtual void OpenRecordViewer(const QString& caption, const QString& fileName)
    {
        Q_UNUSED(caption);
        Q_UNUSED(fileName);
    }
};
