#include "records/MenuInfo.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// The hall list read into the hall table, by its number of records: mostly
// chat channels, which are skipped, so every record is read and few kept.
// The time per record stays flat as the list grows.
void BM_HallList(benchmark::State& state)
{
    const int records = int(state.range(0));
    QString body = QStringLiteral("|%1|").arg(records);
    for (int i = 0; i < records; ++i)
        body += QStringLiteral("%1||2|1|Channel-Chat %2||B|0|1|").arg(500 + i % 490).arg(i);
    TMenuInfo info;
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadHallList(info, body).stored.size());
    state.SetItemsProcessed(state.iterations() * records);
    state.SetBytesProcessed(state.iterations() * body.size());
    state.SetComplexityN(records);
}
BENCHMARK(BM_HallList)->RangeMultiplier(4)->Range(256, 16384)->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
