/*
 * Checks how a RoomRecord follows one game room as server messages arrive: entries, leaves, game
 * headers, move lists and room information. Helper functions build lists of fields, which are
 * joined with bars, parsed by RoomMessages and handed to a new RoomRecord, whose Info, Observers
 * and Moves are then compared along with the returned outcome. Order matters inside a test,
 * because a later message is judged by what earlier ones left behind: a header, for instance,
 * supplies the period length that a move list counts with. Further tables cover the result
 * wording, the decision on closing a room and the classes read from the room type.
 */
#include "../TestClientState.h"
#include "Sites.h"
#include "model/RoomMessages.h"
#include "model/RoomRecord.h"
#include "session/ClientState.h"

#include <QTest>
#include <climits>

namespace {

// Puts a bar before the first field and after the last as well as between them, so {"1", "30"}
// becomes |1|30| and a single empty field becomes two bars.
QString Join(const QStringList& fields)
{
    return QLatin1Char('|') + fields.join(QLatin1Char('|')) + QLatin1Char('|');
}

// Builds an entry message of 18 fields and parses it at once; positions not assigned here stay
// empty. In the role field 2 is an observer, 3 black and 4 white, which differs from the numbering
// of OwnRole, where 0 is an observer, 1 black and 2 white.
MemberEntry Entry(const QString& id, int role, int state = 1)
{
    QStringList f(18);
    f[0] = "1";
    f[1] = "30";
    f[2] = id;
    f[3] = id + "-nick";
    f[5] = "20";
    f[7] = "2";
    f[10] = "KR";
    f[14] = QString::number(state);
    f[15] = QString::number(role);
    f[17] = "title";
    return RoomMessages::ReadEntry(Join(f));
}

// The game record goes in as the first field and a fixed 500 as the second, so tests vary only the
// properties inside the record.
RoomMessages::Header Header(const QString& sgf)
{
    return RoomMessages::ReadHeader(Join({sgf, "500"}));
}

// One player block of the room information, always 12 fields long. The length matters more than
// the values, since everything behind the block is found by its position. The tests read 146 back
// as ClubNo and the last field as Belong.
QStringList Player(const QString& id)
{
    return {id, id + "n", "", "20", "0", "2", "0", "KR", "", "146", "", "club"};
}

// The 15 fields between the player blocks and the observer count. The room type is the second, the
// title the twelfth, and the 100 behind the title is read back as black's PlayerPoints.
QStringList RoomFields(const QString& type)
{
    return {"13", type, "x", "", "", "0", "", "", "", "0", "", "the title", "100", "200", "0"};
}

// One observer block, 12 fields like a player block; the reader moves on by this length for each
// observer.
QStringList Observer(const QString& id)
{
    return {id, id + "n", "", "35", "", "2", "", "", "", "", "", ""};
}

} // namespace

// Each test pairs with the _data function of the same name where there is one. The names and types
// given to addColumn there must match the QFETCH and QTEST calls, or the row fails at run time.
class TestRoomRecord : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and before each of its data rows, so flags set
    // during one row do not reach the next.
    void init() { m_state.ResetFlags(); }
    void entryRoles_data();
    void entryRoles();
    void observersListedOnceAndNeverListedAccounts();
    void playersAreNoObservers_data();
    void playersAreNoObservers();
    void leaving_data();
    void leaving();
    void headerTimes_data();
    void headerTimes();
    void headerDecidesTheRole();
    void handicapStonesAreNumberedFirst();
    void moveListReadsStrictly();
    void moveListEndsAtAShortTail_data();
    void moveListEndsAtAShortTail();
    void moveListBeforeAnyHeaderDividesByNothing();
    void roomInfoLayouts_data();
    void roomInfoLayouts();
    void roomInfoReadsOnlyTheObserversPresent();
    void results_data();
    void results();
    void closing_data();
    void closing();
    void roomClasses_data();
    void roomClasses();

private:
    // Shared by all tests of the object, unlike the RoomRecord, which each test creates for
    // itself.
    TestClientState m_state;
};

