/*
 * Checks the rules that turn a counted or finished game into question texts, result strings,
 * banners, reports, game records and board marks. The functions under test are mostly called
 * directly with literal values, so the expected figures here spell out those rules. Where a test
 * has a _data partner, Qt Test runs the partner first to fill a table, then calls the test once
 * per row; QFETCH reads the row's inputs and QTEST compares the outcome with the named column.
 * Before each of those calls init() resets the shared client state and site name, so rows don't
 * depend on each other.
 */
#include "../TestClientState.h"
#include "BoardConstants.h"
#include "Sites.h"
#include "model/CountResult.h"
#include "model/RoomMessages.h"
#include "session/ClientState.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace CountResult;

class TestCountResult : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds this slot by its name and runs it before each test function, and again before
    // each row of a data table, not just once per table.
    void init()
    {
        m_state.ResetFlags();
        // Not a member but a name shared with the rest of the program, so a test that changed it
        // would leak into later ones if it were not set again here.
        SiteName = "quibeng";
    }
    // The _data suffix ties a table to its test. Renaming one without the other leaves the test
    // running without rows, and its QFETCH calls then fail. Private slots without the suffix count
    // as tests themselves.
    void komiAsNumber_data();
    void komiAsNumber();
    void figuresQuestion_data();
    void figuresQuestion();
    void questionTextCarriesTheFigures();
    void engineResult_data();
    void engineResult();
    void ending_data();
    void ending();
    void banner_data();
    void banner();
    void bannerSeconds();
    void resultReport_data();
    void resultReport();
    void handicapRecordHoldsTheStonesTwice();
    void recordWithoutResultOrOddEntries();
    void recordPath();
    void teachingRating_data();
    void teachingRating();
    void estimate_data();
    void estimate();
    void recognition_data();
    void recognition();
    void markTails();
    void pointsOfMessagesAndMarks();
    void gridMarks_data();
    void gridMarks();
    void jumpChanceGame_data();
    void jumpChanceGame();

private:
    // Lives as long as the test object, so it is one instance for the whole run; only the reset in
    // init() separates the tests.
    TestClientState m_state;
};

// Komi is kept as text, so "none" has to be judged by value: every spelling of zero counts, and so
// do empty and unreadable text. A negative komi is still a komi.
void TestCountResult::komiAsNumber_data()
{
    QTest::addColumn<QString>("komi");
    QTest::addColumn<bool>("none");
    QTest::newRow("0.0") << "0.0" << true;
    QTest::newRow("0") << "0" << true;
    QTest::newRow("0.00") << "0.00" << true;
    QTest::newRow("-0.0") << "-0.0" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("not a number") << "abc" << true;
    QTest::newRow("6.5") << "6.5" << false;
    QTest::newRow("0.5") << "0.5" << false;
    QTest::newRow("negative") << "-3.5" << false;
}

void TestCountResult::komiAsNumber()
{
    QFETCH(QString, komi);
    QTEST(KomiIsNone(komi), "none");
}

