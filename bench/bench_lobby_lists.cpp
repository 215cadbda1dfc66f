/*
 * Times the lobby's room and user lists at several sizes, to show how the cost of a change, a page
 * load or a filter choice grows with the number of rows. Synthetic records are joined into text
 * bodies and fed to the two list models, which a Lobby bundles with the member and filter state
 * they share. The single-change benchmarks prepare their bodies before the timed loop and cycle
 * through them. A reporter keeps the least time for each size and prints the growth ratios after
 * the last run.
 */
#include "Sites.h"
#include "model/LobbyFilterActions.h"
#include "model/LobbyFilters.h"
#include "model/RoomListModel.h"
#include "model/UserListModel.h"
#include "records/Ranks.h"
#include "records/ServiceRecords.h"
#include "session/TMyInfo.h"

#include <QHash>
#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

// Thirteen characters, to match the number % 13 in RoomRecord; a change of length must change that
// divisor too.
const char* const kRoomClasses = "12345678abr3o";
// Picked by i % 8, so three users in eight have this field empty.
const char* const kLetters[] = {"", "", "", "1", "b", "k", "m", "o"};

// Builds one user as 18 fields, each ended by a bar, so that records can be joined end to end. All
// but the grade follows from i, so the same i with another grade is a change of the same user.
// BM_PlainSplitHashSort relies on the count of 18.
QString UserRecord(int i, int grade)
{
    // The test for 23 comes first: user161, divisible by both 7 and 23, gets 4, while user7 gets 2
    // and user8 gets 3.
    const int type = i % 23 == 0 ? 4 : (i % 7 == 0 ? 2 : 3);
    return QStringList{QStringLiteral("user%1").arg(i),
                       QStringLiteral("nick%1").arg(i),
                       {},
                       QString::number(grade),
                       QStringLiteral("0"),
                       QString::number(type),
                       QStringLiteral("0"),
                       QStringLiteral("kr"),
                       i % 5 == 0 ? QStringLiteral("us") : QStringLiteral("kr"),
                       QStringLiteral("0"),
                       QString::fromLatin1(kLetters[i % 8]),
                       QStringLiteral("club"),
                       QString::number(qint64(i) * 997),
                       {},
                       i % 3 ? QStringLiteral("Yes-hello") : QStringLiteral("No-"),
                       {},
                       QString::number(i % 100),
                       QString::number(i % 37)}
               .join(QLatin1Char('|')) +
           QLatin1Char('|');
}

// Builds one room as 34 fields: number and title, twelve for each player and eight for the room.
// Only white's grade and the moves are passed in; the rest follows from the number, so a caller
// can change those two and leave the room otherwise as it was.
QString RoomRecord(int number, int whiteGrade, int moves)
{
    const auto player = [](const QString& id, int grade) {
        return QStringList{id,
                           {},
                           {},
                           QString::number(grade),
                           {},
                           QStringLiteral("3"),
                           QStringLiteral("0"),
                           {},
                           QStringLiteral("kr"),
                           {},
                           {},
                           {}};
    };
    QStringList f{QString::number(number), QStringLiteral("title %1").arg(number)};
    f << player(QStringLiteral("b%1").arg(number), GradeCodeAt((number * 7) % 46))
      << player(QStringLiteral("w%1").arg(number), whiteGrade);
    // Room 22 gets 22 % 9 = 4, its moves, 1 + 22 % 7 = 2 and, being divisible by 11, a 2; its
    // class character is at 22 % 13 = 9, which gives 00b000.
    f << QString::number(number % 9) << QString::number(moves) << QString::number(1 + number % 7)
      << QString::number(number % 11 == 0 ? 2 : 0) << QString() << QString() << QString()
      << QStringLiteral("00") + QLatin1Char(kRoomClasses[number % 13]) + QStringLiteral("000");
    return f.join(QLatin1Char('|')) + QLatin1Char('|');
}

