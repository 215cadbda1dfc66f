/*
 * Puts the lobby window, a client connection and a test hall server together in one process and
 * checks what asking other members for a game sends and shows. init() builds a new set of objects
 * around m_state for each case. Requests leave as frames that the server records, and its bots'
 * answers come back through the dispatcher to the lobby. Cases judge by the decoded frames from
 * sent() or recorded() and by Effects(), the list in which the fakes note what they were asked to
 * show. init() empties both last, so a case sees just its own traffic. A few cases drive AutoMatch
 * or the grade dialog directly, without the server.
 */
#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "../core/MemberTestRun.h"
#include "AutoMatch.h"
#include "Catalogue.h"
#include "Codec.h"
#include "HallRecords.h"
#include "HallServer.h"
#include "MemberRequests.h"
#include "Sites.h"
#include "TestServer.h"
#include "TfrmSelectAutoGrade.h"
#include "TfrmWaitRoom.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/VoiceChat.h"
#include "model/UserListModel.h"
#include "net/Frame.h"
#include "net/FrameWriter.h"
#include "net/TComm.h"
#include "records/MenuInfo.h"
#include "records/RoomTable.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/SystemHelpers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

using MemberRequests::PairReaction;

// The hall the tests play in: hall 1 of kind 2, whose room major is 5.
constexpr int TestHall = 1;
constexpr int TestKind = 2;

// A timer that moves on when the test calls fire(), so the progress of a run can be checked tick
// by tick without waiting.
class ManualTimer : public AutoMatchTimer
{
public:
    void start(std::function<void()> tick) override
    {
        m_tick = std::move(tick);
        m_active = true;
    }
    // Leaves m_tick as it is: a run may stop the timer from inside the tick, and clearing the
    // function there would destroy it while it is being executed.
    void stop() override { m_active = false; }
    bool active() const override { return m_active; }
    // Does nothing once the timer is stopped, so a loop may go on firing past the tick at which
    // the run stopped it.
    void fire()
    {
        if (m_active)
            m_tick();
    }

private:
    std::function<void()> m_tick;
    bool m_active = false;
};

// The entry a plain message box leaves in Effects(). Entries are mostly compared as whole strings,
// so the prefix has to match to the character; a box with another prefix is written out by the
// case itself.
QString Box(int text2)
{
    return "box 3/1/0,0/3s:" + MessageText2(text2);
}

// The state column from top to bottom. A candidate that has not been asked yet gives an empty
// string, so the result has as many entries as the list has rows.
QStringList States(const QTreeWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(3);
    return out;
}

// The ids from top to bottom, which is the order in which a run asks them; cases take their
// expected requests from it.
QStringList Names(const QTreeWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(1);
    return out;
}

// A game request in hall 1 as recorded() writes it: Request("bot-busy") gives
// "5/14:|1|bot-busy|-1|".
QString Request(const QString& id)
{
    return QStringLiteral("5/14:|1|%1|-1|").arg(id);
}

} // namespace

// Qt Test calls init() and cleanup() around each data row, so rows share no connection, lobby or
// member state. The member is kim in all of them.
class TestMemberRequests : public QObject
{
    Q_OBJECT

    TestClientState m_state;
private slots:
    void init();
    void cleanup();
    void doubleClickRequestsAnAvailableMember_data();
    void doubleClickRequestsAnAvailableMember();
    void menuItems_data();
    void menuItems();
    void menuShowsOwnItemsOnlyOnOwnRow();
    void voiceOfferNamesTheShownName();
    void classPairTable_data();
    void classPairTable();
    void refusalsSendNothing_data();
    void refusalsSendNothing();
    void threeRefusalsEndTheRun();
    void runGoesOnUntilAcceptance();
    void errorRepliesDuringARun_data();
    void errorRepliesDuringARun();
    void streakRunAsksEachOnceInTurn();
    void progressBarFollowsTheTimer();
    void localRefusalMovesTheRunOn();
    void autoGradeDialog_data();
    void autoGradeDialog();

private:
    QStringList sent();
    QStringList recorded() const;
    void selectUser(const QString& id);
    void chooseRange(int from, int to);
    bool waitForRunEnd();

