/*
 * Opens room windows of three kinds and checks their limits, buttons, placement, table entries and
 * closing. open() picks the RoomWindows function from the type code; the make hooks of the fake
 * services supply a FakeRoomWindow, entry requests go to a TestServer, and its answers return
 * through the dispatcher. The checks read the shared RoomInfo table, the lobby's view buttons, the
 * recorded effects and the frames the server received. Server, connection and dispatcher last for
 * the whole run, while init rebuilds the state, the services and the lobby, so it must drain old
 * frames before clearing them.
 */
#include "../KindWindow.h"
#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "Catalogue.h"
#include "Fields.h"
#include "IniFile.h"
#include "Sites.h"
#include "TestServer.h"
#include "TfrmWaitRoom.h"
#include "dispatch/Dispatcher.h"
#include "net/Frame.h"
#include "net/TComm.h"
#include "protocol/BuildersRoom.h"
#include "protocol/Protocol.h"
#include "records/MenuInfo.h"
#include "records/RoomTable.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "windows/RoomWindows.h"

#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A room window as the later subsystems will build it: it records what it
// receives, closes itself on 999, registers at its own entry (code 8) and,
// when that fails, drops the connection as the game room does; when it
// closes it leaves the room, removes its entry and frees its button.
class FakeRoomWindow : public QWidget, public RoomWindow
{
public:
    FakeRoomWindow(ClientState& state, const RoomOpening& r) : opening(r), m_state(state) {}
    QWidget* Widget() override { return this; }
    void SetRoomKind(int k) override { kind = k; }
    void HideButtonRows() override { rowsHidden = true; }
    void OnCopyData(int code, int, const QByteArray& body) override
    {
        // Recorded ahead of the branches, so a close message shows up in the effects as well, for
        // example as "room7<-999:error".
        Record(QStringLiteral("room%1<-%2:%3").arg(opening.room).arg(code).arg(body));
        if (code == DataCode::Close) {
            close();
            return;
        }
        // Field 3 of the body is the member who arrived: "|1|4|kim|" gives "kim". Arrivals of
        // others are recorded but must not register this window.
        if (code == 8 && GetField(QString::fromUtf8(body), 3) == m_state.MyInfo.UserId) {
            const qint32 handle = Windows().HandleOf(this);
            // A failed registration closes all room windows, including the one whose method is
            // running. They may therefore be marked for deletion here but not deleted before the
            // call returns.
            if (!m_state.RoomInfo.RegisterRoomWindow(handle, opening.hall, registerAs, 0, 0))
                RoomWindows::CloseAllRoomWindows(m_state, 1);
            // Still running inside its own call: the window must be alive.
            handledEntry = true;
        }
    }

    RoomOpening opening;
    int kind = 0;
    // Room number under which the window registers. The make hook in init sets it to the window's
    // own room, and one test changes it to force a failure.
    int registerAs = 0;
    // Counted rather than flagged, so that a test would notice a window being closed twice.
    int closes = 0;
    bool rowsHidden = false;
    bool handledEntry = false;

protected:
    // Tells the server, frees the table entry and then the button. The button is found through the
    // window's handle, so this has to happen while the window still exists.
    void closeEvent(QCloseEvent* event) override
    {
        ++closes;
        SendLeaveRoom(kind, opening.hall, opening.room);
        m_state.RoomInfo.RemoveRoomWindow(opening.hall, opening.room);
        RoomWindows::ReleaseRoomButton(Windows().HandleOf(this));
        event->accept();
    }

private:
    ClientState& m_state;
};

QString ButtonText(int room)
{
    return MessageText(1427, {QString::number(room)});
}

// The number 7 and the word "title" are fixed, so this fits windows opened with Room(7) and its
// default title.
QString Caption(int text)
{
    return MessageText(text, {QStringLiteral("7"), QStringLiteral("title")});
}

// The third character of the type decides which opener open() uses; the default "002000" leads to
// a game room.
RoomOpening Room(int room, int asPlayer = 0, const QString& type = "002000")
{
    RoomOpening r;
    r.hall = 1;
    r.kind = 2;
    r.asPlayer = asPlayer;
    r.roomType = type;
    r.title = "title";
    r.room = room;
    return r;
}

} // namespace

