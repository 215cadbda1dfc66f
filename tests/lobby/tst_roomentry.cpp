/*
 * Tests how a member enters a room from the list and makes new rooms, with real client code
 * between a test server and fake services. A test prepares m_state and the fakes, runs its action
 * inside sentDuring and compares two records: the frames the server received, and Effects, which
 * lists message boxes, opened windows and calls of the fakes. The server answers an entry or a
 * creation only while refuseEntry or answerCreation is on. init sets the starting state again for
 * each row, and tests that install the real lobby window put the fake one back.
 */
#include "../KindWindow.h"
#include "../TestClientState.h"
#include "../core/Keyboard.h"
#include "../core/SentFrames.h"
#include "Catalogue.h"
#include "Fields.h"
#include "LobbyRecords.h"
#include "RoomActions.h"
#include "RoomCreation.h"
#include "RoomEntry.h"
#include "RoomTestWindows.h"
#include "Sites.h"
#include "TestServer.h"
#include "TfrmNewRoom.h"
#include "TfrmPass.h"
#include "TfrmWaitRoom.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/Dispatcher.h"
#include "model/LobbyFilters.h"
#include "model/RoomListModel.h"
#include "net/TComm.h"
#include "records/MenuInfo.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The fixed values turn up again in the frames of operatorItems: in the betting notice
// -_+5,12,W,B,12,20 the first 12 is the room, then come both names and the grades 12 and 20. A
// locked row differs from an open one only in its icon.
SelectedRoom Row(int room, const QString& type, bool locked = false)
{
    SelectedRoom r;
    r.room = room;
    r.title = "Fun";
    r.typeCode = type;
    r.icon = locked ? SelectedRoom::LockedIcon : -1;
    r.whiteName = "W";
    r.blackName = "B";
    r.whiteId = "wid";
    r.blackId = "bid";
    r.whiteGrade = 12;
    r.blackGrade = 20;
    return r;
}

// "TEXT2_n" and "TEXT_n" in an expected effect stand for that text of the
// second or the main table on the site the test runs on.
QStringList WithTexts(QStringList lines)
{
    // "TEXT2_52[7]": text 52 of the second table with the argument 7.
    static const QRegularExpression marker(QStringLiteral("TEXT(2?)_(\\d+)(?:\\[([^]]*)\\])?"));
    // For TEXT2_52[7] the groups are 2, 52 and 7, which gives text 52 of the second table with one
    // argument; TEXT_1901 has an empty first group and goes to the main table. Only the first
    // marker of a line is looked up, and a line without one stays as it is. The rows need markers
    // because they are built before the test sets its site.
    for (QString& line : lines) {
        const QRegularExpressionMatch m = marker.match(line);
        if (!m.hasMatch())
            continue;
        const int n = m.captured(2).toInt();
        const MessageArgs args =
            m.captured(3).isEmpty() ? MessageArgs() : m.captured(3).split(QLatin1Char(','));
        line.replace(m.captured(0),
                     m.captured(1).isEmpty() ? MessageText(n, args) : MessageText2(n, args));
    }
    return lines;
}

} // namespace

// The server, the connection and the dispatcher last for the whole run, connected once in
// initTestCase, while the state and the fakes are renewed for every row.
class TestRoomEntry : public QObject
{
    Q_OBJECT

    TestClientState m_state;
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void enterRefusals_data();
    void enterRefusals();
    void enterHandsOverByClass_data();
    void enterHandsOverByClass();
    void wrongPasswordShowsTheServersRefusal();
    void rowIsCopiedBeforeThePrompt();
    void passwordPrompt();
    void createRefusals_data();
    void createRefusals();
    void createSends_data();
    void createSends();
    void streakRoomCode();
    void memberIsMadeAvailableBeforeTheRoom();
    void createClosesWatchedRoomsFirst();
    void simultaneousBoardsOpenInTheTeachingWindow();
    void roomsOpenAfterTeachingWithoutItsWindow_data();
    void roomsOpenAfterTeachingWithoutItsWindow();
    void operatorItems_data();
    void operatorItems();
    void roomMenuBySite_data();
    void roomMenuBySite();
    void refreshAndObservationButton();
    void lobbyWindowCreatesRooms();

private:
    // The frames sent meanwhile as "major/minor route:body", with the route
    // "win" where it is a fake room window's handle.
    QStringList sentDuring(const std::function<void()>& action);

    TestServer server;
    TComm comm;
    // Built from m_state, which is declared above and therefore exists first; moving m_state below
    // this line would hand over an object not yet constructed.
    Dispatcher dispatcher{m_state};
    QTemporaryDir dir;
    // Tied to the dispatcher's routes in init and dropped in cleanup, so each row has its own.
    std::unique_ptr<FakeServices> fakes;
    FakeRoomWindows rooms;
    // The server's handlers read this flag and the next one when a request arrives, so a test can
    // switch them on long after the handlers were registered. init turns both off again.
    bool refuseEntry = false;
    bool answerCreation = false;
};

void TestRoomEntry::initTestCase()
{
    QVERIFY(server.listen());
    // Bound before the connection is made, so that no frame can arrive without a receiver.
    dispatcher.Bind(&comm);
    QVERIFY(server.connectClient(comm));
    // The refusal goes back on the route of the request, which is the handle of the room window
    // that asked.
    server.onRequest(5, 8, [this](TestConnection& c, const RecordedFrame& f) {
        if (refuseEntry)
            c.sendFrame(f.url.Route, 5, 8, 0, "|405|Wrong password.|");
    });
    int created = 0;
    // The count lives in the handler and goes up only while answerCreation is on. One test turns
    // it on, so its six boards get the rooms 1 to 6; another such test would go on from 7.
    server.onRequest(5, 7, [this, created](TestConnection& c, const RecordedFrame& f) mutable {
        if (!answerCreation)
            return;
        const QString body = Codec::Decode(f.url.Body);
        c.sendFrame(
            0, 5, 7, 1,
            Codec::Encode(QStringLiteral("|1|5|%1|%2|%3|%4|")
                              .arg(++created)
                              .arg(GetField(body, 3), GetField(body, 4), GetField(body, 5))));
    });
}

