/*
 * Feeds server frames to a RoomGame without any window and checks what comes out: record, board,
 * clocks, signals and sent messages. Each test builds its own time source, recording sender and
 * game, takes the room to a known point and then reads the state. Some replay the first part of a
 * whole game and add hand-written frames, others use hand-written frames alone. Signal spies that
 * should count only the later frames are attached after that first part.
 */
#include "../TestClientState.h"
#include "FakeTicker.h"
#include "WholeGameFrames.h"
#include "model/CountResult.h"
#include "model/GameSender.h"
#include "model/RoomGame.h"
#include "session/ClientState.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

// What the game sent, one line a message.
class RecordingSender : public GameSender
{
public:
    // Joins the two arguments with a space, so a click by White can be checked as "move W[pp]
    // WL[1793]".
    void SendMove(const QString& move, const QString& time) override
    {
        sent << "move " + move + " " + time;
    }
    void SendRemainingTime(const QString& time) override { sent << "time " + time; }
    void SendTimeLoss(int side) override { sent << QStringLiteral("loss %1").arg(side); }
    void SendCountMarks(const QString& tail) override { sent << "marks " + tail; }
    // One list for all kinds of message, so a comparison also checks their order and that nothing
    // else was sent.
    QStringList sent;
};

// The game's moves as the whole-game test plays them, the undone pair left out.
const QStringList kMoves = QString("dd pp pd dp fc nq cf qn jd jp dj pj qq ee pq ef fe qp ff rq eg "
                                   "pr de or tt tt")
                               .split(' ');

// Reads the moves back from the record's text instead of its fields, so the text itself is tested.
// ";B[dd]" yields "dd"; the colour is dropped, and a pass written as "tt" counts as a move.
QStringList RecordMoves(const RoomRecord& room)
{
    static const QRegularExpression move(QStringLiteral(";[BW]\\[([a-t]{2})\\]"));
    QStringList moves;
    for (auto it = move.globalMatch(CountResult::RecordText(room)); it.hasNext();)
        moves << it.next().captured(1);
    return moves;
}

// Builds the position by playing the moves on an empty board, apart from the game under test.
// Black starts and the colours alternate, so a list with a move left out would give the later
// stones the wrong colour.
BoardPosition Expected(const QStringList& moves)
{
    BoardPosition p;
    Stone colour = Stone::Black;
    int n = 0;
    for (const QString& m : moves) {
        // A pass uses up a move number and a turn just as a stone does. For a stone the second
        // letter is the row and the first the column, counted from a: "pd" becomes {3, 15}.
        if (m == "tt")
            p.Pass(colour, ++n);
        else
            p.Place({m[1].unicode() - 'a', m[0].unicode() - 'a'}, colour, ++n);
        colour = Opponent(colour);
    }
    return p;
}

// Lists the indexes of the points that differ. Equal positions give an empty string, and a failed
// comparison prints where the boards part.
QString Differences(const BoardPosition& shown, const BoardPosition& expected)
{
    QStringList out;
    for (int i = 0; i < kBoardPoints; ++i)
        if (shown.At(PointFromIndex(i)) != expected.At(PointFromIndex(i)))
            out << QString::number(i);
    return out.join(' ');
}

// Hall and room stay at 1 because the hand-written frames are addressed to |1|1|. Only the own id
// varies, and with it the role the game finds for itself.
RoomGame::Setup SetupOf(const QString& ownId)
{
    RoomGame::Setup s;
    s.hall = 1;
    s.room = 1;
    s.kind = 2;
    s.ownId = ownId;
    return s;
}

// The body of a move frame, code 32: the first place takes the move number, the second the stone,
// such as B[pd]. The time is the same in every frame made from it.
const QString kMove = QStringLiteral("|1|1|%1|%2|BL[1700]|");

// An entry announcement (code 8) of room 1 in hall 1: state and role as the server writes them.
QString EntryFrame(const QString& id, int role, int state)
{
    // Each arg() fills the lowest place still open, so state goes in before role although the
    // parameters come the other way round. EntryFrame("park", 2, 4) ends in "|4|2||title|". The
    // tab divides the code from the body.
    return QStringLiteral("8\t|1|1|%1|%1n||20||2|||KR||||%2|%3||title|")
        .arg(id)
        .arg(state)
        .arg(role);
}

} // namespace

