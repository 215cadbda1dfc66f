/*
 * Converts between grade codes, strongest-first positions and the grade texts of four languages.
 * Position is the common ground: GradeCodeAt turns it into a code, GradeTextAt into a text, and
 * the reverse conversions search for the position that matches. The texts are built once per
 * language into the lists of GradeTables, on the first call that needs them. Conversions without a
 * language argument look up the current site's language on each call, so the same code can give
 * another text after the site changes.
 */
#include "records/Ranks.h"

#include <array>

namespace {

// Strongest first like the positions, so the position indexes it directly: 0 is nine, 8 is one.
const QString kProNumerals[9] = {
    QStringLiteral("九"), QStringLiteral("八"), QStringLiteral("七"),
    QStringLiteral("六"), QStringLiteral("五"), QStringLiteral("四"),
    QStringLiteral("三"), QStringLiteral("二"), QStringLiteral("一"),
};

struct LanguageWords
{
    QString proPrefix; // before the numeral
    QString proSuffix; // after the numeral
    QString amaPrefix; // before the amateur digit
    QString danWord;   // marked amateur suffix
    QString kyuWord;   // marked kyu suffix
    QString label;
};

// English has no entry and would fall into the Korean default, so callers that can meet English
// handle it before using these words.
const LanguageWords& Words(SiteLanguage language)
{
    static const LanguageWords korean{QStringLiteral("Pro "), QStringLiteral("단"),
                                      QStringLiteral("아마"), QStringLiteral("단"),
                                      QStringLiteral("급"),   QStringLiteral("연승전")};
    static const LanguageWords japanese{QStringLiteral("Pro "), QStringLiteral("段"),
                                        QStringLiteral("アマ"), QStringLiteral("段"),
                                        QStringLiteral("級"),   QStringLiteral("CWM")};
    static const LanguageWords chinese{QStringLiteral("职业"), QStringLiteral("段"),
                                       QStringLiteral("业余"), QStringLiteral("段"),
                                       QStringLiteral("级"),   QStringLiteral("CWM")};
    switch (language) {
    case SiteLanguage::Japanese:
        return japanese;
    case SiteLanguage::Chinese:
        return chinese;
    default:
        return korean;
    }
}

// Takes positions 0 to 8 only, since pos indexes the numerals. The mark shows in English alone:
// position 0 is "9P" or "9P*", while in the other languages the marked and plain texts are the
// same.
QString ProText(SiteLanguage language, int pos, bool marked)
{
    const int dan = 9 - pos;
    if (language == SiteLanguage::English)
        return QString::number(dan) + (marked ? QStringLiteral("P*") : QStringLiteral("P"));
    const LanguageWords& w = Words(language);
    return w.proPrefix + kProNumerals[pos] + w.proSuffix;
}

// Outside English the plain form ends in "D" and the marked form in the language's own word, so
// Korean 3-dan is "아마3D" or "아마3단". NormaliseNonEnglish relies on this difference.
QString AmateurText(SiteLanguage language, int dan, bool marked)
{
    if (language == SiteLanguage::English)
        return QString::number(dan) + (marked ? QStringLiteral("D*") : QStringLiteral("D"));
    const LanguageWords& w = Words(language);
    return w.amaPrefix + QString::number(dan) + (marked ? w.danWord : QStringLiteral("D"));
}

QString KyuText(SiteLanguage language, int kyu, bool marked)
{
    if (language == SiteLanguage::English)
        return QString::number(kyu) + (marked ? QStringLiteral("K*") : QStringLiteral("K"));
    return QString::number(kyu) + (marked ? Words(language).kyuWord : QStringLiteral("K"));
}

// The text of the grade at a strongest-first position.
QString GradeTextAt(SiteLanguage language, int pos, bool marked)
{
    // Positions 0 to 8 are professional, 9 to 15 amateur 7 to 1, and 16 upwards kyu from 1.
    // Position 9 gives 16 - 9 = 7-dan, and position 45 gives 45 - 15 = 30-kyu. GradeCodeAt splits
    // at the same limits and must change with this.
    if (pos < 9)
        return ProText(language, pos, marked);
    if (pos < 16)
        return AmateurText(language, 16 - pos, marked);
    return KyuText(language, pos - 15, marked);
}

SiteLanguage CurrentGradeLanguage()
{
    return GradeLanguage(CurrentSite());
}

// Index of the text in the list, both trimmed, searching the first count entries.
int TrimmedIndex(const QStringList& list, const QString& text, int count)
{
    const QString wanted = text.trimmed();
    for (int i = 0; i < count && i < list.size(); ++i) {
        if (list.at(i).trimmed() == wanted)
            return i;
    }
    // A text that is not found gives 0, the same answer as a match on the first entry, so callers
    // cannot tell the two apart.
    return 0;
}

// Brings a shown text to the marked wording of the sort and grade lists.
QString NormaliseNonEnglish(SiteLanguage language, const QString& text)
{
    // Cuts at the first capital D or K and puts the language's word there: Korean "12K" becomes
    // "12급". Texts without these letters, such as marked grades, professional grades and the
    // label, pass unchanged.
    const LanguageWords& w = Words(language);
    const int d = text.indexOf(QLatin1Char('D'));
    if (d >= 0)
        return text.left(d) + w.danWord;
    const int k = text.indexOf(QLatin1Char('K'));
    if (k >= 0)
        return text.left(k) + w.kyuWord;
    return text;
}

} // namespace

