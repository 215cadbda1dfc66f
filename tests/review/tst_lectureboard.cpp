/*
 * Drives a LectureBoard without a window or a network: frames go in as text through Receive, and
 * what the board wants to send ends up in a recording sender. Bed ties one room, one sender and
 * one board together, so a test can set the room's values, feed a frame and compare the messages,
 * the stones on the main and copy boards and the room's mode. Where an action asks something of
 * the server, the test plays the server and feeds the echo itself. One test goes through a whole
 * Lecture instead, and the last one feeds malformed bodies and checks the list bounds.
 */
#include "LectureFrames.h"
#include "model/Lecture.h"
#include "model/LectureBoard.h"
#include "model/LectureRoom.h"
#include "protocol/Protocol.h"
#include "records/GameRecordText.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Hall and room form the key "|120|50|" that opens the room's frames below. The game header and
// the move list come without it.
constexpr int kHall = 120;
constexpr int kRoom = 50;

// What the board sent, one line a message.
struct RecordingSender : LectureSender
{
    // An entry is the message code and then its fields, split by spaces: a move B[dc] with the
    // time BL[0] becomes "32 B[dc] BL[0]". A record body is kept whole, so its bars stay in the
    // expected text.
    QStringList sent;
    void Move(const QString& stone, const QString& time) override
    {
        sent << QStringLiteral("32 ") + stone + QLatin1Char(' ') + time;
    }
    void ReviewStone(const QString& stone) override { sent << QStringLiteral("65 ") + stone; }
    void LoadGibo(const QString& body) override { sent << QStringLiteral("29 ") + body; }
    void BoardMode(int sourceRoom, int mode) override
    {
        sent << QStringLiteral("79 %1 %2").arg(sourceRoom).arg(mode);
    }
    void ReviewNext() override { sent << QStringLiteral("62"); }
    void ReviewPrevious() override { sent << QStringLiteral("63"); }
    void ReviewRedraw() override { sent << QStringLiteral("64"); }
    void ReviewGoTo(int move) override { sent << QStringLiteral("66 %1").arg(move); }
    void HeaderRequest() override { sent << QStringLiteral("20"); }
    // The two join requests report success and, like the state requests below, leave no entry, so
    // a test that compares the whole list does not see them.
    bool JoinHeaderRequest() override { return true; }
    bool MoveListRequest() override { return true; }
    void RoomStateRequest() override {}
    void SeatStateRequest() override {}
};

// A lecture room of the lecturer "teach" with its board.
struct Bed
{
    LectureRoom room;
    RecordingSender sender;
    // Declared after the room and the sender because members are built in that order and the board
    // is handed both. The board works on this very room: values that the constructor or a test
    // sets later still reach it.
    LectureBoard board{room, sender};

    // The defaults give the lecturer's own board. The tests pair a kind with the tens digit of its
    // modes: 1 with 10, 2 with 20 for a record, 3 with 30 for a relay. The state is 8 for the
    // lecture board, 7 for a record and 1 for a game in play.
    Bed(int kind = 1, int mode = 10, int state = 8)
    {
        room.Info.Channel = kHall;
        room.Info.RoomNo = kRoom;
        room.Lecturer.Id = QStringLiteral("teach");
        room.Role = 1;
        room.LectureKind = kind;
        room.BoardMode = mode;
        room.Info.RoomState = state;
    }
    // Puts the room key in front of the fields and a bar behind them, so {"3", "B[dp]", "BL[580]"}
    // arrives as "|120|50|3|B[dp]|BL[580]|". With no fields the body is "|120|50||". The own id is
    // "teach", so a test that needs another member calls Receive on the board directly.
    void receive(int code, const QStringList& fields)
    {
        board.Receive(code,
                      QStringLiteral("|%1|%2|").arg(kHall).arg(kRoom) +
                          fields.join(QLatin1Char('|')) + QLatin1Char('|'),
                      QStringLiteral("teach"));
    }
    // The default record names no players, so it seats nobody. Its rules are 600 seconds, three
    // periods of 30 and a komi of 6.5.
    void header(const QString& record = QStringLiteral("(;GM[1]SZ[19]TM[600]OT[3:30]KM[6.5]HA[0])"))
    {
        board.Receive(LectureCodes::GameHeader, QLatin1Char('|') + record + QStringLiteral("|0|"),
                      QStringLiteral("teach"));
    }
    void moves(const QString& list)
    {
        board.Receive(LectureCodes::MoveList, QLatin1Char('|') + list + QStringLiteral("||"),
                      QStringLiteral("teach"));
    }
    // Counts the entries of the move history and not the stones on the grid. Handicap stones are
    // entries too: a header with AB[dd][pp] gives 2 before a move is played.
    int mainStones() const { return int(board.Main().Position().History().size()); }
    int copyStones() const { return int(board.Copy().Position().History().size()); }
};