void TestRoomRecord::entryRoles_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("ownRoleBefore");
    QTest::addColumn<int>("ownRole");
    QTest::addColumn<bool>("own");
    QTest::addColumn<bool>("resume");
    QTest::addColumn<bool>("reload");
    QTest::newRow("own as observer") << "kim" << 2 << 1 << 0 << true << false << false;
    QTest::newRow("own as black") << "kim" << 3 << 0 << 1 << true << false << false;
    QTest::newRow("own as white") << "kim" << 4 << 0 << 2 << true << false << false;
    // Role 7 is none of the three known roles, so the own role stays at the 2 it had before.
    QTest::newRow("own, other role kept") << "kim" << 7 << 2 << 2 << true << false << false;
    // When the user plays, the other player's entry asks for both a resume and a reload. For a
    // user who only observes, as in the last row, it asks for the resume alone.
    QTest::newRow("opponent of black returns") << "lee" << 4 << 1 << 1 << false << true << true;
    QTest::newRow("opponent of white returns") << "lee" << 3 << 2 << 2 << false << true << true;
    QTest::newRow("player seen by an observer") << "lee" << 3 << 0 << 0 << false << true << false;
}

void TestRoomRecord::entryRoles()
{
    QFETCH(QString, id);
    QFETCH(int, role);
    QFETCH(int, ownRoleBefore);
    RoomRecord room;
    room.Info.OwnRole = ownRoleBefore;
    // The second argument is the user's own id. An entry with that id may change OwnRole; one from
    // lee must leave it alone.
    const auto out = room.ReceiveEntry(Entry(id, role), "kim");
    QTEST(room.Info.OwnRole, "ownRole");
    QTEST(out.own, "own");
    QTEST(out.resume, "resume");
    QTEST(out.reload, "reload");
    QCOMPARE(room.Info.Channel, 1);
    QCOMPARE(room.Info.RoomNo, 30);
    QCOMPARE(room.Info.RoomState, 1);
    if (role == 3)
        QCOMPARE(room.Info.Black.Present, quint8(1));
}

void TestRoomRecord::observersListedOnceAndNeverListedAccounts()
{
    RoomRecord room;
    room.ReceiveEntry(Entry("park", 2), "kim");
    // The same observer enters twice, and both the list and the counter must stay at one.
    room.ReceiveEntry(Entry("park", 2), "kim");
    const auto hidden = room.ReceiveEntry(Entry("quibsystem7", 2), "kim");
    QCOMPARE(room.Info.ObserverCount, 1);
    QCOMPARE(room.Observers.size(), 1);
    QCOMPARE(room.Observers[0].Id, QString("park"));
    QVERIFY(!hidden.announced);
    QVERIFY(room.IsObserverListed("park"));
    QVERIFY(IsNeverListed("quibtvop99"));
    // One letter short of quibsystem, so this id counts as an ordinary account, while quibsystem7
    // and quibtvop99 are never listed.
    QVERIFY(!IsNeverListed("quibsyste"));
}

void TestRoomRecord::playersAreNoObservers_data()
{
    // Frames in order: "entry ID ROLE", "info" (both players in the room, gote also
    // listed as an observer beside park), "leave ID".
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<QStringList>("observers");
    QTest::newRow("an observer's entry, then his seat")
        << QStringList{"entry gote 2", "entry gote 4"} << QStringList{};
    QTest::newRow("the room information lists a player among the observers")
        << QStringList{"info"} << QStringList{"park"};
    QTest::newRow("a player's entry as an observer while he sits")
        << QStringList{"info", "entry gote 2"} << QStringList{"park"};
    // Leaving frees the seat, so the same entry that is ignored in the row above now adds gote
    // behind park.
    QTest::newRow("a player who left comes back to watch")
        << QStringList{"info", "leave gote", "entry gote 2"} << QStringList{"park", "gote"};
}

