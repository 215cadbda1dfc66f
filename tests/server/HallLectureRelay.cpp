/*
 * Runs the sound relay for lecture players over TCP. Bytes from a socket pass through that
 * member's frame reader, and each whole frame either changes the group of the member's room or is
 * turned into frames for others in it. The member list owns the members, while a group holds a
 * bare pointer to its lecturer and only the id of its questioner. A member must therefore leave
 * his group before he is deleted, and a questioner is looked up anew each time he is written to.
 */
#include "HallLectureRelay.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

HallLectureRelay::HallLectureRelay(QObject* parent)
    : QObject(parent), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &HallLectureRelay::onConnection);
}

HallLectureRelay::~HallLectureRelay()
{
    // The socket handlers hold bare member pointers, so they are cut off before the members are
    // deleted. The sockets themselves are children of m_server.
    for (const Member* m : std::as_const(m_members))
        m->socket->disconnect(this);
    qDeleteAll(m_members);
}

bool HallLectureRelay::listen()
{
    // Port 0 lets the system pick a free one, which address() reads back; it is meaningful only
    // after this has succeeded.
    return m_server->listen(QHostAddress::LocalHost, 0);
}

QString HallLectureRelay::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_server->serverPort());
}

QStringList HallLectureRelay::members(int room) const
{
    QStringList ids;
    // value() returns a copy and adds no entry, so asking about an unknown room gives an empty
    // list and leaves the table alone.
    const Group group = m_groups.value(room);
    if (group.lecturer)
        ids << group.lecturer->id;
    for (const Member* m : m_members)
        if (m->joined && m->room == room && m != group.lecturer)
            ids << m->id;
    return ids;
}

QString HallLectureRelay::lecturer(int room) const
{
    const Group group = m_groups.value(room);
    return group.lecturer ? group.lecturer->id : QString();
}

bool HallLectureRelay::elect(int room, const QString& memberId)
{
    Member* m = find(room, memberId);
    if (!m)
        return false;
    Group& group = m_groups[room];
    // Electing the present lecturer succeeds without any frame. Otherwise the old one is told
    // first and stays joined as a listener.
    if (group.lecturer == m)
        return true;
    if (group.lecturer)
        send(group.lecturer, LectureRelayFrame::Discharged);
    group.lecturer = m;
    send(m, LectureRelayFrame::Elected);
    return true;
}

bool HallLectureRelay::quit(int room, const QString& memberId)
{
    Member* m = find(room, memberId);
    if (!m)
        return false;
    // Only the group is left: the connection stays open, and the player can join again with a new
    // Join frame.
    send(m, LectureRelayFrame::Quited);
    leaveGroup(m);
    return true;
}

void HallLectureRelay::onConnection()
{
    // One signal can stand for several waiting connections, so all of them are taken. A member
    // belongs to no group until his Join.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        auto* member = new Member;
        member->socket = socket;
        m_members.append(member);
        connect(socket, &QTcpSocket::readyRead, this, [this, member] { onReadyRead(member); });
        connect(socket, &QTcpSocket::disconnected, this, [this, member] { drop(member); });
    }
}

void HallLectureRelay::onReadyRead(Member* member)
{
    member->reader.Append(member->socket->readAll());
    // One read may bring several frames or only part of one, so the loop runs until the reader has
    // no more to give.
    while (const std::optional<LectureRelayFrame> frame = member->reader.Next())
        onFrame(member, *frame);
    if (member->reader.Broken())
        member->socket->abort();
}

