/*
 * Reads the launcher's settings from the ini file over their defaults, with one helper for texts
 * and one for bounded numbers.
 */
#include "LauncherSettings.h"

#include "IniFile.h"

LauncherSettings LauncherSettings::Read(const QString& path)
{
    LauncherSettings s;
    IniFile ini(path);
    ini.setSaveOnDestroy(false);
    ini.load();
    const QString section = QStringLiteral("UPDATE");
    const auto text = [&](const char* key, const QString& fallback) {
        // A value of blanks alone counts as missing.
        const QString value = ini.readString(section, QString::fromLatin1(key)).trimmed();
        return value.isEmpty() ? fallback : value;
    };
    const auto number = [&](const char* key, int fallback, int lowest, int highest) {
        const int value = ini.readInt(section, QString::fromLatin1(key), fallback);
        // Out of range means the default, not the nearest bound: an FtpPort of 70000 gives 21, a
        // StallTimeout of 0 gives 30.
        return value >= lowest && value <= highest ? value : fallback;
    };
    s.DefaultHost = text("DefaultHost", s.DefaultHost);
    s.HttpOnlyHost = text("HttpOnlyHost", s.HttpOnlyHost);
    s.AnonymousPassword = text("AnonymousPassword", s.AnonymousPassword);
    s.FtpPort = number("FtpPort", s.FtpPort, 1, 65535);
    s.HttpPort = number("HttpPort", s.HttpPort, 1, 65535);
    s.ConnectTimeout = number("ConnectTimeout", s.ConnectTimeout, 1, 600);
    s.StallTimeout = number("StallTimeout", s.StallTimeout, 1, 600);
    return s;
}
