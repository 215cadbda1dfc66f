/*
 * Runs the window that observes several games against a local test server and checks it from both
 * ends. Room messages go in through deliver, clicks and keys go to the widgets, and SentDuring
 * returns the frames that the server received meanwhile. For each test init opens a window with
 * room 31 in slot 2 and room 30 in slot 1; watch then feeds it a room's join, record, moves and
 * state. The connection, lobby, dialogs and session state live for the whole run, so changes to
 * them carry over to later tests. Closing the window leaves its rooms, and cleanup waits until it
 * is gone.
 */
#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "../core/SentFrames.h"
#include "../game/ObserverRows.h"
#include "Catalogue.h"
#include "LobbyIcons.h"
#include "ReviewWindows.h"
#include "Sites.h"
#include "TPlomarc.h"
#include "TestServer.h"
#include "TfrmAlone.h"
#include "TfrmResultView.h"
#include "TfrmViewBadukRoom.h"
#include "engine/TAR.h"
#include "model/RoomRouter.h"
#include "net/FrameWriter.h"
#include "net/TComm.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <memory>

namespace {

// Bars go before, between and after the fields: 1 and 30 become |1|30|. A field that held a bar
// itself would shift those behind it.
QString Join(const QStringList& fields)
{
    return QLatin1Char('|') + fields.join(QLatin1Char('|')) + QLatin1Char('|');
}

// A lobby row of 20 columns with a few filled in. Column 0 holds the room number, by which fill
// and the tests find the row again.
LobbyRoomRow Row(int room)
{
    LobbyRoomRow r;
    r.subItems = QStringList(20);
    r.subItems[0] = QString::number(room);
    r.subItems[3] = QStringLiteral("w");
    r.subItems[5] = QStringLiteral("b");
    r.subItems[17] = QStringLiteral("002000");
    return r;
}

class PickerLobby : public FakeLobby
{
public:
    QList<LobbyRoomRow> rows{Row(30), Row(31), Row(32)};
    // Holds the last value the window set: the create buttons go off while it is open and on again
    // when it closes.
    bool createEnabled = true;
    QList<LobbyRoomRow> ShownRoomRows() const override { return rows; }
    void SetCreateButtonsEnabled(bool enabled) override { createEnabled = enabled; }
};

// A move list of n moves that capture nothing: black along the first row
// of a band, white two rows below.
QString MoveList(int n)
{
    // Each pair of moves shares a column and 38 moves fill a band, so move 5 (k = 4) is B[ca] and
    // move 39 (k = 38) opens the next band with B[ae]. The empty rows between give every stone a
    // liberty. Five bands fit; beyond 190 moves the row would leave the board.
    QString list = QStringLiteral("0");
    for (int k = 0; k < n; ++k) {
        const int column = (k / 2) % 19;
        const int row = (k % 2 ? 2 : 0) + 4 * (k / 38);
        list += QStringLiteral("%1[%2%3]%1L[100];")
                    .arg(k % 2 ? QLatin1Char('W') : QLatin1Char('B'))
                    .arg(QChar('a' + column))
                    .arg(QChar('a' + row));
    }
    return list;
}

// The function keys reach a window through the main window's filter.
class KeyMainWindow : public QWidget, public FunctionKeyReceiver
{
public:
    bool FunctionKey(int, Qt::KeyboardModifiers) override { return false; }
};

} // namespace

// The window's questions to the member: the selected slot asks at once and
// answers for the game it was asked about, another slot keeps a notice.
class TestViewBadukRoom : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void questionsOfTheSelectedSlotAreAnswered();
    void pickGoesToTheSlotThatAsked();
    void undoRefusedStandsOverTheChat();
    void pickerShowsTheLobbysPictures();
    void questionsOfAnotherSlotBecomeNotices();
    void typedLines_data();
    void typedLines();
    void pacedChatTakesOneLine();
    void memoShowsTheSelectedRoom();
    void functionKeysSendMacros();
    void observerMenuNamesTheMemberById();
    void serviceAccountsAreListedLikeEveryObserver();
    void bettingButtonFollowsTheMoves_data();
    void bettingButtonFollowsTheMoves();
    void bettingButtonOpensTheBettingWindow();
    void tryOutBoardOpensOnce();
    void refreshOnlyWhilePlaying();
    void numbersAndCoordinatesOfTheSelectedSlot();
    void estimateOpensOnce();

