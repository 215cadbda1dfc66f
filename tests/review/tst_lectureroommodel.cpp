/*
 * Feeds LectureRoom with server messages and compares what it keeps and what it reports. Field
 * lists are joined into a body, read by LectureMessages or RoomMessages, and handed to one of the
 * room's Receive methods; the outcome returned and the room's public fields are then checked. No
 * window or server takes part, and a test that needs a room makes its own, so nothing carries over
 * between tests. Functions ending in _data fill the table that the test of the same name fetches
 * row by row.
 */
#include "Catalogue.h"
#include "LectureFrames.h"
#include "model/LectureRoom.h"

#include <QTest>

namespace {

// The entry of a member into room 50 of hall 120 (code 8).
LectureMessages::Entry Entry(const QString& id, int entryKind, int state = 1, int lectureKind = 1,
                             int relayed = 0, int flag = 0)
{
    // An entry body has 21 fields, indexes 0 to 20, with the flag last. The ones not set here go
    // out as empty fields, so the positions of the others hold.
    QStringList f(21);
    f[0] = "120";
    f[1] = "50";
    f[2] = id;
    f[3] = id;
    f[5] = "30";
    f[7] = "2";
    f[10] = "KR";
    f[14] = QString::number(state);
    f[15] = QString::number(entryKind);
    f[17] = "Lecture";
    f[18] = QString::number(lectureKind);
    f[19] = QString::number(relayed);
    f[20] = QString::number(flag);
    return LectureMessages::ReadEntry(Join(f));
}

// The id is put in two neighbouring fields, as in Entry, which is why a leaving member's name
// later compares equal to the id.
RoomMessages::Leave Leave(const QString& id)
{
    return RoomMessages::ReadLeave(Join({"120", "50", id, id, "KR"}));
}

// The ids come out in list order, so a comparison with an expected list checks the order of the
// listeners too.
QStringList Ids(const LectureRoom& room)
{
    QStringList ids;
    for (const TObserver& l : room.Listeners)
        ids << l.Id;
    return ids;
}

} // namespace

class TestLectureRoomModel : public QObject
{
    Q_OBJECT
private slots:
    void firstEntryFixesTheLecture_data();
    void firstEntryFixesTheLecture();
    void listenersAreListedOnce();
    void lecturerLeaving_data();
    void lecturerLeaving();
    void roomState_data();
    void roomState();
    void statesOfOtherMessages_data();
    void statesOfOtherMessages();
    void matchRooms_data();
    void matchRooms();
    void commentaryCaption();
};

// In these rows the tens of the mode equal the lecture kind, and flag 3 adds one: kind 3 gives 31
// with flag 3 but 30 with flag 4.
void TestLectureRoomModel::firstEntryFixesTheLecture_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("flag");
    QTest::addColumn<int>("mode");
    QTest::newRow("own board") << 1 << 0 << 10;
    QTest::newRow("commentary, flag 3") << 2 << 3 << 21;
    QTest::newRow("relay, flag 3") << 3 << 3 << 31;
    QTest::newRow("relay, flag 4") << 3 << 4 << 30;
}

void TestLectureRoomModel::firstEntryFixesTheLecture()
{
    QFETCH(int, kind);
    QFETCH(int, flag);
    QFETCH(int, mode);
    LectureRoom room;
    // The room was empty, so this entry must report itself as the first. The 77 is the relayed
    // room, chosen to differ from the 5 that the second entry brings.
    QVERIFY(room.ReceiveEntry(Entry("kim", 2, 1, kind, 77, flag), "me").first);
    QCOMPARE(room.LectureKind, kind);
    QCOMPARE(room.BoardMode, mode);
    QCOMPARE(room.RelayedRoom, 77);
    // A later entry with other values changes nothing of it.
    QVERIFY(!room.ReceiveEntry(Entry("lee", 2, 1, 2, 5, 4), "me").first);
    QCOMPARE(room.LectureKind, kind);
    QCOMPARE(room.BoardMode, mode);
    QCOMPARE(room.RelayedRoom, 77);
}

