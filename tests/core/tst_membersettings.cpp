/*
 * Checks how member options, window placement, login data and deployment values travel between
 * memory and INI files, by comparing both the bytes on disk and the values read back. The usual
 * path is to seed or save a file under m_state.ProgramDir, load it through the function under test
 * and compare the fields. The tests share one temporary folder, the global SiteName and m_state,
 * so init() has to put these back before each test function and each data row. Passwords take a
 * second path through a fake secret store, whose answers arrive only once the event loop runs.
 */
#include "../TestClientState.h"
#include "Catalogue.h"
#include "Codec.h"
#include "FakeSecretStore.h"
#include "IniFile.h"
#include "Sites.h"
#include "session/DeploySettings.h"
#include "session/MemberSettings.h"
#include "session/SecretStore.h"
#include "session/TMyInfo.h"
#include "windows/TfrmDlg.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

using namespace MemberSettings;

namespace {

// Gives an empty array both for a missing file and for an empty one. A check that some text is
// absent therefore passes on a missing file too, so the tests pair such checks with one for text
// that must be there.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole file. It is opened without the Text flag, so the CR LF pairs in the test data
// reach the disk unchanged on any platform. QVERIFY returns from the function it stands in without
// a value, which is why this helper returns void.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// test of the same name, which then runs once for each row and reads its columns with QFETCH.
class TestMemberSettings : public QObject
{
    Q_OBJECT
    TestClientState m_state;
private slots:
    void init();
    void newMemberDefaults();
    void engineEditionSwitchesOff();
    void optionsRoundTrip();
    void memberIdThatIsNoFileName_data();
    void memberIdThatIsNoFileName();
    void windowPlacement_data();
    void windowPlacement();
    void maximisedWindowIsSavedAtDesignedSize();
    void loginSettings_data();
    void loginSettings();
    void loginStartDefaults_data();
    void loginStartDefaults();
    void noticeWanted_data();
    void noticeWanted();
    void memoListOrigin_data();
    void memoListOrigin();
    void deploySettings();

private:
    // Lives as long as the test object, so files written by one row would still be there for the
    // next one without the clean-up in init().
    QTemporaryDir m_dir;
};

void TestMemberSettings::init()
{
    QVERIFY(m_dir.isValid());
    // The trailing slash matters because deploySettings() appends a bare file name to ProgramDir.
    m_state.ProgramDir = m_dir.path() + QLatin1Char('/');
    // Rows such as "no file" and the tests of defaults rely on an empty folder, so what the
    // previous run wrote is deleted here.
    for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files))
        QFile::remove(m_dir.filePath(name));
    SiteName = QStringLiteral("quibbaduk");
    m_state.MyInfo = TMyInfo();
}

// Loads both option groups for a member who has no file. The expected values are the built-in
// defaults, including DisUser, which falls back to the member's own id.
void TestMemberSettings::newMemberDefaults()
{
    TMyInfo info;
    info.UserId = QStringLiteral("newcomer");
    LoadUserOptions(m_state.ProgramDir, info);
    LoadGameOptions(m_state.ProgramDir, info);
    QVERIFY(info.AcceptInvite && info.AcceptSay && info.MemoAlert && info.AcceptVoice);
    QVERIFY(info.AcceptCall && info.AcceptGames);
    QCOMPARE(info.OptionBits, 7);
    QCOMPARE(info.DisUser, QStringLiteral("newcomer"));
    QCOMPARE(info.AiLevel, QStringLiteral("1"));
    QVERIFY(info.CallReply.isEmpty() && info.WaitMemo.isEmpty());
    QVERIFY(info.StoneSound && info.CountdownSound && info.CountdownOption);
    QVERIFY(!info.AutoSave && !info.SilentRoom);
    QCOMPARE(info.Hello, MessageText(1362));
    // Loading must leave no trace: reading the defaults may not create the member's file.
    QVERIFY(!QFile::exists(MemberFilePath(m_state.ProgramDir, info.UserId)));
}

