/*
 * Checks the way of betting figures from the server's message to the screen. A message is split
 * into text fields, which are then either turned into bars and labels for the panel in the room or
 * joined with the room's players, move and state into the record of the betting window. Later
 * figures refresh that record without replacing what belongs to the window. The last test drives
 * the same path through the game's own betting object, which depends on the edition of the site.
 */
#include "../TestClientState.h"
#include "GameAlone.h"
#include "model/GameBetting.h"
#include "model/RoomBetting.h"
#include "model/RoomMessages.h"
#include "records/Betting.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The fields go by position. After two leading fields come pairs with black first: percent,
// points, multiplier, bettors. The bet key 1-30 follows, and from there white comes first: the two
// predictions, then dan bettors, kyu bettors and average for white and the same three for black.
// The counts agree: black's 4 bettors are 1 + 3, white's 3 are 2 + 1.
const QString kFigures =
    "|1|30|62.5|37.5|1234567|750000|1.54|2.57|4|3|1-30|55.0|45.0|2|1|3|1|3|-2|";

// White gets no nick on purpose, so the tests can see the id standing in for a missing name.
// Handicap is left alone; a test that needs stones sets it afterwards.
TCurRoomInfo Room(const QString& type, int moveNo, int state)
{
    TCurRoomInfo info;
    info.Channel = 1;
    info.Kind = 2;
    info.RoomNo = 30;
    info.RoomType = type;
    info.MoveNo = moveNo;
    info.RoomState = state;
    info.Black.Id = "kim";
    info.Black.Nick = "Kim S.";
    info.Black.DisplayKey = "k1";
    info.Black.MemberClass = 2;
    info.Black.AvatarCode = 203;
    info.White.Id = "gote";
    info.White.MemberClass = 3;
    info.White.AvatarCode = 115;
    return info;
}

} // namespace

class TestRoomBetting : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void figuresTakeTheirFields();
    void shortMessageLeavesEmptyFigures();
    void panel_data();
    void panel();
    void windowRecordCarriesTheRoom();
    void refreshKeepsTheWindowsPlayers();
    void gameTakesFiguresByEdition_data();
    void gameTakesFiguresByEdition();

private:
    TestClientState m_state;
};

// Qt Test calls this before each test function and each data row, so no row inherits member data
// from the one before.
void TestRoomBetting::init()
{
    m_state.MyInfo = TMyInfo();
    m_state.MyInfo.UserId = "obs";
}

void TestRoomBetting::figuresTakeTheirFields()
{
    const TBettInfo f = RoomMessages::ReadBettingFigures(kFigures).figures;
    QCOMPARE(f.BlackWinPercent, QString("62.5"));
    QCOMPARE(f.WhiteWinPercent, QString("37.5"));
    QCOMPARE(f.BlackPoints, QString("1234567"));
    QCOMPARE(f.WhitePoints, QString("750000"));
    QCOMPARE(f.BlackMultiplier, QString("1.54"));
    QCOMPARE(f.WhiteMultiplier, QString("2.57"));
    QCOMPARE(f.BlackBettors, QString("4"));
    QCOMPARE(f.WhiteBettors, QString("3"));
    QCOMPARE(f.BetKey, QString("1-30"));
    QCOMPARE(f.Prediction1, QString("55.0")); // white's
    QCOMPARE(f.Prediction2, QString("45.0"));
    QCOMPARE(f.WhiteDanBettors, QString("2"));
    QCOMPARE(f.WhiteKyuBettors, QString("1"));
    QCOMPARE(f.WhiteAverage, QString("3"));
    QCOMPARE(f.BlackDanBettors, QString("1"));
    QCOMPARE(f.BlackKyuBettors, QString("3"));
    QCOMPARE(f.BlackAverage, QString("-2"));
    // The room around them is the window's record, not the message's.
    QCOMPARE(f.Room, 0);
    QVERIFY(f.BlackId.isEmpty());
}

// A message that breaks off early is still read: 12.0 arrives, the fields behind it stay empty.
// The panel then shows an empty percent as a bar of 0 and empty points as 0, while an empty
// multiplier leaves just its unit in the brackets.
void TestRoomBetting::shortMessageLeavesEmptyFigures()
{
    const TBettInfo f = RoomMessages::ReadBettingFigures("|1|30|12.0|").figures;
    QCOMPARE(f.BlackWinPercent, QString("12.0"));
    QVERIFY(f.WhiteWinPercent.isEmpty());
    QVERIFY(f.BetKey.isEmpty());
    const RoomBetting::PanelView v =
        RoomBetting::Panel(m_state.MyInfo.DisplayKey, f, Room("117122", 30, 1));
    QCOMPARE(v.blackBar, 120);
    QCOMPARE(v.whiteBar, 0);
    QCOMPARE(v.whiteView, QString("0(배)"));
}