// Position 0 gives 11, 9 gives 31, 15 gives 37, 16 gives 51 and 45 gives 80. The result is the
// unmarked code; callers add 100 for the marked one.
int GradeCodeAt(int pos)
{
    if (pos < 0 || pos >= kGradeCount)
        return 0;
    if (pos < 9)
        return 11 + pos;
    if (pos < 16)
        return 31 + (pos - 9);
    return 51 + (pos - 16);
}

QString StreakMatchLabel(SiteLanguage language)
{
    return language == SiteLanguage::English ? QStringLiteral("CWM") : Words(language).label;
}

namespace {

QStringList BuildDisplayList(SiteLanguage language, bool marked)
{
    QStringList list;
    for (int pos = 0; pos < kGradeCount; ++pos)
        list << GradeTextAt(language, pos, marked);
    // Has to stay the last entry, at index kGradeCount: GradeCodeToPos returns that number for a
    // code it does not know, and GetGradeText uses it as an index into this list.
    list << StreakMatchLabel(language);
    return list;
}

QStringList BuildSortList(SiteLanguage language)
{
    // English sorts by the plain words, the other languages by the marked ones.
    const bool marked = language != SiteLanguage::English;
    QStringList list;
    for (int pos = 0; pos < kGradeCount; ++pos) {
        // The label goes between the professionals and the amateurs, so from amateur 7-dan on a
        // sort index is one higher than the position: position 9 sits at index 10.
        if (pos == 9)
            list << StreakMatchLabel(language);
        list << GradeTextAt(language, pos, marked);
    }
    return list;
}

struct GradeTables
{
    QStringList plain, marked, sort, order;
};

// Sort callbacks ask for these lists for every comparison, so they are built once.
const GradeTables& Tables(SiteLanguage language)
{
    static const auto build = [](SiteLanguage l) {
        GradeTables t{BuildDisplayList(l, false), BuildDisplayList(l, true), BuildSortList(l), {}};
        t.order = t.sort;
        // Index 9 is where BuildSortList puts the label. Without it the index in this list equals
        // the strongest-first position again.
        t.order.removeAt(9);
        return t;
    };
    // Indexed by the numeric value of SiteLanguage, so the order here has to follow the values of
    // that enum.
    static const GradeTables tables[4] = {build(SiteLanguage::Korean), build(SiteLanguage::English),
                                          build(SiteLanguage::Japanese),
                                          build(SiteLanguage::Chinese)};
    return tables[static_cast<int>(language)];
}

} // namespace

QStringList GradeDisplayList(SiteLanguage language, bool marked)
{
    return marked ? Tables(language).marked : Tables(language).plain;
}

QStringList GradeSortList(SiteLanguage language)
{
    return Tables(language).sort;
}

QStringList GradeOrderList(SiteLanguage language)
{
    return Tables(language).order;
}

int BaseGradeCode(int code)
{
    return code > 100 ? code - 100 : code;
}

