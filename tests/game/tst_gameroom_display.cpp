/*
 * Feeds a game room window hand-made server frames and checks what it shows: the visible row of
 * buttons, label texts and the banner's address. The _data slots supply the cases. Each test slot
 * passes its case to roomIn, which opens a window and hands it the header, move list, room
 * information and opponent entry in that order, then the slot finds widgets by object name. init
 * sets up the shared client state and drops the old window before each case.
 */
#include "../TestClientState.h"
#include "Catalogue.h"
#include "RoomFrames.h"
#include "Sites.h"
#include "TfrmBadukRoom.h"
#include "dispatch/WindowRegistry.h"
#include "records/RoomTable.h"
#include "session/ClientState.h"
#include "session/DeploySettings.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "windows/TfrmDlg.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Each case in buttonRows names one of these five, and the test requires that one to be visible
// and the other four hidden.
const char* const kRows[] = {"pnl1", "pnl2", "pnl21", "pnl3", "pnl4"};

} // namespace

class TestGameRoomDisplay : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before each data row, not just once per test function, so every row opens
    // its own window.
    void init();
    void buttonRows_data();
    void buttonRows();
    void labels_data();
    void labels();
    void roomBanner_data();
    void roomBanner();

private:
    TestClientState m_state;
    TfrmBadukRoom* roomIn(int state, int role, const QString& type, int moves,
                          const QString& header = {});
    QTemporaryDir dir;
    // The room's engine, which outlives the window.
    EngineHolder engine;
    // Members are destroyed in reverse order, so the window, declared last, goes before the
    // engine, the directory and the client state it was opened with.
    std::unique_ptr<TfrmBadukRoom> window;
};

void TestGameRoomDisplay::init()
{
    m_state.Fresh();
    // QTemporaryDir::path() has no trailing slash, so it is added for file names to be appended
    // directly.
    m_state.ProgramDir = dir.path() + QLatin1Char('/');
    // roomBanner changes SiteName, which is not part of m_state, so it is put back for every row.
    SiteName = "quibeng";
    m_state.MyInfo.UserId = "kim";
    m_state.LoggedIn = false;
    window.reset();
}

// Opens the room for a role (0 observer, 1 black, 2 white) and brings it to the wanted state. An
// empty header is replaced by a plain one with both players' names. The returned pointer is
// borrowed: window owns the room, and the next init or roomIn replaces it.
TfrmBadukRoom* TestGameRoomDisplay::roomIn(int state, int role, const QString& type, int moves,
                                           const QString& header)
{
    window = ShownRoomWindow(m_state, engine, role);
    TfrmBadukRoom* w = window.get();
    const QString black = BlackOf(role);
    const QString white = WhiteOf(role);
    const QString sgf = header.isEmpty() ? PlainHeader(black, white) : header;
    w->OnCopyData(20, 0, Join({sgf, "500"}).toUtf8());
    // The move list is empty. The number of moves a case asks for comes from the room information
    // below, so no stones have to be made up.
    w->OnCopyData(21, 0, "||");
    // Stopped so that its timeout cannot come in the middle of a check; the room information is
    // handed over directly instead.
    w->findChild<QTimer*>("tmRoomInfoPause")->stop();
    w->OnCopyData(22, 0,
                  RoomInformation(Player(black, 3), Player(white, 2), type, moves, "13").toUtf8());
    // The room state travels in the opponent's entry, so it comes last, when type and move count
    // are already known.
    w->OnCopyData(8, 0, OpponentEntry(role, state).toUtf8());
    return w;
}