// On this site the four switches load as off although the member has no file. OptionBits still
// holds 7 after the load and only becomes 0 when SaveUserOptions works it out from the switches,
// so the two may disagree between a load and the next save.
void TestMemberSettings::engineEditionSwitchesOff()
{
    SiteName = QStringLiteral("quibai");
    TMyInfo info;
    info.UserId = QStringLiteral("engine1");
    LoadUserOptions(m_state.ProgramDir, info);
    QCOMPARE(info.OptionBits, 7);
    QVERIFY(!info.AcceptInvite && !info.AcceptSay && !info.MemoAlert && !info.AcceptVoice);
    SaveUserOptions(m_state.ProgramDir, info);
    QCOMPARE(info.OptionBits, 0);
    const QByteArray file = fileBytes(MemberFilePath(m_state.ProgramDir, info.UserId));
    // CALL stays 1, which shows that the site turns off the four switches named above and not the
    // whole group.
    for (const char* line :
         {"INVITE=0\r\n", "SAY=0\r\n", "MEMO=0\r\n", "VOICE=0\r\n", "CALL=1\r\n"})
        QVERIFY2(file.contains(line), line);
}

// Sets the switches to a mix of on and off, so that a key that is swapped with another or not
// written shows up as a difference after loading.
void TestMemberSettings::optionsRoundTrip()
{
    TMyInfo saved;
    saved.UserId = QStringLiteral("kim");
    saved.AcceptInvite = false;
    saved.AcceptSay = true;
    saved.MemoAlert = false;
    saved.AcceptVoice = false;
    saved.AcceptCall = false;
    saved.CallReply = QStringLiteral("잠시 자리를 비웠습니다");
    saved.DisUser = QStringLiteral("someone");
    // The text contains an equals sign, the character that parts key and value in an INI line, and
    // must still come back whole.
    saved.WaitMemo = QStringLiteral("memo = with equals");
    saved.AcceptGames = false;
    saved.StoneSound = false;
    saved.CountdownSound = true;
    saved.CountdownOption = false;
    saved.AutoSave = true;
    saved.SilentRoom = true;
    saved.Hello = QStringLiteral("안녕하세요");
    SaveUserOptions(m_state.ProgramDir, saved);
    SaveGameOptions(m_state.ProgramDir, saved);
    // Of the four switches that the engine edition turns off, only AcceptSay is on here, and the
    // save reduces OptionBits to 2. The load further down has to arrive at the same 2.
    QCOMPARE(saved.OptionBits, 2);

    const QByteArray file = fileBytes(MemberFilePath(m_state.ProgramDir, saved.UserId));
    QVERIFY(file.startsWith("[USER]\r\n"));
    // The reply is stored in encoded form, so the expected line is built with the same Codec call
    // instead of the plain text.
    QVERIFY(file.contains("REASON=" + Codec::Encode(saved.CallReply, 1) + "\r\n"));
    QVERIFY(file.contains("CHK31=1\r\n"));
    // Saving the user options does not write AILEVEL. The value put into the file by hand below
    // can therefore only survive if the save leaves unknown keys alone.
    QVERIFY(!file.contains("AILEVEL"));

    TMyInfo loaded;
    loaded.UserId = saved.UserId;
    LoadUserOptions(m_state.ProgramDir, loaded);
    LoadGameOptions(m_state.ProgramDir, loaded);
    QCOMPARE(loaded.AcceptInvite, saved.AcceptInvite);
    QCOMPARE(loaded.AcceptSay, saved.AcceptSay);
    QCOMPARE(loaded.MemoAlert, saved.MemoAlert);
    QCOMPARE(loaded.AcceptVoice, saved.AcceptVoice);
    QCOMPARE(loaded.AcceptCall, saved.AcceptCall);
    QCOMPARE(loaded.CallReply, saved.CallReply);
    QCOMPARE(loaded.DisUser, saved.DisUser);
    QCOMPARE(loaded.WaitMemo, saved.WaitMemo);
    QCOMPARE(loaded.AcceptGames, saved.AcceptGames);
    QCOMPARE(loaded.OptionBits, 2);
    QCOMPARE(loaded.StoneSound, saved.StoneSound);
    QCOMPARE(loaded.CountdownSound, saved.CountdownSound);
    QCOMPARE(loaded.CountdownOption, saved.CountdownOption);
    QCOMPARE(loaded.AutoSave, saved.AutoSave);
    QCOMPARE(loaded.Hello, saved.Hello);
    // The silent mode is written for the rooms but every load starts without it.
    QVERIFY(!loaded.SilentRoom);

    // Keys of other windows in the same file survive a save.
    {
        // The inner scope ends the IniFile object before SaveUserOptions works on the same file.
        // One key goes into a section of its own and one into USER, the section that the save
        // itself writes to.
        IniFile ini(MemberFilePath(m_state.ProgramDir, saved.UserId));
        ini.writeString(QStringLiteral("WAITROOM"), QStringLiteral("FILTER"), QStringLiteral("3"));
        ini.writeString(QStringLiteral("USER"), QStringLiteral("AILEVEL"), QStringLiteral("4"));
    }
    SaveUserOptions(m_state.ProgramDir, loaded);
    // Loading into the same object must replace its AiLevel with the 4 from the file.
    LoadUserOptions(m_state.ProgramDir, loaded);
    QCOMPARE(loaded.AiLevel, QStringLiteral("4"));
    QVERIFY(fileBytes(MemberFilePath(m_state.ProgramDir, saved.UserId))
                .contains("[WAITROOM]\r\nFILTER=3\r\n"));
}

