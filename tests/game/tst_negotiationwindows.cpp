/*
 * Drives the windows that lead up to a game, from the offer or waiting message through the
 * handicap board to the negotiation dialog, and checks what they send, show and leave in the
 * client state. Clicks, keys and hand-fired ticks go in; frames come out through SentSince() and
 * calls to the fakes through Effects(). Incoming data is delivered to the window handle registered
 * for the negotiation. Frames and effects pile up until they are read or cleared, so tests drop
 * those of the opening before they act. The client state, server connection and temporary
 * directory are shared by the class, and init() and cleanup() keep one test from reaching the
 * next.
 */
#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "../core/Keyboard.h"
#include "../core/MemberTestRun.h"
#include "Catalogue.h"
#include "FakeTicker.h"
#include "Fields.h"
#include "GameRooms.h"
#include "IniFile.h"
#include "RoomPictures.h"
#include "TPlomarc.h"
#include "TfrmHandiSelect.h"
#include "TfrmMatchBaduk.h"
#include "TfrmMsgMatch.h"
#include "engine/EngineHolder.h"
#include "net/FrameWriter.h"
#include "protocol/Protocol.h"
#include "records/GameRecordText.h"
#include "records/Ranks.h"
#include "records/RoomTable.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Puts a bar before, between and after the fields, so an empty last field shows as a double bar:
// "a", "" becomes "|a||".
QString Join(const QStringList& fields)
{
    return QLatin1Char('|') + fields.join(QLatin1Char('|')) + QLatin1Char('|');
}

MatchPlayer Player(const QString& id)
{
    MatchPlayer p;
    p.Id = p.SecondName = p.DisplayKey = p.DisplayName = id;
    p.Grade = 35;
    p.MemberClass = 2;
    p.Country = "Korea";
    p.Language = "Kor";
    return p;
}

// kim requests and lee is requested. A test plays kim with the user id from init(), or lee by
// changing that id before it builds the dialog.
NegotiationSetup Setup(int stage)
{
    NegotiationSetup s;
    s.hall = 1;
    s.hallKind = 2;
    s.requester = Player("kim");
    s.requested = Player("lee");
    s.roomTypeCode = QString(10, QLatin1Char(' '));
    s.stage = stage;
    return s;
}

// A proposal from kim as lee receives it.
QString Proposal(const QString& colour, const QString& handicap, const QString& komi,
                 const QString& roomType = "111111", const QString& placement = QString())
{
    return Join(
        {"kim",    "kim", "kim",    colour, handicap, komi, "1800", "30", "3",   "1",
         "room",   "",    "kim",    "kim",  "",       "",   "0",    "0",  "000", roomType.mid(2, 1),
         roomType, "0",   placement});
}

// The thirteenth field holds the answer: 0 refuses, 1 accepts and 2 is a counter-proposal. The
// title and password places stay empty, so a title that turns up after this answer must come from
// the dialog itself.
QString Answer(const QString& second, int answer)
{
    return Join({"1",
                 second,
                 "lee",
                 "2",
                 "0",
                 "6.5",
                 "600",
                 "20",
                 "1",
                 "1",
                 "",
                 "",
                 QString::number(answer),
                 "lee",
                 "lee",
                 "",
                 "",
                 "0",
                 "0",
                 "000",
                 "2",
                 "121111",
                 "0",
                 ""});
}

// Gives null when there is no child of that type and name. Callers mostly use the result at once,
// so a renamed widget ends in a crash instead of a failed check.
template <typename W> W* Child(QWidget* parent, const char* name)
{
    return parent->findChild<W*>(QString::fromLatin1(name));
}

// Joins the three message labels with slashes so one comparison covers them; three empty labels
// give "//".
QString Lines(QWidget* w)
{
    return Child<QLabel>(w, "lbMsg1")->text() + "/" + Child<QLabel>(w, "lbMsg2")->text() + "/" +
           Child<QLabel>(w, "lbMsg3")->text();
}

// The matching expectation: three texts with consecutive numbers, so 1240 stands for 1240, 1241
// and 1242.
QString LinesOf(int first)
{
    return MessageText(first) + "/" + MessageText(first + 1) + "/" + MessageText(first + 2);
}

// The entry a message box leaves in Effects(). The fixed prefix pins how the box was opened, the
// rest is its text.
QString Box(const QString& text)
{
    return "box 3/1/0,0/3s:" + text;
}

} // namespace

class TestNegotiationWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test calls the function ending in _data first and then runs the test once per row, with
    // init() and cleanup() around every row.
    void offerAnswersOnTheNineteenthTick_data();
    void offerAnswersOnTheNineteenthTick();
    void waitingSideWithdrawsOnTheTwentyFirstTick();
    void offerButtons_data();
    void offerButtons();
    void acceptStopsAutomaticRequests();
    void aNewOfferReplacesTheOpenWindow();

    void handicapStandardPoints();
    void handicapWhiteOnlyLooks();
    void handicapPlacedByClicks();

    void requesterWritesTheFirstProposal();
    void opponentsPointMark_data();
    void opponentsPointMark();
    void waitingSideCancelsWithDefaults();
    void receivedProposalShowsMirroredColour();
    void acceptLostAfterAChange_data();
    void acceptLostAfterAChange();
    void acceptWaitsForTheAnswerThenGivesUp();
    void answers_data();
    void answers();
    void errorReplyResumes();
    void chat();
    void receivedPlacementIsChecked_data();
    void receivedPlacementIsChecked();
    void timePresets();
    void recordButtonHandsRecordsOn();
    void battleMode();

private:
    TestClientState m_state;
    // Kept out of the private slots, because Qt Test would take it for a test there.
    std::unique_ptr<TfrmMatchBaduk> received(const QString& proposal);
    TestServer m_server;
    TComm m_comm;
    QTemporaryDir m_dir;
    FakeLobby m_lobby;
    // Built from m_state, which therefore has to stay declared above it: members are initialised
    // in the order of their declaration.
    FakeGame m_game{m_state};
    ScriptedDialogs m_dialogs;
};

