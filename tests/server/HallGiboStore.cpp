/*
 * Answers list, search and record requests from a store that keeps just a size: a record's
 * players, date, moves and result are worked out from its number, using a fixed player table and a
 * list of source games loaded once. List rows and record texts go through the same helpers, so the
 * two agree on a number. Page builds the lists and bends them by the script that "gibopage" sets
 * for a member. Apart from that, TakeMoves copies the moves found in a relay or load request into
 * the room's game and announces it to the room.
 */
#include "HallGiboStore.h"

#include "../SharedData.h"
#include "HallGames.h"
#include "HallRecords.h"
#include "HallServer.h"
#include "protocol/Protocol.h"
#include "records/GameRecordText.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QRegularExpression>

// The list, search and record requests of major 6 answered from the store,
// and pages a console command scripts per member: empty, short, repeated or
// with record numbers that are no numbers. A game room that continues a game
// from a record, or loads one, gets its moves as the room's game.
namespace {

using namespace Protocol;

constexpr int kMaxPageRows = 100;
constexpr int kUnknownRecordError = 2;

// Valid record numbers run from 1 to this. It starts at 0, so lists are empty until SetSize is
// called.
int g_size = 0;

struct Player
{
    const char* id;
    const char* name;
    int grade;
};

// The member of the run script and the second clients, professionals of
// every dan and amateurs of both kinds.
constexpr Player kPlayers[] = {
    {"guest", "Guest", 35},     {"kim", "Kim", 55},         {"lee", "Lee", 33},
    {"park", "Park", 60},       {"prokim", "ProKim", 11},   {"prolee", "ProLee", 14},
    {"propark", "ProPark", 18}, {"prochoi", "ProChoi", 19}, {"choi", "Choi", 31},
    {"jung", "Jung", 70},
};
// The modulus by which record numbers pick players; adding a player to the table reassigns the
// players of existing numbers.
constexpr int kPlayerCount = int(std::size(kPlayers));
// Game kinds of the room type's third character: rated, friendly,
// teaching, viewing, betting and a contest.
constexpr char kKinds[] = {'1', '2', '3', '5', '7', 'a'};

struct Source
{
    TGameRecord record;
};

// The real games, read once; a short game of its own where none is found.
const QList<Source>& Sources()
{
    // The lambda runs on the first call and its list is kept, so files added later are not seen.
    // Sorting by name keeps each number on the same game from run to run, as long as the folder is
    // unchanged.
    static const QList<Source> sources = [] {
        QList<Source> list;
        const QDir folder(SharedRecordsFolder());
        for (const QString& name :
             folder.entryList({QStringLiteral("*.sgf")}, QDir::Files, QDir::Name)) {
            const TRecordRead read = ReadRecordFile(folder.filePath(name));
            if (read.Refusal != RecordRefusal::None || read.Record.Moves.isEmpty())
                continue;
            Source s{read.Record};
            // The handicap stones as the server keeps them: HA and AB agree.
            if (s.record.Handicap > 0 && HandicapStones(s.record).size() != s.record.Handicap) {
                s.record.Handicap = 0;
                s.record.HandicapText.clear();
            }
            // Handicap stones and moves share one limit. This comes after the check above, so a
            // handicap that was dropped no longer costs any moves.
            s.record.Moves = s.record.Moves.mid(0, kMaxRecordMoves - s.record.Handicap);
            list << s;
        }
        // Without them, games of a few moves of their own, each of another length.
        const char* const points[] = {"pd", "dp", "qp", "dd", "fq", "cn", "jj", "qj"};
        // Lengths run from 8 down to 3, which makes six games when no file was read. Fewer than
        // six files are topped up too: two files get four more games, of 8, 7, 6 and 5 moves. The
        // list is thus never empty, which the modulo in SourceOf relies on.
        for (int length = 8; list.isEmpty() || (length >= 3 && list.size() < 6); --length) {
            Source s;
            // Letters become coordinates counted from 0, so "pd" gives 15 and 3; even indexes are
            // Black's.
            for (int i = 0; i < length; ++i)
                s.record.Moves << TSgfMove{i % 2 ? kSgfWhite : kSgfBlack, points[i][0] - 'a',
                                           points[i][1] - 'a', 600};
            list << s;
        }
        return list;
    }();
    return sources;
}

// The games repeat in turn: with six of them, numbers 1 and 7 share the first. The number must be
// at least 1, as 0 would give index -1.
const Source& SourceOf(int number)
{
    return Sources().at((number - 1) % Sources().size());
}

const Player& BlackOf(int number)
{
    return kPlayers[(number * 7) % kPlayerCount];
}

// Number 1 gives Black index 7 and White index 4. Should both formulas meet on one index, White
// takes the next, wrapping at the end, so nobody plays himself.
const Player& WhiteOf(int number)
{
    const int black = (number * 7) % kPlayerCount;
    const int white = (number * 3 + 1) % kPlayerCount;
    return kPlayers[white == black ? (white + 1) % kPlayerCount : white];
}

// One game every three hours up to now, the newest the highest number.
QDateTime DateOf(int number)
{
    static const QDateTime newest(QDate(2026, 12, 1), QTime(21, 0));
    // With three records, number 3 falls at 21:00, number 2 at 18:00 and number 1 at 15:00. The
    // dates hang on the size, so changing it redates the records. The long long factor keeps the
    // product from overflowing an int.
    return newest.addSecs(-3600LL * 3 * (g_size - number));
}

QString ResultOf(int number)
{
    const QString result = SourceOf(number).record.Result;
    // An empty "RE[]" is four characters long, so anything longer holds a result. The others get a
    // made one by number: 1 gives "RE[W+3.5]", 4 gives "RE[B+R]".
    if (result.size() > 4)
        return result;
    static const char* const made[] = {"RE[B+R]", "RE[W+3.5]", "RE[W+T]", "RE[B+12.5]"};
    return QLatin1String(made[number % 4]);
}

// The 36 fields of a list row.
QStringList Row(int number, const QString& shownNumber)
{
    const Source& s = SourceOf(number);
    const Player& b = BlackOf(number);
    const Player& w = WhiteOf(number);
    QStringList f(36);
    f[0] = shownNumber;
    f[1] = DateOf(number).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    f[2] = QLatin1String(b.id);
    f[3] = QLatin1String(b.name);
    f[5] = QString::number(b.grade);
    f[6] = QLatin1String(w.id);
    f[7] = QLatin1String(w.name);
    f[9] = QString::number(w.grade);
    f[10] = s.record.Handicap > 0 ? QStringLiteral("0.5") : QStringLiteral("6.5");
    f[11] = QString::number(s.record.Handicap);
    f[12] = QString::number(s.record.Moves.size());
    f[13] = ResultOf(number);
    f[17] = QStringLiteral("KR");
    f[24] = QStringLiteral("KR");
    // The kind is the third character: number 1 picks '2' and gives "002000", number 6 wraps to
    // '1'.
    f[30] = QStringLiteral("00") + QLatin1Char(kKinds[number % int(std::size(kKinds))]) +
            QStringLiteral("000");
    f[32] = QString::number(number % 5 * 100);
    return f;
}

// Which stored records a request asks for.
struct Filter
{
    QString criterion;
    QStringList values;

