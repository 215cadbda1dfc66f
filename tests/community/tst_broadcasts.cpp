/*
 * Checks the timed broadcast windows, the paid message dialog and the total users dialog with a
 * local test server. The timed tests give a window a ManualClock, so that minutes of sending pass
 * at once: the test types into the controls, presses start, advances the clock and reads with
 * sent() which texts reached the server. One connection, made in initTestCase, serves all tests.
 * sent() clears what it returns, so successive calls see successive stretches of time.
 */
#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "../core/Keyboard.h"
#include "../core/WhenShown.h"
#include "Catalogue.h"
#include "Codec.h"
#include "CommunityWindows.h"
#include "Sites.h"
#include "TestServer.h"
#include "TfrmAllMsg.h"
#include "TfrmAllMsg1.h"
#include "TfrmAllMsg2.h"
#include "TfrmAllMsg3.h"
#include "TfrmTotalUser.h"
#include "TfrmWritePR.h"
#include "model/BroadcastClock.h"
#include "net/FrameWriter.h"
#include "net/TComm.h"
#include "protocol/Builders.h"
#include "records/WordFilter.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <map>

namespace {

// A broadcast clock that moves only when the test says, firing the timers
// that fall due on the way in their order.
class ManualClock : public BroadcastClock
{
public:
    qint64 now = 0;
    void Arm(Timer timer, int ms, Tick tick) override { m_armed[timer] = {now + ms, tick}; }
    void Disarm(Timer timer) override { m_armed.erase(timer); }
    QTime Now() const override { return QTime(14, 0).addMSecs(int(now)); }
    // Runs the due ticks earliest first until none is due by ms. A tick may arm timers again, even
    // its own, and those run in the same call if they fall due in time. The target must not lie
    // before now, since now is set to it at the end.
    void AdvanceTo(qint64 ms)
    {
        for (;;) {
            auto due = m_armed.end();
            // On equal due times the smaller Timer value wins, because the map is walked in order
            // and a later entry must be strictly earlier to replace it.
            for (auto it = m_armed.begin(); it != m_armed.end(); ++it)
                if (it->second.first <= ms &&
                    (due == m_armed.end() || it->second.first < due->second.first))
                    due = it;
            if (due == m_armed.end())
                break;
            // The clock stands at the due time while the tick runs, so that what the tick arms
            // counts from there and not from the target.
            now = due->second.first;
            // The tick is copied and its entry erased before it runs: erasing destroys the stored
            // function, and erasing afterwards would drop a timer that the tick has just armed
            // again.
            const Tick tick = due->second.second;
            m_armed.erase(due);
            tick();
        }
        now = ms;
    }

private:
    std::map<Timer, std::pair<qint64, Tick>> m_armed;
};

constexpr qint64 Minute = 60000;

} // namespace

class TestBroadcasts : public QObject
{
    Q_OBJECT

    TestClientState m_state;
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void timedSends_data();
    void timedSends();
    void bothKindsAndEditedMemo();
    void emptyMessageAndCancel();
    void fourWindows();
    void paidMessage_data();
    void paidMessage();
    void totalUsers();

private:
    // The broadcast texts sent since the last call.
    QStringList sent();
    void fill(BroadcastWindow& w, int count, int interval, int delay, const QString& text);

    TestServer m_server;
    TComm m_comm;
    ScriptedDialogs m_boxes;
};

void TestBroadcasts::initTestCase()
{
    QVERIFY(m_server.listen());
    QVERIFY(m_server.connectClient(m_comm));
    MainFrameWriter().attach(&m_comm);
}

void TestBroadcasts::init()
{
    m_state.Fresh();
    SiteName = "admin";
    m_state.MyInfo.UserId = "kim";
    SetDialogService(&m_boxes);
    Effects().clear();
    // Discards frames a previous test left behind, which would otherwise show up in the first
    // comparison.
    sent();
}

void TestBroadcasts::cleanup()
{
    SetDialogService(nullptr);
}

// Sends a keep-alive as an end mark and waits until it is the last frame recorded; what was
// broadcast earlier on the same connection has arrived by then, so an empty list means that
// nothing was sent. A wait that runs out gives "lost", which matches none of the expected lists.
QStringList TestBroadcasts::sent()
{
    SendKeepAlive(0);
    if (!QTest::qWaitFor([&] {
            return !m_server.frames().isEmpty() && m_server.frames().last().url.Minor == 3;
        }))
        return {"lost"};
    QStringList out;
    for (const RecordedFrame& f : m_server.frames())
        if (f.url.Major == 1 && f.url.Minor == 27)
            out << Codec::Decode(f.url.Body);
    // Clearing also removes the keep-alive, which the next call would otherwise take for its own
    // mark and return too early.
    m_server.clearFrames();
    return out;
}

