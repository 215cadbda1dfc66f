/*
 * Checks the rules behind the tools of a game room: reloading a game, trying out moves, the black
 * list, the help button, calls to an operator and an operator's judgment of a game. The functions
 * of RoomTools take values and return a decision, a list or a text; Reload also changes the
 * RoomRecord it is given. Most tests come in pairs, a _data function with the rows and a function
 * that runs once for each. They share nothing but the site name, which init() sets before each
 * row.
 */
#include "Catalogue.h"
#include "Sites.h"
#include "model/RoomTools.h"

#include <QTest>

using namespace RoomTools;

class TestRoomTools : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void reloadStonesAreBounded_data();
    void reloadStonesAreBounded();
    void reloadOnlyWhilePlaying_data();
    void reloadOnlyWhilePlaying();
    void tryOutRefusals_data();
    void tryOutRefusals();
    void blackListOffer_data();
    void blackListOffer();
    void helpButton_data();
    void helpButton();
    void silentRoomFlag();
    void operatorCallHeadingByClass_data();
    void operatorCallHeadingByClass();
    void operatorCallText();
    void judgmentRefusedOnlyForStreaksOfSite92_data();
    void judgmentRefusedOnlyForStreaksOfSite92();
    void judgmentVerdict_data();
    void judgmentVerdict();
    void judgmentLineAndMemo_data();
    void judgmentLineAndMemo();
    void judgmentMemoGoesToTheAbsent_data();
    void judgmentMemoGoesToTheAbsent();
};

// SiteName lives outside this class, so it is set before each row rather than once.
void TestRoomTools::init()
{
    SiteName = QStringLiteral("quibeng");
}

// The number of stones placed is the smaller of the handicap and the stored entries: 9 asked with
// 3 stored gives 3, and 100000 with 500 stored gives 500. Without that bound ReloadStones would
// read past what the record holds.
void TestRoomTools::reloadStonesAreBounded_data()
{
    QTest::addColumn<int>("handicap");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("placed");
    QTest::newRow("no handicap") << 0 << 5 << 0;
    QTest::newRow("all four stored") << 4 << 10 << 4;
    QTest::newRow("record shorter than handicap") << 9 << 3 << 3;
    QTest::newRow("empty record") << 2 << 0 << 0;
    QTest::newRow("handicap beyond the record's room") << 100000 << 500 << 500;
}

void TestRoomTools::reloadStonesAreBounded()
{
    QFETCH(int, handicap);
    QFETCH(int, stored);
    QFETCH(int, placed);
    TMoveList moves;
    // Spreads the entries over columns and rows so that a mix-up shows: entry 20 is column 1, row
    // 1, white. From entry 362 on the points repeat, as 19 times 19 is 361, and Store has to
    // accept them all the same.
    for (int entry = 1; entry <= stored; ++entry)
        QVERIFY(moves.Store(entry, entry % 19, (entry / 19) % 19, entry % 2 ? 2 : 4));
    const QList<RoomStone> stones = ReloadStones(moves, handicap);
    QCOMPARE(int(stones.size()), placed);
    // The list counts from 0 and the entries from 1, so stones[0] must be entry 1, column 1,
    // black. The colour comes from the stored entry, which is why even numbers are expected white
    // although these stand for handicap stones.
    for (int i = 0; i < stones.size(); ++i) {
        QCOMPARE(stones[i].number, i + 1);
        QCOMPARE(stones[i].column, (i + 1) % 19);
        QCOMPARE(stones[i].colour, (i + 1) % 2 ? 2 : 4);
    }
}

void TestRoomTools::reloadOnlyWhilePlaying_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("reloads");
    QTest::newRow("playing") << RoomStates::Playing << true;
    QTest::newRow("paused") << RoomStates::Paused << false;
    QTest::newRow("counting") << RoomStates::Counting << false;
    QTest::newRow("over") << RoomStates::Over << false;
}

