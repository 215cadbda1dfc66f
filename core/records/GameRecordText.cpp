/*
 * Converts between a game's SGF text and TGameRecord, and moves such texts to and from files.
 * Reading runs from bytes through DecodeRecordBytes to ReadRecordText, which lets ScanRecordText
 * split the text and then rebuilds the root in a fixed order, because ParseSgfHeader searches
 * forward only. Writing goes through WriteSgfRoot and SgfMoveNode, with free values passing
 * CleanValue on the way. A handicap outside 0 ... 13 counts as none throughout, and moves and
 * handicap stones share the kMaxRecordMoves entries.
 */
#include "records/GameRecordText.h"

#include "Codec.h"
#include "Fields.h"
#include "Sites.h"
#include "records/RecordScanner.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

// The root node is left open at its end, so WriteTryOutRecord can append move nodes and the
// closing ";)" directly.
const QString kTryOutRoot =
    QStringLiteral("(;FF[4]GM[1]SZ[19]PB[ :: ::]PW[ :: ::]RE[ ]TM[0]OT[0:0]DT[00000000000000]"
                   "KM[ ]DM[0.0]HA[0]");

namespace {

bool ValidHandicap(int count)
{
    return count >= 0 && count <= kMaxHandicapStones;
}

// A value never carries brackets, backslashes or line breaks, so a member's
// name cannot end its property and forge the next one, and readers that take
// the backslash as an escape read the value as it was written.
QString CleanValue(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        if (c != QLatin1Char('[') && c != QLatin1Char(']') && c != QLatin1Char('\\') &&
            c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            out += c;
    }
    return out;
}

// The parts of PB and PW before the key are also kept free of the part
// separator; the key is everything after the fourth one.
QString CleanPart(const QString& part)
{
    QString out = CleanValue(part);
    out.remove(QLatin1Char(':'));
    return out;
}

// Id "kim", grade "18", name "Kim" and key "k" give "kim::18:Kim:k"; the doubled colon is the
// empty second part that ParsePlayer skips.
QString PlayerValue(const TSgfPlayer& p)
{
    return CleanPart(p.Id) + QStringLiteral("::") + CleanPart(p.Grade) + QLatin1Char(':') +
           CleanPart(p.Name) + QLatin1Char(':') + CleanValue(p.Key);
}

QString Property(const char* name, const QString& value)
{
    return QLatin1String(name) + QLatin1Char('[') + CleanValue(value) + QLatin1Char(']');
}

// Text after the part separator; the whole text when it has none.
QString AfterColon(const QString& text)
{
    const int at = text.indexOf(QLatin1Char(':'));
    return at < 0 ? text : text.mid(at + 1);
}

// Undoes PlayerValue: "kim::18:Kim:k" gives the id "kim", two steps past a colon leave "18:Kim:k",
// and that splits into grade, name and key. A value without any colon ends up whole in Grade with
// an empty Id, which PlayerFromName corrects afterwards.
TSgfPlayer ParsePlayer(const QString& value)
{
    TSgfPlayer p;
    const int first = value.indexOf(QLatin1Char(':'));
    p.Id = first < 0 ? QString() : value.left(first);
    const QString rest = AfterColon(AfterColon(value));
    const int gradeEnd = rest.indexOf(QLatin1Char(':'));
    if (gradeEnd < 0) {
        p.Grade = rest;
        return p;
    }
    p.Grade = rest.left(gradeEnd);
    const QString tail = rest.mid(gradeEnd + 1);
    const int nameEnd = tail.indexOf(QLatin1Char(':'));
    p.Name = nameEnd < 0 ? QString() : tail.left(nameEnd);
    // With no further colon nameEnd is -1, so the whole tail becomes the key and the name stays
    // empty.
    p.Key = tail.mid(nameEnd + 1);
    return p;
}

qint32 IntOrZero(const QString& text)
{
    bool ok = false;
    const qint32 v = TextToInt(text, &ok);
    return ok ? v : 0;
}

// Coordinate of a letter: 'b' ... 's' give 1 ... 18, 't' a pass, anything else 0.
qint32 Coordinate(QChar c)
{
    static const QString letters = QStringLiteral("bcdefghijklmnopqrst");
    const int at = letters.indexOf(c);
    if (at < 0)
        return 0;
    // 't' is found at 18 and would give 19, but a pass is stored as 20.
    return at + 1 == 19 ? kSgfPass : at + 1;
}

// Reverses Coordinate: 3 gives 'd', 18 gives 's', and every value outside 0 ... 18, kSgfPass
// included, gives 't'.
QChar CoordinateLetter(qint32 c)
{
    return c >= 0 && c <= 18 ? QChar(u'a' + c) : QLatin1Char('t');
}

// Accepts groups of four like "[dp]" with letters 'a' ... 's'. CoordinateLetter gives such a
// letter back unchanged and turns others into 't', so 't' itself needs its own test. An empty text
// passes; WriteSgfRoot checks the length separately.
bool WellFormedPoints(const QString& text)
{
    if (text.size() % 4 != 0)
        return false;
    for (int i = 0; i < text.size(); i += 4) {
        if (text.at(i) != QLatin1Char('[') || text.at(i + 3) != QLatin1Char(']') ||
            CoordinateLetter(text.at(i + 1).unicode() - u'a') != text.at(i + 1) ||
            CoordinateLetter(text.at(i + 2).unicode() - u'a') != text.at(i + 2) ||
            text.at(i + 1) == QLatin1Char('t') || text.at(i + 2) == QLatin1Char('t'))
            return false;
    }
    return true;
}

// The order must stay that of the find calls in ParseSgfHeader, or a property written too early is
// passed over.
constexpr const char* KnownRootProperties[] = {"PB", "PW", "RE", "TM", "OT", "DT",
                                               "KM", "DM", "HA", "AB", "BC", "WC"};
constexpr int KnownRootCount = int(std::size(KnownRootProperties));

// The place of a property name in the list above, compared as bytes; -1
// for a name not in it.
int KnownRootIndex(const QString& name)
{
    if (name.size() != 2)
        return -1;
    for (int i = 0; i < KnownRootCount; ++i) {
        if (name.at(0).unicode() == char16_t(KnownRootProperties[i][0]) &&
            name.at(1).unicode() == char16_t(KnownRootProperties[i][1]))
            return i;
    }
    return -1;
}

// The root's known properties rewritten in the order the header reader
// expects; AB as its points, so compressed lists and several AB count alike.
QString CanonicalRoot(const QList<TSgfProperty>& root, const QList<TSgfMove>& setup)
{
    // The first property of each known name.
    std::array<const TSgfProperty*, KnownRootCount> first{};
    for (const TSgfProperty& p : root) {
        const int known = KnownRootIndex(p.Name);
        // A repeated property is ignored after its first appearance.
        if (known >= 0 && !first[std::size_t(known)])
            first[std::size_t(known)] = &p;
    }
    QString text;
    for (int i = 0; i < KnownRootCount; ++i) {
        const QLatin1StringView name(KnownRootProperties[i]);
        // Points come from the scanned set-up stones instead of the raw property, one bracket pair
        // per stone: column 3 and row 15 give "[dp]".
        if (name == QLatin1StringView("AB")) {
            QString points;
            for (const TSgfMove& m : setup) {
                // White set-up stones are no handicap and stay out of AB.
                if (m.Colour == kSgfBlack)
                    points += QLatin1Char('[') + CoordinateLetter(m.Column) +
                              CoordinateLetter(m.Row) + QLatin1Char(']');
            }
            if (!points.isEmpty())
                text += name + points;
            continue;
        }
        if (const TSgfProperty* p = first[std::size_t(i)]) {
            text += name;
            // Values arrive with their escapes resolved and may hold a ']'. The header reader ends
            // a value at the first one, so CleanValue has to remove it here.
            for (const QString& v : p->Values)
                text += QLatin1Char('[') + CleanValue(v) + QLatin1Char(']');
        }
    }
    return text;
}

// A player written by another program is only a name: PB[Lee Sedol].
void PlayerFromName(const QList<TSgfProperty>& root, const char* name, TSgfPlayer& player)
{
    // Only the first property of the name is judged, the same one that CanonicalRoot picks.
    for (const TSgfProperty& p : root) {
        if (p.Name != QLatin1String(name))
            continue;
        const QString value = CleanValue(p.Values.value(0)).trimmed();
        // The plain name serves as both id and display name, and the grade that ParsePlayer took
        // it for is emptied. A value with a colon keeps what ParsePlayer read.
        if (!value.contains(QLatin1Char(':')))
            player = {value, QString(), value, QString()};
        return;
    }
}

// 0 for a record of another game than Go, whose points are no board's.
int BoardSizeOf(const QList<TSgfProperty>& root)
{
    // The game type is checked over the whole root first, so a GM standing behind SZ still counts.
    for (const TSgfProperty& p : root) {
        if (p.Name == QLatin1String("GM") && p.Values.value(0).trimmed() != QLatin1String("1"))
            return 0;
    }
    for (const TSgfProperty& p : root) {
        if (p.Name != QLatin1String("SZ"))
            continue;
        // "19" or, for a rectangle, "19:19".
        const QStringList sides = p.Values.value(0).split(QLatin1Char(':'));
        bool ok = false;
        const int width = sides.first().trimmed().toInt(&ok);
        if (!ok)
            return 0;
        // "19" uses the width for both sides and "19:19" gives 19, while "19:13" or a side that is
        // no number gives 0.
        const int height = sides.size() > 1 ? sides.at(1).trimmed().toInt(&ok) : width;
        return ok && height == width ? width : 0;
    }
    return 19;
}

// Whether no byte has its high bit set, eight bytes at a time.
bool IsAscii(const QByteArray& bytes)
{
    const char* p = bytes.constData();
    const qsizetype size = bytes.size();
    // All bytes are gathered by OR and tested once at the end: 11 bytes make one word and three
    // single bytes. Empty input counts as ASCII.
    quint64 high = 0;
    qsizetype at = 0;
    for (; at + 8 <= size; at += 8) {
        quint64 word;
        // Copying avoids reading a word from an address that may not be aligned for it.
        std::memcpy(&word, p + at, 8);
        high |= word;
    }
    for (; at < size; ++at)
        high |= quint8(p[at]);
    return (high & 0x8080808080808080ULL) == 0;
}

// Reduces an id to one part of a file name: "../a" loses its slash, "..a" shrinks to ".a", and the
// leading dot goes, leaving "a". An id of nothing but dots and slashes becomes empty.
QString SafeBaseName(const QString& id)
{
    QString out;
    for (const QChar c : id) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 ||
            c.unicode() == 0x7f || c.category() == QChar::Other_Control)
            continue;
        out += c;
    }
    // One pass is not enough for longer runs: four dots become two, then one.
    while (out.contains(QStringLiteral("..")))
        out.replace(QStringLiteral(".."), QStringLiteral("."));
    while (out.startsWith(QLatin1Char('.')))
        out.remove(0, 1);
    return out;
}

} // namespace

