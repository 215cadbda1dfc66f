/*
 * Turns the room's commands, which come in through Invoke, into frames on one TCP socket, and the
 * relay's frames, cut out in onReadyRead and handled in onFrame, into sound or signals. Initialise
 * must come before a join, and a join before voice, questions and listening. m_joined is the
 * shared gate: send writes nothing without it, and onConnectionLost reports a loss only while it
 * is set. The microphone source and the speaker sink are made when first started and deleted when
 * stopped or when the start fails.
 */
#include "player/RelayLecturePlayer.h"

#include "system/SoundDevices.h"

#include <QCameraDevice>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QTcpSocket>

Q_LOGGING_CATEGORY(lcLecturePlayer, "quib.lecture.player")

namespace {

constexpr int MaxVolume = 15;

LecturePlayer::Factory& factory()
{
    static LecturePlayer::Factory f;
    return f;
}

} // namespace

LecturePlayer* LecturePlayer::Create(QObject* parent)
{
    return factory() ? factory()(parent) : new RelayLecturePlayer(parent);
}

void LecturePlayer::SetFactory(Factory f)
{
    factory() = std::move(f);
}

RelayLecturePlayer::RelayLecturePlayer(QObject* parent) : LecturePlayer(parent) {}

RelayLecturePlayer::~RelayLecturePlayer()
{
    m_joined = false;
}

int RelayLecturePlayer::Invoke(int method, const QStringList& args)
{
    switch (method) {
    case Initialise:
        m_memberId = args.value(0);
        m_role = args.value(2).toInt() == 1 ? 1 : 2;
        m_ready = true;
        return 1;
    // Close also takes back the ready state, so a join is refused until the next Initialise;
    // LeaveGroup keeps it and the player can join again at once.
    case Close:
        leave();
        m_ready = false;
        return 0;
    case JoinLecturer:
        return join(args, 1);
    case JoinListener:
        return join(args, 2);
    case LeaveGroup:
        leave();
        return 0;
    case StartVoice:
        return m_joined && startVoice() ? 1 : 0;
    case StopVoice:
        stopVoice();
        return 0;
    case StartPicture:
        m_camera = !QMediaDevices::videoInputs().isEmpty();
        return m_camera ? 1 : 0;
    case StopPicture:
        m_camera = false;
        return 0;
    case PictureState:
        return 0;
    case ReceiveVoice:
        return m_joined && startSink() ? 1 : 0;
    // The two tests return 0 either way; the caller reads the outcome from the ErrorCode property,
    // where 0 means a device was found.
    case VoiceTest:
        m_errorCode = SoundDevices::InputAvailable() ? 0 : NoSoundCard;
        return 0;
    case PictureTest:
        m_errorCode = QMediaDevices::videoInputs().isEmpty() ? NoCamera : 0;
        return 0;
    case AskQuestion:
        if (!m_joined)
            return 0;
        send(LectureRelayFrame::Ask);
        return 1;
    case WithdrawQuestion:
        send(LectureRelayFrame::Withdraw);
        return 0;
    case FinishQuestion:
        // The microphone stops first, so no captured sound follows the Finish message.
        stopVoice();
        send(LectureRelayFrame::Finish);
        return 0;
    case AcceptQuestion:
        if (!m_joined || args.value(0).isEmpty())
            return 0;
        // The lecturer hears the questioner while the question lasts.
        startSink();
        send(LectureRelayFrame::Accept, args.value(0).toUtf8());
        return 1;
    case CancelAccepted:
        send(LectureRelayFrame::CancelAccepted);
        return 0;
    }
    qCWarning(lcLecturePlayer) << "unknown dispatch id" << method;
    return 0;
}

int RelayLecturePlayer::Property(int index) const
{
    switch (index) {
    case ErrorCode:
        return m_errorCode;
    case VideoFrame:
        return m_videoFrame;
    case MikeVolume:
        return m_mikeVolume;
    case SpeakerVolume:
        return m_speakerVolume;
    }
    return 0;
}

