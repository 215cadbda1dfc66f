#pragma once

#include <QObject>
#include <QString>

class TestServer;
class TestConnection;
struct RecordedFrame;

// The test server's "hall" mode, for trying the client by hand on one
// machine: it answers hello, the login and every request that follows the
// login with plausible replies.
class HallServer : public QObject
{
    Q_OBJECT
public:
    explicit HallServer(TestServer* server, QObject* parent = nullptr);

private:
    void onFrame(TestConnection* connection, const RecordedFrame& frame);

    TestServer* m_server;
    QString m_userId;
};
