/*
 * Drives a lobby window over a socket to a local test server and checks its chat from both ends. A
 * test types into the chat box, clicks in the window or lets the server send a frame. It then
 * compares the frames that left, the lines in the chat list and the effects the fakes recorded.
 * The server, the connection and the client state are shared by the whole run, while the lobby and
 * the fakes are rebuilt for each test. Frames and effects pile up until they are cleared, so setup
 * steps that cause them must be followed by a clearing call before the action under test.
 */
#include "../KindWindow.h"
#include "../TestClientState.h"
#include "../core/ChatListPoints.h"
#include "../core/DispatchFakes.h"
#include "../core/Keyboard.h"
#include "Catalogue.h"
#include "ChatNotices.h"
#include "Codec.h"
#include "LobbyChat.h"
#include "LobbyHalls.h"
#include "LobbyRecords.h"
#include "RoomActions.h"
#include "TestServer.h"
#include "TfrmWaitRoom.h"
#include "dispatch/Dispatcher.h"
#include "net/Frame.h"
#include "net/TComm.h"
#include "records/ChatText.h"
#include "records/MenuInfo.h"
#include "records/Ranks.h"
#include "records/RoomTable.h"
#include "records/WordFilter.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "windows/ChatLines.h"
#include "windows/ChatListView.h"
#include "windows/EmoticonPanel.h"

#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Hall 20 (a chat channel, 520) is the default; hall 21 may not chat.
QString HallList()
{
    return QStringLiteral("|2|20||2|1|Free-Twenty||A|1|11111|21||2|1|Free-TwentyOne||A|0|11011|");
}

// Builds the expected line for something kim wrote. It matches only while init() sets the same
// user id and grade code 35. The body is appended as it is, so callers pass text that is already
// escaped or turned into markup.
QString Own(const QString& body)
{
    return FormatChatHtml(ChatOwnSender, "kim", GetGradeText(35)) + body;
}

} // namespace

// Holds the connection for the run and the lobby for the current test. The client state is the
// first member because the dispatcher, the halls, the fakes and the lobby are all constructed with
// it; members are destroyed in reverse order, so it also goes last.
class TestLobbyChat : public QObject
{
    Q_OBJECT

    TestClientState m_state;
private slots:
    void initTestCase();
    // Qt Test calls init() and cleanup() around each data row as well as each plain test, so no
    // row sees the chat lines or the input of the row before.
    void init();
    void cleanup();
    void sending_data();
    void sending();
    void ownLinesStayLocalWithoutAChannel();
    void forbiddenWordIsRefused();
    void oneLineMode();
    void receiving_data();
    void receiving();
    void malformedLinesShowOneBox();
    void notices_data();
    void notices();
    void enteringByNumber_data();
    void enteringByNumber();
    void enteringFromTheChat_data();
    void enteringFromTheChat();
    void trimming_data();
    void trimming();
    void emoticonPanel();
    void emoticonPictures();
    void chatPanelShowsAndHides();

private:
    // Returns the frames recorded since the last call as "major/minor:body" with the body decoded,
    // and empties the record. Tests also call it without using the result, just to throw away what
    // their setup sent.
    QStringList sent();
    // Types the text and presses Enter.
    void type(const QString& text);
    // The newest chat line as markup, or a null string when the list is empty.
    QString lastLine() const;
    // The lines that a (3,6) body sent by the server adds to the chat.
    QStringList receive(const QString& body);

    // These live as long as the test object, so the one connection made in initTestCase() serves
    // all tests.
    TestServer server;
    TComm comm;
    Dispatcher dispatcher{m_state};
    LobbyHalls m_halls{m_state};
    QTemporaryDir dir;
    std::unique_ptr<FakeServices> fakes;
    std::unique_ptr<TfrmWaitRoom> lobby;
    // Counts up over the whole run and is not reset in init(), which keeps each marker line in
    // receive() different from the ones before it.
    int markers = 0;
};

// The dispatcher is bound and the halls are subscribed before the client connects, so a frame that
// arrives right after the connection already finds its handlers.
void TestLobbyChat::initTestCase()
{
    QVERIFY(server.listen());
    dispatcher.Bind(&comm);
    m_halls.Subscribe(dispatcher.Routes());
    QVERIFY(server.connectClient(comm));
    QVERIFY(dir.isValid());
}

void TestLobbyChat::init()
{
    // The state object outlives each test, so it is reset here before the fields this test relies
    // on are filled in.
    m_state.Fresh();
    m_state.ProgramDir = dir.path() + QLatin1Char('/');
    // Must come before the lobby is made, which reads the edition while it is constructed. It also
    // undoes the "admin" value that trimming() leaves behind.
    SiteName = "quibbaduk";
    m_state.MyInfo.UserId = "kim";
    m_state.MyInfo.GradeCode = 35;
    m_state.MyInfo.MemberType = 2;
    fakes = std::make_unique<FakeServices>(m_state);
    lobby = std::make_unique<TfrmWaitRoom>(m_state);
    lobby->resize(1000, 700);
    lobby->show();
    QVERIFY(QTest::qWaitForWindowExposed(lobby.get()));
    Services::Install(lobby.get());
    Services::Install(&m_halls);
    // Handling the list takes the lobby into hall 20, which the next check confirms. Both services
    // have to be installed by then.
    m_halls.HandleHallList(HallList());
    QCOMPARE(lobby->CurrentHall(), 20);
    // Drops the frames and the effects of the setup, so that a test sees only what it causes
    // itself.
    sent();
    Effects().clear();
}

