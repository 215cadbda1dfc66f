/*
 * Checks what the lobby shows of the member's own record and what its controls for availability,
 * memo, password, record reset, debug window and point legends do. Display cases give ShowMyInfo()
 * a reply built by Reply() and, for dates, a fixed day, so they do not depend on the server or the
 * calendar. The others click a control, follow the frames to the test server and, where it
 * confirms, the change that comes back through the dispatcher into m_state. Modal dialogs block
 * their opener, so whenShown() must be called before the action that opens one. An edition is
 * fixed when a lobby is built, so cases about sites set SiteName first and make a lobby of their
 * own.
 */
#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "../core/FakeSecretStore.h"
#include "../core/Keyboard.h"
#include "Catalogue.h"
#include "Codec.h"
#include "Fields.h"
#include "HallServer.h"
#include "IniFile.h"
#include "LobbyIcons.h"
#include "MyInfoPanel.h"
#include "TestServer.h"
#include "TfrmChgPassMemo.h"
#include "TfrmWaitRoom.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/LoginSession.h"
#include "net/Frame.h"
#include "net/FrameWriter.h"
#include "net/TComm.h"
#include "records/AvatarCodes.h"
#include "records/MenuInfo.h"
#include "records/Ranks.h"
#include "records/RoomTable.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/SecretStore.h"
#include "session/TMyInfo.h"
#include "windows/TfrmDebug.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

constexpr int TestHall = 1;
constexpr int TestKind = 2;

// An own-information reply: field 1 the mode 2, the given fields set, the
// others empty up to field 32.
QString Reply(const QMap<int, QString>& fields)
{
    // 33 parts make the index equal to the field number: part 0 is the empty text before the first
    // bar. Keys must lie between 0 and 32, as the list is not extended.
    QStringList parts(33);
    parts[1] = QStringLiteral("2");
    for (auto it = fields.begin(); it != fields.end(); ++it)
        parts[it.key()] = it.value();
    // The closing bar ends field 32, so the last field is delimited like the others.
    return parts.join(QLatin1Char('|')) + QLatin1Char('|');
}

QString Box(int text2)
{
    return "box 3/1/0,0/3s:" + MessageText2(text2);
}

} // namespace

// The lobby in the fixture is rebuilt for each data row and belongs to site "quibbaduk"; cases for
// other sites leave it standing beside their own.
class TestMyInfo : public QObject
{
    Q_OBJECT

    TestClientState m_state;
private slots:
    void init();
    void cleanup();
    void showsTheRecordsFields();
    void winRate_data();
    void winRate();
    void expiry_data();
    void expiry();
    void avatar_data();
    void avatar();
    void pointTierIcon_data();
    void pointTierIcon();
    void availability_data();
    void availability();
    void memoDialog_data();
    void memoDialog();
    void passwordDialog_data();
    void passwordDialog();
    void passwordFieldRefusesOtherCharacters();
    void savedPasswordAfterChange_data();
    void savedPasswordAfterChange();
    void recordReset_data();
    void recordReset();
    void menuPanelToggles();
    void menuButtonBySite_data();
    void menuButtonBySite();
    void debugImage_data();
    void debugImage();
    void pointLegends_data();
    void pointLegends();

private:
    QStringList sent();
    QStringList recorded() const;
    // Drives the dialog that the action opens, once it is shown modally.
    void whenShown(const std::function<void(TfrmChgPassMemo*)>& drive);

    // Shared by all cases, so settings saved by one are read by the next. A case that checks a
    // saved value has to read the old one first or write its own.
    QTemporaryDir dir;
    std::unique_ptr<TestServer> server;
    std::unique_ptr<HallServer> hall;
    std::unique_ptr<TComm> comm;
    std::unique_ptr<Dispatcher> dispatcher;
    std::unique_ptr<FakeServices> fakes;
    std::unique_ptr<TfrmWaitRoom> lobby;
};

