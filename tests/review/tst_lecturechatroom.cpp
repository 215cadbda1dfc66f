/*
 * Runs a lecturer's and a listener's room window against a hall server in the same process, and
 * checks what their entries, menus and panels send and how relayed lines change them. The rooms
 * are opened once and shared by the tests, which run in the order of their declaration and find
 * the chat, title and server record as the one before left them. Both members take turns in one
 * client state, so a member has to be activated before his window is used. What was sent is read
 * from the server's recorded frames; what arrives is either the server's own relay or a message
 * the test pushes into the room itself. The last test puts the listener out, so none that needs
 * his window can follow it.
 */
#include "../TestClientState.h"
#include "../game/ObserverRows.h"
#include "Catalogue.h"
#include "Codec.h"
#include "LectureMember.h"
#include "ScriptedLecturePlayer.h"
#include "Sites.h"
#include "services/RoomOpening.h"
#include "session/ClientState.h"
#include "windows/ChatLines.h"
#include "windows/ChatListView.h"
#include "windows/FunctionKeys.h"
#include "windows/RoomWindows.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <memory>

namespace {

constexpr int kHall = 120;
constexpr int kRoom = 50;
// Seconds a listener waits between typed lines. The 10000 ms timeouts below have to stay well
// above it, or the wait could not run out in time.
constexpr int kWait = 5;

void Activate(LectureMember& m)
{
    // Static, so the member who had the last turn is still known at the next call and can be
    // handed to SwitchMember with the new one.
    static LectureMember* active = nullptr;
    SwitchMember(active, m);
}

QString LastLine(const ChatListView* chat)
{
    // This is the stored text, which stays whole even where the display cuts it. On an empty chat
    // the index passed on is -1.
    return chat->Lines().PlainLine(chat->Count() - 1);
}

// What the chat shows of its last line, laid out.
QString LastShown(const ChatListView* chat)
{
    // A line without a document reads as empty text, so the comparison fails with a message
    // instead of a crash.
    const QTextDocument* shown = chat->LineDocument(chat->Count() - 1);
    return shown ? shown->toPlainText() : QString();
}

} // namespace

// Two members of one lecture through the hall server: what the listener's
// typed lines send, and the chat lines that steer the other windows.
class TestLectureChatRoom : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void typedLinesAndTheWait();
    void macrosAndFunctionKeys();
    void observerMenuAndLecturerPanels();
    void longLinesShowCut();
    void memoEmptiesOnEntriesAndLeaves();
    void questionsOpenOnlyByTheLecturer();
    void cleanupTestCase();

private:
    // Declared first and so destroyed last, after the server and the members that work on it.
    TestClientState m_state;
    TfrmVoiceTeachRoom* open(LectureMember& m);
    void type(LectureMember& m, QLineEdit* entry, const QString& text);
    // The room chat texts the server was sent, kind first.
    QStringList chatSent() const;
    // A chat line as the server relays it, from any member.
    void relay(const QString& sender, const QString& said);
    // A message of the room from the server to both members.
    void toRoom(qint32 minor, const QString& tail);
    // Covers both members and the whole run, as the recorded frames are not cleared between tests.
    // Counts therefore grow: a second message of one kind makes the size 2.
    QStringList sent(qint32 minor) const;
    void observerItem(LectureMember& m, const QString& id, const char* item);

    // The hall holds a pointer to the server and the members connect to it, so they have to go in
    // the opposite order, members first.
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<HallServer> m_hall;
    std::unique_ptr<LectureMember> m_teacher, m_listener;
    // Not owned. A room deletes its window when it closes, after which this pointer must not be
    // used, while the member's window() turns null.
    TfrmVoiceTeachRoom* m_teacherRoom = nullptr;
    TfrmVoiceTeachRoom* m_listenerRoom = nullptr;
    QString m_site;
};