bool TGameRecord::SetMove(int number, const TSgfMove& move)
{
    // Handicap stones take entries of the same list, so with 2 of them the highest move number is
    // 498.
    const int handicap = ValidHandicap(Handicap) ? Handicap : 0;
    if (number < 1 || number > kMaxRecordMoves - handicap)
        return false;
    // The list ends at this number afterwards: a lower number cuts off the later moves, and a
    // number past the end fills the gap with default moves of colour 0.
    Moves.resize(number);
    Moves[number - 1] = move;
    return true;
}

bool RecordHasGradeCodes(const TGameRecord& record)
{
    // A missing date is taken as one second past the limit, so such a record counts as new.
    // Comparing as text orders by time because the year comes first and the widths are fixed.
    const QString date = record.Date.isEmpty() ? QStringLiteral("20020718070001") : record.Date;
    return date > QLatin1String("20020718070000");
}

QString SgfResultProperty(const QString& value)
{
    return Property("RE", value);
}

TGameRecord ParseSgfHeader(const QString& text)
{
    TGameRecord r;
    const QString& t = text;
    qsizetype from = 0;
    // Finds a property from where the previous one was found; the value runs
    // to the first ']' (empty when there is none).
    auto find = [&t, &from](const char* name, QString& value) {
        // The opening bracket is part of the search, so the two letters alone inside a value do
        // not match.
        const char opening[4] = {name[0], name[1], '[', 0};
        const qsizetype at = t.indexOf(QLatin1StringView(opening, 3), from);
        if (at < 0)
            return false;
        // The position stays on the property's name, not behind its value; the AB branch counts
        // from it to reach the first '['. A failed search leaves it unmoved, so a missing property
        // does not hide the ones after it.
        from = at;
        const qsizetype end = t.indexOf(QLatin1Char(']'), at);
        value = end < 0 ? QString() : t.mid(at + 3, end - at - 3);
        return true;
    };
    QString v;
    if (find("PB", v))
        r.Black = ParsePlayer(v);
    if (find("PW", v))
        r.White = ParsePlayer(v);
    // The result is kept with its wrapping, which WriteSgfRoot takes off again.
    if (find("RE", v))
        r.Result = QStringLiteral("RE[") + v + QLatin1Char(']');
    if (find("TM", v))
        r.MainTime = IntOrZero(v);
    if (find("OT", v)) {
        const int colon = v.indexOf(QLatin1Char(':'));
        bool ok = false;
        // "3:30" gives 3 periods of 30 seconds. Without a colon, or with periods that are no
        // number, ok stays false and both fields keep 0.
        const qint32 periods = colon < 0 ? 0 : TextToInt(v.left(colon), &ok);
        if (ok) {
            r.ByoPeriods = periods;
            r.ByoSeconds = IntOrZero(v.mid(colon + 1));
        }
    }
    if (find("DT", v))
        r.Date = v;
    if (find("KM", v))
        r.Komi = v;
    if (find("DM", v))
        r.Dm = v;
    if (find("HA", v)) {
        const qint32 ha = IntOrZero(v);
        r.Handicap = ValidHandicap(ha) ? ha : 0;
    }
    // The AB text's length comes from HA: four characters per point.
    if (find("AB", v))
        r.HandicapText = t.mid(from + 2, r.Handicap * 4);
    if (find("BC", v))
        r.BlackText = v;
    if (find("WC", v))
        r.WhiteText = v;
    return r;
}

