/*
 * Takes LoginSession from its start argument and the user's INI file through connecting, hello and
 * login reply to a logged-in member, or to the retries and messages of a failure. LoginClient
 * joins the session to a real TComm and Dispatcher but gives it fake timers, windows and secret
 * store. Window calls and message boxes land as text in the one Effects() list, which tests clear
 * before the step they look at and compare after it. Server, edition and INI file must be set up
 * before the login starts, since the session works from them. Program starts are caught in
 * launches.
 */
#include "../TestClientState.h"
#include "Catalogue.h"
#include "DispatchFakes.h"
#include "FakeSecretStore.h"
#include "IniFile.h"
#include "Sites.h"
#include "TestServer.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/LoginSession.h"
#include "net/TComm.h"
#include "records/RoomTable.h"
#include "records/ServiceRecords.h"
#include "session/MemberSettings.h"
#include "session/SecretStore.h"
#include "session/TMyInfo.h"
#include "system/Editions.h"
#include "system/SystemHelpers.h"

#include <QFile>
#include <QHash>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A timer that runs only when the test fires it.
class FakeTimer : public SessionTimer
{
public:
    FakeTimer(int ms, bool singleShot) : m_ms(ms), m_singleShot(singleShot) {}
    void start() override
    {
        m_active = true;
        ++starts;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    int interval() const override { return m_ms; }
    void fire()
    {
        // A single shot is over before its callback runs, so the callback can start the timer
        // again; clearing the flag afterwards would undo that.
        if (m_singleShot)
            m_active = false;
        onTimeout();
    }
    int starts = 0;

private:
    int m_ms;
    bool m_singleShot;
    bool m_active = false;
};

// Turns each call into a line of Effects() with its arguments, flags as 0 or 1, so that tests can
// check the order of window calls and message boxes together.
class FakeHost : public LoginHost
{
public:
    // Counted apart from Effects(), so that it outlives the clearing of that list within a test.
    int closes = 0;
    void ShowLoginPanel(bool v) override
    {
        Record(QStringLiteral("host.ShowLoginPanel %1").arg(v));
    }
    void ShowConnectingPanel(bool v) override
    {
        Record(QStringLiteral("host.ShowConnectingPanel %1").arg(v));
    }
    void SetLoginFields(const QString& id, const QString& pw) override
    {
        Record(QStringLiteral("host.SetLoginFields %1,%2").arg(id, pw));
    }
    void SetSaveBox(bool ticked) override
    {
        Record(QStringLiteral("host.SetSaveBox %1").arg(ticked));
    }
    void ShowPlainMessage(const QString& text) override { Record("host.ShowPlainMessage " + text); }
    void CloseMainWindow() override
    {
        ++closes;
        Record(QStringLiteral("host.CloseMainWindow"));
    }
    void EnableToolbar(bool on) override
    {
        Record(QStringLiteral("host.EnableToolbar %1").arg(on));
    }
    void CloseAllRoomWindows(int mode) override
    {
        Record(QStringLiteral("host.CloseAllRoomWindows %1").arg(mode));
    }
};

QString box(int kind, int buttons, int timeout, const QString& text)
{
    // Gives the line expected in Effects() for a message box: box(3, 1, 1, "x") becomes "box
    // 3/1/0,0/1s:x". The text is put in last, so a percent sign with a digit inside it is not
    // taken for a place to fill.
    return QStringLiteral("box %1/%2/0,0/%3s:%4").arg(kind).arg(buttons).arg(timeout).arg(text);
}

// Picks the recorded lines that begin with one of the prefixes, in the order they were recorded.
QStringList effectsStartingWith(const QStringList& prefixes)
{
    QStringList out;
    for (const QString& e : Effects()) {
        for (const QString& p : prefixes) {
            if (e.startsWith(p)) {
                out << e;
                // A line that fits several prefixes is still taken once.
                break;
            }
        }
    }
    return out;
}

// Lists the frames from the given index on as "Major,Minor"; passing 2 skips the hello and the
// login.
QStringList codes(const QList<RecordedFrame>& frames, int from)
{
    QStringList out;
    for (int i = from; i < frames.size(); ++i)
        out << QStringLiteral("%1,%2").arg(frames.at(i).url.Major).arg(frames.at(i).url.Minor);
    return out;
}

// A port on which nothing listens, so every connect is refused.
quint16 closedPort()
{
    QTcpServer probe;
    // Port 0 lets the system pick a free port; closing the probe leaves that port without a
    // listener.
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// Sets the global site name and the state's version and product code together, since the last two
// follow from the site. Call it before the LoginClient is made.
void setEdition(ClientState& state, const QString& siteName)
{
    SiteName = siteName;
    state.VersionKey = QStringLiteral("QUIBBADUK_VERSION_3.66");
    state.VersionNumber = Editions::VersionFor(siteName);
    state.ProductCode = Editions::ProductCodeFor(siteName);
}

void writeUserIni(const QString& programDir, quint16 port, const QByteArray& more = {})
{
    QFile f(MemberSettings::UserIniPath(programDir));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The extra text comes right behind the [USER] keys, so it can add more keys to that section
    // or open a section of its own.
    f.write("[USER]\r\nAddress=127.0.0.1\r\nPort=" + QByteArray::number(port) + "\r\n" + more);
}

// The client's side of a test: the session with fake timers, store and
// windows, over a real transport and the real dispatch.
struct LoginClient
{
    // The members stand in the order they need each other: the session takes the state, the
    // transport and the host, so it is made after them and destroyed before them.
    ClientState& state;
    FakeServices services{state};
    FakeHost host;
    FakeSecretStore store;
    TComm comm;
    Dispatcher dispatcher{state};
    LoginSession session{state, &comm, &host};
    // Plain pointers to timers that the session owns. The index is the order in which the session
    // asks its factory for them, so a change of that order there breaks the three accessors below.
    QList<FakeTimer*> timers; // tmLogIn, tmLogIn1, tmTotalUser

    explicit LoginClient(ClientState& clientState, const QStringList& arguments = {})
        : state(clientState)
    {
        // The session must have its timers by the end of this constructor, as some tests use them
        // before any login starts. The pointer is noted before ownership passes to the session.
        session.setTimerFactory([this](int ms, bool singleShot) {
            auto timer = std::make_unique<FakeTimer>(ms, singleShot);
            timers << timer.get();
            return timer;
        });
        session.setSecretStore(&store);
        session.setArguments(arguments);
        // A fixed day, which the notice row of loginReplySteps names in its INI text.
        session.setToday([] { return QDate(2024, 3, 5); });
        // Each address is a different one, so reconnectLadder can tell from the address alone
        // which setting was used.
        DeploySettings deploy;
        deploy.FallbackAddress = QStringLiteral("127.0.0.2");
        deploy.SecondAddress = QStringLiteral("127.0.0.3");
        deploy.PartnerPassword = QStringLiteral("partner-pw");
        session.setDeploySettings(deploy);
        // The session is registered before the dispatcher is bound, so it can be found as the
        // LoginService as soon as frames arrive.
        Services::Set<LoginService>(&session);
        dispatcher.Bind(&comm);
        services.halls.Subscribe(dispatcher.Routes());
        // Drops what the set-up itself recorded, so a test starts with an empty list.
        Effects().clear();
    }
    // The dispatcher is destroyed before the transport, so the tie between them is cut first.
    ~LoginClient() { dispatcher.Bind(nullptr); }
    FakeTimer& tmLogIn() { return *timers.at(0); }
    FakeTimer& tmLogIn1() { return *timers.at(1); }
    FakeTimer& tmTotalUser() { return *timers.at(2); }
};

const QString StoredGuest = QStringLiteral("fsboo"); // "guest" in its stored form

QStringList launches;

// Replaces both program starters, so nothing is really run. Each start is noted as one line and
// reported as a success.
void recordLaunches()
{
    SetProgramStarter([](const QString& program, const QStringList& arguments) {
        launches << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
        return true;
    });
    // A launch with input is recorded with what its standard input holds.
    SetInputProgramStarter(
        [](const QString& program, const QStringList& arguments, const QString& inputFile) {
            // Read during the call, because the file is gone once the launch is over. A question
            // mark stands for a file that could not be opened.
            QFile file(inputFile);
            const QByteArray input = file.open(QIODevice::ReadOnly) ? file.readAll() : "?";
            launches << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) +
                            QStringLiteral(" <") + QString::fromLatin1(input.trimmed());
            return true;
        });
}

} // namespace

