/*
 * Settles which edition is running, takes its single-instance guard, and lays down the operator
 * editions' text files with their heading lines.
 */
#include "system/StartUp.h"

#include "Codec.h"
#include "SingleInstanceGuard.h"
#include "Sites.h"
#include "session/ClientState.h"
#include "system/DataFolder.h"
#include "system/Editions.h"

#include <QFile>
#include <QSaveFile>

namespace StartUp {

bool InitializeMainUnit(ClientFlags& flags, SingleInstanceGuard& guard)
{
    SiteName = DefaultSiteName();
    flags.EditionProgram = Editions::ProgramName(CurrentSite());
    // These editions start without touching the guard, so several copies may run; without a
    // program name there is nothing to build guard names from.
    if (Editions::SkipsSingleInstanceGuard(SiteName) || flags.EditionProgram.isEmpty())
        return true;
    return guard.acquire(Editions::GuardNames(flags.EditionProgram));
}

// An existing file is left alone, so lines added to it since stay. Failures are silent.
static void createIfMissing(const QString& programDir, const QString& name,
                            const QStringList& lines)
{
    const QString path = DataFolder::FilePath(programDir, name);
    if (path.isEmpty() || QFile::exists(path))
        return;
    // The content gets its real name only at commit, so a broken-off write leaves no partial file
    // that the exists check would accept next time.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return;
    for (const QString& line : lines)
        f.write(Codec::Encode(line, 1) + "\r\n");
    f.commit();
}

void CreateOperatorFiles(const QString& programDir, const QString& siteName)
{
    if (!IsOperatorEdition(GetSiteNumber(siteName)))
        return;
    createIfMissing(programDir, "judgment.txt",
                    {QStringLiteral("    일  자           백대국자     흑대국자      결과"),
                     QString(53, QLatin1Char('='))});
    // Operator editions other than "adminu" get judgment.txt alone.
    if (siteName != QLatin1String("adminu"))
        return;
    createIfMissing(programDir, "TotalUser.txt",
                    {QStringLiteral("  Date     Time     총인원  대국실  대기자"),
                     QString(44, QLatin1Char('='))});
    createIfMissing(programDir, "TotalBang.txt",
                    {QStringLiteral("  Date     Time     대국실  대기자  총인원"),
                     QString(43, QLatin1Char('='))});
    createIfMissing(programDir, "TotalBang1.txt", {QStringLiteral("100")});
}

} // namespace StartUp