// Every list of the hall arrives as pages of 50, as from the server.
template <typename Record> void LoadPages(int count, Record record, auto load)
{
    // Rounds up and keeps at least one page: 120 records make pages of 50, 50 and 20, and 0
    // records still make the page |1|1|0|, so load is called for an empty list too.
    const int pages = qMax(1, (count + 49) / 50);
    for (int p = 1; p <= pages; ++p) {
        QString body =
            QStringLiteral("|%1|%2|%3|").arg(p).arg(pages).arg(qMin(50, count - (p - 1) * 50));
        for (int i = (p - 1) * 50; i < qMin(count, p * 50); ++i)
            body += record(i);
        load(body);
    }
}

// A lobby without windows, loaded with size users and size rooms. The models and the actions are
// built from the members declared above them, so the order of declaration must stay.
struct Lobby
{
    TMyInfo me;
    TGroupInfo groups;
    LobbyFilters filters;
    RoomListModel rooms{me, filters, LobbyEdition::OfSite(1)};
    UserListModel users{me, groups, filters, LobbyEdition::OfSite(1)};
    LobbyFilterActions actions{me, filters, rooms, users};

    explicit Lobby(int size)
    {
        SiteName = QStringLiteral("quibbaduk");
        // Set before the first page is loaded. UserRecord(5) has this same id, so with more than
        // five users the member's own entry is in the list.
        me.UserId = QStringLiteral("user5");
        me.DisplayKey = QStringLiteral("kr");
        me.GradeCode = 55;
        LoadPages(
            size, [](int i) { return UserRecord(i, GradeCodeAt(i % 46)); },
            [&](const QString& body) { users.LoadUserListPage(body); });
        LoadPages(
            size, [](int i) { return RoomRecord(i + 1, GradeCodeAt(i % 46), i % 200); },
            [&](const QString& body) { rooms.LoadRoomListPage(body); });
    }
};

// Changes are made before the timing, so that a figure is the lobby's work.
constexpr int kBodies = 1024;
template <typename Make> QStringList Bodies(Make make)
{
    // Calls make with 0 to 1023; a benchmark that runs longer starts again at the first body
    // through i % kBodies.
    QStringList bodies;
    for (int i = 0; i < kBodies; ++i)
        bodies << make(i);
    return bodies;
}

// One room change whose professional white player makes the list re-sort.
void BM_RoomChangeWithResort(benchmark::State& state)
{
    const int size = int(state.range(0));
    Lobby lobby(size);
    // 37 shares no factor with 300, 3000 or 6000, so no room comes twice within size bodies, and
    // the number stays within 1 to size: at size 300, i = 9 gives 1 + 333 % 300 = 34. White's
    // grade runs through 11 to 19.
    const QStringList bodies = Bodies([&](int i) {
        return QStringLiteral("|3|") + RoomRecord(1 + (i * 37) % size, 11 + i % 9, i % 300);
    });
    int i = 0;
    for (auto _ : state)
        lobby.rooms.UpdateRoom(bodies.at(i++ % kBodies));
}

// One change of an ordinary room: moves and observers, the row stays.
void BM_RoomChangeInPlace(benchmark::State& state)
{
    const int size = int(state.range(0));
    Lobby lobby(size);
    // White's grade is fixed at 55, so between two bodies for the same room only the moves can
    // differ.
    const QStringList bodies = Bodies([&](int i) {
        return QStringLiteral("|3|") + RoomRecord(1 + (i * 37) % size, 55, i % 300);
    });
    int i = 0;
    for (auto _ : state)
        lobby.rooms.UpdateRoom(bodies.at(i++ % kBodies));
}

// One user change of a professional, which re-sorts the user list.
void BM_UserChangeWithResort(benchmark::State& state)
{
    const int size = int(state.range(0));
    Lobby lobby(size);
    const QStringList bodies = Bodies([&](int i) {
        // Rounding n down to a multiple of 23 picks a user to whom UserRecord gives type 4. At
        // size 300, i = 15 gives n = 345 % 300 = 45 and so user23.
        const int n = (i * 23) % size;
        return QStringLiteral("|3|") + UserRecord(n - n % 23, GradeCodeAt(i % 46));
    });
    int i = 0;
    for (auto _ : state)
        lobby.users.UpdateUser(bodies.at(i++ % kBodies));
}

