/*
 * Plays out voice chats between three members of a test hall in one process, over local sockets,
 * with WAV files as microphones and recorders as speakers. The members share one ClientState, so
 * each Member keeps its own voice state, windows and voice library, and Activate() swaps them in
 * when it is his turn. VoiceApplication makes that swap for events as they are delivered, while
 * test code calls Activate() itself before it works on the state directly. init() builds server,
 * hall and members anew for each test, and cleanup() takes the members down before the hall and
 * server.
 */
#include "../TestClientState.h"
#include "../core/HallMembers.h"
#include "../core/Keyboard.h"
#include "../core/TestSounds.h"
#include "Catalogue.h"
#include "CommunityWindows.h"
#include "Sites.h"
#include "TdlgSearchVoice.h"
#include "TfrmMatchVoice.h"
#include "TfrmMsgVoice.h"
#include "dispatch/VoiceChat.h"
#include "net/FrameWriter.h"
#include "net/TComm.h"
#include "protocol/Builders.h"
#include "session/ClientState.h"
#include "system/DirectVoiceLibrary.h"
#include "system/SystemHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

// A client of the hall server with its own voice library, voice state and
// voice box; sound comes from a WAV file of its own and goes to a recorder.
struct Member : HallMember
{
    FakeGame game{state};
    // Parent of the member's windows: OwnerOf() knows the member when its walk up the parents
    // meets this widget. It is declared before windows, which is given its address, and so is
    // destroyed after it.
    QWidget main;
    // The members take turns in the test's state.
    CommunityWindows windows{state, nullptr, &main};
    DirectVoiceLibrary voice;
    // The member's copy of the shared state's VoiceState. While the member is in place, changes go
    // to the shared state and this copy lags behind until SaveValues() brings it up to date.
    VoiceChatState voiceState;
    // The server's end of this member's connection. It is null until join() sets it, and Sent()
    // uses it without a check.
    TestConnection* connection = nullptr;

    // Being listed in All() is what lets VoiceApplication find the member for an event. The
    // destructor takes him out again, so that no event is handed to a destroyed member.
    explicit Member(ClientState& shared) : HallMember(shared) { All().append(this); }
    ~Member() { All().removeAll(this); }
    // Takes the voice state out of the shared state after the base has saved its part. Without
    // this the next member put in place would overwrite it.
    void SaveValues()
    {
        HallMember::SaveValues();
        voiceState = state.VoiceState;
    }
    // The voice state, the voice library and the installed services each have one place in the
    // process, so all three change hands together. If one were left out, this member would act
    // with another's library or windows.
    template <typename Game> void PutInPlace(Game& g)
    {
        HallMember::PutInPlace(g);
        state.VoiceState = voiceState;
        SetVoiceLibrary(&voice);
        Services::Install(&windows);
    }
    // The tests take null to mean that no voice box has been shown to this member.
    TfrmMsgVoice* Box() const { return windows.VoiceBox(); }
    // The user messages the member sent, as "|target|text|".
    QStringList Sent() const
    {
        QStringList texts;
        // Frames of another major or minor number are skipped, so a test can compare the list from
        // the member's first user message on. An offer by kim to lee comes out as
        // "|lee|60kim,kim,|".
        for (const RecordedFrame& f : connection->frames())
            if (f.url.Major == 1 && f.url.Minor == 13)
                texts << Codec::Decode(f.url.Body);
        return texts;
    }
    // The members alive now, in order of creation. The list is made on first use, so the first
    // Member's constructor already finds it.
    static QList<Member*>& All()
    {
        static QList<Member*> members;
        return members;
    }
    // The member whose window, voice library or socket the object is or belongs to.
    static Member* OwnerOf(QObject* object)
    {
        // The walk begins with the object itself and climbs parent by parent, so a button deep in
        // a window leads to its member. An object under neither root belongs to nobody and gives
        // null.
        for (QObject* o = object; o; o = o->parent())
            for (Member* m : All())
                if (o == &m->main || o == &m->voice)
                    return m;
        return nullptr;
    }
};

// The member whose values now lie in the test's state, not owned here. It is null until the first
// member is put in place and again after cleanup().
Member* active = nullptr;

void Activate(Member& m)
{
    SwitchMember(active, m);
}

