/*
 * Follows memos from the server's records to the member's file and back: reading the records, the
 * list that joins received and kept memos, what is saved on OK or when the list is freed, the
 * limits on both, and the compose dialog with its refusals. Most tests hand a body straight to the
 * windows; the bulk test sends it over the socket, and the last one goes the whole way through a
 * hall server where kim is logged in once for the run. init() removes the member's file and builds
 * new windows, so a test starts without kept memos. Freeing the list writes that file, which is
 * why cleanup() deletes it before the windows and the state are renewed.
 */
#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "../core/Keyboard.h"
#include "../core/MemberTestRun.h"
#include "../core/WhenShown.h"
#include "Catalogue.h"
#include "Codec.h"
#include "CommunityWindows.h"
#include "HallServer.h"
#include "IniFile.h"
#include "MemberServices.h"
#include "ReportFiles.h"
#include "Sites.h"
#include "TestServer.h"
#include "TfrmMemoList.h"
#include "TfrmSayUser.h"
#include "TfrmWriteMemo.h"
#include "dispatch/Dispatcher.h"
#include "model/MemoBook.h"
#include "net/Frame.h"
#include "net/FrameWriter.h"
#include "net/TComm.h"
#include "protocol/Builders.h"
#include "records/ChatText.h"
#include "records/MenuInfo.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

// One memo record of a (1,4) body: date, sender id, -, nick, -, -, -, key, -, -, -, text.
QString Record(const QString& date, const QString& id, const QString& nick, const QString& text)
{
    // The id is filled in twice, as sender and as key. All four values are put in by one call, so
    // a percent sign in a memo's text is not taken for a place marker. The closing bar lets
    // records be joined without a separator.
    return QStringLiteral("%1|%2||%3||||%2||||%4|").arg(date, id, nick, text);
}

QString MemoBody(const QStringList& records)
{
    // The number of records leads the body: two records give "|2|" and then the records one after
    // the other.
    return QStringLiteral("|%1|").arg(records.size()) + records.join(QString());
}

QStringList Names(const QTreeWidget* list)
{
    // Column 2 holds the name. Other tests read the memo's text from column 3, and column 4, which
    // is filled for a kept memo and empty for a received one.
    QStringList names;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        names << list->topLevelItem(i)->text(2);
    return names;
}

} // namespace

class TestMemos : public QObject
{
    Q_OBJECT

    TestClientState m_state;
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void dateText_data();
    void dateText();
    void receivedRecords();
    void keptMemosRoundTrip();
    void receivedBeforeKept();
    void okKeepsTheTickedRows_data();
    void okKeepsTheTickedRows();
    void freedWithoutOkKeepsWhatItShows();
    void largeMemoBoxIsBounded_data();
    void largeMemoBoxIsBounded();
    void replyAddressesTheRowsName_data();
    void replyAddressesTheRowsName();
    void composeRefusals_data();
    void composeRefusals();
    void reportHoldsTheReason();
    void memoThroughTheServer();

private:
    QString memberFile(const QString& key) const
    {
        // The file is opened anew on each call, so the answer is what has really been written.
        // Saving on destruction is turned off because a mere look must not write the file again.
        IniFile ini(MemberSettings::MemberFilePath(m_state.ProgramDir, "kim"));
        ini.setSaveOnDestroy(false);
        // The default tells a key that was never written from one with an empty value.
        return ini.readString("MEMO", key, "<none>");
    }
    void keep(const QList<MemoBook::Memo>& memos)
    {
        // Has to run before the first AddMemos() of a test, since the kept memos join the list
        // together with the first received ones. The site matters too, as it decides how many
        // memos may be kept.
        QVERIFY(MemoBook::SaveKept(m_state.ProgramDir, "kim", memos, CurrentSite()));
    }
    // Null while there is no list. The list goes away after OK, so tests ask again each time or
    // hold a QPointer.
    TfrmMemoList* list() const { return m_windows->MemoList(); }
    QStringList sent() { return SentSince(m_server); }

