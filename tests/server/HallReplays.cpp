/*
 * Plays recorded games move by move in hall rooms, looping for as long as the server object lives.
 * The replay command reads the SGF files into Replay entries, prepares a room and a game for each,
 * and starts one timer that calls Step on every entry once a second. Step appends to the room's
 * shared PreparedGame and sends the same event to the clients in that room. The list of moves in
 * that game is also the replay's position, so clearing it is what starts the game over.
 */
#include "../SharedData.h"
#include "HallGames.h"
#include "HallServer.h"
#include "protocol/Protocol.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <memory>

namespace {

using namespace Protocol;

constexpr int kReplayHall = 1;
constexpr int kFirstReplayRoom = 35;
constexpr int kPauseSeconds = 10;
constexpr int kOverState = 5;
// Records of real 19x19 games without handicap among the shared records,
// played in rooms 35 to 37.
const char* const kRecords[] = {"gnugo-kisei28_g7.sgf", "gnugo-crazystone-gnu.sgf",
                                "gnugo-indigobot-gnu.sgf"};

QString Body(const QStringList& fields)
{
    return QLatin1Char('|') + fields.join(QLatin1Char('|')) + QLatin1Char('|');
}

// The main line's moves in turn, a pass as "tt"; empty for a record that is
// missing, not 19x19, or has handicap stones.
QStringList RecordMoves(const QString& path, QString& winner)
{
    QFile file(path);
    // An unreadable file gives the same empty list as a rejected one, which is why the command has
    // a single message for both.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromLatin1(file.readAll());
    // A record with no SZ property passes as 19x19; only a stated other size is turned away.
    if (text.contains(QLatin1String("AB[")) ||
        (text.contains(QLatin1String("SZ[")) && !text.contains(QLatin1String("SZ[19]"))))
        return {};
    static const QRegularExpression result(QStringLiteral("RE\\[([BW])"));
    winner = result.match(text).captured(1);
    static const QRegularExpression move(QStringLiteral(";\\s*([BW])\\[([a-s]{2}|tt|)\\]"));
    QStringList moves;
    // Starting from white makes the first move have to be black's, so a record that opens with W
    // gives no moves at all. Step relies on this when it derives the colour from the move's index.
    QChar colour = QLatin1Char('W');
    for (auto it = move.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // A record that stops alternating is left at that point.
        if (m.captured(1).at(0) == colour)
            break;
        colour = m.captured(1).at(0);
        moves << (m.captured(2).isEmpty() ? QStringLiteral("tt") : m.captured(2));
    }
    return moves;
}

struct Replay
{
    int room = 0;
    QStringList record;
    QString winner;
    // Ticks counted since the last move; 0 while moves are still being played.
    int pause = 0;
};

void SendToRoom(HallServer& hall, int room, qint32 minor, const QString& body)
{
    const qint32 major = hall.majorOfHall(kReplayHall);
    for (const HallClient* c : hall.clientsInRoom(kReplayHall, room))
        c->send(major, minor, body);
}

// One second of a replay: its next move, or after the last the loser's
// resignation, a pause and the game again from the start.
void Step(HallServer& hall, Replay& replay)
{
    PreparedGame& game = HallGameOf(kReplayHall, replay.room);
    HallRoom& room = hall.room(kReplayHall, replay.room);
    const QString number = QString::number(replay.room);
    if (game.moves.size() < replay.record.size()) {
        // The index gives both colour and number: n = 0 goes out as move 1 with "B[pd]" and
        // "BL[600]", n = 1 as move 2 with "W[..]" and "WL[600]". The 600 is constant, so the
        // clocks do not run down.
        const qsizetype n = game.moves.size();
        const QString colour = n % 2 == 0 ? QStringLiteral("B") : QStringLiteral("W");
        game.moves << replay.record.at(n);
        SendToRoom(hall, replay.room, Room::Move,
                   Body({QString::number(kReplayHall), number, QString::number(n + 1),
                         colour + QLatin1Char('[') + replay.record.at(n) + QLatin1Char(']'),
                         colour + QStringLiteral("L[600]")}));
        return;
    }
    // The first tick after the last move finds 0, sends the resignation and leaves 1. The next
    // nine ticks count from 2 to 10 and do nothing, and the tick that reaches 11 restarts the
    // game, ten seconds after the resignation.
    if (replay.pause++ == 0) {
        // Sides are 1 for black and 2 for white. A record whose result names no winner leaves
        // winner empty, and then white resigns.
        const int loser = replay.winner == QLatin1String("W") ? 1 : 2;
        room.state = kOverState;
        SendToRoom(hall, replay.room, Room::Resign,
                   Body({QString::number(kReplayHall), number, QString::number(loser),
                         loser == 1 ? game.blackId : game.whiteId}));
        return;
    }
    if (replay.pause <= kPauseSeconds)
        return;
    replay.pause = 0;
    // Moves, pause and room state go back together; the next tick then finds an empty list and
    // plays move 1.
    game.moves.clear();
    room.state = 1;
    SendToRoom(hall, replay.room, Room::RelayGame, Body({QString::number(kReplayHall), number}));
}

void SetUpReplays(HallServer& hall)
{
    hall.addCommand(
        QStringLiteral("replay"),
        QStringLiteral("replay [FOLDER]: bots replay real games in rooms 35 to 37 of hall 1, a "
                       "move a second, from the shared records (or the .sgf files of FOLDER)"),
        [](HallServer& hall, const QList<HallClient*>&, const QStringList& args, const QString&) {
            const QDir folder(args.isEmpty() ? SharedRecordsFolder() : args.first());
            // The shared folder's three games, or the first three of a folder of one's own.
            QStringList names;
            if (args.isEmpty()) {
                for (const char* name : kRecords)
                    names << QLatin1String(name);
            } else {
                // Sorting by name keeps the same files in the same rooms from run to run.
                names = folder.entryList({QStringLiteral("*.sgf")}, QDir::Files, QDir::Name);
            }
            auto replays = std::make_shared<QList<Replay>>();
            int room = kFirstReplayRoom;
            for (const QString& name : std::as_const(names)) {
                // Counts replays that loaded, not names tried, so a rejected file in a folder
                // gives its place to the next one.
                if (replays->size() == int(std::size(kRecords)))
                    break;
                Replay replay;
                replay.record = RecordMoves(folder.filePath(name), replay.winner);
                if (replay.record.isEmpty()) {
                    hall.log(QStringLiteral("no replay of %1: not found in %2, or not a 19x19 "
                                            "game without handicap")
                                 .arg(name, folder.path()));
                    continue;
                }
                // The number advances only for a usable record, which leaves no gaps: if the
                // second of three is rejected, the third plays in room 36 and the log below says
                // 35 to 36.
                replay.room = room++;
                HallRoom& r = hall.room(kReplayHall, replay.room);
                r.title = QStringLiteral("Replay of %1").arg(name);
                r.type = QStringLiteral("002000");
                r.state = 1;
                r.kept = true;
                PreparedGame& game = HallGameOf(kReplayHall, replay.room);
                game.blackId = QStringLiteral("bot%1b").arg(replay.room);
                game.whiteId = QStringLiteral("bot%1w").arg(replay.room);
                game.moves.clear();
                replays->append(replay);
            }
            if (replays->isEmpty()) {
                hall.log(QStringLiteral("no records in %1").arg(folder.path()));
                return;
            }
            auto* timer = new QTimer(&hall);
            // The lambda's shared pointer keeps the list alive after the command returns, and the
            // loop takes references because Step changes the pause count in place.
            QObject::connect(timer, &QTimer::timeout, &hall, [&hall, replays] {
                for (Replay& replay : *replays)
                    Step(hall, replay);
            });
            timer->start(1000);
            hall.log(QStringLiteral("%1 replays in rooms %2 to %3")
                         .arg(replays->size())
                         .arg(kFirstReplayRoom)
                         .arg(room - 1));
        });
}

const HallServer::Registration registration(SetUpReplays);

} // namespace
