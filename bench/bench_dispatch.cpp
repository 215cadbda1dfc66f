#include "Sites.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/WindowRegistry.h"
#include "net/TRRBuffer.h"
#include "records/RoomTable.h"
#include "session/ClientState.h"

#include <QCoreApplication>
#include <QObject>
#include <benchmark/benchmark.h>

namespace {

class CountingWindow : public QObject, public CopyDataReceiver
{
public:
    void OnCopyData(int, int, const QByteArray& body) override { bytes += body.size(); }
    qint64 bytes = 0;
};

QByteArray Wire(qint32 route, int major, int minor, const QByteArray& body)
{
    return "\x1b\t" + QByteArray::number(route) + '/' + QByteArray::number(body.size()) + '/' +
           QByteArray::number(major) + '/' + QByteArray::number(minor) + "/1/" + body + "\x1b\n";
}

// Frames per second from bytes in the receive buffer to a window's delivery:
// moves and room chat routed by room key, and replies routed by handle.
void BM_DispatchMix(benchmark::State& state)
{
    SiteName = QStringLiteral("quibbaduk");
    CountingWindow room, library;
    const qint32 roomHandle = Windows().Register(&room, &room);
    const qint32 libraryHandle = Windows().Register(&library, &library);
    ClientState client;
    client.RoomInfo.AppendRoomWindow(roomHandle, 7, 12, true, QString());

    QByteArray chunk;
    int frames = 0;
    for (int i = 0; i < 25; ++i) {
        chunk += Wire(12, 5, 32, "|7|12|2|" + QByteArray::number(i) + "|" + "3|120|");
        chunk += Wire(12, 5, 10, "|7|12|lee|hello|");
        chunk += Wire(roomHandle, 5, 21, "|7|12|3|dd|pd|");
        chunk += Wire(libraryHandle, 6, 1, "|1|5|kim|lee|2024|");
        frames += 4;
    }

    // The dispatcher's own subscriptions route the room events by key and
    // the replies by handle; no game takes them here.
    Dispatcher dispatcher(client);
    TRRBuffer buffer;
    buffer.OnFrame = [&dispatcher](TRRBuffer*, PRRUrl url) { dispatcher.DispatchFrame(url); };
    for (auto _ : state)
        buffer.AddData(chunk);
    state.SetItemsProcessed(state.iterations() * frames);
    state.SetBytesProcessed(state.iterations() * chunk.size());
    benchmark::DoNotOptimize(room.bytes + library.bytes);
    // A mix that reached no window measured nothing.
    if (room.bytes == 0 || library.bytes == 0)
        state.SkipWithError("the frames reached no window");
}
BENCHMARK(BM_DispatchMix);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
