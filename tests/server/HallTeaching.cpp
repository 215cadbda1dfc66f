#include "Codec.h"
#include "HallGames.h"
#include "HallServer.h"
#include "TestServer.h"
#include "model/BoardPosition.h"
#include "net/Frame.h"
#include "net/TComm.h"
#include "net/TRRUrl.h"
#include "protocol/Protocol.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <memory>

// Student bots of the teaching rooms: once switched on, every teaching room
// that its teacher has entered gets a student, a connection of its own to
// this server, who plays Black, asks now and then for an undo or a pause,
// answers the teacher's requests with yes and counts through the server's
// scorer, so that a teacher can play six boards by hand. Invited into another
// teaching room, a bot watches it; once its own game is over it takes the
// teacher's game request there, agrees to his conditions and plays that game.
namespace {

using namespace Protocol;

const char* const kTeachingType = "214111";
constexpr int kStepMs = 1500;
constexpr int kUndoEvery = 7;
constexpr int kPauseEvery = 11;
constexpr int kPauseSeconds = 60;
constexpr int kResumeAfterSteps = 4;
constexpr int kPassAfterMoves = 90;
constexpr int kPlayingState = 1;
constexpr int kPausedState = 2;

QString Body(const QStringList& fields)
{
    return QLatin1Char('|') + fields.join(QLatin1Char('|')) + QLatin1Char('|');
}

class StudentBot : public QObject
{
public:
    StudentBot(HallServer& hall, const QString& id, int hallNumber, int room)
        : QObject(&hall), m_hall(hall), m_id(id), m_hallNumber(hallNumber), m_room(room),
          m_major(hall.majorOfHall(hallNumber))
    {
        m_comm.Address = QStringLiteral("127.0.0.1");
        m_comm.Port = QString::number(hall.server()->port());
        m_comm.UserID = id;
        connect(&m_comm, &TComm::OnService, this, &StudentBot::enter);
        connect(&m_comm, &TComm::OnUrlRR, this, [this](PRRUrl url) { receive(*url); });
        connect(&m_timer, &QTimer::timeout, this, &StudentBot::step);
        m_comm.Open();
    }

    int Room() const { return m_room; }
    const QString& Id() const { return m_id; }

private:
    void send(qint32 major, qint32 minor, const QString& body)
    {
        m_comm.Send(Frame::Build(m_room, major, minor, 1, Codec::Encode(body)));
    }
    void sendRoom(qint32 minor, const QStringList& rest = {})
    {
        send(m_major, minor,
             Body(QStringList{QString::number(m_hallNumber), QString::number(m_room)} + rest));
    }
    void enter()
    {
        send(Major::Service, 1, Body({m_id, QStringLiteral("pw")}));
        send(m_major, Room::EnterHall, Body({QString::number(m_hallNumber)}));
        sendRoom(Room::EnterRoom, {QString()});
        m_timer.start(kStepMs);
    }

    PreparedGame& game() { return HallGameOf(m_hallNumber, m_room); }
    HallRoom* room() { return m_hall.findRoom(m_hallNumber, m_room); }

    // The position after the game's moves, as the server keeps them.
    BoardPosition position()
    {
        BoardPosition p;
        const QStringList& moves = game().moves;
        for (int i = 0; i < moves.size(); ++i) {
            const Stone colour = i % 2 == 0 ? Stone::Black : Stone::White;
            const QString& m = moves.at(i);
            if (m == QLatin1String("tt") || m.size() != 2)
                p.Pass(colour, i + 1);
            else
                p.Place({m.at(1).unicode() - 'a', m.at(0).unicode() - 'a'}, colour, i + 1);
        }
        return p;
    }

    // A random legal point that fills none of the bot's own eyes; a pass when none is left.
    QString choosePoint()
    {
        const BoardPosition p = position();
        QList<Point> candidates;
        for (int row = 0; row < 19; ++row)
            for (int col = 0; col < 19; ++col) {
                const Point at{row, col};
                if (p.CheckMove(at, Stone::Black) != BoardPosition::Legality::Legal)
                    continue;
                bool eye = true;
                for (const Point n : {Point{row - 1, col}, Point{row + 1, col}, Point{row, col - 1},
                                      Point{row, col + 1}})
                    if (OnBoard(n) && p.At(n) != Stone::Black)
                        eye = false;
                if (!eye)
                    candidates << at;
            }
        if (candidates.isEmpty())
            return QStringLiteral("tt");
        const Point at = candidates.at(QRandomGenerator::global()->bounded(candidates.size()));
        return QString(QLatin1Char(char('a' + at.col))) + QLatin1Char(char('a' + at.row));
    }