void TestRoomEntry::init()
{
    m_state.Fresh();
    m_state.ProgramDir = dir.path() + QLatin1Char('/');
    SiteName = "quibbaduk";
    m_state.MenuInfo.EnteredKind = 2;
    m_state.MyInfo.UserId = "kim";
    m_state.MyInfo.MemberType = 2;
    m_state.MyInfo.AcceptGames = true;
    m_state.LoggedIn = true;
    fakes = std::make_unique<FakeServices>(m_state);
    fakes->halls.Subscribe(dispatcher.Routes());
    fakes->lobby.hall = 1;
    fakes->lobby.hallKind = 2;
    fakes->lobby.lobbyWindow = 42;
    // With the status 11111 none of the tested actions is closed in a hall; enterRefusals puts
    // 11110 on hall 1 to stop observing there. Hall 35 is the lecture hall of the creation tests,
    // hall 5 the one that offers the lecture class, and hall 7 one where operator notices also go
    // out as frames.
    ListHall(m_state.MenuInfo, 1, 2, "11111");
    ListHall(m_state.MenuInfo, 5, 2, "11111");
    ListHall(m_state.MenuInfo, 7, 2, "11111");
    ListHall(m_state.MenuInfo, 35, 2, "11111");
    // The room windows are installed into the new fakes, so this has to follow each rebuild of
    // them, and cleanup clears the windows while those fakes still exist.
    rooms.install(*fakes, m_state.RoomInfo);
    refuseEntry = answerCreation = false;
    sentDuring([] {});
    // Cleared last, so that nothing the setup has recorded counts as an effect of the test.
    Effects().clear();
}

void TestRoomEntry::cleanup()
{
    rooms.clear();
    fakes.reset();
}

QStringList TestRoomEntry::sentDuring(const std::function<void()>& action)
{
    // A window's handle is not known when the rows are written, so a line such as 5/8
    // 123456:|1|7|| becomes 5/8 win:|1|7||. Routes that are not fake room windows stay as numbers,
    // such as 0 or the lobby's 42.
    static const QRegularExpression route(QStringLiteral("^(\\d+/\\d+) (-?\\d+):"));
    QStringList sent = SentDuring(server, action);
    for (QString& line : sent) {
        const QRegularExpressionMatch m = route.match(line);
        if (m.hasMatch() && rooms.isWindow(m.captured(2).toLongLong()))
            line.replace(m.capturedStart(2), m.capturedLength(2), QStringLiteral("win"));
    }
    return sent;
}

void TestRoomEntry::enterRefusals_data()
{
    QTest::addColumn<QString>("hallStatus");
    QTest::addColumn<bool>("lectureOpen");
    QTest::addColumn<bool>("teachingOpen");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("effects");
    QTest::newRow("observing closed in the hall") << "11110" << false << false << "212111" << false
                                                  << "" << QStringList{"box 3/1/0,0/3s:TEXT2_116"};
    QTest::newRow("chat room while a lecture runs")
        << "11111" << true << false << "229111" << false << ""
        << QStringList{"box 3/1/0,0/3s:TEXT2_346"};
    QTest::newRow("lecture room while a lecture runs")
        << "11111" << true << false << "21r111" << false << ""
        << QStringList{"box 3/1/0,0/3s:TEXT2_346"};
    // An open lecture stops a blank type code too, but without a message. With no lecture open the
    // same code enters as a game room, as enterHandsOverByClass_data has it.
    QTest::newRow("no type code while a lecture runs")
        << "11111" << true << false << "      " << false << "" << QStringList();
    QTest::newRow("in a simultaneous game") << "11111" << false << true << "212111" << false << ""
                                            << QStringList{"box 3/1/0,0/3s:TEXT2_58"};
    // An empty password ends the entry after the prompt: no window is opened and no frame is sent.
    QTest::newRow("locked, prompt cancelled or empty")
        << "11111" << false << false << "212111" << true << "" << QStringList{"prompt"};
}

void TestRoomEntry::enterRefusals()
{
    QFETCH(QString, hallStatus);
    QFETCH(bool, lectureOpen);
    QFETCH(bool, teachingOpen);
    QFETCH(QString, type);
    QFETCH(bool, locked);
    QFETCH(QString, typed);
    QFETCH(QStringList, effects);
    ListHall(m_state.MenuInfo, 1, 2, hallStatus);
    // Stands in for the lecture window. It lives until the function returns, so it is still there
    // for the entry without a row.
    const KindWindow lecture(WindowKind::VoiceLecture, lectureOpen);
    // 55 serves only as a handle other than 0; 0 means that there is no teaching window.
    fakes->review.teaching = teachingOpen ? 55 : 0;
    const QStringList sent = sentDuring([&] {
        // The callback records itself, so the expected effects also prove that the other refusals
        // come before the prompt: only the locked row lists it.
        RoomEntry::Enter(m_state, Row(7, type, locked), [&] {
            Record("prompt");
            return typed;
        });
    });
    QCOMPARE(sent, QStringList());
    QCOMPARE(Effects(), WithTexts(effects));
    QCOMPARE(m_state.RoomInfo.Count, 0);

    // Without a selected row nothing happens at all.
    Effects().clear();
    // The empty function would throw if it were called, so this shows too that the prompt is not
    // reached without a row.
    QCOMPARE(sentDuring([this] { RoomEntry::Enter(m_state, std::nullopt, {}); }), QStringList());
    QCOMPARE(Effects(), QStringList());
}

// The third character of the type code picks the service: 9 opens a chat room, r a lecture room,
// and 1, 2 or a blank a game room. In each case the entry frame 5/8 carries the new window's own
// route, so the window has to exist before the frame is sent.
void TestRoomEntry::enterHandsOverByClass_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("entry");
    QTest::newRow("open game room, empty password")
        << "212111" << false << "game.CreateGameRoom 1,2,0,212111,Fun,,7"
        << "5/8 win:|1|7||";
    QTest::newRow("no type code enters as a game room")
        << "      " << false << "game.CreateGameRoom 1,2,0,      ,Fun,,7"
        << "5/8 win:|1|7||";
    // The window is given the password as typed, pw|x, but the frame carries pw x. The bar
    // separates the fields of a body, so a blank takes its place and the password stays one field.
    QTest::newRow("locked game room with the typed password")
        << "111111" << true << "game.CreateGameRoom 1,2,0,111111,Fun,pw|x,7"
        << "5/8 win:|1|7|pw x|";
    QTest::newRow("chat room") << "229111" << false
                               << "community.CreateChatRoom 1,2,0,229111,Fun,,7"
                               << "5/8 win:|1|7||";
    QTest::newRow("lecture room") << "21r111" << false
                                  << "review.CreateVoiceLectureRoom 1,2,0,21r111,Fun,,7"
                                  << "5/8 win:|1|7||";
}