class TestRoomWindows : public QObject
{
    Q_OBJECT

    TestClientState m_state;
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void playerClosesWatchedRooms();
    void watchLimit_data();
    void watchLimit();
    void fourthWindowHasNoButton();
    void buttonRestoresItsWindow();
    void placementAndCaption_data();
    void placementAndCaption();
    void observationSlotWinsOverTheTable();
    void wrongPasswordClosesTheWindow();
    void failedRegistrationClosesEveryWindowLater();
    void refusals_data();
    void refusals();
    void matchBusyKeepsItsEarlierValue_data();
    void matchBusyKeepsItsEarlierValue();
    void lectureRoomEntersOnlyWhenRegistered();

private:
    FakeRoomWindow* open(const RoomOpening& r);
    QList<TRRUrl> sent(qint32 minor);
    void settle();

    TestServer server;
    TComm comm;
    Dispatcher dispatcher{m_state};
    QTemporaryDir dir;
    std::unique_ptr<FakeServices> fakes;
    std::unique_ptr<TfrmWaitRoom> lobby;
    // QPointer turns null when a window is deleted. Tests use that to see the deletion, and
    // cleanup can delete what is left without touching a window twice.
    QList<QPointer<FakeRoomWindow>> windows;
    bool refuseEntry = false;
};

void TestRoomWindows::initTestCase()
{
    QVERIFY(server.listen());
    dispatcher.Bind(&comm);
    QVERIFY(server.connectClient(comm));
    // Registered once for the whole run. The handler looks at refuseEntry at each request, so a
    // test switches the refusal on by setting the flag before it opens a room. The answer carries
    // the route of the request, which leads it back to the window that asked.
    server.onRequest(5, 8, [this](TestConnection& c, const RecordedFrame& f) {
        if (refuseEntry)
            c.sendFrame(f.url.Route, 5, 8, 0, "|405|x|");
    });
}

void TestRoomWindows::init()
{
    m_state.Fresh();
    m_state.ProgramDir = dir.path() + QLatin1Char('/');
    // The directory is shared by the tests of a run, so a User.ini written by a placement test
    // would otherwise move the windows of later ones.
    QFile::remove(MemberSettings::UserIniPath(m_state.ProgramDir));
    SiteName = "quibeng";
    m_state.MyInfo.UserId = "kim";
    m_state.LoggedIn = true;
    fakes = std::make_unique<FakeServices>(m_state);
    lobby = std::make_unique<TfrmWaitRoom>(m_state);
    Services::Install(lobby.get());
    // One hook serves games, chat and lectures alike. It lists each window it makes, which is how
    // open() finds out whether one was created.
    auto make = [this](const RoomOpening& r) -> RoomWindow* {
        auto* w = new FakeRoomWindow(m_state, r);
        w->registerAs = r.room;
        windows << w;
        return w;
    };
    fakes->game.make = make;
    fakes->community.make = make;
    fakes->review.make = make;
    windows.clear();
    refuseEntry = false;
    // The frames of the test before are all in before they are cleared.
    sent(0);
    server.clearFrames();
    Effects().clear();
}

void TestRoomWindows::cleanup()
{
    // The windows go first, while the lobby and the services they work with still exist.
    for (const auto& w : std::as_const(windows))
        delete w.data();
    lobby.reset();
    fakes.reset();
}

// processEvents does not carry out deferred deletions by itself, so these are sent explicitly.
// Without this step a closed window would still be there when a test checks that it is gone.
void TestRoomWindows::settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

FakeRoomWindow* TestRoomWindows::open(const RoomOpening& r)
{
    // The openers' own result is not used: a refused room shows as a list that has not grown, and
    // the answer is then null.
    const qsizetype before = windows.size();
    // A type shorter than three characters gives a null character and so falls through to the game
    // room.
    const QChar type = r.roomType.size() > 2 ? r.roomType.at(2) : QChar();
    if (type == '9')
        RoomWindows::OpenChatRoom(m_state, r);
    else if (type == 'r')
        RoomWindows::OpenVoiceLectureRoom(m_state, r);
    else
        RoomWindows::OpenGameRoom(m_state, r);
    return windows.size() > before ? windows.last().data() : nullptr;
}

