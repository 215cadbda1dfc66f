/*
 * Sends encoded match offers and match results to a client through a test server and compares
 * everything the client does, in order, with a list of texts. Each row brings a setup that changes
 * the fakes, a message body and the expected effects; run() delivers the body and returns the
 * recorded effects followed by the frames sent back. State, server and connection are shared by
 * the whole class, so init() has to restore the state before each row, and a test builds
 * FakeServices before it calls the setup. The last test calls the dispatcher's notice directly,
 * without a message.
 */
#include "../KindWindow.h"
#include "../TestClientState.h"
#include "Catalogue.h"
#include "MemberTestRun.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/MatchMessages.h"
#include "records/Ranks.h"
#include "records/RoomTable.h"
#include "session/TMyInfo.h"
#include "system/SystemHelpers.h"

#include <QFileInfo>
#include <QTest>

using Setup = std::function<void(FakeServices&)>;
// Makes the function type usable as a column of a test table; the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(Setup)

namespace {

// Hall 12 is of kind 4, so its room messages go out with major 8.
QByteArray Offer(int room, const QString& id, const QString& memberClass,
                 const QString& tournament = QString(), int grade = 20)
{
    // The id also forms the name and the field with k, so Offer(0, "lee", "31") encodes
    // "|12|0|lee|Nlee||20|||||klee||31|||".
    return Codec::Encode(QStringLiteral("|12|%1|%2|N%2||%3|||||k%2||%4||%5|")
                             .arg(room)
                             .arg(id)
                             .arg(grade)
                             .arg(memberClass, tournament));
}

QString Block(const QString& id, const QString& memberClass)
{
    // Thirteen fields, each closed by its own bar, so that two blocks can be joined directly. The
    // 20 is the grade that the refusal texts in results_data() expect.
    return QStringLiteral("%1|N%1|x|20||1||KR|k%1|3|%2|PC|1234567890123|").arg(id, memberClass);
}

QByteArray Result(const QString& a, const QString& b, int result, int room = -1,
                  const QString& bClass = QString())
{
    // Block a is the member who asked and block b the one who was asked. The arg() calls bind
    // before the plus signs, so they fill only the last literal. Password and type are in the body
    // even when room is -1, which lets the rows check that they are then ignored.
    return Codec::Encode(QStringLiteral("|12|") + Block(a, QString()) + Block(b, bClass) +
                         QStringLiteral("%1|%2|pw|ab1cdefghi|fixed||").arg(result).arg(room));
}

QString Notice3(const QString& text)
{
    // The prefix is a box of kind 3 with buttons 1, at position 0,0, closing after 3 seconds.
    return QStringLiteral("box 3/1/0,0/3s:") + text;
}

QString ShownOffer(const QString& line, const QString& question, const QString& tail)
{
    // The tail repeats the offer's own data: "12,4,lee,7,Nlee,20,31,1" starts with hall, kind, id,
    // room, name, grade and class.
    return "game.ShowMatchOffer " + MessageText(1037) + "|" + line + "|" + question + "|" + tail;
}

GameRoomRecord Room(int room, const QString& white, const QString& black, int state)
{
    // The record is filled by position, so the order of the values must follow its fields. The
    // offer rows use state 1 for a running game and 0 for one that has not begun.
    return {12, room, white, black, state};
}

} // namespace

class TestGameRequests : public QObject
{
    Q_OBJECT
    TestClientState m_state;
private slots:
    void initTestCase();
    void init();
    void offers_data();
    void offers();
    void results_data();
    void results();
    void busyWhileNegotiating();
    void membersOnlyGameNotice_data();
    void membersOnlyGameNotice();

private:
    QStringList run(int minor, const QByteArray& body);
    TestServer m_server;
    TComm m_comm;
    // Takes m_state, which is declared further up so that it is already constructed here.
    Dispatcher m_dispatcher{m_state};
    // A window of a kind that a row's setup has open, until the next row.
    std::unique_ptr<QObject> m_window;
};

