/*
 * Checks what a room does with a Go engine: the moves, counts and estimates it sends, and what
 * happens when the engine is late, overtaken or missing. Most tests describe a room in m_room,
 * start a TAR game, feed it moves through play(), and then look at the frames a local server
 * recorded, at signals or at the game's Board. The same moves, kept in m_played, go through
 * Replay() and BoardOf() to give the board to expect. One connection serves the whole run, so
 * init() notes how many frames exist and sent() looks past them. Engine answers arrive through the
 * event loop and are waited for.
 */
#include "../TestClientState.h"
#include "EngineTestSupport.h"
#include "TestServer.h"
#include "engine/EngineHolder.h"
#include "engine/EstimateScore.h"
#include "engine/GtpClient.h"
#include "engine/TAR.h"
#include "model/BoardPosition.h"
#include "net/FrameWriter.h"
#include "net/TComm.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <cerrno>
#include <csignal>

namespace {

// Base options for the tests. The caller gets its own copy and may set another timeout or program
// in it; the fixed seed asks the engine for the same choices on each run.
EngineOptions TestOptions()
{
    EngineOptions options;
    options.Program = kGnuGo;
    options.Seed = 1;
    // Early positions have no exact count worth waiting for.
    options.ExactAreaTimeoutMs = 1000;
    return options;
}

// Waits until the spy holds count signals. One wait() ends at the next emission, so the limit
// kWait applies to each missing signal and not to the sum. Signals that came before the call count
// too, and then it returns true at once.
bool WaitFor(QSignalSpy& spy, int count)
{
    while (spy.size() < count && spy.wait(kWait)) {
    }
    return spy.size() >= count;
}

// Plays the moves on the client's own board model, which takes captured stones off without asking
// the engine, so the result can be held against the engine's board. Numbers start at 1, and a
// point off the board is a pass.
BoardPosition Replay(const QList<TSgfMove>& moves)
{
    BoardPosition position;
    for (int i = 0; i < moves.size(); ++i) {
        const Stone colour = moves[i].Colour == kSgfBlack ? Stone::Black : Stone::White;
        const Point p{moves[i].Row, moves[i].Column};
        if (OnBoard(p))
            position.Place(p, colour, i + 1);
        else
            position.Pass(colour, i + 1);
    }
    return position;
}

// Puts a position into the engine's layout so that the two compare with ==. The indices swap: At()
// takes the row first, the engine board the column, so a black stone at row 3, column 15 lands in
// board[15][3].
EngineBoard BoardOf(const BoardPosition& position)
{
    EngineBoard board{};
    for (int row = 0; row < kBoardSize; ++row) {
        for (int column = 0; column < kBoardSize; ++column) {
            const Stone s = position.At({row, column});
            board[column][row] = s == Stone::Black ? kEngineBlack : (s == Stone::White ? 1 : 0);
        }
    }
    return board;
}

TSgfMove Move(int colour, int row, int column)
{
    TSgfMove m;
    m.Colour = colour;
    m.Row = row;
    m.Column = column;
    return m;
}

// Reads an estimate's digits back into a grid in the same order, '2' becoming 2. A string shorter
// than the board leaves the remaining points at 0, which is neutral.
AreaGrid GridOf(const QString& digits)
{
    AreaGrid area{};
    for (int i = 0; i < kBoardPoints && i < digits.size(); ++i)
        area[i] = quint8(digits[i].unicode() - u'0');
    return area;
}

} // namespace

class TestEngine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void vertices_data();
    void vertices();
    void areaCount();
    void deadStoneMarks_data();
    void deadStoneMarks();
    void estimateTotals_data();
    void estimateTotals();

    void engineMoveGoesOut_data();
    void engineMoveGoesOut();
    void engineStonesFollowTheGame();
    void overtakenMoveIsDropped_data();
    void overtakenMoveIsDropped();
    void engineAtTheEndPasses();
    void estimateAgreesWithFinalScore_data();
    void estimateAgreesWithFinalScore();
    void influenceWhenExactCountIsLate();
    void roomCountAnswersFromTheEstimateInTime();
    void estimateOwnerGoneEndsEngine();
    void missingEngineFailsOnce();

