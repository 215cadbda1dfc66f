/*
 * Exercises the model behind the teaching window without opening a window: encoded bodies are
 * handed to TeachingRoom as if received, and its boards, signals and outgoing frames are checked.
 * One room object and one server connection serve the whole class, and init() sets the room up
 * again before each test. Most tests begin with start(), which brings a board to a running game,
 * and framesSince() reads back what the room sent. Boards are found by hall and room number, so a
 * board has to be added before frames for its room have an effect.
 */
#include "../TestClientState.h"
#include "Catalogue.h"
#include "Codec.h"
#include "TeachingFrames.h"
#include "TestServer.h"
#include "TfrmTeachBadukRoom.h"
#include "model/RoomRouter.h"
#include "model/TeachingChat.h"
#include "model/TeachingRoom.h"
#include "net/Frame.h"
#include "net/FrameWriter.h"
#include "net/TComm.h"
#include "records/ChatText.h"
#include "records/Ranks.h"
#include "records/RoomTable.h"
#include "session/ClientState.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Frames name the hall in their first field, hence the 1 that opens nearly every body below; a 2
// there belongs to no board.
constexpr int kHall = 1;
constexpr int kKind = 2;

QString Join(const QStringList& fields)
{
    return QLatin1Char('|') + fields.join(QLatin1Char('|')) + QLatin1Char('|');
}

QByteArray Bytes(const QString& body)
{
    return Codec::Encode(body);
}

// The black player is given as colon-separated parts: in kim::35:kim:KR these are the id, a blank,
// the grade, the name and the key. What extra holds, such as HA[2]AB[pp][dp], lands inside the
// same game record.
QString Header(const QString& black, const QString& extra = QString())
{
    return Join({"(;GM[1]SZ[19]PB[" + black + "]PW[tea::18:tea:KR]KM[6.5]" + extra + ")", "0"});
}

// Room state of layout A: the student's grade and the room's type code.
QByteArray RoomState(int room, int grade, const QString& type)
{
    // Four leading fields, twelve for black and twelve for white put the type code at index 28 and
    // the student's grade at index 7. Dropping a blank field would shift both.
    QStringList f{"1", QString::number(room), "0", "A"};
    QStringList black(12), white(12);
    black[0] = "kim";
    black[3] = QString::number(grade);
    white[0] = "tea";
    f << black << white << type;
    return Bytes(Join(f));
}

// SGF letters give the column first and the row second, while Point takes them the other way
// round: pd becomes {3, 15}. Expects two lowercase letters.
Point At(const char* letters)
{
    return {letters[1] - 'a', letters[0] - 'a'};
}

} // namespace

class TestTeachingRoom : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void studentOfTheHeader_data();
    void studentOfTheHeader();
    void movesAfterHandicapAreNumberedOn();
    void framesOfRoomsOnNoBoardAreIgnored();
    void mainBoardSize_data();
    void mainBoardSize();
    void pauseLengthText_data();
    void pauseLengthText();
    void numbersBitIsClearedNotSubtracted();
    void figuresQuestion_data();
    void figuresQuestion();
    void agreedResultEndsTheGame();
    void recountFindsTheBoardAgain();
    void rankRecognition_data();
    void rankRecognition();
    void answerGoesToTheRoomOfTheQuestion();
    void undoStopsAtTheFirstMove_data();
    void undoStopsAtTheFirstMove();
    void entriesAndLeaving();
    void makeRoomOnlyWhileABoardIsFree();
    void countingListsReadAsFarAsTheyGo();
    void chatOfAllRoomsGoesToEveryBoard();
    void chatOfTheCurrentRoom();
    void chatLines_data();
    void chatLines();
    void gameRequestRefusals_data();
    void gameRequestRefusals();

