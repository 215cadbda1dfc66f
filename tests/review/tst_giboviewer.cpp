/*
 * Tests the record viewer's state without any window: the texts made from a record's header,
 * stepping through its entries, stones tried on top of it, and what is saved and printed. Handicap
 * stones and moves share one list numbered from 1, and most expected numbers follow from that.
 * Loading leaves the viewer at the last entry, so a test that needs another position calls GoTo()
 * or First() before it tries stones or reads clocks. Tried stones are kept apart from the record,
 * and while they stand the steps are blocked. Saving writes the record as it was loaded, whatever
 * has been tried.
 */
#include "../TestClientState.h"
#include "Catalogue.h"
#include "Codec.h"
#include "Fields.h"
#include "RecordMoves.h"
#include "Sites.h"
#include "model/GiboTexts.h"
#include "model/GiboViewer.h"
#include "records/Ranks.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The text closes with an empty node, which adds no entry to the move list. A "from" of 1 shifts
// the generated sequence by one so that white moves first, as after a handicap.
QString Record(const QString& root, int moves, int from = 0)
{
    return QStringLiteral("(;FF[4]GM[1]SZ[19]") + root + NonCapturingMoves(moves, from) +
           QStringLiteral(";)");
}

QString Expected(int text, const QString& param = QString())
{
    return MessageText(text, {param});
}

} // namespace

// The viewer's plain state: loading, stepping, tried stones and what it
// saves and prints, without a window.
class TestGiboViewer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { SiteName = QStringLiteral("quibeng"); }
    void init()
    {
        m_state.ResetFlags();
        // savingKeepsTheRecord() changes the site name, so setting it once in initTestCase() is
        // not enough.
        SiteName = QStringLiteral("quibeng");
    }
    void resultTexts_data();
    void resultTexts();
    void headerTexts();
    void handicapNumbersTheFirstMoveAfterIt();
    void stepsStayWithinTheRecord();
    void triedStones();
    void triedStonesStopAtTheListsEnd();
    void movesBeyondTheListAreLeftOut();
    void savingKeepsTheRecord();
    void passesPlaceNoStone();
    void printHeader();

private:
    TestClientState m_state;
};

void TestGiboViewer::resultTexts_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("text");
    QTest::newRow("short") << "RE[]" << QString();
    QTest::newRow("none") << "?" << QString();
    QTest::newRow("stopped") << "RE[?]" << Expected(1124);
    QTest::newRow("B+R") << "RE[B+R]" << Expected(1062);
    QTest::newRow("B+T") << "RE[B+T]" << Expected(1063);
    QTest::newRow("B+J") << "RE[B+J]" << Expected(1071);
    QTest::newRow("B+A") << "RE[B+A]" << QStringLiteral("흑 도망승");
    QTest::newRow("B+D") << "RE[B+D]" << QStringLiteral("흑 일시중지 도망승");
    // A win that is no known letter is taken as a margin, and the part after the plus sign is put
    // into the message.
    QTest::newRow("B+12.5") << "RE[B+12.5]" << Expected(1064, "12.5");
    QTest::newRow("W+R") << "RE[W+R]" << Expected(1065);
    QTest::newRow("W+T") << "RE[W+T]" << Expected(1066);
    QTest::newRow("W+J") << "RE[W+J]" << Expected(1072);
    QTest::newRow("W+A") << "RE[W+A]" << QStringLiteral("백 도망승");
    QTest::newRow("W+D") << "RE[W+D]" << QStringLiteral("백 일시중지 도망승");
    QTest::newRow("W+0.5") << "RE[W+0.5]" << Expected(1067, "0.5");
    QTest::newRow("V+J") << "RE[V+J]" << Expected(1070);
    // Only the V counts for a plain draw; V+J above has a message of its own.
    QTest::newRow("V") << "RE[V+0]" << Expected(1061);
    QTest::newRow("cancelled") << "RE[C+0]" << QString();
}

void TestGiboViewer::resultTexts()
{
    QFETCH(QString, property);
    QFETCH(QString, text);
    QCOMPARE(GiboTexts::ResultText(property), text);
}