// The member's own entry changes: it re-sorts the user list too.
void BM_OwnChangeWithResort(benchmark::State& state)
{
    const int size = int(state.range(0));
    Lobby lobby(size);
    const QStringList bodies =
        Bodies([](int i) { return QStringLiteral("|3|") + UserRecord(5, GradeCodeAt(i % 46)); });
    int i = 0;
    for (auto _ : state)
        lobby.users.UpdateUser(bodies.at(i++ % kBodies));
}

// A member arrives and leaves again.
void BM_UserArrivalAndRemoval(benchmark::State& state)
{
    const int size = int(state.range(0));
    Lobby lobby(size);
    // Ids start at size + 1, past the loaded 0 to size - 1, so each arrival is a new user and not
    // a change.
    const QStringList arrivals = Bodies([&](int i) {
        return QStringLiteral("|3|") + UserRecord(size + 1 + i, GradeCodeAt(i % 46));
    });
    const QStringList removals =
        Bodies([&](int i) { return QStringLiteral("|3|user%1|").arg(size + 1 + i); });
    int i = 0;
    for (auto _ : state) {
        // Only the removal moves i on, so the user who arrives is the one who leaves, and the list
        // is back at its size before the next run.
        lobby.users.UpdateUser(arrivals.at(i % kBodies));
        lobby.users.RemoveUser(removals.at(i++ % kBodies));
    }
}

// Every page of the member list, the last one sorting it.
void BM_LoadUserList(benchmark::State& state)
{
    const int size = int(state.range(0));
    // Nothing empties this lobby between runs: from the second run on, the pages meet the list
    // that the run before left.
    Lobby lobby(0);
    QStringList pages;
    LoadPages(
        size, [](int i) { return UserRecord(i, GradeCodeAt(i % 46)); },
        [&](const QString& body) { pages << body; });
    for (auto _ : state) {
        for (const QString& page : std::as_const(pages))
            lobby.users.LoadUserListPage(page);
    }
}

// What loading costs at the least, for comparison: the same pages split into
// fields, hashed by id and sorted by grade.
void BM_PlainSplitHashSort(benchmark::State& state)
{
    const int size = int(state.range(0));
    QStringList pages;
    LoadPages(
        size, [](int i) { return UserRecord(i, GradeCodeAt(i % 46)); },
        [&](const QString& body) { pages << body; });
    for (auto _ : state) {
        QHash<QString, QStringList> users;
        QList<QPair<int, QString>> order;
        for (const QString& page : std::as_const(pages)) {
            const QStringList fields = page.split(QLatin1Char('|'));
            // The opening |page|pages|count| splits into an empty field and three numbers, so
            // records start at field 4. The last bar leaves one empty field over, which the bound
            // keeps out.
            for (qsizetype f = 4; f + 18 <= fields.size(); f += 18) {
                const QStringList record = fields.mid(f, 18);
                // Pairs sort by grade and then by id as text, so user10 comes before user2 within
                // a grade.
                order.append({record.at(3).toInt(), record.at(0)});
                users.insert(record.at(0), record);
            }
        }
        std::sort(order.begin(), order.end());
        benchmark::DoNotOptimize(users.size());
    }
}

// Loads all room pages into one lobby again and again; the pages are built before the timing.
void BM_LoadRoomList(benchmark::State& state)
{
    const int size = int(state.range(0));
    Lobby lobby(0);
    QStringList pages;
    LoadPages(
        size, [](int i) { return RoomRecord(i + 1, GradeCodeAt(i % 46), i % 200); },
        [&](const QString& body) { pages << body; });
    for (auto _ : state) {
        for (const QString& page : std::as_const(pages))
            lobby.rooms.LoadRoomListPage(page);
    }
}