// In "B[dp]" the letters at 2 and 3 give column 3 and row 15. A text too short for a letter gives
// 0 for that coordinate, not a pass.
void ParseSgfMove(const QString& moveText, qint32& row, qint32& column, qint32& colour)
{
    const QChar first = moveText.isEmpty() ? QChar() : moveText.at(0);
    if (first == QLatin1Char('B'))
        colour = kSgfBlack;
    else if (first == QLatin1Char('W'))
        colour = kSgfWhite;
    column = Coordinate(moveText.size() > 2 ? moveText.at(2) : QChar());
    row = Coordinate(moveText.size() > 3 ? moveText.at(3) : QChar());
}

// Each count has its own row because a smaller row is not always the start of the next: 5 ends
// with the centre "jj", while 6 has two side points in its place. A row holds two letters per
// stone, column first.
QString GetHandicapPoints(int count)
{
    static const char* const points[] = {
        "dppd",
        "dppddd",
        "dppdppdd",
        "dppdppddjj",
        "dppdppddjdjp",
        "dppdppddjdjpjj",
        "dppdppddjdjpdjpj",
        "dppdppddjdjpdjpjjj",
        "dppdppddjdjpdjpjjjgg",
        "dppdppddjdjpdjpjjjgggm",
        "dppdppddjdjpdjpjjjgggmmg",
        "dppdppddjdjpdjpjjjgggmmgmm",
    };
    if (count < 2 || count > kMaxHandicapStones)
        return QString();
    // The first row is for two stones, so 13 reads index 11, the last one.
    return QLatin1String(points[count - 2]);
}