void TestNegotiationWindows::initTestCase()
{
    QVERIFY(m_server.listen());
    QVERIFY(m_server.connectClient(m_comm));
    MainFrameWriter().attach(&m_comm);
}

void TestNegotiationWindows::init()
{
    m_state.Fresh();
    m_state.ProgramDir = m_dir.path() + QLatin1Char('/');
    m_state.RoomInfo.Negotiating = 1;
    m_state.MyInfo.UserId = "kim";
    m_state.MyInfo.MemberType = 2;
    Services::Install(&m_lobby);
    Services::Install(&m_game);
    SetDialogService(&m_dialogs);
    FakeTicker::Install();
    // The result is thrown away on purpose. Reading empties the list, so frames from an earlier
    // test cannot appear in this test's first comparison.
    SentSince(m_server);
    Effects().clear();
}

void TestNegotiationWindows::cleanup()
{
    // An offer or waiting window can outlive its test when a check fails early. It is closed, and
    // the event loop gets a turn, before the ticker, services and dialogs it may still use are
    // taken away.
    TfrmMsgMatch::CloseCurrent();
    QTest::qWait(0);
    Ticker::SetFactory({});
    Services::Reset();
    SetDialogService(nullptr);
    // The directory lasts for the whole class. Without this, a window position or time preset
    // saved by one test would still be there for the next, and a check that something was saved
    // could pass on old data.
    QFile::remove(MemberSettings::UserIniPath(m_state.ProgramDir));
}

void TestNegotiationWindows::offerAnswersOnTheNineteenthTick_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<bool>("chatLine");

    // An unanswered game offer sends 2 where the decline button sends 0. A rematch goes out under
    // another code, sends 0 when time runs out, and carries its room number 7 at the end.
    QTest::newRow("game offer") << 1 << "sent 5/16:|1|kim|2|0|" << true;
    QTest::newRow("rematch") << 2 << "sent 5/31:|1|kim|0|7|" << false;
}

void TestNegotiationWindows::offerAnswersOnTheNineteenthTick()
{
    QFETCH(int, mode);
    QFETCH(QString, sent);
    QFETCH(bool, chatLine);
    MatchOfferWindow offer;
    offer.hall = 1;
    offer.hallKind = 2;
    offer.requesterId = "kim";
    offer.room = mode == 1 ? 0 : 7;
    offer.displayName = "Kim";
    offer.gradeCode = 35;
    offer.mode = mode;
    offer.offerLine = "Kim offers";
    // Both are set beforehand so that the checks at the end can see the window clear them.
    m_state.MatchBusy = true;
    m_state.MatchStage = 1;
    // The window deletes itself some time after it closes. QPointer turns null at that moment,
    // which is what the QTRY_VERIFY further down waits for; a plain pointer would be left
    // dangling.
    QPointer<TfrmMsgMatch> w = TfrmMsgMatch::ShowOffer(m_state, offer);
    QVERIFY(w && w->isVisible());
    QCOMPARE(Child<QLabel>(w, "lbMsg0")->text(), QString("Kim offers"));
    QVERIFY(!Child<QPushButton>(w, "ibtnCancelStop")->isVisible());
    // The cast holds because init() installed the fake ticker before the window was made. Time
    // then passes only through Fire().
    auto* timer = static_cast<FakeTicker*>(w->Timer());
    QCOMPARE(timer->interval, 1000);
    // Eighteen ticks fill the bar without sending anything; the nineteenth sends the answer. A
    // full bar is therefore not yet the end.
    timer->Fire(18);
    QCOMPARE(Child<QProgressBar>(w, "pb")->value(), 100);
    QCOMPARE(SentSince(m_server), QStringList());
    timer->Fire();
    QCOMPARE(SentSince(m_server), QStringList{sent});
    QTRY_VERIFY(!w);
    QVERIFY(!m_state.MatchBusy);
    QCOMPARE(m_state.MatchStage, 0);
    const QStringList lines = Effects().filter("lobby.AddChatLine");
    QCOMPARE(lines.size(), chatLine ? 1 : 0);
    if (chatLine) {
        // The line starts with the current date and time, so just its shape can be checked here.
        // The rest is compared exactly below.
        QVERIFY(QRegularExpression(R"(^lobby\.AddChatLine \(\d{4}-\d\d-\d\d \d\d:\d\d\) )")
                    .match(lines.first())
                    .hasMatch());
        // The chat line holds the text in HTML-escaped form, so the expected message has to be
        // escaped before the comparison.
        QVERIFY(
            lines.first().endsWith(MessageText(1845, {"Kim", GetGradeText(35)}).toHtmlEscaped()));
    }
    // Closing has to save the window's position too. cleanup() removes this file after each row,
    // so the entry was written by this window.
    IniFile ini(MemberSettings::UserIniPath(m_state.ProgramDir));
    QVERIFY(ini.valueExists("USERWINDOW", "LEFT"));
}

void TestNegotiationWindows::waitingSideWithdrawsOnTheTwentyFirstTick()
{
    // As the lobby opens it after its request.
    RoomRouter router;
    EngineHolder engine;
    GameRoomService game{m_state, router, engine};
    game.ShowMatchWaiting(1, 2, "lee", -3);
    QPointer<TfrmMsgMatch> w = TfrmMsgMatch::Current();
    QVERIFY(w && w->Waiting());
    QVERIFY(m_state.MatchBusy);
    QCOMPARE(Child<QLabel>(w, "lbMsg")->text(), MessageText(1522));
    QVERIFY(!Child<QPushButton>(w, "ibtnOK")->isVisible());
    QVERIFY(Child<QPushButton>(w, "ibtnCancelStop")->isVisible());
    auto* timer = static_cast<FakeTicker*>(w->Timer());
    // The bar is full after 18 ticks, as on the offering side, but 18 + 2 = 20 ticks still send
    // nothing and the 21st withdraws. The other side gives its own answer on the 19th, two ticks
    // earlier.
    timer->Fire(18);
    QCOMPARE(Child<QProgressBar>(w, "pb")->value(), 100);
    timer->Fire(2);
    QCOMPARE(SentSince(m_server), QStringList());
    timer->Fire();
    // The first -3 is the withdrawal; the second is the room value handed to ShowMatchWaiting().
    // The row with room 12 in offerButtons_data() tells them apart, ending in "-3|12".
    QCOMPARE(SentSince(m_server), QStringList{"sent 5/16:|1|lee|-3|-3|"});
    QTRY_VERIFY(!w);
    QVERIFY(!m_state.MatchBusy);
    QVERIFY(Effects().filter("lobby.AddChatLine").isEmpty());
}

