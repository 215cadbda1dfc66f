/*
 * Drives the waiting-room window through real mouse clicks, delivered server pages and hall
 * messages, then checks what the member sees, which frames reach a local test server and what his
 * settings file holds. Server data takes two ways in: some is passed decoded to the hall logic,
 * some goes encoded through the window registry to the lobby. The helpers build hall records, read
 * a list column and click a header. The tests share one connection and one temporary directory, so
 * frames, recorded effects and the settings file are reset before a test starts.
 */
#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "../core/MemberTestRun.h"
#include "Catalogue.h"
#include "Codec.h"
#include "IniFile.h"
#include "LobbyHalls.h"
#include "LobbyIcons.h"
#include "LobbyRecords.h"
#include "Sites.h"
#include "TestServer.h"
#include "TfrmSelectGrade.h"
#include "TfrmWaitRoom.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/VoiceChat.h"
#include "model/GradeRange.h"
#include "model/RoomListModel.h"
#include "model/UserListModel.h"
#include "net/Frame.h"
#include "net/TComm.h"
#include "protocol/Protocol.h"
#include "records/ChatText.h"
#include "records/HallRights.h"
#include "records/MenuInfo.h"
#include "records/RoomTable.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "system/SystemHelpers.h"
#include "windows/ChatLines.h"
#include "windows/ChatListView.h"
#include "windows/WebPageView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Builds one hall record with its fields closed by '|', so that records can be joined without a
// separator. An empty status still leaves its field in place: Hall(31, 2, "Free-ThirtyOne", 0, "")
// gives "31||2|1|Free-ThirtyOne||A|0||".
QString Hall(int number, int kind, const QString& title, int isDefault, const QString& status)
{
    return QStringLiteral("%1||%2|1|%3||A|%4|%5|")
        .arg(number)
        .arg(kind)
        .arg(title)
        .arg(isDefault)
        .arg(status);
}

// Hall 20 is the default; 21 is open with a one-character status, 30 is
// closed and 31 has no status at all.
QString HallList()
{
    const QStringList halls{
        Hall(20, 2, "Free-Twenty", 1, "11111"), Hall(21, 2, "Free-TwentyOne", 0, "1"),
        Hall(30, 2, "Free-Thirty", 0, "0-closed"), Hall(31, 2, "Free-ThirtyOne", 0, "")};
    // The list opens with its record count, here "|4|", and the records follow directly because
    // they carry their own closing bars.
    return QStringLiteral("|%1|").arg(halls.size()) + halls.join(QString());
}

// Reads the display text of a column in the model's current row order, so the result shows both
// sorting and filtering. Tests that don't care about order sort the result themselves.
QStringList Column(const QTableView* list, int column)
{
    QStringList out;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        out << list->model()->index(row, column).data().toString();
    return out;
}