private:
    TestClientState m_state;
    // Board n with room's game started and its header read.
    void start(int n, int room, const QString& header = Header("kim::35:kim:KR"));
    QStringList framesSince(int from, int minor) const;

    TestServer m_server;
    TComm m_comm;
    TeachingFrames m_frames;
    RoomRouter m_router;
    // Declared last because its initializer takes the state, the frames and the router, which have
    // to be built by then.
    TeachingRoom m_room{m_state, m_frames, m_router};
};

void TestTeachingRoom::initTestCase()
{
    QVERIFY(m_server.listen());
    m_comm.UserID = QStringLiteral("tea");
    QVERIFY(m_server.connectClient(m_comm));
    MainFrameWriter().attach(&m_comm);
}

void TestTeachingRoom::cleanupTestCase()
{
    MainFrameWriter().attach(nullptr);
}

void TestTeachingRoom::init()
{
    // Every frame of the test before has reached the server once this one has.
    static int marks = 0;
    // The mark is numbered so that the one from an earlier test cannot be taken for this one. Its
    // minor, 99, is not one the tests look for.
    const QByteArray mark = Bytes(QStringLiteral("|mark %1|").arg(++marks));
    m_comm.Send(Frame::Build(0, 0, 99, 1, mark));
    QTRY_VERIFY(!m_server.frames().isEmpty() && m_server.frames().last().url.Body == mark);
    m_room.Init(kHall, kKind, 1 << 30, "tea");
}

// The order matters: the board is added first, since frame 27 and the header are ignored for a
// room that is on no board. The room number also goes into the shared state, where
// recountFindsTheBoardAgain clears it by hand.
void TestTeachingRoom::start(int n, int room, const QString& header)
{
    m_state.BadukRoom.Count = qMax(m_state.BadukRoom.Count, n);
    m_state.BadukRoom.RoomNo[std::size_t(n)] = room;
    m_room.AddBoard(n, room);
    m_room.Receive(27, Bytes(Join({"1", QString::number(room)})));
    m_room.ReceiveHeader(room, header);
}

// Gives the decoded bodies only, in order of arrival; tests that care about the route read it from
// the server's frames themselves.
QStringList TestTeachingRoom::framesSince(int from, int minor) const
{
    QStringList out;
    for (int i = from; i < m_server.frames().size(); ++i)
        if (m_server.frames()[i].url.Minor == minor)
            out << Codec::Decode(m_server.frames()[i].url.Body);
    return out;
}

void TestTeachingRoom::studentOfTheHeader_data()
{
    // The rows vary how many colon-separated parts the black player has, because the meaning of a
    // part depends on that number.
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("grade");
    QTest::addColumn<int>("handicap");
    QTest::newRow("five parts") << Header("kim::35:Kim:KR", "HA[9]") << "kim"
                                << "Kim"
                                << "KR" << 35 << 9;
    // With only three parts the 35 is not taken as a grade, and name and key stay empty. With
    // four, the last part is the key and the grade counts, but there is still no name.
    QTest::newRow("three parts") << Header("kim::35", "HA[13]") << "kim"
                                 << ""
                                 << "" << 0 << 13;
    QTest::newRow("four parts") << Header("kim::35:KR") << "kim"
                                << ""
                                << "KR" << 35 << 0;
    // A grade that is no number reads as 0 and leaves the other parts as they are.
    QTest::newRow("no grade") << Header("kim::x:Kim:KR") << "kim"
                              << "Kim"
                              << "KR" << 0 << 0;
    QTest::newRow("no player") << Join({"(;GM[1]SZ[19]HA[2])", "0"}) << ""
                               << ""
                               << "" << 0 << 2;
}

void TestTeachingRoom::studentOfTheHeader()
{
    QFETCH(QString, header);
    QFETCH(int, grade);
    start(1, 12, header);
    const TeachingBoard& b = m_room.Board(1);
    QTEST(b.StudentId(), "id");
    QTEST(b.StudentName(), "name");
    QTEST(b.StudentKey(), "key");
    // Grade 0 means unknown and shows as empty text, not as whatever GetGradeText makes of 0.
    QCOMPARE(b.GradeText(), grade ? GetGradeText(grade) : QString());
    QTEST(b.Handicap(), "handicap");
    // Reading the header also writes the student's id into the shared room table, under the
    // board's number.
    QCOMPARE(m_state.BadukRoom.BlackId[1], b.StudentId());
}

