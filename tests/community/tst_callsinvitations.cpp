/*
 * Runs kim's client against a hall server held by the test bed and checks both ends of the
 * exchanges: the windows and dialogs kim sees and the frames lee receives. init installs m_windows
 * as the window service, so that incoming calls and invitations open real windows. Dialogs block
 * the code that opens them, so a WhenShown handler is set first and does the typing and clicking.
 * leeGot() reads what has arrived so far, so checks for a frame wait with a timeout, and checks
 * that nothing arrives wait a short fixed time.
 */
#include "../TestClientState.h"
#include "../core/Keyboard.h"
#include "../game/RoomTestBed.h"
#include "CommunityWindows.h"
#include "Fields.h"
#include "MemberRequests.h"
#include "TfrmAdminCall.h"
#include "TfrmCallReceive.h"
#include "TfrmInvite.h"
#include "TfrmSayUser.h"
#include "TfrmThank.h"
#include "model/OperatorCall.h"
#include "records/Ranks.h"
#include "services/DialogService.h"
#include "session/ClientState.h"
#include "windows/MainMenuCommands.h"
#include "windows/MainToolbar.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

// Operator calls, their answers, thank-you points and invitations between
// kim (this client) and lee, a second member on the hall server.
class TestCallsInvitations : public QObject
{
    Q_OBJECT

    TestClientState m_state;
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void callAnswerTexts_data();
    void callAnswerTexts();
    void callFromTheToolbar_data();
    void callFromTheToolbar();
    void callFromTheRoom();
    void callWindowShowsTheCall();
    void callWindowAnswers_data();
    void callWindowAnswers();
    void thankYouPoints_data();
    void thankYouPoints();
    void inviteFromTheLobby();
    void invitationArriving_data();
    void invitationArriving();
    void invitationUnansweredTimesOut();
    void invitationFloodAsksOnce();

private:
    // The frames of that code lee got, as text.
    QStringList leeGot(int minor, int major = 1) const { return BodiesOf(m_lee.got, minor, major); }
    // lee calls kim's operator client; its call window once it shows.
    TfrmCallReceive* leeCalls(const QString& language, int kind, int hall);
    // The game room window that opened for room 30 of the hall, kept for cleanup.
    bool roomOpened(int hall = 1);

    RoomTestBed m_bed{m_state};
    RoomClient m_lee;
    TfrmSayUser m_say{m_state};
    CommunityWindows m_windows{m_state, &m_say, nullptr};
};

void TestCallsInvitations::initTestCase()
{
    QVERIFY(m_bed.start(this));
    QVERIFY(m_lee.join(m_bed.server, "lee"));
    m_lee.send(5, 1, "|1|");
}

void TestCallsInvitations::init()
{
    m_bed.reset("quibeng");
    Services::Install(&m_windows);
    m_state.MyInfo.AcceptCall = true;
    // This text comes back in the answers: lee gets it when kim cancels, or when a call arrives
    // while another is open.
    m_state.MyInfo.CallReply = "busy now";
    m_lee.got.clear();
}

void TestCallsInvitations::cleanup()
{
    if (TfrmCallReceive* w = m_windows.CallReceive())
        w->close();
    // Waits until the window is really gone, because a call that arrives while one is open is
    // answered without opening another, and the next test would get no window of its own.
    QTRY_VERIFY(!m_windows.CallReceive());
    m_bed.close();
    m_say.hide();
}

// Makes kim an operator and lets lee send a call naming room 30. The language code is the first
// two letters of the reason field: leeCalls("jp", 1, 0) sends |0|30|pw30|jpCall, a line break,
// then lost stones|1|. Hall 0 stands for a call from the main window. Returns null when no window
// came within ten seconds, so callers check the result before use.
TfrmCallReceive* TestCallsInvitations::leeCalls(const QString& language, int kind, int hall)
{
    m_bed.hall->runCommand("operator kim");
    m_lee.send(1, 15,
               QString("|%1|30|pw30|%2Call\r\nlost stones|%3|").arg(hall).arg(language).arg(kind));
    if (!QTest::qWaitFor([&] { return m_windows.CallReceive() != nullptr; }, 10000))
        return nullptr;
    return m_windows.CallReceive();
}

