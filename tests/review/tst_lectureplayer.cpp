/*
 * Tests LecturePlayerControl from start and join through speaking, music, questions and closing.
 * In most tests a scripted player and music library write each call into one log,
 * LecturePlayerCalls(), and a fake ticker stands in for the retry clock, so a test clears the log,
 * acts and compares the exact order. init installs these fakes before each test and cleanup
 * removes them, with the control destroyed first. The last two tests drop the scripted player and
 * join a HallLectureRelay in this process, to see what happens when sound cannot be captured.
 */
#include "../game/FakeTicker.h"
#include "HallLectureRelay.h"
#include "ScriptedLecturePlayer.h"
#include "model/LecturePlayerControl.h"
#include "system/SoundDevices.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

constexpr int kRoom = 50;
// The log entry for one join attempt as a listener. It ends in the room number, so it has to agree
// with kRoom; the lecturer's entry below differs only in its leading operation number.
const QString kJoinListener = QStringLiteral("16 127.0.0.1,14000,50");
const QString kJoinLecturer = QStringLiteral("12 127.0.0.1,14000,50");

// A source with nothing to capture from, as where no microphone exists.
class MissingSource : public SoundSource
{
public:
    using SoundSource::SoundSource;
    // Refusing to start is the case under test: the control must turn this false into a message to
    // the user.
    bool Start() override { return false; }
    void Stop() override {}
    void SetVolume(double) override {}
};

} // namespace

class TestLecturePlayer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void retryLadder();
    void closing_data();
    void closing();
    void listenerVoiceAtJoin_data();
    void listenerVoiceAtJoin();
    void musicRestsWhileTheLecturerSpeaks();
    void acceptNeedsASelection();
    void questionEvents();
    void playerEvents();
    void musicLibraryFailures_data();
    void musicLibraryFailures();
    void noMicrophoneOnTheRelay();
    void noSoundDeviceOnThisMachine();

private:
    // A control for room 50 in the given role, started with the player's results.
    void start(int role, const QHash<int, int>& results);
    // The first ticker made since FakeTicker::Install, which these tests take to be the control's
    // retry timer. value(0) yields null when no ticker was made.
    FakeTicker* retryTimer() const { return FakeTicker::Made().value(0); }

    // Made by start() or by the test itself, and dropped in cleanup, so no control lives on into
    // the next test.
    std::unique_ptr<LecturePlayerControl> m_control;
};

void TestLecturePlayer::init()
{
    FakeTicker::Install();
    ScriptedLecturePlayer::Install();
    ScriptedLectureMusic::Install();
}

void TestLecturePlayer::cleanup()
{
    // The control goes while the fakes are still installed, so whatever its destruction calls
    // still meets them. Resetting the factories first would change the surroundings under a living
    // control.
    m_control.reset();
    Ticker::SetFactory({});
    // An empty factory brings back the player that talks to a relay; the relay tests below make
    // the same call for that purpose.
    LecturePlayer::SetFactory({});
    LectureMusic::SetFactory({});
    SoundDevices::SetFactories({}, {});
}

// Role 1 joins as lecturer and role 2 as listener. Room and role are set before StartPlayer,
// because the join it makes depends on both.
void TestLecturePlayer::start(int role, const QHash<int, int>& results)
{
    // Set before the control exists, so that the player made for it finds its results. An
    // operation left out of the map counts as failed.
    ScriptedLecturePlayer::NextResults() = results;
    m_control = std::make_unique<LecturePlayerControl>();
    m_control->SetRoom(
        {QStringLiteral("me"), QStringLiteral("127.0.0.1"), QStringLiteral("0.0.0.0"), kRoom});
    m_control->SetRole(role);
    m_control->StartPlayer();
}