    QTemporaryDir m_dir;
    TestServer m_server;
    HallServer* m_hall = nullptr;
    TComm m_comm;
    Dispatcher m_dispatcher{m_state};
    ScriptedDialogs m_dialogs;
    FakeLogin m_login;
    std::unique_ptr<TfrmSayUser> m_say;
    std::unique_ptr<CommunityWindows> m_windows;
};

void TestMemos::initTestCase()
{
    MemberServices::SubscribeReplies(m_state, m_dispatcher.Routes());
    QVERIFY(m_server.listen());
    m_hall = new HallServer(&m_server, this);
    m_hall->setLogSink([](const QString&) {});
    QVERIFY(m_server.connectClient(m_comm));
    m_dispatcher.Bind(&m_comm);
    // Logs kim in, so that the hall knows to whom this connection belongs. The memo that he later
    // sends to himself could not be delivered to an unknown client.
    m_comm.Send(Frame::Build(0, 1, 1, 1, "|kim|pw|"));
    // The client entry appears only after the hall has handled the frame, so it is tested for null
    // before its id is read.
    QTRY_VERIFY(m_hall->client("kim") && m_hall->client("kim")->memberId == "kim");
}

void TestMemos::init()
{
    m_state.Fresh();
    SiteName = "quibbaduk";
    m_state.ProgramDir = m_dir.path() + QLatin1Char('/');
    // A file left by the test before would bring its memos into this test's list. The path depends
    // on ProgramDir, which is why that is set first.
    QFile::remove(MemberSettings::MemberFilePath(m_state.ProgramDir, "kim"));
    m_state.MyInfo.UserId = "kim";
    m_state.MyInfo.NickName = "kim";
    m_state.MyInfo.DisplayKey = "kr";
    m_state.MyInfo.MemberType = 2;
    m_state.MenuInfo.MemoRequest = 1;
    Effects().clear();
    m_dialogs.answers.clear();
    SetDialogService(&m_dialogs);
    Services::Set<LoginService>(&m_login);
    m_say = std::make_unique<TfrmSayUser>(m_state);
    m_windows = std::make_unique<CommunityWindows>(m_state, m_say.get(), nullptr);
    Services::Install(m_windows.get());
    // Drops what an earlier test or the setup has sent, so the first comparison sees only the
    // test's own frames.
    sent();
}

void TestMemos::cleanup()
{
    // A test may leave no list, and deleting null does nothing. The list is asked for through
    // m_windows, so this cannot come after the reset below.
    delete list();
    // The windows hold a pointer to the chat window and so go before it.
    m_windows.reset();
    m_say.reset();
    Services::Reset();
    SetDialogService(nullptr);
}

void TestMemos::dateText_data()
{
    // A separator is written only when at least one digit of the part behind it came. So "20240"
    // gives "2024.0", and a bare day ends without a blank or an hour.
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("shown");
    QTest::newRow("whole") << "20240131235958"
                           << "2024.01.31 23:59:58";
    QTest::newRow("the day only") << "20240131"
                                  << "2024.01.31";
    QTest::newRow("cut in the minutes") << "202401312359"
                                        << "2024.01.31 23:59";
    QTest::newRow("cut inside a part") << "2024013123"
                                       << "2024.01.31 23";
    QTest::newRow("one digit of the month") << "20240"
                                            << "2024.0";
    QTest::newRow("empty") << ""
                           << "";
}

void TestMemos::dateText()
{
    QFETCH(QString, digits);
    QFETCH(QString, shown);
    QCOMPARE(MemoBook::DateText(digits), shown);
}

