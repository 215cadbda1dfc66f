#pragma once

#include "player/LectureRelayFrame.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;

// The lecture relay beside the hall server: lecture players join the group
// of their room, and the relay carries the speaker's sound to the others,
// the listeners' questions to the lecturer and his answers back. The
// lecturer is the first to join as one; "elect" hands the role over.
class HallLectureRelay : public QObject
{
    Q_OBJECT
public:
    explicit HallLectureRelay(QObject* parent = nullptr);
    ~HallLectureRelay() override;

    bool listen();
    // "127.0.0.1:port", as the login reply names the lecture server.
    QString address() const;

    // Who is in a room's group, the lecturer first; for tests and the console.
    QStringList members(int room) const;
    QString lecturer(int room) const;
    // The member becomes the lecturer of the room, the one before a listener.
    bool elect(int room, const QString& memberId);
    // The member is put out of the room's group.
    bool quit(int room, const QString& memberId);

private:
    struct Member
    {
        QTcpSocket* socket = nullptr;
        LectureRelayFrame::Reader reader;
        QString id;
        int room = 0;
        bool joined = false;
    };
    struct Group
    {
        Member* lecturer = nullptr;
        QString questioner; // the listener whose question was accepted
    };

    void onConnection();
    void onReadyRead(Member* member);
    void onFrame(Member* member, const LectureRelayFrame& frame);
    void drop(Member* member);
    void leaveGroup(Member* member);
    Member* find(int room, const QString& id) const;
    static void send(Member* member, LectureRelayFrame::Kind kind, const QByteArray& payload = {});

    QTcpServer* m_server;
    QList<Member*> m_members;
    QHash<int, Group> m_groups;
};
