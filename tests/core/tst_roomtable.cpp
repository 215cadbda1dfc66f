/*
 * Checks the tables of open room windows, teaching boards and viewed boards held in the client
 * state. Entries are stored from index 1, so a search that answers 0 has found nothing. A room is
 * found by a pair of numbers, and its handle, seat, state and password lie in parallel arrays that
 * must stay in step. Each test works on the shared m_state, which init empties first, and some
 * limits depend on the global SiteName, which init sets and cleanup clears.
 */
#include "../TestClientState.h"
#include "Sites.h"
#include "records/RoomTable.h"
#include "session/TMyInfo.h"

#include <QTest>

namespace {

// Site 1 has no case of its own and gets the default name, the ordinary edition in these tests.
QString SiteNameOf(int site)
{
    switch (site) {
    case 12:
        return QStringLiteral("quibai");
    case 16:
        return QStringLiteral("quibaieng");
    case 92:
        return QStringLiteral("admina");
    default:
        return QStringLiteral("quibbaduk");
    }
}

// One entry per room: seat 1 plays, 0 watches.
void Fill(TRoomInfo& rooms, int played, int watched)
{
    // Numbering continues from the played rooms into the watched ones, so no two entries share a
    // key.
    int room = 1;
    // A failed QVERIFY returns from this helper only; the calling test is marked as failed but
    // goes on running.
    for (int i = 0; i < played; ++i, ++room)
        QVERIFY(rooms.AppendRoomWindow(100 + room, 7, room, true, QString()));
    for (int i = 0; i < watched; ++i, ++room)
        QVERIFY(rooms.AppendRoomWindow(100 + room, 7, room, false, QString()));
}

} // namespace

class TestRoomTable : public QObject
{
    Q_OBJECT
    TestClientState m_state;
private slots:
    void init();
    void cleanup() { SiteName.clear(); }
    void zeroedAtStart();
    void registerRooms();
    void registerFourthFails();
    void registerExistingWithSeatZero();
    void appendStopsAtCapacity();
    void canOpenWatchRoom_data();
    void canOpenWatchRoom();
    void removeRoomWindow_data();
    void removeRoomWindow();
    void seatedRooms_data();
    void seatedRooms();
    void isNotPlaying();
    void teachAndViewTables();
    void countBeyondArrays();
};

void TestRoomTable::init()
{
    // m_state lives as long as the test object, so without this reset the rooms of one row would
    // still count in the next.
    m_state.RoomInfo = TRoomInfo();
    m_state.BadukRoom.Clear();
    m_state.ViewBadukRoom.Clear();
    SiteName = SiteNameOf(1);
}

void TestRoomTable::zeroedAtStart()
{
    const TRoomInfo fresh;
    QCOMPARE(fresh.Count, 0);
    QCOMPARE(fresh.Negotiating, quint8(0));
    // Unused entries hold zeros, yet the key 0, 0 must not match them while Count is 0.
    QCOMPARE(fresh.FindRoomWindow(0, 0), 0);
    QVERIFY(fresh.IsFreeToPlay());
    QVERIFY(!fresh.IsSeated());
    QVERIFY(ClientState().IsNotPlaying());
    const TMyInfo me;
    QVERIFY(me.UserId.isEmpty());
    QCOMPARE(me.MemberType, 0);
    QVERIFY(!me.AcceptInvite);
}

