/*
 * Drives a game room window that belongs to kim, while a second member, lee, acts on his own
 * connection to the same test server. Input reaches the room by typing, by server commands, by
 * frames from lee or by messages handed straight to the window; results are read from the chat
 * text, the widgets and the frames the server recorded. The server and lee's connection are set up
 * once and shared by the tests, so init() resets the state and clears lee's list, and cleanup()
 * takes lee out of the room. Texts, prefixes and rights depend on SiteName, the member type and
 * the seat, so a test sets the first two before it opens the room.
 */
#include "../KindWindow.h"
#include "../TestClientState.h"
#include "../core/Keyboard.h"
#include "AnimationControl.h"
#include "ObserverRows.h"
#include "RoomTestBed.h"
#include "model/RoomChat.h"
#include "net/FrameWriter.h"
#include "net/TRRUrl.h"
#include "session/ClientState.h"
#include "windows/TfrmMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>

namespace {

// An animation of three frames that stands on its last one.
struct ScriptedAnimation : AnimationPlayer
{
    // Static because the factory hands the player over to the animation control and the test keeps
    // no pointer to it. The count outlives each player, so a test must set it to 0 before it
    // counts.
    static inline int plays = 0;
    bool Load(const QString&) override { return true; }
    int TotalFrames() const override { return 3; }
    // Frames count from zero, so 2 of 3 is the last one: whoever looks at the player finds a pass
    // just finished, without waiting for real frames.
    int FrameNum() const override { return 2; }
    void Play() override { ++plays; }
    void Stop() override {}
};

} // namespace

class TestGameRoomChat : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void typedLineIsCleanedAndShownEverywhere();
    void restrictionHoldsObserversOnly_data();
    void restrictionHoldsObserversOnly();
    void ruleInForceHoldsANewObserver();
    void kickOrderClosesOnlyItsMember_data();
    void kickOrderClosesOnlyItsMember();
    void noticesIntoTheRoom_data();
    void noticesIntoTheRoom();
    void engineEditionAnswersOthersOnly();
    void avatarAndItsAnimation();
    void observerListColoursAndSort();
    void observerArrivalsAndDepartures();
    void hugeLineIsCut();
    void observerMenuByRoleAndEdition_data();
    void observerMenuByRoleAndEdition();
    void helpRequestsAreCounted();
    void functionKeysSendTheRoomLines_data();
    void functionKeysSendTheRoomLines();

private:
    // An empty seat opens the room for kim as an observer; "black" or "white" makes him a player.
    TfrmBadukRoom* open(const QString& seat = QString());
    QList<RecordedFrame> sent(int minor) const;
    // Reads through bed.window, so it may be called only while the room exists.
    QString chat() const { return bed.window->findChild<QTextEdit*>("mmChat")->toPlainText(); }
    void type(const QString& text);
    // A second member, "lee", in the room on his own connection.
    void enterLee();
    QList<QString> leeHeard(int minor) const;

    // Must stay declared before bed, which is built with a reference to it; members are built in
    // this order and destroyed in reverse.
    TestClientState m_state;
    RoomTestBed bed{m_state};
    TComm lee;
    QList<TRRUrl> leeFrames;
};

void TestGameRoomChat::initTestCase()
{
    QVERIFY(bed.start(this));
    QVERIFY(bed.server.connectClient(lee));
    // The frame is copied into the list, so later checks don't depend on the pointer after the
    // handler has returned.
    connect(&lee, &TComm::OnUrlRR, this, [this](PRRUrl url) { leeFrames << *url; });
    // Any frame that comes back ends the wait below. Until then lee's connection is not known to
    // work, and the tests need it for orders and for what others hear.
    lee.Send(Frame::Build(0, 1, 1, 1, "|lee|secret|"));
    QVERIFY(QTest::qWaitFor([&] { return !leeFrames.isEmpty(); }));
}

// lee stays connected from test to test, so what he heard earlier must be dropped or a wait on
// leeHeard() would end at once. The member type is set after the reset; the menu test overrides
// it.
void TestGameRoomChat::init()
{
    bed.reset("quibeng");
    m_state.MyInfo.MemberType = 2;
    leeFrames.clear();
}

