/*
 * Checks the compiled message tables against the catalogue's data files, and the data files
 * against fixed counts, code pages and translation rules. The three tables are parsed and merged
 * once, before the other tests, which then read them by number and language. The lookups under
 * test take their language from the global SiteName and read two global settings, so both must be
 * assigned before a lookup is compared. Parameters and settings are replaced by the same visible
 * markers on both sides, so a slot that is lost or swapped shows up as a difference in the text.
 */
#include "Catalogue.h"
#include "CatalogueDataFile.h"
#include "Codec.h"
#include "Fields.h"
#include "Sites.h"

#include <QTest>

using namespace CatalogueTest;

namespace {

// One site name for each language code, assigned to SiteName to make the lookups answer in that
// language. Other sites can lead to the same language; one is enough here.
const QMap<QString, QString> SiteOfLanguage = {
    {"ko", "quibbaduk"}, {"en", "quibeng"}, {"ja", "quibjapan"}, {"zh", "quibcha"}};

// "1-3, 7" -> {1, 2, 3, 7}
QList<int> Numbers(const QString& ranges)
{
    // Numbers come out in the order written, so a string compared with QMap::keys(), which is
    // sorted, must list its ranges in ascending order. An empty string gives {0} and not an empty
    // list, because split returns one empty part and toInt turns it into 0.
    QList<int> out;
    for (const QString& part : ranges.split(u',')) {
        // A part without a dash splits into a single piece, so first and last are the same and "7"
        // runs from 7 to 7. Trimming takes off the blank that follows a comma.
        const QStringList ends = part.trimmed().split(u'-');
        for (int n = ends.first().toInt(); n <= ends.last().toInt(); ++n)
            out.append(n);
    }
    return out;
}

// Covers whole syllables and both blocks of single letters. Blanks, digits and punctuation are not
// Hangul, so a Korean phrase falls into several runs at its spaces.
bool IsHangul(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 0xAC00 && u <= 0xD7A3) || (u >= 0x1100 && u <= 0x11FF) ||
           (u >= 0x3130 && u <= 0x318F);
}

// Korean words inside another language's text are in the Korean code page.
bool EncodesInto(const QString& text, int site)
{
    // Cuts the text into the longest runs that are all Hangul or all not, and checks each run
    // against its own code page. With site 11, "ID 아이디 12" is checked as "ID " for 11, "아이디" for 1
    // and " 12" for 11. An empty text passes.
    qsizetype i = 0;
    while (i < text.size()) {
        const bool hangul = IsHangul(text[i]);
        qsizetype j = i;
        // The first character matches itself, so a run has at least one character and the outer
        // loop moves on.
        while (j < text.size() && IsHangul(text[j]) == hangul)
            ++j;
        if (!Codec::CanEncode(text.mid(i, j - i), hangul ? 1 : site))
            return false;
        i = j;
    }
    return true;
}

// True when the fixed text is ASCII and no setting is embedded. Message parameters are allowed,
// and an empty expression counts as plain.
bool IsPlainAscii(const Expr& e)
{
    for (const Piece& p : e) {
        // A setting's value is not known from the data, so a text that embeds one is not plain
        // even if its fixed characters are.
        if (!p.name.isEmpty() && !p.name.startsWith(QLatin1String("MsgParam")))
            return false;
        for (QChar c : p.text)
            if (c.unicode() > 127)
                return false;
    }
    return true;
}

const QMap<QString, QString> Markers = {{"MsgParam1", "<1>"},        {"MsgParam2", "<2>"},
                                        {"MsgParam3", "<3>"},        {"MsgParam4", "<4>"},
                                        {"MsgParam5", "<5>"},        {"MsgParam6", "<6>"},
                                        {"MsgParam7", "<7>"},        {"MsgParam8", "<8>"},
                                        {"RadioChannel", "<radio>"}, {"HomePageAddress", "<home>"}};

// The arguments that show each slot by its marker.
MessageArgs MarkerArgs()
{
    MessageArgs args;
    // Arguments go by position: the first one fills MsgParam1, hence i + 1 in the name.
    for (int i = 0; i < 8; ++i)
        args << Markers.value(QStringLiteral("MsgParam%1").arg(i + 1));
    return args;
}