void TestGameRequests::initTestCase()
{
    QVERIFY(m_server.listen());
    // Binding comes before connecting, so that the first frame already finds its receiver. If a
    // check fails here, Qt Test runs none of the tests.
    m_dispatcher.Bind(&m_comm);
    QVERIFY(m_server.connectClient(m_comm));
}

void TestGameRequests::init()
{
    // Qt Test calls init() before every row, so the previous row's window is gone before the state
    // is renewed.
    m_window.reset();
    m_state.Fresh();
    // These values come back in expected texts: "9kim,Kim,own" is made of id, nickname and display
    // key.
    m_state.MyInfo.UserId = "kim";
    m_state.MyInfo.NickName = "Kim";
    m_state.MyInfo.DisplayKey = "own";
    m_state.MyInfo.AcceptGames = true;
    SiteName = "quibbaduk";
    // Cleared after the window and the state are reset, so that nothing recorded by those steps
    // counts for the next row.
    Effects().clear();
    // Starts no program but reports success. Only the file name is recorded, which keeps the
    // expected text independent of the install path.
    SetProgramStarter([](const QString& program, const QStringList&) {
        Record("start " + QFileInfo(program).fileName());
        return true;
    });
}

QStringList TestGameRequests::run(int minor, const QByteArray& body)
{
    // Only the frames are cleared here, so an effect recorded by the setup would show up in the
    // result as well.
    m_server.clearFrames();
    // A lost frame returns a text that no row expects, so it appears as a failed comparison.
    if (!::Deliver(m_server, m_comm, 5, minor, body))
        return {"frame lost"};
    // Frames always follow the recorded effects, whatever the real order was; a row therefore
    // lists its "sent" texts last.
    return Effects() + SentSince(m_server);
}

