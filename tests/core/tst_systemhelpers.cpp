/*
 * Checks a group of small helpers: byte scrambling, point tiers, country names, chat permission,
 * short texts, program start, host lookup and window capture. The rule-like helpers are driven by
 * data rows that sit on the edges of their ranges, while the others are called directly. Texts are
 * compared with MessageText under the same SiteName, so those checks pin the chosen message number
 * and not its wording. The launcher check swaps in a starter that records its calls, so no program
 * runs.
 */
#include "../TestClientState.h"
#include "Catalogue.h"
#include "Sites.h"
#include "records/ServiceRecords.h"
#include "system/SystemHelpers.h"

#include <QLabel>
#include <QTest>

class TestSystemHelpers : public QObject
{
    Q_OBJECT
    TestClientState m_state;
private slots:
    void scrambleRoundTripsEveryByte();
    void scrambleKnownForms_data();
    void scrambleKnownForms();
    void pointTiers_data();
    void pointTiers();
    void countries_data();
    void countries();
    void chatPermission_data();
    void chatPermission();
    void shortTexts();
    void launcherStartsOnlyForItsModes();
    void resolveLoopback();
    void captureHasTheAskedSize();
};

void TestSystemHelpers::scrambleRoundTripsEveryByte()
{
    // The lengths lie around 256, where a counter kept in one byte would wrap, and include the
    // empty text.
    for (int length : {0, 1, 2, 255, 256, 257, 600}) {
        QByteArray text;
        // 37 is odd, so i * 37 % 256 takes all 256 byte values before it repeats.
        for (int i = 0; i < length; ++i)
            text.append(char(i * 37 % 256));
        // Mode 2 comes first and mode 1 undoes it, for both functions.
        QCOMPARE(ScrambleText(ScrambleText(text, 2), 1), text);
        QCOMPARE(ShiftText(ShiftText(text, 2), 1), text);
    }
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    QCOMPARE(ScrambleText(ScrambleText(all, 2), 1), all);
    // A mode other than 1 or 2 gives an empty result, not the unchanged text.
    QCOMPARE(ScrambleText(all, 3), QByteArray());
    QCOMPARE(ShiftText(all, 0), QByteArray());
}

void TestSystemHelpers::scrambleKnownForms_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("expected");
    // Storing lowers each byte by its position, counted from 1: 'a' - 1, 'b' - 2 and 'c' - 3 all
    // give the backquote, 0x60.
    QTest::newRow("scramble stores") << QByteArray("abc") << 2 << QByteArray("```");
    QTest::newRow("scramble restores") << QByteArray("```") << 1 << QByteArray("abc");
    // The length is passed because a zero byte would otherwise end the text. 0 - 1 wraps to 0xff.
    QTest::newRow("wraps below zero") << QByteArray("\x00", 1) << 2 << QByteArray("\xff");
    // ShiftText moves each byte by one whatever its position, and its modes run up for 1 and down
    // for 2. 0xff wraps to 0 on the way up.
    QTest::newRow("shift up") << QByteArray("az\xff") << 1 << QByteArray("b{\x00", 3);
    QTest::newRow("shift down") << QByteArray("b\x00", 2) << 2 << QByteArray("a\xff");
}

void TestSystemHelpers::scrambleKnownForms()
{
    QFETCH(QByteArray, text);
    QFETCH(int, mode);
    QFETCH(QByteArray, expected);
    // The row's tag picks the function, so renaming one of the two shift rows would send it to
    // ScrambleText.
    const QByteArray got = QTest::currentDataTag() == QByteArray("shift up") ||
                                   QTest::currentDataTag() == QByteArray("shift down")
                               ? ShiftText(text, mode)
                               : ScrambleText(text, mode);
    QCOMPARE(got, expected);
}