private:
    TestClientState m_state;
    RoomRouter m_router;
    void fill(int slot, int room);
    void deliver(int code, const QStringList& fields);
    // The slot's room through the join to its room state: its type code,
    // moves, the one-line rule and the observers (id, nickname, country).
    struct Watched
    {
        QString type = QStringLiteral("000000");
        int moves = 0;
        // 0 means no pause between chat lines.
        int chatSeconds = 0;
        QList<QStringList> observers;
        int state = 1;
        int handicap = 0;
    };
    void watch(int room, const Watched& w);
    QStringList memo() const { return m_window->Room().Chat().Memo(); }
    QStringList enter(const QString& text);

    TestServer m_server;
    TComm m_comm;
    PickerLobby m_lobby;
    AnsweringDialogs m_dialogs;
    // The window is deleted some time after it closes. The QPointer then turns null, which is what
    // cleanup and the closing tests wait for.
    QPointer<TfrmViewBadukRoom> m_window;
};

void TestViewBadukRoom::initTestCase()
{
    SiteName = QStringLiteral("quibbaduk");
    QVERIFY(m_server.listen());
    QVERIFY(m_server.connectClient(m_comm));
    // The window's frames go out through this shared writer, so it gets the client once that is
    // connected.
    MainFrameWriter().attach(&m_comm);
    m_lobby.hall = 1;
    m_lobby.hallKind = 2;
    Services::Install(&m_lobby);
    SetDialogService(&m_dialogs);
    m_state.MyInfo.UserId = QStringLiteral("obs");
}

void TestViewBadukRoom::init()
{
    Effects().clear();
    m_window = new TfrmViewBadukRoom(m_state, m_router, RoomEdition::Current());
    // Answers at once with an empty string, so no password prompt can hold up a test.
    m_window->SetPasswordAsker([] { return QString(); });
    m_window->InitRoom();
    m_window->show();
    QVERIFY(!m_lobby.createEnabled);
    fill(2, 31);
    fill(1, 30);
    // A keep-alive behind the entries: once it is in, so are they, and a
    // test counts only what the window sends after.
    QVERIFY(SentDuring(m_server, [] {}).size() >= 2);
}

void TestViewBadukRoom::cleanup()
{
    // The tests that check the leaving frames have closed the window themselves, and the pointer
    // is null by then.
    if (m_window)
        m_window->close();
    QTRY_VERIFY(!m_window);
    QVERIFY(m_lobby.createEnabled);
}

// Fills a slot as a member would: load button, row in the picker, OK. Slots count from 1,
// slotWidgets from 0. A room missing from the lobby shows up in the check on the slot's room. A
// failed check returns from this helper only, so the calling test still runs on.
void TestViewBadukRoom::fill(int slot, int room)
{
    QTest::mouseClick(m_window->slotWidgets[std::size_t(slot - 1)].load, Qt::LeftButton);
    for (int r = 0; r < m_window->Picker().RowCount(); ++r)
        if (m_window->Picker().Row(r).subItems[0].toInt() == room)
            m_window->lvRoomListView->setCurrentIndex(m_window->Picker().index(r, 1));
    QTest::mouseClick(m_window->ibtnOK, Qt::LeftButton);
    QCOMPARE(m_window->Room().Slot(slot).Room(), room);
    QCOMPARE(m_window->slotWidgets[std::size_t(slot - 1)].load->text(), MessageText(9));
}

void TestViewBadukRoom::deliver(int code, const QStringList& fields)
{
    m_window->OnCopyData(code, 0, Join(fields).toUtf8());
}

void TestViewBadukRoom::questionsOfTheSelectedSlotAreAnswered()
{
    QCOMPARE(m_window->Room().Selected(), 1);
    // Used in order: yes to the first question, no to the second. They come out as the last field
    // of the frames, 1 in 5/40 and 0 in 5/55.
    m_dialogs.roomAnswers = {true, false};
    const QStringList sent = SentDuring(m_server, [&] {
        deliver(40, {"1", "30"});
        deliver(54, {"1", "30", "RE[B+3.5]", "", "100", "90", "1", "2", "6.5"});
        // The wait belongs inside the capture, because the boxes may come up after deliver has
        // returned and their answers have to be counted.
        QTRY_COMPARE(Effects().size(), 2);
    });
    QCOMPARE(sent, (QStringList{"5/40 30:|1|30|1|", "5/55 30:|1|30|0|"}));
    QVERIFY(Effects().at(0).startsWith("roombox 4/2/"));
    QVERIFY(Effects().at(0).endsWith(MessageText2(209)));
    QVERIFY(m_window->Room().Slot(1).CountingMarks());
    QCOMPARE(m_window->bpMain->GameMode(), 32770);
}

