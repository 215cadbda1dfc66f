#include "../tests/SharedData.h"
#include "../tests/review/RecordMoves.h"
#include "TfrmGiboData.h"
#include "records/GameRecordText.h"
#include "session/ClientState.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QList<QByteArray> SharedRecords()
{
    QList<QByteArray> files;
    const QDir folder(SharedRecordsFolder());
    for (const QString& name : folder.entryList({QStringLiteral("*.sgf")}, QDir::Files)) {
        QFile f(folder.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            files << f.readAll();
    }
    return files;
}

qint64 TotalBytes(const QList<QByteArray>& files)
{
    qint64 bytes = 0;
    for (const QByteArray& f : files)
        bytes += f.size();
    return bytes;
}

// The reference: one pass over the same bytes that counts the brackets
// outside values, the least a reader of the text must do.
void BM_CountBracketsOfSharedRecords(benchmark::State& state)
{
    const QList<QByteArray> files = SharedRecords();
    if (files.isEmpty()) {
        state.SkipWithError("no shared records at " QUIB_SHARED_DIR "/testdata/sgf");
        return;
    }
    for (auto _ : state) {
        for (const QByteArray& f : files) {
            int open = 0;
            bool inValue = false;
            for (qsizetype i = 0; i < f.size(); ++i) {
                const char c = f.at(i);
                if (inValue) {
                    if (c == '\\')
                        ++i;
                    else if (c == ']')
                        inValue = false;
                } else if (c == '[') {
                    inValue = true;
                } else if (c == '(') {
                    ++open;
                }
            }
            benchmark::DoNotOptimize(open);
        }
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes(files));
}
BENCHMARK(BM_CountBracketsOfSharedRecords)->Unit(benchmark::kMillisecond);

// The one reader over the shared records, from their bytes: decoding and
// reading the main line. The goal is 300 MB/s or more.
void BM_ReadSharedRecords(benchmark::State& state)
{
    const QList<QByteArray> files = SharedRecords();
    if (files.isEmpty()) {
        state.SkipWithError("no shared records");
        return;
    }
    const qint64 bytes = TotalBytes(files);
    for (auto _ : state) {
        for (const QByteArray& f : files) {
            const TRecordRead read = ReadRecordText(DecodeRecordBytes(f));
            benchmark::DoNotOptimize(read.Record.Moves.size());
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_ReadSharedRecords)->Unit(benchmark::kMillisecond);

// A stored record of 300 moves opened in the viewer and painted once. The
// goal is 30 ms at most.
void BM_ShowRecordInViewer(benchmark::State& state)
{
    QString text = QStringLiteral("(;FF[4]GM[1]SZ[19]PB[b::35:Bee:KR]PW[w::30:Wu:KR]RE[W+R]"
                                  "TM[1800]OT[3:30]DT[20261221140000]KM[6.5]DM[0.0]HA[0]");
    text += NonCapturingMoves(300);
    text += QStringLiteral(";)");
    ClientState client;
    for (auto _ : state) {
        TfrmGiboData viewer(client, RoomEdition::Current());
        viewer.LoadGiboText(text, 1);
        const QPixmap shown = viewer.grab();
        benchmark::DoNotOptimize(shown.cacheKey());
    }
}
BENCHMARK(BM_ShowRecordInViewer)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Without its records the reading figure would be missing, not measured.
    if (SharedRecords().isEmpty()) {
        fprintf(stderr,
                "bench_record_text: no shared records in %s (QUIB_SHARED_DIR names "
                "the shared folder)\n",
                qPrintable(SharedRecordsFolder()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
