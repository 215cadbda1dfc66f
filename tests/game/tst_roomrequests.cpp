/*
 * Tests the rules behind a game room's requests: limits on pause and cancel requests, the pause
 * countdown, taking back moves, choosing whom to renegotiate with, and the texts and sponsor pages
 * that go with them. Table tests come in pairs: a _data function fills rows, and the function of
 * the same name fetches one row, calls into RoomRequests and compares. The undo tests need more,
 * so Game joins a real GameBoard to a RoomRecord and keeps both in step, and PlomarcBoard hands
 * that board to TakeBackMoves. The request counts live in m_state, which init() resets before each
 * row.
 */
#include "../TestClientState.h"
#include "Catalogue.h"
#include "Sites.h"
#include "model/GameBoard.h"
#include "model/RoomRequests.h"
#include "session/ClientState.h"

#include <QTest>

using namespace RoomRequests;

namespace {

// Adapts a GameBoard to the UndoBoard interface that TakeBackMoves works on, passing the calls
// straight through, so an undo changes the real board. It holds only a reference, so the GameBoard
// must outlive it; undoTo() builds one on the stack for a single call.
class PlomarcBoard final : public UndoBoard
{
public:
    explicit PlomarcBoard(GameBoard& board) : board_(board) {}
    int LastStoneColour() const override { return board_.LastStoneColour(); }
    bool TakeBackLastStone() override { return board_.TakeBackLastStone(); }
    int CaptureFigure() const override { return board_.CaptureFigure(); }

private:
    GameBoard& board_;
};

// A game on a real board: moves are "B dd" or "W tt", kept in the record
// and counted in the captures as the room counts them.
struct Game
{
    // The order matters: the capture handler is connected before a stone is placed, and Reset()
    // gets the number of handicap stones before put() stores them as entries 1, 2 and so on.
    // MoveNo stays 0 here, so with "dd pp" the record holds two entries and the game has no moves
    // yet.
    explicit Game(const QString& handicap = QString())
    {
        // The lambda keeps a pointer to this Game, so a Game has to stay where it was built. It
        // carries the board's captures into the record, whose figures an undo has to lower again.
        QObject::connect(&board, &GameBoard::captured,
                         [this](int colour, int count) { room.AddCaptures(colour, count); });
        const QStringList stones = handicap.split(' ', Qt::SkipEmptyParts);
        room.Moves.Reset(int(stones.size()));
        for (const QString& p : stones)
            put(2, p);
    }
    // Plays a comma-separated list. The first letter gives the colour, 2 for 'B' and 4 for
    // anything else, and mid(2) skips the letter and the space. Turns are not checked, so a test
    // must write them in the right order. Unlike a handicap stone, each move raises MoveNo.
    void play(const QString& moves)
    {
        for (const QString& m : moves.split(',', Qt::SkipEmptyParts)) {
            const QString move = m.trimmed();
            put(move.startsWith('B') ? 2 : 4, move.mid(2));
            ++room.Info.MoveNo;
        }
    }
    // Places one stone on the board and stores it under the same entry number, the next free one,
    // so that an undo finds both in step. Letters are column, then row: "ed" is column 4, row 3. A
    // pass "tt" becomes 20, 20, since plain letter arithmetic would give 19. PlaceStone takes the
    // row first, Store the column first.
    void put(int colour, const QString& p)
    {
        const int row = p == "tt" ? 20 : p[1].unicode() - 'a';
        const int column = p == "tt" ? 20 : p[0].unicode() - 'a';
        const int entry = room.Moves.Count + 1;
        board.PlaceStone(row, column, entry, colour);
        room.Moves.Store(entry, column, row, colour);
    }
    // Takes the row from the second letter, as put() does, but has no case for a pass, so only
    // real points may be asked for.
    Stone at(const QString& p) const
    {
        return board.Position().At({p[1].unicode() - 'a', p[0].unicode() - 'a'});
    }
    // Returns how many moves were taken back, passes included, while moveNo is the move number to
    // go back to.
    int undoTo(int moveNo)
    {
        PlomarcBoard b(board);
        return TakeBackMoves(room, b, moveNo);
    }

