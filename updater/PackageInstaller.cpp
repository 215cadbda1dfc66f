/*
 * Unpacks a zip archive into a folder in two phases that share one plan. The first checks every
 * entry from the archive's directory, then extracts each planned file under its number in the
 * plan. The second writes a journal, moves replaced files to backups under the same numbers and
 * renames the staged files in. Each phase returns false with an error text when it fails, which
 * makes Install skip what follows. The folder lock is taken before anything on disk is changed and
 * outlives Install only when the test hook stopped the renames.
 */
#include "PackageInstaller.h"

#include "Codec.h"
#include "InstallJournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSet>
#include <QStorageInfo>
#include <algorithm>
#include <zip.h>
#include <zlib.h>

namespace {

// The file type stands in the top four bits of a Unix mode: 0100644 masked gives 0100000, a plain
// file, and 0120777 gives 0120000, a symbolic link.
constexpr quint32 UnixTypeMask = 0170000;
constexpr quint32 UnixFile = 0100000;
constexpr quint32 UnixFolder = 0040000;
// The free space check asks for this much, 1 MiB, beyond the sum of the entry sizes, which counts
// neither the journal nor the file system's own needs.
constexpr qint64 SpareBytes = 1 << 20;
// Long enough for another program to finish rolling back an install.
constexpr int LockWaitMilliseconds = 30000;

QString methodName(int method)
{
    switch (method) {
    case ZIP_CM_STORE:
        return QStringLiteral("Stored");
    case ZIP_CM_DEFLATE:
        return QStringLiteral("Deflated");
    case ZIP_CM_DEFLATE64:
        return QStringLiteral("Deflate64");
    case ZIP_CM_BZIP2:
        return QStringLiteral("BZip2");
    case ZIP_CM_LZMA:
        return QStringLiteral("LZMA");
    case ZIP_CM_XZ:
        return QStringLiteral("XZ");
    default:
        return QStringLiteral("Method %1").arg(method);
    }
}

// Works from the raw bytes, because libzip would otherwise convert the name by its own guess. A
// negative site leaves the choice of the code page to Codec.
QString entryName(zip_t* archive, zip_uint64_t index, int site)
{
    const char* raw = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
    // A name that can't be read becomes empty here, and TargetName refuses empty names.
    const QByteArray bytes(raw ? raw : "");
    // Without the cast a signed char of 0xB0 would be negative and pass for ASCII.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return quint8(c) < 0x80; }))
        return QString::fromLatin1(bytes);
    // The strict reading leaves a name marked UTF-8 as it is and converts an
    // unmarked one from CP437, which changes every byte above 127.
    const char* strict = zip_get_name(archive, index, ZIP_FL_ENC_STRICT);
    // Byte 0x82 in an unmarked name comes back as the two UTF-8 bytes of é, so the texts differ
    // and the name goes to Codec.
    if (strict && QByteArray(strict) == bytes)
        return QString::fromUtf8(bytes);
    return site < 0 ? Codec::Decode(bytes) : Codec::Decode(bytes, site);
}

// Reduces the archive's mode to one question, whether an execute bit is set: 0100755 gives read,
// write and execute, while 0100600 gives read and write for the owner and adds read for group and
// others.
QFile::Permissions permissionsFor(quint32 unixMode, const QString& existing)
{
    // Plain files' modes only: set-id and sticky bits never come from a package.
    constexpr QFile::Permissions readWrite = QFile::ReadOwner | QFile::WriteOwner |
                                             QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup |
                                             QFile::ReadOther;
    constexpr QFile::Permissions execute =
        QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
    if (unixMode & 0111)
        return readWrite | execute;
    // A package made on a system without modes keeps a replaced program runnable.
    const QFileInfo old(existing);
    // The old file must still be in its place here, so this is asked while staging, before commit
    // moves it to the backup.
    if (old.isFile() && old.isExecutable())
        return readWrite | execute;
    return readWrite;
}

} // namespace

