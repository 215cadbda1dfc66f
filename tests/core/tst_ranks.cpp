/*
 * Checks the conversions between grade codes, grade texts and list positions under several site
 * names. Expected works the texts out by arithmetic, so the conversions are compared with a second
 * derivation. The global SiteName selects the language, so each test that converts a text sets it
 * from a site number first, and cleanup clears it afterwards. Plain codes run from strongest to
 * weakest: 11 to 19 for professionals, 31 to 37 for amateur dan and 51 to 80 for kyu. The marked
 * form of a grade is its code plus 100.
 */
#include "Sites.h"
#include "records/Ranks.h"

#include <QTest>

namespace {

// A number not listed, such as 1, gets the default name, for which the tests expect Korean texts.
// Site 16 has a name of its own but expects Korean texts as well.
QString SiteNameOf(int site)
{
    switch (site) {
    case 4:
        return QStringLiteral("quibeng");
    case 11:
        return QStringLiteral("quibjapan");
    case 15:
        return QStringLiteral("quibcha");
    case 16:
        return QStringLiteral("quibaieng");
    default:
        return QStringLiteral("quibbaduk");
    }
}

// Runs from nine down to one, so grade n is at index 9 - n: nine is at 0 and one is at 8.
const char* const kNumerals[9] = {"九", "八", "七", "六", "五", "四", "三", "二", "一"};

// The texts of one grade as each edition shows them: plain, marked.
struct Shown
{
    QString plain, marked;
};

// Takes a plain code from AllCodes. Any code outside the two dan ranges is worked out as kyu, so
// 22 would give the number -28.
Shown Expected(int site, int code)
{
    const bool pro = code <= 19, amateur = code >= 31 && code <= 37;
    // Dan numbers fall as the code rises, while kyu numbers rise with it: 11 gives 9, 31 gives 7,
    // 37 gives 1, 51 gives 1 and 80 gives 30.
    const int n = pro ? 20 - code : amateur ? 38 - code : code - 50;
    const QString num = QString::number(n);
    switch (site) {
    case 4:
        if (pro)
            return {num + "P", num + "P*"};
        if (amateur)
            return {num + "D", num + "D*"};
        return {num + "K", num + "K*"};
    // Outside English the mark is not an asterisk but a local character in place of the final D or
    // K. Professional texts have no separate marked form there, so both members are equal.
    case 11:
        if (pro)
            return {QString("Pro %1段").arg(kNumerals[9 - n]),
                    QString("Pro %1段").arg(kNumerals[9 - n])};
        if (amateur)
            return {"アマ" + num + "D", "アマ" + num + "段"};
        return {num + "K", num + "級"};
    case 15:
        if (pro)
            return {QString("职业%1段").arg(kNumerals[9 - n]),
                    QString("职业%1段").arg(kNumerals[9 - n])};
        if (amateur)
            return {"业余" + num + "D", "业余" + num + "段"};
        return {num + "K", num + "级"};
    default:
        if (pro)
            return {QString("Pro %1단").arg(kNumerals[9 - n]),
                    QString("Pro %1단").arg(kNumerals[9 - n])};
        if (amateur)
            return {"아마" + num + "D", "아마" + num + "단"};
        return {num + "K", num + "급"};
    }
}

// Strongest grade first, which sortOrder relies on when it expects each index to exceed the last.
// The codes between the ranges, such as 22, are left out because they have no grade text of their
// own.
QList<int> AllCodes()
{
    QList<int> codes;
    for (int c = 11; c <= 19; ++c)
        codes << c;
    for (int c = 31; c <= 37; ++c)
        codes << c;
    for (int c = 51; c <= 80; ++c)
        codes << c;
    return codes;
}

} // namespace

class TestRanks : public QObject
{
    Q_OBJECT
private slots:
    // QTest runs this after each data row as well, so no row inherits the site name of the one
    // before.
    void cleanup() { SiteName.clear(); }
    void everyGrade_data();
    void everyGrade();
    void sortOrder_data();
    void sortOrder();
    void conversions_data();
    void conversions();
    void positions();
    void textToCode_data();
    void textToCode();
    void sortAndListIndex_data();
    void sortAndListIndex();
    void listSizes();
};

void TestRanks::everyGrade_data()
{
    QTest::addColumn<int>("site");
    QTest::addColumn<int>("code");
    for (int site : {1, 4, 11, 15, 16}) {
        for (int code : AllCodes())
            QTest::addRow("site %d code %d", site, code) << site << code;
    }
}