// Covers the choice of text number. Without points given, draw, black and white use 1015, 1017 and
// 1019, and one more when there is komi. With points given, they use 1830, 1832 and 1834 when
// black receives them, and one more when white does.
void TestCountResult::figuresQuestion_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("komi");
    QTest::addColumn<QString>("given");
    QTest::addColumn<int>("text");
    QTest::addColumn<QStringList>("params");
    // The parameter order is black's total, komi, white's total, margin. Komi sits between the
    // totals, so the positions after it shift by one when there is none.
    QTest::newRow("black, komi") << "RE[B+3.5]"
                                 << "6.5"
                                 << "0.0" << 1018 << QStringList{"80", "6.5", "70", "3.5"};
    QTest::newRow("black, none") << "RE[B+10]"
                                 << "0.0"
                                 << "0.0" << 1017 << QStringList{"80", "70", "10"};
    // Both zeros are written differently from the row above, yet the same text must be chosen;
    // comparing the strings with "0.0" would break this.
    QTest::newRow("black, komi written 0") << "RE[B+10]"
                                           << "0"
                                           << "0.00" << 1017 << QStringList{"80", "70", "10"};
    QTest::newRow("black, given to black") << "RE[B+12]"
                                           << "0.0"
                                           << "2.0" << 1832 << QStringList{"80", "70", "12", "2.0"};
    // The sign of the given points only selects the side: "-2.0" picks 1833 instead of 1832, and
    // the parameter is then shown as "2.0" without the sign.
    QTest::newRow("black, given to white") << "RE[B+8]"
                                           << "0.0"
                                           << "-2.0" << 1833 << QStringList{"80", "70", "8", "2.0"};
    // A draw has no margin, so the list ends after white's total.
    QTest::newRow("draw, komi") << "RE[V]"
                                << "6.5"
                                << "0.0" << 1016 << QStringList{"80", "6.5", "70"};
    QTest::newRow("draw, none") << "RE[V]"
                                << "0.0"
                                << "0.0" << 1015 << QStringList{"80", "70"};
    QTest::newRow("draw, given to black") << "RE[V]"
                                          << "0.0"
                                          << "1.5" << 1830 << QStringList{"80", "70", "1.5"};
    QTest::newRow("draw, given to white") << "RE[V]"
                                          << "0"
                                          << "-1.5" << 1831 << QStringList{"80", "70", "1.5"};
    QTest::newRow("white, komi") << "RE[W+6.5]"
                                 << "6.5"
                                 << "0.0" << 1020 << QStringList{"80", "6.5", "70", "6.5"};
    // The margin is taken from the result text, not worked out from the totals: 80 against 70
    // still yields "2" here, because the result says W+2.
    QTest::newRow("white, none") << "RE[W+2]"
                                 << "0.0"
                                 << "0.0" << 1019 << QStringList{"80", "70", "2"};
    QTest::newRow("white, given to black") << "RE[W+2]"
                                           << "0.0"
                                           << "3.0" << 1834 << QStringList{"80", "70", "2", "3.0"};
    QTest::newRow("white, given to white") << "RE[W+2]"
                                           << "0.0"
                                           << "-3.0" << 1835 << QStringList{"80", "70", "2", "3.0"};
    // A result without a winner or a draw gives text 0 and no parameters, which stands for no
    // question to ask.
    QTest::newRow("too short") << "RE[]"
                               << "6.5"
                               << "0.0" << 0 << QStringList{};
    QTest::newRow("cancelled") << "RE[C]"
                               << "6.5"
                               << "0.0" << 0 << QStringList{};
}

void TestCountResult::figuresQuestion()
{
    QFETCH(QString, result);
    QFETCH(QString, komi);
    QFETCH(QString, given);
    const Question q = FiguresQuestion(result, "80", "70", komi, given);
    QTEST(q.text, "text");
    QTEST(q.params, "params");
}

void TestCountResult::questionTextCarriesTheFigures()
{
    // Goes one step further than the table above and follows the number and parameters into the
    // finished sentence. The figures agree with each other: 80 - 6.5 - 70 = 3.5. Only fragments
    // are compared, so the wording around them may change.
    const QString text = QuestionText(FiguresQuestion("RE[B+3.5]", "80", "70", "6.5", "0.0"));
    QVERIFY2(text.contains("Black 80") && text.contains("DUM(6.5)") && text.contains("White 70") &&
                 text.contains("Black won by 3.5"),
             qPrintable(text));
}