// Events of a member's sockets, timers and windows are handled with that
// member in place, as each would be in a process of his own.
class VoiceApplication : public QApplication
{
public:
    using QApplication::QApplication;
    // Delivers the event with the receiver's owner in place, then brings back the member who was
    // there before. Test code that waits in a QTRY macro therefore finds its own member again
    // afterwards. Deliveries can nest, and each level restores what it found.
    bool notify(QObject* receiver, QEvent* event) override
    {
        Member* owner = Member::OwnerOf(receiver);
        // A receiver without an owner runs with whoever is in place, and no swap is needed when
        // the owner is in place already.
        if (!owner || owner == active)
            return QApplication::notify(receiver, event);
        Member* before = active;
        Activate(*owner);
        const bool handled = QApplication::notify(receiver, event);
        // The handler may have destroyed the earlier member, whose destructor then took him out of
        // All(). The old pointer is only compared here until he is found there. If nobody was in
        // place before, the owner stays.
        if (before && Member::All().contains(before))
            Activate(*before);
        return handled;
    }
};

QString Named(int text, const QString& name)
{
    return MessageText(text, {name});
}

// Listens without naming a port, so the system picks a free one. The probe releases it on return,
// so that a voice host can listen there later. The result is 0 when listening fails, which init()
// turns into a failed test.
quint16 FreePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost) ? probe.serverPort() : 0;
}

// A connection that leaves from 127.0.0.3, as one from another machine's
// address would.
class BoundSocket : public QTcpSocket
{
public:
    using QTcpSocket::QTcpSocket;
    // The local end must be bound before the connection is made, since the source address is fixed
    // from then on. No port is given to bind(), so the system picks one. The using line below
    // keeps the base's other overload, which this override would hide.
    void connectToHost(const QString& host, quint16 port, OpenMode mode = ReadWrite,
                       NetworkLayerProtocol protocol = AnyIPProtocol) override
    {
        bind(QHostAddress(QStringLiteral("127.0.0.3")));
        QTcpSocket::connectToHost(host, port, mode, protocol);
    }
    using QTcpSocket::connectToHost;
};

