#include "HallServer.h"

#include "TestServer.h"

#include <QTextStream>

HallServer::HallServer(TestServer* server, QObject* parent) : QObject(parent), m_server(server)
{
    connect(server, &TestServer::frameReceived, this, &HallServer::onFrame);
    // Hello: the server's OK lets the client go on to the login.
    server->reply(0, 1, 0, 1, 1, "|OK|");
}

void HallServer::onFrame(TestConnection*, const RecordedFrame& frame)
{
    QTextStream(stdout) << "frame " << frame.url.Route << '/' << frame.url.Major << '/'
                        << frame.url.Minor << " body " << frame.url.Body.size() << " bytes\n";
}