void TestNegotiationWindows::offerButtons_data()
{
    QTest::addColumn<bool>("waiting");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("sent");

    // The third field is 1 for accepting, 0 for declining and -3 for a withdrawn request. The code
    // before it depends on the mode: 5/16 for a game offer, 5/31 for a rematch.
    QTest::newRow("ok") << false << 1 << "ibtnOK"
                        << "sent 5/16:|1|kim|1|0|";
    QTest::newRow("decline") << false << 1 << "ibtnCancel"
                             << "sent 5/16:|1|kim|0|0|";
    QTest::newRow("rematch ok") << false << 2 << "ibtnOK"
                                << "sent 5/31:|1|kim|1|0|";
    QTest::newRow("cancel a request from a room") << true << 0 << "ibtnCancelStop"
                                                  << "sent 5/16:|1|kim|-3|12|";
}

void TestNegotiationWindows::offerButtons()
{
    QFETCH(bool, waiting);
    QFETCH(int, mode);
    QFETCH(QString, button);
    QFETCH(QString, sent);
    QPointer<TfrmMsgMatch> w;
    if (waiting) {
        w = TfrmMsgMatch::ShowWaiting(m_state, 1, 2, "kim", 12);
    } else {
        MatchOfferWindow offer;
        offer.hall = 1;
        offer.hallKind = 2;
        offer.requesterId = "kim";
        offer.mode = mode;
        w = TfrmMsgMatch::ShowOffer(m_state, offer);
    }
    QPointer<FakeTicker> timer = static_cast<FakeTicker*>(w->Timer());
    QTest::mouseClick(Child<QPushButton>(w, button.toLatin1()), Qt::LeftButton);
    // The timer stops with the answer: nothing more goes out.
    QVERIFY(!timer->running);
    // Thirty ticks go past both limits, 19 for an offer and 21 for a waiting window, so a timer
    // that still answered would show up as a second frame.
    timer->Fire(30);
    QCOMPARE(SentSince(m_server), QStringList{sent});
    QTRY_VERIFY(!w);
}

void TestNegotiationWindows::acceptStopsAutomaticRequests()
{
    for (const char* button : {"ibtnCancel", "ibtnOK"}) {
        // Set again in each round, because accepting clears it. Declining must leave it on, so
        // that the automatic requests carry on.
        m_state.AutoMatchRunning = true;
        MatchOfferWindow offer;
        offer.hall = 1;
        offer.hallKind = 2;
        offer.requesterId = "kim";
        QPointer<TfrmMsgMatch> w = TfrmMsgMatch::ShowOffer(m_state, offer);
        QTest::mouseClick(Child<QPushButton>(w, button), Qt::LeftButton);
        QCOMPARE(m_state.AutoMatchRunning, QByteArray(button) == "ibtnCancel");
        QTRY_VERIFY(!w);
    }
    // The effects were not cleared between the rounds, so this is the count for declining and
    // accepting together.
    QCOMPARE(Effects().filter("lobby.ShowHallMenuPanel").size(), 1);
}

void TestNegotiationWindows::aNewOfferReplacesTheOpenWindow()
{
    QPointer<TfrmMsgMatch> waiting = TfrmMsgMatch::ShowWaiting(m_state, 1, 2, "lee", -3);
    MatchOfferWindow rematch;
    rematch.hall = 1;
    rematch.hallKind = 2;
    rematch.requesterId = "lee";
    rematch.mode = 2;
    // Opening the rematch offer closes the waiting window, as there is one current window at a
    // time. That close must neither send a withdrawal to lee nor reset the busy flag and stage,
    // which by now belong to the new window.
    QPointer<TfrmMsgMatch> offer = TfrmMsgMatch::ShowOffer(m_state, rematch);
    QCOMPARE(TfrmMsgMatch::Current(), offer.data());
    QTRY_VERIFY(!waiting);
    QCOMPARE(SentSince(m_server), QStringList());
    QVERIFY(m_state.MatchBusy);
    QCOMPARE(m_state.MatchStage, 1);
    QVERIFY(offer->isVisible());
}

void TestNegotiationWindows::handicapStandardPoints()
{
    TfrmHandiSelect w(m_state, 5, QString(), true);
    w.PrepareBoard();
    const BoardPosition& board = w.Board()->Position();
    // Points are row first, then column. The stone numbers follow this order, so the sequence
    // matters as much as the places.
    const QList<Point> points{{15, 3}, {3, 15}, {15, 15}, {3, 3}, {9, 9}};
    for (int i = 0; i < points.size(); ++i) {
        QCOMPARE(board.At(points[i]), Stone::Black);
        QCOMPARE(board.NumberAt(points[i]), i + 1);
    }
    QCOMPARE(w.windowTitle(), MessageText(539));
    w.show();
    QTest::mouseClick(Child<QPushButton>(&w, "fbtnOk"), Qt::LeftButton);
    QCOMPARE(w.result(), int(QDialog::Accepted));
    // Two letters per stone, column before row, with a for 0: row 15, column 3 becomes "dp", and
    // the centre at 9, 9 becomes "jj".
    QCOMPARE(w.PlacementText(), QString("dppdppddjj"));
}