// Item rectangles are in the coordinates of the viewport, so the click goes to the viewport and
// not to the list. The row needs a visible place, which is why picker() shows its form first.
void ClickRow(QTreeWidget* list, int row)
{
    const QRect rect = list->visualItemRect(list->topLevelItem(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

} // namespace

// Qt Test runs the private slots in turn, with init() and cleanup() around each one and around
// each row of a _data() slot. Nothing is meant to pass from one test to the next.
class TestVoiceChat : public QObject
{
    Q_OBJECT

    TestClientState m_state;
private slots:
    void init();
    void cleanup();
    void offerAcceptTalkAndEnd();
    void joinThatFindsNoHostFails();
    void pickerRefusals();
    void hostLetsInThePartnerAlone_data();
    void hostLetsInThePartnerAlone();
    void hostWaitsOnlyAWhile();
    void hostAnnouncesTheAddressTheServerSees();
    void audioTestPlaysTheMicrophoneBack();
    void nameDialog_data();
    void nameDialog();

private:
    std::unique_ptr<Member> join(const QString& id, const QByteArray& pcm);
    // The partner picker of the member's game room with these members, shown.
    std::unique_ptr<TfrmMatchVoice> picker(Member& m, const QStringList& ids);
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<HallServer> m_hall;
    QTemporaryDir m_dir;
    quint16 m_port = 0;
    // Declared after the state, server and hall, so even without cleanup() the members would be
    // destroyed first.
    std::unique_ptr<Member> kim, lee, park;
};

// Brings a member into the hall and readies him for voice. His sound is written to a WAV file
// named after his id, where the source factory of init() looks for it. The server's last
// connection is read straight after joining, before the next member can replace it. Null means
// that joining or writing failed, and init() checks for it.
std::unique_ptr<Member> TestVoiceChat::join(const QString& id, const QByteArray& pcm)
{
    std::unique_ptr<Member> m = JoinHall<Member>(this, m_state, *m_server, *m_hall, id, Activate);
    if (!m || !WriteWav(m_dir.filePath(id + ".wav"), pcm))
        return nullptr;
    m->connection = m_server->lastConnection();
    m->info.AcceptVoice = true;
    // All members get the same port: the one who hosts listens on it and the one who joins
    // connects to it.
    m->voice.SetPort(m_port);
    // How long a host waits for his partner, in milliseconds. hostWaitsOnlyAWhile() lowers it to
    // 200 to see the wait run out.
    m->voice.SetWaitMs(5000);
    m->main.setGeometry(100, 100, 600, 400);
    // VoiceChat::Start() works on the shared state, so the new member must be in place before it.
    Activate(*m);
    VoiceChat::Start(m_state);
    return m;
}

// The id stands both first and last in each row, with three fixed cells between. The member stays
// in place on return, so a test that goes on with another member has to call Activate() for him.
std::unique_ptr<TfrmMatchVoice> TestVoiceChat::picker(Member& m, const QStringList& ids)
{
    Activate(m);
    auto form = std::make_unique<TfrmMatchVoice>(m_state, &m.main);
    QList<VoicePartnerRow> rows;
    for (const QString& id : ids)
        rows.append({id, QStringLiteral("3d"), QStringLiteral("2"), QStringLiteral("35"), id});
    form->Fill(rows);
    form->show();
    return form;
}

void TestVoiceChat::init()
{
    m_state.ResetFlags();
    m_state.RoomInfo = TRoomInfo();
    SiteName = "quibbaduk";
    active = nullptr;
    QVERIFY(m_dir.isValid());
    m_port = FreePort();
    QVERIFY(m_port != 0);
    // The factories read the user id when a device is made, not now. The member in place at that
    // moment decides which WAV is played and under whose name the recorder keeps what it hears,
    // the name that HeardBy() asks for.
    SoundDevices::SetFactories(
        [this](QObject* parent) {
            return new WavSoundSource(m_dir.filePath(m_state.MyInfo.UserId + ".wav"), parent);
        },
        [this](QObject* parent) { return new RecordingSink(parent, m_state.MyInfo.UserId); });
    m_server = std::make_unique<TestServer>();
    QVERIFY(m_server->listen());
    m_hall = std::make_unique<HallServer>(m_server.get());
    m_hall->setLogSink([](const QString&) {});
    // Each member's samples are made with a different number, so a recording tells whose voice was
    // heard.
    kim = join("kim", ToneSamples(600));
    lee = join("lee", ToneSamples(250));
    park = join("park", ToneSamples(100));
    QVERIFY(kim && lee && park);
}

void TestVoiceChat::cleanup()
{
    // topLevelWidgets() returns a list of its own, so deleting boxes does not disturb the loop.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TfrmMsgVoice*>(w))
            delete w;
    kim.reset();
    lee.reset();
    park.reset();
    active = nullptr;
    // The library last put in place belonged to a member destroyed above, so the pointer to it
    // must go.
    SetVoiceLibrary(nullptr);
    m_state.VoiceState = VoiceChatState();
    // The factories hold a pointer to this test and must not be called once it is gone.
    SoundDevices::SetFactories({}, {});
    RecordingSink::Made().clear();
    Services::Reset();
    SetDialogService(nullptr);
    m_hall.reset();
    m_server.reset();
}

// kim offers from his game room's picker, lee says yes and hosts, kim joins;
// each one's WAV reaches the other's speaker; park, asking kim meanwhile, is
// told kim is busy; kim ends it with codes 2 and b and both are idle again.
void TestVoiceChat::offerAcceptTalkAndEnd()
{
    auto kimPicker = picker(*kim, {"lee"});
    ClickRow(kimPicker->lvUserList, 0);
    QTest::mouseClick(kimPicker->ibtnConn, Qt::LeftButton);
    QTRY_VERIFY(kim->Box() && kim->Box()->ibtnConn->isVisibleTo(kim->Box()));
    QCOMPARE(kim->Box()->lbMsg1->text(), Named(1306, "lee"));
    // Code 0 goes out when kim's box opens, before he presses ibtnConn in it. lee's box then
    // already names kim, but its ibtnOK shows only after that second press.
    QTRY_COMPARE(kim->Sent(), QStringList{"|lee|60kim,kim,|"});
    QTRY_VERIFY(lee->Box() && lee->Box()->lbMsg1->text() == Named(1364, "kim"));

    QTest::mouseClick(kim->Box()->ibtnConn, Qt::LeftButton);
    QTRY_VERIFY(lee->Box()->ibtnOK->isVisibleTo(lee->Box()));
    QCOMPARE(lee->Box()->lbMsg1->text(), Named(1367, "kim"));

    QTest::mouseClick(lee->Box()->ibtnOK, Qt::LeftButton);
    QTRY_VERIFY(lee->voice.Streaming() && kim->voice.Streaming());
    // Once lee has agreed he sends code 4 and then the address at which he hosts. Only his first
    // two texts are compared.
    QCOMPARE(lee->Sent().mid(0, 2),
             (QStringList{"|kim|64lee,lee,|", "|kim|7" + GetLocalAddress() + ";lee,lee,|"}));
    QCOMPARE(kim->Box()->lbMsg1->text(), MessageText(1391));
    QCOMPARE(lee->Box()->lbMsg1->text(), MessageText(1391));
    // The recording has to equal the whole WAV. It grows while the sound is played, so the
    // comparison is repeated for up to 20 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(RecordingSink::HeardBy("lee"), ToneSamples(600), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(RecordingSink::HeardBy("kim"), ToneSamples(250), 20000);

    auto parkPicker = picker(*park, {"kim"});
    ClickRow(parkPicker->lvUserList, 0);
    QTest::mouseClick(parkPicker->ibtnConn, Qt::LeftButton);
    // kim's client answers park with code 8 without a click by kim. The two checks after it show
    // that the talk with lee goes on untouched.
    QTRY_VERIFY(kim->Sent().contains("|park|68kim,kim,|"));
    QTRY_VERIFY(park->Box() && park->Box()->lbMsg1->text() == Named(1385, "kim"));
    QVERIFY(kim->voice.Streaming());
    QCOMPARE(kim->Box()->lbMsg1->text(), MessageText(1391));

    // picker() left park in place, so kim is put back before the talk is ended from his picker.
    Activate(*kim);
    ClickRow(kimPicker->lvUserList, 0);
    QTest::mouseClick(kimPicker->ibtnDConn, Qt::LeftButton);
    QTRY_VERIFY(kim->Box() && kim->Box()->ibtnDConn->isVisibleTo(kim->Box()));
    QCOMPARE(kim->Box()->lbMsg1->text(), Named(1312, "lee"));
    QTest::mouseClick(kim->Box()->ibtnDConn, Qt::LeftButton);
    // kim's earlier texts, among them the answer to park, stand before these two and are left out
    // of the comparison.
    QTRY_COMPARE(kim->Sent().mid(kim->Sent().size() - 2),
                 (QStringList{"|lee|62kim,kim,|", "|lee|6bkim,kim,|"}));
    QTRY_VERIFY(lee->Box() && lee->Box()->lbMsg1->text() == MessageText(1394));
    QVERIFY(!kim->voice.Streaming() && !lee->voice.Streaming());
    QVERIFY(!kim->voiceState.connected && !lee->voiceState.connected);
    QVERIFY(kim->voiceState.partner.id.isEmpty() && lee->voiceState.partner.id.isEmpty());
}

// A host that has gone by the time kim connects: kim shows the failure
// texts and tells the host with code 7.
void TestVoiceChat::joinThatFindsNoHostFails()
{
    Activate(*kim);
    // kim is set to wait for lee's address, but lee's library never hosts, so nobody listens at
    // the port kim will try.
    VoiceChat::ConnectVoice(m_state, "lee", "lee");
    Activate(*lee);
    // SendUserMessage() speaks for the member in place, hence lee before it. A text that begins
    // with 7 carries the host's address; the "67" expected from kim is a different thing, the 6 of
    // a step followed by code 7.
    SendUserMessage("kim", "7" + GetLocalAddress() + ";lee,lee,");
    QTRY_VERIFY(kim->Sent().contains("|lee|67kim,kim,|"));
    QCOMPARE(kim->Box()->lbMsg1->text(), MessageText(1388));
    QVERIFY(!kim->voiceState.connected);
    QVERIFY(!kim->voice.Streaming());
}

// Four refusals in a row: both buttons with no row chosen, an offer by kim to himself, and the end
// of a talk with lee that is not going on. Two message boxes come of it in all, and no voice box
// opens.
void TestVoiceChat::pickerRefusals()
{
    auto form = picker(*kim, {"kim", "lee"});
    QTest::mouseClick(form->ibtnConn, Qt::LeftButton);
    QTest::mouseClick(form->ibtnDConn, Qt::LeftButton);
    ClickRow(form->lvUserList, 0);
    QTest::mouseClick(form->ibtnConn, Qt::LeftButton);
    ClickRow(form->lvUserList, 1);
    QTest::mouseClick(form->ibtnDConn, Qt::LeftButton);
    QCOMPARE(Effects().filter("box "), (QStringList{"box 3/1/0,0/3s:" + MessageText2(50),
                                                    "box 3/1/0,0/3s:" + MessageText2(26)}));
    QVERIFY(!form->pmnuSVoice1->isEnabled());
    QCOMPARE(form->lvUserList->columnCount(), 5);
    QVERIFY(!kim->Box());
    QTest::mouseClick(form->ibtnCancel, Qt::LeftButton);
    QVERIFY(form->isHidden());
}

// Each greeting fails in its own way. "kimo" begins with the partner's id, so a test by prefix
// would let it in as kim. The last row has 300 bytes and no line end, so a host that only waited
// for the end of the line would never send it away.
void TestVoiceChat::hostLetsInThePartnerAlone_data()
{
    QTest::addColumn<QByteArray>("hello");
    QTest::newRow("another member") << QByteArray("QVOICE park\n");
    QTest::newRow("the partner's id inside another") << QByteArray("QVOICE kimo\n");
    QTest::newRow("no greeting") << QByteArray("hello\n");
    QTest::newRow("a greeting without end") << QByteArray(300, 'x');
}

// Someone who connects to a host first, without the partner's greeting, is
// sent away and hears nothing; the partner still gets in after him.
void TestVoiceChat::hostLetsInThePartnerAlone()
{
    QFETCH(QByteArray, hello);
    Activate(*lee);
    QCOMPARE(lee->voice.DVHost("lee", "kim"), 0);
    QTcpSocket stranger;
    stranger.connectToHost(GetLocalAddress(), m_port);
    QVERIFY(stranger.waitForConnected(5000));
    stranger.write(hello);
    // The host itself has to close the connection. That nothing could be read shows that neither
    // sound nor an answer was sent before.
    QTRY_COMPARE_WITH_TIMEOUT(stranger.state(), QAbstractSocket::UnconnectedState, 10000);
    QCOMPARE(stranger.readAll(), QByteArray());
    QVERIFY(!lee->voice.Streaming());

    // DVHost() is not called again: the hosting begun above must have outlived the stranger.
    Activate(*kim);
    QCOMPARE(kim->voice.DVJoin("kim", GetLocalAddress()), 0);
    QTRY_VERIFY(kim->voice.Streaming() && lee->voice.Streaming());
    QTRY_COMPARE_WITH_TIMEOUT(RecordingSink::HeardBy("lee"), ToneSamples(600), 20000);
}

// A partner who never comes: the host gives up as a failed host, and the
// partner is told with code 7.
void TestVoiceChat::hostWaitsOnlyAWhile()
{
    Activate(*lee);
    lee->voice.SetWaitMs(200);
    // The step is handed to lee's client directly, as if kim had sent code a, so no library of
    // kim's takes part. lee counts as connected as soon as the call returns, before a partner has
    // come.
    VoiceChat::HandleStep(m_state, "kim", "6akim,kim,", true);
    QVERIFY(m_state.VoiceState.connected);
    QTRY_VERIFY(lee->Sent().contains("|kim|67lee,lee,|"));
    // m_state is read directly below, so lee has to be in place.
    Activate(*lee);
    QVERIFY(!m_state.VoiceState.connected);
    QCOMPARE(lee->Box()->lbMsg1->text(), MessageText(1388));
}

// Between two machines the partner reaches the host where the game server
// sees it: at this end of the host's connection to the server, not at the
// first address of the host's name.
void TestVoiceChat::hostAnnouncesTheAddressTheServerSees()
{
    const QHostAddress own(QStringLiteral("127.0.0.3"));
    // A second connection to the server, made from another loopback address, takes the place of
    // lee's own as the one that frames are written to. GetLocalAddress() then gives that address,
    // and the message to kim must carry it.
    TComm comm;
    comm.setSocketFactory([](QObject* parent) { return new BoundSocket(parent); });
    QVERIFY(m_server->connectClient(comm));
    TestConnection* connection = m_server->lastConnection();
    Activate(*lee);
    MainFrameWriter().attach(&comm);
    QCOMPARE(GetLocalAddress(), own.toString());
    VoiceChat::HandleStep(m_state, "kim", "6akim,kim,", true);
    QTRY_VERIFY(!connection->frames().isEmpty() &&
                Codec::Decode(connection->frames().last().url.Body) ==
                    "|kim|7" + own.toString() + ";lee,lee,|");
    // A plain connection shows that the host can be reached at the address he announced. It sends
    // no greeting and is dropped at once.
    QTcpSocket partner;
    partner.connectToHost(own, m_port);
    QVERIFY(partner.waitForConnected(5000));
    partner.abort();
    lee->voice.DVQuit();
    // comm is destroyed when this method ends, so the writer goes back to lee's own connection
    // first.
    MainFrameWriter().attach(&lee->comm);
}

// The settings dialog's voice test plays the member's microphone on his own
// speaker for a while; without a sound device he is told there is none.
void TestVoiceChat::audioTestPlaysTheMicrophoneBack()
{
    Activate(*kim);
    // The voice test runs for 300 ms and then ends by itself, well within the time QTRY_VERIFY
    // waits.
    kim->voice.SetTestMs(300);
    Effects().clear();
    QVERIFY(VoiceChat::TestVoiceAudio());
    QVERIFY(kim->voice.Testing());
    QTRY_COMPARE(RecordingSink::HeardBy("kim"), ToneSamples(600));
    QTRY_VERIFY(!kim->voice.Testing());
    QCOMPARE(Effects().filter("box "), QStringList());

    // A WAV file that does not exist acts as a machine without a microphone. TestVoiceAudio()
    // still returns true then: the failure shows in the message box and in Testing() staying
    // false.
    SoundDevices::SetFactories(
        [](QObject* parent) { return new WavSoundSource(QStringLiteral("/nonexistent"), parent); },
        [this](QObject* parent) { return new RecordingSink(parent, m_state.MyInfo.UserId); });
    QVERIFY(VoiceChat::TestVoiceAudio());
    QVERIFY(!kim->voice.Testing());
    QCOMPARE(Effects().filter("box "), QStringList{"box 3/0/0,0/3s:" + MessageText2(6)});
}

// A result of -1 says that the dialog is still open. Without a name, Enter brings up a message box
// and closes nothing.
void TestVoiceChat::nameDialog_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("name and Enter")
        << "lee" << int(Qt::Key_Return) << int(QDialog::Accepted) << QStringList{};
    QTest::newRow("no name") << "" << int(Qt::Key_Return) << -1
                             << QStringList{"box 3/1/0,0/3s:" + MessageText2(74)};
    QTest::newRow("Escape") << "lee" << int(Qt::Key_Escape) << int(QDialog::Rejected)
                            << QStringList{};
}

void TestVoiceChat::nameDialog()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(int, result);
    QFETCH(QStringList, boxes);
    Activate(*kim);
    Effects().clear();
    TdlgSearchVoice dialog(&kim->main);
    // -1 is neither Accepted (1) nor Rejected (0), so it survives only if finished() was not sent.
    int finished = -1;
    connect(&dialog, &QDialog::finished, this, [&](int r) { finished = r; });
    dialog.show();
    Keyboard::Type(dialog.edUser, typed);
    Keyboard::Press(Qt::Key(key));
    QCOMPARE(finished, result);
    QCOMPARE(Effects().filter("box "), boxes);
    if (result == QDialog::Accepted)
        QCOMPARE(dialog.edUser->currentText(), typed);
}

// The usual QTEST_MAIN would make a plain QApplication, which would not swap members for their
// events. The application must exist before the members, since they make widgets.
int main(int argc, char** argv)
{
    VoiceApplication app(argc, argv);
    TestVoiceChat test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_voicechat.moc"