// Display names, the administrators' memos unticked, and a list cut short
// gives the memos that came.
void TestMemos::receivedRecords()
{
    // The body announces four records and a fifth follows that breaks off after the sender's id.
    // The call passes 7. Five memos come back, so neither number decides the result, only the
    // records that are there.
    const QString body = MemoBody({Record("20240131120000", "lee", "Lee", "hi"),
                                   Record("20240131120001", "포인트관리자", "points", "100 points"),
                                   Record("20240131120002", "event", "EventAdmin", "you won"),
                                   Record("20240131120003", "park", "Park", "x")}) +
                         "20240131|choi|";
    const QList<MemoBook::Memo> memos = MemoBook::Received(m_state.MyInfo.DisplayKey, 7, body);
    QCOMPARE(memos.size(), 5);
    // The expected name comes from the same function the client uses for display, so the test does
    // not fix which of id and nick is shown.
    QCOMPARE(memos.at(0).name, GetDisplayName(m_state.MyInfo.DisplayKey, "lee", "Lee", "lee"));
    QCOMPARE(memos.at(0).date, QString("2024.01.31 12:00:00"));
    QCOMPARE(memos.at(0).text, QString("hi"));
    QList<bool> keep;
    for (const MemoBook::Memo& m : memos)
        keep << m.keep;
    // The second record has an administrator's name as its id and the third has one as its nick;
    // both start unticked. The broken record starts ticked like an ordinary memo.
    QCOMPARE(keep, (QList<bool>{true, false, false, true, true}));
    QCOMPARE(memos.at(4).date, QString("2024.01.31"));
    // No nick came with this record, so the id serves as the name, and the missing text is empty.
    QCOMPARE(memos.at(4).name, QString("choi"));
    QVERIFY(memos.at(4).text.isEmpty());
}

void TestMemos::keptMemosRoundTrip()
{
    keep({{true, "2024.01.31 12:00:00", "lee", "one\r\ntwo"},
          {true, "2024.01.31 12:00:01", "park", "second"},
          {true, "2024.01.31 12:00:02", "choi", "third"}});
    // The second save holds one ticked and one unticked memo. Only the ticked one is written, so
    // NO falls from 3 to 1.
    keep({{true, "2024.01.31 12:00:00", "lee", "one\r\ntwo"},
          {false, "2024.01.31 12:00:01", "park", "dropped"}});
    QCOMPARE(memberFile("NO"), QString("1"));
    // A value in the file takes one line, so the line break is stored as "$%" and turned back into
    // "\r\n" on loading.
    QCOMPARE(memberFile("DATA1"), QString("one$%two"));
    // Keys past NO remain from the earlier save, and are not read.
    QCOMPARE(memberFile("DATA3"), QString("third"));
    const QList<MemoBook::Memo> kept = MemoBook::LoadKept(m_state.ProgramDir, "kim");
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept.first().text, QString("one\r\ntwo"));
    QCOMPARE(kept.first().name, QString("lee"));
    QCOMPARE(kept.first().date, QString("2024.01.31 12:00:00"));
    // A loaded memo comes back ticked, so it is kept again unless the member unticks it.
    QVERIFY(kept.first().keep);
}

// Received memos come first, the kept ones after them, each in its order; a
// later list adds its memos without the kept ones again, and the operator's
// memo is shown at once.
void TestMemos::receivedBeforeKept()
{
    keep({{true, "2024.01.01 00:00:00", "park", "kept one"},
          {true, "2024.01.02 00:00:00", "choi", "kept two"}});
    m_windows->AddMemos(
        2,
        MemoBody({Record("20240131120000", "lee", "lee", "first"),
                  Record("20240131120001", "운영자", "운영자", "from the operator")}),
        1);
    QCOMPARE(Names(list()->lvMemo()), (QStringList{"lee", "운영자", "park", "choi"}));
    QCOMPARE(list()->mmData()->toPlainText(), QString("from the operator"));
    // Row 2 is the first kept memo, and its column 4 names the sender. The received memo in row 0
    // has nothing there.
    QCOMPARE(list()->lvMemo()->topLevelItem(2)->text(4), QString("park"));
    QVERIFY(list()->lvMemo()->topLevelItem(0)->text(4).isEmpty());
    QVERIFY(m_windows->MemoListExists());
    m_windows->AddMemos(1, MemoBody({Record("20240131130000", "jung", "jung", "later")}), 2);
    // The later memo goes to the end, behind the kept ones, and does not join the received memos
    // at the top.
    QCOMPARE(Names(list()->lvMemo()), (QStringList{"lee", "운영자", "park", "choi", "jung"}));
    m_windows->ShowMemoList(QPoint(40, 30));
    QVERIFY(list()->isVisible());
    QCOMPARE(list()->pos(), QPoint(40, 30));
    QVERIFY(list()->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(list()->windowFlags() & Qt::WindowCloseButtonHint));
}