void TestGameRequests::offers_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("effects");
    // MatchStage and MatchBusy after the message: "1 1" once an offer is shown or accepted, "0 0"
    // after a refusal.
    QTest::addColumn<QString>("state");

    const Setup none = [](FakeServices&) {};
    // Opens a room window for the first room only, while the game service knows them all; the list
    // must not be empty. The rooms are captured by value because the setup runs after this
    // function has returned.
    auto playing = [](QList<GameRoomRecord> rooms) {
        return Setup([rooms](FakeServices& f) {
            f.state.RoomInfo.AppendRoomWindow(1, 12, rooms.first().room, true, QString());
            f.game.rooms = rooms;
        });
    };
    // A third member's offer during a game is answered with these two frames instead of the 8/16
    // answer that the other refusals use.
    const QString refusal = "sent 8/13:|12|lee||1|1||1|1|1|1|||0|0||          ||||";
    const QString nine = "sent 1/13:|lee|9kim,Kim,own|";
    const QString grade = GetGradeText(20);
    // Text 1424 is for an offer without a room; an offer from a room uses 1423 and a tournament
    // offer 2113.
    auto offerText = [&](const QString& p1, const QString& p2) {
        return MessageText(1424, {p1, p2});
    };

    QTest::newRow("playing against a third member")
        << "quibbaduk" << playing({Room(3, "kim", "park", 1)}) << Offer(0, "lee", "")
        << QStringList{refusal, nine} << "0 0";
    // The member does not play in room 4, the last of the list, yet the answer is the same as with
    // room 3 alone: the game in the older room still counts.
    QTest::newRow("playing in one room and watching a newer one")
        << "quibbaduk" << playing({Room(3, "kim", "park", 1), Room(4, "x", "y", 1)})
        << Offer(0, "lee", "") << QStringList{refusal, nine} << "0 0";
    QTest::newRow("offer from the opponent of the running game goes on")
        << "quibbaduk" << Setup([&](FakeServices& f) {
               playing({Room(3, "lee", "kim", 1)})(f);
               m_state.MyInfo.AcceptGames = false;
           })
        << Offer(0, "lee", "") << QStringList{"sent 8/16:|12|lee|-1|0|"} << "0 0";
    // With state 0 and no opponent the room does not count as a running game, so the offer is
    // shown. The offer's empty class gives "(kept)" as the question, where class 31 gives text
    // 1425.
    QTest::newRow("seated in a room whose game has not begun")
        << "quibbaduk" << playing({Room(3, "kim", "", 0)}) << Offer(0, "lee", "")
        << QStringList{"game.CloseMatchMessage",
                       ShownOffer(offerText("Nlee", grade), "(kept)", "12,4,lee,0,Nlee,20,,1")}
        << "1 1";
    // The offer names room 5 to show that the 8/16 answer carries hall, id, answer and the offer's
    // room: "|12|lee|0|5|".
    QTest::newRow("voice lecture open") << "quibbaduk" << Setup([this](FakeServices&) {
        m_window = std::make_unique<KindWindow>(WindowKind::VoiceLecture);
    }) << Offer(5, "lee", "") << QStringList{"sent 8/16:|12|lee|0|5|"}
                                        << "0 0";
    QTest::newRow("automatic matching runs")
        << "quibbaduk" << Setup([](FakeServices& f) { f.state.AutoMatchRunning = true; })
        << Offer(0, "lee", "") << QStringList{"sent 8/16:|12|lee|-2|0|"} << "0 0";
    // The answer is -2, as during automatic matching. The state ends as "0 1" because the setup
    // had set MatchBusy and the refusal leaves it set.
    QTest::newRow("another offer is being answered")
        << "quibbaduk" << Setup([](FakeServices& f) { f.state.MatchBusy = true; })
        << Offer(0, "lee", "") << QStringList{"sent 8/16:|12|lee|-2|0|"} << "0 1";
    QTest::newRow("accepting games off")
        << "quibbaduk" << Setup([](FakeServices& f) { f.state.MyInfo.AcceptGames = false; })
        << Offer(0, "lee", "") << QStringList{"sent 8/16:|12|lee|-1|0|"} << "0 0";
    // Answer 1 goes out without any offer window, yet stage and busy flag are set just as for a
    // shown offer.
    QTest::newRow("engine edition accepts at once")
        << "quibai" << none << Offer(0, "lee", "") << QStringList{"sent 8/16:|12|lee|1|0|"}
        << "1 1";
    QTest::newRow("second engine edition accepts at once")
        << "quibaieng" << none << Offer(0, "lee", "") << QStringList{"sent 8/16:|12|lee|1|0|"}
        << "1 1";
    QTest::newRow("offer of a member of an ordinary class")
        << "quibbaduk" << none << Offer(0, "lee", "31")
        << QStringList{"game.CloseMatchMessage",
                       ShownOffer(offerText("Nlee", grade), MessageText(1425),
                                  "12,4,lee,0,Nlee,20,31,1")}
        << "1 1";
    // The name is left out of the offer line only; the tail still carries Nlee. The question
    // changes from 1425 to 1905.
    QTest::newRow("free classes name no one and cannot be undone")
        << "quibbaduk" << Setup([](FakeServices& f) { f.state.MyInfo.MemberClass = "12"; })
        << Offer(0, "lee", "21")
        << QStringList{"game.CloseMatchMessage", ShownOffer(offerText("", grade), MessageText(1905),
                                                            "12,4,lee,0,Nlee,20,21,1")}
        << "1 1";
    // The classes c1 and c2 differ but share their letter, so text 2078 takes the place of the
    // grade. In the next row, d1 against c2 keeps the grade.
    QTest::newRow("same league shows the league")
        << "quibbaduk" << Setup([](FakeServices& f) { f.state.MyInfo.MemberClass = "c1"; })
        << Offer(0, "lee", "c2")
        << QStringList{"game.CloseMatchMessage",
                       ShownOffer(offerText("Nlee", MessageText(2078)), MessageText(1425),
                                  "12,4,lee,0,Nlee,20,c2,1")}
        << "1 1";
    QTest::newRow("other league shows the grade")
        << "quibbaduk" << Setup([](FakeServices& f) { f.state.MyInfo.MemberClass = "d1"; })
        << Offer(0, "lee", "c2")
        << QStringList{"game.CloseMatchMessage",
                       ShownOffer(offerText("Nlee", grade), MessageText(1425),
                                  "12,4,lee,0,Nlee,20,c2,1")}
        << "1 1";
    QTest::newRow("offer from a room")
        << "quibbaduk" << none << Offer(7, "lee", "31")
        << QStringList{"game.CloseMatchMessage",
                       ShownOffer(MessageText(1423, {"7", "Nlee", grade}), MessageText(1425),
                                  "12,4,lee,7,Nlee,20,31,1")}
        << "1 1";
    // With classes o and p the third argument of text 2113 is text 2121.
    QTest::newRow("tournament offer between houses")
        << "quibbaduk" << Setup([](FakeServices& f) { f.state.MyInfo.MemberClass = "o"; })
        << Offer(0, "lee", "p", "1")
        << QStringList{"game.CloseMatchMessage",
                       ShownOffer(MessageText(2113, {"Nlee", grade, MessageText(2121)}),
                                  MessageText(1905), "12,4,lee,0,Nlee,20,p,1")}
        << "1 1";
    // The house is named only between two house members, never left from another offer.
    QTest::newRow("tournament offer from a house to a member of none")
        << "quibbaduk" << none << Offer(0, "lee", "p", "1")
        << QStringList{"game.CloseMatchMessage",
                       ShownOffer(MessageText(2113, {"Nlee", grade, QString()}), MessageText(1905),
                                  "12,4,lee,0,Nlee,20,p,1")}
        << "1 1";
    // The window is registered as the betting dialog, so it records the close message it receives.
    // The list also fixes the order: old offer window, betting dialog, new offer.
    QTest::newRow("the betting dialog closes for the offer")
        << "quibbaduk" << Setup([this](FakeServices&) {
               m_window = std::make_unique<RecordingWindow>("bet");
               Windows().Register(m_window.get(), WindowKind::Betting);
           })
        << Offer(0, "lee", "31")
        << QStringList{"game.CloseMatchMessage", "bet<-999/0:Close",
                       ShownOffer(offerText("Nlee", grade), MessageText(1425),
                                  "12,4,lee,0,Nlee,20,31,1")}
        << "1 1";
    // The alert goes through the program starter set in init(), and comes before the offer is
    // shown.
    QTest::newRow("site 5 sounds its alert")
        << "grosteval" << none << Offer(0, "lee", "31")
        << QStringList{"game.CloseMatchMessage", "start Beep",
                       ShownOffer(offerText("Nlee", grade), MessageText(1425),
                                  "12,4,lee,0,Nlee,20,31,1")}
        << "1 1";
}