    GameBoard board;
    RoomRecord room;
};

TRoomPlayer Seat(const QString& id, int grade, bool present, int memberClass = 2)
{
    TRoomPlayer p;
    p.Id = id;
    p.Nick = id + "-name";
    p.Grade = grade;
    p.MemberClass = memberClass;
    p.Present = present ? 1 : 0;
    return p;
}

// The fields are filled by position, so this order has to follow the declaration of TObserver:
// name, grade text, member class, grade, id, key and two empty strings.
TObserver Observer(const QString& id, int grade, int memberClass = 2, const QString& key = "KR")
{
    return {id + "-name", id + "-grade", memberClass, grade, id, key, QString(), QString()};
}

// Keeps the order of the rows, so comparing the result checks the order of the candidates as well
// as who they are.
QStringList Ids(const Candidates& c)
{
    QStringList ids;
    for (const Candidate& row : c.rows)
        ids << row.id;
    return ids;
}

} // namespace

// QTest runs the private slots in the order declared here and calls init() before each row of a
// table. One test object lives through the whole run, so whatever a test leaves in m_state would
// reach the next one without that reset.
class TestRoomRequests : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void requestLimits_data();
    void requestLimits();
    void countsStartAgainAfterAGame();
    void pauseLengths_data();
    void pauseLengths();
    void noticeLines_data();
    void noticeLines();
    void pauseCountdownRunsOutOnce();
    void undoGivesCapturesBack_data();
    void undoGivesCapturesBack();
    void undoKeepsHandicapStones();
    void fullRecordTakesMovesAgainAfterAnUndo();
    void renegotiationCandidates_data();
    void renegotiationCandidates();
    void memberClassRules_data();
    void memberClassRules();
    void relayTexts();
    void sponsorPages_data();
    void sponsorPages();
    void lectureSponsorPage();

private:
    TestClientState m_state;
};

// The last row of requestLimits leaves the cancel count at 3, while countsStartAgainAfterAGame
// needs both counts at 0, or its first cancel request would be refused. The site name lives
// outside this object and is set again as well.
void TestRoomRequests::init()
{
    m_state.ResetFlags();
    SiteName = "quibeng";
}

// The limit is three: a count of 2 still goes and becomes 3, a count of 3 is refused and stays 3.
// Pause and cancel have their own text numbers, 94 and 135 against 91 and 136, and an empty room
// type is refused with text 0.
void TestRoomRequests::requestLimits_data()
{
    QTest::addColumn<bool>("pause");
    QTest::addColumn<QString>("roomType");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("tv");
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("go");
    QTest::addColumn<int>("text2");
    QTest::addColumn<int>("after");
    QTest::newRow("first pause") << true << "002000" << false << false << 0 << true << 0 << 1;
    QTest::newRow("third pause") << true << "002000" << false << false << 2 << true << 0 << 3;
    QTest::newRow("fourth pause") << true << "002000" << false << false << 3 << false << 94 << 3;
    QTest::newRow("pause in a competition")
        << true << "007000" << true << false << 0 << false << 135 << 0;
    QTest::newRow("pause without room type")
        << true << "" << false << false << 0 << false << 0 << 0;
    QTest::newRow("first cancel") << false << "002000" << false << false << 0 << true << 0 << 1;
    QTest::newRow("fourth cancel") << false << "002000" << false << false << 3 << false << 91 << 3;
    QTest::newRow("cancel in a competition")
        << false << "007000" << true << false << 1 << false << 136 << 1;
    QTest::newRow("cancel without room type")
        << false << "" << false << false << 0 << false << 0 << 0;
    // This row sets the three reasons for refusal at once, an empty room type, the busy flag and a
    // used-up count, so it passes only if the TV edition is checked before them.
    QTest::newRow("tv edition asks without counting")
        << false << "" << true << true << 3 << true << 0 << 3;
}