void TestRoomEntry::enterHandsOverByClass()
{
    QFETCH(QString, type);
    QFETCH(bool, locked);
    QFETCH(QString, opened);
    QFETCH(QString, entry);
    int asked = 0;
    const QStringList sent = sentDuring([&] {
        RoomEntry::Enter(m_state, Row(7, type, locked), [&] {
            ++asked;
            return QStringLiteral("pw|x");
        });
    });
    // A locked row asks exactly once and an open one not at all.
    QCOMPARE(asked, locked ? 1 : 0);
    QCOMPARE(Effects(), QStringList{opened});
    QCOMPARE(sent, QStringList{entry});
}

// The box shows text 22 of the second table, not the words the server sent with code 405. The
// refusal also reaches the room window as an error, and the room is then gone from RoomInfo.
void TestRoomEntry::wrongPasswordShowsTheServersRefusal()
{
    refuseEntry = true;
    // The frames are checked by index below, so those of earlier actions have to go first.
    server.clearFrames();
    RoomEntry::Enter(m_state, Row(7, "212111", true), [] { return QStringLiteral("bad"); });
    const QString refusal = "box 3/1/0,0/3s:" + MessageText2(22);
    // The answer arrives through the event loop, which QTRY_VERIFY keeps running; a plain QVERIFY
    // would look too early.
    QTRY_VERIFY(Effects().contains(refusal));
    QVERIFY(Effects().contains("room7<-999:error"));
    QCOMPARE(m_state.RoomInfo.Count, 0);
    // The closed window leaves the room it never entered.
    QTRY_COMPARE(server.frames().size(), 2);
    QCOMPARE(server.frames().at(0).url.Body, QByteArray("|1|7|bad|"));
    QCOMPARE(server.frames().at(1).url.Minor, 9);
}

// The entry must work from a copy of the row, because events go on while the password prompt is
// open and the list can change. Here room 7 is removed during the prompt and room 8 moves up into
// its row; the entry still has to go to 7, with the title Fun.
void TestRoomEntry::rowIsCopiedBeforeThePrompt()
{
    LobbyFilters filters;
    RoomListModel model(m_state.MyInfo, filters, LobbyEdition::Current());
    RoomFields locked;
    locked.number = 7;
    locked.lock = 2;
    locked.title = "Fun";
    locked.code = "212111";
    RoomFields other = locked;
    other.number = 8;
    other.lock = 0;
    other.title = "Other";
    QVERIFY(model.LoadRoomListPage(Page(1, 1, {locked.record(), other.record()})));
    // Declared before the view, so that the view is destroyed first and leaves its parent. In the
    // other order the lobby would delete a view that lives on the stack.
    QWidget lobby;
    QTableView view(&lobby);
    view.setObjectName("lvRoomList");
    view.setModel(&model);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    lobby.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lobby));
    RoomActions actions(m_state);
    // Attach receives only the lobby, so the view has to be its child by now.
    actions.Attach(&lobby);
    // While the prompt is open the room goes and another takes its row.
    actions.askPassword = [&] {
        model.RemoveRoom("|1|7|");
        return QStringLiteral("pw");
    };
    const QModelIndex first = model.index(0, 1);
    view.selectRow(0);
    const QStringList sent = sentDuring([&] {
        // A double click is a click and then the second press.
        const QPoint at = view.visualRect(first).center();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
    });
    QCOMPARE(Effects(), QStringList{"game.CreateGameRoom 1,2,0,212111,Fun,pw,7"});
    QCOMPARE(sent, QStringList{"5/8 win:|1|7|pw|"});

    // The right button's menu enters the selected row too, and needs one.
    QVERIFY(actions.pmnuRoomList);
    QAction* enter = actions.pmnuRoomList->findChild<QAction*>("pmnuRoomIn");
    QVERIFY(enter);
    // The menu is opened just to see that the request shows it, and its entry is triggered
    // directly afterwards. Row 0 is now room 8, which is not locked, so the frame goes out without
    // a prompt and with an empty password.
    emit view.customContextMenuRequested(view.visualRect(model.index(0, 1)).center());
    QTRY_VERIFY(actions.pmnuRoomList->isVisible());
    actions.pmnuRoomList->hide();
    view.selectRow(0);
    Effects().clear();
    QCOMPARE(sentDuring([&] { enter->trigger(); }), QStringList{"5/8 win:|1|8||"});
    QCOMPARE(Effects(), QStringList{"game.CreateGameRoom 1,2,0,212111,Other,,8"});
    view.clearSelection();
    Effects().clear();
    QCOMPARE(sentDuring([&] { enter->trigger(); }), QStringList());
    QCOMPARE(Effects(), QStringList());
}

void TestRoomEntry::passwordPrompt()
{
    SiteName = "quibeng";
    QWidget main;
    main.setGeometry(100, 50, 801, 601);
    DispatchHelpers::SetMainWindow(&main);
    QPoint placed;
    // Ask does not return until the prompt closes, so the checks and keystrokes are queued first
    // and run inside the prompt's own event loop. Each queued step ends with a key that closes the
    // prompt; otherwise Ask would keep waiting.
    QTimer::singleShot(0, [&] {
        auto* prompt = qobject_cast<TfrmPass*>(QApplication::activeModalWidget());
        QVERIFY(prompt);
        QCOMPARE(prompt->windowTitle(), QStringLiteral("Enter Password"));
        QCOMPARE(prompt->edPass->maxLength(), 8);
        QCOMPARE(prompt->edPass->echoMode(), QLineEdit::Password);
        // The prompt has to be centred on the main window. With a width of 301, for instance, x
        // must be 100 + 500 / 2 = 350. The difference from the real position is kept here and
        // compared with 0,0 after the prompt has closed.
        placed = prompt->pos() -
                 QPoint(100 + (801 - prompt->width()) / 2, 50 + (601 - prompt->height()) / 2);
        Keyboard::Type(prompt->edPass, "secret");
        Keyboard::Press(prompt->edPass, Qt::Key_Return);
    });
    QCOMPARE(TfrmPass::Ask(), QStringLiteral("secret"));
    QCOMPARE(placed, QPoint());
    QTimer::singleShot(0, [] {
        auto* prompt = qobject_cast<TfrmPass*>(QApplication::activeModalWidget());
        QVERIFY(prompt);
        Keyboard::Type(prompt->edPass, "typed");
        Keyboard::Press(prompt->edPass, Qt::Key_Escape);
    });
    // Escape drops what was typed and gives an empty string, which the entry takes as a cancelled
    // prompt.
    QCOMPARE(TfrmPass::Ask(), QString());
    // The main window is a local object, so the pointer to it must be withdrawn before it is
    // destroyed.
    DispatchHelpers::SetMainWindow(nullptr);
}

