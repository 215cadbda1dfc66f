#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class IniFile;

// The formats that the client, the launcher and the updater hand one another:
// the command lines (one argument of '|' fields, each closed by '|' after a
// leading '|'), the installation's registry key and the version list. Every
// program reads and writes them here only.

// True when the running version is lower than the latest, compared byte by
// byte in the site's code page (a text that is a prefix of the other is lower).
bool VersionIsOlder(const QString& running, const QString& latest);

// The password in the client's stored form, one Latin-1 character per byte,
// and back.
QString StoredFormOfPassword(const QString& password);
QString PasswordFromStoredForm(const QString& stored);

// The launcher's command line: the mode and the fields.
QString LauncherCommandLine(const QString& mode, const QStringList& fields);
// Mode "1", update. The password field stays empty: a command line can be
// read by every local user, so the stored password goes on the launcher's
// standard input instead.
QString LauncherUpdateLine(const QString& version, const QString& updateHost,
                           const QString& updateFolder, const QString& registryKey,
                           const QString& userId);
// Mode "2", upload of a report's two files from the program's data folder;
// the FTP password goes on standard input as well.
QString LauncherUploadLine(const QString& ftpHost, const QString& ftpUser, const QString& ftpFolder,
                           const QString& pictureFile, const QString& textFile);

// What the launcher reads from its command line; the password fields are
// filled from its standard input.
struct LauncherJob
{
    QString Mode;
    // Mode "1".
    QString Version, UpdateHost, UpdateFolder, RegistryKey, UserId, Password;
    // Mode "2".
    QString FtpHost, FtpUser, FtpPassword, FtpFolder, FirstFile, SecondFile;
    // The line as it came.
    QString CommandLine;

    static LauncherJob FromCommandLine(const QString& line);
};

// The updater's command line; its password field stays empty, the password
// travels on the updater's standard input.
QString UpdaterCommandLine(const QString& registryKey, const QString& version,
                           const QString& versionFile, const QString& exeName,
                           const QString& userId, const QString& avatarFlag);

// What the updater reads from its command line; the password comes on its
// standard input.
struct UpdaterJob
{
    QString RegistryKey, Version, VerFile, ExeName, UserId, Password, AvatarFlag;
    // The line as it came.
    QString CommandLine;

    static UpdaterJob FromCommandLine(const QString& line);
    // The line as a log may show it: its password field empty.
    QString LoggedLine() const;
};

// The login string with which the updater starts the client again; the
// password goes on the client's standard input.
QString ClientLoginString(const QString& webHost, const QString& userId);
// True for a login string: its first ten characters are "QUIBBADUK:" in any case. Field 1
// is the member id, field 4 the stored password.
bool IsClientLoginString(const QString& argument);

// A login string whose password field is empty, with the stored password
// that comes on standard input put in its place; any other text unchanged,
// and the input then not read.
QString LoginStringWithPassword(const QString& argument,
                                const std::function<QString()>& storedPassword);

// The member id as a plain file base name: without any folder part, control or
// reserved characters and leading dots; "member" when nothing is left.
QString PlainFileBase(const QString& userId);
// The report's file names without extension: the id's plain base name, '-',
// yymmdd and hhmmss.
QString UploadFileBase(const QString& userId, const QDateTime& when);
// True for a name that can only name a file of the folder it is meant for: no
// folder part, no "..", no control or reserved characters, no leading dot.
bool IsPlainFileName(const QString& name);
// True for a name that would replace one of the programs of the program
// folder (the client, the launcher, the updater or the installation's client
// program), with or without ".exe", in any case.
bool IsProgramName(const QString& name, const QString& exeName);

// The folder below the program folder into which the launcher fetches the
// packages and from which the updater installs and deletes them, so that no
// package ever takes the place of a file of the program folder. No package
// entry may install into it.
QString PackageDownloadFolder();

// The installation's values under HKEY_CURRENT_USER "Software\Qov\" + key
// name, through QSettings in the native format (organisation "Qov").
struct LauncherRegistryKey
{
    QString ExeName;
    QString VerFile;
    QString InstallAvatar;

    // Missing values read as empty, as does a key name that is not a plain
    // name (it would name another place).
    static LauncherRegistryKey Read(const QString& keyName);
    // What the installation writes.
    void Write(const QString& keyName) const;
};

// One entry of the version list: an update package (version, package,
// register flag, library) or an avatar package (version, package).
struct VersionEntry
{
    QString Version;
    QString Package;
    QString RegisterFlag;
    QString Library;
    bool Avatar = false;
};

// A file's size and SHA-256 as the list's [INTEGRITY] section gives them.
struct FileCheck
{
    qint64 Size = -1;
    QByteArray Sha256; // lower-case hex
};

// The version list (ini): [DOWNUPFILE] UPDATECHK and UPDATEFILE, [UPDATEFILE]
// FILE1 to FILE50, [AVATARFILE] FILE1 to FILE25, and [INTEGRITY], one key per
// file that the list names, its value "|size|sha256|" (the size in bytes in
// decimal, the SHA-256 in hexadecimal).
class VersionList
{
public:
    static constexpr int UpdateKeys = 50;
    static constexpr int AvatarKeys = 25;
    // The most a list may take: its 75 entries and their integrity lines
    // need a small part of it.
    static constexpr qint64 MaxBytes = qint64(4) << 20;

    VersionList() = default;
    explicit VersionList(const QString& path);
    static VersionList FromBytes(const QByteArray& bytes);

    bool UpdateCheck() const { return m_updateCheck == QLatin1String("1"); }
    QString UpdateFile() const { return m_updateFile; }
    // The entries that stand for a package, in key order (update entries, then
    // avatar entries when asked for); empty forms and missing keys are left out.
    QList<VersionEntry> Entries(bool withAvatars) const;
    // The entries to fetch: a package name and a version newer than the current one.
    QList<VersionEntry> NewerEntries(const QString& currentVersion, bool withAvatars) const;
    std::optional<FileCheck> Check(const QString& fileName) const;

    // True when the file has the size and SHA-256 of the check.
    static bool Matches(const FileCheck& check, const QString& path);
    // The entry value for a file's bytes, as the update server publishes it.
    static QString CheckValue(const QByteArray& contents);

private:
    void read(const IniFile& ini);

    QString m_updateCheck;
    QString m_updateFile;
    QList<VersionEntry> m_updates;
    QList<VersionEntry> m_avatars;
    QList<QPair<QString, FileCheck>> m_checks;
};
