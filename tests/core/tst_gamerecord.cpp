/*
 * Checks the text form of game records in both directions: writing a record, reading its header or
 * the whole of it, splitting it into root and moves, and naming, saving and loading its file.
 * Small helpers build moves and records and compare them field by field, so most round trips go
 * from record to text and back to a record. Records from other programs take a second path, from
 * raw bytes through decoding to a reader that can also refuse them. The global SiteName ties the
 * tests together: it chooses the edition, and so the code page used for bytes that name no other,
 * and must be set before such bytes are decoded.
 */
#include "Codec.h"
#include "Sites.h"
#include "records/GameRecordText.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(TSgfMove)

namespace {

// Compares the four parts that a PB or PW value carries, as in ann::35:Ann:k1.
bool SamePlayer(const TSgfPlayer& a, const TSgfPlayer& b)
{
    return a.Id == b.Id && a.Grade == b.Grade && a.Name == b.Name && a.Key == b.Key;
}

// Clock times are compared too, so a move that comes back on the right point with a lost sign or
// time still counts as different.
bool SameMoves(const QList<TSgfMove>& a, const QList<TSgfMove>& b)
{
    // Must come before the loop, which uses one index for both lists and would run past the end of
    // a shorter b.
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].Colour != b[i].Colour || a[i].Column != b[i].Column || a[i].Row != b[i].Row ||
            a[i].Time != b[i].Time)
            return false;
    }
    return true;
}

// A failed check returns from this helper only. The calling test carries on after it, but is still
// reported as failed.
void CompareRecords(const TGameRecord& a, const TGameRecord& b)
{
    QVERIFY(SamePlayer(a.Black, b.Black));
    QVERIFY(SamePlayer(a.White, b.White));
    QCOMPARE(a.Result, b.Result);
    QCOMPARE(a.MainTime, b.MainTime);
    QCOMPARE(a.ByoPeriods, b.ByoPeriods);
    QCOMPARE(a.ByoSeconds, b.ByoSeconds);
    QCOMPARE(a.Date, b.Date);
    QCOMPARE(a.Komi, b.Komi);
    QCOMPARE(a.Dm, b.Dm);
    QCOMPARE(a.Handicap, b.Handicap);
    QCOMPARE(a.HandicapText, b.HandicapText);
    QCOMPARE(a.BlackText, b.BlackText);
    QCOMPARE(a.WhiteText, b.WhiteText);
    QVERIFY(SameMoves(a.Moves, b.Moves));
}

// Takes the column before the row, the order of the letters in the text: Move(kSgfBlack, 15, 3, t)
// is B[pd]. ParseSgfMove hands back the row first, so the two orders are easy to mix up.
TSgfMove Move(int colour, int column, int row, int time)
{
    TSgfMove m;
    m.Colour = colour;
    m.Column = column;
    m.Row = row;
    m.Time = time;
    return m;
}

// Turns a list of stones or moves into one line that a test can compare at once, such as "Bpd Wdp
// Bpass".
QString Stones(const QList<TSgfMove>& list)
{
    QStringList out;
    for (const TSgfMove& m : list) {
        // Any colour other than black prints as W, so a wrong colour value cannot be told from
        // white here.
        const QString colour = m.Colour == kSgfBlack ? "B" : "W";
        // The column alone decides whether a move is a pass. Otherwise both numbers count from
        // 'a': column 15 and row 3 give "pd".
        out << (m.Column == kSgfPass ? colour + "pass"
                                     : colour + QChar('a' + m.Column) + QChar('a' + m.Row));
    }
    return out.join(' ');
}

// A record with the awkward cases in it: a Korean name, a pass, and times above, at and below
// zero. It has no handicap; roundTrip adds one for each row.
TGameRecord SampleRecord()
{
    TGameRecord r;
    r.Black = {"ann", "35", "Ann", "k1"};
    r.White = {"bob", "152", "밥", "KR"};
    // The result is held as the whole property, name and brackets included, because that is how
    // the header reader returns it.
    r.Result = "RE[W+6.5]";
    r.MainTime = 1800;
    r.ByoPeriods = 3;
    r.ByoSeconds = 30;
    r.Date = "20261221140000";
    r.Komi = "6.5";
    r.Dm = "-2.0";
    r.BlackText = "black text";
    r.WhiteText = "white text";
    // The last two points, as and sa, are opposite corners, so a reader or writer that swapped
    // column and row would be noticed.
    r.Moves = {Move(kSgfBlack, 15, 3, 1795), Move(kSgfWhite, 3, 15, -85),
               Move(kSgfBlack, kSgfPass, kSgfPass, -61), Move(kSgfWhite, 0, 18, 0),
               Move(kSgfBlack, 18, 0, -1)};
    return r;
}

// What the game room's text keeps of a record: it never writes the date, the
// extra points or the two texts.
TGameRecord GameRoomPart(TGameRecord r)
{
    // The record was passed by value, so clearing fields here leaves the caller's record whole.
    r.Date.clear();
    r.Dm.clear();
    r.BlackText.clear();
    r.WhiteText.clear();
    return r;
}

const QString SharedTestData = QStringLiteral(QUIB_SHARED_DIR "/testdata");

// A bare clone of the project has no shared test data beside it.
#define SKIP_WITHOUT_SHARED_TEST_DATA()                                                            \
    do {                                                                                           \
        if (!QFileInfo(SharedTestData).isDir())                                                    \
            QSKIP("no shared test data at " QUIB_SHARED_DIR "/testdata; the real-world records "   \
                  "are not read");                                                                 \
    } while (false)

} // namespace