void HallLectureRelay::onFrame(Member* member, const LectureRelayFrame& frame)
{
    if (frame.kind == LectureRelayFrame::Join) {
        const QStringList f = QString::fromUtf8(frame.payload).split(QLatin1Char('|'));
        // Must come before the new id and room are stored, as leaveGroup() uses the old ones to
        // find the group. The payload "1|kim|50" asks to lecture in room 50; if that group has a
        // lecturer, kim joins as a listener. An empty id leaves the member outside.
        leaveGroup(member);
        member->id = f.value(1);
        member->room = f.value(2).toInt();
        member->joined = !member->id.isEmpty();
        Group& group = m_groups[member->room];
        if (member->joined && f.value(0) == QLatin1String("1") && !group.lecturer)
            group.lecturer = member;
        return;
    }
    // Frames other than Join count only from a joined member, whose id is never empty. An empty
    // questioner can therefore not match him below.
    if (!member->joined)
        return;
    Group& group = m_groups[member->room];
    Member* lecturer = group.lecturer;
    const bool fromLecturer = member == lecturer;
    switch (frame.kind) {
    case LectureRelayFrame::Leave:
        leaveGroup(member);
        break;
    case LectureRelayFrame::Sound:
        // The lecturer speaks to everyone, and the accepted questioner too.
        if (fromLecturer || (!group.questioner.isEmpty() && member->id == group.questioner))
            for (Member* m : std::as_const(m_members))
                if (m != member && m->joined && m->room == member->room)
                    send(m, LectureRelayFrame::Sound, frame.payload);
        break;
    case LectureRelayFrame::Ask:
        if (lecturer && !fromLecturer)
            send(lecturer, LectureRelayFrame::QuestionRecv, member->id.toUtf8());
        break;
    case LectureRelayFrame::Withdraw:
        if (lecturer && !fromLecturer)
            send(lecturer, LectureRelayFrame::QuestionCancel, member->id.toUtf8());
        break;
    case LectureRelayFrame::Finish:
        if (member->id == group.questioner) {
            group.questioner.clear();
            if (lecturer)
                send(lecturer, LectureRelayFrame::QuestionFinish);
        }
        break;
    case LectureRelayFrame::Accept:
        if (fromLecturer) {
            // The payload names the asker. The relay keeps no list of questions, so the id is
            // simply looked up among those joined in this room, and an unknown one is ignored.
            if (Member* asker = find(member->room, QString::fromUtf8(frame.payload))) {
                group.questioner = asker->id;
                send(asker, LectureRelayFrame::QuestionAccept);
            }
        }
        break;
    case LectureRelayFrame::CancelAccepted:
        if (fromLecturer && !group.questioner.isEmpty()) {
            if (Member* asker = find(member->room, group.questioner))
                send(asker, LectureRelayFrame::QuestionReject);
            group.questioner.clear();
        }
        break;
    default:
        break;
    }
}

void HallLectureRelay::drop(Member* member)
{
    leaveGroup(member);
    m_members.removeAll(member);
    // This runs inside the socket's own signal, so the socket is deleted later, from the event
    // loop. The member is freed last, once no group and no list points to him.
    member->socket->deleteLater();
    delete member;
}

void HallLectureRelay::leaveGroup(Member* member)
{
    if (!member->joined)
        return;
    // Cleared before find() is called below, so a departing lecturer who is also the questioner is
    // not sent a frame.
    member->joined = false;
    Group& group = m_groups[member->room];
    if (group.lecturer != member) {
        if (member->id == group.questioner)
            group.questioner.clear();
        return;
    }
    group.lecturer = nullptr;
    // The questioner loses the floor with the lecturer.
    if (Member* asker = find(member->room, group.questioner))
        send(asker, LectureRelayFrame::QuestionExit);
    group.questioner.clear();
}

HallLectureRelay::Member* HallLectureRelay::find(int room, const QString& id) const
{
    // Takes the first match in order of connection if two players joined one room under the same
    // id.
    for (Member* m : m_members)
        if (m->joined && m->room == room && m->id == id)
            return m;
    return nullptr;
}

void HallLectureRelay::send(Member* member, LectureRelayFrame::Kind kind, const QByteArray& payload)
{
    member->socket->write(LectureRelayFrame::Encode(kind, payload));
}
