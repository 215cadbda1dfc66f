/*
 * Checks how a site name turns into a site number, languages, a charset, widget fonts and a code
 * page. Slots ending in _data fill a table, and Qt Test runs the slot of the same name once for
 * each row. The language, font and length checks assign the global SiteName before the calls under
 * test, which take the site from it. Nothing resets SiteName afterwards, so a new check that
 * depends on it must set it itself. The decoding check passes site numbers instead, so it can
 * switch code pages from one text to the next.
 */
#include "Codec.h"
#include "Sites.h"

#include <QLabel>
#include <QStringDecoder>
#include <QTest>
#include <QVBoxLayout>

class TestSites : public QObject
{
    Q_OBJECT
private slots:
    void siteNumbers_data();
    void siteNumbers();
    void languagesAndCharsets_data();
    void languagesAndCharsets();
    void fontsFollowOwnershipNotNesting_data();
    void fontsFollowOwnershipNotNesting();
    void codePageLengths();
    void textsDecodedInTurnStandAlone();
};

void TestSites::siteNumbers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("site");
    // Several names may share one number. The match is exact: a different case or a stray space
    // gives 0, the same result as for an unknown or empty name.
    const QList<QPair<const char*, int>> rows = {
        {"quibbaduk", 1},      {"vedidivuduz", 1},
        {"quibtesterkor", 1},  {"quibtesterteach", 1},
        {"tulvaq", 2},         {"nermat", 3},
        {"quibeng", 4},        {"quibtestereng", 4},
        {"grosteval", 5},      {"plinoth", 6},
        {"rudmasel", 7},       {"sorvick", 8},
        {"jemtoral", 9},       {"falmudrine", 10},
        {"quibjapan", 11},     {"quibtesterjapan", 11},
        {"quibai", 12},        {"keltrovan", 13},
        {"pirwelt17", 14},     {"quibcha", 15},
        {"quibtestercha", 15}, {"quibaieng", 16},
        {"admin", 91},         {"admina", 92},
        {"adminu", 93},        {"", 0},
        {"QUIBENG", 0},        {"Quibeng", 0},
        {" quibeng", 0},       {"quibeng ", 0},
        {"qoveng", 0},
    };
    // The empty name gets a readable tag, so that a failure still shows which row it came from.
    for (const auto& [name, site] : rows)
        QTest::newRow(*name ? name : "(empty)") << QString::fromLatin1(name) << site;
}

void TestSites::siteNumbers()
{
    QFETCH(QString, name);
    QFETCH(int, site);
    QCOMPARE(GetSiteNumber(name), site);
}

void TestSites::languagesAndCharsets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("grades");
    QTest::addColumn<int>("charset");
    const int ko = int(SiteLanguage::Korean), en = int(SiteLanguage::English),
              ja = int(SiteLanguage::Japanese), zh = int(SiteLanguage::Chinese);
    QTest::newRow("1") << "quibbaduk" << ko << ko << 129;
    QTest::newRow("4") << "quibeng" << en << en << 1;
    QTest::newRow("11") << "quibjapan" << ja << ja << 128;
    QTest::newRow("15") << "quibcha" << zh << zh << 134;
    // Site 16 is the row where the two languages part, so a change that merges MessageLanguage and
    // GradeLanguage fails here. Its charset goes with the Korean grades, not with the English
    // texts.
    QTest::newRow("16 English texts, Korean grades") << "quibaieng" << en << ko << 129;
    QTest::newRow("12") << "quibai" << ko << ko << 129;
    QTest::newRow("91") << "admin" << ko << ko << 129;
    QTest::newRow("0") << "other" << ko << ko << 129;
}

void TestSites::languagesAndCharsets()
{
    QFETCH(QString, name);
    QFETCH(int, language);
    QFETCH(int, grades);
    QFETCH(int, charset);
    SiteName = name;
    QCOMPARE(int(MessageLanguage(CurrentSite())), language);
    QCOMPARE(int(GradeLanguage(CurrentSite())), grades);
    QCOMPARE(int(GetSiteCharset()), charset);
}