// Bars run in tenths of a percent, so 62.5 gives 625. The blind column tells whether the panel
// shows the game as blind, which takes a room type ending in 3, a move count of at most 70 and a
// game that is not over.
void TestRoomBetting::panel_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("moveNo");
    QTest::addColumn<int>("handicap");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("blackBar");
    QTest::addColumn<int>("whiteBar");
    QTest::addColumn<QString>("blackView");
    QTest::addColumn<QString>("whiteView");
    QTest::addColumn<bool>("blind");
    QTest::newRow("open game") << kFigures << "117122" << 30 << 0 << 1 << 625 << 375
                               << "1,234,567(1.54배)"
                               << "750,000(2.57배)" << false;
    QTest::newRow("blind game at move 70")
        << kFigures << "117123" << 70 << 0 << 1 << 625 << 375 << "1,234,567(1.54배)"
        << "750,000(2.57배)" << true;
    QTest::newRow("blind game after move 70")
        << kFigures << "117123" << 71 << 0 << 1 << 625 << 375 << "1,234,567(1.54배)"
        << "750,000(2.57배)" << false;
    // Handicap stones count as moves here: 69 + 2 = 71 is past the limit, although 69 alone is
    // not.
    QTest::newRow("blind game with handicap stones past move 70")
        << kFigures << "117123" << 69 << 2 << 1 << 625 << 375 << "1,234,567(1.54배)"
        << "750,000(2.57배)" << false;
    QTest::newRow("blind game over")
        << kFigures << "117123" << 30 << 0 << 5 << 625 << 375 << "1,234,567(1.54배)"
        << "750,000(2.57배)" << false;
    // Counting, state 4, does not lift the blindness yet; the row above shows that state 5 does,
    // at the same move 30.
    QTest::newRow("blind game counting")
        << kFigures << "117123" << 30 << 0 << 4 << 625 << 375 << "1,234,567(1.54배)"
        << "750,000(2.57배)" << true;
    // Percents are held between 0 and 100, so 130.0 gives a full bar of 1000 and -5.0 gives 0.
    // Points may be negative, and text that is no number, the x here, counts as 0.
    QTest::newRow("rates out of range") << "|1|30|130.0|-5.0|-20|x|1|1|0|0|k|0.0|0.0|0|0|0|0|0|0|"
                                        << "117122" << 30 << 0 << 1 << 1000 << 0 << "-20(1배)"
                                        << "0(1배)" << false;
}

void TestRoomBetting::panel()
{
    QFETCH(QString, body);
    QFETCH(QString, type);
    QFETCH(int, moveNo);
    QFETCH(int, handicap);
    QFETCH(int, state);
    const TBettInfo f = RoomMessages::ReadBettingFigures(body).figures;
    TCurRoomInfo info = Room(type, moveNo, state);
    info.Handicap = handicap;
    const RoomBetting::PanelView v = RoomBetting::Panel(m_state.MyInfo.DisplayKey, f, info);
    QTEST(v.blackBar, "blackBar");
    QTEST(v.whiteBar, "whiteBar");
    QTEST(v.blackView, "blackView");
    QTEST(v.whiteView, "whiteView");
    QTEST(v.blindShown, "blind");
    QCOMPARE(v.blackName, QString("Kim S."));
    QCOMPARE(v.whiteName, QString("gote"));
}

// The two markers are single characters of the room type 11b123: the third, b, and the sixth, 3.
// Both move numbers include the handicap, 64 + 2 = 66, and white's empty nick is replaced by the
// id.
void TestRoomBetting::windowRecordCarriesTheRoom()
{
    const TBettInfo f = RoomMessages::ReadBettingFigures(kFigures).figures;
    TCurRoomInfo info = Room("11b123", 64, 2);
    info.Handicap = 2;
    const TBettInfo b = RoomBetting::ForWindow(m_state.MyInfo.DisplayKey, f, info, 4711);
    QCOMPARE(b.BlackPoints, QString("1234567"));
    QCOMPARE(b.BetKey, QString("1-30"));
    QCOMPARE(b.RoomWindow, 4711);
    QCOMPARE(b.StreakMarker, QString("b"));
    QCOMPARE(b.BlindMarker, QString("3"));
    QCOMPARE(b.RoomState, 2);
    QCOMPARE(b.MoveNo, 66);
    QCOMPARE(b.LimitMoveNo, 66);
    QCOMPARE(b.BlackId, QString("kim"));
    QCOMPARE(b.BlackName, QString("Kim S."));
    QCOMPARE(b.BlackType, 2);
    QCOMPARE(b.BlackAvatar, 203);
    QCOMPARE(b.WhiteId, QString("gote"));
    QCOMPARE(b.WhiteName, QString("gote"));
    QCOMPARE(b.WhiteType, 3);
    QCOMPARE(b.WhiteAvatar, 115);
    QCOMPARE(b.Hall, 1);
    QCOMPARE(b.HallKind, 2);
    QCOMPARE(b.Room, 30);
    // A short room type gives empty characters, not a crash.
    QVERIFY(RoomBetting::ForWindow(m_state.MyInfo.DisplayKey, f, Room("1", 1, 1), 1)
                .BlindMarker.isEmpty());
}