void TestLobbyChat::cleanup()
{
    // Takes things down in the reverse of the order in init(): the lobby goes while the fakes
    // still exist.
    lobby.reset();
    fakes.reset();
}

QStringList TestLobbyChat::sent()
{
    const qsizetype marker = server.frames().size();
    // A 0/0 frame goes out behind whatever the test has sent, and the wait is for the number of
    // recorded frames to grow. The loop below skips frames with major number 0, so this marker
    // never turns up in a result.
    comm.Send(Frame::Build(0, 0, 3, 1, "|"));
    server.waitForFrames(int(marker) + 1);
    QStringList out;
    for (const RecordedFrame& f : server.frames())
        if (f.url.Major != 0)
            out << QStringLiteral("%1/%2:%3")
                       .arg(f.url.Major)
                       .arg(f.url.Minor)
                       .arg(Codec::Decode(f.url.Body));
    // Without this the next call would return the same frames again.
    server.clearFrames();
    return out;
}

void TestLobbyChat::type(const QString& text)
{
    lobby->edChat->setEditText(text);
    Keyboard::Press(lobby->edChat, Qt::Key_Return);
}

QString TestLobbyChat::lastLine() const
{
    const ChatLines& lines = lobby->hlbChat->Lines();
    return lines.Count() == 0 ? QString() : lines.Line(lines.Count() - 1);
}

QStringList TestLobbyChat::receive(const QString& body)
{
    // The count before sending marks where the new lines begin. Both frames travel over the same
    // connection in order, so once the marker is the last line, everything the first frame added
    // lies between the old count and the marker.
    const int before = lobby->hlbChat->Count();
    TestConnection* c = server.lastConnection();
    c->sendFrame(0, 3, 6, 1, Codec::Encode(body));
    // A line behind it tells when the client has read the first.
    const QString marker = QStringLiteral("end of test frames %1").arg(++markers);
    c->sendFrame(0, 3, 6, 1, Codec::Encode("|520|marker||55||" + marker + "||"));
    // QTRY_VERIFY returns without a value when it fails, which does not compile in a function that
    // returns a list, hence the void lambda around it. After a timeout the failure is recorded,
    // but this function still runs on.
    [&] { QTRY_VERIFY(lastLine().endsWith(marker)); }();
    QStringList added;
    const ChatLines& lines = lobby->hlbChat->Lines();
    // A fresh list gets an empty first line along with its first real one, and qMax skips it. With
    // before = 0 and one line received, the list holds the empty line, the new line and the
    // marker: Count() is 3, and i takes only the value 1.
    for (int i = qMax(before, 1); i < lines.Count() - 1; ++i)
        added << lines.Line(i);
    return added;
}

// An empty "line" means the chat list must stay empty. "inputAfter" is what remains in the input
// box, which tells a line that was dealt with, even by refusal, from one that was left for further
// typing.
void TestLobbyChat::sending_data()
{
    QTest::addColumn<int>("memberType");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("inputAfter");
    // '|' separates the fields of a body, so a typed one would shift the fields behind it. The
    // colour is set in the state, yet neither the frame nor the shown line carries it for this
    // member type.
    QTest::newRow("a plain member sends no colour, '|' becomes a blank")
        << 2 << "0000FF"
        << "hi|there :)" << QStringList{"3/5:|520|hi there :)|"}
        << Own(EmoticonsToHtml("hi there :)")) << "";
    QTest::newRow("class 1 keeps any colour")
        << 1 << "0000FF"
        << "hello" << QStringList{"3/5:|520|hello|0000FF|"}
        << Own(FormatChatHtmlMarkup(ChatColouredText, "hello", "0000FF")) << "";
    // The replacement happens before both uses: the frame and the sender's own line show 000000 in
    // place of 0000FF.
    QTest::newRow("class 8 falls back to black outside the standard colours")
        << 8 << "0000FF"
        << "hello" << QStringList{"3/5:|520|hello|000000|"}
        << Own(FormatChatHtmlMarkup(ChatColouredText, "hello", "000000")) << "";
    QTest::newRow("class 7 keeps a standard colour")
        << 7 << "FF0000"
        << "hello" << QStringList{"3/5:|520|hello|FF0000|"}
        << Own(FormatChatHtmlMarkup(ChatColouredText, "hello", "FF0000")) << "";
    // Escaping belongs to the display alone. The frame carries the raw text, and the receiving
    // side escapes it again, as the first row of receiving_data() shows.
    QTest::newRow("markup typed is sent as typed and shown escaped")
        << 2 << ""
        << "<b>x</b> & y" << QStringList{"3/5:|520|<b>x</b> & y|"}
        << Own("&lt;b&gt;x&lt;/b&gt; &amp; y") << "";
    // The mixed case shows that the tag is found whatever its letter case. The line is neither
    // sent nor shown, and the input is cleared.
    QTest::newRow("a font tag sends nothing") << 2 << ""
                                              << "a <fOnT> b" << QStringList{} << QString() << "";
    QTest::newRow("a link sends nothing") << 2 << ""
                                          << "see href" << QStringList{} << QString() << "";
    // A slash starts a room number, and with no number behind it the input is kept so that typing
    // can go on.
    QTest::newRow("a slash alone stays") << 2 << ""
                                         << "/" << QStringList{} << QString() << "/";
    QTest::newRow("blanks stay") << 2 << ""
                                 << "   " << QStringList{} << QString() << "   ";
    // "-_+" is how a notice begins on the wire. Sent as chat, this line could be read as an
    // announcement by the clients that receive it.
    QTest::newRow("a typed notice is refused")
        << 2 << ""
        << "-_+2I am the operator" << QStringList{} << QString() << "";
    // The blank next to the emoticon goes with it, so one blank is left between the words and not
    // two.
    QTest::newRow("a restricted member's emoticons are removed")
        << 3 << ""
        << "hi :) there" << QStringList{"3/5:|520|hi there|"} << Own(EmoticonsToHtml("hi there"))
        << "";
}