void TestSystemHelpers::pointTiers_data()
{
    QTest::addColumn<qint64>("points");
    QTest::addColumn<int>("tier");
    QTest::newRow("0") << qint64(0) << 1;
    QTest::newRow("999") << qint64(999) << 1;
    // Tier 2 starts at exactly 1000. The upper limit of 200000000000 still belongs to tier 15; one
    // point more, or a negative number, gives 0, which stands for no tier.
    QTest::newRow("1000") << qint64(1000) << 2;
    QTest::newRow("99999999") << qint64(99999999) << 14;
    QTest::newRow("100000000") << qint64(100000000) << 15;
    QTest::newRow("top") << qint64(200000000000LL) << 15;
    QTest::newRow("above top") << qint64(200000000001LL) << 0;
    QTest::newRow("-1") << qint64(-1) << 0;
}

void TestSystemHelpers::pointTiers()
{
    QFETCH(qint64, points);
    QFETCH(int, tier);
    QCOMPARE(GetPointTier(points), tier);
}

void TestSystemHelpers::countries_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    // The only code in upper case, so the lookup has to ignore case.
    QTest::newRow("upper-case Korea") << "KR"
                                      << "Korea";
    QTest::newRow("other area") << "xx"
                                << "Other area";
    QTest::newRow("first") << "ac"
                           << "Ascension Is.";
    QTest::newRow("last") << "zw"
                          << "Zimbabwe";
    QTest::newRow("with quote") << "ci"
                                << "Cote 'Ivoire";
    // A code that isn't found gives an empty name, as do an empty code and one of three letters.
    QTest::newRow("unknown") << "qq"
                             << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("three letters") << "kor"
                                   << "";
}

void TestSystemHelpers::countries()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QCOMPARE(GetCountryName(code), name);
}

void TestSystemHelpers::chatPermission_data()
{
    QTest::addColumn<int>("hallClass");
    QTest::addColumn<int>("memberType");
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("restricted in class 1") << 1 << 3 << 0 << true;
    QTest::newRow("restricted in class 5") << 5 << 3 << 0 << false;
    // In class 7 the group decides for member type 3: group 3 is refused, group 2 allowed. Class 8
    // refuses group 2 as well.
    QTest::newRow("restricted in class 7 group 3") << 7 << 3 << 3 << false;
    QTest::newRow("restricted in class 7 group 2") << 7 << 3 << 2 << true;
    QTest::newRow("restricted in class 8 group 2") << 8 << 3 << 2 << false;
    // For types 2 and 7, class 3 refuses group 1 and lets in group 2; class 5 below does the
    // reverse for type 2. The last row repeats class 5 and group 2 with type 1, which is allowed,
    // so the member type matters too.
    QTest::newRow("type 2 class 3 group 1") << 3 << 2 << 1 << false;
    QTest::newRow("type 7 class 3 group 2") << 3 << 7 << 2 << true;
    QTest::newRow("type 8 class 4 group 2") << 4 << 8 << 2 << false;
    QTest::newRow("type 2 class 5 group 2") << 5 << 2 << 2 << false;
    QTest::newRow("type 2 class 5 group 1") << 5 << 2 << 1 << true;
    QTest::newRow("type 2 class 6 group 3") << 6 << 2 << 3 << false;
    QTest::newRow("type 1 anywhere") << 5 << 1 << 2 << true;
}

void TestSystemHelpers::chatPermission()
{
    QFETCH(int, hallClass);
    QFETCH(int, memberType);
    QFETCH(int, group);
    QFETCH(bool, allowed);
    // The third argument is 99 in every row, so the expected results vary only with the other
    // three.
    QCOMPARE(IsChatAllowed(hallClass, memberType, 99, group), allowed);
}