// A slot whose name ends in _data fills the table for the slot without that ending, which QTest
// then runs once per row. init and cleanup run around every such row, so a SiteName changed in one
// row does not reach the next.
class TestGameRecord : public QObject
{
    Q_OBJECT
private slots:
    // The data slots run outside init, so they cannot count on this edition. Where they need
    // encoded bytes they pass the page number to Codec::Encode themselves.
    void init() { SiteName = QStringLiteral("quibbaduk"); }
    void cleanup() { SiteName.clear(); }
    void parseHeader_data();
    void parseHeader();
    void parseMove_data();
    void parseMove();
    void handicapPoints_data();
    void handicapPoints();
    void gameRoomText_data();
    void gameRoomText();
    void passAsTT();
    void tryOutRecord();
    void roundTrip_data();
    void roundTrip();
    void valuesCannotForgeProperties();
    void handicapBeyondArrays_data();
    void handicapBeyondArrays();
    void abHoldsHaPoints_data();
    void abHoldsHaPoints();
    void setMoveBounds();
    void movesCappedAtList();
    void splitText_data();
    void splitText();
    void fileNames_data();
    void fileNames();
    void saveAndLoad();
    void gradeCodeDate_data();
    void gradeCodeDate();
    void realWorldRecords_data();
    void realWorldRecords();
    void knownRealWorldRecords();
    void readerDecodes_data();
    void readerDecodes();
    void readerReadsWhatFilesHold_data();
    void readerReadsWhatFilesHold();
    void readerKeepsTheRoot();
    void readerRefuses();
};

// Each row checks one field of one header. The field column is a key into the table in
// parseHeader, so a new key has to be added there as well.
void TestGameRecord::parseHeader_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    const QString pb = "(;FF[4]GM[1]SZ[19]PB[ann::35:Ann:k1]";
    QTest::newRow("pb id") << pb << "black id"
                           << "ann";
    QTest::newRow("pb grade") << pb << "black grade"
                              << "35";
    QTest::newRow("pb name") << pb << "black name"
                             << "Ann";
    QTest::newRow("pb key") << pb << "black key"
                            << "k1";
    // A value with a single part is taken as the grade, not as the id. ReadRecordText treats such
    // a player differently and makes the whole value the name and the id.
    QTest::newRow("pb one part id") << "PB[ann]"
                                    << "black id"
                                    << "";
    QTest::newRow("pb one part grade") << "PB[ann]"
                                       << "black grade"
                                       << "ann";
    // Parts missing at the end come out empty; the header is not rejected for them.
    QTest::newRow("pb three parts name") << "PB[ann::35]"
                                         << "black name"
                                         << "";
    QTest::newRow("pb three parts key") << "PB[ann::35]"
                                        << "black key"
                                        << "";
    QTest::newRow("pw") << "PB[a::1:A:x]PW[bob::52:Bob:k2]"
                        << "white name"
                        << "Bob";
    // Without RE the result is a bare "?", while a result that was read keeps its RE[...] around
    // it. realWorldRecords has to allow for this difference.
    QTest::newRow("no RE") << "PB[a::1:A:x]TM[10]"
                           << "result"
                           << "?";
    QTest::newRow("RE") << "PB[a::1:A:x]RE[W+R]"
                        << "result"
                        << "RE[W+R]";
    QTest::newRow("OT periods") << "TM[600]OT[3:30]"
                                << "periods"
                                << "3";
    QTest::newRow("OT seconds") << "TM[600]OT[3:30]"
                                << "seconds"
                                << "30";
    // The reader relies on the order the writer uses, TM before OT. Swapping the two in the writer
    // would lose the extra periods on reading.
    QTest::newRow("OT before TM is lost") << "OT[3:30]TM[600]"
                                          << "periods"
                                          << "0";
    QTest::newRow("OT bad periods") << "OT[x:30]"
                                    << "seconds"
                                    << "0";
    // A negative main time is a value of its own and is kept, unlike text that is no number, which
    // gives 0.
    QTest::newRow("TM battle") << "TM[-1]"
                               << "main"
                               << "-1";
    QTest::newRow("TM not a number") << "TM[abc]"
                                     << "main"
                                     << "0";
    QTest::newRow("AB") << "HA[2]AB[dp][pd]"
                        << "ab"
                        << "[dp][pd]";
    // HA decides whether AB is looked at: with a count of 0 the points are dropped even though
    // they are there.
    QTest::newRow("HA 0 with AB") << "HA[0]AB[dp][pd]"
                                  << "ab"
                                  << "";
    QTest::newRow("no DT") << "PB[a::1:A:x]KM[6.5]"
                           << "date"
                           << "";
    QTest::newRow("no PB key") << "PW[a::1:A:x]"
                               << "black key"
                               << "";
    QTest::newRow("KM and DM") << "KM[0.5]DM[-3.0]"
                               << "dm"
                               << "-3.0";
    QTest::newRow("BC WC") << "HA[0]BC[b c]WC[w c]"
                           << "wc"
                           << "w c";
    // A value that is never closed gives an empty field, not the rest of the text.
    QTest::newRow("value without end") << "PB[a::1:A:x]KM[6.5"
                                       << "komi"
                                       << "";
}

// Puts every field into one table of strings, numbers included, so that a single value column can
// serve all rows.
void TestGameRecord::parseHeader()
{
    QFETCH(QString, text);
    QFETCH(QString, field);
    QFETCH(QString, value);
    const TGameRecord r = ParseSgfHeader(text);
    const QHash<QString, QString> fields = {
        {"black id", r.Black.Id},
        {"black grade", r.Black.Grade},
        {"black name", r.Black.Name},
        {"black key", r.Black.Key},
        {"white name", r.White.Name},
        {"result", r.Result},
        {"periods", QString::number(r.ByoPeriods)},
        {"seconds", QString::number(r.ByoSeconds)},
        {"main", QString::number(r.MainTime)},
        {"ab", r.HandicapText},
        {"date", r.Date},
        {"dm", r.Dm},
        {"wc", r.WhiteText},
        {"komi", r.Komi},
    };
    // A misspelt key would make value() return an empty string, and rows that expect an empty
    // field would then pass without testing anything.
    QVERIFY(fields.contains(field));
    QCOMPARE(fields.value(field), value);
}

