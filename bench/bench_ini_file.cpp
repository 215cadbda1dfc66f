#include "IniFile.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A section of n keys written one by one and saved once, as the kept memos
// of a large memo box are: the time per key stays flat as n grows.
void BM_WriteLargeSection(benchmark::State& state)
{
    const int keys = int(state.range(0));
    QTemporaryDir dir;
    for (auto _ : state) {
        IniFile ini(dir.filePath(QStringLiteral("member.ini")), 1);
        ini.setSaveOnDestroy(false);
        for (int n = 1; n <= keys; ++n)
            ini.writeString(QStringLiteral("MEMO"), QStringLiteral("DATA%1").arg(n),
                            QStringLiteral("memo %1").arg(n));
        ini.writeInt(QStringLiteral("MEMO"), QStringLiteral("NO"), keys);
        if (!ini.save())
            state.SkipWithError("the file could not be saved");
    }
    state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_WriteLargeSection)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