    // Made once for the whole run, not per case: files written below it by one case are still
    // there for the next.
    QTemporaryDir dir;
    std::unique_ptr<TestServer> server;
    std::unique_ptr<HallServer> hall;
    std::unique_ptr<TComm> comm;
    std::unique_ptr<Dispatcher> dispatcher;
    std::unique_ptr<FakeServices> fakes;
    std::unique_ptr<TfrmWaitRoom> lobby;
};

// Builds from the server up to the lobby, since each object is handed one made before it. A failed
// check here makes Qt Test skip the case.
void TestMemberRequests::init()
{
    QVERIFY(dir.isValid());
    m_state.Fresh();
    m_state.ProgramDir = dir.path() + QLatin1Char('/');
    // Has to be set before the lobby is made, because the window fixes its edition when it is
    // built. It is not part of m_state, so Fresh() is not relied on for it.
    SiteName = "quibbaduk";
    m_state.MyInfo.UserId = "kim";
    m_state.MyInfo.NickName = "kim";
    m_state.MyInfo.GradeCode = 35;
    m_state.MyInfo.MemberType = 2;
    m_state.MyInfo.AcceptGames = true;
    m_state.MenuInfo.HallNo[1] = TestHall;
    m_state.MenuInfo.HallKind[1] = TestKind;
    m_state.MenuInfo.Status[1] = "11111";

    server = std::make_unique<TestServer>();
    QVERIFY(server->listen());
    hall = std::make_unique<HallServer>(server.get());
    // An empty sink keeps the server's log out of the test output.
    hall->setLogSink([](const QString&) {});
    // Must be on before the lists are asked for: the cases pick their targets among the bots by
    // id.
    hall->load.bots = true;
    comm = std::make_unique<TComm>();
    dispatcher = std::make_unique<Dispatcher>(m_state);
    // The two directions are joined separately: Bind() takes what arrives to the dispatcher,
    // attach() sends what the program writes out through the same connection.
    dispatcher->Bind(comm.get());
    MainFrameWriter().attach(comm.get());
    fakes = std::make_unique<FakeServices>(m_state);
    m_state.MenuInfo.Status[1] = "11111";
    lobby = std::make_unique<TfrmWaitRoom>(m_state);
    lobby->resize(1000, 700);
    lobby->show();
    QVERIFY(QTest::qWaitForWindowExposed(lobby.get()));
    Services::Install(lobby.get());
    QVERIFY(server->connectClient(*comm));
    comm->Send(Frame::Build(0, 1, 1, 1, Codec::Encode("|kim|pw|")));
    lobby->EnterHall(TestHall, TestKind, 1);
    lobby->RequestHallLists(TestHall, TestKind, 1);
    // The lists come in over the connection, so the event loop has to run until they are there.
    // Without the wait, selectUser() could look for a bot that is not listed yet.
    QVERIFY(QTest::qWaitFor([&] {
        const UserListModel& users = lobby->UserList();
        return users.find("bot-streak2b") && users.find("bot-refuse1");
    }));
    // Called for its side effect: it empties the server's record, so the frames of connecting and
    // entering do not show up in the case. The result is dropped.
    sent();
    Effects().clear();
}

// Takes things down against the order of init(). The frame writer outlives the case, so it is
// detached while the connection still exists; otherwise it would be left with a pointer to a
// deleted TComm.
void TestMemberRequests::cleanup()
{
    lobby.reset();
    fakes.reset();
    MainFrameWriter().attach(nullptr);
    dispatcher.reset();
    comm.reset();
    hall.reset();
    server.reset();
}

// The frames the client sent since the last call, but the hello and list requests.
QStringList TestMemberRequests::sent()
{
    const qsizetype marker = server->frames().size();
    // Major 0 and minor 3, which recorded() leaves out, so the marker does not appear in the
    // result.
    comm->Send(Frame::Build(0, 0, 3, 1, "|"));
    server->waitForFrames(int(marker) + 1);
    const QStringList out = recorded();
    // From here on the next call starts with an empty record; a case can call this in stages.
    server->clearFrames();
    return out;
}

