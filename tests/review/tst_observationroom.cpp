/*
 * Runs ObservationRoom and RoomPicker without windows or a server. Messages go in through Receive
 * as a code and a body of fields between bars; what the room asks for in return is caught by
 * SentWatching as text lines, and the state is read from the slot, its game, the chat and the
 * shared ViewBadukRoom. Tests that need a game first call join, which must run through load, entry
 * and header in that order. The picker tests work on rows made up here and need no room.
 */
#include "../TestClientState.h"
#include "../game/BoardMoves.h"
#include "Catalogue.h"
#include "Sites.h"
#include "model/ObservationRoom.h"
#include "model/ObservationSender.h"
#include "model/RoomPicker.h"
#include "model/RoomRouter.h"
#include "records/RoomTable.h"
#include "session/ClientState.h"

#include <QTest>

namespace {

// What the room would send, one line a message: "header 30", "leave 31".
class SentWatching : public ObservationSender
{
public:
    // Of the arguments just the room number is kept, since the tests ask which request went out
    // for which room and in what order.
    void SendEnterRoom(qint32, int, int, int room, const QString&) override { add("enter", room); }
    void SendLeaveRoom(int, int, int room) override { add("leave", room); }
    void SendGameHeaderRequest(qint32, int, int, int room) override { add("header", room); }
    void SendMoveListRequest(qint32, int, int, int room) override { add("moves", room); }
    void SendRoomStateRequest(qint32, int, int, int room) override { add("state", room); }
    void SendAvatarRequest(qint32, const QString& id) override { lines << "avatar " + id; }
    QStringList lines;

private:
    void add(const char* what, int room) { lines << QStringLiteral("%1 %2").arg(what).arg(room); }
};

// Bars stand at both ends as well as between the fields: {"1", "30"} becomes "|1|30|".
QString Join(const QStringList& fields)
{
    return QLatin1Char('|') + fields.join(QLatin1Char('|')) + QLatin1Char('|');
}

QByteArray Bytes(const QString& body)
{
    return body.toUtf8();
}

// The entry announcement of a member into room 30 of hall 1.
QByteArray Entry(const QString& id, int state)
{
    // Eighteen fields, indexes 0 to 17, the title being the last. The entry kind in field 15 is
    // the same for all callers; id and state vary.
    QStringList f(18);
    f[0] = "1";
    f[1] = "30";
    f[2] = id;
    f[3] = id;
    f[14] = QString::number(state);
    f[15] = "2";
    f[17] = "title";
    return Bytes(Join(f));
}

// The extra properties, such as HA[0] or the handicap stones, are put inside the brackets of the
// game record. The room number is the seventh field, after a run of empty ones.
QByteArray Header(const QString& extra)
{
    return Bytes(Join({"(;GM[1]SZ[19]PB[kim::20:kim:KR]PW[lee::18:lee:KR]KM[6.5]" + extra + ")",
                       "0", "", "", "", "", "30"}));
}

// The number is the move's place in the game as the server counts it, without handicap stones. No
// range is enforced here, so a test can pass -5 or 100000.
QByteArray MoveAt(int number, const QString& move)
{
    return Bytes(Join({"1", "30", QString::number(number), move, "BL[100]"}));
}

// A corner capture at move 13: Black's ab takes White's aa.
const QStringList kCapture = QString("ba aa pp dd pd dp jj cc qq ee ff gg ab").split(' ');

} // namespace

class TestObservationRoom : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void handicapNumbersTheFirstMoveAfterTheStones();
    void undoTakesBackTheCapture();
    void hostileCodesChangeNothing();
    void judgmentShowsTheRecordedWinner_data();
    void judgmentShowsTheRecordedWinner();
    void resultTexts_data();
    void resultTexts();
    void noFifthSlot();
    void refusedEntryMarksTheEnteringSlot();
    void pickerSkipsAndColoursRows();
    void pickerRefusesPicks();
    void chatRestriction_data();
    void chatRestriction();