void TestGiboViewer::headerTexts()
{
    TCurGiboInfo info;
    info.Komi = "6.5";
    QCOMPARE(GiboTexts::KomiText(info), Expected(1031, "6.5"));
    info.Komi = "0.0";
    QCOMPARE(GiboTexts::KomiText(info), Expected(1030));
    info.Handicap = 3;
    // The handicap wins over the komi, so the text now names the 3 stones.
    QCOMPARE(GiboTexts::KomiText(info), Expected(1032, "3"));
    info.KomiAdjust = "-6.5";
    // The sign chooses the message and is then removed from the number: -6.5 is shown as 6.5 in
    // one text, 2.0 in the other, and zero gives no text.
    QCOMPARE(GiboTexts::AdjustText(info), Expected(1836, "6.5"));
    info.KomiAdjust = "2.0";
    QCOMPARE(GiboTexts::AdjustText(info), Expected(1837, "2.0"));
    info.KomiAdjust = "0.0";
    QCOMPARE(GiboTexts::AdjustText(info), QString());

    // Grade codes only after 2002-07-18 07:00:00; a text is shown as stored.
    info.Date = "20020718070000";
    QCOMPARE(GiboTexts::GradeText(info, "35"), QString("35"));
    info.Date = "20020718070001";
    QCOMPARE(GiboTexts::GradeText(info, "35"), GetGradeText(35));
    QCOMPARE(GiboTexts::GradeText(info, "9p"), QString("9p"));

    // A file without a date counts as one with codes; a server record without one does not.
    GiboViewer file, server;
    QTemporaryDir dir;
    const QString path = dir.filePath("a.sgf");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(Record("PB[b::35:Bee:]", 2).toLatin1());
    // The bytes have to be on disk before LoadFile() opens the file by its path.
    f.close();
    file.LoadFile(path);
    // The date filled in is the first second at which grades count as codes, one past the limit
    // tested above.
    QCOMPARE(file.Info().Date, QString("20020718070001"));
    server.LoadText(Record("PB[b::35:Bee:]", 2), 77);
    QCOMPARE(server.Info().Date, QString());
    QCOMPARE(server.Info().RecordNumber, 77);
    QCOMPARE(server.Info().BlackGrade, QString("35"));
}

void TestGiboViewer::handicapNumbersTheFirstMoveAfterIt()
{
    GiboViewer v;
    QCOMPARE(v.LoadText(Record("TM[600]HA[2]AB[dd][pp]", 10), 1), RecordRefusal::None);
    QCOMPARE(v.Moves().HandicapCount, 2);
    QCOMPARE(v.Moves().Count, 12);
    QCOMPARE(v.Moves().Current, 12);
    v.First();
    // Entries 1 and 2 are the handicap stones, so the first move is entry 3. Letters count from
    // zero: dd is point 3,3 and pp is 15,15.
    QCOMPARE(v.Moves().Current, 3);
    const BoardPosition& p = v.Board().Position();
    QCOMPARE(p.History().size(), size_t(3));
    QCOMPARE(p.NumberAt({3, 3}), 1);
    QCOMPARE(p.NumberAt({15, 15}), 2);
    QCOMPARE(p.History().back().number, 3);
    // The first move stays: "previous" stops at it, with both clocks full.
    v.Previous();
    QCOMPARE(v.Moves().Current, 3);
    QCOMPARE(p.History().size(), size_t(3));
    // White has not moved yet, so its clock still shows the 600 of TM. Black has played entry 3
    // and shows the time stored with that move.
    QCOMPARE(v.Info().WhiteTimeLeft, 600);
    QCOMPARE(v.Info().BlackTimeLeft, 1000);
}

void TestGiboViewer::stepsStayWithinTheRecord()
{
    GiboViewer v;
    v.LoadText(Record("TM[1200]", 120), 1);
    v.GoTo(400);
    // Targets outside the record are limited to its ends: 400 becomes 120 and, below, -5 becomes
    // 0, the empty board.
    QCOMPARE(v.Moves().Current, 120);
    QCOMPARE(int(v.Board().Position().History().size()), 120);
    QVERIFY(!v.Next());
    v.GoTo(10);
    QVERIFY(v.Next());
    QCOMPARE(v.Moves().Current, 11);
    QCOMPARE(v.Info().BlackTimeLeft, 1000 - 10); // move 11 is black's, its clock after it
    QCOMPARE(v.Info().WhiteTimeLeft, 1000 - 9);
    v.Previous();
    QCOMPARE(v.Moves().Current, 10);
    v.GoTo(-5);
    QCOMPARE(v.Moves().Current, 0);
    v.End();
    QCOMPARE(v.Moves().Current, 120);

    // A record of set-up stones only: the first-move button shows them.
    GiboViewer setup;
    setup.LoadText("(;SZ[19]HA[2]AB[dd][pp])", 2);
    // There is no entry 3 to stop at, so the last set-up stone, entry 2, serves as the first
    // position.
    setup.First();
    QCOMPARE(setup.Moves().Current, 2);
    setup.Previous();
    QCOMPARE(setup.Moves().Current, 2);
    QVERIFY(!setup.Next());
}