// Clicks the middle of a section, since a press near a section's edge would start a resize instead
// of a sort. The event goes to the header's viewport, which is the widget that receives mouse
// input in an item view.
void ClickHeader(QTableView* list, int section)
{
    QHeaderView* header = list->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// Returns the raw bytes, line ends included, for a byte-for-byte comparison. A file that can't be
// opened gives an empty array, the same as an empty file.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test calls init() and cleanup() around a test function and again around each of its data
// rows, so a row starts with a new window. The connection from initTestCase() is kept for the
// whole run.
class TestWaitRoom : public QObject
{
    Q_OBJECT

    TestClientState m_state;
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void hallChanges_data();
    void hallChanges();
    void hallRights_data();
    void hallRights();
    void hallMenuIconsAreClamped();
    void pagesShowRowsWithIcons();
    void columnClickSorts_data();
    void columnClickSorts();
    void roomColumnsSortOnlyWhenAllRoomsShow();
    void userFilterThroughTheWindowSurvivesARestart();
    void roomStrengthMenu();
    void gradeDialog_data();
    void gradeDialog();
    void notices_data();
    void notices();
    void endedRoomForgetsItsAnalysisUses();
    void voiceLevelsMoveTheGauges();
    void ownRowKeepsTheStatusSilent();
    void stepsOfTheObservationRoom();

private:
    QStringList sent();
    void enterDefaultHall();
    // The path depends on ProgramDir and the user id, so it is right only once init() has set
    // both.
    QString memberFile() const
    {
        return MemberSettings::MemberFilePath(m_state.ProgramDir, m_state.MyInfo.UserId);
    }

    // Members are destroyed in reverse order. The state is declared before all of these, so it
    // outlives the dispatcher, halls, fakes and lobby that are built on it.
    TestServer server;
    TComm comm;
    Dispatcher dispatcher{m_state};
    LobbyHalls m_halls{m_state};
    QTemporaryDir dir;
    std::unique_ptr<FakeServices> fakes;
    std::unique_ptr<TfrmWaitRoom> lobby;
};

void TestWaitRoom::initTestCase()
{
    QVERIFY(server.listen());
    // The dispatcher is bound and the hall routes are subscribed before the client connects, so
    // they are in place for the first frame.
    dispatcher.Bind(&comm);
    m_halls.Subscribe(dispatcher.Routes());
    QVERIFY(server.connectClient(comm));
    QVERIFY(dir.isValid());
}

void TestWaitRoom::init()
{
    // Fresh() has to come before the values below, which it would otherwise reset.
    m_state.Fresh();
    m_state.ProgramDir = dir.path() + QLatin1Char('/');
    SiteName = "quibbaduk";
    m_state.MyInfo.UserId = "kim";
    m_state.MyInfo.GradeCode = 35; // amateur 3-dan, position 13
    // The directory serves the whole run, so a filter saved by an earlier test would be read back
    // here if its file stayed.
    QFile::remove(memberFile());
    fakes = std::make_unique<FakeServices>(m_state);
    lobby = std::make_unique<TfrmWaitRoom>(m_state);
    lobby->resize(1000, 700);
    lobby->show();
    // The later tests click by position and look at drawn pixels, which needs a window that is
    // really on screen with its layout done.
    QVERIFY(QTest::qWaitForWindowExposed(lobby.get()));
    Services::Install(lobby.get());
    Services::Install(&m_halls);
    // Frames and effects caused by the set-up are thrown away, so that a test sees only its own.
    sent();
    Effects().clear();
}

void TestWaitRoom::cleanup()
{
    // The window goes before the fake services, the reverse of the order in which init() made
    // them.
    lobby.reset();
    fakes.reset();
}

// Returns the frames received since the last call as "major/minor:body" and empties the server's
// record. It sends an extra frame of its own and waits for the count to rise, so a test expecting
// silence doesn't have to sleep for a fixed time.
QStringList TestWaitRoom::sent()
{
    const qsizetype marker = server.frames().size();
    comm.Send(Frame::Build(0, 0, 3, 1, "|"));
    server.waitForFrames(int(marker) + 1);
    QStringList out;
    for (const RecordedFrame& f : server.frames())
        if (f.url.Major != 0)
            out << QStringLiteral("%1/%2:%3").arg(f.url.Major).arg(f.url.Minor).arg(f.url.Body);
    server.clearFrames();
    return out;
}

// Handing over the hall list is enough to enter hall 20, because its record is marked as the
// default. The frames and effects of that entry are dropped, so what a test checks afterwards
// begins inside the hall.
void TestWaitRoom::enterDefaultHall()
{
    m_halls.HandleHallList(HallList());
    QCOMPARE(lobby->CurrentHall(), 20);
    sent();
    Effects().clear();
}

void TestWaitRoom::hallChanges_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<QStringList>("effects");
    QTest::addColumn<int>("hall");
    const QString closed = "box 3/1/0,0/3s:" + MessageText2(15);
    QTest::newRow("the current hall sends nothing") << 0 << QStringList{} << QStringList{} << 20;
    // The order matters as much as the content: hall 20 is left before hall 21 is entered. The
    // bodies of 3/3 and 3/1 carry the hall number plus 500, so 20 gives 520 and 21 gives 521.
    QTest::newRow("another hall leaves, then enters")
        << 1 << QStringList{"5/5:|20|", "5/2:|20|", "3/3:|520|", "3/1:|521|", "5/1:|21|"}
        << QStringList{"main.ShowScreenPanel 0", "main.ShowScreenPanel 2"} << 21;
    QTest::newRow("a closed hall") << 2 << QStringList{} << QStringList{closed} << 20;
    // An empty status refuses entry just as a leading '0' does, with the same message box and no
    // frame sent.
    QTest::newRow("a hall without a status") << 3 << QStringList{} << QStringList{closed} << 20;
}