void TestMyInfo::init()
{
    QVERIFY(dir.isValid());
    m_state.Fresh();
    m_state.ProgramDir = dir.path() + QLatin1Char('/');
    // Set again each time because several cases change it and do not put it back.
    SiteName = "quibbaduk";
    m_state.MyInfo.UserId = "kim";
    m_state.MyInfo.NickName = "kim";
    m_state.MyInfo.GradeCode = 35;
    m_state.MyInfo.MemberType = 2;
    m_state.MyInfo.AcceptGames = true;
    // This memo turns up in the expected status frames, as in "Yes-hello", and as the text the
    // memo dialog opens with.
    m_state.MyInfo.WaitMemo = "hello";
    m_state.MenuInfo.HallNo[1] = TestHall;
    m_state.MenuInfo.HallKind[1] = TestKind;
    m_state.MenuInfo.Status[1] = "11111";
    m_state.MenuInfo.Screen = 2;

    server = std::make_unique<TestServer>();
    QVERIFY(server->listen());
    hall = std::make_unique<HallServer>(server.get());
    hall->setLogSink([](const QString&) {});
    comm = std::make_unique<TComm>();
    dispatcher = std::make_unique<Dispatcher>(m_state);
    dispatcher->Bind(comm.get());
    MainFrameWriter().attach(comm.get());
    fakes = std::make_unique<FakeServices>(m_state);
    // Has the fake receive its answers through the dispatcher's routes, so it comes after the
    // dispatcher is made and before the hall is entered.
    fakes->halls.Subscribe(dispatcher->Routes());
    lobby = std::make_unique<TfrmWaitRoom>(m_state);
    lobby->resize(1000, 700);
    lobby->show();
    QVERIFY(QTest::qWaitForWindowExposed(lobby.get()));
    Services::Install(lobby.get());
    QVERIFY(server->connectClient(*comm));
    lobby->EnterHall(TestHall, TestKind, 1);
    // The hall's answer to the entry has the member's status announced; it is
    // in before a case begins, or it would land among the case's frames.
    QTRY_VERIFY(!recorded().filter("5/4:").isEmpty());
    sent();
    Effects().clear();
}

// The lobby goes first, while the fakes, dispatcher and connection it works with still exist. The
// writer lets go of the connection before that is deleted.
void TestMyInfo::cleanup()
{
    lobby.reset();
    fakes.reset();
    MainFrameWriter().attach(nullptr);
    dispatcher.reset();
    comm.reset();
    hall.reset();
    server.reset();
}

// The frames the client sent since the last call, but the hello and list
// requests. The frames reach the server in the order they were sent, so once
// the marker sent now is in, every frame sent before it is too; a count of
// frames would be made up by frames still on their way and miss the last.
QStringList TestMyInfo::sent()
{
    // Static, so the lambda below can use it without capturing it. Its major 0 keeps it out of the
    // result.
    static const QByteArray Marker = "|marker|";
    comm->Send(Frame::Build(0, 0, 3, 1, Marker));
    const bool marked = QTest::qWaitFor([this] {
        for (const RecordedFrame& f : server->frames())
            if (f.url.Major == 0 && f.url.Minor == 3 && f.url.Body == Marker)
                return true;
        return false;
    });
    const QStringList out = recorded();
    server->clearFrames();
    // If the marker never came, the extra entry makes the comparison fail with a readable reason,
    // even where no frames at all are expected.
    return marked ? out : out + QStringList{"no marker"};
}

// The same frames as far as the server has them now, kept for the next call.
QStringList TestMyInfo::recorded() const
{
    QStringList out;
    // Of major 5 only 5/4, the announcement of the member's status, is kept; the other requests to
    // the hall would come in between without concerning these cases.
    for (const RecordedFrame& f : server->frames())
        if (f.url.Major != 0 && !(f.url.Major == 3 && f.url.Minor == 1) &&
            !(f.url.Major == 5 && f.url.Minor != 4))
            out << QStringLiteral("%1/%2:%3")
                       .arg(f.url.Major)
                       .arg(f.url.Minor)
                       .arg(Codec::Decode(f.url.Body));
    return out;
}

void TestMyInfo::whenShown(const std::function<void(TfrmChgPassMemo*)>& drive)
{
    // Runs inside the dialog's own event loop, after the caller has triggered the action. The
    // function is captured by value because the parameter is gone by then if the caller passed a
    // temporary. Locals that it refers to are still alive, since the caller is blocked in the
    // action.
    QTimer::singleShot(0, this, [drive] {
        QVERIFY(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }));
        // Null for a modal window of another type, which the next check then reports.
        auto* dialog = qobject_cast<TfrmChgPassMemo*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        drive(dialog);
        // A refusal leaves the dialog open; the test closes it then.
        if (dialog->isVisible())
            dialog->reject();
    });
}

