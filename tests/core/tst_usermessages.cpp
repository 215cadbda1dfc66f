/*
 * Tests how one-to-one messages are handled, both when they come in as a (1,14) frame and when the
 * client itself calls the dispatcher or the voice chat functions. A row carries closures: its
 * setup changes the fakes and the shared state, then the frame is delivered or the call is made,
 * and the recorded effects followed by the sent frames are compared. The first character of a
 * message text picks its kind, and for kind 6 a second one picks the voice step. Which voice steps
 * are obeyed depends on m_state.VoiceState: connected, partner and requestedPartner. The voice
 * library, the program starter and the sound player are replaced in init by ones that record, so
 * no row starts a program or plays a sound.
 */
#include "../KindWindow.h"
#include "../TestClientState.h"
#include "Catalogue.h"
#include "MemberTestRun.h"
#include "Sites.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/VoiceChat.h"
#include "net/FrameWriter.h"
#include "records/RoomTable.h"
#include "session/TMyInfo.h"
#include "system/Sounds.h"
#include "system/SystemHelpers.h"
#include "windows/MainToolbar.h"
#include "windows/TfrmMain.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using Setup = std::function<void(FakeServices&)>;
// Needed before a std::function can be a column type of a test table and be fetched again.
Q_DECLARE_METATYPE(Setup)
using Call = std::function<void()>;
Q_DECLARE_METATYPE(Call)

namespace {

// A (1,14) from a member: his id, second id and key around the text.
QByteArray From(const QString& id, const QString& text)
{
    // From("lee", "1hello") gives |lee|Nlee||1hello|5|mark|x|klee|||. The name and the key are
    // made from the id, so they match the constant Lee, and mark comes back in the expected chat
    // lines. The body is encoded, since it is delivered as it is.
    return Codec::Encode(QStringLiteral("|%1|N%1||%2|5|mark|x|k%1|||").arg(id, text));
}

QString Notice3(const QString& text)
{
    return QStringLiteral("box 3/1/0,0/3s:") + text;
}

QString NoButton3(int text2)
{
    // Takes a text number where Notice3 takes a finished text, and has a 0 where that one has a 1.
    // The two are different boxes to the comparison even with the same text.
    return QStringLiteral("box 3/0/0,0/3s:") + MessageText2(text2);
}

// The voice dialog as the fake records it: the partner, three texts from
// first on (with the partner's shown name as their argument), the buttons and the timer.
QString Box(const QString& partner, int first, const QString& buttons, int ms,
            const QString& shown = QString())
{
    // A step owns three consecutive texts: 1364 stands for 1364, 1365 and 1366, and the next step
    // starts at 1367. Without a shown name the argument is empty.
    const QStringList lines{MessageText(first, {shown}), MessageText(first + 1, {shown}),
                            MessageText(first + 2, {shown})};
    return QStringLiteral("voice box %1 [%2] %3 %4 %5ms")
        .arg(MessageText(1305), partner, lines.join(QLatin1Char('/')), buttons)
        .arg(ms);
}

// Id, shown name and key, the form that VoiceTriple::Parse reads. It has to agree with what
// From("lee", ...) produces, because a step is ignored when its id is not the sender's.
const QString Lee = "lee,Nlee,klee";
// The test member's own triple, made of the id, nickname and display key that init sets. It is the
// tail of each voice message the client sends.
const QString Own = "kim,Kim,own";
// One letter for each button of the voice dialog with its state behind it; a minus is a hidden
// button.
const QString AllHidden = "Y-N-C-D-X-";
const QString Ended = "voice.DVQuit";

} // namespace

// The dispatcher, the connection and the voice library live through all rows. init resets what a
// row may have changed, and cleanup takes the hooks out again.
class TestUserMessages : public QObject
{
    Q_OBJECT
    TestClientState m_state;
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void incoming_data();
    void incoming();
    void localCalls_data();
    void localCalls();
    void voiceLibraryNotices();
    void closeEndsTheVoiceChat();

private:
    TestServer m_server;
    TComm m_comm;
    Dispatcher m_dispatcher{m_state};
    ScriptedVoice m_voice;
    // The say window a row's setup has shown, until the next row.
    std::unique_ptr<KindWindow> m_sayWindow;
    // Kept as a member because the setup closure returns before the frame is delivered; a local
    // window would be gone by then.
    std::unique_ptr<RecordingWindow> m_negotiation;
};

