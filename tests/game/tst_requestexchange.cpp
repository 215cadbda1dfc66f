/*
 * Runs RequestExchange against fakes that write down each question, notice, sent request and clock
 * change as a line of text, then compares the lines with the expected list. Data tables set the
 * role, room type, answers and choices. A test then hands in an incoming message through receive,
 * or calls one of the member's own requests. Since whole lists are compared, the order of steps
 * counts as much as their content. Where earlier steps only prepare the game, the log is cleared
 * before the step under test.
 */
#include "../TestClientState.h"
#include "BoardConstants.h"
#include "ExchangeFakes.h"
#include "Sites.h"
#include "model/RequestExchange.h"
#include "session/ClientState.h"

#include <QTest>

namespace {

// Joins the game fixture with the exchange under test. The counters are declared ahead of exchange
// because members are initialised in order of declaration and exchange is built from them.
struct Requests : ExchangeGame
{
    explicit Requests(int role, bool engineEdition = false,
                      const QString& roomType = QStringLiteral("002000"))
        : ExchangeGame(role, roomType),
          exchange(game, view, sender, {pauses, cancels}, engineEdition)
    {
    }
    void receive(int code, const QString& body) { exchange.Receive(Message(code, body)); }
    int pauses = 0;
    int cancels = 0;
    RequestExchange exchange;
};

} // namespace

class TestRequestExchange : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The client state and the global SiteName outlive a single row, so both are set afresh
        // before each one.
        m_state.ResetFlags();
        SiteName = "quibeng";
    }
    void receive_data();
    void receive();
    void ownRequests_data();
    void ownRequests();
    void fourthPauseIsRefused();
    void pauseRunsOut_data();
    void pauseRunsOut();
    void renegotiation_data();
    void renegotiation();
    void recordPickers_data();
    void recordPickers();
    void pass_data();
    void pass();

private:
    TestClientState m_state;
};

