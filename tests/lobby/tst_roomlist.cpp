/*
 * Feeds room records to the lobby's list model and checks the rows, texts, icons, colours, sort
 * order and counters that come out. Room() builds the fields of a record, Page() and Change() wrap
 * records as list pages or single changes, and these go into LoadRoomListPage and UpdateRoom. A
 * test that needs a model builds its own from m_state.MyInfo, a filters object and the current
 * edition, so the site and the member must be set first; init does that before each data row. The
 * icon test calls RoomIcon without a model, and the last two tests drive StableMergeSort directly.
 */
#include "../TestClientState.h"
#include "Catalogue.h"
#include "LobbyRecords.h"
#include "Sites.h"
#include "model/ListCounters.h"
#include "model/LobbyFilters.h"
#include "model/RoomListModel.h"
#include "model/StableMergeSort.h"
#include "records/Ranks.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"

#include <QRandomGenerator>
#include <QTest>
#include <climits>
#include <numeric>

namespace {

// Fields not set here keep the defaults of RoomFields, and callers change them before they call
// record(). The fixed white grade of 55 makes rooms tie in the grade sort unless a test gives
// another one.
RoomFields Room(int number, const QString& code = QStringLiteral("000000"), int whiteGrade = 55)
{
    RoomFields r;
    r.number = number;
    r.code = code;
    r.whiteGrade = whiteGrade;
    return r;
}

// Room numbers in row order, so that a sort result can be compared with a literal list such as {4,
// 5, 6, 2, 1, 3}.
QList<int> Keys(const RoomListModel& model)
{
    return model.shownKeys();
}

} // namespace

class TestRoomList : public QObject
{
    Q_OBJECT

    TestClientState m_state;
private slots:
    // Qt Test runs this before each data row, so a test that changes SiteName, as the foreign
    // sites test does, leaves nothing behind for the next one.
    void init()
    {
        SiteName = QStringLiteral("quibbaduk");
        m_state.Fresh();
        m_state.MyInfo.UserId = QStringLiteral("me");
        m_state.MyInfo.DisplayKey = QStringLiteral("kr");
        m_state.MyInfo.MemberType = 2;
    }