void TestMyInfo::showsTheRecordsFields()
{
    // Fields 14 to 22 are three groups of three results, and 23 to 25 the total. Field 31 is left
    // out, so the expiry must come out empty.
    const QString body =
        Reply({{2, "kim"},   {3, "Kimmy"},    {5, "30"},    {6, "7"},    {7, "44"},   {9, "other"},
               {11, "gold"}, {13, "1234567"}, {14, "1"},    {15, "2"},   {16, "3"},   {17, "10"},
               {18, "20"},   {19, "30"},      {20, "100"},  {21, "200"}, {22, "300"}, {23, "7"},
               {24, "1"},    {25, "3"},       {26, "1520"}, {32, "305"}});
    MyInfoPanel* panel = lobby->pnlMenuUser;
    panel->ShowMyInfo(body, QDate(2003, 1, 10));

    // The second name is shown because field 9, "other", differs from the member's display key at
    // this point.
    QCOMPARE(panel->edID->text(), QStringLiteral("Kimmy"));
    QCOMPARE(panel->edGrade->text(), GetGradeText(30));
    QCOMPARE(panel->edPoint->text(), QStringLiteral("1,234,567"));
    QCOMPARE(panel->ed10->text(), QStringLiteral("1520 RP"));
    // Only the numbers and their order are fixed; the words between them come from the catalogue
    // and may be anything but digits.
    QVERIFY2(panel->ed1->text().contains(QRegularExpression("^1\\D+2\\D+3\\D*$")),
             qPrintable(panel->ed1->text()));
    QVERIFY2(panel->ed2->text().contains(QRegularExpression("^10\\D+20\\D+30\\D*$")),
             qPrintable(panel->ed2->text()));
    QVERIFY2(panel->ed3->text().contains(QRegularExpression("^100\\D+200\\D+300\\D*$")),
             qPrintable(panel->ed3->text()));
    // The sums of the three groups, column by column: 1+10+100, 2+20+200 and 3+30+300.
    QVERIFY2(panel->ed4->text().contains(QRegularExpression("^111\\D+222\\D+333\\D*$")),
             qPrintable(panel->ed4->text()));
    // The rate leaves the middle number out: 7 of 7+3 is 70.0%, not 7 of 11.
    QVERIFY2(panel->edTotal->text().contains(QRegularExpression("^7\\D+1\\D+3\\D+70\\.0%$")),
             qPrintable(panel->edTotal->text()));
    QVERIFY(panel->edLastDate->text().isEmpty());
    QCOMPARE(panel->avatarName, QStringLiteral("quiba5"));
    // The reply also updates the session, not just the labels: fields 6, 7 and 11 end up in
    // m_state.
    QCOMPARE(m_state.MyInfo.MemberType, 7);
    QCOMPARE(m_state.MyInfo.ChatValue, 44);
    QCOMPARE(m_state.MyInfo.MemberClass, QStringLiteral("gold"));

    // The member's own display key shows the id instead of the second name.
    m_state.MyInfo.DisplayKey = "other";
    panel->ShowMyInfo(body, QDate(2003, 1, 10));
    QCOMPARE(panel->edID->text(), QStringLiteral("kim"));
}

void TestMyInfo::winRate_data()
{
    QTest::addColumn<int>("wins");
    QTest::addColumn<int>("losses");
    QTest::addColumn<QString>("rate");
    QTest::newRow("seven of ten") << 7 << 3 << "70.0";
    // 2 of 3 is 66.66 and so on; the rate is cut after one decimal, where rounding would give
    // 66.7.
    QTest::newRow("two of three, cut off") << 2 << 1 << "66.6";
    // Without games there is nothing to divide by, and the text is a bare "0", unlike the "0.0" of
    // somebody who lost all games.
    QTest::newRow("no games") << 0 << 0 << "0";
    QTest::newRow("all lost") << 0 << 4 << "0.0";
    QTest::newRow("all won") << 5 << 0 << "100.0";
}

void TestMyInfo::winRate()
{
    QFETCH(int, wins);
    QFETCH(int, losses);
    QFETCH(QString, rate);
    QCOMPARE(MyInfoPanel::WinRate(wins, losses), rate);
}

void TestMyInfo::expiry_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("days");
    // The number in brackets is the expiry minus today: 15 less 10 gives 5, and 15 less 20 gives
    // -5 once it has passed.
    QTest::newRow("five days before") << "20030115" << QDate(2003, 1, 10) << "(5)";
    QTest::newRow("five days after") << "20030115" << QDate(2003, 1, 20) << "(-5)";
    QTest::newRow("that day") << "20030115" << QDate(2003, 1, 15) << "(0)";
}