private:
    TestClientState m_state;
    // New frames of a minor since the test began.
    QList<RecordedFrame> sent(int minor) const;
    void play(TAR& game, int row, int column, int colour);

    TestServer m_server;
    TComm m_comm;
    // The room as the games see it. They read it through a callback, so a test changes the turn or
    // the clocks by writing here, even after the game was built.
    EngineRoomRecord m_room;
    // Frames the server already held when the test began. waitForFrames() is given totals, so a
    // test's first frame is number m_framesBefore + 1.
    int m_framesBefore = 0;
    QList<TSgfMove> m_played;
};

// Opens the one connection and points the shared frame writer at it, so that what the games send
// ends up in the recording server.
void TestEngine::initTestCase()
{
    QVERIFY(m_server.listen());
    QVERIFY(m_server.connectClient(m_comm));
    MainFrameWriter().attach(&m_comm);
    m_state.MyInfo.AiLevel = QStringLiteral("1");
}

void TestEngine::cleanupTestCase()
{
    // The writer is shared and would keep pointing at m_comm after this object is gone, so it lets
    // go before the connection is closed.
    MainFrameWriter().attach(nullptr);
    m_comm.Disconnect();
}

// Qt Test calls this before each data row as well. Assigning {} clears the role, turn and clocks
// of the test before. The expected texts rest on the values set here: "|3|15|" on channel and
// room, -90 on three periods of 30 seconds.
void TestEngine::init()
{
    m_room = {};
    m_room.Channel = 3;
    m_room.Kind = 2;
    m_room.RoomNo = 15;
    m_room.ByoSeconds = 30;
    m_played.clear();
    m_framesBefore = int(m_server.frames().size());
}

QList<RecordedFrame> TestEngine::sent(int minor) const
{
    QList<RecordedFrame> frames;
    for (qsizetype i = m_framesBefore; i < m_server.frames().size(); ++i) {
        if (m_server.frames()[i].url.Minor == minor)
            frames.append(m_server.frames()[i]);
    }
    return frames;
}

// Gives the game one move and passes the turn. The move is appended first because the list's new
// size is its number. ToMove is 1 for black and 2 for white, which are not the SGF colour values.
void TestEngine::play(TAR& game, int row, int column, int colour)
{
    m_played.append(Move(colour, row, column));
    game.PlaceStone(row, column, int(m_played.size()), colour);
    m_room.ToMove = colour == kSgfBlack ? 2 : 1;
}

void TestEngine::vertices_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("vertex");

    QTest::newRow("top left") << 0 << 0 << "A19";
    QTest::newRow("bottom right") << 18 << 18 << "T1";
    // GTP letters leave out I, so column 8 is J, and its rows count up from the bottom: row 9
    // gives 19 - 9 = 10.
    QTest::newRow("column after H skips I") << 9 << 8 << "J10";
    QTest::newRow("star point") << 3 << 15 << "Q16";
    QTest::newRow("pass") << kEnginePassByte << kEnginePassByte << "pass";
}

void TestEngine::vertices()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, vertex);

    // The column goes first here, the reverse of the order in the data rows.
    const EngineMove move = MakeEngineMove(column, row);
    QCOMPARE(GtpVertex(move), vertex);
    QCOMPARE(ParseGtpVertex(vertex), std::optional<EngineMove>(move));
    QCOMPARE(ParseGtpVertex(vertex.toLower()), std::optional<EngineMove>(move));
    QCOMPARE(ParseGtpVertex(QStringLiteral("resign")), std::optional<EngineMove>(kEnginePass));
    QCOMPARE(ParseGtpVertex(QStringLiteral("I5")), std::nullopt);
    QCOMPARE(ParseGtpVertex(QStringLiteral("A20")), std::nullopt);
}

