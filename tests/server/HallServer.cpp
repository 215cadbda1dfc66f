/*
 * Connects the frames of the test server's connections to handlers registered by code, and lines
 * from standard input to named commands. Each connection has one HallClient, made when it connects
 * or at its first frame and destroyed after the leave hooks have run. A frame is decoded once,
 * logged with its passwords hidden and given to the handler for its major and minor. Handlers and
 * commands come from setup functions that static Registration objects collect before a HallServer
 * is built; the constructor then runs them. Halls, rooms and clients are held here, and handlers
 * reach them through the lookup methods.
 */
#include "HallServer.h"

#include "Codec.h"
#include "Fields.h"
#include "TestServer.h"
#include "protocol/Protocol.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

quint64 CodeKey(qint32 major, qint32 minor)
{
    // Both halves go through quint32 first, since a negative minor would otherwise be
    // sign-extended and overwrite the major. Code (7,1) gives 7 * 2^32 + 1 = 30064771073.
    return (quint64(quint32(major)) << 32) | quint32(minor);
}

std::vector<HallServer::Setup>& Setups()
{
    // The list is built at the first call. Registrations in different source files run in no fixed
    // order, so a plain global might not be constructed yet when the first one adds to it.
    static std::vector<HallServer::Setup> setups;
    return setups;
}

using Protocol::Major::RoomMajors;

// What the log shows of a body: nothing of the login and the member update,
// and room passwords masked, those of the game conditions too.
QString LoggedBody(const TRRUrl& url, const QString& body)
{
    using namespace Protocol;
    if ((url.Major == Major::Service && url.Minor == Service::Login) ||
        (url.Major == Major::UserInfo && url.Minor == UserInfo::MemberUpdate))
        return QStringLiteral("(%1 bytes)").arg(url.Body.size());
    const bool room =
        std::find(std::begin(RoomMajors), std::end(RoomMajors), url.Major) != std::end(RoomMajors);
    const bool conditions =
        url.Minor == Room::MatchConditions || url.Minor == Room::MatchConditionsAnswer ||
        url.Minor == Room::RoomMatchConditions || url.Minor == Room::RoomMatchConditionsAnswer;
    // The number of the field that holds the password, or 0 when the message has none. Minor codes
    // count only under a room major, as the same minor elsewhere is a different message.
    const int passwordField = !room                           ? 0
                              : url.Minor == Room::EnterRoom  ? 3
                              : url.Minor == Room::CreateRoom ? 4
                              : conditions                    ? 12
                                                              : 0;
    if (passwordField == 0 || GetField(body, passwordField).isEmpty())
        return body;
    // Bodies start with a separator, so the part at index 0 is empty and the index equals the
    // field number: "|1|5|abc|" for an entry splits into "", "1", "5", "abc", "" and is logged as
    // "|1|5|****|".
    QStringList fields = body.split(QLatin1Char('|'));
    if (passwordField < fields.size())
        fields[passwordField] = QStringLiteral("****");
    return fields.join(QLatin1Char('|'));
}

} // namespace

void HallClient::send(qint32 major, qint32 minor, const QString& body, qint32 route,
                      qint32 status) const
{
    connection->sendFrame(route, major, minor, status, Codec::Encode(body, 1));
}

QString HallRequest::field(int n) const
{
    return GetField(body, n);
}

int HallRequest::fieldInt(int n) const
{
    return GetFieldInt(body, n);
}

void HallRequest::answer(qint32 replyMajor, qint32 replyMinor, const QString& text) const
{
    client.send(replyMajor, replyMinor, text, route);
}

void HallRequest::refuse(const QString& code, const QString& text) const
{
    // Status 0 sets a refusal apart from an answer, which goes out with the default status 1. The
    // code and route are those of the request.
    client.send(major, minor, QLatin1Char('|') + code + QLatin1Char('|') + text + QLatin1Char('|'),
                route, 0);
}

HallServer::Registration::Registration(Setup setup)
{
    Setups().push_back(setup);
}

