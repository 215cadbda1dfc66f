/*
 * Carries a voice chat as raw PCM over one TCP connection, driven by signals from the event loop.
 * A host goes from DVHost through acceptPeer and readHello, a joining side from DVJoin through
 * readAnswer, and both meet in startStreaming. From then on captured sound is written to m_peer,
 * and received hands arriving bytes to the speaker. DVQuit resets the chat's state, and finish
 * wraps it to report the ending by signal. The set-up test has its own source, sink and timer, and
 * hosting or joining stops it.
 */
#include "system/DirectVoiceLibrary.h"

#include "system/SoundDevices.h"
#include "system/SystemHelpers.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>
#include <cstdlib>
#include <utility>

namespace {

// The joining side's first line names it; the host's answer lets it in.
const QByteArray Hello = "QVOICE ";
const QByteArray Welcome = "OK\n";
constexpr qint64 MaxHello = 256;
// About two seconds of sound: more waiting to go out is dropped, never queued up.
constexpr qint64 MaxBacklog = 64000;

} // namespace

DirectVoiceLibrary::DirectVoiceLibrary(QObject* parent) : VoiceLibrary(parent)
{
    m_wait.setSingleShot(true);
    connect(&m_wait, &QTimer::timeout, this, [this] { finish(&VoiceLibrary::ConnectFailed); });
    m_testEnd.setSingleShot(true);
    connect(&m_testEnd, &QTimer::timeout, this, &DirectVoiceLibrary::stopTest);
}

DirectVoiceLibrary::~DirectVoiceLibrary()
{
    stopTest();
    DVQuit();
}

int DirectVoiceLibrary::DVCheckAudioSetup()
{
    return SoundDevices::InputAvailable() && SoundDevices::OutputAvailable() ? 1 : 0;
}

int DirectVoiceLibrary::DVTestAudioSetup()
{
    // A voice chat already has the devices; the partner hears they work.
    if (m_server || m_peer)
        return 1;
    stopTest();
    if (!DVCheckAudioSetup())
        return 0;
    m_testSink = SoundDevices::CreateSink(this);
    m_testSource = SoundDevices::CreateSource(this);
    // The handler keeps its own sink pointer and has that sink as its context, because stopTest
    // nulls m_testSink before the object is deleted.
    SoundSink* sink = m_testSink;
    connect(m_testSource, &SoundSource::Captured, sink, [this, sink](const QByteArray& pcm) {
        sink->Play(pcm);
        emit MicLevel(Level(pcm));
    });
    if (!m_testSink->Start() || !m_testSource->Start()) {
        stopTest();
        return 0;
    }
    m_testEnd.start(m_testMs);
    return 1;
}

void DirectVoiceLibrary::stopTest()
{
    m_testEnd.stop();
    if (SoundSource* source = std::exchange(m_testSource, nullptr)) {
        source->Stop();
        source->deleteLater();
    }
    if (SoundSink* sink = std::exchange(m_testSink, nullptr)) {
        sink->Stop();
        sink->deleteLater();
    }
}

int DirectVoiceLibrary::DVHost(const QString& ownId, const QString& partnerId)
{
    Q_UNUSED(ownId);
    DVQuit();
    stopTest();
    // The partner is told this address, so this is where it is listened for.
    const QHostAddress address(GetLocalAddress());
    if (address.protocol() != QAbstractSocket::IPv4Protocol || partnerId.isEmpty())
        return -1;
    m_server = new QTcpServer(this);
    if (!m_server->listen(address, m_port)) {
        // Drops the server again, since a set m_server counts as a running chat.
        DVQuit();
        return -1;
    }
    m_partner = partnerId;
    connect(m_server, &QTcpServer::newConnection, this, &DirectVoiceLibrary::acceptPeer);
    m_wait.start(m_waitMs);
    return 0;
}

void DirectVoiceLibrary::acceptPeer()
{
    while (QTcpSocket* candidate = m_server->nextPendingConnection()) {
        // Until the partner is in, and never after the host has stopped.
        connect(candidate, &QTcpSocket::readyRead, this, [this, candidate] {
            if (m_server && !m_peer)
                readHello(candidate);
        });
        // A candidate that leaves deletes itself; readHello takes this connection off the one it
        // admits.
        connect(candidate, &QTcpSocket::disconnected, candidate, &QObject::deleteLater);
    }
}

void DirectVoiceLibrary::readHello(QTcpSocket* candidate)
{
    // A line may arrive in pieces, so a short one waits for the next readyRead; past 256 bytes
    // without a line end the candidate is cut off.
    if (!candidate->canReadLine()) {
        if (candidate->bytesAvailable() > MaxHello)
            candidate->abort();
        return;
    }
    // The whole line must match: for the partner abc it is "QVOICE abc\n".
    if (candidate->readLine(MaxHello + 1) != Hello + m_partner.toUtf8() + '\n') {
        candidate->abort();
        return;
    }
    // The partner is in: nobody else is let in after him.
    candidate->disconnect();
    // A pending connection is a child of the server and would be deleted with it.
    candidate->setParent(this);
    m_peer = candidate;
    m_server->close();
    m_server->deleteLater();
    m_server = nullptr;
    m_peer->write(Welcome);
    startStreaming();
}

