#include "../TestClientState.h"
#include "DispatchFakes.h"
#include "Sites.h"
#include "records/MenuInfo.h"
#include "windows/TfrmMenu.h"
#include "windows/WebPageView.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>

namespace {

// The deepest nesting of tables in a frame and the widest span of their cells.
void Measure(QTextFrame* frame, int depth, int& deepest, int& widest)
{
    for (QTextFrame* child : frame->childFrames()) {
        int inner = depth;
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            inner = depth + 1;
            deepest = std::max(deepest, inner);
            for (int r = 0; r < table->rows(); ++r)
                for (int c = 0; c < table->columns(); ++c)
                    widest = std::max(
                        {widest, table->cellAt(r, c).rowSpan(), table->cellAt(r, c).columnSpan()});
        }
        Measure(child, inner, deepest, widest);
    }
}

} // namespace

class TestWebMenu : public QObject
{
    Q_OBJECT
    TestClientState m_state;
private slots:
    void init()
    {
        SiteName = "quibbaduk";
        Effects().clear();
    }
    void links_data();
    void links();
    void pageNamesNoFileOfTheDisk();
    void pageLayoutBounded_data();
    void pageLayoutBounded();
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
    FakeServices fakes{m_state};
    m_state.MenuInfo = TMenuInfo();
    m_state.MenuInfo.HallNo[1] = 12;
    m_state.MenuInfo.HallKind[1] = 4;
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

// Nested tables cost the layout about twice as much per level (sixteen took
// half a minute) and a cell's spans make a grid of their product, so a page
// keeps at most six levels and spans of 100, in whatever spelling the
// document's reader accepts; the text of the tables left out stays.
void TestWebMenu::pageLayoutBounded_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("span");
    const QString level = QStringLiteral("<table><tr><td>x</td><td>");
    QTest::newRow("an ordinary page as it came")
        << "<table><tr><td colspan=\"2\">a</td></tr><tr><td>b</td><td>c</td></tr></table><p>d</p>"
        << 1 << 2;
    QTest::newRow("sixteen levels") << level.repeated(16) + "x" << 6 << 1;
    QTest::newRow("blanks after the bracket")
        << QStringLiteral("< table><tr><td>x</td><td>").repeated(16) << 6 << 1;
    QTest::newRow("names by character references")
        << QStringLiteral("<t&#97;ble><tr><t&#x64;>x</td><td>").repeated(16) << 6 << 1;
    QTest::newRow("a row outside every table")
        << "<tr><td>x</td><td>" + level.repeated(16) << 6 << 1;
    QTest::newRow("a table in a comment counts for nothing")
        << "<!-- <table> --><table><tr><td>x</td></tr></table>" << 1 << 1;
    QTest::newRow("wide spans")
        << QStringLiteral("<table><tr><td colspan=\"99999\" rowspan='99999'>x</td></tr></table>")
        << 1 << 100;
    QTest::newRow("spans by character references")
        << QStringLiteral(
               "<table><tr><td col&#115;pan=&#57;&#57;&#57;&#57;&#57;>x</td></tr></table>")
        << 1 << 100;
}

void TestWebMenu::pageLayoutBounded()
{
    QFETCH(QString, page);
    QFETCH(int, depth);
    QFETCH(int, span);
    WebPageView view;
    view.SetPage(page);
    int deepest = 0, widest = 0;
    Measure(view.document()->rootFrame(), 0, deepest, widest);
    QCOMPARE(deepest, depth);
    QCOMPARE(widest, span);
    QTextDocument plain;
    plain.setHtml(page);
    QCOMPARE(view.document()->toPlainText().count(QLatin1Char('x')),
             plain.toPlainText().count(QLatin1Char('x')));
    if (depth == 1 && span <= 2 && !page.contains(QLatin1String("<!--")))
        QCOMPARE(WebPageView::BoundedPage(page), page);
}

QTEST_MAIN(TestWebMenu)
#include "tst_webmenu.moc"
