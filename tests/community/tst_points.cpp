/*
 * Checks the point classes, the legend window that lists them and the dialog that transfers
 * points. initTestCase connects one client to a local server and makes the community windows and
 * silent dialogs the global services; cleanupTestCase takes them back. init resets the member and
 * the recorded frames before each test row. Modal windows are worked from a WhenShown callback,
 * which must be set up before the call that opens them, since that call returns only after the
 * window closes. Transfers are judged by the frames the server received.
 */
#include "../TestClientState.h"
#include "../core/Keyboard.h"
#include "../core/SentFrames.h"
#include "../core/WhenShown.h"
#include "Catalogue.h"
#include "Codec.h"
#include "CommunityWindows.h"
#include "Fields.h"
#include "LobbyIcons.h"
#include "MemberServices.h"
#include "MyInfoPanel.h"
#include "Sites.h"
#include "TestServer.h"
#include "TfrmPointMove.h"
#include "TfrmPointView.h"
#include "TfrmUserInfo.h"
#include "model/PointLegend.h"
#include "net/FrameWriter.h"
#include "net/TComm.h"
#include "protocol/Builders.h"
#include "services/DialogService.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/SystemHelpers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Answers each message with false at once and opens no box, so a test never waits for a click on
// one.
class SilentDialogs : public DialogService
{
public:
    bool ShowMessageDialog(int, const QString&, int, int, int, int) override { return false; }
    bool ShowRoomMessageDialog(int, const QString&, int, int, int, int) override { return false; }
};