void TestBroadcasts::fill(BroadcastWindow& w, int count, int interval, int delay,
                          const QString& text)
{
    for (auto [spin, value] :
         {std::pair{w.seCnt, count}, {w.seTerm, interval}, {w.seStart, delay}}) {
        spin->setFocus();
        spin->selectAll();
        Keyboard::Type(spin, QString::number(value));
        QCOMPARE(spin->value(), value);
    }
    w.edMsg->setFocus();
    Keyboard::Type(w.edMsg, text);
}

void TestBroadcasts::timedSends_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("delay");
    // Times in ms from the start: each send, then the end.
    QTest::addColumn<QList<qint64>>("sends");
    // Without a delay the first send comes 20 ms after the start. Three sends five minutes apart
    // end at 15 minutes and 20 ms, one interval after the third.
    QTest::newRow("three, five minutes apart")
        << 3 << 5 << 0 << QList<qint64>{20, 5 * Minute + 20, 10 * Minute + 20, 15 * Minute + 20};
    QTest::newRow("two minutes' delay: first at four")
        << 2 << 1 << 2 << QList<qint64>{4 * Minute, 5 * Minute, 6 * Minute};
}

void TestBroadcasts::timedSends()
{
    QFETCH(int, count);
    QFETCH(int, interval);
    QFETCH(int, delay);
    QFETCH(QList<qint64>, sends);
    ManualClock clock;
    TfrmAllMsg w(nullptr, &clock);
    w.show();
    fill(w, count, interval, delay, "hello");
    QTest::mouseClick(w.ibtnStart, Qt::LeftButton);
    QCOMPARE(w.lbMsg1->text(), QStringLiteral("[ 메시지 송출 시작 ]"));
    for (int i = 0; i < sends.size(); ++i) {
        // Stopping 1 ms short of the time shows that nothing goes out early; the next step then
        // lands on it exactly.
        clock.AdvanceTo(sends[i] - 1);
        QCOMPARE(sent(), QStringList{});
        clock.AdvanceTo(sends[i]);
        if (i + 1 < sends.size()) {
            QCOMPARE(sent(), QStringList{"|9khello |"});
            QCOMPARE(w.lbMsg1->text(), QStringLiteral("[ 메시지 송출 중 ]"));
            QCOMPARE(w.lbMsg2->text(),
                     QStringLiteral("전체회수 : %1회  현재회수 : %2회  최종시간 : %3")
                         .arg(count)
                         .arg(i + 1)
                         .arg(clock.Now().toString("hh시 mm분 ss초")));
        }
    }
    QCOMPARE(sent(), QStringList{});
    QCOMPARE(w.lbMsg1->text(), QStringLiteral("[ 메시지 송출 끝 ]"));
    QCOMPARE(w.lbMsg2->text(), QString());
    clock.AdvanceTo(sends.last() + 60 * Minute);
    QCOMPARE(sent(), QStringList{});
}

// Both kinds send the box first; the box keeps the text of the start while
// the bottom message follows the memo, its lines each closed by a blank;
// the window runs on while hidden.
void TestBroadcasts::bothKindsAndEditedMemo()
{
    ManualClock clock;
    TfrmAllMsg2 w(nullptr, &clock);
    w.show();
    QTest::mouseClick(w.rbBoth, Qt::LeftButton);
    fill(w, 2, 1, 0, "one");
    Keyboard::Press(w.edMsg, Qt::Key_Return);
    Keyboard::Type(w.edMsg, "two");
    QTest::mouseClick(w.ibtnStart, Qt::LeftButton);
    clock.AdvanceTo(20);
    // 8 marks the box and 9 the bottom message. The line break stays in the box text but becomes a
    // blank in the bottom one.
    QCOMPARE(sent(), (QStringList{"|8eone\ntwo|", "|9eone two |"}));
    QTest::mouseClick(w.ibtnClose, Qt::LeftButton);
    QVERIFY(!w.isVisible());
    // Nothing types into a hidden window: the memo is changed behind it.
    w.edMsg->setPlainText("three");
    clock.AdvanceTo(Minute + 20);
    QCOMPARE(sent(), (QStringList{"|8eone\ntwo|", "|9ethree |"}));
}