QList<TRRUrl> TestRoomWindows::sent(qint32 minor)
{
    // Every frame in flight has arrived once a keep-alive sent after them has.
    const qsizetype marker = server.frames().size();
    comm.Send(Frame::Build(0, 0, 3, 1, "|"));
    const bool arrived = QTest::qWaitFor(
        [&] {
            const QList<RecordedFrame>& frames = server.frames();
            for (qsizetype i = marker; i < frames.size(); ++i)
                if (frames.at(i).url.Major == 0 && frames.at(i).url.Minor == 3)
                    return true;
            return false;
        },
        60000);
    // A timeout does not stop the test, so after this warning the frames returned may be
    // incomplete.
    if (!arrived)
        qWarning("the keep-alive sent after the frames in flight never arrived");
    QList<TRRUrl> out;
    // Returns the frames since the last clearFrames(), not just those since the last call, so
    // callers compare with an earlier count. Minor 0 in init is used for the waiting alone.
    for (const RecordedFrame& f : server.frames())
        if (f.url.Major == 5 && f.url.Minor == minor)
            out << f.url;
    return out;
}

void TestRoomWindows::playerClosesWatchedRooms()
{
    FakeRoomWindow* a = open(Room(5));
    FakeRoomWindow* b = open(Room(6));
    QVERIFY(a && b);
    QCOMPARE(m_state.RoomInfo.Count, 2);
    QCOMPARE(lobby->btnView1->text(), ButtonText(5));
    QCOMPARE(lobby->btnView2->text(), ButtonText(6));

    // Entering as a player closes the rooms being watched. Their close counts are read before
    // events are processed again, while both windows still exist.
    FakeRoomWindow* played = open(Room(7, 1));
    QVERIFY(played);
    QCOMPARE(a->closes, 1);
    QCOMPARE(b->closes, 1);
    QCOMPARE(m_state.RoomInfo.Count, 1);
    // The table counts from 1, and the new room takes the first place because the two watched
    // rooms have already left it.
    QCOMPARE(m_state.RoomInfo.RoomNo[1], 7);
    QCOMPARE(m_state.RoomInfo.Seat[1], 1);
    QCOMPARE(m_state.RoomInfo.Handle[1], Windows().HandleOf(played));
    // The freed buttons are taken again from the first.
    QCOMPARE(lobby->btnView1->text(), ButtonText(7));
    QCOMPARE(TfrmWaitRoom::Tag(lobby->btnView2), 0);

    QStringList leaves;
    for (const TRRUrl& u : sent(9))
        leaves << QString::fromUtf8(u.Body);
    QCOMPARE(leaves, (QStringList{"|1|5|", "|1|6|"}));
    const QList<TRRUrl> entries = sent(8);
    QCOMPARE(entries.size(), 3);
    // The request travels with the handle of its window as route. The first two entries belong to
    // the watched rooms 5 and 6.
    QCOMPARE(entries.last().Route, Windows().HandleOf(played));
    QCOMPARE(entries.last().Body, QByteArray("|1|7||"));
    // Closed windows are deleted later, not at once, so the deletion must be carried out before
    // the pointers are checked.
    settle();
    QVERIFY(windows[0].isNull() && windows[1].isNull());
    QVERIFY(played->isVisible() && played->rowsHidden);
    QCOMPARE(played->kind, 2);
}

void TestRoomWindows::watchLimit_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<int>("allowed");
    // Two watched rooms are allowed here and ten in the operator edition; the test opens that many
    // and then tries one more.
    QTest::newRow("ordinary edition") << "quibeng" << 2;
    QTest::newRow("operator edition") << "admin" << 10;
}