    void play(const QString& point)
    {
        sendRoom(Room::Move, {QStringLiteral("B[%1]").arg(point), QStringLiteral("BL[600]")});
        ++m_ownMoves;
    }

    // A step of the bot's game: its move when Black is to play, and now and
    // then a request of its own.
    void step()
    {
        HallRoom* r = room();
        if (!r || !r->members.contains(game().whiteId))
            return;
        if (r->state == kPausedState) {
            if (++m_pausedSteps == kResumeAfterSteps)
                sendRoom(Room::ResumeRequest);
            return;
        }
        m_pausedSteps = 0;
        if (r->state != kPlayingState || m_counting)
            return;
        const QStringList& moves = game().moves;
        if (moves.size() % 2 != 0)
            return;
        const bool teacherPassed = !moves.isEmpty() && moves.last() == QLatin1String("tt");
        if (teacherPassed || moves.size() >= kPassAfterMoves) {
            if (teacherPassed && !moves.isEmpty()) {
                play(QStringLiteral("tt"));
                sendRoom(Room::CountRequest);
                m_counting = true;
                return;
            }
            play(QStringLiteral("tt"));
            return;
        }
        play(choosePoint());
        if (m_ownMoves % kUndoEvery == 0)
            sendRoom(Room::UndoRequest);
        else if (m_ownMoves % kPauseEvery == 0)
            sendRoom(Room::PauseRequest, {QString::number(kPauseSeconds)});
    }

    bool ownGameRuns()
    {
        const HallRoom* r = room();
        return r && (r->state == kPlayingState || r->state == kPausedState);
    }

    // An invitation, a game offer and the negotiation that follows, whatever
    // the room; false for the messages of the bot's own room.
    bool receiveOffer(const TRRUrl& url, const QStringList& f)
    {
        if (url.Major == Major::Service && url.Minor == Incoming::Service::RoomInvitation) {
            // |hall|room|...: the bot watches the room it is invited into.
            if (f.value(1).toInt() == m_hallNumber && f.value(2).toInt() != m_room) {
                send(m_major, Room::EnterRoom, Body({f.value(1), f.value(2), QString()}));
                m_hall.log(QStringLiteral("%1 follows the invitation into room %2/%3")
                               .arg(m_id, f.value(1), f.value(2)));
            }
            return true;
        }
        if (url.Major != m_major)
            return true;
        switch (url.Minor) {
        case Incoming::Room::GameOffer: {
            // |hall|room|requester|...: a game in a room only, and not while its own goes on.
            const int answer = f.value(2).toInt() <= 0 ? -1 : (ownGameRuns() ? -2 : 1);
            send(m_major, Room::MatchAnswer,
                 Body({f.value(1), f.value(3), QString::number(answer), f.value(2)}));
            return true;
        }
        case Incoming::Room::RoomConditions:
        case Incoming::Room::RoomNegotiationOpened: {
            // The teacher's conditions come back agreed, the teacher white:
            // fields 5 to 12 and, after the server's five, 18 to 24 as they came.
            QStringList answer{QString::number(m_hallNumber), f.value(3), f.value(3),
                               QStringLiteral("2")};
            answer << f.mid(5, 8) << QStringLiteral("1") << f.mid(18, 7);
            send(m_major, Room::RoomMatchConditionsAnswer, Body(answer));
            return true;
        }
        case Incoming::Room::RoomConditionsAnswer:
            // The agreed game's room, named in field 2, is the bot's from now on.
            if (f.value(2).toInt() > 0) {
                m_room = f.value(2).toInt();
                m_ownMoves = 0;
                m_counting = false;
                m_hall.log(QStringLiteral("%1 plays teaching room %2/%3 now")
                               .arg(m_id)
                               .arg(m_hallNumber)
                               .arg(m_room));
            }
            return true;
        default:
            return false;
        }
    }