void TestMemos::okKeepsTheTickedRows_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("saved");
    // The count is the number of ticked rows at OK. 100 is the last number accepted on site 1, and
    // 101 the first refused.
    QTest::newRow("100 on site 1") << "quibbaduk" << 100 << true;
    QTest::newRow("101 on site 1") << "quibbaduk" << 101 << false;
    QTest::newRow("101 on site 4") << "quibeng" << 101 << false;
    QTest::newRow("101 on an operator edition") << "admin" << 101 << true;
}

// OK keeps the ticked rows in list order; more than 100 are refused on
// sites 1 to 90, and the list stays open.
void TestMemos::okKeepsTheTickedRows()
{
    QFETCH(QString, site);
    QFETCH(int, count);
    QFETCH(bool, saved);
    SiteName = site;
    // The list gets count + 1 rows, and the administrator's memo in row 0 arrives unticked.
    // Ticking it and unticking the last row leaves count rows ticked: with 100, rows 0 to 99 are
    // kept and "memo 100" is not.
    QStringList records{Record("20240131120000", "pointer", "PointAdmin", "points")};
    for (int i = 1; i <= count; ++i)
        records << Record("20240131120000", QString("m%1").arg(i), "", QString("memo %1").arg(i));
    m_windows->AddMemos(records.size(), MemoBody(records), 1);
    // Becomes null when the window deletes itself after OK, which is how the test sees that it was
    // accepted.
    QPointer<TfrmMemoList> window = list();
    window->show();
    QCOMPARE(window->lvMemo()->topLevelItem(0)->checkState(0), Qt::Unchecked);
    // The member ticks the administrator's memo and unticks the last one.
    for (int row : {0, count}) {
        // The space key acts on the current row, so the row is made current before the key is
        // pressed.
        window->lvMemo()->setCurrentItem(window->lvMemo()->topLevelItem(row));
        Keyboard::Press(window->lvMemo(), Qt::Key_Space);
    }
    QCOMPARE(window->lvMemo()->topLevelItem(0)->checkState(0), Qt::Checked);
    QTest::mouseClick(window->ibtnOK(), Qt::LeftButton);
    if (!saved) {
        // Site 1 has its own wording in the code, while the other limited sites take theirs from
        // the catalogue.
        const QString refusal = CurrentSite() == 1
                                    ? QStringLiteral("쪽지의 갯수가 너무 많습니다. 불필요한 "
                                                     "쪽지는 삭제하여 주세요.")
                                    : MessageText2(263);
        QCOMPARE(Effects(), QStringList{"box 3/0/0,0/3s:" + refusal});
        QVERIFY(window && window->isVisible());
        // A refusal must not write a part of the memos: even the count is missing from the file.
        QCOMPARE(memberFile("NO"), QString("<none>"));
        return;
    }
    // If the window stays, the failure prints the effects, so an unexpected refusal shows up with
    // its text.
    QTRY_VERIFY2(!window, qPrintable(Effects().join(',')));
    QCOMPARE(memberFile("NO"), QString::number(count));
    // The file holds the name shown in the list, "PointAdmin", and not the sender's id "pointer".
    QCOMPARE(memberFile("ID1"), QString("PointAdmin"));
    QCOMPARE(memberFile("DATA2"), QString("memo 1"));
    // Keys count from 1 and the administrator's memo takes the first, so the numbers are shifted
    // by one: with a count of 100, DATA2 is "memo 1" and DATA100 is "memo 99".
    QCOMPARE(memberFile(QString("DATA%1").arg(count)), QString("memo %1").arg(count - 1));
    QVERIFY(Effects().isEmpty());
}