// The columns give the row before the column, as ParseSgfMove does. In B[pd] the p is column 15
// and the d is row 3.
void TestGameRecord::parseMove_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("colour");
    // A pass is read as 20 for both numbers, not as the 19 that counting from 'a' to 't' would
    // give.
    QTest::newRow("white pass") << "W[tt]" << 20 << 20 << 4;
    QTest::newRow("B[as]") << "B[as]" << 18 << 0 << 2;
    QTest::newRow("B[pd]") << "B[pd]" << 3 << 15 << 2;
    // A colour letter that is not known leaves the caller's colour as it was, here the 99 set in
    // parseMove.
    QTest::newRow("unknown colour kept") << "X[bc]" << 2 << 1 << 99;
    // Letters outside the expected range become 0 and not a negative number, so the result can
    // still be used as an index.
    QTest::newRow("capital letters") << "B[PD]" << 0 << 0 << 2;
    QTest::newRow("short") << "B[" << 0 << 0 << 2;
    QTest::newRow("empty") << "" << 0 << 0 << 99;
}

void TestGameRecord::parseMove()
{
    QFETCH(QString, text);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, colour);
    // The starting values differ from what the rows expect for row and column, so a parser that
    // left them untouched for short or empty text would fail.
    qint32 r = -1, c = -1, col = 99;
    ParseSgfMove(text, r, c, col);
    QCOMPARE(r, row);
    QCOMPARE(c, column);
    QCOMPARE(col, colour);
}

// The points are pairs of letters, column then row, without brackets: "dppd" is dp and pd.
void TestGameRecord::handicapPoints_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("points");
    QTest::newRow("1") << 1 << "";
    QTest::newRow("2") << 2 << "dppd";
    QTest::newRow("3") << 3 << "dppddd";
    // The lists do not simply grow at the end. Going from three to four puts pp before dd, so a
    // shorter list is not always the start of a longer one.
    QTest::newRow("4") << 4 << "dppdppdd";
    QTest::newRow("5") << 5 << "dppdppddjj";
    // The centre point jj belongs to 5, 7 and 9 but not to 6 and 8, where side points take its
    // place. From 10 on, the nine points stay and gg, gm, mg and mm follow in turn.
    QTest::newRow("6") << 6 << "dppdppddjdjp";
    QTest::newRow("7") << 7 << "dppdppddjdjpjj";
    QTest::newRow("8") << 8 << "dppdppddjdjpdjpj";
    QTest::newRow("9") << 9 << "dppdppddjdjpdjpjjj";
    QTest::newRow("10") << 10 << "dppdppddjdjpdjpjjjgg";
    QTest::newRow("11") << 11 << "dppdppddjdjpdjpjjjgggm";
    QTest::newRow("12") << 12 << "dppdppddjdjpdjpjjjgggmmg";
    QTest::newRow("13") << 13 << "dppdppddjdjpdjpjjjgggmmgmm";
    // Thirteen is the last count with points of its own; above it, and below two, the answer is
    // empty.
    QTest::newRow("14") << 14 << "";
    QTest::newRow("0") << 0 << "";
    QTest::newRow("-2") << -2 << "";
}

void TestGameRecord::handicapPoints()
{
    QFETCH(int, count);
    QFETCH(QString, points);
    QCOMPARE(GetHandicapPoints(count), points);
}

// Both rows are held against the same expected text, which shows that the four columns have no
// effect on what is written.
void TestGameRecord::gameRoomText_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("dm");
    QTest::addColumn<QString>("blackText");
    QTest::addColumn<QString>("whiteText");
    QTest::newRow("plain") << ""
                           << ""
                           << ""
                           << "";
    QTest::newRow("date, extra points and texts are left out") << "20261221140000"
                                                               << "-2.0"
                                                               << "black text"
                                                               << "white text";
}

// The result is never set here, yet RE[?] is written, so the property is there even for a game
// without a result.
void TestGameRecord::gameRoomText()
{
    TGameRecord r;
    QFETCH(QString, date);
    QFETCH(QString, dm);
    QFETCH(QString, blackText);
    QFETCH(QString, whiteText);
    r.Date = date;
    r.Dm = dm;
    r.BlackText = blackText;
    r.WhiteText = whiteText;
    r.Black = {"b", "35", "Bee", "k1"};
    r.White = {"w", "52", "Wu", "k2"};
    r.MainTime = 1800;
    r.ByoPeriods = 3;
    r.ByoSeconds = 30;
    r.Komi = "6.5";
    r.Handicap = 2;
    // The brackets are needed because the field holds text as it stands after AB: for two stones
    // "dppd" becomes "[dp][pd]".
    r.HandicapText = BracketedHandicapPoints(2);
    r.Moves = {Move(kSgfWhite, 15, 3, 1795), Move(kSgfBlack, 3, 15, -85)};
    // The clock property follows the colour of the move, WL for white and BL for black, and the
    // text closes with an empty node, ";)".
    QCOMPARE(WriteGameRecord(r),
             QString("(;FF[4]GM[1]SZ[19]PB[b::35:Bee:k1]PW[w::52:Wu:k2]RE[?]TM[1800]OT[3:30]"
                     "KM[6.5]HA[2]AB[dp][pd];W[pd]WL[1795];B[dp]BL[-85];)"));
}

void TestGameRecord::passAsTT()
{
    QCOMPARE(SgfMoveNode(Move(kSgfBlack, kSgfPass, kSgfPass, 12)), QString(";B[tt]BL[12]"));
    QCOMPARE(SgfMoveNode(Move(kSgfWhite, kSgfPass, kSgfPass, -3)), QString(";W[tt]WL[-3]"));
    // A coordinate off the board is never written as a letter past 's'.
    QCOMPARE(SgfMoveText(Move(kSgfBlack, 19, -1, 0)), QString("B[tt]"));
}

