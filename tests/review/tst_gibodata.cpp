/*
 * Drives the record viewer through simulated clicks and keys, then checks its labels, its board,
 * the files it saves and prints, and the frames that reach a local test server. Most tests begin
 * with open(), which writes a record to a temporary folder and has the window service show it; the
 * operator test builds its viewer directly. Dialogs and file choosers go to scripted services, and
 * message boxes end up in the Effects() log. The site name and that log are global, so init()
 * resets both before each test. cleanup() closes the viewers, because OpenViewers() finds them
 * among the application's top-level windows.
 */
#include "../EstimateWindow.h"
#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "../core/SentFrames.h"
#include "../core/WhenShown.h"
#include "../game/PdfPrints.h"
#include "Catalogue.h"
#include "Codec.h"
#include "Fields.h"
#include "RecordMoves.h"
#include "ReviewWindows.h"
#include "Sites.h"
#include "TPlomarc.h"
#include "TestServer.h"
#include "TfrmAutoReadGibo.h"
#include "TfrmDecideBaduk.h"
#include "TfrmDirectMove.h"
#include "TfrmGiboData.h"
#include "TfrmResultView.h"
#include "engine/TAR.h"
#include "model/RoomRouter.h"
#include "net/FrameWriter.h"
#include "net/TComm.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/Sounds.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Handicap two, white first: entry 50 is black's move.
const QString kRecord = QStringLiteral("(;FF[4]GM[1]SZ[19]PB[bee::35:Bee:KR]PW[wu::30:Wu:KR]"
                                       "RE[W+R]TM[1000]KM[0.5]HA[2]AB[aa][ca]XZ[kept]") +
                        NonCapturingMoves(60, 1) + QStringLiteral(";)");

// ReviewWindows hands back no pointer in these tests, so the viewers are found by walking the
// top-level widgets. A closed viewer can still exist until its deletion is processed; the
// visibility check leaves it out. Qt promises no order for this list.
QList<TfrmGiboData*> OpenViewers()
{
    QList<TfrmGiboData*> open;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* v = qobject_cast<TfrmGiboData*>(w); v && v->isVisible())
            open << v;
    }
    return open;
}

} // namespace

// The record viewer as a member uses it: opened from the menu's service,
// its buttons, a click on its board, the dialogs it opens and what it sends.
class TestGiboData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensFromTheMenuSeveralAtOnce();
    void refusedRecordsSayWhy();
    void stepButtons();
    void triedStoneByClick();
    void automaticReplayStopsAtTheEnd();
    void savesTheFileAsRead();
    void printsTheBoardWithItsHeader();
    void analysisOpensTheEstimate();
    void operatorsRejudgeAndRestore();
    void playerLabelsAskForDetails();

private:
    TestClientState m_state;
    TfrmGiboData* open(const QString& text = kRecord);
    QString write(const QString& name, const QByteArray& bytes);

    // The two ends of one connection, joined once in initTestCase(); the frames checked with
    // SentDuring() travel over it.
    TestServer m_server;
    TComm m_comm;
    // Installed by address as global services, so both have to outlive the windows that use them.
    ScriptedDialogs m_dialogs;
    ScriptedFiles m_files;
    // Doubles as the program folder: records, saved games, prints and judgment.txt land here and
    // are removed with the object.
    QTemporaryDir m_dir;
    RoomRouter m_router;
    // Built from m_state and m_router, so it has to be declared after them: members are
    // constructed in declaration order and destroyed in reverse.
    ReviewWindows m_review{m_state, nullptr, m_router};
};

// The server has to listen before the client can connect, and the writer is attached only after
// both succeeded, since a failed QVERIFY returns at once.
void TestGiboData::initTestCase()
{
    QVERIFY(m_server.listen());
    QVERIFY(m_server.connectClient(m_comm));
    MainFrameWriter().attach(&m_comm);
    SetDialogService(&m_dialogs);
    SetFileChooserService(&m_files);
}

