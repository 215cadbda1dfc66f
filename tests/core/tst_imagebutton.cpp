/*
 * Checks which picture a TImageButton shows as the mouse and its enabled state change, and which
 * signals go with that. Four flat PNG files are written once to a temporary directory, makeButton
 * sets up a button on them, and shown() reads one pixel back, so a colour tells the state. Events
 * are sent straight to a button that is never put on the screen.
 */
#include "windows/TImageButton.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Our own pictures: one flat colour per state.
void writePicture(const QString& path, const QColor& colour)
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(colour);
    // A failed QVERIFY leaves this helper alone, so initTestCase still goes on to the next
    // picture.
    QVERIFY(image.save(path, "PNG"));
}

QColor shown(const TImageButton& button)
{
    return button.pixmap().toImage().pixelColor(1, 1);
}

} // namespace

class TestImageButton : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void path_data();
    void path();
    void pictures();
    void disabled();
    void releaseEdges_data();
    void releaseEdges();
    void missingPictureKeepsCurrent();

private:
    QTemporaryDir m_dir;
    TImageButton* makeButton();
};

void TestImageButton::initTestCase()
{
    writePicture(m_dir.filePath("up.png"), Qt::white);
    writePicture(m_dir.filePath("down.png"), Qt::black);
    writePicture(m_dir.filePath("over.png"), Qt::yellow);
    writePicture(m_dir.filePath("off.png"), Qt::gray);
}

TImageButton* TestImageButton::makeButton()
{
    // The button has no parent, so the caller owns it; the tests hold it in a unique_ptr.
    auto* b = new TImageButton;
    b->SetDownImage("down.png");
    b->SetMouseImage("over.png");
    b->SetDisableImage("off.png");
    b->SetUpImage("up.png");
    // The directory comes after the file names, and pictures() expects white at once, so SetPath
    // has to make the button find its picture again.
    b->SetPath(m_dir.path());
    b->resize(40, 20);
    return b;
}

void TestImageButton::path_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("stored");
    QTest::newRow("without separator") << "pics"
                                       << "pics/";
    QTest::newRow("with separator") << "pics/"
                                    << "pics/";
    // An empty path must stay empty: a separator added to it would name the root directory.
    QTest::newRow("empty") << ""
                           << "";
}

void TestImageButton::path()
{
    QFETCH(QString, set);
    QFETCH(QString, stored);
    TImageButton b;
    b.SetPath(set);
    QCOMPARE(b.Path(), stored);
    QVERIFY(b.Enabled());
}

void TestImageButton::pictures()
{
    std::unique_ptr<TImageButton> b(makeButton());
    QCOMPARE(shown(*b), QColor(Qt::white));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(b.get(), &enter);
    QCOMPARE(shown(*b), QColor(Qt::yellow));
    QTest::mousePress(b.get(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(shown(*b), QColor(Qt::black));
    QSignalSpy clicked(b.get(), &TImageButton::clicked);
    QTest::mouseRelease(b.get(), Qt::LeftButton, {}, QPoint(5, 5));
    // The release brings back the up picture, not the over picture, although no leave event was
    // sent yet.
    QCOMPARE(shown(*b), QColor(Qt::white));
    QCOMPARE(clicked.count(), 1);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(b.get(), &leave);
    QCOMPARE(shown(*b), QColor(Qt::white));
}

// Off: the disabled picture stays whatever the mouse does, and no release is
// raised; the click still is, for the handler to look at Enabled.
void TestImageButton::disabled()
{
    std::unique_ptr<TImageButton> b(makeButton());
    b->SetEnabled(false);
    // The button's own Enabled is off while QWidget's flag stays on; Qt would withhold mouse
    // events from a disabled widget, and the click expected below could not come.
    QVERIFY(b->isEnabled());
    QCOMPARE(shown(*b), QColor(Qt::gray));
    QSignalSpy released(b.get(), &TImageButton::mouseReleased);
    QSignalSpy clicked(b.get(), &TImageButton::clicked);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(b.get(), &enter);
    QTest::mousePress(b.get(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(shown(*b), QColor(Qt::gray));
    QTest::mouseRelease(b.get(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(shown(*b), QColor(Qt::gray));
    QCOMPARE(released.count(), 0);
    QCOMPARE(clicked.count(), 1);
    b->SetEnabled(true);
    QCOMPARE(shown(*b), QColor(Qt::white));
}

void TestImageButton::releaseEdges_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("raised");
    QTest::newRow("inside") << QPoint(10, 10) << true;
    // The bounds include the size itself: a button 40 wide has pixels 0 to 39, yet a release at x
    // = 40 still counts and one at 41 does not.
    QTest::newRow("right edge") << QPoint(40, 10) << true;
    QTest::newRow("bottom edge") << QPoint(10, 20) << true;
    QTest::newRow("corner") << QPoint(0, 0) << true;
    QTest::newRow("one past the right") << QPoint(41, 10) << false;
    QTest::newRow("one past the bottom") << QPoint(10, 21) << false;
    QTest::newRow("left of it") << QPoint(-1, 10) << false;
}

void TestImageButton::releaseEdges()
{
    QFETCH(QPoint, at);
    QFETCH(bool, raised);
    std::unique_ptr<TImageButton> b(makeButton());
    QSignalSpy released(b.get(), &TImageButton::mouseReleased);
    QTest::mousePress(b.get(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(b.get(), Qt::LeftButton, {}, at);
    QCOMPARE(released.count(), raised ? 1 : 0);
}

void TestImageButton::missingPictureKeepsCurrent()
{
    std::unique_ptr<TImageButton> b(makeButton());
    // The new name is kept although its file does not exist, while the white picture stays on
    // show.
    b->SetUpImage("missing.png");
    QCOMPARE(b->UpImage(), QStringLiteral("missing.png"));
    QCOMPARE(shown(*b), QColor(Qt::white));
    QVERIFY(!b->LoadPicture(QString()));
    QVERIFY(b->LoadPicture("down.png"));
    QCOMPARE(shown(*b), QColor(Qt::black));
}

QTEST_MAIN(TestImageButton)
#include "tst_imagebutton.moc"
