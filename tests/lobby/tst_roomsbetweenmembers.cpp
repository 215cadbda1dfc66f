/*
 * Plays two members against a hall server over test connections: Kim goes through the dispatcher,
 * the lobby list and the room windows, while Bob is a bare connection that collects the frames he
 * gets. A request from either side goes to the HallServer, and its replies and announcements come
 * back as frames to be checked. init installs the services and windows before it connects Kim and
 * enters the hall, so that nothing arrives without a receiver. Frames move while events are
 * processed, so the tests wait for results instead of reading them at once.
 */
#include "../TestClientState.h"
#include "Catalogue.h"
#include "HallServer.h"
#include "LobbyRecords.h"
#include "RoomCreation.h"
#include "RoomEntry.h"
#include "RoomTestWindows.h"
#include "Sites.h"
#include "TestServer.h"
#include "dispatch/Dispatcher.h"
#include "model/LobbyFilters.h"
#include "model/RoomListModel.h"
#include "net/Frame.h"
#include "net/TComm.h"
#include "records/MenuInfo.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"

#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The other member: a bare connection to the hall server and what it got.
struct OtherMember
{
    std::unique_ptr<TComm> comm = std::make_unique<TComm>();
    QList<TRRUrl> got;

    void send(qint32 major, qint32 minor, const QByteArray& body)
    {
        comm->Send(Frame::Build(0, major, minor, 1, body));
    }
    // Takes the first matching frame out of got and leaves the others for later waits, so one
    // frame answers one wait. Processing events is what lets frames arrive; after five seconds
    // without a match the result is empty.
    std::optional<TRRUrl> waitFor(qint32 major, qint32 minor)
    {
        QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired()) {
            for (qsizetype i = 0; i < got.size(); ++i)
                if (got[i].Major == major && got[i].Minor == minor)
                    return got.takeAt(i);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return std::nullopt;
    }
};

// A lobby whose room list takes the hall's room changes.
class ListingLobby : public FakeLobby
{
public:
    // The edition is given as a fixed site because this object is a member of the test class and
    // is built before init sets SiteName.
    explicit ListingLobby(const TMyInfo& me) : rooms(me, filters, LobbyEdition::OfSite(1)) {}
    // Must stay declared before rooms, whose constructor takes it: members are built in the order
    // of declaration.
    LobbyFilters filters;
    RoomListModel rooms;
    void UpdateRoom(const QString& body) override { rooms.UpdateRoom(body); }
    void RemoveRoom(const QString& body) override { rooms.RemoveRoom(body); }
};

} // namespace

class TestRoomsBetweenMembers : public QObject
{
    Q_OBJECT

    TestClientState m_state;
private slots:
    void init();
    void cleanup();
    void createdRoomIsEnteredByAnother();
    void listedRoomIsEnteredWithItsPassword();

private:
    // Logs the member in on a connection of his own and enters hall 1.
    std::unique_ptr<OtherMember> other(const QByteArray& id);
    bool enterHallAsKim();

    std::unique_ptr<TestServer> server;
    std::unique_ptr<HallServer> hall;
    std::unique_ptr<TComm> comm;
    std::unique_ptr<Dispatcher> dispatcher;
    QTemporaryDir dir;
    std::unique_ptr<FakeServices> fakes;
    // Built from m_state, which is declared earlier in the class and therefore already exists.
    ListingLobby lobby{m_state.MyInfo};
    FakeRoomWindows rooms;
};

void TestRoomsBetweenMembers::init()
{
    m_state.Fresh();
    m_state.ProgramDir = dir.path() + QLatin1Char('/');
    SiteName = "quibbaduk";
    m_state.MenuInfo.EnteredKind = 2;
    ListHall(m_state.MenuInfo, 1, 2, "11111");
    m_state.MyInfo.UserId = "kim";
    m_state.MyInfo.AcceptGames = true;
    m_state.LoggedIn = true;
    server = std::make_unique<TestServer>();
    QVERIFY(server->listen());
    hall = std::make_unique<HallServer>(server.get());
    hall->setLogSink([](const QString&) {});
    comm = std::make_unique<TComm>();
    dispatcher = std::make_unique<Dispatcher>(m_state);
    // Bound before the connection is made, so the replies to the login already have a receiver.
    dispatcher->Bind(comm.get());
    fakes = std::make_unique<FakeServices>(m_state);
    lobby.hall = 1;
    lobby.hallKind = 2;
    Services::Install(&lobby);
    rooms.install(*fakes, m_state.RoomInfo);
    QVERIFY(server->connectClient(*comm));
    QVERIFY(enterHallAsKim());
    // The login and the hall entry are part of the setup; what they recorded must not count in a
    // test.
    Effects().clear();
}

void TestRoomsBetweenMembers::cleanup()
{
    // Users go before what they use: windows and services first, then the dispatcher before its
    // connection, and the hall before the server it was given.
    rooms.clear();
    fakes.reset();
    dispatcher.reset();
    comm.reset();
    hall.reset();
    server.reset();
}

bool TestRoomsBetweenMembers::enterHallAsKim()
{
    comm->Send(Frame::Build(0, 1, 1, 1, "|kim|secret|"));
    comm->Send(Frame::Build(0, 5, 1, 1, "|1|"));
    // Neither request waits for its reply. The server's own record of Kim in hall 1 shows that
    // both were handled.
    return QTest::qWaitFor([&] {
        const HallClient* kim = hall->client("kim");
        return kim && kim->hall == 1;
    });
}