// lee's leave order goes out even after tests in which he never entered. The player factory is
// global to the program, so it is taken back here for the tests that expect the default one.
void TestGameRoomChat::cleanup()
{
    bed.closeWindow();
    lee.Send(Frame::Build(0, 5, 9, 1, "|1|30|"));
    AnimationControl::SetPlayerFactory({});
    bed.close();
}

TfrmBadukRoom* TestGameRoomChat::open(const QString& seat)
{
    return bed.open(seat);
}

// Needs an open room, because it waits until kim's own window lists lee. After that, what lee does
// in the room finds both sides ready.
void TestGameRoomChat::enterLee()
{
    lee.Send(Frame::Build(0, 5, 8, 1, "|1|30||"));
    QVERIFY(QTest::qWaitFor([&] { return bed.window->Record().IsObserverListed("lee"); }));
}

QList<RecordedFrame> TestGameRoomChat::sent(int minor) const
{
    return bed.sentFrames(minor);
}

QList<QString> TestGameRoomChat::leeHeard(int minor) const
{
    return BodiesOf(leeFrames, minor);
}

// Goes through the edit field and the Return key instead of calling the room, so the cleaning of
// the text and the speaking rule are part of what is tested.
void TestGameRoomChat::type(const QString& text)
{
    auto* input = bed.window->findChild<QLineEdit*>("edChat");
    input->setText(text);
    Keyboard::Press(input, Qt::Key_Return);
}

// Traces one line: in "a[b]c]d|e" the bracketed "[b]" goes, the stray "]" goes and "|" becomes a
// blank, which leaves "acd e". The "|" has to go because it separates the fields of a frame's
// body.
void TestGameRoomChat::typedLineIsCleanedAndShownEverywhere()
{
    QVERIFY(open());
    enterLee();
    // Entering the room sends frames as well; clearing them here lets the count of 1 below stand
    // for the typed line alone.
    bed.server.clearFrames();
    type("a[b]c]d|e");
    QVERIFY(QTest::qWaitFor([&] { return chat().contains("[kim] acd e"); }));
    QCOMPARE(sent(10).size(), 1);
    QCOMPARE(Codec::Decode(sent(10).first().url.Body), QString("|1|30|00acd e|"));
    // lee's copy comes over another connection, so kim's chat showing the line doesn't prove that
    // lee has it yet. The text is the same, but the sender's fields now stand before it.
    QVERIFY(QTest::qWaitFor([&] { return !leeHeard(10).isEmpty(); }));
    QCOMPARE(leeHeard(10).first(), QString("|1|30|kim|kim||||KR|00acd e|"));
    QVERIFY(bed.window->findChild<QLineEdit*>("edChat")->text().isEmpty());

    // Another member's markup is shown as it was typed.
    lee.Send(Frame::Build(0, 5, 10, 1, Codec::Encode("|1|30|00<b>bold</b> &amp;|")));
    // The chat is read back as plain text. Had the line been taken as rich text, the tags would be
    // missing here and "&amp;" would have become "&".
    QVERIFY(QTest::qWaitFor([&] { return chat().contains("[lee] <b>bold</b> &amp;"); }));
}

void TestGameRoomChat::restrictionHoldsObserversOnly_data()
{
    QTest::addColumn<QString>("seat");
    QTest::newRow("observer") << "";
    QTest::newRow("player") << "black";
}

// The same order, one line in 30 seconds, is given in a room where kim watches and in one where he
// plays. Only the observer gets the timer, the notice and the refusal; the player's line goes out.
void TestGameRoomChat::restrictionHoldsObserversOnly()
{
    QFETCH(QString, seat);
    const bool observer = seat.isEmpty();
    SiteName = "quibbaduk";
    QVERIFY(open(seat));
    enterLee();
    lee.Send(Frame::Build(0, 5, 58, 1, "|1|30|1|30|"));
    QVERIFY(QTest::qWaitFor([&] { return !leeHeard(58).isEmpty(); }));
    // lee's echo says nothing about kim's connection, and in the player's case there is nothing
    // visible to wait for, so a short fixed wait stands in.
    QTest::qWait(50);
    auto* wait = bed.window->findChild<QTimer*>("tmChatWait");
    QCOMPARE(wait->isActive(), observer);
    QCOMPARE(chat().contains(QString::fromUtf8("### 30초에 한마디 상태")), observer);
    bed.server.clearFrames();
    type("hello");
    QTest::qWait(50);
    QCOMPARE(sent(10).size(), observer ? 0 : 1);
    QCOMPARE(chat().contains(QString::fromUtf8("30초 후 입력하세요..")), observer);

    // Lifting the rule lets the observer speak at once, and then holds him again.
    lee.Send(Frame::Build(0, 5, 58, 1, "|1|30|1|0|"));
    QVERIFY(QTest::qWaitFor([&] { return chat().contains(MessageText(1025)); }));
    QVERIFY(!wait->isActive());
    type("hello");
    // The frames were not cleared since the first "hello", so the observer's count goes from 0 to
    // 1 and the player's from 1 to 2.
    QVERIFY(QTest::qWaitFor([&] { return sent(10).size() == (observer ? 1 : 2); }));
}

