#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cmath>

// Checks of a window as it is drawn: what a member sees at a control's
// place, whether a caption fits its control and whether a text can be read.
namespace DrawnChecks {

// The relative luminance of a colour on a screen of the sRGB kind.
inline double Luminance(const QColor& c)
{
    const auto channel = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// How far a text colour stands out from its background, 1 to 21; ordinary
// text wants 4.5 at least.
inline double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The control a click at the centre of this one lands on.
inline bool HitAtCentre(const QWidget* control)
{
    const QWidget* top = control->window();
    const QPoint at = control->mapTo(top, control->rect().center());
    const QWidget* hit = top->childAt(at);
    while (hit && hit != control)
        hit = hit->parentWidget();
    return hit == control;
}

// The control a click at a point of this one lands on.
inline bool HitAt(const QWidget* control, const QPoint& point)
{
    const QWidget* top = control->window();
    const QWidget* hit = top->childAt(control->mapTo(top, point));
    while (hit && hit != control)
        hit = hit->parentWidget();
    return hit == control;
}

// Whether the control's whole rectangle lies inside its window's.
inline bool InsideWindow(const QWidget* control)
{
    const QWidget* top = control->window();
    const QRect r(control->mapTo(top, QPoint(0, 0)), control->size());
    return top->rect().contains(r);
}

// The room a button's style leaves for its caption, less the icon.
inline int CaptionRoom(const QPushButton* b)
{
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    option.icon = b->icon();
    option.iconSize = b->iconSize();
    option.features = b->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
    const QRect contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
    int room = contents.width();
    if (!b->icon().isNull())
        room -= b->iconSize().width() + 4;
    return room;
}

// Whether the caption is drawn whole: its measured width against its room.
inline bool CaptionFits(const QWidget* control)
{
    if (const auto* b = qobject_cast<const QPushButton*>(control)) {
        QString text = b->text();
        text.remove(QLatin1Char('&'));
        return b->fontMetrics().horizontalAdvance(text) <= CaptionRoom(b);
    }
    if (const auto* l = qobject_cast<const QLabel*>(control)) {
        if (l->wordWrap() || l->text().isEmpty())
            return true;
        const int room = l->contentsRect().width() - 2 * l->margin() - 2 * std::max(0, l->indent());
        return l->fontMetrics().horizontalAdvance(l->text()) <= room;
    }
    return true;
}

// Sets the offscreen platform up with one 1366 x 768 screen whose windows
// have frames; call before the application is made, and keep the folder.
inline bool UseSmallScreen(QTemporaryDir& dir)
{
    const QString config = dir.path() + QStringLiteral("/screen.json");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(R"({"windowFrameMargins": true, "screens": [{"name": "small", "x": 0, "y": 0,
               "width": 1366, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.toLocal8Bit());
    return true;
}

} // namespace DrawnChecks

// The main() of a window test on a 1366 x 768 screen.
#define QUIB_SMALL_SCREEN_MAIN(TestClass)                                                          \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        QTemporaryDir screenDir;                                                                   \
        if (!DrawnChecks::UseSmallScreen(screenDir))                                               \
            return 1;                                                                              \
        QApplication app(argc, argv);                                                              \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
