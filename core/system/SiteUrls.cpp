/*
 * Builds the name of an edition's address file and loads the addresses of its URLPATH section into
 * plain strings.
 */
#include "system/SiteUrls.h"

#include "IniFile.h"

// Any other name is used as given, so both "qov" and "admin" yield "Urlqov.ini".
QString SiteUrls::FileName(const QString& editionProgram)
{
    // The operator editions share the main edition's file.
    const QString program =
        editionProgram == QLatin1String("admin") ? QStringLiteral("qov") : editionProgram;
    return QStringLiteral("Url") + program + QStringLiteral(".ini");
}

SiteUrls SiteUrls::Read(const QString& path)
{
    IniFile ini(path);
    // Reading must leave the file as it was.
    ini.setSaveOnDestroy(false);
    const QString s = QStringLiteral("URLPATH");
    SiteUrls u;
    u.Home = ini.readString(s, "HOME");
    u.Member = ini.readString(s, "MEMBER");
    u.Dosahal = ini.readString(s, "DOSAHAL");
    u.Letter = ini.readString(s, "LETTER");
    u.Jidosabum = ini.readString(s, "JIDOSABUM");
    u.Music1 = ini.readString(s, "MUSICBANG1");
    u.Music2 = ini.readString(s, "MUSICBANG2");
    u.Music3 = ini.readString(s, "MUSICBANG3");
    u.Sangpum = ini.readString(s, "SANGPUM");
    u.Dong = ini.readString(s, "DONG");
    u.Help = ini.readString(s, "HELP");
    // The keys count from 1 and the array from 0: Samkuk[0] takes SAMKUK1, Samkuk[4] takes
    // SAMKUK5.
    for (int i = 0; i < 5; ++i)
        u.Samkuk[i] = ini.readString(s, QStringLiteral("SAMKUK%1").arg(i + 1));
    return u;
}