// Every code shows its text in both forms, and each text turns back into its code.
void TestRanks::everyGrade()
{
    QFETCH(int, site);
    QFETCH(int, code);
    SiteName = SiteNameOf(site);
    const Shown shown = Expected(site, code);
    QCOMPARE(GetGradeText(code), shown.plain);
    QCOMPARE(GetGradeText(code + 100), shown.marked);
    QCOMPARE(GradeTextToCode(shown.marked), code + 100);
    // The professional texts are the same in both lists and are found as marked.
    const bool samePro = site != 4 && code <= 19;
    QCOMPARE(GradeTextToCode(shown.plain), samePro ? code + 100 : code);
    // Chooser positions run weakest first, the reverse of GradeCodeToPos, hence the subtraction.
    // Code 11 is at 0 and is read back from 45; code 80 is at 45 and is read back from 0.
    QCOMPARE(GradePosToCodeText(45 - GradeCodeToPos(code)), QString::number(code));
}

void TestRanks::sortOrder_data()
{
    QTest::addColumn<int>("site");
    for (int site : {1, 4, 11, 15})
        QTest::addRow("site %d", site) << site;
}

// Stronger grades sort first whichever form a list shows; the label sits after the professionals.
void TestRanks::sortOrder()
{
    QFETCH(int, site);
    SiteName = SiteNameOf(site);
    // Starts below zero so that index 0, the strongest professional, already counts as a rise.
    int previous = -1;
    int previousList = -1;
    for (int code : AllCodes()) {
        for (int form : {code, code + 100}) {
            const int index = GradeSortIndex(GetGradeText(form));
            // The streak label takes index 9 in the sort list and pushes the later grades down by
            // one. Code 19 stays at 8, while code 31 moves from 9 to 10.
            QCOMPARE(index, code <= 19 ? GradeCodeToPos(code) : GradeCodeToPos(code) + 1);
            // The list index leaves no gap for the label, so it equals the position for
            // professionals and amateurs alike.
            QCOMPARE(GradeListIndex(GetGradeText(form)), GradeCodeToPos(code));
        }
        const int index = GradeSortIndex(GetGradeText(code));
        QVERIFY(index > previous);
        previous = index;
        const int listIndex = GradeListIndex(GetGradeText(code));
        QVERIFY(listIndex > previousList);
        previousList = listIndex;
    }
    QCOMPARE(GradeSortIndex(GetGradeText(22)), 9);
}

void TestRanks::conversions_data()
{
    QTest::addColumn<int>("site");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("3D english") << 4 << 35 << "3D";
    QTest::newRow("3D korean") << 1 << 35 << "아마3D";
    QTest::newRow("3D* english") << 4 << 135 << "3D*";
    QTest::newRow("3D marked korean") << 1 << 135 << "아마3단";
    QTest::newRow("streak korean") << 1 << 22 << "연승전";
    QTest::newRow("streak 21 korean") << 1 << 21 << "연승전";
    QTest::newRow("streak english") << 4 << 22 << "CWM";
    QTest::newRow("streak japanese") << 11 << 22 << "CWM";
    QTest::newRow("streak chinese") << 15 << 22 << "CWM";
    // A code without a grade shows the label of the site's language, marked or not. Code 0 is the
    // exception and gives an empty text.
    QTest::newRow("unknown code shows label") << 4 << 5 << "CWM";
    QTest::newRow("unknown marked code shows label") << 1 << 199 << "연승전";
    QTest::newRow("no grade") << 1 << 0 << "";
    QTest::newRow("no grade english") << 4 << 0 << "";
    QTest::newRow("site 16 korean") << 16 << 35 << "아마3D";
    QTest::newRow("pro chinese") << 15 << 19 << "职业一段";
    QTest::newRow("pro korean") << 1 << 11 << "Pro 九단";
    QTest::newRow("30 kyu marked") << 1 << 180 << "30급";
}

void TestRanks::conversions()
{
    QFETCH(int, site);
    QFETCH(int, code);
    QFETCH(QString, text);
    SiteName = SiteNameOf(site);
    QCOMPARE(GetGradeText(code), text);
}