void TestBroadcasts::emptyMessageAndCancel()
{
    ManualClock clock;
    TfrmAllMsg1 w(nullptr, &clock);
    w.show();
    QTest::mouseClick(w.ibtnStart, Qt::LeftButton);
    QCOMPARE(Effects().filter(MessageText2(101)).size(), 1);
    QVERIFY(Effects().first().startsWith("box 3/1/0,0/3s:"));
    QCOMPARE(w.lbMsg1->text(), QString());
    fill(w, 5, 1, 0, "x");
    QTest::mouseClick(w.rbMessageBox, Qt::LeftButton);
    QTest::mouseClick(w.ibtnStart, Qt::LeftButton);
    clock.AdvanceTo(20);
    QCOMPARE(sent(), QStringList{"|8kx|"});
    QTest::mouseClick(w.ibtnCancel, Qt::LeftButton);
    QCOMPARE(w.lbMsg1->text(), QStringLiteral("[ 메시지 송출 취소 ]"));
    // Without the cancel, the four remaining sends would fall at one to four minutes plus 20 ms,
    // all within this step.
    clock.AdvanceTo(10 * Minute);
    QCOMPARE(sent(), QStringList{});
    // A new start begins again from the controls.
    QTest::mouseClick(w.ibtnStart, Qt::LeftButton);
    // The new start counts from the clock's present ten minutes, so its first send is due 20 ms
    // after that.
    clock.AdvanceTo(10 * Minute + 20);
    QCOMPARE(sent(), QStringList{"|8kx|"});
}

void TestBroadcasts::fourWindows()
{
    TfrmAllMsg a;
    TfrmAllMsg1 b;
    TfrmAllMsg2 c;
    TfrmAllMsg3 d;
    QCOMPARE(d.windowTitle(), QStringLiteral("전체 이용자에게 메시지 보내기(영문) - 2"));
    QVERIFY(b.rbBottom->isChecked());
    QCOMPARE(b.seTerm->value(), 5);
    QCOMPARE(b.seCnt->maximum(), 100);
    QCOMPARE(b.seStart->maximum(), 600);
    b.show();
    Keyboard::Type(b.edMsg, QString(250, 'a'));
    QCOMPARE(b.edMsg->toPlainText().size(), BroadcastWindow::MaxMessageLength);
    b.hide();
    CommunityWindows windows(m_state, nullptr, nullptr);
    windows.SetBroadcastWindows({&a, &b, &c, &d});
    windows.ShowOperatorNotice(3);
    QVERIFY(d.isVisible() && !a.isVisible() && !b.isVisible() && !c.isVisible());
    windows.ShowOperatorNotice(0);
    QVERIFY(a.isVisible());
    // Index 4 is one past the four windows; the call just has to return.
    windows.ShowOperatorNotice(4);
}

void TestBroadcasts::paidMessage_data()
{
    QTest::addColumn<int>("memberType");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("left");
    QString bad;
    // Takes the first listed word that starts with an ASCII character. The lists' words must not
    // be empty, as at(0) needs a character.
    for (const QStringList& list : BadWordLists())
        for (const QString& word : list)
            if (bad.isEmpty() && word.at(0).unicode() < 128)
                bad = word;
    QTest::newRow("plain") << 2 << "a|b" << true << QString() << "a|b";
    QTest::newRow("empty does nothing") << 2 << "" << false << QString() << "";
    // The x in front makes the word part of a longer text. This refusal empties the memo, while
    // the restricted member in the next row keeps the text.
    QTest::newRow("refused word") << 2 << "x" + bad << false << MessageText2(356, {"kim", bad})
                                  << "";
    QTest::newRow("restricted member") << 3 << "hi" << false << MessageText2(261) << "hi";
}

void TestBroadcasts::paidMessage()
{
    QFETCH(int, memberType);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, box);
    QFETCH(QString, left);
    SiteName = "quibbaduk";
    m_state.MyInfo.MemberType = memberType;
    CommunityWindows windows(m_state, nullptr, nullptr);
    bool stayed = false;
    WhenShown<TfrmWritePR>([&](TfrmWritePR& d) {
        Keyboard::Type(d.mmBody, typed);
        QTest::mouseClick(d.ibtnOK, Qt::LeftButton);
        stayed = d.isVisible();
        QCOMPARE(d.mmBody->toPlainText(), left);
        // A dialog that refused the text is still open and has to be closed here, or RunWritePR
        // would not return.
        if (stayed)
            Keyboard::Press(d.mmBody, Qt::Key_Escape);
    });
    QString text;
    QCOMPARE(windows.RunWritePR(text), accepted);
    QCOMPARE(stayed, !accepted);
    if (accepted)
        QCOMPARE(text, typed);
    if (box.isEmpty())
        QCOMPARE(Effects().filter("box ").size(), 0);
    else
        QCOMPARE(Effects().filter(box).size(), 1);
}

void TestBroadcasts::totalUsers()
{
    CommunityWindows windows(m_state, nullptr, nullptr);
    // Stays empty if the dialog never came up, which makes the last comparison fail.
    QString shown;
    WhenShown<TfrmTotalUser>([&](TfrmTotalUser& d) {
        shown = d.edTotalUser->text();
        QVERIFY(d.edTotalUser->isReadOnly());
        Keyboard::Press(d.edTotalUser, Qt::Key_Return);
    });
    windows.ShowTotalUsers("321");
    QCOMPARE(shown, QStringLiteral("321"));
}

QTEST_MAIN(TestBroadcasts)
#include "tst_broadcasts.moc"
