/*
 * Reads a deployment's settings from an ini file and hands the service's values to the code that
 * shows or opens them. Read fills a fresh struct and touches nothing else; Apply then copies
 * values into the catalogue and into the globals defined here, which stay empty until it runs. The
 * server addresses, the partner password and the engine path stay in the struct.
 */
#include "session/DeploySettings.h"

#include "Catalogue.h"
#include "IniFile.h"
#include "session/ClientState.h"

QString ServiceWebHost;
QString Partner2WebHost;
QString Partner7WebHost;
QString MusicBroadcastHost;
QString MusicBroadcastBoard;

DeploySettings DeploySettings::Read(const QString& path)
{
    DeploySettings s;
    IniFile ini(path);
    ini.setSaveOnDestroy(false);
    const QString section = QStringLiteral("SERVER");
    // A value of blanks counts as missing: "Default" holding only spaces gives 127.0.0.1.
    auto address = [&](const char* key, const QString& fallback) {
        const QString value = ini.readString(section, QString::fromLatin1(key)).trimmed();
        return value.isEmpty() ? fallback : value;
    };
    s.DefaultAddress = address("Default", s.DefaultAddress);
    s.PartnerAddress = address("Partner", s.PartnerAddress);
    s.FallbackAddress = address("Fallback", s.FallbackAddress);
    s.SecondAddress = address("Second", s.SecondAddress);
    // Not trimmed here, unlike the addresses, so a blank at either end can be part of the
    // password.
    s.PartnerPassword = ini.readString(section, QStringLiteral("PartnerPassword"));
    const QString service = QStringLiteral("SERVICE");
    s.RadioChannel = ini.readString(service, QStringLiteral("RadioChannel"));
    s.HomePageAddress = ini.readString(service, QStringLiteral("HomePage"));
    s.ServiceWebHost = ini.readString(service, QStringLiteral("WebHost"));
    s.Partner2WebHost = ini.readString(service, QStringLiteral("Partner2WebHost"));
    s.Partner7WebHost = ini.readString(service, QStringLiteral("Partner7WebHost"));
    s.Partner5MenuPage = ini.readString(service, QStringLiteral("Partner5MenuPage"));
    s.MusicHost = ini.readString(service, QStringLiteral("MusicHost")).trimmed();
    s.MusicBoard = ini.readString(service, QStringLiteral("MusicBoard")).trimmed();
    const QString engine =
        ini.readString(QStringLiteral("ENGINE"), QStringLiteral("Program")).trimmed();
    if (!engine.isEmpty())
        s.EngineProgram = engine;
    return s;
}

// The leading :: below is needed because the members of the same names hide the globals.
void DeploySettings::Apply() const
{
    CatalogueSettings::RadioChannel = RadioChannel;
    CatalogueSettings::HomePageAddress = HomePageAddress;
    ::ServiceWebHost = ServiceWebHost;
    ::Partner2WebHost = Partner2WebHost;
    ::Partner7WebHost = Partner7WebHost;
    Client().Partner5MenuPage = Partner5MenuPage;
    MusicBroadcastHost = MusicHost;
    MusicBroadcastBoard = MusicBoard;
}