void TestNegotiationWindows::handicapWhiteOnlyLooks()
{
    // The last argument is false for the side that may look but not place. The given text,
    // "aassjj", puts stones at 0,0, at 18,18 and at 9,9.
    TfrmHandiSelect w(m_state, 3, "aassjj", false);
    w.PrepareBoard();
    w.show();
    for (const char* name : {"fbtnDefault", "fbtnNew", "fbtnOk"})
        QVERIFY(!Child<QPushButton>(&w, name)->isEnabled());
    QCOMPARE(w.Board()->Position().At({0, 0}), Stone::Black);
    QCOMPARE(w.Board()->Position().At({18, 18}), Stone::Black);
    // The board itself must ignore the click; disabling the three buttons would not stop it.
    QTest::mouseClick(w.Board(), Qt::LeftButton, {}, w.Board()->PointCentre(5, 5));
    QCOMPARE(w.Board()->Position().At({5, 5}), Stone::Empty);
    QTest::mouseClick(Child<QPushButton>(&w, "fbtnCancel"), Qt::LeftButton);
    QCOMPARE(w.result(), int(QDialog::Rejected));
}

void TestNegotiationWindows::handicapPlacedByClicks()
{
    TfrmHandiSelect w(m_state, 5, QString(), true);
    w.PrepareBoard();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // After a layout the board only shows its stones.
    TPlomarc* board = w.Board();
    // The standard points are laid out at this stage, so a click adds nothing until the New button
    // has emptied the board.
    QTest::mouseClick(board, Qt::LeftButton, {}, board->PointCentre(0, 0));
    QCOMPARE(board->Position().At({0, 0}), Stone::Empty);

    QTest::mouseClick(Child<QPushButton>(&w, "fbtnNew"), Qt::LeftButton);
    QCOMPARE(board->Position().At({9, 9}), Stone::Empty);
    // Four stones for a handicap of five: OK must show a message and keep the window open instead
    // of handing over a short placement.
    const QList<Point> clicks{{18, 18}, {0, 0}, {0, 18}, {18, 0}};
    for (const Point& p : clicks)
        QTest::mouseClick(board, Qt::LeftButton, {}, board->PointCentre(p.row, p.col));
    QTest::mouseClick(Child<QPushButton>(&w, "fbtnOk"), Qt::LeftButton);
    QVERIFY(Effects().contains(Box(MessageText2(125))));
    QVERIFY(w.isVisible());
    // This is the fifth stone and completes the handicap. The next click, at 7, 7, would be a
    // sixth and has to be ignored.
    QTest::mouseClick(board, Qt::LeftButton, {}, board->PointCentre(4, 2));
    QTest::mouseClick(board, Qt::LeftButton, {}, board->PointCentre(7, 7));
    QCOMPARE(board->Position().At({7, 7}), Stone::Empty);
    for (int i = 0; i < clicks.size(); ++i)
        QCOMPARE(board->Position().NumberAt(clicks[i]), i + 1);
    QTest::mouseClick(Child<QPushButton>(&w, "fbtnOk"), Qt::LeftButton);
    QCOMPARE(w.result(), int(QDialog::Accepted));
    // The corner at row 0, column 18 reads "sa" and the one at row 18, column 0 reads "as", so a
    // swap of row and column would show here. The last stone, row 4 and column 2, is "ce".
    QCOMPARE(w.PlacementText(), QString("ssaasaasce"));

    // The dialog object is still alive after it was accepted, so its buttons can be used for
    // another round.
    QTest::mouseClick(Child<QPushButton>(&w, "fbtnDefault"), Qt::LeftButton);
    QCOMPARE(w.Placement().Text(), QString("dppdppddjj"));

    // Every stone is black: a point the placed stones enclose can be taken too.
    QTest::mouseClick(Child<QPushButton>(&w, "fbtnNew"), Qt::LeftButton);
    // The four neighbours come first and 1, 1 last, when it has no free point left around it.
    // Under the normal rules of play that move could be refused; here it has to become stone 5.
    const QList<Point> enclosing{{0, 1}, {1, 0}, {1, 2}, {2, 1}, {1, 1}};
    for (const Point& p : enclosing)
        QTest::mouseClick(board, Qt::LeftButton, {}, board->PointCentre(p.row, p.col));
    for (int i = 0; i < enclosing.size(); ++i) {
        QCOMPARE(board->Position().At(enclosing[i]), Stone::Black);
        QCOMPARE(board->Position().NumberAt(enclosing[i]), i + 1);
    }
    QTest::mouseClick(Child<QPushButton>(&w, "fbtnOk"), Qt::LeftButton);
    QCOMPARE(w.PlacementText(), QString("baabcbbcbb"));
}

void TestNegotiationWindows::requesterWritesTheFirstProposal()
{
    TfrmMatchBaduk w(m_state, Setup(1), RoomEdition::Current());
    w.SetupStage(1);
    w.show();
    // The dialog has to be registered under its kind, as incoming negotiation data is delivered to
    // the handle found this way.
    QCOMPARE(Windows().HandleOf(WindowKind::Negotiation), Windows().HandleOf(&w));
    QCOMPARE(w.State().Stage(), NegotiationStage::OwnProposal);
    QCOMPARE(Lines(&w), LinesOf(1240));
    QVERIFY(Child<QPushButton>(&w, "fbtnSend")->isEnabled());
    QVERIFY(!Child<QPushButton>(&w, "fbtnOk")->isEnabled());
    QCOMPARE(Child<QLineEdit>(&w, "edID1")->text(), QString("lee"));
    QVERIFY(Child<QRadioButton>(&w, "rdoGameClass1")->isChecked());
    QVERIFY(Child<QRadioButton>(&w, "rbtnAuto")->isChecked());
    QCOMPARE(Child<QLineEdit>(&w, "edWRP")->text(), QString());
    // Opening the dialog already asks for the opponent's details. Reading the two frames here also
    // leaves the list empty for the proposal below.
    QCOMPARE(SentSince(m_server), (QStringList{"sent 7/1:|lee|5|", "sent 7/2:|lee|"}));

    // The bar separates the fields of a frame. One typed into the title would shift every field
    // after it, so it goes out as a space: "a|b" becomes "a b".
    Keyboard::Type(Child<QLineEdit>(&w, "edTitle"), "a|b");
    QTest::mouseClick(Child<QPushButton>(&w, "fbtnSend"), Qt::LeftButton);
    QCOMPARE(SentSince(m_server),
             QStringList{"sent 5/11:|1|lee|lee|3|0|6.5|1800|30|3|1|a b||0||1|111111|0||"});
    QCOMPARE(w.State().Stage(), NegotiationStage::Sent);
    QCOMPARE(Lines(&w), LinesOf(1272));
    QVERIFY(!Child<QPushButton>(&w, "fbtnSend")->isEnabled());
    QVERIFY(!Child<QGroupBox>(&w, "gbxCond1")->isEnabled());
}