// Komi is taken off black's total before comparing: 60 - 6.5 - 50 = 3.5 gives B+3.5, while 56.5 -
// 6.5 equals 50 and gives a draw. Whole margins are written without a decimal part, so 41 against
// 48 is W+7 and not W+7.0.
void TestCountResult::engineResult_data()
{
    QTest::addColumn<double>("black");
    QTest::addColumn<double>("white");
    QTest::addColumn<QString>("komi");
    QTest::addColumn<QString>("result");
    QTest::newRow("equal totals, komi 6.5") << 50.0 << 50.0 << "6.5"
                                            << "RE[W+6.5]";
    QTest::newRow("equal after komi") << 56.5 << 50.0 << "6.5"
                                      << "RE[V]";
    QTest::newRow("black ahead after komi") << 60.0 << 50.0 << "6.5"
                                            << "RE[B+3.5]";
    QTest::newRow("whole margin, no komi") << 41.0 << 48.0 << "0.0"
                                           << "RE[W+7]";
    QTest::newRow("komi written 0") << 48.0 << 48.0 << "0"
                                    << "RE[V]";
    // In doubles, 50 - 50.3 comes out slightly off -0.3, so the margin has to be rounded before it
    // is written, or the result would show a long tail of digits.
    QTest::newRow("komi with a decimal that binary can't hold") << 50.0 << 50.0 << "0.3"
                                                                << "RE[W+0.3]";
}

void TestCountResult::engineResult()
{
    QFETCH(double, black);
    QFETCH(double, white);
    QFETCH(QString, komi);
    QTEST(EngineResultText(black, white, komi), "result");
}

// The winner is 1 for black, 2 for white, 3 for a game that ended without one, and 0 when there is
// no result yet. Cancelled games share the 3 with draws and differ only in their label.
void TestCountResult::ending_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("winner");
    QTest::newRow("black resigned") << "RE[W+R]"
                                    << "W won by Resign" << 2;
    // A win by judgement carries the same label as a resignation; the J is not shown on its own.
    QTest::newRow("judged for black") << "RE[B+J]"
                                      << "B won by Resign" << 1;
    QTest::newRow("black on time") << "RE[B+T]"
                                   << "B won by Time over" << 1;
    QTest::newRow("white by margin") << "RE[W+6.5]"
                                     << "W won by 6.5" << 2;
    QTest::newRow("draw") << "RE[V]"
                          << "Draw" << 3;
    // The leading V decides, so the +J after it must not turn this into a win by judgement.
    QTest::newRow("judged a draw") << "RE[V+J]"
                                   << "Draw" << 3;
    QTest::newRow("cancelled") << "RE[C]"
                               << "Game Cancelled" << 3;
    QTest::newRow("no result") << "RE[]"
                               << "" << 0;
}

void TestCountResult::ending()
{
    QFETCH(QString, result);
    const Ending e = EndingOf(result);
    QTEST(e.label, "label");
    QTEST(e.winner, "winner");
}

// A winner lights that side's picture and a draw lights both, whoever is looking. The rematch
// offer depends on the viewer as well: it goes to the loser, in classes 1 and 2, and only when the
// fifth character is 0.
void TestCountResult::banner_data()
{
    QTest::addColumn<int>("winner");
    QTest::addColumn<int>("role");
    QTest::addColumn<QChar>("cls");
    QTest::addColumn<QChar>("fifth");
    QTest::addColumn<bool>("black");
    QTest::addColumn<bool>("white");
    QTest::addColumn<bool>("rematch");
    QTest::newRow("black won, white lost, class 1")
        << 1 << 2 << QChar('1') << QChar('0') << true << false << true;
    QTest::newRow("black won, black sees")
        << 1 << 1 << QChar('1') << QChar('0') << true << false << false;
    QTest::newRow("white won, black lost, class 2")
        << 2 << 1 << QChar('2') << QChar('0') << false << true << true;
    QTest::newRow("white won, white sees")
        << 2 << 2 << QChar('2') << QChar('0') << false << true << false;
    // After a draw there is no loser, so the offer goes to black alone; this row and the next fix
    // that just one side gets it.
    QTest::newRow("draw, black") << 3 << 1 << QChar('1') << QChar('0') << true << true << true;
    QTest::newRow("draw, white") << 3 << 2 << QChar('1') << QChar('0') << true << true << false;
    QTest::newRow("observer") << 1 << 0 << QChar('1') << QChar('0') << true << false << false;
    QTest::newRow("class 3") << 1 << 2 << QChar('3') << QChar('0') << true << false << false;
    QTest::newRow("rated") << 1 << 2 << QChar('1') << QChar('2') << true << false << false;
    QTest::newRow("none") << 0 << 2 << QChar('1') << QChar('0') << false << false << false;
}

