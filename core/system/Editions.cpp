/*
 * Answers what each edition is called and shows from fixed tables built into the program. Some
 * functions take a site number; the others take a site name, look for a tester or exempt name
 * where they have such a list, and use GetSiteNumber for the rest. The tables are separate and
 * don't cover the same sites, so a new edition has to be considered in each of them, along with
 * what its fallback gives.
 */
#include "system/Editions.h"

#include "Sites.h"

#include <QHash>

namespace Editions {

QString ProgramName(int site)
{
    static const QHash<int, QString> names = {
        {1, "qov"},       {2, "tulvaq"},   {3, "qnbaduk"},    {4, "qoveng"},     {5, "grosteval"},
        {6, "plinoth"},   {7, "rudmasel"}, {8, "sorvick"},    {9, "jemtoral"},   {10, "falmudrine"},
        {11, "qovjapan"}, {12, "qovai"},   {13, "keltrovan"}, {14, "pirwelt17"}, {15, "qovcha"},
        {16, "qovaieng"}, {91, "admin"},   {92, "admin"},     {93, "admin"},
    };
    // A site that isn't listed gets an empty name.
    return names.value(site);
}

struct VersionEntry
{
    const char* version;
    const char* product;
};

// The tester's own name is looked up before the site number, so its entry wins. A site in neither
// table, such as 3 or 91, gets two empty texts rather than null pointers.
static VersionEntry versionEntry(const QString& siteName)
{
    static const QHash<QString, VersionEntry> testers = {
        {"quibtesterkor", {"3.0", "quibtesterkor"}},
        {"quibtesterteach", {"3.61", "quibtesterteach"}},
        {"quibtestereng", {"3.0", "quibtestereng"}},
        {"quibtesterjapan", {"3.65", "quibtesterjapan"}},
        {"quibtestercha", {"3.1", "quibtestercha"}},
    };
    static const QHash<int, VersionEntry> sites = {
        {1, {"3.66", "quibbaduk"}},     {2, {"3.66", "veskbaduk"}},
        {4, {"3.66", "divezedi"}},      {5, {"3.32", "dunmarbaduk"}},
        {7, {"3.66", "rudmaselbaduk"}}, {10, {"3.66", "falmudrinebaduk"}},
        {11, {"3.66", "japanbaduk"}},   {12, {"3.31", "quibai"}},
        {15, {"3.31", "chabaduk"}},     {16, {"3.31", "quibaieng"}},
    };
    const auto t = testers.constFind(siteName);
    if (t != testers.constEnd())
        return *t;
    return sites.value(GetSiteNumber(siteName), VersionEntry{"", ""});
}

QString VersionFor(const QString& siteName)
{
    return QString::fromLatin1(versionEntry(siteName).version);
}

QString ProductCodeFor(const QString& siteName)
{
    return QString::fromLatin1(versionEntry(siteName).product);
}

QString DesignedCaption()
{
    return QStringLiteral("퀴브바둑 2.6");
}

// A tester caption is complete and ignores the version. A prefix ends in a space and takes the
// version after it: site 5 with "3.32" gives "Grosteval 3.32". Any other site gets the designed
// caption, again without the version given.
QString CaptionFor(const QString& siteName, const QString& version)
{
    static const QHash<QString, QString> testers = {
        {"quibtesterkor", "퀴브바둑 테스터"},
        {"quibtesterteach", "퀴브바둑 테스터(음성강좌)"},
        {"quibtestereng", "QuibBaduk Tester(English)"},
        {"quibtesterjapan", "Quib IGO Tester(Japan)"},
        {"quibtestercha", "QuibBaduk Tester(China)"},
    };
    static const QHash<int, QString> prefixes = {
        {1, "퀴브바둑 "},
        {2, "베스크TOP 바둑 "},
        {4, "QuibBaduk "},
        {5, "Grosteval "},
        {7, "퀴브 바둑 "},
        {10, "팔무바둑 "},
        {11, "Quib IGO "},
        {12, "퀴브바둑(인공지능) "},
        {15, "QuibBaduk "},
        {16, "퀴브바둑(인공지능-영문) "},
        {91, "퀴브바둑(내부 운영자용) "},
        {92, "퀴브바둑(외부 운영자용) "},
        {93, "퀴브바둑(총사용자 체크) "},
    };
    const auto t = testers.constFind(siteName);
    if (t != testers.constEnd())
        return *t;
    const auto p = prefixes.constFind(GetSiteNumber(siteName));
    return p == prefixes.constEnd() ? DesignedCaption() : *p + version;
}

QString LoginPicture(int site)
{
    switch (site) {
    case 1:
    case 4:
    case 11:
    case 12:
    case 15:
    case 16:
    case 91:
    case 92:
    case 93:
        return QStringLiteral("login_quib");
    case 5:
        return QStringLiteral("login_dunmar");
    case 10:
        return QStringLiteral("login_falmudrine");
    // Sites 2 and 7, for example, have a caption prefix but no login picture of their own.
    default:
        return {};
    }
}

QString LogoPicture(int site)
{
    switch (site) {
    case 0:
        return {};
    case 2:
        return QStringLiteral("logo_vesk");
    case 5:
        return QStringLiteral("logo_dunmar");
    case 8:
        return QStringLiteral("logo_sorvick");
    case 10:
        return QStringLiteral("logo_falmudrine");
    case 11:
        return QStringLiteral("logo_japan");
    // Unlike the login picture, an unlisted site gets a logo here; only site 0 gets an empty name.
    default:
        return QStringLiteral("logo_quib");
    }
}

// The list holds site names, not the program names that GuardNames takes, and the comparison is
// case-sensitive.
bool SkipsSingleInstanceGuard(const QString& siteName)
{
    static const QStringList exempt = {"quibtesterkor",   "quibtesterteach", "quibtestereng",
                                       "quibtesterjapan", "quibai",          "quibaieng",
                                       "vedidivuduz"};
    return IsOperatorEdition(GetSiteNumber(siteName)) || exempt.contains(siteName);
}

QStringList GuardNames(const QString& editionProgram)
{
    const QString upper = editionProgram.toUpper();
    return {editionProgram + ".exe", editionProgram + "direct.exe", upper + ".EXE",
            upper + "DIRECT.EXE"};
}

} // namespace Editions