void TestRoomTable::registerRooms()
{
    // The arguments are the handle, the two numbers of the key, the room state and the seat.
    QVERIFY(m_state.RoomInfo.RegisterRoomWindow(11, 3, 40, 1, 1));
    QVERIFY(m_state.RoomInfo.RegisterRoomWindow(12, 3, 41, 1, 0));
    QCOMPARE(m_state.RoomInfo.Count, 2);
    QCOMPARE(m_state.RoomInfo.FindRoomWindow(3, 40), 11);
    QCOMPARE(m_state.RoomInfo.FindRoomWindow(3, 41), 12);
    QCOMPARE(m_state.RoomInfo.FindRoomWindow(4, 40), 0);
    QCOMPARE(m_state.RoomInfo.Seat[1], 1);
    QCOMPARE(m_state.RoomInfo.Seat[2], 0);
    // Seat 2 (white) is stored as playing.
    QVERIFY(m_state.RoomInfo.RegisterRoomWindow(13, 3, 42, 3, 2));
    QCOMPARE(m_state.RoomInfo.Seat[3], 1);
    QCOMPARE(m_state.RoomInfo.RoomState[3], 3);
}

void TestRoomTable::registerFourthFails()
{
    for (int r = 1; r <= 3; ++r)
        QVERIFY(m_state.RoomInfo.RegisterRoomWindow(r, 1, r, 1, 0));
    // A copy taken before the refused call shows that the refusal left the handles and room
    // numbers untouched.
    const TRoomInfo before = m_state.RoomInfo;
    // Three rooms are the limit here, even though AppendRoomWindow can fill the table up to
    // Capacity.
    QVERIFY(!m_state.RoomInfo.RegisterRoomWindow(9, 1, 9, 1, 1));
    QCOMPARE(m_state.RoomInfo.Count, 3);
    QCOMPARE(m_state.RoomInfo.Handle, before.Handle);
    QCOMPARE(m_state.RoomInfo.RoomNo, before.RoomNo);
    // A key already held is still updated.
    QVERIFY(m_state.RoomInfo.RegisterRoomWindow(20, 1, 2, 5, 1));
    QCOMPARE(m_state.RoomInfo.FindRoomWindow(1, 2), 20);
}

void TestRoomTable::registerExistingWithSeatZero()
{
    QVERIFY(m_state.RoomInfo.RegisterRoomWindow(11, 3, 40, 4, 1));
    // Registering a known key with seat 0 replaces the handle but keeps the stored state and seat:
    // state 9 is ignored and 4 stays. A played room is thus not turned into a watched one.
    QVERIFY(m_state.RoomInfo.RegisterRoomWindow(77, 3, 40, 9, 0));
    QCOMPARE(m_state.RoomInfo.Count, 1);
    QCOMPARE(m_state.RoomInfo.Handle[1], 77);
    QCOMPARE(m_state.RoomInfo.RoomState[1], 4);
    QCOMPARE(m_state.RoomInfo.Seat[1], 1);
}

void TestRoomTable::appendStopsAtCapacity()
{
    SiteName = SiteNameOf(92);
    for (int r = 1; r <= TRoomInfo::Capacity; ++r)
        QVERIFY(m_state.RoomInfo.AppendRoomWindow(r, 1, r, false, QStringLiteral("pw%1").arg(r)));
    QVERIFY(!m_state.RoomInfo.AppendRoomWindow(99, 1, 99, false, QString()));
    QCOMPARE(m_state.RoomInfo.Count, TRoomInfo::Capacity);
    // The last entry is at index Capacity itself, not one below it, because index 0 is not used.
    QCOMPARE(m_state.RoomInfo.Password[11], QString("pw11"));
    QCOMPARE(m_state.RoomInfo.FindRoomWindow(1, 99), 0);
}

void TestRoomTable::canOpenWatchRoom_data()
{
    QTest::addColumn<int>("site");
    QTest::addColumn<int>("played");
    QTest::addColumn<int>("watched");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("empty") << 1 << 0 << 0 << true;
    QTest::newRow("one watched") << 1 << 0 << 1 << true;
    QTest::newRow("played and watched") << 1 << 1 << 1 << true;
    // Only watched rooms count towards the limit. One played and one watched room still leave
    // space, while two watched rooms do not, with or without a played one.
    QTest::newRow("played and two watched") << 1 << 1 << 2 << false;
    QTest::newRow("two watched") << 1 << 0 << 2 << false;
    QTest::newRow("engine two watched") << 12 << 0 << 2 << false;
    QTest::newRow("engine played and watched") << 12 << 1 << 1 << true;
    // The operator edition allows ten watched rooms, so nine leave space for one more, and a
    // played room again makes no difference.
    QTest::newRow("operator nine watched") << 92 << 0 << 9 << true;
    QTest::newRow("operator played and nine watched") << 92 << 1 << 9 << true;
    QTest::newRow("operator ten watched") << 92 << 0 << 10 << false;
}