void RelayLecturePlayer::SetProperty(int index, int value)
{
    // Volumes run from 1 to 15: a 0 becomes 1 and a 20 becomes 15. The devices take the share of
    // 15, so the initial 10 gives about 0.67. The value is stored even without a device, and
    // startVoice or startSink applies it later.
    const int volume = qBound(1, value, MaxVolume);
    switch (index) {
    case VideoFrame:
        m_videoFrame = value;
        break;
    case MikeVolume:
        m_mikeVolume = volume;
        if (m_source)
            m_source->SetVolume(double(volume) / MaxVolume);
        break;
    case SpeakerVolume:
        m_speakerVolume = volume;
        if (m_sink)
            m_sink->SetVolume(double(volume) / MaxVolume);
        break;
    default:
        break;
    }
}

// Returns 1 at once when already joined, whatever room or role is asked for, so changing rooms
// takes a LeaveGroup first. The wait for the connection blocks the caller.
int RelayLecturePlayer::join(const QStringList& args, int role)
{
    if (!m_ready)
        return 0;
    if (m_joined)
        return 1;
    // An address with a port names the relay's own port.
    QString host = args.value(0);
    quint16 port = quint16(args.value(1).toUInt());
    const qsizetype colon = host.lastIndexOf(QLatin1Char(':'));
    // "relay:15000" gives host "relay" and port 15000 in place of the port argument. An address
    // with more than one colon, such as a bare IPv6 one, stays whole and uses the argument.
    if (colon > 0 && host.count(QLatin1Char(':')) == 1) {
        port = quint16(host.mid(colon + 1).toUInt());
        host.truncate(colon);
    }
    if (host.isEmpty() || port == 0)
        return 0;
    // A join can follow a lost connection from inside that socket's own signal.
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->deleteLater();
    }
    // Drops half a frame, or the broken state, left from an earlier connection.
    m_reader = {};
    m_socket = new QTcpSocket(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &RelayLecturePlayer::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, &RelayLecturePlayer::onConnectionLost);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &RelayLecturePlayer::onConnectionLost);
    m_socket->connectToHost(host, port);
    // m_joined is still false here, so an error during the wait returns early from
    // onConnectionLost, and the caller learns of the failure from the 0 alone.
    if (!m_socket->waitForConnected(ConnectWaitMs)) {
        qCInfo(lcLecturePlayer) << "lecture relay not reached:" << m_socket->errorString();
        m_socket->deleteLater();
        m_socket = nullptr;
        return 0;
    }
    m_role = role;
    m_joined = true;
    // The member id and the room are filled in by one arg call, so a "%3" inside the id is not
    // taken for a placeholder. Role 2 in room 17 gives "2|id|17".
    send(LectureRelayFrame::Join,
         QStringLiteral("%1|%2|%3").arg(role).arg(m_memberId, args.value(2)).toUtf8());
    return 1;
}

// Devices stop even without a socket. The socket is detached from m_socket and from the slots
// before it closes, so a wanted leave raises no OnErrorDisconnect, and it is deleted later because
// onFrame can call this from inside the socket's own readyRead.
void RelayLecturePlayer::leave()
{
    stopDevices();
    if (!m_socket)
        return;
    const bool wasJoined = std::exchange(m_joined, false);
    if (wasJoined)
        send(LectureRelayFrame::Leave);
    QTcpSocket* socket = std::exchange(m_socket, nullptr);
    socket->disconnect(this);
    socket->disconnectFromHost();
    socket->deleteLater();
}

void RelayLecturePlayer::send(LectureRelayFrame::Kind kind, const QByteArray& payload)
{
    if (m_socket && m_joined)
        m_socket->write(LectureRelayFrame::Encode(kind, payload));
}