// Counts a hand-made area, where the grid index is column * 19 + row. A dead stone is worth two,
// its point and the prisoner, an empty point one, and the owner's living stone nothing. White gets
// 2 + 1 + 0 = 3 from three points, black 2 + 1 = 3 from two.
void TestEngine::areaCount()
{
    EngineBoard board{};
    AreaGrid area{};
    // White's area: a dead black stone at column 0 row 1, an empty point at
    // column 0 row 2 and a living white stone at column 0 row 0.
    board[0][0] = kEngineWhite;
    board[0][1] = kEngineBlack;
    area[0] = area[1] = area[2] = kEngineWhite;
    // Black's area: a dead white stone at column 18 row 18 and an empty point.
    board[18][18] = kEngineWhite;
    area[18 * 19 + 18] = area[18 * 19 + 17] = kEngineBlack;
    // A neutral point with a stone and one without.
    board[5][5] = kEngineBlack;

    const AreaCount count = CountArea(area, board);
    QCOMPARE(count.White, 3);
    QCOMPARE(count.Black, 3);
    QCOMPARE(count.Digits.size(), kBoardPoints);
    QCOMPARE(count.Digits.left(4), QStringLiteral("1110"));
    QCOMPARE(count.Digits.right(2), QStringLiteral("22"));
    // Five points have an owner. The black stone at column 5 row 5 still gives a 0, because a
    // digit names the owner of the point and not the stone on it.
    QCOMPARE(count.Digits.count(QLatin1Char('0')), kBoardPoints - 5);
}

void TestEngine::deadStoneMarks_data()
{
    QTest::addColumn<int>("engineColour");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<bool>("accepted");

    // Engine stones at "aa" and "ab" (column a, rows a and b) in the
    // opponent's area; its stone at "cc" in its own.
    QTest::newRow("no marks") << kEngineWhite << "" << true;
    QTest::newRow("the dead stones") << kEngineWhite << "aaab" << true;
    QTest::newRow("one living stone among them") << kEngineWhite << "aaabcc" << false;
    QTest::newRow("an empty point") << kEngineWhite << "aaad" << false;
    QTest::newRow("the opponent's own stone") << kEngineWhite << "dd" << false;
    QTest::newRow("odd length") << kEngineWhite << "aaa" << false;
    // The z has no index, so the a before it stays in force and "zb" is read as "ab", the second
    // dead stone.
    QTest::newRow("letter off the table keeps the previous index")
        << kEngineWhite << "aazb" << true;
    // With the engine on the other side, the black stone at "dd" is its own and lies in white's
    // area, so the mark refused above is accepted.
    QTest::newRow("engine playing black") << kEngineBlack << "dd" << true;
}

// A mark holds only for a stone of the engine's colour that lies in the other side's area, and one
// bad mark refuses the whole string.
void TestEngine::deadStoneMarks()
{
    QFETCH(int, engineColour);
    QFETCH(QString, marks);
    QFETCH(bool, accepted);

    EngineBoard board{};
    AreaGrid area{};
    board[0][0] = board[0][1] = kEngineWhite;
    area[0] = area[1] = kEngineBlack;
    board[2][2] = kEngineWhite;
    area[2 * 19 + 2] = kEngineWhite;
    board[3][3] = kEngineBlack;
    area[3 * 19 + 3] = kEngineWhite;
    area[3] = kEngineBlack; // "ad": empty, black's
    QCOMPARE(DeadStonesInArea(marks, area, board, engineColour), accepted);
}

// A side's total is its score plus the stones taken from the other side, and white adds komi. With
// 3 black and 5 white stones taken, black has 40 + 5 = 45 and white 40 + 3 + 6.5 = 49.5, a lead of
// -4.5. The bonus moves the lead only when komi is zero or blank.
void TestEngine::estimateTotals_data()
{
    QTest::addColumn<int>("whiteScore");
    QTest::addColumn<int>("blackScore");
    QTest::addColumn<int>("blackTaken");
    QTest::addColumn<int>("whiteTaken");
    QTest::addColumn<QString>("komi");
    QTest::addColumn<QString>("bonus");
    QTest::addColumn<double>("blackLead");

    QTest::newRow("komi, equal areas") << 40 << 40 << 0 << 0 << "6.5"
                                       << "0.0" << -6.5;
    QTest::newRow("prisoners count") << 40 << 40 << 3 << 5 << "6.5"
                                     << "0.0" << -4.5;
    QTest::newRow("komi ignores a bonus") << 40 << 40 << 0 << 0 << "6.5"
                                          << "5" << -6.5;
    QTest::newRow("no komi, bonus to white") << 40 << 40 << 0 << 0 << "0.0"
                                             << "-5" << -5.0;
    QTest::newRow("no komi, bonus to black") << 40 << 40 << 0 << 0 << "0.0"
                                             << "5" << 5.0;
    QTest::newRow("komi written 0.00 is none") << 40 << 40 << 0 << 0 << "0.00"
                                               << "-5" << -5.0;
    QTest::newRow("blank komi is none") << 40 << 40 << 0 << 0 << " "
                                        << "3.5" << 3.5;
    QTest::newRow("draw") << 40 << 45 << 5 << 0 << "0.0"
                          << "0.0" << 0.0;
}