void TestUserMessages::initTestCase()
{
    QVERIFY(m_server.listen());
    // Bound before the client connects, so the dispatcher is in place for the first frame.
    m_dispatcher.Bind(&m_comm);
    QVERIFY(m_server.connectClient(m_comm));
    // Set once for all rows. It shows up as an effect when a restricted member is stopped.
    MainFrameWriter().setMembersOnlyHandler([] { Record("members only"); });
}

void TestUserMessages::init()
{
    // The windows of the previous row go first. A say window left over would make the next row
    // take the path for a shown window.
    m_sayWindow.reset();
    m_negotiation.reset();
    m_state.Fresh();
    // These three values make up Own, so changing one of them changes each expected voice reply.
    m_state.MyInfo.UserId = "kim";
    m_state.MyInfo.NickName = "Kim";
    m_state.MyInfo.DisplayKey = "own";
    m_state.MyInfo.AcceptVoice = true;
    SiteName = "quibbaduk";
    // The values with which everything works. A failing row changes one of them, and as m_voice is
    // shared, the change would otherwise reach later rows.
    m_voice.version = VoiceLibrary::RequiredVersion;
    m_voice.audioReady = 1;
    m_voice.hostResult = 0;
    m_voice.joinResult = 0;
    SetVoiceLibrary(&m_voice);
    // Keeps just the file name, so the folder the program is looked for in does not matter.
    // Returning true reports a successful start.
    SetProgramStarter([](const QString& program, const QStringList&) {
        Record("start " + QFileInfo(program).fileName());
        return true;
    });
    Sounds::SetPlayer([](const QString& name) { Record("sound " + name); });
    // Comes after the hooks are set, and the frames of the previous row are dropped along with its
    // effects.
    Effects().clear();
    m_server.clearFrames();
}

void TestUserMessages::cleanup()
{
    // The hook holds a plain pointer to a member of this object, so it must not stay set after the
    // last row.
    SetVoiceLibrary(nullptr);
    Sounds::SetPlayer(nullptr);
}