void TestViewBadukRoom::pickGoesToTheSlotThatAsked()
{
    const QString route = QString::number(m_window->Handle());
    QTest::mouseClick(m_window->slotWidgets[2].load, Qt::LeftButton);
    QVERIFY(m_window->lvRoomListView->isVisible());
    // While the picker is open the member selects slot 1's game.
    QTest::mouseClick(m_window->slotWidgets[0].board, Qt::LeftButton);
    QCOMPARE(m_window->Room().Selected(), 1);
    int row = -1;
    for (int r = 0; r < m_window->Picker().RowCount(); ++r)
        if (m_window->Picker().Row(r).subItems[0] == QLatin1String("32"))
            row = r;
    QVERIFY(row >= 0);
    QTableView* list = m_window->lvRoomListView;
    const QRect cell = list->visualRect(m_window->Picker().index(row, 1));
    // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
    // table itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    const QStringList entered =
        SentDuring(m_server, [&] { QTest::mouseClick(m_window->ibtnOK, Qt::LeftButton); });
    QCOMPARE(entered, QStringList{"5/8 " + route + ":|1|32||"});
    // Room 32 lands in slot 3, for which the picker was opened, although slot 1 was selected when
    // OK was clicked.
    QCOMPARE(m_window->Room().Slot(3).Room(), 32);
    QCOMPARE(m_window->Room().Slot(1).Room(), 30);
    QCOMPARE(m_window->slotWidgets[2].load->text(), MessageText(9));
    QVERIFY(!m_window->lvRoomListView->isVisible());
    // Every room entered is left as the window closes.
    const QStringList left = SentDuring(m_server, [&] {
        m_window->close();
        QTRY_VERIFY(!m_window);
    });
    // The rooms are left in slot order, although init entered 31 before 30.
    QCOMPARE(left, (QStringList{"5/9 0:|1|30|", "5/9 0:|1|31|", "5/9 0:|1|32|"}));
}

void TestViewBadukRoom::undoRefusedStandsOverTheChat()
{
    QCOMPARE(m_window->Room().Selected(), 1);
    deliver(33, {"1", "30", "0", "5"});
    QTRY_COMPARE(Effects().size(), 1);
    // The chat's top edge inside the window plus the window's own top gives the screen position.
    // The next check makes sure the chat is not at the very top, where a box placed at the
    // window's edge would match too.
    const int top = m_window->geometry().top() + m_window->mmChat->mapTo(m_window, QPoint()).y();
    QVERIFY(m_window->mmChat->mapTo(m_window, QPoint()).y() > 0);
    QCOMPARE(Effects().first(), QStringLiteral("roombox 3/2/%1,%2/3s:%3")
                                    .arg(m_window->frameGeometry().right())
                                    .arg(top)
                                    .arg(MessageText2(201)));
}