QString BracketedHandicapPoints(int count)
{
    const QString pairs = GetHandicapPoints(count);
    QString out;
    for (int i = 0; i + 1 < pairs.size(); i += 2)
        out += QLatin1Char('[') + pairs.mid(i, 2) + QLatin1Char(']');
    return out;
}

// Reads four characters per stone and stops at the handicap count or at the end of the text,
// whichever comes first.
QList<TSgfMove> HandicapStones(const TGameRecord& record)
{
    QList<TSgfMove> stones;
    const int count = ValidHandicap(record.Handicap) ? record.Handicap : 0;
    const QString& text = record.HandicapText;
    for (int i = 0; i + 3 < text.size() && stones.size() < count; i += 4) {
        TSgfMove m;
        m.Colour = kSgfBlack;
        // The group "[dp]" gets a "B" in front so that ParseSgfMove can read it as a move.
        ParseSgfMove(QStringLiteral("B") + text.mid(i, 4), m.Row, m.Column, m.Colour);
        stones.append(m);
    }
    return stones;
}

// Any colour other than kSgfWhite is written as black.
QString SgfMoveText(const TSgfMove& move)
{
    const QChar colour = move.Colour == kSgfWhite ? QLatin1Char('W') : QLatin1Char('B');
    return QString(colour) + QLatin1Char('[') + CoordinateLetter(move.Column) +
           CoordinateLetter(move.Row) + QLatin1Char(']');
}