// Both sides of a comparison go through one pixel format, because QImages of different formats are
// unequal even when they look alike.
QImage Picture(const QLabel* label)
{
    return label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// The point classes as the legend lists them, its RP page, and the transfer
// dialog as a member uses it.
class TestPoints : public QObject
{
    Q_OBJECT

    TestClientState m_state;
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void legendLines();
    void classOfPoints_data();
    void classOfPoints();
    void rpPage();
    void legendOpensAtTheGivenCorner();
    void userInformationOpensTheRpPage();
    void amounts_data();
    void amounts();
    void transferThroughTheDialog_data();
    void transferThroughTheDialog();

private:
    TestServer m_server;
    TComm m_comm;
    SilentDialogs m_dialogs;
    // Declared last and so destroyed first, while the state it was built on and the connection
    // still exist. Services holds only the plain pointer; ownership stays here.
    std::unique_ptr<CommunityWindows> m_community;
};

void TestPoints::initTestCase()
{
    QVERIFY(m_server.listen());
    // The server has to listen before the client can connect, and the frame writer is attached
    // once the connection stands.
    QVERIFY(m_server.connectClient(m_comm));
    MainFrameWriter().attach(&m_comm);
    SetDialogService(&m_dialogs);
    m_community = std::make_unique<CommunityWindows>(m_state, nullptr, nullptr);
    Services::Install(m_community.get());
}

void TestPoints::cleanupTestCase()
{
    SetDialogService(nullptr);
    Services::Reset();
}

void TestPoints::init()
{
    m_state.Fresh();
    SiteName = "quibbaduk";
    m_state.MyInfo.UserId = "kim";
    m_state.MyInfo.MemberType = 2;
    // Frames recorded for an earlier row would otherwise count for the next one.
    m_server.clearFrames();
}

void TestPoints::legendLines()
{
    // The legend groups digits as the system does, so the expected numbers are written with commas
    // and converted: "1,000" becomes "1.000" where the separator is a point.
    const QString sep = QLocale::system().groupSeparator();
    const auto grouped = [&](QString s) { return s.replace(QLatin1Char(','), sep); };
    // A positive width fills with blanks on the left, a negative one on the right: "999" at -20 is
    // followed by 17 blanks.
    const auto padded = [](const QString& s, int width) {
        return QStringLiteral("%1").arg(s, width);
    };
    QCOMPARE(PointLegend::Line(1),
             MessageText(1873) + " : " + padded("0", 20) + "-" + padded("999", -20));
    QCOMPARE(PointLegend::Line(2), MessageText(1874) + " : " + padded(grouped("1,000"), 20) + "-" +
                                       padded(grouped("2,999"), -20));
    QCOMPARE(PointLegend::Line(14), MessageText(1886) + " : " + padded(grouped("10,000,000"), 20) +
                                        "-" + padded(grouped("99,999,999"), -20));
    // The last class shows no upper end, and its colon is spaced differently from the lines before
    // it.
    QCOMPARE(PointLegend::Line(15),
             MessageText(1887) + "  :" + padded(grouped("100,000,000"), 20) + "-       ");

    TfrmPointView legend;
    legend.ShowPage(1);
    legend.show();
    QVERIFY(QTest::qWaitForWindowExposed(&legend));
    QCOMPARE(legend.windowTitle(), MessageText(544));
    QVERIFY(legend.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // There are 17 rows but only 15 classes; the last two stay hidden yet keep their place, row 17
    // at 10 + 20 * 16 = 330. Rows count from 1 and the arrays from 0.
    for (int k = 1; k <= 17; ++k) {
        QCOMPARE(legend.lbLines[k - 1]->isVisible(), k <= 15);
        QCOMPARE(legend.imgMarks[k - 1]->isVisible(), k <= 15);
        QCOMPARE(legend.lbLines[k - 1]->y(), 10 + 20 * (k - 1));
        QCOMPARE(legend.imgMarks[k - 1]->y(), legend.lbLines[k - 1]->y());
    }
    QCOMPARE(legend.lbLines[0]->text(), PointLegend::Line(1));
    QTest::mouseClick(legend.btnClose, Qt::LeftButton);
    QCOMPARE(legend.result(), int(QDialog::Accepted));
}

void TestPoints::classOfPoints_data()
{
    QTest::addColumn<qint64>("points");
    QTest::addColumn<int>("line"); // 0: no class, so no line and no mark

    QTest::newRow("999") << qint64(999) << 1;
    QTest::newRow("1,000") << qint64(1000) << 2;
    QTest::newRow("2,999,999") << qint64(2999999) << 11;
    QTest::newRow("3,000,000") << qint64(3000000) << 12;
    QTest::newRow("200,000,000,000") << qint64(200000000000) << 15;
    QTest::newRow("200,000,000,001") << qint64(200000000001) << 0;
    QTest::newRow("negative balance") << qint64(-1) << 0;
}

// The lobby's mark of a balance is the mark of its line in the legend.
void TestPoints::classOfPoints()
{
    QFETCH(qint64, points);
    QFETCH(int, line);
    QCOMPARE(GetPointTier(points), line);
    const int lobbyMark = MyInfoPanel::PointImage(points, CurrentSite());
    // Without a class there is no legend row to compare, and line - 1 would index before the
    // arrays.
    if (line == 0) {
        QCOMPARE(lobbyMark, -1);
        return;
    }
    QCOMPARE(PointLegend::MarkImage(line), lobbyMark);
    // Never shown here, so the marks and texts must already be set by the constructor.
    TfrmPointView legend;
    QCOMPARE(Picture(legend.imgMarks[line - 1]),
             LobbyIcons::SmallIcon(lobbyMark).toImage().convertToFormat(QImage::Format_ARGB32));
    const QString name = legend.lbLines[line - 1]->text().section(QLatin1Char(':'), 0, 0);
    QCOMPARE(name.trimmed(), MessageText(1872 + line).trimmed());
}

void TestPoints::rpPage()
{
    TfrmPointView legend;
    legend.show();
    QVERIFY(QTest::qWaitForWindowExposed(&legend));
    // Taken before the page changes, because the RP box has to appear in the very place of the
    // panel it replaces.
    const QPoint panel = legend.pnlPoint->pos();
    legend.ShowPage(2);
    QVERIFY(legend.gbRp->isVisible());
    QVERIFY(!legend.pnlPoint->isVisible());
    QCOMPARE(legend.gbRp->pos(), panel);
    QCOMPARE(legend.lbRpCaption->text(), MessageText(2130));
    QCOMPARE(legend.lbRpHeading->text(), MessageText(2131));
    QCOMPARE(legend.lbRpLines[0]->text(), MessageText(2132));
    // The 15 lines take consecutive messages: index 0 is 2132, so index 14 is 2146.
    QCOMPARE(legend.lbRpLines[14]->text(), MessageText(2146));
    // Page 3 leads to the RP box as well; page 1 brings the points back.
    legend.ShowPage(3);
    QVERIFY(legend.gbRp->isVisible());
    legend.ShowPage(1);
    QVERIFY(legend.pnlPoint->isVisible());
    QVERIFY(!legend.gbRp->isVisible());
}

void TestPoints::legendOpensAtTheGivenCorner()
{
    const QPoint corner(900, 200);
    QRect frame;
    bool rpShown = false;
    WhenShown<TfrmPointView>([&](TfrmPointView& legend) {
        frame = legend.frameGeometry();
        rpShown = legend.gbRp->isVisible() && !legend.pnlPoint->isVisible();
        QTest::mouseClick(legend.btnClose, Qt::LeftButton);
    });
    m_community->RunPointLegend(2, corner);
    QVERIFY(rpShown);
    // The corner is the frame's top right one. QRect counts the last column inside the frame, so a
    // frame of width w starts at 900 - w + 1.
    QCOMPARE(frame.topRight(), corner);
}

void TestPoints::userInformationOpensTheRpPage()
{
    TfrmUserInfo info{m_state};
    // Lets the community windows place the legend on this window's top left corner, which legendAt
    // checks below.
    m_community->SetUserInfoWindow(&info);
    info.move(120, 90);
    info.show();
    QVERIFY(QTest::qWaitForWindowExposed(&info));
    QPoint legendAt;
    bool rpShown = false;
    WhenShown<TfrmPointView>([&](TfrmPointView& legend) {
        legendAt = legend.frameGeometry().topLeft();
        rpShown = legend.gbRp->isVisible();
        QTest::mouseClick(legend.btnClose, Qt::LeftButton);
    });
    QTest::mouseClick(info.pnlRpShow, Qt::LeftButton);
    QVERIFY(rpShown);
    QCOMPARE(legendAt, info.frameGeometry().topLeft());
    // info lives on the stack, so the pointer is taken back before it goes.
    m_community->SetUserInfoWindow(nullptr);
}

void TestPoints::amounts_data()
{
    QTest::addColumn<int>("own");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    // Between types 7 and 8, in either order, the ten amounts go up in steps of 100,000, which
    // makes the tenth 1,000,000. With a type 2 at either end the step is 10,000.
    QTest::newRow("7 to 8") << 7 << 8 << "100,000"
                            << "1,000,000";
    QTest::newRow("8 to 7") << 8 << 7 << "100,000"
                            << "1,000,000";
    QTest::newRow("7 to 2") << 7 << 2 << "10,000"
                            << "100,000";
    QTest::newRow("2 to 8") << 2 << 8 << "10,000"
                            << "100,000";
}

void TestPoints::amounts()
{
    QFETCH(int, own);
    QFETCH(int, target);
    QFETCH(QString, first);
    QFETCH(QString, last);
    TfrmPointMove dialog;
    // The id and both types are set before FillAmounts, whose results the checks below read.
    dialog.TargetId = "lee";
    dialog.OwnType = own;
    dialog.TargetType = target;
    dialog.FillAmounts();
    QCOMPARE(dialog.cbPoint->count(), 10);
    QCOMPARE(dialog.cbPoint->currentIndex(), 0);
    // The commas are expected as they stand, not as the system's group separator like in
    // legendLines.
    QCOMPARE(dialog.cbPoint->itemText(0), first);
    QCOMPARE(dialog.cbPoint->itemText(9), last);
    QCOMPARE(dialog.edUserID->text(), QStringLiteral("lee"));
    QVERIFY(dialog.edUserID->isReadOnly());
    QCOMPARE(dialog.edTargetID->text(), QStringLiteral("lee"));
}

void TestPoints::transferThroughTheDialog_data()
{
    QTest::addColumn<int>("downs");
    QTest::addColumn<QString>("key"); // "ok" clicks the button
    QTest::addColumn<QStringList>("frames");

    // Two presses of Down move from index 0 to index 2, the third amount: 30,000. The frame
    // carries it without the comma.
    QTest::newRow("OK on the third item") << 2 << "ok" << QStringList{"1/51 0:|lee|30000|"};
    QTest::newRow("Enter on the third item") << 2 << "enter" << QStringList{"1/51 0:|lee|30000|"};
    QTest::newRow("Delete does nothing, then OK")
        << 0 << "delete" << QStringList{"1/51 0:|lee|10000|"};
    // The choice has moved by one when Escape is pressed, and still nothing is sent.
    QTest::newRow("Escape cancels") << 1 << "escape" << QStringList();
}

void TestPoints::transferThroughTheDialog()
{
    QFETCH(int, downs);
    QFETCH(QString, key);
    QFETCH(QStringList, frames);
    QString caption;
    WhenShown<TfrmPointMove>([&](TfrmPointMove& d) {
        caption = d.windowTitle();
        // The combo box has the focus so that Return and Escape are tried from where a member
        // would press them.
        d.cbPoint->setFocus();
        for (int i = 0; i < downs; ++i)
            Keyboard::Press(d.cbPoint, Qt::Key_Down);
        if (key == "enter") {
            Keyboard::Press(d.cbPoint, Qt::Key_Return);
        } else if (key == "escape") {
            Keyboard::Press(d.cbPoint, Qt::Key_Escape);
        } else {
            if (key == "delete") {
                Keyboard::Press(d.cbPoint, Qt::Key_Delete);
                QVERIFY(d.isVisible());
            }
            QTest::mouseClick(d.ibtnOK, Qt::LeftButton);
        }
    });
    // TransferPoints opens the dialog and waits in it, so the callback above does its work inside
    // this call.
    const QStringList got = SentDuring(m_server, [this] {
        MemberServices(m_state).TransferPoints("lee", GetCountryName("kr"), 2);
    });
    // Also proves that the dialog opened. In the Escape row an empty list of frames alone would
    // not.
    QCOMPARE(caption, MessageText(546));
    QCOMPARE(got, frames);
}

QTEST_MAIN(TestPoints)
#include "tst_points.moc"