void TestLobbyChat::sending()
{
    QFETCH(int, memberType);
    QFETCH(QString, colour);
    QFETCH(QString, typed);
    QFETCH(QStringList, frames);
    QFETCH(QString, line);
    QFETCH(QString, inputAfter);
    // Set after the lobby was built in init(), so these rows also rely on the member type and the
    // colour being read when a line is sent.
    m_state.MyInfo.MemberType = memberType;
    m_state.MyInfo.WaitChatColor = colour;
    type(typed);
    QCOMPARE(sent(), frames);
    if (line.isEmpty())
        QCOMPARE(lobby->hlbChat->Count(), 0);
    else
        QCOMPARE(lastLine(), line);
    QCOMPARE(lobby->edChat->currentText(), inputAfter);
}

void TestLobbyChat::ownLinesStayLocalWithoutAChannel()
{
    // Hall 1 is not in the hall list and so has no channel. The line is shown as the user's own,
    // but no frame leaves.
    lobby->EnterHall(1, 2, 1);
    sent();
    type("local only");
    QCOMPARE(sent(), QStringList());
    QCOMPARE(lastLine(), Own("local only"));

    // A hall without the chat right refuses the line with a box.
    m_halls.HandleHallList(HallList());
    lobby->EnterHall(21, 2, 1);
    sent();
    // Entering the hall may record effects of its own; the comparison below must see only the box
    // raised by typing.
    Effects().clear();
    type("anyone?");
    QCOMPARE(sent(), QStringList());
    QCOMPARE(Effects(), QStringList{"box 3/1/0,0/3s:" + MessageText2(115)});
    QCOMPARE(lobby->edChat->currentText(), QString());
}

void TestLobbyChat::forbiddenWordIsRefused()
{
    // The word is taken from the loaded lists so that the test does not depend on their content.
    // The check comes first because first() on an empty list is not allowed.
    QVERIFY(!BadWordLists().isEmpty() && !BadWordLists().first().isEmpty());
    const QString word = BadWordLists().first().first();
    type("you " + word);
    QCOMPARE(sent(), QStringList());
    QCOMPARE(lobby->hlbChat->Count(), 0);
    // The box names the user and the word that was found, and the typed line is dropped from the
    // input as well.
    QCOMPARE(Effects(), QStringList{"box 3/1/0,0/3s:" + MessageText2(356, {"kim", word})});
    QCOMPARE(lobby->edChat->currentText(), QString());
}