void TestEngine::estimateTotals()
{
    QFETCH(int, whiteScore);
    QFETCH(int, blackScore);
    QFETCH(int, blackTaken);
    QFETCH(int, whiteTaken);
    QFETCH(QString, komi);
    QFETCH(QString, bonus);
    QFETCH(double, blackLead);

    // White's score comes first, then black's, then one owner digit for each of the 361 points.
    const QString body = QStringLiteral("|%1|%2|%3|")
                             .arg(whiteScore)
                             .arg(blackScore)
                             .arg(QString(kBoardPoints, QLatin1Char('0')));
    const std::optional<EstimateResult> result = ParseEstimateResult(body);
    QVERIFY(result);
    const EstimateTotals totals = EstimateTotalsOf(*result, blackTaken, whiteTaken, komi, bonus);
    QCOMPARE(totals.Black - totals.White, blackLead);
    // The same shape with three digits is refused, so a result accepted above covers the whole
    // board.
    QVERIFY(!ParseEstimateResult(QStringLiteral("|1|2|012|")));
}

// A clock in main time goes out as its seconds. With none left, the remaining periods go out as a
// negative sum: 3 periods of 30 seconds give -90.
void TestEngine::engineMoveGoesOut_data()
{
    QTest::addColumn<int>("seat");
    QTest::addColumn<int>("timeLeft");
    QTest::addColumn<int>("periods");
    QTest::addColumn<QString>("pattern");

    QTest::newRow("black in main time")
        << 1 << 600 << 3 << R"(^\|3\|15\|B\[[a-s]{2}\]\|BL\[600\]\|$)";
    QTest::newRow("black in byo-yomi") << 1 << 0 << 3 << R"(^\|3\|15\|B\[[a-s]{2}\]\|BL\[-90\]\|$)";
    QTest::newRow("white in main time")
        << 2 << 300 << 1 << R"(^\|3\|15\|W\[[a-s]{2}\]\|WL\[300\]\|$)";
}

void TestEngine::engineMoveGoesOut()
{
    REQUIRE_ENGINE();
    QFETCH(int, seat);
    QFETCH(int, timeLeft);
    QFETCH(int, periods);
    QFETCH(QString, pattern);

    m_room.OwnRole = seat;
    m_room.ToMove = 1;
    m_room.BlackTimeLeft = m_room.WhiteTimeLeft = timeLeft;
    m_room.BlackPeriodsLeft = m_room.WhitePeriodsLeft = periods;
    TAR game(
        m_state, [this] { return m_room; }, TestOptions());
    game.StartEngine();
    QCOMPARE(game.EngineColor, seat == 1 ? kEngineBlack : kEngineWhite);
    // Black opens, so an engine with white needs a stone on the board first; play() then sets
    // ToMove to 2.
    if (seat == 2)
        play(game, 3, 3, kSgfBlack);
    const int countBefore = game.MoveCount;

    game.PlayEngineMove();
    QCOMPARE(sent(32).size(), 0); // the move comes later, from the event loop
    QVERIFY(m_server.waitForFrames(m_framesBefore + 1, kWait));
    const QList<RecordedFrame> moves = sent(32);
    QCOMPARE(moves.size(), 1);
    const QString body = QString::fromLatin1(moves[0].url.Body);
    QVERIFY2(QRegularExpression(pattern).match(body).hasMatch(), qPrintable(body));
    QCOMPARE(game.MoveCount, countBefore + 1);
    // In a body such as "|3|15|B[dd]|" characters 8 and 9 are the column and row letters. A longer
    // channel or room number in init() would shift them.
    const int column = body[8].unicode() - 'a';
    const int row = body[9].unicode() - 'a';
    QCOMPARE(game.Board[column][row], game.EngineColor);
}