class TestLogin : public QObject
{
    Q_OBJECT
    TestClientState m_state;
private slots:
    void initTestCase();
    void init();
    void webLoginEndToEnd_data();
    void webLoginEndToEnd();
    void loginString_data();
    void loginString();
    void clientModeRefusesEmptyEntries_data();
    void clientModeRefusesEmptyEntries();
    void clientModeSavesLogin_data();
    void clientModeSavesLogin();
    void secretStoreAnswersOutsideTheLogin();
    void operatorEditionTakesOperatorIdsOnly();
    void helloNamesTheEdition_data();
    void helloNamesTheEdition();
    void reconnectLadder_data();
    void reconnectLadder();
    void errorTextWithCause();
    void serverCloseEndsProgram();
    void disconnectByMember_data();
    void disconnectByMember();
    void loginReplySteps_data();
    void loginReplySteps();
    void returnFlagOnlyOnSites1To89_data();
    void returnFlagOnlyOnSites1To89();
    void engineEditionOfAnotherClub();
    void uploadPasswordOnStandardInput();
    void editionEntry_data();
    void editionEntry();
    void serverAddress_data();
    void serverAddress();
    void unansweredLogin_data();
    void unansweredLogin();

private:
    QTemporaryDir m_dir;
};

void TestLogin::initTestCase()
{
    QVERIFY(m_dir.isValid());
    recordLaunches();
}

void TestLogin::init()
{
    // Each test and each data row begins from a reset state and an empty directory; an INI file
    // left by an earlier one would bring its address and saved login along.
    m_state.Fresh();
    m_state.ProgramDir = m_dir.path() + QLatin1Char('/');
    for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files))
        QFile::remove(m_dir.filePath(name));
    m_state.MyInfo = TMyInfo();
    m_state.RoomInfo = TRoomInfo();
    m_state.MenuInfo = TMenuInfo();
    launches.clear();
    // The edition the tests run on unless they choose another before making their client.
    setEdition(m_state, QStringLiteral("quibeng"));
}

void TestLogin::webLoginEndToEnd_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<int>("memberType");
    QTest::addColumn<QStringList>("burst");
    // The frames expected after the login reply, as Major,Minor. Site 11 leaves out 1,40 and 1,45,
    // and for a restricted account 1,4 as well; on site 4 the restriction changes nothing.
    const QStringList full{"1,17", "1,4",  "7,4",  "7,9", "7,16", "0,2",
                           "1,40", "1,10", "1,45", "2,1", "7,1"};
    QTest::newRow("site 4") << "quibeng" << 1 << full;
    QTest::newRow("site 4, restricted account") << "quibeng" << 3 << full;
    QTest::newRow("site 11") << "quibjapan" << 1
                             << QStringList{"1,17", "1,4",  "7,4", "7,9", "7,16",
                                            "0,2",  "1,10", "2,1", "7,1"};
    QTest::newRow("site 11, restricted account")
        << "quibjapan" << 3
        << QStringList{"1,17", "7,4", "7,9", "7,16", "0,2", "1,10", "2,1", "7,1"};
}

void TestLogin::webLoginEndToEnd()
{
    QFETCH(QString, site);
    QFETCH(int, memberType);
    QFETCH(QStringList, burst);
    setEdition(m_state, site);
    TestServer server;
    QVERIFY(server.listen());
    // The fields are checked one by one below: nickname, grade, member type, chat value, chat
    // group, club and so on up to f11. Behind them come entries of a product code and its data,
    // and the voice server's address. The 3.66 of the entries equals the client's own version, so
    // no update starts.
    const QByteArray reply = "|Stone|35|" + QByteArray::number(memberType) +
                             "|4|2|17|f7|key|1|f10|f11|divezedi|3.66|||upd|||fold|0|"
                             "japanbaduk|3.66|||upd|||fold|0|VoiceServerIP|10.0.0.5|";
    server.reply(0, 1, 0, 1, 1, "|OK|");
    server.reply(1, 1, 1, 1, 1, reply);
    writeUserIni(m_state.ProgramDir, server.port());

    // The id is the second field of the login string and the password the last, in its stored
    // form; the session has to turn that back into "guest".
    LoginClient client(m_state, {QStringLiteral("quibbaduk://127.0.0.1|guest|QuibId|QuibPs|") +
                                 StoredGuest + QLatin1Char('|')});
    client.tmLogIn().start();
    // Firing this timer begins the login, just as a direct call of StartLogin does in other tests.
    client.tmLogIn().fire();
    QCOMPARE(m_state.LoginMode, QStringLiteral("web"));
    QCOMPARE(client.session.WebLoginId, QStringLiteral("guest"));
    // Two more than the burst, for the hello and the login that go ahead of it.
    QVERIFY(server.waitForFrames(2 + int(burst.size())));

    const QByteArray helloBody = "|QUIBBADUK_VERSION_3.66|" + site.toLatin1() + "-3.66|guest|";
    QCOMPARE(server.frames().at(0).raw,
             "\x1b\t0/" + QByteArray::number(helloBody.size()) + "/0/1/1/" + helloBody + "\x1b\n");
    // The second number of a frame's head is the length of its body, here 13 for "|guest|guest|";
    // the third and fourth are its Major and Minor.
    QCOMPARE(server.frames().at(1).raw, QByteArray("\x1b\t0/13/1/1/1/|guest|guest|\x1b\n"));
    QCOMPARE(codes(server.frames(), 2), burst);
    QCOMPARE(server.frames().at(2).url.Body, QByteArray("|7|"));
    QCOMPARE(server.frames().last().url.Body, QByteArray("|guest|2|"));

    QVERIFY(m_state.LoggedIn);
    QCOMPARE(m_state.MyInfo.UserId, QStringLiteral("guest"));
    QCOMPARE(m_state.MyInfo.Password, QStringLiteral("guest"));
    QCOMPARE(m_state.MyInfo.NickName, QStringLiteral("Stone"));
    QCOMPARE(m_state.MyInfo.GradeCode, 35);
    QCOMPARE(m_state.MyInfo.MemberType, memberType);
    QCOMPARE(m_state.MyInfo.ChatValue, 4);
    QCOMPARE(m_state.MyInfo.ChatGroup, 2);
    QCOMPARE(m_state.MyInfo.ClubNo, 17);
    QCOMPARE(m_state.MyInfo.LoginField7, QStringLiteral("f7"));
    QCOMPARE(m_state.MyInfo.DisplayKey, QStringLiteral("key"));
    QCOMPARE(m_state.MyInfo.MemberClass, QStringLiteral("1"));
    QCOMPARE(m_state.MyInfo.LoginField10, QStringLiteral("f10"));
    QCOMPARE(m_state.MyInfo.LoginField11, QStringLiteral("f11"));
    QVERIFY(m_state.MyInfo.AcceptGames);
    QCOMPARE(m_state.MyInfo.OptionBits, 7);
    QCOMPARE(m_state.VoiceServerAddress, QStringLiteral("10.0.0.5"));
    QCOMPARE(m_state.MenuInfo.MemoRequest, 1);
    // Nothing was launched, since the version named in the reply is not newer.
    QVERIFY(launches.isEmpty());
    QCOMPARE(client.host.closes, 0);
    QVERIFY(Effects().contains(QStringLiteral("host.EnableToolbar 1")));

    // The keep-alive runs every two minutes and tells the server 140.
    QVERIFY(client.tmTotalUser().isActive());
    QCOMPARE(client.tmTotalUser().interval(), 120000);
    // Taken before the timer fires, so the wait below is for one frame more than the burst.
    const int before = int(server.frames().size());
    client.tmTotalUser().fire();
    QVERIFY(server.waitForFrames(before + 1));
    QCOMPARE(server.frames().last().raw, QByteArray("\x1b\t0/5/0/3/1/|140|\x1b\n"));
}