// The same frames as far as the server has them now, kept for the next call.
QStringList TestMemberRequests::recorded() const
{
    QStringList out;
    // Leaves out major 0, minor 3 under whichever major, and 3/1. What stays is written as
    // "major/minor:body" with the body decoded, so expectations can be plain text.
    for (const RecordedFrame& f : server->frames())
        if (f.url.Major != 0 && f.url.Minor != 3 && !(f.url.Major == 3 && f.url.Minor == 1))
            out << QStringLiteral("%1/%2:%3")
                       .arg(f.url.Major)
                       .arg(f.url.Minor)
                       .arg(Codec::Decode(f.url.Body));
    return out;
}

// The row is looked up by id at the moment of the call, because the position shown may change when
// the list does. A failed check returns from this helper and not from the case that called it.
void TestMemberRequests::selectUser(const QString& id)
{
    const int row = lobby->UserList().shownIndex(id);
    QVERIFY2(row >= 0, qPrintable(id));
    lobby->lvUserList->selectRow(row);
}

// Stands in for the modal grade dialog, which would block the click on the run button until
// somebody answered it. Returning true means the range was accepted.
void TestMemberRequests::chooseRange(int from, int to)
{
    lobby->SetAutoRangeChooser([from, to](int, int& f, int& t) {
        f = from;
        t = to;
        return true;
    });
}

// The ordinary run and the streak run have a flag each, so both must be off. The wait keeps the
// event loop going, which is what lets the replies in, and gives false after Qt's default of five
// seconds.
bool TestMemberRequests::waitForRunEnd()
{
    return QTest::qWaitFor(
        [this] { return !m_state.AutoMatchRunning && !m_state.StreakRequestRunning; });
}

void TestMemberRequests::doubleClickRequestsAnAvailableMember_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("frames");
    QTest::newRow("available") << "bot-refuse1"
                               << "Yes-" << QStringList{Request("bot-refuse1")};
    QTest::newRow("not available") << "bot-refuse1"
                                   << "No-" << QStringList{};
}