void TestWaitRoom::hallChanges()
{
    QFETCH(int, row);
    QFETCH(QStringList, frames);
    QFETCH(QStringList, effects);
    QFETCH(int, hall);
    enterDefaultHall();
    QTreeWidget* menu = lobby->lvMenu1;
    QTreeWidgetItem* item = menu->topLevelItem(row);
    QVERIFY(item);
    const QPoint at = menu->visualItemRect(item).center();
    QTest::mouseClick(menu->viewport(), Qt::LeftButton, {}, at);
    // A plain click comes before the double click, as from a real mouse. The expected frames
    // appear once, so the two together must cause a single hall change.
    QTest::mouseDClick(menu->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(sent(), frames);
    QCOMPARE(Effects(), effects);
    QCOMPARE(lobby->CurrentHall(), hall);
    // After a refusal the title must still name hall 20; a window that changed its title before
    // checking the status would fail here.
    QCOMPARE(lobby->lbTitle->text(), m_state.MenuInfo.HallName(hall));
}

void TestWaitRoom::hallRights_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("right");
    QTest::addColumn<bool>("closed");
    // A status shorter than the position asked for leaves that right open: "1" has no character
    // for playing or observing, so neither is closed. Only a '0' that is present closes a right.
    QTest::newRow("one character: playing open") << "1" << int(PlayingRight) << false;
    QTest::newRow("one character: observing open") << "1" << int(ObservingRight) << false;
    QTest::newRow("playing closed") << "10111" << int(PlayingRight) << true;
    QTest::newRow("observing closed") << "11110" << int(ObservingRight) << true;
    QTest::newRow("empty status: chat open") << "" << int(LobbyChatRight) << false;
    QTest::newRow("entry closed") << "0" << int(EntryRight) << true;
}

void TestWaitRoom::hallRights()
{
    QFETCH(QString, status);
    QFETCH(int, right);
    QFETCH(bool, closed);
    QCOMPARE(IsHallRightClosed(status, HallRight(right)), closed);
    // The hall as a whole follows another rule than its rights. With an empty status the hall
    // counts as closed, although the row above finds its chat right open.
    QCOMPARE(IsHallClosed(status), status.isEmpty() || status.startsWith('0'));
}

void TestWaitRoom::hallMenuIconsAreClamped()
{
    lobby->AddHall(5, 99, 1, "Odd", "A");
    lobby->AddHall(6, -4, 1, "Odder", "A");
    lobby->AddHall(7, 3, 1, "Plain", "A");
    // The icon index is the kind less one, held between 0 and the last icon. Kind 99 becomes
    // kHallIconCount - 1, kind -4 becomes 0 and kind 3 becomes 2.
    const QList<int> expected{LobbyIcons::kHallIconCount - 1, 0, 2};
    for (int i = 0; i < 3; ++i) {
        const QTreeWidgetItem* item = lobby->lvMenu1->topLevelItem(i);
        QCOMPARE(item->data(0, Qt::UserRole).toInt(), expected[i]);
        QVERIFY(!item->icon(0).isNull());
    }
}