void TestRoomRequests::requestLimits()
{
    QFETCH(bool, pause);
    QFETCH(QString, roomType);
    QFETCH(bool, busy);
    QFETCH(bool, tv);
    QFETCH(int, before);
    QFETCH(bool, go);
    QFETCH(int, text2);
    QFETCH(int, after);
    // Binds to the real member, not to a copy, so that the increment made by the call shows up in
    // m_state and the last check can tell whether the other counter was touched.
    int& count = pause ? m_state.PauseRequestCount : m_state.CancelRequestCount;
    count = before;
    const Check check = pause ? TakePauseRequest(roomType, busy, count)
                              : TakeCancelRequest(roomType, tv, busy, count);
    QCOMPARE(check.go, go);
    QCOMPARE(check.text2, text2);
    QCOMPARE(count, after);
    // The two counts never touch each other.
    QCOMPARE(pause ? m_state.CancelRequestCount : m_state.PauseRequestCount, 0);
}

// Uses up both limits in step, sees the next pause refused, and expects both kinds to go again
// after ClearRequestCounts. That call must reach the members of m_state through the braces, as the
// later requests read them there.
void TestRoomRequests::countsStartAgainAfterAGame()
{
    for (int i = 0; i < kRequestLimit; ++i) {
        QVERIFY(TakePauseRequest("002000", false, m_state.PauseRequestCount).go);
        QVERIFY(TakeCancelRequest("002000", false, false, m_state.CancelRequestCount).go);
    }
    QVERIFY(!TakePauseRequest("002000", false, m_state.PauseRequestCount).go);
    ClearRequestCounts({m_state.PauseRequestCount, m_state.CancelRequestCount});
    QVERIFY(TakePauseRequest("002000", false, m_state.PauseRequestCount).go);
    QVERIFY(TakeCancelRequest("002000", false, false, m_state.CancelRequestCount).go);
}

// Only whole minutes from 60 to 600 seconds have a text: 90 lies between two minutes, 0 and 660
// lie outside the range, and these give an empty string.
void TestRoomRequests::pauseLengths_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("one minute") << 60 << "1 minute";
    QTest::newRow("five minutes") << 300 << "5 minute";
    QTest::newRow("ten minutes") << 600 << "10 minute";
    QTest::newRow("between minutes") << 90 << "";
    QTest::newRow("too short") << 0 << "";
    QTest::newRow("too long") << 660 << "";
}

void TestRoomRequests::pauseLengths()
{
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(PauseLengthText(seconds), text);
    // PauseLengthOf takes a zero-based choice, one minute being 0, so 300 seconds go back through
    // 300 / 60 - 1 = 4. Lengths without a text are left out because they have no choice: 90 would
    // round down to choice 0, which is 60 seconds.
    if (!text.isEmpty())
        QCOMPARE(PauseLengthOf(seconds / 60 - 1), seconds);
}

// In these rows the last digit of the line is the role, 1 for black and 2 for white, and the
// digits before it go with the event. Events travel as int in the column and are cast back to
// Notice in the test.
void TestRoomRequests::noticeLines_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("line");
    QTest::newRow("pause asked by black") << int(PauseAsked) << 1 << "25121";
    QTest::newRow("cancel refused by white") << int(CancelRefused) << 2 << "25202";
    QTest::newRow("undo agreed by white") << int(UndoAgreed) << 2 << "25222";
}

void TestRoomRequests::noticeLines()
{
    QFETCH(int, event);
    QFETCH(int, role);
    QFETCH(QString, line);
    QCOMPARE(NoticeLine(Notice(event), role), line);
}