void TestCountResult::banner()
{
    QFETCH(int, winner);
    QFETCH(int, role);
    QFETCH(QChar, cls);
    QFETCH(QChar, fifth);
    // The loop below repeats every row with twelve other classes, including the rows where the
    // loser would get a rematch in class 1 or 2. That shows the class alone is enough to withhold
    // it.
    const Banner b = BannerOf(winner, role, cls, fifth);
    QTEST(b.blackPicture, "black");
    QTEST(b.whitePicture, "white");
    QTEST(b.rematch, "rematch");
    // The classes that never offer a rematch, whoever lost.
    for (const char c : QByteArray("68abcdefghik"))
        QVERIFY(!BannerOf(winner, role, QLatin1Char(c), fifth).rematch);
}

// Players get 60 seconds and observers 5. The flag in the second argument overrides the role and
// cuts even a player's time to 1.
void TestCountResult::bannerSeconds()
{
    QCOMPARE(BannerSeconds(RoomRoles::Black, false), 60);
    QCOMPARE(BannerSeconds(RoomRoles::White, false), 60);
    QCOMPARE(BannerSeconds(RoomRoles::Observer, false), 5);
    QCOMPARE(BannerSeconds(RoomRoles::Black, true), 1);
}

// The rows expect, in order, the opponent's id, the handicap figure, W, L or V from the player's
// own view, the stake, the channel and the player's own colour. In teaching games only a white
// teacher who lost reports; the student's side stays silent.
void TestCountResult::resultReport_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("handicap");
    QTest::addColumn<QString>("komi");
    QTest::addColumn<int>("teacherClass");
    QTest::addColumn<int>("site");
    QTest::addColumn<bool>("send");
    QTest::addColumn<QStringList>("data"); // data2 ... data7
    // Second entry: an even game with komi counts as "1", one without komi as "0" (next row), and
    // a real handicap is given as its number of stones, "3" in the row after that.
    QTest::newRow("black won by resignation") << 1 << "002000"
                                              << "RE[B+R]" << 0 << "6.5" << 0 << 4 << true
                                              << QStringList{"gote", "1", "W", "500", "7", "B"};
    QTest::newRow("white lost, komi 0")
        << 2 << "002000"
        << "RE[B+R]" << 0 << "0" << 0 << 4 << true << QStringList{"kim", "0", "L", "500", "7", "W"};
    QTest::newRow("handicap, judged draw") << 1 << "002000"
                                           << "RE[V+J]" << 3 << "0.5" << 0 << 4 << true
                                           << QStringList{"gote", "3", "V", "500", "7", "B"};
    // The stake entry is left empty here but keeps its place, so the channel and colour stay in
    // their positions.
    QTest::newRow("site 11 sends no stake") << 1 << "002000"
                                            << "RE[W+T]" << 0 << "6.5" << 0 << 11 << true
                                            << QStringList{"gote", "1", "L", "", "7", "B"};
    QTest::newRow("observer") << 0 << "002000"
                              << "RE[B+R]" << 0 << "6.5" << 0 << 4 << false << QStringList{};
    QTest::newRow("teaching, white teacher lost") << 2 << "003000"
                                                  << "RE[B+R]" << 0 << "6.5" << 5 << 4 << true
                                                  << QStringList{"kim", "1", "L", "500", "7", "W"};
    QTest::newRow("teaching, white teacher won")
        << 2 << "004000"
        << "RE[W+R]" << 0 << "6.5" << 5 << 4 << false << QStringList{};
    QTest::newRow("teaching, black student")
        << 1 << "003000"
        << "RE[B+R]" << 0 << "6.5" << 5 << 4 << false << QStringList{};
    QTest::newRow("teaching, white of class 2")
        << 2 << "003000"
        << "RE[B+R]" << 0 << "6.5" << 2 << 4 << false << QStringList{};
}