void TestNegotiationWindows::opponentsPointMark_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<qint64>("points");
    QTest::addColumn<int>("picture"); // of the room-point list; -1 white only, -2 none
    QTest::addColumn<QString>("shown");

    // The rows sit on the edges of the classes: 999 is still picture 0 and 1,000 is picture 1;
    // 200,000,000,000 is the last value with a picture, and one more leaves the mark white.
    QTest::newRow("no points, no mark") << "quibbaduk" << qint64(0) << -2 << "0";
    QTest::newRow("999") << "quibbaduk" << qint64(999) << 0 << "999";
    QTest::newRow("1,000") << "quibbaduk" << qint64(1000) << 1 << FormatThousands(1000);
    QTest::newRow("highest class")
        << "quibbaduk" << qint64(200000000000) << 14 << FormatThousands(200000000000);
    QTest::newRow("above every class")
        << "quibbaduk" << qint64(200000000001) << -1 << FormatThousands(200000000001);
    QTest::newRow("negative balance") << "quibbaduk" << qint64(-50) << -1 << FormatThousands(-50);
    // This edition has a picture of its own and shows a blank in place of the number.
    QTest::newRow("Japanese edition") << "quibjapan" << qint64(5000) << 17 << " ";
}

// The opponent's points and the mark of their class, one pixel down on white.
void TestNegotiationWindows::opponentsPointMark()
{
    QFETCH(QString, site);
    QFETCH(qint64, points);
    QFETCH(int, picture);
    QFETCH(QString, shown);
    // SiteName is global and picks the edition while the dialog is set up. It is put back before
    // the first check, because a failing QCOMPARE returns at once and would leave the changed name
    // to later tests.
    const QString before = SiteName;
    SiteName = site;
    NegotiationSetup setup = Setup(1);
    setup.requested.Points = points;
    TfrmMatchBaduk w(m_state, setup, RoomEdition::Current());
    w.SetupStage(1);
    SiteName = before;
    QCOMPARE(Child<QLineEdit>(&w, "edPoint1")->text(), shown);
    const QPixmap mark = Child<QLabel>(&w, "imgPoint")->pixmap();
    QCOMPARE(mark.isNull(), picture == -2);
    if (picture == -2)
        return;
    // Both sides of the comparison are brought to the same pixel format, so that a difference
    // means different pixels.
    const QImage image = mark.toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), QSize(16, 17));
    // The mark is one row taller than its picture: row 0 is white and the 16 by 16 picture starts
    // at row 1, from where it is copied below.
    for (int x = 0; x < 16; ++x)
        QCOMPARE(image.pixel(x, 0), qRgb(255, 255, 255));
    const QImage drawn = image.copy(0, 1, 16, 16);
    if (picture == -1) {
        QImage white(16, 16, QImage::Format_RGB32);
        white.fill(Qt::white);
        QCOMPARE(drawn, white);
    } else {
        QCOMPARE(drawn, RoomPictures::PointPicture(picture).toImage().convertToFormat(
                            QImage::Format_RGB32));
    }
}

void TestNegotiationWindows::waitingSideCancelsWithDefaults()
{
    m_state.MyInfo.UserId = "lee";
    auto w = std::make_unique<TfrmMatchBaduk>(m_state, Setup(2), RoomEdition::Current());
    w->SetupStage(2);
    w->show();
    QCOMPARE(w->State().Stage(), NegotiationStage::Waiting);
    QCOMPARE(Lines(w.get()), LinesOf(1243));
    QVERIFY(!Child<QPushButton>(w.get(), "fbtnSend")->isEnabled());
    QVERIFY(!Child<QPushButton>(w.get(), "fbtnOk")->isEnabled());
    QVERIFY(!Child<QGroupBox>(w.get(), "gbxCond5")->isEnabled());
    QVERIFY(Child<QPushButton>(w.get(), "fbtnCancel")->isEnabled());
    // Drops the frames sent on opening, so that the comparison below sees the cancellation alone.
    SentSince(m_server);
    // Escape in the chat line cancels the whole dialog. A refusal still carries the complete set
    // of terms, here the untouched defaults, with 0 in the answer place after the empty title and
    // password.
    Keyboard::Press(Child<QLineEdit>(w.get(), "edChat"), Qt::Key_Escape);
    QCOMPARE(SentSince(m_server),
             QStringList{"sent 5/13:|1|kim|kim|3|0|6.5|1800|30|3|1|||0|0||1|111111|0||"});
    QVERIFY(!w->isVisible());
    QCOMPARE(w->State().Stage(), NegotiationStage::Closed);
    // A closed dialog must give up its registration, or later negotiation data would still be sent
    // to it.
    QCOMPARE(Windows().HandleOf(WindowKind::Negotiation), 0);
}