void TestMemberRequests::doubleClickRequestsAnAvailableMember()
{
    QFETCH(QString, id);
    QFETCH(QString, status);
    QFETCH(QStringList, frames);
    // The changed record is sent back under its own id, so the first bot record has to be the one
    // of the member the rows name.
    QStringList record = HallRecords::BotRecords().first();
    // This field begins with Yes- or No-, telling whether the member takes requests; a memo may
    // follow the dash.
    record[14] = status;
    lobby->UpdateUser("|1|" + record.join('|') + "|");
    selectUser(id);
    const int row = lobby->UserList().shownIndex(id);
    const QRect cell = lobby->lvUserList->visualRect(lobby->UserList().index(row, 2));
    // An item view takes a double click as such only on the cell that was pressed just before, so
    // a single click goes first.
    QTest::mouseClick(lobby->lvUserList->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(lobby->lvUserList->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(sent(), frames);
    // The waiting window must appear exactly when a request went out: a row without frames also
    // requires that the effect is missing.
    QCOMPARE(Effects().contains("game.ShowMatchWaiting 1,2," + id + ",-3"), !frames.isEmpty());
}

// An empty effect means that none is checked, not that none may occur.
void TestMemberRequests::menuItems_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<QString>("effect");
    const QString id = "bot-refuse1";
    QTest::newRow("Match") << "N1" << QStringList{Request(id)}
                           << "game.ShowMatchWaiting 1,2," + id + ",-3";
    QTest::newRow("User Info") << "N5" << QStringList{"7/1:|" + id + "|1|", "7/2:|" + id + "|"}
                               << QString();
    QTest::newRow("Message") << "N2" << QStringList{} << "community.RunMemoEditor " + id;
    // The server's confirmation makes the client ask for the changed list.
    QTest::newRow("My Friends") << "N3" << QStringList{"1/7:|" + id + "|1|good player|", "1/10:"}
                                << "community.AskMemberEntry friend " + MessageText(1151) + ":" +
                                       id;
    QTest::newRow("bad users") << "N14" << QStringList{"1/42:|" + id + "|1|good player|", "1/45:"}
                               << "community.AskMemberEntry blacklist " + MessageText(1154) + ":" +
                                      id;
    // 7, 21 and pw are the hall, room and password of the room window that the case opens; the 4
    // in the effect is the kind it gives hall 7.
    QTest::newRow("Invitation") << "N8" << QStringList{"1/18:|7|21|pw|" + id + "|come in||"}
                                << "community.AskInvitationToSend 4," + id;
    QTest::newRow("Voice Chat disconnect, not connected")
        << "pmnuSVoice1" << QStringList{} << Box(26);
}

void TestMemberRequests::menuItems()
{
    QFETCH(QString, item);
    QFETCH(QStringList, frames);
    QFETCH(QString, effect);
    // The fakes answer the dialogs with these values at once. With the memo reset, the editor
    // returns nothing to send, which is why the Message row expects no frames.
    fakes->community.entry = MemberEntryChoice{"bot-refuse1", true, "good player"};
    fakes->community.invitation = InvitationChoice{"bot-refuse1", "come in"};
    fakes->community.memo.reset();
    // A second open hall, so that the room window appended below belongs to a hall whose kind is
    // known.
    m_state.MenuInfo.HallNo[2] = 7;
    m_state.MenuInfo.HallKind[2] = 4;
    QVERIFY(m_state.RoomInfo.AppendRoomWindow(500, 7, 21, false, "pw"));
    selectUser("bot-refuse1");
    QAction* action = lobby->pmnuObserver->findChild<QAction*>(item);
    QVERIFY(action);
    // The menu is not popped up here, so an item may be disabled for the current state, and
    // trigger() does nothing on a disabled action.
    action->setEnabled(true);
    action->trigger();
    // Some requests are followed by another once the server has answered:
    // all are awaited, then the marker shows that nothing else came.
    QTRY_COMPARE(recorded(), frames);
    QCOMPARE(sent(), frames);
    if (!effect.isEmpty())
        QVERIFY2(Effects().contains(effect), qPrintable(Effects().join('\n')));
}

void TestMemberRequests::voiceOfferNamesTheShownName()
{
    ScriptedVoice voice;
    SetVoiceLibrary(&voice);
    m_state.MyInfo.DisplayKey = "kr";
    // A listed member with a nickname and a display key of his own, so the list shows the nickname.
    QStringList record = HallRecords::BotRecords().first();
    const QString id = record[0];
    record[1] = "Parky";
    record[8] = "jp";
    lobby->UpdateUser("|1|" + record.join('|') + "|");
    const int row = lobby->UserList().shownIndex(id);
    QVERIFY(row >= 0);
    selectUser(id);
    const QPoint at = lobby->lvUserList->visualRect(lobby->UserList().index(row, 2)).center();
    lobby->lvUserListMouseDown(at);
    QTRY_VERIFY(lobby->pmnuObserver->isVisible());
    // Cleared after the menu has opened, so the count of boxes below covers the click alone.
    Effects().clear();
    QTest::mouseClick(lobby->pmnuObserver, Qt::LeftButton, {},
                      lobby->pmnuObserver->actionGeometry(lobby->pmnuSVoice).center());
    // Taken out before the checks: a failed one returns at once, and the library pointer would
    // then be left on a local object that is gone.
    SetVoiceLibrary(nullptr);
    const QString named = MessageText(1306, {"Parky"});
    // Makes sure the catalogue text has a place for the name. Without it, finding the text in the
    // box would prove nothing about which name was used.
    QVERIFY(named.contains("Parky"));
    const QStringList boxes = Effects().filter("voice box ");
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().contains(named), qPrintable(boxes.first()));
    // The labels carry the id alone.
    QVERIFY2(boxes.first().contains("[" + id + ",,]"), qPrintable(boxes.first()));
    QCOMPARE(sent().filter("1/13:").size(), 1);
}