// The shown and hidden lists are partial: a button in neither is not checked. A widget also counts
// as invisible while its parent is hidden, so a hidden entry may be met by its whole row being
// hidden.
void TestGameRoomDisplay::buttonRows_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("moves");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    const QStringList none;
    QTest::newRow("observer, game") << 1 << 0 << "002000" << 10 << "pnl2" << QStringList{"ibtnExit"}
                                    << QStringList{"ibtnNewNego", "ibtnReplay", "ibtnThank"};
    QTest::newRow("observer, sponsored game")
        << 1 << 0 << "007000" << 10 << "pnl21" << QStringList{"ibtnExit1"} << none;
    // State, role and type are the same as in "black, game" below; only the move count differs. At
    // move 1 black still has pnl2, at move 10 pnl1.
    QTest::newRow("black, first move")
        << 1 << 1 << "002000" << 1 << "pnl2" << QStringList{"ibtnExit", "ibtnNewNego", "ibtnRelay"}
        << QStringList{"ibtnAgain", "ibtnReplay"};
    // Only the fourth digit of the type differs from the case above (002300 against 002000), and
    // that takes ibtnRelay away.
    QTest::newRow("black, first move, no relay")
        << 1 << 1 << "002300" << 1 << "pnl2" << QStringList{"ibtnNewNego"}
        << QStringList{"ibtnRelay"};
    QTest::newRow("black, game") << 1 << 1 << "002000" << 10 << "pnl1"
                                 << QStringList{"ibtnBack", "ibtnEnd", "ibtnPass"} << none;
    // The third digit separates match from friendly game: 001000 hides ibtnBack, which 002000
    // shows at the same move.
    QTest::newRow("black, match") << 1 << 1 << "001000" << 10 << "pnl1" << QStringList{"ibtnPass"}
                                  << QStringList{"ibtnBack"};
    QTest::newRow("white, no counting")
        << 1 << 2 << "002400" << 10 << "pnl1" << QStringList{"ibtnBack"} << QStringList{"ibtnEnd"};
    QTest::newRow("black, sponsored game")
        << 1 << 1 << "007000" << 30 << "pnl1" << none << QStringList{"ibtnBack"};
    QTest::newRow("black, opponent away")
        << 2 << 1 << "002000" << 10 << "pnl2" << QStringList{"ibtnExit"}
        << QStringList{"ibtnNewNego", "ibtnAgain", "ibtnRelay"};
    QTest::newRow("white after review")
        << 3 << 2 << "002000" << 10 << "pnl2" << QStringList{"ibtnNewNego", "ibtnGiboView"}
        << QStringList{"ibtnReplay"};
    QTest::newRow("observer after review")
        << 3 << 0 << "002000" << 10 << "pnl2" << QStringList{"ibtnNewNego"}
        << QStringList{"ibtnReplay", "ibtnGiboView"};
    QTest::newRow("black counting")
        << 4 << 1 << "002000" << 80 << "pnl3" << QStringList{"ibtnSendDead", "ibtnScore"} << none;
    // Counting gives pnl3 to the player above but leaves the observer on pnl2.
    QTest::newRow("observer counting") << 4 << 0 << "002000" << 80 << "pnl2" << none << none;
    QTest::newRow("white, game over")
        << 5 << 2 << "002000" << 90 << "pnl2"
        << QStringList{"ibtnReplay", "ibtnNewNego", "ibtnGiboView"} << QStringList{"ibtnThank"};
    // At the end of a game white is offered ibtnGiboView and black is not, with everything else
    // equal.
    QTest::newRow("black, game over") << 5 << 1 << "002000" << 90 << "pnl2"
                                      << QStringList{"ibtnReplay"} << QStringList{"ibtnGiboView"};
    QTest::newRow("black, consecutive-win over")
        << 5 << 1 << "006000" << 90 << "pnl2" << QStringList{"ibtnReplay"}
        << QStringList{"ibtnNewNego"};
    QTest::newRow("observer, game over, both seated")
        << 5 << 0 << "002000" << 90 << "pnl2" << none << QStringList{"ibtnReplay"};
    QTest::newRow("black waiting")
        << 6 << 1 << "002000" << 0 << "pnl2" << QStringList{"ibtnReplay"} << none;
    QTest::newRow("black, review")
        << 7 << 1 << "002000" << 90 << "pnl4" << QStringList{"ibtnCloseReplay"} << none;
    // Review takes precedence over the room type: an observer of 007000 has pnl21 in state 1 but
    // pnl4 in state 7.
    QTest::newRow("observer, review") << 7 << 0 << "007000" << 90 << "pnl4" << none << none;
}

void TestGameRoomDisplay::buttonRows()
{
    QFETCH(int, state);
    QFETCH(int, role);
    QFETCH(QString, type);
    QFETCH(int, moves);
    QFETCH(QString, row);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    TfrmBadukRoom* w = roomIn(state, role, type, moves);
    // Checked before the buttons, so that a frame the room did not take as meant shows up here and
    // not as a wrong button.
    QCOMPARE(w->Record().Info.RoomState, state);
    QCOMPARE(w->Record().Info.OwnRole, role);
    for (const char* name : kRows)
        QVERIFY2(w->findChild<QWidget*>(name)->isVisible() == (row == QLatin1String(name)), name);
    for (const QString& name : shown)
        QVERIFY2(w->findChild<QPushButton*>(name)->isVisible(), qPrintable(name));
    for (const QString& name : hidden)
        QVERIFY2(!w->findChild<QPushButton*>(name)->isVisible(), qPrintable(name));
    if (state == 7)
        QVERIFY(!w->findChild<QPushButton*>("ibtnNext")->isEnabled());
    // True for one case only, "black, sponsored game" with 30 moves. The observer of the same type
    // has role 0 and must leave the flag false.
    QCOMPARE(m_state.DoNotDisturb, state == 1 && role != 0 && type == "007000" && moves >= 2);
}

