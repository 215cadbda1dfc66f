/*
 * Checks what becomes of a line a member wants to say in a room. Typed text, macro lines and
 * function keys all end in a result with a kind, the text to send or show, and for typed text what
 * stays in the input box. The answer depends on the member's role in the room, on the context
 * passed with the call and on a waiting timer that the input object keeps between calls. The last
 * test covers the greeting, which waits for the avatars of both players.
 */
#include "GameAlone.h"
#include "model/RoomChatInput.h"
#include "model/RoomGreeting.h"
#include "model/RoomMessages.h"

#include <QTest>
#include <QTimer>

namespace {

using Kind = ChatSend::Kind;

// A context in which talking is allowed; the tests change just the fields they are about.
ChatInputContext Context(int site = 1)
{
    ChatInputContext context;
    context.site = site;
    context.chatAllowed = true;
    // The check returns the word it found, or an empty text when there is none. A refused line
    // carries that word as its text.
    context.badWord = [](const QString& text) {
        return text.contains("darn") ? QStringLiteral("darn") : QString();
    };
    return context;
}

// The member kim in room 30, playing black or watching.
struct ChatRoom
{
    // The input object is built on the game inside alone, so alone has to be declared before
    // input.
    explicit ChatRoom(bool player) : input(alone.game)
    {
        alone.Info().OwnRole = player ? RoomRoles::Black : RoomRoles::Observer;
    }
    // The timer is found by its object name. If the name changes, this returns null and the test
    // that stops the timer fails there.
    QTimer* wait() const { return input.findChild<QTimer*>("tmChatWait"); }
    GameAlone alone;
    RoomChatInput input;
};

} // namespace

class TestRoomChatInput : public QObject
{
    Q_OBJECT
private slots:
    void typedLines_data();
    void typedLines();
    void observerWaitsBetweenLines_data();
    void observerWaitsBetweenLines();
    void macroAndShortcutLines_data();
    void macroAndShortcutLines();
    void restriction_data();
    void restriction();
    void sharpToggle();
    void greetingOnceBothAvatarsAreKnown_data();
    void greetingOnceBothAvatarsAreKnown();
};

// Besides the kind and the text, a row gives what stays in the input box. A member stopped by the
// site or by a closed chat right keeps the line; in the other rows the box is emptied, even when
// the line was refused.
void TestRoomChatInput::typedLines_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("player");
    QTest::addColumn<int>("site");
    QTest::addColumn<int>("memberType");
    QTest::addColumn<bool>("rightClosed");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<bool>("sharp");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("input");
    // The text is trimmed and the bar, which divides the fields of a message, becomes a space:
    // with the spaces on both sides that makes three. The leading 00 is the kind of plain talk.
    // Chat is not allowed in this row, yet the line goes, because that setting holds back
    // observers and not players.
    QTest::newRow("a player's line") << " hi | there " << true << 1 << 2 << false << false << false
                                     << int(Kind::Send) << "00hi   there"
                                     << "";
    QTest::newRow("brackets go") << "a [b] c]" << true << 1 << 2 << false << false << false
                                 << int(Kind::Send) << "00a  c"
                                 << "";
    // With the toggle on, an observer's line gets a # in front, the mark of talk among observers.
    QTest::newRow("an observer's '#' line")
        << "hi" << false << 1 << 2 << false << true << true << int(Kind::Send) << "00#hi"
        << "";
    QTest::newRow("an observer the hall keeps quiet")
        << "hi" << false << 1 << 2 << false << false << false << int(Kind::NoObserverChat) << ""
        << "";
    // The bar turns into a space before the line is tested for being empty, so this one has
    // nothing left to send.
    QTest::newRow("nothing typed")
        << "  |  " << true << 1 << 2 << false << true << false << int(Kind::Nothing) << ""
        << "";
    QTest::newRow("members only on site 11")
        << "hi" << true << 11 << 3 << false << true << false << int(Kind::MembersOnly) << ""
        << "hi";
    // Member type 3 is stopped on site 11 but may talk on site 1.
    QTest::newRow("a restricted member elsewhere")
        << "hi" << true << 1 << 3 << false << true << false << int(Kind::Send) << "00hi"
        << "";
    QTest::newRow("the hall's chat right closed")
        << "hi" << true << 1 << 2 << true << true << false << int(Kind::NoChatRight) << ""
        << "hi";
    QTest::newRow("a room number")
        << "/12" << true << 1 << 2 << false << true << false << int(Kind::EnterRoom) << "/12"
        << "";
    QTest::newRow("a refused word")
        << "oh darn" << true << 1 << 2 << false << true << false << int(Kind::BadWord) << "darn"
        << "";
}