void TestWaitRoom::pagesShowRowsWithIcons()
{
    enterDefaultHall();
    QStringList users;
    for (int i = 0; i < 50; ++i)
        users << UserFields{.id = QStringLiteral("u%1").arg(i, 2, 10, QLatin1Char('0'))}.record();
    // This is page 1 of 2 with 50 rows. The second page must add its 4 rows rather than replace
    // the first, which makes 54.
    m_halls.HandleLobbyUserList(Page(1, 2, users));
    m_halls.HandleLobbyUserList(
        Page(2, 2,
             {UserFields{.id = "kim", .grade = 35}.record(),
              UserFields{.id = "pro", .grade = 13, .type = 4, .status = "No-"}.record(),
              UserFields{.id = "away", .status = "No-gone fishing"}.record(),
              UserFields{.id = "nick", .nick = "Sunny", .key = "jp"}.record()}));
    QTableView* userList = lobby->lvUserList;
    QCOMPARE(userList->model()->rowCount(), 54);
    // Oneself, then the professional, then by grade.
    QCOMPARE(Column(userList, 2).mid(0, 2), (QStringList{"kim", "pro"}));
    // Column 2 prefers the nickname: the user with id "nick" is found there as "Sunny", while
    // users without one appear by id.
    QVERIFY(Column(userList, 2).contains("Sunny"));
    // The counts follow the lists a few times a second.
    const QString lbUserCntText = MessageText(1575, {"54"});
    QTRY_COMPARE(lobby->lbUserCnt->text(), lbUserCntText);
    const int away = int(Column(userList, 2).indexOf("away"));
    // The leading "No-" of a status is not shown, so "No-gone fishing" reads "gone fishing".
    QCOMPARE(userList->model()->index(away, 8).data().toString(), QStringLiteral("gone fishing"));
    QCOMPARE(userList->model()->index(away, 0).data(UserListModel::IconIndexRole).toInt(), 9);
    QCOMPARE(userList->model()->index(1, 0).data(Qt::ForegroundRole).value<QColor>(),
             QColor(128, 64, 0));

    RoomFields locked{.number = 9, .lock = 2};
    RoomFields bet{.number = 8, .code = "007000"};
    RoomFields empty{.number = 7, .code = ""};
    const QByteArray page =
        Codec::Encode(Page(1, 1, {locked.record(), bet.record(), empty.record()}));
    // Room pages enter as encoded bytes through the window registry, so this path covers the
    // lobby's decoding too, unlike the user pages above.
    Windows().Deliver(lobby->LobbyWindow(), Incoming::Room::RoomList, 0, page);
    QTableView* roomList = lobby->lvRoomList;
    QCOMPARE(roomList->model()->rowCount(), 3);
    // Rows are looked up by room number, so the checks don't depend on how the list orders its
    // rooms.
    const QStringList numbers = Column(roomList, 1);
    const int lockedRow = int(numbers.indexOf("9"));
    const int emptyRow = int(numbers.indexOf("7"));
    QCOMPARE(roomList->model()->index(emptyRow, 2).data().toString(), QString());
    // An empty room code comes out as six blanks, the length of a full code such as "007000".
    QCOMPARE(lobby->RoomList().columnText(emptyRow, 19), QStringLiteral("      "));

    // What the list draws: the lock picture in the locked room's icon cell,
    // nothing in the icon cell of the plain room.
    QApplication::processEvents();
    const QImage shown = roomList->viewport()->grab().toImage();
    // Counts the pixels of a row's icon cell that differ from one sampled just inside its top left
    // corner. The sample has to be plain background, so a picture reaching into that corner would
    // upset the count.
    const auto drawnIn = [&](int row) {
        const QRect cell = roomList->visualRect(roomList->model()->index(row, 0));
        const QRgb background = shown.pixel(cell.left() + 1, cell.top() + 1);
        int differing = 0;
        for (int x = cell.left(); x <= cell.right(); ++x)
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                differing += shown.pixel(x, y) != background;
        return differing;
    };
    // A threshold of more than 10 pixels shows that a picture is there without tying the test to
    // its exact drawing. The plain cell must match its background completely.
    QVERIFY(drawnIn(lockedRow) > 10);
    QCOMPARE(drawnIn(emptyRow), 0);
    // The counts follow the lists a few times a second.
    const QString lbRoomUserText = MessageText(1576, {"3", "0"});
    QTRY_COMPARE(lobby->lbRoomUser->text(), lbRoomUserText);
}

void TestWaitRoom::columnClickSorts_data()
{
    QTest::addColumn<bool>("rooms");
    QTest::addColumn<int>("section");
    QTest::addColumn<QList<QStringList>>("orders"); // the key column after each click
    QTest::newRow("room numbers up, then down")
        << true << 1 << QList<QStringList>{{"1", "2", "3"}, {"3", "2", "1"}};
    QTest::newRow("room titles up, then down")
        << true << 11 << QList<QStringList>{{"a", "b", "c"}, {"c", "b", "a"}};
    // Kim has the fewest wins, 1, so his first place in the rising order proves little. The
    // falling order shows the rule: he stays ahead of u3 with 9, u1 with 5 and u2 with 2.
    QTest::newRow("wins, oneself always first")
        << false << 4 << QList<QStringList>{{"kim", "u2", "u1", "u3"}, {"kim", "u3", "u1", "u2"}};
}