// Gives the two settings the markers that Render puts in their place. They are global and stay set
// for the tests that run afterwards.
void SetMarkers()
{
    CatalogueSettings::RadioChannel = Markers.value("RadioChannel");
    CatalogueSettings::HomePageAddress = Markers.value("HomePageAddress");
}

} // namespace

// Qt Test runs the private slots in the order declared, after initTestCase. A slot whose name ends
// in _data is not a test itself; it supplies the rows for the slot of the same name.
class TestCatalogueData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void filesAreWellFormed_data();
    void filesAreWellFormed();
    void compiledTablesMatchData_data();
    void compiledTablesMatchData();
    void mainTableCounts();
    void mainTableParameters();
    void secondTable();
    void errorTable();
    void textsEncodeInTheirCodePage_data();
    void textsEncodeInTheirCodePage();
    void countedListsHoldTheirItems();
    void translationsComplete_data();
    void translationsComplete();
    void translationsKeepTheForm_data();
    void translationsKeepTheForm();
    void translationsHoldNoKorean_data();
    void translationsHoldNoKorean();
    void comparedTextsDiffer();

private:
    // Filled by initTestCase and only meant to be read after that. The non-const operator[] of
    // QMap inserts a missing key, so check contains() before indexing one of these directly by
    // number.
    Table main, second, errors;
};

void TestCatalogueData::initTestCase()
{
    main = LoadTable("main");
    second = LoadTable("second");
    errors = LoadTable("errors");
    // ReadFile gives no cells for a file it cannot open, so an empty main table means the data was
    // not found. A failure here keeps Qt Test from running the other tests against empty tables.
    QVERIFY(!main.entries.isEmpty());
}

void TestCatalogueData::filesAreWellFormed_data()
{
    QTest::addColumn<QString>("file");
    // Gives four rows per table, such as main, main.ko, main.ja and main.zh. There is no row for
    // an English translation file, since LoadTable reads none.
    for (const QString table : {"main", "second", "errors"}) {
        QTest::newRow(qPrintable(table)) << table + ".txt";
        for (const QString lang : {"ko", "ja", "zh"})
            QTest::newRow(qPrintable(table + "." + lang)) << table + "." + lang + ".txt";
    }
}

// Every line parses and no slot is given twice (the generator refuses both).
void TestCatalogueData::filesAreWellFormed()
{
    QFETCH(QString, file);
    QFile f(DataPath(file));
    if (!f.exists())
        QSKIP("translation file not present yet");
    QVERIFY(f.open(QIODevice::ReadOnly));
    static const QRegularExpression line(QStringLiteral("^(\\d+) (ko|en|ja|zh) (.+)$"));
    QSet<QString> seen;
    int lineNo = 0;
    for (const QString& l : QString::fromUtf8(f.readAll()).split(u'\n')) {
        // Counted before blank lines and remarks are skipped, so the number in a failure is the
        // one an editor shows.
        ++lineNo;
        if (l.trimmed().isEmpty() || l.startsWith(u'#'))
            continue;
        const auto m = line.match(l);
        QVERIFY2(m.hasMatch(), qPrintable(QString("line %1: %2").arg(lineNo).arg(l)));
        // ParseExpr returns an empty expression both for a malformed text and for a valid "", so
        // only ok tells them apart.
        bool ok = false;
        const Expr e = ParseExpr(m.captured(3), ok);
        QVERIFY2(ok, qPrintable(QString("line %1: %2").arg(lineNo).arg(l)));
        // The parser takes any run of letters and digits as a name, so a misspelt parameter gets
        // this far and is caught only here.
        for (const Piece& p : e)
            QVERIFY2(p.name.isEmpty() || Markers.contains(p.name), qPrintable(p.name));
        // Doubles are sought within one file. The same slot may stand in main.txt and in
        // main.ja.txt, where LoadTable keeps the one from main.txt.
        const QString key = m.captured(1) + " " + m.captured(2);
        QVERIFY2(!seen.contains(key), qPrintable("doubled slot " + key));
        seen.insert(key);
    }
}