// The clock property follows the mover's colour, and byo-yomi times keep their minus sign.
QString SgfMoveNode(const TSgfMove& move)
{
    const QLatin1String clock(move.Colour == kSgfWhite ? "WL[" : "BL[");
    return QLatin1Char(';') + SgfMoveText(move) + clock + QString::number(move.Time) +
           QLatin1Char(']');
}

QString WriteSgfRoot(const TGameRecord& r)
{
    QString text = QStringLiteral("(;FF[4]GM[1]SZ[19]");
    text += Property("PB", PlayerValue(r.Black));
    text += Property("PW", PlayerValue(r.White));
    // The wrapping has to go before CleanValue sees the result, which would otherwise turn
    // "RE[W+R]" into "REW+R". Here the size is 7, so three characters from position 3 remain.
    if (r.Result.startsWith(QLatin1String("RE[")) && r.Result.endsWith(QLatin1Char(']')))
        text += SgfResultProperty(r.Result.mid(3, r.Result.size() - 4));
    else
        text += SgfResultProperty(r.Result);
    text += QStringLiteral("TM[%1]").arg(r.MainTime);
    text += QStringLiteral("OT[%1:%2]").arg(r.ByoPeriods).arg(r.ByoSeconds);
    text += Property("KM", r.Komi);
    const int handicap = ValidHandicap(r.Handicap) ? r.Handicap : 0;
    text += QStringLiteral("HA[%1]").arg(handicap);
    // Only points held in the record are written: inventing the standard
    // ones would add stones to a record whose handicap was placed otherwise.
    // Readers take HA points after "AB", so exactly that many are written;
    // fewer would let a reader take the next node's text for a stone.
    const QString points = r.HandicapText.left(handicap * 4);
    // Two stones need the eight characters "[dp][pd]". When the text is shorter or malformed, HA
    // is still written but AB is left out.
    if (handicap > 0 && points.size() == handicap * 4 && WellFormedPoints(points))
        text += QStringLiteral("AB") + points;
    return text;
}

// The record closes with an empty node, so even a game without moves has a node break after its
// root.
QString WriteGameRecord(const TGameRecord& record)
{
    QString text = WriteSgfRoot(record);
    for (const TSgfMove& m : record.Moves)
        text += SgfMoveNode(m);
    return text + QStringLiteral(";)");
}

QString WriteTryOutRecord(const QList<TSgfMove>& moves)
{
    QString text = kTryOutRoot;
    for (const TSgfMove& m : moves)
        text += SgfMoveNode(m);
    return text + QStringLiteral(";)");
}