void TestRoomWindows::watchLimit()
{
    QFETCH(QString, site);
    QFETCH(int, allowed);
    SiteName = site;
    for (int room = 1; room <= allowed; ++room)
        QVERIFY(open(Room(room)));
    // Removes what the allowed rooms recorded, so the message box must be the single effect of the
    // refused one.
    Effects().clear();
    QVERIFY(!open(Room(allowed + 1)));
    QCOMPARE(Effects(), (QStringList{"box 3/1/0,0/3s:" + MessageText2(28)}));
    QCOMPARE(m_state.RoomInfo.Count, allowed);
}

void TestRoomWindows::fourthWindowHasNoButton()
{
    // The ordinary edition stops at two watched rooms, so four windows need this one.
    SiteName = "admin";
    QList<FakeRoomWindow*> open4;
    for (int room = 1; room <= 4; ++room)
        open4 << open(Room(room));
    const QList<QPushButton*> buttons{lobby->btnView1, lobby->btnView2, lobby->btnView3};
    // A button's tag holds the handle of its window, and 0 means the button is free.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(TfrmWaitRoom::Tag(buttons[i]), Windows().HandleOf(open4[i]));
    open4[1]->close();
    QCOMPARE(TfrmWaitRoom::Tag(lobby->btnView2), 0);
    QCOMPARE(lobby->btnView2->text(), MessageText(1035));
    // The fourth window keeps no button even now; the next one takes it.
    QVERIFY(open(Room(5)));
    QCOMPARE(lobby->btnView2->text(), ButtonText(5));
}

void TestRoomWindows::buttonRestoresItsWindow()
{
    FakeRoomWindow* w = open(Room(5));
    // Entering the room has recorded effects of its own; just the effect of the click is wanted.
    Effects().clear();
    lobby->btnView1->click();
    QCOMPARE(Effects(), QStringList{"room5<-911:WindowNormal"});
    Q_UNUSED(w);
}

void TestRoomWindows::placementAndCaption_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    // The captions are made while the table is built, before init has run for a row, so the site
    // must be set here too.
    SiteName = "quibbaduk";
    QTest::newRow("game room from User.ini")
        << "002000"
        << "[ROOMWINDOW]\r\nLEFT=10\r\nTOP=20\r\nWIDTH=900\r\nHEIGHT=700\r\n"
        << QRect(10, 20, 900, 700) << Caption(1426);
    // LEFT=800 is too far right and the window goes to 800,600. TOP=20 is then dropped as well, so
    // both coordinates change together while the size is kept.
    QTest::newRow("game room far right")
        << "002000"
        << "[ROOMWINDOW]\r\nLEFT=800\r\nTOP=20\r\nWIDTH=900\r\nHEIGHT=700\r\n"
        << QRect(800, 600, 900, 700) << Caption(1426);
    // A chat room does not read the section of the game rooms: LEFT=10 has no effect and the
    // defaults 0,0 and 1024 by 740 apply.
    QTest::newRow("chat room with the defaults") << "009000"
                                                 << "[ROOMWINDOW]\r\nLEFT=10\r\n"
                                                 << QRect(0, 0, 1024, 740) << Caption(1426);
    // The missing keys take their defaults, so the size is 1024 by 740 while LEFT=1200 leads to
    // 800,600.
    QTest::newRow("chat room far right") << "009000"
                                         << "[CHATWINDOW]\r\nLEFT=1200\r\n"
                                         << QRect(800, 600, 1024, 740) << Caption(1426);
    QTest::newRow("lecture room ignores User.ini")
        << "00r000"
        << "[CHATWINDOW]\r\nLEFT=10\r\n"
        << QRect(0, 0, 1024, 740) << QString::fromUtf8("7번 강의실(title)");
}

void TestRoomWindows::placementAndCaption()
{
    QFETCH(QString, type);
    QFETCH(QString, ini);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    SiteName = "quibbaduk";
    // The file must be written and closed before the room is opened, since the opener reads the
    // position from it.
    QFile file(MemberSettings::UserIniPath(m_state.ProgramDir));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ini.toLatin1());
    file.close();
    FakeRoomWindow* w = open(Room(7, 0, type));
    QVERIFY(w);
    QCOMPARE(QRect(w->pos(), w->size()), geometry);
    QCOMPARE(w->windowTitle(), caption);
}