// One file to install, as the checks in stage leave it. Its position in the plan is its number in
// the staging folder, the backup folder and the journal, so the list must not be reordered once
// extraction starts.
struct PackageInstaller::Planned
{
    QString Name;   // as the archive names it
    QString Target; // relative to the program folder
    // Counts archive entries, not plan entries: when entry 0 is a folder, the file at index 1 has
    // position 0 in the plan.
    zip_uint64_t Index = 0;
    qint64 Size = 0;
    quint32 Crc = 0;
    int Method = 0;
    // Tells commit to move the old file aside first, and the journal that there is one to put
    // back.
    bool HadOld = false;
    QFile::Permissions Permissions;
};

PackageInstaller::PackageInstaller(const QString& programFolder) : m_folder(programFolder)
{
    if (!m_folder.endsWith(QLatin1Char('/')))
        m_folder += QLatin1Char('/');
}

// Defined here because the header only declares QLockFile, and unique_ptr needs the whole type to
// delete it.
PackageInstaller::~PackageInstaller() = default;

QString PackageInstaller::JournalName()
{
    return InstallJournal::JournalName();
}

QString PackageInstaller::StagingName()
{
    return InstallJournal::StagingName();
}

QString PackageInstaller::BackupName()
{
    return InstallJournal::BackupName();
}

QString PackageInstaller::path(const QString& relative) const
{
    return m_folder + relative;
}

// A refusal is an empty result, which callers must test for; reason may be null and is left alone
// on success. The component checks see the whole name before a flat layout drops its folders, so
// "a/../b.exe" is refused in both layouts.
QString PackageInstaller::TargetName(const QString& entryName, Layout layout, QString* reason)
{
    const auto refuse = [reason](const char* why) {
        if (reason)
            *reason = QString::fromLatin1(why);
        return QString();
    };
    if (entryName.isEmpty())
        return refuse("empty name");
    if (std::any_of(entryName.begin(), entryName.end(),
                    [](QChar c) { return c.unicode() < 32 || c.unicode() == 127; }))
        return refuse("control character in the name");
    QString name = entryName;
    // Backslashes separate on every platform, so "data\..\x" is split and refused just as
    // "data/../x" is.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.startsWith(QLatin1Char('/')))
        return refuse("absolute path");
    if (name.contains(QLatin1Char(':')))
        return refuse("drive letter or stream name");
    // Only one slash goes: "data/" becomes "data", while "data//" keeps an empty component and is
    // refused.
    if (name.endsWith(QLatin1Char('/')))
        name.chop(1);
    const QStringList parts = name.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (part.isEmpty())
            return refuse("empty name component");
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            return refuse("relative name component");
    }
    // The updater's working files stand at the top of the program folder,
    // where a flat package puts the last component of every name.
    const auto working = [](const QString& part) {
        // On a file system that ignores case, another spelling would reach the same working file.
        return part.startsWith(InstallJournal::WorkingPrefix(), Qt::CaseInsensitive);
    };
    if (working(parts.first()) || (layout == Layout::Flat && working(parts.last())))
        return refuse("name of the updater's working files");
    return layout == Layout::Flat ? parts.last() : parts.join(QLatin1Char('/'));
}

// Installed is above 0 only when commit went through. An archive that holds no files gives 0 with
// an empty error, and so does an install stopped by the test hook.
PackageInstaller::Result PackageInstaller::Install(const QString& archivePath, Layout layout)
{
    Result result;
    // No other program rolls back while we install, and a stopped install of
    // ours goes first.
    m_lock = InstallJournal::Lock(m_folder, LockWaitMilliseconds);
    if (!m_lock) {
        result.Error = QStringLiteral("another program is installing into the program folder");
        return result;
    }
    // The checks in stage look at the files in place, so an older install has to be undone before
    // they run.
    InstallJournal::RollBack(m_folder);
    int error = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        zip_error_t why;
        zip_error_init_with_code(&why, error);
        result.Error = QStringLiteral("not a readable zip archive: ") +
                       QString::fromLocal8Bit(zip_error_strerror(&why));
        zip_error_fini(&why);
        m_lock.reset();
        return result;
    }
    const zip_int64_t entries = zip_get_num_entries(archive, 0);
    // Clamped to fit an int: an archive of 50000 entries is reported as 10001.
    result.Entries = int(std::clamp<zip_int64_t>(entries, 0, MaxEntries + 1));
    QList<Planned> plan;
    bool ok = true;
    if (entries > MaxEntries) {
        result.Error = QStringLiteral("more than %1 entries").arg(MaxEntries);
        ok = false;
    }
    ok = ok && stage(archive, plan, layout, result);
    // The archive was only read, so it is discarded and not closed with a write. Commit works on
    // the staged files alone.
    zip_discard(archive);
    ok = ok && commit(plan, result);
    // A stopped install keeps its journal and its lock as a killed one does,
    // until the installer is gone.
    if (m_stopped)
        return result;
    // Has to come before the lock is released, or it could delete folders that another install has
    // just begun to fill.
    removeWorkingFolders();
    m_lock.reset();
    if (!ok)
        result.Installed = 0;
    return result;
}