void TestCountResult::resultReport()
{
    QFETCH(int, role);
    QFETCH(QString, type);
    QFETCH(QString, result);
    QFETCH(int, handicap);
    QFETCH(QString, komi);
    QFETCH(int, teacherClass);
    QFETCH(int, site);
    QFETCH(bool, send);
    QFETCH(QStringList, data);
    TCurRoomInfo info;
    info.OwnRole = role;
    info.RoomType = type;
    info.Result = result;
    info.Handicap = handicap;
    info.Komi = komi;
    info.White.Id = "gote";
    info.White.MemberClass = teacherClass;
    info.Black.Id = "kim";
    // The minus sign must not reach the report: "-500" is expected as "500" whether the player won
    // or lost.
    info.PointsText = "-500";
    info.Channel = 7;
    const Report r = ResultReport(info, site);
    // The data entries are compared only when a report is due, so they are left unspecified for
    // the other rows. The extra parentheses around the list below keep the preprocessor from
    // reading its commas as separate macro arguments.
    QCOMPARE(r.send, send);
    if (send)
        QCOMPARE((QStringList{r.data2, r.data3, r.data4, r.data5, r.data6, r.data7}), data);
}

namespace {

// Builds a two-stone handicap game with one timed move and one pass. The stones are entered twice,
// as text in HandicapStones and as moves 1 and 2, because the record is expected to show both.
// Each caller gets its own copy and may alter it.
RoomRecord HandicapGame()
{
    RoomRecord room;
    TCurRoomInfo& info = room.Info;
    info.Black = {};
    info.Black.Id = "kim";
    info.Black.Nick = "Kim";
    info.Black.Grade = 25;
    info.Black.DisplayKey = "k1";
    info.White.Id = "gote";
    info.White.Nick = "Gote";
    info.White.Grade = 20;
    info.Result = "RE[W+R]";
    info.MainTime = 1800;
    info.ByoCount = 3;
    info.ByoSeconds = 30;
    info.Komi = "0.5";
    info.Handicap = 2;
    info.HandicapStones = "[dp][pd]";
    room.Moves.Reset(2);
    // Moves are numbered from 1, with column before row, both counted from 0. Column 3 and row 15
    // are written as "dp", the first of the two stones above.
    room.Moves.Store(1, 3, 15, kSgfBlack);
    room.Moves.Store(2, 15, 3, kSgfBlack);
    room.Moves.HandicapCount = 2;
    room.Moves.Store(3, 16, 16, kSgfWhite, 1790);
    // A pass is written as "tt", one past the last line of a 19-line board. The negative time must
    // come through unchanged as BL[-25].
    room.Moves.Store(4, TMoveList::kPass, TMoveList::kPass, kSgfBlack, -25);
    return room;
}

} // namespace

// Compares the whole text, so the order of the properties counts too. White has no display key,
// yet its last colon stays, which keeps the number of fields in the name entry constant.
void TestCountResult::handicapRecordHoldsTheStonesTwice()
{
    QCOMPARE(RecordText(HandicapGame()),
             QString("(;FF[4]GM[1]SZ[19]PB[kim::25:Kim:k1]PW[gote::20:Gote:]RE[W+R]TM[1800]"
                     "OT[3:30]KM[0.5]HA[2]AB[dp][pd];B[dp]BL[0];B[pd]BL[0];W[qq]WL[1790];"
                     "B[tt]BL[-25];)"));
}

// An empty result is written as "?", and the AB property disappears along with the handicap
// instead of staying behind empty.
void TestCountResult::recordWithoutResultOrOddEntries()
{
    RoomRecord room = HandicapGame();
    room.Info.Result.clear();
    room.Info.Handicap = 0;
    room.Info.HandicapStones.clear();
    // A move with colour 0 belongs to neither side and is skipped. The record then goes from B[dp]
    // straight to W[qq], and the moves after the gap are still written.
    room.Moves.Color[2] = 0;
    const QString text = RecordText(room);
    QVERIFY2(text.contains("RE[?]"), qPrintable(text));
    QVERIFY(!text.contains("AB"));
    QVERIFY2(text.endsWith(";B[dp]BL[0];W[qq]WL[1790];B[tt]BL[-25];)"), qPrintable(text));
}