// Turns a number into a stone on the board, column letter first: 20 is even, so black, and 20 % 19
// = 1 and 20 / 19 = 1 give "B[bb]". From 361 on the points come round again with the other colour,
// as 361 is odd: 0 is B[aa] and 361 is W[aa].
QString MoveText(int n)
{
    const int i = n % 361;
    return QStringLiteral("%1[%2%3]")
        .arg(n % 2 ? QLatin1Char('W') : QLatin1Char('B'))
        .arg(QChar(u'a' + i % 19))
        .arg(QChar(u'a' + i / 19));
}

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& text)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(text);
    // The file is closed when f goes out of scope, so the text is on disk before the caller hands
    // the path to the board.
    return path;
}

} // namespace

class TestLectureBoard : public QObject
{
    Q_OBJECT
private slots:
    void newBoardSendsTheEmptyRecordAndStaysEmptyAfterTheEcho();
    void clicks_data();
    void clicks();
    void referenceDiagramFrames();
    void recordFileBody();
    void storedRecordGoesOutBehindTheRoomKey();
    void relayedMovesGoToTheCopyWhileBrowsing();
    void relayCopyShowsTheLiveGameAtItsLastMove();
    void countMarksOfTheOtherSide();
    void listenersCountingReplacesTheMarks();
    void roomStateSetsTheBoard_data();
    void roomStateSetsTheBoard();
    void refusedHostDirectsAgain();
    void headerThatSeatsLeavesTheWaitingList();
    void hostileBodies_data();
    void hostileBodies();
};

void TestLectureBoard::newBoardSendsTheEmptyRecordAndStaysEmptyAfterTheEcho()
{
    // Starts in a record review with two handicap stones, so that the test can see the stones, the
    // kind and the mode all change.
    Bed bed(2, 20, 7);
    bed.header(QStringLiteral("(;GM[1]SZ[19]HA[2]AB[dd][pp])"));
    QCOMPARE(bed.mainStones(), 2);
    bed.board.NewBoard();
    QCOMPARE(
        bed.sender.sent,
        QStringList{"29 |120|50|RE[W+R]|1200|3|30|6.5|0||pavo|pavo|131|KR|pavo1|pavo1|131|KR||"});
    // The board is empty and back in kind 1, mode 10 at once, before an answer has come. The room
    // state waits for the echo below, which turns 7 into 8.
    QCOMPARE(bed.mainStones(), 0);
    QCOMPARE(bed.room.LectureKind, 1);
    QCOMPARE(bed.room.BoardMode, 10);
    QVERIFY(bed.board.ReferenceOnEnabled() && !bed.board.ReferenceOffEnabled());

    // Cleared so that the list below holds just what the echo causes: a request for the game
    // header, code 20. The header and the empty move list that answer it must not bring stones
    // back.
    bed.sender.sent.clear();
    bed.receive(LectureCodes::LoadGibo, {});
    QCOMPARE(bed.room.Info.RoomState, 8);
    QCOMPARE(bed.sender.sent, QStringList{"20"});
    bed.header(QStringLiteral("(;GM[1]SZ[19]PB[pavo1::131:pavo1:KR]PW[pavo::131:pavo:KR]"
                              "RE[W+R]TM[1200]OT[3:30]KM[6.5]HA[0])"));
    bed.moves(QString());
    QCOMPARE(bed.mainStones(), 0);
    QCOMPARE(bed.copyStones(), 0);
}

