/*
 * Checks the rules by which a room's chat is read and shown, mostly through functions that take
 * text and give back a decision without touching a window. A chat line starts with a two-digit
 * kind; the kind and the reader's side in the room decide whether it is shown, which notice
 * replaces it, whose avatar moves and whether the engine answers. The smaller tables cover the
 * parts this rests on: avatar files, notice numbers, trimming and help requests. The last test
 * measures whether names can be read on the room themes.
 */
#include "model/RoomChat.h"
#include "model/RoomDisplay.h"
#include "model/RoomMessages.h"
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
    void chatLines_data();
    void chatLines();
    void notices_data();
    void notices();
    void resultAndBanLines();
    void trimRule_data();
    void trimRule();
    void helpNotice_data();
    void helpNotice();
    void helpLimits();
    void nameContrast_data();
    void nameContrast();
};

// The typed text goes through the general clean-up first and then loses its brackets. A matched
// pair goes together with what it encloses, while a bracket without a partner goes alone and
// leaves the text around it.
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

// Codes run from 100 to 319 in groups of ten. The group gives the name and the last digit the
// picture: 123 is the third group, samc, and picture 3. The animation belongs to the group, and
// its number is the line's kind without a leading zero, so 05 gives F5.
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
    // A code may lack a picture and still have its group's animation, so the two results are
    // tested apart.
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
    // The kind becomes part of a file path, so a kind that is not a number from 1 to 12 gives no
    // file at all. The picture name does not depend on it.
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

// The last digit of the code is the side, 1 for black and 2 for white, and the digits before it
// name the event. An unknown side, an unknown event or a code that is too short gives 0, meaning
// no notice text.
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

// The engine answers some kinds of line with another kind, and the macro number equals the kind of
// the answer: 02 is answered by 03, which is macro 3. Kinds without an answer give an empty
// optional, written here as an empty text and 0.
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

void TestRoomChat::chatLines_data()
{
    using Show = ChatLineAction::Show;
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("player");
    QTest::addColumn<bool>("engineEdition");
    QTest::addColumn<int>("show");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("text2");
    QTest::addColumn<bool>("trim");
    QTest::addColumn<int>("animatedSeat");
    QTest::addColumn<QString>("answer");
    // Builds the full message around what was said, so a row gives just the kind and text. The
    // name in front of a shown line is the nick Go Te, whoever the sender is; the sender's id
    // decides the seat.
    const auto row = [](const char* name, const QString& said, bool player, bool engine, Show show,
                        const QString& text, int text2, bool trim, int seat, const QString& answer,
                        const QString& sender = "gote") {
        // The enum goes into the table as int and is cast again in the check, because QTEST needs
        // the column and the checked value to have the same type.
        QTest::newRow(name) << "|1|30|" + sender + "|Go Te||||k2|" + said + "|" << player << engine
                            << int(show) << text << text2 << trim << seat << answer;
    };
    row("said by white", "04well played", true, false, Show::Said, "[Go Te] well played", 0, true,
        2, "");
    row("said by black", "04mine", true, false, Show::Said, "[Go Te] mine", 0, true, 1, "", "kim");
    row("said by an observer", "04hello", false, false, Show::Said, "[Go Te] hello", 0, true, 0, "",
        "obs");
    // Kind 00 moves no avatar, where the same line with kind 04 would move the sender's seat.
    row("plain talk plays no animation", "00hello", true, false, Show::Said, "[Go Te] hello", 0,
        true, 0, "");
    // A line starting with # is talk among observers. A player gets nothing to show, yet the trim
    // is still asked for, unlike with an expulsion.
    row("an observers' line hidden from a player", "00#psst", true, false, Show::Nothing, "", 0,
        true, 0, "");
    row("an observers' line for an observer", "00#psst", false, false, Show::Said, "[Go Te] #psst",
        0, true, 0, "");
    // An empty line is still shown with its name, and it does animate the seat, which sets it
    // apart from kind 00.
    row("no kind", "", false, false, Show::Said, "[Go Te] ", 0, true, 2, "");
    // The answer needs an engine edition and a line from the opponent: 04 is answered with 05, as
    // in the table of engine answers. The next two rows take away one condition each.
    row("the engine answers the opponent", "04well played", true, true, Show::Said,
        "[Go Te] well played", 0, true, 2, "05");
    row("the engine answers no own line", "04mine", true, true, Show::Said, "[Go Te] mine", 0, true,
        1, "", "kim");
    row("the engine answers no engine account", "01hi", true, true, Show::Said, "[Go Te] hi", 0,
        true, 2, "", "robot");
    // The text behind 90 is the id of the expelled member. The room closes when it equals the
    // reader's own id, obs here.
    row("expulsion of the member", "90obs", false, false, Show::CloseRoom, "", 0, false, 0, "");
    row("expulsion of another", "90lee", false, false, Show::Nothing, "", 0, false, 0, "");
    row("result notice", "91", false, false, Show::ResultNotice, "", 0, true, 0, "");
    row("help notice", "211,2", false, false, Show::HelpNotice, "1,2", 0, false, 0, "");
    row("counting to a player", "22", true, false, Show::Text2, "", 253, false, 0, "");
    row("counting to an observer", "22", false, false, Show::Nothing, "", 0, false, 0, "");
    row("scoring to a player", "23", true, false, Show::Text2, "", 260, false, 0, "");
    row("scoring to an observer", "23", false, false, Show::Nothing, "", 0, false, 0, "");
    row("notice line", "24time", false, false, Show::Plain, "\r\ntime", 0, false, 0, "");
    row("system line", "98hall", false, false, Show::Plain, "\r\nhall", 0, false, 0, "");
    // What follows 25 is a request notice code, so 111 leads to text 274 as in requestNotices. The
    // row below shows that an unreadable code still gives Show::Text2, with number 0.
    row("request notice", "25111", false, false, Show::Text2, "", 274, false, 0, "");
    row("unknown request notice", "25x", false, false, Show::Text2, "", 0, false, 0, "");
}