// Codes 34, 36, 40, 44 and 48 bring the opponent's request and are answered under the same code.
// Codes 33, 35, 39, 43 and 47 bring the outcome of a request.
void TestRequestExchange::receive_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("engineEdition");
    QTest::addColumn<int>("site");
    QTest::addColumn<bool>("engineMovedLast");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("log");

    // Answers are used up in the order the questions come. Rows whose log has no "ask" line carry
    // one that stays unused.
    const QList<bool> no{false};
    const QList<bool> yes{true};
    // The reply goes to the room named in the body, here 31 where the other rows have 30. The line
    // sent with code 10 ends in the role: 25231 for role 1, and 25222 for role 2 in the next row.
    QTest::newRow("undo refused to the room asked")
        << 1 << false << 4 << false << 34 << "|1|31|" << no
        << QStringList{"ask t2 202", "sent 34 room 31|0", "sent 10 25231"};
    QTest::newRow("undo granted") << 2 << false << 4 << false << 34 << "|1|30|" << yes
                                  << QStringList{"ask t2 202", "sent 34 room 30|1",
                                                 "sent 10 25222"};
    // On an engine edition the member is not asked. The engine did not move last, so the undo is
    // refused with 0.
    QTest::newRow("undo asked of the engine, whose move it was not")
        << 1 << true << 4 << false << 34 << "|1|30|" << no << QStringList{"sent 34 room 30|0"};
    // The third field holds the outcome, 0 for refused and 1 for done. The clock line comes in
    // both cases, so a refusal does not leave the game standing.
    QTest::newRow("undo refused") << 1 << false << 4 << false << 33 << "|1|30|0|5|" << no
                                  << QStringList{"tell t2 201 3s", "clock"};
    QTest::newRow("undo done") << 1 << false << 4 << false << 33 << "|1|30|1|0|" << no
                               << QStringList{"clock", "refresh"};
    // The engine is started again before the clock line and the refresh, a step the row above does
    // without.
    QTest::newRow("undo done, the engine starts again")
        << 1 << true << 4 << false << 33 << "|1|30|1|0|" << no
        << QStringList{"engine restart", "clock", "refresh"};
    // The body gives the length in seconds and the question shows minutes: 600 becomes "10
    // minute". The reply repeats the 600 with the answer behind it.
    QTest::newRow("pause of ten minutes asked")
        << 1 << false << 4 << false << 36 << "|1|30|600|" << yes
        << QStringList{"ask t2 204 [10 minute]", "sent 36 600|1", "sent 10 25131"};
    // 90 matches no length the question can name, so its brackets stay empty, but the reply still
    // carries 90 back.
    QTest::newRow("pause of an odd length refused")
        << 2 << false << 4 << false << 36 << "|1|30|90|" << no
        << QStringList{"ask t2 204 []", "sent 36 90|0", "sent 10 25142"};
    // The engine agrees without a question and sends a length of 0, not the 600 asked for. It is
    // paused after the reply has gone out.
    QTest::newRow("pause asked of the engine") << 1 << true << 4 << false << 36 << "|1|30|600|"
                                               << no << QStringList{"sent 36 0|1", "engine paused"};
    // In this message the length stands before the outcome: 120 and 0 is a refused pause of two
    // minutes, 120 and 1 an agreed one.
    QTest::newRow("pause refused") << 1 << false << 4 << false << 35 << "|1|30|120|0|" << no
                                   << QStringList{"tell t2 203 3s", "clock"};
    // The clocks stop before the board changes its mode, and the pause timer starts only after the
    // game is marked as paused.
    QTest::newRow("pause agreed") << 0 << false << 4 << false << 35 << "|1|30|120|1|" << no
                                  << QStringList{"stop clocks",    "mode 1 0 numbers off",
                                                 "marking off",    "paused",
                                                 "pause timer on", "countdown shown"};
    // Unlike undo, pause and cancel, a resumption is answered without a line to the room under
    // code 10.
    QTest::newRow("resumption asked during the pause")
        << 1 << false << 4 << false << 44 << "|1|30|" << yes
        << QStringList{"ask t2 206", "sent 44 1"};
    QTest::newRow("resumption asked of the engine")
        << 1 << true << 4 << false << 44 << "|1|30|" << no
        << QStringList{"sent 44 1", "engine resumed"};
    QTest::newRow("resumption refused")
        << 1 << false << 4 << false << 43 << "|1|30|0||" << no << QStringList{"tell t2 205 3s"};
    // Undoes what the agreed pause did: the clock goes on, the board returns to play mode and the
    // pause timer stops. The mode number comes from the constant, so the row follows a change of
    // it.
    QTest::newRow("resumed") << 1 << false << 4 << false << 43 << "|1|30|1||" << no
                             << QStringList{"chat t2 251", "clock",
                                            "mode " + QString::number(BoardNumbers::kModePlay) +
                                                " 0 numbers off",
                                            "pause timer off", "refresh"};
    // A no to the first question settles it, so question 336 does not come up although this row is
    // on site 1.
    QTest::newRow("cancel refused") << 1 << false << 1 << false << 40 << "|1|30|" << no
                                    << QStringList{"ask t2 209", "sent 40 0", "sent 10 25201"};
    QTest::newRow("cancel agreed with one answer")
        << 1 << false << 4 << false << 40 << "|1|30|" << yes
        << QStringList{"ask t2 209", "sent 40 1", "sent 10 25191"};
    // On site 1 a yes leads to a second question, and only two yeses send 1. The row on site 4
    // above manages with one.
    QTest::newRow("cancel agreed twice")
        << 2 << false << 1 << false << 40 << "|1|30|" << QList<bool>{true, true}
        << QStringList{"ask t2 209", "ask t2 336", "sent 40 1", "sent 10 25192"};
    QTest::newRow("cancel agreed, then not")
        << 2 << false << 1 << false << 40 << "|1|30|" << QList<bool>{true, false}
        << QStringList{"ask t2 209", "ask t2 336", "sent 40 0", "sent 10 25202"};
    // Here the engine moved last and the cancel is granted, where the undo above, with the flag
    // false, was refused. The reply is sent before the window closes.
    QTest::newRow("cancel asked of the engine, whose move it was")
        << 1 << true << 4 << true << 40 << "|1|30|" << no << QStringList{"sent 40 1", "close"};
    QTest::newRow("cancellation refused") << 1 << false << 4 << false << 39 << "|1|30|0|" << no
                                          << QStringList{"clock", "tell t2 207 3s"};
    // The result goes to the room last, once the clocks have stopped and the member has been told.
    QTest::newRow("cancelled, white tells the room")
        << 2 << false << 4 << false << 39 << "|1|30|1|" << no
        << QStringList{"clock",   "mode 1 0 numbers off",  "stop clocks",
                       "refresh", "tell@board t2 208 60s", "sent 10 91W won by 6.5"};
    // On an engine edition the window just closes, without the notice and the result line of the
    // row above.
    QTest::newRow("cancelled on an engine edition")
        << 1 << true << 4 << false << 39 << "|1|30|1|" << no
        << QStringList{"clock", "mode 1 0 numbers off", "close"};
    // Question 206 also serves the resumption under code 44, and notice 205 its refusal, so the
    // codes sent are what tell the two requests apart.
    QTest::newRow("play on asked") << 1 << false << 4 << false << 48 << "|1|30|" << no
                                   << QStringList{"ask t2 206", "sent 48 0"};
    QTest::newRow("play on asked of the engine")
        << 1 << true << 4 << false << 48 << "|1|30|" << no << QStringList{"sent 48 1"};
    QTest::newRow("play on refused")
        << 1 << false << 4 << false << 47 << "|1|30|0|" << no << QStringList{"tell t2 205 3s"};
    // The refresh comes last, when marking is off and the board has been cleared.
    QTest::newRow("play goes on") << 1 << false << 4 << false << 47 << "|1|30|1|" << no
                                  << QStringList{"marking off", "clock", "board cleared", "sent 20",
                                                 "refresh"};
}