void TestMyInfo::expiry()
{
    QFETCH(QString, field);
    QFETCH(QDate, today);
    QFETCH(QString, days);
    MyInfoPanel* panel = lobby->pnlMenuUser;
    panel->ShowMyInfo(Reply({{31, field}}), today);
    const QString text = panel->edLastDate->text();
    // Year, month and day are looked for one by one, as their order and separators depend on the
    // text format.
    QVERIFY2(text.startsWith("2003") && text.contains("01") && text.contains("15"),
             qPrintable(text));
    // The brackets belong to the search: a plain 5 would also be found in "(-5)" and in the date.
    QVERIFY2(text.contains(days), qPrintable(text));

    // A reply without an expiry empties the field.
    panel->ShowMyInfo(Reply({}), today);
    QVERIFY(panel->edLastDate->text().isEmpty());
}

// The hundreds choose the name, the tens a letter from a on and the units the final digit. So 278
// is wang, h for 7, then 8, and 319 is quib, b for 1, then 9. Code 279 is a gap inside the range,
// while 99 and 320 lie outside it.
void TestMyInfo::avatar_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("first") << 100 << "sama0";
    QTest::newRow("last of the first kind") << 199 << "samj9";
    QTest::newRow("second kind") << 200 << "wanga0";
    QTest::newRow("278") << 278 << "wangh8";
    QTest::newRow("279 has none") << 279 << "";
    QTest::newRow("280") << 280 << "wangi0";
    QTest::newRow("299") << 299 << "wangj9";
    QTest::newRow("305") << 305 << "quiba5";
    QTest::newRow("319") << 319 << "quibb9";
    QTest::newRow("below") << 99 << "";
    QTest::newRow("above") << 320 << "";
}

void TestMyInfo::avatar()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QCOMPARE(AvatarCodes::PictureName(code), name);

    // A code without a picture keeps the one shown before.
    MyInfoPanel* panel = lobby->pnlMenuUser;
    // Code 101 gives sama1 first, so a row without a picture can show that the old one was kept
    // and not cleared.
    panel->ShowMyInfo(Reply({{32, "101"}}), QDate(2003, 1, 1));
    panel->ShowMyInfo(Reply({{32, QString::number(code)}}), QDate(2003, 1, 1));
    QCOMPARE(panel->avatarName, name.isEmpty() ? QStringLiteral("sama1") : name);
}

void TestMyInfo::pointTierIcon_data()
{
    QTest::addColumn<QString>("points");
    QTest::addColumn<int>("site");
    QTest::addColumn<int>("image");
    QTest::newRow("none") << "0" << 1 << 15;
    QTest::newRow("upper bound of the first") << "999" << 1 << 15;
    QTest::newRow("second") << "1000" << 1 << 16;
    QTest::newRow("a million") << "1000000" << 1 << 25;
    QTest::newRow("just below") << "999999" << 1 << 24;
    // The image numbers do not simply count on: a million points gives 25, but the next tier in
    // this table is 32, not 26.
    QTest::newRow("twelfth") << "3000000" << 1 << 32;
    // The case shows 1500 points first, whose icon is 16, so 16 here means that nothing was
    // changed.
    QTest::newRow("negative keeps the old icon") << "-5" << 1 << 16;
    // This site shows one fixed icon; the same million points gives 25 at site 1.
    QTest::newRow("site without points") << "1000000" << 11 << 43;
}

void TestMyInfo::pointTierIcon()
{
    QFETCH(QString, points);
    QFETCH(int, site);
    QFETCH(int, image);
    MyInfoPanel* panel = lobby->pnlMenuUser;
    panel->ShowMyInfo(Reply({{13, "1500"}}), QDate(2003, 1, 1));
    QCOMPARE(panel->pointImage, 16);
    // The edition is fixed when the lobby is made.
    SiteName = site == 11 ? "quibjapan" : "quibbaduk";
    TfrmWaitRoom edition(m_state);
    panel = edition.pnlMenuUser;
    // The new panel needs its own starting icon, since the check above was made on the fixture's
    // panel.
    panel->ShowMyInfo(Reply({{13, "1500"}}), QDate(2003, 1, 1));
    panel->ShowMyInfo(Reply({{13, points}}), QDate(2003, 1, 1));
    QCOMPARE(panel->pointImage, image);

    // What the label shows: white, the tier's icon one pixel below its top.
    const QImage shown = panel->imgPoint->pixmap().toImage();
    QCOMPARE(shown.pixelColor(LobbyIcons::kIconSize / 2, 0), QColor(Qt::white));
    // Given the format of the shown picture, because comparing two images takes their formats into
    // account as well as their pixels.
    QImage icon(LobbyIcons::kIconSize, LobbyIcons::kIconSize, shown.format());
    icon.fill(Qt::white);
    // The painter is a temporary and ends with this statement, so the drawing is complete before
    // the images are compared.
    QPainter(&icon).drawImage(0, 0, LobbyIcons::SmallIcon(image).toImage());
    QCOMPARE(shown.copy(0, 1, LobbyIcons::kIconSize, LobbyIcons::kIconSize), icon);
}