// Start(62) runs out on the 62nd call of Next(): one call here, 60 in the loop and one after it.
// The first call already counts down, so it shows 61 seconds as "1 : 01", the seconds with two
// digits. The 200 calls at the end cover 62 more than three times, enough to catch a countdown
// that starts over.
void TestRoomRequests::pauseCountdownRunsOutOnce()
{
    PauseCountdown pause;
    pause.Start(62);
    QCOMPARE(pause.Tag(), 1);
    PauseCountdown::Tick t = pause.Next();
    QCOMPARE(t.remaining, QString("1 : 01"));
    QVERIFY(!t.ranOut);
    for (int i = 2; i < 62; ++i)
        QVERIFY(!pause.Next().ranOut);
    t = pause.Next();
    QVERIFY(t.ranOut);
    // Running out moves the tag from 1 to 2 and puts the tick count back to 0 in the same call
    // that reports ranOut.
    QCOMPARE(pause.Tag(), 2);
    QCOMPARE(pause.Ticks(), 0);
    // It keeps ticking until the resumption stops it, and runs out only once.
    for (int i = 0; i < 200; ++i)
        QVERIFY(!pause.Next().ranOut);
}

// undoTo is the move number to return to and taken the moves removed, so 7 moves undone to 5 give
// 2. toMove is a role, 1 for black and 2 for white, unlike the stone colours 2 and 4; without
// handicap an odd move number leaves white to move. The capture columns hold what remains after
// the undo.
void TestRoomRequests::undoGivesCapturesBack_data()
{
    QTest::addColumn<QString>("moves");
    QTest::addColumn<int>("undoTo");
    QTest::addColumn<int>("taken");
    QTest::addColumn<int>("blackCaptures");
    QTest::addColumn<int>("whiteCaptures");
    QTest::addColumn<int>("toMove");
    QTest::addColumn<QStringList>("backOnBoard");
    QTest::addColumn<QStringList>("emptyAgain");
    // Black's ed takes the white stone on dd.
    const QString oneStone = "B cd,W dd,B dc,W pp,B de,W pq,B ed";
    // Moves 1, 3 and 5 stand on three sides of dd and move 7 closes the fourth, so undoing to 6
    // must put the white stone back and lower black's captures from 1 to 0.
    QTest::newRow("one-stone capture")
        << oneStone << 6 << 1 << 0 << 0 << 1 << QStringList{"dd"} << QStringList{"ed"};
    QTest::newRow("capture and the move before it")
        << oneStone << 5 << 2 << 0 << 0 << 2 << QStringList{"dd"} << QStringList{"ed", "pq"};
    // The capture is move 7 and the undo stops there, so of nine moves only qq and qp go, dd stays
    // empty and black keeps the one capture.
    QTest::newRow("a later move keeps the capture")
        << oneStone + ",W qq,B qp" << 7 << 2 << 1 << 0 << 2 << QStringList{"ed"}
        << QStringList{"dd", "qq", "qp"};
    // White's bb takes the two black stones on ab and ac; Black passed before.
    QTest::newRow("two-stone capture and a pass")
        << "B ab,W aa,B ac,W bc,B tt,W ad,B tt,W bb" << 6 << 2 << 0 << 0 << 1
        << QStringList{"ab", "ac"} << QStringList{"bb"};
    QTest::newRow("nothing to take back")
        << "B dd,W pp" << 2 << 0 << 0 << 0 << 1 << QStringList{"dd", "pp"} << QStringList{};
}

// Board, record count, move number, captures and turn are checked together, since an undo has to
// change them in step. Without handicap stones Count and MoveNo are equal before and after. A
// point that is back is checked for not being empty, not for its colour.
void TestRoomRequests::undoGivesCapturesBack()
{
    QFETCH(QString, moves);
    QFETCH(int, undoTo);
    QFETCH(int, taken);
    QFETCH(int, blackCaptures);
    QFETCH(int, whiteCaptures);
    QFETCH(int, toMove);
    QFETCH(QStringList, backOnBoard);
    QFETCH(QStringList, emptyAgain);
    Game g;
    g.play(moves);
    const int before = g.room.Moves.Count;
    QCOMPARE(g.undoTo(undoTo), taken);
    QCOMPARE(g.room.Info.MoveNo, undoTo);
    QCOMPARE(g.room.Moves.Count, before - taken);
    QCOMPARE(g.room.Info.Black.Captures, blackCaptures);
    QCOMPARE(g.room.Info.White.Captures, whiteCaptures);
    QCOMPARE(g.room.Info.ToMove, toMove);
    for (const QString& p : backOnBoard)
        QVERIFY2(g.at(p) != Stone::Empty, qPrintable(p));
    for (const QString& p : emptyAgain)
        QVERIFY2(g.at(p) == Stone::Empty, qPrintable(p));
}