void TestRoomRecord::playersAreNoObservers()
{
    QFETCH(QStringList, frames);
    QFETCH(QStringList, observers);
    RoomRecord room;
    // The starting position for every row: kim enters as black, then the header names kim and gote
    // as the two players.
    room.ReceiveEntry(Entry("kim", 3), "kim");
    room.ReceiveGameHeader(Header("(;PB[kim::20:kim:]PW[gote::18:gote:]TM[600]OT[3:30]KM[6.5])"),
                           "kim");
    for (const QString& frame : frames) {
        const QStringList w = frame.split(' ');
        if (w[0] == "entry") {
            room.ReceiveEntry(Entry(w[1], w[2].toInt()), "kim");
        } else if (w[0] == "leave") {
            room.ReceiveLeave(RoomMessages::ReadLeave(Join({"1", "30", w[1], w[1], ""})), false);
        } else {
            // Layout A announces two player blocks. The 2 ahead of the observers is their count
            // and the closing 0 the move number.
            QStringList f{"1", "30", "0", "A"};
            f << Player("kim") << Player("gote") << RoomFields("002000") << "2" << Observer("gote")
              << Observer("park") << "0";
            room.ReceiveRoomInfo(RoomMessages::ReadRoomInfo(Join(f)), false);
        }
    }
    QStringList listed;
    for (const TObserver& o : std::as_const(room.Observers))
        listed << o.Id;
    QCOMPARE(listed, observers);
    // The counter is kept apart from the list, so it is compared on its own; a player filtered out
    // of the list must not be counted either.
    QCOMPARE(room.Info.ObserverCount, int(observers.size()));
}

void TestRoomRecord::leaving_data()
{
    QTest::addColumn<int>("stateBefore");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("observers");
    QTest::addColumn<bool>("ignored");
    // A player leaving in state 1 or 4 moves the room to state 2, while state 5, after the game,
    // stays. The observer count remains 1 because park is still there.
    QTest::newRow("player during the game") << 1 << "lee" << 2 << 1 << false;
    QTest::newRow("player during counting") << 4 << "lee" << 2 << 1 << false;
    QTest::newRow("player after the game") << 5 << "lee" << 5 << 1 << false;
    QTest::newRow("observer") << 1 << "park" << 1 << 0 << false;
    QTest::newRow("never listed") << 1 << "quibnotice1" << 1 << 1 << true;
    QTest::newRow("empty body") << 1 << "" << 1 << 1 << true;
}

void TestRoomRecord::leaving()
{
    QFETCH(int, stateBefore);
    QFETCH(QString, id);
    RoomRecord room;
    // Park watches and lee plays white before the leave arrives, so each row can show which of the
    // two was affected.
    room.ReceiveEntry(Entry("park", 2, stateBefore), "kim");
    room.ReceiveEntry(Entry("lee", 4, stateBefore), "kim");
    // An empty id stands for a message without any fields, not for one with an empty id field. It
    // must be ignored and change nothing.
    const auto out = room.ReceiveLeave(
        RoomMessages::ReadLeave(id.isEmpty() ? QString() : Join({"1", "30", id, "n", ""})), false);
    QTEST(out.ignored, "ignored");
    QTEST(room.Info.RoomState, "state");
    QTEST(room.Info.ObserverCount, "observers");
    QCOMPARE(room.Observers.size(), room.Info.ObserverCount);
    if (id == "lee")
        QCOMPARE(room.Info.White.Present, quint8(0));
    // The leave message carries only "n" as the nick, so the name reported has to come from the
    // observer list, read before the entry is removed.
    if (id == "park")
        QCOMPARE(out.name, QString("park-nick"));
}

