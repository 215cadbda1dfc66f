#pragma once

#include <QString>

class QWidget;

// The open and save dialogs of record files. The default service shows the
// file dialog; tests install one that answers with file names, so no test
// waits on a dialog of the platform.
class FileChooserService
{
public:
    virtual ~FileChooserService() = default;
    // An existing file, the dialog starting in folder; empty when cancelled.
    virtual QString ChooseOpenFile(QWidget* parent, const QString& folder, const QString& filter);
    // Where to save, the dialog starting in folder with the proposed base
    // name; suffix is added to a name typed without one. Empty when cancelled.
    virtual QString ChooseSaveFile(QWidget* parent, const QString& folder,
                                   const QString& proposedName, const QString& filter,
                                   const QString& suffix);
};

// Not owned; nullptr puts the file dialogs back.
void SetFileChooserService(FileChooserService* service);
FileChooserService& CurrentFileChooserService();