void TestLogin::loginString_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("message"); // prefix and second-table text; empty: none
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("password");

    // The end that the valid login strings share; a row puts the prefix, the first field and the
    // id in front of it.
    const QString stored = QStringLiteral("|QuibId|QuibPs|") + StoredGuest + QLatin1Char('|');
    QTest::newRow("updater's lower-case link") << "quibeng"
                                               << "quibbaduk://127.0.0.1|kim" + stored << "web"
                                               << ""
                                               << "kim"
                                               << "guest";
    QTest::newRow("upper-case prefix") << "quibeng"
                                       << "QUIBBADUK:x|kim" + stored << "web"
                                       << ""
                                       << "kim"
                                       << "guest";
    // Without the colon the prefix is not accepted. The mode is still web, so the login ends with
    // a message instead of a panel. In the message column, the text before the @ is kept and the
    // number after it picks the text.
    QTest::newRow("other prefix") << "quibeng"
                                  << "quibbaduk//1|kim" + stored << "web"
                                  << "(3) @13"
                                  << ""
                                  << "";
    // The same missing argument opens the login panel in the English edition but is an error in
    // the Japanese one, further below.
    QTest::newRow("no argument, English edition") << "quibeng"
                                                  << ""
                                                  << "client"
                                                  << ""
                                                  << ""
                                                  << "";
    // An empty first field leads to the login panel without a message, although the prefix is
    // right.
    QTest::newRow("empty first field") << "quibeng"
                                       << "QUIBBADUK:||x|y|z|"
                                       << "client"
                                       << ""
                                       << ""
                                       << "";
    QTest::newRow("no argument, Japanese edition") << "quibjapan"
                                                   << ""
                                                   << "web"
                                                   << "(1) @13"
                                                   << ""
                                                   << "";
    QTest::newRow("blank argument") << "quibjapan"
                                    << "   "
                                    << "web"
                                    << "(1) @13"
                                    << ""
                                    << "";
    // The prefix is accepted but the id is empty, which has a message number of its own.
    QTest::newRow("no id") << "quibjapan"
                           << "QUIBBADUK:h||QuibId|QuibPs|x|"
                           << "web"
                           << "(4) @14"
                           << ""
                           << "";
    // This edition goes to the login panel even with a complete login string, and takes no id from
    // it.
    QTest::newRow("Japanese tester") << "quibtesterjapan"
                                     << "quibbaduk://h|kim" + stored << "client"
                                     << ""
                                     << ""
                                     << "";
    // The id comes from the login string, but the password is the one from the deploy settings.
    QTest::newRow("partner edition ignores the password") << "tulvaq"
                                                          << "quibbaduk://h|kim" + stored << "web"
                                                          << ""
                                                          << "kim"
                                                          << "partner-pw";
}

void TestLogin::loginString()
{
    QFETCH(QString, site);
    QFETCH(QString, argument);
    QFETCH(QString, mode);
    QFETCH(QString, message);
    setEdition(m_state, site);
    // For "(3) @13" this gives "(3) " followed by text 13. It is looked up after setEdition
    // because the texts depend on the edition's language.
    if (!message.isEmpty())
        message = message.section('@', 0, 0) + MessageText2(message.section('@', 1).toInt());
    QFETCH(QString, userId);
    QFETCH(QString, password);
    writeUserIni(m_state.ProgramDir, closedPort());
    // An empty string in a row is not a null one, so the session receives it as one empty argument
    // rather than none.
    LoginClient client(m_state, argument.isNull() ? QStringList() : QStringList{argument});
    // Only a login that asks nothing may start before the windows are made.
    QCOMPARE(client.session.ConnectsAtOnce(), mode == "web" && message.isEmpty());
    client.session.StartLogin();
    QCOMPARE(m_state.LoginMode, mode);
    const QStringList boxes = effectsStartingWith({"box"});
    if (message.isEmpty()) {
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('\n')));
        QCOMPARE(client.host.closes, 0);
    } else {
        // A login string that cannot be used gives one message, and then the main window closes
        // without asking.
        QCOMPARE(boxes, QStringList{box(3, 1, 3, message)});
        QCOMPARE(client.host.closes, 1);
        QVERIFY(m_state.CloseWithoutAsking);
    }
    // Without a member from the login string, the transport's user is "guest".
    QCOMPARE(client.comm.UserID, userId.isEmpty() ? QStringLiteral("guest") : userId);
    if (!userId.isEmpty()) {
        QCOMPARE(client.comm.UserPass, password);
        QCOMPARE(m_state.MyInfo.Password, password);
        QVERIFY(
            Effects().contains(QStringLiteral("host.SetLoginFields %1,%2").arg(userId, password)));
    }
    QCOMPARE(Effects().contains(QStringLiteral("host.ShowLoginPanel 1")), mode == "client");
    // A login string that names a member shows the connecting panel until the
    // connection is asked for; without a member the panel stays under the message.
    const bool connecting = argument.left(10).toUpper() == QLatin1String("QUIBBADUK:");
    QCOMPARE(Effects().contains(QStringLiteral("host.ShowConnectingPanel 1")),
             mode == "web" && connecting);
    // With an id missing, the connecting panel was shown but is not taken away; the message stands
    // over it.
    QCOMPARE(Effects().contains(QStringLiteral("host.ShowConnectingPanel 0")),
             mode == "web" && !userId.isEmpty());
}