// Captures by either side have to show on the engine's board, and the echo of the engine's own
// move must not disturb it.
void TestEngine::engineStonesFollowTheGame()
{
    REQUIRE_ENGINE();
    m_room.OwnRole = 2;
    m_room.ToMove = 1;
    m_room.WhiteTimeLeft = 600;
    TAR game(
        m_state, [this] { return m_room; }, TestOptions());
    QSignalSpy checked(&game, &TAR::DeadStonesChecked);
    game.StartEngine();

    // White's corner stone is taken; later black's two stones are taken.
    play(game, 0, 0, kSgfWhite);
    play(game, 0, 1, kSgfBlack);
    play(game, 10, 10, kSgfWhite);
    // This takes the corner stone at row 0, column 0. Further down, white's 17,0 takes black's
    // 18,0, and white's 17,2 fills the last liberty of 17,1.
    play(game, 1, 0, kSgfBlack);
    play(game, 18, 1, kSgfWhite);
    play(game, 18, 0, kSgfBlack);
    play(game, 17, 0, kSgfWhite);
    play(game, 17, 1, kSgfBlack);
    play(game, 16, 1, kSgfWhite);
    play(game, 15, 15, kSgfBlack);
    play(game, 17, 2, kSgfWhite);

    // The engine's own move, then its echo from the server.
    play(game, 3, 3, kSgfBlack);
    game.PlayEngineMove();
    QVERIFY(m_server.waitForFrames(m_framesBefore + 1, kWait));
    // Without a move frame value(0) gives an empty record, so the next check fails with a message
    // instead of indexing past the end.
    const QByteArray body = sent(32).value(0).url.Body;
    QVERIFY2(body.startsWith("|3|15|W["), body.constData());
    const int column = body[8] - 'a';
    const int row = body[9] - 'a';
    play(game, row, column, kSgfWhite);
    play(game, 4, 4, kSgfBlack);

    game.CheckDeadStones(QStringLiteral("aab"));
    QCOMPARE(checked.size(), 1); // odd marks are refused without asking the engine
    QCOMPARE(checked[0][0].toBool(), false);
    // Having no marks is accepted, but the answer comes later. Waiting for it also lets Board
    // catch up with the stones before it is compared.
    game.CheckDeadStones(QString());
    QVERIFY(WaitFor(checked, 2));
    QCOMPARE(checked[1][0].toBool(), true);

    const BoardPosition position = Replay(m_played);
    QCOMPARE(position.At({0, 0}), Stone::Empty);
    QCOMPARE(position.At({18, 0}), Stone::Empty);
    QCOMPARE(position.At({17, 1}), Stone::Empty);
    QVERIFY(game.Board == BoardOf(position));
    // The engine's move counts once when it is played and again with its echo, so the 14 moves in
    // the list give a count of 15.
    QCOMPARE(game.MoveCount, int(m_played.size()) + 1);
}

void TestEngine::overtakenMoveIsDropped_data()
{
    QTest::addColumn<QString>("overtaken");
    QTest::newRow("pause") << "pause";
    QTest::newRow("undo restarts the engine") << "undo";
    QTest::newRow("not the engine's turn any more") << "turn";
}