void TestLecturePlayer::retryLadder()
{
    // Only Initialise succeeds. JoinListener has no result, so the start tries it twice at once
    // and then leaves further attempts to the timer.
    start(2, {{LecturePlayer::Initialise, 1}});
    QCOMPARE(LecturePlayerCalls(), QStringList({"set 6=4", "9 me,0.0.0.0,2", "Initialize 0.0.0.0",
                                                kJoinListener, kJoinListener}));
    FakeTicker* timer = retryTimer();
    QVERIFY(timer && timer->running);
    QCOMPARE(m_control->PlayerState().retries, 1);

    // The clock moves by the timer's interval to each attempt.
    qint64 now = 0;
    QList<qint64> attempts;
    for (int i = 0; i < 5; ++i) {
        LecturePlayerCalls().clear();
        // The interval is read before Fire, since a failed attempt may change it for the next
        // round.
        now += timer->interval;
        timer->Fire();
        QCOMPARE(LecturePlayerCalls(), QStringList{kJoinListener});
        attempts << now;
    }
    // Three waits of 5000 ms give 5000, 10000 and 15000; then the interval grows to 300000, giving
    // 315000 and 615000. The timer runs on after that, so the control has not given up.
    QCOMPARE(attempts, QList<qint64>({5000, 10000, 15000, 315000, 615000}));
    QVERIFY(timer->running);

    // Changes the answer of the player already in use; NextResults would only reach a player made
    // later.
    ScriptedLecturePlayer::Last()->results[LecturePlayer::JoinListener] = 1;
    LecturePlayerCalls().clear();
    timer->Fire();
    // ReceiveVoice has no result here, so no volume entry stands between the last two calls.
    QCOMPARE(LecturePlayerCalls(), QStringList({kJoinListener, "19", "18"}));
    QCOMPARE(m_control->PlayerState().joined, 1);
    QVERIFY(!timer->running);
}

void TestLecturePlayer::closing_data()
{
    QTest::addColumn<bool>("joined");
    QTest::addColumn<bool>("music");
    QTest::addColumn<bool>("voiceAndPicture");
    QTest::addColumn<QStringList>("calls");
    // Closing undoes what is running before it leaves: voice, picture and music end first, then
    // the room is left by its number and the player is torn down. The names are compared exactly
    // as logged, "Destory" included.
    QTest::newRow("speaking over music")
        << true << true << true << QStringList({"15", "26", "BGStop", "17 50", "Destory", "11"});
    // Nothing was started, so only leaving and tearing down remain.
    QTest::newRow("joined and silent")
        << true << false << false << QStringList({"17 50", "Destory", "11"});
    // Without a join, closing makes no player or music call at all, even though the music and both
    // buttons were clicked before.
    QTest::newRow("never joined") << false << true << true << QStringList();
}

void TestLecturePlayer::closing()
{
    QFETCH(bool, joined);
    QFETCH(bool, music);
    QFETCH(bool, voiceAndPicture);
    QFETCH(QStringList, calls);
    start(1, {{LecturePlayer::Initialise, 1},
              {LecturePlayer::JoinLecturer, joined ? 1 : 0},
              {LecturePlayer::StartVoice, 1},
              {LecturePlayer::StartPicture, 1}});
    // The chooser takes the place of a file dialog, so menu item 41 gets its path without waiting
    // for a user.
    m_control->SetMusicFileChooser([] { return QStringLiteral("/music/a.mp3"); });
    if (music)
        m_control->MenuItemClicked(41);
    if (voiceAndPicture) {
        m_control->AudioClicked();
        m_control->VideoClicked();
    }
    // Drops the calls made by starting and clicking, so that the comparison sees closing alone.
    LecturePlayerCalls().clear();
    m_control->ClosePlayer();
    QCOMPARE(LecturePlayerCalls(), calls);
    // Matters most in the row that never joined: a failed join leaves the retry timer running, and
    // it must not try to join again after closing.
    QVERIFY(!retryTimer()->running);
}

void TestLecturePlayer::listenerVoiceAtJoin_data()
{
    QTest::addColumn<int>("voice");
    QTest::addColumn<bool>("buttons");
    QTest::newRow("voice on") << 1 << true;
    QTest::newRow("no speaker") << 0 << false;
}