void TestLogin::clientModeRefusesEmptyEntries_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("password");
    QTest::newRow("no id") << ""
                           << "pw";
    QTest::newRow("blank id") << "   "
                              << "pw";
    QTest::newRow("no password") << "kim"
                                 << "";
    QTest::newRow("blank password") << "kim"
                                    << " \t";
}

void TestLogin::clientModeRefusesEmptyEntries()
{
    QFETCH(QString, userId);
    QFETCH(QString, password);
    TestServer server;
    QVERIFY(server.listen());
    writeUserIni(m_state.ProgramDir, server.port());
    LoginClient client(m_state);
    client.session.StartLogin();
    QCOMPARE(m_state.LoginMode, QStringLiteral("client"));
    Effects().clear();
    // Saving is asked for, to show that refused entries leave nothing in the INI file either.
    QVERIFY(!client.session.LoginPanelOk(userId, password, true));
    QCOMPARE(Effects(), QStringList{box(3, 1, 3, MessageText2(19))});
    QVERIFY(
        !QFile::exists(MemberSettings::UserIniPath(m_state.ProgramDir)) ||
        !IniFile(MemberSettings::UserIniPath(m_state.ProgramDir)).valueExists("USER", "UserID"));
    // The INI file names a server that really listens, so an attempt to connect would be noticed
    // here.
    QVERIFY(!server.waitForConnection(200));
}

// The store's answers come from the event loop after the login's steps have
// returned, so frames and timers never run inside one of them; the login
// goes on with each answer.
void TestLogin::secretStoreAnswersOutsideTheLogin()
{
    TestServer server;
    QVERIFY(server.listen());
    writeUserIni(m_state.ProgramDir, server.port(), "PassSave=1\r\nUserID=kim\r\n");
    LoginClient client(m_state);
    client.store.entries.insert(MemberSettings::SecretKey("kim"), QStringLiteral("pw"));
    client.store.held = true;
    const auto filled = [] { return effectsStartingWith({"host.SetLoginFields"}); };
    client.session.StartLogin();
    QCOMPARE(client.store.pending(), 1);
    QVERIFY(filled().isEmpty());
    bool timerRan = false;
    // A zero timer runs when the event loop turns. Once it has, the loop was free to go on and the
    // panel is still empty, so nothing waited inside StartLogin.
    QTimer::singleShot(0, [&] { timerRan = true; });
    QTRY_VERIFY(timerRan);
    QVERIFY(filled().isEmpty());
    client.store.release();
    QCOMPARE(filled(), QStringList{"host.SetLoginFields kim,pw"});

    // A start after another takes only its own answer.
    Effects().clear();
    client.store.held = true;
    client.session.StartLogin();
    client.store.entries.insert(MemberSettings::SecretKey("kim"), QStringLiteral("pw2"));
    // The two starts overlap while the answers are held. One line must come out of them, with the
    // password of the second start.
    client.session.StartLogin();
    client.store.release();
    QCOMPARE(filled(), QStringList{"host.SetLoginFields kim,pw2"});

    // The panel connects once the store has taken the password.
    client.store.held = true;
    // The call succeeds at once, although the login itself has not gone on: the member's password
    // is still empty until the store answers.
    QVERIFY(client.session.LoginPanelOk(QStringLiteral("kim"), QStringLiteral("pw3"), true));
    QCOMPARE(client.store.pending(), 1);
    QVERIFY(m_state.MyInfo.Password.isEmpty());
    QCOMPARE(client.store.entries.value(MemberSettings::SecretKey("kim")), QStringLiteral("pw3"));
    client.store.release();
    QCOMPARE(m_state.MyInfo.Password, QStringLiteral("pw3"));
    QVERIFY(server.waitForFrames(1));
}

void TestLogin::clientModeSavesLogin_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("storeAnswers");
    QTest::newRow("saved") << true << true;
    QTest::newRow("not ticked") << false << true;
    // A store that does not take the password costs the member a message, not the login.
    QTest::newRow("no secret store") << true << false;
}

void TestLogin::clientModeSavesLogin()
{
    QFETCH(bool, save);
    QFETCH(bool, storeAnswers);
    TestServer server;
    QVERIFY(server.listen());
    writeUserIni(m_state.ProgramDir, server.port());
    {
        LoginClient client(m_state);
        client.store.answers = storeAnswers;
        client.session.StartLogin();
        QVERIFY(Effects().contains(QStringLiteral("host.SetSaveBox 0")));
        Effects().clear();
        // Typed entries go out as they are, blanks included.
        QVERIFY(client.session.LoginPanelOk(QStringLiteral("kim "), QStringLiteral("p w"), save));
        QVERIFY(server.waitForFrames(1));
        // The message comes in one case: saving was wanted and the store did not do it.
        QCOMPARE(effectsStartingWith({"box"}),
                 save && !storeAnswers
                     ? QStringList{box(3, 1, 3, LoginSession::PasswordNotSavedText())}
                     : QStringList());
        QCOMPARE(server.frames().at(0).url.Body,
                 QByteArray("|QUIBBADUK_VERSION_3.66|quibeng-3.66|kim |"));

        IniFile ini(MemberSettings::UserIniPath(m_state.ProgramDir));
        // The id is written whether or not the box was ticked; the tick itself goes to PassSave as
        // 1 or 0.
        QCOMPARE(ini.readString("USER", "UserID"), QStringLiteral("kim "));
        QCOMPARE(ini.readInt("USER", "PassSave", -1), save ? 1 : 0);
        // The UserPass key is there but empty: the password belongs in the secret store and must
        // not turn up in the INI file.
        QVERIFY(ini.valueExists("USER", "UserPass"));
        QVERIFY(ini.readString("USER", "UserPass").isEmpty());
        QCOMPARE(client.store.entries.value(MemberSettings::SecretKey("kim ")),
                 save && storeAnswers ? QStringLiteral("p w") : QString());

        // The next start fills the panel from what was saved.
        Effects().clear();
        client.session.StartLogin();
        QVERIFY(Effects().contains(QStringLiteral("host.SetSaveBox %1").arg(save)));
        const auto filled = [&] { return effectsStartingWith({"host.SetLoginFields"}); };
        // Without the tick the fields are left alone. With it, a store that does not answer still
        // gets the id filled in, beside an empty password.
        if (!save) {
            QVERIFY(filled().isEmpty());
        } else {
            // The store's answer comes through the event loop, so the line may not be there right
            // after StartLogin returns.
            QTRY_COMPARE(filled(),
                         QStringList{storeAnswers ? QStringLiteral("host.SetLoginFields kim ,p w")
                                                  : QStringLiteral("host.SetLoginFields kim ,")});
        }
    }
}