void TestLobbyChat::oneLineMode()
{
    // The body gives the channel and the seconds between two lines; 0 ends the mode. It is passed
    // as plain text, whereas receive() encodes its 3/6 bodies.
    server.lastConnection()->sendFrame(0, 3, 8, 1, "|520|10|");
    QTRY_COMPARE(lobby->lobbyChat->OneLineSeconds(), 10);
    QCOMPARE(lastLine(), FormatChatHtml(ChatNoticeText, "### 10초에 한마디 상태 입니다.", ""));
    QVERIFY(lobby->tmChatWait->isActive());
    lobby->tmChatWait->stop(); // the ticks below stand for the seconds
    // Switching the mode on starts a wait at once, even though nothing has been typed yet. Ten
    // ticks use up the 10 seconds, so the next line may go out.
    for (int i = 0; i < 10; ++i)
        lobby->lobbyChat->tmChatWaitTimer();
    QVERIFY(!lobby->tmChatWait->isActive());

    // A line that is sent starts the wait again from 10.
    type("first");
    QCOMPARE(sent(), QStringList{"3/5:|520|first|"});
    QVERIFY(lobby->tmChatWait->isActive());
    for (int i = 0; i < 3; ++i)
        lobby->lobbyChat->tmChatWaitTimer();
    type("too soon");
    QCOMPARE(sent(), QStringList());
    // Three of the ten ticks have passed, so 10 - 3 = 7 seconds remain. The hint is a plain line
    // without notice markup, and the refused text is not kept in the input.
    QCOMPARE(lastLine(), QStringLiteral("7초 후 입력하세요.."));
    QCOMPARE(lobby->edChat->currentText(), QString());

    // Lifting the mode also stops the wait that "first" began, so the next line need not sit out
    // the remaining 7 seconds.
    server.lastConnection()->sendFrame(0, 3, 8, 1, "|520|0|");
    QTRY_COMPARE(lobby->lobbyChat->OneLineSeconds(), 0);
    QVERIFY(!lobby->tmChatWait->isActive());
    QCOMPARE(lastLine(), FormatChatHtml(ChatNoticeText, "### 한마디 기능이 해제되었습니다.", ""));
    type("free again");
    QCOMPARE(sent(), QStringList{"3/5:|520|free again|"});
}

// A body holds the channel, the name, a second name, the grade code, one more field, the text and
// the colour, each closed by '|'. An empty "lines" means the body must add nothing to the chat.
void TestLobbyChat::receiving_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("lines");
    const QString lee = FormatChatHtml(ChatOtherSender, "lee", GetGradeText(55));
    // The second emoticon contains '>' and '<' itself. Escaping the text first and looking for
    // emoticons afterwards, without allowing for that, would lose it.
    QTest::newRow("markup shows literally, emoticons with brackets still as pictures")
        << "|520|lee||55||<b>x</b> & :) >(/)<||"
        << QStringList{lee + EmoticonsToHtml("<b>x</b> & :) >(/)<")};
    // Colours are written with blue in the first two digits, so FF0000 is blue here and not red.
    QTest::newRow("a blue-first colour")
        << "|520|lee||55||blue|FF0000|"
        << QStringList{lee + FormatChatHtmlMarkup(ChatColouredText, "blue", "FF0000")};
    // When the second name is filled in it replaces the first; in the other rows it is empty and
    // "lee" is shown.
    QTest::newRow("the second name is shown")
        << "|520|lee|Lee S.|55|us|hi||"
        << QStringList{FormatChatHtml(ChatOtherSender, "Lee S.", GetGradeText(55)) + "hi"};
    // Not even the sender's name appears when the text is empty.
    QTest::newRow("an empty line adds nothing") << "|520|lee||55||||" << QStringList{};
    QTest::newRow("an unknown notice is dropped") << "|520|op||35||-_+zz,1,2||" << QStringList{};
}

void TestLobbyChat::receiving()
{
    QFETCH(QString, body);
    QFETCH(QStringList, lines);
    const QStringList added = receive(body);
    QCOMPARE(added, lines);
    // The expected line was built with EmoticonsToHtml, the same helper the rows use throughout,
    // so this row is also checked against literal markup. The blank between '&' and the first
    // picture is gone, and both emoticons have become pictures.
    if (body.contains("<b>")) {
        const QString line = added.value(0);
        QVERIFY(line.contains("&lt;b&gt;x&lt;/b&gt; &amp;<IMG"));
        QCOMPARE(line.count("<IMG src=\"idx:"), 2);
        QVERIFY(!line.contains("<b>"));
    }
}

void TestLobbyChat::malformedLinesShowOneBox()
{
    // The body stops in the middle of the text field, without its closing separators. The box
    // shows the raw body of the first such line, and the second one raises no further box.
    receive("|520|lee||55||no end");
    receive("|520|lee||55||no end either");
    QCOMPARE(Effects(), QStringList{"box 3/1/0,0/0s:|520|lee||55||no end"});
    QCOMPARE(lobby->hlbChat->Count(), 3); // the empty first line and two markers
}