// A reload keeps the handicap stones and waits for the move list again.
void TestRoomTools::reloadOnlyWhilePlaying()
{
    QFETCH(int, state);
    QFETCH(bool, reloads);
    RoomRecord room;
    room.Info.RoomState = state;
    room.Info.Handicap = 2;
    // The captures start above 0, as otherwise a reload that did not clear them would look the
    // same.
    room.Info.Black.Captures = room.Info.White.Captures = 3;
    for (int entry = 1; entry <= 6; ++entry)
        room.Moves.Store(entry, entry, entry, entry % 2 ? 2 : 4);
    // Outside play Reload returns no value and leaves the record alone: Count stays 6 and the
    // captures 3. While playing it cuts the six entries to the two handicap stones, clears the
    // captures and sets Reloaded.
    const std::optional<QList<RoomStone>> stones = Reload(room);
    QCOMPARE(stones.has_value(), reloads);
    QCOMPARE(room.Reloaded, reloads);
    QCOMPARE(room.Moves.Count, reloads ? 2 : 6);
    QCOMPARE(room.Info.White.Captures, reloads ? 0 : 3);
    if (stones)
        QCOMPARE(int(stones->size()), 2);
}

// Two reasons refuse a player: text 95 in the league hall while the game is played, and text 96 in
// a room of class 1 or 7 until the game is over, waiting and counting included. The last three
// rows would meet both reasons yet give 0, so an observer, the TV edition and site 91 must be let
// through before either is looked at.
void TestRoomTools::tryOutRefusals_data()
{
    QTest::addColumn<int>("site");
    QTest::addColumn<bool>("tv");
    QTest::addColumn<bool>("player");
    QTest::addColumn<int>("hall");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("roomType");
    QTest::addColumn<int>("text2");
    const int playing = RoomStates::Playing;
    QTest::newRow("a free game") << 1 << false << true << 1 << playing << "002000" << 0;
    QTest::newRow("a league game") << 1 << false << true << 36 << playing << "002000" << 95;
    QTest::newRow("a league game over")
        << 1 << false << true << 36 << int(RoomStates::Over) << "002000" << 0;
    QTest::newRow("a rated game") << 1 << false << true << 1 << playing << "001000" << 96;
    QTest::newRow("a sponsored game waiting")
        << 1 << false << true << 1 << int(RoomStates::Waiting) << "007000" << 96;
    QTest::newRow("a rated game counted")
        << 1 << false << true << 1 << int(RoomStates::Counting) << "001000" << 96;
    QTest::newRow("a rated game over")
        << 1 << false << true << 1 << int(RoomStates::Over) << "001000" << 0;
    QTest::newRow("an observer") << 1 << false << false << 36 << playing << "001000" << 0;
    QTest::newRow("the TV edition") << 1 << true << true << 36 << playing << "001000" << 0;
    QTest::newRow("an operator edition") << 91 << false << true << 36 << playing << "001000" << 0;
}

void TestRoomTools::tryOutRefusals()
{
    QFETCH(int, site);
    QFETCH(bool, tv);
    QFETCH(bool, player);
    QFETCH(int, hall);
    QFETCH(int, state);
    QFETCH(QString, roomType);
    TCurRoomInfo info;
    info.Channel = hall;
    info.RoomState = state;
    info.RoomType = roomType;
    // The last argument is the number of the league hall; the rows use 36 for a game in it and 1
    // for one outside. QTEST compares with the column it names, so text2 needs no QFETCH.
    QTEST(TryOutRefusal(site, tv, player, info, 36), "text2");
}

// Member type 3 gets MembersOnly on site 1, but the four sites at the end expect NotOffered for
// the same type, so the site has to be checked before the member type.
void TestRoomTools::blackListOffer_data()
{
    QTest::addColumn<int>("site");
    QTest::addColumn<int>("memberType");
    QTest::addColumn<int>("offer");
    QTest::newRow("a member") << 1 << 2 << int(BlackListOffer::Offered);
    QTest::newRow("a restricted member") << 1 << 3 << int(BlackListOffer::MembersOnly);
    for (int site : {4, 11, 15, 16})
        QTest::addRow("site %d", site) << site << 3 << int(BlackListOffer::NotOffered);
}

void TestRoomTools::blackListOffer()
{
    QFETCH(int, site);
    QFETCH(int, memberType);
    QTEST(int(BlackListFor(site, memberType)), "offer");
}