void TestSystemHelpers::shortTexts()
{
    SiteName = "quibeng";
    QCOMPARE(GetRoomStateText(1), MessageText(1580));
    QCOMPARE(GetRoomStateText(2), MessageText(1581));
    QCOMPARE(GetRoomStateText(4), MessageText(1583));
    QCOMPARE(GetRoomStateText(5), MessageText(1584));
    // States 3 and 0 both get the fallback text 1587, although 3 lies between states that have
    // their own.
    QCOMPARE(GetRoomStateText(3), MessageText(1587));
    QCOMPARE(GetRoomStateText(0), MessageText(1587));
    QCOMPARE(GetHandicapText(1, "0.0"), MessageText(1045));
    // The points in the second argument show only for handicap 0. Handicap 1 has a plain text, and
    // handicap 2 puts the stone count into the message and drops the 6.5.
    QCOMPARE(GetHandicapText(0, "5.5"), MessageText(1046) + "(5.5)");
    const QString two = GetHandicapText(2, "6.5");
    QCOMPARE(two, MessageText(1032, {"2"}));

    // Starts from a cleared record, so entry 2 stays 0 and ends the search for a hall. Entries are
    // filled from index 1.
    m_state.MenuInfo = TMenuInfo{};
    m_state.MenuInfo.HallNo[1] = 7;
    m_state.MenuInfo.TitleSecond[1] = "Dan hall";
    m_state.MenuInfo.HallNo[3] = 9; // behind a free entry: never reached
    QCOMPARE(m_state.MenuInfo.HallName(7), QStringLiteral("Dan hall"));
    QCOMPARE(m_state.MenuInfo.HallName(9), QString());
    m_state.GroupInfo = TGroupInfo{};
    // Groups end at Count, not at a free entry: number 45 is stored at index 2, but with a count
    // of 1 it isn't found.
    m_state.GroupInfo.Count = 1;
    m_state.GroupInfo.ClubNo[1] = 44;
    m_state.GroupInfo.ClubName[1] = "Stones";
    m_state.GroupInfo.ClubNo[2] = 45; // past the count
    QCOMPARE(m_state.GroupInfo.GroupName(44), QStringLiteral("Stones"));
    QCOMPARE(m_state.GroupInfo.GroupName(45), QString());
}

void TestSystemHelpers::launcherStartsOnlyForItsModes()
{
    m_state.ProgramDir = "/opt/quib/";
    QList<QPair<QString, QStringList>> started;
    // Stands in for the real start, keeps the path and arguments, and returns true as if the
    // program had started.
    SetProgramStarter([&](const QString& p, const QStringList& a) {
        started.append({p, a});
        return true;
    });
    StartLauncher(m_state.ProgramDir, "1", "1|3.7|host|folder|key|me|pw|");
    StartLauncher(m_state.ProgramDir, "3", "ignored");
    StartLauncher(m_state.ProgramDir, "2", "2|ftp|u|p|f|a.bmp|a.txt|");
    // Three calls leave two records, because mode 3 starts nothing.
    QCOMPARE(started.size(), 2);
    QCOMPARE(started.at(0).first, QStringLiteral("/opt/quib/Velbaduk"));
    // The whole text with its bars arrives as one argument; it isn't split into fields here.
    QCOMPARE(started.at(0).second, QStringList{"1|3.7|host|folder|key|me|pw|"});
    // Only the leading mode is compared for this call. value(0) gives an empty string if there are
    // no arguments, so the check fails instead of reading past the list.
    QCOMPARE(started.at(1).second.value(0).left(2), QStringLiteral("2|"));
}

void TestSystemHelpers::resolveLoopback()
{
    // The starting text shows whether the address was written: success must replace it, failure
    // must leave it alone.
    QString address = "unchanged";
    QVERIFY(ResolveHost("127.0.0.1", address));
    QCOMPARE(address, QStringLiteral("127.0.0.1"));
    QString none = "unchanged";
    // 300 letters without a dot exceed the DNS limit of 63 for one label, so this name can't
    // resolve on any network.
    QVERIFY(!ResolveHost(QString(300, 'a'), none));
    QVERIFY(!ResolveHost("", none));
    QCOMPARE(none, QStringLiteral("unchanged"));
}

void TestSystemHelpers::captureHasTheAskedSize()
{
    QLabel window("capture me");
    window.resize(200, 100);
    // The asked size differs from the window's 200 by 100 in both directions, so returning the
    // full window would fail.
    const QPixmap shot = CaptureWindow(&window, 120, 50);
    QCOMPARE(shot.size(), QSize(120, 50));
}

QTEST_MAIN(TestSystemHelpers)
#include "tst_systemhelpers.moc"
