#include "windows/ThemeIcons.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <algorithm>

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

// Drawn on an image of its own, so that the painter's engine and buffers go
// with it rather than staying with the picture that is kept.
QPixmap Mark(QChar letter, const QColor& fill, int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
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
    }
    return QPixmap::fromImage(image);
}

// A round mark with a letter, drawn for the size and state asked for when it
// is first shown: a toolbar shows most of its icons in one size and one state.
class MarkIconEngine : public QIconEngine
{
public:
    explicit MarkIconEngine(QChar letter)
        : m_letter(letter), m_fill(QColor::fromHsv((letter.unicode() * 37) % 360, 90, 235))
    {
    }

    QIconEngine* clone() const override { return new MarkIconEngine(m_letter); }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        if (side <= 0)
            return {};
        const quint64 key = (quint64(side) << 8) | quint64(mode);
        auto found = m_drawn.find(key);
        if (found == m_drawn.end())
            found = m_drawn.insert(key, Mark(m_letter, fill(mode), side));
        return *found;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, drawn);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(22, 22), QSize(32, 32)};
    }

private:
    QColor fill(QIcon::Mode mode) const
    {
        switch (mode) {
        case QIcon::Active:
            return m_fill.lighter(115);
        case QIcon::Disabled:
            return QColor(190, 188, 180);
        default:
            return m_fill;
        }
    }

    QChar m_letter;
    QColor m_fill;
    QHash<quint64, QPixmap> m_drawn;
};

QIcon DrawnIcon(QChar letter)
{
    return QIcon(new MarkIconEngine(letter));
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
