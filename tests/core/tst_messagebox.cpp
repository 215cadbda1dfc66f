#include "Catalogue.h"
#include "DispatchFakes.h"
#include "Sites.h"
#include "windows/DialogService.h"
#include "windows/TfrmDlg.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Runs an action on the box that the next modal loop shows.
void OnNextBox(std::function<void(TfrmDlg*)> action)
{
    QTimer::singleShot(0, [action] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<TfrmDlg*>(w); box && box->isVisible()) {
                action(box);
                return;
            }
    });
}

} // namespace

class TestMessageBox : public QObject
{
    Q_OBJECT
private slots:
    void init() { SiteName = "quibbaduk"; }
    void kinds_data();
    void kinds();
    void buttons_data();
    void buttons();
    void width_data();
    void width();
    void placement();
    void results_data();
    void results();
    void autoClose();
    void escapeKeepsTheBox();
    void plainText();
    void engineEditions_data();
    void engineEditions();
    void membershipPage();
};

void TestMessageBox::kinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("picture");
    QTest::newRow("information") << 1 << MessageText(1) << "imgQ";
    QTest::newRow("warning") << 2 << MessageText(2) << "imgW";
    QTest::newRow("confirm") << 3 << MessageText(3) << "imgI";
    QTest::newRow("selection") << 4 << MessageText(4) << "imgQ";
    QTest::newRow("other") << 7 << QString() << "";
}

void TestMessageBox::kinds()
{
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(QString, picture);
    TfrmDlg box;
    box.Prepare(kind, "text", 1, 0);
    box.show();
    QCOMPARE(box.windowTitle(), caption);
    for (QLabel* img : {box.imgI, box.imgW, box.imgQ}) {
        QCOMPARE(img->isVisible(), img->objectName() == picture);
        QCOMPARE(img->pos(), QPoint(10, 15));
    }
    QCOMPARE(box.ibtnYes->text(), MessageText(5));
    QCOMPARE(box.fbtnMember->text(), MessageText(5));
    QCOMPARE(box.ibtnOk->text(), MessageText(7));
    QCOMPARE(box.ibtnNo->text(), MessageText(6));
}

void TestMessageBox::buttons_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("shown"); // member, yes, ok, no
    QTest::addColumn<int>("firstLeft");
    // A 250-pixel box: centre (250 - 57) / 2 = 96, Yes at 61, No at 128.
    QTest::newRow("none") << 0 << "----" << -1;
    QTest::newRow("ok") << 1 << "--O-" << 96;
    QTest::newRow("yes no") << 2 << "-Y-N" << 61;
    QTest::newRow("membership no") << 3 << "M--N" << 61;
}

void TestMessageBox::buttons()
{
    QFETCH(int, buttons);
    QFETCH(QString, shown);
    QFETCH(int, firstLeft);
    TfrmDlg box;
    box.Prepare(3, "short", buttons, 0);
    box.show();
    QCOMPARE(box.width(), 250);
    const QPushButton* all[] = {box.fbtnMember, box.ibtnYes, box.ibtnOk, box.ibtnNo};
    QString got;
    for (int i = 0; i < 4; ++i)
        got += all[i]->isVisible() ? shown.at(i) == '-' ? QChar('?') : shown.at(i) : QChar('-');
    QCOMPARE(got, shown);
    if (firstLeft < 0)
        return;
    for (const QPushButton* b : all)
        if (b->isVisible())
            QCOMPARE(b->y(), 62);
    if (buttons == 1) {
        QCOMPARE(box.ibtnOk->x(), firstLeft);
    } else {
        const QPushButton* first = buttons == 2 ? box.ibtnYes : box.fbtnMember;
        QCOMPARE(first->x(), firstLeft);
        QCOMPARE(box.ibtnNo->x(), firstLeft + 57 + 10);
    }
}

void TestMessageBox::width_data()
{
    QTest::addColumn<QString>("msg");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("roomWidth");
    QTest::newRow("empty") << "" << 250 << 15 << 250;
    QTest::newRow("20 characters") << QString(20, 'a') << 250 << 15 << 250;
    QTest::newRow("40 characters") << QString(40, 'a') << 331 << 15 << 340;
    QTest::newRow("two short lines") << "ab\ncdefgh" << 250 << 15 << 250;
    QTest::newRow("three lines") << "a\nb\nc" << 250 << 10 << 250;
    QTest::newRow("four lines") << "a\nb\nc\nd" << 250 << 5 << 250;
    QTest::newRow("fourth line takes the rest")
        << "a\nb\nc\n" + QString(30, 'x') + "\n" + QString(10, 'y') << (41 * 8 + 11) << 5 << 250;
    QTest::newRow("room box measures the first line")
        << QString(40, 'a') + "\n" + QString(60, 'b') << (60 * 8 + 11) << 15 << (41 * 8 + 20);
    // Korean characters are two bytes each in the code page.
    QTest::newRow("double-byte text")
        << QString(20, QChar(0xD55C)) << (40 * 8 + 11) << 15 << (40 * 8 + 20);
}

void TestMessageBox::width()
{
    QFETCH(QString, msg);
    QFETCH(int, width);
    QFETCH(int, top);
    QFETCH(int, roomWidth);
    TfrmDlg box;
    box.Prepare(3, msg, 1, 0);
    QCOMPARE(box.width(), width);
    QCOMPARE(box.height(), TfrmDlg::DesignHeight);
    QCOMPARE(box.lbMsg1->y(), top);
    QCOMPARE(box.lbMsg1->text(), msg);
    TfrmDlg room;
    room.PrepareRoom(1, msg, 1, 0);
    QCOMPARE(room.width(), roomWidth);
    QCOMPARE(room.lbMsg1->y(), 15);
}