void TestCatalogueData::compiledTablesMatchData_data()
{
    QTest::addColumn<QString>("lang");
    for (const QString& lang : Languages)
        QTest::newRow(qPrintable(lang)) << lang;
}

// Every slot of the compiled tables gives the merged text of the data files,
// and numbers that the data lacks give nothing.
void TestCatalogueData::compiledTablesMatchData()
{
    QFETCH(QString, lang);
    // Both the site and the settings are read by the lookups below, so they are set before the
    // first call.
    SiteName = SiteOfLanguage.value(lang);
    SetMarkers();
    // GetMessageText2 and GetServerErrorText leave the caller's string alone for an unknown
    // number, while MessageText returns an empty one. This value tells "left alone" apart from
    // "set to an empty text".
    const QString untouched = QStringLiteral("untouched");
    // Runs past the last number in the data, 2146, so the gaps and the numbers beyond the end are
    // checked too. The two loops below do the same for last numbers 1820 and 901.
    for (int n = 0; n <= 2500; ++n) {
        const QString expected =
            main.entries.contains(n) ? Render(main.entries[n][lang].expr, Markers) : QString();
        QCOMPARE(MessageText(n, MarkerArgs()), expected);
    }
    for (int n = 0; n <= 2000; ++n) {
        // Set afresh for each number; otherwise the text of the number before could remain and
        // hide a lookup that did nothing.
        QString text = untouched;
        GetMessageText2(n, text, MarkerArgs());
        QCOMPARE(text, second.entries.contains(n) ? Render(second.entries[n][lang].expr, Markers)
                                                  : untouched);
    }
    for (int n = 0; n <= 1000; ++n) {
        QString text = untouched;
        GetServerErrorText(QString::number(n), text);
        QCOMPARE(text, errors.entries.contains(n) ? Render(errors.entries[n][lang].expr, Markers)
                                                  : untouched);
    }
}