// Waits up to three seconds for an entry of room 30; an index above 0 means that it was found. A
// check that no room opened therefore takes the full three seconds. The window found is handed to
// m_bed.
bool TestCallsInvitations::roomOpened(int hall)
{
    if (!QTest::qWaitFor([this, hall] { return m_state.RoomInfo.FindEntry(hall, 30) > 0; }, 3000))
        return false;
    const int entry = m_state.RoomInfo.FindEntry(hall, 30);
    m_bed.window = qobject_cast<TfrmBadukRoom*>(Windows().Window(m_state.RoomInfo.Handle[entry]));
    return m_bed.window != nullptr;
}

void TestCallsInvitations::callAnswerTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("greeting");
    QTest::addColumn<QString>("wait");
    const QString english = "Master is consulting the other user.\r\nPlease wait\r\n";
    QTest::newRow("kr") << "kr"
                        << "m안녕하세요!"
                        << "다른회원님과 상담중입니다.\r\n잠시만 기다려 주세요.\r\n";
    QTest::newRow("en") << "en"
                        << "mHello! May I help you?" << english;
    // Of these rows just kr gets Korean answers: jp and the unknown zz fall to English, while the
    // parsed call keeps the code it came with.
    QTest::newRow("jp gets English") << "jp"
                                     << "mHello! May I help you?" << english;
    QTest::newRow("unknown code") << "zz"
                                  << "mHello! May I help you?" << english;
}

void TestCallsInvitations::callAnswerTexts()
{
    QFETCH(QString, language);
    QFETCH(QString, greeting);
    QFETCH(QString, wait);
    const OperatorCall call =
        OperatorCall::Parse("|2|17|pw|" + language + "Call\r\nwhy|0|lee|Lee|LK|");
    QCOMPARE(call.language, language);
    QCOMPARE(call.Greeting(), greeting);
    QCOMPARE(call.WaitAnswer(), wait);
    // CallerRecord puts the caller into the layout of a longer record: the third caller field, LK,
    // moves to field 8, after five empty ones.
    QCOMPARE(call.CallerRecord(), QString("|lee|Lee||||||LK|||||"));
    QCOMPARE(GetField(call.CallerRecord(), 8), QString("LK"));
    QCOMPARE(call.hall, 2);
    QCOMPARE(call.room, 17);
    QCOMPARE(call.password, QString("pw"));
}

void TestCallsInvitations::callFromTheToolbar_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("call");
    // Hall and room are 0 and the password is empty, as the call comes from the main window. The
    // language code is joined to the reason without a separator, and the typed '|' arrives as a
    // blank, so that it does not split the field.
    QTest::newRow("English edition") << "quibeng"
                                     << "|0|0||enlost stones|0|kim|kim|KR|";
    QTest::newRow("Japanese edition") << "quibjapan"
                                      << "|0|0||jplost stones|0|kim|kim|KR|";
}

// The toolbar asks only the reason; an operator gets it with the language
// of the caller's edition, and the caller hears that it went out.
void TestCallsInvitations::callFromTheToolbar()
{
    QFETCH(QString, site);
    QFETCH(QString, call);
    // The site has to be set before the toolbar is laid out from CurrentSite() and before the call
    // takes its language from the edition.
    SiteName = site;
    m_bed.hall->runCommand("operator lee");
    MainMenuCommands commands(m_state);
    commands.SetEnabled(true);
    MainToolbar toolbar(commands, nullptr);
    toolbar.SetupSiteLayout(CurrentSite());
    // Checks inside the dialog only note what they saw, so that a failure
    // never leaves it open.
    bool asked = false;
    WhenShown<TfrmAdminCall>([&](TfrmAdminCall& d) {
        asked = d.rdgCall->isHidden();
        Keyboard::Type(d.mmReason, "lost|stones");
        QTest::mouseClick(d.ibtnOK, Qt::LeftButton);
    });
    QTest::mouseClick(toolbar.Button(ToolButton::Call), Qt::LeftButton);
    QVERIFY(asked);
    QTRY_COMPARE_WITH_TIMEOUT(leeGot(16), QStringList{call}, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!Effects().filter(MessageText2(35)).isEmpty(), 10000);
}