void TestRoomWindows::observationSlotWinsOverTheTable()
{
    FakeRoomWindow* w = open(Room(12));
    RecordingWindow observation("C");
    fakes->review.observation = observation.handle;
    fakes->review.observationOpen = true;
    // The observation slot is used when its channel equals the hall of the frame, 1, and one of
    // its rooms is 12. The room sits at index 3 to show that more than the first place is
    // searched.
    m_state.ViewBadukRoom.Channel = 1;
    m_state.ViewBadukRoom.RoomNo[3] = 12;
    Effects().clear();
    dispatcher.RouteRoomFrame("|1|12|x|", 10);
    // With channel 2 the slot no longer fits a frame of hall 1, so the same room number now leads
    // to the room's own window.
    m_state.ViewBadukRoom.Channel = 2;
    dispatcher.RouteRoomFrame("|1|12|y|", 10);
    QCOMPARE(Effects(), (QStringList{"C<-10/0:|1|12|x|", "room12<-10:|1|12|y|"}));
    Q_UNUSED(w);
}

void TestRoomWindows::wrongPasswordClosesTheWindow()
{
    // Set before opening, because the handler checks it when the entry request comes in.
    refuseEntry = true;
    // A QPointer is needed because the window is closed and deleted by the server's answer, and
    // the next wait looks for exactly that.
    QPointer<FakeRoomWindow> w = open(Room(7));
    QVERIFY(w);
    QTRY_VERIFY(w.isNull());
    QVERIFY(Effects().contains("room7<-999:error"));
    QVERIFY(Effects().contains("box 3/1/0,0/3s:" + MessageText2(22)));
    QCOMPARE(m_state.RoomInfo.Count, 0);
    QCOMPARE(TfrmWaitRoom::Tag(lobby->btnView1), 0);
}

void TestRoomWindows::failedRegistrationClosesEveryWindowLater()
{
    // Four windows are needed, more than the ordinary edition allows.
    SiteName = "admin";
    for (int room = 1; room <= 3; ++room)
        open(Room(room));
    FakeRoomWindow* moved = open(Room(4));
    // The window takes the entry of a room the table does not hold.
    moved->registerAs = 40;
    // Delivers the member's own entry directly. The window tries to register room 40, which has no
    // place in the table, and so starts closing all windows from inside this call.
    moved->OnCopyData(8, 0, "|1|4|kim|");
    // Set after the closing, so it proves that the window outlived its own call. The deletion
    // comes with settle() below.
    QVERIFY(moved->handledEntry);
    QVERIFY(!m_state.LoggedIn);
    QCOMPARE(m_state.RoomInfo.Count, 0);
    settle();
    for (const auto& w : std::as_const(windows))
        QVERIFY(w.isNull());
}

void TestRoomWindows::refusals_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("setup"); // 1 lecture open, 2 table full, 3 room already watched
    QTest::addColumn<QStringList>("effects");
    // An empty list means a silent refusal: no window and no message.
    QTest::newRow("chat room off on site 4") << "quibeng"
                                             << "009000" << 0 << QStringList{};
    QTest::newRow("lecture room off on site 4") << "quibeng"
                                                << "00r000" << 0 << QStringList{};
    QTest::newRow("second lecture room")
        << "quibbaduk"
        << "00r000" << 1 << QStringList{"box 3/1/0,0/3s:" + MessageText2(346)};
    QTest::newRow("full table") << "quibbaduk"
                                << "002000" << 2
                                << QStringList{"box 3/1/0,0/3s:" + MessageText2(28)};
    QTest::newRow("room already watched") << "quibbaduk"
                                          << "002000" << 3 << QStringList{};
}

