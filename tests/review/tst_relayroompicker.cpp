/*
 * Checks the lobby's game list through its public calls: which rows it keeps, which row it lets
 * the user open, and how it sorts. The tests build raw rows with Row, hand them to FillGames, then
 * read the result back as room numbers with Rooms or as a Pick from Choose. Each test, and each
 * data row of picks, starts with a fresh RoomPicker, so no order or selection carries over.
 */
#include "Catalogue.h"
#include "model/RoomPicker.h"

#include <QTest>

namespace {

// A lobby row: room number, white and black ids and grades, state text and type code.
LobbyRoomRow Row(int room, const QString& white, const QString& black, bool playing,
                 const QString& type, int image = 0, const QString& whiteGrade = QString())
{
    // Cells not set below stay as null strings, but the list still has all 20, so code reading a
    // column by index finds it.
    QStringList items(20);
    items[0] = QString::number(room);
    items[3] = white;
    items[5] = black;
    items[7] = playing ? MessageText(1580) : QStringLiteral("-");
    items[13] = whiteGrade;
    items[17] = type;
    return {QString(), items, image};
}

QList<int> Rooms(const RoomPicker& picker)
{
    QList<int> rooms;
    for (int r = 0; r < picker.RowCount(); ++r)
        rooms << picker.Row(r).subItems.value(0).toInt();
    return rooms;
}

} // namespace

class TestRelayRoomPicker : public QObject
{
    Q_OBJECT
private slots:
    void listsOnlyGamesBeingPlayed();
    void picks_data();
    void picks();
    void sortingTwiceReverses();
};

void TestRelayRoomPicker::listsOnlyGamesBeingPlayed()
{
    RoomPicker picker;
    QList<LobbyRoomRow> rows;
    rows << Row(1, "a", "b", true, "001000") << Row(2, "a", "b", false, "001000");
    // The seven types below take rooms 3 to 9, all in play, so only their type code can keep them
    // out.
    int room = 3;
    for (const char* type : {"002000", "003000", "004000", "005000", "009000", "00j000", "00r000"})
        rows << Row(room++, "a", "b", true, QString::fromLatin1(type));
    // Room 20 lies clear of 3 to 9, so its presence in the result can only come from type 006000.
    rows << Row(20, "a", "b", true, "006000");
    picker.FillGames(rows);
    QCOMPARE(Rooms(picker), (QList<int>{1, 20}));
    QVERIFY(picker.Row(0).subItems.size() >= 20);
}

void TestRelayRoomPicker::picks_data()
{
    QTest::addColumn<int>("room");
    QTest::addColumn<QString>("white");
    QTest::addColumn<QString>("black");
    QTest::addColumn<int>("inView");
    QTest::addColumn<int>("image");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("locked");

    QTest::newRow("a game") << 7 << "a"
                            << "b" << 0 << 0 << true << false;
    // Differs from the row above only in image 7, which must set locked without refusing the pick.
    QTest::newRow("a locked game") << 7 << "a"
                                   << "b" << 0 << 7 << true << true;
    QTest::newRow("own game as white") << 7 << "guest"
                                       << "b" << 0 << 0 << false << false;
    QTest::newRow("own game as black") << 7 << "a"
                                       << "guest" << 0 << 0 << false << false;
    QTest::newRow("watched already") << 7 << "a"
                                     << "b" << 7 << 0 << false << false;
    QTest::newRow("room 0") << 0 << "a"
                            << "b" << 0 << 0 << false << false;
}

void TestRelayRoomPicker::picks()
{
    QFETCH(int, room);
    QFETCH(QString, white);
    QFETCH(QString, black);
    QFETCH(int, inView);
    QFETCH(int, image);
    QFETCH(bool, accepted);
    QFETCH(bool, locked);
    RoomPicker picker;
    picker.FillGames({Row(room, white, black, true, "001000", image)});
    // The predicate stands in for the open views: it reports just the room inView as being
    // watched. For room 7, an inView of 0 therefore means not watched.
    const RoomPicker::Pick pick = picker.Choose(
        0, [inView](int r) { return r == inView; }, QStringLiteral("guest"));
    QCOMPARE(pick.accepted, accepted);
    QCOMPARE(pick.locked, locked);
    if (accepted)
        QCOMPARE(pick.room, room);
}

void TestRelayRoomPicker::sortingTwiceReverses()
{
    RoomPicker picker;
    picker.FillGames({Row(3, "a", "b", true, "001000"), Row(12, "a", "b", true, "001000"),
                      Row(5, "a", "b", true, "001000")});
    // The same call is made twice, and the second must flip the order left by the first.
    picker.SortBy(1, 0);
    const QList<int> once = Rooms(picker);
    picker.SortBy(1, 0);
    QList<int> reversed = Rooms(picker);
    std::reverse(reversed.begin(), reversed.end());
    QCOMPARE(once, reversed);
    QCOMPARE(once.size(), 3);
    // Either direction may come first, but the order must be numeric: sorted as text, the rooms
    // would give 12, 3, 5 or its reverse.
    QVERIFY(once == (QList<int>{3, 5, 12}) || once == (QList<int>{12, 5, 3}));
}

QTEST_MAIN(TestRelayRoomPicker)
#include "tst_relayroompicker.moc"
