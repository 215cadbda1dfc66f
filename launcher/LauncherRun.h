#pragma once

#include "LauncherSettings.h"
#include "LauncherTexts.h"
#include "ProgramInput.h"
#include "Transfer.h"
#include "UpdateFiles.h"

#include <QString>
#include <optional>

// What the windows show of a run. Called on the thread that runs the job.
class LauncherEvents
{
public:
    virtual ~LauncherEvents() = default;
    virtual void ShowTransferWindow(bool shown) = 0;
    // The transfer window's caption and status text.
    virtual void SetCaption(const QString& caption) = 0;
    virtual void SetStatus(const QString& status) = 0;
    // sub: the transfer window, else the main window.
    virtual void AddLog(bool sub, const QString& line) = 0;
    // maximum -1 while the size is unknown; the status bar text of the window.
    virtual void Progress(bool sub, qint64 maximum, qint64 position, const QString& text) = 0;
};

// The launcher's job, run once: mode "1" fetches the version list, the extra
// file and every newer package into the program folder and starts the
// updater; mode "2" uploads up to two files of the data folder. Blocking, so
// it runs on a worker thread while the windows follow its events.
//
// Every file is fetched into a partial file of the download folder and
// renamed only once the transfer ended well and, for everything but the
// version list itself, its size and SHA-256 match the list's [INTEGRITY]
// entry; a transfer stops as soon as it passes that size (the list, at its
// own bound). The list and the extra file are renamed into the program
// folder, the packages stay in the download folder for the updater. A failed
// transfer removes its partial file and nothing else. A name that is not a
// plain file name or names one of our programs is refused.
// Passwords are texts of one Latin-1 character per byte.
class LauncherRun
{
public:
    enum class Outcome
    {
        Ended,          // nothing to do, or the uploads are done
        UpdaterStarted, // mode "1" done
        FolderFailed,   // the program folder can't be written
        ListFailed,     // the version list was not fetched
        FileFailed,     // the extra file or a package was not fetched
        UpdaterFailed,  // the updater could not be started
    };

    LauncherRun(const LauncherJob& job, const LauncherSettings& settings,
                const LauncherTexts& texts, const QString& programFolder, LauncherEvents& events);

    // Starts the updater; tests replace it.
    void setUpdaterStarter(InputProgramStarter starter) { m_startUpdater = std::move(starter); }

    Outcome Run();
    // The box text for an outcome; empty for none.
    QString OutcomeText(Outcome outcome) const;

    // The steps, for tests.
    Outcome RunUpdate();
    void RunUpload();
    // A file of the update folder; with a list, the file must have its entry
    // there (without, it is the version list itself).
    bool FetchFile(const QString& name, const VersionList* list);
    bool DownloadAll(const VersionList& list);
    bool DownloadFile(const QString& name, const VersionList& list);
    bool UploadFile(const QString& name);

    static QString ProgressText(bool sub, bool http, qint64 maximum, qint64 bytes);

private:
    QString downloads() const; // with a trailing '/'
    bool fetch(bool sub, const QString& name, const QString& target, const VersionList* list,
               bool tryFtp);
    bool tryOne(bool sub, bool http, const QString& name, const QString& partial,
                const QString& target, const std::optional<FileCheck>& check);
    Transfer::Progress progress(bool sub, bool http);

    LauncherJob m_job;
    LauncherSettings m_settings;
    LauncherTexts m_texts;
    QString m_folder; // with a trailing '/'
    LauncherEvents& m_events;
    LauncherRegistryKey m_key;
    Transfer m_transfer;
    InputProgramStarter m_startUpdater;
};