void TestLectureBoard::clicks_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("lecturer");
    QTest::addColumn<int>("seat");
    QTest::addColumn<int>("timeLeft");
    QTest::addColumn<QString>("sent");

    // Column letter d is 3 and row letter c is 2, which makes the clicked point [dc]. The
    // lecturer's move carries BL[0] although clicks() gives black three periods: on the lecture
    // board the clock is not counted.
    QTest::newRow("own board sends a move") << 8 << 10 << "teach" << 0 << 0 << "32 B[dc] BL[0]";
    QTest::newRow("reference diagram sends a stone") << 8 << 11 << "teach" << 0 << 0 << "65 B[dc]";
    QTest::newRow("relay diagram sends a stone") << 8 << 31 << "teach" << 0 << 0 << "65 B[dc]";
    QTest::newRow("record mode sends nothing") << 7 << 20 << "teach" << 0 << 0 << "";
    QTest::newRow("live relay sends nothing") << 8 << 30 << "teach" << 0 << 0 << "";
    QTest::newRow("browsing sends nothing") << 8 << 32 << "teach" << 0 << 0 << "";
    // The clicking member is always "teach", so naming another lecturer is what makes him a
    // listener here, or a seated player when the seat is 1.
    QTest::newRow("a listener sends nothing") << 8 << 10 << "other" << 0 << 0 << "";
    QTest::newRow("a listener in play sends nothing") << 1 << 10 << "other" << 0 << 0 << "";
    QTest::newRow("a seat with time") << 1 << 10 << "other" << 1 << 596 << "32 B[dc] BL[596]";
    // With no main time left the periods go out as a negative number of seconds: 3 periods of 30
    // give -(3 * 30) = -90.
    QTest::newRow("a seat in byo-yomi") << 1 << 10 << "other" << 1 << 0 << "32 B[dc] BL[-90]";
}

void TestLectureBoard::clicks()
{
    QFETCH(int, state);
    QFETCH(int, mode);
    QFETCH(QString, lecturer);
    QFETCH(int, seat);
    QFETCH(int, timeLeft);
    QFETCH(QString, sent);
    // The kind follows from the mode by integer division: 11 / 10 is 1 and 32 / 10 is 3.
    Bed bed(mode / 10, mode, state);
    bed.room.Lecturer.Id = lecturer;
    bed.room.Info.OwnRole = seat;
    bed.room.Info.Black.TimeLeft = timeLeft;
    bed.room.Info.Black.PeriodsLeft = 3;
    bed.room.Info.ByoCount = 30;
    bed.board.Click(2, 3, 2, QStringLiteral("teach"));
    // A click that sends nothing leaves an empty list, which joins to an empty string and so
    // matches the rows with "".
    QCOMPARE(bed.sender.sent.join(QLatin1Char(',')), sent);
}

void TestLectureBoard::referenceDiagramFrames()
{
    Bed bed(3, 30, 8);
    bed.header();
    bed.moves(QStringLiteral(";B[dd]BL[590];W[pp]WL[590];"));
    bed.board.TakeRelayCopy();
    bed.board.ReferenceOn();
    // Mode 3 with source room 0 announces the diagram, and the room's own mode goes from 30 to 31
    // without waiting for the echo.
    QCOMPARE(bed.sender.sent, QStringList{"79 0 3"});
    QCOMPARE(bed.room.BoardMode, 31);
    QVERIFY(!bed.board.ReferenceOnEnabled() && bed.board.ReferenceOffEnabled());
    bed.receive(Protocol::Room::ReviewStone, {QStringLiteral("1"), QStringLiteral("B[qd]")});
    QCOMPARE(bed.board.Reference().Count, 1);
    QCOMPARE(bed.board.Main().Marks().Variations().size(), std::size_t(1));
    // The diagram's stone is numbered on from the game: two moves are on the board, so its first
    // stone is 3.
    QCOMPARE(bed.board.Main().Marks().Variations().front().number, 3);

    bed.sender.sent.clear();
    bed.board.ReferenceOff();
    // The order matters to the receivers: the redraw comes first, then the change of mode, and
    // last the jump to move 2, where the main board stands.
    QCOMPARE(bed.sender.sent, (QStringList{"64", "79 0 4", "66 2"}));
    QCOMPARE(bed.room.BoardMode, 30);
    // The lecturer's own redraw comes back like everybody's, and after it neither the diagram's
    // list nor the main board's variations hold a stone.
    bed.receive(Protocol::Room::ReviewRedraw, {QStringLiteral("2")});
    QCOMPARE(bed.board.Reference().Count, 0);
    QVERIFY(bed.board.Main().Marks().Variations().empty());
}