    // An empty or unknown criterion accepts every record, which is how the plain list shares this
    // code with the search. A missing value reads as an empty string or 0.
    bool matches(int number) const
    {
        if (criterion == QLatin1String("LI")) {
            const QString id = values.value(0);
            return id == QLatin1String(BlackOf(number).id) ||
                   id == QLatin1String(WhiteOf(number).id);
        }
        if (criterion == QLatin1String("LK")) {
            // Values: "O", the strongest and the weakest grade code; lower codes are stronger.
            const int a = values.value(1).toInt();
            const int c = values.value(2).toInt();
            // Takes the two ends in either order. One player within the range is enough for the
            // game to match.
            const auto in = [&](int g) { return g >= std::min(a, c) && g <= std::max(a, c); };
            return in(BlackOf(number).grade) || in(WhiteOf(number).grade);
        }
        if (criterion == QLatin1String("LD")) {
            // Eight digits with the year first sort as text in the order of the dates, so plain
            // string comparison works. Both end days are included.
            const QString day = DateOf(number).toString(QStringLiteral("yyyyMMdd"));
            return day >= values.value(0) && day <= values.value(1);
        }
        return true;
    }
};

// The pages a member's next list replies take.
struct Script
{
    enum Kind
    {
        Normal,
        Empty,
        Short,
        Repeat,
        Malformed
    };
    Kind kind = Normal;
    int rows = 7;
    QString firstPage; // what a repeating script repeats
};

// Looking a member up with operator[] creates a Normal script, so members never scripted get
// ordinary pages.
QHash<QString, Script>& Scripts()
{
    static QHash<QString, Script> scripts;
    return scripts;
}

QString Page(const HallRequest& r, const Filter& filter)
{
    Script& script = Scripts()[r.client.memberId];
    if (script.kind == Script::Empty || g_size == 0)
        return QStringLiteral("|0|");
    // The remembered page is returned before the request's start, size and filter are read, so
    // lists and searches alike get it until "gibopage" sets a new script.
    if (script.kind == Script::Repeat && !script.firstPage.isEmpty())
        return script.firstPage;
    const int from = r.fieldInt(1);
    // At least one row and at most 100, whatever the client asks for.
    int want = std::clamp(r.fieldInt(2), 1, kMaxPageRows);
    if (script.kind == Script::Short)
        want = std::min(want, script.rows);
    QStringList fields;
    int rows = 0;
    // Walks from the newest number down; a negative start means the newest. With 120 records, a
    // start of -1 and 50 rows give 120 to 71. Records the filter rejects don't count as rows, so
    // the walk goes on until the page is full or the numbers run out. A start of 0 gives no rows.
    for (int n = from < 0 ? g_size : std::min(from, g_size); n >= 1 && rows < want; --n) {
        if (!filter.matches(n))
            continue;
        const QString shown =
            script.kind == Script::Malformed ? QStringLiteral("x%1").arg(n) : QString::number(n);
        fields << Row(n, shown);
        ++rows;
    }
    // The row count leads the page but is known only after filtering, so it is joined on at the
    // end.
    const QString page = HallRecords::Body(QStringList{QString::number(rows)} + fields);
    if (script.kind == Script::Repeat)
        script.firstPage = page;
    return page;
}

// (K,28) |hall|room|opponent|stones...|B[pd]|W[dd]|...|record| and (K,29)
// |hall|room|header...|B[pd]|...|: the moves become the room's game, which
// starts again in the room.
void TakeMoves(HallServer& hall, const HallRequest& r)
{
    // The lecture code sees a load first; when it returns true the request is done and the room's
    // game here must stay untouched.
    if (r.minor == Room::LoadGibo && HallLectureLoad(hall, r))
        return;
    HallRoom* room = hall.findRoom(r.fieldInt(1), r.fieldInt(2));
    if (!room)
        return;
    // The whole field must be one move, so "B[pd]" gives "pd" while header and record fields are
    // passed over. The range up to t lets the pass "tt" through. The colour is dropped, as the
    // room's game stores points in order.
    static const QRegularExpression move(QStringLiteral("^[BW]\\[([a-t]{2})\\]$"));
    QStringList moves;
    for (const QString& field : r.body.split(QLatin1Char('|')))
        if (const QRegularExpressionMatch m = move.match(field); m.hasMatch())
            moves << m.captured(1);
    PreparedGame& game = HallGameOf(room->hall, room->number);
    game.moves = moves;
    // The old result belongs to the game just replaced.
    game.result.clear();
    room->state = r.minor == Room::RelayGame ? 1 : 7;
    hall.log(QStringLiteral("room %1/%2 takes %3 moves from a record")
                 .arg(room->hall)
                 .arg(room->number)
                 .arg(moves.size()));
    // Sent after the game is stored, so a client that reacts by asking for the moves gets the new
    // ones.
    const QString body =
        HallRecords::Body({QString::number(room->hall), QString::number(room->number)});
    for (const HallClient* c : hall.clientsInRoom(room->hall, room->number))
        c->send(r.major, r.minor, body);
}

void SetUpGiboStore(HallServer& hall)
{
    // Both requests share one handler, which tells them apart by the minor number.
    hall.onRoom(Room::RelayGame, TakeMoves);
    hall.onRoom(Room::LoadGibo, TakeMoves);
    hall.on(Major::Gibo, Gibo::List, [](HallServer&, const HallRequest& r) {
        r.answer(Major::Gibo, Gibo::List, Page(r, {}));
    });
    hall.on(Major::Gibo, Gibo::Search, [](HallServer&, const HallRequest& r) {
        const QStringList fields = r.body.split(QLatin1Char('|'));
        // Field 3 is the criterion and the fields from 4 on are its values; fields 1 and 2 are the
        // start and the row count that Page reads.
        r.answer(Major::Gibo, Gibo::Search, Page(r, {r.field(3), fields.mid(4)}));
    });
    hall.on(Major::Gibo, Gibo::Request, [](HallServer&, const HallRequest& r) {
        const int number = r.fieldInt(1);
        const QString text = HallGiboStore::RecordText(number);
        if (text.isEmpty()) {
            r.refuse(QString::number(kUnknownRecordError), QStringLiteral("no such record"));
            return;
        }
        r.answer(Major::Gibo, Gibo::Request, HallRecords::Body({QString::number(number), text}));
    });
    hall.addCommand(
        QStringLiteral("records"),
        QStringLiteral("records N: the record store keeps N records (--records)"),
        [](HallServer& hall, const QList<HallClient*>&, const QStringList& args, const QString&) {
            // Text that is no number counts as 0 and empties the store.
            HallGiboStore::SetSize(std::max(0, args.value(0).toInt()));
            hall.log(QStringLiteral("%1 records").arg(g_size));
        });
    hall.addCommand(
        QStringLiteral("gibopage"),
        QStringLiteral("gibopage normal|empty|short [N]|repeat|malformed: how the next record "
                       "pages come (short: N rows, 7 by default; repeat: every page is the "
                       "first again; malformed: record numbers that are no numbers)"),
        [](HallServer& hall, const QList<HallClient*>& targets, const QStringList& args,
           const QString&) {
            static const QHash<QString, Script::Kind> kinds{{"normal", Script::Normal},
                                                            {"empty", Script::Empty},
                                                            {"short", Script::Short},
                                                            {"repeat", Script::Repeat},
                                                            {"malformed", Script::Malformed}};
            if (!kinds.contains(args.value(0))) {
                hall.log(QStringLiteral("gibopage: normal, empty, short, repeat or malformed"));
                return;
            }
            for (const HallClient* c : targets) {
                Script s;
                s.kind = kinds.value(args.value(0));
                // Zero, a negative number or text that is no number all become one row. The count
                // has an effect just on the short kind.
                if (args.size() > 1)
                    s.rows = std::max(1, args.at(1).toInt());
                // Replaces the whole script, so a page remembered by an earlier "repeat" is
                // forgotten and the next request sets a new one.
                Scripts()[c->memberId] = s;
            }
        });
}

// Constructing this object hands SetUpGiboStore to the server, so nothing has to call it by name.
const HallServer::Registration registration(SetUpGiboStore);

} // namespace

