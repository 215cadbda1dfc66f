/*
 * Reads the server addresses from an ini file over the defaults set in the struct.
 */
#include "DeploySettings.h"

#include "IniFile.h"

DeploySettings DeploySettings::Read(const QString& path)
{
    DeploySettings s;
    IniFile ini(path);
    // Reading must not write the file back when ini goes out of scope.
    ini.setSaveOnDestroy(false);
    ini.load();
    const QString section = QStringLiteral("SERVER");
    auto address = [&](const char* key, const QString& fallback) {
        // A value of blanks alone counts as missing too.
        const QString value = ini.readString(section, QString::fromLatin1(key)).trimmed();
        return value.isEmpty() ? fallback : value;
    };
    s.DefaultAddress = address("Default", s.DefaultAddress);
    s.PartnerAddress = address("Partner", s.PartnerAddress);
    s.FallbackAddress = address("Fallback", s.FallbackAddress);
    s.SecondAddress = address("Second", s.SecondAddress);
    // Taken untrimmed, since blanks may belong to a password.
    s.PartnerPassword = ini.readString(section, QStringLiteral("PartnerPassword"));
    return s;
}