// The join succeeds in both rows; only the result of ReceiveVoice differs. With 1 the microphone
// and speaker controls are enabled, the volume is set and audioOn is 1. With 0 all of these stay
// off, though the listener is in the room.
void TestLecturePlayer::listenerVoiceAtJoin()
{
    QFETCH(int, voice);
    QFETCH(bool, buttons);
    start(2, {{LecturePlayer::Initialise, 1},
              {LecturePlayer::JoinListener, 1},
              {LecturePlayer::ReceiveVoice, voice}});
    const LecturePlayerControl::Controls& c = m_control->PlayerControls();
    QCOMPARE(c.mikeEnabled, buttons);
    QCOMPARE(c.speakerEnabled, buttons);
    QCOMPARE(LecturePlayerCalls().contains("set 7=10"), buttons);
    QCOMPARE(m_control->PlayerState().audioOn, voice);
}

void TestLecturePlayer::musicRestsWhileTheLecturerSpeaks()
{
    start(1, {{LecturePlayer::Initialise, 1},
              {LecturePlayer::JoinLecturer, 1},
              {LecturePlayer::StartVoice, 1}});
    m_control->SetMusicFileChooser([] { return QStringLiteral("/music/a.mp3"); });
    m_control->MenuItemClicked(41);
    QCOMPARE(LecturePlayerCalls().last(), QStringLiteral("BGStart /music/a.mp3"));

    LecturePlayerCalls().clear();
    m_control->AudioClicked();
    // The music is paused before the voice starts, so the two do not overlap. On the way back the
    // order is reversed: the voice ends, then the music resumes.
    QCOMPARE(LecturePlayerCalls(), QStringList({"BGPause", "14"}));
    QCOMPARE(m_control->PlayerControls().audioTag, 12);
    QVERIFY(m_control->PlayerControls().mikeEnabled);
    // While he speaks the music stays paused.
    m_control->MenuItemClicked(42);
    QCOMPARE(m_control->PlayerState().musicPaused, 1);

    LecturePlayerCalls().clear();
    m_control->AudioClicked();
    // The same BGPause call serves for pausing and for resuming, so the log alone cannot tell them
    // apart; musicPaused going from 1 to 0 does.
    QCOMPARE(LecturePlayerCalls(), QStringList({"15", "BGPause"}));
    QCOMPARE(m_control->PlayerState().musicPaused, 0);
    // audioTag follows the voice: 12 while the lecturer speaks, 11 when a click would start it.
    QCOMPARE(m_control->PlayerControls().audioTag, 11);
}

void TestLecturePlayer::acceptNeedsASelection()
{
    start(1, {{LecturePlayer::Initialise, 1}, {LecturePlayer::JoinLecturer, 1}});
    QSignalSpy messages(m_control.get(), &LecturePlayerControl::message);
    LecturePlayerCalls().clear();
    // An empty id stands for no selected question. It must end in one message and never reach the
    // player.
    m_control->AcceptClicked(QString());
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).at(0).toString(),
             QString::fromUtf8("네트워크 이상으로 접속을 해제합니다."));
    QVERIFY(LecturePlayerCalls().isEmpty());

    m_control->AcceptClicked(QStringLiteral("kim"));
    QCOMPARE(LecturePlayerCalls(), QStringList{"28 kim"});
    // The accept call has no scripted result here, yet the questioner is remembered, so
    // questionerId does not wait for success.
    QCOMPARE(m_control->PlayerState().questionerId, QStringLiteral("kim"));
}