void TestMemberRequests::menuShowsOwnItemsOnlyOnOwnRow()
{
    // Puts kim on the list himself, so that his own row can be clicked as well as another
    // member's.
    lobby->UpdateUser("|1|kim|kim||35|0|2|0|KR|kim|0||||||Yes-||0|0|");
    for (const QString& id : {QStringLiteral("kim"), QStringLiteral("bot-refuse1")}) {
        const int row = lobby->UserList().shownIndex(id);
        QVERIFY(row >= 0);
        const QPoint at = lobby->lvUserList->visualRect(lobby->UserList().index(row, 2)).center();
        lobby->lvUserListMouseDown(at);
        QVERIFY(lobby->pmnuObserver->isVisible());
        QCOMPARE(lobby->pmnuSChgMemo->isVisible(), id == "kim");
        QCOMPARE(lobby->pmnuSChgPass->isVisible(), id == "kim");
        QVERIFY(!lobby->pmnuSVoice1->isEnabled());
        // Closed before the next turn, or the check that the menu is visible would pass on the
        // menu left from this one.
        lobby->pmnuObserver->hide();
    }
    // With a voice connection the two items change places: disconnecting becomes possible and a
    // new offer does not.
    lobby->SetVoiceMenus(true);
    QVERIFY(lobby->pmnuSVoice1->isEnabled());
    QVERIFY(!lobby->pmnuSVoice->isEnabled());
}

// Pairs of the asking member's class and the target's. The last two rows repeat pairs that hall 1
// turns down and expect hall 3 to let them through.
void TestMemberRequests::classPairTable_data()
{
    QTest::addColumn<int>("member");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("hall");
    QTest::addColumn<QString>("effect"); // empty: the request is sent
    const QString membersOnly = "box 3/3/0,0/15s:" + MessageText2(262);
    QTest::newRow("3-4") << 3 << 4 << 1 << membersOnly;
    QTest::newRow("3-5") << 3 << 5 << 1 << Box(56);
    QTest::newRow("4-5") << 4 << 5 << 1 << Box(56);
    QTest::newRow("4-6") << 4 << 6 << 1 << Box(56);
    QTest::newRow("5-4") << 5 << 4 << 1 << Box(57);
    QTest::newRow("5-5") << 5 << 5 << 1 << Box(56);
    QTest::newRow("5-6") << 5 << 6 << 1 << Box(56);
    QTest::newRow("5-3") << 5 << 3 << 1 << Box(273);
    QTest::newRow("6-5") << 6 << 5 << 1 << Box(56);
    QTest::newRow("6-6 goes on") << 6 << 6 << 1 << QString();
    QTest::newRow("3-3 goes on") << 3 << 3 << 1 << QString();
    QTest::newRow("3-4 in hall 3") << 3 << 4 << 3 << QString();
    QTest::newRow("5-5 in hall 3") << 5 << 5 << 3 << QString();
}

void TestMemberRequests::classPairTable()
{
    QFETCH(int, member);
    QFETCH(int, target);
    QFETCH(int, hall);
    QFETCH(QString, effect);
    m_state.MyInfo.MemberType = member;
    // Hall 3 is entered as an open hall, so that a refusal there could not come from a closed or
    // unknown hall.
    m_state.MenuInfo.HallNo[2] = 3;
    m_state.MenuInfo.HallKind[2] = TestKind;
    m_state.MenuInfo.Status[2] = "11111";
    const bool sentIt =
        MemberRequests::RequestGame(m_state, "bot-refuse1", "Korea", target, {hall, 2});
    QCOMPARE(sentIt, effect.isEmpty());
    // The table itself knows no hall: 3-4 has a reaction although the request goes out in hall 3.
    // The hall 3 part of the condition fits just pairs with a reaction; a row such as 6-6 in hall
    // 3 would fail here.
    QCOMPARE(MemberRequests::ClassPairReaction(member, target) != PairReaction::None,
             !effect.isEmpty() || hall == 3);
    const QStringList frames = sent();
    if (effect.isEmpty()) {
        QCOMPARE(frames, QStringList{QStringLiteral("5/14:|%1|bot-refuse1|-1|").arg(hall)});
    } else {
        QCOMPARE(frames, QStringList{});
        QCOMPARE(Effects(), QStringList{effect});
    }
}