void TestTeachingRoom::movesAfterHandicapAreNumberedOn()
{
    // The two handicap stones take numbers 1 and 2, so the first listed move is 3 and the second
    // 4. The relayed move calls itself 3, counted without the handicap, and so gets 5 on the
    // board.
    start(1, 12, Header("kim::35:kim:KR", "HA[2]AB[pp][dp]"));
    m_room.ReceiveMoveList(12, Join({";B[pd]BL[600];W[dd]WL[600];)"}));
    const BoardPosition& p = m_room.Board(1).Game()->Board().Position();
    QCOMPARE(p.NumberAt(At("pd")), 3);
    QCOMPARE(p.NumberAt(At("dd")), 4);
    QCOMPARE(p.At(At("pp")), Stone::Black);
    // A relayed move goes on from there.
    m_room.Receive(32, Bytes(Join({"1", "12", "3", "B[qq]", "BL[500]"})));
    QCOMPARE(p.NumberAt(At("qq")), 5);
    // The board is not selected, so the move marks it for attention.
    QVERIFY(m_room.Board(1).Attention());
}

void TestTeachingRoom::framesOfRoomsOnNoBoardAreIgnored()
{
    start(1, 12);
    // Created after start(), whose own changes would otherwise be counted.
    QSignalSpy changed(&m_room, &TeachingRoom::boardChanged);
    m_room.Receive(32, Bytes(Join({"1", "99", "1", "B[pd]", "BL[500]"})));
    m_room.Receive(72, Bytes(Join({"1", "99"})));
    // Boards that are free have room 0, as board 2 shows below, so a frame naming room 0 must not
    // be matched to one of them.
    m_room.Receive(42, Bytes(Join({"1", "0", "1", "kim"})));
    // The right room in another hall is no board's either.
    m_room.Receive(42, Bytes(Join({"2", "12", "1", "kim"})));
    m_room.ReceiveHeader(99, Header("lee::35:lee:KR"));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(m_room.Board(1).State(), 1);
    QCOMPARE(m_room.Board(1).StudentId(), QStringLiteral("kim"));
    QCOMPARE(m_room.Board(2).Room(), 0);
}

void TestTeachingRoom::mainBoardSize_data()
{
    QTest::addColumn<QSize>("panel");
    QTest::addColumn<QSize>("board");
    // The tighter side loses 8 and the other follows in a fixed proportion of roughly 0.945 wide
    // to 1 high. At 600 by 500 the height limits, giving 492 and a width of 465; at 601 by 700 the
    // width limits, giving 593 and a height of 628.
    QTest::newRow("wide") << QSize(600, 500) << QSize(465, 492);
    QTest::newRow("tall") << QSize(601, 700) << QSize(593, 628);
}

void TestTeachingRoom::mainBoardSize()
{
    QFETCH(QSize, panel);
    QTEST(TfrmTeachBadukRoom::MainBoardSize(panel), "board");
}

void TestTeachingRoom::pauseLengthText_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("minutes");
    // Whole minutes up to ten have a text of their own: 180 seconds is 3 minutes, 600 is 10. For
    // 90, which is a minute and a half, and 660, which is 11 minutes, the question is still asked
    // with an empty length.
    QTest::newRow("three minutes") << 180 << MessageText(1862);
    QTest::newRow("ten minutes") << 600 << MessageText(1869);
    QTest::newRow("no whole minute") << 90 << QString();
    QTest::newRow("too long") << 660 << QString();
}