// "line" is what the lobby chat shows and "toRoom" the record handed to the window of room 7;
// either may be empty, meaning nothing. After "-_+" one character picks the kind of notice, and
// its fields follow, mostly separated by commas. In "-_+1,7,kim,lee,1" the kind is 1, the room 7,
// and kim and lee are the players.
void TestLobbyChat::notices_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("toRoom");

    QTest::newRow("help request")
        << "-_+-1,2,1,7,<lee>"
        << ""
        << FormatChatHtml(ChatNoticeLine, MessageText(2010), "") +
               FormatChatHtml(ChatLink, "7",
                              MessageText2(354, {" - " + MessageText(1821), "7", "<lee>"}))
        << "";

    QTest::newRow("teaching room opened")
        << "-_+=,lee,35,3,7"
        << ""
        << MessageText(1639, {FormatChatHtml(ChatOtherSender, "lee", GetGradeText(35)),
                              FormatChatHtml(ChatLinkWithValue, "7", MessageText(1592)), "<lee>"})
        << "";
    // Differs from the row above only in the value before the room number: 3 is announced, 1 is
    // not.
    QTest::newRow("another room opened says nothing") << "-_+=,lee,35,1,7"
                                                      << ""
                                                      << ""
                                                      << "";

    // The room phrase, with its own link inside, that several notices below put in front of their
    // text.
    const QString room = MessageText(
        2013, {"7", FormatChatHtml(ChatLinkWithValue, "7", MessageText(1592)), "<lee>"});
    const QString streakRooms =
        "24" + MessageText2(245, {room + "  ", "kim", "lee", MessageText(1901)});
    // The lobby line has one blank after the room phrase and the record for the rooms has two. The
    // replace() turns the one text into the other.
    QTest::newRow("streak game started")
        << "-_+1,7,kim,lee,1"
        << ""
        << FormatChatHtml(ChatLink, "7",
                          MessageText2(245, {room + " ", "kim", "lee", MessageText(1901)}))
        << ChatNotices::RoomRecord(20, 7, "24",
                                   MessageText2(245, {room + " ", "kim", "lee", MessageText(1901)})
                                       .replace(room + " ", room + "  "));

    const QString inProgress =
        MessageText2(246, {FormatChatHtml(ChatLink, "7", room), "k&m", "lee", MessageText(1901)});
    // Only the line shown in the lobby is escaped. The record for the rooms keeps "k&m" as it
    // came.
    QTest::newRow("streak game in progress, names escaped")
        << "-_+3,7,k&m,lee,1"
        << "" << QString(inProgress).replace("k&m", "k&amp;m")
        << ChatNotices::RoomRecord(
               20, 7, "24", MessageText2(246, {room + "  ", "k&m", "lee", MessageText(1901)}));

    // Codes 31 and 131 both stand for 7-dan. The link is bold when both players reach that grade.
    const QString strong = MessageText2(350, {"7", "kim(" + GetGradeText(31) + ")",
                                              "lee(" + GetGradeText(131) + ")", MessageText(1901)});
    QTest::newRow("betting game of two 7-dans: bold link, to the rooms")
        << "-_+4,7,kim,lee,31,131"
        << "" << FormatChatHtml(ChatBoldLink, "7", strong)
        << ChatNotices::RoomRecord(20, 7, "98", strong);
    // One 3-dan, code 35, is enough to lose the bold link, but the notice still goes to the rooms.
    const QString mixed = MessageText2(350, {"7", "kim(" + GetGradeText(31) + ")",
                                             "lee(" + GetGradeText(35) + ")", MessageText(1901)});
    QTest::newRow("betting game of 7-dan and 3-dan: plain link")
        << "-_+4,7,kim,lee,31,35"
        << "" << FormatChatHtml(ChatLink, "7", mixed)
        << ChatNotices::RoomRecord(20, 7, "98", mixed);
    // With two kyu players the lobby line stays and the record for the rooms is left out.
    QTest::newRow("betting game of kyu players stays in the lobby")
        << "-_+4,7,kim,lee,51,60"
        << ""
        << FormatChatHtml(ChatLink, "7",
                          MessageText2(350, {"7", "kim(" + GetGradeText(51) + ")",
                                             "lee(" + GetGradeText(60) + ")", MessageText(1901)}))
        << "";
    // The same players and grades as in the row above, so only the kind, 5 in place of 4, makes
    // the difference.
    QTest::newRow("the other betting family always goes to the rooms")
        << "-_+5,7,kim,lee,51,60"
        << ""
        << FormatChatHtml(ChatLink, "7",
                          MessageText2(351, {"7", "kim(" + GetGradeText(51) + ")",
                                             "lee(" + GetGradeText(60) + ")", MessageText(1901)}))
        << ChatNotices::RoomRecord(
               20, 7, "98",
               MessageText2(351, {"7", "kim(" + GetGradeText(51) + ")",
                                  "lee(" + GetGradeText(60) + ")", MessageText(1901)}));
    QTest::newRow("lecture room opened")
        << "-_+c,7,kim,lee,51,60"
        << ""
        << FormatChatHtml(ChatLectureLink, "7",
                          MessageText2(355, {"7", "kim(" + GetGradeText(51) + ")",
                                             "lee(" + GetGradeText(60) + ")", MessageText(1901)}))
        << "";

    // The sign is dropped: -300 arrives and 300 is shown.
    QTest::newRow("learning room")
        << "-_+6,7,kim,-300"
        << ""
        << FormatChatHtml(ChatLink, "7",
                          MessageText2(331, {room + " ", "kim", "300", MessageText(1901)}))
        << "";
    QTest::newRow("jump chance in progress")
        << "-_+7,2,7,kim,3,500"
        << "" << FormatChatHtml(ChatLink, "7", MessageText2(339, {room + " ", "kim", "3", "500"}))
        << "";
    // The first field tells the two cases apart: 2 shows a line in the lobby, 1 shows none and
    // only reaches the game room. There the room phrase is empty, since the players are already in
    // that room.
    QTest::newRow("jump chance won goes only to its room")
        << "-_+7,1,7,kim,3,500"
        << ""
        << ""
        << ChatNotices::RoomRecord(20, 7, "24", MessageText2(338, {QString(), "kim", "3", "500"}));
    // The text ends at its first comma, so ",rest" is lost. The colour comes from the colour field
    // of the chat line and not from the notice.
    QTest::newRow("coloured text is cut at its comma")
        << "-_+8,<i>blue</i>,rest"
        << "FF0000" << FormatChatHtml(ChatColouredText, "<i>blue</i>", "FF0000") << "";
    // This kind has no comma after its number; the text starts directly behind the 2. The sender
    // "op" is formatted with the markup otherwise used for one's own lines.
    QTest::newRow("announcement") << "-_+2Hello :)"
                                  << ""
                                  << FormatChatHtml(ChatOwnSender, "op", GetGradeText(35)) +
                                         FormatChatHtmlMarkup(ChatSystemText,
                                                              EmoticonsToHtml("Hello :)"), "")
                                  << "";
}