void TestLectureBoard::recordFileBody()
{
    QTemporaryDir dir;
    Bed bed;
    // The record holds the awkward cases: a bar inside a name, a pass written as W[] and one
    // written as B[tt]. Bars separate the fields of the body, so the name goes out as "Kim Lee",
    // and both passes go out as [tt]. White's fields precede black's, and the moves lose their
    // times.
    const QString game = WriteFile(
        dir, "pass.sgf",
        "(;GM[1]SZ[19]PB[kim::20:Kim|Lee:KR]PW[lee::18:Lee:KR]RE[B+R]TM[600]OT[3:30]KM[6.5]"
        "\r\n;B[dd]BL[590];W[]WL[580];B[tt]BL[570])");
    QCOMPARE(bed.board.LoadRecordFile(game), QString());
    QCOMPARE(bed.sender.sent,
             QStringList{"29 |120|50|RE[B+R]|600|3|30|6.5|0||lee|Lee|18|KR|kim|Kim Lee|20|KR|"
                         "B[dd]|W[tt]|B[tt]|"});

    bed.sender.sent.clear();
    // An empty result means there is nothing to tell the user, and not that a record went out: one
    // without moves and a missing file both return it and send nothing. A 9x9 record does return a
    // message, and sends nothing either.
    QCOMPARE(bed.board.LoadRecordFile(WriteFile(dir, "empty.sgf", "(;GM[1]SZ[19]KM[6.5])")),
             QString());
    QCOMPARE(bed.board.LoadRecordFile(dir.filePath("missing.sgf")), QString());
    QVERIFY(!bed.board.LoadRecordFile(WriteFile(dir, "nine.sgf", "(;GM[1]SZ[9];B[cc])")).isEmpty());
    QVERIFY(bed.sender.sent.isEmpty());
}

void TestLectureBoard::storedRecordGoesOutBehindTheRoomKey()
{
    Bed bed(3, 31, 8);
    // Starts from a reference diagram on a relay, so the test covers the way from kind 3 to a
    // record as well as the body. The messages of this step are dropped.
    bed.board.ReferenceOn();
    bed.sender.sent.clear();
    // The stored text already begins with its own bar, so the key goes in front as "|120|50"
    // without a closing one, and no empty field arises.
    bed.board.LoadStoredRecord(
        QStringLiteral("|RE[B+R]|600|3|30|6.5|0||w|w|18|KR|b|b|20|KR|B[dd]|"));
    QCOMPARE(bed.sender.sent,
             QStringList{"29 |120|50|RE[B+R]|600|3|30|6.5|0||w|w|18|KR|b|b|20|KR|B[dd]|"});
    QCOMPARE(bed.room.LectureKind, 2);
    QCOMPARE(bed.room.BoardMode, 20);
    QVERIFY(!bed.board.ReferenceOnEnabled() && !bed.board.ReferenceOffEnabled());
    // The same echo that sets state 8 after a new board sets 7 here, because the room's kind is 2
    // by now. The kind must therefore be set when the record is sent.
    bed.receive(LectureCodes::LoadGibo, {});
    QCOMPARE(bed.room.LectureKind, 2);
    QCOMPARE(bed.room.Info.RoomState, 7);
}

void TestLectureBoard::relayedMovesGoToTheCopyWhileBrowsing()
{
    Bed bed(1, 10, 8);
    bed.board.RelayChosen();
    // The first field is the relayed room and the second the mode, where 1 starts a relay. This
    // turns the own board, kind 1, into kind 3.
    bed.receive(LectureCodes::BoardModeChange, {QStringLiteral("7"), QStringLiteral("1")});
    QCOMPARE(bed.room.RelayedRoom, 7);
    QCOMPARE(bed.room.LectureKind, 3);
    bed.header();
    bed.moves(QStringLiteral(";B[dd]BL[590];W[pp]WL[590];"));
    // Copies the relayed game to the second board, which then has the two listed moves as its
    // start.
    bed.board.TakeRelayCopy();
    QCOMPARE(bed.mainStones(), 2);
    QCOMPARE(bed.copyStones(), 2);

    // Live: both boards follow.
    bed.receive(LectureCodes::Move, {"3", "B[dp]", "BL[580]"});
    QCOMPARE(bed.mainStones(), 3);
    QCOMPARE(bed.copyStones(), 3);

    // Browsing back: only the copy and the list take the move.
    bed.receive(Protocol::Room::ReviewPrevious, {});
    QCOMPARE(bed.room.BoardMode, 32);
    QCOMPARE(bed.mainStones(), 2);
    // The list grows to 4 while the main board stays at 2. Without that the jump to the last move
    // below could not know of move 4.
    bed.receive(LectureCodes::Move, {"4", "W[pd]", "WL[580]"});
    QCOMPARE(bed.mainStones(), 2);
    QCOMPARE(bed.copyStones(), 4);
    QCOMPARE(bed.board.MainList().Count, 4);

    // The last move brings the live position back.
    bed.board.Last();
    // Last() asks for move 4, the end of the list and not the end of what is shown. The go-to
    // frame then sets the main board to it and the mode from 32 back to 30, after which moves
    // reach both boards again.
    QCOMPARE(bed.sender.sent.last(), QStringLiteral("66 4"));
    bed.receive(Protocol::Room::ReviewGoTo, {"4"});
    QCOMPARE(bed.mainStones(), 4);
    QCOMPARE(bed.room.BoardMode, 30);
    bed.receive(LectureCodes::Move, {"5", "B[pq]", "BL[570]"});
    QCOMPARE(bed.mainStones(), 5);
}

