/*
 * Runs two lecture windows, the lecturer's and a listener's, against one test server in a single
 * process, and checks what a click in one sends and what both then show. The members share one
 * ClientState, so a member's values must be in place before his window is used; click and
 * clickPoint see to that through Activate. A click goes out as a frame that the server records,
 * and the tests wait for the boards to follow. The test methods run in the order of their
 * declaration on the same two windows, starting from the room the one before left.
 */
#include "../TestClientState.h"
#include "../core/HallMembers.h"
#include "Catalogue.h"
#include "Codec.h"
#include "GameRooms.h"
#include "ReviewWindows.h"
#include "ScriptedLecturePlayer.h"
#include "TPlomarc.h"
#include "TfrmVoiceTeachRoom.h"
#include "engine/EngineHolder.h"
#include "model/LectureBoard.h"
#include "protocol/Builders.h"
#include "services/LobbyRoomList.h"
#include "services/RoomOpening.h"
#include "session/ClientState.h"
#include "windows/RoomWindows.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

namespace {

constexpr int kHall = 120;
constexpr int kRoom = 50;
constexpr int kBotRoom = 51;

struct LectureMember : HallMember
{
    // The members share the test's state, each with his values put in place
    // in turn; his games take their rooms' frames from his dispatcher.
    explicit LectureMember(ClientState& shared) : HallMember(shared)
    {
        game.Subscribe(dispatcher.Routes());
    }
    // The member's games and his lecture go through his own router, as the
    // client's go through its one.
    RoomRouter router;
    // The router and the engine stand before the services that are handed them, since members are
    // built in the order of declaration and destroyed in reverse.
    EngineHolder engine;
    GameRoomService game{state, router, engine};
    ReviewWindows lectures{state, nullptr, router};

    // Runs when the member steps back. His window loses its kind, so that a lookup by
    // WindowKind::VoiceLecture does not find it while the other member's window is in place.
    void SaveValues()
    {
        HallMember::SaveValues();
        Windows().SetKind(window(), WindowKind::Any);
    }
    // The counterpart of SaveValues: installs this member's lecture windows as the service in use
    // and gives his window its kind back. Without it a frame or a click could end up with the
    // other member's window.
    template <typename Game> void PutInPlace(Game& g)
    {
        HallMember::PutInPlace(g);
        Services::Install(&lectures);
        Windows().SetKind(window(), WindowKind::VoiceLecture);
    }
    TfrmVoiceTeachRoom* window() const { return lectures.VoiceLectureRoom(); }
};

void Activate(LectureMember& m)
{
    // Static, so that the next switch still knows whose values are in place and have to be saved
    // first.
    static LectureMember* active = nullptr;
    SwitchMember(active, m);
}

int Stones(const TPlomarc* board)
{
    return int(board->Shown().Position().History().size());
}

// The lobby's row of the bots' game, as its room list shows it.
LobbyRoomRow BotRow()
{
    // All 20 fields are made empty first, so that the assignments by index find their entries.
    // Field 0 is the room number, 51, which returns as the source room in the relay's frame.
    QStringList items(20);
    items[0] = QString::number(kBotRoom);
    items[3] = QStringLiteral("bot51w");
    items[5] = QStringLiteral("bot51b");
    items[7] = MessageText(1580);
    items[17] = QStringLiteral("001000");
    return {QString(), items, 0};
}

} // namespace

class TestLectureBoardRoom : public QObject
{
    Q_OBJECT
    // The state the members take turns in.
    TestClientState m_state;
private slots:
    void initTestCase();
    void ownBoardAndListenersClicks();
    void relayAndReferenceDiagram();
    void roomStateDecidesTheSeatsClicks();
    void cleanupTestCase();

private:
    TfrmVoiceTeachRoom* open(LectureMember& m);
    // The bodies of one code the member sent, in order.
    QStringList sent(const LectureMember& m, int minor) const;
    void click(LectureMember& m, QWidget* button);
    void clickPoint(LectureMember& m, TPlomarc* board, int row, int column);

    // The hall holds a pointer to the server and the members are connected to it, so
    // cleanupTestCase takes them down in reverse order.
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<HallServer> m_hall;
    std::unique_ptr<LectureMember> m_teacher, m_listener;
};