void TestRoomChatInput::typedLines()
{
    QFETCH(QString, typed);
    QFETCH(bool, player);
    ChatRoom room(player);
    ChatInputContext context = Context();
    QFETCH(int, site);
    QFETCH(int, memberType);
    QFETCH(bool, rightClosed);
    QFETCH(bool, allowed);
    QFETCH(bool, sharp);
    context.site = site;
    context.memberType = memberType;
    context.chatRightClosed = rightClosed;
    context.chatAllowed = allowed;
    context.sharp = sharp;
    const ChatSend send = room.input.Typed(typed, context);
    QTEST(int(send.kind), "kind");
    QTEST(send.text, "text");
    QTEST(send.input, "input");
}

// Both sites hold the second line back and fill in the same notice text; they differ in the kind,
// which tells whether to show it.
void TestRoomChatInput::observerWaitsBetweenLines_data()
{
    QTest::addColumn<int>("site");
    QTest::addColumn<int>("kind");
    QTest::newRow("the notice shown") << 1 << int(Kind::Notice);
    QTest::newRow("site 4 shows none") << 4 << int(Kind::Nothing);
}

// The rule of 5 seconds: the line goes, the next one waits, and once the
// wait is over the member speaks again.
void TestRoomChatInput::observerWaitsBetweenLines()
{
    QFETCH(int, site);
    ChatRoom room(false);
    room.alone.Info().ChatWaitSeconds = 5;
    QCOMPARE(room.input.Typed("one", Context(site)).kind, Kind::Send);
    QVERIFY(room.input.Waiting());
    const ChatSend held = room.input.Typed("two", Context(site));
    QTEST(int(held.kind), "kind");
    QCOMPARE(held.text, QString("5초 후 입력하세요.."));
    QVERIFY(held.input.isEmpty());
    // Stopping the timer stands for the five seconds going by, so the test need not wait.
    room.wait()->stop();
    QCOMPARE(room.input.Typed("three", Context(site)).kind, Kind::Send);

    // A player is held to no rule.
    ChatRoom player(true);
    player.alone.Info().ChatWaitSeconds = 5;
    player.input.Typed("one", Context(site));
    QVERIFY(!player.input.Waiting());
}

// The first two digits sent are the macro or key number, or 00 when the line goes as plain talk.
// The macro text is cleaned like typed text, so "Nice|move" loses its bar.
void TestRoomChatInput::macroAndShortcutLines_data()
{
    QTest::addColumn<bool>("player");
    QTest::addColumn<bool>("shortcut");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<int>("memberType");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("a player's macro line")
        << true << false << 3 << false << 2 << false << int(Kind::Send) << "03Nice move";
    QTest::newRow("an observer's macro line")
        << false << false << 3 << false << 2 << true << int(Kind::Send) << "00#Nice move";
    QTest::newRow("an observer kept quiet")
        << false << false << 3 << false << 2 << false << int(Kind::NoObserverChat) << "";
    QTest::newRow("F4 of a player")
        << true << true << 4 << false << 2 << false << int(Kind::Send) << "04Nice move";
    // A function key differs from a macro line for an observer: it goes without the # although the
    // toggle is on, and it goes although chat is not allowed.
    QTest::newRow("F4 of an observer")
        << false << true << 4 << false << 2 << false << int(Kind::Send) << "00Nice move";
    // With Shift the key says a fixed phrase, and the macro text passed in is ignored.
    QTest::newRow("Shift+F2 of a player")
        << true << true << 2 << true << 2 << false << int(Kind::Send) << "02Where are you?";
    // For a restricted member Shift+F2 falls back to kind 00, while Shift+F10 in the next row
    // keeps its own number.
    QTest::newRow("Shift+F2 of a restricted player")
        << true << true << 2 << true << 3 << false << int(Kind::Send) << "00Where are you?";
    QTest::newRow("Shift+F10 of a restricted player")
        << true << true << 10 << true << 3 << false << int(Kind::Send) << "10See you later";
    // This key has no phrase, so the number goes out alone.
    QTest::newRow("Shift+F12") << true << true << 12 << true << 2 << false << int(Kind::Send)
                               << "12";
}

void TestRoomChatInput::macroAndShortcutLines()
{
    QFETCH(bool, player);
    QFETCH(bool, shortcut);
    QFETCH(int, n);
    QFETCH(bool, fixed);
    QFETCH(int, memberType);
    QFETCH(bool, allowed);
    ChatRoom room(player);
    ChatInputContext context = Context();
    context.memberType = memberType;
    context.chatAllowed = allowed;
    context.sharp = true;
    const ChatSend send = shortcut ? room.input.Shortcut(n, fixed, "Nice|move", context)
                                   : room.input.MacroLine("Nice|move", n, context);
    QTEST(int(send.kind), "kind");
    QTEST(send.text, "text");
}