// One second of the test server's hall: for every 150 members and rooms a
// member changes (and half the time one leaves and another comes) and a room
// changes (and a third of the time one closes and another opens).
void BM_ChangeStream(benchmark::State& state)
{
    const int size = int(state.range(0));
    Lobby lobby(size);
    // The fixed seed gives the same draws each time the benchmark starts.
    QRandomGenerator r(7);
    int nextUser = size;
    int nextRoom = size + 1;
    // The ids now in the lobby. A newcomer overwrites the slot of the one who left, so both lists
    // keep their length and each draw names an entry that is present.
    QList<int> users, rooms;
    for (int i = 0; i < size; ++i) {
        users << i;
        rooms << i + 1;
    }
    // Users and rooms both number size, hence the 2: size 300 gives 4 events, 3000 gives 40 and
    // 6000 gives 80.
    const int events = qMax(1, 2 * size / 150);
    for (auto _ : state) {
        for (int e = 0; e < events; ++e) {
            const int u = users.at(r.bounded(int(users.size())));
            lobby.users.UpdateUser(QStringLiteral("|3|") + UserRecord(u, GradeCodeAt(u % 46)));
            if (r.bounded(2) == 0) {
                const int gone = int(r.bounded(int(users.size())));
                lobby.users.RemoveUser(QStringLiteral("|3|user%1|").arg(users.at(gone)));
                users[gone] = nextUser;
                lobby.users.UpdateUser(QStringLiteral("|3|") +
                                       UserRecord(nextUser, GradeCodeAt(nextUser % 46)));
                ++nextUser;
            }
            const int room = rooms.at(r.bounded(int(rooms.size())));
            // For a room of the first load, room - 1 is the index its white grade came from, so
            // only its moves can change.
            lobby.rooms.UpdateRoom(QStringLiteral("|3|") +
                                   RoomRecord(room, GradeCodeAt((room - 1) % 46), r.bounded(300)));
            if (r.bounded(3) == 0) {
                const int gone = int(r.bounded(int(rooms.size())));
                lobby.rooms.RemoveRoom(QStringLiteral("|3|%1|").arg(rooms.at(gone)));
                rooms[gone] = nextRoom;
                lobby.rooms.UpdateRoom(QStringLiteral("|3|") +
                                       RoomRecord(nextRoom, GradeCodeAt(nextRoom % 46), 0));
                ++nextRoom;
            }
        }
    }
    state.counters["changes"] = events;
}

// The range dialog's choice: the shown room list rebuilt from the back list.
void BM_RoomFilterRebuild(benchmark::State& state)
{
    const int size = int(state.range(0));
    Lobby lobby(size);
    int i = 0;
    for (auto _ : state) {
        // The lower bound alternates between 16 and 0, so that no call repeats the range of the
        // call before it.
        lobby.actions.SetRoomRange(i % 2 ? 0 : 16, 30);
        ++i;
    }
}

// "Even" for users: range, rebuild and the grade sort.
void BM_UserStrengthRebuild(benchmark::State& state)
{
    const int size = int(state.range(0));
    Lobby lobby(size);
    int i = 0;
    for (auto _ : state) {
        // Alternates as well, so the figure is a mean over both choices.
        lobby.actions.ChooseUserStrength(i % 2 ? LobbyFilters::Even : LobbyFilters::Down);
        ++i;
    }
}

// "Down" for rooms: range, rebuild and the grade sort with its two passes.
void BM_RoomStrengthRebuild(benchmark::State& state)
{
    const int size = int(state.range(0));
    Lobby lobby(size);
    int i = 0;
    for (auto _ : state) {
        lobby.actions.ChooseRoomStrength(i % 2 ? LobbyFilters::Even : LobbyFilters::Down);
        ++i;
    }
}

// Bursts: 100,000 rooms open in one go, a fifth of them with a professional
// white player, then all close; 100,000 members arrive.
void BM_RoomBurst(benchmark::State& state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        // The lobby is made and destroyed inside the timed loop, as are the record texts, so the
        // figure includes them.
        Lobby lobby(0);
        for (int i = 1; i <= count; ++i)
            lobby.rooms.UpdateRoom(QStringLiteral("|3|") +
                                   RoomRecord(i, GradeCodeAt(i % 46), i % 200));
        for (int i = 1; i <= count; ++i)
            lobby.rooms.RemoveRoom(QStringLiteral("|3|%1|").arg(i));
        benchmark::DoNotOptimize(lobby.rooms.rowCount());
    }
}