// Asks for a move and makes the request stale straight away. The test does not go back to the
// event loop in between, so the answer finds the pause, the restart or the changed turn already in
// place.
void TestEngine::overtakenMoveIsDropped()
{
    REQUIRE_ENGINE();
    QFETCH(QString, overtaken);

    m_room.OwnRole = 1;
    m_room.ToMove = 1;
    m_room.BlackTimeLeft = 600;
    TAR game(
        m_state, [this] { return m_room; }, TestOptions());
    game.StartEngine();
    play(game, 3, 3, kSgfBlack);
    play(game, 15, 15, kSgfWhite);
    const int countBefore = game.MoveCount;
    const EngineBoard boardBefore = BoardOf(Replay(m_played));
    // Board follows the engine's answers. Without this wait a stone still on its way could be
    // confused with the move that should be dropped.
    QTRY_VERIFY_WITH_TIMEOUT(game.Board == boardBefore, kWait);

    game.PlayEngineMove();
    if (overtaken == QLatin1String("pause")) {
        game.SetPaused(true);
        game.PlayEngineMove(); // does nothing while paused
    } else if (overtaken == QLatin1String("undo")) {
        game.StartEngine();
        game.MoveCount = 0;
        m_played.removeLast();
        const QList<TSgfMove> kept = m_played;
        // play() appends to m_played. Without the copy and the clearing, the numbers would run on
        // from the old game and the loop would walk a list that grows under it.
        m_played.clear();
        for (const TSgfMove& m : kept)
            play(game, m.Row, m.Column, m.Colour);
        // The replay ends with black's stone and so leaves white to move. Giving the turn back to
        // black means that the turn cannot be what drops the move; the restart has to do it.
        m_room.ToMove = 1;
    } else {
        m_room.ToMove = 2;
    }
    // The count is answered after the overtaken move would have been.
    game.SendAreaCount();
    QVERIFY(m_server.waitForFrames(m_framesBefore + 1, kWait));
    // The wait above ends with the first frame, so a stale move that follows the count gets time
    // to show up.
    QTest::qWait(100);
    QCOMPARE(sent(88).size(), 1);
    QCOMPARE(sent(32).size(), 0);
    const QString count = QString::fromLatin1(sent(88)[0].url.Body);
    QVERIFY2(QRegularExpression(QStringLiteral(R"(^\|3\|15\|\d+\|\d+\|[012]{361}\|$)"))
                 .match(count)
                 .hasMatch(),
             qPrintable(count));
    // The undo leaves a shorter game, so its count and board are not those from before.
    if (overtaken != QLatin1String("undo")) {
        QCOMPARE(game.MoveCount, countBefore);
        QVERIFY(game.Board == boardBefore);
    }

    if (overtaken == QLatin1String("pause")) {
        game.SetPaused(false);
        game.PlayEngineMove();
        // The area count was the first frame, so the total to wait for is two. A single move frame
        // then shows that neither earlier request left a second move behind.
        QVERIFY(m_server.waitForFrames(m_framesBefore + 2, kWait));
        QCOMPARE(sent(32).size(), 1);
    }
}

// The record's last move is black's, which makes it white's turn with the game played out, and the
// engine is expected to pass.
void TestEngine::engineAtTheEndPasses()
{
    REQUIRE_ENGINE();
    REQUIRE_RECORDS();
    const QList<TSgfMove> moves = RecordMoves(QStringLiteral("gnugo-wing-yuhiko-gnugo.sgf"));
    QVERIFY(!moves.isEmpty());
    QCOMPARE(moves.last().Colour, kSgfBlack);

    m_room.OwnRole = 2;
    m_room.ToMove = 2;
    m_room.WhiteTimeLeft = 100;
    TAR game(
        m_state, [this] { return m_room; }, TestOptions());
    game.StartEngine();
    for (const TSgfMove& m : moves)
        play(game, m.Row, m.Column, m.Colour);
    const EngineBoard board = BoardOf(Replay(m_played));

    game.PlayEngineMove();
    QVERIFY(m_server.waitForFrames(m_framesBefore + 1, kWait));
    // A pass travels as "tt": t is index 19, one past the last board letter s.
    QCOMPARE(QString::fromLatin1(sent(32).value(0).url.Body),
             QStringLiteral("|3|15|W[tt]|WL[100]|"));
    play(game, kSgfPass, kSgfPass, kSgfWhite);
    QSignalSpy checked(&game, &TAR::DeadStonesChecked);
    game.CheckDeadStones(QString());
    // The board is read only after this answer from the engine; the pass must not have changed a
    // stone.
    QVERIFY(WaitFor(checked, 1));
    QVERIFY(game.Board == board);
}

void TestEngine::estimateAgreesWithFinalScore_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("handicap two, komi 0.5") << "gnugo-wing-yuhiko-gnugo.sgf";
    QTest::newRow("even game, komi 6.5") << "gnugo-kisei28_g7.sgf";
}