// Each row spoils one condition of a request that would otherwise go out. The row with a run going
// on has no effect text, since that refusal is silent.
void TestMemberRequests::refusalsSendNothing_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("targetClass");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("effect");
    QTest::newRow("oneself") << ""
                             << "kim" << 2 << "" << Box(50);
    QTest::newRow("a master") << ""
                              << "bot-refuse1" << 1 << "" << Box(55);
    QTest::newRow("lecture hall") << "hall35"
                                  << "bot-refuse1" << 2 << "" << Box(51);
    QTest::newRow("free member of the country of jp")
        << ""
        << "bot-refuse1" << 3 << GetCountryName("jp") << Box(330);
    QTest::newRow("playing closed in the hall") << "closed"
                                                << "bot-refuse1" << 2 << "" << Box(114);
    QTest::newRow("a run is on") << "run"
                                 << "bot-refuse1" << 2 << "" << QString();
}

void TestMemberRequests::refusalsSendNothing()
{
    QFETCH(QString, setup);
    QFETCH(QString, target);
    QFETCH(int, targetClass);
    QFETCH(QString, country);
    QFETCH(QString, effect);
    RequestPlace place{TestHall, TestKind};
    if (setup == "hall35")
        place.hall = MemberRequests::LectureHall;
    if (setup == "closed")
        m_state.MenuInfo.Status[1] = "10111";
    // Only the flag is set and no run exists, so nothing else can send or show anything.
    if (setup == "run")
        m_state.AutoMatchRunning = true;
    QVERIFY(!MemberRequests::RequestGame(m_state, target, country, targetClass, place));
    QCOMPARE(sent(), QStringList{});
    QCOMPARE(Effects(), effect.isEmpty() ? QStringList{} : QStringList{effect});
}

void TestMemberRequests::threeRefusalsEndTheRun()
{
    // One grade, 3-dan, which holds exactly the three refusing bots.
    chooseRange(13, 13);
    lobby->fbtnAutoGame->click();
    const QStringList names = Names(lobby->lvAutoList);
    // The order of the candidates is not assumed: the set is compared sorted, while names keeps
    // the real order for the requests below.
    QStringList sorted = names;
    sorted.sort();
    QCOMPARE(sorted, (QStringList{"bot-refuse1", "bot-refuse2", "bot-refuse3"}));
    QVERIFY(lobby->pnlAutoList->isVisible());
    QVERIFY(!lobby->pgcMenuInfo->isVisible());
    QCOMPARE(lobby->lbAutoName->text(), names.first());
    // The permit went to the run's own request: a double click sends nothing.
    selectUser("bot-busy");
    lobby->lvUserListDblClick();
    QVERIFY(waitForRunEnd());
    QCOMPARE(sent(), (QStringList{Request(names[0]), Request(names[1]), Request(names[2])}));
    QCOMPARE(States(lobby->lvAutoList), QStringList(3, MessageText(1818)));
    QVERIFY(!lobby->pnlAutoList->isVisible());
    QVERIFY(lobby->pgcMenuInfo->isVisible());
    // Counted from zero, the index stays on the last of the three when the run ends.
    QCOMPARE(m_state.AutoMatchIndex, 2);
}

void TestMemberRequests::runGoesOnUntilAcceptance()
{
    // From above to: the range may be given in either order and still covers the grades between.
    chooseRange(13, 11);
    lobby->fbtnAutoGame->click();
    const QStringList names = Names(lobby->lvAutoList);
    QCOMPARE(names.size(), 5);
    QVERIFY(names.contains("bot-timeout"));
    // Waits for the negotiation rather than for the run's flag, because the accepted game is the
    // event that should have ended the run.
    QVERIFY(QTest::qWaitFor([&] { return Effects().join('\n').contains("game.RunNegotiation"); }));
    QVERIFY(!m_state.AutoMatchRunning);
    QVERIFY(!lobby->pnlAutoList->isVisible());
    // With bot-accept at index 2 of 5, the requests to 0, 1 and 2 are expected. The states are
    // then declined, declined, requested and two empty ones, since acceptance leaves the candidate
    // as requested.
    const int accepted = int(names.indexOf("bot-accept"));
    QStringList expected;
    QStringList states;
    for (int i = 0; i < names.size(); ++i) {
        if (i <= accepted)
            expected << Request(names[i]);
        states << (i < accepted    ? MessageText(1818)
                   : i == accepted ? MessageText(1817)
                                   : QString());
    }
    QCOMPARE(sent(), expected);
    QCOMPARE(States(lobby->lvAutoList), states);
}