// The handicap stones are entries 1 and 2, the game's moves entries 3 and 4. Undoing to -3 stops
// at move 0, so two moves go and Count ends at 2 rather than 0. Role 2 is to move then, because
// White opens a handicap game.
void TestRoomRequests::undoKeepsHandicapStones()
{
    Game g("dd pp");
    g.play("W qd,B dp");
    // A move number below the record's start takes back only the game's moves.
    QCOMPARE(g.undoTo(-3), 2);
    QCOMPARE(g.room.Moves.Count, 2);
    QCOMPARE(g.room.Info.MoveNo, 0);
    QCOMPARE(g.at("dd"), Stone::Black);
    QCOMPARE(g.at("pp"), Stone::Black);
    QCOMPARE(g.room.Info.ToMove, 2);
}

// Fills the record to its capacity with passes, black on odd entries and white on even ones, then
// shows that an undo frees entries at the end. It goes round play(), so it has to place each pass
// on the board under the same entry number and set MoveNo by hand to keep the two in step.
void TestRoomRequests::fullRecordTakesMovesAgainAfterAnUndo()
{
    Game g;
    for (int n = 1; n <= TMoveList::kCapacity; ++n) {
        QVERIFY(g.room.Moves.Store(n, TMoveList::kPass, TMoveList::kPass, n % 2 ? 2 : 4));
        g.board.PlaceStone(20, 20, n, n % 2 ? 2 : 4);
    }
    g.room.Info.MoveNo = TMoveList::kCapacity;
    // Store refuses an entry past the capacity by returning false. The undo of two moves still
    // ends at kCapacity - 2, so the refused entry was not counted.
    QVERIFY(!g.room.Moves.Store(TMoveList::kCapacity + 1, 3, 3, 2));
    QCOMPARE(g.undoTo(TMoveList::kCapacity - 2), 2);
    QCOMPARE(g.room.Moves.Count, TMoveList::kCapacity - 2);
    // Entries count from 1, and the first one still holds black's pass, so nothing was shifted out
    // to make room.
    QCOMPARE(g.room.Moves.Color[1], 2);
    QVERIFY(g.room.Moves.Store(TMoveList::kCapacity - 1, 3, 3, 2));
}

// A lower grade is the stronger. In class 3 the own grade of 40 splits the list: 30 and 20 are
// offered as the stronger, 50 and 45 as the weaker. Seated players come before observers, and "jp"
// is in none of the lists. An empty list need not carry a refusal text: white in a simul gets
// nobody and text 0.
void TestRoomRequests::renegotiationCandidates_data()
{
    QTest::addColumn<QString>("roomClass");
    QTest::addColumn<int>("ownRole");
    QTest::addColumn<QString>("points");
    QTest::addColumn<bool>("whitePresent");
    QTest::addColumn<bool>("blackPresent");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<bool>("simul");
    // Own grade 40; white 30 (stronger), black 50 (weaker); observers 20, 45
    // and a Japanese free member; "me" is the own id wherever the role puts it.
    QTest::newRow("simul: observer gets white")
        << "4" << 0 << "100" << true << true << QStringList{"white"} << 0 << true;
    QTest::newRow("simul: black gets white")
        << "4" << 1 << "100" << true << true << QStringList{"white"} << 0 << true;
    QTest::newRow("simul: white absent")
        << "4" << 0 << "100" << false << true << QStringList{} << 232 << true;
    QTest::newRow("simul: white gets nobody")
        << "4" << 2 << "100" << true << true << QStringList{} << 0 << true;
    QTest::newRow("teaching: observer refused")
        << "3" << 0 << "100" << true << true << QStringList{} << 333 << false;
    QTest::newRow("teaching owner: the stronger")
        << "3" << 1 << "-100" << true << true << QStringList{"white", "strong"} << 0 << false;
    QTest::newRow("teaching: the weaker")
        << "3" << 2 << "100" << true << true << QStringList{"black", "weak"} << 0 << false;
    QTest::newRow("friendly: black gets white and observers")
        << "2" << 1 << "0" << true << true << QStringList{"white", "strong", "weak"} << 0 << false;
    QTest::newRow("friendly: absent opponent")
        << "2" << 2 << "0" << true << false << QStringList{"strong", "weak"} << 0 << false;
    // With both players present an observer is offered just them; with both absent, as in the next
    // row, the other observers take their place.
    QTest::newRow("friendly: observer gets the players")
        << "2" << 0 << "0" << true << true << QStringList{"white", "black"} << 0 << false;
    QTest::newRow("friendly: observer of an empty room")
        << "2" << 0 << "0" << false << false << QStringList{"strong", "weak"} << 0 << false;
}

