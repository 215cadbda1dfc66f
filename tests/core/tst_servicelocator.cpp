/*
 * Checks the registry that hands out one implementation for each service interface: what an
 * interface answers with nothing installed, how one object fills the interfaces it provides, and
 * how withdrawing or resetting brings the defaults back. The registry is shared by all tests and
 * is given pointers to objects on a test's stack, so it has to be reset between them.
 */
#include "services/HallChat.h"
#include "services/LobbyHallInfo.h"
#include "services/LoginService.h"
#include "services/MemberDialogs.h"
#include "services/Services.h"

#include <QTest>

namespace {

// Two interfaces in one object, the second at an offset from its start.
class Lobby : public Services::Provides<LobbyHallInfo, HallChat>
{
public:
    explicit Lobby(int hall) : m_hall(hall) {}
    int CurrentHall() const override { return m_hall; }
    bool EnterRoomByNumber(const QString&) override { return true; }

private:
    int m_hall;
};

class OtherChat : public HallChat
{
public:
    bool EnterRoomByNumber(const QString&) override { return true; }
};

} // namespace

class TestServiceLocator : public QObject
{
    Q_OBJECT
private slots:
    // Runs after a failed check too, so no pointer to a destroyed local reaches the next test.
    void cleanup() { Services::Reset(); }
    void unsetInterfacesAreSilent();
    void installSetsEveryInterface();
    void withdrawLeavesWhatOthersSet();
    void resetPutsEveryDefaultBack();
};

void TestServiceLocator::unsetInterfacesAreSilent()
{
    QCOMPARE(Services::Get<LobbyHallInfo>().CurrentHall(), 0);
    QVERIFY(!Services::Get<HallChat>().EnterRoomByNumber(QStringLiteral("/7")));
    QCOMPARE(Services::Get<MemberDialogs>().AskInvitation({}), InvitationAnswer::Refused);
}

void TestServiceLocator::installSetsEveryInterface()
{
    Lobby lobby(7);
    Services::Install(&lobby);
    QCOMPARE(&Services::Get<LobbyHallInfo>(), static_cast<LobbyHallInfo*>(&lobby));
    // The HallChat part lies at an offset inside Lobby, so keeping only the object's start address
    // would fail here.
    QCOMPARE(&Services::Get<HallChat>(), static_cast<HallChat*>(&lobby));
    QCOMPARE(Services::Get<LobbyHallInfo>().CurrentHall(), 7);
    // A later implementation takes the place of the earlier one.
    Lobby second(9);
    Services::Install(&second);
    QCOMPARE(Services::Get<LobbyHallInfo>().CurrentHall(), 9);
}

void TestServiceLocator::withdrawLeavesWhatOthersSet()
{
    Lobby lobby(7);
    OtherChat chat;
    Services::Install(&lobby);
    Services::Set<HallChat>(&chat);
    Services::Withdraw(&lobby);
    // Only the entry still pointing at lobby falls back to 0; the chat set over it stays.
    QCOMPARE(Services::Get<LobbyHallInfo>().CurrentHall(), 0);
    QCOMPARE(&Services::Get<HallChat>(), static_cast<HallChat*>(&chat));
    Services::Set<HallChat>(nullptr);
    QVERIFY(!Services::Get<HallChat>().EnterRoomByNumber(QStringLiteral("/7")));
}

void TestServiceLocator::resetPutsEveryDefaultBack()
{
    Lobby lobby(7);
    LoginService login;
    Services::Install(&lobby);
    Services::Set<LoginService>(&login);
    Services::Reset();
    QCOMPARE(Services::Get<LobbyHallInfo>().CurrentHall(), 0);
    // The default is compared by address, since only its identity matters here.
    QVERIFY(&Services::Get<HallChat>() != static_cast<HallChat*>(&lobby));
    QVERIFY(&Services::Get<LoginService>() != &login);
}

QTEST_GUILESS_MAIN(TestServiceLocator)
#include "tst_servicelocator.moc"
