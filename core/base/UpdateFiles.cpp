/*
 * Builds and parses the texts that the client, launcher and updater pass on, and reads the version
 * list that names the packages to fetch. The line builders and the FromCommandLine readers agree
 * only by field position, so a change of order must be made on both sides. Passwords keep an empty
 * field in the built lines, which holds the later fields in place. VersionList is filled once by
 * read(), whether from a file or from bytes; NewerEntries then picks the packages, and Check and
 * Matches compare a file with its listed size and hash.
 */
#include "UpdateFiles.h"

#include "Codec.h"
#include "Fields.h"
#include "IniFile.h"
#include "InstallJournal.h"
#include "Scramble.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSettings>

bool VersionIsOlder(const QString& running, const QString& latest)
{
    // Bytes are compared, not numbers: "1.10" counts as older than "1.9", because '1' sorts before
    // '9'. Numeric order therefore holds only among versions whose parts have equal width.
    return Codec::Encode(running) < Codec::Encode(latest);
}

QString StoredFormOfPassword(const QString& password)
{
    // Scrambling can give any byte value, and Latin-1 maps each of the 256 to one character, so
    // toLatin1() in PasswordFromStoredForm gets the same bytes back.
    return QString::fromLatin1(ScrambleText(Codec::Encode(password), 2));
}

QString PasswordFromStoredForm(const QString& stored)
{
    return Codec::Decode(ScrambleText(stored.toLatin1(), 1));
}

QString LauncherCommandLine(const QString& mode, const QStringList& fields)
{
    return JoinFields(QStringList{mode} + fields);
}

QString LauncherUpdateLine(const QString& version, const QString& updateHost,
                           const QString& updateFolder, const QString& registryKey,
                           const QString& userId)
{
    // The last, empty text is field 7, which FromCommandLine reads as Password; the mode itself is
    // field 1.
    return LauncherCommandLine(QStringLiteral("1"),
                               {version, updateHost, updateFolder, registryKey, userId, QString()});
}

QString LauncherUploadLine(const QString& ftpHost, const QString& ftpUser, const QString& ftpFolder,
                           const QString& pictureFile, const QString& textFile)
{
    // The empty third text is field 4, the FTP password; without it the folder and both files
    // would each be read one field too early.
    return LauncherCommandLine(QStringLiteral("2"),
                               {ftpHost, ftpUser, QString(), ftpFolder, pictureFile, textFile});
}

// A mode other than "1" or "2" fills in only Mode and CommandLine, so the caller has to check Mode
// before using the rest.
LauncherJob LauncherJob::FromCommandLine(const QString& line)
{
    LauncherJob job;
    job.CommandLine = line;
    job.Mode = GetField(line, 1);
    if (job.Mode == QLatin1String("1")) {
        job.Version = GetField(line, 2);
        job.UpdateHost = GetField(line, 3);
        job.UpdateFolder = GetField(line, 4);
        job.RegistryKey = GetField(line, 5);
        job.UserId = GetField(line, 6);
        job.Password = GetField(line, 7);
    } else if (job.Mode == QLatin1String("2")) {
        job.FtpHost = GetField(line, 2);
        job.FtpUser = GetField(line, 3);
        job.FtpPassword = GetField(line, 4);
        job.FtpFolder = GetField(line, 5);
        job.FirstFile = GetField(line, 6);
        job.SecondFile = GetField(line, 7);
    }
    return job;
}

QString UpdaterCommandLine(const QString& registryKey, const QString& version,
                           const QString& versionFile, const QString& exeName,
                           const QString& userId, const QString& avatarFlag)
{
    return JoinFields({registryKey, version, versionFile, exeName, userId, QString(), avatarFlag});
}

UpdaterJob UpdaterJob::FromCommandLine(const QString& line)
{
    UpdaterJob job;
    job.CommandLine = line;
    job.RegistryKey = GetField(line, 1);
    job.Version = GetField(line, 2);
    job.VerFile = GetField(line, 3);
    job.ExeName = GetField(line, 4);
    job.UserId = GetField(line, 5);
    job.Password = GetField(line, 6);
    job.AvatarFlag = GetField(line, 7);
    return job;
}

QString UpdaterJob::LoggedLine() const
{
    // The leading '|' puts an empty text at index 0, so an index equals its field number and 6 is
    // the password.
    QStringList fields = CommandLine.split(QLatin1Char('|'));
    if (fields.size() > 7)
        fields[6].clear();
    return fields.join(QLatin1Char('|'));
}