void TestRoomRequests::renegotiationCandidates()
{
    QFETCH(QString, roomClass);
    QFETCH(int, ownRole);
    QFETCH(QString, points);
    QFETCH(bool, whitePresent);
    QFETCH(bool, blackPresent);
    QFETCH(QStringList, ids);
    QFETCH(int, refusal);
    QFETCH(bool, simul);
    CandidateInput in;
    in.roomClass = roomClass.at(0);
    in.ownRole = ownRole;
    in.ownId = "me";
    in.ownGrade = 40;
    in.pointsText = points;
    in.white = Seat(ownRole == 2 ? "me" : "white", 30, whitePresent);
    in.black = Seat(ownRole == 1 ? "me" : "black", 50, blackPresent);
    in.observers = {Observer("strong", 20), Observer("weak", 45), Observer("jp", 60, 3, "JP")};
    // An observer is in the observers' list too, so the own id has to be left out of the result.
    // The row with the empty room is the one that shows it, expecting "strong" and "weak" but not
    // "me".
    if (ownRole == 0)
        in.observers << Observer("me", 40);
    const Candidates c = RenegotiationCandidates(in);
    QCOMPARE(Ids(c), ids);
    QCOMPARE(c.refusalText2, refusal);
    QCOMPARE(c.simul, simul);
}

// The columns give the chosen class first and the own class second, the reverse of the row names:
// "free member asks a pro" is 4, then 3. That row alone is refused with text 0 and sets
// membersOnly instead. Classes 5 and 6 are both teachers and refuse each other, yet 6 may ask 6.
void TestRoomRequests::memberClassRules_data()
{
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("own");
    QTest::addColumn<bool>("go");
    QTest::addColumn<int>("text2");
    QTest::addColumn<bool>("membersOnly");
    QTest::newRow("master, whoever asks") << 1 << 2 << false << 55 << false;
    QTest::newRow("master asked by a teacher") << 1 << 5 << false << 55 << false;
    QTest::newRow("free member asks a pro") << 4 << 3 << false << 0 << true;
    QTest::newRow("free member asks a teacher") << 5 << 3 << false << 56 << false;
    QTest::newRow("free member asks a member") << 2 << 3 << true << 0 << false;
    QTest::newRow("pro asks a teacher") << 6 << 4 << false << 56 << false;
    QTest::newRow("pro asks a pro") << 4 << 4 << true << 0 << false;
    QTest::newRow("teacher asks a pro") << 4 << 5 << false << 57 << false;
    QTest::newRow("teacher asks a free member") << 3 << 5 << false << 273 << false;
    QTest::newRow("teacher asks a teacher") << 6 << 5 << false << 56 << false;
    QTest::newRow("second teacher asks a teacher") << 5 << 6 << false << 56 << false;
    QTest::newRow("second teacher asks a second teacher") << 6 << 6 << true << 0 << false;
    QTest::newRow("member asks a teacher") << 5 << 2 << true << 0 << false;
}

