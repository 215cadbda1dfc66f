/*
 * Rolls back an install in the program folder that stopped halfway, guided by a journal of
 * tab-separated records. RecoverUnfinishedInstall looks for the journal, takes the lock file,
 * looks again and hands over to RollBack. RollBack reads the records from last to first, moves
 * backups over their targets and removes new files that had no predecessor. It can run again after
 * being interrupted itself, since each decision rests on which files are present at that moment.
 */
#include "InstallJournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStringList>
#include <cstdio>

namespace {

QString inFolder(const QString& programFolder, const QString& name)
{
    return programFolder.endsWith(QLatin1Char('/')) ? programFolder + name
                                                    : programFolder + QLatin1Char('/') + name;
}

} // namespace

QString InstallJournal::WorkingPrefix()
{
    return QStringLiteral(".quib-update");
}

QString InstallJournal::JournalName()
{
    return WorkingPrefix() + QStringLiteral("-journal");
}

QString InstallJournal::StagingName()
{
    return WorkingPrefix() + QStringLiteral("-staging");
}

QString InstallJournal::BackupName()
{
    return WorkingPrefix() + QStringLiteral("-backup");
}

QString InstallJournal::LockName()
{
    return WorkingPrefix() + QStringLiteral("-lock");
}

std::unique_ptr<QLockFile> InstallJournal::Lock(const QString& programFolder, int waitMilliseconds)
{
    auto lock = std::make_unique<QLockFile>(inFolder(programFolder, LockName()));
    // Only a dead owner makes the lock stale, never the length of an install.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(waitMilliseconds))
        return nullptr;
    // The lock lasts as long as the returned pointer, so the caller must keep it until its work in
    // the folder is done.
    return lock;
}

bool InstallJournal::RollBack(const QString& programFolder)
{
    const auto path = [&](const QString& relative) { return inFolder(programFolder, relative); };
    const auto removeWorkingFolders = [&] {
        QDir(path(StagingName())).removeRecursively();
        QDir(path(BackupName())).removeRecursively();
    };
    QFile journal(path(JournalName()));
    if (!journal.open(QIODevice::ReadOnly)) {
        removeWorkingFolders();
        return false;
    }
    const QList<QByteArray> lines = journal.readAll().split('\n');
    journal.close();
    QStringList folders;
    // Backwards, so that a folder recorded after its parent comes before it in the list for rmdir.
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const QList<QByteArray> fields = line->split('\t');
        if (fields.size() == 2 && fields.at(0) == "D") {
            folders << QString::fromUtf8(fields.at(1));
            continue;
        }
        // Skips whatever is not a whole record, such as the empty piece after the last line end.
        if (fields.size() != 4 || fields.at(0) != "F")
            continue;
        const QString k = QString::fromUtf8(fields.at(1));
        const QString target = path(QString::fromUtf8(fields.at(3)));
        const QString backup = path(BackupName() + QLatin1Char('/') + k);
        const QString staged = path(StagingName() + QLatin1Char('/') + k);
        // A backup means the old file was moved away, so it goes back over whatever is there now.
        // Without one, "0" and no staged file mean the new file was moved in: "F\t3\t0\ta/b" with
        // neither copy of 3 left removes a/b. With "1" the old file is still in place or already
        // back, and stays.
        if (Present(backup))
            RenameOver(backup, target);
        else if (fields.at(2) == "0" && !Present(staged))
            QFile::remove(target);
    }
    // Deepest first; a folder that holds anything else stays.
    for (const QString& folder : folders)
        QDir().rmdir(path(folder));
    // The journal goes before the folders: a stop in between leaves only leftovers that a later
    // RollBack clears without a journal.
    QFile::remove(path(JournalName()));
    removeWorkingFolders();
    return true;
}

bool InstallJournal::RecoverUnfinishedInstall(const QString& programFolder, int waitMilliseconds)
{
    // The usual start finds no journal and touches nothing.
    if (!QFileInfo::exists(inFolder(programFolder, JournalName())))
        return false;
    // A live updater that holds the lock this long finishes or rolls back itself.
    const std::unique_ptr<QLockFile> lock = Lock(programFolder, waitMilliseconds);
    if (!lock)
        return false;
    // An updater that held the lock until now may have finished its install.
    if (!QFileInfo::exists(inFolder(programFolder, JournalName())))
        return false;
    return RollBack(programFolder);
}

bool InstallJournal::RenameOver(const QString& from, const QString& to)
{
    // QFile::rename refuses a target that exists, so the C function is used.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool InstallJournal::Present(const QString& path)
{
    const QFileInfo info(path);
    // exists() follows a link and is false for a dangling one, hence the second test.
    return info.exists() || info.isSymLink();
}