void TestCountResult::recordPath()
{
    QTemporaryDir dir;
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
    // The player names end up in a file name, so dots, slashes, backslashes and line breaks are
    // dropped from them: "../../etc/x" becomes "etcx". The file therefore stays inside the given
    // folder.
    const QString first = UniqueRecordPath(dir.path(), "../../etc/x", "a\\b\nc", when);
    QCOMPARE(first, dir.filePath("etcx_abc_20260304050607.sgf"));
    // Opening for writing creates the file, and the temporary QFile closes it at once. Its
    // presence on disk is what makes the next call with the same names and time move on to "_2",
    // and then "_3".
    QFile(first).open(QIODevice::WriteOnly);
    const QString second = UniqueRecordPath(dir.path(), "../../etc/x", "a\\b\nc", when);
    QCOMPARE(second, dir.filePath("etcx_abc_20260304050607_2.sgf"));
    QFile(second).open(QIODevice::WriteOnly);
    QCOMPARE(UniqueRecordPath(dir.path(), "../../etc/x", "a\\b\nc", when),
             dir.filePath("etcx_abc_20260304050607_3.sgf"));
}

// The question appears only when several conditions meet: a rating is due, the viewer plays black,
// the type is 003 and the teacher is of class 5 or 6. Each failing row changes one of these and
// keeps the others.
void TestCountResult::teachingRating_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("teacherClass");
    QTest::addColumn<bool>("due");
    QTest::addColumn<bool>("asks");
    QTest::newRow("student of a teacher") << "003000" << 1 << 5 << true << true;
    QTest::newRow("teacher of class 6") << "003000" << 1 << 6 << true << true;
    QTest::newRow("rated already") << "003000" << 1 << 5 << false << false;
    QTest::newRow("the teacher himself") << "003000" << 2 << 5 << true << false;
    QTest::newRow("master is not kept") << "003000" << 1 << 1 << true << false;
    QTest::newRow("simultaneous games") << "004000" << 1 << 5 << true << false;
    QTest::newRow("plain game") << "002000" << 1 << 5 << true << false;
}

void TestCountResult::teachingRating()
{
    QFETCH(QString, type);
    QFETCH(int, role);
    QFETCH(int, teacherClass);
    QFETCH(bool, due);
    TCurRoomInfo info;
    info.RoomType = type;
    info.OwnRole = role;
    info.White.MemberClass = teacherClass;
    QTEST(AsksTeachingRating(info, due), "asks");
    // The list runs from best to worst, so item and rating go in opposite directions: item 0 is 5
    // and item 4 is 1.
    QCOMPARE(RatingOfItem(0), 5);
    QCOMPARE(RatingOfItem(4), 1);
}

// The refusal needs a player, a game still in progress and a match or rated type, on a site from 1
// to 90 and outside the tv edition. The later rows lift one condition at a time and expect the
// estimate to be allowed.
void TestCountResult::estimate_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("site");
    QTest::addColumn<int>("memberType");
    QTest::addColumn<bool>("tv");
    QTest::addColumn<int>("outcome");
    // The outcomes are held as int so that the table column needs no registered enum type; the
    // test casts its result the same way.
    const int allowed = int(Estimate::Allowed);
    const int refused = int(Estimate::RefusedInGame);
    const int members = int(Estimate::MembersOnly);
    QTest::newRow("player of a match") << 1 << 1 << "001000" << 1 << 0 << false << refused;
    QTest::newRow("player counting a rated game")
        << 2 << 4 << "002002" << 1 << 0 << false << refused;
    QTest::newRow("player of a free game") << 1 << 1 << "002000" << 1 << 0 << false << allowed;
    QTest::newRow("observer of a match") << 0 << 1 << "001000" << 1 << 0 << false << allowed;
    QTest::newRow("player after the match") << 1 << 5 << "001000" << 1 << 0 << false << allowed;
    QTest::newRow("site outside 1 to 90") << 1 << 1 << "001000" << 91 << 0 << false << allowed;
    QTest::newRow("tv edition") << 1 << 1 << "001000" << 1 << 0 << true << allowed;
    // An observer of a free game would otherwise be allowed, so the outcome here comes from member
    // type 3 alone.
    QTest::newRow("restricted member") << 0 << 1 << "002000" << 1 << 3 << false << members;
}