void TestMemberRequests::errorRepliesDuringARun_data()
{
    QTest::addColumn<QString>("bot");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("shown");
    // Each error bot is the only candidate of its grade: a run that moves on
    // marks it declined and ends after it, one that ends leaves it requested.
    QTest::newRow("414 moves on silently") << "bot-err414" << 36 << MessageText(1818) << false;
    QTest::newRow("300 ends the run") << "bot-err300" << 37 << MessageText(1817) << true;
    QTest::newRow("another code is shown and the run goes on")
        << "bot-err999" << 38 << MessageText(1818) << true;
}

void TestMemberRequests::errorRepliesDuringARun()
{
    QFETCH(QString, bot);
    QFETCH(int, position);
    QFETCH(QString, state);
    QFETCH(bool, shown);
    chooseRange(position, position);
    lobby->fbtnAutoGame->click();
    QCOMPARE(Names(lobby->lvAutoList), QStringList{bot});
    QVERIFY(waitForRunEnd());
    QCOMPARE(sent(), QStringList{Request(bot)});
    QCOMPARE(States(lobby->lvAutoList), QStringList{state});
    QVERIFY(!lobby->pnlAutoList->isVisible());
    QCOMPARE(Effects().join('\n').contains("box "), shown);
}

void TestMemberRequests::streakRunAsksEachOnceInTurn()
{
    m_state.MyInfo.MemberClass = "1";
    QStringList asked;
    QList<int> outstanding;
    connect(&lobby->AutoRun(), &AutoMatch::askedNameChanged, this, [&](const QString& name) {
        asked << name;
        outstanding << int(server->frames().size());
    });
    lobby->fbtnYenGame->click();
    // One request, then nothing until its outcome has come back.
    QCOMPARE(asked.size(), 1);
    QVERIFY(waitForRunEnd());
    QCOMPARE(asked.size(), 5);
    QStringList distinct = asked;
    distinct.removeDuplicates();
    QCOMPARE(distinct.size(), 5);
    // Another streak bot, bot-streak2b, is on the list too, as init() waited for it; the run must
    // pass it over.
    for (const QString& id : asked)
        QVERIFY(id.startsWith("bot-streak1"));
    QStringList expected;
    for (const QString& id : asked)
        expected << Request(id);
    QCOMPARE(sent(), expected);
    QVERIFY(!lobby->pnlAutoList->isVisible());
    // In a streak run this column holds "1" for all five, before and after asking, in place of the
    // requested and declined texts.
    QCOMPARE(States(lobby->lvAutoList), QStringList(5, "1"));
}

void TestMemberRequests::progressBarFollowsTheTimer()
{
    // The run takes ownership below; the plain pointer is kept to fire the timer and stays valid
    // as long as the run exists.
    auto* timer = new ManualTimer;
    AutoMatch run(m_state, [](const AutoCandidate&) { return true; });
    run.setTimer(std::unique_ptr<AutoMatchTimer>(timer));
    QVERIFY(run.StartOrdinary({AutoCandidate{"a", "3D", {}, 2, "a", "Korea"}}));
    QVERIFY(timer->active());
    QList<int> bar;
    // Each tick adds 5, so tick 18, at index 17, reaches 90. Ticks 19 to 21 leave the bar there.
    for (int tick = 1; tick <= 21; ++tick) {
        timer->fire();
        bar << run.progress();
    }
    QCOMPARE(bar.mid(0, 3), (QList<int>{5, 10, 15}));
    QCOMPARE(bar.at(17), 90);
    QCOMPARE(bar.mid(18), (QList<int>{90, 90, 90}));
    // The timer running out does not end the run: it stays on, waiting for the outcome of the
    // request.
    QVERIFY(!timer->active());
    QVERIFY(m_state.AutoMatchRunning);
}