namespace HallGiboStore {

void SetSize(int records)
{
    g_size = std::max(0, records);
}

int Size()
{
    return g_size;
}

QString RecordText(int number)
{
    if (number < 1 || number > g_size)
        return QString();
    // A copy, because the players, result and komi are overwritten below while the source game is
    // shared by other numbers. The range check above must come first, since SourceOf needs a
    // number of at least 1.
    TGameRecord record = SourceOf(number).record;
    const Player& b = BlackOf(number);
    const Player& w = WhiteOf(number);
    record.Black = {QLatin1String(b.id), QString::number(b.grade), QLatin1String(b.name),
                    QStringLiteral("KR")};
    record.White = {QLatin1String(w.id), QString::number(w.grade), QLatin1String(w.name),
                    QStringLiteral("KR")};
    record.Result = ResultOf(number);
    // A komi the source game brings is kept; the default depends on whether there is a handicap.
    if (record.Komi.isEmpty())
        record.Komi = record.Handicap > 0 ? QStringLiteral("0.5") : QStringLiteral("6.5");
    // The record carries the date the list shows, by which its grades are
    // this server's codes; the root written has HA always.
    QString text = WriteGameRecord(record);
    // The date goes in just before the first "HA[", which must therefore exist in the text:
    // indexOf would return -1 without it.
    text.insert(
        text.indexOf(QLatin1String("HA[")),
        QStringLiteral("DT[%1]").arg(DateOf(number).toString(QStringLiteral("yyyyMMddHHmmss"))));
    return text;
}

} // namespace HallGiboStore