void TestMyInfo::availability_data()
{
    QTest::addColumn<bool>("wanted");
    QTest::addColumn<QString>("memberClass");
    QTest::addColumn<bool>("wantedAfter");
    QTest::addColumn<QStringList>("frames");
    QTest::newRow("becoming available")
        << false << "a" << true << QStringList{"1/17:|0|", "5/4:|1|Yes-hello||"};
    QTest::newRow("becoming unavailable")
        << true << "a" << false << QStringList{"1/17:|0|", "5/4:|1|No-hello||"};
    // A member of this class cannot switch to unavailable: the click changes neither state nor
    // buttons and sends nothing.
    QTest::newRow("class m stays available") << true << "m" << true << QStringList{};
}

void TestMyInfo::availability()
{
    QFETCH(bool, wanted);
    QFETCH(QString, memberClass);
    QFETCH(bool, wantedAfter);
    QFETCH(QStringList, frames);
    m_state.MyInfo.AcceptGames = wanted;
    m_state.MyInfo.MemberClass = memberClass;
    // Brings the buttons in line with the state just set by hand; init() built the lobby with the
    // member available.
    lobby->ShowAvailability(wanted);
    // Two buttons share the job, and the visible one shows the present state. Clicking it
    // therefore asks for the opposite.
    QPushButton* shown = wanted ? lobby->ibtnDyes : lobby->ibtnDno;
    QVERIFY(shown->isVisible());
    QTest::mouseClick(shown, Qt::LeftButton);

    QCOMPARE(m_state.MyInfo.AcceptGames, wantedAfter);
    QCOMPARE(lobby->ibtnDyes->isVisible(), wantedAfter);
    QCOMPARE(lobby->ibtnDno->isVisible(), !wantedAfter);
    // Waits until the expected frames are in; sent() then brings up anything that followed them.
    // An empty expectation passes here at once and is really tested by the next line.
    QTRY_COMPARE(recorded(), frames);
    QCOMPARE(sent(), frames);
}

void TestMyInfo::memoDialog_data()
{
    QTest::addColumn<QString>("memo");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("frames");
    QTest::newRow("new memo") << "back soon" << true << QStringList{"5/4:|1|Yes-back soon||"};
    // An empty memo is a valid entry: the status goes out with nothing after the dash and the old
    // memo is gone.
    QTest::newRow("emptied memo") << "" << true << QStringList{"5/4:|1|Yes-||"};
    // The bar separates fields, so inside a memo it would shift the ones after it. It is replaced
    // in the frame only; the case expects the member's own copy, in memory and on file, to keep
    // "a|b".
    QTest::newRow("a bar becomes a blank") << "a|b" << true << QStringList{"5/4:|1|Yes-a b||"};
    QTest::newRow("cancel") << "back soon" << false << QStringList{};
}

void TestMyInfo::memoDialog()
{
    QFETCH(QString, memo);
    QFETCH(bool, ok);
    QFETCH(QStringList, frames);
    // What is on file before the dialog opens depends on earlier cases, so it is read first and
    // expected unchanged after a cancel.
    TMyInfo before;
    before.UserId = m_state.MyInfo.UserId;
    MemberSettings::LoadUserOptions(m_state.ProgramDir, before);
    const QString savedBefore = before.WaitMemo;
    QString shownMemo;
    bool memoBoxOnly = false;
    // The results are carried out in locals and compared after the dialog has closed, because a
    // failed check inside would return from this function alone.
    whenShown([&](TfrmChgPassMemo* dialog) {
        shownMemo = dialog->edWaitMemo->text();
        memoBoxOnly = dialog->gbMemo->isVisible() && !dialog->gbPass->isVisible();
        dialog->edWaitMemo->setText(memo);
        QTest::mouseClick(ok ? dialog->ibtnOK : dialog->ibtnCancel, Qt::LeftButton);
    });
    lobby->pmnuSChgMemo->trigger();

    QCOMPARE(shownMemo, QStringLiteral("hello"));
    QVERIFY(memoBoxOnly);
    QCOMPARE(m_state.MyInfo.WaitMemo, ok ? memo : QStringLiteral("hello"));
    // Read into a fresh object, so the value can only have come from the file and not from the
    // running session.
    TMyInfo saved;
    saved.UserId = m_state.MyInfo.UserId;
    MemberSettings::LoadUserOptions(m_state.ProgramDir, saved);
    QCOMPARE(saved.WaitMemo, ok ? memo : savedBefore);
    QTRY_COMPARE(recorded(), frames);
    QCOMPARE(sent(), frames);
}