void TestGameRoomChat::ruleInForceHoldsANewObserver()
{
    SiteName = "quibbaduk";
    // The rule is set before kim comes in; the room information carries it.
    lee.Send(Frame::Build(0, 5, 8, 1, "|1|30||"));
    // enterLee() can't be used here, since it waits on kim's window, which doesn't exist yet.
    // lee's own echo below is the sign that the server has taken the rule.
    lee.Send(Frame::Build(0, 5, 58, 1, "|1|30|1|30|"));
    QVERIFY(QTest::qWaitFor([&] { return !leeHeard(58).isEmpty(); }));
    QVERIFY(open());
    auto* wait = bed.window->findChild<QTimer*>("tmChatWait");
    // Checked without a wait, so open() must not return before the room information has been
    // handled.
    QVERIFY(wait->isActive());
    QVERIFY(chat().contains(QString::fromUtf8("### 30초에 한마디 상태")));
    bed.server.clearFrames();
    type("hello");
    QVERIFY(QTest::qWaitFor(
        [&] { return chat().contains(QString::fromUtf8("30초 후 입력하세요..")); }));
    // Gives a line sent by mistake the time to reach the server; without it a count of 0 would
    // prove little.
    QTest::qWait(50);
    QCOMPARE(sent(10).size(), 0);
    lee.Send(Frame::Build(0, 5, 58, 1, "|1|30|1|0|"));
    // The later order must also stop a timer that was started by the room information and not by
    // an order heard in the room.
    QVERIFY(QTest::qWaitFor([&] { return !wait->isActive(); }));
}

void TestGameRoomChat::kickOrderClosesOnlyItsMember_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("closes");
    QTest::newRow("own id") << "kim" << true;
    QTest::newRow("another id") << "sente" << false;
}

// A line of kind 90 carries a member's id as its text. The room closes if the id is kim's own; for
// another id it stays open and doesn't show the order in the chat.
void TestGameRoomChat::kickOrderClosesOnlyItsMember()
{
    QFETCH(QString, target);
    QFETCH(bool, closes);
    QVERIFY(open("black"));
    bed.hall->runCommand("roomsay 30 quibop 90" + target);
    QTest::qWait(100);
    // The window may be gone or just hidden after the order, so both count as closed. For the same
    // reason the chat is read below only if it should have stayed.
    QCOMPARE(!bed.window || !bed.window->isVisible(), closes);
    QVERIFY(Effects().filter("roombox").isEmpty());
    if (!closes)
        QVERIFY(!chat().contains(target));
}

void TestGameRoomChat::noticesIntoTheRoom_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ban on") << 59 << "|1|30|lee|Lee|US|1|"
                            << "* Lee Chatting Prohibited *";
    QTest::newRow("ban off") << 59 << "|1|30|lee|Lee|US|0|"
                             << "* Lee Chatting Allowed *";
    // The third field is 0 here and 1 in the orders that set a pause between lines: "1|30" means
    // one line in 30 seconds, "1|0" free speech, "0|0" none at all.
    QTest::newRow("all prohibited") << 58 << "|1|30|0|0|"
                                    << "* All Observers Chatting Prohibited *";
    QTest::newRow("operator notice") << 777 << "6Server closes at noon"
                                     << "Server closes at noon";
    // The first character of a 777 body chooses the form and isn't shown: "6" puts the bare text
    // into the chat, "5" puts stars before it and also shows the label alMsg.
    QTest::newRow("scrolled notice") << 777 << "5Maintenance"
                                     << "***** Maintenance";
    QTest::newRow("lobby notice") << 10 << "|1|30|x|x||||KR|24<i>club</i>|"
                                  << "<i>club</i>";
    QTest::newRow("pass by white")
        << 10 << "|1|30|x|x||||KR|25112|" << QString::fromUtf8("백이 한수쉼를 하였습니다");
    // This is the body that the first help item sends in helpRequestsAreCounted(), here seen from
    // the receiving side.
    QTest::newRow("help request") << 10 << "|1|30|x|x||||KR|21-_+-2,1|"
                                  << "Requesting for help about (Bad manners)";
}