// Feeds new users one by one to an empty lobby. Ids begin at user10, so the member's own user5 is
// not among them.
void BM_UserBurst(benchmark::State& state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        Lobby lobby(0);
        for (int i = 0; i < count; ++i)
            lobby.users.UpdateUser(QStringLiteral("|3|") + UserRecord(i + 10, GradeCodeAt(i % 46)));
        benchmark::DoNotOptimize(lobby.users.rowCount());
    }
}

// Prints, after the runs, how each figure grows from 300 to 3,000 and 6,000 rows
// (the least of the repetitions, with --benchmark_repetitions).
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Notes the time of each single run, then passes the whole batch on for the usual console
    // output. Aggregates such as the mean are skipped, and so are runs that ended in an error.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            // With repetitions the least time is the one least disturbed.
            double& time = m_times[run.run_name.function_name][run.run_name.args];
            // A new map entry starts at 0.0, which here means that no time is known yet.
            time =
                time == 0.0 ? run.GetAdjustedRealTime() : std::min(time, run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints the table below the usual output, in order of function name. Linear cost shows as
    // ratios of about 10 and 2, n log n as about 14 and 2.2, and quadratic cost as 100 and 4.
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-28s %12s %12s %12s %10s %10s\n", "figure", "300", "3000", "6000",
                    "3000/300", "6000/3000");
        for (const auto& figure : m_times) {
            const std::map<std::string, double>& bySize = figure.second;
            const auto at = [&](const char* size) {
                const auto it = bySize.find(size);
                return it == bySize.end() ? 0.0 : it->second;
            };
            // Leaves out the bursts, which run only at 100000, and keeps the first ratio from
            // dividing by zero.
            if (at("300") == 0.0)
                continue;
            std::printf("%-28s %12.4g %12.4g %12.4g %10.2f %10.2f\n", figure.first.c_str(),
                        at("300"), at("3000"), at("6000"), at("3000") / at("300"),
                        at("6000") / at("3000"));
        }
    }

private:
    // Least time by function name and then by argument as text. Times are in the unit of their
    // benchmark, which cancels out in the ratios.
    std::map<std::string, std::map<std::string, double>> m_times;
};

} // namespace

// These sizes must match the texts that Finalize looks up, or its columns stay at zero. The macro
// leaves the registered benchmark as its value, so that a unit can be chained on.
#define QUIB_SIZES(name) BENCHMARK(name)->Arg(300)->Arg(3000)->Arg(6000)
QUIB_SIZES(BM_RoomChangeWithResort)->Unit(benchmark::kMicrosecond);
QUIB_SIZES(BM_RoomChangeInPlace)->Unit(benchmark::kMicrosecond);
QUIB_SIZES(BM_UserChangeWithResort)->Unit(benchmark::kMicrosecond);
QUIB_SIZES(BM_OwnChangeWithResort)->Unit(benchmark::kMicrosecond);
QUIB_SIZES(BM_UserArrivalAndRemoval)->Unit(benchmark::kMicrosecond);
QUIB_SIZES(BM_LoadUserList)->Unit(benchmark::kMillisecond);
QUIB_SIZES(BM_PlainSplitHashSort)->Unit(benchmark::kMillisecond);
QUIB_SIZES(BM_LoadRoomList)->Unit(benchmark::kMillisecond);
QUIB_SIZES(BM_ChangeStream)->Unit(benchmark::kMicrosecond);
QUIB_SIZES(BM_RoomFilterRebuild)->Unit(benchmark::kMillisecond);
QUIB_SIZES(BM_UserStrengthRebuild)->Unit(benchmark::kMillisecond);
QUIB_SIZES(BM_RoomStrengthRebuild)->Unit(benchmark::kMillisecond);
// Iterations(1) keeps the library from repeating so long a run to reach its minimum time.
BENCHMARK(BM_RoomBurst)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UserBurst)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Must come before the run, since it reads the library's own options, such as the filter and
    // the repetitions.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