void TestUserMessages::incoming_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("effects");

    const QString ko = "quibbaduk";
    const Setup none = [](FakeServices&) {};
    // Captures this and stores the window in the member, so that it is still shown when the frame
    // arrives. The closures run later, in incoming().
    const Setup shown = [this](FakeServices&) {
        m_sayWindow = std::make_unique<KindWindow>(WindowKind::SayWindow);
    };
    const Setup negotiating = [this](FakeServices&) {
        m_negotiation = std::make_unique<RecordingWindow>("N");
        Windows().SetKind(m_negotiation.get(), WindowKind::Negotiation);
    };
    const Setup connectedToLee = [](FakeServices& f) {
        f.state.VoiceState.connected = true;
        f.state.VoiceState.partner = VoiceTriple::Parse(Lee);
    };
    const Setup voiceOff = [](FakeServices& f) { f.state.MyInfo.AcceptVoice = false; };
    // The state after an offer has gone out: the partner is asked but not connected. Only then may
    // a join message from him be followed.
    const Setup offeredToLee = [](FakeServices& f) { f.state.VoiceState.requestedPartner = "lee"; };

    // Kind 1 is a chat line. The digit is taken off, the window is placed and shown before the
    // line is added, and the text goes through with its angle brackets unchanged.
    QTest::newRow("line opens the hidden window")
        << ko << none << From("lee", "1hello <b>")
        << QStringList{"community.PlaceSayWindow", "community.ShowSayWindow",
                       "community.AddSayChatLine Nlee,mark,hello <b>"};
    QTest::newRow("line to the shown window")
        << ko << shown << From("lee", "1hello")
        << QStringList{"community.AddSayChatLine Nlee,mark,hello"};
    // The program starts between showing the window and adding the line, and the list fixes this
    // order.
    QTest::newRow("line on site 5 starts the alert")
        << "grosteval" << none << From("lee", "1hello")
        << QStringList{"community.PlaceSayWindow", "community.ShowSayWindow", "start Zuzu",
                       "community.AddSayChatLine Nlee,mark,hello"};
    // The alarm belongs to opening the window. The next row has the window shown already and
    // expects no sound.
    QTest::newRow("line on an operator edition sounds the alarm")
        << "admina" << none << From("lee", "1hello")
        << QStringList{"community.PlaceSayWindow", "community.ShowSayWindow", "sound wavalarm",
                       "community.AddSayChatLine Nlee,mark,hello"};
    QTest::newRow("line to the shown window on an operator edition")
        << "adminu" << shown << From("lee", "1hello")
        << QStringList{"community.AddSayChatLine Nlee,mark,hello"};
    // "Lee" on the list does not stop "lee": upper and lower case count as different.
    QTest::newRow("blacklist is compared exactly")
        << ko << Setup([](FakeServices& f) { f.community.blacklist << "Lee"; })
        << From("lee", "1hi")
        << QStringList{"community.PlaceSayWindow", "community.ShowSayWindow",
                       "community.AddSayChatLine Nlee,mark,hi"};
    // The second entry of the list matches, so the search does not end at the first. The sender
    // gets a refusal, and no window opens for him.
    QTest::newRow("blacklisted sender is refused") << ko << Setup([](FakeServices& f) {
        f.community.blacklist << "x"
                              << "lee";
    }) << From("lee", "1hi") << QStringList{"sent 1/46:|lee|1|"};
    // The members-only handler runs instead of the window, and the line is not shown.
    QTest::newRow("restricted member on site 11")
        << "quibjapan" << Setup([](FakeServices& f) { f.state.MyInfo.MemberType = 3; })
        << From("lee", "1hi") << QStringList{"members only"};
    // Kind 2 goes to the open negotiation window without its digit. The next row has no such
    // window and drops the line silently.
    QTest::newRow("negotiation chat line")
        << ko << negotiating << From("lee", "2shall we") << QStringList{"N<-14/0:shall we"};
    QTest::newRow("negotiation chat line without a window")
        << ko << none << From("lee", "2shall we") << QStringList{};
    // Kind 3 carries a text number: in "322" the first 3 is the kind and 22 the number. "3x" in
    // the next row is no number and shows nothing.
    QTest::newRow("text number") << ko << none << From("lee", "322")
                                 << QStringList{Notice3(MessageText2(22))};
    QTest::newRow("text number that is none") << ko << none << From("lee", "3x") << QStringList{};
    // Kinds 4 and m are meant for the client's own calls. localCalls_data uses both with success;
    // coming from another member they must have no effect.
    QTest::newRow("own line from the wire is ignored")
        << ko << none << From("lee", "4I resign") << QStringList{};
    QTest::newRow("operator greeting from the wire is ignored")
        << ko << none << From("lee", "mHello") << QStringList{};
    // Kind 9 carries a triple, and its middle part, the shown name, goes into the text. The match
    // message is closed before the notice appears.
    QTest::newRow("already playing")
        << ko << none << From("lee", "9" + Lee)
        << QStringList{"game.CloseMatchMessage", Notice3(MessageText(1363, {"Nlee"}))};
    QTest::newRow("unknown kind") << ko << none << From("lee", "xyz") << QStringList{};

    // Voice steps.
    QTest::newRow("offer being prepared") << ko << none << From("lee", "60" + Lee)
                                          << QStringList{Box(Lee, 1364, "Y-N-C-D-X.", 0, "Nlee")};
    // Being connected does not turn the offer away when it comes from the present partner; the box
    // is the same as in the idle case.
    QTest::newRow("offer from the partner while connected")
        << ko << connectedToLee << From("lee", "60" + Lee)
        << QStringList{Box(Lee, 1364, "Y-N-C-D-X.", 0, "Nlee")};
    // Anyone else gets step 8 with the own triple and no box is shown here. The row called busy
    // shows what step 8 does on the receiving side.
    QTest::newRow("offer from a third member while connected")
        << ko << connectedToLee << From("park", "60park,Np,kp")
        << QStringList{"sent 1/13:|park|68" + Own + "|"};
    // Step 1 is the one that waits for an answer, so Y and N are on and the timer is 0.
    QTest::newRow("request") << ko << none << From("lee", "61" + Lee)
                             << QStringList{Box(Lee, 1367, "Y+N+C-D-X.", 0, "Nlee")};
    // The answer goes out without asking the user, so no box is expected.
    QTest::newRow("request with voice chat off") << ko << voiceOff << From("lee", "61" + Lee)
                                                 << QStringList{"sent 1/13:|lee|6d" + Own + "|"};
    // The own side is ended first, then the user sees why, and the other member gets step e.
    QTest::newRow("request with the audio check failing")
        << ko << Setup([this](FakeServices&) { m_voice.audioReady = 0; }) << From("lee", "61" + Lee)
        << QStringList{Ended, "lobby.SetVoiceMenus 0", Box(Lee, 1406, AllHidden, 4000, "Nlee"),
                       "sent 1/13:|lee|6e" + Own + "|"};
    // One notice more than in the row before, because the version is tested first. The failure
    // then takes the same path.
    QTest::newRow("request without the audio platform")
        << ko << Setup([this](FakeServices&) { m_voice.version = 0x700; })
        << From("lee", "61" + Lee)
        << QStringList{NoButton3(5), Ended, "lobby.SetVoiceMenus 0",
                       Box(Lee, 1406, AllHidden, 4000, "Nlee"), "sent 1/13:|lee|6e" + Own + "|"};
    // Step a makes the client host. It counts only as the client's own call, so another member
    // cannot make it start hosting.
    QTest::newRow("hosting asked from the wire is ignored")
        << ko << none << From("lee", "6a" + Lee) << QStringList{};
    // The triple names park while the frame came from lee. The two ids have to agree before a step
    // is looked at.
    QTest::newRow("step in the name of another member is ignored")
        << ko << none << From("lee", "61park,Np,kp") << QStringList{};
    // Step 2 shows the box but does not end the connection; step b further down does that.
    QTest::newRow("partner ends") << ko << connectedToLee << From("lee", "62" + Lee)
                                  << QStringList{Box(Lee, 1370, "Y-N-C-D-X.", 0, "Nlee")};
    QTest::newRow("refused") << ko << none << From("lee", "63" + Lee)
                             << QStringList{Box(Lee, 1373, AllHidden, 3000, "Nlee")};
    QTest::newRow("connecting") << ko << none << From("lee", "64" + Lee)
                                << QStringList{Box(Lee, 1376, AllHidden, 3000)};
    // The voice chat is closed down and the menus are switched back before the box. The texts of
    // this step take no name, hence no last argument.
    QTest::newRow("connecting failed")
        << ko << connectedToLee << From("lee", "67" + Lee)
        << QStringList{Ended, "lobby.SetVoiceMenus 0", Box(Lee, 1382, AllHidden, 3000)};
    QTest::newRow("busy") << ko << none << From("lee", "68" + Lee)
                          << QStringList{Box(Lee, 1385, AllHidden, 3000, "Nlee")};
    QTest::newRow("ended by the partner")
        << ko << connectedToLee << From("lee", "6b" + Lee)
        << QStringList{Ended, "lobby.SetVoiceMenus 0", Box(Lee, 1394, AllHidden, 3000)};
    QTest::newRow("full members only")
        << ko << none << From("lee", "6c" + Lee)
        << QStringList{Ended, "lobby.SetVoiceMenus 0", Box(Lee, 1397, AllHidden, 2000, "Nlee")};
    QTest::newRow("partner does not take voice chats")
        << ko << none << From("lee", "6d" + Lee)
        << QStringList{Ended, "lobby.SetVoiceMenus 0", Box(Lee, 1400, AllHidden, 2000, "Nlee")};
    QTest::newRow("partner's audio not ready")
        << ko << none << From("lee", "6e" + Lee)
        << QStringList{Ended, "lobby.SetVoiceMenus 0", Box(Lee, 1403, AllHidden, 4000, "Nlee")};
    // The box still appears with its title and partner, but the lines are kept and the timer is 0.
    QTest::newRow("unknown step changes no line")
        << ko << none << From("lee", "6z" + Lee)
        << QStringList{"voice box " + MessageText(1305) + " [" + Lee + "] (kept) Y.N.C.D.X. 0ms"};

    // Joining the host.
    QTest::newRow("join from a member who was not asked")
        << ko << none << From("lee", "710.0.0.1;" + Lee) << QStringList{};
    // The triple names the member who was asked, but the frame came from park, so it is not
    // followed.
    QTest::newRow("join in the name of the asked member")
        << ko << offeredToLee << From("park", "710.0.0.1;" + Lee) << QStringList{};
    // Kind 7 carries the host up to the semicolon and then the triple. The library joins under the
    // own id, and after that the menus change to connected.
    QTest::newRow("join") << ko << offeredToLee << From("lee", "710.0.0.1;" + Lee)
                          << QStringList{"voice.DVJoin kim 10.0.0.1", "lobby.SetVoiceMenus 1",
                                         Box(Lee, 1391, AllHidden, 3000)};
    // The host is dotted IPv4 text only: nothing is looked up or joined otherwise.
    for (const char* host : {"localhost", "voice.example.com", "127.1", "10.0.0.256", "10.0.0.1.5",
                             " 10.0.0.1", "10.0.0.1:80", "", "::1"})
        QTest::addRow("join naming \"%s\"", host)
            << ko << offeredToLee << From("lee", "7" + QString::fromLatin1(host) + ";" + Lee)
            << QStringList{};
    // Any result but the usual 0 has to be told to the partner, here -5 by step 7. The menus stay
    // as they are, since no connection came about.
    QTest::newRow("join failing") << ko << Setup([this](FakeServices&) {
        m_state.VoiceState.requestedPartner = "lee";
        m_voice.joinResult = -5;
    }) << From("lee", "710.0.0.1;" + Lee)
                                  << QStringList{"voice.DVJoin kim 10.0.0.1",
                                                 Box(Lee, 1388, AllHidden, 3000),
                                                 "sent 1/13:|lee|67" + Own + "|"};
}