void TestMyInfo::passwordDialog_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("check");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<QStringList>("effects");
    // The new password is field 3 of the 7/3 frame; field 2 is sent empty.
    QTest::newRow("eight letters and digits")
        << "abCD1234"
        << "abCD1234" << true << QStringList{"7/3:|kim||abCD1234|||||||"} << QStringList{};
    // The first field is given nine characters and the second eight. They match only because the
    // ninth was not taken.
    QTest::newRow("ninth character cut")
        << "abCD12345"
        << "abCD1234" << true << QStringList{"7/3:|kim||abCD1234|||||||"} << QStringList{};
    // Four is the shortest length accepted; the row with three characters gets a message instead.
    QTest::newRow("four") << "ab12"
                          << "ab12" << true << QStringList{"7/3:|kim||ab12|||||||"}
                          << QStringList{};
    QTest::newRow("not matched") << "abcd1234"
                                 << "abcd1235" << true << QStringList{} << QStringList{Box(61)};
    QTest::newRow("three characters") << "abc"
                                      << "abc" << true << QStringList{} << QStringList{Box(62)};
    QTest::newRow("cancel") << "abCD1234"
                            << "abCD1234" << false << QStringList{} << QStringList{};
}

void TestMyInfo::passwordDialog()
{
    QFETCH(QString, password);
    QFETCH(QString, check);
    QFETCH(bool, ok);
    QFETCH(QStringList, frames);
    QFETCH(QStringList, effects);
    bool hidden = false;
    bool stayed = false;
    whenShown([&](TfrmChgPassMemo* dialog) {
        hidden = dialog->edPass->echoMode() == QLineEdit::Password &&
                 dialog->edPassChk->echoMode() == QLineEdit::Password &&
                 dialog->gbPass->isVisible() && !dialog->gbMemo->isVisible() &&
                 dialog->edPass->text().isEmpty();
        // Typed key by key and not set as text, so the field's handling of single keys is part of
        // the test.
        Keyboard::Type(dialog->edPass, password);
        Keyboard::Type(dialog->edPassChk, check);
        QTest::mouseClick(ok ? dialog->ibtnOK : dialog->ibtnCancel, Qt::LeftButton);
        // Read right after the click: an accepted or cancelled dialog has closed itself by now, a
        // refused one is still open. That is before whenShown() closes it.
        stayed = dialog->isVisible();
    });
    lobby->pmnuSChgPass->trigger();

    QVERIFY(hidden);
    QCOMPARE(stayed, !effects.isEmpty());
    // Compared before any waiting, because the server's confirmation of an accepted change puts up
    // a box of its own, as savedPasswordAfterChange() shows.
    QCOMPARE(Effects(), effects);
    QTRY_COMPARE(recorded(), frames);
    QCOMPARE(sent(), frames);
    // The kept password changes only with the server's confirmation of a sent change.
    const QString kept = frames.isEmpty() ? QString() : GetField(frames.first().section(':', 1), 3);
    // For "7/3:|kim||abCD1234|" the part after the colon has abCD1234 as field 3. Rows that send
    // nothing expect the empty password the case began with.
    QTRY_COMPARE(m_state.MyInfo.Password, kept);
    // Empty in all rows: after a confirmation the waiting password has been taken over, and
    // without a request there was none.
    QCOMPARE(m_state.MyInfo.PendingPassword, QString());
}

// The stored password is replaced only if saving is on, the saved id is the member's own and the
// store answers. In each other row the old one stays.
void TestMyInfo::savedPasswordAfterChange_data()
{
    QTest::addColumn<int>("passSave");
    QTest::addColumn<QString>("savedId");
    QTest::addColumn<bool>("storeAnswers");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("effects");
    const QString changed = MessageText2(38);
    QTest::newRow("saved for this member")
        << 1 << "kim" << true << "new1234" << QStringList{"box 3/1/0,0/3s:" + changed};
    QTest::newRow("not saved") << 0 << "kim" << true << "old1234"
                               << QStringList{"box 3/1/0,0/3s:" + changed};
    QTest::newRow("saved for another member")
        << 1 << "lee" << true << "old1234" << QStringList{"box 3/1/0,0/3s:" + changed};
    // The server has already changed the password by then, so the failure to save it is told in a
    // second box after the confirmation.
    QTest::newRow("no store answers")
        << 1 << "kim" << false << "old1234"
        << QStringList{"box 3/1/0,0/3s:" + changed,
                       "box 3/1/0,0/3s:" + LoginSession::PasswordNotSavedText()};
}