void TestGiboData::init()
{
    m_state.ResetFlags();
    // The operator test leaves the site name at admin, which would give later viewers the operator
    // buttons.
    SiteName = QStringLiteral("quibeng");
    // The trailing slash is needed: the tests append "data" and "judgment.txt" directly to this
    // string.
    m_state.ProgramDir = m_dir.path() + QLatin1Char('/');
    m_state.MyInfo.UserId = QStringLiteral("op");
    m_state.MyInfo.DisplayKey = QStringLiteral("KR");
    // Several tests compare the exact number of logged effects, so entries of an earlier test
    // would break them.
    Effects().clear();
}

void TestGiboData::cleanup()
{
    for (TfrmGiboData* v : OpenViewers())
        v->close();
    // Closing may only finish in the event loop. Waiting here keeps an old viewer out of the next
    // test's window counts and out of what open() returns.
    QTRY_VERIFY(OpenViewers().isEmpty());
}

QString TestGiboData::write(const QString& name, const QByteArray& bytes)
{
    const QString path = m_dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    // The file is closed, and so flushed, when f goes out of scope, before the caller can read the
    // path.
    return path;
}

TfrmGiboData* TestGiboData::open(const QString& text)
{
    m_review.OpenRecordViewer(QStringLiteral("View Record"), write("r.sgf", text.toUtf8()));
    const QList<TfrmGiboData*> open = OpenViewers();
    // Since the widget list has no promised order, the last entry is surely the new viewer only
    // while no other is open. The tests call open() before they make any other viewer.
    return open.isEmpty() ? nullptr : open.last();
}