void TestRoomRecord::headerTimes_data()
{
    QTest::addColumn<QString>("props");
    QTest::addColumn<int>("byoSeconds");
    QTest::addColumn<int>("whiteTime");
    QTest::addColumn<int>("whitePeriodSeconds");
    QTest::newRow("periods of 0 seconds are 30") << "TM[600]OT[3:0]" << 30 << 600 << 0;
    // A negative clock is byo-yomi time already used. 90 seconds fill three periods of 30 exactly,
    // which gives a full 30 and not 0; 85 seconds leave 85 - 60 = 25.
    QTest::newRow("byo-yomi at -90") << "TM[600]OT[3:30]WC[-90]" << 30 << -90 << 30;
    QTest::newRow("byo-yomi at -85") << "TM[600]OT[3:30]WC[-85]" << 30 << -85 << 25;
    // With a main time of -1 the time left comes out as the 20 seconds of OT, and the 45 from WC
    // lands in the period seconds.
    QTest::newRow("battle mode") << "TM[-1]OT[5:20]BC[40]WC[45]" << 20 << 20 << 45;
    // A clock value that is not a number is passed over, and the main time of 600 stands.
    QTest::newRow("no number in WC") << "TM[600]OT[3:30]WC[x]" << 30 << 600 << 30;
    // 2^31 seconds of byo-yomi: the part period is 8 seconds.
    QTest::newRow("main time of -2^31") << "TM[-2147483648]OT[3:30]" << 30 << INT_MIN << 8;
    QTest::newRow("white's clock at -2^31")
        << "TM[600]OT[3:30]WC[-2147483648]" << 30 << INT_MIN << 8;
}

void TestRoomRecord::headerTimes()
{
    QFETCH(QString, props);
    RoomRecord room;
    room.ReceiveGameHeader(Header("(;PB[a::20:A:KR]PW[b::18:B:KR]" + props + ")"), "kim");
    QTEST(room.Info.ByoSeconds, "byoSeconds");
    QTEST(room.Info.White.TimeLeft, "whiteTime");
    QTEST(room.Info.White.PeriodSeconds, "whitePeriodSeconds");
    QCOMPARE(room.Info.Result, QString("RE[?]"));
    QCOMPARE(room.Info.KomiGiven, QString("0.0"));
    QCOMPARE(room.Info.Black.Grade, 20);
    QCOMPARE(room.Info.White.Nick, QString("B"));
    // The periods are counted from the time left when the move list comes.
    room.ReceiveMoveList(RoomMessages::ReadMoveList(Join({""})));
    if (room.Info.White.TimeLeft == INT_MIN)
        QCOMPARE(room.Info.White.PeriodsLeft, 2147483648LL / 30 + 1);
}

void TestRoomRecord::headerDecidesTheRole()
{
    RoomRecord room;
    room.ReceiveEntry(Entry("kim", 4), "kim");
    QCOMPARE(room.Info.OwnRole, 2);
    const auto out =
        room.ReceiveGameHeader(Header("(;PB[kim::20:K:KR]PW[lee::18:L:KR]TM[60])"), "kim");
    // The entry had made kim white, but the header names him as black and wins.
    QCOMPARE(room.Info.OwnRole, 1);
    // userColour does not follow the numbering of OwnRole: it is 2 here, where the user plays
    // black, and 1 below, where he is neither player.
    QCOMPARE(out.userColour, 2);
    QVERIFY(out.leaveWaitingList);
    QCOMPARE(room.ReceiveGameHeader(Header("(;PB[a::1:A:]PW[b::1:B:]TM[60])"), "kim").userColour,
             1);
    // A header naming two other players turns the user into an observer, even though he held a
    // seat before.
    QCOMPARE(room.Info.OwnRole, 0);
}

void TestRoomRecord::handicapStonesAreNumberedFirst()
{
    RoomRecord room;
    const auto out = room.ReceiveGameHeader(
        Header("(;PB[a::1:A:]PW[b::1:B:]TM[60]OT[3:30]HA[2]AB[dp][pd])"), "kim");
    // Columns and rows count from 0, so dp is column 3, row 15. The two stones take numbers 1 and
    // 2, and white is to move after them.
    QCOMPARE(out.handicapStones.size(), 2);
    QCOMPARE(out.handicapStones[0].number, 1);
    QCOMPARE(out.handicapStones[1].number, 2);
    QCOMPARE(out.handicapStones[0].column, 3);
    QCOMPARE(out.handicapStones[0].row, 15);
    QCOMPARE(room.Info.ToMove, 2);
    // The leading 0 is not part of the move. Numbering goes on behind the handicap stones, so this
    // first played move is number 3 and the total is 3 as well.
    const auto moves = room.ReceiveMoveList(RoomMessages::ReadMoveList(Join({"0W[qq]WL[50];"})));
    QCOMPARE(moves.size(), 1);
    QCOMPARE(moves[0].number, 3);
    QCOMPARE(room.Moves.Count, 3);
    QCOMPARE(room.Info.ToMove, 1);
}