// From a room the call names the room; the second choice asks for a talk.
// The reason keeps its limit, and Escape in it sends nothing.
void TestCallsInvitations::callFromTheRoom()
{
    QVERIFY(m_bed.open("black"));
    // The call is expected to carry the room's password, so the test stores a known one.
    m_state.RoomInfo.Password[m_state.RoomInfo.FindEntry(1, 30)] = "pw30";
    m_bed.hall->runCommand("operator lee");
    auto* help = m_bed.window->findChild<QPushButton*>("fBtnHelp");
    bool asked = false;
    WhenShown<TfrmAdminCall>([&](TfrmAdminCall& d) {
        Keyboard::Type(d.mmReason, QString(TfrmAdminCall::MaxReasonLength + 5, 'x'));
        asked = d.rdgCall->isVisible() && d.judgment->isChecked() &&
                d.Reason().size() == TfrmAdminCall::MaxReasonLength;
        Keyboard::Press(d.mmReason, Qt::Key_Escape);
    });
    help->click();
    QVERIFY(asked);
    QVERIFY(!QTest::qWaitFor([&] { return !leeGot(16).isEmpty(); }, 300));

    WhenShown<TfrmAdminCall>([](TfrmAdminCall& d) {
        Keyboard::Type(d.mmReason, "slow player");
        // On the button's mark: the rest of its row is no part of it.
        QTest::mouseClick(d.talk, Qt::LeftButton, {}, QPoint(6, d.talk->height() / 2));
        Keyboard::Press(Qt::Key_Return);
    });
    help->click();
    QTRY_COMPARE_WITH_TIMEOUT(leeGot(16).size(), 1, 10000);
    const QString call = leeGot(16).first();
    // The 0 after the reason is the kind of a talk; a judgment has 1.
    QVERIFY2(call.startsWith("|1|30|pw30|en") && call.endsWith("slow player|0|kim|kim|KR|"),
             qPrintable(call));
}

void TestCallsInvitations::callWindowShowsTheCall()
{
    TfrmCallReceive* w = leeCalls("jp", 1, 0);
    QVERIFY(w);
    QVERIFY(Windows().IsOpen(WindowKind::OperatorCall));
    QCOMPARE(w->edID->text(), QString("lee"));
    QCOMPARE(w->lbCallChk->text(), MessageText(1442));
    QCOMPARE(w->lbType->text(), MessageText(1432));
    QVERIFY(w->mmReason->toPlainText().endsWith("lost stones"));
    QVERIFY(!w->mmReason->toPlainText().startsWith("jp"));
    QVERIFY(w->btnGo->isHidden());
    QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
    // Go on a call from the main window does nothing.
    QTest::mouseClick(w->btnGo, Qt::LeftButton);
    QVERIFY(m_windows.CallReceive());
    // Another call meanwhile is answered with the reason, and opens nothing.
    m_lee.send(1, 15, "|0|0||enagain|0|");
    QTRY_VERIFY_WITH_TIMEOUT(leeGot(15).contains("|0|busy now|"), 10000);
    QCOMPARE(m_windows.CallReceive(), w);
    w->close();
    QTRY_VERIFY(!m_windows.CallReceive());
    QVERIFY(!Windows().IsOpen(WindowKind::OperatorCall));
}

