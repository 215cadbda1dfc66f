/*
 * Runs the voice lecture room's windows for two members, teach and kim, against a test server and
 * hall in one process. Both members share one client state, so a member has to be made active
 * before his window is opened, clicked or closed. The first two tests use a scripted player and
 * check its log along with the codes sent to the server; the third sends sound and questions
 * through the hall's relay. The slots depend on their order, as the third checks a handle kept by
 * the second.
 */
#include "../TestClientState.h"
#include "../core/HallMembers.h"
#include "../core/TestSounds.h"
#include "../game/ObserverRows.h"
#include "HallLectureRelay.h"
#include "LectureMember.h"
#include "ReviewWindows.h"
#include "ScriptedLecturePlayer.h"
#include "TfrmVoiceTeachRoom.h"
#include "services/RoomOpening.h"
#include "session/ClientState.h"
#include "system/SystemHelpers.h"
#include "windows/RoomWindows.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

constexpr int kHall = 120;
constexpr int kRoom = 50;

// The static pointer outlasts the call, so SwitchMember is given the member used before m.
void Activate(LectureMember& m)
{
    static LectureMember* active = nullptr;
    SwitchMember(active, m);
}

// A link-local address is replaced by 0.0.0.0. The player logs compared below expect the address
// in this form.
QString LocalAddress()
{
    const QString a = GetLocalAddress();
    return a.startsWith(QLatin1String("169.254.")) ? QStringLiteral("0.0.0.0") : a;
}

QStringList Names(const ObserverListView* list)
{
    return ShownColumn(list, 0);
}

} // namespace

class TestLectureRoom : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void handshakeRolesAndPlayerCalls();
    void closingBeforeTheRoomState();
    void soundAndQuestionsThroughTheRelay();
    void cleanupTestCase();

private:
    // Declared first and so destroyed last, after the members and the server that were set up with
    // it.
    TestClientState m_state;
    TfrmVoiceTeachRoom* open(LectureMember& m);
    void close(LectureMember& m);
    // The room's codes that the window sent with its handle, seat requests left out.
    QStringList handshake(qint32 window) const;
    void click(LectureMember& m, QPushButton* button);

    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<HallServer> m_hall;
    std::unique_ptr<LectureMember> m_teacher, m_listener;
    QTemporaryDir m_dir;
    // Written to the WAV file that serves as microphone, and compared with what the speakers
    // received.
    QByteArray m_tone;
    // The window closed during its wait for the room state.
    qint32 m_closedWaiting = 0;
};

void TestLectureRoom::initTestCase()
{
    m_server = std::make_unique<TestServer>();
    QVERIFY(m_server->listen());
    m_hall = std::make_unique<HallServer>(m_server.get());
    QVERIFY(m_hall->lectureRelay);
    // With teach entered here, the tests find him in role 1 as lecturer and kim in role 2 as
    // listener.
    m_hall->room(kHall, kRoom).white = QStringLiteral("teach");
    m_teacher = JoinHall<LectureMember>(this, m_state, *m_server, *m_hall, QStringLiteral("teach"),
                                        Activate);
    m_listener =
        JoinHall<LectureMember>(this, m_state, *m_server, *m_hall, QStringLiteral("kim"), Activate);
    QVERIFY(m_teacher && m_listener);
    // Points the rooms at the hall's own relay. It must be set before a room opens, since the join
    // uses this address.
    m_state.VoiceServerAddress = m_hall->lectureRelay->address();

    m_tone = ToneSamples(400);
    const QString wav = m_dir.filePath(QStringLiteral("lecture.wav"));
    QVERIFY(WriteWav(wav, m_tone));
    // Every microphone plays the same file. A sink takes its owner's name from the shared state at
    // the moment it is made, so RecordingSink::HeardBy depends on the right member being active
    // then.
    SoundDevices::SetFactories(
        [wav](QObject* parent) { return new WavSoundSource(wav, parent); },
        [this](QObject* parent) { return new RecordingSink(parent, m_state.MyInfo.UserId); });
}