HallServer::HallServer(TestServer* server, QObject* parent) : QObject(parent), m_server(server)
{
    // Each line is flushed at once, so the log can be followed live even when the output goes to a
    // pipe or a file.
    m_log = [](const QString& line) {
        QTextStream(stdout) << line << '\n';
        std::fflush(stdout);
    };
    connect(server, &TestServer::frameReceived, this, &HallServer::onFrame);
    // The client record is made on connecting, so a connection counts and can be sent to before
    // its first frame.
    connect(server, &TestServer::newConnection, this, [this](TestConnection* connection) {
        clientFor(connection);
        connect(connection, &TestConnection::closed, this,
                [this, connection] { onConnectionClosed(connection); });
    });
    // Setups run after the built-in commands and in the order they were registered. Inserting
    // under an existing name or code replaces the entry, so two source files claiming the same one
    // would depend on link order.
    addHelp();
    for (Setup setup : Setups())
        setup(*this);
}

HallServer::~HallServer() = default;

void HallServer::on(qint32 major, qint32 minor, Handler handler)
{
    m_handlers.insert(CodeKey(major, minor), std::move(handler));
}

void HallServer::onRoom(qint32 minor, Handler handler)
{
    // Each room major gets its own copy of the handler, so whatever the copies share has to be
    // captured by pointer.
    for (qint32 major : RoomMajors)
        on(major, minor, handler);
}

void HallServer::onLeave(LeaveHook hook)
{
    m_leaveHooks.append(std::move(hook));
}

void HallServer::addCommand(const QString& name, const QString& usage, Command command)
{
    m_commands.insert(name, NamedCommand{usage, std::move(command)});
}

void HallServer::log(const QString& line) const
{
    // The sink can be replaced by an empty function, which turns logging off.
    if (m_log)
        m_log(line);
}

// Finds the client of a connection, or makes it. The reference stays good while others connect,
// because the vector holds pointers and moves only those when it grows.
HallClient& HallServer::clientFor(TestConnection* connection)
{
    for (const auto& c : m_clients)
        if (c->connection == connection)
            return *c;
    m_clients.push_back(std::make_unique<HallClient>(connection));
    // The number is how many clients there are now, not a lasting id: it can repeat after someone
    // disconnects.
    log(QStringLiteral("client %1 connected").arg(m_clients.size()));
    return *m_clients.back();
}

void HallServer::onFrame(TestConnection* connection, const RecordedFrame& frame)
{
    HallClient& client = clientFor(connection);
    const TRRUrl& url = frame.url;
    // The request refers to the client and the frame without owning them, so a handler must not
    // keep it beyond its call.
    HallRequest request{client,    frame,    Codec::Decode(url.Body, 1), qint32(url.Route),
                        url.Major, url.Minor};
    log(QStringLiteral("frame %1 %2/%3/%4 %5")
            .arg(client.memberId.isEmpty() ? QStringLiteral("-") : client.memberId)
            .arg(url.Route)
            .arg(url.Major)
            .arg(url.Minor)
            .arg(LoggedBody(url, request.body)));
    // A frame without a handler has been logged by now and gets no reply.
    const auto it = m_handlers.constFind(CodeKey(url.Major, url.Minor));
    if (it != m_handlers.constEnd())
        (*it)(*this, request);
}

void HallServer::onConnectionClosed(TestConnection* connection)
{
    auto it = std::find_if(m_clients.begin(), m_clients.end(),
                           [connection](const auto& c) { return c->connection == connection; });
    // A connection without a client record runs no hooks.
    if (it == m_clients.end())
        return;
    // The client is taken out first, so the hooks' relays go to the others only.
    std::unique_ptr<HallClient> gone = std::move(*it);
    m_clients.erase(it);
    log(QStringLiteral("client %1 disconnected").arg(gone->memberId));
    // The hooks still see the client's hall and rooms, which they need to tell the others; it is
    // destroyed when this method returns.
    for (const LeaveHook& hook : m_leaveHooks)
        hook(*this, *gone);
}