void TestRoomRecord::moveListReadsStrictly()
{
    RoomRecord room;
    room.ReceiveGameHeader(Header("(;PB[a::1:A:]PW[b::1:B:]TM[60]OT[3:30]WC[-70])"), "kim");
    // Of six entries three survive: B[dd], B[tt] and W[ss]. The others fail on a point off the
    // board, a capital letter in the point and an unknown colour. Rejected entries use up no
    // number, so W[ss] becomes move 3, and two black moves in a row are accepted.
    const auto moves = room.ReceiveMoveList(RoomMessages::ReadMoveList(
        Join({"0B[dd]BL[55];W[zz]WL[50];B[tt]BL[54];W[dE]WL[1];X[aa]BL[2];"
              "W[ss]WL[-70]"})));
    QCOMPARE(moves.size(), 3);
    QCOMPARE(moves[0].number, 1);
    // The letter t would count as 19, but tt, the pass in SGF on a 19 by 19 board, is stored as 20
    // in both directions.
    QCOMPARE(moves[1].row, 20);
    QCOMPARE(moves[1].column, 20);
    QCOMPARE(moves[2].row, 18);
    QCOMPARE(moves[2].number, 3);
    // Seconds is indexed by move number, not by position in the list, and keeps negative times as
    // they come.
    QCOMPARE(room.Moves.Seconds[3], -70);
    QCOMPARE(room.Info.ToMove, 1);
    // 70 seconds of 30-second periods: two and a part.
    QCOMPARE(room.Info.White.PeriodsLeft, 3);
}

// Entries are cut at the next ';' from five characters on; a tail without
// one is the last entry, read once.
void TestRoomRecord::moveListEndsAtAShortTail_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("moves");
    QTest::addColumn<int>("lastSeconds");
    QTest::newRow("four characters after the first") << "0abcd" << 0 << 0;
    // The tail abcd is too short to be a move and must neither add one nor repeat the one before
    // it.
    QTest::newRow("a move, then four characters") << "0B[dd];abcd" << 1 << 0;
    // The first character is always dropped, so the B is lost and the rest no longer starts with a
    // colour.
    QTest::newRow("no leading character") << "B[dd]xxxx" << 0 << 0;
    // Without a readable time the move still counts, with 0 seconds.
    QTest::newRow("a move with text and no ';'") << "0B[dd]xxxx" << 1 << 0;
    QTest::newRow("a move and its time without ';'") << "0B[dd]BL[40]" << 1 << 40;
}

void TestRoomRecord::moveListEndsAtAShortTail()
{
    QFETCH(QString, list);
    QFETCH(int, moves);
    QFETCH(int, lastSeconds);
    RoomRecord room;
    QCOMPARE(room.ReceiveMoveList(RoomMessages::ReadMoveList(Join({list}))).size(), moves);
    QCOMPARE(room.Moves.Count, moves);
    // In rows without a move this reads Seconds[0], which must still be 0.
    QCOMPARE(room.Moves.Seconds[moves], lastSeconds);
}

void TestRoomRecord::moveListBeforeAnyHeaderDividesByNothing()
{
    RoomRecord room;
    // White is 40 seconds into byo-yomi, but no header has given a period length to divide by. The
    // move must still be read and the number of periods stay 0.
    room.Info.White.TimeLeft = -40;
    QCOMPARE(room.ReceiveMoveList(RoomMessages::ReadMoveList(Join({"0B[dd]BL[-40];"}))).size(), 1);
    QCOMPARE(room.Info.White.PeriodsLeft, 0);
}