void TestViewBadukRoom::pickerShowsTheLobbysPictures()
{
    // One row gets the lock picture; the others are compared with icon -1, so the loop can tell
    // the two cases apart.
    m_lobby.rows[2].image = RoomPicker::kLockedImage;
    QTest::mouseClick(m_window->slotWidgets[2].load, Qt::LeftButton);
    QCOMPARE(m_window->ibtnOK->text(), MessageCaption(7));
    QCOMPARE(m_window->ibtnCancel->text(), MessageCaption(8));
    const RoomPicker& picker = m_window->Picker();
    auto* delegate = dynamic_cast<LobbyIconDelegate*>(m_window->lvRoomListView->itemDelegate());
    QVERIFY(delegate);
    for (int r = 0; r < picker.RowCount(); ++r) {
        const bool locked = picker.Row(r).subItems[0] == QLatin1String("32");
        QCOMPARE(delegate->iconOf(picker.index(r, 0)).toImage(),
                 LobbyIcons::SmallIcon(locked ? RoomPicker::kLockedImage : -1).toImage());
        QVERIFY(delegate->iconOf(picker.index(r, 1)).isNull());
    }
    const Qt::Alignment expected[] = {Qt::AlignLeft,  Qt::AlignLeft,  Qt::AlignHCenter,
                                      Qt::AlignRight, Qt::AlignLeft,  Qt::AlignRight,
                                      Qt::AlignLeft,  Qt::AlignRight, Qt::AlignHCenter,
                                      Qt::AlignRight, Qt::AlignRight, Qt::AlignLeft};
    // The table above has twelve entries, so a larger kShownColumns needs more of them. The mask
    // drops the vertical flags.
    for (int c = 0; c < RoomPicker::kShownColumns; ++c) {
        const auto align = picker.index(0, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        QCOMPARE(align & Qt::AlignHorizontal_Mask, expected[c]);
    }
    QTest::mouseClick(m_window->ibtnCancel, Qt::LeftButton);
    // m_lobby outlives this test, so the lock is taken off the row again.
    m_lobby.rows[2].image = 0;
}

void TestViewBadukRoom::questionsOfAnotherSlotBecomeNotices()
{
    const QStringList sent = SentDuring(m_server, [&] {
        deliver(40, {"1", "31"});
        deliver(33, {"1", "31", "0", "5"});
        // Nothing should happen, so there is no event to wait for; the pause gives a wrong box or
        // answer time to appear.
        QTest::qWait(50);
    });
    QVERIFY2(sent.isEmpty(), qPrintable(sent.join(", ")));
    QVERIFY(Effects().isEmpty());
    const ObservationSlot& slot = m_window->Room().Slot(2);
    // Of the two questions delivered, the later one is the notice that stays.
    QCOMPARE(slot.NoticeKind(), int(SlotQuestion::UndoRefused));
    QVERIFY(slot.Highlighted());
    // A click on its small board selects it and its notice goes.
    QTest::mouseClick(m_window->slotWidgets[1].board, Qt::LeftButton);
    QCOMPARE(m_window->Room().Selected(), 2);
    QVERIFY(!slot.Highlighted());
    QCOMPARE(slot.NoticeKind(), 0);
    // Closing the window with two games leaves both.
    const QStringList left = SentDuring(m_server, [&] {
        m_window->close();
        QTRY_VERIFY(!m_window);
    });
    QCOMPARE(left, (QStringList{"5/9 0:|1|30|", "5/9 0:|1|31|"}));
}

void TestViewBadukRoom::watch(int room, const Watched& w)
{
    // Fields 2 and 3 hold the id set in initTestCase, so this is the member's own entry. Once
    // watch is done the room's slot is the selected one, on which the tests for room 31 rely.
    QStringList entry(18);
    entry[0] = "1";
    entry[1] = QString::number(room);
    entry[2] = entry[3] = "obs";
    entry[14] = QString::number(w.state);
    entry[15] = "2";
    entry[17] = "title";
    deliver(8, entry);
    // Handicap stones on the fourth line, clear of the moves' rows.
    QString stones;
    // Gives [dp], [gp], [jp] and so on. Row p is 15 counted from 0, and MoveList uses even rows,
    // so they never meet. Six stones fit, the last on [sp].
    for (int k = 0; k < w.handicap; ++k)
        stones += QStringLiteral("[%1p]").arg(QChar('d' + 3 * k));
    // Black is kim and white is lee, the names the betting test expects. AB is left out without
    // stones, as it would have no value.
    const QString header =
        QStringLiteral("(;GM[1]SZ[19]PB[kim::20:kim:KR]PW[lee::18:lee:KR]KM[6.5]HA[%1]%2)")
            .arg(w.handicap)
            .arg(stones.isEmpty() ? QString() : QStringLiteral("AB") + stones);
    // The record and the move list carry the room number in their last field; the join and the
    // state carry it in their second.
    deliver(20, {header, "0", "", "", "", "", QString::number(room)});
    deliver(21, {MoveList(w.moves), "", QString::number(room)});
    // Twenty fixed fields, twelve for each observer, then the move count. Field 19 says how many
    // observers follow; with two of them the move count stands at index 44.
    QStringList state(20);
    state[0] = "1";
    state[1] = QString::number(room);
    state[3] = "N";
    state[5] = w.type;
    state[18] = QString::number(w.chatSeconds);
    state[19] = QString::number(w.observers.size());
    for (const QStringList& o : w.observers) {
        QStringList record(12);
        record[0] = o.value(0);
        record[1] = o.value(1);
        record[3] = "18";
        record[5] = "2";
        record[8] = o.value(2);
        state += record;
    }
    state << QString::number(w.moves);
    deliver(22, state);
    // The join's requests are in before a test counts what follows.
    SentDuring(m_server, [] {});
}

QStringList TestViewBadukRoom::enter(const QString& text)
{
    return SentDuring(m_server, [&] {
        QTest::keyClicks(m_window->edChat, text);
        QTest::keyClick(m_window->edChat, Qt::Key_Return);
    });
}

void TestViewBadukRoom::typedLines_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("sent");
    const QStringList none;
    // The text travels behind 00, and the number before the colon is the slot: room 31 in slot 2
    // gives 5/10 2 in functionKeysSendMacros.
    QTest::newRow("plain") << "000000"
                           << "hello" << QStringList{"5/10 1:|1|30|00hello|"};
    // Bars separate the fields of a frame, so one in the text becomes a space, and the spaces at
    // both ends are cut.
    QTest::newRow("bar") << "000000"
                         << " a|b " << QStringList{"5/10 1:|1|30|00a b|"};
    QTest::newRow("slash") << "000000"
                           << "/" << none;
    QTest::newRow("bar only") << "000000"
                              << "|" << none;
    QTest::newRow("sharp room") << "117122"
                                << "hi" << QStringList{"5/10 1:|1|30|00#hi|"};
}