void TestLectureRoom::cleanupTestCase()
{
    // Windows are closed while the server and the hall still run. The null checks cover a setup
    // that stopped before both members had joined.
    for (LectureMember* m : {m_teacher.get(), m_listener.get()})
        if (m && m->window())
            close(*m);
    SoundDevices::SetFactories({}, {});
    LecturePlayer::SetFactory({});
    LectureMusic::SetFactory({});
    Services::Reset();
    SetDialogService(nullptr);
    m_teacher.reset();
    m_listener.reset();
    // The hall was built on the server's pointer, so it goes first.
    m_hall.reset();
    m_server.reset();
}

// Returns the window the member holds afterwards, which is null if none opened.
TfrmVoiceTeachRoom* TestLectureRoom::open(LectureMember& m)
{
    Activate(m);
    RoomOpening opening;
    opening.hall = kHall;
    opening.kind = 2;
    opening.room = kRoom;
    opening.title = QStringLiteral("Voice lecture");
    opening.roomType = QStringLiteral("00r000");
    RoomWindows::OpenVoiceLectureRoom(m_state, opening);
    return m.window();
}

void TestLectureRoom::close(LectureMember& m)
{
    Activate(m);
    // The QPointer turns null only when the window is deleted, so the wait below covers its real
    // end and not just its hiding. Plain pointers to the window are invalid after this.
    QPointer<TfrmVoiceTeachRoom> w = m.window();
    if (w)
        w->close();
    QTRY_VERIFY(!w);
}