// Drops the mark first, so 131 and 31 both give position 9. Code 0 shares position 0 with code 11;
// GetGradeText therefore handles 0 before calling this.
int GradeCodeToPos(int code)
{
    if (code == 0)
        return 0;
    const int base = BaseGradeCode(code);
    for (int pos = 0; pos < kGradeCount; ++pos) {
        if (GradeCodeAt(pos) == base)
            return pos;
    }
    return kGradeCount;
}

QString GetGradeText(int code)
{
    if (code == 0)
        return QString();
    const SiteLanguage language = CurrentGradeLanguage();
    if (code == 21 || code == 22)
        return StreakMatchLabel(language);
    // An unknown code lands on the 47th entry, the streak-match label.
    const GradeTables& t = Tables(language);
    return (code > 100 ? t.marked : t.plain).at(GradeCodeToPos(code));
}

QString GradePosToCodeText(int p)
{
    const int pos = p > 100 ? p - 100 : p;
    if (pos < 0 || pos >= kGradeCount)
        return QString();
    // Turns the weakest-first position round: 0 becomes 45 and gives "80", while 45 and 145 both
    // become 0 and give "11".
    return QString::number(GradeCodeAt(kGradeCount - 1 - pos));
}

int GradeTextToCode(const QString& text)
{
    const SiteLanguage language = CurrentGradeLanguage();
    // The marked list is searched first, so a text found in both lists, as professional grades are
    // outside English, gives the marked code: "Pro 九단" in Korean is 111. The comparison is exact,
    // without trimming, and the label gives 0.
    const QStringList& marked = Tables(language).marked;
    for (int pos = 0; pos < kGradeCount; ++pos) {
        if (marked.at(pos) == text)
            return GradeCodeAt(pos) + 100;
    }
    const QStringList& plain = Tables(language).plain;
    for (int pos = 0; pos < kGradeCount; ++pos) {
        if (plain.at(pos) == text)
            return GradeCodeAt(pos);
    }
    return 0;
}

int GradeSortIndex(const QString& text)
{
    const SiteLanguage language = CurrentGradeLanguage();
    QString normal;
    // The English sort list holds plain words, so "3D*" is cut to "3D"; the other languages' lists
    // hold marked words, so there the text is brought to the marked form.
    if (language == SiteLanguage::English) {
        const int star = text.indexOf(QLatin1Char('*'));
        normal = star >= 0 ? text.left(star) : text;
    } else {
        normal = NormaliseNonEnglish(language, text);
    }
    return TrimmedIndex(Tables(language).sort, normal, kGradeCount + 1);
}

int GradeSortIndexOfCode(int code)
{
    // The lists load thousands of rows with a few dozen codes among them, and
    // finding a text in the sort list is a search: each language's answers for
    // the codes a server sends are kept once found.
    constexpr int kCached = 256;
    // -1 means not looked up yet, which works because GradeSortIndex returns 0 or more. There is
    // one row per language, so a change of site needs no clearing.
    static std::array<std::array<int, kCached>, 4> cache = [] {
        std::array<std::array<int, kCached>, 4> empty;
        for (auto& language : empty)
            language.fill(-1);
        return empty;
    }();
    const auto language = std::size_t(CurrentGradeLanguage());
    if (code < 0 || code >= kCached || language >= cache.size())
        return GradeSortIndex(GetGradeText(code));
    int& known = cache[language][std::size_t(code)];
    if (known < 0)
        known = GradeSortIndex(GetGradeText(code));
    return known;
}

int GradeListIndex(const QString& text)
{
    const SiteLanguage language = CurrentGradeLanguage();
    QString normal = text;
    if (language == SiteLanguage::English) {
        // Keeps the text up to and including its grade letter, so "3D*" becomes "3D". The label
        // has none of these letters and is not in the order list, so it gives 0.
        for (const QChar c : {QLatin1Char('D'), QLatin1Char('K'), QLatin1Char('P')}) {
            const int at = text.indexOf(c);
            if (at >= 0) {
                normal = text.left(at + 1);
                break;
            }
        }
    } else {
        normal = NormaliseNonEnglish(language, text);
    }
    return TrimmedIndex(Tables(language).order, normal, kGradeCount);
}