void TestRoomRequests::memberClassRules()
{
    QFETCH(int, chosen);
    QFETCH(int, own);
    QFETCH(bool, go);
    QFETCH(int, text2);
    QFETCH(bool, membersOnly);
    const ClassRule rule = RenegotiationRule(chosen, own);
    QCOMPARE(rule.go, go);
    QCOMPARE(rule.text2, text2);
    QCOMPARE(rule.membersOnlyGame, membersOnly);
}

// The moves text brings its own bars at both ends, so the tail sets handicap, moves and number
// side by side: with no handicap and just "|" it is "|0". The head must therefore end in a bar of
// its own. LoadGiboBody likewise uses the record's leading bar as the separator, so 7 is followed
// by one bar, not two.
void TestRoomRequests::relayTexts()
{
    QCOMPARE(RelayGameHead(1, 30, "gote") + RelayGameTail("[dd][pp]", "|B[qd]|W[dp]|", 17),
             QString("|1|30|gote|[dd][pp]|B[qd]|W[dp]|17"));
    QCOMPARE(RelayGameTail("", "|", 0), QString("|0"));
    QCOMPARE(LoadGiboBody(2, 7, "|(;GM[1])|"), QString("|2|7|(;GM[1])|"));
}

// The third character of the room type is the class. Class a has a page with a 1 in its name,
// while 7, o, k and b get the plain one; 2 and j have none. The site picks the language and, for
// 11, another directory. An empty room type gives an empty string, so the length has to be checked
// before the third character is read.
void TestRoomRequests::sponsorPages_data()
{
    QTest::addColumn<int>("site");
    QTest::addColumn<QString>("roomType");
    QTest::addColumn<QString>("page");
    QTest::newRow("english, betting class") << 4 << "007000"
                                            << "/client_only/sponsor_eng.htm";
    QTest::newRow("english, class a") << 4 << "00a000"
                                      << "/client_only/sponsor_1_eng.htm";
    QTest::newRow("korean, class o") << 1 << "00o000"
                                     << "/client_only/sponsor_kor.htm";
    QTest::newRow("engine edition, class k") << 16 << "00k000"
                                             << "/client_only/sponsor_kor.htm";
    // This name has a hyphen before the 1 where the English page has an underscore, so the two
    // cannot be built from one pattern.
    QTest::newRow("partner 5, class a") << 5 << "00a000"
                                        << "/client_only/sponsor-1_grosteval.htm";
    QTest::newRow("japanese") << 11 << "00b000"
                              << "/quib/banner/sponsor_japan.htm";
    QTest::newRow("friendly class") << 4 << "002000"
                                    << "";
    QTest::newRow("class j") << 4 << "00j000"
                             << "";
    QTest::newRow("site without pages") << 13 << "007000"
                                        << "";
    QTest::newRow("no room type") << 4 << ""
                                  << "";
}

void TestRoomRequests::sponsorPages()
{
    QFETCH(int, site);
    QFETCH(QString, roomType);
    QFETCH(QString, page);
    QCOMPARE(SponsorPage(site, roomType), page);
}

void TestRoomRequests::lectureSponsorPage()
{
    // Class 'r' is a lecture's, sponsored only there.
    QCOMPARE(SponsorPage(1, "00r000"), QString());
    QCOMPARE(SponsorPage(1, "00r000", true), QStringLiteral("/client_only/sponsor_kor.htm"));
    // With the lecture flag set, class a still gets its own page, from the directory of site 11.
    QCOMPARE(SponsorPage(11, "00a000", true), QStringLiteral("/quib/banner/sponsor_1_japan.htm"));
}

// The .moc include below has to stay, because the class with Q_OBJECT is defined in this .cpp file
// and its generated code is compiled in through that line.
QTEST_MAIN(TestRoomRequests)
#include "tst_roomrequests.moc"