private:
    TestClientState m_state;
    // Slot 1 joined to room 30 of hall 1 through the whole join sequence.
    void join(const QString& headerExtra = "HA[0]") { joinInto(room, headerExtra); }
    void joinInto(ObservationRoom& into, const QString& headerExtra = "HA[0]");
    // The sender, the router and m_state above are declared before the room because it is
    // constructed from them, and members are initialised in the order of their declaration.
    SentWatching sent;
    RoomRouter router;
    ObservationRoom room{m_state.ViewBadukRoom, RoomEdition::Current(), sent, router};
};

// The room object lives for the whole run, while Qt Test calls init before each test and each data
// row. It is therefore set up anew, with an empty list of sent lines and slot 1 selected, which is
// where join expects to load.
void TestObservationRoom::init()
{
    sent.lines.clear();
    room.Init(1, 2, 1 << 30, "obs", m_state.MyInfo.DisplayKey);
    room.Select(1);
}

// Walks slot 1 through the join: loading notes the room number, the member's own entry ("obs", as
// given to Init) makes the slot ask for the header, and the header makes it ask for the move list.
// It stops there, so a test that plays moves has to deliver the list with code 21 itself.
void TestObservationRoom::joinInto(ObservationRoom& into, const QString& headerExtra)
{
    QVERIFY(into.LoadSelected(30));
    QCOMPARE(m_state.ViewBadukRoom.RoomNo[1], 30);
    into.Receive(8, Entry("obs", 1));
    QVERIFY(into.Slot(1).AwaitsHeader());
    QCOMPARE(sent.lines.last(), "header 30");
    into.Receive(20, Header(headerExtra));
    QVERIFY(into.Slot(1).AwaitsMoveList());
    QCOMPARE(sent.lines.last(), "moves 30");
}

// Four handicap stones take up numbers 1 to 4. The two moves of the list become 5 and 6, and the
// live move that the server calls number 3 is drawn as 4 + 3 = 7, which the slot's label must show
// too.
void TestObservationRoom::handicapNumbersTheFirstMoveAfterTheStones()
{
    join("HA[4]AB[dd][pp][dp][pd]");
    room.Receive(21, Bytes(Join({"0W[qd]WL[100];B[jj]BL[90];", "", "30"})));
    const BoardPosition& p = room.Slot(1).Game()->Board().Position();
    QCOMPARE(p.At(TestPoint("dd")), Stone::Black);
    QCOMPARE(p.NumberAt(TestPoint("qd")), 5);
    QCOMPARE(p.NumberAt(TestPoint("jj")), 6);
    room.Receive(32, MoveAt(3, "W[qq]"));
    QCOMPARE(p.NumberAt(TestPoint("qq")), 7);
    QCOMPARE(room.Slot(1).Labels().moves, MessageText(2094) + "7");
}

void TestObservationRoom::undoTakesBackTheCapture()
{
    join();
    // The move list that the slot is still waiting for, here without a move in it.
    room.Receive(21, Bytes(Join({"", "", "30"})));
    // The index starts at 0, so even ones are Black's and the move number is one higher. Index 12,
    // the last, is Black's ab as move 13.
    for (int i = 0; i < kCapture.size(); ++i)
        room.Receive(32, MoveAt(i + 1, QString(i % 2 ? "W[%1]" : "B[%1]").arg(kCapture[i])));
    const RoomGame* game = room.Slot(1).Game();
    QCOMPARE(game->Info().Black.Captures, 1);
    QCOMPARE(game->Board().Position().At(TestPoint("aa")), Stone::Empty);
    // The last field is the move to go back to. From 13 down to 10 the capturing stone at ab goes,
    // White's aa returns, and Black's capture count falls from 1 to 0.
    room.Receive(33, Bytes(Join({"1", "30", "1", "10"})));
    QCOMPARE(game->Info().Black.Captures, 0);
    QCOMPARE(game->Board().Position().At(TestPoint("aa")), Stone::White);
    QCOMPARE(game->Board().Position().At(TestPoint("ab")), Stone::Empty);
    QCOMPARE(game->Record().Moves.Count, 10);
}

