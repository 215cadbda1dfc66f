#include "../TestClientState.h"
#include "LobbyRecords.h"
#include "Sites.h"
#include "model/LobbyFilters.h"
#include "model/RoomListModel.h"
#include "model/UserListModel.h"
#include "records/Ranks.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

// Random changes played on two lists of the same hall: one as the lobby keeps
// it, placing the rows a change moves, and one that is sorted whole (a caption
// click on another column first, so that the grade sort cannot place rows and
// sorts all of them as each re-sort of the lists used to). After every change
// that re-sorts, both lists must show rows of the same kind in the same order;
// rows of one kind (equal grades, the groups the sort keeps in arrival order)
// may stand in another order, since a whole sort reverses runs of equal rows.
namespace {

constexpr int kSteps = 400;

// Lecture rooms get grades of their own, so that no lecture room shares its
// grade with another room; see placeOfRoom.
const int kLectureGrades[] = {11, 112};
const int kGrades[] = {13, 15, 19, 115, 31, 33, 133, 37, 51, 55, 155, 60, 70, 80};
const char kClasses[] = "111222334455667778ooolrr9";

// What the grade sort orders a room by, read as the sort's rules say: the
// lecture rooms first (by grade in the modes "all" to "weaker"), the groups of
// the priority in the order they came, except the paired group of the betting
// and tournament modes (the rooms being played first, by grade), then by grade
// with the rooms being played first in the modes "all" to "weaker".
QString PlaceOfRoom(const RoomListModel& model, int row, const LobbyFilters& filters)
{
    const RoomRow& r = model.shownRow(row);
    const QChar c = r.roomClass;
    const int mode = filters.RoomMode;
    const bool byPlay = mode >= LobbyFilters::All && mode <= LobbyFilters::Down;
    const QString grade = QString::number(r.whiteGradeSort);
    if (c == QLatin1Char('r'))
        return QStringLiteral("lecture ") + (byPlay ? grade : QString());
    QString group;
    if (filters.RoomListPriority == 5 && (c == QLatin1Char('3') || c == QLatin1Char('4')))
        group = c;
    if (filters.RoomListPriority == 6 && c == QLatin1Char('7') &&
        (r.shownIcon == 26 || r.shownIcon == 27))
        group = QString::number(r.shownIcon);
    if (filters.RoomListPriority == 7 && (c == QLatin1Char('o') || c == QLatin1Char('l')))
        group = c;
    const bool paired = (mode == LobbyFilters::Bet && r.shownIcon == 27) ||
                        (mode == LobbyFilters::Match && c == QLatin1Char('o'));
    if (!group.isEmpty() && paired)
        return group + (r.playing ? QStringLiteral(" playing ") + grade : QString());
    if (!group.isEmpty())
        return group;
    return QStringLiteral("grade ") + grade +
           (byPlay && r.playing ? QStringLiteral(" playing") : QString());
}

QStringList PlacesOfRooms(const RoomListModel& model, const LobbyFilters& filters)
{
    QStringList places;
    for (int row = 0; row < model.rowCount(); ++row)
        places << PlaceOfRoom(model, row, filters);
    return places;
}

// The member first, then operators' ids, class 4 and class 5 in the order they
// came, then everyone by grade.
QStringList PlacesOfUsers(const UserListModel& model)
{
    QStringList places;
    for (int row = 0; row < model.rowCount(); ++row) {
        const UserRow& u = model.shownRow(row);
        if (u.own)
            places << QStringLiteral("own");
        else if (u.operatorId)
            places << QStringLiteral("operator");
        else if (u.entry.MemberType == 4 || u.entry.MemberType == 5)
            places << QStringLiteral("class %1").arg(u.entry.MemberType);
        else
            places << QStringLiteral("grade %1").arg(u.gradeSortPos);
    }
    return places;
}

RoomFields RandomRoom(QRandomGenerator& random, int number)
{
    RoomFields r;
    r.number = number;
    const QChar c = QLatin1Char(kClasses[random.bounded(int(sizeof kClasses) - 1)]);
    // Character 6 "2" marks a betting room that re-sorts the betting list.
    r.code = QStringLiteral("00") + c + QStringLiteral("00") +
             QLatin1Char(random.bounded(2) ? '2' : '0');
    r.whiteGrade = c == QLatin1Char('r') ? kLectureGrades[random.bounded(2)]
                                         : kGrades[random.bounded(int(std::size(kGrades)))];
    r.state = random.bounded(2) ? 1 : 1 + random.bounded(7);
    r.moves = random.bounded(2) ? random.bounded(20) : 50 + random.bounded(40);
    r.observers = random.bounded(30);
    r.lock = random.bounded(8) == 0 ? 2 : 0;
    return r;
}

bool ResortsRooms(const RoomFields& r, const LobbyFilters& filters)
{
    if (filters.RoomMode == LobbyFilters::Bet)
        return r.code.at(5) == QLatin1Char('2') && r.state == 1 && r.moves < 20;
    const int white = BaseGradeCode(r.whiteGrade);
    return r.code.at(2) == QLatin1Char('r') || (white >= 11 && white <= 19);
}

UserFields RandomUser(QRandomGenerator& random, int i)
{
    UserFields u;
    static const char* const kPrefixes[] = {"u", "u", "u", "u", "u", "u", "MASTER", "운영자"};
    u.id = i < 0 ? QStringLiteral("me")
                 : QString::fromUtf8(kPrefixes[random.bounded(8)]) + QString::number(i);
    static const int kTypes[] = {2, 3, 3, 3, 3, 7, 8, 1, 4, 5};
    u.type = kTypes[random.bounded(10)];
    u.grade = kGrades[random.bounded(int(std::size(kGrades)))];
    u.status = random.bounded(2) ? QStringLiteral("Yes-") : QStringLiteral("No-memo");
    return u;
}

} // namespace