// Freed without OK (the client ends), the list keeps the memos the server
// delivered, and a kept memo the member unticked stays kept.
void TestMemos::freedWithoutOkKeepsWhatItShows()
{
    keep({{true, "2024.01.01 00:00:00", "park", "kept"}});
    m_windows->AddMemos(1, MemoBody({Record("20240131120000", "lee", "lee", "new")}), 1);
    // Row 1 is the kept memo, as received ones stand before it. Unticking it has no effect without
    // OK.
    list()->lvMemo()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    // Deleting the list directly stands for the end of the client: the save has to happen in its
    // destruction, with no button pressed.
    delete list();
    const QList<MemoBook::Memo> kept = MemoBook::LoadKept(m_state.ProgramDir, "kim");
    QCOMPARE(kept.size(), 2);
    QCOMPARE(kept.at(0).text, QString("new"));
    QCOMPARE(kept.at(1).text, QString("kept"));
}

void TestMemos::largeMemoBoxIsBounded_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<int>("kept");
    QTest::newRow("site 1 keeps 100") << "quibbaduk" << MemoBook::KeptLimit;
    QTest::newRow("an operator edition keeps what is listed") << "admin" << MemoBook::MaxListed;
}

// A server's memo box of 100,000 memos, twice: the list holds MaxListed of
// them with the kept memos behind, and when the client ends it keeps no more
// than the site allows, in their order, the memos kept before among them.
void TestMemos::largeMemoBoxIsBounded()
{
    QFETCH(QString, site);
    QFETCH(int, kept);
    SiteName = site;
    keep({{true, "2024.01.01 00:00:00", "park", "kept 1"},
          {true, "2024.01.01 00:00:01", "park", "kept 2"}});
    QStringList records;
    for (int i = 1; i <= 100000; ++i)
        records << Record("20240131120000", "lee", "lee", QString("memo %1").arg(i));
    // Encoded once and sent twice, as the same memo box may arrive again while the list is already
    // full.
    const QByteArray body = Codec::Encode(MemoBody(records));
    QSignalSpy arrived(&m_comm, &TComm::OnUrlRR);
    for (int n = 0; n < 2; ++n)
        m_server.lastConnection()->sendFrame(0, 1, 4, 1, body);
    // An empty 10/0 frame follows the two memo boxes. Three arrivals mean that both boxes have
    // come in before the list is looked at.
    m_server.lastConnection()->sendFrame(0, 10, 0, 1, QByteArray());
    // Two bodies of 100,000 records take longer than the usual five seconds may allow, hence the
    // longer wait.
    QTRY_VERIFY_WITH_TIMEOUT(arrived.count() >= 3, 30000);
    QVERIFY(list() && list()->isVisible());
    // The limit covers the kept memos too, so MaxListed - 2 received memos fit in, and the second
    // delivery adds none.
    QCOMPARE(list()->lvMemo()->topLevelItemCount(), MemoBook::MaxListed);
    const QTreeWidget* rows = list()->lvMemo();
    QCOMPARE(rows->topLevelItem(MemoBook::MaxListed - 1)->text(3), QString("kept 2"));
    // Rows count from 0 and memos from 1, and the last two rows are the kept ones. The last
    // received memo is therefore in row MaxListed - 3 and has the number MaxListed - 2.
    QCOMPARE(rows->topLevelItem(MemoBook::MaxListed - 3)->text(3),
             QString("memo %1").arg(MemoBook::MaxListed - 2));
    delete list();
    // The memos kept before stay; the new ones fill what room is left.
    QCOMPARE(memberFile("NO"), QString::number(kept));
    QCOMPARE(memberFile("DATA1"), QString("memo 1"));
    // The two kept memos take the last places. With room for 100, DATA1 to DATA98 are the first 98
    // new memos, DATA99 is "kept 1" and DATA100 is "kept 2".
    QCOMPARE(memberFile(QString("DATA%1").arg(kept - 2)), QString("memo %1").arg(kept - 2));
    QCOMPARE(memberFile(QString("DATA%1").arg(kept)), QString("kept 2"));
    QCOMPARE(MemoBook::LoadKept(m_state.ProgramDir, "kim").size(), kept);
}