// Sends numbers far outside the game and bodies cut short, after one proper move. None of them may
// put a stone on the board or stop the room from handling the messages that follow.
void TestObservationRoom::hostileCodesChangeNothing()
{
    join();
    room.Receive(21, Bytes(Join({"", "", "30"})));
    room.Receive(32, MoveAt(1, "B[dd]"));
    const RoomGame* game = room.Slot(1).Game();
    room.Receive(32, MoveAt(-5, "W[pp]"));
    room.Receive(32, MoveAt(100000, "W[pp]"));
    room.Receive(33, Bytes(Join({"1", "30", "1", "-100"})));
    QCOMPARE(game->Board().Position().At(TestPoint("pp")), Stone::Empty);
    // Going back to -100 may leave the one move or take it away; both are accepted, but nothing
    // may have been added.
    QVERIFY(game->Record().Moves.Count <= 1);
    // This message brings up the counting marks. The short bodies after it, among them an entry
    // with 2 of its 18 fields, must not clear them.
    room.Receive(54,
                 Bytes(Join({"1", "30", "RE[B+3.5]", "0120120120", "10", "5", "1", "2", "6.5"})));
    room.Receive(22, Bytes(Join({"1", "30", "0", "A"})));
    room.Receive(8, Bytes("|1|30|"));
    QVERIFY(room.Slot(1).CountingMarks());
}

// The side in the message decides the letter of the recorded result: 1 gives B, 2 gives W and 0
// gives V, all with J as the reason.
void TestObservationRoom::judgmentShowsTheRecordedWinner_data()
{
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("result");
    QTest::newRow("black") << "1"
                           << "RE[B+J]";
    QTest::newRow("white") << "2"
                           << "RE[W+J]";
    QTest::newRow("neither") << "0"
                             << "RE[V+J]";
}

// The game room and the watcher read an operator's judgment alike: the slot
// shows the result its game records.
void TestObservationRoom::judgmentShowsTheRecordedWinner()
{
    QFETCH(QString, side);
    QFETCH(QString, result);
    join();
    room.Receive(21, Bytes(Join({"", "", "30"})));
    room.Receive(56, Bytes(Join({"1", "30", side})));
    QCOMPARE(room.Slot(1).Game()->Info().Result, result);
    // The slot's text is compared with the text made from the game's own result, so the two cannot
    // drift apart unnoticed.
    QCOMPARE(room.Slot(1).ResultText(), ObservationResults::TextOf(result));
}

// The text column is a catalogue number, and 0 means that nothing is to be shown. A margin, where
// there is one, is filled into the text: B+12.5 gives text 1064 with 12.5.
void TestObservationRoom::resultTexts_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("text");
    QTest::addColumn<QString>("margin");
    QTest::newRow("black by points") << "RE[B+12.5]" << 1064 << "12.5";
    QTest::newRow("white resigned") << "RE[W+R]" << 1065 << "";
    QTest::newRow("black on time") << "RE[B+T]" << 1063 << "";
    QTest::newRow("draw by judgment") << "RE[V+J]" << 1061 << "";
    QTest::newRow("cancelled") << "RE[C]" << 1060 << "";
    QTest::newRow("unknown") << "RE[?]" << 0 << "";
    QTest::newRow("too short") << "RE[" << 0 << "";
}

void TestObservationRoom::resultTexts()
{
    QFETCH(QString, property);
    QFETCH(int, text);
    QFETCH(QString, margin);
    const QString shown = ObservationResults::TextOf(property);
    // An unknown result and one cut off after the bracket must both give an empty text.
    if (text == 0) {
        QVERIFY(shown.isEmpty());
        return;
    }
    if (!margin.isEmpty())
        QCOMPARE(shown, MessageText(text, {margin}));
}