void TestLectureChatRoom::initTestCase()
{
    // SiteName is global, so the value found here is kept and put back in cleanupTestCase.
    m_site = SiteName;
    // An edition that tells a waiting listener how long he waits.
    SiteName = QStringLiteral("quibbaduk");
    FunctionKeys::SetMainWindow(nullptr);
    m_server = std::make_unique<TestServer>();
    QVERIFY(m_server->listen());
    m_hall = std::make_unique<HallServer>(m_server.get());
    HallRoom& room = m_hall->room(kHall, kRoom);
    room.white = QStringLiteral("teach");
    // Set before anyone joins, because the listener receives the wait when he opens the room.
    room.chatWaitSeconds = kWait;
    m_teacher = JoinHall<LectureMember>(this, m_state, *m_server, *m_hall, QStringLiteral("teach"),
                                        Activate);
    m_listener =
        JoinHall<LectureMember>(this, m_state, *m_server, *m_hall, QStringLiteral("kim"), Activate);
    QVERIFY(m_teacher && m_listener);
    ScriptedLecturePlayer::Install();
    // These results have to be in place before a room opens, since the ready checks below depend
    // on the player's start. AskQuestion is used only in the last test.
    ScriptedLecturePlayer::NextResults() = {{LecturePlayer::Initialise, 1},
                                            {LecturePlayer::JoinLecturer, 1},
                                            {LecturePlayer::JoinListener, 1},
                                            {LecturePlayer::AskQuestion, 1}};
    ScriptedLectureMusic::Install();
    m_teacherRoom = open(*m_teacher);
    QVERIFY(m_teacherRoom);
    QTRY_VERIFY_WITH_TIMEOUT(m_teacherRoom->Player().PlayerState().ready == 1, 10000);
    m_listenerRoom = open(*m_listener);
    QVERIFY(m_listenerRoom);
    QTRY_VERIFY_WITH_TIMEOUT(m_listenerRoom->Player().PlayerState().ready == 1, 10000);
    // Proves that the wait travelled from the server into the listener's room; the typed line test
    // rests on it.
    QCOMPARE(m_listenerRoom->Room().Info.ChatWaitSeconds, kWait);
}

void TestLectureChatRoom::cleanupTestCase()
{
    for (LectureMember* m : {m_teacher.get(), m_listener.get()}) {
        // The listener has no window left after the last test, and either member can be null when
        // initTestCase stopped early.
        if (!m || !m->window())
            continue;
        Activate(*m);
        // The QPointer turns null when the window is destroyed, so the wait below makes sure that
        // it is gone before its member is.
        QPointer<TfrmVoiceTeachRoom> w = m->window();
        w->close();
        QTRY_VERIFY(!w);
    }
    // The global hooks are cleared before the members, the hall and the server are destroyed, so
    // none of them can reach an object that no longer exists.
    LecturePlayer::SetFactory({});
    LectureMusic::SetFactory({});
    Services::Reset();
    SetDialogService(nullptr);
    m_teacher.reset();
    m_listener.reset();
    m_hall.reset();
    m_server.reset();
    SiteName = m_site;
}

TfrmVoiceTeachRoom* TestLectureChatRoom::open(LectureMember& m)
{
    Activate(m);
    RoomOpening opening;
    opening.hall = kHall;
    opening.kind = 2;
    opening.room = kRoom;
    opening.title = QStringLiteral("Voice lecture");
    opening.roomType = QStringLiteral("00r000");
    // The call gets only the shared state and not the member, so m must be active by now. The
    // window is then read back from m and may be null, which initTestCase checks.
    RoomWindows::OpenVoiceLectureRoom(m_state, opening);
    return m.window();
}

void TestLectureChatRoom::type(LectureMember& m, QLineEdit* entry, const QString& text)
{
    Activate(m);
    // A failed check leaves only this helper: the test is marked as failed, but the caller goes on
    // with its next line.
    QVERIFY(entry->isEnabled());
    entry->setFocus();
    entry->clear();
    // Key by key and then Return, so the line takes the same way through the entry as a user's
    // typing.
    QTest::keyClicks(entry, text);
    QTest::keyClick(entry, Qt::Key_Return);
}

