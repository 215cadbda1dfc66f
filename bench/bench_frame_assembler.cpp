#include "net/Frame.h"
#include "net/TRRBuffer.h"

#include <benchmark/benchmark.h>

// Bytes per second of the frame cut for many small frames in one buffer and
// for one large frame fed in reads of 255 bytes; a linear cut keeps the two
// rates close.

static void SmallFramesInOneBuffer(benchmark::State& state)
{
    QByteArray all;
    for (int i = 0; i < 10000; ++i)
        all += Frame::Build(i, 5, 32, 1, "|12|34|4|3|15|-20|");
    qint64 frames = 0;
    for (auto _ : state) {
        TRRBuffer buffer;
        buffer.OnFrame = [&](TRRBuffer*, PRRUrl) { ++frames; };
        buffer.AddData(all);
    }
    benchmark::DoNotOptimize(frames);
    state.SetBytesProcessed(state.iterations() * all.size());
}
BENCHMARK(SmallFramesInOneBuffer)->Unit(benchmark::kMillisecond);

static void LargeFrameIn255ByteReads(benchmark::State& state)
{
    const QByteArray all = Frame::Build(1, 6, 3, 1, QByteArray(4 * 1024 * 1024, 'x'));
    qint64 frames = 0;
    for (auto _ : state) {
        TRRBuffer buffer;
        buffer.OnFrame = [&](TRRBuffer*, PRRUrl) { ++frames; };
        for (qsizetype pos = 0; pos < all.size(); pos += 255)
            buffer.AddData(all.mid(pos, 255));
    }
    benchmark::DoNotOptimize(frames);
    state.SetBytesProcessed(state.iterations() * all.size());
}
BENCHMARK(LargeFrameIn255ByteReads)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