void TestWaitRoom::columnClickSorts()
{
    QFETCH(bool, rooms);
    QFETCH(int, section);
    QFETCH(QList<QStringList>, orders);
    enterDefaultHall();
    QTableView* list = rooms ? lobby->lvRoomList : lobby->lvUserList;
    if (rooms) {
        const QByteArray page =
            Codec::Encode(Page(1, 1,
                               {RoomFields{.number = 2, .title = "c"}.record(),
                                RoomFields{.number = 3, .title = "a"}.record(),
                                RoomFields{.number = 1, .title = "b"}.record()}));
        Windows().Deliver(lobby->LobbyWindow(), Incoming::Room::RoomList, 0, page);
    } else {
        m_halls.HandleLobbyUserList(Page(1, 1,
                                         {UserFields{.id = "u1", .wins = 5}.record(),
                                          UserFields{.id = "kim", .wins = 1}.record(),
                                          UserFields{.id = "u2", .wins = 2}.record(),
                                          UserFields{.id = "u3", .wins = 9}.record()}));
    }
    // The column read back is not always the one clicked. A click on the wins column is checked
    // through the names in column 2, and only the title sort reads its own column.
    const int keyColumn = rooms && section == 11 ? 11 : (rooms ? 1 : 2);
    for (const QStringList& order : orders) {
        ClickHeader(list, section);
        QCOMPARE(Column(list, keyColumn), order);
    }
}

void TestWaitRoom::roomColumnsSortOnlyWhenAllRoomsShow()
{
    enterDefaultHall();
    const QByteArray page = Codec::Encode(
        Page(1, 1, {RoomFields{.number = 2}.record(), RoomFields{.number = 1}.record()}));
    Windows().Deliver(lobby->LobbyWindow(), Incoming::Room::RoomList, 0, page);
    lobby->pnlSeclct12->click(); // "Match": those rooms first, no column sorting
    QVERIFY(lobby->pnlSeclct12->isChecked());
    QVERIFY(!lobby->pnlSeclct10->isChecked());
    // The order is recorded after the "Match" button has done its own arranging, so the comparison
    // shows the effect of the header click alone.
    const QStringList before = Column(lobby->lvRoomList, 1);
    ClickHeader(lobby->lvRoomList, 1);
    QCOMPARE(Column(lobby->lvRoomList, 1), before);
}

void TestWaitRoom::userFilterThroughTheWindowSurvivesARestart()
{
    enterDefaultHall();
    const QStringList records{UserFields{.id = "strong", .grade = 33}.record(),
                              UserFields{.id = "weak", .grade = 36}.record(),
                              UserFields{.id = "kim", .grade = 35}.record(),
                              UserFields{.id = "운영자1", .grade = 70}.record(),
                              UserFields{.id = "pro", .grade = 55, .type = 4}.record()};
    m_halls.HandleLobbyUserList(Page(1, 1, records));
    QCOMPARE(lobby->lvUserList->model()->rowCount(), 5);

    lobby->pnlSeclct21->click(); // "Up": positions 0 to 12
    QVERIFY(lobby->pnlSeclct21->isChecked());
    QVERIFY(!lobby->pnlSeclct20->isChecked());
    QStringList shown = Column(lobby->lvUserList, 2);
    shown.sort();
    // Kim stands at position 13, just outside 0 to 12, yet his own row stays. Only "weak" drops
    // out, which leaves 4 of the 5 rows.
    QCOMPARE(shown, (QStringList{"kim", "pro", "strong", "운영자1"}));
    QCOMPARE(lobby->lbGrade2->text(), GradeRange::GetGradeRangeText(0, 12, CurrentSite()));
    // The counts follow the lists a few times a second.
    const QString lbUserCntText = MessageText(1575, {"4"});
    QTRY_COMPARE(lobby->lbUserCnt->text(), lbUserCntText);
    {
        IniFile ini(memberFile());
        QVERIFY(ini.load());
        // The defaults of 0 differ from the expected 2 and 12, so a key that was never written
        // fails the check.
        QCOMPARE(ini.readInt("WAITROOM", "USERGRADE", 0), 2);
        QCOMPARE(ini.readInt("WAITROOM", "ENDGRADE2", 0), 12);
    }

    // A new run: the same panel is lowered and the arriving page is filtered.
    Services::Withdraw(lobby.get());
    lobby = std::make_unique<TfrmWaitRoom>(m_state);
    Services::Install(lobby.get());
    m_halls.EnterHall(20, 2, 1);
    QVERIFY(lobby->pnlSeclct21->isChecked());
    m_halls.HandleLobbyUserList(Page(1, 1, records));
    QCOMPARE(lobby->lvUserList->model()->rowCount(), 4);
    QVERIFY(!Column(lobby->lvUserList, 2).contains("weak"));

    lobby->pnlSeclct20->click(); // "All" again
    QCOMPARE(lobby->lvUserList->model()->rowCount(), 5);
    QCOMPARE(lobby->lbGrade2->text(), MessageText(1570));
}