QStringList TestLectureChatRoom::chatSent() const
{
    QStringList said;
    // Minor 10 is also found under major 7, which is left out here. The body starts with a bar, so
    // field 0 is empty, 1 the hall, 2 the room and 3 the text: |120|50|00hello gives 00hello.
    for (const RecordedFrame& f : m_server->frames())
        if (f.url.Minor == 10 && f.url.Major != 7)
            said << Codec::Decode(f.url.Body).section(QLatin1Char('|'), 3, 3);
    return said;
}

void TestLectureChatRoom::relay(const QString& sender, const QString& said)
{
    // The sender fills both name fields. relay("kim", "88teach") gives
    // |120|50|kim|kim||||KR|88teach|, with both texts put in by one call so that a percent sign in
    // said stays as it is.
    const QString body =
        QStringLiteral("|%1|%2|%3|%3||||KR|%4|").arg(kHall).arg(kRoom).arg(sender, said);
    // Goes to each client in the room, the named sender included, whoever that is. A test can thus
    // speak for a member without using his window.
    for (const HallClient* c : m_hall->clientsInRoom(kHall, kRoom))
        c->send(m_hall->majorOfHall(kHall), 10, body);
}

void TestLectureChatRoom::toRoom(qint32 minor, const QString& tail)
{
    // The tail may hold bars of its own to make several fields: ghost|ghost|KR becomes
    // |120|50|ghost|ghost|KR|.
    const QString body = QStringLiteral("|%1|%2|%3|").arg(kHall).arg(kRoom).arg(tail);
    for (const HallClient* c : m_hall->clientsInRoom(kHall, kRoom))
        c->send(m_hall->majorOfHall(kHall), minor, body);
}

QStringList TestLectureChatRoom::sent(qint32 minor) const
{
    QStringList bodies;
    // A minor number alone does not identify a message, so the major has to be the hall's as well.
    for (const RecordedFrame& f : m_server->frames())
        if (f.url.Minor == minor && f.url.Major == m_hall->majorOfHall(kHall))
            bodies << Codec::Decode(f.url.Body);
    return bodies;
}

