/*
 * Carries out one update job: undoes an unfinished install, installs the downloaded packages that
 * the version list names as newer, and then starts the client. One error mark links the steps:
 * once a package has failed, later update packages are passed over, avatar packages are still
 * tried and the client is not started. Each package goes through name, version and integrity
 * checks before the installer opens it. Progress and problems go to the events object, which may
 * hold up the run while a box is open.
 */
#include "UpdaterRun.h"

#include "InstallJournal.h"
#include "PackageInstaller.h"
#include "Sites.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

UpdaterRun::UpdaterRun(const UpdaterJob& job, const UpdaterSettings& settings,
                       const UpdaterTexts& texts, const QString& programFolder,
                       UpdaterEvents& events)
    : m_job(job), m_settings(settings), m_texts(texts), m_folder(programFolder), m_events(events),
      m_startClient(StartDetachedWithInputFile)
{
    // Paths are built by joining names straight to the folder, so it must end in a slash.
    if (!m_folder.endsWith(QLatin1Char('/')))
        m_folder += QLatin1Char('/');
}

UpdaterRun::Outcome UpdaterRun::Run()
{
    if (m_job.CommandLine.isEmpty())
        return Outcome::Nothing;
    m_error = false;
    m_events.SetStatus(m_texts.Upgrade);
    m_events.ClearLog();
    m_events.AddLog(m_job.LoggedLine());
    // A run that was stopped halfway leaves the old files in its backup.
    if (InstallJournal::RecoverUnfinishedInstall(m_folder))
        m_events.AddLog(QStringLiteral("An unfinished install was rolled back."));
    // The list is read and later deleted at this path, so its name must not lead out of the
    // folder.
    if (!IsPlainFileName(m_job.VerFile)) {
        m_events.AddLog(QStringLiteral("Refused version list name: ") + m_job.VerFile);
        fail();
        return Outcome::Failed;
    }
    const QString listPath = m_folder + m_job.VerFile;
    const VersionList list(listPath);
    const QList<VersionEntry> entries = list.Entries(m_job.AvatarFlag == QLatin1String("1"));
    for (const VersionEntry& entry : entries) {
        // Avatar packages are handled even after an update package failed.
        if (!m_error || entry.Avatar)
            handle(entry, list);
    }
    // Only the error mark holds the client back: a run that found no package to install still
    // starts it.
    const bool started = !m_error && startClient();
    QFile::remove(listPath);
    // Packages that were not handled stay; an empty folder goes.
    QDir().rmdir(m_folder + PackageDownloadFolder());
    return started ? Outcome::ClientStarted : Outcome::Failed;
}