// Follows the list and the observer count together through a first entry, a repeated one, a hidden
// one, the member's own and the departures. The two must stay in step, because the count is what
// the room shows for the list.
void TestLectureRoomModel::listenersAreListedOnce()
{
    LectureRoom room;
    QVERIFY(room.ReceiveEntry(Entry("kim", 2), "me").listenerAdded);
    QVERIFY(!room.ReceiveEntry(Entry("kim", 2), "me").listenerAdded);
    // This id is one the room keeps out of sight: it is neither listed nor announced, and the
    // count stays at kim's 1. Its departure further down must be ignored in the same way, or the
    // count would drop for someone who was not in it.
    const LectureRoom::EntryOutcome hidden = room.ReceiveEntry(Entry("quibwatch1a", 2), "me");
    QVERIFY(!hidden.listenerAdded && !hidden.announced);
    QCOMPARE(Ids(room), QStringList{"kim"});
    QCOMPARE(room.Info.ObserverCount, 1);

    // The id equals the second argument, so the entry is the member's own. It sets his role and,
    // with entry kind 4, fills the white seat, yet adds no row to the listeners.
    const LectureRoom::EntryOutcome own = room.ReceiveEntry(Entry("me", 4), "me");
    QVERIFY(own.own && !own.listenerAdded);
    QCOMPARE(room.Info.OwnRole, 2);
    QVERIFY(room.Info.White.Present);

    QVERIFY(room.ReceiveLeave(Leave("quibwatch1a")).ignored);
    const LectureRoom::LeaveOutcome left = room.ReceiveLeave(Leave("kim"));
    // The outcome gives the row the listener had before removal, so that a view can take out the
    // same row. Kim was the one listed, hence row 0.
    QCOMPARE(left.removedRow, 0);
    QCOMPARE(left.name, QStringLiteral("kim"));
    QCOMPARE(room.Info.ObserverCount, 0);
    // A count never goes below nothing.
    room.ReceiveLeave(Leave("lee"));
    QCOMPARE(room.Info.ObserverCount, 0);
}

// When the lecturer goes, a running lecture (1) or a counting (4) falls to state 2, while a loaded
// record (7) stays as it is.
void TestLectureRoomModel::lecturerLeaving_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("after");
    QTest::newRow("lecturing") << 1 << 2;
    QTest::newRow("counting") << 4 << 2;
    QTest::newRow("record loaded") << 7 << 7;
}

void TestLectureRoomModel::lecturerLeaving()
{
    QFETCH(int, state);
    QFETCH(int, after);
    LectureRoom room;
    room.ReceiveRoomState(LectureMessages::ReadRoomState(RoomState("W", "teach", {})), "me");
    QVERIFY(room.Lecturer.Present);
    // Set after the room state message, so that ReceiveLeave finds the row's value and not what
    // the message brought.
    room.Info.RoomState = state;
    const LectureRoom::LeaveOutcome out = room.ReceiveLeave(Leave("teach"));
    QVERIFY(out.lecturer);
    QCOMPARE(room.Info.RoomState, after);
    QVERIFY(!room.Lecturer.Present);
    // His return brings him back.
    QVERIFY(room.ReceiveEntry(Entry("teach", 4, after), "me").lecturerArrived);
    QVERIFY(room.Lecturer.Present);
}

// The first argument of RoomState picks the layout of the seats, the third gives the listener
// records, and a fourth can announce another number of them. Expected values worth noting: the
// hidden id is missing from the first row's list, an owner without a seat is still listed and gets
// role 1, and an announced 40 with one record yields one listener.
void TestLectureRoomModel::roomState_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("ownId");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("lecturer");
    QTest::addColumn<QStringList>("listeners");
    QTest::addColumn<bool>("blackPresent");
    QTest::addColumn<bool>("lecturerPresent");
    QTest::newRow("listener, lecturer seated")
        << RoomState("W", "teach", {"kim", "quibwatch1a"}) << "kim" << 2 << "teach"
        << QStringList{"kim"} << false << true;
    QTest::newRow("lecturer and a black player") << RoomState("A", "teach", {"kim"}) << "teach" << 1
                                                 << "teach" << QStringList{"kim"} << true << true;
    QTest::newRow("black seat only")
        << RoomState("B", "teach", {}) << "kim" << 2 << "" << QStringList() << true << true;
    QTest::newRow("owner among the listeners")
        << RoomState("N", "owner", {"kim", "owner"}) << "owner" << 1 << "owner"
        << QStringList{"kim", "owner"} << false << false;
    QTest::newRow("count beyond the records") << RoomState("N", "teach", {"kim"}, 40) << "kim" << 2
                                              << "" << QStringList{"kim"} << false << false;
    QTest::newRow("unknown layout")
        << RoomState("X", "teach", {"kim"}) << "kim" << 2 << "" << QStringList() << false << true;
}

void TestLectureRoomModel::roomState()
{
    QFETCH(QString, body);
    QFETCH(QString, ownId);
    QFETCH(int, role);
    QFETCH(QString, lecturer);
    QFETCH(QStringList, listeners);
    QFETCH(bool, blackPresent);
    QFETCH(bool, lecturerPresent);
    LectureRoom room;
    // Lee is in no expected list: the room state replaces the listeners gathered before it and
    // does not add to them. This holds for the unknown layout too, where the list ends up empty.
    room.ReceiveEntry(Entry("lee", 2), ownId);
    room.ReceiveRoomState(LectureMessages::ReadRoomState(body), ownId);
    QCOMPARE(room.Role, role);
    QCOMPARE(room.Lecturer.Id, lecturer);
    QCOMPARE(Ids(room), listeners);
    // The count follows the records that were read, so the row that announces 40 still expects 1.
    QCOMPARE(room.Info.ObserverCount, int(listeners.size()));
    QCOMPARE(room.Info.Black.Present, blackPresent);
    QCOMPARE(bool(room.Lecturer.Present), lecturerPresent);
    QVERIFY(room.RoomStateSeen);
    // An unknown layout reads no room fields: the type stays blank.
    QCOMPARE(room.Info.RoomType, body.contains("|X|") ? QStringLiteral("      ") : "00r000");
}