void TestWaitRoom::roomStrengthMenu()
{
    enterDefaultHall();
    const QByteArray page =
        Codec::Encode(Page(1, 1,
                           {RoomFields{.number = 1, .whiteGrade = 33, .blackGrade = 33}.record(),
                            RoomFields{.number = 2, .whiteGrade = 60, .blackGrade = 61}.record(),
                            RoomFields{.number = 3, .whiteGrade = 36, .blackGrade = 12}.record()}));
    Windows().Deliver(lobby->LobbyWindow(), Incoming::Room::RoomList, 0, page);
    lobby->pnlSeclct11->click();
    QVERIFY(lobby->pnlSeclct11->isChecked());
    // The button's click returns with its menu open. The menu is closed and the entry triggered
    // directly, so no popup is left holding the mouse during the checks.
    lobby->pmmuSelect11->close();
    lobby->pmmuSelect11_3->trigger(); // "Down": positions 14 to 45
    QVERIFY(lobby->pmmuSelect11_3->isChecked());
    QVERIFY(!lobby->pmmuSelect11_1->isChecked());
    QStringList shown = Column(lobby->lvRoomList, 1);
    shown.sort();
    // Room 1 goes because grade 33 lies below position 14; the range 9 to 12 in the grade dialog
    // test takes it in. Room 3 stays with its unequal pair, 36 and 12.
    QCOMPARE(shown, (QStringList{"2", "3"}));
    QCOMPARE(lobby->lbGrade1->text(), GradeRange::GetGradeRangeText(14, 45, CurrentSite()));
    // The counts follow the lists a few times a second.
    const QString lbRoomUserText = MessageText(1576, {"2", "0"});
    QTRY_COMPARE(lobby->lbRoomUser->text(), lbRoomUserText);
}

void TestWaitRoom::gradeDialog_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("cancel") << false;
    QTest::newRow("ok") << true;
}

void TestWaitRoom::gradeDialog()
{
    QFETCH(bool, ok);
    // A file as a member may have it: other sections, odd spacing and case,
    // a comment, CRLF line ends and no line end at the close.
    const QByteArray original = "; kept\r\n[USER]\r\nINVITE=1\r\n\r\n[waitroom]\r\n"
                                "startgrade1 = 3\r\nENDGRADE1=-1\r\nGRADE1=77\r\n[X]\r\nY=z";
    {
        QFile file(memberFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(original);
    }
    enterDefaultHall();
    m_halls.HandleLobbyUserList(Page(1, 1,
                                     {UserFields{.id = "strong", .grade = 33}.record(),
                                      UserFields{.id = "weak", .grade = 70}.record()}));
    int preselected = -1;
    // The timer is set before the click, because the click returns only after the modal dialog has
    // closed. The callback runs inside the dialog's own event loop. If no dialog is open,
    // preselected keeps -1 and the check below fails.
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<TfrmSelectGrade*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // No user range yet: both lists on the member's own grade.
        preselected =
            dialog->cbStartGrade->currentIndex() * 100 + dialog->cbEndGrade->currentIndex();
        if (ok) {
            dialog->cbStartGrade->setCurrentIndex(9);
            dialog->cbEndGrade->setCurrentIndex(12);
            dialog->ibtnOK->click();
        } else {
            dialog->ibtnCancel->click();
        }
    });
    lobby->lbGrade2->click();
    // Both list indexes are packed into one number: start 13 and end 13 give 1313.
    QCOMPARE(preselected, 13 * 100 + 13);
    if (ok) {
        QCOMPARE(Column(lobby->lvUserList, 2), (QStringList{"strong"}));
        QCOMPARE(lobby->lbGrade2->text(), GradeRange::GetGradeRangeText(9, 12, CurrentSite()));
        IniFile ini(memberFile());
        QVERIFY(ini.load());
        QCOMPARE(ini.readInt("WAITROOM", "STARTGRADE2", 0), 9);
        // The value 77 stood under "[waitroom]" in lower case, so section names are matched
        // without regard to case, and saving the new range must keep entries it doesn't own.
        QCOMPARE(ini.readInt("WAITROOM", "GRADE1", 0), 77);
    } else {
        // Cancelling must not touch the file at all: even a rewrite with equal values would change
        // the odd spacing or the missing last line end.
        QCOMPARE(FileBytes(memberFile()), original);
        QCOMPARE(lobby->lvUserList->model()->rowCount(), 2);
        QCOMPARE(lobby->lbGrade2->text(), MessageText(1570));
    }
}