void TestTeachingRoom::pauseLengthText()
{
    QFETCH(int, seconds);
    start(1, 12);
    // On the selected board a question is raised at once; on another it would wait as a notice and
    // the spy would stay empty.
    m_room.Select(1);
    QSignalSpy asked(&m_room, &TeachingRoom::asked);
    m_room.Receive(36, Bytes(Join({"1", "12", QString::number(seconds)})));
    QCOMPARE(asked.count(), 1);
    QFETCH(QString, minutes);
    const auto q = asked.first().at(1).value<TeachQuestion>();
    QCOMPARE(q.kind, int(TeachQuestion::Pause));
    QCOMPARE(q.text, MessageText2(204, {minutes}));
}

void TestTeachingRoom::numbersBitIsClearedNotSubtracted()
{
    start(1, 12);
    m_room.Select(1);
    TeachingBoard& b = m_room.Board(1);
    const int before = b.GameMode();
    m_room.ToggleNumbers();
    QCOMPARE(b.GameMode(), before | 0x1000);
    m_room.ToggleNumbers();
    QCOMPARE(b.GameMode(), before);
    // A granted pause resets the mode while the numbers are on.
    m_room.ToggleNumbers();
    m_room.Receive(35, Bytes(Join({"1", "12", "0", "1"})));
    QCOMPARE(b.State(), 2);
    QCOMPARE(b.GameMode(), 1);
    // The pause has put the mode back to 1 while the numbers still count as shown. Turning them
    // off now must leave 1: subtracting 0x1000 from a mode without that bit would give -4095.
    m_room.ToggleNumbers();
    QCOMPARE(b.GameMode(), 1);
    QVERIFY(!b.NumbersShown());
}

void TestTeachingRoom::figuresQuestion_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("figures");
    QTest::addColumn<QString>("komi");
    QTest::addColumn<int>("text");
    QTest::addColumn<QStringList>("params");
    // The first and third figures add up to black's total, the second and fourth to white's: 50 +
    // 3 = 53 and 40 + 2 = 42.
    QTest::newRow("black wins") << "RE[B+6.5]" << QStringList{"50", "40", "3", "2"} << "6.5" << 1018
                                << QStringList{"53", "6.5", "42", "6.5"};
    // The margin comes from the result property and not from the totals: 42 against 41 would be 1,
    // but the text says 3. A komi of 0.0 selects a text that does not mention komi.
    QTest::newRow("white without komi") << "RE[W+3]" << QStringList{"40", "41", "1", "1"} << "0.0"
                                        << 1019 << QStringList{"41", "42", "3"};
    QTest::newRow("draw without komi")
        << "RE[V]" << QStringList{"40", "40", "1", "1"} << "0.0" << 1015 << QStringList{"41", "41"};
}

void TestTeachingRoom::figuresQuestion()
{
    QFETCH(QString, result);
    QFETCH(QStringList, figures);
    QFETCH(QString, komi);
    QFETCH(int, text);
    QFETCH(QStringList, params);
    start(1, 12);
    start(2, 13);
    m_room.Select(1);
    QSignalSpy asked(&m_room, &TeachingRoom::asked);
    // After the result come 361 digits, one for each point of a 19 by 19 board, then the four
    // figures and the komi.
    const QStringList body = QStringList{"1", "12", result, QString(361, '0')} + figures << komi;
    m_room.Receive(54, Bytes(Join(body)));
    QCOMPARE(asked.count(), 1);
    const auto q = asked.first().at(1).value<TeachQuestion>();
    QCOMPARE(q.text, MessageText(text, params));
    QCOMPARE(q.kind, int(TeachQuestion::Figures));
    QCOMPARE(m_room.Board(1).ResultProp(), result);
    // On a board that is not selected the figures wait, without the teal mark.
    QStringList other = body;
    other[1] = "13";
    m_room.Receive(54, Bytes(Join(other)));
    QCOMPARE(m_room.Board(2).NoticeKind(), int(TeachQuestion::Figures));
    QVERIFY(!m_room.Board(2).Attention());
}

