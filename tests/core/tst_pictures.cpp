#include "system/EmojiPictures.h"
#include "windows/AvatarPictures.h"
#include "windows/LogoPicture.h"
#include "windows/ThemeIcons.h"

#include <QTest>

namespace {

// The share of a picture's pixels that are drawn, not transparent.
double Painted(const QImage& image)
{
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) > 128;
    return image.isNull() ? 0 : double(painted) / (image.width() * image.height());
}

} // namespace

// The program's pictures: avatars by the one avatar-code rule, the icons
// and the logo, each a real picture whether or not the free sets are there.
class TestPictures : public QObject
{
    Q_OBJECT
private slots:
    void avatars();
    void iconsNeverEmpty_data();
    void iconsNeverEmpty();
    void logo();
};

void TestPictures::avatars()
{
    const QSize size(72, 72);
    const QImage first = AvatarPictures::Picture(101, size).toImage();
    QCOMPARE(first.size(), size);
    QVERIFY(Painted(first) > 0.9);
    // Another code of the family and a code of another family look different.
    QVERIFY(AvatarPictures::Picture(102, size).toImage() != first);
    QVERIFY(AvatarPictures::Picture(111, size).toImage() != first);
    // Every code of a family shows the same figure: only the background differs.
    const QImage sibling = AvatarPictures::Picture(105, size).toImage();
    const QPoint centre(36, 36);
    QCOMPARE(sibling.pixel(centre), first.pixel(centre));
    // Codes that name no picture get a neutral figure, not an empty square.
    for (const int code : {279, 99, 320})
        QVERIFY2(Painted(AvatarPictures::Picture(code, size).toImage()) > 0.9,
                 qPrintable(QString::number(code)));
}

void TestPictures::iconsNeverEmpty_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("a theme icon") << "go-home";
    QTest::newRow("a name no theme has") << "quib-no-such-icon";
}

void TestPictures::iconsNeverEmpty()
{
    QFETCH(QString, name);
    const QIcon icon = ThemeIcons::Icon(name, QLatin1Char('H'));
    QVERIFY(!icon.isNull());
    QVERIFY(Painted(icon.pixmap(22, 22).toImage()) > 0.1);
}

void TestPictures::logo()
{
    QVERIFY(LogoPicture::Picture(QString(), QSize(47, 53)).isNull());
    for (const QSize size : {QSize(47, 53), QSize(200, 36)})
        QVERIFY(Painted(LogoPicture::Picture(QStringLiteral("logo_quib"), size).toImage()) > 0.9);
    QVERIFY(EmojiPictures::Picture(QString(), 19).isNull());
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