// A (1,14) by its kind character and, for voice steps, by the voice state.
void TestUserMessages::incoming()
{
    QFETCH(QString, site);
    QFETCH(Setup, setup);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, effects);
    FakeServices fakes{m_state};
    // The site and the setup come before the delivery, because the handler reads both while the
    // frame is processed.
    SiteName = site;
    setup(fakes);
    QVERIFY(::Deliver(m_server, m_comm, 1, 14, body));
    // Effects come first and frames are appended, whatever their real order. That is why the sent
    // entries stand last in the lists; a row cannot tell whether a frame left before or after a
    // box.
    QCOMPARE(Effects() + SentSince(m_server), effects);
}

void TestUserMessages::localCalls_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<Call>("call");
    QTest::addColumn<QStringList>("effects");
    QTest::addColumn<QString>("state"); // connected, partner, requested partner afterwards

    // In the last column "0 ,, " means not connected, an empty triple with its two commas and no
    // requested partner. "1 lee,Nlee,klee park" means connected to lee while park has been asked.
    const Setup none = [](FakeServices&) {};
    const Setup connectedToLee = [](FakeServices& f) {
        f.state.VoiceState.connected = true;
        f.state.VoiceState.partner = VoiceTriple::Parse(Lee);
    };
    // The closing true marks a call of the client itself, which is what lets kinds 4 and m and
    // step a through. The strings are captured by value, because the call runs after this function
    // has returned.
    auto handle = [this](const QString& id, const QString& text, const QString& body = QString()) {
        return Call(
            [=, this] { Dispatcher::HandleUserMessage(m_state, id, QString(), text, body, true); });
    };

    // Kind 1 with a single blank as text opens the window. Name and mark come out as "lee" and
    // nothing, since the body is empty here.
    QTest::newRow("open the window with a partner")
        << none << handle("lee", "1 ")
        << QStringList{"community.PlaceSayWindow", "community.ShowSayWindow",
                       "community.AddSayChatLine lee,, "}
        << "0 ,, ";
    // The window is placed but not shown, and the notice takes the place of the line.
    QTest::newRow("open the window during a match game")
        << Setup([](FakeServices& f) { f.state.MatchGameFlag = 1; }) << handle("", "1 ")
        << QStringList{"community.PlaceSayWindow", Notice3(MessageText2(131))} << "0 ,, ";
    // Kind 4 shows the line as the own one and sends it on as kind 1, so the partner handles it
    // like an ordinary chat line.
    QTest::newRow("own line") << none << handle("lee", "4see you")
                              << QStringList{"community.PlaceSayWindow", "community.ShowSayWindow",
                                             "community.AddOwnSayLine kim,see you",
                                             "sent 1/13:|lee|1see you|"}
                              << "0 ,, ";
    // The body supplies the fields that a frame would have had. The greeting is shown with *master
    // as its mark and is sent to the name passed as the id.
    QTest::newRow("operator greeting")
        << none << handle("Nlee", "mHello! May I help you?", "|lee|Nlee||||||klee|||||")
        << QStringList{"community.PlaceSayWindow", "community.ShowSayWindow",
                       "community.AddSayChatLine Nlee,*master,Hello! May I help you?",
                       "sent 1/13:|Nlee|1Hello! May I help you?|"}
        << "0 ,, ";
    // Two frames follow: step 4, which makes the partner show the connecting box, then kind 7 with
    // the local address, which makes him join. The order matters to him, and the state is
    // connected to lee afterwards.
    QTest::newRow("accepting hosts the voice chat")
        << none << handle("lee", "6a" + Lee)
        << QStringList{"voice.DVHost kim", "lobby.SetVoiceMenus 1", Box(Lee, 1391, AllHidden, 3000),
                       "sent 1/13:|lee|64" + Own + "|",
                       "sent 1/13:|lee|7" + GetLocalAddress() + ";" + Own + "|"}
        << "1 " + Lee + " ";
    // No address is sent and the menus stay unchanged. The partner hears of it through step 7, and
    // the state is idle again.
    QTest::newRow("hosting fails")
        << Setup([this](FakeServices&) { m_voice.hostResult = -1; }) << handle("lee", "6a" + Lee)
        << QStringList{"voice.DVHost kim", Box(Lee, 1388, AllHidden, 3000),
                       "sent 1/13:|lee|67" + Own + "|"}
        << "0 ,, ";
    // Called without an id or a triple, so the box shows an empty partner. The partner is cleared
    // from the state, but this call does not send a frame.
    QTest::newRow("ending the own side")
        << connectedToLee << handle("", "6b")
        << QStringList{Ended, "lobby.SetVoiceMenus 0",
                       "voice box " + MessageText(1305) + " [,,] " + MessageText(1394) + "/" +
                           MessageText(1395) + "/" + MessageText(1396) + " " + AllHidden +
                           " 3000ms"}
        << "0 ,, ";
    // The offer stores lee as the requested partner, which is what allows his join message to be
    // followed later.
    QTest::newRow("offer while idle")
        << none << Call([this] { VoiceChat::OfferVoiceChat(m_state, "lee", "Nlee", "klee"); })
        << QStringList{Box(Lee, 1306, "Y-N-C+D-X.", 0, "Nlee"), "sent 1/13:|lee|60" + Own + "|"}
        << "0 ,, lee";
    // The running voice chat is untouched: lee stays the partner while park is only asked. Other
    // texts and another button belong to this case.
    QTest::newRow("offer while connected")
        << connectedToLee
        << Call([this] { VoiceChat::OfferVoiceChat(m_state, "park", "Np", "kp"); })
        << QStringList{Box("park,Np,kp", 1309, "Y-N-C-D+X.", 0), "sent 1/13:|park|60" + Own + "|"}
        << "1 " + Lee + " park";
    // The check comes before anything is stored or sent, so no requested partner is left behind.
    QTest::newRow("offer with the audio check failing")
        << Setup([this](FakeServices&) { m_voice.audioReady = 0; })
        << Call([this] { VoiceChat::OfferVoiceChat(m_state, "lee", "Nlee", "klee"); })
        << QStringList{NoButton3(6)} << "0 ,, ";
    // 0x7ff does not meet the required version. Two notices appear, because the failed platform
    // test also makes the audio check fail.
    QTest::newRow("offer without the audio platform")
        << Setup([this](FakeServices&) { m_voice.version = 0x7ff; })
        << Call([this] { VoiceChat::OfferVoiceChat(m_state, "lee", "Nlee", "klee"); })
        << QStringList{NoButton3(5), NoButton3(6)} << "0 ,, ";
    // An empty id ends the call before the box.
    QTest::newRow("offer to no one")
        << none << Call([this] { VoiceChat::OfferVoiceChat(m_state, "", "", ""); }) << QStringList{}
        << "0 ,, ";
    // A failed QVERIFY leaves just the lambda, but the row still counts as failed.
    QTest::newRow("audio test") << none << Call([] { QVERIFY(VoiceChat::TestVoiceAudio()); })
                                << QStringList{"voice.DVTestAudioSetup"} << "0 ,, ";
    // The function returns true here too; the notice is the only sign that no test was run.
    QTest::newRow("audio test without the platform")
        << Setup([this](FakeServices&) { m_voice.version = 0; })
        << Call([] { QVERIFY(VoiceChat::TestVoiceAudio()); }) << QStringList{NoButton3(5)}
        << "0 ,, ";
    // The editor gives back the receiver as typed, and the blank behind the id goes into the frame
    // unchanged.
    QTest::newRow("memo") << Setup([](FakeServices& f) {
        f.community.memo = {{"lee ", "hi"}};
    }) << Call([this] { Dispatcher::WriteMemo(m_state, "lee"); })
                          << QStringList{"community.RunMemoEditor lee", "sent 1/5:|lee |hi|"}
                          << "0 ,, ";
    // The fake has no memo prepared, which means the editor was closed without one, so nothing is
    // sent.
    QTest::newRow("memo cancelled")
        << none << Call([this] { Dispatcher::WriteMemo(m_state, "lee"); })
        << QStringList{"community.RunMemoEditor lee"} << "0 ,, ";
    // The editor is not even opened, in contrast to the cancelled memo.
    QTest::newRow("memo during a match game")
        << Setup([](FakeServices& f) { f.state.MatchGameFlag = 1; })
        << Call([this] { Dispatcher::WriteMemo(m_state, "lee"); })
        << QStringList{Notice3(MessageText2(132))} << "0 ,, ";
}