// Holds the estimate against the score GNU Go gives the same record. Owner digits, prisoners and
// komi all enter the total, so a mistake in one of them shows as a different lead.
void TestEngine::estimateAgreesWithFinalScore()
{
    REQUIRE_ENGINE();
    REQUIRE_RECORDS();
    QFETCH(QString, file);

    TGameRecord header;
    const QList<TSgfMove> moves = RecordMoves(file, &header);
    QVERIFY(!moves.isEmpty());

    // GNU Go's own score of the record, loaded whole.
    const std::optional<double> blackLead = GnuGoBlackLead(file);
    QVERIFY(blackLead);

    QObject window;
    EngineOptions options = TestOptions();
    // The exact count gets the full waiting time, because an answer from influence could differ
    // from the final score.
    options.ExactAreaTimeoutMs = kWait;
    TAR* estimate = TAR::AnalyseMoves(m_state, moves, &window, options);
    // The estimate deletes itself after its answer. This pointer turns null then, where a plain
    // one would dangle.
    QPointer<TAR> alive(estimate);
    QSignalSpy ready(estimate, &TAR::AnalysisReady);
    QVERIFY(WaitFor(ready, 1));
    const std::optional<EstimateResult> result = ParseEstimateResult(ready[0][0].toString());
    QVERIFY(result);
    QCOMPARE(result->Digits.size(), kBoardPoints);
    QVERIFY(QRegularExpression(QStringLiteral("^[012]+$")).match(result->Digits).hasMatch());
    QTRY_VERIFY(!alive); // the estimate's engine ends with its answer

    // The estimate's digits agree with its own scores.
    const BoardPosition position = Replay(moves);
    const AreaCount recount = CountArea(GridOf(result->Digits), BoardOf(position));
    QCOMPARE(recount.White, result->WhiteScore);
    QCOMPARE(recount.Black, result->BlackScore);

    // The estimate's text carries neither prisoners nor komi, so they come from the replay and
    // from the record's header.
    const EstimateTotals totals =
        EstimateTotalsOf(*result, position.StonesTaken(Stone::Black),
                         position.StonesTaken(Stone::White), header.Komi, QStringLiteral("0.0"));
    QCOMPARE(totals.Black - totals.White, *blackLead);
}

// Drives QuibEngine directly to reach its fallback: once the exact count overruns 200 ms, the grid
// is marked as not exact and another process holds the game.
void TestEngine::influenceWhenExactCountIsLate()
{
    REQUIRE_ENGINE();
    REQUIRE_RECORDS();
    // A game left in the middle: the exact count takes GNU Go many seconds.
    const QList<TSgfMove> moves = RecordMoves(QStringLiteral("katrain-ogs.sgf"));
    QVERIFY(moves.size() > 50);

    EngineOptions options = TestOptions();
    options.ExactAreaTimeoutMs = 200;
    QuibEngine engine(options);
    QSignalSpy ready(&engine, &QuibEngine::Ready);
    engine.QE_CreateEngine();
    engine.QE_Initialize(kEngineBlack, 0);
    for (const TSgfMove& m : moves) {
        const bool pass = m.Row == kSgfPass || m.Column == kSgfPass;
        engine.QE_PlaceStone(pass ? kEnginePass : MakeEngineMove(m.Column, m.Row),
                             m.Colour == kSgfBlack ? kEngineBlack : kEngineWhite);
    }
    QTRY_VERIFY_WITH_TIMEOUT(engine.ProcessId() > 0, kWait);
    const qint64 first = engine.ProcessId();
    std::optional<AreaGrid> area;
    // Starts as true so that the check below fails unless the callback clears it.
    bool exact = true;
    engine.QE_AreaGridRead([&](const AreaGrid& grid, bool isExact) {
        area = grid;
        exact = isExact;
    });
    QTRY_VERIFY_WITH_TIMEOUT(area.has_value(), kWait);
    // Ready came once, for the first process; the replacement is not announced by a second signal.
    QCOMPARE(ready.size(), 1);
    QVERIFY(!exact);

    // A fresh engine took over the position: the last stone's point is taken.
    QVERIFY(engine.ProcessId() != first);
    std::optional<bool> accepted;
    const TSgfMove& last = moves.last();
    engine.QE_PlaceStone(MakeEngineMove(last.Column, last.Row), kEngineBlack,
                         [&accepted](bool ok, const QList<EngineMove>&) { accepted = ok; });
    QTRY_VERIFY_WITH_TIMEOUT(accepted.has_value(), kWait);
    QVERIFY(!*accepted);
    int owned = 0;
    // Owners run from 0 to 2, and one owned point is enough to show that the grid is not blank.
    for (quint8 owner : *area) {
        QVERIFY(owner <= 2);
        owned += owner ? 1 : 0;
    }
    QVERIFY(owned > 0);
}