// Makes two passes, so that an entry refused by its name, type or size stops the package before
// anything is extracted. The second pass unpacks and verifies the contents; on failure it leaves
// the staged files for Install to remove.
bool PackageInstaller::stage(void* handle, QList<Planned>& plan, Layout layout, Result& result)
{
    auto* archive = static_cast<zip_t*>(handle);
    // One refused entry ends the whole install, although the event it raises is called Skipping.
    const auto refuse = [&](const QString& name, const QString& reason) {
        if (m_events.Skipping)
            m_events.Skipping(name, reason);
        result.Error = name + QStringLiteral(": ") + reason;
        return false;
    };
    QSet<QString> targets;
    qint64 total = 0;
    for (zip_uint64_t i = 0; i < zip_uint64_t(result.Entries); ++i) {
        const QString name = entryName(archive, i, m_site);
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, i, 0, &stat) != 0)
            return refuse(name, QStringLiteral("unreadable entry"));
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(archive, i, 0, &system, &attributes);
        // Only entries made on Unix carry a mode, in the upper 16 bits: 0x81ED0000 gives 0100755.
        // For others the mode is 0, and the permissions then depend on the file being replaced.
        const quint32 mode = system == ZIP_OPSYS_UNIX ? attributes >> 16 : 0;
        const quint32 type = mode & UnixTypeMask;
        if (type != 0 && type != UnixFile && type != UnixFolder)
            return refuse(name, QStringLiteral("symbolic link or special file"));
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
            return refuse(name, QStringLiteral("encrypted entry"));
        QString reason;
        const QString target = TargetName(name, layout, &reason);
        if (target.isEmpty())
            return refuse(name, reason);
        // Archives without Unix modes mark a folder by its trailing slash alone. The entry's own
        // name is tested, since the target has lost that slash.
        const bool folder = type == UnixFolder || name.endsWith(QLatin1Char('/')) ||
                            name.endsWith(QLatin1Char('\\'));
        // Every folder on the way must be a real folder inside ours, never a
        // link that leads elsewhere.
        const QStringList parts = target.split(QLatin1Char('/'));
        // For "a/b/c.txt" this looks at "a", "a/b" and the whole path. The last may be a link if
        // the entry is a file, because commit renames and does not write through it.
        for (int k = 1; k <= parts.size(); ++k) {
            const QFileInfo info(path(parts.mid(0, k).join(QLatin1Char('/'))));
            const bool last = k == parts.size();
            if (info.isSymLink() && (!last || folder))
                return refuse(name, QStringLiteral("a folder on its way is a symbolic link"));
            if (info.exists() && !info.isDir() && (!last || folder))
                return refuse(name, QStringLiteral("a file stands where a folder must be"));
        }
        // Folder entries are checked but not planned. Commit makes folders from the paths of
        // files, so an empty folder in the archive is not created.
        if (folder)
            continue;
        if (QFileInfo(path(target)).isDir() && !QFileInfo(path(target)).isSymLink())
            return refuse(name, QStringLiteral("a folder of that name exists"));
        // "README.txt" and "readme.txt" count as the same target, as do "a/x.dll" and "b/x.dll" in
        // a flat package. Without this the later one would replace the earlier.
        if (targets.contains(target.toLower()))
            return refuse(name, QStringLiteral("a second entry of that name"));
        targets.insert(target.toLower());
        if (!(stat.valid & ZIP_STAT_SIZE) || qint64(stat.size) < 0 ||
            total + qint64(stat.size) > MaxTotalSize)
            return refuse(name, QStringLiteral("the package is too large"));
        total += qint64(stat.size);
        Planned p;
        p.Name = name;
        p.Target = target;
        p.Index = i;
        p.Size = qint64(stat.size);
        p.Crc = (stat.valid & ZIP_STAT_CRC) ? stat.crc : 0;
        p.Method = (stat.valid & ZIP_STAT_COMP_METHOD) ? stat.comp_method : 0;
        p.HadOld = InstallJournal::Present(path(target));
        p.Permissions = permissionsFor(mode, path(target));
        plan << p;
    }
    const QStorageInfo storage(m_folder);
    // Old files keep their space while the new ones are staged, so the full unpacked size must be
    // free. If the storage can't be asked, a shortage shows later as a failed write.
    if (storage.isValid() && storage.bytesAvailable() < total + SpareBytes) {
        result.Error = QStringLiteral("not enough free space in the program folder");
        return false;
    }
    if (!QDir().mkpath(path(StagingName()))) {
        result.Error = QStringLiteral("the program folder cannot be written");
        return false;
    }
    qint64 done = 0;
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (int k = 0; k < plan.size(); ++k) {
        const Planned& p = plan.at(k);
        if (m_events.StartEntry)
            m_events.StartEntry(p.Name, methodName(p.Method));
        zip_file_t* in = zip_fopen_index(archive, p.Index, 0);
        if (!in)
            return refuse(p.Name, QString::fromLocal8Bit(zip_strerror(archive)));
        // Staged files are called "0", "1" and so on, so two targets in different folders can't
        // clash here.
        QFile out(path(StagingName() + QLatin1Char('/') + QString::number(k)));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            zip_fclose(in);
            result.Error = QStringLiteral("the staging folder cannot be written");
            return false;
        }
        uLong crc = crc32(0, nullptr, 0);
        qint64 got = 0;
        zip_int64_t n = 0;
        bool written = true;
        while ((n = zip_fread(in, buffer.data(), zip_uint64_t(buffer.size()))) > 0) {
            crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer.constData()), uInt(n));
            got += n;
            // A failed write is only remembered, so the entry is still read to its end and a bad
            // CRC is reported ahead of a disk error.
            written = written && out.write(buffer.constData(), n) == n;
            // The larger of the stated and the real size divides, so the value stays within 100:
            // 1500 bytes read of a stated 1000 give 100, not 150.
            if (m_events.Percent && p.Size > 0 && total > 0)
                m_events.Percent(int(got * 100 / qMax<qint64>(p.Size, got)),
                                 int((done + got) * 100 / qMax(total, done + got)));
            // Stops an entry that unpacks to more than it stated, at most one buffer too late; the
            // size test below then refuses it.
            if (got > p.Size)
                break;
        }
        // The error belongs to the open entry, so its code and text are fetched before zip_fclose
        // frees it.
        const bool crcError = n < 0 && zip_error_code_zip(zip_file_get_error(in)) == ZIP_ER_CRC;
        const QString readError =
            n < 0 ? QString::fromLocal8Bit(zip_error_strerror(zip_file_get_error(in))) : QString();
        zip_fclose(in);
        done += got;
        // A bad sum shows either as libzip's read error or in this comparison, which counts only
        // when the length is right, so that a wrong length gets its own message.
        if (crcError || (n >= 0 && got == p.Size && quint32(crc) != p.Crc)) {
            if (m_events.BadCrc)
                m_events.BadCrc(p.Name, p.Crc, quint32(crc));
            result.Error = p.Name + QStringLiteral(": bad CRC");
            return false;
        }
        if (n < 0)
            return refuse(p.Name, readError);
        if (got != p.Size)
            return refuse(p.Name, QStringLiteral("its size differs from what the archive says"));
        // QFile buffers its writes, so a full disk may show only at the flush. The permissions are
        // set on the staged file and go along with the rename.
        if (!written || !out.flush() || !out.setPermissions(p.Permissions)) {
            result.Error = QStringLiteral("the staging folder cannot be written");
            return false;
        }
    }
    return true;
}