// park listens to teach's relay of room 7, joined while it is played, with no
// window: the copy board is the lecture's game at its last move, whatever
// move the lecture board shows.
void TestLectureBoard::relayCopyShowsTheLiveGameAtItsLastMove()
{
    RecordingSender sender;
    RoomGame::Setup setup;
    setup.hall = kHall;
    setup.room = kRoom;
    setup.kind = 2;
    setup.ownId = QStringLiteral("park");
    Lecture lecture(setup, sender);
    const LectureBoard& board = lecture.Board();
    // Adds the room key to the fields and hands the frame to the lecture. The header and the move
    // list come without a key, so they are passed to Receive directly.
    const auto in = [&lecture](int code, const QStringList& fields) {
        return lecture.Receive(
            code, Join(QStringList{QString::number(kHall), QString::number(kRoom)} + fields));
    };
    const auto stones = [](const GameBoard& b) { return int(b.Position().History().size()); };
    // The empty check is needed because back() on an empty history is undefined.
    const auto lastNumber = [](const GameBoard& b) {
        return b.Position().History().empty() ? 0 : b.Position().History().back().number;
    };
    const QString header =
        QStringLiteral("|(;GM[1]SZ[19]PB[kim::35:kim:KR]PW[lee::35:lee:KR]KM[6.5]HA[0])|0|");

    // Counted with the key, field 14 is the room's state, 8. The 3 near the end is the kind
    // checked below, and the 7 after it the relayed room.
    QVERIFY(in(LectureCodes::Entry, {"park", "park", "", "20", "", "2", "", "", "KR", "", "", "",
                                     "8", "2", "", "Lecture", "3", "7", "4"}));
    QCOMPARE(lecture.Room().LectureKind, 3);
    QVERIFY(lecture.Receive(LectureCodes::GameHeader, header));
    QVERIFY(
        lecture.Receive(LectureCodes::MoveList, QStringLiteral("|;B[dd]BL[100];W[pp]WL[100]|")));
    QVERIFY(lecture.Receive(LectureCodes::RoomState, RoomState("W", "teach", {"park"})));
    // Nobody calls TakeRelayCopy here. Once header, move list and room state are in, the copy has
    // the two listed moves by itself.
    QCOMPARE(stones(board.Copy()), 2);
    QVERIFY(in(LectureCodes::Move, {"3", "B[pd]", "BL[90]"}));
    QCOMPARE(stones(board.Main()), 3);
    QCOMPARE(stones(board.Copy()), 3);

    // The lecturer browses back; the live game goes on on the copy alone.
    QVERIFY(in(Protocol::Room::ReviewPrevious, {}));
    QVERIFY(in(Protocol::Room::ReviewGoTo, {"1"}));
    QCOMPARE(stones(board.Main()), 1);
    QVERIFY(in(LectureCodes::Move, {"4", "W[dp]", "WL[90]"}));
    QCOMPARE(stones(board.Main()), 1);
    QCOMPARE(stones(board.Copy()), 4);
    QCOMPARE(lastNumber(board.Copy()), 4);
    // At() takes the row first while the frame names the column first: W[dp] is column 3, row 15.
    QCOMPARE(board.Copy().Position().At({15, 3}), Stone::White);
    // The live game's undo takes its stone off the copy too.
    QVERIFY(in(LectureCodes::Undo, {"", "3"}));
    QCOMPARE(stones(board.Copy()), 3);
    QCOMPARE(board.Copy().Position().At({15, 3}), Stone::Empty);
    QCOMPARE(stones(board.Main()), 1);
    QVERIFY(in(LectureCodes::Move, {"4", "W[qq]", "WL[80]"}));
    QCOMPARE(lastNumber(board.Copy()), 4);
    QCOMPARE(board.Copy().Position().At({16, 16}), Stone::White);
    // The list has to have replaced the undone move as well: going to move 4 must show W[qq], not
    // the W[dp] that was taken back.
    QVERIFY(in(Protocol::Room::ReviewGoTo, {"4"}));
    QCOMPARE(stones(board.Main()), 4);
    QCOMPARE(board.Main().Position().At({16, 16}), Stone::White);

    // Another game relayed: the copy is empty until that game's record comes.
    QVERIFY(in(LectureCodes::BoardModeChange, {"9", "1"}));
    QCOMPARE(stones(board.Copy()), 0);
    // A move of the new game that overtakes its record is accepted but not placed: it is move 31,
    // and the 30 before it are unknown. The copy fills from the header and the list that follow.
    QVERIFY(in(LectureCodes::Move, {"31", "B[cc]", "BL[90]"}));
    QCOMPARE(stones(board.Copy()), 0);
    QVERIFY(lecture.Receive(LectureCodes::GameHeader, header));
    QVERIFY(lecture.Receive(LectureCodes::MoveList, QStringLiteral("|;B[cc]BL[100]|")));
    QCOMPARE(stones(board.Copy()), 1);
    QCOMPARE(board.Copy().Position().At({2, 2}), Stone::Black);
}