void TestLecturePlayer::questionEvents()
{
    start(1, {{LecturePlayer::Initialise, 1}, {LecturePlayer::JoinLecturer, 1}});
    TObserver kim;
    kim.Name = kim.Id = kim.Nick = QStringLiteral("kim");
    kim.RankText = QStringLiteral("3d");
    kim.Grade = 30;
    kim.MemberClass = 2;
    kim.DisplayKey = QStringLiteral("KR");
    // The lookup answers null for an unknown id. The question from "nobody" is therefore not
    // listed, and one entry remains after two events.
    m_control->SetListenerLookup(
        [&kim](const QString& id) { return id == kim.Id ? &kim : nullptr; });
    QSignalSpy notices(m_control.get(), &LecturePlayerControl::notice);
    LecturePlayer* player = m_control->Player();

    // The player's signals are emitted by hand in place of a relay. Their slots have run by the
    // time emit returns, so the next line can check the result.
    emit player->OnQuestionRecv(QStringLiteral("kim"));
    emit player->OnQuestionRecv(QStringLiteral("nobody"));
    QCOMPARE(m_control->Questions().size(), 1);
    QCOMPARE(m_control->Questions().at(0).Id, QStringLiteral("kim"));

    // A cancel from someone who is not in the list leaves the list alone but is still announced,
    // with the id as it came.
    emit player->OnQuestionCancel(QStringLiteral("lee"));
    QCOMPARE(m_control->Questions().size(), 1);
    QCOMPARE(notices.last().at(0).toString(), QString::fromUtf8("lee님이 질문을 취소했습니다."));
    QCOMPARE(notices.last().at(1).toInt(), 1);
    emit player->OnQuestionCancel(QStringLiteral("kim"));
    QVERIFY(m_control->Questions().isEmpty());
}

void TestLecturePlayer::playerEvents()
{
    start(2, {{LecturePlayer::Initialise, 1}, {LecturePlayer::JoinListener, 1}});
    QSignalSpy notices(m_control.get(), &LecturePlayerControl::notice);
    LecturePlayer* player = m_control->Player();

    // Election and discharge change the role in place, with no restart. The test ends this step in
    // role 2, which is why the reconnect below uses the listener's join.
    emit player->OnElected();
    QCOMPARE(m_control->PlayerState().role, 1);
    QCOMPARE(notices.last().at(0).toString(), QString::fromUtf8("해설자로 임명되었습니다."));
    emit player->OnDischarged();
    QCOMPARE(m_control->PlayerState().role, 2);
    QCOMPARE(notices.last().at(0).toString(), QString::fromUtf8("해설자 권한이 해제되었습니다."));

    ScriptedLecturePlayer::Last()->results[LecturePlayer::JoinListener] = 0;
    LecturePlayerCalls().clear();
    // A lost connection goes through the same steps as a failed start: two attempts at once, then
    // the timer.
    emit player->OnErrorDisconnect(1);
    QCOMPARE(LecturePlayerCalls(), QStringList({kJoinListener, kJoinListener}));
    QVERIFY(retryTimer()->running);

    emit player->OnQuestionAccept();
    // A reference, not a copy: the check after OnQuestionExit reads the controls as that event
    // left them.
    const LecturePlayerControl::Controls& c = m_control->PlayerControls();
    QVERIFY(!c.askEnabled && !c.withdrawEnabled && c.finishEnabled);
    emit player->OnQuestionExit();
    QVERIFY(c.askEnabled && c.withdrawEnabled && !c.finishEnabled && !c.listenerPanel);
}

void TestLecturePlayer::musicLibraryFailures_data()
{
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("libraryReady");
    QTest::newRow("no library") << false << QStringList() << "dll load 에러" << 0;
    QTest::newRow("no Initialize")
        << true << QStringList{"Initialize"} << "Initialize dll 호출 에러" << 0;
    // Here the library loads and initialises, so libraryReady stays 1 and the error only shows
    // when menu item 42 needs the missing function.
    QTest::newRow("no BGPause") << true << QStringList{"BGPause"} << "BGPause dll 호출 에러" << 1;
}