void TestWaitRoom::notices_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("scrolling");
    // The first character of the data is the kind and the rest is the text. Kind 2 goes to both
    // the chat and the scrolling line, kind 7 to the chat only, and kind 3 to neither here.
    QTest::newRow("a notice scrolls and is escaped in the chat")
        << "2<b>Tom & Jerry</b>" << FormatChatHtml(ChatSystemText, "***** <b>Tom & Jerry</b>", "")
        << "<b>Tom & Jerry</b>";
    QTest::newRow("kind 7 is a highlighted line")
        << "7<i>x</i>" << FormatChatHtml(ChatHighlight, "<i>x</i>", "") << QString();
    QTest::newRow("kind 3 is the main window's own") << "3hello" << QString() << QString();
}

void TestWaitRoom::notices()
{
    QFETCH(QString, data);
    QFETCH(QString, line);
    QFETCH(QString, scrolling);
    Windows().Deliver(lobby->LobbyWindow(), DataCode::Notice, 0, Codec::Encode(data));
    const ChatLines& chat = lobby->hlbChat->Lines();
    if (line.isEmpty()) {
        QCOMPARE(chat.Count(), 0);
    } else {
        QCOMPARE(chat.Count(), 2); // an empty first line, then the notice
        QCOMPARE(chat.Line(1), line);
        // The expected line comes from FormatChatHtml too, so the comparison above would still
        // pass if that function stopped escaping. This check looks for the raw tag itself.
        QVERIFY(!chat.Line(1).contains("<b>Tom"));
    }
    // The scrolling text and the banner take turns: exactly one of them is visible, depending on
    // whether a notice scrolls.
    QCOMPARE(lobby->alMsg->isVisible(), !scrolling.isEmpty());
    QCOMPARE(lobby->wbBanner->isVisible(), scrolling.isEmpty());
    if (!scrolling.isEmpty())
        QCOMPARE(lobby->alMsg->text(), scrolling);
}

void TestWaitRoom::endedRoomForgetsItsAnalysisUses()
{
    enterDefaultHall();
    {
        IniFile ini(memberFile());
        // The file is saved explicitly so that the result can be checked, and the destructor is
        // kept from writing it a second time.
        ini.setSaveOnDestroy(false);
        ini.writeString("RVIEW", "RVa7", "x");
        ini.writeString("RVIEW", "RVa8", "y");
        QVERIFY(ini.save());
    }
    m_halls.HandleLobbyRoomChange(1, Change(20, RoomFields{.number = 8, .state = 1}.record()));
    // State 5 removes the stored key named after the room, "RVa7", but not the room's row. The row
    // goes only with the change of kind 2 below, while room 8 in state 1 keeps both.
    m_halls.HandleLobbyRoomChange(1, Change(20, RoomFields{.number = 7, .state = 5}.record()));
    IniFile ini(memberFile());
    QVERIFY(ini.load());
    QVERIFY(!ini.readString("RVIEW", "RVa7").size());
    QCOMPARE(ini.readString("RVIEW", "RVa8"), QStringLiteral("y"));
    QCOMPARE(lobby->lvRoomList->model()->rowCount(), 2);
    m_halls.HandleLobbyRoomChange(2, "|20|7|");
    QCOMPARE(Column(lobby->lvRoomList, 1), QStringList{"8"});
}