void TestLectureBoard::countMarksOfTheOtherSide()
{
    Bed bed(1, 10, 1);
    bed.header();
    bed.moves(QStringLiteral(";B[dd]BL[590];W[pp]WL[590];"));
    const LectureBoard::Outcome out = bed.board.Receive(
        LectureCodes::CountMarks, QStringLiteral("|120|50|W|1|1|pp|"), QStringLiteral("kim"));
    // The body names a colour, a type, a count and then the points. The first list moves a game in
    // play, state 1, to counting, state 4, and tells the window the new game mode. Type 3 below
    // marks seki where type 1 marked dead stones.
    QCOMPARE(out.gameMode, 0x22000);
    QCOMPARE(bed.room.Info.RoomState, 4);
    QCOMPARE(bed.board.Main().Marks().DeadAt({15, 15}), Stone::White);
    bed.board.Receive(LectureCodes::CountMarks, QStringLiteral("|120|50|B|3|1|jj|"),
                      QStringLiteral("kim"));
    QVERIFY(bed.board.Main().Marks().SekiAt({9, 9}));
}

void TestLectureBoard::listenersCountingReplacesTheMarks()
{
    Bed bed(1, 10, 1);
    bed.header();
    bed.moves(QStringLiteral(";B[dd]BL[590];W[pp]WL[590];B[dp]BL[580];"));
    LectureBoard::Outcome out = bed.board.Receive(
        LectureCodes::CountMarks, QStringLiteral("|120|50|W|1|1|pp|"), QStringLiteral("kim"));
    // With seat 0 the member only watches, and the outcome hands him a counting mode of -2. With a
    // seat, further down, both values of the outcome stay 0.
    QCOMPARE(out.countingMode, -2);
    QCOMPARE(bed.board.Main().Marks().DeadAt({15, 15}), Stone::White);
    // The next list of the same side is the whole of it; an empty one clears it.
    bed.board.Receive(LectureCodes::CountMarks, QStringLiteral("|120|50|B|1|1|dd|"),
                      QStringLiteral("kim"));
    QCOMPARE(bed.board.Main().Marks().DeadAt({15, 15}), Stone::White);
    QCOMPARE(bed.board.Main().Marks().DeadAt({3, 3}), Stone::Black);
    // A count of 0 with no points clears white's marks. Black's mark at dd stays, so each colour's
    // list replaces its own marks and no others.
    bed.board.Receive(LectureCodes::CountMarks, QStringLiteral("|120|50|W|2|0|"),
                      QStringLiteral("kim"));
    QCOMPARE(bed.board.Main().Marks().DeadAt({15, 15}), Stone::Empty);
    QCOMPARE(bed.board.Main().Marks().DeadAt({3, 3}), Stone::Black);
    // A seated member marks on his own board.
    bed.room.Info.OwnRole = 1;
    out = bed.board.Receive(LectureCodes::CountMarks, QStringLiteral("|120|50|W|1|1|pp|"),
                            QStringLiteral("kim"));
    QCOMPARE(out.countingMode, 0);
    QCOMPARE(out.gameMode, 0);
}