void TestLectureRoom::click(LectureMember& m, QPushButton* button)
{
    Activate(m);
    // A mouse click sent to a hidden or disabled button would simply do nothing, so this is
    // checked first.
    QVERIFY(button->isVisible() && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

// Picks the frames whose route is this window's handle, which keeps two open windows apart. A
// frame with major 5 and minor 21 becomes "5/21".
QStringList TestLectureRoom::handshake(qint32 window) const
{
    QStringList codes;
    for (const RecordedFrame& f : m_server->frames())
        if (f.url.Route == window && f.url.Minor != 23)
            codes << QStringLiteral("%1/%2").arg(f.url.Major).arg(f.url.Minor);
    return codes;
}

void TestLectureRoom::handshakeRolesAndPlayerCalls()
{
    ScriptedLecturePlayer::Install();
    // One set of results serves both windows opened below, so it holds the join of either role.
    ScriptedLecturePlayer::NextResults() = {{LecturePlayer::Initialise, 1},
                                            {LecturePlayer::JoinLecturer, 1},
                                            {LecturePlayer::JoinListener, 1},
                                            {LecturePlayer::ReceiveVoice, 1}};
    ScriptedLectureMusic::Install();
    const QString relay = m_state.VoiceServerAddress;
    const QString local = LocalAddress();

    TfrmVoiceTeachRoom* teacher = open(*m_teacher);
    QVERIFY(teacher);
    const qint32 teacherHandle = m_teacher->lectures.VoiceLectureWindow();
    QVERIFY(Windows().IsOpen(WindowKind::VoiceLecture));
    // The room state is asked for a second after the moves came.
    QTRY_VERIFY_WITH_TIMEOUT(handshake(teacherHandle).contains("5/21"), 10000);
    QElapsedTimer pause;
    pause.start();
    QTRY_VERIFY_WITH_TIMEOUT(teacher->Player().PlayerState().ready == 1, 10000);
    // The clock starts only once 5/21 has been noticed, when part of the second may have passed;
    // 800 ms leaves room for that.
    QVERIFY(pause.elapsed() >= 800);
    // Only the first four codes are compared, so later requests from the window do not matter.
    QCOMPARE(handshake(teacherHandle).mid(0, 4), QStringList({"5/8", "5/20", "5/21", "5/22"}));
    QCOMPARE(LecturePlayerCalls(),
             QStringList({"set 6=4", "9 teach," + local + ",1", "Initialize " + local,
                          "12 " + relay + ",14000,50", "set 7=10", "set 8=10"}));
    QCOMPARE(teacher->Room().Role, 1);
    QVERIFY(m_state.LectureMusicLib);
    QVERIFY(teacher->fbtnQormAudio->isEnabled());
    QCOMPARE(teacher->fbtnQuestion->text(), QString::fromUtf8("질문받기"));
    // The hidden service account is never listed.
    QCOMPARE(Names(teacher->lvObserver), QStringList{"listener1"});

    LecturePlayerCalls().clear();
    TfrmVoiceTeachRoom* listener = open(*m_listener);
    QVERIFY(listener);
    QTRY_VERIFY_WITH_TIMEOUT(listener->Player().PlayerState().ready == 1, 10000);
    // Unlike the lecturer, the listener turns on reception before the volumes are set, and has one
    // more call at the end.
    QCOMPARE(LecturePlayerCalls(),
             QStringList({"set 6=4", "9 kim," + local + ",2", "Initialize " + local,
                          "16 " + relay + ",14000,50", "19", "set 7=10", "set 8=10", "18"}));
    QCOMPARE(listener->Room().Role, 2);
    QCOMPARE(listener->lbLecturer->text(), QStringLiteral("teach"));
    // These belong to the lecturer. The question button is off as well, until the lecturer opens
    // questions, which the relay test goes through.
    for (QPushButton* b : {listener->fbtnQormAudio, listener->fbtnQormVideo, listener->fbtnQormTest,
                           listener->fbtnBlackboard, listener->fbtnRoomChange,
                           listener->fbtnLecturerChat, listener->fbtnQuestion})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    QCOMPARE(listener->fbtnQuestion->text(), QString::fromUtf8("질문하기"));
    QVERIFY(listener->fbtnMike->isEnabled());
    QVERIFY(!listener->fbtnExit->isHidden());
    // The teacher's list changes only after the server has passed on the news of kim's entry.
    QTRY_COMPARE(Names(teacher->lvObserver), QStringList({"listener1", "kim"}));

    // Closing runs the player's closing operations in order, as the player joined.
    LecturePlayerCalls().clear();
    click(*m_listener, listener->fbtnExit);
    QTRY_VERIFY(!m_listener->window());
    // The list starts with ending the voice because ReceiveVoice succeeded at the join. The
    // teacher never turned his on, so his closing below lacks that call.
    QCOMPARE(LecturePlayerCalls(), QStringList({"15", "17 50", "Destory", "11"}));
    QVERIFY(!Windows().IsOpen(WindowKind::VoiceLecture));
    QVERIFY(!m_state.LectureMusicLib);
    QTRY_COMPARE(Names(teacher->lvObserver), QStringList{"listener1"});

    LecturePlayerCalls().clear();
    close(*m_teacher);
    QCOMPARE(LecturePlayerCalls(), QStringList({"17 50", "Destory", "11"}));
}

void TestLectureRoom::closingBeforeTheRoomState()
{
    ScriptedLecturePlayer::Install();
    ScriptedLecturePlayer::NextResults() = {{LecturePlayer::Initialise, 1},
                                            {LecturePlayer::JoinListener, 1}};
    QPointer<TfrmVoiceTeachRoom> listener = open(*m_listener);
    QVERIFY(listener);
    // Kept by value, since the window is gone when the handle is needed again.
    const qint32 handle = m_listener->lectures.VoiceLectureWindow();
    // Closed during the second before the room state: the player is never started.
    QTRY_VERIFY_WITH_TIMEOUT(handshake(handle).contains("5/21"), 10000);
    close(*m_listener);
    QVERIFY(LecturePlayerCalls().isEmpty());
    // Whether the closed window stays quiet shows only with time, so the next test checks this
    // handle at its end.
    m_closedWaiting = handle;
    QVERIFY(!Windows().IsOpen(WindowKind::VoiceLecture));
}

void TestLectureRoom::soundAndQuestionsThroughTheRelay()
{
    // Removes the scripted player, so that both windows connect to the relay.
    LecturePlayer::SetFactory({});
    ScriptedLectureMusic::Install();
    HallLectureRelay& relay = *m_hall->lectureRelay;

    TfrmVoiceTeachRoom* teacher = open(*m_teacher);
    // Waiting for the teacher before kim opens his window fixes the order of the relay's member
    // list checked next.
    QTRY_COMPARE_WITH_TIMEOUT(relay.lecturer(kRoom), QStringLiteral("teach"), 10000);
    TfrmVoiceTeachRoom* listener = open(*m_listener);
    QTRY_COMPARE_WITH_TIMEOUT(relay.members(kRoom), QStringList({"teach", "kim"}), 10000);
    QVERIFY(listener->fbtnSpeaker->isEnabled());

    // The lecturer's microphone plays the WAV file; the listener's speaker gets it.
    click(*m_teacher, teacher->fbtnQormAudio);
    QCOMPARE(teacher->fbtnQormAudio->text(), QString::fromUtf8("음성종료"));
    // The sound arrives in pieces, so the test waits for the full length and then compares the
    // bytes.
    QTRY_COMPARE_WITH_TIMEOUT(RecordingSink::HeardBy("kim").size(), m_tone.size(), 10000);
    QVERIFY(RecordingSink::HeardBy("kim") == m_tone);

    // The lecturer takes questions; the listener's panel opens with his button.
    click(*m_teacher, teacher->fbtnQuestion);
    QVERIFY(teacher->chpnlQuestionTeach->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(listener->chpnlQuestion->isVisible(), 10000);
    QVERIFY(listener->fbtnQuestion->isEnabled());
    // Kim asks his question. His button goes off at once, while the teacher's row has to come
    // through the relay.
    click(*m_listener, listener->fbtnQSuc1);
    QVERIFY(!listener->fbtnQSuc1->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(teacher->lvQuestion->rowCount(), 1, 10000);
    QCOMPARE(teacher->lvQuestion->item(0, 3)->text(), QStringLiteral("kim"));

    // The answer comes back: the question is accepted and the listener is heard.
    Activate(*m_teacher);
    // Accepting works on the selected row; without a selection there would be no id to accept.
    teacher->lvQuestion->selectRow(0);
    click(*m_teacher, teacher->fbtnQTSuc);
    QTRY_VERIFY_WITH_TIMEOUT(listener->fbtnQSuc3->isEnabled(), 10000);
    QCOMPARE(listener->Player().PlayerState().questionAccepted, 1);
    QVERIFY(!listener->fbtnQSuc2->isEnabled());
    // Once accepted, kim's microphone plays the same file, so the teacher should receive just as
    // many bytes.
    QTRY_COMPARE_WITH_TIMEOUT(RecordingSink::HeardBy("teach").size(), m_tone.size(), 10000);

    // Kim ends his question himself, and the teacher's side closes it when the relay passes this
    // on.
    click(*m_listener, listener->fbtnQSuc3);
    QTRY_COMPARE_WITH_TIMEOUT(teacher->Player().PlayerState().questionOpen, 0, 10000);

    // The relay elects the listener: the roles change hands.
    QVERIFY(relay.elect(kRoom, QStringLiteral("kim")));
    QTRY_COMPARE_WITH_TIMEOUT(listener->Room().Role, 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(teacher->Room().Role, 2, 10000);

    close(*m_listener);
    QTRY_COMPARE(relay.members(kRoom), QStringList{"teach"});
    close(*m_teacher);
    QTRY_VERIFY(relay.members(kRoom).isEmpty());
    // Seconds later the window closed while it waited has still asked for nothing.
    QVERIFY(m_closedWaiting != 0);
    QVERIFY(!handshake(m_closedWaiting).contains("5/22"));
}

QTEST_MAIN(TestLectureRoom)
#include "tst_lectureroom.moc"