void TestCountResult::estimate()
{
    QFETCH(int, role);
    QFETCH(int, state);
    QFETCH(QString, type);
    QFETCH(int, site);
    QFETCH(int, memberType);
    QFETCH(bool, tv);
    TCurRoomInfo info;
    info.OwnRole = role;
    info.RoomState = state;
    info.RoomType = type;
    QTEST(int(EstimateAllowed(info, site, memberType, tv)), "outcome");
}

// The first character of the room text turns recognition on, and the rest tells whether the grade
// is fixed or chosen. The next grade is granted only if black won, whereas a chosen grade is
// offered even after white's win.
void TestCountResult::recognition_data()
{
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("outcome");
    QTest::newRow("next grade, black won") << "100"
                                           << "RE[B+R]" << int(Recognition::NextGrade);
    QTest::newRow("next grade, white won") << "100"
                                           << "RE[W+R]" << int(Recognition::None);
    QTest::newRow("chosen grade") << "125"
                                  << "RE[W+3.5]" << int(Recognition::ChooseGrade);
    QTest::newRow("no recognition") << "000"
                                    << "RE[B+R]" << int(Recognition::None);
}

void TestCountResult::recognition()
{
    QFETCH(QString, text1);
    QFETCH(QString, result);
    TCurRoomInfo info;
    info.RoomText1 = text1;
    info.Result = result;
    QTEST(int(RecognitionOf(info)), "outcome");
    // Amateur 4-dan becomes 5-dan; the dialog's first row is amateur 7-dan.
    const int grade = 34;
    // Grade numbers fall as strength rises, so one step stronger is one less.
    QCOMPARE(NextStrongerGrade(grade), 33);
    // List row and grade have to convert back and forth without loss: grade 34 is row 3, counted
    // from 31 in row 0. A shift in only one of the two functions would pick a wrong grade.
    QCOMPARE(GradeOfRecognitionIndex(RecognitionListIndex(grade)), grade);
    QCOMPARE(GradeOfRecognitionIndex(0), 31);
    QCOMPARE(RecognitionListIndex(31), 0);
}

void TestCountResult::markTails()
{
    // The tail starts with the number of points, then the points themselves. With no dead stones
    // it still holds a zero count and an empty entry, unlike the seki tail below, which vanishes
    // completely.
    QCOMPARE(DeadStonesTail(""), QString("|0||"));
    QCOMPARE(DeadStonesTail("|ab|cd"), QString("|2|ab|cd"));
    QCOMPARE(DeadStonesTail("|pp"), QString("|1|pp"));
    QCOMPARE(SekiTail(""), QString());
    QCOMPARE(SekiTail("|ss"), QString("|1|ss"));
    // A role maps to the opponent's colour, since a player marks the other side's stones as dead,
    // while the letters below name the colour of the stones themselves. Mixing up the two
    // functions would swap the marks.
    QCOMPARE(OwnDeadMarkKind(RoomRoles::Black), BoardNumbers::kMarkDeadWhite);
    QCOMPARE(OwnDeadMarkKind(RoomRoles::White), BoardNumbers::kMarkDeadBlack);
    QCOMPARE(DeadMarkKindOf("B"), BoardNumbers::kMarkDeadBlack);
    QCOMPARE(DeadMarkKindOf("W"), BoardNumbers::kMarkDeadWhite);
}