void TestCatalogueData::mainTableCounts()
{
    const auto& e = main.entries;
    QCOMPARE(e.size(), 1028);
    // The five ranges add up to the total, 226 + 93 + 342 + 283 + 84 = 1028, so no entry lies
    // outside them. The second range, for example, holds 501-547, 901-906, 910-941 and 981-988,
    // which is 47 + 6 + 32 + 8 = 93.
    const QList<QPair<int, int>> ranges = {
        {1, 499}, {500, 999}, {1000, 1499}, {1500, 1999}, {2000, 2499}};
    const QList<int> perRange = {226, 93, 342, 283, 84};
    for (int r = 0; r < ranges.size(); ++r) {
        int count = 0;
        // The comparison is a bool and adds 1 for a number within the range, ends included, and 0
        // otherwise.
        for (int n : e.keys())
            count += n >= ranges[r].first && n <= ranges[r].second;
        QCOMPARE(count, perRange[r]);
    }
    QCOMPARE(e.firstKey(), 1);
    QCOMPARE(e.lastKey(), 2146);

    int allEmpty = 0, allSame = 0, koreanAsEnglish = 0, emptyEnglishOnly = 0;
    QList<int> allEmptyNumbers, allSameNumbers;
    // The counts are of what the transcription states, before any translation.
    for (auto it = main.transcription.cbegin(); it != main.transcription.cend(); ++it) {
        const auto& given = it.value();
        // The map is const here, so a language that is not given reads as an empty expression and
        // nothing is inserted. A missing English text therefore counts as empty below.
        const Expr en = given["en"];
        // The size must be checked as well: where English is empty, a language that is not given
        // would also compare equal to it.
        const bool four =
            given.size() == 4 && given["ko"] == en && given["ja"] == en && given["zh"] == en;
        if (four && en.isEmpty()) {
            ++allEmpty;
            allEmptyNumbers.append(it.key());
        } else if (four) {
            ++allSame;
            allSameNumbers.append(it.key());
        }
        // Counted apart from the two cases above, so one entry can add to allSame and to this.
        // Plain ASCII texts are left out because a name or number that is the same in both
        // languages is no sign of Korean in the English slot.
        if (given.contains("ko") && given["ko"] == en && !IsPlainAscii(en))
            ++koreanAsEnglish;
        if (en.isEmpty() && given.contains("ko") && !given["ko"].isEmpty())
            ++emptyEnglishOnly;
    }
    QCOMPARE(allEmpty, 25);
    QCOMPARE(allEmptyNumbers, Numbers("1262, 1265, 1268, 1271, 1330, 1332-1333, 1336, 1338, 1342, "
                                      "1345, 1347, 1375-1376, 1381, 1384, 1387-1388, 1390-1391, "
                                      "1393-1394, 1396, 1398, 1401"));
    // The Japanese and Chinese texts that the transcription leaves in Korean
    // are translated in their own files; names, symbols and the radio setting
    // stay the same in every language.
    QCOMPARE(allSame, 12);
    QCOMPARE(allSameNumbers, Numbers("289, 304, 342-345, 347, 910, 1218, 2120-2122"));
    QCOMPARE(koreanAsEnglish, 107);
    QCOMPARE(emptyEnglishOnly, 8);

    // The complete set of numbers, in ascending order because it is compared with the sorted keys.
    // A single number may be written as a range of one, such as 155-155.
    const QString defined =
        "1-24, 30-42, 50-68, 75-78, 90-95, 100-110, 120-125, 130-134, 140-142, 145-147, 150-151, "
        "155-155, 159-163, 165-168, 170-175, 180-188, 190-192, 200-202, 210-215, 220-221, 230-234, "
        "240-245, 250-262, 265-268, 270-289, 300-314, 317-319, 325-338, 340-350, 501-547, 901-906, "
        "910-941, 981-988, 1011-1020, 1023-1027, 1030-1032, 1035-1038, 1040-1042, 1045-1047, "
        "1050-1056, 1060-1067, 1070-1072, 1080-1087, 1090-1092, 1095-1097, 1100-1101, 1103-1115, "
        "1120-1124, 1130-1134, 1140-1140, 1150-1156, 1160-1164, 1170-1184, 1200-1235, 1240-1254, "
        "1260-1274, 1280-1282, 1285-1288, 1300-1301, 1305-1314, 1320-1321, 1330-1347, 1350-1354, "
        "1360-1433, 1440-1443, 1450-1468, 1470-1473, 1475-1478, 1480-1483, 1490-1499, 1500-1508, "
        "1510-1518, 1520-1522, 1525-1525, 1530-1564, 1570-1577, 1580-1588, 1590-1607, 1610-1616, "
        "1618-1643, 1650-1654, 1660-1664, 1670-1674, 1680-1684, 1690-1694, 1700-1704, 1710-1714, "
        "1720-1724, 1730-1734, 1740-1744, 1800-1801, 1810-1824, 1826-1848, 1850-1852, 1855-1856, "
        "1860-1897, 1900-1906, 1910-1926, 1930-1930, 2000-2008, 2010-2013, 2020-2021, 2030-2030, "
        "2040-2041, 2051-2058, 2060-2081, 2090-2095, 2100-2106, 2110-2110, 2112-2113, 2120-2122, "
        "2130-2146";
    QCOMPARE(e.keys(), Numbers(defined));
}

void TestCatalogueData::mainTableParameters()
{
    QMap<QString, int> perParam;
    int withParams = 0;
    for (const auto& cells : main.entries) {
        // Collects the parameters over all four languages, so one used in a single language still
        // counts and one used in all of them counts once for the entry.
        QStringList names;
        for (const Slot& s : cells)
            for (const QString& p : ParamNames(s.expr))
                if (!names.contains(p))
                    names.append(p);
        withParams += !names.isEmpty();
        // An entry that takes parameters at all takes the first one, which is why withParams and
        // the count for MsgParam1 are both 137.
        if (!names.isEmpty())
            QVERIFY(names.contains("MsgParam1"));
        for (const QString& p : names)
            ++perParam[p];
    }
    // The rows give one number more with MsgParam1 and one fewer with MsgParam4
    // than the stated totals of 136 and 17.
    QCOMPARE(withParams, 137);
    // Index 0 belongs to MsgParam1. A parameter found in no entry would read as 0 through value().
    const QList<int> expected = {137, 61, 34, 16, 4, 4, 3, 3};
    for (int i = 0; i < 8; ++i)
        QCOMPARE(perParam.value(QStringLiteral("MsgParam%1").arg(i + 1)), expected[i]);
}