// Ids that would leave the folder, name a subfolder, contain a control character or be empty. None
// of them may be turned into a path.
void TestMemberSettings::memberIdThatIsNoFileName_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("parent folder") << QStringLiteral("../evil");
    QTest::newRow("slash") << QStringLiteral("a/b");
    QTest::newRow("backslash") << QStringLiteral("a\\b");
    QTest::newRow("control") << QStringLiteral("a\tb");
    QTest::newRow("empty") << QString();
}

// For such an id MemberFilePath returns an empty path, the two saves write nothing and the load
// falls back to the defaults. OptionBits is 7 at the end although AcceptInvite was off when the
// save was called.
void TestMemberSettings::memberIdThatIsNoFileName()
{
    QFETCH(QString, id);
    QVERIFY(MemberFilePath(m_state.ProgramDir, id).isEmpty());
    TMyInfo info;
    info.UserId = id;
    info.AcceptInvite = false;
    SaveUserOptions(m_state.ProgramDir, info);
    SaveGameOptions(m_state.ProgramDir, info);
    LoadUserOptions(m_state.ProgramDir, info);
    QCOMPARE(info.OptionBits, 7);
    QVERIFY(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
    // The "parent folder" row would put its file one level above the temporary folder, where the
    // check before this one does not look.
    QVERIFY(QDir(m_dir.path() + QStringLiteral("/..")).entryList({"evil.ini"}).isEmpty());
}

// Sizes below 970 by 710 are raised to it: 850 by 650 and 300 by 500 both give 970 by 710, while
// 1200 by 900 is kept. MAXI is handed through as it stands, even a 5, and the last row also shows
// that section and key names match in any case.
void TestMemberSettings::windowPlacement_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("maxi");
    QTest::newRow("no file") << QByteArray() << 970 << 710 << 0;
    QTest::newRow("850 by 650") << QByteArray("[WINDOW]\r\nWIDTH=850\r\nHEIGHT=650\r\n") << 970
                                << 710 << 0;
    QTest::newRow("small") << QByteArray("[WINDOW]\r\nWIDTH=300\r\nHEIGHT=500\r\n") << 970 << 710
                           << 0;
    QTest::newRow("large") << QByteArray("[WINDOW]\r\nWIDTH=1200\r\nHEIGHT=900\r\nMAXI=1\r\n")
                           << 1200 << 900 << 1;
    QTest::newRow("other state") << QByteArray("[window]\r\nmaxi=5\r\n") << 970 << 710 << 5;
}