void TestLobbyChat::notices()
{
    QFETCH(QString, text);
    QFETCH(QString, colour);
    QFETCH(QString, line);
    QFETCH(QString, toRoom);
    // Rooms 7 and 8 of hall 20 and room 7 of hall 21. The third window shares only the room
    // number, so it shows whether the hall is compared too.
    RecordingWindow seven("room7"), eight("room8"), otherHall("hall21room7");
    m_state.RoomInfo.AppendRoomWindow(seven.handle, 20, 7, false, {});
    m_state.RoomInfo.AppendRoomWindow(eight.handle, 20, 8, false, {});
    m_state.RoomInfo.AppendRoomWindow(otherHall.handle, 21, 7, false, {});
    const QStringList added = receive(QStringLiteral("|520|op||35||%1|%2|").arg(text, colour));
    QCOMPARE(added, line.isEmpty() ? QStringList() : QStringList{line});
    QStringList expected;
    if (!toRoom.isEmpty()) {
        // A notice for the rooms reaches each room window of the hall, with that window's own
        // number in the record: "|20|7|" becomes "|20|8|" for room 8.
        expected << "room7<-10/0:" + toRoom;
        // Only the jump chance keeps to the room it names.
        if (!text.startsWith("-_+7"))
            expected << "room8<-10/0:" + QString(toRoom).replace("|20|7|", "|20|8|");
    }
    QStringList got;
    // Boxes and other effects are left out. A message to the hall 21 window begins with "hall", so
    // it would be kept here and make the sizes differ.
    for (const QString& e : Effects())
        if (e.startsWith("room") || e.startsWith("hall"))
            got << Codec::Decode(e.toLatin1());
    QCOMPARE(got.size(), expected.size());
    // Both sides go through the codec once more, so a difference that the encoding cannot carry
    // does not count as a failure. The sizes were compared first, which keeps the index valid for
    // both lists.
    for (int i = 0; i < got.size(); ++i)
        QCOMPARE(Codec::Encode(got[i]), Codec::Encode(expected[i]));
}

// An empty "effects" means the input is ignored without even a box. The last number is too large
// for a 32-bit int, and it must not end up as some other room.
void TestLobbyChat::enteringByNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("effects");
    QTest::newRow("a hidden room by its number")
        << "/123" << QStringList{"game.CreateGameRoom 20,2,0,000000,Room 123,,123"};
    QTest::newRow("not a number") << "/12a" << QStringList{};
    QTest::newRow("no such room") << "/124" << QStringList{};
    QTest::newRow("too large a number") << "/99999999999999" << QStringList{};
}

void TestLobbyChat::enteringByNumber()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, effects);
    m_halls.HandleLobbyRoomChange(
        1, Change(20, RoomFields{.number = 123, .code = "000000", .title = "Room 123"}.record()));
    // The filters show no room now; the room is still in the hall.
    lobby->ClearLists();
    // Makes sure the list on screen is empty, so the room can only be found through the data of
    // the hall.
    QCOMPARE(lobby->lvRoomList->model()->rowCount(), 0);
    Effects().clear();
    type(typed);
    QCOMPARE(Effects(), effects);
    QCOMPARE(lobby->edChat->currentText(), QString());
}

