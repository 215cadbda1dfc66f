#include "Sites.h"
#include "model/LobbyFilterActions.h"
#include "model/LobbyFilters.h"
#include "model/RoomListModel.h"
#include "model/UserListModel.h"
#include "records/Ranks.h"
#include "session/TMyInfo.h"

#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

const char* const kRoomClasses = "12345678abr3o";
const char* const kLetters[] = {"", "", "", "1", "b", "k", "m", "o"};

QString UserRecord(int i, int grade)
{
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
    f << QString::number(number % 9) << QString::number(moves) << QString::number(1 + number % 7)
      << QString::number(number % 11 == 0 ? 2 : 0) << QString() << QString() << QString()
      << QStringLiteral("00") + QLatin1Char(kRoomClasses[number % 13]) + QStringLiteral("000");
    return f.join(QLatin1Char('|')) + QLatin1Char('|');
}

// Every list of the hall arrives as pages of 50, as from the server.
template <typename Record> void LoadPages(int count, Record record, auto load)
{
    const int pages = (count + 49) / 50;
    for (int p = 1; p <= pages; ++p) {
        QString body =
            QStringLiteral("|%1|%2|%3|").arg(p).arg(pages).arg(qMin(50, count - (p - 1) * 50));
        for (int i = (p - 1) * 50; i < qMin(count, p * 50); ++i)
            body += record(i);
        load(body);
    }
}

struct Lobby
{
    LobbyFilters filters;
    RoomListModel rooms{filters};
    UserListModel users{filters};
    LobbyFilterActions actions{filters, rooms, users};

    explicit Lobby(int size)
    {
        SiteName = QStringLiteral("quibbaduk");
        MyInfo.UserId = QStringLiteral("user5");
        MyInfo.DisplayKey = QStringLiteral("kr");
        MyInfo.GradeCode = 55;
        LoadPages(
            size, [](int i) { return UserRecord(i, GradeCodeAt(i % 46)); },
            [&](const QString& body) { users.LoadUserListPage(body); });
        LoadPages(
            size, [](int i) { return RoomRecord(i + 1, GradeCodeAt(i % 46), i % 200); },
            [&](const QString& body) { rooms.LoadRoomListPage(body); });
    }
};

// One room change whose professional white player makes the list re-sort.
void BM_RoomChangeWithResort(benchmark::State& state)
{
    const int size = int(state.range(0));
    Lobby lobby(size);
    int i = 0;
    for (auto _ : state) {
        const int number = 1 + (i * 37) % size;
        lobby.rooms.UpdateRoom(QStringLiteral("|3|") + RoomRecord(number, 11 + i % 9, i % 300));
        ++i;
    }
    state.SetComplexityN(size);
}

// One user change of a professional, which re-sorts the user list.
void BM_UserChangeWithResort(benchmark::State& state)
{
    const int size = int(state.range(0));
    Lobby lobby(size);
    int i = 0;
    for (auto _ : state) {
        const int n = (i * 23) % size;
        lobby.users.UpdateUser(QStringLiteral("|3|") + UserRecord(n - n % 23, GradeCodeAt(i % 46)));
        ++i;
    }
    state.SetComplexityN(size);
}

// The range dialog's choice: the shown room list rebuilt from the back list.
void BM_RoomFilterRebuild(benchmark::State& state)
{
    const int size = int(state.range(0));
    Lobby lobby(size);
    int i = 0;
    for (auto _ : state) {
        lobby.actions.SetRoomRange(i % 2 ? 0 : 16, 30);
        ++i;
    }
    state.SetComplexityN(size);
}

// "Even" for users: range, rebuild and the grade sort.
void BM_UserStrengthRebuild(benchmark::State& state)
{
    const int size = int(state.range(0));
    Lobby lobby(size);
    int i = 0;
    for (auto _ : state) {
        lobby.actions.ChooseUserStrength(i % 2 ? LobbyFilters::Even : LobbyFilters::Down);
        ++i;
    }
    state.SetComplexityN(size);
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
    state.SetComplexityN(size);
}

} // namespace

BENCHMARK(BM_RoomChangeWithResort)
    ->Arg(3000)
    ->Arg(6000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_UserChangeWithResort)
    ->Arg(3000)
    ->Arg(6000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_RoomFilterRebuild)->Arg(3000)->Arg(6000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_UserStrengthRebuild)
    ->Arg(3000)
    ->Arg(6000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_RoomStrengthRebuild)
    ->Arg(3000)
    ->Arg(6000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK_MAIN();