// A try-out has only moves, so the players, the result and the komi are written as blanks and the
// numbers as zeros. Unlike the game room's text, this one does carry DT and DM.
void TestGameRecord::tryOutRecord()
{
    QCOMPARE(WriteTryOutRecord({Move(kSgfBlack, 3, 3, 0)}),
             QString("(;FF[4]GM[1]SZ[19]PB[ :: ::]PW[ :: ::]RE[ ]TM[0]OT[0:0]DT[00000000000000]"
                     "KM[ ]DM[0.0]HA[0];B[dd]BL[0];)"));
}

void TestGameRecord::roundTrip_data()
{
    QTest::addColumn<int>("handicap");
    QTest::newRow("even") << 0;
    // Starts at 2 because one stone has no points of its own, and ends at 13, the last count that
    // has them.
    for (int h = 2; h <= 13; ++h)
        QTest::addRow("handicap %d", h) << h;
}

void TestGameRecord::roundTrip()
{
    QFETCH(int, handicap);
    TGameRecord r = SampleRecord();
    r.Handicap = handicap;
    // Count and points have to agree: the writer leaves AB out when there are fewer points than HA
    // says, and the comparison would then fail.
    r.HandicapText = BracketedHandicapPoints(handicap);
    const QString text = WriteGameRecord(r);
    // The record is a single line; the line end is added only when it is saved to a file.
    QVERIFY(!text.contains('\n'));
    QVERIFY(text.startsWith("(;FF[4]GM[1]SZ[19]PB["));
    QVERIFY(text.endsWith(";)"));
    CompareRecords(ReadGameRecord(text), GameRoomPart(r));

    // The header reader sees the same root, and the split gives the nodes back.
    QString root, moves;
    SplitGameRecordText(text, root, moves);
    TGameRecord header = ParseSgfHeader(root);
    // The moves are filled in from the original so that the comparison below tests the root alone.
    header.Moves = r.Moves;
    CompareRecords(header, GameRoomPart(r));
    // The split drops the ';' before the first move and turns the closing ')' into a ';', which is
    // why the text ends in two of them.
    QCOMPARE(moves, QString("B[pd]BL[1795];W[dp]WL[-85];B[tt]BL[-61];W[as]WL[0];B[sa]BL[-1];;"));
    QCOMPARE(HandicapStones(header).size(), handicap);
}

// Names and komi go into the text between brackets and colons, so the writer has to strip the
// characters that would end a value or shift its parts. Otherwise the id below would add a
// handicap of 13.
void TestGameRecord::valuesCannotForgeProperties()
{
    TGameRecord r;
    r.Black = {"ev]HA[13", "35", "A:B]", "k\n1:2"};
    r.Komi = "6.5]DM[99";
    const TGameRecord back = ReadGameRecord(WriteGameRecord(r));
    QCOMPARE(back.Handicap, 0);
    QCOMPARE(back.Dm, QString());
    QCOMPARE(back.Black.Id, QString("evHA13"));
    QCOMPARE(back.Black.Name, QString("AB"));
    // The line break is gone but the colon stays. The key is the last part, so a colon in it
    // cannot push another part out of place, as one in the name would.
    QCOMPARE(back.Black.Key, QString("k1:2"));
    QCOMPARE(back.Komi, QString("6.5DM99"));

    // A backslash would be taken as an escape by readers of other programs' records.
    TGameRecord slashes;
    slashes.White = {"a\\b", "35", "n\\", "\\\\k"};
    const TGameRecord again = ReadGameRecord(WriteGameRecord(slashes));
    QCOMPARE(again.White.Id, QString("ab"));
    QCOMPARE(again.White.Name, QString("n"));
    QCOMPARE(again.White.Key, QString("k"));
}

// One count just above the limit, one below zero, the largest 32-bit number, and one too large for
// 32 bits.
void TestGameRecord::handicapBeyondArrays_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("14") << "HA[14]AB[dp][pd][dd][pp][jj][dj][pj][jd][jp][gg][gm][mg][mm][aa]";
    QTest::newRow("negative") << "HA[-4]AB[dp][pd]";
    QTest::newRow("huge") << "HA[2147483647]AB[dp]";
    QTest::newRow("overflow") << "HA[99999999999]AB[dp]";
}

// A count out of range becomes 0, not the nearest allowed count, and its points go with it. The
// writer keeps to the same limit and writes HA[0] for 40.
void TestGameRecord::handicapBeyondArrays()
{
    QFETCH(QString, text);
    const TGameRecord r = ParseSgfHeader(text);
    QCOMPARE(r.Handicap, 0);
    QCOMPARE(r.HandicapText, QString());
    QVERIFY(HandicapStones(r).isEmpty());
    TGameRecord bad;
    bad.Handicap = 40;
    QVERIFY(WriteSgfRoot(bad).endsWith("HA[0]"));
    // No points are invented for a handicap placed without them.
    TGameRecord noPoints;
    noPoints.Handicap = 2;
    QVERIFY(WriteSgfRoot(noPoints).endsWith("HA[2]"));
}

// Surplus points are cut to the count. Too few points are not written at all, while the count in
// HA stays.
void TestGameRecord::abHoldsHaPoints_data()
{
    QTest::addColumn<int>("handicap");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("written");
    QTest::newRow("as many as HA") << 2 << "[dp][pd]"
                                   << "HA[2]AB[dp][pd];";
    QTest::newRow("more than HA") << 2 << "[dp][pd][dd]"
                                  << "HA[2]AB[dp][pd];";
    QTest::newRow("fewer than HA") << 3 << "[dp][pd]"
                                   << "HA[3];";
}