void TestLectureBoard::roomStateSetsTheBoard_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("seat");
    QTest::addColumn<QString>("moves");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("turn");
    QTest::addColumn<bool>("numbersOff");

    const QString blackLast = QStringLiteral(";B[dd]BL[590];W[pp]WL[590];B[dp]BL[580];");
    const QString whiteLast = QStringLiteral(";B[dd]BL[590];W[pp]WL[590];");
    // The turn is 0 in a single case, a seated member in play whose own colour played last. An
    // empty board has no last stone, so white gets 1 there, and so do listeners and the states
    // other than play.
    QTest::newRow("black after his stone") << 1 << 1 << blackLast << 0 << 0 << false;
    QTest::newRow("black after white's") << 1 << 1 << whiteLast << 0 << 1 << false;
    QTest::newRow("white after black's") << 1 << 2 << blackLast << 0 << 1 << false;
    QTest::newRow("white on an empty board") << 1 << 2 << QString() << 0 << 1 << false;
    QTest::newRow("a listener in play") << 1 << 0 << blackLast << 0 << 1 << false;
    QTest::newRow("review ended") << 5 << 1 << whiteLast << 1 << 1 << false;
    // Record review and lecture board share mode 2048 with the move numbers off. A review that has
    // ended has mode 1 and leaves the numbers alone.
    QTest::newRow("record") << 7 << 1 << whiteLast << 2048 << 1 << true;
    QTest::newRow("lecture board") << 8 << 0 << whiteLast << 2048 << 1 << true;
    QTest::newRow("counting") << 4 << 1 << blackLast << 0 << 1 << false;
}

void TestLectureBoard::roomStateSetsTheBoard()
{
    QFETCH(int, state);
    QFETCH(int, seat);
    QFETCH(QString, moves);
    QFETCH(int, mode);
    QFETCH(int, turn);
    QFETCH(bool, numbersOff);
    Bed bed(1, 10, state);
    bed.header();
    bed.moves(moves);
    // Set after the header, because a header can seat the member itself and the row's seat has to
    // hold when AfterRoomState runs.
    bed.room.Info.OwnRole = seat;
    const LectureBoard::StateView view = bed.board.AfterRoomState();
    QCOMPARE(view.gameMode, mode);
    QCOMPARE(view.numbersOff, numbersOff);
    QCOMPARE(view.markLast, state == 1 && seat != 0);
    QCOMPARE(bed.board.Turn(), turn);
}

void TestLectureBoard::refusedHostDirectsAgain()
{
    Bed bed(2, 20, 7);
    bed.header();
    bed.moves(QStringLiteral(";B[dd]BL[590];W[pp]WL[590];"));
    // Role 2 makes the member a listener, so at first he has no buttons. A host change with mode 1
    // gives them to the member it names, here lee, and takes them from kim.
    bed.room.Role = 2;
    const QString kim = QStringLiteral("kim");
    QVERIFY(!bed.board.NavigationEnabled(kim).previous);
    // Mode 0 reaches the member who asked: he directs the review again.
    bed.board.ReceiveHostChange(0, QStringLiteral("lee"), kim);
    QVERIFY(bed.board.NavigationEnabled(kim).previous);
    bed.board.ReceiveHostChange(1, QStringLiteral("lee"), kim);
    QVERIFY(!bed.board.NavigationEnabled(kim).previous);
    QVERIFY(bed.board.NavigationEnabled(QStringLiteral("lee")).previous);
    // The review's end leaves the lecturer alone at the buttons.
    bed.receive(Protocol::Room::ReviewEnd, {});
    QVERIFY(!bed.board.NavigationEnabled(QStringLiteral("lee")).previous);
    QVERIFY(bed.board.NavigationEnabled(QStringLiteral("teach")).previous);
}

void TestLectureBoard::headerThatSeatsLeavesTheWaitingList()
{
    Bed bed(1, 10, 1);
    LectureBoard::Outcome out =
        bed.board.Receive(LectureCodes::GameHeader,
                          QStringLiteral("|(;GM[1]SZ[19]PB[kim::20:Kim:KR]PW[lee::18:Lee:KR])|0|"),
                          QStringLiteral("teach"));
    // Both seats are taken by others, so "teach" keeps waiting. In the second header he is PW, the
    // white player, which gives him seat 2.
    QVERIFY(!out.leaveWaitingList);
    out =
        bed.board.Receive(LectureCodes::GameHeader,
                          QStringLiteral("|(;GM[1]SZ[19]PB[kim::20:Kim:KR]PW[teach::18:T:KR])|0|"),
                          QStringLiteral("teach"));
    QVERIFY(out.leaveWaitingList);
    QCOMPARE(bed.room.Info.OwnRole, 2);
}