void TestLogin::operatorEditionTakesOperatorIdsOnly()
{
    setEdition(m_state, QStringLiteral("admina"));
    writeUserIni(m_state.ProgramDir, closedPort());
    LoginClient client(m_state);
    client.session.StartLogin();
    Effects().clear();
    QVERIFY(!client.session.LoginPanelOk(QStringLiteral("kim"), QStringLiteral("pw"), false));
    // The whole list is compared, so the refusal shows its message and does nothing else.
    QCOMPARE(Effects(),
             QStringList{box(3, 1, 3, QStringLiteral("운영자 ID 만이 입력 가능합니다."))});
    // An id that begins with the word for operator is taken, even with a blank in front of it.
    QVERIFY(client.session.LoginPanelOk(QStringLiteral(" 운영자1"), QStringLiteral("pw"), false));
}

// The version behind the site name is the edition's own: the tester names 3.65, while the key in
// front keeps 3.66. An edition without a version leaves the hyphen with nothing behind it.
void TestLogin::helloNamesTheEdition_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("English") << "quibeng"
                             << QByteArray("|QUIBBADUK_VERSION_3.66|quibeng-3.66|kim|");
    QTest::newRow("tester") << "quibtesterjapan"
                            << QByteArray("|QUIBBADUK_VERSION_3.66|quibtesterjapan-3.65|kim|");
    QTest::newRow("no version") << "nermat" << QByteArray("|QUIBBADUK_VERSION_3.66|nermat-|kim|");
}

void TestLogin::helloNamesTheEdition()
{
    QFETCH(QString, site);
    QFETCH(QByteArray, body);
    setEdition(m_state, site);
    TestServer server;
    QVERIFY(server.listen());
    writeUserIni(m_state.ProgramDir, server.port());
    LoginClient client(m_state);
    client.session.StartLogin();
    QVERIFY(client.session.LoginPanelOk(QStringLiteral("kim"), QStringLiteral("pw"), false));
    // No replies are set on this server; the first frame is all the test needs.
    QVERIFY(server.waitForFrames(1));
    QCOMPARE(server.frames().at(0).url.Major, 0);
    QCOMPARE(server.frames().at(0).url.Minor, 1);
    QCOMPARE(server.frames().at(0).url.Body, body);
}

void TestLogin::reconnectLadder_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<bool>("web");
    QTest::addColumn<QString>("secondAddress");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("client mode") << "quibeng" << false << "127.0.0.3"
                                 << "127.0.0.2"
                                 << "127.0.0.3";
    QTest::newRow("web mode") << "quibeng" << true << "127.0.0.3"
                              << "127.0.0.2"
                              << "127.0.0.3";
    // The partner edition has one address of its own and uses it for both steps.
    QTest::newRow("partner edition") << "plinoth" << false << "127.0.0.3"
                                     << "127.0.0.4"
                                     << "127.0.0.4";
    // A name with "baduk" in it that cannot be resolved gives way to the fallback address, so both
    // steps end up at the same one.
    QTest::newRow("unresolved baduk name as second address")
        << "quibeng" << false << "badukback.example"
        << "127.0.0.2"
        << "127.0.0.2";
}

void TestLogin::reconnectLadder()
{
    QFETCH(QString, site);
    QFETCH(bool, web);
    QFETCH(QString, secondAddress);
    QFETCH(QString, first);
    QFETCH(QString, second);
    setEdition(m_state, site);
    writeUserIni(m_state.ProgramDir, closedPort());
    LoginClient client(m_state,
                       web ? QStringList{"quibbaduk://h|kim|QuibId|QuibPs|" + StoredGuest + "|"}
                           : QStringList());
    // Changes a copy and sets it back, which keeps the fallback address that LoginClient gave.
    DeploySettings deploy = client.session.deploySettings();
    deploy.PartnerAddress = QStringLiteral("127.0.0.4");
    deploy.SecondAddress = secondAddress;
    client.session.setDeploySettings(deploy);
    // Accepts the loopback addresses as they are and fails for names, so the test asks no name
    // server.
    client.session.setResolver([](const QString& name, QString& resolved) {
        if (!name.startsWith(QLatin1String("127.")))
            return false;
        resolved = name;
        return true;
    });
    client.session.StartLogin();
    if (!web)
        client.session.LoginPanelOk(QStringLiteral("kim"), QStringLiteral("guest"), false);
    QCOMPARE(client.comm.Address, QStringLiteral("127.0.0.1"));

    // First refusal: a retry to the fallback address in three seconds.
    QTRY_COMPARE(client.session.ReconnectState, 1);
    QVERIFY(client.tmLogIn1().isActive());
    // The interval is just read; the fake timer does not wait, and the test fires it itself.
    QCOMPARE(client.tmLogIn1().interval(), 3000);
    QCOMPARE(client.comm.Address, first);
    QCOMPARE(client.session.ServerAddress, first);
    QVERIFY(Effects().contains(box(3, 1, 1, MessageText2(11))));
    QVERIFY(!m_state.LoggedIn);
    QCOMPARE(client.host.closes, 0);

    Effects().clear();
    client.tmLogIn1().fire();
    QTRY_COMPARE(client.session.ReconnectState, 2);
    QCOMPARE(client.comm.Address, second);
    QVERIFY(Effects().contains(box(3, 1, 3, MessageText2(10))));
    QVERIFY(!m_state.LoggedIn);
    if (web) {
        // Web mode has no login panel to go back to: the program ends.
        QVERIFY(!client.tmLogIn1().isActive());
        QCOMPARE(client.host.closes, 1);
        QVERIFY(m_state.CloseWithoutAsking);
        return;
    }
    QVERIFY(client.tmLogIn1().isActive());
    QCOMPARE(client.host.closes, 0);

    Effects().clear();
    // The third refusal ends the retries. The state stays at 2, the login panel comes back and
    // tmLogIn is started for the next login.
    client.tmLogIn1().fire();
    QTRY_VERIFY(Effects().contains(box(3, 1, 3, MessageText2(9))));
    QCOMPARE(client.session.ReconnectState, 2);
    QVERIFY(Effects().contains(QStringLiteral("host.ShowLoginPanel 1")));
    QVERIFY(Effects().contains(QStringLiteral("community.HideMessengerWindows")));
    QVERIFY(Effects().contains(QStringLiteral("host.CloseAllRoomWindows 1")));
    QVERIFY(client.tmLogIn().isActive());
    QVERIFY(!m_state.LoggedIn);
    QCOMPARE(client.host.closes, 0);
}

void TestLogin::errorTextWithCause()
{
    writeUserIni(m_state.ProgramDir, closedPort());
    LoginClient client(m_state);
    client.session.StartLogin();
    Effects().clear();
    // Set to something other than zero, to show that the failure clears it.
    m_state.RoomInfo.Count = 2;
    // An error that brings its own text shows just that text and goes back to the login panel. It
    // does not enter the retries, so the state stays 0.
    client.session.HandleConnectionError(QStringLiteral("lost the line"));
    QCOMPARE(client.session.ReconnectState, 0);
    QCOMPARE(m_state.RoomInfo.Count, 0);
    QVERIFY(client.tmLogIn().isActive());
    // The filter keeps the recorded order, so this also fixes that the panel shows before the
    // message box.
    QCOMPARE(effectsStartingWith({"box", "host.ShowLoginPanel", "main.ShowScreenPanel"}),
             (QStringList{"host.ShowLoginPanel 1", box(3, 1, 3, "lost the line"),
                          "main.ShowScreenPanel 0"}));
    QCOMPARE(client.host.closes, 0);
}