void TestTeachingRoom::agreedResultEndsTheGame()
{
    start(1, 12);
    // The 1 in the third field says that both agreed; the next test sends 0 there to have the
    // counting start over. The margin in the text, 0.5, is taken from the result property.
    m_room.Receive(55, Bytes(Join({"1", "12", "1", "RE[W+0.5]", QString(361, '2')})));
    const TeachingBoard& b = m_room.Board(1);
    QCOMPARE(b.ResultText(), MessageText(1067, {QStringLiteral("0.5")}));
    QCOMPARE(b.ResultProp(), QStringLiteral("RE[W+0.5]"));
    QCOMPARE(b.State(), 5);
    QCOMPARE(b.GameMode(), 2048);
    QVERIFY(b.Labels().titleBar.endsWith(b.ResultText()));
}

void TestTeachingRoom::recountFindsTheBoardAgain()
{
    start(1, 12);
    start(2, 13);
    // Both boards are counting when the result is refused, so each has a delayed return to marking
    // under way.
    for (int room : {12, 13}) {
        m_room.Receive(37, Bytes(Join({"1", QString::number(room), "1"})));
        m_room.Receive(55, Bytes(Join({"1", QString::number(room), "0", ""})));
    }
    // Board 1 takes another game before its pause is over; board 2 still counts.
    m_state.BadukRoom.RoomNo[1] = 0;
    m_room.Board(1).Clear();
    start(1, 14);
    QCOMPARE(m_room.Board(2).State(), 4);
    QVERIFY(!m_room.Board(2).Marking());
    // Marking comes back only after a delay, which is why board 2 is not marking yet just above.
    // When the delay for room 12 ends, board 1 holds room 14, and that new game must be left
    // alone.
    QTRY_VERIFY_WITH_TIMEOUT(m_room.Board(2).Marking(), 10000);
    QCOMPARE(m_room.Board(2).GameMode(), 0x22000);
    QVERIFY(!m_room.Board(1).Marking());
    QCOMPARE(m_room.Board(1).State(), 1);
}

void TestTeachingRoom::rankRecognition_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("resigned"); // 1 the student, 2 the teacher
    QTest::addColumn<int>("grade");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("choose");
    // Type 13 asks even though the student lost, and lets the teacher choose the rank. Type 100
    // asks only when the teacher has resigned, offers no choice, and needs a grade above 0 to have
    // a next rank.
    QTest::newRow("chosen rank") << "13" << 1 << 35 << true << true;
    QTest::newRow("not a recognition game") << "200" << 2 << 35 << false << false;
    QTest::newRow("next rank after a loss") << "100" << 1 << 35 << false << false;
    QTest::newRow("next rank after a win") << "100" << 2 << 35 << true << false;
    QTest::newRow("next rank of no grade") << "100" << 2 << 0 << false << false;
}

void TestTeachingRoom::rankRecognition()
{
    QFETCH(QString, type);
    QFETCH(int, resigned);
    QFETCH(int, grade);
    QFETCH(bool, asked);
    start(1, 12);
    // The room state replaces the grade of 35 from the header, which is how the last row gets to
    // 0. The resignation then settles who won before frame 84 brings up the recognition.
    m_room.Receive(22, RoomState(12, grade, type));
    m_room.Receive(42, Bytes(Join({"1", "12", QString::number(resigned), "kim"})));
    QSignalSpy spy(&m_room, &TeachingRoom::rankAsked);
    m_room.Receive(84, Bytes(Join({"1", "12", "V7"})));
    QCOMPARE(spy.count(), asked ? 1 : 0);
    if (!asked)
        return;
    const auto q = spy.first().at(1).value<RankQuestion>();
    QTEST(q.choose, "choose");
    QCOMPARE(q.studentId, QStringLiteral("kim"));
    const int from = int(m_server.frames().size());
    m_room.SendRankRecognition(q, 34);
    // The reply carries the student's present grade and then the new one, 35 and 34, and gives V7
    // back just as it came.
    QTRY_COMPARE(framesSince(from, 82), QStringList{"|1|12|V7|kim|35|34|"});
}