// The body goes through the window registry to the room's handle without the server, and the chat
// is checked right after the call, with no wait.
void TestGameRoomChat::noticesIntoTheRoom()
{
    QFETCH(int, code);
    QFETCH(QString, body);
    QFETCH(QString, shown);
    QVERIFY(open());
    QVERIFY(Windows().Deliver(Windows().HandleOf(bed.window), code, 0, Codec::Encode(body)));
    QVERIFY2(chat().contains(shown), qPrintable(chat()));
    if (code == 777 && body.startsWith('5'))
        QVERIFY(bed.window->findChild<QLabel*>("alMsg")->isVisible());
}

// In this edition another member's line makes the room answer with a macro after a pause. kim's
// own line must not start the pause, or the room would answer itself.
void TestGameRoomChat::engineEditionAnswersOthersOnly()
{
    SiteName = "quibai";
    QVERIFY(open("black"));
    m_state.MyInfo.GreetingMacros[5] = "Nice|move";
    bed.hall->runCommand("roomsay 30 kim 04mine");
    QVERIFY(QTest::qWaitFor([&] { return chat().contains("mine"); }));
    QVERIFY(!bed.window->findChild<QTimer*>("tmEngineAnswer"));

    bed.hall->runCommand("roomsay 30 gote 04well played");
    QVERIFY(QTest::qWaitFor([&] { return bed.window->findChild<QTimer*>("tmEngineAnswer"); }));
    auto* pause = bed.window->findChild<QTimer*>("tmEngineAnswer");
    // The real pause is checked first and then cut to 0, so the test doesn't spend two seconds on
    // it. Nothing may have been sent before the timer fires.
    QCOMPARE(pause->interval(), 2000);
    QVERIFY(sent(10).isEmpty());
    pause->setInterval(0);
    pause->start();
    QVERIFY(QTest::qWaitFor([&] { return sent(10).size() == 1; }));
    // The fifth macro goes out with its number as prefix, "05", and its "|" becomes a blank, as in
    // a typed line.
    QCOMPARE(Codec::Decode(sent(10).first().url.Body), QString("|1|30|05Nice move|"));

    // A window closed meanwhile answers nothing.
    bed.hall->runCommand("roomsay 30 gote 01hi");
    QVERIFY(QTest::qWaitFor([&] { return bed.window->findChild<QTimer*>("tmEngineAnswer"); }));
    // Looked up again, so the test doesn't rest on the first timer having outlived its answer.
    pause = bed.window->findChild<QTimer*>("tmEngineAnswer");
    bed.window->hide();
    pause->setInterval(0);
    pause->start();
    QTest::qWait(50);
    // The timer did fire, but the hidden window sent nothing: the one frame is still the first
    // answer.
    QCOMPARE(sent(10).size(), 1);
}