// The state a message code leads to can depend on the room type and the lecture kind. Code 68
// gives 5, but 3 when the third character of the type is 5; code 29 gives 8 for lecture kind 1 and
// 7 for kind 2. A result of -1 means that the message leaves the state alone.
void TestLectureRoomModel::statesOfOtherMessages_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("lectureKind");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("state");
    QTest::newRow("game start announced") << "00r000" << 1 << 27 << 1;
    QTest::newRow("game start") << "00r000" << 1 << 72 << 1;
    QTest::newRow("counting marks") << "00r000" << 1 << 18 << 4;
    QTest::newRow("review end") << "00r000" << 1 << 68 << 5;
    QTest::newRow("review end, class 5") << "005000" << 1 << 68 << 3;
    QTest::newRow("new lecture board") << "00r000" << 1 << 29 << 8;
    QTest::newRow("record loaded") << "00r000" << 2 << 29 << 7;
    QTest::newRow("review start") << "00r000" << 1 << 60 << 7;
    QTest::newRow("board mode") << "00r000" << 3 << 79 << 8;
    QTest::newRow("a move sets none") << "00r000" << 1 << 32 << -1;
}

void TestLectureRoomModel::statesOfOtherMessages()
{
    QFETCH(QString, type);
    QFETCH(int, lectureKind);
    QFETCH(int, code);
    QFETCH(int, state);
    LectureRoom room;
    room.Info.RoomType = type;
    room.LectureKind = lectureKind;
    QCOMPARE(room.StateAfter(code), state);
}

// A match room shows in the third character of the type (6 or o here) or in the sixth: 2 counts, 4
// does not. The type "00" has neither position and must answer false without being read past its
// end.
void TestLectureRoomModel::matchRooms_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("match");
    QTest::newRow("lecture") << "00r000" << false;
    QTest::newRow("class 6") << "006000" << true;
    QTest::newRow("class o") << "00o000" << true;
    QTest::newRow("sixth 2") << "00r002" << true;
    QTest::newRow("sixth 4") << "00r004" << false;
    QTest::newRow("short") << "00" << false;
}

void TestLectureRoomModel::matchRooms()
{
    QFETCH(QString, type);
    QFETCH(bool, match);
    QCOMPARE(LectureRoom::IsMatchRoom(type), match);
}

// Takes a commentary room (lecture kind 2) from its defaults through entry, room state and game
// header to the caption built from them.
void TestLectureRoomModel::commentaryCaption()
{
    LectureRoom room;
    // Before a header the record holds the lecture's own defaults.
    QCOMPARE(room.Info.Result, QStringLiteral("?"));
    QCOMPARE(room.Info.ByoCount, 30);
    QCOMPARE(room.Info.KomiGiven, QStringLiteral("0.0"));
    room.ReceiveEntry(Entry("kim", 2, 1, 2), "kim");
    room.ReceiveRoomState(LectureMessages::ReadRoomState(RoomState("W", "teach", {})), "kim");
    room.ReceiveGameHeader(
        RoomMessages::ReadHeader(Join({"(;GM[1]SZ[19]RE[W+R]OT[0:40]KM[6.5]HA[0])", "500"})));
    // The header's OT[0:40] changes the seconds to 40 and leaves the count at its default of 30.
    // Its komi of 6.5 does not reach KomiGiven either, but appears in the caption below.
    QCOMPARE(room.Info.ByoCount, 30);
    QCOMPARE(room.Info.ByoSeconds, 40);
    QCOMPARE(room.Info.KomiGiven, QStringLiteral("0.0"));
    QCOMPARE(room.Info.PointsText, QStringLiteral("500"));
    // The komi text and the result text come from the message catalogue, so the expected caption
    // is put together from the same entries. W+R in the header is what brings in text 1065 at the
    // end.
    const QString komi = MessageText(1031, {"6.5"});
    const QString caption = room.CaptionTail();
    QVERIFY2(caption.startsWith(QString::fromUtf8("기보해설 - ") + komi), qPrintable(caption));
    QVERIFY(caption.contains(QString::fromUtf8("백 recw(")));
    QVERIFY(caption.endsWith(QStringLiteral(") - ") + MessageText(1065)));
    // A result too short to read shows nothing.
    room.Info.Result = "?";
    QVERIFY(room.CaptionTail().endsWith(QStringLiteral(") - ")));
}

QTEST_MAIN(TestLectureRoomModel)
#include "tst_lectureroommodel.moc"
