/*
 * Checks how often a rationed member may use the analysis in a room, and what the member's INI
 * file holds afterwards. Every use goes through quota(), which builds a new AnalysisQuota, so
 * whatever carries over from one use to the next is kept outside that object. The time comes from
 * m_now through a callback, which lets a test jump hours without waiting; it has to be set before
 * the first Check. All tests share one temporary directory, so init() deletes the member files and
 * empties the recorded effects.
 */
#include "../TestClientState.h"
#include "Catalogue.h"
#include "Codec.h"
#include "DispatchFakes.h"
#include "IniFile.h"
#include "Sites.h"
#include "session/AnalysisQuota.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QDateTime Start(QDate(2024, 3, 1), QTime(10, 0, 0));

// One use of the analysis: seconds after the start, the game's players and
// whether it is allowed.
struct Use
{
    qint64 at;
    QString white, black;
    bool allowed;
};

// Compared with the whole list of recorded effects, so a refusal must show this one box and do
// nothing else that is recorded.
QString refusal()
{
    return QStringLiteral("box 3/1/0,0/3s:") + MessageText2(75);
}

} // namespace

Q_DECLARE_METATYPE(QList<Use>)

class TestAnalysisQuota : public QObject
{
    Q_OBJECT
    TestClientState m_state;
private slots:
    void init();
    void uses_data();
    void uses();
    void otherMembersAreNotRationed();
    void storedShiftedAndKoreanIdsSurvive();
    void clearForgetsTheRoom();
    void clearSeesUsesWrittenMeanwhile();
    void unreadableRecordStartsAgain();

private:
    QTemporaryDir m_dir;
    QDateTime m_now;
    AnalysisQuota quota()
    {
        return AnalysisQuota(m_state.ProgramDir, m_state.MyInfo, [this] { return m_now; });
    }
};

void TestAnalysisQuota::init()
{
    SiteName = "quibbaduk";
    m_state.ProgramDir = m_dir.path() + QLatin1Char('/');
    m_state.MyInfo = TMyInfo();
    m_state.MyInfo.UserId = "kim";
    // Type 3 is rationed; otherMembersAreNotRationed() switches to type 1 to show the difference.
    m_state.MyInfo.MemberType = 3;
    QFile::remove(MemberSettings::MemberFilePath(m_state.ProgramDir, "kim"));
    QFile::remove(MemberSettings::MemberFilePath(m_state.ProgramDir, QString::fromUtf8("홍길동")));
    Effects().clear();
}

void TestAnalysisQuota::uses_data()
{
    QTest::addColumn<QList<Use>>("uses");
    const qint64 h = 3600;
    // The wait runs from the last allowed use, and a refusal does not move it. The third use is at
    // 20 s, so 10819 s is still refused and 10820 s allowed, although 30 s was tried in between.
    QTest::newRow("three free, the fourth waits three hours")
        << QList<Use>{{0, "a", "b", true},
                      {10, "a", "b", true},
                      {20, "a", "b", true},
                      {30, "a", "b", false},
                      {20 + 3 * h - 1, "a", "b", false},
                      {20 + 3 * h, "a", "b", true},
                      // The count stays at four: each further use waits again.
                      {20 + 3 * h + 60, "a", "b", false},
                      {20 + 6 * h, "a", "b", true}};
    QTest::newRow("two fifty-nine refused, three hours and a second allowed")
        << QList<Use>{{0, "a", "b", true},
                      {0, "a", "b", true},
                      {0, "a", "b", true},
                      {2 * h + 59 * 60, "a", "b", false},
                      {3 * h + 1, "a", "b", true}};
    // 26 hours later the clock reads 12:00, only two hours past the start's 10:00, so the wait
    // must count the day as well as the time of day.
    QTest::newRow("a gap of more than a day") << QList<Use>{
        {0, "a", "b", true}, {0, "a", "b", true}, {0, "a", "b", true}, {26 * h, "a", "b", true}};
    // The change of players puts the count back to one, so c and d get three uses before their own
    // fourth is refused.
    QTest::newRow("another game in the room starts again") << QList<Use>{
        {0, "a", "b", true}, {0, "a", "b", true}, {0, "a", "b", true}, {0, "c", "d", true},
        {0, "c", "d", true}, {0, "c", "d", true}, {0, "c", "d", false}};
    // Both pairs give "abc", so the fourth use counts as the same game and is refused.
    QTest::newRow("the players are joined without separator") << QList<Use>{
        {0, "ab", "c", true}, {0, "ab", "c", true}, {0, "ab", "c", true}, {0, "a", "bc", false}};
}