void TestRoomRecord::roomInfoLayouts_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("black");
    QTest::addColumn<bool>("white");
    // The letter tells which player blocks follow: both for A, one for B or W, none for N. The
    // message is thus 69 fields long for A, 57 for B and W, and 45 for N.
    QTest::newRow("A") << "A" << true << true;
    QTest::newRow("B") << "B" << true << false;
    QTest::newRow("W") << "W" << false << true;
    QTest::newRow("N") << "N" << false << false;
}

void TestRoomRecord::roomInfoLayouts()
{
    QFETCH(QString, layout);
    QStringList f{"1", "30", "0", layout};
    if (layout == "A")
        f << Player("bb") << Player("ww");
    else if (layout != "N")
        f << Player(layout == "B" ? "bb" : "ww");
    // The two observers and the move number 41 come last, so they read correctly only if the
    // reader skipped the right number of player blocks.
    f << RoomFields("002000") << "2" << Observer("o1") << Observer("o2") << "41";
    RoomRecord room;
    room.ReceiveRoomInfo(RoomMessages::ReadRoomInfo(Join(f)), false);
    QTEST(room.Info.Black.Present == 1, "black");
    QTEST(room.Info.White.Present == 1, "white");
    QCOMPARE(room.Info.RoomType, QString("002000"));
    QCOMPARE(room.Info.Title, QString("the title"));
    // The points belong to the room fields and not to a player block, so they are set even in
    // layouts without black.
    QCOMPARE(room.Info.Black.PlayerPoints, qint64(100));
    QCOMPARE(room.Info.ObserverCount, 2);
    QCOMPARE(room.Observers.size(), 2);
    QCOMPARE(room.Info.MoveNo, 41);
    if (layout == "A") {
        QCOMPARE(room.Info.White.ClubNo, 146);
        QCOMPARE(room.Info.White.Belong, QString("club"));
        QCOMPARE(room.Info.White.ClassLetter, QString(" "));
    }
}

void TestRoomRecord::roomInfoReadsOnlyTheObserversPresent()
{
    QStringList f{"1", "30", "0", "N"};
    // The count claims 500 observers but only one block follows. Reading must stop at the fields
    // that exist and still take the 12 behind the block as the move number.
    f << RoomFields("") << "500" << Observer("o1") << "12";
    RoomRecord room;
    room.ReceiveRoomInfo(RoomMessages::ReadRoomInfo(Join(f)), false);
    QCOMPARE(room.Observers.size(), 1);
    QCOMPARE(room.Info.MoveNo, 12);
    // An empty type is filled up to six spaces, so its single characters can be looked up by
    // position.
    QCOMPARE(room.Info.RoomType, QString("      "));
}

void TestRoomRecord::results_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("text");
    QTest::newRow("black by resignation") << "RE[B+R]"
                                          << "B won by Resign";
    QTest::newRow("white by 3.5") << "RE[W+3.5]"
                                  << "W won by 3.5";
    QTest::newRow("white on time") << "RE[W+T]"
                                   << "W won by Time over";
    QTest::newRow("cancelled") << "RE[C]"
                               << "Game Cancelled";
    QTest::newRow("unknown") << "RE[?]"
                             << "";
    // Nothing follows the opening bracket, so there is no winner to read and the text is empty.
    QTest::newRow("too short") << "RE["
                               << "";
    // A missing closing bracket must not cost the last digit: the margin is still 12.
    QTest::newRow("without its bracket") << "RE[B+12"
                                         << "B won by 12";
}

void TestRoomRecord::results()
{
    // Set before the call, because ResultText receives only the result and the expected wording is
    // checked for this site.
    SiteName = "quibeng";
    QFETCH(QString, result);
    QTEST(ResultText(result), "text");
}