void TestGiboViewer::triedStones()
{
    // Two handicap stones, then white moves first: entry 50 is black's.
    GiboViewer v;
    v.LoadText(Record("HA[2]AB[aa][ca]", 80, 1), 1);
    v.GoTo(50);
    QCOMPARE(v.Moves().Color[50], 2);
    // The last argument is the colour, 4 for white and 2 for black, as in the move list. The
    // refused third stone must not change the count.
    QVERIFY(v.TryStone(0, 4, 4));
    QVERIFY(v.TryStone(0, 6, 2));
    QVERIFY(!v.TryStone(0, 6, 4)); // taken
    QCOMPARE(v.TriedCount(), 2);
    // The count runs on from the record, 50 + 2 = 52, but the tried stones themselves are stored
    // from index 1, so the second is at X[2]. AnalysisMoves() joins both lists and puts them at 51
    // and 52.
    QCOMPARE(v.Tried().Count, 52);
    QCOMPARE(v.Board().Position().NumberAt({0, 4}), 51);
    QCOMPARE(v.Board().Position().NumberAt({0, 6}), 52);
    QVERIFY(!v.StepsEnabled());
    // Steps wait while tried stones stand; "previous" takes back only them.
    QVERIFY(!v.Next());
    v.GoTo(5);
    QCOMPARE(v.Moves().Current, 50);
    const TMoveList analysis = v.AnalysisMoves();
    QCOMPARE(analysis.Count, 52);
    QCOMPARE(analysis.Color[51], 4);
    QCOMPARE(analysis.X[52], 6);
    QCOMPARE(v.Tried().X[2], 6);
    v.Previous();
    QCOMPARE(v.TriedCount(), 1);
    QCOMPARE(v.Moves().Current, 50);
    // Redrawing drops the remaining tried stone and returns to the position of entry 50, which
    // enables the steps again.
    v.Redraw();
    QCOMPARE(v.TriedCount(), 0);
    QCOMPARE(v.Tried().Count, 0);
    QVERIFY(v.StepsEnabled());
    QCOMPARE(v.Board().Position().At({0, 4}), Stone::Empty);
    QCOMPARE(int(v.Board().Position().History().size()), 50);
}

void TestGiboViewer::triedStonesStopAtTheListsEnd()
{
    GiboViewer v;
    v.LoadText(Record("", 498), 1);
    QVERIFY(v.TryStone(0, 4, 2));
    QVERIFY(v.TryStone(0, 6, 4));
    // The record's 498 entries and two tried stones fill the list exactly. The third is refused
    // before it touches the board.
    QCOMPARE(v.Tried().Count, TMoveList::kCapacity);
    QVERIFY(!v.TryStone(0, 8, 2));
    QCOMPARE(v.TriedCount(), 2);
    QCOMPARE(v.Board().Position().At({0, 8}), Stone::Empty);
}

void TestGiboViewer::movesBeyondTheListAreLeftOut()
{
    GiboViewer v;
    v.LoadText(Record("HA[3]AB[aa][ca][ea]", 600), 1);
    // The three handicap stones take places in the list too, so of 603 entries the last 103 are
    // left out, and the board shows only those kept.
    QCOMPARE(v.Moves().Count, TMoveList::kCapacity);
    QCOMPARE(v.Moves().Current, TMoveList::kCapacity);
    QCOMPARE(int(v.Board().Position().History().size()), TMoveList::kCapacity);
}