void TestMessageBox::placement()
{
    TfrmDlg box;
    box.Prepare(3, QString(40, 'a'), 1, 0);
    box.PlaceAt(120, 0);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    QCOMPARE(box.pos(), QPoint(120, (screen.height() - 92) / 2));
    box.PlaceAt(0, 30);
    QCOMPARE(box.pos(), QPoint((screen.width() - 331) / 2, 30));
    TfrmDlg room;
    room.PrepareRoom(1, QString(35, 'a'), 1, 0); // 35 * 8 + 20 = 300
    room.PlaceRightAt(900, 0);
    QCOMPARE(room.pos(), QPoint(600, 0));
}

void TestMessageBox::results_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("result");
    QTest::newRow("yes") << 2 << "ibtnYes" << true;
    QTest::newRow("no") << 2 << "ibtnNo" << false;
    QTest::newRow("ok") << 1 << "ibtnOk" << false;
    QTest::newRow("membership") << 3 << "fbtnMember" << false;
    QTest::newRow("title-bar close") << 0 << "" << false;
}

void TestMessageBox::results()
{
    QFETCH(int, buttons);
    QFETCH(QString, press);
    QFETCH(bool, result);
    OnNextBox([press](TfrmDlg* box) {
        if (press.isEmpty())
            box->close();
        else
            QTest::mouseClick(box->findChild<QPushButton*>(press), Qt::LeftButton);
    });
    QCOMPARE(ShowMessageDialog(4, "question?", buttons), result);
    OnNextBox([press](TfrmDlg* box) {
        if (press.isEmpty())
            box->close();
        else
            QTest::mouseClick(box->findChild<QPushButton*>(press), Qt::LeftButton);
    });
    QCOMPARE(ShowRoomMessageDialog(1, "question?", buttons, 900, 10), result);
}

void TestMessageBox::autoClose()
{
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(ShowMessageDialog(4, "closes by itself", 2, 0, 0, 1), false);
    QVERIFY(clock.elapsed() >= 900);
    clock.restart();
    QCOMPARE(ShowRoomMessageDialog(1, "closes by itself", 0, 900, 0, 1), false);
    QVERIFY(clock.elapsed() >= 900);
}

void TestMessageBox::escapeKeepsTheBox()
{
    bool stillOpen = false;
    OnNextBox([&stillOpen](TfrmDlg* box) {
        QTest::keyClick(box, Qt::Key_Escape);
        QTimer::singleShot(0, box, [&stillOpen, box] { stillOpen = box->isVisible(); });
    });
    QCOMPARE(ShowMessageDialog(3, "no buttons", 0, 0, 0, 1), false);
    QVERIFY(stillOpen);
}

void TestMessageBox::plainText()
{
    TfrmDlg box;
    box.Prepare(3, "<b>bold</b>", 1, 0);
    QCOMPARE(box.lbMsg1->textFormat(), Qt::PlainText);
    QCOMPARE(box.lbMsg1->text(), QStringLiteral("<b>bold</b>"));
}

void TestMessageBox::engineEditions_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("msg");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("roomShown");
    QTest::newRow("site 16, ordinary text") << "quibaieng"
                                            << "hello" << false << false;
    QTest::newRow("site 12, ordinary text") << "quibai"
                                            << "hello" << false << false;
    QTest::newRow("site 16, second login") << "quibaieng"
                                           << "(204)again?" << true << false;
    QTest::newRow("site 12, exit question") << "quibai" << MessageText2(4) << true << false;
    QTest::newRow("site 1") << "quibbaduk"
                            << "hello" << true << true;
}

void TestMessageBox::engineEditions()
{
    QFETCH(QString, site);
    QFETCH(QString, msg);
    QFETCH(bool, shown);
    QFETCH(bool, roomShown);
    SiteName = site;
    bool seen = false;
    auto pressYes = [&seen](TfrmDlg* box) {
        seen = true;
        QTest::mouseClick(box->ibtnYes, Qt::LeftButton);
    };
    OnNextBox(pressYes);
    QCOMPARE(ShowMessageDialog(4, msg, 2), shown);
    QCOMPARE(seen, shown);
    QCoreApplication::processEvents(); // the unused single shot fires here
    seen = false;
    OnNextBox(pressYes);
    QCOMPARE(ShowRoomMessageDialog(4, msg, 2, 900, 10), roomShown);
    QCOMPARE(seen, roomShown);
    QCoreApplication::processEvents();
}

void TestMessageBox::membershipPage()
{
    RecordingOpener opener;
    SetUrlOpener(&opener);
    ServiceWebHost = "https://www.example.org";
    Effects().clear();
    SiteName = "quibbaduk";
    OnNextBox([](TfrmDlg* box) { QTest::mouseClick(box->fbtnMember, Qt::LeftButton); });
    QCOMPARE(ShowMessageDialog(4, "members only", 3), false);
    SiteName = "quibeng";
    OnNextBox([](TfrmDlg* box) { QTest::mouseClick(box->fbtnMember, Qt::LeftButton); });
    QCOMPARE(ShowMessageDialog(4, "members only", 3), false);
    QCOMPARE(Effects(), QStringList{"open https://www.example.org/member/charge/index.htm"});
    SetUrlOpener(nullptr);
    ServiceWebHost.clear();
}

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
