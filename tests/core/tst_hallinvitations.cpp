/*
 * Runs a HallServer on a fresh TestServer for each test function and checks the paged invite list,
 * the two chat-ban lists and the student bots. Members join through JoinHallRoom, send raw frames
 * by major and minor code, and the tests compare the bar-separated bodies that come back. The bot
 * test also reads and sets the hall's room and game state directly between frames, so its steps
 * build on each other and their order matters.
 */
#include "HallGames.h"
#include "RawHallMember.h"

#include <QRegularExpression>
#include <QTest>
#include <memory>

// The hall mode's invite-list pages and its chat-ban lists.
class TestHallInvitations : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void memberPages();
    void chatBanLists();
    void studentBotsFollowInvitationsAndRequests();

private:
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<HallServer> m_hall;
};

void TestHallInvitations::init()
{
    m_server = std::make_unique<TestServer>();
    QVERIFY(m_server->listen());
    m_hall = std::make_unique<HallServer>(m_server.get());
    m_hall->setLogSink([](const QString&) {});
}

void TestHallInvitations::cleanup()
{
    // The hall was given a raw pointer to the server, so it is destroyed first, while that pointer
    // is still valid.
    m_hall.reset();
    m_server.reset();
}

void TestHallInvitations::memberPages()
{
    std::vector<std::unique_ptr<RawHallMember>> members;
    for (const char* id : {"tea", "kim", "lee", "park"}) {
        members.push_back(JoinHallRoom(this, *m_server, *m_hall, QLatin1String(id), 12));
        QVERIFY(members.back());
    }
    RawHallMember& tea = *members.front();
    // Pages of two for the dialog that asked: the three others, the asker left out.
    tea.send(5, 24, "|1|2|", 4321);
    // Three others at two a page make two frames with the same code, so the same wait is done
    // twice and expects the pages in order.
    const auto first = tea.waitFor(5, 24);
    const auto second = tea.waitFor(5, 24);
    QVERIFY(first && second);
    QCOMPARE(first->Route, 4321);
    QCOMPARE(second->Route, 4321);
    const QString one = tea.body(first), two = tea.body(second);
    // The leading fields are page, page count and rows on this page: |1|2|2| is page 1 of 2 with
    // two members, |2|2|1| is page 2 of 2 with the one left over.
    QVERIFY2(one.startsWith("|1|2|2|kim|kim|") && one.contains("|lee|lee|"), qPrintable(one));
    QVERIFY2(two.startsWith("|2|2|1|park|park|"), qPrintable(two));
    QVERIFY(!one.contains("|tea|") && !two.contains("|tea|"));
}

void TestHallInvitations::chatBanLists()
{
    auto op = JoinHallRoom(this, *m_server, *m_hall, "op", 12);
    QVERIFY(op);
    op->send(1, 48, "|kim|10|");
    op->send(1, 50, "|lee|30|");
    // The request field picks the list: 1 for the bans set by 1/48, 2 for the limits set by 1/50.
    op->send(1, 49, "|1|", 77);
    const auto bans = op->waitFor(1, 49);
    QVERIFY(bans);
    QCOMPARE(bans->Route, 77);
    // The reply starts with the row count and the list number. Both patterns are anchored at each
    // end, so an entry of the other list would fail them; the 14-digit fields are checked by shape
    // only.
    static const QRegularExpression banRow(R"(^\|1\|1\|kim\|\d{14}\|\d{14}\|op\|$)");
    QVERIFY2(banRow.match(op->body(bans)).hasMatch(), qPrintable(op->body(bans)));
    op->send(1, 49, "|2|");
    static const QRegularExpression limitRow(R"(^\|1\|2\|lee\|30\|\d{14}\|op\|$)");
    const QString limits = op->bodyOf(1, 49);
    QVERIFY2(limitRow.match(limits).hasMatch(), qPrintable(limits));
    // Lifting takes the member off his list.
    op->send(1, 48, "|kim|0|");
    op->send(1, 49, "|1|");
    // An empty list still names itself: count 0, then list 1.
    QCOMPARE(op->bodyOf(1, 49), QStringLiteral("|0|1|"));
}

void TestHallInvitations::studentBotsFollowInvitationsAndRequests()
{
    auto tea = JoinHallRoom(this, *m_server, *m_hall, "tea", 12);
    QVERIFY(tea);
    tea->send(5, 8, "|1|13||");
    QTRY_VERIFY(m_hall->client("tea")->rooms.contains(qMakePair(1, 13)));
    // Both rooms get their type before the bots start; the game request further down carries the
    // same one.
    m_hall->room(1, 12).type = m_hall->room(1, 13).type = "214111";
    m_hall->runCommand("students");
    // Two clients in each room means tea and one student. The bots arrive on their own time, hence
    // the long wait.
    QTRY_VERIFY_WITH_TIMEOUT(m_hall->clientsInRoom(1, 12).size() == 2 &&
                                 m_hall->clientsInRoom(1, 13).size() == 2,
                             10000);
    // The students' ids are not fixed here, so they are read from the black side of each room's
    // game.
    const QString student = HallGameOf(1, 12).blackId;
    const QString other = HallGameOf(1, 13).blackId;
    // Invited into room 12, the other student watches it.
    tea->send(1, 18, "|1|12||" + other + "|come||");
    QTRY_COMPARE_WITH_TIMEOUT(m_hall->clientsInRoom(1, 12).size(), 3, 10000);
    // While his own game goes on he is busy; once it is over he takes the game.
    tea->send(5, 14, "|1|" + student + "|12|");
    // The same 5/14 request is answered with -2 while he plays and with 1 once he is free.
    QVERIFY(tea->bodyOf(5, 14).contains("|-2|12|"));
    // Setting the state by hand ends the game without playing it out.
    m_hall->findRoom(1, 12)->state = 5;
    tea->send(5, 14, "|1|" + student + "|12|");
    QVERIFY(tea->bodyOf(5, 14).contains("|1|12|"));
    // The moves of the game before are over.
    tea->got.removeIf([](const TRRUrl& url) { return url.Minor == 32; });
    tea->send(5, 25,
              "|1|" + student + "|" + student + "|2|0|6.5|600|30|3|1|Lesson||0|12|0|0|214111|0||");
    // The request goes out as 5/25, but the agreement comes back under 5/27.
    const QString agreed = tea->bodyOf(5, 27);
    QVERIFY2(agreed.startsWith("|1|12|"), qPrintable(agreed));
    QCOMPARE(HallGameOf(1, 12).blackId, student);
    QCOMPARE(HallGameOf(1, 12).whiteId, QStringLiteral("tea"));
    // The student opens the new game.
    QTRY_VERIFY_WITH_TIMEOUT(HallGameOf(1, 12).moves.size() == 1, 10000);
    // Tea has sent no move, so the one move on record is the student's, who holds black.
    const auto move = tea->waitFor(5, 32);
    QVERIFY(move);
    QVERIFY(tea->body(move).startsWith("|1|12|"));
    m_hall->runCommand("students off");
}

QTEST_MAIN(TestHallInvitations)
#include "tst_hallinvitations.moc"