void TestGiboData::opensFromTheMenuSeveralAtOnce()
{
    TfrmGiboData* first = open();
    QVERIFY(first);
    QCOMPARE(first->windowTitle(), QString("View Record"));
    QVERIFY(first->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(first->lbWhiteID->text(), QString("wu"));
    QCOMPARE(first->lbMsg->text(), MessageText(1065));
    // Two set-up stones and 60 moves make 62 entries, and a loaded record opens at its last one.
    QCOMPARE(first->lbNo->text(), QString("62"));
    m_review.OpenRecordViewer(QStringLiteral("second"), write("s.sgf", "(;SZ[19];B[dd])"));
    QCOMPARE(OpenViewers().size(), 2);
    // A file that is not there leaves an empty viewer.
    m_review.OpenRecordViewer(QStringLiteral("missing"), m_dir.filePath("none.sgf"));
    QCOMPARE(OpenViewers().size(), 3);
    for (TfrmGiboData* v : OpenViewers()) {
        if (v->windowTitle() == QLatin1String("missing"))
            QCOMPARE(v->lbNo->text(), QString());
    }
    // The missing file was silent too, which sets it apart from a refused record: that one logs a
    // message and opens no window.
    QVERIFY(Effects().isEmpty());
}

void TestGiboData::refusedRecordsSayWhy()
{
    m_review.OpenRecordViewer(QStringLiteral("nine"), write("n.sgf", "(;SZ[9];B[dd])"));
    QVERIFY(OpenViewers().isEmpty());
    QCOMPARE(Effects().size(), 1);
    QVERIFY(Effects().first().endsWith(RecordRefusalText(RecordRefusal::NotNineteen)));
    QFile big(m_dir.filePath("big.sgf"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    // Resizing gives the file its length without writing a record into it. One byte over the limit
    // is enough, and the reason given must be the size, not the unreadable content.
    big.resize(kMaxRecordFileBytes + 1);
    big.close();
    m_review.OpenRecordViewer(QStringLiteral("big"), big.fileName());
    QVERIFY(OpenViewers().isEmpty());
    QVERIFY(Effects().last().endsWith(RecordRefusalText(RecordRefusal::TooLarge)));
}

void TestGiboData::stepButtons()
{
    TfrmGiboData* v = open();
    QVERIFY(v);
    QTest::mouseClick(v->ibtnFirst, Qt::LeftButton);
    // "First" keeps the two handicap stones and shows the first real move with them, hence entry
    // 3; "previous" then has nothing to go back to.
    QCOMPARE(v->lbNo->text(), QString("3"));
    QCOMPARE(v->bpnlMain->Position().History().size(), size_t(3));
    QTest::mouseClick(v->ibtnPriv, Qt::LeftButton);
    QCOMPARE(v->lbNo->text(), QString("3"));
    QTest::mouseClick(v->ibtnNext, Qt::LeftButton);
    QCOMPARE(v->lbNo->text(), QString("4"));
    // The handler has to be armed before the click that brings up the dialog. It asks for 400, far
    // beyond the 62 entries, and the viewer ends on the last one.
    WhenShown<TfrmDirectMove>([](TfrmDirectMove& d) {
        d.Spin()->setValue(400);
        QTest::keyClick(d.Spin(), Qt::Key_Return);
    });
    QTest::mouseClick(v->ibtnGo, Qt::LeftButton);
    QTRY_COMPARE(v->lbNo->text(), QString("62"));
    QTest::mouseClick(v->ibtnNext, Qt::LeftButton);
    // One effect in total: stepping past the end logs the box, while the earlier "previous" at
    // entry 3 logged nothing.
    QCOMPARE(Effects().size(), 1);
    QVERIFY(Effects().first().startsWith("box 3/1/0,0/3s:"));
    QVERIFY(Effects().first().endsWith(MessageText2(77)));
    QCOMPARE(v->fbtnOrder->property("tag").toInt(), 0);
    QTest::mouseClick(v->fbtnOrder, Qt::LeftButton);
    QVERIFY(v->bpnlMain->GameMode() & 0x1000);
    QTest::mouseClick(v->fbtnOrder, Qt::LeftButton);
    // 2048 is 0x800, so the second click has cleared 0x1000 and no other bit is left behind.
    QCOMPARE(v->bpnlMain->GameMode(), 2048);
}

void TestGiboData::triedStoneByClick()
{
    TfrmGiboData* v = open();
    QVERIFY(v);
    QVERIFY(QTest::qWaitForWindowExposed(v));
    WhenShown<TfrmDirectMove>([](TfrmDirectMove& d) {
        d.Spin()->setValue(50);
        QTest::keyClick(d.Spin(), Qt::Key_Return);
    });
    QTest::mouseClick(v->ibtnGo, Qt::LeftButton);
    QTRY_COMPARE(v->lbNo->text(), QString("50"));
    // White plays entry 3, so from there odd entries are white's and even ones black's. Entry 50
    // is black's, colour 2, and the stone tried next must be white and numbered 51.
    QCOMPARE(v->Viewer().Moves().Color[50], 2);
    QStringList sounds;
    Sounds::SetPlayer([&sounds](const QString& name) { sounds << name; });
    m_state.MyInfo.StoneSound = true;
    QTest::mouseClick(v->bpnlMain, Qt::LeftButton, {}, v->bpnlMain->PointCentre(0, 6));
    // The player holds a reference to the local list, so it is replaced before the list goes away.
    // No check stands between the two calls, so a failure cannot skip this one.
    Sounds::SetPlayer({});
    QCOMPARE(sounds, QStringList("wavstone"));
    QCOMPARE(v->bpnlMain->Position().At({0, 6}), Stone::White);
    QCOMPARE(v->bpnlMain->Position().NumberAt({0, 6}), 51);
    // While a tried stone stands, only "previous" leads back to the record; it removes the stone
    // and leaves entry 50 where it was.
    for (QPushButton* b : {v->ibtnNext, v->ibtnGo, v->ibtnFirst, v->ibtnEnd, v->ibtnAuto})
        QVERIFY(!b->isEnabled());
    QTest::mouseClick(v->ibtnPriv, Qt::LeftButton);
    QCOMPARE(v->bpnlMain->Position().At({0, 6}), Stone::Empty);
    QCOMPARE(v->lbNo->text(), QString("50"));
    QVERIFY(v->ibtnNext->isEnabled());
}

void TestGiboData::automaticReplayStopsAtTheEnd()
{
    TfrmGiboData* v = open();
    QVERIFY(v);
    WhenShown<TfrmDirectMove>([](TfrmDirectMove& d) {
        // Starting at 60 leaves just two steps, 61 and 62, so at 500 ms each the replay ends well
        // inside the 10 second limit below.
        d.Spin()->setValue(60);
        QTest::keyClick(d.Spin(), Qt::Key_Return);
    });
    QTest::mouseClick(v->ibtnGo, Qt::LeftButton);
    QTRY_COMPARE(v->lbNo->text(), QString("60"));
    WhenShown<TfrmAutoReadGibo>(
        [](TfrmAutoReadGibo& d) { QTest::keyClick(d.List(), Qt::Key_Return); });
    QTest::mouseClick(v->ibtnAuto, Qt::LeftButton);
    QTRY_VERIFY(v->tmAuto->isActive());
    QCOMPARE(v->tmAuto->interval(), 500);
    QTRY_VERIFY_WITH_TIMEOUT(!v->tmAuto->isActive(), 10000);
    QCOMPARE(v->lbNo->text(), QString("62"));
    QVERIFY(Effects().last().endsWith(MessageText2(77)));
}

void TestGiboData::savesTheFileAsRead()
{
    TfrmGiboData* v = open();
    QVERIFY(v);
    const QString path = m_dir.filePath("saved.sgf");
    m_files.answers = {path};
    // The folder is removed first so that its existence after the click shows that saving created
    // it.
    QDir(m_state.ProgramDir + "data").removeRecursively();
    // Tries a stone on the board before saving; the byte comparison below shows that it does not
    // reach the file.
    QTest::mouseClick(v->bpnlMain, Qt::LeftButton, {}, v->bpnlMain->PointCentre(0, 6));
    QTest::mouseClick(v->fbtnSave, Qt::LeftButton);
    QCOMPARE(m_files.asked.size(), 1);
    // The dialog opens in data/, which a first save makes.
    QVERIFY(QDir(m_state.ProgramDir + "data").exists());
    QVERIFY(m_files.asked.first().save);
    QCOMPARE(m_files.asked.first().folder, m_state.ProgramDir + "data");
    QVERIFY(m_files.asked.first().proposedName.startsWith("wu_bee_"));
    QCOMPARE(m_files.asked.first().suffix, QString("sgf"));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), kRecord.toUtf8());
    // Reopened, it has every root property it had.
    const TRecordRead again = ReadRecordFile(path);
    QStringList names;
    for (const TSgfProperty& p : again.Root)
        names << p.Name;
    // The names come back in the order of kRecord, and XZ, which is no standard property, is among
    // them.
    QCOMPARE(names,
             QStringList({"FF", "GM", "SZ", "PB", "PW", "RE", "TM", "KM", "HA", "AB", "XZ"}));
    // A folder that is not there is said, not passed over.
    m_files.answers = {m_dir.filePath("no/such/folder/x.sgf")};
    QTest::mouseClick(v->fbtnSave, Qt::LeftButton);
    QCOMPARE(Effects().size(), 1);
    QVERIFY(Effects().first().contains("no/such/folder/x.sgf: "));
}

void TestGiboData::printsTheBoardWithItsHeader()
{
    TfrmGiboData* v = open();
    QVERIFY(v);
    PdfPrints prints(m_dir.path());
    QTest::mouseClick(v->fbtnPrint, Qt::LeftButton);
    QCOMPARE(prints.count, 1);
    const QString pdf = prints.last;
    QVERIFY(QFileInfo(pdf).size() > 1000);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    // The character after "Page" is part of the pattern so that the "/Type /Pages" tree node is
    // not counted as a page.
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                 bytes.count("/Type /Page "),
             1);
    QCOMPARE(
        v->bpnlMain->PrintHeader(),
        QStringList({"bee (35)" + QString(18, ' ') + v->lbKomi->text(), SecondsToHMS(1000 - 941),
                     "wu (30)", SecondsToHMS(1000 - 940), MessageText(1065)}));
}

