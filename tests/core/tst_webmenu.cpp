#include "DispatchFakes.h"
#include "Sites.h"
#include "records/MenuInfo.h"
#include "windows/TfrmMenu.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

class TestWebMenu : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        SiteName = "quibbaduk";
        Effects().clear();
    }
    void links_data();
    void links();
    void pageNamesNoFileOfTheDisk();
};

void TestWebMenu::links_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("navigates");
    QTest::addColumn<QStringList>("effects");
    QTest::newRow("record library")
        << "http://www.example.org/menu/gibo" << false << QStringList{"review.ShowRecordLibrary"};
    QTest::newRow("gibo page with an extension")
        << "http://www.example.org/gibo.htm" << true << QStringList{};
    // The fake hall list gives hall 12 kind 4 and knows no other hall.
    QTest::newRow("hall of the hall list")
        << "http://www.example.org/menu-12" << false
        << QStringList{"main.ShowScreenPanel 0", "lobby.EnterHall 12,4,1",
                       "main.ShowScreenPanel 2"};
    QTest::newRow("hall missing from the hall list")
        << "http://www.example.org/menu-40" << false
        << QStringList{"main.ShowScreenPanel 0", "lobby.EnterHall 40,0,1",
                       "main.ShowScreenPanel 2"};
    QTest::newRow("hall number from the first mark")
        << "http://www.example.org/a/menu-7" << false
        << QStringList{"main.ShowScreenPanel 0", "lobby.EnterHall 7,0,1", "main.ShowScreenPanel 2"};
    QTest::newRow("hall link without a number")
        << "http://www.example.org/menu-12.htm" << false << QStringList{};
    QTest::newRow("gibo wins over a hall mark")
        << "http://www.example.org/menu-3/gibo" << false << QStringList{"review.ShowRecordLibrary"};
    QTest::newRow("other page") << "http://www.example.org/index.htm" << true << QStringList{};
}

void TestWebMenu::links()
{
    QFETCH(QString, address);
    QFETCH(bool, navigates);
    QFETCH(QStringList, effects);
    FakeServices fakes;
    MenuInfo = TMenuInfo();
    MenuInfo.HallNo[1] = 12;
    MenuInfo.HallKind[1] = 4;
    TfrmMenu menu;
    QCOMPARE(menu.wbMenuBeforeNavigate2(address), navigates);
    QCOMPARE(Effects(), effects);
}

namespace {
// Whether the document holds the 40 x 30 picture at the address.
bool HoldsPicture(QTextDocument* document, const QUrl& address)
{
    const QVariant value = document->resource(QTextDocument::ImageResource, address);
    QImage image = value.value<QImage>();
    if (image.isNull())
        image = QImage::fromData(value.toByteArray());
    return image.size() == QSize(40, 30);
}
} // namespace

// A page from the network that names a picture on the disk shows nothing in
// its place: the view reads no file a page names, only our own resources.
void TestWebMenu::pageNamesNoFileOfTheDisk()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("probe.png"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(path));
    const QUrl local = QUrl::fromLocalFile(path);
    const QString page =
        QStringLiteral("<p>news</p><img src=\"%1\"><img src=\"%2\">").arg(local.toString(), path);

    // What a plain browser view would do with the same page.
    QTextBrowser plain;
    plain.setHtml(page);
    QVERIFY(HoldsPicture(plain.document(), local));

    TfrmMenu menu;
    auto* view = menu.findChild<QTextBrowser*>(QStringLiteral("wbMenu"));
    QVERIFY(view);
    view->setHtml(page);
    view->resize(400, 300);
    view->document()->adjustSize();
    QVERIFY(!HoldsPicture(view->document(), local));
    QVERIFY(!HoldsPicture(view->document(), QUrl(path)));
    QVERIFY(view->toPlainText().contains(QStringLiteral("news")));
}

QTEST_MAIN(TestWebMenu)
#include "tst_webmenu.moc"