// Returns null if the connection fails or either reply stays out, so callers check the result
// before using it.
std::unique_ptr<OtherMember> TestRoomsBetweenMembers::other(const QByteArray& id)
{
    auto m = std::make_unique<OtherMember>();
    // The handler keeps a plain pointer, which stays valid when the unique_ptr is handed to the
    // caller, as the object itself does not move. It copies the frame, so the frame can be read
    // after the handler has returned.
    OtherMember* raw = m.get();
    connect(m->comm.get(), &TComm::OnUrlRR, this, [raw](PRRUrl url) { raw->got << *url; });
    if (!server->connectClient(*m->comm))
        return nullptr;
    m->send(1, 1, "|" + id + "|secret|");
    m->send(5, 1, "|1|");
    if (!m->waitFor(1, 1) || !m->waitFor(5, 1))
        return nullptr;
    return m;
}

void TestRoomsBetweenMembers::createdRoomIsEnteredByAnother()
{
    auto bob = other("bob");
    QVERIFY(bob);
    // The function takes the place of the dialog and answers with a friendly game titled "Fun".
    RoomCreation::ibtnNewRoomClick(m_state, [](const NewRoomContext&) {
        NewRoomChoice c;
        c.classIndex = NewRoomClass::Friendly;
        c.title = "Fun";
        return std::optional(c);
    });
    // Kim's window opens on the server's reply, and he enters from it.
    QTRY_COMPARE(rooms.windows.size(), 1);
    QVERIFY(Effects().contains("game.CreateGameRoom 1,2,0,212111,Fun,,1"));
    // Exactly one arrival of Kim is expected; a second entry would make the filtered list longer.
    QTRY_VERIFY(Effects().filter(QRegularExpression("^room1<-8:\\|1\\|1\\|kim\\|")).size() == 1);

    // Bob sees the new room in his lobby and enters it; Kim's window sees him arrive.
    const auto listed = bob->waitFor(5, 76);
    QVERIFY(listed);
    // The body starts with the hall number. Dropping two characters, "|1", leaves the record with
    // its leading bar, which works as long as the hall number has one digit.
    const TRoomEntry entry = TRoomEntry::FromRecord(QString::fromUtf8(listed->Body).mid(2));
    QCOMPARE(entry.RoomNumber, 1);
    QCOMPARE(entry.Title, QStringLiteral("Fun"));
    QCOMPARE(entry.TypeCode, QStringLiteral("212111"));
    QVERIFY(!entry.Locked());
    // The third field, the password, is empty because the room is not locked.
    bob->send(5, 8, "|1|1||");
    QTRY_VERIFY(Effects().filter(QRegularExpression("^room1<-8:\\|1\\|1\\|bob\\|")).size() == 1);
    QVERIFY(bob->waitFor(5, 8));
    QCOMPARE(hall->findRoom(1, 1)->members, (QStringList{"kim", "bob"}));
}

void TestRoomsBetweenMembers::listedRoomIsEnteredWithItsPassword()
{
    auto bob = other("bob");
    QVERIFY(bob);
    bob->send(5, 7, "|1|5|Locked|pw|212111|0|");
    QVERIFY(bob->waitFor(5, 7));
    bob->send(5, 8, "|1|1|pw|");
    // Also removes Bob's own arrival from his frames, so the later wait for 5/8 can find nothing
    // but Kim's.
    QVERIFY(bob->waitFor(5, 8));
    // Kim's list shows the room as it was announced.
    QTRY_COMPARE(lobby.rooms.rowCount(), 1);
    const SelectedRoom row = SelectedRoom::FromShownRow(lobby.rooms, 0);
    QVERIFY(row.locked());
    QCOMPARE(row.title, QStringLiteral("Locked"));

    // The function stands for the password prompt. A wrong answer must end with the message and
    // with no room left in Kim's table.
    RoomEntry::Enter(m_state, row, [] { return QStringLiteral("bad"); });
    QTRY_VERIFY(Effects().contains("box 3/1/0,0/3s:" + MessageText2(22)));
    QTRY_COMPARE(m_state.RoomInfo.Count, 0);

    RoomEntry::Enter(m_state, row, [] { return QStringLiteral("pw"); });
    const auto arrival = bob->waitFor(5, 8);
    QVERIFY(arrival);
    QVERIFY(arrival->Body.startsWith("|1|1|kim|"));
    QTRY_COMPARE(m_state.RoomInfo.Count, 1);

    // When both have left, the room leaves Kim's list.
    bob->send(5, 9, "|1|1|");
    // The list may hold a null pointer for a window that is gone, so this is checked before the
    // call on the next line.
    QVERIFY(!rooms.windows.isEmpty() && rooms.windows.last());
    rooms.windows.last()->close();
    // Bob's leave alone does not empty the room; the row goes once Kim's window has closed too.
    QTRY_COMPARE(lobby.rooms.rowCount(), 0);
    QVERIFY(!hall->findRoom(1, 1));
}

QTEST_MAIN(TestRoomsBetweenMembers)
#include "tst_roomsbetweenmembers.moc"