// The header reader takes HA points after AB from the whole text, so what is
// written never lets it read a move node as a stone.
void TestGameRecord::abHoldsHaPoints()
{
    QFETCH(int, handicap);
    QFETCH(QString, points);
    QFETCH(QString, written);
    TGameRecord r;
    r.Handicap = handicap;
    r.HandicapText = points;
    // The point aa is in none of the rows' handicap points, so this move would show up if the
    // header reader ran past AB into the move nodes.
    r.Moves = {Move(kSgfWhite, 0, 0, 5)};
    const QString text = WriteGameRecord(r);
    QVERIFY2(text.contains(written), qPrintable(text));
    const TGameRecord header = ParseSgfHeader(text);
    QCOMPARE(header.Handicap, handicap);
    // The text of a stone is its colour letter and its point, as in B[dp]; without the first
    // letter it can be looked up in the bracketed list. When AB was left out there may be no stone
    // to check.
    for (const TSgfMove& stone : HandicapStones(header))
        QVERIFY(points.contains(SgfMoveText(stone).mid(1)));
}

// Move numbers start at 1, and handicap stones use up part of the limit: with four of them the
// last number allowed is kMaxRecordMoves - 4.
void TestGameRecord::setMoveBounds()
{
    TGameRecord r;
    r.Handicap = 4;
    QVERIFY(!r.SetMove(0, Move(kSgfBlack, 1, 1, 0)));
    QVERIFY(!r.SetMove(-7, Move(kSgfBlack, 1, 1, 0)));
    QVERIFY(!r.SetMove(kMaxRecordMoves - 3, Move(kSgfBlack, 1, 1, 0)));
    // A refused number must not leave the list partly filled.
    QVERIFY(r.Moves.isEmpty());
    QVERIFY(r.SetMove(kMaxRecordMoves - 4, Move(kSgfWhite, 2, 2, 0)));
    // Setting a number beyond the end fills the list up to it, so one call on an empty list is
    // enough to reach the limit.
    QCOMPARE(r.Moves.size(), kMaxRecordMoves - 4);
    // A later number set again cuts the moves after it, as the game's list does.
    QVERIFY(r.SetMove(3, Move(kSgfBlack, 5, 6, -9)));
    QCOMPARE(r.Moves.size(), 3);
    // Move number 3 is at index 2.
    QCOMPARE(r.Moves[2].Time, -9);
}

// Handicap stones, set-up stones and moves share one limit. What is over it is dropped and the
// rest of the record is kept.
void TestGameRecord::movesCappedAtList()
{
    QString text = "(;FF[4]GM[1]SZ[19]HA[3]AB[dp][pd][dd]";
    for (int i = 0; i < 700; ++i)
        text += i % 2 ? ";W[aa]WL[1]" : ";B[bb]BL[2]";
    text += ";)";
    const TGameRecord r = ReadGameRecord(text);
    QCOMPARE(r.Handicap, 3);
    QCOMPARE(r.Moves.size(), kMaxRecordMoves - 3);

    // Set-up stones count too, however many a file lists.
    const TRecordRead stones = ReadRecordText("(;" + QString("AB[aa:ss]").repeated(9) + ";B[aa])");
    // aa:ss covers the whole board, 19 x 19 = 361 stones, and stands there nine times. Points
    // named again count again, so the set-up fills the limit and the move after it finds no room.
    QCOMPARE(stones.Setup.size(), kMaxRecordMoves);
    QVERIFY(stones.Record.Moves.isEmpty());
    const TRecordRead both = ReadRecordText("(;AB[aa:ss]" + QString(";W[aa]").repeated(300) + ")");
    // 361 stones and 300 moves would make 661, so the moves are cut to what the stones leave.
    QCOMPARE(both.Setup.size() + both.Record.Moves.size(), kMaxRecordMoves);
}

void TestGameRecord::splitText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("moves");
    // The opening "(;" belongs to neither part, and the ';' between root and first move is dropped
    // as well.
    QTest::newRow("plain") << "(;FF[4]HA[0];B[aa]BL[1];)"
                           << "FF[4]HA[0]"
                           << "B[aa]BL[1];;";
    QTest::newRow("no moves") << "(;FF[4]HA[0];)"
                              << "FF[4]HA[0]"
                              << ";";
    // Only a ';' between nodes splits the text. One inside a value, as in both of these names, has
    // to stay where it is.
    QTest::newRow("semicolon in a name") << "(;PB[a;b::3:x;y:k];W[bb]WL[2];)"
                                         << "PB[a;b::3:x;y:k]"
                                         << "W[bb]WL[2];;";
    QTest::newRow("too short") << "("
                               << ""
                               << ";";
    QTest::newRow("empty") << ""
                           << ""
                           << ";";
}

void TestGameRecord::splitText()
{
    QFETCH(QString, text);
    QFETCH(QString, root);
    QFETCH(QString, moves);
    QString r, m;
    SplitGameRecordText(text, r, m);
    QCOMPARE(r, root);
    QCOMPARE(m, moves);
}

void TestGameRecord::fileNames_data()
{
    QTest::addColumn<QString>("white");
    QTest::addColumn<QString>("black");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "bob"
                           << "ann"
                           << "bob_ann_20261221140509.sgf";
    QTest::newRow("korean") << "밥"
                            << "안"
                            << "밥_안_20261221140509.sgf";
    // Slashes of both kinds are removed along with leading dots, so a player's name cannot lead
    // the file into another folder.
    QTest::newRow("slashes") << "../../etc/x"
                             << "a\\b"
                             << "etcx_ab_20261221140509.sgf";
    // A name made only of dots vanishes, yet the underscore after it stays, so the file name keeps
    // its three places and does not begin with a dot.
    QTest::newRow("dots") << "..."
                          << ".hidden"
                          << "_hidden_20261221140509.sgf";
    // Control characters are dropped, including 0x7f and the zero character, which leaves the
    // second name empty.
    QTest::newRow("control") << QString("a\nb\tc") + QChar(0x7f) << QString(QChar(0))
                             << "abc__20261221140509.sgf";
    QTest::newRow("inner dots kept single") << "a..b"
                                            << "c.d"
                                            << "a.b_c.d_20261221140509.sgf";
}