// What each request message shows and sends, in order.
void TestRequestExchange::receive()
{
    QFETCH(int, role);
    QFETCH(bool, engineEdition);
    QFETCH(int, site);
    QFETCH(bool, engineMovedLast);
    QFETCH(int, code);
    QFETCH(QString, body);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, log);
    Requests r(role, engineEdition);
    // The fakes read the member, the engine flag and the answers while the message is handled, so
    // these must be set before receive.
    r.log.member.site = site;
    r.log.engineMovedLast = engineMovedLast;
    r.log.answers = answers;
    r.receive(code, body);
    QCOMPARE(r.log.lines, log);
}

// An empty answer list counts as a no: such rows stop after their first question.
void TestRequestExchange::ownRequests_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("roomType");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<int>("choice"); // -1 for a cancelled dialog
    QTest::addColumn<QStringList>("log");

    // After the yes the request goes out first, then the clocks stop and the room is told. The
    // final 1 of 25211 is again the role.
    QTest::newRow("undo asked") << "undo"
                                << "002000" << QList<bool>{true} << 0
                                << QStringList{"ask t2 230", "sent 33", "stop clocks",
                                               "sent 10 25211"};
    QTest::newRow("undo not asked") << "undo"
                                    << "002000" << QList<bool>{} << 0 << QStringList{"ask t2 230"};
    // With an empty room type, pause and cancel end before their dialog or question comes up.
    QTest::newRow("pause without a room type") << "pause"
                                               << "" << QList<bool>{} << 0 << QStringList{};
    QTest::newRow("pause of one minute")
        << "pause"
        << "002000" << QList<bool>{} << 0
        << QStringList{"pause dialog", "sent 35 60", "stop clocks", "sent 10 25121"};
    // The dialog's choice counts from 0, so choice 9 means (9 + 1) * 60 = 600 seconds and choice 0
    // means 60.
    QTest::newRow("pause of ten minutes")
        << "pause"
        << "002000" << QList<bool>{} << 9
        << QStringList{"pause dialog", "sent 35 600", "stop clocks", "sent 10 25121"};
    QTest::newRow("pause dialog cancelled")
        << "pause"
        << "002000" << QList<bool>{} << -1 << QStringList{"pause dialog"};
    // Asking to resume sends the request alone; no clock stops and the room gets no line.
    QTest::newRow("resumption asked")
        << "resume"
        << "002000" << QList<bool>{true} << 0 << QStringList{"ask t2 236", "sent 43"};
    QTest::newRow("cancel without a room type") << "cancel"
                                                << "" << QList<bool>{} << 0 << QStringList{};
    QTest::newRow("cancel asked") << "cancel"
                                  << "002000" << QList<bool>{true} << 0
                                  << QStringList{"ask t2 228", "sent 39", "stop clocks",
                                                 "sent 10 25181"};
    QTest::newRow("play on asked")
        << "continue"
        << "002000" << QList<bool>{true} << 0 << QStringList{"ask t2 240", "sent 47"};
    QTest::newRow("resignation not confirmed")
        << "resign"
        << "002000" << QList<bool>{} << 0 << QStringList{"ask t2 229"};
    QTest::newRow("resignation") << "resign"
                                 << "002000" << QList<bool>{true} << 0
                                 << QStringList{"ask t2 229", "sent 42", "stop clocks"};
    // Resigning differs from pause and cancel here: the question still comes, but after the yes
    // nothing is sent.
    QTest::newRow("resignation without a room type")
        << "resign"
        << "" << QList<bool>{true} << 0 << QStringList{"ask t2 229"};
    // This room type adds question 342. The no to it leaves code 42 unsent and the clocks
    // untouched.
    QTest::newRow("resignation of a betting room needs a second yes")
        << "resign"
        << "00j000" << QList<bool>{true, false} << 0 << QStringList{"ask t2 229", "ask t2 342"};
}