void TestRoomEntry::createRefusals_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<int>("memberType");
    QTest::addColumn<QString>("memberClass");
    QTest::addColumn<int>("hall");
    QTest::addColumn<bool>("lectureOpen");
    QTest::addColumn<int>("seatedRoom");
    QTest::addColumn<bool>("inChatRoom");
    QTest::addColumn<QString>("windowOpen");
    QTest::addColumn<bool>("older");
    QTest::addColumn<QStringList>("effects");
    const QStringList dialog{"dialog"};
    QTest::newRow("free member on site 11")
        << "quibjapan" << 3 << "" << 1 << false << 0 << false << "" << false
        << QStringList{"box 3/1/0,0/3s:TEXT2_75"};
    QTest::newRow("lecture open") << "quibbaduk" << 2 << "" << 1 << true << 0 << false << ""
                                  << false << QStringList{"box 3/1/0,0/3s:TEXT2_345"};
    // These class texts are refused in hall 1 already, while k is refused in hall 101 only, as the
    // two rows after them show.
    for (const char* letter : {"1", "2", "b", "i"})
        QTest::newRow(qPrintable(QStringLiteral("participant %1").arg(letter)))
            << "quibbaduk" << 2 << letter << 1 << false << 0 << false << "" << false
            << QStringList{"box 3/1/0,0/3s:TEXT2_265"};
    QTest::newRow("participant k in hall 101")
        << "quibbaduk" << 2 << "k" << 101 << false << 0 << false << "" << false
        << QStringList{"box 3/1/0,0/3s:TEXT2_265"};
    QTest::newRow("class k elsewhere")
        << "quibbaduk" << 2 << "k" << 1 << false << 0 << false << "" << false << dialog;
    QTest::newRow("lecture hall") << "quibbaduk" << 2 << "" << 35 << false << 0 << false << ""
                                  << false << QStringList{"box 3/1/0,0/3s:TEXT2_51"};
    QTest::newRow("lecture hall, operator edition")
        << "admin" << 2 << "" << 35 << false << 0 << false << "" << false << dialog;
    QTest::newRow("seated, site 4") << "quibeng" << 2 << "" << 1 << false << 7 << false << ""
                                    << false << QStringList{"box 3/1/0,0/3s:TEXT2_52[7]"};
    QTest::newRow("seated in a chat room, site 4")
        << "quibeng" << 2 << "" << 1 << false << 7 << true << "" << false
        << QStringList{"box 3/1/0,0/3s:TEXT2_271[7]"};
    // On site 1 a seated member is not turned away: the dialog opens with class 6 as its only
    // class. On site 4 he gets text 52, or 271 when in a chat room, with the room number 7 put
    // into the text.
    QTest::newRow("seated, site 1: only the observation room")
        << "quibbaduk" << 2 << "" << 1 << false << 7 << false << "" << false
        << QStringList{"dialog 6"};
    // An open teaching or observation window stops the button without a message, so not even the
    // dialog is recorded.
    QTest::newRow("teaching window open") << "quibbaduk" << 2 << "" << 1 << false << 0 << false
                                          << "teaching" << false << QStringList();
    QTest::newRow("observation window open") << "quibbaduk" << 2 << "" << 1 << false << 0 << false
                                             << "observation" << false << QStringList();
    // The older button leaves out the participant and lecture checks, and it refuses a seated
    // member on site 1, where the newer one still offers the observation room. The lecture hall
    // and an open teaching window stop both buttons.
    QTest::newRow("older: lecture hall") << "quibbaduk" << 2 << "" << 35 << false << 0 << false
                                         << "" << true << QStringList{"box 3/1/0,0/3s:TEXT2_51"};
    QTest::newRow("older: seated on site 1")
        << "quibbaduk" << 2 << "" << 1 << false << 7 << true << "" << true
        << QStringList{"box 3/1/0,0/3s:TEXT2_52[7]"};
    QTest::newRow("older: no participant or lecture checks")
        << "quibbaduk" << 2 << "1" << 1 << true << 0 << false << "" << true << dialog;
    QTest::newRow("older: teaching window open") << "quibbaduk" << 2 << "" << 1 << false << 0
                                                 << false << "teaching" << true << QStringList();
}

void TestRoomEntry::createRefusals()
{
    QFETCH(QString, site);
    QFETCH(int, memberType);
    QFETCH(QString, memberClass);
    QFETCH(int, hall);
    QFETCH(bool, lectureOpen);
    QFETCH(int, seatedRoom);
    QFETCH(bool, inChatRoom);
    QFETCH(QString, windowOpen);
    QFETCH(bool, older);
    QFETCH(QStringList, effects);
    SiteName = site;
    m_state.MyInfo.MemberType = memberType;
    m_state.MyInfo.MemberClass = memberClass;
    fakes->lobby.hall = hall;
    const KindWindow lecture(WindowKind::VoiceLecture, lectureOpen);
    m_state.ChatRoomActive = inChatRoom;
    // A room of 0 in the row means that the member sits nowhere, so nothing is added.
    if (seatedRoom > 0)
        m_state.RoomInfo.AppendRoomWindow(0, hall, seatedRoom, true, QString());
    fakes->review.teaching = windowOpen == "teaching" ? 55 : 0;
    fakes->review.observation = windowOpen == "observation" ? 56 : 0;
    // The dialog is cancelled, so nothing may be sent in any row.
    const RoomCreation::NewRoomDialog dialog =
        [](const NewRoomContext& c) -> std::optional<NewRoomChoice> {
        // For a seated member the first class offered for the same context is recorded as well, so
        // that dialog 6 shows the narrowed choice.
        Record(c.seated ? QStringLiteral("dialog %1").arg(NewRoomModel(c).classes().value(0))
                        : QStringLiteral("dialog"));
        return std::nullopt;
    };
    const QStringList sent = sentDuring([&] {
        if (older)
            RoomCreation::ibtnNewRoom1Click(m_state, dialog);
        else
            RoomCreation::ibtnNewRoomClick(m_state, dialog);
    });
    QCOMPARE(sent, QStringList());
    QCOMPARE(Effects(), WithTexts(effects));
}