void TestLectureChatRoom::observerItem(LectureMember& m, const QString& id, const char* item)
{
    Activate(m);
    ObserverListView* list = m.window()->lvObserver;
    // The list stands over the chat until its button shows it.
    if (list->isHidden())
        QTest::mouseClick(m.window()->fbtnViewObs, Qt::LeftButton);
    QTRY_VERIFY(list->isVisible());
    // The rectangle is empty for an id that is not listed, and the check below then names that id.
    const QRect rect = list->RowRect(id);
    QVERIFY2(!rect.isEmpty(), qPrintable(id));
    const QPoint at = rect.center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    // The left click picks the row but brings up no menu, so the menu event is made by hand. Its
    // two positions, one in the viewport and one on the screen, both mean the row's centre.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &menuEvent);
    QMenu* menu = m.window()->pmnuObserver;
    QTRY_VERIFY(menu->isVisible());
    // Looked up by object name, then clicked at its place in the menu instead of triggered, so a
    // hidden entry cannot pass as usable.
    QAction* action = menu->findChild<QAction*>(QLatin1String(item));
    QVERIFY(action && action->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    // The menu has to be gone before the caller continues, as the next call waits for it to appear
    // again.
    QTRY_VERIFY(!menu->isVisible());
}

void TestLectureChatRoom::typedLinesAndTheWait()
{
    TfrmVoiceTeachRoom* listener = m_listenerRoom;
    // The running timer is what holds the listener back, so its state tells when the next typed
    // line may go out.
    const auto* wait = listener->findChild<QTimer*>(QStringLiteral("tmChatWait"));
    QVERIFY(wait);

    // The bracketed word goes with its brackets; every member reads the line.
    type(*m_listener, listener->edChat, QStringLiteral("[x]hello"));
    QTRY_VERIFY(chatSent().contains(QStringLiteral("00hello")));
    QVERIFY(listener->edChat->text().isEmpty());
    QTRY_COMPARE(LastLine(m_teacherRoom->memoChat), QStringLiteral("[kim] hello"));
    QTRY_COMPARE(LastLine(listener->memoChat), QStringLiteral("[kim] hello"));

    // Within the five seconds a line is refused and the entry emptied.
    QVERIFY(wait->isActive());
    type(*m_listener, listener->edChat, QStringLiteral("again"));
    QVERIFY(listener->edChat->text().isEmpty());
    // Only the end is compared, because the seconds in front of it depend on the time that has
    // gone by.
    QVERIFY(LastLine(listener->memoChat).endsWith(QString::fromUtf8("초 후 입력하세요..")));
    QVERIFY(!chatSent().contains(QStringLiteral("00again")));

    // After five ticks a line goes through, a lone bracket dropped.
    QTRY_VERIFY_WITH_TIMEOUT(!wait->isActive(), 10000);
    type(*m_listener, listener->edChat, QStringLiteral("a]b"));
    QTRY_VERIFY(chatSent().contains(QStringLiteral("00ab")));

    // A room number enters that room of the hall and sends nothing.
    QTRY_VERIFY_WITH_TIMEOUT(!wait->isActive(), 10000);
    // The count is taken before the room number is typed, so the lines sent earlier do not matter.
    // Within this test the name hides the method sent.
    const int sent = chatSent().size();
    Effects().clear();
    type(*m_listener, listener->edChat, QStringLiteral("/12"));
    QCOMPARE(Effects(), QStringList{QStringLiteral("lobby.EnterRoomByNumber /12")});
    QCOMPARE(chatSent().size(), sent);

    // The lecturer's explanation goes to every member's explanation box.
    QVERIFY(!listener->edTeachChat->isEnabled());
    // A bar would split the message into further fields, so it goes out as a blank: look|here is
    // sent as 87look here.
    type(*m_teacher, m_teacherRoom->edTeachChat, QStringLiteral("look|here"));
    QTRY_VERIFY(chatSent().contains(QStringLiteral("87look here")));
    QTRY_COMPARE(LastLine(listener->mmTeachChat), QStringLiteral("look here"));
    // The chat still ends with the earlier line, so the explanation went to its own box only.
    QCOMPARE(LastLine(listener->memoChat), QStringLiteral("[kim] ab"));
}

void TestLectureChatRoom::macrosAndFunctionKeys()
{
    TfrmVoiceTeachRoom* listener = m_listenerRoom;
    // A macro button's menu sends its line as the listener's plain chat.
    Activate(*m_listener);
    auto* second = listener->findChild<QPushButton*>(QStringLiteral("fbtnCh2"));
    QVERIFY(second);
    QTest::mouseClick(second, Qt::LeftButton);
    QTRY_VERIFY(listener->pmnuTMacro->isVisible());
    QAction* line = listener->pmnuTMacro->findChild<QAction*>(QStringLiteral("pmnuChSub1"));
    QCOMPARE(line->text(), MessageText(1660));
    QTest::mouseClick(listener->pmnuTMacro, Qt::LeftButton, {},
                      listener->pmnuTMacro->actionGeometry(line).center());
    QTRY_VERIFY(chatSent().contains("00" + MessageText(1660)));

    // Shift with a function key sends a fixed phrase, the key alone a greeting macro.
    listener->activateWindow();
    // Focus and key handling depend on the active window, so the key is sent only once the window
    // has become active.
    QVERIFY(QTest::qWaitForWindowActive(listener));
    // The phrase follows the macro line without a pause for the chat wait between them, unlike the
    // typed lines of the test before.
    QTest::keyClick(listener->edChat, Qt::Key_F2, Qt::ShiftModifier);
    QTRY_VERIFY(chatSent().contains(QStringLiteral("00Where are you?")));
    Activate(*m_teacher);
    // Index 3 belongs to F3. It is set after the switch, because m_state then stands for the
    // lecturer. His macro goes out as kind 03, the listener's phrase above as 00.
    m_state.MyInfo.GreetingMacros[3] = QStringLiteral("welcome");
    m_teacherRoom->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_teacherRoom));
    QTest::keyClick(m_teacherRoom->edChat, Qt::Key_F3);
    QTRY_VERIFY(chatSent().contains(QStringLiteral("03welcome")));
}