void TestCatalogueData::secondTable()
{
    const auto& e = second.entries;
    QCOMPARE(e.keys(), Numbers("1-141, 200-243, 245-299, 330-356, 1820-1820"));
    for (auto it = e.cbegin(); it != e.cend(); ++it) {
        for (const QString& lang : Languages) {
            // Indexing a const map returns a copy. Binding its expr to a const reference keeps
            // that copy alive until the end of the block.
            const Expr& x = it.value()[lang].expr;
            // Entry 25 is empty in all languages and entry 43 only in Chinese. The comparison
            // works both ways: an unexpected empty text fails, and so does a text where none is
            // expected.
            const bool mayBeEmpty = it.key() == 25 || (it.key() == 43 && lang == "zh");
            QVERIFY2(x.isEmpty() == mayBeEmpty,
                     qPrintable(QString("%1 %2").arg(it.key()).arg(lang)));
            // This table uses the first four parameters at most. The parentheses around the list
            // keep its commas from being taken as separators of macro arguments.
            for (const QString& p : ParamNames(x))
                QVERIFY(
                    QStringList({"MsgParam1", "MsgParam2", "MsgParam3", "MsgParam4"}).contains(p));
        }
    }
}

void TestCatalogueData::errorTable()
{
    const auto& e = errors.entries;
    QCOMPARE(e.size(), 224);
    QCOMPARE(e.keys(), Numbers("1-15, 100-107, 200-233, 250-254, 300-308, 310-311, 320-330, "
                               "350-350, 400-465, 467-468, 470-486, 490-501, 510-524, 600-600, "
                               "610-613, 700-714, 800-805, 901-901"));
    for (auto it = e.cbegin(); it != e.cend(); ++it) {
        for (const QString& lang : Languages) {
            const Expr& x = it.value()[lang].expr;
            // A language without a text of its own holds the English one after the merge, so this
            // fails only where English is empty too or an empty text was given.
            QVERIFY2(!x.isEmpty(), qPrintable(QString("%1 %2").arg(it.key()).arg(lang)));
            QVERIFY(ParamNames(x).isEmpty());
        }
    }
}

void TestCatalogueData::textsEncodeInTheirCodePage_data()
{
    QTest::addColumn<QString>("table");
    for (const QString table : {"main", "second", "errors"})
        QTest::newRow(qPrintable(table)) << table;
}

void TestCatalogueData::textsEncodeInTheirCodePage()
{
    QFETCH(QString, table);
    // Any name other than main and second selects the error table.
    const Table& t = table == "main" ? main : table == "second" ? second : errors;
    // The site numbers that choose the code page for Codec::CanEncode. English shares number 1
    // with Korean, so for English the split into runs makes no difference.
    const QMap<QString, int> site = {{"ko", 1}, {"en", 1}, {"ja", 11}, {"zh", 15}};
    for (auto it = t.entries.cbegin(); it != t.entries.cend(); ++it) {
        for (const QString& lang : Languages) {
            const Expr& x = it.value()[lang].expr;
            // Rendered without values, so parameters and settings vanish and only the fixed text
            // is checked.
            const QString text = Render(x);
            // A slot that holds the Korean text holds its Korean bytes.
            const bool korean = lang == "ko" || x == it.value()["ko"].expr;
            // A Korean text must fit the Korean code page as a whole, with its punctuation. Other
            // texts are checked run by run.
            QVERIFY2(korean ? Codec::CanEncode(text, 1) : EncodesInto(text, site[lang]),
                     qPrintable(QString("%1 %2: %3").arg(it.key()).arg(lang).arg(text)));
        }
    }
}