void TestViewBadukRoom::typedLines()
{
    QFETCH(QString, type);
    QFETCH(QString, typed);
    QFETCH(QStringList, sent);
    Watched w;
    w.type = type;
    watch(30, w);
    QCOMPARE(m_window->pnlChatSharp->isVisible(), type == "117122");
    QCOMPARE(enter(typed), sent);
    // The line is cleared even when nothing was sent.
    QVERIFY(m_window->edChat->text().isEmpty());
}

void TestViewBadukRoom::pacedChatTakesOneLine()
{
    Watched w;
    w.chatSeconds = 10;
    watch(30, w);
    QVERIFY(memo().contains(QStringLiteral("### 10초에 한마디 상태")));
    // The rule starts on the selection: let its ten ticks pass quickly.
    auto* timer = m_window->Room().Chat().findChild<QTimer*>(QStringLiteral("tmChatWait"));
    QVERIFY(timer && timer->isActive());
    // At one tick a millisecond the ten ticks pass at once. The interval goes back to 1000 before
    // typing, or the pause after the first line could be over before the second is entered.
    timer->setInterval(1);
    QTRY_VERIFY(!timer->isActive());
    timer->setInterval(1000);
    QCOMPARE(enter("first"), QStringList{"5/10 1:|1|30|00first|"});
    // The second line falls into the pause and is dropped, not queued; a memo line tells the
    // member to wait.
    QVERIFY(enter("second").isEmpty());
    QCOMPARE(memo().last(), QStringLiteral("10초 후 입력하세요.."));
    QVERIFY(m_window->edChat->text().isEmpty());
    // The room lifts the rule: the next line goes at once.
    deliver(58, {"1", "30", "1", "0"});
    QVERIFY(memo().contains(MessageText(1025)));
    QCOMPARE(enter("third"), QStringList{"5/10 1:|1|30|00third|"});
}

void TestViewBadukRoom::memoShowsTheSelectedRoom()
{
    watch(31, Watched());
    // Watching room 31 has selected slot 2, so slot 1 is clicked to bring its memo back.
    QTest::mouseClick(m_window->slotWidgets[0].board, Qt::LeftButton);
    const QString watching = MessageText(1628, {"30"});
    QCOMPARE(memo(), QStringList{watching});
    // Ordinary chat, marked 00, is left out when it comes from a room that is not selected. The
    // text marked 24 on the next line is shown from room 31 all the same, after an empty line.
    deliver(10, {"1", "31", "kim", "kim", "", "", "", "KR", "00not shown"});
    deliver(10, {"1", "31", "op", "op", "", "", "", "KR", "24notice"});
    deliver(59, {"1", "31", "kim", "kim", "KR", "1"});
    deliver(58, {"1", "30", "0", "0"});
    deliver(59, {"1", "30", "kim", "kim", "KR", "1"});
    QCOMPARE(memo(),
             (QStringList{watching, "", "notice", MessageText(1024), MessageText(1027, {"kim"})}));
    // Line 201 of the memo stays; the next clears it first.
    for (int i = memo().size(); i < 200; ++i)
        deliver(10, {"1", "30", "kim", "kim", "", "", "", "KR", "00line"});
    // Five lines were there, and the loop added 195, for i from 5 to 199.
    QCOMPARE(memo().size(), 200);
    deliver(10, {"1", "30", "kim", "kim", "", "", "", "KR", "00<b>201</b>"});
    QCOMPARE(memo().size(), 201);
    deliver(10, {"1", "30", "kim", "kim", "", "", "", "KR", "00after"});
    QCOMPARE(memo(), QStringList{"[kim] after"});
    QCOMPARE(m_window->mmChat->toPlainText(), QStringLiteral("[kim] after"));
}

void TestViewBadukRoom::functionKeysSendMacros()
{
    KeyMainWindow main;
    FunctionKeys::SetMainWindow(&main);
    watch(31, Watched());
    m_state.MyInfo.GreetingMacros[3] = "hi|all";
    // An empty macro still goes out, as a single space, whereas a typed line with nothing left in
    // it is not sent.
    m_state.MyInfo.GreetingMacros[4].clear();
    m_window->activateWindow();
    m_window->edChat->setFocus();
    QCOMPARE(m_window->Room().Selected(), 2);
    const QStringList sent = SentDuring(m_server, [&] {
        QTest::keyClick(m_window->edChat, Qt::Key_F3);
        // With Shift the key sends nothing, so three keys give two frames.
        QTest::keyClick(m_window->edChat, Qt::Key_F3, Qt::ShiftModifier);
        QTest::keyClick(m_window->edChat, Qt::Key_F4);
    });
    QCOMPARE(sent, (QStringList{"5/10 2:|1|31|00hi all|", "5/10 2:|1|31|00 |"}));
}

