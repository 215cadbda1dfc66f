#pragma once

#include <QString>

class QWidget;

// The edition's site name. Start-up sets it; everything that behaves per
// edition reads it through GetSiteNumber at run time.
extern QString SiteName;

// The site name that start-up selects in this build.
QString DefaultSiteName();

int GetSiteNumber(const QString& siteName);
// Site number of the current SiteName.
int CurrentSite();

enum class SiteLanguage
{
    Korean,
    English,
    Japanese,
    Chinese
};

// Language in which the message catalogue answers on a site.
SiteLanguage MessageLanguage(int site);
// Language of the grade texts on a site (site 16 keeps Korean grades).
SiteLanguage GradeLanguage(int site);

// Font character set of the current site (Windows numbering).
quint8 GetSiteCharset();
// Gives every widget that the window holds the font of the site's script.
void ApplySiteFonts(QWidget* form);
// Gives every widget that the window holds the font family; an empty family changes nothing.
void ApplyFontFamily(QWidget* form, const QString& family);
// The font family that ApplySiteFonts uses for a character set; empty for
// the sites whose fonts are left alone.
QString FontFamilyForCharset(quint8 charset, int site);

inline bool IsEnglishEdition(int site)
{
    return site == 4 || site == 16;
}
inline bool IsEngineEdition(int site)
{
    return site == 12 || site == 16;
}
inline bool IsOperatorEdition(int site)
{
    return site >= 91 && site <= 93;
}
inline bool IsForeignEdition(int site)
{
    return site == 4 || site == 11 || site == 15;
}
// The broadcast edition shares the main edition's site number, so only its
// name tells it apart.
inline bool IsTvEdition()
{
    return SiteName == QLatin1String("vedidivuduz");
}

// The two-letter language code that starts an operator call's text.
QString OperatorCallLanguage(int site);