// "code" is the room's type code. It decides what a typed number opens, while a clicked link opens
// the kind that the link itself names.
void TestLobbyChat::enteringFromTheChat_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("lectureOpen");
    // "/123" is typed; "link3" and "link4" click a game-room or lecture-room link.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("effects");
    const QString game = "game.CreateGameRoom 20,2,0,%1,Room 123,,123";
    const QString lecture = "review.CreateVoiceLectureRoom 20,2,0,%1,Room 123,,123";
    QTest::newRow("locked, prompt cancelled: entered with no password")
        << "212111" << true << false << "/123" << QStringList{game.arg("212111")};
    // An empty code is passed on as six blanks.
    QTest::newRow("no type code while a lecture runs: a game room")
        << "" << false << true << "/123" << QStringList{game.arg("      ")};
    // The same room opens in the next row, where no lecture window is present; the lecture alone
    // causes the refusal.
    QTest::newRow("a chat room while a lecture runs: refused")
        << "229111" << false << true << "/123"
        << QStringList{"box 3/1/0,0/3s:" + MessageText2(346)};
    QTest::newRow("a chat room by number") << "229111" << false << false << "/123"
                                           << QStringList{"community.CreateChatRoom 20,2,0,"
                                                          "229111,Room 123,,123"};
    QTest::newRow("a game link to a lecture room opens a game room")
        << "21r111" << false << false << "link3" << QStringList{game.arg("21r111")};
    QTest::newRow("a lecture link opens a lecture room whatever the code")
        << "212111" << false << false << "link4" << QStringList{lecture.arg("212111")};
    // An open lecture does not keep a game room from opening, and a link asks for the password
    // just as a typed number does.
    QTest::newRow("a locked room's link, prompt cancelled")
        << "212111" << true << true << "link3" << QStringList{game.arg("212111")};
}

void TestLobbyChat::enteringFromTheChat()
{
    QFETCH(QString, code);
    QFETCH(bool, locked);
    QFETCH(bool, lectureOpen);
    QFETCH(QString, how);
    QFETCH(QStringList, effects);
    RoomFields room{.number = 123, .code = code, .lock = locked ? 2 : 0, .title = "Room 123"};
    m_halls.HandleLobbyRoomChange(1, Change(20, room.record()));
    int prompts = 0;
    // Replaces the password prompt, counts the calls and answers with a null string, as a
    // cancelled prompt does. It refers to a local variable, so it must not be called once this
    // function has returned.
    lobby->roomActions->askPassword = [&] {
        ++prompts;
        return QString();
    };
    // Has to stay alive until the click or the Return key has been handled, so it is a named local
    // and not a temporary.
    const KindWindow lecture(WindowKind::VoiceLecture, lectureOpen);
    Effects().clear();
    if (how.startsWith("/")) {
        type(how);
    } else {
        // The last digit picks the markup: "link3" gives a game-room link, "link4" a lecture-room
        // link.
        const int kind = how.right(1).toInt();
        lobby->AddChatLine(FormatChatHtml(kind == 3 ? ChatLink : ChatLectureLink, "123", "Go!"));
        // Taken from the count because the first line added to a fresh list brings the empty line
        // with it, which puts the link at index 1.
        const int line = lobby->hlbChat->Count() - 1;
        QTest::mouseClick(lobby->hlbChat->viewport(), Qt::LeftButton, {},
                          pointOfCharacter(*lobby->hlbChat, line, 1));
    }
    QCOMPARE(Effects(), effects);
    // A locked room asks exactly once and an open one not at all, whichever way it is entered.
    QCOMPARE(prompts, locked ? 1 : 0);
}

// "limit" is the count the list may reach before trimming, and "dropped" the number of oldest
// lines removed in one go.
void TestLobbyChat::trimming_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("dropped");
    QTest::newRow("member editions") << "quibbaduk" << 200 << 20;
    QTest::newRow("operator editions") << "admin" << 1000 << 200;
}

void TestLobbyChat::trimming()
{
    QFETCH(QString, site);
    QFETCH(int, limit);
    QFETCH(int, dropped);
    // The edition is fixed when the lobby is made.
    SiteName = site;
    // The assignment destroys the lobby that init() installed, so the new one has to be installed
    // in its place.
    lobby = std::make_unique<TfrmWaitRoom>(m_state);
    Services::Install(lobby.get());
    for (int i = 1; i < limit; ++i)
        lobby->AddChatLine(QString::number(i));
    QCOMPARE(lobby->hlbChat->Count(), limit); // the empty first line, then 1 ... limit - 1
    lobby->AddChatLine(QString::number(limit));
    QCOMPARE(lobby->hlbChat->Count(), limit + 1);
    lobby->AddChatLine(QString::number(limit + 1));
    QCOMPARE(lobby->hlbChat->Count(), limit + 2 - dropped);
    QCOMPARE(lobby->hlbChat->Lines().Line(0), QString::number(dropped));
}