void TestLectureBoard::hostileBodies_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("body");

    QString list;
    // More moves than there are points, so the letters repeat from 361 on and the list meets
    // occupied points as well as its own limit.
    for (int n = 0; n < 600; ++n)
        list += QLatin1Char(';') + MoveText(n) + QStringLiteral("BL[1]");
    // The codes are cast to int because the test data takes a value with the type it has, and that
    // must be the column's type.
    QTest::newRow("600 listed moves") << int(LectureCodes::MoveList) << "|" + list + "||";
    QTest::newRow("bad letters") << int(LectureCodes::Move) << "|120|50|3|B[zz]|BL[1]|";
    QTest::newRow("bad move list") << int(LectureCodes::MoveList) << "|;B[zq]BL[x];W[]|";
    QTest::newRow("short review map")
        << int(Protocol::Room::ReviewStateRequest) << "|120|50|a|a||3|9|;B[dd];W|";
    QTest::newRow("undo to -5") << int(Protocol::Room::UndoRequest) << "|120|50||-5|";
    // 2147483648 is one more than a 32-bit int holds. The rows with 2147483647 use the largest
    // value that fits, where adding one would overflow, and -2147483648 has no positive
    // counterpart.
    QTest::newRow("move number 2^31")
        << int(LectureCodes::Move) << "|120|50|2147483648|B[dd]|BL[1]|";
    QTest::newRow("review move 2^31") << int(Protocol::Room::ReviewNext) << "|120|50|2147483647|";
    QTest::newRow("go to -2^31") << int(Protocol::Room::ReviewGoTo) << "|120|50|-2147483648|";
    QTest::newRow("review state 2^31")
        << int(Protocol::Room::ReviewStateRequest) << "|120|50|a|a||2147483647|2147483647|;B[dd]|";
    QTest::newRow("negative relay time")
        << int(LectureCodes::Move) << "|120|50|1|B[dd]|BL[-2147483648]|";
    QTest::newRow("board mode of room 2^31")
        << int(LectureCodes::BoardModeChange) << "|120|50|2147483648|1|";
    // The count promises far more points than the two that follow, and the first of those, zz,
    // lies off the board.
    QTest::newRow("count marks beyond their points")
        << int(LectureCodes::CountMarks) << "|120|50|B|1|2147483647|zz|pp|";
    QTest::newRow("a title with a bar") << int(LectureCodes::BoardModeChange) << "|120|50|0|2|a|b|";
}

void TestLectureBoard::hostileBodies()
{
    QFETCH(int, code);
    QFETCH(QString, body);
    Bed bed(3, 30, 8);
    // Negative times stand for periods of ByoCount seconds, as the -90 of the click test shows.
    // Here that length is 0 while the moves below carry BL[-30].
    bed.room.Info.ByoCount = 0;
    bed.header(QStringLiteral("(;GM[1]SZ[19]HA[2]AB[dd][pp])"));
    // Twice, and with stones and a diagram beyond what a list holds.
    for (int n = 0; n < 2; ++n)
        bed.board.Receive(code, body, QStringLiteral("teach"));
    for (int n = 0; n < 600; ++n) {
        bed.receive(LectureCodes::Move, {QString::number(n + 1), MoveText(n), "BL[-30]"});
        bed.receive(Protocol::Room::ReviewStone, {"1", MoveText(n)});
    }
    // Once more with full lists, where an entry too many would show. The checks then ask for
    // bounds and not for a result: counts within their capacity, and a current move between 0 and
    // the count.
    bed.board.Receive(code, body, QStringLiteral("teach"));
    QVERIFY(bed.board.MainList().Count <= TMoveList::kCapacity);
    QVERIFY(bed.board.CopyView().Shown() <= TMoveList::kCapacity);
    QVERIFY(bed.board.Reference().Count <= LectureReference::kCapacity);
    QVERIFY(bed.board.MainList().Current >= 0);
    QVERIFY(bed.board.MainList().Current <= bed.board.MainList().Count);
}

// No widget is made here, so a core application without a display is enough. The moc output is
// included below because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestLectureBoard)
#include "tst_lectureboard.moc"