void TestCallsInvitations::callWindowAnswers_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("hall");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("leeGets"); // minor:body, empty for none
    QTest::addColumn<bool>("entersRoom");
    QTest::addColumn<bool>("stays");
    // In a row of code 14 the leading 1 belongs to the line as sent and is left out when the text
    // is compared with kim's window.
    QTest::newRow("talk, Korean greeting") << "kr" << 0 << 0 << "ibtnOK"
                                           << "14:1안녕하세요!" << false << false;
    QTest::newRow("talk, English greeting for jp")
        << "jp" << 0 << 1 << "ibtnOK"
        << "14:1Hello! May I help you?" << false << false;
    // Rows with an empty answer check the room instead: OK on a call of kind 1 enters it, while OK
    // on kind 0 sends the greeting.
    QTest::newRow("judgment enters the room") << "en" << 1 << 1 << "ibtnOK"
                                              << "" << true << false;
    QTest::newRow("go to the caller's room") << "kr" << 0 << 1 << "btnGo"
                                             << "" << true << false;
    QTest::newRow("wait in Korean")
        << "kr" << 0 << 0 << "btnWait"
        << "15:|0|다른회원님과 상담중입니다.\r\n잠시만 기다려 주세요.\r\n|" << false << true;
    QTest::newRow("wait in English")
        << "en" << 1 << 1 << "btnWait"
        << "15:|0|Master is consulting the other user.\r\nPlease wait\r\n|" << false << true;
    QTest::newRow("cancel with the reason") << "en" << 0 << 0 << "ibtnCancel"
                                            << "15:|0|busy now|" << false << false;
}

void TestCallsInvitations::callWindowAnswers()
{
    QFETCH(QString, language);
    QFETCH(int, kind);
    QFETCH(int, hall);
    QFETCH(QString, button);
    QFETCH(QString, leeGets);
    QFETCH(bool, entersRoom);
    QFETCH(bool, stays);
    TfrmCallReceive* w = leeCalls(language, kind, hall);
    QVERIFY(w);
    QCOMPARE(w->btnGo->isVisible(), hall > 0);
    // lee gets |1|| once the call is taken, before kim presses anything. It is waited for and
    // dropped, so that the 15 compared below is the button's answer.
    QTRY_VERIFY_WITH_TIMEOUT(leeGot(15).contains("|1||"), 10000);
    m_lee.got.clear();
    QTest::mouseClick(w->findChild<QPushButton*>(button), Qt::LeftButton);
    // Splits at the first colon: "15:|0|busy now|" gives 15 and |0|busy now|. An empty cell gives
    // 0 and takes neither branch below.
    const int minor = leeGets.section(':', 0, 0).toInt();
    const QString body = leeGets.section(':', 1);
    if (minor == 14) {
        // The greeting goes out as a one-to-one line and shows in kim's window.
        QTRY_VERIFY_WITH_TIMEOUT(!leeGot(14).isEmpty() && GetField(leeGot(14).first(), 4) == body,
                                 10000);
        QVERIFY(m_say.RmmData()->toPlainText().endsWith(body.mid(1)));
    } else if (minor == 15) {
        QTRY_COMPARE_WITH_TIMEOUT(leeGot(15), QStringList{body}, 10000);
    }
    QCOMPARE(roomOpened(), entersRoom);
    if (entersRoom)
        QCOMPARE(m_state.RoomInfo.Password[m_state.RoomInfo.FindEntry(1, 30)], QString("pw30"));
    // The window is looked up again through m_windows, because w may be destroyed once an answer
    // has closed it.
    QTRY_COMPARE(m_windows.CallReceive() != nullptr, stays);
    QCOMPARE(Windows().IsOpen(WindowKind::OperatorCall), stays);
}

void TestCallsInvitations::thankYouPoints_data()
{
    QTest::addColumn<int>("downs");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("points"); // sent, empty for nothing
    // Each Down moves one entry: eleven steps from 0 pass 10 to 100 and reach 150, entry 11.
    QTest::newRow("150 points") << 11 << int(Qt::Key_Return) << "150";
    // Forty steps are more than the 28 there are, so the selection has to stop at the last entry.
    QTest::newRow("1000 points, the last") << 40 << int(Qt::Key_Return) << "1000";
    QTest::newRow("0 points send nothing") << 0 << int(Qt::Key_Return) << "";
    QTest::newRow("Escape sends nothing") << 3 << int(Qt::Key_Escape) << "";
}