void TestMemberSettings::windowPlacement()
{
    QFETCH(QByteArray, file);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, maxi);
    // An empty array means that no file is written at all, so the first row tests a missing file
    // and not an empty one.
    if (!file.isEmpty())
        writeFile(UserIniPath(m_state.ProgramDir), file);
    const WindowPlacement p = LoadWindowPlacement(m_state.ProgramDir);
    QCOMPARE(p.Width, width);
    QCOMPARE(p.Height, height);
    QCOMPARE(p.Maxi, maxi);
}

// A maximised window of 1600 by 1000 is stored as 800 by 630 with MAXI=1, while its position is
// stored as given. The second save is not maximised, so 1024 by 768 is kept and MAXI must go back
// to 0 over the earlier 1.
void TestMemberSettings::maximisedWindowIsSavedAtDesignedSize()
{
    SaveWindowPlacement(m_state.ProgramDir, 5, 6, 1600, 1000, true);
    IniFile ini(UserIniPath(m_state.ProgramDir));
    // The fallback of -1 differs from each expected value, so a missing key cannot pass for a
    // stored one.
    QCOMPARE(ini.readInt("WINDOW", "LEFT", -1), 5);
    QCOMPARE(ini.readInt("WINDOW", "TOP", -1), 6);
    QCOMPARE(ini.readInt("WINDOW", "WIDTH", -1), 800);
    QCOMPARE(ini.readInt("WINDOW", "HEIGHT", -1), 630);
    QCOMPARE(ini.readInt("WINDOW", "MAXI", -1), 1);
    SaveWindowPlacement(m_state.ProgramDir, 5, 6, 1024, 768, false);
    const WindowPlacement p = LoadWindowPlacement(m_state.ProgramDir);
    QCOMPARE(p.Width, 1024);
    QCOMPARE(p.Height, 768);
    QCOMPARE(p.Maxi, 0);
}

// The result column is what the save reports, and the last two columns are what the login window
// would be filled with. Without a working store the save reports failure, yet the id is still
// remembered and only the password comes back empty.
void TestMemberSettings::loginSettings_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("storeAnswers");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("filledId");
    QTest::addColumn<QString>("filledPassword");
    QTest::newRow("saved") << true << true << true << "park"
                           << "s3cret=|x";
    QTest::newRow("not ticked") << false << true << true << ""
                                << "";
    QTest::newRow("no store") << true << false << false << "park"
                              << "";
}

void TestMemberSettings::loginSettings()
{
    QFETCH(bool, save);
    QFETCH(bool, storeAnswers);
    QFETCH(bool, result);
    QFETCH(QString, filledId);
    QFETCH(QString, filledPassword);
    FakeSecretStore store;
    store.answers = storeAnswers;
    // An earlier version's stored form is dropped by the next save.
    writeFile(UserIniPath(m_state.ProgramDir), "[USER]\r\nUserPass=abc\r\nPort=7000\r\n");
    // An optional tells "not answered yet" apart from "answered false", which the row without a
    // store needs.
    std::optional<bool> saved;
    SaveLoginSettings(m_state.ProgramDir, QStringLiteral("park"), QStringLiteral("s3cret=|x"), save,
                      store, this, [&](bool ok) { saved = ok; });
    // The file is written at once, the store answers from the event loop.
    QVERIFY(!saved);
    QTRY_VERIFY(saved);
    QCOMPARE(*saved, result);

    const QByteArray file = fileBytes(UserIniPath(m_state.ProgramDir));
    QVERIFY(file.contains("UserID=park\r\n"));
    QVERIFY(file.contains(save ? "PassSave=1\r\n" : "PassSave=0\r\n"));
    // The old key stays in the file with an empty value, and the password itself appears nowhere
    // in it. The unrelated Port line has to survive the save.
    QVERIFY(file.contains("UserPass=\r\n"));
    QVERIFY(!file.contains("s3cret"));
    QVERIFY(file.contains("Port=7000\r\n"));
    QCOMPARE(store.entries.contains(SecretKey(QStringLiteral("park"))), save && storeAnswers);

    const LoginStart start = ReadLoginStart(m_state.ProgramDir, DeploySettings());
    QCOMPARE(start.PassSave, save ? 1 : 0);
    // In the row "not ticked" the file does contain UserID=park, but ReadLoginStart leaves the id
    // empty because PassSave is 0.
    QCOMPARE(start.UserId, filledId);
    QCOMPARE(start.Port, QStringLiteral("7000"));
    std::optional<QString> password;
    // The id read from the file is the key for the lookup, so an empty id has to give an empty
    // password. This answer comes through the event loop as well.
    ReadSavedPassword(start.UserId, store, this, [&](const QString& p) { password = p; });
    QTRY_VERIFY(password);
    QCOMPARE(*password, filledPassword);

    // Unticking the box later takes the password out of the store.
    SaveLoginSettings(m_state.ProgramDir, QStringLiteral("park"), QStringLiteral("s3cret=|x"),
                      false, store, this, [](bool) {});
    // The entry has to be gone as soon as the call returns. There is no wait here, unlike for the
    // result callback above.
    QVERIFY(store.entries.isEmpty());
}