QList<HallClient*> HallServer::clients() const
{
    QList<HallClient*> out;
    for (const auto& c : m_clients)
        out.append(c.get());
    return out;
}

HallClient* HallServer::client(const QString& memberId) const
{
    for (const auto& c : m_clients)
        if (c->memberId == memberId)
            return c.get();
    return nullptr;
}

QList<HallClient*> HallServer::clientsInHall(int hallNumber) const
{
    QList<HallClient*> out;
    // Hall 0 means no hall, so asking for it must not gather all the clients that have yet to
    // enter one.
    for (const auto& c : m_clients)
        if (c->hall == hallNumber && hallNumber != 0)
            out.append(c.get());
    return out;
}

QList<HallClient*> HallServer::clientsInRoom(int hallNumber, int roomNumber) const
{
    QList<HallClient*> out;
    for (const auto& c : m_clients)
        if (c->rooms.contains(qMakePair(hallNumber, roomNumber)))
            out.append(c.get());
    return out;
}

const HallInfo* HallServer::hall(int number) const
{
    // The result points into the hall list, so it must not be kept across a change of that list.
    for (const HallInfo& h : m_halls)
        if (h.number == number)
            return &h;
    return nullptr;
}

qint32 HallServer::majorOfHall(int number) const
{
    const HallInfo* h = hall(number);
    return h ? Protocol::RoomKindToMajor(h->kind) : 0;
}

HallRoom& HallServer::room(int hallNumber, int number)
{
    // The map makes a default room when the key is new. The numbers are written each time, because
    // a new room has zeros there and roomsOfHall and the relays read them from the room. Use
    // findRoom to look without making one.
    HallRoom& r = m_rooms[qMakePair(hallNumber, number)];
    r.hall = hallNumber;
    r.number = number;
    return r;
}

HallRoom* HallServer::findRoom(int hallNumber, int number)
{
    auto it = m_rooms.find(qMakePair(hallNumber, number));
    return it == m_rooms.end() ? nullptr : &*it;
}

void HallServer::removeRoom(int hallNumber, int number)
{
    m_rooms.remove(qMakePair(hallNumber, number));
}

QList<HallRoom*> HallServer::roomsOfHall(int hallNumber)
{
    QList<HallRoom*> out;
    for (auto it = m_rooms.begin(); it != m_rooms.end(); ++it)
        if (it->hall == hallNumber)
            out.append(&*it);
    return out;
}

int HallServer::freeRoomNumber(int hallNumber)
{
    int number = 1;
    // Gaps are filled first: with rooms 1, 2 and 4 in use the result is 3.
    while (findRoom(hallNumber, number))
        ++number;
    return number;
}

void HallServer::runCommand(const QString& line)
{
    QString text = line.trimmed();
    if (text.isEmpty())
        return;
    // Without a prefix the command goes to all clients. For "@m1 open 5" the blank is at 3, so the
    // name is the two characters from position 1, "m1", and "open 5" is left to be parsed as
    // usual.
    QList<HallClient*> targets = clients();
    if (text.startsWith(QLatin1Char('@'))) {
        const qsizetype blank = text.indexOf(QLatin1Char(' '));
        const QString who = text.mid(1, blank < 0 ? -1 : blank - 1);
        HallClient* one = client(who);
        if (!one) {
            log(QStringLiteral("no client %1").arg(who));
            return;
        }
        targets = {one};
        text = blank < 0 ? QString() : text.mid(blank + 1).trimmed();
    }
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    const QString name = text.left(blank < 0 ? text.size() : blank);
    const QString rest = blank < 0 ? QString() : text.mid(blank + 1).trimmed();
    const auto it = m_commands.constFind(name);
    if (it == m_commands.constEnd()) {
        log(QStringLiteral("unknown command %1 (try help)").arg(name));
        return;
    }
    // Commands get the arguments in two forms: split into words with repeated blanks dropped, and
    // as one string with inner blanks kept, for those that take free text.
    it->command(*this, targets, rest.split(QLatin1Char(' '), Qt::SkipEmptyParts), rest);
}