void RelayLecturePlayer::onReadyRead()
{
    m_reader.Append(m_socket->readAll());
    // A frame's handler may leave the room and clear m_socket, so it is tested before each further
    // frame.
    while (m_socket) {
        const std::optional<LectureRelayFrame> frame = m_reader.Next();
        if (!frame)
            break;
        onFrame(*frame);
    }
    if (m_reader.Broken()) {
        qCWarning(lcLecturePlayer) << "the lecture relay sent a broken frame";
        if (m_socket)
            m_socket->abort();
    }
}

void RelayLecturePlayer::onFrame(const LectureRelayFrame& frame)
{
    switch (frame.kind) {
    case LectureRelayFrame::Sound:
        // Without a sink, which ReceiveVoice or AcceptQuestion starts, sound is dropped.
        if (m_sink)
            m_sink->Play(frame.payload);
        break;
    case LectureRelayFrame::Elected:
        m_role = 1;
        emit OnElected();
        break;
    case LectureRelayFrame::Discharged:
        m_role = 2;
        stopVoice();
        emit OnDischarged();
        break;
    case LectureRelayFrame::Quited:
        // Leaving comes before the signal, so a slot that joins again from OnQuited starts from a
        // clean state and its new connection is not torn down.
        leave();
        emit OnQuited();
        break;
    case LectureRelayFrame::QuestionRecv:
        emit OnQuestionRecv(QString::fromUtf8(frame.payload));
        break;
    case LectureRelayFrame::QuestionCancel:
        emit OnQuestionCancel(QString::fromUtf8(frame.payload));
        break;
    case LectureRelayFrame::QuestionAccept:
        // The accepted listener speaks until he finishes or the lecturer takes it back.
        startVoice();
        emit OnQuestionAccept();
        break;
    case LectureRelayFrame::QuestionReject:
        stopVoice();
        emit OnQuestionReject();
        break;
    case LectureRelayFrame::QuestionFinish:
        emit OnQuestionFinish();
        break;
    case LectureRelayFrame::QuestionExit:
        stopVoice();
        emit OnQuestionExit();
        break;
    default:
        qCWarning(lcLecturePlayer) << "unexpected relay message" << int(frame.kind);
        break;
    }
}

void RelayLecturePlayer::onConnectionLost()
{
    // A lost connection can raise both errorOccurred and disconnected. The first one clears
    // m_joined, so the room gets one OnErrorDisconnect. The socket itself stays until the next
    // join or leave disposes of it.
    if (!m_joined)
        return;
    m_joined = false;
    stopDevices();
    const int code = m_socket ? int(m_socket->error()) : -1;
    emit OnErrorDisconnect(code);
}

bool RelayLecturePlayer::startVoice()
{
    if (!m_source) {
        m_source = SoundDevices::CreateSource(this);
        m_source->SetVolume(double(m_mikeVolume) / MaxVolume);
        connect(m_source, &SoundSource::Captured, this, [this](const QByteArray& pcm) {
            // The relay's limit is 65536 bytes a frame, so 150000 captured bytes go out as 65536,
            // 65536 and 18928.
            for (qsizetype at = 0; at < pcm.size(); at += LectureRelayFrame::MaxPayload)
                send(LectureRelayFrame::Sound, pcm.mid(at, LectureRelayFrame::MaxPayload));
        });
    }
    if (m_source->Start())
        return true;
    // A source that failed to start is not kept, so the next attempt creates a new one and can
    // find a microphone plugged in since.
    delete std::exchange(m_source, nullptr);
    return false;
}

void RelayLecturePlayer::stopVoice()
{
    if (m_source)
        m_source->Stop();
    delete std::exchange(m_source, nullptr);
}

bool RelayLecturePlayer::startSink()
{
    if (!m_sink) {
        m_sink = SoundDevices::CreateSink(this);
        m_sink->SetVolume(double(m_speakerVolume) / MaxVolume);
    }
    if (m_sink->Start())
        return true;
    delete std::exchange(m_sink, nullptr);
    return false;
}

void RelayLecturePlayer::stopDevices()
{
    stopVoice();
    if (m_sink)
        m_sink->Stop();
    delete std::exchange(m_sink, nullptr);
}