// With no file present, the address comes from the deployment values and depends on the site:
// "plinoth" takes the partner address, the other two the default one. "admina" alone gets a
// different chat colour.
void TestMemberSettings::loginStartDefaults_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("color");
    QTest::newRow("site 1") << "quibbaduk"
                            << "default.example"
                            << "000000";
    QTest::newRow("site 6") << "plinoth"
                            << "partner.example"
                            << "000000";
    QTest::newRow("site 92") << "admina"
                             << "default.example"
                             << "004080";
}

void TestMemberSettings::loginStartDefaults()
{
    QFETCH(QString, site);
    QFETCH(QString, address);
    QFETCH(QString, color);
    SiteName = site;
    DeploySettings deploy;
    deploy.DefaultAddress = QStringLiteral("default.example");
    deploy.PartnerAddress = QStringLiteral("partner.example");
    const LoginStart start = ReadLoginStart(m_state.ProgramDir, deploy);
    QCOMPARE(start.Address, address);
    QCOMPARE(start.Port, QStringLiteral("9999"));
    QCOMPARE(start.WaitChatColor, color);
    QCOMPARE(start.PassSave, 0);
    QVERIFY(!start.Debug);
}

// The notice is held back only when ViewChk is No and the stored date is the day asked about. A No
// from the day before has run out, and a Yes with today's date does not count as a refusal.
void TestMemberSettings::noticeWanted_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("wanted");
    QTest::newRow("no keys") << QByteArray() << true;
    QTest::newRow("off today") << QByteArray("[GONGJI]\r\nViewChk=No\r\nViewChkDate=2024-03-05\r\n")
                               << false;
    QTest::newRow("off yesterday")
        << QByteArray("[GONGJI]\r\nViewChk=No\r\nViewChkDate=2024-03-04\r\n") << true;
    QTest::newRow("on today") << QByteArray("[GONGJI]\r\nViewChk=Yes\r\nViewChkDate=2024-03-05\r\n")
                              << true;
}

void TestMemberSettings::noticeWanted()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, wanted);
    writeFile(UserIniPath(m_state.ProgramDir), file);
    // The day is passed in, so the outcome does not depend on when the test runs.
    QCOMPARE(NoticeWanted(m_state.ProgramDir, QDate(2024, 3, 5)), wanted);
}

// The origin is 2 as soon as one sender is the master, in any letter case, or the operator, and
// otherwise 1. The whole id has to match: the last row adds a digit to the operator's name and
// gets 1.
void TestMemberSettings::memoListOrigin_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<int>("origin");
    QTest::newRow("no memos") << QStringList() << 1;
    QTest::newRow("members only") << QStringList{"lee", "choi"} << 1;
    QTest::newRow("master in any case") << QStringList{"lee", "mAsTeR"} << 2;
    QTest::newRow("operator") << QStringList{"운영자"} << 2;
    QTest::newRow("operator with more") << QStringList{"운영자2"} << 1;
}