QString ClientLoginString(const QString& webHost, const QString& userId)
{
    return QStringLiteral("quibbaduk://") + webHost +
           JoinFields({userId, QStringLiteral("QuibId"), QStringLiteral("QuibPs"), QString()});
}

bool IsClientLoginString(const QString& argument)
{
    return argument.left(10).compare(QLatin1String("QUIBBADUK:"), Qt::CaseInsensitive) == 0;
}

QString LoginStringWithPassword(const QString& argument,
                                const std::function<QString()>& storedPassword)
{
    QStringList fields = argument.split(QLatin1Char('|'));
    // Six pieces mean that field 4 is closed by its own '|'. A password already there is kept, and
    // storedPassword is called only after all three tests.
    if (!IsClientLoginString(argument) || fields.size() < 6 || !fields.at(4).isEmpty())
        return argument;
    fields[4] = storedPassword();
    return fields.join(QLatin1Char('|'));
}

namespace {

// Slashes are not in the set: PlainFileBase has cut the folder part off before it filters, and
// IsPlainFileName tests for them itself.
bool isReservedChar(QChar c)
{
    static const QString reserved = QStringLiteral(":*?\"<>|");
    return c.unicode() < 32 || c.unicode() == 127 || reserved.contains(c);
}

} // namespace

// Repairs an id instead of refusing it: "x/..a:b" loses its folder part, then the colon, then the
// dots, and gives "ab". Without a slash lastIndexOf gives -1, so the cut starts at 0 and keeps the
// whole id.
QString PlainFileBase(const QString& userId)
{
    // The id names files of our folder only: no folder part, no character a
    // file name can't hold.
    QString base = userId.mid(
        qMax(userId.lastIndexOf(QLatin1Char('/')), userId.lastIndexOf(QLatin1Char('\\'))) + 1);
    base.removeIf(isReservedChar);
    // Trimmed after the filter and before the dots, since a removed character may uncover a space
    // and a space may hide a leading dot.
    base = base.trimmed();
    while (base.startsWith(QLatin1Char('.')))
        base.remove(0, 1);
    return base.isEmpty() ? QStringLiteral("member") : base;
}

QString UploadFileBase(const QString& userId, const QDateTime& when)
{
    // Without an AM/PM mark in the format hh runs from 0 to 23, so morning and afternoon give
    // different names.
    return PlainFileBase(userId) + QLatin1Char('-') + when.toString(QStringLiteral("yyMMddhhmmss"));
}

bool IsPlainFileName(const QString& name)
{
    // Unlike PlainFileBase this changes nothing: a name with outer white space or with ".."
    // anywhere, as in "a..b", is refused.
    if (name.isEmpty() || name.size() > 255 || name.startsWith(QLatin1Char('.')) ||
        name.contains(QLatin1String("..")) || name.trimmed() != name)
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || isReservedChar(c);
    });
}