void TestRoomEntry::createSends_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<int>("hall");
    QTest::addColumn<int>("memberType");
    QTest::addColumn<bool>("older");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QString>("teaching"); // "learn", "teach" or "" with the points
    QTest::addColumn<QString>("points");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("effects");
    // The member types p|w, and the bar becomes a blank in the frame. For learning with 3000
    // points one() fills the gaps to 5/7 0:|1|5|Fun|p w|213111|-3000|. The points are negative for
    // learning, positive for teaching and 0 for the other classes.
    const QString room = QStringLiteral("5/7 0:|%1|5|Fun|p w|%2|%3|");
    auto one = [&](const char* code, const char* points = "0", int hall = 1) {
        return QStringList{room.arg(hall).arg(code, points)};
    };
    // A simultaneous game is one 5/5 frame followed by a room request for each board, so 6 boards
    // make 7 frames. The comparison fixes their order too.
    auto boards = [&](int n) {
        QStringList frames{"5/5 0:|1|"};
        for (int i = 0; i < n; ++i)
            frames << room.arg(1).arg("214111", "0");
        return frames;
    };
    const QStringList none;
    const QStringList teachingWindow{"review.OpenTeachingWindow"};
    QTest::newRow("rated") << "quibbaduk" << 1 << 2 << false << 0 << ""
                           << "" << 4 << one("111111") << none;
    QTest::newRow("friendly") << "quibbaduk" << 1 << 2 << false << 1 << ""
                              << "" << 4 << one("212111") << none;
    QTest::newRow("teaching, learn 3000") << "quibbaduk" << 1 << 2 << false << 2 << "learn"
                                          << "3000" << 4 << one("213111", "-3000") << none;
    QTest::newRow("teaching, teach 3000") << "quibbaduk" << 1 << 2 << false << 2 << "teach"
                                          << "3000" << 4 << one("213111", "3000") << none;
    QTest::newRow("simultaneous, 6 boards") << "quibbaduk" << 1 << 2 << false << 3 << ""
                                            << "" << 6 << boards(6) << teachingWindow;
    QTest::newRow("simultaneous, 2 boards") << "quibbaduk" << 1 << 2 << false << 3 << ""
                                            << "" << 2 << boards(2) << teachingWindow;
    QTest::newRow("chat") << "quibbaduk" << 1 << 2 << false << 5 << ""
                          << "" << 4 << one("229111") << none;
    // The observation class asks the server for no room; it only opens its window.
    QTest::newRow("multi-observation")
        << "quibbaduk" << 1 << 2 << false << 6 << ""
        << "" << 4 << none << QStringList{"review.OpenObservationWindow"};
    QTest::newRow("lecture, hall 5") << "quibbaduk" << 5 << 2 << false << 7 << ""
                                     << "" << 4 << one("21r111", "0", 5) << none;
    QTest::newRow("site 4: teaching becomes friendly") << "quibeng" << 1 << 2 << false << 2 << ""
                                                       << "" << 4 << one("212111") << none;
    QTest::newRow("site 16: rated") << "quibaieng" << 1 << 2 << false << 0 << ""
                                    << "" << 4 << one("111111") << none;
    // The row sets no points. The dialog has turned the click into teaching, and the 1000 it
    // preselects for a teacher is what goes out, positive because teach is checked.
    QTest::newRow("teacher clicks rated: teaching, 1000 preselected")
        << "quibbaduk" << 1 << 5 << false << 0 << ""
        << "" << 4 << one("213111", "1000") << none;
    // The box comes from clicking the lecture class. The choice moves to friendly, and OK then
    // makes that room.
    QTest::newRow("free member clicks lecture: friendly")
        << "quibbaduk" << 5 << 3 << false << 7 << ""
        << "" << 4 << one("212111", "0", 5) << QStringList{"box 3/1/0,0/3s:TEXT2_75"};
    QTest::newRow("operator edition, lecture hall: rated")
        << "admin" << 35 << 2 << false << 0 << ""
        << "" << 4 << one("111111", "0", 35) << none;
    QTest::newRow("operator edition: teaching, learn 100")
        << "adminu" << 1 << 2 << false << 2 << "learn"
        << "100" << 4 << one("213111", "-100") << none;
    // The older button sends 112111 and 113111 where the newer one sends 212111 and 213111, and
    // its teaching rooms always carry 0 points. The rated and simultaneous codes are the same from
    // both. Chat and observation can still be chosen in the dialog, but they lead to no frame and
    // no window.
    QTest::newRow("older: rated") << "quibbaduk" << 1 << 2 << true << 0 << ""
                                  << "" << 4 << one("111111") << none;
    QTest::newRow("older: friendly") << "quibbaduk" << 1 << 2 << true << 1 << ""
                                     << "" << 4 << one("112111") << none;
    QTest::newRow("older: teaching sends no points")
        << "quibbaduk" << 1 << 2 << true << 2 << "learn"
        << "3000" << 4 << one("113111") << none;
    QTest::newRow("older: simultaneous, 3 boards") << "quibbaduk" << 1 << 2 << true << 3 << ""
                                                   << "" << 3 << boards(3) << teachingWindow;
    QTest::newRow("older: chat sends nothing") << "quibbaduk" << 1 << 2 << true << 5 << ""
                                               << "" << 4 << none << none;
    QTest::newRow("older: multi-observation sends nothing")
        << "quibbaduk" << 1 << 2 << true << 6 << ""
        << "" << 4 << none << none;
}

