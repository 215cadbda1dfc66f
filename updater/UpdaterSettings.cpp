#include "UpdaterSettings.h"

#include "IniFile.h"

UpdaterSettings UpdaterSettings::Read(const QString& path)
{
    UpdaterSettings s;
    IniFile ini(path);
    ini.setSaveOnDestroy(false);
    ini.load();
    const QString host =
        ini.readString(QStringLiteral("SERVICE"), QStringLiteral("WebHost")).trimmed();
    // The host becomes part of one command-line argument of '|' fields.
    if (!host.isEmpty() && !host.contains(QLatin1Char('|')) && !host.contains(QLatin1Char(' ')))
        s.WebHost = host;
    return s;
}