void TestMyInfo::savedPasswordAfterChange()
{
    QFETCH(int, passSave);
    QFETCH(QString, savedId);
    QFETCH(bool, storeAnswers);
    QFETCH(QString, stored);
    QFETCH(QStringList, effects);
    {
        // Written and closed before the dialog opens, since these two entries decide whether the
        // store is touched. They replace what an earlier row left in the shared directory.
        IniFile ini(MemberSettings::UserIniPath(m_state.ProgramDir));
        ini.writeInt("USER", "PassSave", passSave);
        ini.writeString("USER", "UserID", savedId);
        ini.save();
    }
    FakeSecretStore store;
    // Starts with the old password, so an entry that was left alone can be told from one that was
    // rewritten.
    store.entries.insert(MemberSettings::SecretKey("kim"), "old1234");
    store.answers = storeAnswers;
    SetPasswordStore(&store);
    m_state.MyInfo.Password = "old1234";
    whenShown([](TfrmChgPassMemo* dialog) {
        Keyboard::Type(dialog->edPass, "new1234");
        Keyboard::Type(dialog->edPassChk, "new1234");
        QTest::mouseClick(dialog->ibtnOK, Qt::LeftButton);
    });
    lobby->pmnuSChgPass->trigger();
    // The boxes follow the server's confirmation, so waiting for them also makes sure that the
    // store has been dealt with.
    QTRY_COMPARE(Effects(), effects);
    // The store is a local object, so the global pointer to it is cleared before the remaining
    // checks can return.
    SetPasswordStore(nullptr);
    // The session takes over the new password in all rows, whether or not it could be saved.
    QCOMPARE(m_state.MyInfo.Password, QStringLiteral("new1234"));
    QCOMPARE(store.entries.value(MemberSettings::SecretKey("kim")), stored);
}

void TestMyInfo::passwordFieldRefusesOtherCharacters()
{
    QString left;
    whenShown([&](TfrmChgPassMemo* dialog) {
        Keyboard::Type(dialog->edPass, "ab");
        // One wrong key empties the whole field, including the two letters typed before it, and
        // brings up a message.
        Keyboard::Type(dialog->edPass, "-");
        left = dialog->edPass->text();
        // Enter in a field neither sends nor closes.
        Keyboard::Press(dialog->edPassChk, Qt::Key_Return);
        QVERIFY(dialog->isVisible());
    });
    lobby->pmnuSChgPass->trigger();

    QCOMPARE(left, QString());
    QCOMPARE(Effects(), QStringList{Box(63)});
    QCOMPARE(sent(), QStringList{});
}

void TestMyInfo::recordReset_data()
{
    QTest::addColumn<int>("memberType");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<int>("text2");
    // The server's confirmation has the own information asked again.
    QTest::newRow("confirmed") << 2 << QList<bool>{true} << QStringList{"7/13:", "7/1:|kim|2|"}
                               << 257;
    QTest::newRow("declined") << 2 << QList<bool>{false} << QStringList{} << 257;
    // This member type is turned away with a message before any question is asked, so the prepared
    // answer is not used.
    QTest::newRow("free member") << 3 << QList<bool>{true} << QStringList{} << 261;
}

void TestMyInfo::recordReset()
{
    QFETCH(int, memberType);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, frames);
    QFETCH(int, text2);
    m_state.MyInfo.MemberType = memberType;
    fakes->dialogs.answers = answers;
    QTest::mouseClick(lobby->pnlMenuUser->fbtnClearRanking, Qt::LeftButton);
    // Exactly one box: either the question or the refusal, never one after the other.
    QCOMPARE(Effects().size(), 1);
    // Only the end is compared, because a question is recorded with another beginning than a plain
    // message.
    QVERIFY2(Effects().constFirst().endsWith(MessageText2(text2)),
             qPrintable(Effects().join('\n')));
    // The second request follows the server's confirmation of the first.
    QTRY_COMPARE(recorded(), frames);
    QCOMPARE(sent(), frames);
}