void TestGameRecord::fileNames()
{
    QFETCH(QString, white);
    QFETCH(QString, black);
    QFETCH(QString, name);
    // A fixed moment makes the digits predictable: 14:05:09 on that day ends the name in 140509.
    const QDateTime when(QDate(2026, 12, 21), QTime(14, 5, 9));
    const QString file = DefaultRecordFileName(white, black, when);
    QCOMPARE(file, name);
    // QFileInfo would return a shorter name if any folder separator were left in it.
    QCOMPARE(QFileInfo(file).fileName(), file);
}

// Follows a record to disk and back: choosing the folder, writing the bytes and reading them in
// again.
void TestGameRecord::saveAndLoad()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The slash at the end is needed, because folder and file name are simply joined, as the
    // missing.sgf path below shows.
    const QString programDir = dir.path() + "/";
    // Without a data folder the program's own folder is used; once the folder exists, the choice
    // changes with the same argument.
    QCOMPARE(AutoSaveFolder(programDir), programDir);
    QVERIFY(QDir(programDir).mkdir("data"));
    QCOMPARE(AutoSaveFolder(programDir), RecordFolder(programDir));
    const TGameRecord r = SampleRecord();
    const QString path = RecordFolder(programDir) + DefaultRecordFileName("밥", "ann", {});
    QVERIFY(SaveGameRecordFile(path, WriteGameRecord(r)));
    QFile raw(path);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    QVERIFY(bytes.endsWith("\r\n"));
    // One line break in the whole file means that the record itself was not wrapped.
    QCOMPARE(bytes.count('\n'), 1);
    // The file holds the edition's code page, not UTF-8.
    QVERIFY(bytes.contains(QByteArray("\xb9\xe4")));
    CompareRecords(ReadGameRecord(LoadGameRecordFile(path)), GameRoomPart(r));
    // A missing file gives an empty text, so a caller has to check for that before reading a
    // record from it.
    QCOMPARE(LoadGameRecordFile(programDir + "missing.sgf"), QString());
}

void TestGameRecord::gradeCodeDate_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("codes");
    // A record without a date counts as having grade codes, the same as a new one.
    QTest::newRow("no date") << "" << true;
    // The limit itself still belongs to the old records: the date has to be later, by as little as
    // one second.
    QTest::newRow("the moment") << "20020718070000" << false;
    QTest::newRow("a second later") << "20020718070001" << true;
    QTest::newRow("older") << "19991231235959" << false;
}

void TestGameRecord::gradeCodeDate()
{
    QFETCH(QString, date);
    QFETCH(bool, codes);
    TGameRecord r;
    r.Date = date;
    QCOMPARE(RecordHasGradeCodes(r), codes);
}

void TestGameRecord::realWorldRecords_data()
{
    QTest::addColumn<QString>("path");
    const QDir dir(SharedTestData + QStringLiteral("/sgf"));
    const QStringList files = dir.entryList({"*.sgf"}, QDir::Files, QDir::Name);
    // A row with an empty path keeps the table from being empty, so the test can run and say why
    // it read nothing. It skips when the folder is absent and fails when the folder holds no
    // records.
    if (!QFileInfo(SharedTestData).isDir())
        QTest::newRow("shared test data absent") << QString();
    else if (files.isEmpty())
        QTest::newRow("no records found") << QString();
    for (const QString& f : files)
        QTest::newRow(qPrintable(f)) << dir.filePath(f);
}

// Records of other programs are read without failing, whatever they hold.
void TestGameRecord::realWorldRecords()
{
    QFETCH(QString, path);
    SKIP_WITHOUT_SHARED_TEST_DATA();
    QVERIFY2(!path.isEmpty(),
             "the shared game records are missing: " QUIB_SHARED_DIR "/testdata/sgf");
    // The edition affects how bytes are decoded, so each file is read under three of them. The
    // wrong page may garble names, but the limits and the round trip below must still hold.
    for (const char* site : {"quibbaduk", "quibjapan", "quibcha"}) {
        SiteName = site;
        const QString text = LoadGameRecordFile(path);
        QVERIFY(!text.isEmpty());
        const TGameRecord r = ReadGameRecord(text);
        QVERIFY(r.Handicap >= 0 && r.Handicap <= kMaxHandicapStones);
        // The handicap takes its share of the move limit even when the file lists no stones for
        // it.
        QVERIFY(r.Moves.size() + r.Handicap <= kMaxRecordMoves);
        for (const TSgfMove& m : r.Moves) {
            QVERIFY(m.Colour == kSgfBlack || m.Colour == kSgfWhite);
            QVERIFY((m.Column >= 0 && m.Column <= 18) || m.Column == kSgfPass);
            QVERIFY((m.Row >= 0 && m.Row <= 18) || m.Row == kSgfPass);
        }
        // What we write of it reads back the same; a missing result is written as "?".
        TGameRecord expected = GameRoomPart(r);
        if (expected.Result == "?")
            expected.Result = "RE[?]";
        // AB is as long as HA says; a record whose points disagree with HA
        // cannot keep them.
        if (r.HandicapText.size() != r.Handicap * 4)
            expected.HandicapText = ReadGameRecord(WriteGameRecord(r)).HandicapText;
        // A record whose points disagree with HA has just been given its own second reading as the
        // expected points, so for it this line tests the other fields.
        CompareRecords(ReadGameRecord(WriteGameRecord(r)), expected);
    }
}