void TestRoomEntry::createSends()
{
    QFETCH(QString, site);
    QFETCH(int, hall);
    QFETCH(int, memberType);
    QFETCH(bool, older);
    QFETCH(int, clicked);
    QFETCH(QString, teaching);
    QFETCH(QString, points);
    QFETCH(int, count);
    QFETCH(QStringList, effects);
    SiteName = site;
    m_state.MyInfo.MemberType = memberType;
    fakes->lobby.hall = hall;
    // The member works the real dialog as he would.
    const RoomCreation::NewRoomDialog dialog =
        [&](const NewRoomContext& c) -> std::optional<NewRoomChoice> {
        TfrmNewRoom d(c);
        QRadioButton* button = d.classButton(clicked);
        // A class that is not offered counts as cancelling, so a row that expects frames fails on
        // the missing ones instead of on a null pointer.
        if (!button)
            return std::nullopt;
        // The click must come before the title is set, because choosing a class rewrites the
        // title: simultaneous fills in its own text, and other classes clear it.
        button->click();
        d.edTitle->setText("Fun");
        d.edPassword->setText("p|w");
        if (teaching == "learn")
            d.rdoTeach1->click();
        else if (teaching == "teach")
            d.rdoTeach2->click();
        // An empty value leaves the preselected points alone, which the row of the teacher relies
        // on.
        if (!points.isEmpty())
            d.cbxBatPoint->setCurrentText(points);
        // The list starts at 2 boards, so 6 boards are index 4 and the preset 4 boards index 2.
        d.cbxRoomCount->setCurrentIndex(count - 2);
        d.ibtnOK->click();
        // The dialog is never shown or run here; its result still tells whether OK accepted it,
        // and an OK that was ignored counts as cancelled.
        return d.result() == QDialog::Accepted ? std::optional(d.choice()) : std::nullopt;
    };
    const QStringList sent = sentDuring([&] {
        if (older)
            RoomCreation::ibtnNewRoom1Click(m_state, dialog);
        else
            RoomCreation::ibtnNewRoomClick(m_state, dialog);
    });
    QTEST(sent, "sent");
    QCOMPARE(Effects(), WithTexts(effects));
    // The window is open after a simultaneous game and after nothing else, so the fake's flag has
    // to agree with the recorded call.
    QCOMPARE(fakes->review.teachingOpen, effects == QStringList{"review.OpenTeachingWindow"});
}

void TestRoomEntry::streakRoomCode()
{
    // Only members of class text "1" keep the streak class, and the lobby
    // refuses them as participants; the code is still the one the server knows.
    NewRoomChoice c;
    c.classIndex = NewRoomClass::Streak;
    c.title = "Fun";
    // CreateRooms is called directly, which passes by the checks of the button. The password was
    // left empty and still keeps its place in the frame, as the two bars after Fun show.
    QCOMPARE(sentDuring([&] { RoomCreation::CreateRooms(m_state, c, CreateButton::MakeRoom); }),
             QStringList{"5/7 0:|1|5|Fun||116111|0|"});
    c.classIndex = NewRoomClass::Teaching;
    // A direction alone is not enough: with learn set and the points empty CreateRooms has to stay
    // silent.
    c.learn = true;
    c.points.clear();
    // Enter closes the dialog without the teaching check: no points, no room.
    QCOMPARE(sentDuring([&] { RoomCreation::CreateRooms(m_state, c, CreateButton::MakeRoom); }),
             QStringList());
}

// A member who does not accept games is switched to accepting first: the frame 1/17 goes out
// before the room request 5/7, and AcceptGames stays on afterwards. The lobby takes part through
// the two recorded calls.
void TestRoomEntry::memberIsMadeAvailableBeforeTheRoom()
{
    m_state.MyInfo.AcceptGames = false;
    m_state.MenuInfo.Screen = 2;
    const QStringList sent = sentDuring([this] {
        RoomCreation::ibtnNewRoomClick(m_state, [](const NewRoomContext&) {
            NewRoomChoice c;
            c.classIndex = NewRoomClass::Friendly;
            return std::optional(c);
        });
    });
    QCOMPARE(sent.size(), 2);
    // Only the start is compared, so this test does not depend on the rest of the status body.
    QVERIFY(sent.at(0).startsWith("1/17 0:|"));
    QCOMPARE(sent.at(1), QStringLiteral("5/7 0:|1|5|||212111|0|"));
    QVERIFY(m_state.MyInfo.AcceptGames);
    QCOMPARE(Effects(), (QStringList{"lobby.SendMyStatus 0", "lobby.ShowAvailability 1"}));
}

// Watched rooms are left before the dialog opens, not after OK. The dialog records how many rooms
// are open, 0, and although it is then cancelled, the 5/9 for room 9 has already gone out.
void TestRoomEntry::createClosesWatchedRoomsFirst()
{
    RoomOpening watched;
    watched.hall = 1;
    watched.kind = 2;
    watched.roomType = "212111";
    watched.room = 9;
    // The frames of opening the room belong to this call and are dropped with its result, so the
    // next call reports just the leaving.
    sentDuring([&] { RoomWindows::OpenGameRoom(m_state, watched); });
    QCOMPARE(m_state.RoomInfo.Count, 1);
    Effects().clear();
    const QStringList sent = sentDuring([this] {
        RoomCreation::ibtnNewRoomClick(m_state, [this](const NewRoomContext&) {
            Record(QStringLiteral("dialog with %1 rooms").arg(m_state.RoomInfo.Count));
            return std::optional<NewRoomChoice>();
        });
    });
    QCOMPARE(sent, QStringList{"5/9 0:|1|9|"});
    QCOMPARE(Effects(), QStringList{"dialog with 0 rooms"});
}

// Follows a simultaneous game through the connection: CreateRooms sends the requests, the server
// answers each with a new room number, and each answer becomes a board of the teaching window and
// is entered with 5/8. CreateRooms is called directly, because the button does nothing while a
// teaching window is open.
void TestRoomEntry::simultaneousBoardsOpenInTheTeachingWindow()
{
    RecordingWindow teaching("T");
    fakes->review.teaching = teaching.handle;
    answerCreation = true;
    server.clearFrames();
    NewRoomChoice c;
    c.classIndex = NewRoomClass::Simultaneous;
    c.title = "Simul";
    c.count = 6;
    RoomCreation::CreateRooms(m_state, c, CreateButton::MakeRoom);
    QVERIFY(fakes->review.TeachingOpen());
    // Each board's reply is a board of the teaching window, entered at once.
    QTRY_COMPARE(m_state.BadukRoom.Count, 6);
    QStringList expected{"review.OpenTeachingWindow"};
    for (int board = 1; board <= 6; ++board)
        expected << QStringLiteral("review.ShowTeachBoard %1").arg(board);
    QCOMPARE(Effects(), expected);
    // The server's list also holds the requests that made the rooms, so the entries are picked out
    // by their numbers 5/8. The list is read again on each try below, as an entry is sent only
    // after its answer has come back.
    const auto entries = [&] {
        QStringList out;
        for (const RecordedFrame& f : server.frames())
            if (f.url.Major == 5 && f.url.Minor == 8)
                out << Codec::Decode(f.url.Body);
        return out;
    };
    QTRY_COMPARE(entries(),
                 (QStringList{"|1|1||", "|1|2||", "|1|3||", "|1|4||", "|1|5||", "|1|6||"}));
}