// The member type comes first: type 3 gets MembersOnly as a player and even on operator site 92.
// After that the site decides, as "op" holds neither seat and still gets Judgment. On site 1 the
// own id must match one of the two seats, or the answer is OnlyPlayers.
void TestRoomTools::helpButton_data()
{
    QTest::addColumn<int>("site");
    QTest::addColumn<int>("memberType");
    QTest::addColumn<QString>("ownId");
    QTest::addColumn<int>("action");
    QTest::newRow("black calls") << 1 << 2 << "kim" << int(HelpAction::OperatorCall);
    QTest::newRow("white calls") << 1 << 2 << "gote" << int(HelpAction::OperatorCall);
    QTest::newRow("an observer") << 1 << 2 << "obs" << int(HelpAction::OnlyPlayers);
    QTest::newRow("a restricted player") << 1 << 3 << "kim" << int(HelpAction::MembersOnly);
    QTest::newRow("an operator") << 92 << 2 << "op" << int(HelpAction::Judgment);
    QTest::newRow("a restricted operator") << 92 << 3 << "op" << int(HelpAction::MembersOnly);
}

void TestRoomTools::helpButton()
{
    QFETCH(int, site);
    QFETCH(int, memberType);
    QFETCH(QString, ownId);
    TCurRoomInfo info;
    info.Black.Id = "kim";
    info.White.Id = "gote";
    QTEST(int(HelpFor(site, memberType, ownId, info)), "action");
}

// The second argument comes back as 0 or 1 when it differs from the third, and there is no value
// when the two are equal. With the first argument false there is no value either, although the
// other two differ in the last check. No value is not the same as 0, which is a real answer.
void TestRoomTools::silentRoomFlag()
{
    QCOMPARE(SilentRoomFlag(true, false, true), std::optional<int>(0));
    QCOMPARE(SilentRoomFlag(true, true, false), std::optional<int>(1));
    QCOMPARE(SilentRoomFlag(true, true, true), std::nullopt);
    QCOMPARE(SilentRoomFlag(false, false, true), std::nullopt);
}

// The third character of the room type decides, and the classes with a heading do not form a
// range: i has one and j does not, b has one and a does not. The type "00" has no third character
// and must give false, so the length has to be checked before reading it.
void TestRoomTools::operatorCallHeadingByClass_data()
{
    QTest::addColumn<QString>("roomType");
    QTest::addColumn<bool>("heading");
    QTest::newRow("class 1") << "001000" << true;
    QTest::newRow("class 6") << "006000" << true;
    QTest::newRow("class 8") << "008000" << true;
    QTest::newRow("class b") << "00b000" << true;
    QTest::newRow("class i") << "00i000" << true;
    QTest::newRow("class o") << "00o000" << true;
    QTest::newRow("class 2") << "002000" << false;
    QTest::newRow("class a") << "00a000" << false;
    QTest::newRow("class j") << "00j000" << false;
    QTest::newRow("short type") << "00" << false;
}

void TestRoomTools::operatorCallHeadingByClass()
{
    QFETCH(QString, roomType);
    QFETCH(bool, heading);
    QCOMPARE(CallHasHeading(roomType), heading);
}

// A language code chosen by site, en for 4, kr for 1, jp for 11 and ch for 15, stands directly
// before the heading with no space, as in "enH". The line break follows even without a heading, so
// the text still starts on a line of its own.
void TestRoomTools::operatorCallText()
{
    QCOMPARE(OperatorCallText(4, "H", "why"), QString("enH\r\nwhy"));
    QCOMPARE(OperatorCallText(1, QString(), "why"), QString("kr\r\nwhy"));
    QCOMPARE(OperatorCallText(11, QString(), "x"), QString("jp\r\nx"));
    QCOMPARE(OperatorCallText(15, QString(), "x"), QString("ch\r\nx"));
}

// Site and class must both match. Site 92 refuses classes 6, 8 and k but not 7, so a range test
// from 6 to 8 would be wrong, and class 6 is let through on sites 91 and 93.
void TestRoomTools::judgmentRefusedOnlyForStreaksOfSite92_data()
{
    QTest::addColumn<int>("site");
    QTest::addColumn<QString>("roomType");
    QTest::addColumn<bool>("refused");
    QTest::newRow("92 class 6") << 92 << "006000" << true;
    QTest::newRow("92 class 7") << 92 << "007000" << false;
    QTest::newRow("92 class 8") << 92 << "008000" << true;
    QTest::newRow("92 class k") << 92 << "00k000" << true;
    QTest::newRow("92 class 2") << 92 << "002000" << false;
    QTest::newRow("91 class 6") << 91 << "006000" << false;
    QTest::newRow("93 class 6") << 93 << "006000" << false;
}