class TestRoomGame : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before every test and every data row, so flags set by one run do not
    // reach the next through the shared state.
    void init() { m_state.ResetFlags(); }
    void replaysTheWholeGame_data();
    void replaysTheWholeGame();
    void otherRoomsAndLeftGamesTouchNothing();
    void undoTakesBackCapturesOnTheOneBoard();
    void refusedFiguresClearTheMarks();
    void ownMoveCarriesTheOwnClock();
    void joinAsksForEachStep_data();
    void joinAsksForEachStep();
    void reviewReportsEachStep();
    void startsTheGameBeforeTheDisplayFollows();

private:
    TestClientState m_state;
};

void TestRoomGame::replaysTheWholeGame_data()
{
    // This names the player whose frames are replayed, while ownId is the member the game belongs
    // to. They differ in the watching row, which gives kim's frames to park.
    QTest::addColumn<QString>("frames");
    QTest::addColumn<QString>("ownId");
    QTest::addColumn<int>("ownRole");
    QTest::newRow("black") << "kim"
                           << "kim" << 1;
    QTest::newRow("white") << "lee"
                           << "lee" << 2;
    // An observer follows the same frames as the players and ends the same way.
    QTest::newRow("watching") << "kim"
                              << "park" << 0;
}

// The frames of the whole-game test, into the game alone: the same record,
// result, clocks and position as the two room windows ended with.
void TestRoomGame::replaysTheWholeGame()
{
    QFETCH(QString, frames);
    QFETCH(QString, ownId);
    QFETCH(int, ownRole);
    const QList<Frame> all = Frames(frames);
    // Stops here with a plain message when the frames are not found; otherwise the checks below
    // would fail for no visible reason.
    QVERIFY2(all.size() > 50, "the frames of the whole game are missing");
    // Time source and sender are declared ahead of the game, so they are destroyed after it.
    FakeSource clock;
    RecordingSender sender;
    RoomGame game(SetupOf(ownId), clock, sender);
    QSignalSpy ended(&game, &RoomGame::ended);
    for (const Frame& f : all)
        game.Receive(f.code, f.body);

    const TCurRoomInfo& info = game.Info();
    QCOMPARE(info.OwnRole, ownRole);
    QCOMPARE(info.Black.Id, QString("kim"));
    QCOMPARE(info.White.Id, QString("lee"));
    QCOMPARE(info.Komi, QString("6.5"));
    QCOMPARE(info.RoomState, RoomStates::Over);
    // The result equals the komi, so the two sides come out level before it is added.
    QCOMPARE(info.Result, QString("RE[W+6.5]"));
    QCOMPARE(ended.size(), 1);
    // The 26 entries include the two closing passes, which count as moves.
    QCOMPARE(info.MoveNo, kMoves.size());
    QCOMPARE(RecordMoves(game.Record()), kMoves);
    QCOMPARE(info.Black.Captures, 0);
    QCOMPARE(info.White.Captures, 0);
    // A side has 13 moves in kMoves and one more in the undone pair, which makes 14 at four
    // seconds: 1800 - 56 = 1744. The undo gives no time back.
    QCOMPARE(info.Black.TimeLeft, 1800 - 14 * 4);
    QCOMPARE(info.White.TimeLeft, 1800 - 14 * 4);
    // The record was checked as text above; this checks the stones on the board, which could be
    // wrong while the record is right.
    QCOMPARE(Differences(game.Board().Position(), Expected(kMoves)), QString());
    QCOMPARE(game.Clock().Running(), 0);
    QVERIFY(game.CountFlags().TeachingRatingDue);
    // Following the frames sends nothing back, for the players as little as for the observer.
    QCOMPARE(sender.sent, QStringList());
}