void TestMemberSettings::memoListOrigin()
{
    QFETCH(QStringList, ids);
    QFETCH(int, origin);
    {
        IniFile ini(MemberFilePath(m_state.ProgramDir, QStringLiteral("kim")));
        ini.writeInt(QStringLiteral("MEMO"), QStringLiteral("NO"), int(ids.size()));
        // Memo keys count from 1 and NO holds how many there are, so two senders give NO=2, ID1
        // and ID2.
        for (int i = 0; i < ids.size(); ++i)
            ini.writeString(QStringLiteral("MEMO"), QStringLiteral("ID%1").arg(i + 1), ids.at(i));
    }
    QCOMPARE(MemoListOrigin(m_state.ProgramDir, QStringLiteral("kim")), origin);
}

// Reads a missing file first, which must give loopback addresses, an empty partner password and a
// default engine path, then a complete file in which each value differs from its default.
void TestMemberSettings::deploySettings()
{
    const QString path = m_state.ProgramDir + DeploySettings::FileName();
    DeploySettings none = DeploySettings::Read(path);
    QCOMPARE(none.DefaultAddress, QStringLiteral("127.0.0.1"));
    QCOMPARE(none.FallbackAddress, QStringLiteral("127.0.0.1"));
    QCOMPARE(none.SecondAddress, QStringLiteral("127.0.0.1"));
    QCOMPARE(none.PartnerAddress, QStringLiteral("127.0.0.1"));
    QVERIFY(none.PartnerPassword.isEmpty());
    QCOMPARE(none.EngineProgram, QStringLiteral("/usr/games/gnugo"));

    writeFile(path, "[SERVER]\r\nDefault=game.example\r\nFallback=fb.example\r\n"
                    "Second=two.example\r\nPartner=p.example\r\nPartnerPassword=pw\r\n"
                    "[SERVICE]\r\nRadioChannel=Quib FM\r\nHomePage=https://home.example/\r\n"
                    "WebHost=https://www.example\r\n"
                    "[ENGINE]\r\nProgram=/opt/go/bin/gnugo\r\n");
    const DeploySettings s = DeploySettings::Read(path);
    QCOMPARE(s.DefaultAddress, QStringLiteral("game.example"));
    QCOMPARE(s.FallbackAddress, QStringLiteral("fb.example"));
    QCOMPARE(s.SecondAddress, QStringLiteral("two.example"));
    QCOMPARE(s.PartnerAddress, QStringLiteral("p.example"));
    QCOMPARE(s.PartnerPassword, QStringLiteral("pw"));
    QCOMPARE(s.EngineProgram, QStringLiteral("/opt/go/bin/gnugo"));

    // The service's values reach the texts that carry them.
    SiteName = QStringLiteral("quibeng");
    m_state.UseDeploySettings(s);
    QCOMPARE(MessageText(347), QStringLiteral("Quib FM"));
    QVERIFY(MessageText(1111).contains(QStringLiteral("Quib Home(https://home.example/)")));
    // The page address is the web host followed by a fixed path for site 1. Site 2 has no such
    // page and gets an empty string.
    QCOMPARE(MembershipPageAddress(m_state.Deploy, 1),
             QStringLiteral("https://www.example/member/charge/index.htm"));
    QCOMPARE(MembershipPageAddress(m_state.Deploy, 2), QString());
    // MessageText takes no state object, so the texts filled from the deployment are shared beyond
    // this test. Applying the defaults again takes the example names out of them.
    m_state.UseDeploySettings(none);
}

// Starts a QCoreApplication without any GUI, which is enough for the event loop that the secret
// store's answers need.
QTEST_GUILESS_MAIN(TestMemberSettings)
#include "tst_membersettings.moc"