    void typeCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("lock");
        QTest::addColumn<QString>("blackId");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("column19");
        QTest::addColumn<QString>("classText");
        QTest::addColumn<QString>("column4");
        QTest::addColumn<int>("icon");
        // Column 19 is the type code padded with spaces to six characters: an empty code gives six
        // spaces, "12" gives "12" and four spaces. Neither code has a third character to name a
        // class, so the class text is empty and the icon is -1.
        QTest::newRow("empty code") << "" << 0 << "b"
                                    << "10"
                                    << "      "
                                    << ""
                                    << "10" << -1;
        QTest::newRow("code 12") << "12" << 0 << "b"
                                 << ""
                                 << "12    "
                                 << ""
                                 << "" << -1;
        // A lock gives icon 7 even where the code names no class.
        QTest::newRow("locked, empty code") << "" << 2 << "b"
                                            << ""
                                            << "      "
                                            << ""
                                            << "" << 7;
        QTest::newRow("match") << "001000" << 0 << "b"
                               << ""
                               << "001000" << MessageText(1590) << "" << -1;
        // The lock also wins over the class icon: the same code with lock 0 and no black player
        // gives 28 in the rows below. Column 4 drops the sign of the points, so "-5" shows as "5".
        QTest::newRow("locked teaching") << "003000" << 2 << "b"
                                         << "-5"
                                         << "003000" << MessageText(1592) << "5" << 7;
        // With no black player yet, the sign of the points picks the class text: -5 gives text
        // 2065 and 5 gives 2066. Column 4 shows "5" both times, so the sign can be seen in the
        // class text alone.
        QTest::newRow("teaching, learner wanted") << "003000" << 0 << ""
                                                  << "-5"
                                                  << "003000" << MessageText(2065) << "5" << 28;
        QTest::newRow("teaching, teacher wanted") << "003000" << 0 << ""
                                                  << "5"
                                                  << "003000" << MessageText(2066) << "5" << 28;
        QTest::newRow("open bet") << "007002" << 0 << "b"
                                  << ""
                                  << "007002" << MessageText(1596) << "" << 26;
        QTest::newRow("tournament o") << "00o" << 0 << "b"
                                      << ""
                                      << "00o   " << MessageText(2020) << "" << 87;
        // Class m has an icon but no class text, so an empty text must not be taken to mean icon
        // -1.
        QTest::newRow("unknown class m") << "00m" << 0 << "b"
                                         << ""
                                         << "00m   "
                                         << ""
                                         << "" << 86;
    }
    void typeCodes()
    {
        QFETCH(QString, code);
        QFETCH(int, lock);
        QFETCH(QString, blackId);
        QFETCH(QString, points);
        RoomFields r = Room(7, code);
        r.lock = lock;
        r.blackId = blackId;
        r.points = points;
        LobbyFilters filters;
        RoomListModel model(m_state.MyInfo, filters, LobbyEdition::Current());
        // Page 1 of 1 completes the load in one call, so the single room is row 0 for the checks
        // below.
        QVERIFY(model.LoadRoomListPage(Page(1, 1, {r.record()})));
        QCOMPARE(model.rowCount(), 1);
        // QTEST compares with the value of the named column in the current data row, which is why
        // the expected columns are not fetched above.
        QTEST(model.columnText(0, 19), "column19");
        QTEST(model.columnText(0, 3), "classText");
        QTEST(model.columnText(0, 4), "column4");
        QTEST(model.data(model.index(0, 0), RoomListModel::IconIndexRole).toInt(), "icon");
        QCOMPARE(model.columnText(0, 2), QStringLiteral("7"));
    }

    void roomIcon_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("moves");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("ownType");
        QTest::addColumn<int>("site");
        QTest::addColumn<int>("hall");
        QTest::addColumn<int>("full");
        QTest::addColumn<int>("newFromChange");
        // The last two numbers are the icons expected under the full rules and under the smaller
        // set used for a room that a change brings in. A chat room has icon 44 under the first and
        // none, -1, under the second.
        QTest::newRow("chat room") << "009" << 0 << 1 << 2 << 1 << 3 << 44 << -1;
        QTest::newRow("streak, running") << "006" << 10 << 1 << 2 << 1 << 3 << 38 << 14;
        QTest::newRow("streak, ended") << "006" << 10 << 5 << 2 << 1 << 3 << 14 << 14;
        // In the rows with 71 and 61 moves a bet room has icon 27 under both rule sets. At 10
        // moves in state 7 the icon is 27 under the full rules for own type 2 and 26 for own type
        // 3; the change rules give 26 to both.
        QTest::newRow("bet, late") << "007" << 71 << 1 << 2 << 1 << 3 << 27 << 27;
        QTest::newRow("bet, review, other member") << "007" << 10 << 7 << 2 << 1 << 3 << 27 << 26;
        QTest::newRow("bet, review, class 3") << "007" << 10 << 7 << 3 << 1 << 3 << 26 << 26;
        QTest::newRow("bet, 61 moves, class 3") << "007" << 61 << 1 << 3 << 1 << 3 << 27 << 27;
        // Site 4 shows no icon for a bet room under either rule set, and roomIcon() relies on this
        // for its locked case.
        QTest::newRow("bet on the English site") << "007" << 10 << 1 << 2 << 4 << 3 << -1 << -1;
        QTest::newRow("hall 8 class a") << "00a" << 0 << 1 << 2 << 1 << 8 << 42 << -1;
        QTest::newRow("tournament b closed") << "00b" << 80 << 1 << 2 << 1 << 3 << 62 << 62;
        QTest::newRow("tournament e") << "00e" << 0 << 1 << 2 << 1 << 3 << 48 << 48;
        QTest::newRow("tournament k") << "00k" << 0 << 1 << 2 << 1 << 3 << 67 << -1;
    }
    void roomIcon()
    {
        QFETCH(QString, code);
        QFETCH(int, moves);
        QFETCH(int, state);
        QFETCH(int, ownType);
        QFETCH(int, site);
        QFETCH(int, hall);
        RoomFields r = Room(1, code);
        r.moves = moves;
        r.state = state;
        // FromRecord is given the record with a bar in front, so that its first field follows a
        // separator like the others.
        const TRoomEntry e = TRoomEntry::FromRecord(QLatin1Char('|') + r.record());
        QTEST(RoomIcon(e, RoomIconRules::Full, site, hall, ownType), "full");
        QTEST(RoomIcon(e, RoomIconRules::NewFromChange, site, hall, ownType), "newFromChange");
        r.lock = 2;
        const TRoomEntry locked = TRoomEntry::FromRecord(QLatin1Char('|') + r.record());
        // The site rule comes before the lock: a locked bet room on site 4 keeps -1, while the
        // other rows turn to 7 once lock is 2.
        const bool hiddenBet = code == QLatin1String("007") && site == 4;
        QCOMPARE(RoomIcon(locked, RoomIconRules::Full, site, hall, ownType), hiddenBet ? -1 : 7);
    }

    void changesAndRemovals()
    {
        LobbyFilters filters;
        RoomListModel model(m_state.MyInfo, filters, LobbyEdition::Current());
        // Page 1 of 2 leaves the load unfinished, which is the state in which the change for room
        // 3 has to arrive.
        model.LoadRoomListPage(Page(1, 2, {Room(1).record(), Room(2).record()}));
        // A change between the pages for a room that the next page lists again.
        RoomFields three = Room(3, QStringLiteral("006000"));
        QVERIFY(model.UpdateRoom(Change(3, three.record())).applied);
        QCOMPARE(model.find(3)->backIcon, 14); // a change brings it in with fewer rules
        // One entry carries two icons: 14 from the change rules for the back list, and 38 for the
        // row on screen.
        QCOMPARE(model.find(3)->shownIcon, 38);
        // Room 3 is now known from the change and listed by the page as well. It must be merged,
        // not added: rooms 1, 2, 3 and 4 make four entries, not five, and the back icon rises from
        // 14 to the full value 38.
        model.LoadRoomListPage(Page(2, 2, {three.record(), Room(4).record()}));
        QCOMPARE(model.backCount(), 4);
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(model.shownKeys().count(3), 1);
        QCOMPARE(model.find(3)->backIcon, 38);

        RoomFields ended = Room(2);
        // State 5 marks the room as ended. The update reports that, but the row stays until a
        // removal arrives, so the row count is still 4 below.
        ended.state = 5;
        ended.observers = 4;
        const RoomListModel::Update update = model.UpdateRoom(Change(3, ended.record()));
        QVERIFY(update.ended);
        QCOMPARE(model.rowCount(), 4);
        // The four observers of room 2 make up the whole sum; the other three rooms add nothing.
        QCOMPARE(model.usersInRooms(), 4);
        // Rows follow the sort order, so the row of room 2 is looked up by its number and not
        // assumed.
        QCOMPARE(model.columnText(model.shownIndex(2), 9), MessageText(1584));
        QVERIFY(ListCounters::RoomCountText(model.roomsShown(), model.usersInRooms())
                    .contains(QLatin1String("4")));

        // The room number is the second field. A text that is no number, a room that is not listed
        // and a missing field are each refused, and the row count of 3 further down shows that
        // none of them took a row away.
        for (const QString& body :
             {QStringLiteral("|3|abc|"), QStringLiteral("|3|99|"), QStringLiteral("|3|")})
            QVERIFY(!model.RemoveRoom(body));
        QVERIFY(model.RemoveRoom(QStringLiteral("|3|3|")));
        // The room is already gone, so the same message a second time answers false and changes
        // nothing.
        QVERIFY(!model.RemoveRoom(QStringLiteral("|3|3|")));
        QCOMPARE(model.rowCount(), 3);
        QVERIFY(!model.find(3));
        QVERIFY(!model.shownKeys().contains(3));
    }

    // The server's observer counts are added in 64 bits, so the counters show
    // their true sum however large or negative each is.
    void usersInRoomsAddWithoutOverflow_data()
    {
        QTest::addColumn<QList<int>>("observers");
        QTest::addColumn<qint64>("sum");
        // Twice 2147483647 is 4294967294, which a 32-bit int cannot hold.
        QTest::newRow("two of 2^31-1") << QList<int>{INT_MAX, INT_MAX} << 2 * qint64(INT_MAX);
        QTest::newRow("two of -2^31") << QList<int>{INT_MIN, INT_MIN} << 2 * qint64(INT_MIN);
        // 2147483647 - 2147483648 + 5 = 4, so a negative count is added as it stands and not cut
        // off at zero.
        QTest::newRow("both ends") << QList<int>{INT_MAX, INT_MIN, 5} << qint64(4);
    }

    void usersInRoomsAddWithoutOverflow()
    {
        QFETCH(QList<int>, observers);
        QFETCH(qint64, sum);
        LobbyFilters filters;
        RoomListModel model(m_state.MyInfo, filters, LobbyEdition::Current());
        QStringList records;
        for (int i = 0; i < observers.size(); ++i) {
            // Each count needs a room number of its own, because two records with the same number
            // are merged into one row.
            RoomFields r = Room(i + 1);
            r.observers = observers[i];
            records << r.record();
        }
        model.LoadRoomListPage(Page(1, 1, records));
        QCOMPARE(model.rowCount(), int(observers.size()));
        QCOMPARE(model.usersInRooms(), sum);
        QVERIFY(ListCounters::RoomCountText(model.roomsShown(), model.usersInRooms())
                    .endsWith(QString::number(sum)));
        // The total adds its first argument to the users in rooms, and that step must be 64 bits
        // wide too: 7 + 4294967294 gives 4294967301.
        QVERIFY(ListCounters::TotalCountText(7, model.usersInRooms())
                    .endsWith(QString::number(sum + 7)));
    }

    void foreignSitesLeaveOutSomeClasses_data()
    {
        // fromPage is how many of three rooms, of classes 9, r and 1, survive a page load;
        // fromChange tells whether a change may bring in a room of class j.
        QTest::addColumn<QString>("site");
        QTest::addColumn<int>("fromPage");
        QTest::addColumn<bool>("fromChange");
        QTest::newRow("Korean") << "quibbaduk" << 3 << true;
        QTest::newRow("English") << "quibeng" << 1 << false;
        // Pages and changes are filtered separately: this site keeps all three rooms of a page and
        // still refuses the change.
        QTest::newRow("Chinese, pages keep them") << "quibcha" << 3 << false;
    }
    void foreignSitesLeaveOutSomeClasses()
    {
        QFETCH(QString, site);
        // Set before the model is built, because the edition is asked for at that point.
        SiteName = site;
        LobbyFilters filters;
        RoomListModel model(m_state.MyInfo, filters, LobbyEdition::Current());
        model.LoadRoomListPage(Page(
            1, 1,
            {Room(1, "009000").record(), Room(2, "00r000").record(), Room(3, "001000").record()}));
        QTEST(model.rowCount(), "fromPage");
        // Room 9 is not in the list yet, so the change must either add it or be refused. The row
        // count is checked first, since an added room would raise it.
        QTEST(model.UpdateRoom(Change(3, Room(9, "00j000").record())).applied, "fromChange");
    }

    void ownSimultaneousRoomsAreBounded()
    {
        QStringList records;
        for (int n = 1; n <= 9; ++n) {
            RoomFields r = Room(n, QStringLiteral("004000"));
            // Room 5 has another member as white and room 6 has ended, so neither counts as a
            // simultaneous room of the member's own. That leaves 1, 2, 3, 4, 7, 8 and 9, one more
            // than the six places.
            r.whiteId = n == 5 ? QStringLiteral("other") : QStringLiteral("me");
            r.state = n == 6 ? 5 : 1;
            records << r.record();
        }
        LobbyFilters filters;
        RoomListModel model(m_state.MyInfo, filters, LobbyEdition::Current());
        // The first page holds rooms 1 to 4 and the second rooms 3 to 9.
        model.LoadRoomListPage(Page(1, 2, records.mid(0, 4)));
        model.LoadRoomListPage(Page(2, 2, records.mid(2))); // rooms 3 and 4 twice
        QCOMPARE(model.ownSimulCount(), 6);
        // The places are taken in the order of arrival: room 9 finds none free, and rooms 3 and 4
        // hold one place each although they came twice.
        const std::array<int, 6> expected{1, 2, 3, 4, 7, 8};
        QCOMPARE(model.ownSimulRooms(), expected);
        // A fresh first page starts the list again, so the member's own rooms must be forgotten
        // along with the rows.
        model.LoadRoomListPage(Page(1, 1, {}));
        QCOMPARE(model.ownSimulCount(), 0);
    }

    void sortByWhiteGrade()
    {
        // Lecture rooms first, then strongest white first; among equal grades
        // the rooms being played come first.
        RoomFields waiting = Room(1, "001000", 55);
        // Room 1 comes before room 2 in the page and has the same grade, so without the rule for
        // rooms being played a stable sort would leave it in front.
        waiting.state = 6;
        RoomFields playing = Room(2, "001000", 55);
        const QStringList records = {waiting.record(),
                                     Room(3, "001000", 80).record(),
                                     playing.record(),
                                     Room(4, "00r000", 60).record(),
                                     Room(5, "001000", 11).record(),
                                     Room(6, "001000", 135).record()};
        LobbyFilters filters;
        RoomListModel model(m_state.MyInfo, filters, LobbyEdition::Current());
        model.LoadRoomListPage(Page(1, 1, records));
        // Room 4 leads as a lecture despite its grade of 60. The others follow by grade as 11,
        // 135, 55, 55, 80: grade 135 stands between 11 and 55, so grades must not be compared as
        // plain numbers.
        QCOMPARE(Keys(model), (QList<int>{4, 5, 6, 2, 1, 3}));
        // No sort was asked for here; loading the page has already sorted by column 5 in direction
        // 1.
        QCOMPARE(model.sortDirection(5), 1);
    }

    void priorityGroupsSortFirst_data()
    {
        QTest::addColumn<int>("priority");
        QTest::addColumn<int>("column");
        QTest::addColumn<QList<int>>("order");
        // Rooms: 1 match, 2 teaching, 3 simul, 4 lecture, 5 tournament l, 6 tournament o.
        QTest::newRow("teaching by number") << 5 << 1 << QList<int>{4, 2, 3, 1, 5, 6};
        // Priority 7 puts the tournament rooms in front, o before l, and the lecture room loses
        // the lead it has under priority 5. Within the rest the order is by number.
        QTest::newRow("tournament by number") << 7 << 1 << QList<int>{6, 5, 1, 2, 3, 4};
        // Equal grades answer after in the ascending direction: the rest comes back reversed.
        QTest::newRow("teaching by grade") << 5 << 5 << QList<int>{4, 2, 3, 6, 5, 1};
        // With priority 1 there are no groups, so even the lecture room stands at its number.
        QTest::newRow("none by number") << 1 << 1 << QList<int>{1, 2, 3, 4, 5, 6};
    }
    void priorityGroupsSortFirst()
    {
        QFETCH(int, priority);
        QFETCH(int, column);
        LobbyFilters filters;
        filters.RoomMode = LobbyFilters::Teach;
        RoomListModel model(m_state.MyInfo, filters, LobbyEdition::Current());
        // Rooms of page 1 of 2 are already shown and can be sorted before the last page has come.
        model.LoadRoomListPage(Page(1, 2,
                                    {Room(1, "001000").record(), Room(2, "003000").record(),
                                     Room(3, "004000").record(), Room(4, "00r000").record(),
                                     Room(5, "00l000").record(), Room(6, "00o000").record()}));
        // Set after loading on purpose: the model reads the filters object it was built with, so
        // the new priority counts at the next sort.
        filters.RoomListPriority = priority;
        // With direction 2 set beforehand the sort below runs ascending, as the row without groups
        // shows with 1 to 6.
        model.setSortDirection(column, 2);
        model.SortRoomList(column);
        QTEST(Keys(model), "order");
    }

    void numberColumnsAndBounds()
    {
        LobbyFilters filters;
        RoomListModel model(m_state.MyInfo, filters, LobbyEdition::Current());
        // As texts the numbers would sort as 10, 2, 33, so the expected 2, 10, 33 proves a
        // comparison by value.
        RoomFields a = Room(10), b = Room(2), c = Room(33);
        a.points = QStringLiteral("x");
        b.points = QStringLiteral("300");
        c.points = QStringLiteral("20");
        model.LoadRoomListPage(Page(1, 2, {a.record(), b.record(), c.record()}));
        model.SortRoomList(1);
        QCOMPARE(Keys(model), (QList<int>{2, 10, 33}));
        // A second sort on the same column turns the direction round.
        model.SortRoomList(1);
        QCOMPARE(Keys(model), (QList<int>{33, 10, 2}));
        // Indices below, between and beyond the sortable columns must be ignored without
        // disturbing the order already there.
        for (const int index : {-1, 13, 20, 1000})
            model.SortRoomList(index);
        QCOMPARE(Keys(model), (QList<int>{33, 10, 2}));
        // No order is asserted for the points "x", "300" and "20", just that the three rows
        // survive the sort.
        model.SortRoomList(3); // points, with a text that is no number
        QCOMPARE(model.rowCount(), 3);
    }

    void rowColour_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("white");
        QTest::addColumn<int>("black");
        QTest::addColumn<QColor>("colour");
        // A default QColor is invalid and stands for a row without a colour of its own.
        QTest::newRow("no grades") << "001000" << 0 << 0 << QColor();
        QTest::newRow("professional white") << "001000" << 11 << 55 << QColor(128, 64, 0);
        QTest::newRow("provisional professional") << "001000" << 111 << 55 << QColor(128, 64, 0);
        // Either player is enough: white has no grade here and black alone brings the professional
        // colour.
        QTest::newRow("black-only professional") << "001000" << 0 << 115 << QColor(128, 64, 0);
        // Black's 31 colours the row although white's 55 does not; with 55 and 60 in the next row
        // there is no colour.
        QTest::newRow("amateur 7-dan") << "001000" << 55 << 31 << QColor(2, 114, 208);
        QTest::newRow("kyu players") << "001000" << 55 << 60 << QColor();
        // The tournament colour goes before the professional one, which a white grade of 11 would
        // otherwise give.
        QTest::newRow("tournament icon") << "00l000" << 11 << 55 << QColor(0, 0, 255);
        QTest::newRow("lecture") << "00r000" << 55 << 0 << QColor(128, 64, 0);
        // The grades are looked at before the class: a lecture room is coloured at white 55, where
        // a match against 60 is not, but loses the colour when both grades are 0.
        QTest::newRow("lecture without grades") << "00r000" << 0 << 0 << QColor();
    }
    void rowColour()
    {
        QFETCH(QString, code);
        QFETCH(int, white);
        QFETCH(int, black);
        RoomFields r = Room(1, code, white);
        r.blackGrade = black;
        LobbyFilters filters;
        RoomListModel model(m_state.MyInfo, filters, LobbyEdition::Current());
        model.LoadRoomListPage(Page(1, 1, {r.record()}));
        QTEST(model.rowColour(0), "colour");
    }

    void mergeSortStaysInBounds_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("kind"); // 0 random answers, 1 always after, 2 always before, 3 equal
        // Sizes 0 and 1 have no pair to compare, and 7 is a length that does not halve evenly. Six
        // sizes with four kinds of answer make 24 rows.
        for (const int size : {0, 1, 2, 7, 64, 1000}) {
            for (int kind = 0; kind < 4; ++kind)
                QTest::addRow("%d items, answers %d", size, kind) << size << kind;
        }
    }
    void mergeSortStaysInBounds()
    {
        QFETCH(int, size);
        QFETCH(int, kind);
        std::vector<int> items(static_cast<std::size_t>(size));
        std::iota(items.begin(), items.end(), 0);
        // The fixed seed repeats the same answers on each run, so a failure can be reproduced.
        QRandomGenerator random(42);
        // The answers ignore the items, and kinds 0 to 2 can contradict themselves by putting a
        // before b and b before a. std::sort gives no guarantee for such a comparison, but this
        // sort must still stay inside the vector and keep each item once.
        StableMergeSort(items, [&](int, int) {
            switch (kind) {
            case 0:
                // bounded(3) yields 0, 1 or 2, so the answer is -1, 0 or 1.
                return random.bounded(3) - 1;
            case 1:
                return 1;
            case 2:
                return -1;
            default:
                return 0;
            }
        });
        // A copy is sorted, because the order inside items is still needed for the last check.
        std::vector<int> sorted = items;
        std::sort(sorted.begin(), sorted.end());
        std::vector<int> expected(static_cast<std::size_t>(size));
        std::iota(expected.begin(), expected.end(), 0);
        QCOMPARE(sorted, expected); // a permutation, nothing lost or doubled
        if (kind >= 2)
            QCOMPARE(items, expected); // equal and before keep the order
    }

    void mergeSortIsStable()
    {
        std::vector<std::pair<int, int>> items;
        // The first number is the key, 0 to 6, and the second the original position. Key 0 thus
        // has the positions 0, 7, 14 and so on, which must come out in that order.
        for (int i = 0; i < 200; ++i)
            items.emplace_back(i % 7, i);
        StableMergeSort(items, [](const auto& a, const auto& b) {
            return a.first < b.first ? -1 : (a.first > b.first ? 1 : 0);
        });
        // Starts at 1 because each item is compared with the one before it: keys may not fall, and
        // within one key the positions must rise.
        for (std::size_t i = 1; i < items.size(); ++i) {
            QVERIFY(items[i - 1].first <= items[i].first);
            if (items[i - 1].first == items[i].first)
                QVERIFY(items[i - 1].second < items[i].second);
        }
    }
};

// Runs with a QCoreApplication, which is enough for the model and QColor; a test that creates
// widgets would need QTEST_MAIN.
QTEST_GUILESS_MAIN(TestRoomList)
#include "tst_roomlist.moc"