void TestRoomTable::canOpenWatchRoom()
{
    QFETCH(int, site);
    QFETCH(int, played);
    QFETCH(int, watched);
    QFETCH(bool, allowed);
    SiteName = SiteNameOf(site);
    Fill(m_state.RoomInfo, played, watched);
    QCOMPARE(m_state.RoomInfo.CanOpenWatchRoom(), allowed);
}

void TestRoomTable::removeRoomWindow_data()
{
    QTest::addColumn<int>("site");
    QTest::addColumn<int>("room");
    QTest::addColumn<QList<int>>("left");
    QTest::newRow("middle") << 1 << 2 << QList<int>{1, 3};
    QTest::newRow("first") << 1 << 1 << QList<int>{2, 3};
    QTest::newRow("last") << 1 << 3 << QList<int>{1, 2};
    QTest::newRow("unknown") << 1 << 8 << QList<int>{1, 2, 3};
    // On the engine editions a removal clears the whole table, whichever room is named. The next
    // row shows it even for room 8, which was never added.
    QTest::newRow("engine edition empties") << 12 << 2 << QList<int>{};
    QTest::newRow("english engine edition empties") << 16 << 8 << QList<int>{};
    QTest::newRow("operator middle") << 92 << 2 << QList<int>{1, 3};
}

void TestRoomTable::removeRoomWindow()
{
    QFETCH(int, site);
    QFETCH(int, room);
    QFETCH(QList<int>, left);
    SiteName = SiteNameOf(site);
    // Handle, password and seat are all derived from the room number, so an array that failed to
    // move with the others would show up below.
    for (int r = 1; r <= 3; ++r)
        m_state.RoomInfo.AppendRoomWindow(10 * r, 5, r, r == 1, QStringLiteral("pw%1").arg(r));
    m_state.RoomInfo.RemoveRoomWindow(5, room);
    QCOMPARE(m_state.RoomInfo.Count, left.size());
    // The remaining rooms close the gap and keep their order. After room 2 is removed, index 2
    // holds room 3 with handle 30 and password pw3.
    for (int i = 0; i < left.size(); ++i) {
        const int r = left.at(i);
        QCOMPARE(m_state.RoomInfo.RoomNo[i + 1], r);
        QCOMPARE(m_state.RoomInfo.Handle[i + 1], 10 * r);
        QCOMPARE(m_state.RoomInfo.Password[i + 1], QStringLiteral("pw%1").arg(r));
        QCOMPARE(m_state.RoomInfo.Seat[i + 1], r == 1 ? 1 : 0);
    }
}

void TestRoomTable::seatedRooms_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("free");
    QTest::addColumn<int>("idleRoom");
    // In these states a seated room keeps the player busy, so no idle room is reported.
    for (int state : {1, 2, 4, 7})
        QTest::addRow("running %d", state) << state << false << 0;
    for (int state : {3, 5, 6})
        QTest::addRow("idle %d", state) << state << true << 44;
    // State 0 leaves the player free, but the room does not count as idle either.
    QTest::newRow("state 0") << 0 << true << 0;
}

