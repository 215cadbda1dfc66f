#include "system/FrameLog.h"

#include "Codec.h"
#include "Fields.h"
#include "Sites.h"
#include "net/Frame.h"
#include "protocol/Protocol.h"
#include "session/TMyInfo.h"
#include "system/DataFolder.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <utility>

namespace {

const QByteArray Hidden("***");

struct Code
{
    int major;
    int minor;
};

constexpr Code AlwaysLeftOut[] = {{Protocol::Major::Service, Protocol::Service::Login},
                                  {Protocol::Major::UserInfo, Protocol::UserInfo::MemberUpdate}};

// Frequent messages that the engine editions keep out of their logs.
constexpr Code EngineLeftOut[] = {{0, 3},  {1, 27}, {1, 28}, {1, 35}, {3, 6},  {5, 4},
                                  {5, 5},  {5, 10}, {5, 20}, {5, 21}, {5, 22}, {5, 32},
                                  {5, 76}, {5, 77}, {7, 1},  {7, 4},  {7, 5}};

bool IsRoomMajor(qint32 major)
{
    using namespace Protocol::Major;
    return major == RoomKind2 || major == RoomKind3 || major == RoomKind4 || major == RoomKind5And6;
}

template <size_t N> bool Listed(const Code (&codes)[N], const QString& major, const QString& minor)
{
    for (const Code& c : codes)
        if (major == QString::number(c.major) && minor == QString::number(c.minor))
            return true;
    return false;
}

enum class Side
{
    Sent,
    Received,
    Both
};

// Stands for every room major in the table below.
constexpr qint32 AnyRoom = -1;

struct Secret
{
    Side side;
    qint32 major;
    qint32 minor;
    SecretMask::Fields fields;
};

// Every message whose body carries a password or an identity number, with
// the body fields that hold it.
constexpr Secret Secrets[] = {
    // |host|user|password|folder|
    {Side::Received, Protocol::Major::Connection, Incoming::Connection::FtpInfo, {3}},
    // |hall|room|room password|call text|call kind|
    {Side::Sent, Protocol::Major::Service, Protocol::Service::OperatorCall, {3}},
    // |hall|room|room password|language and reason|kind|caller id|...
    {Side::Received, Protocol::Major::Service, Incoming::Service::OperatorCallReceived, {3}},
    // |hall|room|room password|invitee id|message|room type code|
    {Side::Sent, Protocol::Major::Service, Protocol::Service::Invitation, {3}},
    // |hall|room|room password|inviter id|...
    {Side::Received, Protocol::Major::Service, Incoming::Service::RoomInvitation, {3}},
    // |hall|major|title|password|room type code|points|
    {Side::Sent, AnyRoom, Protocol::Room::CreateRoom, {4}},
    // |hall|?|room|title|password|room type code|
    {Side::Received, AnyRoom, Incoming::Room::RoomCreated, {5}},
    // |hall|room|password|
    {Side::Sent, AnyRoom, Protocol::Room::EnterRoom, {3}},
    // |hall|room|title|password|room type code|
    {Side::Both, AnyRoom, Protocol::Room::RoomChange, {4}},
    // The game conditions: the room password is field 12 in every variant.
    {Side::Both, AnyRoom, Protocol::Room::MatchConditions, {12}},
    {Side::Received, AnyRoom, Incoming::Room::NegotiationOpened, {12}},
    {Side::Both, AnyRoom, Protocol::Room::MatchConditionsAnswer, {12}},
    {Side::Both, AnyRoom, Protocol::Room::RoomMatchConditions, {12}},
    {Side::Received, AnyRoom, Incoming::Room::RoomNegotiationOpened, {12}},
    {Side::Both, AnyRoom, Protocol::Room::RoomMatchConditionsAnswer, {12}},
    // The result of a game request: two member blocks, the answer, the room
    // and its password.
    {Side::Received, AnyRoom, Incoming::Room::MatchResult, {30}},
    // The profile: password and identity number.
    {Side::Received, Protocol::Major::UserInfo, Incoming::UserInfo::Profile, {13, 15}},
};

} // namespace

SecretMask::Fields SecretMask::SecretFields(Direction direction, qint32 major, qint32 minor)
{
    for (const Secret& s : Secrets) {
        const bool side =
            s.side == Side::Both || (s.side == Side::Sent) == (direction == Direction::Sent);
        const bool code = s.major == AnyRoom ? IsRoomMajor(major) : s.major == major;
        if (side && code && s.minor == minor)
            return s.fields;
    }
    return {};
}

void SecretMask::startHeader()
{
    m_state = State::Header;
    m_header.clear();
    m_slashes = 0;
    m_overlong = false;
}

void SecretMask::endHeader()
{
    // The fields are read in place: this runs for every frame, logged or not.
    QByteArrayView fields[4];
    qsizetype start = 0;
    for (int f = 0; f < 4; ++f) {
        const qsizetype slash = m_header.indexOf('/', start);
        const qsizetype stop = slash < 0 ? m_header.size() : slash;
        fields[f] = QByteArrayView(m_header).sliced(start, stop - start);
        if (slash < 0)
            break;
        start = slash + 1;
    }
    bool okMajor = false, okMinor = false;
    const qint32 major = fields[2].trimmed().toInt(&okMajor);
    const qint32 minor = fields[3].trimmed().toInt(&okMinor);
    m_secretFields = okMajor && okMinor ? SecretFields(m_direction, major, minor) : Fields{};
    m_maskAll = m_overlong;
    m_header.clear();
    m_field = 0;
    m_masked = false;
    m_state = State::Body;
}

bool SecretMask::inSecret() const
{
    if (m_maskAll)
        return true;
    for (int f : m_secretFields)
        if (f != 0 && f == m_field)
            return true;
    return false;
}