// An offer (X,16) is refused, accepted or shown by the first rule that applies.
void TestGameRequests::offers()
{
    QFETCH(QString, site);
    QFETCH(Setup, setup);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, effects);
    QFETCH(QString, state);
    // Built before the setup, which writes into it, and gone at the end of the row.
    FakeServices fakes{m_state};
    SiteName = site;
    setup(fakes);
    QCOMPARE(run(16, body), effects);
    QCOMPARE(QStringLiteral("%1 %2").arg(m_state.MatchStage).arg(m_state.MatchBusy), state);
}

void TestGameRequests::results_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("effects");
    // The expected SpecialNegotiation: true just in the two rows whose message names a real room,
    // 9.
    QTest::addColumn<bool>("roomNegotiation");

    const Setup none = [](FakeServices&) {};
    const Setup automatic = [](FakeServices& f) { f.state.AutoMatchRunning = true; };
    const QString grade = GetGradeText(20);
    // Each refusing result has its own text: 0 gives 1419, 2 gives 1420, -1 gives 1421 and -2
    // gives 1422.
    auto refusal = [&](int text, const QString& name) {
        return Notice3(MessageText(text, {name, grade}));
    };
    QTest::newRow("declined") << none << Result("kim", "lee", 0)
                              << QStringList{"game.CloseMatchMessage", refusal(1419, "Nlee")}
                              << false;
    QTest::newRow("not answered") << none << Result("kim", "lee", 2)
                                  << QStringList{"game.CloseMatchMessage", refusal(1420, "Nlee")}
                                  << false;
    QTest::newRow("does not wish to play")
        << none << Result("kim", "lee", -1)
        << QStringList{"game.CloseMatchMessage", refusal(1421, "Nlee")} << false;
    // The refusal ends this attempt, so automatic matching asks for the next game, but only after
    // the notice.
    QTest::newRow("negotiating now, during automatic matching")
        << automatic << Result("kim", "lee", -2)
        << QStringList{"game.CloseMatchMessage", refusal(1422, "Nlee"), "lobby.RequestNextAutoGame"}
        << false;
    QTest::newRow("a member of a free class is not named")
        << none << Result("kim", "lee", 0, -1, "2x")
        << QStringList{"game.CloseMatchMessage", refusal(1419, "")} << false;
    // The member is the second block here, so someone else had asked. Even with automatic matching
    // on, no next game is requested.
    QTest::newRow("refusal of another member's request shows nothing")
        << automatic << Result("park", "kim", 0) << QStringList{} << false;
    QTest::newRow("withdrawn own request closes the offer window quietly")
        << automatic << Result("kim", "lee", -3)
        << QStringList{"game.CloseMatchMessage", "lobby.RequestNextAutoGame"} << false;
    // Unlike a refusal, result -3 moves automatic matching on even when another member had asked,
    // but no offer window is closed.
    QTest::newRow("withdrawn request of another member")
        << automatic << Result("park", "kim", -3) << QStringList{"lobby.RequestNextAutoGame"}
        << false;
    // The member stands first, so the negotiation starts at stage 1; as the second he starts at 2,
    // as the next row shows. With room -1 the password is dropped and the type becomes ten blanks.
    // No further automatic game is requested.
    QTest::newRow("accepted own request")
        << automatic << Result("kim", "lee", 1)
        << QStringList{"lobby.ShowHallMenuPanel", "game.CloseMatchMessage",
                       "game.RunNegotiation stage 1 room -1 pw '' type '          ' class 'fixed'" +
                           QStringLiteral(" kim(Nkim)-lee(Nlee) busy 1 stage 2")}
        << false;
    QTest::newRow("accepted request to the member")
        << none << Result("lee", "kim", 1)
        << QStringList{"lobby.ShowHallMenuPanel", "game.CloseMatchMessage",
                       "game.RunNegotiation stage 2 room -1 pw '' type '          ' class 'fixed'" +
                           QStringLiteral(" lee(Nlee)-kim(Nkim) busy 1 stage 2")}
        << false;
    QTest::newRow("accepted negotiation about a room")
        << none << Result("kim", "lee", 1, 9)
        << QStringList{"lobby.ShowHallMenuPanel", "game.CloseMatchMessage",
                       "game.RunNegotiation stage 1 room 9 pw 'pw' type 'ab1cdefghi' class "
                       "'fixed' kim(Nkim)-lee(Nlee) busy 1 stage 2"}
        << true;
    // The answer names kim, not lee: split at the bars, field 0 is empty, field 1 is the hall, the
    // first block fills 2 to 14, and field 15 is the second block's id.
    QTest::newRow("accepted while the member plays elsewhere is answered busy")
        << Setup([](FakeServices& f) { f.game.rooms = {Room(3, "kim", "park", 1)}; })
        << Result("lee", "kim", 1)
        << QStringList{"lobby.ShowHallMenuPanel", "game.CloseMatchMessage",
                       "sent 8/16:|12|kim|-2|-1|"}
        << false;
    // The member's room is the one the message names, so this does not count as playing elsewhere
    // and the negotiation opens.
    QTest::newRow("accepted about the room in which the member sits")
        << Setup([](FakeServices& f) { f.game.rooms = {Room(9, "kim", "", 1)}; })
        << Result("kim", "lee", 1, 9)
        << QStringList{"lobby.ShowHallMenuPanel", "game.CloseMatchMessage",
                       "game.RunNegotiation stage 1 room 9 pw 'pw' type 'ab1cdefghi' class "
                       "'fixed' kim(Nkim)-lee(Nlee) busy 1 stage 2"}
        << true;
}

