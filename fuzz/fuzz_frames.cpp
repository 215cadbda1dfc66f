#include "FuzzHelpers.h"
#include "dispatch/Dispatcher.h"
#include "net/Frame.h"
#include "net/TRRBuffer.h"
#include "services/DialogService.h"
#include "session/ClientState.h"
#include "system/FrameLog.h"

#include <QSet>
#include <cstdint>

namespace {

// Frame bound of the test, small so that the fuzzer reaches it.
constexpr qsizetype kMaxFrame = 2048;
constexpr qint32 kProbeMajor = 10; // a major nobody handles

class SilentDialogs : public DialogService
{
public:
    bool ShowMessageDialog(int, const QString&, int, int, int, int) override { return false; }
    bool ShowRoomMessageDialog(int, const QString&, int, int, int, int) override { return false; }
};

Dispatcher* TheDispatcher()
{
    static SilentDialogs dialogs;
    static ClientState state;
    static Dispatcher* dispatcher = [] {
        SetDialogService(&dialogs);
        return new Dispatcher(state);
    }();
    return dispatcher;
}

QByteArray Probe(int n)
{
    return Frame::Build(n, kProbeMajor, 1, 1, "probe " + QByteArray::number(n));
}

// A segment that begins with 'F' becomes a well-formed frame of the major,
// minor and status its next bytes choose, so the dispatcher's handlers see
// bodies of every kind; any other segment goes to the socket as it is.
QByteArray SegmentBytes(const QByteArray& segment)
{
    if (segment.size() < 4 || segment.at(0) != 'F')
        return segment;
    const int major = static_cast<unsigned char>(segment.at(1)) % 11;
    const int minor = static_cast<unsigned char>(segment.at(2));
    const int status = static_cast<unsigned char>(segment.at(3)) % 4;
    return Frame::Build(status == 3 ? 1 << 30 : minor % 7, major, minor, status, segment.mid(4));
}

// The secret fields of a frame the buffer delivered: each must have lost an
// occurrence in what the log's mask made of the stream.
QList<QByteArray> Secrets(const TRRUrl& url)
{
    QList<QByteArray> out;
    const QList<QByteArray> fields = url.Body.split('|');
    for (int n : SecretMask::SecretFields(SecretMask::Direction::Received, url.Major, url.Minor)) {
        const QByteArray value = n > 0 ? fields.value(n) : QByteArray();
        if (!value.isEmpty() && !value.contains('*'))
            out << value;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzApplication();
    return 0;
}

// Input: a byte that chooses the read sizes, then segments split at 0xFF;
// behind each segment comes a probe frame, which must arrive whatever came
// before it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    Dispatcher* dispatcher = TheDispatcher();
    TRRBuffer buffer;
    buffer.SetMaxFrameBytes(kMaxFrame);

    QByteArray stream;
    int probes = 0;
    const QByteArray input(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    for (const QByteArray& segment : input.split('\xff')) {
        stream += SegmentBytes(segment);
        stream += Probe(probes++);
    }

    QSet<int> arrived;
    QList<QByteArray> secrets;
    SecretMask mask(SecretMask::Direction::Received);
    QByteArray logged;
    quint32 random = data[0] * 2654435761u + 1;
    for (qsizetype at = 0; at < stream.size();) {
        random = random * 1103515245u + 12345u;
        const qsizetype read = qMin<qsizetype>(1 + (random >> 16) % 300, stream.size() - at);
        const QByteArray chunk = stream.mid(at, read);
        logged += mask.Apply(chunk);
        FuzzCheck(mask.HeldBytes() <= SecretMask::MaxHeaderBytes);
        buffer.Append(chunk);
        at += read;
        TRRUrl url;
        while (buffer.TakeFrame(url)) {
            if (url.Major == kProbeMajor && url.Body.startsWith("probe "))
                arrived.insert(url.Body.mid(6).toInt());
            secrets << Secrets(url);
            try {
                dispatcher->DispatchFrame(&url);
            } catch (...) {
            }
        }
        FuzzCheck(buffer.Pending() <= kMaxFrame);
    }
    for (int n = 0; n < probes; ++n)
        FuzzCheck(arrived.contains(n));
    for (const QByteArray& secret : secrets)
        FuzzCheck(logged.count(secret) < stream.count(secret));
    return 0;
}
