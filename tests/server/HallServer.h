#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class HallLectureRelay;
class QSocketNotifier;
class TestServer;
class TestConnection;
struct RecordedFrame;

// A hall of the scripted hall list.
struct HallInfo
{
    int number = 0;
    int kind = 0;
    int gradeClass = 0;
    QString title;
    QString letter; // the lobby tab: "A", "B" or "C"
    bool isDefault = false;
    QString status; // first character '0' = closed

    bool isOpen() const { return !status.startsWith(QLatin1Char('0')); }
};

// A room of a hall; it exists from the first entry or console opening on.
struct HallRoom
{
    int hall = 0;
    int number = 0;
    QString title;
    QString password;
    QString type;
    QStringList members;     // member ids in the order they entered
    int state = 6;           // the room state its entries announce
    bool kept = false;       // stays when its last member leaves
    QString points;          // as the creator sent them
    int chatWaitSeconds = 0; // the observers' one-line rule (K,58), 0 none
    // The players of a negotiated game and its game-record header.
    QString black;
    QString white;
    QString header;
};

// One connection and the member who logged in on it.
class HallClient
{
public:
    explicit HallClient(TestConnection* connection) : connection(connection) {}

    TestConnection* connection;
    QString memberId; // from hello, then from the login
    int hall = 0;     // the hall entered, 0 none
    bool waiting = false;
    QString status = QStringLiteral("Yes-"); // as last sent with (K,4)
    QList<QPair<int, int>> rooms;            // (hall, room) entered
    // The member this one negotiates with, and whether the first proposal
    // between them has been passed on.
    QString opponent;
    bool requester = false;
    bool proposed = false;

    void send(qint32 major, qint32 minor, const QString& body, qint32 route = 0,
              qint32 status = 1) const;
};

// A received frame as the handlers read it.
struct HallRequest
{
    HallClient& client;
    const RecordedFrame& frame;
    QString body;
    qint32 route = 0;
    qint32 major = 0;
    qint32 minor = 0;

    QString field(int n) const;
    int fieldInt(int n) const;
    // A reply with the request's route.
    void answer(qint32 major, qint32 minor, const QString& body) const;
    // An error reply on the request's own code and route: |code|text|.
    void refuse(const QString& code, const QString& text) const;
};

// The test server's "hall" mode, for trying the client by hand on one
// machine: it answers the login and what follows it, keeps each connection's
// member, hall and rooms, relays between clients, and takes commands on
// standard input. Handlers and commands live in files of their own
// (Hall*.cpp), each registering itself through a static Registration.
class HallServer : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(HallServer& hall, const HallRequest& request)>;
    // targets are the clients the command line names: every client, or the
    // one given as "@member" before the command.
    using Command = std::function<void(HallServer& hall, const QList<HallClient*>& targets,
                                       const QStringList& args, const QString& rest)>;
    using LeaveHook = std::function<void(HallServer& hall, HallClient& client)>;
    using Setup = void (*)(HallServer& hall);
    using LogSink = std::function<void(const QString& line)>;

    struct Registration
    {
        explicit Registration(Setup setup);
    };

    explicit HallServer(TestServer* server, QObject* parent = nullptr);
    ~HallServer() override;

    // A handler for every frame with this code; a later one replaces it.
    void on(qint32 major, qint32 minor, Handler handler);
    // The same for every room major (4, 5, 8 and 9).
    void onRoom(qint32 minor, Handler handler);
    // Called when a connection ends, before its client is dropped.
    void onLeave(LeaveHook hook);
    // A console command; usage is shown by "help".
    void addCommand(const QString& name, const QString& usage, Command command);

    // Runs one console line.
    void runCommand(const QString& line);
    // Reads console lines from standard input from now on.
    void readConsole();
    void setLogSink(LogSink sink) { m_log = std::move(sink); }
    void log(const QString& line) const;

    QList<HallClient*> clients() const;
    HallClient* client(const QString& memberId) const;
    QList<HallClient*> clientsInHall(int hall) const;
    QList<HallClient*> clientsInRoom(int hall, int room) const;

    // Members and rooms the server makes up in every open hall, besides the
    // real ones, and changes among them every second; none by default.
    struct Load
    {
        int users = 0;
        int rooms = 0;
        // The answering bots of HallBots.cpp in every hall's user list, the
        // time their answers take and the time one that lets the offer run
        // out takes.
        bool bots = false;
        int botDelayMs = 0;
        int botTimeoutMs = 0;
        // When set, the next login reply names this version as every
        // edition's latest, with the update host 127.0.0.1 and the folder
        // "/quibupgrade/", so that the client updates once.
        QString newerVersionOnce;
    };
    Load load;
    // The lecture relay of the voice-lecture rooms, named in the login reply.
    HallLectureRelay* lectureRelay = nullptr;

    // The server this hall answers on, which the hall's own bots connect to.
    TestServer* server() const { return m_server; }
    QList<HallInfo>& halls() { return m_halls; }
    const HallInfo* hall(int number) const;
    // The room major of a hall's messages, 0 for a hall that is not listed.
    qint32 majorOfHall(int hall) const;
    // The room, made empty when it did not exist.
    HallRoom& room(int hall, int number);
    HallRoom* findRoom(int hall, int number);
    void removeRoom(int hall, int number);
    QList<HallRoom*> roomsOfHall(int hall);
    // The lowest number no room of the hall uses (prepared rooms keep theirs).
    int freeRoomNumber(int hall);

private:
    void onFrame(TestConnection* connection, const RecordedFrame& frame);
    void onConnectionClosed(TestConnection* connection);
    void onConsoleInput();
    HallClient& clientFor(TestConnection* connection);
    void addHelp();

    struct NamedCommand
    {
        QString usage;
        Command command;
    };

    TestServer* m_server;
    std::vector<std::unique_ptr<HallClient>> m_clients;
    QHash<quint64, Handler> m_handlers;
    QList<LeaveHook> m_leaveHooks;
    QMap<QString, NamedCommand> m_commands;
    QList<HallInfo> m_halls;
    QMap<QPair<int, int>, HallRoom> m_rooms;
    QSocketNotifier* m_console = nullptr;
    QByteArray m_consoleBuffer;
    LogSink m_log;
};
