#pragma once

#include "ProgramInput.h"
#include "UpdateFiles.h"
#include "UpdaterSettings.h"
#include "UpdaterTexts.h"

#include <QString>

// What the window shows of a run. Called on the thread that runs it.
class UpdaterEvents
{
public:
    virtual ~UpdaterEvents() = default;
    virtual void SetStatus(const QString& status) = 0;
    virtual void ClearLog() = 0;
    virtual void AddLog(const QString& line) = 0;
    virtual void Percent(int filePercent, int totalPercent) = 0;
    virtual void Busy(bool busy) = 0;
    // A message box with an OK button; returns once it was closed.
    virtual void ShowBox(const QString& text, const QString& caption) = 0;
};

// The updater's run: an install that a stopped run left is rolled back
// first; then every newer update package of the version list (from the
// launcher's download folder, where it is deleted once handled), then,
// with the avatar flag, every avatar package, each checked against the list's
// [INTEGRITY] entry (size and SHA-256; a package without one is refused) and
// installed whole or not at all; the marked libraries registered; the client
// started again when nothing failed, its password on standard input; the
// version list deleted at the end.
//
// A library is registered by loading it and calling its exported
// "DllRegisterServer" without arguments; 0 is success. That is all a
// registration is here, on every platform: a library that can't be loaded or
// lacks the export fails it.
class UpdaterRun
{
public:
    enum class Outcome
    {
        Nothing,       // empty command line
        ClientStarted, // every package installed, the client started again
        Failed,        // a package or a registration failed, or the client did not start
    };

    UpdaterRun(const UpdaterJob& job, const UpdaterSettings& settings, const UpdaterTexts& texts,
               const QString& programFolder, UpdaterEvents& events);

    // Starts the client; tests replace it.
    void setClientStarter(InputProgramStarter starter) { m_startClient = std::move(starter); }

    Outcome Run();

private:
    void handle(const VersionEntry& entry, const VersionList& list);
    void fail();
    bool registerLibrary(const QString& library);
    bool startClient();

    UpdaterJob m_job;
    UpdaterSettings m_settings;
    UpdaterTexts m_texts;
    QString m_folder; // with a trailing '/'
    UpdaterEvents& m_events;
    InputProgramStarter m_startClient;
    bool m_error = false;
};