bool IsProgramName(const QString& name, const QString& exeName)
{
    QString base = name;
    if (base.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        base.chop(4);
    QStringList programs{QStringLiteral("QuibBaduk"), QStringLiteral("Velbaduk"),
                         QStringLiteral("Velupdate")};
    QString exe = exeName;
    if (exe.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        exe.chop(4);
    // An empty entry in the list would make an empty name, or a bare ".exe", count as a program.
    if (!exe.isEmpty())
        programs << exe;
    return programs.contains(base, Qt::CaseInsensitive);
}

QString PackageDownloadFolder()
{
    // The shared prefix lets one test for WorkingPrefix cover this folder too.
    // InstallJournal::RollBack removes only the staging and backup folders, so downloaded packages
    // outlast a roll-back.
    return InstallJournal::WorkingPrefix() + QStringLiteral("-download");
}

namespace {

// The caller owns the returned object and must have checked keyName, which becomes part of the
// place where the settings are stored.
QSettings* openKey(const QString& keyName)
{
    return new QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Qov"),
                         keyName);
}

} // namespace

LauncherRegistryKey LauncherRegistryKey::Read(const QString& keyName)
{
    LauncherRegistryKey key;
    if (!IsPlainFileName(keyName))
        return key;
    std::unique_ptr<QSettings> settings(openKey(keyName));
    key.ExeName = settings->value(QStringLiteral("ExeName")).toString();
    key.VerFile = settings->value(QStringLiteral("VerFile")).toString();
    key.InstallAvatar = settings->value(QStringLiteral("InstallAvatar")).toString();
    return key;
}

void LauncherRegistryKey::Write(const QString& keyName) const
{
    if (!IsPlainFileName(keyName))
        return;
    std::unique_ptr<QSettings> settings(openKey(keyName));
    settings->setValue(QStringLiteral("ExeName"), ExeName);
    settings->setValue(QStringLiteral("VerFile"), VerFile);
    settings->setValue(QStringLiteral("InstallAvatar"), InstallAvatar);
    settings->sync();
}

VersionList::VersionList(const QString& path)
{
    IniFile ini(path);
    // The list is only read here, so saving on destruction is switched off.
    ini.setSaveOnDestroy(false);
    ini.load();
    read(ini);
}

VersionList VersionList::FromBytes(const QByteArray& bytes)
{
    IniFile ini(QString{});
    ini.setSaveOnDestroy(false);
    ini.fromBytes(bytes);
    VersionList list;
    list.read(ini);
    return list;
}

void VersionList::read(const IniFile& ini)
{
    const QString downUp = QStringLiteral("DOWNUPFILE");
    m_updateCheck = ini.readString(downUp, QStringLiteral("UPDATECHK"), QStringLiteral("0"));
    m_updateFile = ini.readString(downUp, QStringLiteral("UPDATEFILE"));
    // Reads FILE1 up to the given count; a gap is skipped and doesn't end the list. The empty form
    // has as many empty fields as an entry of its kind: two for an avatar, four for an update.
    // "|12|a.zip|1||" gives version 12, package a.zip, register flag 1 and no library.
    const auto entries = [&](const QString& section, int keys, bool avatar) {
        QList<VersionEntry> out;
        const QString emptyForm = avatar ? QStringLiteral("|||") : QStringLiteral("|||||");
        for (int n = 1; n <= keys; ++n) {
            const QString value = ini.readString(section, QStringLiteral("FILE%1").arg(n));
            if (value.isEmpty() || value == emptyForm)
                continue;
            VersionEntry e;
            e.Version = GetField(value, 1);
            e.Package = GetField(value, 2);
            if (!avatar) {
                e.RegisterFlag = GetField(value, 3);
                e.Library = GetField(value, 4);
            }
            e.Avatar = avatar;
            out << e;
        }
        return out;
    };
    m_updates = entries(QStringLiteral("UPDATEFILE"), UpdateKeys, false);
    m_avatars = entries(QStringLiteral("AVATARFILE"), AvatarKeys, true);
    const QString integrity = QStringLiteral("INTEGRITY");
    for (const QString& name : ini.keys(integrity)) {
        const QString value = ini.readString(integrity, name);
        bool ok = false;
        FileCheck check;
        check.Size = GetField(value, 1).toLongLong(&ok);
        // Lower case, because Matches compares with the lower-case text that toHex() gives.
        check.Sha256 = GetField(value, 2).toLower().toLatin1();
        // A SHA-256 has 32 bytes, so 64 hex digits. A malformed line is dropped, and Check then
        // answers as if the file were not listed.
        if (ok && check.Size >= 0 && check.Sha256.size() == 64)
            m_checks.append({name, check});
    }
}

QList<VersionEntry> VersionList::Entries(bool withAvatars) const
{
    return withAvatars ? m_updates + m_avatars : m_updates;
}

QList<VersionEntry> VersionList::NewerEntries(const QString& currentVersion, bool withAvatars) const
{
    QList<VersionEntry> out;
    for (const VersionEntry& e : Entries(withAvatars)) {
        // Strictly newer: an entry with the current version is left out, as is one without a
        // package name, which Entries still returns.
        if (!e.Package.isEmpty() && VersionIsOlder(currentVersion, e.Version))
            out << e;
    }
    return out;
}

// The first name that matches without regard to case wins; an empty result says only that the list
// has no usable check, and the caller decides what follows.
std::optional<FileCheck> VersionList::Check(const QString& fileName) const
{
    for (const auto& [name, check] : m_checks) {
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            return check;
    }
    return std::nullopt;
}

bool VersionList::Matches(const FileCheck& check, const QString& path)
{
    QFile file(path);
    // Comparing sizes first spares hashing a file that can't match; a default FileCheck, with size
    // -1, matches no file.
    if (!file.open(QIODevice::ReadOnly) || file.size() != check.Size)
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return false;
    return hash.result().toHex() == check.Sha256;
}

QString VersionList::CheckValue(const QByteArray& contents)
{
    // The counterpart of the [INTEGRITY] part of read(): three bytes of contents give "|3|", the
    // 64 hex digits and a closing "|".
    return JoinFields(
        {QString::number(contents.size()),
         QString::fromLatin1(
             QCryptographicHash::hash(contents, QCryptographicHash::Sha256).toHex())});
}