// Takes one entry from its name to the removal of its package. A return before the integrity check
// leaves the package and the error mark as they were; from that check on, the package is removed
// whether it installs or not.
void UpdaterRun::handle(const VersionEntry& entry, const VersionList& list)
{
    // The launcher fetched nothing else, so anything but a plain name of our
    // folder is no package of ours.
    if (!IsPlainFileName(entry.Package)) {
        m_events.AddLog(QStringLiteral("Refused package name: ") + entry.Package);
        return;
    }
    // The launcher fetched it into the download folder, whatever the name.
    const QString package = m_folder + PackageDownloadFolder() + QLatin1Char('/') + entry.Package;
    // The job's version does not advance as packages go in, so several newer ones are all
    // installed, in the order of the list.
    if (!QFileInfo(package).isFile() || !VersionIsOlder(m_job.Version, entry.Version))
        return;
    const std::optional<FileCheck> check = list.Check(entry.Package);
    // A package without an integrity entry is treated like one that doesn't match.
    if (!check || !VersionList::Matches(*check, package)) {
        m_events.AddLog((check ? QStringLiteral("Size or SHA-256 does not match: ")
                               : QStringLiteral("No integrity entry for ")) +
                        entry.Package);
        fail();
        QFile::remove(package);
        return;
    }
    PackageInstaller installer(m_folder);
    PackageInstaller::Events events;
    events.StartEntry = [this](const QString& name, const QString& method) {
        m_events.AddLog(QStringLiteral("Unzipping ") + name + QStringLiteral(". Method -> ") +
                        method);
    };
    events.Percent = [this](int file, int total) { m_events.Percent(file, total); };
    events.BadCrc = [this](const QString& name, quint32 stored, quint32 computed) {
        m_events.ShowBox(QStringLiteral("Bad CRC for file ") + name, QStringLiteral("CRC Error"));
        m_events.AddLog(QStringLiteral("...Bad CRC for file ") + name);
        m_events.AddLog(QStringLiteral("......Stored CRC is     ") + QString::number(stored));
        m_events.AddLog(QStringLiteral("......Calculated CRC is ") + QString::number(computed));
    };
    events.Skipping = [this](const QString& name, const QString& reason) {
        m_events.AddLog(QStringLiteral("...Skipping file ") + name + QStringLiteral(". Reason: ") +
                        reason);
    };
    installer.setEvents(events);
    // The registry key's name is the edition's site name, whose code page
    // decodes entry names that don't say they are UTF-8.
    if (const int site = GetSiteNumber(m_job.RegistryKey); site > 0)
        installer.setSite(site);
    m_events.Busy(true);
    // In an update package "bin/x.dll" lands as "x.dll" in the program folder; an avatar package
    // keeps its "bin" folder.
    const PackageInstaller::Result result = installer.Install(
        package, entry.Avatar ? PackageInstaller::Layout::Nested : PackageInstaller::Layout::Flat);
    // Sets the progress back for the next package.
    m_events.Percent(0, 0);
    m_events.Busy(false);
    // A package holding only folders also has 0 installed files, and as its entries count, it
    // fails like a refused one.
    if (result.Installed < 1) {
        // An archive without entries gives no report; one that could not be
        // read, or whose entries were refused, fails.
        if (result.Entries > 0 || !result.Error.isEmpty()) {
            if (!result.Error.isEmpty())
                m_events.AddLog(entry.Package + QStringLiteral(": ") + result.Error);
            fail();
        }
    } else {
        m_events.AddLog(QString::number(result.Installed) + QStringLiteral(" Files Unzipped!"));
        // Registration loads the library from the program folder, so it has to wait until the
        // package is installed.
        if (!entry.Avatar && entry.RegisterFlag == QLatin1String("1") &&
            !registerLibrary(entry.Library)) {
            m_events.ShowBox(m_texts.Problem, QStringLiteral("Update"));
            // Set directly and not through fail, which would log that no files were unzipped.
            m_error = true;
        }
    }
    QFile::remove(package);
}

// Only reports and sets the mark; the caller must leave by itself.
void UpdaterRun::fail()
{
    m_events.AddLog(QStringLiteral("No Files Unzipped!"));
    m_events.ShowBox(m_texts.Problem, QStringLiteral("Update"));
    m_error = true;
}

// The name goes through the same test as archive entries, in the nested form, so a library in a
// subfolder such as "sub/x.dll" is allowed.
bool UpdaterRun::registerLibrary(const QString& library)
{
    QString reason;
    const QString target =
        PackageInstaller::TargetName(library, PackageInstaller::Layout::Nested, &reason);
    if (target.isEmpty()) {
        m_events.AddLog(QStringLiteral("Refused library name: ") + library + QStringLiteral(" (") +
                        reason + QLatin1Char(')'));
        return false;
    }
    QLibrary loaded(m_folder + target);
    if (!loaded.load()) {
        m_events.AddLog(loaded.errorString());
        return false;
    }
    using Register = qint32 (*)();
    const auto function = reinterpret_cast<Register>(loaded.resolve("DllRegisterServer"));
    // Only 0 counts as success; a library without this function fails with the same log line as
    // one that returns another value.
    const bool ok = function && function() == 0;
    if (!ok)
        m_events.AddLog(QStringLiteral("Registration failed: ") + target);
    // The function pointer leads into the library, so unloading comes after the call.
    loaded.unload();
    return ok;
}

bool UpdaterRun::startClient()
{
    if (!IsPlainFileName(m_job.ExeName)) {
        m_events.AddLog(QStringLiteral("Refused client program name: ") + m_job.ExeName);
        return false;
    }
    const QString login = ClientLoginString(m_settings.WebHost, m_job.UserId);
    // The login text is the only argument. The password is handed over apart from it, as Latin-1
    // bytes, and so does not stand in the argument list.
    if (StartWithInput(m_folder + m_job.ExeName, {login}, m_job.Password.toLatin1(), m_startClient))
        return true;
    m_events.AddLog(QStringLiteral("The client could not be started: ") + m_job.ExeName);
    m_events.ShowBox(m_texts.Problem, QStringLiteral("Update"));
    return false;
}