void TestEngine::roomCountAnswersFromTheEstimateInTime()
{
    // An engine that never tells its dead stones; the estimate window may wait for
    // them a long time, the room's count answers from the estimate after its own wait.
    EngineOptions options = TestOptions();
    options.Program = QStringLiteral(QUIB_SOURCE_DIR "/tests/game/SlowCountEngine.sh");
    // This is ten times as long as the test waits, so an answer within kWait has to come from the
    // 300 ms count limit.
    options.ExactAreaTimeoutMs = 10 * kWait;
    options.CountTimeoutMs = 300;
    TAR game(
        m_state, [this] { return m_room; }, options);
    game.StartEngine();
    play(game, 3, 3, kSgfBlack);
    game.SendAreaCount();
    QTRY_COMPARE_WITH_TIMEOUT(sent(88).size(), 1, kWait);
    const QString count = QString::fromLatin1(sent(88)[0].url.Body);
    QVERIFY2(QRegularExpression(QStringLiteral(R"(^\|3\|15\|\d+\|\d+\|[012]{361}\|$)"))
                 .match(count)
                 .hasMatch(),
             qPrintable(count));
}

// An estimate ends with the object it was made for. The unfinished game keeps the engine counting,
// so the window can go before the answer.
void TestEngine::estimateOwnerGoneEndsEngine()
{
    REQUIRE_ENGINE();
    REQUIRE_RECORDS();
    const QList<TSgfMove> moves = RecordMoves(QStringLiteral("katrain-ogs.sgf"));
    auto* window = new QObject;
    TAR* estimate = TAR::AnalyseMoves(m_state, moves, window, TestOptions());
    QPointer<TAR> alive(estimate);
    int answers = 0;
    connect(estimate, &TAR::AnalysisReady, this, [&answers] { ++answers; });
    QTRY_VERIFY_WITH_TIMEOUT(estimate->Engine()->ProcessId() > 0, kWait);
    const qint64 pid = estimate->Engine()->ProcessId();

    delete window;
    // No event loop ran since the delete, so the estimate went together with the window and not by
    // a deferred deletion.
    QVERIFY(!alive);
    // Signal 0 sends nothing and only asks whether the process exists. ESRCH means that it has
    // ended and was reaped, since a zombie would still be found. Clearing errno keeps an older
    // value from passing the check.
    errno = 0;
    QCOMPARE(::kill(pid_t(pid), 0), -1);
    QCOMPARE(errno, ESRCH);
    QTest::qWait(200);
    QCOMPARE(answers, 0);
}

// The failure is reported once, however many calls and restarts follow, and no move or count frame
// goes out.
void TestEngine::missingEngineFailsOnce()
{
    EngineOptions options;
    options.Program = QStringLiteral("/nonexistent/games/gnugo");
    m_room.OwnRole = 1;
    m_room.ToMove = 1;
    TAR game(
        m_state, [this] { return m_room; }, options);
    QSignalSpy failed(&game, &TAR::EngineFailed);
    game.StartEngine();
    play(game, 3, 3, kSgfBlack);
    game.PlayEngineMove();
    game.SendAreaCount();
    // wait() looks for an emission after it is called, so the failure must come from the event
    // loop and not from inside StartEngine().
    QVERIFY(failed.wait(kWait));
    // The room goes on: an undo restarts the engine, which is missing still.
    game.StartEngine();
    game.PlayEngineMove();
    QTest::qWait(200);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(sent(32).size() + sent(88).size(), 0);

    // The holder makes a game even though its engine cannot start. The room still has seat 1, so
    // the engine's colour is black.
    EngineHolder holder;
    holder.Create(
        m_state, [this] { return m_room; }, options);
    QVERIFY(holder.Current());
    QCOMPARE(holder.Current()->MoveCount, 0);
    QCOMPARE(holder.Current()->EngineColor, kEngineBlack);
    holder.Free();
    QVERIFY(!holder.Current());

    // An estimate without an engine answers nothing and ends itself.
    QObject window;
    QPointer<TAR> estimate = TAR::AnalyseMoves(m_state, {Move(kSgfBlack, 3, 3)}, &window, options);
    QSignalSpy ready(estimate.data(), &TAR::AnalysisReady);
    QTRY_VERIFY(!estimate);
    QCOMPARE(ready.size(), 0);
}

// The class is declared in a source file, so its moc output is included at the end; without it the
// meta-object symbols would be missing at link time.
QTEST_MAIN(TestEngine)
#include "tst_engine.moc"