// A line of kind 05 from a player asks for an animation named after his avatar and the kind: samc3
// and 05 give samc-F5.swf. The cases run from no file, through a file that can't be played, to one
// that can.
void TestGameRoomChat::avatarAndItsAnimation()
{
    QVERIFY(open());
    auto* black = bed.window->findChild<QLabel*>("imgBAvatar");
    QVERIFY(QTest::qWaitFor([&] { return bed.window->Record().Info.Black.AvatarCode == 123; }));
    QCOMPARE(black->accessibleName(), QString("samc3"));

    // No file: nothing is shown and no timer runs.
    bed.hall->runCommand("roomsay 30 sente 05fine");
    QVERIFY(QTest::qWaitFor([&] { return chat().contains("[sente] fine"); }));
    QVERIFY(!bed.window->Animation(false)->isVisible());
    QVERIFY(!bed.window->findChild<QTimer*>("tmBFlash")->isActive());

    // A file the default layer can't play takes the same path.
    const QString file = m_state.ProgramDir + "image/avatar/animation/samc-F5.swf";
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // The file exists but is empty, and the default player can't play it, so this case differs
    // from the first in the existence of the file alone.
    QVERIFY(!AnimationControl::CanPlay(file));
    bed.hall->runCommand("roomsay 30 sente 05again");
    QVERIFY(QTest::qWaitFor([&] { return chat().contains("[sente] again"); }));
    QVERIFY(!bed.window->Animation(false)->isVisible());

    // A player that plays it shows it twice, then hides it.
    AnimationControl::SetPlayerFactory(
        [](AnimationControl*) { return std::make_unique<ScriptedAnimation>(); });
    ScriptedAnimation::plays = 0;
    auto* timer = bed.window->findChild<QTimer*>("tmBFlash");
    bed.hall->runCommand("roomsay 30 sente 05twice");
    QVERIFY(QTest::qWaitFor([&] { return timer->isActive(); }));
    QCOMPARE(bed.window->Animation(false)->Movie(), file);
    QVERIFY(bed.window->Animation(false)->isVisible());
    QCOMPARE(ScriptedAnimation::plays, 1);
    // Shortens the flash timer only after the first Play() has been checked, so that the whole run
    // ends quickly.
    timer->setInterval(0);
    QVERIFY(QTest::qWaitFor([&] { return !timer->isActive(); }));
    QVERIFY(!bed.window->Animation(false)->isVisible());
    // One call came at the start, and two more came between the timer's start and its stop.
    QCOMPARE(ScriptedAnimation::plays, 3);

    // The same kind from an observer plays nothing.
    bed.hall->runCommand("roomsay 30 lee 05watching");
    QVERIFY(QTest::qWaitFor([&] { return chat().contains("[lee] watching"); }));
    QVERIFY(!timer->isActive());
}

// Both observers start in the same green. The first click on the name column sorts upwards, the
// second click on the same column downwards.
void TestGameRoomChat::observerListColoursAndSort()
{
    QVERIFY(open());
    enterLee();
    auto* list = bed.window->findChild<ObserverListView*>("lvObserver");
    QCOMPARE(list->model()->rowCount(), 2);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(list->model()->index(i, 0).data(Qt::ForegroundRole).value<QColor>(),
                 QColor(0, 96, 0));
    auto names = [&] { return ShownColumn(list, 0); };
    list->header()->sectionClicked(0);
    QCOMPARE(names(), QStringList({"kim", "lee"}));
    list->header()->sectionClicked(0);
    QCOMPARE(names(), QStringList({"lee", "kim"}));
}

// Arrivals and departures change their own rows in the order the room keeps;
// after a column sort the next one shows the room's order again.
void TestGameRoomChat::observerArrivalsAndDepartures()
{
    QVERIFY(open());
    enterLee();
    auto* list = bed.window->findChild<ObserverListView*>("lvObserver");
    // Column 4 holds the member ids, which are unique, so the comparison shows both the order and
    // any row that is doubled or missing.
    const auto ids = [&] { return ShownColumn(list, 4); };
    const QStringList before = ids();
    // Hands the arrival straight to the window, which handles it before the call returns; 300 of
    // them need no waiting. Even numbers get class 8 and odd ones class 3, which decides the
    // colour checked below.
    const auto entry = [&](const QString& id, int memberClass) {
        bed.window->OnCopyData(
            8, 0,
            QStringLiteral("|1|30|%1|%1||55||%2|||kr||||1|2||").arg(id).arg(memberClass).toUtf8());
    };
    const auto leave = [&](const QString& id) {
        bed.window->OnCopyData(9, 0, QStringLiteral("|1|30|%1|||").arg(id).toUtf8());
    };
    for (int i = 0; i < 300; ++i)
        entry(QStringLiteral("o%1").arg(i), i % 2 ? 3 : 8);
    // o7 is already listed, so this second arrival must not add a row or move the first.
    entry(QStringLiteral("o7"), 3);
    for (int i = 0; i < 300; i += 3)
        leave(QStringLiteral("o%1").arg(i));
    // The departure of someone not in the list must change nothing.
    leave(QStringLiteral("nobody"));
    QStringList expected = before;
    for (int i = 0; i < 300; ++i)
        if (i % 3)
            expected << QStringLiteral("o%1").arg(i);
    QCOMPARE(ids(), expected);
    const auto colourOf = [&](const char* name) {
        return list->model()
            ->index(ShownRow(list, name), 0)
            .data(Qt::ForegroundRole)
            .value<QColor>();
    };
    // o1 has class 3 and is black, o4 has class 8 and is green. Both are looked up by name, as the
    // removals above have shifted the rows.
    QCOMPARE(colourOf("o1"), QColor(Qt::black));
    QCOMPARE(colourOf("o4"), QColor(0, 96, 0));

    list->header()->sectionClicked(0);
    QVERIFY(ids() != expected);
    // One departure while the list is sorted must remove the right row and also bring back the
    // room's own order.
    leave(QStringLiteral("o1"));
    expected.removeOne(QStringLiteral("o1"));
    QCOMPARE(ids(), expected);
}