void TestLecturePlayer::musicLibraryFailures()
{
    QFETCH(bool, loads);
    QFETCH(QStringList, missing);
    QFETCH(QString, shown);
    QFETCH(int, libraryReady);
    // Replaces the working library that init installed, and must come before the control starts.
    ScriptedLectureMusic::Install(loads, missing);
    ScriptedLecturePlayer::NextResults() = {{LecturePlayer::Initialise, 1},
                                            {LecturePlayer::JoinLecturer, 1}};
    m_control = std::make_unique<LecturePlayerControl>();
    m_control->SetRoom(
        {QStringLiteral("me"), QStringLiteral("127.0.0.1"), QStringLiteral("0.0.0.0"), kRoom});
    m_control->SetRole(1);
    // The spy has to listen before StartPlayer, or an error raised while the library loads would
    // be missed. That is why this test does not use start().
    QSignalSpy plain(m_control.get(), &LecturePlayerControl::plainMessage);
    m_control->StartPlayer();
    m_control->SetMusicFileChooser([] { return QStringLiteral("/music/a.mp3"); });
    m_control->MenuItemClicked(41);
    m_control->MenuItemClicked(42);
    // Exactly one message, although two menu items are clicked: a library that failed to load does
    // not complain again at each click.
    QCOMPARE(plain.size(), 1);
    QCOMPARE(plain.at(0).at(0).toString(), shown);
    QCOMPARE(m_control->PlayerState().libraryReady, libraryReady);
    // The room works on: the player joined the lecture all the same.
    QCOMPARE(m_control->PlayerState().joined, 1);
}

void TestLecturePlayer::noMicrophoneOnTheRelay()
{
    LecturePlayer::SetFactory({});
    // The first factory makes sound sources, the second sinks. Only the source is replaced.
    SoundDevices::SetFactories([](QObject* parent) { return new MissingSource(parent); }, {});
    HallLectureRelay relay;
    QVERIFY(relay.listen());
    m_control = std::make_unique<LecturePlayerControl>();
    m_control->SetRoom({QStringLiteral("me"), relay.address(), QStringLiteral("0.0.0.0"), kRoom});
    m_control->SetRole(1);
    m_control->StartPlayer();
    QCOMPARE(m_control->PlayerState().joined, 1);
    // The control counts itself as joined at once, but the relay learns of it through its
    // connection, so this check has to wait.
    QTRY_COMPARE(relay.lecturer(kRoom), QStringLiteral("me"));

    QSignalSpy messages(m_control.get(), &LecturePlayerControl::message);
    m_control->AudioClicked();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).at(0).toString(),
             QString::fromUtf8("사운드 카드가 없거나 마이크가 없습니다."));
    // The failed start leaves the button and the state as they were, so a later click tries again
    // to start the voice instead of ending it.
    QCOMPARE(m_control->PlayerControls().audioTag, 11);
    QCOMPARE(m_control->PlayerState().audioOn, 0);
}

void TestLecturePlayer::noSoundDeviceOnThisMachine()
{
    // No source is installed here, so the outcome depends on the machine; with a microphone
    // present the expected messages would not come.
    if (!QMediaDevices::audioInputs().isEmpty())
        QSKIP("this machine has a microphone");
    LecturePlayer::SetFactory({});
    HallLectureRelay relay;
    QVERIFY(relay.listen());
    m_control = std::make_unique<LecturePlayerControl>();
    m_control->SetRoom({QStringLiteral("me"), relay.address(), QStringLiteral("0.0.0.0"), kRoom});
    m_control->SetRole(1);
    m_control->StartPlayer();
    QCOMPARE(m_control->PlayerState().joined, 1);

    QSignalSpy messages(m_control.get(), &LecturePlayerControl::message);
    m_control->MenuItemClicked(31);
    m_control->AudioClicked();
    const QString noSound = QString::fromUtf8("사운드 카드가 없거나 마이크가 없습니다.");
    // The menu item and the audio button each report the missing device, so two clicks give two
    // messages.
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.at(0).at(0).toString(), noSound);
    QCOMPARE(messages.at(1).at(0).toString(), noSound);
    QCOMPARE(m_control->PlayerState().audioOn, 0);
}

QTEST_MAIN(TestLecturePlayer)
#include "tst_lectureplayer.moc"