// A match result (X,14) is shown to the member who asked, or opens the negotiation.
void TestGameRequests::results()
{
    QFETCH(Setup, setup);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, effects);
    QFETCH(bool, roomNegotiation);
    FakeServices fakes{m_state};
    setup(fakes);
    QCOMPARE(run(14, body), effects);
    // The negotiation window has closed again.
    QCOMPARE(m_state.MatchStage, 0);
    // The recorded texts show the busy flag set during the negotiation, so it must have been
    // released by now.
    QVERIFY(!m_state.MatchBusy);
    QCOMPARE(m_state.SpecialNegotiation, roomNegotiation);
}

// While the negotiation window is open a further acceptance is answered busy,
// naming field 15.
void TestGameRequests::busyWhileNegotiating()
{
    FakeServices fakes{m_state};
    QStringList inner;
    // Runs inside the fake's negotiation, while the first result is still being handled. A failed
    // check in here leaves only the lambda, but inner then stays empty and the comparison below
    // fails too.
    fakes.game.whileNegotiating = [&](const NegotiationSetup&) {
        QCOMPARE(m_state.RoomInfo.Negotiating, quint8(1));
        // Drops what the first result recorded, so that inner holds the second one's effects
        // alone.
        Effects().clear();
        // Handed straight to the handler, since the delivery of the first message has not finished
        // yet.
        Dispatcher::HandleMatchResult(m_state,
                                      ReadMatchResult(Codec::Decode(Result("park", "kim", 1))));
        inner = Effects() + SentSince(m_server);
    };
    m_server.clearFrames();
    QVERIFY(::Deliver(m_server, m_comm, 5, 14, Result("kim", "lee", 1)));
    // The extra parentheses keep the macro from splitting the list at its commas.
    QCOMPARE(inner, (QStringList{"lobby.ShowHallMenuPanel", "game.CloseMatchMessage",
                                 "sent 8/16:|12|kim|-2|-1|"}));
    QCOMPARE(m_state.MatchStage, 0);
}

void TestGameRequests::membersOnlyGameNotice_data()
{
    QTest::addColumn<QString>("site");
    // Kind, buttons, position and timeout of the box, then a text of the second table.
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("text");
    QTest::newRow("membership sites") << "quibbaduk"
                                      << "box 3/3/0,0/15s:" << 262;
    QTest::newRow("other sites") << "quibeng"
                                 << "box 3/1/0,0/3s:" << 57;
    // An empty box text stands for no box at all; the text number is then not used.
    QTest::newRow("operator site") << "admin" << QString() << 0;
}

void TestGameRequests::membersOnlyGameNotice()
{
    QFETCH(QString, site);
    QFETCH(QString, box);
    QFETCH(int, text);
    FakeServices fakes{m_state};
    SiteName = site;
    Dispatcher::ShowMembersOnlyGameNotice();
    QCOMPARE(Effects(), box.isEmpty() ? QStringList() : QStringList{box + MessageText2(text)});
}

// The moc output is included below because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestGameRequests)
#include "tst_gamerequests.moc"