void TestWaitRoom::ownRowKeepsTheStatusSilent()
{
    enterDefaultHall();
    m_halls.ResendLobbyStatus(1);
    QCOMPARE(sent(), QStringList{"5/4:|20|No-||"});
    // Once the member's own row shows the status "No-", sending it again with argument 1 would
    // tell the server nothing new, so no frame goes out. Argument 0 sends it regardless.
    m_halls.HandleLobbyUserChange(1, HallMessages::ReadUserChange(Change(
                                         20, UserFields{.id = "kim", .status = "No-"}.record())));
    m_halls.ResendLobbyStatus(1);
    QCOMPARE(sent(), QStringList{});
    m_halls.ResendLobbyStatus(0);
    QCOMPARE(sent(), QStringList{"5/4:|20|No-||"});
    lobby->LeaveWaitingList();
    QCOMPARE(sent(), QStringList{"5/5:|20|"});
}

void TestWaitRoom::stepsOfTheObservationRoom()
{
    // The shown rows as the observation room's picker copies them.
    RoomFields locked{.number = 9, .code = "002002", .whiteId = "w9", .blackId = "b9", .lock = 2};
    RoomFields plain{.number = 8, .whiteGrade = 115};
    Windows().Deliver(lobby->LobbyWindow(), Incoming::Room::RoomList, 0,
                      Codec::Encode(Page(1, 1, {locked.record(), plain.record()})));
    const QList<LobbyRoomRow> rows = lobby->ShownRoomRows();
    QCOMPARE(rows.size(), 2);
    for (const LobbyRoomRow& row : rows) {
        QCOMPARE(row.subItems.size(), 20);
        // subItems starts at the room number, without the icon column, so its index 0 is the
        // list's column 1. Rows are told apart by number because their order isn't fixed here.
        if (row.subItems[0] == "9") {
            QCOMPARE(row.image, 7);
            QCOMPARE(row.subItems[3], QStringLiteral("w9"));
            QCOMPARE(row.subItems[5], QStringLiteral("b9"));
            QCOMPARE(row.subItems[17], QStringLiteral("002002"));
        } else {
            QCOMPARE(row.subItems[13], QStringLiteral("115"));
        }
    }
    // The create buttons grey while the room is open; the engine editions'
    // counter shows itself with the first game played.
    lobby->SetCreateButtonsEnabled(false);
    QVERIFY(!lobby->ibtnNewRoom->isEnabled() && !lobby->ibtnNewRoom1->isEnabled());
    lobby->SetCreateButtonsEnabled(true);
    QVERIFY(lobby->ibtnNewRoom->isEnabled() && lobby->ibtnNewRoom1->isEnabled());
    // isHidden() asks about the button's own state, while isVisible() would also be false whenever
    // a parent is not shown.
    QVERIFY(lobby->Button2->isHidden());
    lobby->CountPlayedGame();
    lobby->CountPlayedGame();
    QVERIFY(!lobby->Button2->isHidden());
    QCOMPARE(lobby->PlayedGamesCaption(), QStringLiteral("2"));
}

// The voice layer's level notices show in the lobby's two gauges, kept
// inside their range, and emptied when the chat ends.
void TestWaitRoom::voiceLevelsMoveTheGauges()
{
    ScriptedVoice voice;
    SetVoiceLibrary(&voice);
    VoiceChat::Start(m_state);
    auto* mike = lobby->findChild<QProgressBar*>("gagMike");
    auto* speaker = lobby->findChild<QProgressBar*>("gagSpeaker");
    // The gauges are found by object name, so renaming them in the window makes this check fail
    // instead of crashing further down.
    QVERIFY(mike && speaker);
    QVERIFY(mike->isVisible() && speaker->isVisible());
    lobby->SetVoiceMenus(true);
    emit voice.MicLevel(7);
    // QProgressBar ignores a value outside its range and keeps the old one, so the lobby has to
    // clamp first: 140 becomes 100.
    emit voice.SpeakerLevel(140);
    QCOMPARE(mike->value(), 7);
    QCOMPARE(speaker->value(), 100);
    // The gauge stood at 7, so reading 0 shows that -3 was clamped and not merely ignored.
    emit voice.MicLevel(-3);
    QCOMPARE(mike->value(), 0);
    // The chat's end empties them.
    lobby->SetVoiceMenus(false);
    QCOMPARE(speaker->value(), 0);
    // The voice object lives on this function's stack, so the global pointer is taken back before
    // it is destroyed.
    SetVoiceLibrary(nullptr);
}

// Supplies main() with a QApplication, which the widgets need. The generated moc file is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestWaitRoom)
#include "tst_waitroom.moc"