void TestCountResult::pointsOfMessagesAndMarks()
{
    // A message's points are read where the message is read.
    const QList<RoomStone> points = RoomMessages::ReadPoints("|1|30|B|3|cd|zz|sa|", 5, 3);
    // Reading starts at field 5, counting the empty one before the first bar as 0. Three points
    // are announced, but "zz" lies off the board and is left out. In "cd" the column comes first,
    // giving 2 and 3.
    QCOMPARE(points.size(), 2);
    QCOMPARE(points[0].column, 2);
    QCOMPARE(points[0].row, 3);
    QCOMPARE(points[1].column, 18);
    QCOMPARE(points[1].row, 0);
    // The announced count comes with the message and may be far too large or negative. Reading
    // stops at the last field in the first case and yields nothing in the second.
    QCOMPARE(RoomMessages::ReadPoints("|1|30|B|999999|cd|", 5, 999999).size(), 1);
    QCOMPARE(RoomMessages::ReadPoints("|1|30|B|-4|cd|", 5, -4).size(), 0);
    // The lone "s" is not a full pair of letters and is dropped without losing the point before
    // it.
    const QList<RoomStone> marks = PointsOfMarks("|ab|s");
    QCOMPARE(marks.size(), 1);
    QCOMPARE(marks[0].row, 1);
    QCOMPARE(MarkLetters("|ab|cd"), QString("abcd"));
}

// The two sources number the sides in opposite ways: 1 is black from the server but white from the
// engine. Passing the wrong flag would swap both areas on the board. Zero and unknown characters
// give no mark.
void TestCountResult::gridMarks_data()
{
    QTest::addColumn<QChar>("digit");
    QTest::addColumn<bool>("engine");
    QTest::addColumn<int>("mark");
    QTest::newRow("server black") << QChar('1') << false << BoardNumbers::kMarkBlackArea;
    QTest::newRow("server white") << QChar('2') << false << BoardNumbers::kMarkWhiteArea;
    QTest::newRow("server nobody") << QChar('0') << false << BoardNumbers::kMarkNone;
    QTest::newRow("engine white") << QChar('1') << true << BoardNumbers::kMarkWhiteArea;
    QTest::newRow("engine black") << QChar('2') << true << BoardNumbers::kMarkBlackArea;
    QTest::newRow("engine nobody") << QChar('0') << true << BoardNumbers::kMarkNone;
    QTest::newRow("junk") << QChar('x') << true << BoardNumbers::kMarkNone;
}

void TestCountResult::gridMarks()
{
    QFETCH(QChar, digit);
    QFETCH(bool, engine);
    QTEST(GridMark(digit, engine), "mark");
}

// Both limits are tested at their edge. A rated game needs more than 20 moves and any result will
// do, even a draw; a class 3 game needs at least 100 moves and a win by white.
void TestCountResult::jumpChanceGame_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("moves");
    QTest::addColumn<int>("winner");
    QTest::addColumn<bool>("chance");
    QTest::newRow("rated, black won") << "00202" << 21 << 1 << true;
    QTest::newRow("rated, draw") << "00202" << 21 << 3 << true;
    QTest::newRow("rated, 20 moves") << "00202" << 20 << 2 << false;
    QTest::newRow("not rated") << "00200" << 80 << 2 << false;
    QTest::newRow("class 3, black won") << "00302" << 150 << 1 << false;
    QTest::newRow("class 3, short") << "00302" << 99 << 2 << false;
    QTest::newRow("class 3, white won") << "00302" << 100 << 2 << true;
}

void TestCountResult::jumpChanceGame()
{
    QFETCH(QString, type);
    QFETCH(int, moves);
    QFETCH(int, winner);
    QTEST(JumpChanceGame(type, moves, winner), "chance");
}

// Supplies main(), which creates the application object before the test object. The .moc include
// below is needed because the Q_OBJECT class is declared in a .cpp file; without it the class's
// meta-object code would be missing at link time.
QTEST_MAIN(TestCountResult)
#include "tst_countresult.moc"