// The client's own calls: the one-to-one window, voice steps, offers and memos.
void TestUserMessages::localCalls()
{
    QFETCH(Setup, setup);
    QFETCH(Call, call);
    QFETCH(QStringList, effects);
    QFETCH(QString, state);
    FakeServices fakes{m_state};
    setup(fakes);
    call();
    QCOMPARE(Effects() + SentSince(m_server), effects);
    // Checks what the call has left in the voice state. Equal effects would not show a partner
    // that stayed behind, and later steps depend on these fields.
    QCOMPARE(QStringLiteral("%1 %2 %3")
                 .arg(m_state.VoiceState.connected)
                 .arg(m_state.VoiceState.partner.Text(), m_state.VoiceState.requestedPartner),
             state);
}

// The library's end notice returns to idle even when nothing was connected;
// its level notices move the lobby's gauges.
void TestUserMessages::voiceLibraryNotices()
{
    FakeServices fakes{m_state};
    // Connects the library's signals and initialises it. That leaves its own entry, which is
    // checked and then cleared from the list.
    VoiceChat::Start(m_state);
    QCOMPARE(Effects(), QStringList{"voice.DVInit"});
    Effects().clear();
    // The handlers run inside the emit, so the results can be compared right after it without
    // waiting.
    emit m_voice.VoiceEnded();
    emit m_voice.SpeakerLevel(40);
    emit m_voice.MicLevel(7);
    QCOMPARE(Effects(), (QStringList{Ended, "lobby.SetVoiceMenus 0", "lobby.SetSpeakerLevel 40",
                                     "lobby.SetMicLevel 7"}));
    // The first pass had nothing to clear. This one starts connected and shows that the flag and
    // the partner are both reset.
    m_state.VoiceState.connected = true;
    m_state.VoiceState.partner = VoiceTriple::Parse(Lee);
    emit m_voice.VoiceEnded();
    QVERIFY(!m_state.VoiceState.connected);
    QVERIFY(m_state.VoiceState.partner.id.isEmpty());
}