void TestRoomTools::judgmentRefusedOnlyForStreaksOfSite92()
{
    QFETCH(int, site);
    QFETCH(QString, roomType);
    QFETCH(bool, refused);
    QCOMPARE(JudgmentRefused(site, roomType), refused);
}

// JudgmentLine and JudgmentMemo take the same numbers 1, 2 and 3, so the three functions have to
// agree on them. With neither side winning the verdict is 3, which the other two write as a draw.
void TestRoomTools::judgmentVerdict_data()
{
    QTest::addColumn<bool>("black");
    QTest::addColumn<bool>("white");
    QTest::addColumn<int>("verdict");
    QTest::newRow("black") << true << false << 1;
    QTest::newRow("white") << false << true << 2;
    QTest::newRow("tie") << false << false << 3;
}

void TestRoomTools::judgmentVerdict()
{
    QFETCH(bool, black);
    QFETCH(bool, white);
    QFETCH(int, verdict);
    QCOMPARE(JudgmentVerdict(black, white), verdict);
}

// The line ends are six characters each, "Draw  " having two spaces to match "B won ", so the
// trailing spaces must not be trimmed.
void TestRoomTools::judgmentLineAndMemo_data()
{
    QTest::addColumn<int>("verdict");
    QTest::addColumn<QString>("lineEnd");
    QTest::addColumn<QString>("memoVerdict");
    QTest::newRow("black wins") << 1 << "B won "
                                << "judged as kim's win ";
    QTest::newRow("white wins") << 2 << "W won "
                                << "judged as lee's win ";
    QTest::newRow("void") << 3 << "Draw  "
                          << "judged as draw ";
}

void TestRoomTools::judgmentLineAndMemo()
{
    QFETCH(int, verdict);
    QFETCH(QString, lineEnd);
    QFETCH(QString, memoVerdict);
    // Single-digit month, day, hour and minute show the padding with zeros, 05-06 and 07:08, and a
    // fixed time keeps the expected line the same on each run.
    const QDateTime at(QDate(2024, 5, 6), QTime(7, 8));
    // White's name goes first and black's second, so verdict 1 names kim. Swapping them would
    // still compile, as both are strings, but would give the win to the wrong player.
    QCOMPARE(JudgmentLine(verdict, at, "lee", "kim"),
             QString("2024-05-06-07:08     lee          kim          ") + lineEnd);
    // The memo is checked only for its start and its verdict, so other wording in it can change
    // without failing this test.
    const QString memo = JudgmentMemo(verdict, "lee", "kim", at.date());
    QVERIFY2(memo.startsWith("The game between lee and kim on \r\n05(Month) 06(Day)"),
             qPrintable(memo));
    QVERIFY2(memo.contains(memoVerdict), qPrintable(memo));
}

// A memo goes to a player who has left, so with both here the list is empty. The lists are
// compared in order, white before black.
void TestRoomTools::judgmentMemoGoesToTheAbsent_data()
{
    QTest::addColumn<bool>("whiteAbsent");
    QTest::addColumn<bool>("blackAbsent");
    QTest::addColumn<QStringList>("to");
    QTest::newRow("both here") << false << false << QStringList();
    QTest::newRow("white left") << true << false << QStringList{"lee"};
    QTest::newRow("black left") << false << true << QStringList{"kim"};
    QTest::newRow("both left") << true << true << QStringList{"lee", "kim"};
}

void TestRoomTools::judgmentMemoGoesToTheAbsent()
{
    QFETCH(bool, whiteAbsent);
    QFETCH(bool, blackAbsent);
    QFETCH(QStringList, to);
    QCOMPARE(JudgmentMemoRecipients("lee", whiteAbsent, "kim", blackAbsent), to);
}

// The guiless main sets up a QCoreApplication, so code tested here must not need windows, fonts or
// other parts of the GUI.
QTEST_GUILESS_MAIN(TestRoomTools)
#include "tst_roomtools.moc"