void TestRoomGame::otherRoomsAndLeftGamesTouchNothing()
{
    FakeSource clock;
    RecordingSender sender;
    RoomGame game(SetupOf("kim"), clock, sender);
    // The first twelve frames end after the second move; the first eight, used in other tests, end
    // before the first.
    for (const Frame& f : Frames("kim").mid(0, 12))
        game.Receive(f.code, f.body);
    QCOMPARE(game.Info().MoveNo, 2);
    QSignalSpy changed(&game, &RoomGame::recordChanged);
    // Move 3 is the next one due, so only the address can keep it out. This frame differs in the
    // second number and the one below in the first, which shows that both are compared.
    game.Receive(32, kMove.arg(3).arg("B[pd]").replace("|1|1|", "|1|2|"));
    game.Receive(32, kMove.arg(3).arg("B[pd]").replace("|1|1|", "|2|1|"));
    QCOMPARE(game.Info().MoveNo, 2);
    // From here even frames with the right address must change nothing. The move would fill {3,
    // 15}, and the checks below find that point empty, the room still playing and no change
    // signalled.
    game.Leave();
    game.Receive(32, kMove.arg(3).arg("B[pd]"));
    game.Receive(42, "|1|1|1|");
    QCOMPARE(game.Info().MoveNo, 2);
    QCOMPARE(game.Info().RoomState, RoomStates::Playing);
    QCOMPARE(game.Board().Position().At({3, 15}), Stone::Empty);
    QCOMPARE(changed.size(), 0);
}

// Black captures a white stone; the undo takes it back with its prisoner, so
// record, captures and position agree again.
void TestRoomGame::undoTakesBackCapturesOnTheOneBoard()
{
    FakeSource clock;
    RecordingSender sender;
    RoomGame game(SetupOf("kim"), clock, sender);
    const QList<Frame> all = Frames("kim");
    for (const Frame& f : all.mid(0, 8))
        game.Receive(f.code, f.body);
    // The corner stone at {0, 0} has two neighbours, {0, 1} and {1, 0}. Black takes the first with
    // "ba" and the second with "ab", and the third move captures.
    const QStringList moves = {"B[ba]", "W[aa]", "B[ab]"};
    for (int i = 0; i < moves.size(); ++i)
        game.Receive(32, kMove.arg(i + 1).arg(moves[i]));
    QCOMPARE(game.Info().Black.Captures, 1);
    QCOMPARE(game.Board().Position().At({0, 0}), Stone::Empty);
    // Takes back one move, from three to two. The stone at {1, 0} goes, the white one returns to
    // the corner, the capture count falls to 0, and Black is to move with the clock running again.
    game.Receive(33, "|1|1|1|2|");
    QCOMPARE(game.Info().MoveNo, 2);
    QCOMPARE(game.Record().Moves.Count, 2);
    QCOMPARE(game.Info().Black.Captures, 0);
    QCOMPARE(game.Info().ToMove, 1);
    QCOMPARE(game.Board().Position().At({0, 0}), Stone::White);
    QCOMPARE(game.Board().Position().At({1, 0}), Stone::Empty);
    QCOMPARE(game.Clock().Running(), 1);
}

void TestRoomGame::refusedFiguresClearTheMarks()
{
    FakeSource clock;
    RecordingSender sender;
    RoomGame game(SetupOf("kim"), clock, sender);
    const QList<Frame> all = Frames("kim");
    for (const Frame& f : all) {
        // Stops ahead of the first frame with code 54, which leaves the room in the counting with
        // its marks still set.
        if (f.code == 54)
            break;
        game.Receive(f.code, f.body);
    }
    // Both dead pairs stand marked on the one board the windows show.
    QCOMPARE(game.Info().RoomState, RoomStates::Counting);
    // DeadAt gives the colour of the dead stone. {16, 16} is Black's move "qq" and {5, 4} White's
    // "ef", one stone out of each pair.
    QCOMPARE(game.Board().Marks().DeadAt({16, 16}), Stone::Black);
    QCOMPARE(game.Board().Marks().DeadAt({5, 4}), Stone::White);
    // The zero at the end is the refusal. It clears the marks and the note that dead stones were
    // received, but the room stays in the counting.
    game.Receive(55, "|1|1|0|");
    QCOMPARE(game.Info().RoomState, RoomStates::Counting);
    QCOMPARE(game.Board().Marks().DeadAt({16, 16}), Stone::Empty);
    QCOMPARE(game.Board().Marks().DeadAt({5, 4}), Stone::Empty);
    QVERIFY(!game.CountFlags().DeadStonesReceived);
}