void TestGameRoomDisplay::labels_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    const QString plain = "(;PB[a::20:A:]PW[b::18:B:]TM[600]OT[3:30]KM[6.5])";
    QTest::newRow("friendly room") << "002000" << 1 << plain << "lbRoomNo"
                                   << "No. 30-Fun";
    QTest::newRow("match room") << "001000" << 1 << plain << "lbRoomNo"
                                << "No. 30-Match";
    // This header has no DM, so the komi of 6.5 is shown as an even game.
    QTest::newRow("even game") << "002000" << 1 << plain << "lbKomi"
                               << "even(6.5)";
    // The sign of DM picks the side: -6.5 is shown as "White +6.5", without the minus.
    QTest::newRow("komi to white")
        << "002000" << 1 << "(;PB[a::20:A:]PW[b::18:B:]TM[600]KM[6.5]DM[-6.5])"
        << "lbDum"
        << "White +6.5";
    QTest::newRow("resignation") << "002000" << 5
                                 << "(;PB[a::20:A:]PW[b::18:B:]RE[B+R]TM[600]KM[6.5])"
                                 << "lbMsg"
                                 << "B won by Resign";
    QTest::newRow("result by points")
        << "002000" << 5 << "(;PB[a::20:A:]PW[b::18:B:]RE[W+3.5]TM[600]KM[6.5])"
        << "lbMsg"
        << "W won by 3.5";
    // TM[600] is in seconds, which makes ten minutes on the label.
    QTest::newRow("time shown") << "002000" << 1 << plain << "lbWhiteTime"
                                << "00:10:00";
    // WC[-40] puts the clock below zero; the label stops at zero and shows no negative time.
    QTest::newRow("byo-yomi shows zero")
        << "002000" << 1 << "(;PB[a::20:A:]PW[b::18:B:]TM[600]OT[3:30]WC[-40])"
        << "lbWhiteTime"
        << "00:00:00";
    QTest::newRow("observer count") << "002000" << 1 << plain << "lbObserverTV"
                                    << "(0)";
    // The empty text matters less here than the type, which makes labels expect the other ID
    // label.
    QTest::newRow("viewing room record") << "005000" << 1 << plain << "lbWhiteIDGIBO"
                                         << "";
}

void TestGameRoomDisplay::labels()
{
    QFETCH(QString, type);
    QFETCH(int, state);
    QFETCH(QString, header);
    QFETCH(QString, label);
    TfrmBadukRoom* w = roomIn(state, 0, type, 10, header);
    // QTEST fetches the "text" column of the current row itself, so that column has no QFETCH
    // above.
    QTEST(w->findChild<QLabel*>(label)->text(), "text");
    const bool viewing = type == "005000";
    // The two ID labels exclude each other: type 005000 shows the first, any other type the
    // second.
    QCOMPARE(w->findChild<QLabel*>("lbWhiteIDGIBO")->isVisible(), viewing);
    QCOMPARE(w->findChild<QLabel*>("lbWhiteID")->isVisible(), !viewing);
}

void TestGameRoomDisplay::roomBanner_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("opened");     // when the window is created
    QTest::addColumn<QString>("afterwards"); // after the next game header
    QTest::newRow("English edition, friendly game") << "quibeng"
                                                    << "002000"
                                                    << "/client_only/roombanner_eng.htm"
                                                    << "/client_only/roombanner_eng.htm";
    QTest::newRow("Korean edition, winning-streak match")
        << "quibbaduk"
        << "116111"
        << "/client_only/roombanner_kor.htm"
        << "/client_only/roombanner_streak_kor.htm";
    QTest::newRow("Japanese edition, winning-streak match of the second group")
        << "quibjapan"
        << "118111"
        << "/quib/banner/roombanner_japan.htm"
        << "/quib/banner/roombanner_streak_japan.htm";
    // The same type 116111 gives the streak page in the Korean edition; here it leads to the
    // sponsor page, although both open on the same banner.
    QTest::newRow("operator edition: the match's sponsor page") << "admin"
                                                                << "116111"
                                                                << "/client_only/roombanner_kor.htm"
                                                                << "/client_only/sponsor_kor.htm";
}

void TestGameRoomDisplay::roomBanner()
{
    QFETCH(QString, site);
    QFETCH(QString, type);
    QFETCH(QString, opened);
    QFETCH(QString, afterwards);
    // Set after init has chosen its edition and before roomIn, because the opening address is
    // taken when the window is created.
    SiteName = site;
    // A host of another scheme: the address is taken and nothing is fetched.
    m_state.Deploy.ServiceWebHost = "test://pages";
    // roomIn already sends one header, but ahead of the room information, so the opening address
    // is still in place when it returns.
    TfrmBadukRoom* w = roomIn(1, 1, type, 10);
    auto* view = w->findChild<QWidget*>("wbRoomMsg");
    QVERIFY(view);
    QVERIFY(view->isVisible());
    QCOMPARE(view->property("address").toString(), m_state.Deploy.ServiceWebHost + opened);
    // The room's type is known from its information; the next header shows the match's banner.
    w->OnCopyData(20, 0, Join({PlainHeader("kim", "gote"), "500"}).toUtf8());
    QCOMPARE(view->property("address").toString(), m_state.Deploy.ServiceWebHost + afterwards);
    m_state.Deploy.ServiceWebHost.clear();
}

// The Q_OBJECT class is declared in a .cpp file, so its generated moc code has to be included at
// the end.
QTEST_MAIN(TestGameRoomDisplay)
#include "tst_gameroom_display.moc"