void TestLectureBoardRoom::initTestCase()
{
    m_server = std::make_unique<TestServer>();
    QVERIFY(m_server->listen());
    m_hall = std::make_unique<HallServer>(m_server.get());
    // Set before anyone joins: it is "teach" in this place who gets role 1 when his window opens,
    // and kim gets role 2.
    m_hall->room(kHall, kRoom).white = QStringLiteral("teach");
    m_teacher = JoinHall<LectureMember>(this, m_state, *m_server, *m_hall, QStringLiteral("teach"),
                                        Activate);
    m_listener =
        JoinHall<LectureMember>(this, m_state, *m_server, *m_hall, QStringLiteral("kim"), Activate);
    QVERIFY(m_teacher && m_listener);
    // Scripted player and music are installed before the windows open, so the lecture runs without
    // the real ones. The first call, Initialise, is told to answer 1.
    ScriptedLecturePlayer::Install();
    ScriptedLecturePlayer::NextResults() = {{LecturePlayer::Initialise, 1}};
    ScriptedLectureMusic::Install();

    TfrmVoiceTeachRoom* teacher = open(*m_teacher);
    QVERIFY(teacher);
    QTRY_COMPARE_WITH_TIMEOUT(teacher->Room().Role, 1, 10000);
    TfrmVoiceTeachRoom* listener = open(*m_listener);
    QVERIFY(listener);
    QTRY_COMPARE_WITH_TIMEOUT(listener->Room().Role, 2, 10000);
    QVERIFY(teacher->pnlTeachMenu->isVisible());
    QVERIFY(!listener->pnlTeachMenu->isVisible());
}

void TestLectureBoardRoom::cleanupTestCase()
{
    for (LectureMember* m : {m_teacher.get(), m_listener.get()}) {
        // A member can be missing here when initTestCase failed halfway.
        if (m && m->window()) {
            Activate(*m);
            // The QPointer turns null when the window is deleted, which may happen some time after
            // close(). Waiting for it keeps the window from outliving the member whose services it
            // uses.
            QPointer<TfrmVoiceTeachRoom> w = m->window();
            w->close();
            QTRY_VERIFY(!w);
        }
    }
    // The factories and the installed service go before the members, because Services still points
    // at the lecture windows inside one of them.
    LecturePlayer::SetFactory({});
    LectureMusic::SetFactory({});
    Services::Reset();
    SetDialogService(nullptr);
    m_teacher.reset();
    m_listener.reset();
    m_hall.reset();
    m_server.reset();
}

TfrmVoiceTeachRoom* TestLectureBoardRoom::open(LectureMember& m)
{
    // Must come first: the room is opened through the installed service, and that has to be this
    // member's for window() to find the result. The window is returned unchecked, as QVERIFY needs
    // a function without a return value.
    Activate(m);
    RoomOpening opening;
    opening.hall = kHall;
    opening.kind = 2;
    opening.room = kRoom;
    opening.title = QStringLiteral("Voice lecture");
    opening.roomType = QStringLiteral("00r000");
    RoomWindows::OpenVoiceLectureRoom(m_state, opening);
    if (m.window())
        m.window()->show();
    return m.window();
}

QStringList TestLectureBoardRoom::sent(const LectureMember& m, int minor) const
{
    // Reads what the server received and not what the window meant to send, so callers wait with
    // QTRY for a frame to arrive. A member the hall does not know gives an empty list.
    QStringList bodies;
    const HallClient* client = m_hall->client(m.id);
    if (!client)
        return bodies;
    for (const RecordedFrame& f : client->connection->frames())
        if (f.url.Minor == minor && f.url.Major == 5)
            bodies << Codec::Decode(f.url.Body);
    return bodies;
}