// The own move carries the own clock's time, stopped at the click; an
// observer's click sends nothing.
void TestRoomGame::ownMoveCarriesTheOwnClock()
{
    FakeSource clock;
    RecordingSender sender;
    RoomGame game(SetupOf("lee"), clock, sender);
    for (const Frame& f : Frames("lee").mid(0, 8))
        game.Receive(f.code, f.body);
    QCOMPARE(game.Info().OwnRole, 2);
    QCOMPARE(game.Clock().Running(), 1);
    // The source counts milliseconds. These five seconds pass on Black's clock, so they must not
    // show in White's time later.
    clock.now += 5000;
    game.Receive(32, kMove.arg(1).arg("B[pd]"));
    QCOMPARE(game.Clock().Running(), 2);
    clock.now += 7000;
    // White has used only the seven seconds since Black's move: 1800 - 7 = 1793.
    game.PlayAt(15, 15);
    QCOMPARE(sender.sent, QStringList{"move W[pp] WL[1793]"});
    // The click stops the own clock without starting Black's, so at this point neither runs.
    QCOMPARE(game.Clock().Running(), 0);

    RecordingSender watching;
    // The same frames given to a member who is neither player, with a sender of its own so the
    // first game's message cannot mix in.
    RoomGame watched(SetupOf("park"), clock, watching);
    for (const Frame& f : Frames("lee").mid(0, 8))
        watched.Receive(f.code, f.body);
    watched.PlayAt(15, 15);
    QCOMPARE(watching.sent, QStringList());
}

void TestRoomGame::joinAsksForEachStep_data()
{
    QTest::addColumn<QString>("ownId");
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<QStringList>("asked");
    const QString header = "20\t|(;PB[kim::20:kim:]PW[lee::18:lee:]TM[600]OT[3:30])|500|";
    const QString list = "21\t|0B[dd]BL[55];|";
    const QString info = "22\t|1|1||N|";
    // Each answer brings the next request: the entry asks for the header, the header for the move
    // list, the list for the room info. The room info ends the chain.
    QTest::newRow("a player joins")
        << "kim" << QStringList{EntryFrame("kim", 3, 1), header, list, info}
        << QStringList{"header joining", "list joining", "room info"};
    // State 4 is the counting. The observer's game sends a marks message once the room info
    // arrives, while the player's in the next row sends nothing.
    QTest::newRow("an observer comes during the counting")
        << "park" << QStringList{EntryFrame("park", 2, 4), info}
        << QStringList{"header joining", "sent marks |5|0|"};
    QTest::newRow("a player comes during the counting")
        << "kim" << QStringList{EntryFrame("kim", 3, 4), info} << QStringList{"header joining"};
    QTest::newRow("a review in progress") << "park" << QStringList{EntryFrame("park", 2, 7), info}
                                          << QStringList{"header joining", "review state"};
    // The own entry asks for the header as part of the join. The opponent's entry asks only for
    // the move list, and without the joining mark.
    QTest::newRow("the opponent comes back")
        << "kim" << QStringList{EntryFrame("kim", 3, 1), EntryFrame("lee", 4, 1)}
        << QStringList{"header joining", "list"};
    QTest::newRow("a negotiation for the room")
        << "kim" << QStringList{"27\t|1|1|"} << QStringList{"header joining"};
    QTest::newRow("a continued game")
        << "kim" << QStringList{"28\t|1|1|"} << QStringList{"loaded", "header"};
    QTest::newRow("a loaded record")
        << "kim" << QStringList{"29\t|1|1|"} << QStringList{"loaded", "header"};
    QTest::newRow("the end of a review")
        << "kim" << QStringList{"68\t|1|1|"} << QStringList{"header"};
}