bool PackageInstaller::commit(const QList<Planned>& plan, Result& result)
{
    // The folders that the install creates, shallow ones first.
    QStringList folders;
    for (const Planned& p : plan) {
        const QStringList parts = p.Target.split(QLatin1Char('/'));
        // Stops before the last component, the file itself. "a/b/c.txt" adds "a" and then "a/b",
        // so each parent is made before its child, as mkdir makes one level at a time.
        for (int k = 1; k < parts.size(); ++k) {
            const QString folder = parts.mid(0, k).join(QLatin1Char('/'));
            if (!folders.contains(folder) && !InstallJournal::Present(path(folder)))
                folders << folder;
        }
    }
    // A new folder "data" and a replaced file in it give "D", "data" on one line and "F", "0",
    // "1", "data/x.dll" on the next, parted by tabs. TargetName refuses control characters, so no
    // name can contain a tab or line end.
    QByteArray lines;
    for (const QString& folder : folders)
        lines += "D\t" + folder.toUtf8() + '\n';
    for (int k = 0; k < plan.size(); ++k)
        lines += "F\t" + QByteArray::number(k) + '\t' + (plan.at(k).HadOld ? "1" : "0") + '\t' +
                 plan.at(k).Target.toUtf8() + '\n';
    // QSaveFile puts the file in place only at commit, so a stop while writing leaves no half
    // journal under this name.
    QSaveFile journal(path(JournalName()));
    if (!journal.open(QIODevice::WriteOnly) || journal.write(lines) != lines.size() ||
        !journal.commit() || !QDir().mkpath(path(BackupName()))) {
        result.Error = QStringLiteral("the journal cannot be written");
        return false;
    }
    // Keeps the cause of the failure as the error, not the outcome of the rollback.
    const auto fail = [&](const QString& why) {
        result.Error = why;
        InstallJournal::RollBack(m_folder);
        return false;
    };
    for (const QString& folder : folders) {
        if (!QDir().mkdir(path(folder)))
            return fail(QStringLiteral("the folder %1 cannot be made").arg(folder));
    }
    int renames = 0;
    // Moves to the backup count too: with a limit of 2, an install whose first file replaces
    // another stops once that file is in. A limit of -1 never stops.
    const auto stopHere = [&] {
        ++renames;
        m_stopped = m_stopAfterRenames >= 0 && renames >= m_stopAfterRenames;
        return m_stopped;
    };
    for (int k = 0; k < plan.size(); ++k) {
        const Planned& p = plan.at(k);
        const QString target = path(p.Target);
        // Between the two renames the target is missing. If the install ends there, the old file
        // is in the backup under this number and the journal says that it existed.
        if (p.HadOld) {
            if (!InstallJournal::RenameOver(
                    target, path(BackupName() + QLatin1Char('/') + QString::number(k))))
                return fail(QStringLiteral("%1 cannot be moved aside").arg(p.Target));
            if (stopHere())
                return false;
        }
        if (!InstallJournal::RenameOver(path(StagingName() + QLatin1Char('/') + QString::number(k)),
                                        target))
            return fail(QStringLiteral("%1 cannot be installed").arg(p.Target));
        if (stopHere())
            return false;
    }
    // The install counts once its journal is gone.
    if (!QFile::remove(path(JournalName())))
        return fail(QStringLiteral("the journal cannot be removed"));
    result.Installed = int(plan.size());
    return true;
}

bool PackageInstaller::RollBack()
{
    // The lock of a stopped install of ours, or the folder's lock once free.
    if (!m_lock)
        m_lock = InstallJournal::Lock(m_folder, LockWaitMilliseconds);
    // Without the lock nothing is touched and the answer is false.
    const bool rolledBack = m_lock && InstallJournal::RollBack(m_folder);
    m_lock.reset();
    m_stopped = false;
    return rolledBack;
}

void PackageInstaller::removeWorkingFolders()
{
    QDir(path(StagingName())).removeRecursively();
    QDir(path(BackupName())).removeRecursively();
}