void TestCallsInvitations::thankYouPoints()
{
    QFETCH(int, downs);
    QFETCH(int, key);
    QFETCH(QString, points);
    QVERIFY(m_bed.open("black"));
    // Frames sent while the room opened must not count as thank-you points.
    m_bed.ownFrames.clear();
    QString message;
    QStringList shown;
    bool keptOnDelete = false;
    WhenShown<TfrmThank>([&](TfrmThank& d) {
        message = d.lbMsg->text();
        for (int i = 0; i < d.cbxTPoint->count(); ++i)
            shown << d.cbxTPoint->itemText(i);
        for (int i = 0; i < downs; ++i)
            Keyboard::Press(d.cbxTPoint, Qt::Key_Down);
        // Delete must neither close the dialog nor change the points: the selection made above is
        // what gets sent.
        Keyboard::Press(d.cbxTPoint, Qt::Key_Delete);
        keptOnDelete = d.isVisible();
        Keyboard::Press(d.cbxTPoint, Qt::Key(key));
    });
    m_bed.window->findChild<QPushButton*>("ibtnThank")->click();
    QVERIFY(!message.isEmpty());
    QVERIFY(keptOnDelete);
    // Steps of 10 up to 100, then of 50 up to 1000.
    QCOMPARE(shown.size(), 29);
    // Entries 0 to 10 are 0 to 100, and entries 11 to 28 are the 18 steps from 150 to 1000, which
    // makes 29.
    QCOMPARE(QStringList({shown[0], shown[10], shown[11], shown[28]}),
             QStringList({"0", "100", "150", "1000"}));
    if (points.isEmpty()) {
        QVERIFY(!QTest::qWaitFor([&] { return !m_bed.ownSent(19).isEmpty(); }, 300));
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_bed.ownSent(19).size(), 1, 10000);
    const QString sent = m_bed.ownSent(19).first();
    QVERIFY2(sent.startsWith("|1|30|") && sent.endsWith("|" + points + "|"), qPrintable(sent));
    QVERIFY(sent.contains("|" + message + "|"));
}

// A blank name is refused and the dialog stays; Enter in the name does
// nothing; OK sends the invitation with the member's words, '|' blanked.
void TestCallsInvitations::inviteFromTheLobby()
{
    QVERIFY(m_bed.open("black"));
    // Set once the blank name was refused with the dialog still there, then carried through the
    // check of Enter, so that one QVERIFY after the dialog covers both.
    bool refused = false;

    WhenShown<TfrmInvite>([&](TfrmInvite& d) {
        QCOMPARE(d.edInviteID->text(), QString("lee"));
        d.edInviteID->clear();
        Keyboard::Type(d.edInviteID, "   ");
        QTest::mouseClick(d.ibtnOK, Qt::LeftButton);
        refused = Effects().filter(MessageText2(68)).size() == 1 && d.isVisible();
        d.edInviteID->clear();
        Keyboard::Type(d.edInviteID, "lee");
        Keyboard::Press(d.edInviteID, Qt::Key_Return);
        refused = refused && d.isVisible();
        Keyboard::Type(d.mmMsg, "come|play");
        QTest::mouseClick(d.ibtnOK, Qt::LeftButton);
    });
    MemberRequests::InviteUser(m_state, "lee", "3k", "2");
    QVERIFY(refused);
    QTRY_COMPARE_WITH_TIMEOUT(leeGot(19).size(), 1, 10000);
    const QString invitation = leeGot(19).first();
    // The invitation reaches lee as code 19, with the inviting member in field 4 and the typed
    // words in field 9.
    QCOMPARE(GetField(invitation, 4), QString("kim"));
    QCOMPARE(GetField(invitation, 9), QString("come play"));
}

void TestCallsInvitations::invitationArriving_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("entersRoom");
    QTest::newRow("OK enters the room") << "ok" << true;
    QTest::newRow("Cancel refuses") << "cancel" << false;
    QTest::newRow("Escape in the message refuses") << "escape" << false;
}