void TestRoomWindows::refusals()
{
    QFETCH(QString, site);
    QFETCH(QString, type);
    QFETCH(int, setup);
    QFETCH(QStringList, effects);
    SiteName = site;
    // Stands for an open lecture room when setup is 1. It must live until the end of the test, so
    // it is a named object and not a temporary.
    const KindWindow lecture(WindowKind::VoiceLecture, setup == 1);
    // The table is filled with rooms of hall 9, so room 7 of hall 1 is refused for lack of space
    // and not as already watched.
    if (setup == 2)
        for (int room = 1; room <= TRoomInfo::Capacity; ++room)
            m_state.RoomInfo.AppendRoomWindow(0, 9, room, true, QString());
    // Hall 1 and room 7 are what Room(7) asks for, so this entry makes it a room already watched.
    if (setup == 3)
        m_state.RoomInfo.AppendRoomWindow(0, 1, 7, false, QString());
    const int before = m_state.RoomInfo.Count;
    Effects().clear();
    QVERIFY(!open(Room(7, 0, type)));
    QCOMPARE(Effects(), effects);
    QCOMPARE(m_state.RoomInfo.Count, before);
    // A refusal must not leave the busy flag set, because nothing would be there to clear it.
    QVERIFY(!m_state.MatchBusy);
}

void TestRoomWindows::matchBusyKeepsItsEarlierValue_data()
{
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("shownInObservation");
    QTest::newRow("offer window open, room opened") << true << false;
    QTest::newRow("offer window open, room already shown") << true << true;
    QTest::newRow("no offer window, room opened") << false << false;
    QTest::newRow("no offer window, room already shown") << false << true;
}

void TestRoomWindows::matchBusyKeepsItsEarlierValue()
{
    QFETCH(bool, before);
    QFETCH(bool, shownInObservation);
    m_state.MatchBusy = before;
    RecordingWindow observation("C");
    fakes->review.observation = observation.handle;
    fakes->review.observationOpen = shownInObservation;
    // The slot names room 7 of hall 1 in each row; observationOpen alone decides whether the room
    // counts as already shown.
    m_state.ViewBadukRoom.Channel = 1;
    m_state.ViewBadukRoom.RoomNo[1] = 7;
    bool busyWhileCreating = false;
    // Replaces the hook from init to read the flag at the moment of creation. It holds references
    // to locals of this test, so it must not be called later; cleanup removes the services that
    // keep it.
    fakes->game.make = [&](const RoomOpening& r) -> RoomWindow* {
        busyWhileCreating = m_state.MatchBusy;
        auto* w = new FakeRoomWindow(m_state, r);
        windows << w;
        return w;
    };
    QCOMPARE(open(Room(7)) != nullptr, !shownInObservation);
    // While the window is being made the flag is true even if it was false before. When the room
    // is already shown the hook is never called and the local stays false.
    QCOMPARE(busyWhileCreating, !shownInObservation);
    // The earlier value comes back, not plain false: an offer window that had set the flag must
    // still find it set.
    QCOMPARE(m_state.MatchBusy, before);
}

void TestRoomWindows::lectureRoomEntersOnlyWhenRegistered()
{
    SiteName = "admin";
    for (int room = 1; room <= 3; ++room)
        open(Room(room));
    // sent() counts from the start of the test, so the requests of the three rooms are noted as
    // the base for the comparisons below.
    const int entries = int(sent(8).size());
    FakeRoomWindow* lecture = open(Room(9, 0, "00r000"));
    QVERIFY(lecture && lecture->isVisible());
    // The lecture window opens, but with three rooms in the table it gets no entry there and so
    // sends no request to enter.
    QCOMPARE(sent(8).size(), entries);
    QCOMPARE(m_state.RoomInfo.Count, 3);
    lecture->close();
    // Emptying the table is what lets the second lecture room register, and with it goes exactly
    // one more request.
    m_state.RoomInfo = TRoomInfo();
    FakeRoomWindow* second = open(Room(10, 0, "00r000"));
    QVERIFY(second);
    QCOMPARE(sent(8).size(), entries + 1);
    QCOMPARE(m_state.RoomInfo.Count, 1);
}

QTEST_MAIN(TestRoomWindows)
#include "tst_roomwindows.moc"