void TestViewBadukRoom::observerMenuNamesTheMemberById()
{
    Watched w;
    // Nickname and id differ for the first observer: the list shows Taro, but the frames have to
    // name jp1.
    w.observers = {{"jp1", "Taro", "JP"}, {"kr1", "kr1", "KR"}};
    watch(30, w);
    ObserverListView* list = m_window->lvObserver[0];
    QVERIFY(list->isVisible());
    QCOMPARE(list->model()->rowCount(), 2);
    QCOMPARE(ShownColumn(list, 0).value(0), QStringLiteral("Taro"));
    // Opens the menu and clicks the item where it is drawn. The wait for the menu to close is
    // inside the capture, so a frame sent at that moment still counts.
    auto pick = [&](const char* item) {
        QAction* action = m_window->pmnuObserver->findChild<QAction*>(QLatin1String(item));
        return SentDuring(m_server, [&] {
            m_window->pmnuObserver->popup(m_window->mapToGlobal(QPoint(10, 10)));
            QTRY_VERIFY(m_window->pmnuObserver->isVisible());
            QTest::mouseClick(m_window->pmnuObserver, Qt::LeftButton, {},
                              m_window->pmnuObserver->actionGeometry(action).center());
            QTRY_VERIFY(!m_window->pmnuObserver->isVisible());
        });
    };
    // No row is selected yet, so there is no member to ask about.
    QVERIFY(pick("N1").isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, ShownRowRect(list, 0).center());
    QCOMPARE(pick("N1"), (QStringList{"7/1 0:|jp1|1|", "7/2 0:|jp1|"}));
    // The name column sorts the list both ways; a member who leaves takes his row.
    QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {},
                      QPoint(list->header()->sectionViewportPosition(0) + 5, 5));
    QCOMPARE(ShownColumn(list, 0).value(0), QStringLiteral("Taro"));
    QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {},
                      QPoint(list->header()->sectionViewportPosition(0) + 5, 5));
    QCOMPARE(ShownColumn(list, 0).value(0), QStringLiteral("kr1"));
    deliver(9, {"1", "30", "kr1", "kr1", "KR"});
    QCOMPARE(list->model()->rowCount(), 1);
    QCOMPARE(m_window->lbInUser->text(), QStringLiteral("<- kr1"));
}

void TestViewBadukRoom::serviceAccountsAreListedLikeEveryObserver()
{
    Watched w;
    w.observers = {{"quibwatch1", "watch", "KR"}};
    watch(30, w);
    ObserverListView* list = m_window->lvObserver[0];
    QCOMPARE(list->model()->rowCount(), 1);
    QStringList entry(18);
    entry[0] = "1";
    entry[1] = "30";
    // Another member's id, so this entry adds an observer, where the same message in watch joins
    // the room as the member.
    entry[2] = entry[3] = "quibsystem";
    entry[14] = "1";
    entry[15] = "2";
    deliver(8, entry);
    QCOMPARE(list->model()->rowCount(), 2);
    QCOMPARE(m_window->lbInUser->text(), QStringLiteral("quibsystem ->"));
    QCOMPARE(m_window->Room().Slot(1).Game()->Info().ObserverCount, 2);
    deliver(9, {"1", "30", "quibwatch1", "watch", "KR"});
    QCOMPARE(list->model()->rowCount(), 1);
    QCOMPARE(m_window->lbInUser->text(), QStringLiteral("<- watch"));
}

void TestViewBadukRoom::bettingButtonFollowsTheMoves_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<int>("memberType");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("moves");
    QTest::addColumn<int>("handicap");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("text");
    // Message 1850 holds up to move 70 and 1851 starts at 71; for member type 3 the limit is 60.
    QTest::newRow("move 70") << "quibbaduk" << 2 << "117122" << 70 << 0 << true << 1850;
    QTest::newRow("move 71") << "quibbaduk" << 2 << "117122" << 71 << 0 << true << 1851;
    QTest::newRow("restricted 60") << "quibbaduk" << 3 << "117122" << 60 << 0 << true << 1850;
    QTest::newRow("restricted 61") << "quibbaduk" << 3 << "117122" << 61 << 0 << true << 1851;
    QTest::newRow("move 1") << "quibbaduk" << 2 << "117122" << 1 << 0 << false << 1850;
    // Handicap stones are no moves of the game.
    QTest::newRow("handicap 68") << "quibbaduk" << 2 << "117122" << 68 << 4 << true << 1850;
    // If the four handicap stones counted, the row above would stand at 72, past the limit of 70,
    // and expect 1851.
    QTest::newRow("handicap 1") << "quibbaduk" << 2 << "117122" << 1 << 4 << false << 1850;
    QTest::newRow("no betting") << "quibbaduk" << 2 << "111111" << 71 << 0 << false << 1850;
    // These editions show no panel, but the caption is still set from the moves, hence 1851 beside
    // false.
    QTest::newRow("english") << "quibeng" << 2 << "117122" << 71 << 0 << false << 1851;
    QTest::newRow("japanese") << "quibjapan" << 2 << "117122" << 71 << 0 << false << 1851;
}

