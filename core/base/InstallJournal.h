#pragma once

#include <QString>
#include <memory>

class QLockFile;

// The updater's working files in the program folder and the roll-back of an
// install that was stopped halfway. The updater writes the journal before it
// renames anything in: one line "D\tfolder" per folder it creates and one
// line "F\tk\thadOld\ttarget" per file, whose old file moves to the backup
// folder as k and whose new one comes from the staging folder as k. While it
// installs it holds the install lock, so no other program rolls back an
// install that is still going on; a killed updater's lock is taken over.
class InstallJournal
{
public:
    // Every working name begins so; no package entry may take such a name.
    static QString WorkingPrefix();
    static QString JournalName();
    static QString StagingName();
    static QString BackupName();
    static QString LockName();

    // The install lock of the folder, waited for up to the time given; null
    // when a running program holds it that long.
    static std::unique_ptr<QLockFile> Lock(const QString& programFolder, int waitMilliseconds);

    // Puts back what the journal describes and removes the working folders;
    // true when there was a journal. The caller holds the install lock.
    static bool RollBack(const QString& programFolder);

    // Long enough for a running updater to finish the renames of one package.
    static constexpr int RecoveryWaitMilliseconds = 30000;
    // What each of the client, the launcher and the updater calls at its
    // start, before it reads anything of its folder: when a journal is found,
    // the install it describes is rolled back once no running updater is in
    // the middle of it (waited for up to the time given). True when an
    // install was rolled back.
    static bool RecoverUnfinishedInstall(const QString& programFolder,
                                         int waitMilliseconds = RecoveryWaitMilliseconds);

    // rename(): replaces the target in one step and leaves an open file to its reader.
    static bool RenameOver(const QString& from, const QString& to);
    // True for a file, a folder or a symbolic link, dangling or not.
    static bool Present(const QString& path);
};