void TestCatalogueData::countedListsHoldTheirItems()
{
    // In Japanese these four lists separate their items with commas and have no separator at
    // either end.
    const QList<int> commaLists = {932, 933, 938, 940};
    for (int n = 901; n <= 941; ++n) {
        if (!main.entries.contains(n))
            continue;
        for (const QString& lang : Languages) {
            const QString text = Render(main.entries[n][lang].expr);
            const bool comma = lang == "ja" && commaLists.contains(n);
            const QString where = QString("%1 %2: %3").arg(n).arg(lang).arg(text);
            int announced = 0, items = 0;
            if (comma) {
                QVERIFY2(!text.startsWith(u',') && !text.endsWith(u','), qPrintable(where));
                announced = GetCommaFieldInt(text, 1);
                // Without outer separators there is one comma before each item: "2,a,b" announces
                // 2 and has 2 commas.
                items = int(text.count(u','));
            } else {
                QVERIFY2(text.startsWith(u'|') && text.endsWith(u'|'), qPrintable(where));
                announced = GetFieldInt(text, 1);
                // Two of the bars enclose the count and each item adds one more: "|2|a|b|" has 4
                // bars, so 4 - 2 = 2 items.
                items = int(text.count(u'|')) - 2;
            }
            QVERIFY2(announced > 0, qPrintable(where));
            // Entry 918 announces 2 items but holds 3, so one more is expected for it.
            QVERIFY2(items == announced + (n == 918 ? 1 : 0), qPrintable(where));
        }
    }
}

void TestCatalogueData::translationsComplete_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("lang");
    for (const QString table : {"main", "second", "errors"})
        for (const QString lang : {"ko", "ja", "zh"})
            QTest::newRow(qPrintable(table + "." + lang)) << table << lang;
}

// Every slot that has an English text has its own text in the other
// languages too, unless the transcription gives that slot as empty.
void TestCatalogueData::translationsComplete()
{
    QFETCH(QString, table);
    QFETCH(QString, lang);
    // Without the file, its slots are filled from English and would all be reported as
    // untranslated.
    if (!QFile::exists(DataPath(table + "." + lang + ".txt")))
        QSKIP("translation file not present yet");
    const Table& t = table == "main" ? main : table == "second" ? second : errors;
    // Numbers are gathered and reported together, so one run names all that remain to be
    // translated in this table and language.
    QStringList missing;
    for (auto it = t.entries.cbegin(); it != t.entries.cend(); ++it) {
        const Slot& s = it.value()[lang];
        if (it.value()["en"].expr.isEmpty())
            continue;
        // An empty text is accepted only from the transcription. One that comes from a translation
        // file counts as missing.
        const bool givenEmpty = t.transcription[it.key()].contains(lang) && s.expr.isEmpty();
        if (!s.given || (s.expr.isEmpty() && !givenEmpty))
            missing.append(QString::number(it.key()));
    }
    QVERIFY2(missing.isEmpty(), qPrintable("untranslated: " + missing.join(u' ')));
}

void TestCatalogueData::translationsKeepTheForm_data()
{
    // Uses the same nine rows of table and language; the columns and rows go to the test whose
    // data slot is running.
    translationsComplete_data();
}