void TestLectureChatRoom::observerMenuAndLecturerPanels()
{
    TfrmVoiceTeachRoom* teacher = m_teacherRoom;
    TfrmVoiceTeachRoom* listener = m_listenerRoom;
    // The lecturer bans the listener's chat from the observer menu, and lifts it.
    QTRY_VERIFY(ShownColumn(teacher->lvObserver, 0).count("kim") == 1);
    observerItem(*m_teacher, "kim", "N6");
    QTRY_COMPARE(sent(59), QStringList{QStringLiteral("|120|50|kim|")});
    QTRY_COMPARE(LastLine(listener->memoChat), MessageText(1027, {QStringLiteral("kim")}));
    observerItem(*m_teacher, "kim", "N6");
    // Banning and lifting use the same menu entry and the same minor number, so the second choice
    // shows in the count going from one to two.
    QTRY_COMPARE(sent(59).size(), 2);
    // A listener may not ban: he is told so and nothing is sent.
    Activate(*m_listener);
    Effects().clear();
    observerItem(*m_listener, "kim", "N6");
    QCOMPARE(Effects().size(), 1);
    QVERIFY(Effects().first().endsWith(MessageText2(100)));
    // The count stays at two, so the refused ban was stopped in the listener's client and never
    // sent.
    QCOMPARE(sent(59).size(), 2);

    // Sorting by name twice reverses the list.
    auto names = [](const ObserverListView* list) { return ShownColumn(list, 0); };
    Activate(*m_teacher);
    QHeaderView* header = teacher->lvObserver->header();
    // Five pixels into the section, because a press on its very edge could be taken for dragging
    // the column border.
    const QPoint nameColumn(header->sectionViewportPosition(0) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nameColumn);
    QStringList ascending = names(teacher->lvObserver);
    QCOMPARE(ascending.size(), 2);
    QVERIFY(ascending.first() < ascending.last());
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nameColumn);
    // The expected order comes from the first reading, so the check needs no knowledge of the
    // names themselves.
    std::reverse(ascending.begin(), ascending.end());
    QCOMPARE(names(teacher->lvObserver), ascending);

    // The blackboard panel sends its text without the trailing blanks.
    QCOMPARE(teacher->fbtnBlackboard->text(), QStringLiteral("칠판쓰기"));
    QCOMPARE(teacher->fbtnRoomChange->text(), QStringLiteral("방상태변경"));
    QVERIFY(!listener->fbtnBlackboard->isEnabled());
    Activate(*m_teacher);
    QTest::mouseClick(teacher->fbtnBlackboard, Qt::LeftButton);
    QVERIFY(teacher->pnlRoomBoard->isVisible());
    QTest::keyClicks(teacher->mmRBBoard, QStringLiteral("today: ladders  "));
    QTest::mouseClick(teacher->ibtnRBOK, Qt::LeftButton);
    QVERIFY(!teacher->pnlRoomBoard->isVisible());
    QTRY_COMPARE(sent(92), QStringList{QStringLiteral("|120|50|today: ladders|")});
    // The test plays the server's part here and sends the text back to the room, since the
    // listener's label changes on the message from the server.
    toRoom(92, QStringLiteral("today: ladders"));
    QTRY_COMPARE(listener->lbBlackboard->text(), QStringLiteral("today: ladders"));

    // The room change sends nothing with both entries empty.
    QTest::mouseClick(teacher->fbtnRoomChange, Qt::LeftButton);
    QVERIFY(teacher->pnlRoomChange->isVisible());
    QCOMPARE(teacher->edRCTitle->text(), QStringLiteral("Voice lecture"));
    teacher->edRCTitle->selectAll();
    QTest::keyClick(teacher->edRCTitle, Qt::Key_Delete);
    QTest::mouseClick(teacher->ibtnRCOK, Qt::LeftButton);
    QVERIFY(!teacher->pnlRoomChange->isVisible());
    QTest::mouseClick(teacher->fbtnRoomChange, Qt::LeftButton);
    // Selecting everything first makes the typing replace whatever title the reopened panel shows.
    teacher->edRCTitle->selectAll();
    QTest::keyClicks(teacher->edRCTitle, QStringLiteral("Ladders|ko"));
    QTest::mouseClick(teacher->ibtnRCOK, Qt::LeftButton);
    // Exactly one body is expected, which also proves that the first OK, with the title deleted,
    // sent nothing. The bar in Ladders|ko has become a blank.
    QTRY_COMPARE(sent(93), QStringList{QStringLiteral("|120|50|Ladders ko|||")});
    toRoom(93, QStringLiteral("Ladders ko|"));
    QTRY_COMPARE(listener->Room().Info.Title, QStringLiteral("Ladders ko"));
    QVERIFY(listener->windowTitle().contains(QStringLiteral("Ladders ko")));

    // A listener may not invite.
    Activate(*m_listener);
    Effects().clear();
    QTest::mouseClick(listener->ibtnInvite, Qt::LeftButton);
    QCOMPARE(Effects().size(), 1);
    QVERIFY(Effects().first().endsWith(MessageText2(349)));
}