// The teaching window is not there (not built, or closed): the class and the
// page that lists the member's own simultaneous rooms leave no teaching mode
// behind, and a room opened later is entered and gets its frames.
void TestRoomEntry::roomsOpenAfterTeachingWithoutItsWindow_data()
{
    QTest::addColumn<bool>("fromPage");
    QTest::newRow("simultaneous class") << false;
    QTest::newRow("page of own simultaneous rooms") << true;
}

void TestRoomEntry::roomsOpenAfterTeachingWithoutItsWindow()
{
    QFETCH(bool, fromPage);
    TfrmWaitRoom waitRoom(m_state);
    // The real lobby window takes the place of the fake one. It is a local object, so the fake is
    // installed again at the end, before the window is destroyed.
    Services::Install(&waitRoom);
    sentDuring([&] { waitRoom.EnterHall(1, 2, 1); });
    if (fromPage) {
        // The white player is kim, the user id from init, which makes this one of the member's own
        // rooms.
        RoomFields own;
        own.number = 4;
        own.code = "004000";
        own.whiteId = "kim";
        waitRoom.LoadRoomListPage(Page(1, 1, {own.record()}));
    } else {
        NewRoomChoice c;
        c.classIndex = NewRoomClass::Simultaneous;
        c.title = "Simul";
        c.count = 2;
        RoomCreation::CreateRooms(m_state, c, CreateButton::MakeRoom);
    }
    RoomOpening watched;
    watched.hall = 1;
    watched.kind = 2;
    watched.roomType = "212111";
    watched.room = 9;
    // Only the entries are kept from the frames. One must be there with a fake room window's
    // handle as its route, which shows that the room got a window of its own.
    QCOMPARE(sentDuring([&] { RoomWindows::OpenGameRoom(m_state, watched); }).filter("5/8 "),
             QStringList{"5/8 win:|1|9||"});
    Effects().clear();
    // The server now sends to route 9, the number of the room, and the window of that room has to
    // receive the body unchanged.
    server.lastConnection()->sendFrame(9, 5, 10, 1, "|1|9|lee|hello|");
    QTRY_VERIFY(Effects().contains("room9<-10:|1|9|lee|hello|"));
    QVERIFY(!fakes->review.TeachingOpen());
    Services::Install(&fakes->lobby);
}

void TestRoomEntry::operatorItems_data()
{
    QTest::addColumn<int>("hall");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("chatLine"); // words the lobby chat line carries
    const QStringList none;
    QTest::newRow("keep") << 7 << "111111"
                          << "pmnuRoomSeq" << QStringList{"5/85 0:|7|12|"} << none;
    QTest::newRow("release") << 7 << "111111"
                             << "pmnuRoomUnSeq" << QStringList{"5/86 0:|7|12|"} << none;
    QTest::newRow("white player") << 7 << "111111"
                                  << "pmnuRoomWView" << QStringList{"7/1 0:|wid|1|", "7/2 0:|wid|"}
                                  << none;
    QTest::newRow("black player") << 7 << "111111"
                                  << "pmnuRoomBView" << QStringList{"7/1 0:|bid|1|", "7/2 0:|bid|"}
                                  << none;
    // The last field of the notice follows the third character of the type code: 6 gives 1, 8
    // gives 2 and c stays c. Each also has its own text in the lobby's chat line.
    QTest::newRow("streak notice, class 6")
        << 7 << "116111"
        << "pmnuRoomYGong" << QStringList{"3/5 0:|507|-_+3,12,W,B,1|"}
        << QStringList{":;:312", "W", "B", "12", "TEXT_1901"};
    QTest::newRow("streak notice, class 8")
        << 7 << "118111"
        << "pmnuRoomYGong" << QStringList{"3/5 0:|507|-_+3,12,W,B,2|"}
        << QStringList{":;:312", "TEXT_1900"};
    QTest::newRow("league notice, class c")
        << 7 << "11c111"
        << "pmnuRoomYGong" << QStringList{"3/5 0:|507|-_+3,12,W,B,c|"}
        << QStringList{":;:312", "TEXT_2052"};
    // The same game as in hall 7, but here the notice stays in the lobby's own chat line and no
    // frame goes out.
    QTest::newRow("streak notice outside the channel halls")
        << 1 << "116111"
        << "pmnuRoomYGong" << none << QStringList{":;:312", "TEXT_1901"};
    QTest::newRow("no streak notice for a betting game") << 7 << "117112"
                                                         << "pmnuRoomYGong" << none << none;
    QTest::newRow("betting notice")
        << 7 << "117112"
        << "pmnuRoomBGong" << QStringList{"3/5 0:|507|-_+5,12,W,B,12,20|"}
        << QStringList{":;:312", "[베팅대국] 12번방", "W(", "B("};
    QTest::newRow("no betting notice for a streak game") << 7 << "116111"
                                                         << "pmnuRoomBGong" << none << none;
    // Betting changes two characters, the third to 7 and the last to 2, and switching it off puts
    // 1 in both. Jump is the fifth character, 2 for on and 1 for off, and leaves betting as it
    // was: 117122 becomes 117112. These frames take the room number 12 as their route.
    QTest::newRow("betting on") << 7 << "111111"
                                << "pmnuRoomChangBett" << QStringList{"5/93 12:|7|12|||117112|"}
                                << none;
    QTest::newRow("betting off") << 7 << "117112"
                                 << "pmnuRoomChangNoBett" << QStringList{"5/93 12:|7|12|||111111|"}
                                 << none;
    QTest::newRow("jump on") << 7 << "111111"
                             << "pmnuRoomChangJump" << QStringList{"5/93 12:|7|12|||111121|"}
                             << none;
    QTest::newRow("jump off") << 7 << "117122"
                              << "pmnuRoomChangNoJump" << QStringList{"5/93 12:|7|12|||117112|"}
                              << none;
}

