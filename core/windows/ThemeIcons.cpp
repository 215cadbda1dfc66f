#include "windows/ThemeIcons.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QPainter>

namespace {

const QString kTheme = QStringLiteral("breeze");

bool FindTheme()
{
    for (const QString& folder : QIcon::themeSearchPaths()) {
        if (QFile::exists(folder + QLatin1Char('/') + kTheme + QStringLiteral("/index.theme")))
            return true;
    }
    return false;
}

QPixmap Mark(QChar letter, const QColor& fill, int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(fill.darker(170), 1.2));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1.5, 1.5, side - 3, side - 3));
    QFont font = p.font();
    font.setPixelSize(side * 11 / 20);
    font.setBold(true);
    p.setFont(font);
    p.setPen(fill.darker(260));
    p.drawText(QRect(0, 0, side, side), Qt::AlignCenter, QString(letter.toUpper()));
    return pixmap;
}

QIcon DrawnIcon(QChar letter)
{
    const QColor fill = QColor::fromHsv((letter.unicode() * 37) % 360, 90, 235);
    QIcon icon;
    for (const int side : {22, 32}) {
        icon.addPixmap(Mark(letter, fill, side), QIcon::Normal);
        icon.addPixmap(Mark(letter, fill.lighter(115), side), QIcon::Active);
        icon.addPixmap(Mark(letter, QColor(190, 188, 180), side), QIcon::Disabled);
    }
    return icon;
}

QHash<QString, QIcon>& Kept()
{
    // Emptied while the application ends, so no picture outlives it.
    static QHash<QString, QIcon>* kept = [] {
        qAddPostRoutine([] { Kept().clear(); });
        return new QHash<QString, QIcon>;
    }();
    return *kept;
}

} // namespace

namespace ThemeIcons {

bool ThemeAvailable()
{
    static const bool available = [] {
        if (!FindTheme())
            return false;
        QIcon::setThemeName(kTheme);
        return true;
    }();
    return available;
}

QIcon Icon(const QString& name, QChar letter)
{
    QHash<QString, QIcon>& kept = Kept();
    const QString key = name + QLatin1Char('/') + letter;
    auto found = kept.find(key);
    if (found == kept.end()) {
        const bool themed = ThemeAvailable() && QIcon::hasThemeIcon(name);
        found = kept.insert(key, themed ? QIcon::fromTheme(name) : DrawnIcon(letter));
    }
    return *found;
}

} // namespace ThemeIcons