    void receive(const TRRUrl& url)
    {
        const QStringList f = Codec::Decode(url.Body).split(QLatin1Char('|'));
        if (receiveOffer(url, f) || f.value(2).toInt() != m_room)
            return;
        switch (url.Minor) {
        case Room::UndoAnswer:
        case Room::ResumeAnswer:
        case Room::CancelGameAnswer:
        case Room::ContinuePlayAnswer:
        case Room::DeadStonesAnswer:
        case Room::SekiAnswer:
            sendRoom(url.Minor, {QStringLiteral("1")});
            break;
        case Room::CountAnswer:
            sendRoom(Room::CountAnswer, {QStringLiteral("1")});
            break;
        case Room::PauseAnswer:
            sendRoom(Room::PauseAnswer, {f.value(3), QStringLiteral("1")});
            break;
        case Room::CountRequest:
            // Counting starts: the bot marks no dead stone of the teacher.
            m_counting = f.value(3).toInt() != 0;
            if (m_counting)
                sendRoom(Room::DeadStones, {QStringLiteral("0"), QString()});
            break;
        case Room::CountFigures:
            sendRoom(Room::CountResultAnswer, {QStringLiteral("1")});
            break;
        case Room::CountResultAnswer:
            // The figures were refused: the marking starts again on both sides.
            if (f.value(3).toInt() == 0)
                sendRoom(Room::DeadStones, {QStringLiteral("0"), QString()});
            else
                m_counting = false;
            break;
        case Room::ContinuePlayRequest:
            if (f.value(3).toInt() != 0)
                m_counting = false;
            break;
        default:
            break;
        }
    }

    HallServer& m_hall;
    QString m_id;
    int m_hallNumber = 0;
    int m_room = 0;
    qint32 m_major = 0;
    TComm m_comm;
    QTimer m_timer;
    int m_ownMoves = 0;
    int m_pausedSteps = 0;
    bool m_counting = false;
};

struct Students
{
    bool on = false;
    QList<QPointer<StudentBot>> bots;
    int next = 1;
};

Students& TheStudents()
{
    static Students students;
    return students;
}

// A teaching room whose teacher is in gets its student, once.
void SeatStudents(HallServer& hall)
{
    Students& s = TheStudents();
    if (!s.on)
        return;
    for (const HallInfo& h : hall.halls())
        for (HallRoom* r : hall.roomsOfHall(h.number)) {
            if (r->type != QLatin1String(kTeachingType) || r->members.isEmpty())
                continue;
            // A bot that went on to another room is still in this one.
            const bool seated = std::any_of(s.bots.begin(), s.bots.end(), [&](const auto& bot) {
                return bot && (bot->Room() == r->number || r->members.contains(bot->Id()));
            });
            if (seated)
                continue;
            PreparedGame& game = HallGameOf(r->hall, r->number);
            game.whiteId = r->members.first();
            game.blackId = QStringLiteral("student%1").arg(s.next++);
            game.moves.clear();
            game.result.clear();
            r->state = kPlayingState;
            r->kept = true;
            s.bots << new StudentBot(hall, game.blackId, r->hall, r->number);
            // The teacher reads the new game's header, which names the student.
            const qint32 major = hall.majorOfHall(r->hall);
            for (const HallClient* c : hall.clientsInRoom(r->hall, r->number))
                c->send(major, Room::RelayGame,
                        Body({QString::number(r->hall), QString::number(r->number)}));
            hall.log(QStringLiteral("%1 sits down in teaching room %2/%3")
                         .arg(game.blackId)
                         .arg(r->hall)
                         .arg(r->number));
        }
}

void SetUpTeaching(HallServer& hall)
{
    auto* timer = new QTimer(&hall);
    QObject::connect(timer, &QTimer::timeout, &hall, [&hall] { SeatStudents(hall); });
    timer->start(500);
    hall.addCommand(
        QStringLiteral("students"),
        QStringLiteral("students [on|off]: a student bot sits down in each "
                       "teaching room (type 214111) its teacher has entered, "
                       "plays Black, asks for undo and pause and counts"),
        [](HallServer& hall, const QList<HallClient*>&, const QStringList& args, const QString&) {
            Students& s = TheStudents();
            s.on = args.value(0) != QLatin1String("off");
            if (!s.on) {
                for (const auto& bot : std::as_const(s.bots))
                    delete bot.data();
                s.bots.clear();
            }
            hall.log(s.on ? QStringLiteral("student bots on") : QStringLiteral("student bots off"));
        });
}

const HallServer::Registration registration(SetUpTeaching);

} // namespace