void SplitGameRecordText(const QString& text, QString& root, QString& moves)
{
    // Drops "(;" in front and one character at the end; a text of three characters or fewer leaves
    // an empty body.
    const QString body = text.mid(2, std::max<qsizetype>(0, text.size() - 3));
    bool inValue = false;
    int split = -1;
    for (int i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        if (inValue) {
            // The character after a backslash is skipped, so an escaped ']' does not end the
            // value.
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == QLatin1Char(']'))
                inValue = false;
        } else if (c == QLatin1Char('[')) {
            inValue = true;
        } else if (c == QLatin1Char(';')) {
            split = i;
            break;
        }
    }
    // Without a node break everything is root, and the moves are a lone ";".
    if (split < 0) {
        root = body;
        moves = QStringLiteral(";");
        return;
    }
    // "(;SZ[19];B[dp])" splits at 6 into the root "SZ[19]" and the moves "B[dp];".
    root = body.left(split);
    moves = body.mid(split + 1) + QLatin1Char(';');
}

TRecordRead ReadRecordText(const QString& text)
{
    TRecordRead out;
    ScanRecordText(text, out);
    out.Record = [&] {
        // The scanned moves are taken out first, because the header reader builds a fresh record
        // that replaces the one holding them.
        QList<TSgfMove> moves = std::move(out.Record.Moves);
        TGameRecord r = ParseSgfHeader(CanonicalRoot(out.Root, out.Setup));
        r.Moves = std::move(moves);
        return r;
    }();
    // Has to follow the header reader, whose result for a plain name it overwrites.
    PlayerFromName(out.Root, "PB", out.Record.Black);
    PlayerFromName(out.Root, "PW", out.Record.White);
    // The larger of the two counts is used, not their sum, since handicap stones normally appear
    // in Setup as well. Two of them leave room for 498 moves, and later moves are cut off.
    const qsizetype room =
        kMaxRecordMoves - std::max<qsizetype>(out.Record.Handicap, out.Setup.size());
    if (out.Record.Moves.size() > room)
        out.Record.Moves.resize(room);
    out.BoardSize = BoardSizeOf(out.Root);
    // Only the refusal is set; the record stays filled, which ReadGameRecord passes on without
    // looking at the refusal.
    if (out.BoardSize != 19)
        out.Refusal = RecordRefusal::NotNineteen;
    return out;
}

TGameRecord ReadGameRecord(const QString& text)
{
    return ReadRecordText(text).Record;
}