void TestMemberRequests::localRefusalMovesTheRunOn()
{
    QStringList asked;
    AutoMatch run(m_state, [&](const AutoCandidate& c) {
        asked << c.id;
        // False means that the request was turned down before anything was sent. No reply will
        // ever come for it, so the run has to go on by itself.
        return c.id != "refused";
    });
    run.setTimer(std::make_unique<ManualTimer>());
    run.StartOrdinary({AutoCandidate{"refused", {}, {}, 2, "refused", "Korea"},
                       AutoCandidate{"b", {}, {}, 2, "b", "Korea"}});
    // Both were asked before StartOrdinary() returned; the timer was never fired, so the refusal
    // alone moved the run on.
    QCOMPARE(asked, (QStringList{"refused", "b"}));
    QCOMPARE(run.candidates().at(0).state, MessageText(1818));
    QCOMPARE(run.candidates().at(1).state, MessageText(1817));
    QVERIFY(m_state.AutoMatchRunning);
    // The second candidate was the last, so asking for the next one finds none and ends the run.
    run.RequestNext();
    QVERIFY(!m_state.AutoMatchRunning);
}

void TestMemberRequests::autoGradeDialog_data()
{
    QTest::addColumn<int>("own");
    QTest::addColumn<bool>("choice");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // Equal means one position either side of the member's own, kept within 0 and 45: 13 gives 12
    // to 14, 45 gives 44 to 45, and 0 gives 0 to 1.
    QTest::newRow("equal, 3-dan") << 13 << false << 0 << 0 << true << 12 << 14;
    QTest::newRow("equal, 30-kyu") << 45 << false << 0 << 0 << true << 44 << 45;
    QTest::newRow("equal, professional 9-dan") << 0 << false << 0 << 0 << true << 0 << 1;
    // List entries begin at position 9, so entries 2 and 10 become 11 and 19. A reversed choice is
    // handed on reversed.
    QTest::newRow("choice") << 13 << true << 2 << 10 << true << 11 << 19;
    QTest::newRow("choice, reversed") << 13 << true << 10 << 2 << true << 19 << 11;
    QTest::newRow("cancel") << 13 << true << 2 << 10 << false << -1 << -1;
}

void TestMemberRequests::autoGradeDialog()
{
    QFETCH(int, own);
    QFETCH(bool, choice);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(bool, ok);
    QFETCH(int, from);
    QFETCH(int, to);
    bool listsHiddenUnderEqual = false;
    // Queued before Choose() blocks in its own event loop, which then runs this while the dialog
    // is open.
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<TfrmSelectAutoGrade*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        listsHiddenUnderEqual =
            !dialog->cbStartGrade->isVisible() && dialog->RadioButton1->isChecked();
        // The list opens on the member's own grade: 13 selects entry 4. Positions below 9 have no
        // entry and fall back to the first.
        QCOMPARE(dialog->cbStartGrade->currentIndex(), qMax(0, own - 9));
        if (choice) {
            dialog->RadioButton2->click();
            QVERIFY(dialog->cbEndGrade->isVisible());
            dialog->cbStartGrade->setCurrentIndex(start);
            dialog->cbEndGrade->setCurrentIndex(end);
        }
        (ok ? dialog->ibtnOK : dialog->ibtnCancel)->click();
    });
    // Values no choice can give, so a cancelled dialog is seen to leave both untouched.
    int f = -1;
    int t = -1;
    QCOMPARE(TfrmSelectAutoGrade::Choose(nullptr, own, f, t), ok);
    // Also fails when the callback never found the dialog, since the flag starts as false.
    QVERIFY(listsHiddenUnderEqual);
    QCOMPARE(f, from);
    QCOMPARE(t, to);
}

QTEST_MAIN(TestMemberRequests)
#include "tst_memberrequests.moc"