void TestCallsInvitations::invitationArriving()
{
    QFETCH(QString, answer);
    QFETCH(bool, entersRoom);
    bool asked = false;
    WhenShown<TfrmInvite>([&](TfrmInvite& d) {
        // The message is the client's own sentence with name and grade, a line holding one blank
        // and then lee's words. More than 20 seconds must be left on the running timer, so the
        // question does not end by itself before the answer below.
        asked = d.windowTitle() == MessageText(1410) && d.edInviteID->text() == "lee" &&
                d.mmMsg->toPlainText() ==
                    MessageText(1409, {"lee", GetGradeText(35)}) + "\n \njoin me" &&
                d.tmStart->isActive() && d.tmStart->remainingTime() > 20000;
        if (answer == "ok")
            QTest::mouseClick(d.ibtnOK, Qt::LeftButton);
        else if (answer == "cancel")
            QTest::mouseClick(d.ibtnCancel, Qt::LeftButton);
        else
            Keyboard::Press(d.mmMsg, Qt::Key_Escape);
    });
    // Hall 12 is listed open.
    m_lee.send(1, 18, "|12|30||kim|join me|002000|");
    QTRY_VERIFY_WITH_TIMEOUT(asked, 10000);
    QCOMPARE(roomOpened(12), entersRoom);
    // A refusal comes back to lee as a one-to-one line with 321 in field 4.
    if (!entersRoom)
        QTRY_VERIFY_WITH_TIMEOUT(!leeGot(14).isEmpty() && GetField(leeGot(14).first(), 4) == "321",
                                 10000);
}

void TestCallsInvitations::invitationUnansweredTimesOut()
{
    const InvitationQuestion question{"caption", "lee", {"asked", " ", "join me"}, 200};
    // No handler is set for this first question, so nobody answers and it must end by itself. The
    // same question then gets a click on Cancel, which must be told apart from running out of
    // time.
    QCOMPARE(m_windows.AskInvitation(question), InvitationAnswer::TimedOut);
    WhenShown<TfrmInvite>([](TfrmInvite& d) { QTest::mouseClick(d.ibtnCancel, Qt::LeftButton); });
    QCOMPARE(m_windows.AskInvitation(question), InvitationAnswer::Refused);
}

// 10,000 invitations arrive while the first one is asked: each is refused at
// once, no question opens inside another, and the first is answered.
void TestCallsInvitations::invitationFloodAsksOnce()
{
    constexpr int Flood = 10000;
    int asked = 0;
    int refusedWhileAsked = 0;
    int questionsOpen = 0;
    // Runs while the first question is open. The waiting inside it keeps handling events, so the
    // flood reaches kim's client with the dialog still up.
    WhenShown<TfrmInvite>([&](TfrmInvite& d) {
        ++asked;
        for (int i = 0; i < Flood; ++i)
            m_lee.send(1, 18, QString("|12|30||kim|flood %1|002000|").arg(i));
        // The click on Cancel below stands outside this condition, so that the dialog is closed
        // even if not all the answers come in.
        if (QTest::qWaitFor([&] { return leeGot(14).size() >= Flood; }, 120000))
            for (const QString& body : leeGot(14))
                refusedWhileAsked += GetField(body, 4) == "321";
        for (QWidget* w : QApplication::topLevelWidgets())
            questionsOpen += qobject_cast<TfrmInvite*>(w) && w->isVisible();
        QTest::mouseClick(d.ibtnCancel, Qt::LeftButton);
    });
    m_lee.send(1, 18, "|12|30||kim|join me|002000|");
    // The answer to the first invitation comes last: 10,000 refusals from the flood plus 1 give
    // 10,001. The limit is longer than the 120 seconds the handler itself may wait.
    QTRY_VERIFY_WITH_TIMEOUT(asked == 1 && leeGot(14).size() == Flood + 1, 150000);
    QCOMPARE(refusedWhileAsked, Flood);
    QCOMPARE(questionsOpen, 1);
    QCOMPARE(OpenMessageBoxes(), 0);
    QVERIFY(!roomOpened(12));
}

QTEST_MAIN(TestCallsInvitations)
#include "tst_callsinvitations.moc"