// The join asks for each next step as the room answers the last one; a
// restart asks for the header again outside the join.
void TestRoomGame::joinAsksForEachStep()
{
    QFETCH(QString, ownId);
    QFETCH(QStringList, frames);
    FakeSource clock;
    RecordingSender sender;
    RoomGame game(SetupOf(ownId), clock, sender);
    QStringList asked;
    // Makes a slot that notes its name and whether the request belongs to the join. The name is
    // captured by value because the inner lambda outlives the call that made it.
    const auto step = [&asked](const QString& name) {
        return [&asked, name](bool joining) { asked << name + (joining ? " joining" : ""); };
    };
    connect(&game, &RoomGame::headerWanted, this, step("header"));
    connect(&game, &RoomGame::moveListWanted, this, step("list"));
    connect(&game, &RoomGame::roomInfoWanted, this, [&asked] { asked << "room info"; });
    connect(&game, &RoomGame::reviewStateWanted, this, [&asked] { asked << "review state"; });
    connect(&game, &RoomGame::newGameLoaded, this, [&asked] { asked << "loaded"; });
    for (const QString& frame : frames) {
        // Cuts at the first tab: the number before it is the code, the rest the body.
        const qsizetype tab = frame.indexOf('\t');
        game.Receive(frame.left(tab).toInt(), frame.mid(tab + 1));
    }
    // Sent messages are added after all signals, so their place in the list does not tell when
    // they went out.
    for (const QString& sent : std::as_const(sender.sent))
        asked << "sent " + sent;
    QTEST(asked, "asked");
}

// The review's steps reach the game's board and are reported; a refused
// hand-over leaves the member directing; the end asks for the header again.
void TestRoomGame::reviewReportsEachStep()
{
    FakeSource clock;
    RecordingSender sender;
    RoomGame game(SetupOf("kim"), clock, sender);
    for (const Frame& f : Frames("kim").mid(0, 12))
        game.Receive(f.code, f.body);
    // Attached after the first frames, so the counts below start from zero with the review.
    QSignalSpy steps(&game, &RoomGame::reviewStepped);
    QSignalSpy handOvers(&game, &RoomGame::reviewHandOver);
    QSignalSpy header(&game, &RoomGame::headerWanted);

    game.Receive(60, "|1|1|1|lee|leen|KR|");
    QCOMPARE(game.Info().RoomState, RoomStates::Review);
    QCOMPARE(game.Review().HostId, QString("lee"));
    QCOMPARE(steps.size(), 1);
    // The spy keeps its own copy of each argument, so the board of this step can still be read
    // after later frames.
    QVERIFY(steps[0][0].value<ReviewBoard>().clear);

    game.Receive(65, "|1|1|3|W[aa]|");
    QCOMPARE(steps.size(), 2);
    QVERIFY(steps[1][0].value<ReviewBoard>().stoneSound);
    // The variation list's size is a std::size_t, and QCOMPARE wants the same type on both sides.
    QCOMPARE(game.Board().Marks().Variations().size(), std::size_t(1));

    // The zero marks the refusal. The host was lee since the review began; afterwards it is kim,
    // the own member, although the frame names lee.
    game.Receive(67, "|1|1|0|lee|leen|KR|");
    QCOMPARE(handOvers.size(), 1);
    QCOMPARE(handOvers[0][0].toInt(), 0);
    QCOMPARE(game.Review().HostId, QString("kim"));

    game.Receive(68, "|1|1|");
    QCOMPARE(game.Info().RoomState, RoomStates::Over);
    QCOMPARE(header.size(), 1);
    // False means outside the join, so the record is fetched afresh without starting the join's
    // chain.
    QCOMPARE(header[0][0].toBool(), false);
}

// The room's start (code 72) is the game's: the window's notice comes
// before the record's change that refreshes the display; the own marks of a
// board without any go as the two empty tails.
void TestRoomGame::startsTheGameBeforeTheDisplayFollows()
{
    FakeSource clock;
    RecordingSender sender;
    RoomGame game(SetupOf(QStringLiteral("kim")), clock, sender);
    QStringList order;
    connect(&game, &RoomGame::gameStarted, this, [&] { order << "started"; });
    connect(&game, &RoomGame::recordChanged, this, [&] { order << "changed"; });
    // Addressed to another room, so neither signal may come.
    game.Receive(72, QStringLiteral("|1|2|"));
    QCOMPARE(order, QStringList());
    game.Receive(72, QStringLiteral("|1|1|"));
    QCOMPARE(game.Info().RoomState, RoomStates::Playing);
    QCOMPARE(order, (QStringList{"started", "changed"}));
    // One call sends two messages, each with a zero for the marks it does not have.
    game.SendOwnCountMarks();
    QCOMPARE(sender.sent, (QStringList{"marks |2|0|", "marks |4|0|"}));
}

QTEST_GUILESS_MAIN(TestRoomGame)
#include "tst_roomgame.moc"