QString DecodeRecordBytes(const QByteArray& bytes)
{
    // Byte-order marks are tested first and cut off, so they never reach the text as a character.
    if (bytes.startsWith("\xef\xbb\xbf"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xff\xfe"))
        return QStringDecoder(QStringDecoder::Utf16LE)(bytes.mid(2));
    if (bytes.startsWith("\xfe\xff"))
        return QStringDecoder(QStringDecoder::Utf16BE)(bytes.mid(2));
    // Without a mark, UTF-16 shows as a zero byte beside each ASCII character.
    if (bytes.size() >= 2 && bytes.size() % 2 == 0) {
        // A text opening with '(' starts with the bytes 00 28 in big-endian order and 28 00 in
        // little-endian order.
        if (bytes.at(0) == 0 && bytes.at(1) != 0)
            return QStringDecoder(QStringDecoder::Utf16BE)(bytes);
        if (bytes.at(0) != 0 && bytes.at(1) == 0)
            return QStringDecoder(QStringDecoder::Utf16LE)(bytes);
    }
    // Must come after the UTF-16 tests: zero bytes have no high bit, so unmarked UTF-16 of plain
    // letters would pass as ASCII and keep a zero character beside each letter.
    if (IsAscii(bytes))
        return QString::fromLatin1(bytes);
    // The CA property names the character set; it stands in the root, before
    // the first move.
    const qsizetype ca = bytes.indexOf("CA[");
    if (ca >= 0) {
        const qsizetype close = bytes.indexOf(']', ca + 3);
        // In "CA[UTF-8]" the bracket closes at 8, which leaves five characters from position 3. An
        // unclosed property gives an empty name and falls through to the code page.
        const QByteArray charset = bytes.mid(ca + 3, close < 0 ? 0 : close - ca - 3).trimmed();
        QStringDecoder decoder(charset.constData());
        if (!charset.isEmpty() && decoder.isValid()) {
            // Storing the result as QString makes the conversion run here; hasError only tells
            // about bytes already converted. A wrongly declared character set therefore falls back
            // to the code page.
            const QString text = decoder(bytes);
            if (!decoder.hasError())
                return text;
        }
    }
    return Codec::Decode(bytes);
}

TRecordRead ReadRecordFile(const QString& path, QByteArray* bytes)
{
    QFile file(path);
    // An unreadable file keeps Refusal at None, so it cannot be told from an empty record by the
    // refusal.
    if (!file.open(QIODevice::ReadOnly))
        return TRecordRead();
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (file.size() > kMaxRecordFileBytes) {
        TRecordRead refused;
        refused.Refusal = RecordRefusal::TooLarge;
        return refused;
    }
    const QByteArray read = file.readAll();
    // Handed out as read, before decoding, and also when the board size is refused below. The two
    // early returns leave the caller's array untouched.
    if (bytes)
        *bytes = read;
    return ReadRecordText(DecodeRecordBytes(read));
}

// Every value other than TooLarge, None included, gives the message about the board, so callers
// should ask only after a refusal.
QString RecordRefusalText(RecordRefusal refusal)
{
    const int mb = int(kMaxRecordFileBytes / (1024 * 1024));
    const bool large = refusal == RecordRefusal::TooLarge;
    switch (MessageLanguage(CurrentSite())) {
    case SiteLanguage::Korean:
        return large ? QStringLiteral("기보 파일이 너무 큽니다(%1MB까지 열 수 있습니다).").arg(mb)
                     : QStringLiteral("19줄 바둑판의 기보만 열 수 있습니다.");
    case SiteLanguage::Japanese:
        return large ? QStringLiteral("棋譜ファイルが大きすぎます（%1MBまで開けます）。").arg(mb)
                     : QStringLiteral("19路盤の棋譜だけを開けます。");
    case SiteLanguage::Chinese:
        return large ? QStringLiteral("棋谱文件太大（最多可打开%1MB）。").arg(mb)
                     : QStringLiteral("只能打开19路棋盘的棋谱。");
    // English leaves the switch for the shared return below, which also answers a language without
    // a case.
    case SiteLanguage::English:
        break;
    }
    return large
               ? QStringLiteral("The record file is too large (up to %1 MB can be opened).").arg(mb)
               : QStringLiteral("Only records of the 19 x 19 board can be opened.");
}

QString DefaultRecordFileName(const QString& whiteId, const QString& blackId, const QDateTime& when)
{
    return SafeBaseName(whiteId) + QLatin1Char('_') + SafeBaseName(blackId) + QLatin1Char('_') +
           when.toString(QStringLiteral("yyyyMMddhhmmss")) + QStringLiteral(".sgf");
}

// Only builds the path, ending in '/', and does not create the folder.
QString RecordFolder(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("data")) + QLatin1Char('/');
}

QString AutoSaveFolder(const QString& dataFolder)
{
    const QString data = RecordFolder(dataFolder);
    // The fallback is returned exactly as passed in, so it ends in '/' only if the caller's path
    // did.
    return QDir(data).exists() ? data : dataFolder;
}

bool SaveGameRecordFile(const QString& path, const QString& text)
{
    // QSaveFile writes to a temporary file and replaces the target at commit. A failed write makes
    // commit return false and leaves an existing record as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Line breaks inside the text are removed so that the one added at the end is the only one in
    // the file.
    QString line = text;
    line.remove(QLatin1Char('\r'));
    line.remove(QLatin1Char('\n'));
    file.write(Codec::Encode(line) + "\r\n");
    return file.commit();
}

QString LoadGameRecordFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Takes off the line break that SaveGameRecordFile adds. The bytes then go straight to
    // Codec::Decode; marks and the CA property are not considered here as they are in
    // DecodeRecordBytes.
    QByteArray bytes = file.readAll();
    bytes.replace("\r", "");
    bytes.replace("\n", "");
    return Codec::Decode(bytes);
}