void TestLectureBoardRoom::click(LectureMember& m, QWidget* button)
{
    Activate(m);
    // A click on a hidden or disabled button would do nothing and the test would fail much later,
    // so the button is named here. A failure leaves this helper alone, and the calling test runs
    // on.
    QVERIFY2(button->isVisible() && button->isEnabled(), qPrintable(button->objectName()));
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestLectureBoardRoom::clickPoint(LectureMember& m, TPlomarc* board, int row, int column)
{
    Activate(m);
    // The row comes first here, while a frame names the column first: row 15, column 3 is [dp].
    QTest::mouseClick(board, Qt::LeftButton, {}, board->PointCentre(row, column));
}

void TestLectureBoardRoom::ownBoardAndListenersClicks()
{
    TfrmVoiceTeachRoom* teacher = m_teacher->window();
    TfrmVoiceTeachRoom* listener = m_listener->window();
    click(*m_teacher, teacher->fbtnTeachPlay);
    const QString newBoard =
        "|120|50|RE[W+R]|1200|3|30|6.5|0||pavo|pavo|131|KR|pavo1|pavo1|131|KR||";
    QTRY_COMPARE(sent(*m_teacher, 29), QStringList{newBoard});
    // State 8 arrives with the echo. Clicking before it would meet the state of the room as it was
    // opened.
    QTRY_COMPARE_WITH_TIMEOUT(listener->Room().Info.RoomState, 8, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(teacher->Room().Info.RoomState, 8, 10000);

    // Mode 10: the lecturer's click is a move that every board shows once it comes back.
    clickPoint(*m_teacher, teacher->bpnlMain, 3, 3);
    QTRY_COMPARE(sent(*m_teacher, 32), QStringList{"|120|50|B[dd]|BL[0]|"});
    QTRY_COMPARE_WITH_TIMEOUT(Stones(listener->bpnlMain), 1, 10000);
    QTRY_COMPARE(Stones(teacher->bpnlMain), 1);

    // A listener's click sends nothing, before or after the lecturer's next move.
    clickPoint(*m_listener, listener->bpnlMain, 15, 15);
    clickPoint(*m_teacher, teacher->bpnlMain, 15, 3);
    // Waiting for the lecturer's second stone gives a frame from the listener's click time to
    // reach the server before the lists are found empty.
    QTRY_COMPARE_WITH_TIMEOUT(Stones(listener->bpnlMain), 2, 10000);
    QVERIFY(sent(*m_listener, 32).isEmpty());
    QVERIFY(sent(*m_listener, 65).isEmpty());
    QVERIFY(!listener->ibtnNext->isEnabled());

    // A step back gives the focus back to the chat line; a right click puts a
    // coordinate into it, after what is typed.
    click(*m_teacher, teacher->ibtnPriv);
    // focusWidget() tells which child would have the focus, even when the window is not the active
    // one. With two windows on the screen hasFocus() would depend on which is in front.
    QCOMPARE(teacher->focusWidget(), teacher->edChat);
    Activate(*m_listener);
    listener->edChat->setText("look at ");
    QTest::mouseClick(listener->bpnlMain, Qt::RightButton, {},
                      listener->bpnlMain->PointCentre(3, 3));
    // Checks the typed text and the brackets and leaves the form of the coordinate open.
    QVERIFY2(listener->edChat->text().startsWith("look at (") &&
                 listener->edChat->text().endsWith(")"),
             qPrintable(listener->edChat->text()));
    QCOMPARE(listener->edChat->cursorPosition(), listener->edChat->text().size());
    listener->edChat->clear();

    // A new board again: both boards are empty once the echo and the header came,
    // and both members' move numbers are off.
    click(*m_teacher, teacher->fbtnOrder);
    click(*m_listener, listener->fbtnOrder);
    QVERIFY(teacher->fbtnOrder->isChecked() && listener->fbtnOrder->isChecked());
    click(*m_teacher, teacher->fbtnTeachPlay);
    // The lecturer's numbers go off with the click itself, so no wait is needed. The listener's go
    // off when the new board reaches him.
    QVERIFY(!teacher->fbtnOrder->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(!listener->fbtnOrder->isChecked(), 10000);
    QTRY_COMPARE(sent(*m_teacher, 29).size(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(Stones(listener->bpnlMain), 0, 10000);
    QTRY_COMPARE(Stones(teacher->bpnlMain), 0);
}

void TestLectureBoardRoom::relayAndReferenceDiagram()
{
    TfrmVoiceTeachRoom* teacher = m_teacher->window();
    TfrmVoiceTeachRoom* listener = m_listener->window();
    // The hall starts a game between bots in a room of its own, so the relay has live moves to
    // show.
    m_hall->runCommand(QStringLiteral("botgame"));
    m_teacher->lobby.roomRows = {BotRow()};
    Activate(*m_teacher);
    click(*m_teacher, teacher->fbtnTeachRead);
    QTRY_VERIFY(teacher->pnlRoomList->isVisible());
    QCOMPARE(teacher->lvRoomListView->model()->rowCount(), 1);
    teacher->lvRoomListView->selectRow(0);
    click(*m_teacher, teacher->ibtnRoomOK);
    // Source room 51 is the selected row's, and mode 1 starts the relay.
    QTRY_COMPARE(sent(*m_teacher, 79), QStringList{"|120|50|51|1|"});
    QVERIFY(!teacher->pnlRoomList->isVisible());

    // The listener follows the bots' game on both boards.
    QTRY_VERIFY_WITH_TIMEOUT(listener->chpnlBadukCopy->isVisible(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(listener->Room().LectureKind, 3, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(Stones(listener->bpnlMainCopy) >= 2, 10000);
    // Two stones could come from the record alone. More than this number proves that moves of the
    // running game arrive too.
    const int live = Stones(listener->bpnlMainCopy);
    QTRY_VERIFY_WITH_TIMEOUT(Stones(listener->bpnlMainCopy) > live, 10000);
    // The game goes on while this is compared, so one board may be a move ahead for a moment. The
    // wait ends when both have the same count.
    QTRY_COMPARE_WITH_TIMEOUT(Stones(listener->bpnlMain), Stones(listener->bpnlMainCopy), 10000);

    // The reference diagram: its frame, then a stone of the lecturer on every board.
    QTRY_VERIFY(teacher->fbtnTeachView->isEnabled());
    click(*m_teacher, teacher->fbtnTeachView);
    QTRY_COMPARE(sent(*m_teacher, 79).last(), QStringLiteral("|120|50|0|3|"));
    QTRY_COMPARE_WITH_TIMEOUT(teacher->Room().BoardMode, 31, 10000);
    clickPoint(*m_teacher, teacher->bpnlMain, 9, 9);
    QTRY_COMPARE(sent(*m_teacher, 65).size(), 1);
    // Row 9, column 9 is [jj]. The colour is left open because the number of moves the bots have
    // made by now is not fixed.
    QVERIFY(sent(*m_teacher, 65).first().endsWith(QLatin1String("[jj]|")));
    QTRY_COMPARE_WITH_TIMEOUT(listener->bpnlMain->Marks().Variations().size(), std::size_t(1),
                              10000);
}

void TestLectureBoardRoom::roomStateDecidesTheSeatsClicks()
{
    TfrmVoiceTeachRoom* teacher = m_teacher->window();
    QCOMPARE(teacher->Room().Info.OwnRole, 2);
    Activate(*m_teacher);
    // An entry announces the room's state; the room state that follows sets the board.
    const auto roomIn = [&](int state) {
        QStringList entry(21);
        entry[0] = QString::number(kHall);
        entry[1] = QString::number(kRoom);
        entry[2] = entry[3] = QStringLiteral("ghost");
        entry[5] = QStringLiteral("18");
        entry[7] = QStringLiteral("2");
        entry[10] = QStringLiteral("KR");
        entry[14] = QString::number(state);
        entry[15] = QStringLiteral("2");
        teacher->OnCopyData(8, 0, Codec::Encode(QLatin1Char('|') + entry.join('|') + '|'));
        QStringList roomState{
            QString::number(kHall), QString::number(kRoom), "0", "N", "13", "00r000", "teach"};
        for (int i = 0; i < 8; ++i)
            roomState << QString();
        roomState << "Voice lecture"
                  << "0"
                  << "0"
                  << "0"
                  << "0"
                  << "0";
        teacher->OnCopyData(22, 0, Codec::Encode(QLatin1Char('|') + roomState.join('|') + '|'));
        QCOMPARE(teacher->Room().Info.RoomState, state);
    };
    // Earlier tests left frames of both codes on this connection, so the numbers before the click
    // are what the later ones are compared with.
    const int moves = int(sent(*m_teacher, 32).size());
    const int stones = int(sent(*m_teacher, 65).size());

    // After a review the seat's clicks send nothing.
    roomIn(5);
    // Bit 0x1000 is masked out, so the check holds whether or not it is set. What remains is 1,
    // the mode after a review.
    QCOMPARE(teacher->bpnlMain->GameMode() & ~0x1000, 1);
    clickPoint(*m_teacher, teacher->bpnlMain, 16, 16);
    // A keep-alive behind the click: once it is in, a move would be too.
    const auto keepAlives = [&] {
        int n = 0;
        for (const RecordedFrame& f : m_hall->client(m_teacher->id)->connection->frames())
            n += f.url.Major == 0 && f.url.Minor == 3;
        return n;
    };
    // Counted first, since other keep-alives may have gone out before. The frames of one
    // connection arrive in order, so a new one proves that the click before it sent nothing, which
    // a plain wait could not.
    const int before = keepAlives();
    SendKeepAlive(0);
    QTRY_VERIFY_WITH_TIMEOUT(keepAlives() > before, 10000);
    QCOMPARE(int(sent(*m_teacher, 32).size()), moves);
    QCOMPARE(int(sent(*m_teacher, 65).size()), stones);

    // In a review the board navigates, with the move numbers off.
    click(*m_teacher, teacher->fbtnOrder);
    QVERIFY(teacher->fbtnOrder->isChecked());
    roomIn(7);
    QCOMPARE(teacher->bpnlMain->GameMode(), 2048);
    QVERIFY(!teacher->fbtnOrder->isChecked());
}

// Real windows need a full application with a display platform, unlike a test of the board alone.
QTEST_MAIN(TestLectureBoardRoom)
#include "tst_lectureboardroom.moc"