void TestRanks::positions()
{
    QCOMPARE(GradeCodeToPos(80), 45);
    QCOMPARE(GradeCodeToPos(180), 45);
    QCOMPARE(GradeCodeToPos(11), 0);
    // Code 0 shares position 0 with code 11, so the position alone cannot tell no grade from the
    // strongest one.
    QCOMPARE(GradeCodeToPos(0), 0);
    // The streak codes come after the 46 grades, which fill positions 0 to 45.
    QCOMPARE(GradeCodeToPos(20), 46);
    QCOMPARE(GradeCodeToPos(22), 46);
    QCOMPARE(GradePosToCodeText(0), QString("80"));
    QCOMPARE(GradePosToCodeText(45), QString("11"));
    // A marked position carries the same offset of 100 as a marked code, and it is dropped here:
    // 145 reads as 45 and 101 as 1.
    QCOMPARE(GradePosToCodeText(145), QString("11"));
    QCOMPARE(GradePosToCodeText(101), QString("79"));
    // A chooser index outside the list has no code rather than reading past the table.
    QCOMPARE(GradePosToCodeText(46), QString());
    QCOMPARE(GradePosToCodeText(-1), QString());
    QCOMPARE(BaseGradeCode(135), 35);
    // Exactly 100 is not a marked code and stays as it is instead of becoming 0.
    QCOMPARE(BaseGradeCode(100), 100);
    QCOMPARE(BaseGradeCode(22), 22);
}

void TestRanks::textToCode_data()
{
    QTest::addColumn<int>("site");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::newRow("2K* english") << 4 << "2K*" << 152;
    QTest::newRow("2K english") << 4 << "2K" << 52;
    // The text must match exactly, blanks included. The sort and list indexes are more lenient and
    // do find " 5K " below.
    QTest::newRow("leading blank") << 4 << " 2K" << 0;
    QTest::newRow("pro korean found marked") << 1 << "Pro 九단" << 111;
    QTest::newRow("label not a grade") << 1 << "연승전" << 0;
    QTest::newRow("english label") << 4 << "CWM" << 0;
    QTest::newRow("english text on korean site") << 1 << "2K*" << 0;
    QTest::newRow("empty") << 1 << "" << 0;
}

void TestRanks::textToCode()
{
    QFETCH(int, site);
    QFETCH(QString, text);
    QFETCH(int, code);
    SiteName = SiteNameOf(site);
    QCOMPARE(GradeTextToCode(text), code);
}

void TestRanks::sortAndListIndex_data()
{
    QTest::addColumn<int>("site");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("sortIndex");
    QTest::addColumn<int>("listIndex");
    QTest::newRow("30K*") << 4 << "30K*" << 46 << 45;
    QTest::newRow("1D") << 4 << "1D" << 16 << 15;
    // The label has a place in the sort order but is no grade, so its list index falls back to 0,
    // the same value an unknown text gets.
    QTest::newRow("CWM") << 4 << "CWM" << 9 << 0;
    QTest::newRow("blanks around") << 4 << " 5K " << 21 << 20;
    QTest::newRow("unknown english") << 4 << "??" << 0 << 0;
    QTest::newRow("korean plain amateur") << 1 << "아마1D" << 16 << 15;
    QTest::newRow("korean marked amateur") << 1 << "아마1단" << 16 << 15;
    QTest::newRow("korean plain kyu") << 1 << "12K" << 28 << 27;
    QTest::newRow("korean label") << 1 << "연승전" << 9 << 0;
    QTest::newRow("japanese kyu") << 11 << "3K" << 19 << 18;
    QTest::newRow("chinese dan") << 15 << "业余7D" << 10 << 9;
    // Second dan has code 18 and position 7. It stands before the label, so both indexes agree.
    QTest::newRow("korean pro") << 1 << "Pro 二단" << 7 << 7;
    QTest::newRow("empty") << 1 << "" << 0 << 0;
}

void TestRanks::sortAndListIndex()
{
    QFETCH(int, site);
    QFETCH(QString, text);
    QFETCH(int, sortIndex);
    QFETCH(int, listIndex);
    SiteName = SiteNameOf(site);
    QCOMPARE(GradeSortIndex(text), sortIndex);
    QCOMPARE(GradeListIndex(text), listIndex);
}

void TestRanks::listSizes()
{
    for (SiteLanguage l : {SiteLanguage::Korean, SiteLanguage::English, SiteLanguage::Japanese,
                           SiteLanguage::Chinese}) {
        // The 9 professional, 7 amateur and 30 kyu grades make 46, and the label is the 47th
        // entry. The order list leaves the label out.
        QCOMPARE(GradeDisplayList(l, false).size(), 47);
        QCOMPARE(GradeDisplayList(l, true).size(), 47);
        QCOMPARE(GradeSortList(l).size(), 47);
        QCOMPARE(GradeOrderList(l).size(), 46);
        // The label closes the display list but stands at 9 in the sort list, right after the
        // professionals, so an index from one list must not be used in the other.
        QCOMPARE(GradeDisplayList(l, false).last(), StreakMatchLabel(l));
        QCOMPARE(GradeSortList(l).at(9), StreakMatchLabel(l));
    }
}

QTEST_APPLESS_MAIN(TestRanks)
#include "tst_ranks.moc"