// A translated slot keeps what the windows and callers rely on: the English
// text's parameters and settings, each as often as the English text embeds it,
// its line breaks, the fields of a counted list and of a caption and hint pair.
void TestCatalogueData::translationsKeepTheForm()
{
    QFETCH(QString, table);
    QFETCH(QString, lang);
    const Table& t = table == "main" ? main : table == "second" ? second : errors;
    // The pair comes first in the pattern so that CR LF is one break and not two: "a\r\nb\nc"
    // gives CR LF, then LF. Being static, the expression can be used in the lambda without a
    // capture.
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    const auto breaks = [](const QString& text) {
        QStringList out;
        for (const auto& m : lineBreak.globalMatch(text))
            out.append(m.captured());
        return out;
    };
    const QList<int> captionAndHint = Numbers("16-23, 30-40, 42, 50-68, 75-76, 2007");
    for (auto it = t.entries.cbegin(); it != t.entries.cend(); ++it) {
        const int n = it.key();
        // Slots given by the transcription are taken as they stand; the rules below bind only the
        // others.
        if (t.transcription[n].contains(lang))
            continue;
        const Expr& x = it.value()[lang].expr;
        const Expr& en = it.value()["en"].expr;
        const QString text = Render(x), english = Render(en);
        const QString where = QString("%1 %2: %3").arg(n).arg(lang).arg(text);
        // The names are sorted, so a translation may change their order but not drop, add or
        // repeat one.
        QVERIFY2(EmbeddedNames(x) == EmbeddedNames(en), qPrintable(where));
        // Compares the kind and order of the breaks, not where they fall in the sentence.
        QVERIFY2(breaks(text) == breaks(english), qPrintable(where));
        // The numbers below refer to the main table; the same numbers in the other tables are
        // unrelated texts.
        if (table != "main")
            continue;
        if (n >= 901 && n <= 941) {
            QVERIFY2(text.count(u'|') == english.count(u'|'), qPrintable(where));
            // The announced count must stay the same text as in English, since the number of bars
            // does too.
            QCOMPARE(GetField(text, 1), GetField(english, 1));
        }
        if (captionAndHint.contains(n)) {
            // Three bars enclose two fields, as in "|Finish ->||": the caption is field 1 and the
            // hint, empty here, is field 2. A translation has a hint exactly when English has one.
            QVERIFY2(text.startsWith(u'|') && text.count(u'|') == 3, qPrintable(where));
            QVERIFY2(GetField(text, 2).isEmpty() == GetField(english, 2).isEmpty(),
                     qPrintable(where));
        }
    }
}

void TestCatalogueData::translationsHoldNoKorean_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("lang");
    for (const QString table : {"main", "second", "errors"})
        for (const QString lang : {"ja", "zh"})
            QTest::newRow(qPrintable(table + "." + lang)) << table << lang;
}

// A Japanese or Chinese translation keeps Korean words only as the headings of
// the list columns that carry data for the program.
void TestCatalogueData::translationsHoldNoKorean()
{
    QFETCH(QString, table);
    QFETCH(QString, lang);
    const Table& t = table == "main" ? main : table == "second" ? second : errors;
    // A whole run of Hangul must equal one of these words; a longer word that merely contains one
    // fails.
    const QStringList dataHeadings = {"아이디", "국가", "회원구분", "백아이디", "흑아이디"};
    for (auto it = t.entries.cbegin(); it != t.entries.cend(); ++it) {
        if (t.transcription[it.key()].contains(lang))
            continue;
        const QString text = Render(it.value()[lang].expr);
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (!IsHangul(text[i]))
                continue;
            qsizetype j = i;
            while (j < text.size() && IsHangul(text[j]))
                ++j;
            QVERIFY2(dataHeadings.contains(text.mid(i, j - i)),
                     qPrintable(QString("%1 %2: %3").arg(it.key()).arg(lang).arg(text)));
            // The character at j is not Hangul or is the end of the text, so the loop's own step
            // may pass over it.
            i = j;
        }
    }
}

// Windows tell two states apart by these captions, and the operators' window
// reads the calling edition from the first two letters of 1107 and 1108.
void TestCatalogueData::comparedTextsDiffer()
{
    // The tags are not the language codes: Korean is kr, Japanese jp and Chinese ch.
    const QMap<QString, QString> tags = {{"ko", "kr"}, {"en", "en"}, {"ja", "jp"}, {"zh", "ch"}};
    for (const QString& lang : Languages) {
        SiteName = SiteOfLanguage.value(lang);
        // Called without arguments, so parameters leave nothing behind and the fixed wording alone
        // must tell the two texts apart.
        for (const auto& [a, b] : QList<QPair<int, int>>{{9, 155}, {172, 174}, {173, 175}})
            QVERIFY2(MessageText(a) != MessageText(b),
                     qPrintable(QString("%1 %2").arg(a).arg(lang)));
        QVERIFY(!MessageText(1580).isEmpty());
        for (int n : {1107, 1108})
            QVERIFY2(MessageText(n).startsWith(tags.value(lang)), qPrintable(QString::number(n)));
    }
}

// The tests need no application object or event loop. The moc file is included below because the
// Q_OBJECT class is declared in this source file.
QTEST_APPLESS_MAIN(TestCatalogueData)
#include "tst_catalogue_data.moc"