void TestRoomEntry::operatorItems()
{
    QFETCH(int, hall);
    QFETCH(QString, type);
    QFETCH(QString, item);
    QFETCH(QStringList, chatLine);
    // Of the sites in roomMenuBySite_data only this one shows all the items, so it serves for
    // every row.
    SiteName = "admin";
    fakes->lobby.hall = hall;
    RoomActions actions(m_state);
    // Supplies the row without a list view. It is asked when an item is triggered, which is why it
    // can be replaced below while the same menu stays in use.
    actions.selectedRow = [&] { return std::optional(Row(12, type)); };
    QWidget lobby;
    QMenu* menu = actions.BuildRoomMenu(&lobby);
    auto* action = menu->findChild<QAction*>(item);
    QVERIFY(action);
    QTEST(sentDuring([&] { action->trigger(); }), "sent");
    if (chatLine.isEmpty()) {
        QCOMPARE(Effects(), QStringList());
    } else {
        QCOMPARE(Effects().size(), 1);
        QVERIFY(Effects().at(0).startsWith("lobby.AddChatLine "));
        // The line is searched for each word, so the rows fix neither their order nor the text
        // between them.
        for (const QString& word : WithTexts(chatLine))
            QVERIFY2(Effects().at(0).contains(word), qPrintable(Effects().at(0)));
    }

    // Without a selected row no item does anything.
    actions.selectedRow = [] { return std::optional<SelectedRoom>(); };
    Effects().clear();
    QCOMPARE(sentDuring([&] { action->trigger(); }), QStringList());
    QCOMPARE(Effects(), QStringList());
}

void TestRoomEntry::roomMenuBySite_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QStringList>("visible");
    const QStringList operators{"pmnuRoomIn",    "pmnuRoomSeq",   "pmnuRoomUnSeq", "pmnuRoomWView",
                                "pmnuRoomBView", "pmnuRoomYGong", "pmnuRoomBGong"};
    QTest::newRow("site 4") << "quibeng" << QStringList{"pmnuRoomIn"};
    QTest::newRow("site 1") << "quibbaduk" << QStringList{"pmnuRoomIn"};
    QTest::newRow("site 92") << "admina" << operators;
    QTest::newRow("site 93") << "adminu" << operators;
    // The four items that change betting and jump come on this site alone; sites 92 and 93 stop at
    // the notices.
    QTest::newRow("site 91") << "admin"
                             << operators + QStringList{"pmnuRoomChangBett", "pmnuRoomChangNoBett",
                                                        "pmnuRoomChangJump", "pmnuRoomChangNoJump"};
}

void TestRoomEntry::roomMenuBySite()
{
    QFETCH(QString, site);
    // The menu is built for the site that is set at the time, so SiteName has to come first.
    SiteName = site;
    RoomActions actions(m_state);
    QWidget lobby;
    QMenu* menu = actions.BuildRoomMenu(&lobby);
    QStringList visible;
    // The visible flag of the action itself is read, so the menu need not be opened. The names are
    // gathered in menu order, which the rows therefore fix as well.
    for (const QAction* a : menu->actions())
        if (a->isVisible())
            visible << a->objectName();
    QTEST(visible, "visible");
}

void TestRoomEntry::refreshAndObservationButton()
{
    RoomActions actions(m_state);
    // The route 42 is the lobby window's handle from init, so the request for a new list carries
    // the lobby as its sender.
    QCOMPARE(sentDuring([&] { actions.btnReRoomListClick(); }), QStringList{"5/6 42:|1|50|"});

    QWidget lobby;
    QPushButton* button = RoomActions::BuildMultiViewButton(&lobby);
    actions.Attach(&lobby);
    // isHidden tells whether the button itself was hidden. isVisible would be false in any case,
    // since the lobby is never shown here.
    QVERIFY(!button->isHidden());
    button->click();
    QCOMPARE(Effects(), QStringList{"review.OpenObservationWindow"});
    QVERIFY(fakes->review.observationOpen);
    RecordingWindow observation("observation");
    fakes->review.observation = observation.handle;
    Effects().clear();
    button->click();
    QCOMPARE(Effects(), QStringList{"observation<-911/0:WindowNormal"});

    for (const char* site : {"quibeng", "quibjapan"}) {
        SiteName = site;
        QVERIFY(RoomActions::BuildMultiViewButton(&lobby)->isHidden());
    }
}

// Clicks the buttons of the real lobby window, to see that they lead to the creation code. The
// rated class suits both, because the older and the newer button send the same code for it.
void TestRoomEntry::lobbyWindowCreatesRooms()
{
    TfrmWaitRoom waitRoom(m_state);
    Services::Install(&waitRoom);
    sentDuring([&] { waitRoom.EnterHall(1, 2, 1); });
    // Answers in place of the dialog and records the hall, to show that the context carries the
    // one entered above.
    waitRoom.roomActions->newRoomDialog = [](const NewRoomContext& c) {
        Record(QStringLiteral("dialog in hall %1").arg(c.hall));
        NewRoomChoice choice;
        choice.classIndex = NewRoomClass::Rated;
        choice.title = "Fun";
        return std::optional(choice);
    };
    QCOMPARE(sentDuring([&] { waitRoom.ibtnNewRoom->click(); }),
             QStringList{"5/7 0:|1|5|Fun||111111|0|"});
    QCOMPARE(sentDuring([&] { waitRoom.ibtnNewRoom1->click(); }),
             QStringList{"5/7 0:|1|5|Fun||111111|0|"});
    QCOMPARE(Effects(), (QStringList{"dialog in hall 1", "dialog in hall 1"}));
    Effects().clear();
    waitRoom.btnMView->click();
    QCOMPARE(Effects(), QStringList{"review.OpenObservationWindow"});
    // The real lobby window is about to be destroyed, so the fake has to take over again.
    Services::Install(&fakes->lobby);
}

QTEST_MAIN(TestRoomEntry)
#include "tst_roomentry.moc"