// Closing the client during a voice chat tells the partner before the
// connection goes.
void TestUserMessages::closeEndsTheVoiceChat()
{
    QTemporaryDir dir;
    FakeServices fakes{m_state};
    // The main window has a transport of its own, so it gets its own server and leaves the
    // connection of the other rows alone.
    TestServer server;
    QVERIFY(server.listen());
    {
        TfrmMain main(m_state);
        m_state.ProgramDir = dir.path() + QLatin1Char('/');
        QVERIFY(server.connectClient(*main.ComMain()));
        // Set again once the main window exists, because the body compared at the end is built
        // from exactly these values.
        m_state.MyInfo.UserId = "kim";
        m_state.MyInfo.NickName = "Kim";
        m_state.MyInfo.DisplayKey = "own";
        // Hosting switches the messenger menu's voice items to connected
        // (shown, as on the editions that have them).
        for (const char* item : {"pmnuSVoice", "pmnuSVoice1"})
            main.pnlToolBar()->Item(item)->setVisible(true);
        Dispatcher::HandleUserMessage(m_state, "lee", QString(), "6a" + Lee, QString(), true);
        QVERIFY(m_state.VoiceState.connected);
        // Qt keeps an invisible action disabled, so the items had to be made visible for the
        // enabled flag to say something.
        QVERIFY(!main.pnlToolBar()->Item("pmnuSVoice")->isEnabled());
        QVERIFY(main.pnlToolBar()->Item("pmnuSVoice1")->isEnabled());
        // Frames arrive over a socket with some delay. Clearing before all three are in would let
        // a late one count as the message sent on closing.
        QTRY_COMPARE(server.frames().size(), 3);
        server.clearFrames();
        m_state.CloseWithoutAsking = true;
        main.close();
        // Waits for the server to see the end of the connection. Data sent before the close
        // arrives before it, so the frame list is complete from here on.
        QTRY_VERIFY(!server.lastConnection()->isOpen());
        // Exactly one frame, step b to lee with the own triple, which incoming_data calls ended by
        // the partner. Sent after the disconnect it would not arrive, and the count would be 0.
        QCOMPARE(server.frames().size(), 1);
        const TRRUrl& last = server.frames().last().url;
        QCOMPARE(QStringLiteral("%1/%2").arg(last.Major).arg(last.Minor), QStringLiteral("1/13"));
        QCOMPARE(last.Body, Codec::Encode("|lee|6b" + Own + "|"));
        QVERIFY(Effects().contains("voice.DVExit"));
    }
    // The main window has been destroyed at the end of the block. Binding again puts the
    // dispatcher back on the connection that initTestCase gave it.
    m_dispatcher.Bind(&m_comm);
}

QTEST_MAIN(TestUserMessages)
#include "tst_usermessages.moc"