// Flag 0 forbids chat and flag 1 allows it; seconds above 0 add a waiting rule. The lines returned
// carry either a text number or a finished text with number 0. The stored seconds and the wait are
// checked apart from the lines, because a site may hide the notice and still apply the rule.
void TestRoomChatInput::restriction_data()
{
    using Line = RoomChatInput::Line;
    QTest::addColumn<bool>("player");
    QTest::addColumn<int>("site");
    QTest::addColumn<int>("flag");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QList<Line>>("lines");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("waiting");
    const Line rule10{0, "### 10초에 한마디 상태"};
    QTest::newRow("forbidden") << false << 1 << 0 << 0 << QList<Line>{{1024, ""}} << 0 << false;
    QTest::newRow("allowed") << false << 1 << 1 << 0 << QList<Line>{{1025, ""}} << 0 << false;
    // The wait starts as soon as the rule arrives, before the observer has said a word.
    QTest::newRow("a rule for an observer")
        << false << 1 << 1 << 10 << QList<Line>{rule10} << 10 << true;
    QTest::newRow("a rule, its notice hidden")
        << false << 11 << 1 << 10 << QList<Line>{} << 10 << true;
    QTest::newRow("a rule for a player") << true << 1 << 1 << 10 << QList<Line>{} << 0 << false;
    // On site 91 the notice is shown, but the rule is not stored and no wait begins.
    QTest::newRow("a rule for an operator")
        << false << 91 << 1 << 10 << QList<Line>{rule10} << 0 << false;
}

void TestRoomChatInput::restriction()
{
    QFETCH(bool, player);
    QFETCH(int, site);
    QFETCH(int, flag);
    QFETCH(int, seconds);
    ChatRoom room(player);
    QTEST(room.input.Restriction(flag, seconds, site), "lines");
    QTEST(room.alone.Info().ChatWaitSeconds, "stored");
    QTEST(room.input.Waiting(), "waiting");
    // The rule lifted ends an observer's wait.
    room.input.Restriction(1, 0, site);
    QVERIFY(!room.input.Waiting());
}

// The toggle starts switched on. The return value does not give its new state: it is true when the
// member has to be told that the toggle is for members, in which case it ends up on.
void TestRoomChatInput::sharpToggle()
{
    ChatRoom room(false);
    QVERIFY(room.input.SharpOn());
    QVERIFY(!room.input.ToggleSharp(2));
    QVERIFY(!room.input.SharpOn());
    // A restricted member is told it is for members, and the toggle stays lowered.
    QVERIFY(room.input.ToggleSharp(3));
    QVERIFY(room.input.SharpOn());
    QVERIFY(room.input.ToggleSharp(3));
    QVERIFY(room.input.SharpOn());
}

// A greeting is due for a player while the game is at move 2 or earlier, and not on the sites
// listed in the loop.
void TestRoomChatInput::greetingOnceBothAvatarsAreKnown_data()
{
    QTest::addColumn<bool>("player");
    QTest::addColumn<int>("site");
    QTest::addColumn<int>("moveNo");
    QTest::addColumn<bool>("greets");
    QTest::newRow("a player at the start") << true << 1 << 0 << true;
    QTest::newRow("a player after move 2") << true << 1 << 2 << true;
    QTest::newRow("a player later on") << true << 1 << 3 << false;
    QTest::newRow("an observer") << false << 1 << 0 << false;
    for (int site : {4, 11, 12, 15, 16})
        QTest::addRow("site %d", site) << true << site << 0 << false;
}

void TestRoomChatInput::greetingOnceBothAvatarsAreKnown()
{
    QFETCH(bool, player);
    QFETCH(int, site);
    QFETCH(int, moveNo);
    ChatRoom room(player);
    room.alone.Info().Black.Id = "kim";
    room.alone.Info().White.Id = "gote";
    room.alone.Info().MoveNo = moveNo;
    RoomGreeting greeting(room.alone.game);
    // The result is the seat the avatar belongs to: 1 for black, 2 for white, 0 for an id that is
    // not seated, an empty one included.
    QCOMPARE(greeting.ReceiveAvatar({"lee", 103}), 0);
    QCOMPARE(greeting.ReceiveAvatar({"", 103}), 0);
    QCOMPARE(greeting.ReceiveAvatar({"gote", 115}), 2);
    // White's avatar alone is not enough. This has to be asked before black's arrives, or the
    // waiting would go untested.
    QVERIFY(!greeting.GreetingDue(site));
    QCOMPARE(greeting.ReceiveAvatar({"kim", 203}), 1);
    QCOMPARE(room.alone.Info().Black.AvatarCode, 203);
    QCOMPARE(room.alone.Info().White.AvatarCode, 115);
    // The codes are in the room record by now, and the answer depends on the row's role, site and
    // move.
    QTEST(greeting.GreetingDue(site), "greets");
    // Another avatar later greets no more.
    greeting.ReceiveAvatar({"kim", 204});
    QVERIFY(!greeting.GreetingDue(site));
}

// No window is needed, but the waiting timer needs the event dispatcher that comes with the core
// application object made here.
QTEST_GUILESS_MAIN(TestRoomChatInput)
#include "tst_roomchatinput.moc"