// A line of 1 MiB without a break, in the room chat and the explanation box:
// each shows its start as it came, cut, and the room goes on.
void TestLectureChatRoom::longLinesShowCut()
{
    TfrmVoiceTeachRoom* listener = m_listenerRoom;
    // 1 << 20 is 1,048,576 letters. The <b> in front has to show as typed, so a chat that read its
    // lines as markup would fail.
    const QString line = QStringLiteral("<b>") + QString(1 << 20, QLatin1Char('x'));
    relay(QStringLiteral("kim"), QStringLiteral("00") + line);
    relay(QStringLiteral("teach"), QStringLiteral("87") + line);
    QTRY_COMPARE(LastLine(listener->mmTeachChat), line);
    // Compared without waiting: this line was relayed before the explanation, which has arrived by
    // now.
    QCOMPARE(LastLine(listener->memoChat), QStringLiteral("[kim] ") + line);
    const QList<QPair<const ChatListView*, QString>> chats{
        {listener->memoChat, QStringLiteral("[kim] <b>xxx")},
        {listener->mmTeachChat, QStringLiteral("<b>xxx")}};
    for (const auto& [chat, start] : chats) {
        const QString shown = LastShown(chat);
        QVERIFY2(shown.startsWith(start), qPrintable(shown.left(20)));
        // The shown text ends in an ellipsis and stays under 3100 characters, although the stored
        // line checked above is still whole.
        QVERIFY(shown.endsWith(QChar(0x2026)));
        QVERIFY(shown.size() < 3100);
    }
    // The next line empties the chat first, as a chat of 30,001 characters is.
    relay(QStringLiteral("kim"), QStringLiteral("00after"));
    QTRY_COMPARE(LastLine(listener->memoChat), QStringLiteral("[kim] after"));
    QCOMPARE(listener->memoChat->Count(), 1);
}