// A megabyte of chat in one line shows its start, cut as the message box cuts
// its text, and the lines after it still come.
void TestGameRoomChat::hugeLineIsCut()
{
    QVERIFY(open());
    const QString megabyte(1 << 20, QLatin1Char('x'));
    bed.hall->runCommand("roomsay 30 lee 00" + megabyte);
    bed.hall->runCommand("roomsay 30 lee 00after");
    // Lines come in order, so once the second shows, the huge one has been handled. The long limit
    // is for the megabyte's way through the connection.
    QVERIFY(QTest::qWaitFor([&] { return chat().contains("[lee] after"); }, 20000));
    // The first 2000 characters must be there, and a whole chat below 4000 proves that the rest is
    // not.
    QVERIFY(chat().contains("[lee] " + megabyte.left(2000)));
    QVERIFY(chat().size() < 4000);
}

// The three expectations are separate rights. A member of type 8 who watches gets the ban menu but
// may not ban with N6, while a player may do so without seeing that menu.
void TestGameRoomChat::observerMenuByRoleAndEdition_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("seat");
    QTest::addColumn<int>("memberType");
    QTest::addColumn<bool>("operatorItems");
    QTest::addColumn<bool>("banMenu");
    QTest::addColumn<bool>("banSent");
    QTest::newRow("observer") << "quibeng"
                              << "" << 2 << false << false << false;
    QTest::newRow("player") << "quibeng"
                            << "black" << 2 << false << false << true;
    QTest::newRow("ban operator") << "quibeng"
                                  << "" << 8 << false << true << false;
    QTest::newRow("operator edition") << "admin"
                                      << "" << 2 << true << true << true;
}

void TestGameRoomChat::observerMenuByRoleAndEdition()
{
    QFETCH(QString, site);
    QFETCH(QString, seat);
    QFETCH(int, memberType);
    QFETCH(bool, operatorItems);
    QFETCH(bool, banMenu);
    QFETCH(bool, banSent);
    SiteName = site;
    m_state.MyInfo.MemberType = memberType;
    QVERIFY(open(seat));
    enterLee();
    auto* menu = bed.window->findChild<QMenu*>("pmnuObserver");
    for (const char* name : {"N8", "N16", "N17", "N12", "N13", "N19"})
        QCOMPARE(menu->findChild<QAction*>(name)->isVisible(), operatorItems);
    QCOMPARE(bed.window->findChild<QMenu*>("pmnuSChatDisBW")->menuAction()->isVisible(), banMenu);
    QCOMPARE(bed.window->findChild<QMenu*>("pmnuSChatDisBW")->actions().size(),
             operatorItems ? 15 : (banMenu ? 2 : 0));

    auto* list = bed.window->findChild<ObserverListView*>("lvObserver");
    QCOMPARE(ShownColumn(list, 0).count("lee"), 1);
    ChooseRow(list, ShownRow(list, "lee"));
    bed.server.clearFrames();
    menu->findChild<QAction*>("N6")->trigger();
    QTest::qWait(50);
    QCOMPARE(sent(59).size(), banSent ? 1 : 0);
    // An order that isn't allowed brings one box and no frame; an allowed one brings the frame and
    // no such box.
    QCOMPARE(Effects().filter(MessageText2(100)).size(), banSent ? 0 : 1);
    if (banSent) {
        // The body has no field for on or off. The same order is sent twice, and the notice that
        // comes back tells which way it went.
        QCOMPARE(Codec::Decode(sent(59).first().url.Body), QString("|1|30|lee|"));
        const QString prohibited = MessageText(1027, {"lee"});
        QVERIFY(QTest::qWaitFor([&] { return chat().contains(prohibited); }));
        // The second order lifts the ban again.
        menu->findChild<QAction*>("N6")->trigger();
        const QString allowed = MessageText(1026, {"lee"});
        QVERIFY(QTest::qWaitFor([&] { return chat().contains(allowed); }));
    }
}