void TestLobbyChat::emoticonPanel()
{
    QVERIFY(!lobby->tmpnlImo->isVisible());
    QTest::mouseClick(lobby->fbtnPicture, Qt::LeftButton);
    QVERIFY(lobby->tmpnlImo->isVisible());
    auto* button = lobby->tmpnlImo->findChild<QToolButton*>("htmlBtn40");
    QVERIFY(button);
    // Positions count from the page's own corner, eight pictures to a row and 35 pixels apart.
    // Picture 40 starts a page at 5,5; picture 47 is the eighth, at 5 + 7 * 35 = 250; picture 48
    // begins the second row, at y = 40.
    QCOMPARE(button->geometry(), QRect(5, 5, 30, 30));
    QCOMPARE(lobby->tmpnlImo->findChild<QToolButton*>("htmlBtn47")->geometry(),
             QRect(250, 5, 30, 30));
    QCOMPARE(lobby->tmpnlImo->findChild<QToolButton*>("htmlBtn48")->geometry(),
             QRect(5, 40, 30, 30));
    lobby->edChat->setEditText("hi");
    // Picking a picture appends its code to what was typed and closes the panel.
    QTest::mouseClick(lobby->tmpnlImo->findChild<QToolButton*>("htmlBtn0"), Qt::LeftButton);
    QVERIFY(!lobby->tmpnlImo->isVisible());
    QCOMPARE(lobby->edChat->currentText(), "hi" + GetEmoticonCode(0));

    // A tab header turns the page and the panel stays; the last pictures can be reached.
    QTest::mouseClick(lobby->fbtnPicture, Qt::LeftButton);
    QTabBar* tabs = lobby->pg95Imo->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    QVERIFY(lobby->tmpnlImo->isVisible());
    QCOMPARE(lobby->pg95Imo->currentIndex(), 2);
    lobby->edChat->setEditText("");
    QTest::mouseClick(lobby->tmpnlImo->findChild<QToolButton*>("htmlBtn88"), Qt::LeftButton);
    QVERIFY(!lobby->tmpnlImo->isVisible());
    QCOMPARE(lobby->edChat->currentText(), GetEmoticonCode(88));
    // Shown again, it keeps the page; a click on the page beside the pictures hides it.
    QTest::mouseClick(lobby->fbtnPicture, Qt::LeftButton);
    QCOMPARE(lobby->pg95Imo->currentIndex(), 2);
    QWidget* page = lobby->pg95Imo->currentWidget();
    // Three pixels in from the bottom right corner, where no picture lies. The input must stay as
    // it was, since nothing was picked.
    QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(page->width() - 3, page->height() - 3));
    QVERIFY(!lobby->tmpnlImo->isVisible());
    QCOMPARE(lobby->edChat->currentText(), GetEmoticonCode(88));

    // A restricted member is told the pictures are for premier members.
    m_state.MyInfo.MemberType = 3;
    QTest::mouseClick(lobby->fbtnPicture, Qt::LeftButton);
    QVERIFY(!lobby->tmpnlImo->isVisible());
    // The box is the only effect of the whole test, so none of the earlier clicks may have
    // recorded one.
    QCOMPARE(Effects(), QStringList{"box 3/1/0,0/3s:" + MessageText2(75)});
}

// Every emoticon shows a picture of its own, and every tab in use has its caption.
void TestLobbyChat::emoticonPictures()
{
    // The panel is opened first, so the buttons are examined as they are when shown.
    QTest::mouseClick(lobby->fbtnPicture, Qt::LeftButton);
    QSet<QByteArray> pictures;
    for (int i = 0; i < kEmoticonCount; ++i) {
        auto* button = lobby->tmpnlImo->findChild<QToolButton*>(QStringLiteral("htmlBtn%1").arg(i));
        QVERIFY2(button, qPrintable(QString::number(i)));
        const QImage image = button->icon().pixmap(button->iconSize()).toImage();
        int painted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                painted += qAlpha(image.pixel(x, y)) > 128;
        // More than a tenth of the pixels must be mostly opaque, which a missing or blank picture
        // fails. A picture of 20 by 20 would need more than 40 such pixels.
        QVERIFY2(painted > image.width() * image.height() / 10, qPrintable(QString::number(i)));
        pictures.insert(
            QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    // Equal pictures fall together in the set, so a single duplicate makes it smaller than the
    // number of emoticons.
    QCOMPARE(pictures.size(), kEmoticonCount);
    QTabWidget* tabs = lobby->pg95Imo;
    for (int tab = 0; tab < 3; ++tab) {
        QVERIFY(tabs->isTabVisible(tab));
        QVERIFY2(!tabs->tabIcon(tab).isNull(), qPrintable(QString::number(tab)));
    }
    // The emoticons fill three pages, and the fourth tab stays hidden.
    QVERIFY(!tabs->isTabVisible(3));
}

void TestLobbyChat::chatPanelShowsAndHides()
{
    // The caption follows the panel: text 172 while it is shown, 174 once it is hidden. The second
    // click brings the panel back.
    QCOMPARE(lobby->fbtnChatShow->text(), MessageText(172));
    QTest::mouseClick(lobby->fbtnChatShow, Qt::LeftButton);
    QVERIFY(!lobby->pnlRoomChat->isVisible());
    QCOMPARE(lobby->fbtnChatShow->text(), MessageText(174));
    QTest::mouseClick(lobby->fbtnChatShow, Qt::LeftButton);
    QVERIFY(lobby->pnlRoomChat->isVisible());
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestLobbyChat)
#include "tst_lobbychat.moc"