void TestLogin::serverCloseEndsProgram()
{
    TestServer server;
    QVERIFY(server.listen());
    server.reply(0, 1, 0, 1, 1, "|OK|");
    writeUserIni(m_state.ProgramDir, server.port());
    LoginClient client(m_state);
    client.session.StartLogin();
    client.session.LoginPanelOk(QStringLiteral("kim"), QStringLiteral("pw"), false);
    // The second frame is the login, which goes out after the hello is answered, so the connection
    // was well in use before the server closes it.
    QVERIFY(server.waitForFrames(2));
    Effects().clear();
    server.lastConnection()->close();
    QTRY_COMPARE(client.host.closes, 1);
    QCOMPARE(effectsStartingWith({"box"}), QStringList{box(3, 1, 3, MessageText2(12))});
    QVERIFY(m_state.CloseWithoutAsking);
    QVERIFY(!m_state.LoggedIn);
    // A close by the server after the hello counts as an end and not as a refused connect, so no
    // retry is set up.
    QVERIFY(!client.tmLogIn1().isActive());
}

void TestLogin::disconnectByMember_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("asked, yes") << 1 << true << true;
    QTest::newRow("asked, no") << 1 << false << false;
    // Mode 2 goes on although the prepared answer is no, which shows that nobody is asked.
    QTest::newRow("at once") << 2 << false << true;
    // Mode 3 neither asks nor disconnects, even with a yes at hand.
    QTest::newRow("other mode") << 3 << true << false;
}

void TestLogin::disconnectByMember()
{
    QFETCH(int, mode);
    QFETCH(bool, answer);
    QFETCH(bool, goesOn);
    LoginClient client(m_state);
    client.services.dialogs.answers = {answer};
    m_state.LoggedIn = true;
    client.session.Disconnect(mode);
    QCOMPARE(Effects().contains(box(4, 2, 0, MessageText2(8))), mode == 1);
    // A disconnect that goes through starts the login timer, which leads back to a new login.
    QCOMPARE(client.tmLogIn().isActive(), goesOn);
    QCOMPARE(m_state.LoggedIn, !goesOn);
    QCOMPARE(Effects().contains(QStringLiteral("host.CloseAllRoomWindows 1")), goesOn);
}

// QtTest calls a _data slot before init(), so the edition left by the previous test would still be
// set while the rows are made.
void TestLogin::loginReplySteps_data()
{
    // The rows' texts are in the language of the edition they run on.
    setEdition(m_state, QStringLiteral("quibeng"));
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QByteArray>("userIni");
    QTest::addColumn<QStringList>("effects");
    QTest::addColumn<QString>("launch");

    // Eleven fields from the nickname on, the last two empty; what a row appends starts right
    // behind them.
    const QString head = QStringLiteral("|Nick|35|1|0|0|0||key|1|||");
    // The first place takes the version the server offers, the second the notice field.
    const QString entry = QStringLiteral("divezedi|%1|%2||upd.example|||folder|0|");
    const QString web = QStringLiteral("quibbaduk://h|guest|QuibId|QuibPs|") + StoredGuest + "|";
    // The stored password goes on the launcher's standard input, not its command line.
    const QString launcher = LauncherProgram(m_state.ProgramDir) +
                             " |1|3.66|upd.example|folder|quibeng|guest|| <" + StoredGuest;

    // Versions are compared character by character: 3.66 is older than 3.7 because 6 comes before
    // 7, though 66 is more than 7. In the next row 3.66 is newer than 3.651, though 66 is less
    // than 651.
    QTest::newRow("older as text: 3.66 against 3.7")
        << head + entry.arg("3.7", "") << web << QByteArray()
        << QStringList{box(3, 0, 3, MessageText(1361)), "host.CloseMainWindow"} << launcher;
    QTest::newRow("newer as text: 3.66 against 3.651")
        << head + entry.arg("3.651", "") << web << QByteArray() << QStringList() << QString();
    // The entry of the longer code comes first and contains the shorter one, and this row expects
    // its data to be used: version 9.9, host h and folder f.
    QTest::newRow("code inside another code")
        << head + QStringLiteral("divezedix|9.9|||h|||f|0|") + entry.arg("3.66", "") << web
        << QByteArray() << QStringList{box(3, 0, 3, MessageText(1361)), "host.CloseMainWindow"}
        << LauncherProgram(m_state.ProgramDir) + " |1|3.66|h|f|quibeng|guest|| <" + StoredGuest;
    // The notice window is made 30 wider and 55 higher than the page, so 400 by 300 becomes 430 by
    // 355.
    QTest::newRow("notice without mode")
        << head + entry.arg("3.66", "http://n.example/a,400,300") << web << QByteArray()
        << QStringList{"community.ShowNoticePage http://n.example/a,430,355,1"} << QString();
    // A notice of mode 1 is left out after a login string but shown after a login from the panel,
    // as the next row has it.
    QTest::newRow("notice mode 1 after a login string")
        << head + entry.arg("3.66", "1http://n.example/a,400,300") << web << QByteArray()
        << QStringList() << QString();
    QTest::newRow("notice mode 1 from the panel")
        << head + entry.arg("3.66", "1http://n.example/a,400,300") << QString() << QByteArray()
        << QStringList{"community.ShowNoticePage http://n.example/a,430,355,1"} << QString();
    // Mode 2 can be switched off by the member for a day. The date here equals the day set in
    // LoginClient, so the notice stays away.
    QTest::newRow("notice switched off today")
        << head + entry.arg("3.66", "2http://n.example/a,400,300") << web
        << QByteArray("[GONGJI]\r\nViewChk=No\r\nViewChkDate=2024-03-05\r\n") << QStringList()
        << QString();
    // Flag 2 is followed by 7, 12 and the room password; they turn up in the call as its first,
    // last and last but one argument.
    QTest::newRow("return to the game left running")
        << head + QStringLiteral("2|7|12|rpw|") + entry.arg("3.66", "") << web << QByteArray()
        << QStringList{box(3, 0, 2, MessageText2(7)), "game.CreateGameRoom 7,2,1,,,rpw,12"}
        << QString();
    // The notice comes before the return to the game, and its last argument is 0 here instead of
    // 1.
    QTest::newRow("return with a notice of mode 1")
        << head + QStringLiteral("2|7|12|rpw|") + entry.arg("3.66", "1http://n.example/,40,30")
        << QString() << QByteArray()
        << QStringList{"community.ShowNoticePage http://n.example/,70,85,0",
                       box(3, 0, 2, MessageText2(7)), "game.CreateGameRoom 7,2,1,,,rpw,12"}
        << QString();
    // The offered 9.9 belongs to another code, so neither an update nor a notice follows.
    QTest::newRow("no entry for the edition")
        << head + QStringLiteral("other|9.9|http://n/,1,1||h|||f|0|") << web << QByteArray()
        << QStringList() << QString();
    // The third field is the member type; 8 brings up the chat-ban menus.
    QTest::newRow("chat-ban operator")
        << QStringLiteral("|Nick|35|8|0|0|0||key|1|||") + entry.arg("3.66", "") << web
        << QByteArray() << QStringList{"lobby.ShowChatBanMenus"} << QString();
}