// Fills slots 1 to 4 with rooms 31 to 34. Room 40 is refused while slot 2 is taken and accepted
// once Free has sent the leave for 32. The final leaves go out in slot order, which is why 40
// stands between 31 and 33.
void TestObservationRoom::noFifthSlot()
{
    for (int n = 1; n <= 4; ++n) {
        room.Select(n);
        QVERIFY(room.LoadSelected(30 + n));
    }
    room.Select(2);
    QVERIFY(!room.LoadSelected(40));
    QVERIFY(!room.LoadSelected(33)); // already shown in slot 3
    room.Free(2);
    QCOMPARE(sent.lines.last(), "leave 32");
    QVERIFY(room.LoadSelected(40));
    QCOMPARE(m_state.ViewBadukRoom.RoomNo[2], 40);
    sent.lines.clear();
    room.LeaveAll();
    QCOMPARE(m_state.ViewBadukRoom.RoomNo[1], 0);
    QCOMPARE(sent.lines, QStringList({"leave 31", "leave 40", "leave 33", "leave 34"}));
}

// The refusal carries no room number, so the room has to find the slot by its step. Slot 2 has
// loaded room 31 but had no entry yet, while slot 1 is past its entry and must keep its step.
void TestObservationRoom::refusedEntryMarksTheEnteringSlot()
{
    join();
    room.Select(2);
    QVERIFY(room.LoadSelected(31));
    room.Receive(999, "error");
    QCOMPARE(room.Slot(2).JoinStep(), ObservationSlot::Step::Refused);
    QCOMPARE(room.Slot(1).JoinStep(), ObservationSlot::Step::Joining);
}

namespace {

// Fills the columns of a lobby row that the picker reads: room 0, names 3 and 5, grades 13 and 16,
// type 17. The other columns stay empty.
LobbyRoomRow Row(int room, const QString& type, int whiteGrade = 0, int blackGrade = 0,
                 const QString& white = "w", const QString& black = "b", int image = -1)
{
    LobbyRoomRow r;
    r.image = image;
    r.subItems = QStringList(20);
    r.subItems[0] = QString::number(room);
    r.subItems[3] = white;
    r.subItems[5] = black;
    r.subItems[13] = QString::number(whiteGrade);
    r.subItems[16] = QString::number(blackGrade);
    r.subItems[17] = type;
    return r;
}

} // namespace

// Of the six rows the ones with types 009000, 00r000 and 005000 are left out, so rooms 4, 5 and 6
// remain.
void TestObservationRoom::pickerSkipsAndColoursRows()
{
    RoomPicker picker;
    int pin = 1;
    picker.Fill({Row(1, "009000"), Row(2, "00r000"), Row(3, "005000"), Row(4, "002000", 0, 115),
                 Row(5, "002000", 131, 0), Row(6, "002002")},
                pin);
    QCOMPARE(pin, 6);
    QCOMPARE(picker.RowCount(), 3);
    // Betting rooms are pinned first on the first opening.
    QCOMPARE(picker.Row(0).subItems[0], QString("6"));
    // Apart from the pinned row no order is assumed, so each row is recognised by its room number.
    // The colour comes from the grades: 115 for Black gives one, 131 for White the other.
    for (int r = 0; r < picker.RowCount(); ++r) {
        const int number = picker.Row(r).subItems[0].toInt();
        const QColor colour = RoomPicker::RowColour(picker.Row(r));
        if (number == 4)
            QCOMPARE(colour, QColor(128, 64, 0));
        if (number == 5)
            QCOMPARE(colour, QColor(2, 114, 208));
    }
    // A row shorter than the lobby's is read as far as it goes.
    LobbyRoomRow shortRow;
    shortRow.subItems = {"7"};
    picker.Fill({shortRow}, pin);
    QCOMPARE(picker.RowCount(), 1);
}

