#pragma once

#include "UpdateFiles.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QMap>
#include <QString>
#include <zip.h>

// One entry of a test package: its raw name, contents and Unix mode (0: none
// recorded, as a package made on a system without modes has).
struct PackageEntry
{
    QByteArray Name;
    QByteArray Data;
    quint32 Mode = 0;
    bool Utf8Marked = true; // false: the name's bytes go in unmarked
};

// Writes a zip archive of stored entries; false when libzip refused.
inline bool MakePackage(const QString& path, const QList<PackageEntry>& entries)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    int error = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const PackageEntry& e : entries) {
        const zip_flags_t encoding = e.Utf8Marked ? ZIP_FL_ENC_GUESS : ZIP_FL_ENC_CP437;
        zip_int64_t index = -1;
        if (e.Name.endsWith('/')) {
            index = zip_dir_add(archive, e.Name.constData(), encoding);
        } else {
            zip_source_t* source =
                zip_source_buffer(archive, e.Data.constData(), zip_uint64_t(e.Data.size()), 0);
            index = zip_file_add(archive, e.Name.constData(), source, encoding);
            if (index < 0)
                zip_source_free(source);
            else
                zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
        }
        if (index < 0) {
            zip_discard(archive);
            return false;
        }
        if (e.Mode)
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             e.Mode << 16);
    }
    return zip_close(archive) == 0;
}

// Flips one byte of the first place where the marker stands in the file.
inline bool FlipByteOf(const QString& path, const QByteArray& marker)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    const qsizetype at = bytes.indexOf(marker);
    if (at < 0)
        return false;
    bytes[at] = char(bytes.at(at) ^ 0x20);
    file.seek(0);
    return file.write(bytes) == bytes.size();
}

// Every file below a folder with its contents (links by their target), for
// comparing a folder byte for byte before and after.
inline QMap<QString, QByteArray> FolderContents(const QString& folder)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = QDir(folder).relativeFilePath(path);
        if (info.isSymLink()) {
            out.insert(relative, "link:" + QFile::encodeName(info.symLinkTarget()));
        } else if (info.isDir()) {
            out.insert(relative + QLatin1Char('/'), QByteArray());
        } else {
            QFile file(path);
            out.insert(relative, file.open(QIODevice::ReadOnly) ? file.readAll() : "unreadable");
        }
    }
    return out;
}

inline bool WriteFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A version list of the given [UPDATEFILE] and [AVATARFILE] lines, with an
// [INTEGRITY] entry for each named package of the download folder beside it
// as it is now.
inline bool WriteVersionList(const QString& path, const QStringList& updates,
                             const QStringList& avatars, const QStringList& checked)
{
    QString text = QStringLiteral("[DOWNUPFILE]\r\nUPDATECHK=0\r\n[UPDATEFILE]\r\n");
    for (int i = 0; i < updates.size(); ++i)
        text += QStringLiteral("FILE%1=%2\r\n").arg(i + 1).arg(updates.at(i));
    text += QStringLiteral("[AVATARFILE]\r\n");
    for (int i = 0; i < avatars.size(); ++i)
        text += QStringLiteral("FILE%1=%2\r\n").arg(i + 1).arg(avatars.at(i));
    text += QStringLiteral("[INTEGRITY]\r\n");
    const QString folder = QFileInfo(path).absolutePath() + QLatin1Char('/') +
                           PackageDownloadFolder() + QLatin1Char('/');
    for (const QString& name : checked)
        text += name + QLatin1Char('=') + VersionList::CheckValue(ReadFile(folder + name)) +
                QStringLiteral("\r\n");
    return WriteFile(path, text.toUtf8());
}