// Gives a dialog on lee's side with the proposal already delivered. The caller owns it. The frames
// and effects of opening and receiving are dropped, so a test sees just what it causes itself.
std::unique_ptr<TfrmMatchBaduk> TestNegotiationWindows::received(const QString& proposal)
{
    m_state.MyInfo.UserId = "lee";
    auto w = std::make_unique<TfrmMatchBaduk>(m_state, Setup(2), RoomEdition::Current());
    w->SetupStage(2);
    w->show();
    // The first proposal clears the flag.
    m_state.RoomInfo.Negotiating = 0;
    Windows().Deliver(Windows().HandleOf(WindowKind::Negotiation), DataCode::Negotiation,
                      DataCode::Proposal, proposal.toUtf8());
    SentSince(m_server);
    Effects().clear();
    return w;
}

void TestNegotiationWindows::receivedProposalShowsMirroredColour()
{
    // Colour 1 is seen from the proposer, so lee's dialog has to mark white. A handicap of 3
    // selects the third game type and the count 3.
    const auto w = received(Proposal("1", "3", "0"));
    QCOMPARE(w->State().Stage(), NegotiationStage::Received);
    QCOMPARE(Lines(w.get()), LinesOf(1246));
    QVERIFY(Child<QRadioButton>(w.get(), "rbtnWhite")->isChecked());
    QVERIFY(Child<QRadioButton>(w.get(), "rbtnType3")->isChecked());
    QCOMPARE(Child<QComboBox>(w.get(), "cbxHandiCnt")->currentText(), QString("3"));
    QCOMPARE(Child<QLineEdit>(w.get(), "edTitle")->text(), QString("room"));
    QVERIFY(Child<QPushButton>(w.get(), "fbtnOk")->isEnabled());
    QVERIFY(Child<QPushButton>(w.get(), "fbtnSend")->isEnabled());
    QVERIFY(Child<QGroupBox>(w.get(), "gbxCond1")->isEnabled());

    // Sent back unchanged, white is the same colour to the proposer.
    QTest::mouseClick(Child<QPushButton>(w.get(), "fbtnSend"), Qt::LeftButton);
    // The colour goes back as 1, not as the mirrored 2. The 2 after the title and the empty
    // password is the answer, a counter-proposal.
    QCOMPARE(SentSince(m_server),
             QStringList{"sent 5/13:|1|kim|kim|1|3|0|1800|30|3|1|room||2|0|000|1|111111|0||"});
}

void TestNegotiationWindows::acceptLostAfterAChange_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("acceptable");

    // Changed terms have not been offered by the other side, so they can be sent but no longer
    // accepted. The password and the komi button keep the acceptance open; title, colour, class
    // and game type close it.
    QTest::newRow("title") << "edTitle" << false;
    QTest::newRow("password") << "edPassword" << true;
    QTest::newRow("komi given") << "rbtnKomi2" << true;
    QTest::newRow("colour") << "rbtnBlack" << false;
    QTest::newRow("class") << "rdoGameClass2" << false;
    QTest::newRow("game type") << "rbtnType1" << false;
}

void TestNegotiationWindows::acceptLostAfterAChange()
{
    QFETCH(QString, control);
    QFETCH(bool, acceptable);
    const auto w = received(Proposal("1", "3", "0"));
    QWidget* c = w->findChild<QWidget*>(control);
    QVERIFY(c);
    QVERIFY(c->isEnabled() && c->isVisible());
    if (auto* edit = qobject_cast<QLineEdit*>(c))
        Keyboard::Type(edit, "x");
    else
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2)); // on the indicator
    QCOMPARE(Child<QPushButton>(w.get(), "fbtnOk")->isEnabled(), acceptable);
    // Sending stays possible in either case: whoever can no longer accept can still propose.
    QVERIFY(Child<QPushButton>(w.get(), "fbtnSend")->isEnabled());
}

void TestNegotiationWindows::acceptWaitsForTheAnswerThenGivesUp()
{
    // Colour 3 leaves the choice open, so the acceptance may carry 1 or 2 and the pattern below
    // allows both. The 1 after the title is the accepting answer.
    const auto w = received(Proposal("3", "0", "6.5"));
    QVERIFY(Child<QRadioButton>(w.get(), "rbtnAuto")->isChecked());
    QTest::mouseClick(Child<QPushButton>(w.get(), "fbtnOk"), Qt::LeftButton);
    const QStringList sent = SentSince(m_server);
    QCOMPARE(sent.size(), 1);
    // A new game's automatic colour is chosen before the acceptance.
    QVERIFY(QRegularExpression(
                R"(^sent 5/13:\|1\|kim\|kim\|[12]\|0\|6\.5\|1800\|30\|3\|1\|room\|\|1\|)")
                .match(sent.first())
                .hasMatch());
    // Accepting does not close the dialog. It stays locked in the Accepted stage until an answer
    // comes or the wait runs out.
    QVERIFY(w->isVisible());
    QCOMPARE(w->State().Stage(), NegotiationStage::Accepted);
    QCOMPARE(Lines(w.get()), LinesOf(1272));
    QVERIFY(!Child<QPushButton>(w.get(), "fbtnOk")->isEnabled());

    auto* wait = static_cast<FakeTicker*>(w->AcceptTimer());
    QVERIFY(wait->running);
    // Stops one tick short of the limit to show that the dialog holds out until then; the next
    // tick ends it.
    wait->Fire(kAcceptWaitTicks - 1);
    QVERIFY(w->isVisible());
    wait->Fire();
    QVERIFY(Effects().contains(Box(MessageText(1115))));
    const QStringList refusal = SentSince(m_server);
    QCOMPARE(refusal.size(), 1);
    // Giving up is told to the other side too: the 0 after the title and the empty password takes
    // the place of the 1 sent before, and so withdraws the acceptance.
    QVERIFY(refusal.first().contains("|room||0|0|"));
    QVERIFY(!w->isVisible());
}

