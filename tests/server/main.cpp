/*
 * Starts the loopback server as a program of its own, listens on the port from the command line
 * and prints the port it got. With --hall it also puts a HallServer on that server, sets its load
 * from the other options and starts its console; without --hall those options are parsed but have
 * no effect. The event loop then runs until the application quits.
 */
#include "HallGiboStore.h"
#include "HallNoticePage.h"
#include "HallServer.h"
#include "TestServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Loopback game server for trying and testing the client");
    parser.addHelpOption();
    QCommandLineOption portOption({"p", "port"}, "Port on 127.0.0.1 (0 picks one).", "port", "0");
    QCommandLineOption hallOption("hall", "Serve a hall with rooms for trying the client by hand.");
    QCommandLineOption usersOption(
        "users", "In hall mode, the made-up waiting members of every hall.", "count", "300");
    QCommandLineOption roomsOption("rooms", "In hall mode, the made-up rooms of every hall.",
                                   "count", "200");
    QCommandLineOption newerOption(
        "newer-once", "In hall mode, the first login hears of this newer version and updates.",
        "version");
    QCommandLineOption recordsOption(
        "records", "In hall mode, the stored game records of the record library.", "count", "0");
    QCommandLineOption noticeOption(
        "notice", "In hall mode, serve a notice page over HTTP and name it in the login reply.");
    parser.addOption(newerOption);
    parser.addOption(recordsOption);
    parser.addOption(noticeOption);
    parser.addOption(portOption);
    parser.addOption(hallOption);
    parser.addOption(usersOption);
    parser.addOption(roomsOption);
    parser.process(app);

    TestServer server;
    // Text that is no number from 0 to 65535 converts to 0, so it picks a free port just as the
    // default does.
    if (!server.listen(quint16(parser.value(portOption).toUShort()))) {
        QTextStream(stderr) << "cannot listen on 127.0.0.1:" << parser.value(portOption) << '\n';
        return 1;
    }
    // Qt::endl flushes, so a script that reads this through a pipe learns the chosen port at once.
    QTextStream(stdout) << "listening on 127.0.0.1:" << server.port() << Qt::endl;
    if (parser.isSet(hallOption)) {
        auto* hall = new HallServer(&server, &app);
        // toInt gives 0 for text that is no number, and qMax lifts a negative count to 0.
        hall->load.users = qMax(0, parser.value(usersOption).toInt());
        hall->load.rooms = qMax(0, parser.value(roomsOption).toInt());
        hall->load.bots = true;
        hall->load.botDelayMs = 1500;
        hall->load.botTimeoutMs = 18000;
        hall->load.newerVersionOnce = parser.value(newerOption);
        HallGiboStore::SetSize(parser.value(recordsOption).toInt());
        if (parser.isSet(noticeOption))
            HallNoticePage::Serve(*hall);
        hall->readConsole();
        hall->log(QStringLiteral("type help for the console's commands"));
    }
    return app.exec();
}