void TestLogin::loginReplySteps()
{
    QFETCH(QString, body);
    QFETCH(QString, argument);
    QFETCH(QByteArray, userIni);
    QFETCH(QStringList, effects);
    QFETCH(QString, launch);
    writeUserIni(m_state.ProgramDir, closedPort(), userIni);
    LoginClient client(m_state, argument.isEmpty() ? QStringList() : QStringList{argument});
    client.session.StartLogin();
    // Without a login string the member's id and password have to come from the panel.
    if (argument.isEmpty())
        client.session.LoginPanelOk(QStringLiteral("guest"), QStringLiteral("guest"), false);
    Effects().clear();
    // The reply is handed over directly, so no server has to send it.
    client.session.HandleLoginReply(body);
    // Just these kinds of effect are compared; a login records others as well, which are left out
    // here.
    QCOMPARE(effectsStartingWith({"box", "community.ShowNotice", "game.", "host.CloseMainWindow",
                                  "lobby.ShowChatBanMenus"}),
             effects);
    QCOMPARE(launches, launch.isEmpty() ? QStringList() : QStringList{launch});
    // The member counts as logged in even in the rows where the program closes for an update.
    QVERIFY(m_state.LoggedIn);
}

void TestLogin::returnFlagOnlyOnSites1To89_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<bool>("returns");
    // The return to a game depends on the site number alone; this edition returns without having a
    // product code.
    QTest::newRow("site 3, no product code") << "nermat" << true;
    QTest::newRow("site 92") << "admina" << false;
    QTest::newRow("site 0") << "nosuch" << false;
}

void TestLogin::returnFlagOnlyOnSites1To89()
{
    QFETCH(QString, site);
    QFETCH(bool, returns);
    setEdition(m_state, site);
    writeUserIni(m_state.ProgramDir, closedPort());
    LoginClient client(m_state);
    client.session.StartLogin();
    // An operator's id, because the admina row would refuse another one.
    client.session.LoginPanelOk(QStringLiteral("운영자1"), QStringLiteral("pw"), false);
    Effects().clear();
    client.session.HandleLoginReply(QStringLiteral("|Nick|35|1|0|0|0||key|1|||2|7|12|rpw|"));
    QCOMPARE(Effects().contains(QStringLiteral("game.CreateGameRoom 7,2,1,,,rpw,12")), returns);
    // Whether the flag is followed or passed over, the login completes and the keep-alive runs.
    QVERIFY(client.tmTotalUser().isActive());
    QCOMPARE(client.host.closes, 0);
}

void TestLogin::engineEditionOfAnotherClub()
{
    setEdition(m_state, QStringLiteral("quibai"));
    writeUserIni(m_state.ProgramDir, closedPort());
    LoginClient client(m_state);
    client.session.StartLogin();
    Effects().clear();
    // The sixth field is the club number. This edition refuses 145 and, further below, takes 146.
    client.session.HandleLoginReply(QStringLiteral("|Nick|35|1|0|0|145||key|1|||"));
    QCOMPARE(Effects(), (QStringList{"host.ShowLoginPanel 0",
                                     "host.ShowPlainMessage 인공지능 그룹의 아이디가 아닙니다..",
                                     "community.HideMessengerWindows", "host.CloseAllRoomWindows 1",
                                     "main.ShowScreenPanel 0"}));
    // The login timer runs again and the keep-alive does not, so the member can try another id.
    QVERIFY(client.tmLogIn().isActive());
    QVERIFY(!client.tmTotalUser().isActive());
    QVERIFY(!m_state.LoggedIn);

    Effects().clear();
    // The same session accepts a later reply, so the refusal left nothing behind that blocks it.
    client.session.HandleLoginReply(QStringLiteral("|Nick|35|1|0|0|146||key|1|||"));
    QVERIFY(client.tmTotalUser().isActive());
    QVERIFY(m_state.LoggedIn);
}

// The upload server's password is on no command line: the launcher reads it
// from its standard input, a file only the member can read, gone afterwards.
void TestLogin::uploadPasswordOnStandardInput()
{
    // The bar inside the password is the sign that parts the fields of the command line; on
    // standard input it needs no special care.
    m_state.FTPInfo = {"ftp.example", "up", "s3cret|x", "data"};
    QStringList arguments;
    QString input;
    QByteArray inputBytes;
    QFile::Permissions permissions;
    // This starter notes the permissions and content during the call, while the file is still
    // there.
    SetInputProgramStarter(
        [&](const QString& program, const QStringList& args, const QString& inputFile) {
            arguments = QStringList{program} + args;
            input = inputFile;
            QFile file(inputFile);
            permissions = file.permissions();
            if (file.open(QIODevice::ReadOnly))
                inputBytes = file.readAll();
            return true;
        });
    QVERIFY(StartUploadLauncher(m_state, "kim-240305101112.jpg", "kim-240305101112.txt"));
    // The starter is shared by all tests and the one above refers to variables of this test, so
    // the recording one is put back.
    recordLaunches();
    // The field between the user and the folder is empty: that is where the password would have
    // stood.
    QCOMPARE(arguments, (QStringList{LauncherProgram(m_state.ProgramDir),
                                     "|2|ftp.example|up||data|kim-240305101112.jpg|"
                                     "kim-240305101112.txt|"}));
    QVERIFY(!arguments.join(' ').contains("s3cret"));
    QCOMPARE(inputBytes, QByteArray("s3cret|x\n"));
    // Takes away the owner's read and write bits; a bit that is left over would let somebody else
    // at the file or make it executable.
    QCOMPARE(permissions &
                 ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
             QFile::Permissions());
    QVERIFY(!QFile::exists(input));
    m_state.FTPInfo = TFTPInfo();
}

void TestLogin::editionEntry_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // A field that does not start with a mode digit gives a single blank as its mode, not an empty
    // string.
    QTest::newRow("no mode") << "http://a/,400,300"
                             << " "
                             << "http://a/" << 400 << 300;
    QTest::newRow("mode 1") << "1http://a/,10,20"
                            << "1"
                            << "http://a/" << 10 << 20;
    QTest::newRow("mode 2") << "2http://a/,10,20"
                            << "2"
                            << "http://a/" << 10 << 20;
    QTest::newRow("no size") << "http://a/"
                             << " "
                             << "http://a/" << 0 << 0;
    // A size that is missing or no number becomes 0, while the mode and the address are still
    // read.
    QTest::newRow("not numbers") << "2http://a/,x,y"
                                 << "2"
                                 << "http://a/" << 0 << 0;
    QTest::newRow("empty") << ""
                           << " "
                           << "" << 0 << 0;
}