void SecretMask::bodyByte(char c, QByteArray* out)
{
    if (c == '|') {
        if (out)
            *out += c;
        ++m_field;
        m_masked = false;
    } else if (!inSecret()) {
        if (out)
            *out += c;
    } else if (!m_masked) {
        if (out)
            *out += Hidden;
        m_masked = true;
    }
}

QByteArray SecretMask::Apply(const QByteArray& bytes)
{
    QByteArray out;
    out.reserve(bytes.size());
    run(bytes, &out);
    return out;
}

void SecretMask::Follow(const QByteArray& bytes)
{
    run(bytes, nullptr);
}

void SecretMask::run(const QByteArray& bytes, QByteArray* out)
{
    const auto put = [out](char c) {
        if (out)
            *out += c;
    };
    const char* const end = bytes.constEnd();
    for (const char* at = bytes.constBegin(); at != end; ++at) {
        // A body without secrets passes whole up to its next escape.
        if (m_state == State::Body && !m_maskAll && m_secretFields == Fields{}) {
            const auto* esc =
                static_cast<const char*>(std::memchr(at, Frame::Esc, size_t(end - at)));
            const char* const stop = esc ? esc : end;
            if (out)
                out->append(at, stop - at);
            at = stop;
            if (at == end)
                break;
        }
        const char c = *at;
        switch (m_state) {
        case State::Outside:
            put(c);
            if (c == Frame::Esc)
                m_state = State::Esc;
            break;
        case State::Esc:
            put(c);
            if (c == '\t')
                startHeader();
            else if (c != Frame::Esc)
                m_state = State::Outside;
            break;
        case State::Header:
            put(c);
            if (c == Frame::Esc) {
                m_state = State::Esc;
            } else {
                if (m_header.size() < MaxHeaderBytes)
                    m_header += c;
                else
                    m_overlong = true;
                if (c == '/' && ++m_slashes == 5)
                    endHeader();
            }
            break;
        case State::Body:
            // An ESC is held until the next byte says whether it ends the
            // frame or belongs to the body (a secret field may hold one).
            if (c == Frame::Esc)
                m_state = State::BodyEsc;
            else
                bodyByte(c, out);
            break;
        case State::BodyEsc:
            if (c == '\n') {
                put(Frame::Esc);
                put(c);
                m_state = State::Outside;
            } else if (c == '\t') {
                put(Frame::Esc);
                put(c);
                startHeader();
            } else if (c == Frame::Esc) {
                // The held ESC was body text; this one is held in its place.
                bodyByte(Frame::Esc, out);
            } else {
                // A lone ESC inside the body: it and what follows are body text.
                m_state = State::Body;
                bodyByte(Frame::Esc, out);
                bodyByte(c, out);
            }
            break;
        }
    }
}

FrameLog::FrameLog(const TMyInfo& me, const QString& programDir)
    : m_me(me), m_programDir(programDir), m_clock([] { return QDateTime::currentDateTime(); })
{
}

bool FrameLog::IsLeftOut(const QByteArray& text, int site)
{
    const QString t = QString::fromLatin1(text);
    const QString major = GetHeaderField(t, 2);
    const QString minor = GetHeaderField(t, 3);
    if (Listed(AlwaysLeftOut, major, minor))
        return true;
    return IsEngineEdition(site) && Listed(EngineLeftOut, major, minor);
}

QString FrameLog::LogFilePath(const QString& programDir)
{
    return DataFolder::FilePath(programDir, QStringLiteral("aidata.txt"));
}

void FrameLog::LogSentFrame(const QByteArray& text)
{
    log("Send -> ", text, m_sentMask);
}

void FrameLog::LogReceivedFrame(const QByteArray& text)
{
    log("Read -> ", text, m_readMask);
}

bool FrameLog::writes(int site) const
{
    return (m_me.DebugMode && m_sink) || IsEngineEdition(site);
}

void FrameLog::log(const char* direction, const QByteArray& raw, SecretMask& mask)
{
    // Every chunk goes through the mask, left out or not, so that it keeps
    // its place in the stream of frames; a chunk that no log keeps costs no
    // clock reading and no copy.
    const int site = CurrentSite();
    if (!writes(site)) {
        mask.Follow(raw);
        return;
    }
    const QByteArray text = mask.Apply(raw);
    if (IsLeftOut(raw, site))
        return;
    addLine(direction, text, site);
}

void FrameLog::LogNote(const QString& text)
{
    const int site = CurrentSite();
    if (writes(site))
        addLine("Note -> ", Codec::Encode(text), site);
}

void FrameLog::addLine(const char* direction, const QByteArray& text, int site)
{
    const QDateTime now = m_clock();
    const QString time = now.toString(QStringLiteral("hh:mm:ss"));
    if (m_me.DebugMode && m_sink) {
        if (m_sink->LineCount() > MaxLines)
            m_sink->Clear();
        m_sink->AddLine(QLatin1String(direction) + time + Codec::Decode(text, site));
    }
    if (IsEngineEdition(site))
        appendToFile(now, time.toLatin1() + text);
}

void FrameLog::appendToFile(const QDateTime& now, const QByteArray& text)
{
    // A file that can't be written loses the line; the frame itself goes on.
    const QString path = LogFilePath(m_programDir);
    const bool fresh = !QFileInfo::exists(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QByteArray out;
    if (fresh) {
        out += now.toString(QStringLiteral("yyyy-MM-dd hh:mm")).toLatin1() + "     \r\n";
        out += QByteArray(53, '=') + "\r\n";
    }
    out += now.toString(QStringLiteral("yyyy-MM-dd-hh:mm")).toLatin1() + "     " + text + "\r\n";
    file.write(out);
}
