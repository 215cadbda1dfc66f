#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QLockFile;

// Installs one zip package into the program folder as one step that either
// happens whole or not at all. Every entry name is checked before anything is
// written; the entries are extracted to a staging folder and read through to
// the end, so a bad CRC is found before any installed file is touched; then,
// under a journal, each file that an entry replaces moves to a backup folder
// and the staged file is renamed in. A failure rolls the moves back, and a
// journal left by a run that was stopped is rolled back by the next one (see
// InstallJournal). An installed file is only ever replaced by rename, never
// written into, so a running program keeps the file it has open. The install
// lock of the folder is held while an install goes on.
class PackageInstaller
{
public:
    // Flat packages land in the program folder itself (each entry's last name
    // component); nested ones keep their folders below it.
    enum class Layout
    {
        Flat,
        Nested
    };

    struct Result
    {
        int Entries = 0;   // entries of the archive, folders included
        int Installed = 0; // files installed; 0 when the package was refused
        QString Error;     // why it was refused; empty when it was not
    };

    // What the installer reports as it goes, for the window and the log.
    struct Events
    {
        std::function<void(const QString& name, const QString& method)> StartEntry;
        std::function<void(int filePercent, int totalPercent)> Percent;
        std::function<void(const QString& name, quint32 stored, quint32 computed)> BadCrc;
        std::function<void(const QString& name, const QString& reason)> Skipping;
    };

    // Limits against a package that would fill the disk.
    static constexpr int MaxEntries = 10000;
    static constexpr qint64 MaxTotalSize = qint64(2) << 30;

    explicit PackageInstaller(const QString& programFolder);
    ~PackageInstaller();

    void setEvents(Events events) { m_events = std::move(events); }
    // The site whose code page decodes entry names that are not marked UTF-8;
    // -1 for the current site.
    void setSite(int site) { m_site = site; }
    // Test hook: the install stops after this many renames as if the process
    // had been killed, leaving its journal behind and holding the install
    // lock until the installer is destroyed or rolls back.
    void setStopAfterRenames(int renames) { m_stopAfterRenames = renames; }

    Result Install(const QString& archivePath, Layout layout);

    // Rolls back the install that a journal in the folder describes and
    // removes the working folders; true when there was one.
    bool RollBack();

    // The relative path an entry name installs to, or an empty text with the
    // reason when the name is refused: absolute paths, drive letters, ".."
    // and "." components, empty names and control characters, in either
    // kind of package; flat packages keep the last component.
    static QString TargetName(const QString& entryName, Layout layout, QString* reason);

    // The working names in the program folder, which no entry may take.
    static QString JournalName();
    static QString StagingName();
    static QString BackupName();

private:
    struct Planned;

    bool stage(void* archive, QList<Planned>& plan, Layout layout, Result& result);
    bool commit(const QList<Planned>& plan, Result& result);
    void removeWorkingFolders();
    QString path(const QString& relative) const;

    QString m_folder; // with a trailing '/'
    Events m_events;
    int m_site = -1;
    int m_stopAfterRenames = -1;
    bool m_stopped = false;
    std::unique_ptr<QLockFile> m_lock;
};