void TestLectureChatRoom::questionsOpenOnlyByTheLecturer()
{
    TfrmVoiceTeachRoom* listener = m_listenerRoom;
    // A listener's lines of the steering kinds change nothing in other windows.
    relay(QStringLiteral("kim"), QStringLiteral("88teach"));
    relay(QStringLiteral("kim"), QStringLiteral("90teach"));
    // A plain line sent after the two steering lines. Once it shows, those before it have been
    // handled, so the checks that nothing changed need no delay of their own.
    relay(QStringLiteral("kim"), QStringLiteral("00marker"));
    QTRY_COMPARE(LastLine(m_teacherRoom->memoChat), QStringLiteral("[kim] marker"));
    QTRY_COMPARE(LastLine(listener->memoChat), QStringLiteral("[kim] marker"));
    QVERIFY(!listener->chpnlQuestion->isVisible());
    QVERIFY(!listener->fbtnQuestion->isEnabled());
    QVERIFY(m_teacher->window());

    // The lecturer opens questions: the listener asks through his player.
    Activate(*m_teacher);
    QTest::mouseClick(m_teacherRoom->fbtnQuestion, Qt::LeftButton);
    QTRY_VERIFY(listener->chpnlQuestion->isVisible());
    QVERIFY(listener->fbtnQuestion->isEnabled());
    // Emptied so that the list compared below holds only the call made by this one click.
    LecturePlayerCalls().clear();
    Activate(*m_listener);
    QTest::mouseClick(listener->fbtnQSuc1, Qt::LeftButton);
    QCOMPARE(LecturePlayerCalls(), QStringList{QString::number(LecturePlayer::AskQuestion)});
    // One question is allowed per opening of the button, so it locks itself once the player has
    // accepted the call with the scripted result 1.
    QVERIFY(!listener->fbtnQSuc1->isEnabled());

    // Only the lecturer closes them again.
    relay(QStringLiteral("kim"), QStringLiteral("89kim"));
    relay(QStringLiteral("kim"), QStringLiteral("00marker2"));
    QTRY_COMPARE(LastLine(listener->memoChat), QStringLiteral("[kim] marker2"));
    QVERIFY(listener->chpnlQuestion->isVisible());
    Activate(*m_teacher);
    QTest::mouseClick(m_teacherRoom->fbtnQTClose, Qt::LeftButton);
    QTRY_VERIFY(!listener->chpnlQuestion->isVisible());
    QVERIFY(!listener->fbtnQuestion->isEnabled());

    // The lecturer puts the listener out.
    relay(QStringLiteral("teach"), QStringLiteral("90kim"));
    // The window goes by itself on the relayed line; the lecturer's stays, because the id after 90
    // is not his.
    QTRY_VERIFY(!m_listener->window());
    QVERIFY(m_teacher->window());
}

// Declared before the questions test and so run before it, although it is defined after it. It
// needs the listener's window, which that test ends by closing.
void TestLectureChatRoom::memoEmptiesOnEntriesAndLeaves()
{
    ChatListView* memo = m_listenerRoom->memoChat;
    const auto fill = [&] {
        // Emptied first, so the count is exactly 501, one more than the 500 lines a chat may keep.
        memo->Clear();
        for (int i = 0; i < 501; ++i)
            memo->AddText(QStringLiteral("line %1").arg(i));
        QCOMPARE(memo->Count(), 501);
    };
    // A member who comes or goes empties a memo that has grown too long.
    fill();
    toRoom(8, QStringLiteral("ghost|ghost||18||2||KR||||1|2"));
    // One line is allowed, since the arrival may add a line of its own after the memo was emptied.
    QTRY_VERIFY(memo->Count() <= 1);
    fill();
    toRoom(9, QStringLiteral("ghost|ghost|KR"));
    QTRY_VERIFY(memo->Count() <= 1);
}

QTEST_MAIN(TestLectureChatRoom)
#include "tst_lecturechatroom.moc"
