/*
 * Drives the teaching window with mouse clicks and key presses, then checks what it shows, which
 * dialogs it raises and which frames it sends. One connection to a test server serves the whole
 * class, while the window is built again before each test and data row. Outgoing frames are read
 * back from the server from an index taken beforehand; replies are handed straight to the window
 * or to an open picker. The window shares m_state with the tests, so board() enters a room there
 * before it shows the panel.
 */
#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "Catalogue.h"
#include "Codec.h"
#include "Fields.h"
#include "OnDialog.h"
#include "Sites.h"
#include "TPlomarc.h"
#include "TestServer.h"
#include "TfrmInviteMatch.h"
#include "TfrmInviteTeach.h"
#include "TfrmTeachBadukRoom.h"
#include "dispatch/DispatchHelpers.h"
#include "model/RoomRouter.h"
#include "net/FrameWriter.h"
#include "net/TComm.h"
#include "records/ChatText.h"
#include "records/RoomTable.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "windows/FunctionKeys.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>

namespace {

QString Join(const QStringList& fields)
{
    return "|" + fields.join('|') + "|";
}

// The first two characters of said tell the kind of line: 00 is typed text, so 00hello shows as
// hello, and 22 is the counting notice. The id fills the name field too.
QByteArray Chat(int room, const QString& id, const QString& said)
{
    return Codec::Encode(Join({"1", QString::number(room), id, id, "", "", "", "KR", said}));
}

// A room-state reply without seats naming one observer of that level.
QByteArray Observer(int room, const QString& id, int level)
{
    // Nineteen fields, blank but for three, are followed by the 1, the observer's twelve fields
    // and a closing 0. The level is the sixth of the twelve.
    QStringList f(19);
    f[0] = "1";
    f[1] = QString::number(room);
    f[3] = "N";
    f << "1";
    QStringList row(12);
    row[0] = id;
    row[1] = id;
    row[3] = "35";
    row[5] = QString::number(level);
    f << row << "0";
    return Codec::Encode(Join(f));
}

// A member's 18 fields of an invite-list page, each closed by '|'.
QString Member(const QString& id)
{
    QStringList f(18);
    f[0] = f[1] = f[8] = id;
    f[3] = "35";
    f[5] = "3";
    f[14] = "Yes-";
    return f.join('|') + "|";
}

} // namespace

class TestTeachingChat : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void captions();
    void typedLineGoesToEveryRoomAndShowsOnce();
    void currentRoomNeedsASelectedBoard();
    void memoClearsAtItsSize();
    void functionKeysSendTheGreetingMacros();
    void invitingAndRequestingNeedABoard();
    void invitationThroughThePicker();
    void gameRequest_data();
    void gameRequest();

private:
    // Declared ahead of m_game, whose initializer takes it: members are built in the order of
    // declaration.
    TestClientState m_state;
    RoomRouter m_router;
    // Board n takes the room; running boards have their game started.
    void board(int n, int room, bool running = false);
    void select(int n);
    // The frames sent from index from on with that minor, as "route body".
    QStringList routed(int from, int minor) const;
    // Taken before an action, so that routed() passes over the frames of earlier tests, which the
    // server still holds.
    int mark() const { return int(m_server.frames().size()); }

    TestServer m_server;
    TComm m_comm;
    ScriptedDialogs m_boxes;
    FakeLobby m_lobby;
    FakeGame m_game{m_state};
    std::unique_ptr<TfrmTeachBadukRoom> m_window;
};

void TestTeachingChat::initTestCase()
{
    QVERIFY(m_server.listen());
    m_comm.UserID = QStringLiteral("tea");
    QVERIFY(m_server.connectClient(m_comm));
    MainFrameWriter().attach(&m_comm);
    m_lobby.hall = 1;
    m_lobby.hallKind = 2;
    Services::Install(&m_lobby);
    Services::Install(&m_game);
    FunctionKeys::SetMainWindow(nullptr);
    m_state.MyInfo.UserId = "tea";
    m_state.MyInfo.NickName = "Tea";
    m_state.MyInfo.DisplayKey = "KR";
}

