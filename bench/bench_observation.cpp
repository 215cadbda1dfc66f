/*
 * Times how the observation room takes in move data in two cases: four whole 300-move lists, and
 * one relayed move at a time. The helpers build the '|'-separated message bodies, and JoinFour
 * brings an ObservationRoom to the point where moves can arrive, with rooms 101 to 104 in slots 1
 * to 4. Both benchmarks do that setup with the clock paused, so that it does not count towards the
 * result.
 */
#include "ObservationFrames.h"
#include "model/ObservationRoom.h"
#include "model/RoomRouter.h"
#include "records/RoomTable.h"

#include <QCoreApplication>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

constexpr int kMoves = 300;
constexpr int kSize = 19;

QString Join(const QStringList& fields)
{
    // The bars at both ends turn the fields a and b into |a|b|, so an empty last field still has
    // its own place.
    return QLatin1Char('|') + fields.join(QLatin1Char('|')) + QLatin1Char('|');
}

// Move n (from 0) of a game without captures: Black fills the even columns
// and White the odd ones, each column leaving one point free.
QString MoveText(int n)
{
    // Each colour gets 18 of a column's 19 points: Black rows 1 to 18, White rows 0 to 17. For n =
    // 37 White moves with k = 18, so col = 2 * 1 + 1 = 3 and row = 0, giving W[da]. At n = 325
    // White's column would be 19, off the board, which bounds kMoves.
    const bool black = n % 2 == 0;
    const int k = n / 2;
    const int col = 2 * (k / (kSize - 1)) + (black ? 0 : 1);
    const int row = k % (kSize - 1) + (black ? 1 : 0);
    return QStringLiteral("%1[%2%3]")
        .arg(black ? 'B' : 'W')
        .arg(QChar('a' + col))
        .arg(QChar('a' + row));
}

QByteArray MoveList(int room)
{
    QString list = QStringLiteral("0");
    for (int n = 0; n < kMoves; ++n)
        list += MoveText(n) + (n % 2 ? QStringLiteral("WL[100];") : QStringLiteral("BL[100];"));
    return Join({list, QString(), QString::number(room)}).toUtf8();
}

QByteArray OwnEntry(int room)
{
    QStringList f(18);
    f[0] = QStringLiteral("1");
    f[1] = QString::number(room);
    f[2] = QStringLiteral("obs");
    f[14] = QStringLiteral("1");
    f[15] = QStringLiteral("2");
    return Join(f).toUtf8();
}

QByteArray Header(int room)
{
    return Join({QStringLiteral("(;GM[1]SZ[19]PB[b::20:b:KR]PW[w::20:w:KR]KM[6.5]HA[0])"),
                 QStringLiteral("0"), QString(), QString(), QString(), QString(),
                 QString::number(room)})
        .toUtf8();
}

// Four slots joined up to their move lists.
void JoinFour(ObservationRoom& room)
{
    room.Init(1, 2, 1 << 30, QStringLiteral("obs"), QString());
    for (int n = 1; n <= ObservationRoom::Slots; ++n) {
        room.Select(n);
        room.LoadSelected(100 + n);
        room.Receive(8, OwnEntry(100 + n));
        room.Receive(20, Header(100 + n));
    }
}

// The four 300-move lists, each as one slot applies it.
void BM_FourMoveLists(benchmark::State& state)
{
    ObservationFrames frames;
    TViewBadukRoom table;
    RoomRouter router;
    ObservationRoom room(table, RoomEdition::Current(), frames, router);
    QList<QByteArray> lists;
    for (int n = 1; n <= ObservationRoom::Slots; ++n)
        lists << MoveList(100 + n);
    for (auto _ : state) {
        state.PauseTiming();
        JoinFour(room);
        state.ResumeTiming();
        for (int n = 1; n <= ObservationRoom::Slots; ++n)
            room.Receive(21, lists[n - 1]);
        benchmark::DoNotOptimize(room.Slot(4).Game()->Record().Moves.Count);
    }
}
BENCHMARK(BM_FourMoveLists)->Unit(benchmark::kMillisecond);

// One relayed move into a watched slot, its labels read as a refresh does.
void BM_OneMove(benchmark::State& state)
{
    ObservationFrames frames;
    TViewBadukRoom table;
    RoomRouter router;
    ObservationRoom room(table, RoomEdition::Current(), frames, router);
    QList<QByteArray> moves;
    for (int n = 0; n < kMoves; ++n)
        moves << Join({QStringLiteral("1"), QStringLiteral("101"), QString::number(n + 1),
                       MoveText(n), QStringLiteral("BL[100]")})
                     .toUtf8();
    // Starting at kMoves makes the first pass join the rooms. After 300 moves the slot is joined
    // again, because the prepared moves carry the numbers 1 to 300 once each.
    int next = kMoves;
    for (auto _ : state) {
        if (next == kMoves) {
            state.PauseTiming();
            JoinFour(room);
            room.Receive(21, Join({QString(), QString(), QStringLiteral("101")}).toUtf8());
            next = 0;
            state.ResumeTiming();
        }
        room.Receive(32, moves[next++]);
        benchmark::DoNotOptimize(room.Slot(1).Labels());
    }
}
BENCHMARK(BM_OneMove)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
