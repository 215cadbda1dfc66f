#include "model/RoomChat.h"
#include "model/RoomDisplay.h"
#include "records/AvatarCodes.h"

#include <QColor>
#include <QTest>
#include <cmath>

class TestRoomChat : public QObject
{
    Q_OBJECT
private slots:
    void squareBrackets_data();
    void squareBrackets();
    void avatarNames_data();
    void avatarNames();
    void requestNotices_data();
    void requestNotices();
    void engineAnswers_data();
    void engineAnswers();
    void trimRule_data();
    void trimRule();
    void helpNotice_data();
    void helpNotice();
    void helpLimits();
    void nameContrast_data();
    void nameContrast();
};

void TestRoomChat::squareBrackets_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    QTest::newRow("pair and lone close") << "a[b]c]d"
                                         << "acd";
    QTest::newRow("lone open") << "x[y"
                               << "xy";
    QTest::newRow("nested") << "a[[b]]c"
                            << "ac";
    QTest::newRow("none") << "plain"
                          << "plain";
}

void TestRoomChat::squareBrackets()
{
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    QCOMPARE(RemoveSquareBrackets(CleanChatInput(typed)), sent);
}

void TestRoomChat::avatarNames_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("animation");
    QTest::newRow("samc") << 123 << "05"
                          << "samc3"
                          << "/p/image/avatar/animation/samc-F5.swf";
    QTest::newRow("kind twelve") << 100 << "12"
                                 << "sama0"
                                 << "/p/image/avatar/animation/sama-F12.swf";
    QTest::newRow("wangh gap") << 279 << "01"
                               << ""
                               << "/p/image/avatar/animation/wangh-F1.swf";
    QTest::newRow("last") << 319 << "10"
                          << "quibb9"
                          << "/p/image/avatar/animation/quibb-F10.swf";
    QTest::newRow("too low") << 99 << "01"
                             << ""
                             << "";
    QTest::newRow("too high") << 320 << "01"
                              << ""
                              << "";
    QTest::newRow("engine kind") << 123 << "  "
                                 << "samc3"
                                 << "";
    QTest::newRow("path in kind") << 123 << "./"
                                  << "samc3"
                                  << "";
    QTest::newRow("kind out of range") << 123 << "13"
                                       << "samc3"
                                       << "";
}

void TestRoomChat::avatarNames()
{
    QFETCH(int, code);
    QFETCH(QString, kind);
    QFETCH(QString, picture);
    QFETCH(QString, animation);
    QCOMPARE(AvatarCodes::PictureName(code), picture);
    QCOMPARE(AvatarAnimationFile("/p/", code, kind), animation);
}

void TestRoomChat::requestNotices_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("text2");
    QTest::newRow("black pass") << "111" << 274;
    QTest::newRow("white pass") << "112" << 275;
    QTest::newRow("white undo refused") << "232" << 299;
    QTest::newRow("no side") << "113" << 0;
    QTest::newRow("no event") << "241" << 0;
    QTest::newRow("short") << "11" << 0;
}

void TestRoomChat::requestNotices()
{
    QFETCH(QString, code);
    QFETCH(int, text2);
    QCOMPARE(RequestNoticeText2(code), text2);
}

void TestRoomChat::engineAnswers_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("macro");
    QTest::newRow("1") << "01"
                       << "01" << 1;
    QTest::newRow("2") << "02"
                       << "03" << 3;
    QTest::newRow("4") << "04"
                       << "05" << 5;
    QTest::newRow("5") << "05"
                       << "08" << 8;
    QTest::newRow("9") << "09"
                       << "07" << 7;
    QTest::newRow("10") << "10"
                        << "10" << 10;
    QTest::newRow("0") << "00"
                       << "" << 0;
    QTest::newRow("7") << "07"
                       << "" << 0;
    QTest::newRow("11") << "11"
                        << "" << 0;
    QTest::newRow("engine line") << "  "
                                 << "" << 0;
}

void TestRoomChat::engineAnswers()
{
    QFETCH(QString, kind);
    QFETCH(QString, answer);
    QFETCH(int, macro);
    const std::optional<EngineAnswer> a = EngineAnswerFor(kind);
    QCOMPARE(a.has_value(), !answer.isEmpty());
    if (a) {
        QCOMPARE(a->kind, answer);
        QCOMPARE(a->macro, macro);
    }
}

void TestRoomChat::trimRule_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("trim");
    QTest::newRow("500 lines") << 500 << "x" << false;
    QTest::newRow("501 lines") << 501 << "x" << true;
    QTest::newRow("30000 bytes") << 1 << QString(30000, 'a') << false;
    QTest::newRow("30001 bytes") << 1 << QString(30001, 'a') << true;
    // A Korean syllable takes two bytes.
    QTest::newRow("15001 syllables") << 1 << QString(15001, QChar(0xAC00)) << true;
    QTest::newRow("breaks count twice")
        << 2 << QString(15000, 'a') + '\n' + QString(14999, 'a') << true;
}

void TestRoomChat::trimRule()
{
    QFETCH(int, lines);
    QFETCH(QString, text);
    QFETCH(bool, trim);
    QCOMPARE(ChatNeedsTrim(lines, text), trim);
}

void TestRoomChat::helpNotice_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("topic");
    QTest::newRow("with topic") << "-_+-2,2" << 1829 << "How to use";
    QTest::newRow("demand") << "-_+-1,4" << 1828 << "";
    QTest::newRow("first item one") << "1,3" << 1828 << "";
    QTest::newRow("empty") << "" << 1828 << "";
}

void TestRoomChat::helpNotice()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    QFETCH(QString, topic);
    const HelpNotice n = ReadHelpNotice(text, {"Bad manners", "How to use", "troubles", ""});
    QCOMPARE(n.text, number);
    QCOMPARE(n.topic, topic);
}

void TestRoomChat::helpLimits()
{
    using O = HelpRequests::Outcome;
    HelpRequests free;
    for (int i = 0; i < 3; ++i)
        QCOMPARE(free.Request(1, false), O::Allowed);
    QCOMPARE(free.Request(1, false), O::ThreeTimes);
    QCOMPARE(free.Request(2, false), O::Allowed);
    QCOMPARE(free.Count(1), 3);

    HelpRequests restricted;
    QCOMPARE(restricted.Request(3, true), O::Allowed);
    QCOMPARE(restricted.Request(4, true), O::OnceOnly);
}

namespace {

// Contrast ratio of two colours by their relative luminance (sRGB).
double Contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double x = luminance(a) + 0.05;
    const double y = luminance(b) + 0.05;
    return std::max(x, y) / std::min(x, y);
}

} // namespace

void TestRoomChat::nameContrast_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QColor>("name");
    for (int theme = 1; theme <= 4; ++theme) {
        for (int memberClass : {1, 2, 3})
            QTest::addRow("theme %d class %d", theme, memberClass)
                << theme << *NameColour(memberClass);
        QTest::addRow("theme %d absent", theme) << theme << QColor(Qt::black);
    }
}

void TestRoomChat::nameContrast()
{
    QFETCH(int, theme);
    QFETCH(QColor, name);
    const RoomTheme colours = *RoomThemeColours(theme);
    QVERIFY2(Contrast(name, NameBackground(colours, name)) >= 4.5,
             qPrintable(QString::number(Contrast(name, NameBackground(colours, name)))));
}

QTEST_MAIN(TestRoomChat)
#include "tst_roomchat.moc"