void TestRoomTable::seatedRooms()
{
    QFETCH(int, state);
    QFETCH(bool, free);
    QFETCH(int, idleRoom);
    // A watched room in running state 1 comes first. It must affect neither the free check nor the
    // room numbers found.
    QVERIFY(m_state.RoomInfo.RegisterRoomWindow(1, 2, 33, 1, 0));
    QVERIFY(m_state.RoomInfo.RegisterRoomWindow(2, 2, 44, state, 1));
    QCOMPARE(m_state.RoomInfo.IsFreeToPlay(), free);
    QCOMPARE(m_state.RoomInfo.GetSeatedRoomNumber(), 44);
    QCOMPARE(m_state.RoomInfo.GetIdleSeatedRoomNumber(), idleRoom);
    // This check looks at the seat and not at the state, so it fails even where IsFreeToPlay
    // holds.
    QVERIFY(!m_state.IsNotPlaying());
}

void TestRoomTable::isNotPlaying()
{
    QVERIFY(m_state.RoomInfo.RegisterRoomWindow(1, 2, 33, 1, 0));
    QVERIFY(m_state.IsNotPlaying());
    QCOMPARE(m_state.RoomInfo.GetSeatedRoomNumber(), 0);
    // A state in the teaching table is enough to count as playing, although Count is not raised
    // here.
    m_state.BadukRoom.RoomState[6] = 3;
    QVERIFY(!m_state.IsNotPlaying());
}

void TestRoomTable::teachAndViewTables()
{
    m_state.BadukRoom.Count = 2;
    m_state.BadukRoom.RoomNo[1] = 15;
    m_state.BadukRoom.RoomNo[2] = 16;
    m_state.BadukRoom.RoomNo[3] = 17; // beyond Count
    QCOMPARE(m_state.BadukRoom.FindTeachBoard(16), 2);
    QCOMPARE(m_state.BadukRoom.FindTeachBoard(17), 0);
    // Reading by index does not look at Count, unlike the search above, so entry 3 is returned.
    // Indexes 0 and 7 give 0.
    QCOMPARE(m_state.BadukRoom.GetTeachBoardRoom(3), 17);
    QCOMPARE(m_state.BadukRoom.GetTeachBoardRoom(0), 0);
    QCOMPARE(m_state.BadukRoom.GetTeachBoardRoom(7), 0);

    m_state.ViewBadukRoom.RoomNo[1] = 8;
    m_state.ViewBadukRoom.RoomNo[3] = 9;
    QCOMPARE(m_state.ViewBadukRoom.FindViewSlot(9), 3);
    // Free slots hold room 0, so searching for 0 finds the first free one, here slot 2 between two
    // used ones.
    QCOMPARE(m_state.ViewBadukRoom.FindViewSlot(0), 2);
    QCOMPARE(m_state.ViewBadukRoom.FindViewSlot(10), 0);
}

// A count stored from outside never makes a search read past the arrays.
void TestRoomTable::countBeyondArrays()
{
    m_state.RoomInfo.Count = 500;
    // Index 11 is the last entry, so it must still be found when the oversized count is cut down
    // to the array.
    m_state.RoomInfo.RoomNo[11] = 4;
    m_state.RoomInfo.Handle[11] = 5;
    QCOMPARE(m_state.RoomInfo.FindRoomWindow(0, 4), 5);
    QVERIFY(!m_state.RoomInfo.AppendRoomWindow(1, 1, 1, true, QString()));
    m_state.RoomInfo.RemoveRoomWindow(0, 4);
    // The count of 500 is taken as 11 before the removal, which leaves 10 and not 499.
    QCOMPARE(m_state.RoomInfo.Count, 10);
    // A negative count is treated as an empty table, so the next room is entered as the first.
    m_state.RoomInfo.Count = -3;
    QVERIFY(m_state.RoomInfo.RegisterRoomWindow(1, 1, 1, 1, 1));
    QCOMPARE(m_state.RoomInfo.Count, 1);
    m_state.BadukRoom.Count = 99;
    QCOMPARE(m_state.BadukRoom.FindTeachBoard(1234), 0);
}

QTEST_APPLESS_MAIN(TestRoomTable)
#include "tst_roomtable.moc"