void TestMemos::replyAddressesTheRowsName_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("recipient");
    QTest::newRow("a received memo: its display name") << 0 << "Lee";
    QTest::newRow("a kept memo: the stored name") << 1 << "park";
}

// A double click on a row writes the reply in the compose dialog.
void TestMemos::replyAddressesTheRowsName()
{
    QFETCH(int, row);
    QFETCH(QString, recipient);
    keep({{true, "2024.01.01 00:00:00", "park", "kept"}});
    m_windows->AddMemos(1, MemoBody({Record("20240131120000", "lee", "Lee", "new")}), 1);
    list()->show();
    QVERIFY(QTest::qWaitForWindowExposed(list()));
    QString shownTo;
    // Set up before the double click, since the compose dialog opens during that click and these
    // steps have to run while it is up. The recipient can be compared as soon as the click
    // returns.
    WhenShown<TfrmWriteMemo>([&shownTo](TfrmWriteMemo& dialog) {
        shownTo = dialog.edUserID()->currentText();
        // Keys typed before the body has the focus could be lost, so the typing waits for it.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.mmBody()->hasFocus(), 10000);
        Keyboard::Type(dialog.mmBody(), "thanks");
        // In the body, Return starts a new line and does not send. The line break goes out as
        // "\r\n".
        Keyboard::Press(dialog.mmBody(), Qt::Key_Return);
        Keyboard::Type(dialog.mmBody(), "see you");
        QTest::mouseClick(dialog.findChild<QPushButton*>("ibtnOK"), Qt::LeftButton);
    });
    QTreeWidget* view = list()->lvMemo();
    const QRect at = view->visualItemRect(view->topLevelItem(row));
    // A double click is a click and then the second press.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at.center());
    QCOMPARE(shownTo, recipient);
    QCOMPARE(sent(), QStringList{"sent 1/5:|" + recipient + "|thanks\r\nsee you|"});
    QTRY_COMPARE(Effects(), QStringList{"box 3/1/0,0/3s:" + MessageText2(33)});
}

void TestMemos::composeRefusals_data()
{
    QTest::addColumn<QString>("recipient");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("text");
    QTest::addColumn<QString>("bodyAfter");
    // A recipient counts as missing when only blanks and bars were typed, since a bar cannot be
    // part of a name. Both rows give the same text and leave the body as it was.
    QTest::newRow("no recipient") << "  "
                                  << "hello" << 40 << "hello";
    QTest::newRow("a recipient of bars only") << " | "
                                              << "hello" << 40 << "hello";
    QTest::newRow("no body") << "lee"
                             << " \n " << 41 << " \n ";
    // Only this refusal empties the body; the others leave it for the member to go on with.
    QTest::newRow("a refused word") << "lee"
                                    << "you 시발" << 356 << "";
}