void TestObservationRoom::pickerRefusesPicks()
{
    RoomPicker picker;
    int pin = 1;
    picker.Fill({Row(10, "002000", 0, 0, "me", "b"), Row(11, "002000"),
                 Row(12, "002000", 0, 0, "w", "b", RoomPicker::kLockedImage)},
                pin);
    // Fill may change the order of the rows, so a row is looked up by its room number. The -1 for
    // a room that is not listed is a value Choose has to refuse, as the last check shows.
    const auto rowOf = [&](int room) {
        for (int r = 0; r < picker.RowCount(); ++r)
            if (picker.Row(r).subItems[0].toInt() == room)
                return r;
        return -1;
    };
    const auto none = [](int) { return false; };
    // Room 10 is refused because "me" plays in it. Room 11 is refused while the callback claims it
    // and accepted when the callback claims none. The locked room 12 is reported through its own
    // flag.
    QVERIFY(!picker.Choose(rowOf(10), none, "me").accepted);
    QVERIFY(!picker
                 .Choose(
                     rowOf(11), [](int r) { return r == 11; }, "me")
                 .accepted);
    QVERIFY(picker.Choose(rowOf(11), none, "me").accepted);
    QVERIFY(picker.Choose(rowOf(12), none, "me").locked);
    QVERIFY(!picker.Choose(-1, none, "me").accepted);
}

// A number of seconds above 0 sets a pace, otherwise the flag decides: 0 gives text 1024 and 1
// gives text 1025. The site matters for the pace: quibeng gets the waiting without the rule line,
// admin the rule line without the waiting.
void TestObservationRoom::chatRestriction_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<int>("flag");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("text");
    QTest::addColumn<bool>("ruleLine");
    QTest::addColumn<bool>("waiting");
    QTest::newRow("paced") << "quibbaduk" << 1 << 10 << 0 << true << true;
    QTest::newRow("paced, english") << "quibeng" << 1 << 10 << 0 << false << true;
    QTest::newRow("paced, operators") << "admin" << 1 << 10 << 0 << true << false;
    QTest::newRow("forbidden") << "quibbaduk" << 0 << 0 << 1024 << false << false;
    QTest::newRow("allowed") << "quibbaduk" << 1 << 0 << 1025 << false << false;
}

void TestObservationRoom::chatRestriction()
{
    QFETCH(QString, site);
    QFETCH(int, flag);
    QFETCH(int, seconds);
    QFETCH(int, text);
    QFETCH(bool, ruleLine);
    QFETCH(bool, waiting);
    const QString before = SiteName;
    // The edition is read from the site when the room is made, so the site has to be set before
    // the constructor runs.
    SiteName = site;
    // The room of the row's edition, made as its window makes it.
    ObservationRoom watched(m_state.ViewBadukRoom, RoomEdition::Current(), sent, router);
    watched.Init(1, 2, 1 << 30, "obs", m_state.MyInfo.DisplayKey);
    watched.Select(1);
    joinInto(watched);
    watched.Receive(58, Bytes(Join({"1", "30", QString::number(flag), QString::number(seconds)})));
    QStringList expected;
    if (text)
        expected << MessageText(text);
    if (ruleLine)
        expected << QStringLiteral("### %1초에 한마디 상태").arg(seconds);
    // Put back before the comparisons, since a failing one returns at once and would leave the
    // row's site to the tests after it. The expected texts were taken earlier, while the row's
    // site was still set.
    SiteName = before;
    QCOMPARE(watched.Chat().Memo(), expected);
    QCOMPARE(watched.Chat().Waiting(), waiting);
    QCOMPARE(watched.Slot(1).ChatSeconds(), seconds);
    // The rule goes with the slot's game.
    watched.Free(1);
    // Freeing the slot must end the waiting and reset the seconds, or the pace of one game would
    // hold back chat in the next.
    QVERIFY(!watched.Chat().Waiting());
    QCOMPARE(watched.Slot(1).ChatSeconds(), 0);
}

// No widget is made in these tests, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestObservationRoom)
#include "tst_observationroom.moc"