class TestListPlacement : public QObject
{
    Q_OBJECT

    TestClientState m_state;
private slots:
    void init()
    {
        SiteName = QStringLiteral("quibbaduk");
        m_state.Fresh();
        m_state.MyInfo.UserId = QStringLiteral("me");
        m_state.MyInfo.DisplayKey = QStringLiteral("kr");
        m_state.MyInfo.MemberType = 2;
    }

    void rooms_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("priority");
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 2u, 3u}) {
            const QByteArray s = QByteArray::number(seed);
            QTest::newRow("all " + s) << int(LobbyFilters::All) << 1 << seed;
            QTest::newRow("weaker " + s) << int(LobbyFilters::Down) << 0 << seed;
            QTest::newRow("teaching " + s) << int(LobbyFilters::Teach) << 5 << seed;
            QTest::newRow("betting " + s) << int(LobbyFilters::Bet) << 6 << seed;
            QTest::newRow("tournament " + s) << int(LobbyFilters::Match) << 7 << seed;
            // Grouped priorities in a mode whose later passes mix the groups:
            // every re-sort sorts the whole list, so there is nothing to compare.
            QTest::newRow("all, teaching first " + s) << int(LobbyFilters::All) << 5 << seed;
        }
    }

    void rooms()
    {
        QFETCH(int, mode);
        QFETCH(int, priority);
        QFETCH(quint32, seed);
        const bool wholeSorts = priority == 5 && mode == LobbyFilters::All;
        LobbyFilters placedFilters, sortedFilters;
        for (LobbyFilters* f : {&placedFilters, &sortedFilters}) {
            f->RoomMode = mode;
            f->RoomListPriority = priority;
        }
        RoomListModel placed(m_state.MyInfo, placedFilters, LobbyEdition::Current()),
            sorted(m_state.MyInfo, sortedFilters, LobbyEdition::Current());
        QAbstractItemModelTester tester(&placed);
        QRandomGenerator random(seed);
        QStringList page;
        for (int number = 1; number <= 40; ++number)
            page << RandomRoom(random, number).record();
        placed.LoadRoomListPage(Page(1, 1, page));
        sorted.LoadRoomListPage(Page(1, 1, page));
        QCOMPARE(PlacesOfRooms(placed, placedFilters), PlacesOfRooms(sorted, sortedFilters));

        QSignalSpy wholeLayouts(&placed, &QAbstractItemModel::layoutChanged);
        int nextNumber = 41;
        int resorts = 0;
        for (int step = 0; step < kSteps; ++step) {
            const int kind = random.bounded(10);
            if (kind == 0 && placed.rowCount() > 0) {
                const int number = placed.shownKeys().at(random.bounded(placed.rowCount()));
                const QString body = QStringLiteral("|1|%1|").arg(number);
                placed.RemoveRoom(body);
                sorted.RemoveRoom(body);
                QVERIFY(!placed.isShown(number));
                continue;
            }
            const bool arrival = kind < 3 || placed.rowCount() == 0;
            const int number =
                arrival ? nextNumber++ : placed.shownKeys().at(random.bounded(placed.rowCount()));
            const RoomFields room = RandomRoom(random, number);
            const bool resorts_ = ResortsRooms(room, placedFilters);
            if (resorts_)
                sorted.SortRoomList(1);
            const int rowBefore = placed.shownIndex(number);
            placed.UpdateRoom(Change(1, room.record()));
            sorted.UpdateRoom(Change(1, room.record()));
            if (!resorts_) {
                // A change that does not re-sort leaves its row where it was,
                // and a new room goes last.
                QCOMPARE(placed.shownIndex(number), arrival ? placed.rowCount() - 1 : rowBefore);
                continue;
            }
            ++resorts;
            QCOMPARE(placedFilters.RoomListPriority, sortedFilters.RoomListPriority);
            if (!wholeSorts)
                QCOMPARE(PlacesOfRooms(placed, placedFilters),
                         PlacesOfRooms(sorted, sortedFilters));
        }
        QVERIFY(resorts > 20);
        qint64 observers = 0;
        for (int row = 0; row < placed.rowCount(); ++row)
            observers += placed.shownRow(row).entry.Observers;
        QCOMPARE(placed.usersInRooms(), int(observers));
        // Placed rooms move alone; only a mode whose passes mix the groups
        // sorts the whole list again.
        if (wholeSorts)
            QVERIFY(wholeLayouts.size() > 0);
        else
            QCOMPARE(wholeLayouts.size(), 0);
    }

    void users_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 2u, 3u, 4u})
            QTest::newRow(QByteArray::number(seed)) << seed;
    }

    void users()
    {
        QFETCH(quint32, seed);
        LobbyFilters filters;
        UserListModel placed(m_state.MyInfo, m_state.GroupInfo, filters, LobbyEdition::Current()),
            sorted(m_state.MyInfo, m_state.GroupInfo, filters, LobbyEdition::Current());
        QAbstractItemModelTester tester(&placed);
        QRandomGenerator random(seed);
        QStringList page;
        for (int i = 0; i < 40; ++i)
            page << RandomUser(random, i).record();
        placed.LoadUserListPage(Page(1, 1, page));
        sorted.LoadUserListPage(Page(1, 1, page));
        QCOMPARE(PlacesOfUsers(placed), PlacesOfUsers(sorted));

        QSignalSpy wholeLayouts(&placed, &QAbstractItemModel::layoutChanged);
        int next = 40;
        int resorts = 0;
        for (int step = 0; step < kSteps; ++step) {
            const int kind = random.bounded(12);
            if (kind == 0 && placed.rowCount() > 1) {
                const QString id = placed.shownKeys().at(random.bounded(placed.rowCount()));
                placed.RemoveUser(QStringLiteral("|1|%1|").arg(id));
                sorted.RemoveUser(QStringLiteral("|1|%1|").arg(id));
                continue;
            }
            UserFields user;
            if (kind == 1) {
                user = RandomUser(random, -1);
            } else if (kind < 5) {
                user = RandomUser(random, next++);
            } else {
                user = RandomUser(random, 0);
                user.id = placed.shownKeys().at(random.bounded(placed.rowCount()));
            }
            const bool resorts_ =
                user.type == 1 || user.type == 4 || user.id == m_state.MyInfo.UserId;
            if (resorts_)
                sorted.SortUserList(1);
            const bool arrival = !placed.isShown(user.id);
            const int rowBefore = placed.shownIndex(user.id);
            placed.UpdateUser(Change(1, user.record()));
            sorted.UpdateUser(Change(1, user.record()));
            if (!resorts_) {
                QCOMPARE(placed.shownIndex(user.id), arrival ? placed.rowCount() - 1 : rowBefore);
                continue;
            }
            ++resorts;
            QCOMPARE(PlacesOfUsers(placed), PlacesOfUsers(sorted));
        }
        QVERIFY(resorts > 20);
        QCOMPARE(wholeLayouts.size(), 0);
    }

    // Batched, a burst of arrivals, changes and removals is told to the views
    // as one layout change when the event loop turns, while the selection and
    // the current row stay on their room throughout; the rows stand as those
    // of a list told of each change.
    void batchedBursts()
    {
        LobbyFilters filters;
        filters.RoomMode = LobbyFilters::All;
        filters.RoomListPriority = 1;
        RoomListModel batched(m_state.MyInfo, filters, LobbyEdition::Current()),
            single(m_state.MyInfo, filters, LobbyEdition::Current());
        batched.setRowChangesBatched(true);
        QAbstractItemModelTester tester(&batched,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QItemSelectionModel selection(&batched);
        QRandomGenerator random(7);
        QStringList page;
        for (int number = 1; number <= 60; ++number)
            page << RandomRoom(random, number).record();
        batched.LoadRoomListPage(Page(1, 1, page));
        single.LoadRoomListPage(Page(1, 1, page));
        QCoreApplication::processEvents();

        QSignalSpy layouts(&batched, &QAbstractItemModel::layoutChanged);
        int rowSignals = 0;
        connect(&batched, &QAbstractItemModel::rowsInserted, this, [&] { ++rowSignals; });
        connect(&batched, &QAbstractItemModel::rowsRemoved, this, [&] { ++rowSignals; });
        connect(&batched, &QAbstractItemModel::rowsMoved, this, [&] { ++rowSignals; });
        int nextNumber = 61;
        int bursts = 0;
        for (int burst = 0; burst < 30; ++burst) {
            int selected = batched.shownKeys().at(random.bounded(batched.rowCount()));
            const QModelIndex at = batched.index(batched.shownIndex(selected), 0);
            selection.setCurrentIndex(at, QItemSelectionModel::ClearAndSelect |
                                              QItemSelectionModel::Rows);
            layouts.clear();
            for (int step = 0; step < 25; ++step) {
                const int kind = random.bounded(10);
                if (kind == 0 && batched.rowCount() > 10) {
                    const int number = batched.shownKeys().at(random.bounded(batched.rowCount()));
                    const QString body = QStringLiteral("|1|%1|").arg(number);
                    batched.RemoveRoom(body);
                    single.RemoveRoom(body);
                    if (number == selected)
                        selected = 0;
                } else {
                    const bool arrival = kind < 4;
                    const int number =
                        arrival ? nextNumber++
                                : batched.shownKeys().at(random.bounded(batched.rowCount()));
                    const QString body = Change(1, RandomRoom(random, number).record());
                    batched.UpdateRoom(body);
                    single.UpdateRoom(body);
                }
                // The model answers for its rows at once, the selection with them.
                if (selected == 0) {
                    QVERIFY(!selection.currentIndex().isValid());
                } else {
                    QCOMPARE(selection.currentIndex().row(), batched.shownIndex(selected));
                }
            }
            QCOMPARE(layouts.size(), 0);
            QCoreApplication::processEvents();
            bursts += layouts.size() > 0;
            QVERIFY(layouts.size() <= 1);
            QCOMPARE(batched.shownKeys(), single.shownKeys());
            if (selected != 0) {
                QCOMPARE(selection.selectedRows().size(), 1);
                QCOMPARE(selection.selectedRows().first().row(), batched.shownIndex(selected));
                QCOMPARE(selection.currentIndex().row(), batched.shownIndex(selected));
            }
        }
        QVERIFY(bursts > 20);
        QCOMPARE(rowSignals, 0);
    }
};

QTEST_GUILESS_MAIN(TestListPlacement)
#include "tst_listplacement.moc"