// Each refusal leaves the dialog open; Escape then closes it and nothing is sent.
void TestMemos::composeRefusals()
{
    QFETCH(QString, recipient);
    QFETCH(QString, body);
    QFETCH(int, text);
    QFETCH(QString, bodyAfter);
    bool stayedOpen = false;
    QString left;
    WhenShown<TfrmWriteMemo>([&](TfrmWriteMemo& dialog) {
        // The body is filled in first, because Return in the recipient's field already tries to
        // send.
        dialog.mmBody()->setPlainText(body);
        Keyboard::Type(dialog.edUserID(), recipient);
        Keyboard::Press(Qt::Key_Return);
        // Read right after Return, while the refused dialog should still be up. Escape then ends
        // it, so that WriteMemo() below can return.
        stayedOpen = dialog.isVisible();
        left = dialog.mmBody()->toPlainText();
        Keyboard::Press(dialog.mmBody(), Qt::Key_Escape);
    });
    Dispatcher::WriteMemo(m_state, QString());
    QVERIFY(stayedOpen);
    QCOMPARE(left, bodyAfter);
    QCOMPARE(Effects(), QStringList{"box 3/1/0,0/3s:" + MessageText2(text, {"kim", "시발"})});
    QCOMPARE(sent(), QStringList{});
}

void TestMemos::reportHoldsTheReason()
{
    ReportFiles report(m_state, "a rude memo");
    m_windows->AddMemos(1, MemoBody({Record("20240131120000", "lee", "lee", "rude")}), 1);
    list()->show();
    QCOMPARE(list()->fbtnSend()->text(), MessageCaption(39));
    QTest::mouseClick(list()->fbtnSend(), Qt::LeftButton);
    // Only the reason and a line end. The chat window's report adds a rule and the history, but a
    // memo's text is not written here.
    QCOMPARE(report.Text(), QString("a rude memo\r\n"));
    QCOMPARE(report.PictureSize(), list()->size());
    QCOMPARE(report.launches, QStringList{report.Upload()});
}

// A memo of two lines to the member himself: the server keeps it and tells
// him; his Yes asks for the memo box, the list shows it, OK keeps it, and
// the next memo box shows it again with its line break.
void TestMemos::memoThroughTheServer()
{
    WhenShown<TfrmWriteMemo>([](TfrmWriteMemo& dialog) {
        dialog.mmBody()->setPlainText("line one\nline two");
        Keyboard::Press(dialog.edUserID(), Qt::Key_Return);
    });
    // The answers are used in order, so they have to stand before the memo is sent: both boxes may
    // come up while the test waits for the list.
    m_dialogs.answers = {false, true}; // the delivery notice, then Yes to reading it
    Dispatcher::WriteMemo(m_state, "kim");
    QTRY_VERIFY(list() && list()->isVisible());
    QCOMPARE(Effects().value(0), "box 3/1/0,0/3s:" + MessageText2(33));
    QCOMPARE(Names(list()->lvMemo()), QStringList{"kim"});
    // The list opens with no text shown; the click on the row below brings it up.
    QCOMPARE(list()->mmData()->toPlainText(), QString());
    QTreeWidget* view = list()->lvMemo();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualItemRect(view->topLevelItem(0)).center());
    // The text field gives its line breaks back as "\n", whatever form they had in the memo.
    QCOMPARE(list()->mmData()->toPlainText(), QString("line one\nline two"));
    QTest::mouseClick(list()->ibtnOK(), Qt::LeftButton);
    // The file is read only after the list has gone, when the save is done.
    QTRY_VERIFY(!list());
    QCOMPARE(memberFile("DATA1"), QString("line one$%line two"));

    // The memo box of the main menu opens even without new memos.
    m_state.MenuInfo.MemoRequest = 2;
    SendMemoListRequest(m_state.MyInfo.MemberType);
    QTRY_VERIFY(list() && list()->isVisible());
    // One row and not two: the memo now comes from the member's file, and the server does not
    // deliver it a second time.
    QCOMPARE(Names(list()->lvMemo()), QStringList{"kim"});
    // The "$%" in the file has become "\r\n" again in the text column.
    QCOMPARE(list()->lvMemo()->topLevelItem(0)->text(3), QString("line one\r\nline two"));
}

QTEST_MAIN(TestMemos)
#include "tst_memos.moc"