void TestSites::fontsFollowOwnershipNotNesting_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("changed");
    QTest::newRow("Japanese") << "quibjapan" << true;
    QTest::newRow("Chinese") << "quibcha" << true;
    QTest::newRow("English") << "quibeng" << true;
    QTest::newRow("Korean left alone") << "quibbaduk" << false;
    QTest::newRow("English engine left alone") << "quibaieng" << false;
}

void TestSites::fontsFollowOwnershipNotNesting()
{
    QFETCH(QString, name);
    QFETCH(bool, changed);
    SiteName = name;
    QWidget form;
    // Both fonts are read before ApplySiteFonts, as they are the reference for what must stay the
    // same.
    const QFont formFont = form.font();
    auto* panel = new QWidget(&form);
    auto* nested = new QLabel("x", panel);
    const QFont before = nested->font();
    ApplySiteFonts(&form);
    // An empty family means that the site keeps its fonts, which the else branch relies on.
    const QString family = FontFamilyForCharset(GetSiteCharset(), CurrentSite());
    QCOMPARE(form.font(), formFont);
    if (changed) {
        // Must come before the comparisons: value(0) of an empty list is an empty string, which
        // would match an empty family and hide a font that was never set.
        QVERIFY(!family.isEmpty());
        QCOMPARE(nested->font().families().value(0), family);
        QCOMPARE(panel->font().families().value(0), family);
    } else {
        QVERIFY(family.isEmpty());
        QCOMPARE(nested->font(), before);
    }
    if (name == "quibjapan")
        QVERIFY(QStringList({"MS UI Gothic", "Noto Sans CJK JP", "Noto Sans JP", "IPAGothic",
                             "VL Gothic", "TakaoGothic"})
                    .contains(family));
}

void TestSites::codePageLengths()
{
    SiteName = "quibbaduk";
    // Two Hangul characters take two bytes each and the two ASCII letters one each, so 2 * 2 + 2 =
    // 6; UTF-8 would give 8.
    QCOMPARE(Codec::ByteLength(QString::fromUtf8("대국ab")), 6);
    QCOMPARE(Codec::Decode(Codec::Encode(QString::fromUtf8("흑백"))), QString::fromUtf8("흑백"));
    SiteName = "quibjapan";
    QCOMPARE(Codec::ByteLength(QString::fromUtf8("対局")), 4);
    QVERIFY(Codec::CanEncode(QString::fromUtf8("コミ"), 11));
    QVERIFY(!Codec::CanEncode(QString::fromUtf8("대국"), 11));
    SiteName = "quibcha";
    QCOMPARE(Codec::ByteLength(QString::fromUtf8("贴目")), 4);
    // The cut never splits a double-byte character.
    QCOMPARE(Codec::TruncateToBytes(QString::fromUtf8("对局x"), 3), QString::fromUtf8("对"));
}

// Each text is decoded on its own: a text that ends inside a double-byte
// character leaves nothing behind for the next, in each code page, and the
// code pages used in turn don't mix.
void TestSites::textsDecodedInTurnStandAlone()
{
    const QByteArray korean = Codec::Encode(QString::fromUtf8("대국"), 1);
    const QByteArray japanese = Codec::Encode(QString::fromUtf8("対局"), 11);
    // The Korean text has four bytes, so left(3) ends on a lead byte and mid(3) starts with its
    // lost second half. If that lead byte were kept, the next text would join up with it.
    const QList<std::pair<QByteArray, int>> texts = {
        {korean.left(3), 1},
        {korean.mid(3), 1},
        {japanese.left(1), 11},
        {korean, 1},
        {japanese.mid(1), 11},
        {japanese, 11},
        {QByteArray("\xb0"), 15},
        {QByteArray("\xa1x"), 15},
        {korean, 1},
    };
    for (const auto& [bytes, site] : texts) {
        // A new decoder for each text has no earlier state, so its result is the reference,
        // whatever it puts in place of a broken character.
        QStringDecoder alone(Codec::CodePageName(site));
        const QString expected = alone.decode(bytes);
        QCOMPARE(Codec::Decode(bytes, site), expected);
    }
    // The loop only compares two decoders with each other; this line pins the real text, after
    // broken input has gone through the same code page.
    QCOMPARE(Codec::Decode(korean, 1), QString::fromUtf8("대국"));
}

QTEST_MAIN(TestSites)
#include "tst_sites.moc"