void HallServer::readConsole()
{
    // A second call must not add another notifier that reads the same input.
    if (m_console)
        return;
    m_console = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(m_console, &QSocketNotifier::activated, this, &HallServer::onConsoleInput);
}

void HallServer::onConsoleInput()
{
    char chunk[4096];
    // One read for each activation, straight from the descriptor: a buffering reader could hold
    // lines back that the notifier would no longer report.
    const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    // Standard input stays readable after its end, so the notifier would fire over and over if it
    // were left on.
    if (n <= 0) {
        // End of input: the server goes on serving without a console.
        m_console->setEnabled(false);
        return;
    }
    m_consoleBuffer.append(chunk, n);
    qsizetype end;
    // One read may bring several lines or part of one. The unfinished rest waits in the buffer as
    // bytes, so a UTF-8 character split between two reads is decoded whole.
    while ((end = m_consoleBuffer.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(m_consoleBuffer.left(end));
        m_consoleBuffer.remove(0, end + 1);
        runCommand(line);
    }
}

void HallServer::addHelp()
{
    addCommand(QStringLiteral("help"), QStringLiteral("help: this list"),
               [](HallServer& hall, const QList<HallClient*>&, const QStringList&, const QString&) {
                   hall.log(QStringLiteral(
                       "commands go to every client, or to one with @member before them:"));
                   // The map is sorted by key, so commands are listed by name, including those
                   // that setups added later.
                   for (const NamedCommand& c : std::as_const(hall.m_commands))
                       hall.log(QStringLiteral("  ") + c.usage);
               });
    addCommand(QStringLiteral("quit"), QStringLiteral("quit: stop the server"),
               [](HallServer&, const QList<HallClient*>&, const QStringList&, const QString&) {
                   QCoreApplication::quit();
               });
    addCommand(QStringLiteral("who"), QStringLiteral("who: the clients, their halls and rooms"),
               [](HallServer& hall, const QList<HallClient*>& targets, const QStringList&,
                  const QString&) {
                   for (const HallClient* c : targets) {
                       QStringList rooms;
                       for (const auto& r : c->rooms)
                           rooms << QStringLiteral("%1/%2").arg(r.first).arg(r.second);
                       hall.log(QStringLiteral("%1 hall %2 rooms %3")
                                    .arg(c->memberId)
                                    .arg(c->hall)
                                    .arg(rooms.isEmpty() ? QStringLiteral("-")
                                                         : rooms.join(QLatin1Char(' '))));
                   }
               });
    addCommand(QStringLiteral("send"),
               QStringLiteral("send MAJOR MINOR BODY: one frame, the body as typed"),
               [](HallServer& hall, const QList<HallClient*>& targets, const QStringList& args,
                  const QString& rest) {
                   bool majorOk = false, minorOk = false;
                   const qint32 major = args.value(0).toInt(&majorOk);
                   const qint32 minor = args.value(1).toInt(&minorOk);
                   if (!majorOk || !minorOk) {
                       hall.log(QStringLiteral("usage: send MAJOR MINOR BODY"));
                       return;
                   }
                   // The body is the rest of the line after the two numbers, blanks kept.
                   QString body = rest;
                   // Each pass cuts one word: "1 28 |2Hello|" becomes "28 |2Hello|" and then
                   // "|2Hello|".
                   for (int i = 0; i < 2; ++i)
                       body = body.mid(body.indexOf(QLatin1Char(' ')) + 1).trimmed();
                   // With no body typed, the second pass finds no blank and leaves the minor
                   // number standing: "7 1" ends as "1", which must not be sent as the body.
                   if (args.size() < 3)
                       body.clear();
                   for (const HallClient* c : targets)
                       c->send(major, minor, body);
               });
}