void TestGiboViewer::savingKeepsTheRecord()
{
    QTemporaryDir dir;
    // A file of another program keeps every root property, known or not,
    // and its comments and variations.
    const QByteArray file = "\xef\xbb\xbf(;FF[4]GM[1]SZ[19]CA[UTF-8]PB[Lee Sedol]PW[AlphaGo]"
                            "DT[2016-03-13]EV[\xea\xb2\xb0\xec\x8a\xb9]XZ[odd]KM[7.5]\r\n"
                            ";B[qd]C[a comment];W[dd](;B[pq])(;B[dp]))\r\n";
    const QString in = dir.filePath("in.sgf");
    QFile f(in);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(file);
    f.close();
    GiboViewer v;
    QCOMPARE(v.LoadFile(in), RecordRefusal::None);
    v.GoTo(1);
    // Moves away from the end and tries a stone, so that the comparison below would show either of
    // them leaking into the file.
    QVERIFY(v.TryStone(10, 10, 4));
    const QString out = dir.filePath("out.sgf");
    // Save() returns the error text; an empty string means success.
    QCOMPARE(v.Save(out), QString());
    QFile saved(out);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Compared byte for byte, including the byte order mark and the line breaks, which a rewrite
    // from the parsed moves would lose.
    QCOMPARE(saved.readAll(), file);
    GiboViewer again;
    QCOMPARE(again.LoadFile(out), RecordRefusal::None);
    // Two moves and the single move of one branch; the other branch stays in the file but not in
    // the move list.
    QCOMPARE(again.Moves().Count, 3);
    QCOMPARE(ReadRecordFile(out).Root.size(), ReadRecordFile(in).Root.size());

    // A stored record of the server goes back as it came.
    SiteName = QStringLiteral("quibbaduk");
    const QString text = Record("PB[밥::35:밥:KR]PW[w::30:w:KR]RE[B+R]DT[20261221140000]", 4);
    GiboViewer server;
    server.LoadText(text, 5);
    const QString stored = dir.filePath("server.sgf");
    QCOMPARE(server.Save(stored), QString());
    QFile back(stored);
    QVERIFY(back.open(QIODevice::ReadOnly));
    // A server record is held as text, so saving encodes it and adds a line break.
    QCOMPARE(back.readAll(), Codec::Encode(text) + "\r\n");
    // Without a loaded record, saving reports an error and must not leave an empty file behind.
    QVERIFY(!GiboViewer().Save(dir.filePath("nothing.sgf")).isEmpty());
    QVERIFY(!QFile::exists(dir.filePath("nothing.sgf")));
    QVERIFY(!server.Save(dir.filePath("no/such/folder/x.sgf")).isEmpty());
}

void TestGiboViewer::passesPlaceNoStone()
{
    const QString path = QStringLiteral(QUIB_SHARED_DIR "/testdata/sgf/gnugo-crazystone-gnu.sgf");
    if (!QFile::exists(path))
        QSKIP("the shared record files are not beside this source tree");
    GiboViewer v;
    QCOMPARE(v.LoadFile(path), RecordRefusal::None);
    const TMoveList& list = v.Moves();
    QCOMPARE(list.Count, 394);
    int passes = 0;
    // A pass takes a place in the list and is marked by its X value, so it counts as an entry
    // although the board gets no stone.
    for (int i = 1; i <= list.Count; ++i)
        passes += list.X[i] == TMoveList::kPass ? 1 : 0;
    QCOMPARE(passes, 27);
    const BoardPosition& p = v.Board().Position();
    int stones = 0;
    for (int i = 0; i < kBoardPoints; ++i)
        stones += p.At(PointFromIndex(i)) != Stone::Empty ? 1 : 0;
    // Each stone played is either still on the board or was captured, so both groups together must
    // give 394 - 27 = 367. A pass placed as a stone would break the sum.
    QCOMPARE(stones + p.StonesTaken(Stone::Black) + p.StonesTaken(Stone::White), 394 - 27);
}

void TestGiboViewer::printHeader()
{
    GiboViewer v;
    v.LoadText(Record("PB[b::35:Bee:]PW[w::30:Wu:]RE[W+R]TM[1000]KM[6.5]", 4), 1);
    const QString komi = MessageText(1031, {"6.5"});
    // Without a title the gap before the komi is 18 blanks. A title stands between five and three
    // blanks instead, so "Rated" makes a gap of 13 characters and the komi does not keep its
    // column.
    QCOMPARE(v.PrintHeader(QString()),
             QStringList({"b (35)" + QString(18, ' ') + komi, SecondsToHMS(1000 - 997), "w (30)",
                          SecondsToHMS(1000 - 998), Expected(1065)}));
    QCOMPARE(v.PrintHeader("Rated").first(), "b (35)     Rated   " + komi);
}

QTEST_MAIN(TestGiboViewer)
#include "tst_giboviewer.moc"