void TestRequestExchange::ownRequests()
{
    QFETCH(QString, request);
    QFETCH(QString, roomType);
    QFETCH(QList<bool>, answers);
    QFETCH(int, choice);
    QFETCH(QStringList, log);
    Requests r(1, false, roomType);
    r.log.answers = answers;
    // For -1 the choice stays as the fixture made it, which the dialog takes as cancelled.
    if (choice >= 0)
        r.log.choice = choice;
    if (request == "undo")
        r.exchange.AskUndo();
    else if (request == "pause")
        r.exchange.AskPause();
    else if (request == "resume")
        r.exchange.AskResume();
    else if (request == "cancel")
        r.exchange.AskCancel();
    else if (request == "continue")
        r.exchange.AskContinue();
    else
        r.exchange.Resign();
    QCOMPARE(r.log.lines, log);
}

// Three pauses a game, a cancelled dialog among them; the fourth is refused
// without a dialog, and so is every pause of a betting game.
void TestRequestExchange::fourthPauseIsRefused()
{
    Requests r(1);
    // No choice is set, so these three dialogs end cancelled and still use up the three pauses.
    for (int i = 0; i < 3; ++i)
        r.exchange.AskPause();
    QCOMPARE(r.log.lines.count("pause dialog"), 3);
    r.log.lines.clear();
    r.exchange.AskPause();
    QCOMPARE(r.log.lines, QStringList{"warn t2 94 3s"});
    r.log.lines.clear();
    // The three pauses are already spent, yet the warning is 135 and not 94, so this flag is
    // looked at before the count.
    r.log.member.doNotDisturb = true;
    r.exchange.AskPause();
    r.exchange.AskCancel();
    QCOMPARE(r.log.lines, (QStringList{"warn t2 135 3s", "warn t2 136 3s"}));
}

// The rows differ in who asked for the pause. That side sends 43 when the time is up and stays
// silent when 44 arrives; the other side sends no 43 but answers 44 with a yes.
void TestRequestExchange::pauseRunsOut_data()
{
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QStringList>("afterTheLength");
    QTest::addColumn<QStringList>("question");
    QTest::newRow("the asker asks to go on")
        << true
        << QStringList{"left 0:00", "chat t2 137", "warn@screen t2 137 5s", "sent 43",
                       "countdown hidden"}
        << QStringList{};
    QTest::newRow("the other agrees at once")
        << false
        << QStringList{"left 0:00", "chat t2 137", "warn@screen t2 137 5s", "countdown hidden"}
        << QStringList{"sent 44 1", "tell t2 251 5s"};
}