void TestViewBadukRoom::bettingButtonFollowsTheMoves()
{
    QFETCH(QString, site);
    QFETCH(int, memberType);
    QFETCH(QString, type);
    QFETCH(int, moves);
    QFETCH(int, handicap);
    QFETCH(bool, shown);
    QFETCH(int, text);
    // The window is built for the edition.
    const QString before = SiteName;
    // The window from init was built for the earlier site, so it is closed and another is built
    // once SiteName has changed. The framework's own cleanup closes the second one.
    cleanup();
    SiteName = site;
    init();
    m_state.MyInfo.MemberType = memberType;
    Watched w;
    w.type = type;
    w.moves = moves;
    w.handicap = handicap;
    watch(30, w);
    // Results are kept in locals and compared after SiteName and MemberType are set back: a
    // failing QCOMPARE returns at once and would leave both changed for the next row.
    const bool panel = m_window->pnlBetting->isVisible();
    const QString caption = m_window->fbtnBetting->text();
    deliver(70, {"1", "30", "40", "60", "1000", "2500", "1.5", "2.5", "3", "4", "key"});
    const bool figuresShown = m_window->pnlBetting->isVisible();
    const QString expected = MessageText(text);
    SiteName = before;
    m_state.MyInfo.MemberType = 0;
    QCOMPARE(panel, shown);
    QCOMPARE(caption, expected);
    QCOMPARE(m_window->fpbB->value(), 400);
    QCOMPARE(m_window->stWView->text(), QStringLiteral("2,500(2.5배)"));
    // On this site the figures bring up the panel even in the rows where the moves alone did not;
    // on the others it stays hidden.
    QCOMPARE(figuresShown, site == "quibbaduk");
}

void TestViewBadukRoom::bettingButtonOpensTheBettingWindow()
{
    FakeGame game{m_state};
    // The faked dialog accepts 500 on white, which the bet's frame writes as 2 and 500.
    game.betChoice = {true, BetChoice::White, 500};
    Services::Install(&game);
    Watched w;
    w.type = "117122";
    w.moves = 10;
    watch(30, w);
    deliver(70, {"1", "30", "40", "60", "1000", "2500", "1.5", "2.5", "3", "4", "key"});
    // Member type 3 is turned away with message 261 and the dialog does not run.
    m_state.MyInfo.MemberType = 3;
    QTest::mouseClick(m_window->fbtnBetting, Qt::LeftButton);
    m_state.MyInfo.MemberType = 0;
    QVERIFY(Effects().last().endsWith(MessageText2(261)));
    QVERIFY(!Effects().contains("game.RunBettingDialog"));
    const QStringList sent =
        SentDuring(m_server, [&] { QTest::mouseClick(m_window->fbtnBetting, Qt::LeftButton); });
    // game is a local object, so it is withdrawn before a failing check can end the test.
    Services::Withdraw(&game);
    QVERIFY(Effects().contains("game.RunBettingDialog"));
    QCOMPARE(m_state.BettInfo.Room, 30);
    QCOMPARE(m_state.BettInfo.MoveNo, 10);
    QCOMPARE(m_state.BettInfo.RoomWindow, m_window->Handle());
    QCOMPARE(m_state.BettInfo.WhiteId, QStringLiteral("lee"));
    // The member's betting status for the dialog, then the bet on white.
    QCOMPARE(sent, (QStringList{"7/11 77:|kim|lee|key|", "5/70 30:|1|30|2|500|"}));
}

void TestViewBadukRoom::tryOutBoardOpensOnce()
{
    // The tool button reaches these windows through the service installed below. They are local,
    // so the service is withdrawn before they go out of scope.
    ReviewWindows reviews(m_state, nullptr, m_router);
    Services::Install(&reviews);
    Watched w;
    w.moves = 5;
    watch(30, w);
    QPushButton* draw = m_window->Tool(QStringLiteral("fbtnDraw"));
    QTest::mouseClick(draw, Qt::LeftButton);
    QTRY_VERIFY(reviews.TryOutBoard());
    QPointer<TfrmAlone> board = reviews.TryOutBoard();
    QTest::mouseClick(draw, Qt::LeftButton);
    QCOMPARE(reviews.TryOutBoard(), board.data());
    // TryOutBoard names a single board; counting the top-level windows would also find a second
    // one opened beside it.
    int boards = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        boards += qobject_cast<TfrmAlone*>(top) ? 1 : 0;
    QCOMPARE(boards, 1);
    delete board;
    Services::Withdraw(&reviews);
}

