/*
 * Asks for a file to open or save through a replaceable service whose default runs a QFileDialog.
 * Both choosers set up their dialog and leave the running and the answer to Chosen.
 */
#include "windows/FileChooserService.h"

#include <QDir>
#include <QFileDialog>

namespace {

FileChooserService fileDialogs;
FileChooserService* installed = nullptr;

QString Chosen(QFileDialog& dialog)
{
    // Cancelling and accepting without a file both give an empty string, so callers need one test.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace

QString FileChooserService::ChooseOpenFile(QWidget* parent, const QString& folder,
                                           const QString& filter)
{
    QFileDialog dialog(parent, QString(), folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Chosen(dialog);
}

QString FileChooserService::ChooseSaveFile(QWidget* parent, const QString& folder,
                                           const QString& proposedName, const QString& filter,
                                           const QString& suffix)
{
    // The folder and name are joined into one path, which both opens the folder and fills in the
    // name.
    QFileDialog dialog(parent, QString(), QDir(folder).filePath(proposedName), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    return Chosen(dialog);
}

void SetFileChooserService(FileChooserService* service)
{
    // The service must stay alive until another one or nullptr replaces it.
    installed = service;
}

FileChooserService& CurrentFileChooserService()
{
    return installed ? *installed : fileDialogs;
}