void TestTeachingRoom::answerGoesToTheRoomOfTheQuestion()
{
    start(1, 12);
    m_room.Select(1);
    QSignalSpy asked(&m_room, &TeachingRoom::asked);
    m_room.Receive(40, Bytes(Join({"1", "12"})));
    QCOMPARE(asked.count(), 1);
    // The question is a value with its own copy of what the answer needs. Looked up from board 1
    // at the time of answering, the room would be 13 and the reply would reach the wrong game.
    const auto q = asked.first().at(1).value<TeachQuestion>();
    // The board goes on to another game while the box is open.
    init();
    start(1, 13);
    const int from = int(m_server.frames().size());
    m_room.Answer(q, true);
    QTRY_COMPARE(framesSince(from, 40), QStringList{"|1|12|1|"});
}

void TestTeachingRoom::undoStopsAtTheFirstMove_data()
{
    QTest::addColumn<int>("backTo");
    QTest::addColumn<int>("left");
    // The number is the move to go back to, not how many to take off: from four moves, 1 keeps
    // only the first. A negative number takes off all four and stops there.
    QTest::newRow("two moves back") << 1 << 1;
    QTest::newRow("past the first move") << -5 << 0;
}

void TestTeachingRoom::undoStopsAtTheFirstMove()
{
    QFETCH(int, backTo);
    start(1, 12, Header("kim::35:kim:KR", "HA[2]AB[pp][dp]"));
    m_room.ReceiveMoveList(12, Join({";W[pd]WL[600];B[dd]BL[600];W[qq]WL[600];)"}));
    // The move list does not set the last move number; only the relayed move does, to the 4 it
    // names.
    QCOMPARE(m_room.Board(1).LastMoveNo(), 0);
    m_room.Receive(32, Bytes(Join({"1", "12", "4", "B[cc]", "BL[500]"})));
    QCOMPARE(m_room.Board(1).LastMoveNo(), 4);
    m_room.Receive(33, Bytes(Join({"1", "12", "1", QString::number(backTo)})));
    const RoomGame& game = *m_room.Board(1).Game();
    // The record counts handicap stones among its moves, so they are taken off: going back to 1
    // leaves 3 - 2 = 1.
    QTEST(game.Record().Moves.Count - game.Record().Moves.HandicapCount, "left");
    // The handicap stones stay whatever the server names.
    QCOMPARE(game.Board().Position().At(At("pp")), Stone::Black);
    QCOMPARE(game.Board().Position().At(At("dp")), Stone::Black);
    QCOMPARE(game.Board().Position().At(At("cc")), Stone::Empty);
}

void TestTeachingRoom::entriesAndLeaving()
{
    m_state.BadukRoom.Count = 1;
    m_state.BadukRoom.RoomNo[1] = 12;
    m_room.AddBoard(1, 12);
    // With no header read yet, a standing text takes the place of the student's id.
    QCOMPARE(m_room.Board(1).StudentId(), MessageText(1430));
    const auto entry = [](const QString& id, int state) {
        QStringList f(18);
        f[0] = "1";
        f[1] = "12";
        f[2] = id;
        f[14] = QString::number(state);
        f[17] = "lesson";
        return Bytes(Join(f));
    };
    // Another member's entry changes the labels and asks for nothing.
    const int from = int(m_server.frames().size());
    m_room.Receive(8, entry("kim", 6));
    QCOMPARE(m_room.Board(1).Title(), QStringLiteral("lesson"));
    QCOMPARE(m_room.Board(1).State(), 6);
    // The member's own entry is what makes the room ask for its state, with frame 20 routed by
    // room number, not by board number as chat is. It is the only such frame although kim entered
    // before.
    m_room.Receive(8, entry("tea", 6));
    QTRY_COMPARE(framesSince(from, 20), QStringList{"|1|12|"});
    QCOMPARE(m_server.frames().last().url.Route, 12);
    // An observer leaves: nothing; the student leaves: the game has ended.
    m_room.ReceiveHeader(12, Header("kim::35:kim:KR"));
    m_room.Receive(27, Bytes(Join({"1", "12"})));
    m_room.Receive(9, Bytes(Join({"1", "12", "lee"})));
    QCOMPARE(m_room.Board(1).State(), 1);
    m_room.Receive(9, Bytes(Join({"1", "12", "kim"})));
    QCOMPARE(m_room.Board(1).State(), 5);
}