void TestAnalysisQuota::uses()
{
    QFETCH(QList<Use>, uses);
    FakeServices fakes{m_state};
    for (int i = 0; i < uses.size(); ++i) {
        const Use& use = uses[i];
        m_now = Start.addSecs(use.at);
        Effects().clear();
        QVERIFY2(quota().Check(12, use.white, use.black) == use.allowed,
                 qPrintable(QStringLiteral("use %1").arg(i + 1)));
        QCOMPARE(Effects(), use.allowed ? QStringList{} : QStringList{refusal()});
    }
    // Other rooms have quotas of their own.
    QVERIFY(quota().Check(13, "a", "b"));
}

void TestAnalysisQuota::otherMembersAreNotRationed()
{
    FakeServices fakes{m_state};
    m_state.MyInfo.MemberType = 1;
    m_now = Start;
    for (int i = 0; i < 5; ++i)
        QVERIFY(quota().Check(12, "a", "b"));
    // Five uses by a member who is not rationed must not even create the file.
    QVERIFY(!QFile::exists(MemberSettings::MemberFilePath(m_state.ProgramDir, "kim")));
}

// The values are the code page's bytes, each one less; a Korean id reads back
// as the same game.
void TestAnalysisQuota::storedShiftedAndKoreanIdsSurvive()
{
    FakeServices fakes{m_state};
    const QString hong = QString::fromUtf8("홍길동");
    m_state.MyInfo.UserId = hong;
    m_now = Start;
    for (int i = 0; i < 3; ++i)
        QVERIFY(quota().Check(12, hong, "lee"));
    QVERIFY(!quota().Check(12, hong, "lee"));

    IniFile ini(MemberSettings::MemberFilePath(m_state.ProgramDir, hong));
    // Encoding comes before the shift, since one is taken from each byte and not from each
    // character.
    QByteArray expected = Codec::Encode(QStringLiteral("3") + hong + QStringLiteral("lee"));
    for (char& c : expected)
        c = char(quint8(c) - 1);
    QCOMPARE(ini.readBytes("RVIEW", "RVa12"), expected);
    // With one added to each byte this reads 2024-03-01 10:00:00, the value of Start. The literal
    // is split after \x1f because the hex escape would otherwise take in the 0 that follows.
    QCOMPARE(ini.readBytes("RVIEW", "RVb12"), QByteArray("1/13,/2,/0\x1f"
                                                         "0/9//9//"));
}

void TestAnalysisQuota::clearForgetsTheRoom()
{
    FakeServices fakes{m_state};
    m_now = Start;
    for (int i = 0; i < 3; ++i) {
        quota().Check(12, "a", "b");
        quota().Check(13, "a", "b");
    }
    quota().Clear(12);
    QVERIFY(quota().Check(12, "a", "b"));
    QVERIFY(!quota().Check(13, "a", "b"));
    IniFile ini(MemberSettings::MemberFilePath(m_state.ProgramDir, "kim"));
    // Restored, this is "1ab": after the clear, room 12 counts from one again.
    QCOMPARE(ini.readBytes("RVIEW", "RVa12"), QByteArray("0`a"));
    QVERIFY(ini.valueExists("RVIEW", "RVb13"));
}

// Clearing remembers which rooms the file holds; uses written to the file
// since, by another hand, are still cleared.
void TestAnalysisQuota::clearSeesUsesWrittenMeanwhile()
{
    FakeServices fakes{m_state};
    m_now = Start;
    quota().Check(12, "a", "b");
    quota().Clear(13);
    quota().Clear(12);
    {
        IniFile ini(MemberSettings::MemberFilePath(m_state.ProgramDir, "kim"));
        // Restored, this is "3ab", a room with its three free uses spent, under a key in lower
        // case.
        ini.writeBytes("RVIEW", "rva14", "2`a");
    }
    quota().Clear(13);
    quota().Clear(14);
    IniFile ini(MemberSettings::MemberFilePath(m_state.ProgramDir, "kim"));
    QVERIFY(!ini.valueExists("RVIEW", "RVa14"));
    QVERIFY(!ini.valueExists("RVIEW", "RVa12"));
}

void TestAnalysisQuota::unreadableRecordStartsAgain()
{
    FakeServices fakes{m_state};
    {
        IniFile ini(MemberSettings::MemberFilePath(m_state.ProgramDir, "kim"));
        ini.writeBytes("RVIEW", "RVa12", "w`a"); // "xab" restored
        // Restored, this is "1", which is no date. As the count "x" is no number either, the room
        // is treated as new: the use is allowed and "1ab" replaces the record.
        ini.writeBytes("RVIEW", "RVb12", "0");
    }
    m_now = Start;
    QVERIFY(quota().Check(12, "a", "b"));
    IniFile ini(MemberSettings::MemberFilePath(m_state.ProgramDir, "kim"));
    QCOMPARE(ini.readBytes("RVIEW", "RVa12"), QByteArray("0`a"));
}

QTEST_MAIN(TestAnalysisQuota)
#include "tst_analysisquota.moc"
