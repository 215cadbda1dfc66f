// A game room's observers at the size of a popular game: the room information
// naming 30,000 observers read and taken into the room's record, and 5,000
// observers arriving one by one and leaving again.
#include "model/RoomMessages.h"
#include "model/RoomRecord.h"

#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

// A room information in the layout without seats ("N"): the observer count
// is field 20, the rows of 12 fields follow it.
QString RoomInfoWith(int observers)
{
    QStringList f(19);
    f[0] = QStringLiteral("1");
    f[1] = QStringLiteral("30");
    f[3] = QStringLiteral("N");
    f << QString::number(observers);
    for (int i = 0; i < observers; ++i) {
        QStringList row(12);
        row[0] = QStringLiteral("watcher%1").arg(i);
        row[1] = QStringLiteral("Watcher %1").arg(i);
        row[3] = QString::number(i % 46);
        row[5] = QStringLiteral("3");
        f << row;
    }
    f << QStringLiteral("0");
    return QLatin1Char('|') + f.join(QLatin1Char('|')) + QLatin1Char('|');
}

// An observer's entry into room 30 of hall 1 (code 8).
QString EntryOf(int i)
{
    QStringList f(19);
    f[0] = QStringLiteral("1");
    f[1] = QStringLiteral("30");
    f[2] = QStringLiteral("arrival%1").arg(i);
    f[3] = QStringLiteral("Arrival %1").arg(i);
    f[5] = QString::number(i % 46);
    f[7] = QStringLiteral("3");
    return QLatin1Char('|') + f.join(QLatin1Char('|')) + QLatin1Char('|');
}

void BM_RoomInfoObservers(benchmark::State& state)
{
    const QString body = RoomInfoWith(int(state.range(0)));
    for (auto _ : state) {
        RoomRecord room;
        room.Info.Channel = 1;
        room.Info.RoomNo = 30;
        room.ReceiveRoomInfo(RoomMessages::ReadRoomInfo(body), false);
        benchmark::DoNotOptimize(room.Observers.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ObserverArrivalsAndDepartures(benchmark::State& state)
{
    const int count = int(state.range(0));
    QStringList entries;
    QList<RoomMessages::Leave> leaves;
    for (int i = 0; i < count; ++i) {
        entries << EntryOf(i);
        leaves << RoomMessages::ReadLeave(QStringLiteral("|1|30|arrival%1|").arg(i));
    }
    for (auto _ : state) {
        RoomRecord room;
        room.Info.Channel = 1;
        room.Info.RoomNo = 30;
        for (const QString& entry : std::as_const(entries))
            room.ReceiveEntry(RoomMessages::ReadEntry(entry), QStringLiteral("me"));
        for (const RoomMessages::Leave& leave : std::as_const(leaves))
            room.ReceiveLeave(leave, false);
        benchmark::DoNotOptimize(room.Observers.size());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(BM_RoomInfoObservers)->Arg(300)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ObserverArrivalsAndDepartures)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