// A refresh takes the figures, the blind marker, the move and the room state from the new record.
// The players, the limit move and the window handle stay as the window had them.
void TestRoomBetting::refreshKeepsTheWindowsPlayers()
{
    TBettInfo shown =
        RoomBetting::ForWindow(m_state.MyInfo.DisplayKey, {}, Room("117122", 30, 1), 4711);
    // 12 differs from both records' own move numbers, 30 and 64, so a limit that was overwritten
    // or worked out anew would show.
    shown.LimitMoveNo = 12;
    TBettInfo fromRoom = RoomBetting::ForWindow(m_state.MyInfo.DisplayKey,
                                                RoomMessages::ReadBettingFigures(kFigures).figures,
                                                Room("117123", 64, 4), 99);
    // A different player in the new record proves that the id is kept and not merely equal.
    fromRoom.BlackId = "lee";
    RoomBetting::TakeRefresh(shown, fromRoom);
    QCOMPARE(shown.BlackPoints, QString("1234567"));
    QCOMPARE(shown.BlackAverage, QString("-2"));
    QCOMPARE(shown.BlindMarker, QString("3"));
    QCOMPARE(shown.MoveNo, 64);
    QCOMPARE(shown.RoomState, 4);
    QCOMPARE(shown.BlackId, QString("kim"));
    QCOMPARE(shown.LimitMoveNo, 12);
    QCOMPARE(shown.RoomWindow, 4711);
}

// The site number picks the edition. Where it has no betting, a message must neither be stored nor
// raise the signal.
void TestRoomBetting::gameTakesFiguresByEdition_data()
{
    QTest::addColumn<int>("site");
    QTest::addColumn<bool>("taken");
    QTest::newRow("Korean edition") << 1 << true;
    QTest::newRow("engine edition") << 12 << true;
    for (int site : {4, 5, 11, 15, 16})
        QTest::addRow("site %d has no betting", site) << site << false;
}

// The game's betting keeps the last figures and gives the betting window
// the game's players and move as they stand when it is opened.
void TestRoomBetting::gameTakesFiguresByEdition()
{
    QFETCH(int, site);
    QFETCH(bool, taken);
    GameAlone alone;
    alone.Info() = Room("117123", 64, 2);
    GameBetting betting(alone.game, RoomEdition::OfSite(site));
    QSignalSpy changed(&betting, &GameBetting::figuresChanged);
    betting.Receive(RoomMessages::ReadBettingFigures(kFigures));
    QCOMPARE(changed.size(), taken ? 1 : 0);
    QCOMPARE(betting.Figures().BetKey, taken ? QString("1-30") : QString());
    if (!taken)
        return;
    // A new message replaces the old figures as a whole: the short one has no bet key, so the
    // earlier 1-30 must be gone rather than linger.
    betting.Receive(RoomMessages::ReadBettingFigures("|1|30|12.0|"));
    QCOMPARE(betting.Panel().blackBar, 120);
    QVERIFY(betting.Figures().BetKey.isEmpty());
    // The room changes after the figures came in, and ForWindow has to show the change: it reads
    // the room when called, not when the message arrived.
    alone.Info().MoveNo = 71;
    alone.Info().White.Id = "lee";
    const TBettInfo b = betting.ForWindow(4711);
    QCOMPARE(b.MoveNo, 71);
    QCOMPARE(b.WhiteId, QString("lee"));
    QCOMPARE(b.RoomWindow, 4711);
    QCOMPARE(b.BlackWinPercent, QString("12.0"));
}

QTEST_GUILESS_MAIN(TestRoomBetting)
#include "tst_roombetting.moc"