// The member kim plays black against gote, or watches as obs; the engine
// account robot would sit in white's seat.
void TestRoomChat::chatLines()
{
    QFETCH(QString, body);
    QFETCH(bool, player);
    QFETCH(bool, engineEdition);
    ChatRoomSide room;
    room.ownId = player ? "kim" : "obs";
    room.player = player;
    room.engineEdition = engineEdition;
    room.blackId = "kim";
    // The row's name takes part in the setup: a name containing "engine account" seats robot as
    // white. Renaming that row would change what it tests.
    room.whiteId = QString(QTest::currentDataTag()).contains("engine account") ? "robot" : "gote";
    room.whiteIsEngine = room.whiteId == "robot";
    const ChatLineAction action = ReadChatLineAction(RoomMessages::ReadChatLine(body), room);
    QTEST(int(action.show), "show");
    QTEST(action.text, "text");
    QTEST(action.text2, "text2");
    QTEST(action.trimFirst, "trim");
    QTEST(action.animatedSeat, "animatedSeat");
    QFETCH(QString, answer);
    QCOMPARE(action.engineAnswer ? action.engineAnswer->kind : QString(), answer);
    // Rows whose name starts with "counting" are checked for the line of stars too, which goes
    // before the notice for a player and is absent for an observer.
    if (QString(QTest::currentDataTag()).startsWith("counting"))
        QCOMPARE(action.prefix, player ? QString("***************\r\n") : QString());
}

// The first character is the kind and the rest the text. Kind 5 makes a running notice and a chat
// line with stars in front, 6 and 7 give the chat line alone, and other or empty input gives
// nothing.
void TestRoomChat::notices_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("running");
    QTest::addColumn<QString>("line");
    QTest::newRow("running notice") << "5Server restarts" << true << "***** Server restarts";
    QTest::newRow("chat notice 6") << "6Welcome" << false << "Welcome";
    QTest::newRow("chat notice 7") << "7Welcome" << false << "Welcome";
    QTest::newRow("another kind") << "8Welcome" << false << "";
    QTest::newRow("empty") << "" << false << "";
}

void TestRoomChat::notices()
{
    QFETCH(QString, body);
    const RoomNotice notice = ReadRoomNotice(body);
    QTEST(notice.running, "running");
    QTEST(notice.line, "line");
    if (notice.running)
        QCOMPARE(notice.text, body.mid(1));
}

// The letter behind "RE[" decides: B and W share one text and differ in the winner's seat, 1 or 2,
// while C has a text of its own. A result that breaks off or has an unknown letter gives text 0.
void TestRoomChat::resultAndBanLines()
{
    QCOMPARE(ResultNoticeOf("RE[B+R]").text, 1843);
    QCOMPARE(ResultNoticeOf("RE[B+R]").winnerSeat, 1);
    QCOMPARE(ResultNoticeOf("RE[W+6.5]").winnerSeat, 2);
    QCOMPARE(ResultNoticeOf("RE[C]").text, 1844);
    QCOMPARE(ResultNoticeOf("RE[V]").winnerSeat, 0);
    QCOMPARE(ResultNoticeOf("RE[").text, 0);
    QCOMPARE(ResultNoticeOf("RE[0]").text, 0);
    QCOMPARE(ChatBanText("0"), 1026);
    QCOMPARE(ChatBanText("1"), 1027);
    QCOMPARE(ChatBanText("2"), 0);
}

// The chat is trimmed once it passes 500 lines or 30000 bytes; reaching a limit exactly is still
// allowed. One limit is enough, so the byte rows stay at one or two lines.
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
    // The text has 15000 + 1 + 14999 = 30000 characters. The break counting as two makes 30001,
    // one over the limit.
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

// The text holds two items divided by a comma. A first item ending in 2 gives notice 1829, and the
// second item picks the topic counted from 1, so 2 is "How to use". Otherwise the notice is 1828
// and the topic stays empty, even for 3, which would name "troubles". Empty text is read as this
// second case.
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
    // The fourth request for the same item is refused and not counted, so Count stays at 3 below.
    // Another item has its own count.
    QCOMPARE(free.Request(1, false), O::ThreeTimes);
    QCOMPARE(free.Request(2, false), O::Allowed);
    QCOMPARE(free.Count(1), 3);

    // A restricted member has one request in total: asking for a different item, 4 after 3, does
    // not help.
    HelpRequests restricted;
    QCOMPARE(restricted.Request(3, true), O::Allowed);
    QCOMPARE(restricted.Request(4, true), O::OnceOnly);
}

namespace {

// Contrast ratio of two colours by their relative luminance (sRGB).
double Contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        // Colour channels are stored with a gamma curve and have to be made linear before they are
        // weighted; the lowest values lie on a straight piece of that curve.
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

// The rows combine four themes with three member classes and black for an absent member, 16 in
// total. The colours are dereferenced at once, so a class or theme without a colour must not be
// added here.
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

// The background is chosen for the name's colour, so both have to be tested together. 4.5 is the
// usual WCAG minimum for normal text, and the ratio is worked out again so that a failure prints
// it.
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
