#include "system/DataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace DataFolder {

namespace {

QString& userFolderOverride()
{
    static QString folder;
    return folder;
}

QString withSlash(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

bool writableFolder(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

} // namespace

QString UserFolder()
{
    const QString folder = userFolderOverride();
    return withSlash(folder.isEmpty()
                         ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                         : folder);
}

void SetUserFolder(const QString& folder)
{
    userFolderOverride() = folder;
}

QString Path(const QString& programDir)
{
    if (writableFolder(programDir))
        return withSlash(programDir);
    // An installed copy in a folder the member can't write keeps its files per user.
    const QString folder = UserFolder();
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    return folder;
}

QString FilePath(const QString& programDir, const QString& relativeName)
{
    const QString folder = Path(programDir);
    // Without any folder a bare name would land in the current folder.
    return folder.isEmpty() ? QString() : folder + relativeName;
}

} // namespace DataFolder
