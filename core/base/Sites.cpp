/*
 * Turns the global SiteName into a site number and derives languages, character set and fonts from
 * that number. Several names share a number, and the language and character set switches fall back
 * to Korean for a number they don't list. ApplySiteFonts runs the whole chain: number, character
 * set, family, then every child widget. The site is looked up anew on each call, so SiteName must
 * be set before a window gets its fonts.
 */
#include "Sites.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QWidget>

QString SiteName;

QString DefaultSiteName()
{
    return QStringLiteral(QUIB_DEFAULT_SITE_NAME);
}

int GetSiteNumber(const QString& siteName)
{
    static const QHash<QString, int> table = {
        {"quibbaduk", 1},      {"vedidivuduz", 1}, {"quibtesterkor", 1}, {"quibtesterteach", 1},
        {"tulvaq", 2},         {"nermat", 3},      {"quibeng", 4},       {"quibtestereng", 4},
        {"grosteval", 5},      {"plinoth", 6},     {"rudmasel", 7},      {"sorvick", 8},
        {"jemtoral", 9},       {"falmudrine", 10}, {"quibjapan", 11},    {"quibtesterjapan", 11},
        {"quibai", 12},        {"keltrovan", 13},  {"pirwelt17", 14},    {"quibcha", 15},
        {"quibtestercha", 15}, {"quibaieng", 16},  {"admin", 91},        {"admina", 92},
        {"adminu", 93},
    };
    // The lookup minds case, and an unknown name gives 0, which the switches below treat as a
    // Korean site.
    return table.value(siteName, 0);
}

int CurrentSite()
{
    return GetSiteNumber(SiteName);
}

SiteLanguage MessageLanguage(int site)
{
    switch (site) {
    case 4:
    case 16:
        return SiteLanguage::English;
    case 11:
        return SiteLanguage::Japanese;
    case 15:
        return SiteLanguage::Chinese;
    default:
        return SiteLanguage::Korean;
    }
}

SiteLanguage GradeLanguage(int site)
{
    return site == 16 ? SiteLanguage::Korean : MessageLanguage(site);
}

// Site 16 gets 129 like the Korean sites, although its messages are English.
quint8 GetSiteCharset()
{
    switch (CurrentSite()) {
    case 4:
        return 1;
    case 11:
        return 128;
    case 15:
        return 134;
    default:
        return 129;
    }
}

static QString firstInstalled(const QStringList& families)
{
    const QStringList installed = QFontDatabase::families();
    for (const QString& f : families) {
        if (installed.contains(f, Qt::CaseInsensitive))
            return f;
    }
    // With none installed the first name is still returned, and Qt's font matching picks a
    // substitute.
    return families.isEmpty() ? QString() : families.first();
}

QString FontFamilyForCharset(quint8 charset, int site)
{
    // Only sites 4, 11 and 15 get past this; the empty result makes ApplyFontFamily do nothing.
    if (!IsForeignEdition(site))
        return {};
    switch (charset) {
    case 128:
        // The Japanese edition names its face; where the desktop lacks it any
        // installed Japanese face will do.
        return firstInstalled({"MS UI Gothic", "Noto Sans CJK JP", "Noto Sans JP", "IPAGothic",
                               "VL Gothic", "TakaoGothic"});
    case 134:
        return firstInstalled({"Noto Sans CJK SC", "Noto Sans SC", "WenQuanYi Micro Hei",
                               "AR PL UMing CN", "SimSun"});
    case 129:
        return firstInstalled({"Noto Sans CJK KR", "Noto Sans KR", "NanumGothic", "UnDotum"});
    default:
        return firstInstalled({"DejaVu Sans", "Liberation Sans", "Noto Sans"});
    }
}

void ApplySiteFonts(QWidget* form)
{
    const int site = CurrentSite();
    if (!form || !IsForeignEdition(site))
        return;
    ApplyFontFamily(form, FontFamilyForCharset(GetSiteCharset(), site));
}

void ApplyFontFamily(QWidget* form, const QString& family)
{
    if (!form || family.isEmpty())
        return;
    // Every control the window holds changes, however deep it sits in panels;
    // the window's own font stays as designed.
    const auto widgets = form->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        // Starting from the widget's own font keeps its size, weight and style; only the family
        // changes.
        QFont f = w->font();
        f.setFamilies({family});
        w->setFont(f);
    }
}

// These are not the ISO 639 codes (ja, zh, ko), so a locale's language name can't stand in for
// them.
QString OperatorCallLanguage(int site)
{
    switch (site) {
    case 4:
        return QStringLiteral("en");
    case 11:
        return QStringLiteral("jp");
    case 15:
        return QStringLiteral("ch");
    default:
        return QStringLiteral("kr");
    }
}