void TestTeachingChat::cleanupTestCase()
{
    Services::Withdraw(&m_lobby);
    Services::Withdraw(&m_game);
    MainFrameWriter().attach(nullptr);
}

void TestTeachingChat::init()
{
    Effects().clear();
    SetDialogService(&m_boxes);
    // gameRequest changes the site name, so it is put back here before the window is built.
    SiteName = QStringLiteral("quibeng");
    m_state.MyInfo.MemberType = 2;
    m_window = std::make_unique<TfrmTeachBadukRoom>(m_state, m_router, RoomEdition::Current());
    // The unique_ptr owns the window; if closing deleted it as well, cleanup would delete it a
    // second time.
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    m_window->InitRoom();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestTeachingChat::cleanup()
{
    m_window.reset();
    SetDialogService(nullptr);
}

void TestTeachingChat::captions()
{
    QCOMPARE(m_window->lbChat->text(), MessageText(1517));
    QVERIFY(m_window->lbChat->isVisible());
    // The marks go out with "finish marking": the two send buttons stay hidden.
    QCOMPARE(m_window->Button5->text(), GetField(MessageText(65), 1));
    QCOMPARE(m_window->FlatButton2->text(), GetField(MessageText(64), 1));
    QVERIFY(!m_window->Button5->isVisible() && !m_window->FlatButton2->isVisible());
}

void TestTeachingChat::board(int n, int room, bool running)
{
    // Boards are numbered from 1 and Count is only raised here, so showing a lower board later
    // does not cut off a higher one.
    m_state.BadukRoom.Count = qMax(m_state.BadukRoom.Count, n);
    m_state.BadukRoom.RoomNo[std::size_t(n)] = room;
    m_window->ShowBoardPanel(n);
    if (running)
        m_window->OnCopyData(27, 0, Codec::Encode(Join({"1", QString::number(room)})));
}

void TestTeachingChat::select(int n)
{
    // Widgets are stored from 0, so board 2 is boardWidgets[1].
    QTest::mouseClick(m_window->boardWidgets[std::size_t(n - 1)].board, Qt::LeftButton);
    QCOMPARE(m_window->Room().Selected(), n);
}

QStringList TestTeachingChat::routed(int from, int minor) const
{
    // Matches keep their order of arrival. The route goes in front because it tells the boards
    // apart: a line from board 2 in room 42 reads 2 |1|42|00first|.
    QStringList out;
    for (int i = from; i < m_server.frames().size(); ++i)
        if (m_server.frames()[i].url.Minor == minor)
            out << QString::number(m_server.frames()[i].url.Route) + " " +
                       Codec::Decode(m_server.frames()[i].url.Body);
    return out;
}

void TestTeachingChat::typedLineGoesToEveryRoomAndShowsOnce()
{
    QStringList expected;
    // Six boards make six frames, from board 1 in room 41 to board 6 in room 46. The expected text
    // has no outer blanks although some are typed.
    for (int n = 1; n <= 6; ++n) {
        board(n, 40 + n);
        expected << QStringLiteral("%1 |1|%2|00hello|").arg(n).arg(40 + n);
    }
    const int from = mark();
    QTest::keyClicks(m_window->edChat, "  hello  ");
    QTest::keyClick(m_window->edChat, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(routed(from, 10), expected, 10000);
    QVERIFY(m_window->edChat->text().isEmpty());
    // The member's own line shows once and without a room number, though it went to six rooms. A
    // line from someone else carries its room, as in [43-.
    const QString own =
        "[" + GetDisplayName(m_state.MyInfo.DisplayKey, "tea", "Tea", "KR") + "] hello";
    QCOMPARE(m_window->mmChat->toPlainText(), own);
    // The server's echo of the member's own line is not shown again.
    m_window->OnCopyData(10, 0, Chat(41, "tea", "00hello"));
    m_window->OnCopyData(10, 0, Chat(43, "kim", "00hi teacher"));
    QCOMPARE(m_window->mmChat->toPlainText(),
             own + "\n[43-" + GetDisplayName(m_state.MyInfo.DisplayKey, "kim", "kim", "KR") +
                 "] hi teacher");
}

void TestTeachingChat::currentRoomNeedsASelectedBoard()
{
    board(1, 41);
    board(2, 42);
    QTest::mouseClick(m_window->findChild<QRadioButton*>("rdgChat1"), Qt::LeftButton);
    QCOMPARE(m_window->ChatChoice(), 1);
    const int from = mark();
    QTest::keyClicks(m_window->edChat, "first");
    QTest::keyClick(m_window->edChat, Qt::Key_Return);
    // Nothing went anywhere: the line stays in the input and is not shown.
    QCOMPARE(m_window->edChat->text(), QStringLiteral("first"));
    QVERIFY(m_window->mmChat->toPlainText().isEmpty());
    select(2);
    m_window->edChat->setFocus();
    // The refused text is still in the input, so Return alone sends it, now to board 2 and not to
    // board 1.
    QTest::keyClick(m_window->edChat, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(routed(from, 10), QStringList{"2 |1|42|00first|"}, 10000);
}

void TestTeachingChat::memoClearsAtItsSize()
{
    board(1, 12);
    // The check looks at what the memo holds before a line goes in: with 200 lines the next is
    // still added, while beyond the limit the memo is emptied first and the new line stands alone.
    for (int i = 0; i < 200; ++i)
        m_window->AddChatLine(QString::number(i), false);
    // 200 lines are kept; the line that makes 201 is added.
    m_window->OnCopyData(10, 0, Chat(12, "kim", "00one more"));
    QCOMPARE(m_window->mmChat->document()->blockCount(), 201);
    // A counting notice is added without the check.
    m_window->OnCopyData(10, 0, Chat(12, "kim", "22"));
    // The notice is a line of asterisks and then its text, so 201 lines become 203 or more. The
    // oldest lines still being there shows that nothing was cleared.
    QVERIFY(m_window->mmChat->document()->blockCount() > 202);
    QVERIFY(m_window->mmChat->toPlainText().startsWith("0\n1\n"));
    m_window->OnCopyData(10, 0, Chat(12, "kim", "00after"));
    QCOMPARE(m_window->mmChat->toPlainText(),
             "[12-" + GetDisplayName(m_state.MyInfo.DisplayKey, "kim", "kim", "KR") + "] after");
    // So is a memo of 30001 characters or more in fewer lines.
    m_window->AddChatLine(QString(30001, QLatin1Char('x')), false);
    m_window->OnCopyData(10, 0, Chat(12, "kim", "00next"));
    QCOMPARE(m_window->mmChat->document()->blockCount(), 1);
}

void TestTeachingChat::functionKeysSendTheGreetingMacros()
{
    board(1, 12);
    // The index is the number of the function key: F2 takes entry 2 and F5 entry 5.
    m_state.MyInfo.GreetingMacros[2] = "Good game";
    m_state.MyInfo.GreetingMacros[5].clear();
    m_window->edChat->setFocus();
    const int from = mark();
    QTest::keyClick(m_window->edChat, Qt::Key_F5);
    QTest::keyClick(m_window->edChat, Qt::Key_F2, Qt::ShiftModifier);
    QTest::keyClick(m_window->edChat, Qt::Key_F2);
    // The empty macro of F5 still goes out, as one blank after the 00, and Shift+F2 sends nothing.
    // That leaves two frames, and two lines in the memo.
    QTRY_COMPARE_WITH_TIMEOUT(routed(from, 10),
                              QStringList({"1 |1|12|00 |", "1 |1|12|00Good game|"}), 10000);
    QCOMPARE(m_window->mmChat->document()->blockCount(), 2);
}

void TestTeachingChat::invitingAndRequestingNeedABoard()
{
    board(1, 12);
    const int from = mark();
    QTest::mouseClick(m_window->FlatButton5, Qt::LeftButton);
    QTest::mouseClick(m_window->FlatButton6, Qt::LeftButton);
    QCOMPARE(Effects().filter(MessageText2(243)).size(), 2);
    QVERIFY(Effects().filter(MessageText2(243)).first().startsWith("roombox 3/1/"));
    // A game in progress takes no request: no picker, nothing sent.
    m_window->OnCopyData(27, 0, Codec::Encode(Join({"1", "12"})));
    select(1);
    Effects().clear();
    QTest::mouseClick(m_window->FlatButton6, Qt::LeftButton);
    QVERIFY(Effects().isEmpty());
    // A frame that must not come cannot be waited for, so a short pause gives a wrongly sent
    // request for the room state time to arrive.
    QTest::qWait(100);
    QVERIFY(routed(from, 22).isEmpty());
}

void TestTeachingChat::invitationThroughThePicker()
{
    board(1, 12);
    select(1);
    const int from = mark();
    // Kept for the comparison after the dialog is done: the page request is routed by the picker's
    // handle, and the reply is delivered to that same handle.
    qint32 picker = 0;
    // Set up ahead of the click, because the click opens the picker this acts on.
    OnDialog<TfrmInviteTeach> act([&picker](TfrmInviteTeach* dialog) {
        picker = dialog->Handle();
        // The member himself is on the page too, and is not listed.
        DispatchHelpers::Deliver(dialog->Handle(), 24,
                                 Codec::Encode("|1|1|2|" + Member("tea") + Member("kim")));
        dialog->lvUserList->setCurrentItem(dialog->lvUserList->topLevelItem(0));
        QTest::keyClicks(dialog->mmMsg, "come | watch");
        QTest::keyClick(dialog->lvUserList, Qt::Key_Return);
    });
    QTest::mouseClick(m_window->FlatButton5, Qt::LeftButton);
    // A typed '|' would split the message into two fields, so it goes out as a blank, which makes
    // three blanks between the words.
    QTRY_COMPARE_WITH_TIMEOUT(routed(from, 18), QStringList{"0 |1|12||kim|come   watch||"}, 10000);
    QCOMPARE(routed(from, 24), QStringList{QString::number(picker) + " |1|50|"});
}

void TestTeachingChat::gameRequest_data()
{
    // Here own is the member's level, level that of the picked observer, and effect the text to
    // look for: a call on the game service where the request is sent, a notice where it is
    // refused.
    QTest::addColumn<int>("own");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("effect");
    // The Korean edition, whose members-only notice is a text of its own.
    SiteName = QStringLiteral("quibbaduk");
    QTest::newRow("sent") << 2 << 2 << "game.ShowMatchWaiting 1,2,kim,12";
    QTest::newRow("an operator") << 2 << 1 << MessageText2(55);
    QTest::newRow("restricted member to a professional") << 3 << 4 << MessageText2(262);
    QTest::newRow("teacher to a restricted member") << 5 << 3 << MessageText2(273);
}

void TestTeachingChat::gameRequest()
{
    QFETCH(int, own);
    QFETCH(int, level);
    QFETCH(QString, effect);
    // The data function ran before init, which has since set the other site, so the name is set
    // again.
    SiteName = QStringLiteral("quibbaduk");
    m_state.MyInfo.MemberType = own;
    board(1, 12);
    select(1);
    const int from = mark();
    OnDialog<TfrmInviteMatch> act([level](TfrmInviteMatch* dialog) {
        DispatchHelpers::Deliver(dialog->Handle(), 22, Observer(12, "kim", level));
        dialog->lvUserList->setCurrentItem(dialog->lvUserList->topLevelItem(0));
        QTest::keyClick(dialog->lvUserList, Qt::Key_Return);
    });
    QTest::mouseClick(m_window->FlatButton6, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!Effects().filter(effect).isEmpty(), 10000);
    const bool sent = effect.startsWith("game.");
    if (sent)
        QTRY_COMPARE_WITH_TIMEOUT(routed(from, 14), QStringList{"0 |1|kim|12|"}, 10000);
    // The picker asks for the room state in refused rows too. Once that frame has arrived, frame
    // 14 must be there only if the request was sent.
    QTRY_VERIFY_WITH_TIMEOUT(!routed(from, 22).isEmpty(), 10000);
    QCOMPARE(routed(from, 14).isEmpty(), !sent);
}

QTEST_MAIN(TestTeachingChat)
#include "tst_teachingchat.moc"