void TestRoomRecord::closing_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("moves");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("doNotDisturb");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<int>("decision");
    // The decisions are stored as int to fit the column, and closing() casts the returned value
    // the same way.
    const int leave = int(RoomRecord::Close::Leave);
    const int refuse = int(RoomRecord::Close::Refuse);
    const int silently = int(RoomRecord::Close::Silently);
    QTest::newRow("observer playing") << 0 << 1 << 50 << "002000" << false << true << leave;
    // In state 1 a player may leave freely up to move 1 and is refused from move 2 on.
    QTest::newRow("player at the start") << 1 << 1 << 1 << "002000" << false << true << leave;
    QTest::newRow("player in a game") << 1 << 1 << 2 << "002000" << false << true << refuse;
    QTest::newRow("player counting") << 2 << 4 << 80 << "002000" << false << true << refuse;
    // In state 2, which follows a player's departure, the limit is higher: 20 moves still allow
    // leaving, 21 do not.
    QTest::newRow("player, opponent gone early")
        << 1 << 2 << 20 << "002000" << false << true << leave;
    QTest::newRow("player paused late") << 1 << 2 << 21 << "002000" << false << true << refuse;
    QTest::newRow("player after the game") << 1 << 5 << 90 << "002000" << false << true << leave;
    QTest::newRow("player in review") << 2 << 7 << 90 << "002000" << false << true << leave;
    // This game is over, and an ordinary room would let the player go as in the rows above. Type
    // 006000 with do-not-disturb on refuses at move 90; in the betting rows the limit again lies
    // between 20 and 21.
    QTest::newRow("sponsored game") << 1 << 5 << 90 << "006000" << true << true << refuse;
    QTest::newRow("betting game early") << 1 << 5 << 20 << "007000" << true << true << leave;
    QTest::newRow("betting game late") << 1 << 5 << 21 << "007000" << true << true << refuse;
    // Without a login the room closes silently, although state, move number and type would each
    // speak for a refusal.
    QTest::newRow("logged out in a game") << 1 << 1 << 50 << "006000" << true << false << silently;
}

void TestRoomRecord::closing()
{
    QFETCH(int, role);
    QFETCH(int, state);
    QFETCH(int, moves);
    QFETCH(QString, type);
    QFETCH(bool, doNotDisturb);
    QFETCH(bool, loggedIn);
    RoomRecord room;
    room.Info.OwnRole = role;
    room.Info.RoomState = state;
    room.Info.MoveNo = moves;
    room.Info.RoomType = type;
    // Far from every move number in the table, so the rows that allow leaving early show that the
    // decision rests on MoveNo and not on this counter.
    room.Info.MovesSinceStart = 999;
    room.Info.Black.Present = room.Info.White.Present = 1;
    QTEST(int(room.DecideClose(false, loggedIn, doNotDisturb, false)), "decision");
    // With the first argument true the answer is Leave in every row, even when logged out.
    QCOMPARE(room.DecideClose(true, loggedIn, doNotDisturb, false), RoomRecord::Close::Leave);
}

void TestRoomRecord::roomClasses_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("sponsored");
    QTest::addColumn<bool>("bettingExit");
    QTest::addColumn<bool>("noRecord");
    QTest::addColumn<bool>("winningStreak");
    QTest::newRow("friendly") << "002000" << false << false << false << false;
    // The third character decides in most rows. An a makes the room sponsored only, while b also
    // brings the betting exit and no record.
    QTest::newRow("tournament a") << "00a000" << true << false << false << false;
    QTest::newRow("tournament b") << "00b000" << true << true << true << false;
    QTest::newRow("betting") << "007000" << true << true << true << false;
    QTest::newRow("winning streak 6") << "006000" << true << true << true << true;
    QTest::newRow("winning streak 8") << "008000" << true << true << true << true;
    // Here the third character is that of a friendly game, and the 3 in sixth place alone makes it
    // sponsored and without a record.
    QTest::newRow("sixth 3") << "002003" << true << false << true << false;
    // Too short to have a third or sixth character; every class must answer false without reading
    // past the end.
    QTest::newRow("short") << "00" << false << false << false << false;
}

void TestRoomRecord::roomClasses()
{
    QFETCH(QString, type);
    QTEST(RoomClasses::IsSponsored(type), "sponsored");
    QTEST(RoomClasses::IsBettingExit(type), "bettingExit");
    QTEST(RoomClasses::IsNoRecord(type), "noRecord");
    QTEST(RoomClasses::IsWinningStreak(type), "winningStreak");
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestRoomRecord)
#include "tst_roomrecord.moc"