void TestGiboData::analysisOpensTheEstimate()
{
    TfrmGiboData* v = open();
    QVERIFY(v);
    QTest::mouseClick(v->fBtnResultView, Qt::LeftButton);
    QTRY_VERIFY(EstimateWindow());
    QVERIFY(Windows().IsOpen(WindowKind::Analysis));
    QCOMPARE(EstimateWindow()->CurViewInfo.WhiteId, QString("wu"));
    QCOMPARE(EstimateWindow()->CurViewInfo.BonusText, QString("0.0"));
    // A second click while it is open does nothing.
    QPointer<TfrmResultView> shown = EstimateWindow();
    QTest::mouseClick(v->fBtnResultView, Qt::LeftButton);
    QCOMPARE(EstimateWindow(), shown.data());
    shown->close();
    QTRY_VERIFY(!shown);
}

void TestGiboData::operatorsRejudgeAndRestore()
{
    TfrmGiboData* plain = open();
    QVERIFY(plain);
    QVERIFY(!plain->btnPan->isVisibleTo(plain));
    plain->close();
    SiteName = QStringLiteral("admin");
    // The edition is read while the viewer is constructed, so the site name has to be set before
    // this line.
    auto* v = new TfrmGiboData(m_state, RoomEdition::Current());
    QCOMPARE(v->LoadGiboText(kRecord, 77), RecordRefusal::None);
    v->show();
    QVERIFY(v->btnPan->isVisible());
    WhenShown<TfrmDecideBaduk>([](TfrmDecideBaduk& d) {
        QTest::mouseClick(d.findChild<QRadioButton*>("rbtnBlack"), Qt::LeftButton);
        QTest::mouseClick(d.findChild<QPushButton*>("ibtnOK"), Qt::LeftButton);
    });
    const QStringList sent =
        SentDuring(m_server, [&] { QTest::mouseClick(v->btnPan, Qt::LeftButton); });
    // The frame carries the record number 77 given to LoadGiboText() and 1 for the black button
    // chosen in the dialog.
    QCOMPARE(sent, QStringList("6/5 0:|77|1|"));
    QFile judgment(m_state.ProgramDir + "judgment.txt");
    QVERIFY(judgment.open(QIODevice::ReadOnly));
    // The judgment is stored in the site's encoding and must be decoded before it is compared.
    // Only the end of the line is checked: white's name, black's name, the result with the record
    // number, and the operator's id.
    const QString line = Codec::Decode(judgment.readAll());
    QVERIFY2(line.endsWith(PadRightSpaces("wu", 12) + PadRightSpaces("bee", 12) +
                           QStringLiteral("흑  승77   op\r\n")),
             qPrintable(line));
    QCOMPARE(SentDuring(m_server, [&] { QTest::mouseClick(v->btnBok, Qt::LeftButton); }),
             QStringList("6/6 0:|77|"));
}

void TestGiboData::playerLabelsAskForDetails()
{
    TfrmGiboData* v = open();
    QVERIFY(v);
    // One double click asks for two things about the same player, in this order.
    QCOMPARE(SentDuring(m_server, [&] { QTest::mouseDClick(v->lbBlackID, Qt::LeftButton); }),
             QStringList({"7/1 0:|bee|1|", "7/2 0:|bee|"}));
}

QTEST_MAIN(TestGiboData)
#include "tst_gibodata.moc"