void TestGameRecord::knownRealWorldRecords()
{
    SKIP_WITHOUT_SHARED_TEST_DATA();
    const QString dir = SharedTestData + QStringLiteral("/sgf/");
    const TGameRecord nine = ReadGameRecord(LoadGameRecordFile(dir + "gnugo-9handicap.sgf"));
    QCOMPARE(nine.Handicap, 9);
    // The points stay in the file's order, which is not the order GetHandicapPoints gives for nine
    // stones.
    QCOMPARE(nine.HandicapText, QString("[jj][jd][jp][dj][pj][pp][dd][pd][dp]"));
    QCOMPARE(nine.Komi, QString("6.5"));
    QCOMPARE(nine.Black.Name, QString("GNU Go"));
    // The date is kept as the file writes it and is not turned into the 14 digits our own records
    // use.
    QCOMPARE(nine.Date, QString("2005-02-15"));
    QCOMPARE(nine.Moves.size(), 400);
    QCOMPARE(nine.Moves.first().Colour, kSgfWhite);
    QCOMPARE(nine.Moves.first().Column, 4);
    QCOMPARE(nine.Moves.first().Row, 2);

    // Only the main line is taken: the first variation at every branch.
    const TGameRecord korean = ReadGameRecord(LoadGameRecordFile(dir + "sabaki-korean.sgf"));
    QCOMPARE(korean.Moves.size(), 2);
    QCOMPARE(korean.Moves[1].Colour, kSgfWhite);
    QCOMPARE(korean.Moves[1].Column, 3);
    QCOMPARE(korean.Moves[1].Row, 15);
    QCOMPARE(korean.Result, QString("?"));

    // UTF-16 files, which the engine does not read.
    const TRecordRead utf16 = ReadRecordFile(dir + "sabaki-utf16le.sgf");
    QCOMPARE(utf16.Record.White.Name, QString("Go Seigen"));
    QCOMPARE(utf16.Record.Black.Name, QString("Kitani Minoru"));
    QVERIFY(utf16.Record.Moves.size() > 100);
    QCOMPARE(Stones(utf16.Record.Moves.mid(0, 2)), QString("Bqd Wdc"));
    const TRecordRead marked = ReadRecordFile(dir + "libsgfcpp-encoding-utf16-withbom.sgf");
    QCOMPARE(marked.Refusal, RecordRefusal::None);
    // Guards the index below: at() must not be asked for an entry the list does not have, and a
    // failed check leaves the test here.
    QVERIFY(marked.Root.size() >= 3);
    QCOMPARE(marked.Root.at(1).Values, QStringList("UTF-16BE"));
}

// Rows run from the strongest sign of an encoding to the weakest: a byte order mark, the pattern
// of the bytes, the CA property, and last the page of the edition.
void TestGameRecord::readerDecodes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("name");
    const QString name = QStringLiteral("이세돌");
    // Builds the same short record in either byte order, with or without the mark in front.
    auto utf16 = [&](QStringConverter::Encoding e, bool mark) {
        QStringEncoder encoder(e, mark ? QStringConverter::Flag::WriteBom
                                       : QStringConverter::Flag::Default);
        return QByteArray(encoder(QStringLiteral("(;PB[") + name + "];B[dd])"));
    };
    QTest::newRow("utf-8 mark") << QByteArray("\xef\xbb\xbf") + ("(;PB[" + name + "];)").toUtf8()
                                << "quibeng" << name;
    QTest::newRow("utf-16le mark") << utf16(QStringConverter::Utf16LE, true) << "quibeng" << name;
    QTest::newRow("utf-16be mark") << utf16(QStringConverter::Utf16BE, true) << "quibeng" << name;
    // With no mark and no CA, only the bytes can tell the order: '(' is 28 00 in little-endian and
    // 00 28 in big-endian.
    QTest::newRow("utf-16le bare") << utf16(QStringConverter::Utf16LE, false) << "quibeng" << name;
    QTest::newRow("utf-16be bare") << utf16(QStringConverter::Utf16BE, false) << "quibeng" << name;
    // The edition here uses another page, so the name comes out right only if CA is preferred to
    // it.
    QTest::newRow("CA names utf-8")
        << ("(;CA[UTF-8]PB[" + name + "])").toUtf8() << "quibjapan" << name;
    QTest::newRow("CA names EUC-KR")
        << QByteArray("(;CA[EUC-KR]PB[") + Codec::Encode(name, 1) + "])"
        << "quibjapan" << name;
    // A CA that names no known set is ignored, and the record is not refused for it.
    QTest::newRow("unknown CA: the edition's page")
        << QByteArray("(;CA[no-such-set]PB[") + Codec::Encode(name, 1) + "])"
        << "quibbaduk" << name;
    QTest::newRow("no CA: the edition's page")
        << QByteArray("(;PB[") + Codec::Encode(QStringLiteral("本因坊"), 11) + "])"
        << "quibjapan" << QStringLiteral("本因坊");
}

void TestGameRecord::readerDecodes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, site);
    QFETCH(QString, name);
    // Replaces the edition from init, and has to be in place before the bytes are decoded.
    SiteName = site;
    const TRecordRead read = ReadRecordText(DecodeRecordBytes(bytes));
    QCOMPARE(read.Record.Black.Name, name);
    SiteName = QStringLiteral("quibeng");
}