void TestMyInfo::menuPanelToggles()
{
    const int roomListWidth = lobby->lvRoomList->width();
    QVERIFY(lobby->pnlMenu->isVisible());
    QCOMPARE(lobby->fbtnMenuShow->text(), MessageText(173));

    QTest::mouseClick(lobby->fbtnMenuShow, Qt::LeftButton);
    QVERIFY(!lobby->pnlMenu->isVisible());
    QCOMPARE(lobby->fbtnMenuShow->text(), MessageText(175));
    // The button has to stay outside the panel it hides, or there would be no way to bring the
    // panel back.
    QVERIFY(lobby->fbtnMenuShow->isVisible());
    // The room list takes the room the panel gave up.
    QTRY_VERIFY(lobby->lvRoomList->width() > roomListWidth);

    QTest::mouseClick(lobby->fbtnMenuShow, Qt::LeftButton);
    QVERIFY(lobby->pnlMenu->isVisible());
    QCOMPARE(lobby->fbtnMenuShow->text(), MessageText(173));
    QTRY_COMPARE(lobby->lvRoomList->width(), roomListWidth);
}

void TestMyInfo::menuButtonBySite_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<bool>("shown");
    QTest::newRow("site 1") << "quibbaduk" << true;
    QTest::newRow("site 5 has none") << "grosteval" << false;
}

void TestMyInfo::menuButtonBySite()
{
    QFETCH(QString, site);
    QFETCH(bool, shown);
    SiteName = site;
    // A lobby of its own, because the one from init() was built for another site and would keep
    // its button.
    TfrmWaitRoom other(m_state);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QCOMPARE(other.fbtnMenuShow->isVisible(), shown);
}

void TestMyInfo::debugImage_data()
{
    QTest::addColumn<bool>("debugSwitch");
    QTest::addColumn<bool>("windowWired");
    QTest::addColumn<bool>("shown");
    QTest::newRow("switch on") << true << true << true;
    QTest::newRow("switch off") << false << true << false;
    QTest::newRow("switch on, no window yet") << true << false << false;
}

void TestMyInfo::debugImage()
{
    QFETCH(bool, debugSwitch);
    QFETCH(bool, windowWired);
    QFETCH(bool, shown);
    TfrmDebug debug;
    if (windowWired)
        lobby->SetDebugWindow(&debug);
    // Set after the lobby was built, so the switch has to be read at the time of the click and not
    // when the window is made.
    m_state.MyInfo.DebugMode = debugSwitch;
    QVERIFY(lobby->imgDebug->isVisible());
    QVERIFY(!lobby->imgDebug->pixmap().isNull());

    // A single click must open nothing even with the switch on; only the double click below may.
    QTest::mouseClick(lobby->imgDebug, Qt::LeftButton);
    QVERIFY(!debug.isVisible());
    QTest::mouseDClick(lobby->imgDebug, Qt::LeftButton);
    QCOMPARE(debug.isVisible(), shown);
    // The debug window is local while the lobby lives until cleanup(), so the lobby must not keep
    // the pointer.
    lobby->SetDebugWindow(nullptr);
}

// Points lead to page 1 and RP to page 2. The English and Chinese rows expect no legend for
// points, while RP has one in each edition listed here.
void TestMyInfo::pointLegends_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("page"); // 0: the click opens nothing

    QTest::newRow("points icon") << "quibbaduk"
                                 << "imgPoint" << 1;
    QTest::newRow("points") << "quibbaduk"
                            << "edPoint" << 1;
    QTest::newRow("RP") << "quibbaduk"
                        << "ed10" << 2;
    QTest::newRow("points in the English edition") << "quibeng"
                                                   << "edPoint" << 0;
    QTest::newRow("points icon in the Chinese edition") << "quibcha"
                                                        << "imgPoint" << 0;
    QTest::newRow("RP in the English edition") << "quibeng"
                                               << "ed10" << 2;
    QTest::newRow("RP in the Japanese edition") << "quibjapan"
                                                << "ed10" << 2;
}

void TestMyInfo::pointLegends()
{
    QFETCH(QString, site);
    QFETCH(QString, box);
    QFETCH(int, page);
    SiteName = site;
    TfrmWaitRoom edition(m_state);
    edition.resize(1000, 700);
    edition.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edition));
    // Making and showing this lobby may leave entries too; only those of the click should count.
    Effects().clear();
    auto* label = edition.pnlMenuUser->findChild<QLabel*>(box);
    QVERIFY(label);
    // An edition may hide the label, and the click has to reach it all the same. A row with page 0
    // then shows that the click itself opens nothing.
    label->setVisible(true);
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(Effects().filter("RunPointLegend"),
             page == 0 ? QStringList()
                       : QStringList{QStringLiteral("community.RunPointLegend %1").arg(page)});
}

QTEST_MAIN(TestMyInfo)
#include "tst_myinfo.moc"