void TestTeachingRoom::makeRoomOnlyWhileABoardIsFree()
{
    // Five of the six boards are taken, so one more room can still be made; with the sixth in use
    // MakeRoom returns false.
    for (int n = 1; n <= 5; ++n)
        start(n, 20 + n);
    const int from = int(m_server.frames().size());
    QVERIFY(m_room.MakeRoom());
    QTRY_COMPARE(framesSince(from, 7), QStringList{"|1|5|" + MessageText(1454) + "||214111|0|"});
    start(6, 26);
    QVERIFY(!m_room.MakeRoom());
}

void TestTeachingRoom::countingListsReadAsFarAsTheyGo()
{
    start(1, 12);
    const GameBoard& board = m_room.Board(1).Game()->Board();
    // Seki points with letters off the board are left out; the answer is yes.
    const int from = int(m_server.frames().size());
    // Of the three points zz lies beyond the nineteenth line and a lacks its second letter. Only
    // ab is left, column 0 and row 1, which is the point {1, 0}.
    m_room.Receive(53, Bytes(Join({"1", "12", "3", "zz", "ab", "a"})));
    QVERIFY(board.Marks().SekiAt({1, 0}));
    QTRY_COMPARE(framesSince(from, 53), QStringList{"|1|12|1|"});
    // A map shorter than the board marks what it has.
    m_room.Receive(54, Bytes(Join({"1", "12", "RE[B+", "12", "1", "1", "0", "0", "6.5"})));
    QCOMPARE(board.Marks().AreaAt({0, 0}), Stone::Black);
    QCOMPARE(board.Marks().AreaAt({1, 0}), Stone::White);
    QCOMPARE(board.Marks().AreaAt({5, 5}), Stone::Empty);
    QCOMPARE(m_room.Board(1).ResultProp(), QStringLiteral("RE[B+"));
}

void TestTeachingRoom::chatOfAllRoomsGoesToEveryBoard()
{
    for (int n = 1; n <= 6; ++n)
        start(n, 30 + n);
    const int from = int(m_server.frames().size());
    // A '|' sent as typed would end the field early, so it becomes a blank, and hello and all end
    // up three blanks apart.
    QVERIFY(m_room.SendChat("hello | all", true));
    // One line a board, routed by the board's number; the '|' typed stays inside the text.
    QStringList expected;
    for (int n = 1; n <= 6; ++n)
        expected << QStringLiteral("%1 |1|%2|00hello   all|").arg(n).arg(30 + n);
    const auto routed = [&] {
        QStringList out;
        for (int i = from; i < m_server.frames().size(); ++i)
            if (m_server.frames()[i].url.Minor == 10)
                out << QString::number(m_server.frames()[i].url.Route) + " " +
                           Codec::Decode(m_server.frames()[i].url.Body);
        return out;
    };
    QTRY_COMPARE(routed(), expected);
}

void TestTeachingRoom::chatOfTheCurrentRoom()
{
    start(1, 31);
    start(2, 32);
    // Without a selected board the current room is nowhere.
    QVERIFY(!m_room.SendChat("hi", false));
    m_room.Select(2);
    const int from = int(m_server.frames().size());
    // A single blank counts as a message and is sent; only the lack of a selected board makes
    // SendChat return false here.
    QVERIFY(m_room.SendChat(" ", false));
    QTRY_COMPARE(framesSince(from, 10), QStringList{"|1|32|00 |"});
}