// Set-up and moves are written the way Stones prints them, in the order they are read; an empty
// string means none.
void TestGameRecord::readerReadsWhatFilesHold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("setup"); // colour letter and point per stone
    QTest::addColumn<QString>("moves");
    QTest::addColumn<int>("handicap");
    // A colour's set-up may be spread over several properties. The white stone joins the set-up
    // but does not change the handicap, which comes from HA.
    QTest::newRow("AB per stone, AW") << "(;HA[2]AB[dd]AB[pp]AW[jj];W[qd])"
                                      << "Bdd Bpp Wjj"
                                      << "Wqd" << 2;
    QTest::newRow("AB with two values") << "(;HA[2]AB[dd][pp];W[qd])"
                                        << "Bdd Bpp"
                                        << "Wqd" << 2;
    // aa:bc is a rectangle, columns a to b and rows a to c, read row by row into six stones.
    // Set-up stones without HA leave the handicap at 0.
    QTest::newRow("compressed points") << "(;AB[aa:bc]AW[ss];B[dd])"
                                       << "Baa Bba Bab Bbb Bac Bbc Wss"
                                       << "Bdd" << 0;
    QTest::newRow("set-up node before the moves") << "(;SZ[19];AB[cc];W[dd])"
                                                  << "Bcc"
                                                  << "Wdd" << 0;
    // An empty value and tt both mean a pass. The first of the two semicolons opens an empty root,
    // so the move after it is in a node of its own.
    QTest::newRow("passes written B[] and tt") << "(;;B[];W[tt];B[aa])"
                                               << ""
                                               << "Bpass Wpass Baa" << 0;
    // A value ends at the first ']' without a backslash. The second comment therefore swallows
    // ";W[bb", the spare ']' after it is skipped, and W[cc] is the next move.
    QTest::newRow("escaped ; and ] in a comment")
        << "(;C[a \\] b ; c (d)];B[aa]C[x\\]y;W[bb]];W[cc])"
        << ""
        << "Baa Wcc" << 0;
    // At each branch the first variation is followed and its siblings are passed over, so ee and
    // ff never become moves.
    QTest::newRow("variations: the first is the main line")
        << "(;;B[aa](;W[bb];B[cc](;W[dd])(;W[ee]))(;W[ff]))"
        << ""
        << "Baa Wbb Bcc Wdd" << 0;
    // The count is kept but no stones are made up for it, as in the writer.
    QTest::newRow("HA without AB") << "(;HA[2];B[dd];W[pp])"
                                   << ""
                                   << "Bdd Wpp" << 2;
    // Lower-case letters in a property name are ignored: AddBlack is AB, HAndicap is HA and White
    // is W.
    QTest::newRow("long names with lower-case letters")
        << "(;GaMe[1]SiZe[19]AddBlack[dd]HAndicap[1];White[pp];Black[qq])"
        << "Bdd"
        << "Wpp Bqq" << 1;
    QTest::newRow("blanks and line breaks between everything")
        << " ( \\n ; FF [4] \\r\\n ; B [aa] \\n ; W\\n[bb] ) "
        << ""
        << "Baa Wbb" << 0;
    // The bracketed words in the note must not be taken for the start of the record.
    QTest::newRow("text before the record") << "a note (about AB) here (;;B[aa])"
                                            << ""
                                            << "Baa" << 0;
    QTest::newRow("root without its ';'") << "( PB[x] ;B[aa];W[bb])"
                                          << ""
                                          << "Baa Wbb" << 0;
}

void TestGameRecord::readerReadsWhatFilesHold()
{
    QFETCH(QString, text);
    QFETCH(QString, setup);
    QFETCH(QString, moves);
    QFETCH(int, handicap);
    // The rows spell line breaks as a backslash and a letter; here they become real ones before
    // the text is read.
    text.replace("\\n", "\n").replace("\\r", "\r");
    const TRecordRead read = ReadRecordText(text);
    QCOMPARE(read.Refusal, RecordRefusal::None);
    QCOMPARE(Stones(read.Setup), setup);
    QCOMPARE(Stones(read.Record.Moves), moves);
    QCOMPARE(read.Record.Handicap, handicap);
}

// The root list keeps properties in file order, unknown ones such as XX included, with their
// escapes resolved. The XX in the move node must not appear in it.
void TestGameRecord::readerKeepsTheRoot()
{
    const TRecordRead read = ReadRecordText(
        "(;FF[4]GM[1]PB[Lee Sedol]PW[ann::35:Ann:k1]XX[a\\]b][c]DT[2016-03-13];B[aa]XX[no])");
    QStringList names;
    // Several values of one property are joined with a comma, so XX[a\]b][c] is listed as
    // XX=a]b,c.
    for (const TSgfProperty& p : read.Root)
        names << p.Name + "=" + p.Values.join(',');
    QCOMPARE(names, QStringList({"FF=4", "GM=1", "PB=Lee Sedol", "PW=ann::35:Ann:k1", "XX=a]b,c",
                                 "DT=2016-03-13"}));
    // A player of another program is only a name; ours keep their parts.
    QCOMPARE(read.Record.Black.Name, QString("Lee Sedol"));
    QCOMPARE(read.Record.Black.Id, QString("Lee Sedol"));
    QCOMPARE(read.Record.Black.Grade, QString());
    QCOMPARE(read.Record.White.Id, QString("ann"));
    QCOMPARE(read.Record.White.Grade, QString("35"));
    QCOMPARE(read.Record.Date, QString("2016-03-13"));
}

// Refusals are returned as a value beside the record, and each has a text to show the user.
void TestGameRecord::readerRefuses()
{
    QCOMPARE(ReadRecordText("(;SZ[19];B[aa])").Refusal, RecordRefusal::None);
    // A size given as two equal numbers is still a square board of 19.
    QCOMPARE(ReadRecordText("(;SZ[19:19];B[aa])").Refusal, RecordRefusal::None);
    // A rectangular board, a size that is no number and another kind of game share one refusal
    // with boards of the wrong size.
    for (const char* text :
         {"(;SZ[9];B[aa])", "(;SZ[13:19])", "(;SiZe[21])", "(;SZ[x])", "(;GM[19];B[aa])"})
        QCOMPARE(ReadRecordText(text).Refusal, RecordRefusal::NotNineteen);
    QVERIFY(!RecordRefusalText(RecordRefusal::NotNineteen).isEmpty());

    QTemporaryDir dir;
    const QString big = dir.filePath("big.sgf");
    QFile file(big);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The filler alone is as long as the limit, so the few characters around it put the file just
    // over.
    QVERIFY(file.write("(;C[" + QByteArray(kMaxRecordFileBytes, 'x') + "];B[aa])") > 0);
    // Closing flushes the buffer, so the reader sees the file at its full size.
    file.close();
    QCOMPARE(ReadRecordFile(big).Refusal, RecordRefusal::TooLarge);
    QVERIFY(RecordRefusalText(RecordRefusal::TooLarge).contains("MB"));
}

// Runs without an application object, as nothing here needs an event loop.
QTEST_APPLESS_MAIN(TestGameRecord)
#include "tst_gamerecord.moc"