// Once the length has run out the asker's client asks to go on by itself,
// and the other client agrees to that question without asking the member.
void TestRequestExchange::pauseRunsOut()
{
    QFETCH(bool, asked);
    QFETCH(QStringList, afterTheLength);
    QFETCH(QStringList, question);
    Requests r(1);
    // Starts an agreed pause of 60 seconds. A tick takes off one second, so 59 ticks leave "0 :
    // 01" and the sixtieth reaches zero.
    r.receive(35, "|1|30|60|1|");
    // Set by hand in place of a call to AskPause, and after the message, so that starting the
    // pause cannot change it.
    r.game.Pause().asked = asked;
    for (int i = 0; i < 59; ++i)
        r.exchange.PauseTick();
    QCOMPARE(r.log.lines.last(), QString("left 0 : 01"));
    r.log.lines.clear();
    r.exchange.PauseTick();
    QCOMPARE(r.log.lines, afterTheLength);
    r.log.lines.clear();
    // No "ask" line may appear now, because with the time used up the agreement is automatic.
    r.receive(44, "|1|30|");
    QCOMPARE(r.log.lines, question);
}

void TestRequestExchange::renegotiation_data()
{
    QTest::addColumn<QString>("roomType");
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("ownClass");
    QTest::addColumn<int>("site");
    QTest::addColumn<QString>("hallStatus");
    QTest::addColumn<int>("chosenClass");
    QTest::addColumn<int>("choice"); // -1 for a cancelled picker
    QTest::addColumn<QStringList>("log");

    // The steps shared by the rows in which an opponent was picked. The class rules are applied
    // after them, so a refusal by class still shows these lines first.
    const QStringList chosen{"simul 0", "picker lee", "negotiation room 30"};
    // The hall is open and the classes match, so the site alone refuses, before the simul flag is
    // even set.
    QTest::newRow("members only on site 11")
        << "001000" << 1 << 3 << 11 << "11" << 3 << 0 << QStringList{"members only"};
    // The second character of the hall status decides: 10 is refused where 11 goes on.
    QTest::newRow("hall closed for games")
        << "001000" << 1 << 3 << 4 << "10" << 3 << 0 << QStringList{"warn t2 114 3s"};
    QTest::newRow("the opponent asked") << "001000" << 1 << 3 << 4 << "11" << 3 << 0
                                        << chosen + QStringList{"sent 14 lee", "waiting for lee"};
    QTest::newRow("picker cancelled")
        << "001000" << 1 << 3 << 4 << "11" << 3 << -1 << QStringList{"simul 0", "picker lee"};
    // A picked opponent of class 1 is refused after the negotiation has been set up, so code 14 is
    // not sent.
    QTest::newRow("masters do not play")
        << "001000" << 1 << 3 << 4 << "11" << 1 << 0 << chosen + QStringList{"warn t2 55 3s"};
    QTest::newRow("a free member and a professional")
        << "001000" << 1 << 3 << 4 << "11" << 4 << 0 << chosen + QStringList{"members-only game"};
    // Room type 004000 sets the simul flag to 1. White is absent, so a notice appears and no
    // opponent is asked.
    QTest::newRow("simultaneous games, white absent")
        << "004000" << 0 << 3 << 4 << "11" << 3 << 0
        << QStringList{"simul 1", "beside the picker: tell t2 232 3s"};
}

// The picker's rows and the class rules are the request rules' own; here the
// order of the steps and what each refusal shows.
void TestRequestExchange::renegotiation()
{
    QFETCH(QString, roomType);
    QFETCH(int, role);
    QFETCH(int, ownClass);
    QFETCH(int, site);
    QFETCH(QString, hallStatus);
    QFETCH(int, chosenClass);
    QFETCH(int, choice);
    QFETCH(QStringList, log);
    Requests r(role, false, roomType);
    r.log.member.memberType = ownClass;
    r.log.member.site = site;
    r.log.member.hallStatus = hallStatus;
    if (choice >= 0)
        r.log.choice = choice;
    const auto seat = [](const QString& id, int memberClass, int grade, bool present) {
        TRoomPlayer p;
        p.Id = p.Nick = id;
        p.MemberClass = memberClass;
        p.Grade = grade;
        p.Present = present ? 1 : 0;
        return p;
    };
    // White is the opponent to be picked and black the member. White's presence hangs on the room
    // type, which gives the simultaneous row its absent player.
    r.info().White = seat("lee", chosenClass, 12, roomType != "004000");
    r.log.whiteGrade = "3d";
    r.info().Black = seat("kim", ownClass, 13, true);
    r.log.blackGrade = "2d";
    r.exchange.Renegotiate();
    QCOMPARE(r.log.lines, log);
}