void TestNegotiationWindows::answers_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("effect");
    QTest::addColumn<bool>("open");

    QTest::newRow("0 refused") << 0 << Box(MessageText2(86)) << false;
    // The room type 121111 comes from the answer, since the dialog's own default is 111111. The
    // title comes from the text typed before sending, and the final 12 from the answer's second
    // field.
    QTest::newRow("1 accepted") << 1 << "game.CreateGameRoom 1,2,1,121111,room,,12" << false;
    QTest::newRow("2 counter-proposal") << 2 << QString() << true;
}

void TestNegotiationWindows::answers()
{
    QFETCH(int, answer);
    QFETCH(QString, effect);
    QFETCH(bool, open);
    TfrmMatchBaduk w(m_state, Setup(1), RoomEdition::Current());
    w.SetupStage(1);
    w.show();
    Keyboard::Type(Child<QLineEdit>(&w, "edTitle"), "room");
    QTest::mouseClick(Child<QPushButton>(&w, "fbtnSend"), Qt::LeftButton);
    // Drops the proposal's own frame: none of the three answers may cause another one, which is
    // checked after the delivery.
    SentSince(m_server);
    Effects().clear();
    // The second field is the opponent's name, except in an acceptance, where the test puts 12
    // there.
    Windows().Deliver(Windows().HandleOf(WindowKind::Negotiation), DataCode::Negotiation,
                      DataCode::Answer, Answer(answer == 1 ? "12" : "lee", answer).toUtf8());
    QCOMPARE(w.isVisible(), open);
    QCOMPARE(SentSince(m_server), QStringList());
    if (!effect.isEmpty())
        QVERIFY2(Effects().contains(effect), qPrintable(Effects().join('\n')));
    if (open) {
        QCOMPARE(w.State().Stage(), NegotiationStage::Received);
        QVERIFY(Child<QRadioButton>(&w, "rdoGameClass2")->isChecked());
        // The lists hold fixed steps and the answer is matched to them: 600 is entry 2 of the
        // total time and 20 is entry 0 of the seconds.
        QCOMPARE(Child<QComboBox>(&w, "cbxTotalTime")->currentIndex(), 2);
        QCOMPARE(Child<QComboBox>(&w, "cbxRestTime")->currentIndex(), 0);
    }
}

void TestNegotiationWindows::errorReplyResumes()
{
    TfrmMatchBaduk w(m_state, Setup(1), RoomEdition::Current());
    w.SetupStage(1);
    w.show();
    QTest::mouseClick(Child<QPushButton>(&w, "fbtnSend"), Qt::LeftButton);
    SentSince(m_server);
    QVERIFY(!Child<QPushButton>(&w, "fbtnSend")->isEnabled());
    // The message carries no terms. It brings the dialog from Sent back to an editable stage, in
    // which the member can change the terms and send again.
    Windows().PostUserMessage(Windows().HandleOf(WindowKind::Negotiation));
    QCOMPARE(w.State().Stage(), NegotiationStage::EditableAgain);
    QVERIFY(Child<QPushButton>(&w, "fbtnSend")->isEnabled());
    QVERIFY(Child<QGroupBox>(&w, "gbxCond5")->isEnabled());
    // Two slashes with nothing around them: the three message lines are empty.
    QCOMPARE(Lines(&w), QString("//"));
    QTest::mouseClick(Child<QPushButton>(&w, "fbtnSend"), Qt::LeftButton);
    QCOMPARE(SentSince(m_server).size(), 1);
}

void TestNegotiationWindows::chat()
{
    TfrmMatchBaduk w(m_state, Setup(1), RoomEdition::Current());
    w.SetupStage(1);
    w.show();
    SentSince(m_server);
    auto* edit = Child<QLineEdit>(&w, "edChat");
    // Blank text must not be sent.
    Keyboard::Type(edit, "  ");
    Keyboard::Press(edit, Qt::Key_Return);
    QCOMPARE(SentSince(m_server), QStringList());
    Keyboard::Type(edit, "hi|there ");
    Keyboard::Press(edit, Qt::Key_Return);
    // A bar inside the text becomes a space, as in the title, and the blank at the end is cut off:
    // "hi|there " leaves as "hi there".
    QCOMPARE(SentSince(m_server), QStringList{"sent 1/13:|lee|2hi there|"});
    QCOMPARE(edit->text(), QString());
    // The delivered bytes hold the text without a name, so the dialog itself puts the opponent's
    // id in front.
    Windows().Deliver(Windows().HandleOf(WindowKind::Negotiation), DataCode::NegotiationChat, 0,
                      QByteArray("hello"));
    QCOMPARE(Child<QPlainTextEdit>(&w, "mmChat")->toPlainText(),
             QString("[kim] hi there\n[lee] hello"));
}

void TestNegotiationWindows::receivedPlacementIsChecked_data()
{
    QTest::addColumn<QString>("placement");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("acceptable");

    // A handicap of 3 needs six letters, two for each stone. A repeated point, a missing stone or
    // a letter outside the board rejects the whole text; the standard points "dppddd" then take
    // its place and the proposal cannot be accepted.
    QTest::newRow("three free points") << "aassjj"
                                       << "aassjj" << true;
    QTest::newRow("a point twice") << "aaaajj"
                                   << "dppddd" << false;
    QTest::newRow("too short") << "aass"
                               << "dppddd" << false;
    QTest::newRow("foreign letters") << "aZssjj"
                                     << "dppddd" << false;
}

void TestNegotiationWindows::receivedPlacementIsChecked()
{
    QFETCH(QString, placement);
    QFETCH(QString, kept);
    QFETCH(bool, acceptable);
    const auto w = received(Proposal("2", "3", "0", "212311", placement));
    QCOMPARE(w->Placement(), kept);
    // In "212311" the room type differs from the default, and the dialog has to show it: the
    // second entry of the list is chosen and the button for placing handicap stones appears.
    QCOMPARE(Child<QComboBox>(w.get(), "cbxSubClass")->currentIndex(), 1);
    QVERIFY(Child<QPushButton>(w.get(), "fbtnSelHandi")->isVisible());
    QCOMPARE(Child<QPushButton>(w.get(), "fbtnOk")->isEnabled(), acceptable);
}