int DirectVoiceLibrary::DVJoin(const QString& ownId, const QString& hostAddress)
{
    DVQuit();
    stopTest();
    const QHostAddress address(hostAddress);
    // QHostAddress only parses, it resolves nothing, so a host name fails here just as an IPv6
    // address does.
    if (address.protocol() != QAbstractSocket::IPv4Protocol || ownId.isEmpty())
        return -1;
    m_peer = new QTcpSocket(this);
    const QByteArray hello = Hello + ownId.toUtf8() + '\n';
    connect(m_peer, &QTcpSocket::connected, this, [this, hello] { m_peer->write(hello); });
    connect(m_peer, &QTcpSocket::readyRead, this, &DirectVoiceLibrary::readAnswer);
    connect(m_peer, &QTcpSocket::errorOccurred, this,
            [this] { finish(&VoiceLibrary::ConnectFailed); });
    m_peer->connectToHost(address, m_port);
    m_wait.start(m_waitMs);
    return 0;
}

void DirectVoiceLibrary::readAnswer()
{
    if (!m_peer->canReadLine()) {
        // The answer is three bytes with its line end: "OK" alone still waits, while four bytes
        // without a line end can't be it.
        if (m_peer->bytesAvailable() > Welcome.size())
            finish(&VoiceLibrary::ConnectFailed);
        return;
    }
    if (m_peer->readLine(Welcome.size() + 1) != Welcome) {
        finish(&VoiceLibrary::ConnectFailed);
        return;
    }
    // Drops the handlers of the connecting phase, so a later loss of the connection is reported as
    // VoiceEnded, not ConnectFailed.
    m_peer->disconnect(this);
    startStreaming();
}

void DirectVoiceLibrary::startStreaming()
{
    m_wait.stop();
    connect(m_peer, &QTcpSocket::readyRead, this, &DirectVoiceLibrary::received);
    connect(m_peer, &QTcpSocket::disconnected, this, [this] { finish(&VoiceLibrary::VoiceEnded); });
    m_sink = SoundDevices::CreateSink(this);
    m_source = SoundDevices::CreateSource(this);
    connect(m_source, &SoundSource::Captured, this, [this](const QByteArray& pcm) {
        // A chunk is queued whole or dropped whole; the level is reported either way.
        if (m_peer && m_peer->bytesToWrite() < MaxBacklog)
            m_peer->write(pcm);
        emit MicLevel(Level(pcm));
    });
    if (!m_sink->Start() || !m_source->Start()) {
        finish(&VoiceLibrary::ConnectFailed);
        return;
    }
    m_streaming = true;
    // Sound that came in together with the greeting is already buffered and may raise no further
    // readyRead.
    received();
}

void DirectVoiceLibrary::received()
{
    if (!m_peer || !m_sink)
        return;
    // Whole samples only; a byte of a sample cut by the network waits for the rest.
    QByteArray pcm = m_carry + m_peer->readAll();
    // Clearing the lowest bit rounds down to an even count: of 5 bytes, 4 are played and 1 is
    // carried over.
    const qsizetype whole = pcm.size() & ~qsizetype(1);
    m_carry = pcm.mid(whole);
    pcm.truncate(whole);
    if (pcm.isEmpty())
        return;
    m_sink->Play(pcm);
    emit SpeakerLevel(Level(pcm));
}

void DirectVoiceLibrary::DVQuit()
{
    m_wait.stop();
    m_streaming = false;
    m_partner.clear();
    m_carry.clear();
    if (SoundSource* source = std::exchange(m_source, nullptr)) {
        source->Stop();
        source->deleteLater();
    }
    if (SoundSink* sink = std::exchange(m_sink, nullptr)) {
        sink->Stop();
        sink->deleteLater();
    }
    if (QTcpSocket* peer = m_peer) {
        m_peer = nullptr;
        // Must come before abort, whose disconnected signal would otherwise enter DVQuit again
        // through finish.
        peer->disconnect(this);
        peer->abort();
        // This can run inside one of the socket's own signals, so the deletion waits for the event
        // loop.
        peer->deleteLater();
    }
    if (m_server) {
        m_server->close();
        m_server->deleteLater();
        m_server = nullptr;
    }
}

void DirectVoiceLibrary::finish(void (VoiceLibrary::*signal)())
{
    // Read before DVQuit clears both pointers. The signal goes out last, so its handler finds the
    // chat already ended and can host or join again.
    const bool running = m_server || m_peer;
    DVQuit();
    if (running)
        emit(this->*signal)();
}

// The loudest sample as a percentage of full scale: a peak of 16384 gives 50. Widening to int
// first lets -32768 become 32768, which gives 100; an odd last byte is ignored.
int DirectVoiceLibrary::Level(const QByteArray& pcm)
{
    int peak = 0;
    for (qsizetype i = 0; i + 1 < pcm.size(); i += 2)
        peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(pcm.constData() + i))));
    return peak * 100 / 32768;
}