void TestTeachingRoom::chatLines_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("checked");
    // The eight fields ahead of the text. The text itself opens with a two-digit kind: 00 for a
    // typed line, 21 for help, 22 for counting.
    const QStringList student{"1", "12", "kim", "Kim", "", "", "", "KR"};
    QTest::newRow("plain") << (student + QStringList{"00good move"})
                           << "[12-" +
                                  GetDisplayName(m_state.MyInfo.DisplayKey, "kim", "Kim", "KR") +
                                  "] good move"
                           << true;
    // An empty line means that no signal is expected. Here the sender has the id that init() gave
    // the room, so the line is the member's own coming back.
    QTest::newRow("own echo") << QStringList{"1", "12", "tea", "tea", "", "", "", "KR", "00hi"}
                              << "" << false;
    QTest::newRow("counting") << (student + QStringList{"22"})
                              << "***************\n" + MessageText2(253) << false;
    const QString about = MessageText(1829, {MessageText(1822)});
    const QString aboutNothing = MessageText(1829, {QString()});
    // After 21 comes 0 and then the subject: 2 has a name to put into the sentence, while 4 has
    // none, and the sentence is shown with an empty place.
    QTest::newRow("help about use") << (student + QStringList{"210,2"}) << about << true;
    QTest::newRow("help, subject 4") << (student + QStringList{"210,4"}) << aboutNothing << true;
    QTest::newRow("help") << (student + QStringList{"211,3"}) << MessageText(1828) << true;
    QTest::newRow("not shown") << (student + QStringList{"98x"}) << "" << false;
}

void TestTeachingRoom::chatLines()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, line);
    QFETCH(bool, checked);
    start(1, 12);
    QSignalSpy received(&m_room, &TeachingRoom::chatReceived);
    m_room.Receive(10, Bytes(Join(fields)));
    if (line.isEmpty()) {
        QCOMPARE(received.count(), 0);
        return;
    }
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).toString(), line);
    // The second argument tells the receiver whether to check the memo's size before adding the
    // line; it is false for the counting notice.
    QCOMPARE(received.at(0).at(1).toBool(), checked);
}

void TestTeachingRoom::gameRequestRefusals_data()
{
    QTest::addColumn<int>("own");
    QTest::addColumn<int>("picked");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("text2");
    using R = TeachingRoom::RequestRefusal;
    // The order of the two levels matters: a restricted member may ask an ordinary one, 3 to 2,
    // but a teacher may not ask a restricted member, 5 to 3. Likewise 2 may ask 4 while 3 may not.
    QTest::newRow("operator") << 2 << 1 << int(R::Text2) << 55;
    // This kind carries no text number, so text2 stays 0 and the notice has to be picked by
    // whoever shows it.
    QTest::newRow("restricted to pro") << 3 << 4 << int(R::MembersOnly) << 0;
    QTest::newRow("restricted to teacher") << 3 << 5 << int(R::Text2) << 56;
    QTest::newRow("pro to 6") << 4 << 6 << int(R::Text2) << 56;
    QTest::newRow("teacher to pro") << 5 << 4 << int(R::Text2) << 57;
    QTest::newRow("teacher to 6") << 5 << 6 << int(R::Text2) << 56;
    QTest::newRow("teacher to restricted") << 5 << 3 << int(R::Text2) << 273;
    QTest::newRow("6 to teacher") << 6 << 5 << int(R::Text2) << 56;
    QTest::newRow("6 to 6") << 6 << 6 << int(R::None) << 0;
    QTest::newRow("member to pro") << 2 << 4 << int(R::None) << 0;
    QTest::newRow("restricted to member") << 3 << 2 << int(R::None) << 0;
}

void TestTeachingRoom::gameRequestRefusals()
{
    QFETCH(int, own);
    QFETCH(int, picked);
    // A static function of the two levels alone, so no board or connection takes part.
    const TeachingRoom::Refusal r = TeachingRoom::RequestRefusalOf(own, picked);
    QTEST(int(r.kind), "kind");
    QTEST(r.text2, "text2");
}

QTEST_MAIN(TestTeachingRoom)
#include "tst_teachingroom.moc"