void TestNegotiationWindows::timePresets()
{
    TfrmMatchBaduk w(m_state, Setup(1), RoomEdition::Current());
    w.SetupStage(1);
    w.show();
    auto* total = Child<QComboBox>(&w, "cbxTotalTime");
    auto* seconds = Child<QComboBox>(&w, "cbxRestTime");
    auto* count = Child<QComboBox>(&w, "cbxRestCnt");
    // The values are list positions, not times, and are saved as such.
    total->setCurrentIndex(9);
    seconds->setCurrentIndex(4);
    count->setCurrentIndex(0);
    QTest::mouseClick(Child<QPushButton>(&w, "fbtnTimeSave"), Qt::LeftButton);
    IniFile ini(MemberSettings::UserIniPath(m_state.ProgramDir));
    // The default of -1 is no list position, so a missing entry cannot pass for a saved 0.
    QCOMPARE(ini.readInt("MATCH", "TotalTime", -1), 9);
    QCOMPARE(ini.readInt("MATCH", "RestTime", -1), 4);
    QCOMPARE(ini.readInt("MATCH", "RestCnt", -1), 0);
    // Moves two of the lists away from the saved entries, so that loading has something to bring
    // back.
    total->setCurrentIndex(1);
    seconds->setCurrentIndex(1);
    QTest::mouseClick(Child<QPushButton>(&w, "fbtnTimeLoad"), Qt::LeftButton);
    QCOMPARE(total->currentIndex(), 9);
    QCOMPARE(seconds->currentIndex(), 4);
    QCOMPARE(count->currentIndex(), 0);
}

void TestNegotiationWindows::recordButtonHandsRecordsOn()
{
    // A stage left over from matching; the record button has to set it back to 0.
    m_state.MatchStage = 2;
    TfrmMatchBaduk w(m_state, Setup(1), RoomEdition::Current());
    w.SetupStage(1);
    w.show();
    SentSince(m_server);
    QTest::mouseClick(Child<QPushButton>(&w, "fbtnSearch"), Qt::LeftButton);
    QCOMPARE(m_state.MatchStage, 0);
    // The same pair of requests as on opening, but with 1 where the opening sends 5.
    QCOMPARE(SentSince(m_server), (QStringList{"sent 7/1:|lee|1|", "sent 7/2:|lee|"}));
    // The name to show is the fourth field of the record.
    w.ShowOpponentRecord(Join({"lee", "x", "x", "Lee Name"}));
    QCOMPARE(Child<QLineEdit>(&w, "edName")->text(), QString("Lee Name"));
    QVERIFY(!Child<QRadioButton>(&w, "rdoGameClass6")->isEnabled());
}

void TestNegotiationWindows::battleMode()
{
    NegotiationSetup setup = Setup(1);
    // This flag alone turns the same dialog into its battle form, with another title and its own
    // group boxes in place of the usual game classes.
    setup.tournament = true;
    TfrmMatchBaduk w(m_state, setup, RoomEdition::Current());
    w.SetupStage(1);
    w.show();
    QCOMPARE(w.windowTitle(), MessageText(547));
    QVERIFY(Child<QGroupBox>(&w, "gbGunDisp1")->isVisible());
    QVERIFY(!Child<QGroupBox>(&w, "gbGameClass")->isVisible());
    QVERIFY(Child<QRadioButton>(&w, "rdoGunGameClass1")->isChecked());
    // The two groups belong to the two battle classes, and just the one of the chosen class can be
    // used. The counter-proposal below switches to the second class and so enables the other
    // group.
    QVERIFY(Child<QGroupBox>(&w, "gbGunDisp21")->isEnabled());
    QVERIFY(!Child<QGroupBox>(&w, "gbGunDisp22")->isEnabled());
    SentSince(m_server);
    QTest::mouseClick(Child<QPushButton>(&w, "fbtnSend"), Qt::LeftButton);
    QCOMPARE(SentSince(m_server),
             QStringList{"sent 5/11:|1|lee|lee|3|0|6.5|-1|20|60|1|||0||1|11o112|0||"});

    // A counter-proposal in normal time without betting.
    const QString answer =
        Join({"1", "lee", "lee", "3", "0", "6.5", "900", "40", "2", "1",      "",  "",
              "2", "lee", "lee", "",  "",  "0",   "0",   "",   "1", "11o111", "0", ""});
    Windows().Deliver(Windows().HandleOf(WindowKind::Negotiation), DataCode::Negotiation,
                      DataCode::Answer, answer.toUtf8());
    QVERIFY(Child<QRadioButton>(&w, "rdoGunGameClass2")->isChecked());
    QVERIFY(Child<QRadioButton>(&w, "rdoGunGameBang2")->isChecked());
    QVERIFY(Child<QGroupBox>(&w, "gbGunDisp22")->isEnabled());
    // The battle lists have steps of their own: 900 is entry 3 of the total time, 40 is entry 2 of
    // the seconds and 2 is entry 1 of the count.
    QCOMPARE(Child<QComboBox>(&w, "cbxGunTotalTime")->currentIndex(), 3);
    QCOMPARE(Child<QComboBox>(&w, "cbxGunRestTime")->currentIndex(), 2);
    QCOMPARE(Child<QComboBox>(&w, "cbxGunRestCnt")->currentIndex(), 1);
    QTest::mouseClick(Child<QPushButton>(&w, "fbtnOk"), Qt::LeftButton);
    const QStringList sent = SentSince(m_server);
    QCOMPARE(sent.size(), 1);
    // The acceptance must repeat the terms of the counter-proposal, not those first sent, with 1
    // as the answer. The check starts at the time fields and leaves the colour out, which the
    // counter-proposal gave as automatic.
    QVERIFY2(sent.first().contains("|900|40|2|1|||1|0||1|11o111|"), qPrintable(sent.first()));
}

QTEST_MAIN(TestNegotiationWindows)
#include "tst_negotiationwindows.moc"