void TestLogin::editionEntry()
{
    QFETCH(QString, field);
    QFETCH(QString, mode);
    QFETCH(QString, address);
    QFETCH(int, width);
    QFETCH(int, height);
    const PageField p = SplitPageField(field);
    QCOMPARE(p.Mode, mode);
    QCOMPARE(p.Address, address);
    QCOMPARE(p.Width, width);
    QCOMPARE(p.Height, height);

    // The entry is found behind fields that do not belong to it, and its parts are taken by their
    // distance from the code. The similar quibaieng further on must not be mixed up with it.
    const EditionEntry e = ReadEditionEntry(
        "|n|1|x|quibai|3.1|" + field + "|exit|host|6|7|folder|9|quibaieng|3.2|", "quibai");
    QVERIFY(e.Found);
    QCOMPARE(e.LatestVersion, QStringLiteral("3.1"));
    QCOMPARE(e.NoticeField, field);
    QCOMPARE(e.ExitField, QStringLiteral("exit"));
    QCOMPARE(e.UpdateHost, QStringLiteral("host"));
    QCOMPARE(e.UpdateFolder, QStringLiteral("folder"));
    // An empty code must find nothing, although a plain text search for it would match at once.
    QVERIFY(!ReadEditionEntry("|n|1|quibai|3.1|", QString()).Found);
}

void TestLogin::serverAddress_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<QString>("host");
    QTest::newRow("resolves") << "quibeng" << QByteArray("game.example") << "10.1.2.3";
    // An unresolved name with "baduk" in it is replaced by the fallback address; other unresolved
    // names are kept as they are, as the next row shows.
    QTest::newRow("unresolved baduk name")
        << "quibeng" << QByteArray("badukgame.example") << "127.0.0.2";
    QTest::newRow("other unresolved name")
        << "quibeng" << QByteArray("nowhere.example") << "nowhere.example";
    // With no address in the INI file, the partner edition takes the one from the deploy settings.
    QTest::newRow("partner default") << "plinoth" << QByteArray() << "partner.example";
}

void TestLogin::serverAddress()
{
    QFETCH(QString, site);
    QFETCH(QByteArray, address);
    QFETCH(QString, host);
    setEdition(m_state, site);
    {
        // Written by hand instead of with writeUserIni, so that there is no Port line and the
        // default 9999 is used.
        QFile f(MemberSettings::UserIniPath(m_state.ProgramDir));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        if (!address.isEmpty())
            f.write("[USER]\r\nAddress=" + address + "\r\n");
    }
    LoginClient client(m_state);
    DeploySettings deploy = client.session.deploySettings();
    deploy.PartnerAddress = QStringLiteral("partner.example");
    client.session.setDeploySettings(deploy);
    // Knows a single name and fails for all others, so the outcome does not depend on the network.
    client.session.setResolver([](const QString& name, QString& resolved) {
        if (name != QLatin1String("game.example"))
            return false;
        resolved = QStringLiteral("10.1.2.3");
        return true;
    });
    client.session.StartLogin();
    QCOMPARE(client.session.ServerHost, host);
    QCOMPARE(client.session.ServerAddress, host);
    QCOMPARE(client.session.ServerPort, QStringLiteral("9999"));
}

void TestLogin::unansweredLogin_data()
{
    QTest::addColumn<bool>("helloAnswered");
    QTest::addColumn<int>("loginStatus"); // 0: the login is never answered
    QTest::addColumn<bool>("ladder");
    QTest::newRow("hello never answered") << false << 0 << true;
    QTest::newRow("login never answered") << true << 0 << true;
    QTest::newRow("login refused") << true << 2 << false;
    QTest::newRow("login accepted") << true << 1 << false;
}

void TestLogin::unansweredLogin()
{
    QFETCH(bool, helloAnswered);
    QFETCH(int, loginStatus);
    QFETCH(bool, ladder);
    // The offsets are those of the long reply in webLoginEndToEnd, but a 0 closes it in place of
    // the edition entries.
    const QByteArray accepted = "|Stone|35|1|4|2|17|f7|key|1|f10|f11|0|";
    TestServer server;
    QVERIFY(server.listen());
    // A request without a prepared reply stays unanswered, which is how the silent rows are made.
    if (helloAnswered)
        server.reply(0, 1, 0, 1, 1, "|OK|");
    // Status 1 accepts the login; with 2 the body carries an error number and its text.
    if (loginStatus != 0)
        server.reply(1, 1, 1, 1, loginStatus, loginStatus == 1 ? accepted : "|203|no id|");
    writeUserIni(m_state.ProgramDir, server.port());
    LoginClient client(m_state);
    DeploySettings deploy = client.session.deploySettings();
    deploy.FallbackAddress = QStringLiteral("127.0.0.1"); // the retry reaches the same server
    client.session.setDeploySettings(deploy);
    // The time-out of the transport, shortened so the test doesn't wait 30 seconds.
    client.comm.setTimeOutMs(300);
    client.session.StartLogin();
    client.session.LoginPanelOk(QStringLiteral("kim"), QStringLiteral("pw"), false);
    // The login is sent after the hello is answered, so a silent server gets to see one frame.
    QVERIFY(server.waitForFrames(helloAnswered ? 2 : 1));

    if (!ladder) {
        if (loginStatus == 1)
            QTRY_VERIFY(m_state.LoggedIn);
        else
            QTRY_VERIFY(!effectsStartingWith({"box 4/1/0,0/3s:(203)"}).isEmpty());
        // A refusal is an answer too: the wait ends, the connection stays open and no retry
        // begins.
        QVERIFY(!client.comm.AwaitingAnswer());
        QVERIFY(client.comm.Connected());
        QCOMPARE(client.session.ReconnectState, 0);
        QVERIFY(!client.tmLogIn1().isActive());
        return;
    }
    // No answer within the time-out: the connection fails as a refused one.
    QVERIFY(client.comm.AwaitingAnswer());
    QTRY_COMPARE(client.session.ReconnectState, 1);
    QVERIFY(!client.comm.Connected());
    QVERIFY(Effects().contains(box(3, 1, 1, MessageText2(11))));
    QVERIFY(client.tmLogIn1().isActive());
    QVERIFY(!m_state.LoggedIn);
    // Seen from the server's side, the client has really closed the first connection before it
    // tries again.
    QTRY_VERIFY(!server.connections().first()->isOpen());

    // The retry finds a server that answers, and the member is logged in.
    server.reply(0, 1, 0, 1, 1, "|OK|");
    // Both answers are in place before the timer fires, so the retry runs the whole way from hello
    // to login.
    server.reply(1, 1, 1, 1, 1, accepted);
    client.tmLogIn1().fire();
    QTRY_VERIFY(m_state.LoggedIn);
    QCOMPARE(m_state.MyInfo.NickName, QStringLiteral("Stone"));
    QVERIFY(!client.comm.AwaitingAnswer());
    // A login that succeeds on the retry leaves the state at 1; it is not set back to 0.
    QCOMPARE(client.session.ReconnectState, 1);
}

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