// The rows with a choice of 7 or 0 that still end in a warning show that the refusal comes before
// the picker opens.
void TestRequestExchange::recordPickers_data()
{
    QTest::addColumn<bool>("recall");
    QTest::addColumn<int>("hall");
    QTest::addColumn<bool>("simul");
    QTest::addColumn<int>("choice"); // -1 for a cancelled picker
    QTest::addColumn<QStringList>("log");
    // Hall 35 refuses the recall only; the last row shows a stored record there without a warning.
    QTest::newRow("recall in the lecture hall")
        << true << 35 << false << 7 << QStringList{"warn t2 51 3s"};
    QTest::newRow("recall after a simultaneous renegotiation")
        << true << 2 << true << 7 << QStringList{"warn t2 54 3s"};
    QTest::newRow("recall cancelled") << true << 2 << false << -1 << QStringList{"relay picker"};
    // The number picked, 7, becomes the last part of the line sent under code 28.
    QTest::newRow("recall") << true << 2 << false << 7
                            << QStringList{"relay picker", "sent 28 |1|30|lee| + |B[dd]|7"};
    QTest::newRow("record after a simultaneous renegotiation")
        << false << 2 << true << 0 << QStringList{"warn t2 54 3s"};
    QTest::newRow("record cancelled") << false << 2 << false << -1 << QStringList{"record picker"};
    QTest::newRow("record shown") << false << 35 << false << 0
                                  << QStringList{"record picker", "sent 29 |1|30|record"};
}

void TestRequestExchange::recordPickers()
{
    QFETCH(bool, recall);
    QFETCH(int, hall);
    QFETCH(bool, simul);
    QFETCH(int, choice);
    QFETCH(QStringList, log);
    Requests r(1);
    r.log.member.currentHall = hall;
    r.log.member.simulRenegotiation = simul;
    if (choice >= 0)
        r.log.choice = choice;
    if (recall)
        r.exchange.RecallGame();
    else
        r.exchange.ShowStoredRecord();
    QCOMPARE(r.log.lines, log);
}

void TestRequestExchange::pass_data()
{
    QTest::addColumn<int>("toMove");
    QTest::addColumn<bool>("bothPassed");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("log");
    // The member has role 1, so 1 to move is the member's own turn.
    QTest::newRow("pass") << 1 << false << QList<bool>{true}
                          << QStringList{"ask t2 234", "sent 10 25111"};
    QTest::newRow("pass not confirmed") << 1 << false << QList<bool>{} << QStringList{"ask t2 234"};
    // The turn is checked before the question, so the yes held ready is not used and the log stays
    // empty.
    QTest::newRow("the opponent's turn") << 2 << false << QList<bool>{true} << QStringList{};
    // The same button now sends 37 and stops the clocks, where a plain pass tells the room with
    // 25111.
    QTest::newRow("counting after both passed")
        << 1 << true << QList<bool>{true} << QStringList{"ask t2 233", "sent 37", "stop clocks"};
    QTest::newRow("counting not asked") << 1 << true << QList<bool>{} << QStringList{"ask t2 233"};
}

// kim plays black: the pass button asks, passes and tells the room; after
// both passed in a row it asks for the counting instead.
void TestRequestExchange::pass()
{
    QFETCH(int, toMove);
    QFETCH(bool, bothPassed);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, log);
    Requests r(1);
    if (bothPassed) {
        // In SGF notation, tt is a pass on boards up to 19 x 19, so these two moves are black and
        // white passing in a row.
        r.game.Receive(32, QStringLiteral("|1|30|1|B[tt]|BL[1700]|"));
        r.game.Receive(32, QStringLiteral("|1|30|2|W[tt]|WL[1700]|"));
    }
    // Set after the moves, so that Pass sees the row's turn whatever the two passes did to it.
    r.info().ToMove = toMove;
    // Drops what the two passes logged, leaving the lines of Pass alone to compare.
    r.log.lines.clear();
    r.log.answers = answers;
    r.exchange.Pass();
    QCOMPARE(r.log.lines, log);
}

QTEST_MAIN(TestRequestExchange)
#include "tst_requestexchange.moc"