void TestViewBadukRoom::refreshOnlyWhilePlaying()
{
    Watched w;
    w.moves = 6;
    watch(30, w);
    QPushButton* refresh = m_window->Tool(QStringLiteral("fbtnNew"));
    const QString route = QString::number(m_window->Handle());
    // The click asks the room for its moves and clears the present ones at once, so the count is 0
    // until message 21 brings the six back.
    QCOMPARE(SentDuring(m_server, [&] { QTest::mouseClick(refresh, Qt::LeftButton); }),
             QStringList{"5/21 " + route + ":|1|30|"});
    QCOMPARE(m_window->Room().Slot(1).Game()->Record().Moves.Count, 0);
    SentDuring(m_server, [&] { deliver(21, {MoveList(6), "", "30"}); });
    QCOMPARE(m_window->Room().Slot(1).Game()->Record().Moves.Count, 6);
    deliver(42, {"1", "30", "1"});
    // Message 42 puts the slot into state 5, and from then on the same click sends nothing.
    QCOMPARE(m_window->Room().Slot(1).State(), 5);
    QVERIFY(SentDuring(m_server, [&] { QTest::mouseClick(refresh, Qt::LeftButton); }).isEmpty());
}

void TestViewBadukRoom::numbersAndCoordinatesOfTheSelectedSlot()
{
    watch(30, Watched());
    QTest::mouseClick(m_window->Tool(QStringLiteral("fbtnOrder")), Qt::LeftButton);
    // The button adds 4096 to the plain mode 2048, on the large board and on the slot's small
    // board alike.
    QCOMPARE(m_window->bpMain->GameMode(), 2048 | 4096);
    QCOMPARE(m_window->slotWidgets[0].board->GameMode(), 2048 | 4096);
    // Another slot's board keeps its plain mode, and the numbers stay as
    // the slot is selected again.
    QTest::mouseClick(m_window->slotWidgets[1].board, Qt::LeftButton);
    // The large board follows the selected slot's mode, so the numbers belong to the slot and not
    // to the window.
    QCOMPARE(m_window->bpMain->GameMode(), 2048);
    QTest::mouseClick(m_window->slotWidgets[0].board, Qt::LeftButton);
    QCOMPARE(m_window->bpMain->GameMode(), 2048 | 4096);
    QTest::mouseClick(m_window->Tool(QStringLiteral("fbtnOrder")), Qt::LeftButton);
    QCOMPARE(m_window->bpMain->GameMode(), 2048);
    // The test checks the change and not a fixed value, so it holds whichever way the coordinates
    // are set at the start.
    const bool before = m_window->bpMain->CoordinatesShown();
    QTest::mouseClick(m_window->Tool(QStringLiteral("fbtnPanXY")), Qt::LeftButton);
    QCOMPARE(m_window->bpMain->CoordinatesShown(), !before);
}

void TestViewBadukRoom::estimateOpensOnce()
{
    Watched w;
    w.moves = 5;
    watch(30, w);
    // Hidden windows are passed over, since a closed estimate may linger until it is deleted.
    auto estimates = [] {
        QList<TfrmResultView*> open;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* view = qobject_cast<TfrmResultView*>(top); view && view->isVisible())
                open << view;
        return open;
    };
    QPushButton* estimate = m_window->Tool(QStringLiteral("fBtnResultView"));
    QTest::mouseClick(estimate, Qt::LeftButton);
    QTRY_COMPARE(estimates().size(), 1);
    TfrmResultView* view = estimates().first();
    QCOMPARE(view->windowTitle(), m_window->windowTitle());
    // The point is row 0, column 2. MoveList puts move 5 (k = 4) on column 4 / 2 = 2 of row 0, so
    // the estimate includes the last move.
    QCOMPARE(view->bpnlMain->Shown().Position().NumberAt({0, 2}), 5);
    QTest::mouseClick(estimate, Qt::LeftButton);
    QCOMPARE(estimates().size(), 1);
    view->close();
    // Closing has to free the place in the window register as well, not just hide the view.
    QTRY_VERIFY(!Windows().IsOpen(WindowKind::Analysis));
}

QTEST_MAIN(TestViewBadukRoom)
#include "tst_viewbadukroom.moc"