// The same request goes out three times; the fourth is stopped in the room with a box. A different
// item still goes out after that, so the limit isn't on the total.
void TestGameRoomChat::helpRequestsAreCounted()
{
    QVERIFY(open("white"));
    auto* help = bed.window->findChild<QMenu*>("pmnuHelp");
    for (int i = 0; i < 3; ++i)
        help->findChild<QAction*>("pmnuHelp1")->trigger();
    QVERIFY(QTest::qWaitFor([&] { return sent(10).size() == 3; }));
    QCOMPARE(Codec::Decode(sent(10).first().url.Body), QString("|1|30|21-_+-2,1|"));
    QVERIFY(QTest::qWaitFor(
        [&] { return chat().count("Requesting for help about (Bad manners)") == 3; }));
    help->findChild<QAction*>("pmnuHelp1")->trigger();
    QTest::qWait(50);
    QCOMPARE(sent(10).size(), 3);
    QCOMPARE(Effects().filter(MessageText2(264, {MessageText(1821)})).size(), 1);
    help->findChild<QAction*>("pmnuHelp4")->trigger();
    QVERIFY(QTest::qWaitFor([&] { return sent(10).size() == 4; }));
    QCOMPARE(Codec::Decode(sent(10).last().url.Body), QString("|1|30|21-_+-1,4|"));
}

// A player's line carries the key's number as prefix, so F3 gives "03"; an observer's carries "00"
// whatever the key. With Shift a fixed phrase takes the place of the macro.
void TestGameRoomChat::functionKeysSendTheRoomLines_data()
{
    QTest::addColumn<QString>("seat");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QString>("line");
    QTest::newRow("observer F3") << "" << int(Qt::Key_F3) << false << "00macro 3";
    QTest::newRow("player F3") << "black" << int(Qt::Key_F3) << false << "03macro 3";
    QTest::newRow("player F12, empty macro") << "black" << int(Qt::Key_F12) << false << "12 ";
    QTest::newRow("player Shift+F4") << "black" << int(Qt::Key_F4) << true << "04I was lucky";
    QTest::newRow("observer Shift+F1") << "" << int(Qt::Key_F1) << true << "00Hi";
}

// The main window's own F keys are there too, as in the program: the room
// that has the focus answers the key, the main window does not.
void TestGameRoomChat::functionKeysSendTheRoomLines()
{
    QFETCH(QString, seat);
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(QString, line);
    TfrmMain main(m_state);
    // Stopped so that the main window doesn't start a log-in of its own during the test.
    main.tmLogIn()->stop();
    main.show();
    bed.dispatcher.Bind(&bed.comm);
    KindWindow say(WindowKind::SayWindow);
    // A say partner and twelve phrases give the main window something to send on an F key, so its
    // silence below means that the room took the key.
    bed.fakes->community.sayPartner = "lee";
    for (int n = 1; n <= 12; ++n)
        bed.fakes->community.sayPhrases << QStringLiteral("say %1").arg(n);
    // The twelfth macro stays empty on purpose: F12 must then send "12" and a blank.
    for (int n = 1; n <= 11; ++n)
        m_state.MyInfo.GreetingMacros[n] = QStringLiteral("macro %1").arg(n);
    TfrmBadukRoom* w = open(seat);
    QVERIFY(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused && focused->window() == w);
    bed.server.clearFrames();
    QTest::keyClick(focused, Qt::Key(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
    QTRY_COMPARE(sent(10).size(), 1);
    QCOMPARE(Codec::Decode(sent(10).first().url.Body), "|1|30|" + line + "|");
    // The one connection keeps the order: a phrase sent first would be here.
    QVERIFY(bed.sent(13, 1).isEmpty());
    QVERIFY(Effects().filter("AddSayUserOwnLine").isEmpty());
    // Closed here because main and say go out of scope at the end of this method, before cleanup()
    // runs.
    bed.closeWindow();
}

QTEST_MAIN(TestGameRoomChat)
#include "tst_gameroom_chat.moc"
