#pragma once

#include "DrawnChecks.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QtMath>
#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>

// What a member sees of a shown window, checked as it is drawn: every
// control inside its window and every window on the screen, no control
// covered by another, every caption whole, and the window where it belongs.
// A fault names the window, the control and what is wrong with it.
namespace WindowCheck {

// Where a window opens.
enum class Place
{
    OnScreen,        // anywhere, wholly on the screen
    CentredOnScreen, // centred on the screen
    CentredOver,     // centred over another window, moved onto the screen
    AtRightOf,       // its right edge at another window's, centred in its height
};

// A fault that the window means: the control's object name (or class) and
// the start of the fault it is allowed, with the reason beside it in the table.
struct Meant
{
    QString control;
    QString fault;
};

inline QString Name(const QWidget* w)
{
    if (!w)
        return QStringLiteral("(none)");
    const QString cls = QString::fromLatin1(w->metaObject()->className());
    return w->objectName().isEmpty() ? cls : QStringLiteral("%1 '%2'").arg(cls, w->objectName());
}

inline QString Box(const QRect& r)
{
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// The parts of a control (a list's viewport and scroll bars, a spin box's
// editor) are drawn by it and checked with it.
inline bool IsControl(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QProgressBar*>(w) ||
           qobject_cast<const QSlider*>(w) || qobject_cast<const QTabBar*>(w);
}

inline QList<QWidget*> ShownChildren(const QWidget* w)
{
    QList<QWidget*> shown;
    for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && child->isVisible())
            shown << child;
    return shown;
}

// The controls of a window, and the containers that hold them.
inline void Collect(QWidget* w, QList<QWidget*>& controls, QList<QWidget*>& all)
{
    for (QWidget* child : ShownChildren(w)) {
        all << child;
        if (IsControl(child) || ShownChildren(child).isEmpty())
            controls << child;
        else
            Collect(child, controls, all);
    }
}

inline QString Mnemonic(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// The size a caption needs in the font of the control; a text the program
// has already shortened (elided) is measured as it shows.
inline QSize TextSize(const QWidget* w, const QString& text, bool rich, int wrapWidth)
{
    if (rich) {
        QTextDocument doc;
        doc.setDefaultFont(w->font());
        doc.setDocumentMargin(0);
        doc.setHtml(text);
        if (wrapWidth > 0)
            doc.setTextWidth(wrapWidth);
        return QSize(qCeil(doc.idealWidth()), qCeil(doc.size().height()));
    }
    const QFontMetrics fm(w->font());
    if (wrapWidth > 0)
        return fm.boundingRect(QRect(0, 0, wrapWidth, 100000), Qt::TextWordWrap, text).size();
    return fm.size(0, text);
}

inline std::optional<QString> CaptionFault(QWidget* w)
{
    auto fits = [](const QSize& need, const QRect& room) -> std::optional<QString> {
        // A line may lose two pixels of its descent before a glyph is cut.
        if (need.width() <= room.width() && need.height() - 2 <= room.height())
            return std::nullopt;
        return QStringLiteral("caption needs %1x%2 px, has %3x%4")
            .arg(need.width())
            .arg(need.height())
            .arg(room.width())
            .arg(room.height());
    };
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text().isEmpty() || !label->pixmap().isNull() || label->movie())
            return std::nullopt;
        const bool rich =
            label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                    -label->margin(), -label->margin());
        const int indent = label->indent() > 0 ? label->indent() : 0;
        room.setWidth(room.width() - indent);
        QString text = label->text();
        if (!rich && label->buddy())
            text = Mnemonic(text);
        const QSize need = TextSize(label, text, rich, label->wordWrap() ? room.width() : 0);
        return fits(need, room);
    }
    // A read-only field shows a value as a label does.
    if (auto* field = qobject_cast<QLineEdit*>(w)) {
        if (!field->isReadOnly() || field->text().isEmpty() ||
            field->echoMode() != QLineEdit::Normal)
            return std::nullopt;
        QStyleOptionFrame option;
        option.initFrom(field);
        option.rect = field->contentsRect();
        option.lineWidth =
            field->hasFrame()
                ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field)
                : 0;
        const QRect room = field->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, field)
                               .marginsRemoved(field->textMargins())
                               .adjusted(2, 1, -2, -1);
        return fits(QFontMetrics(field->font()).size(0, field->text()), room);
    }
    if (auto* box = qobject_cast<QGroupBox*>(w)) {
        if (box->title().isEmpty())
            return std::nullopt;
        const QFontMetrics fm(box->font());
        const int need =
            fm.horizontalAdvance(Mnemonic(box->title())) +
            (box->isCheckable() ? box->style()->pixelMetric(QStyle::PM_IndicatorWidth) : 0);
        if (need <= box->width())
            return std::nullopt;
        return QStringLiteral("title needs %1 px, has %2").arg(need).arg(box->width());
    }
    auto* button = qobject_cast<QAbstractButton*>(w);
    if (!button || button->text().isEmpty())
        return std::nullopt;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement element;
    if (qobject_cast<QCheckBox*>(button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(button))
        element = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<QPushButton*>(button))
        element = QStyle::SE_PushButtonContents;
    else
        return std::nullopt;
    QRect room = button->style()->subElementRect(element, &option, button);
    if (element == QStyle::SE_PushButtonContents && !button->icon().isNull())
        room.setWidth(room.width() - button->iconSize().width() - 4);
    const QFontMetrics fm(button->font());
    return fits(fm.size(Qt::TextShowMnemonic, button->text()), room);
}

// A list column given a fixed width is drawn at that width: a stretched last
// column would show what the column carries only for the program (ids).
inline std::optional<QString> ColumnFault(QWidget* w)
{
    auto* view = qobject_cast<QAbstractItemView*>(w);
    if (!view)
        return std::nullopt;
    for (QHeaderView* header : view->findChildren<QHeaderView*>()) {
        if (header->orientation() != Qt::Horizontal || !header->isVisible() ||
            !header->stretchLastSection() || header->count() == 0)
            continue;
        const int last = header->logicalIndex(header->count() - 1);
        if (header->sectionResizeMode(last) == QHeaderView::Fixed &&
            !header->isSectionHidden(last) &&
            header->sectionSize(last) > qMax(1, header->minimumSectionSize()))
            return QStringLiteral("column %1 may not be widened but stretches to %2 px")
                .arg(last)
                .arg(header->sectionSize(last));
    }
    return std::nullopt;
}

inline bool IsMeant(const QList<Meant>& meant, const QWidget* control, const QString& fault)
{
    for (const Meant& m : meant)
        if ((m.control == control->objectName() ||
             m.control == QLatin1String(control->metaObject()->className())) &&
            fault.startsWith(m.fault))
            return true;
    return false;
}

// Every fault of a shown top-level window; over is the window it is centred
// over (for Place::CentredOver).
inline QStringList Faults(QWidget* window, Place place = Place::OnScreen,
                          const QWidget* over = nullptr, const QList<Meant>& meant = {})
{
    QStringList faults;
    const QString windowName = Name(window);
    auto fault = [&](const QWidget* control, const QString& what) {
        if (control && IsMeant(meant, control, what))
            return;
        faults << QStringLiteral("%1: %2: %3")
                      .arg(windowName, control ? Name(control) : QStringLiteral("window"), what);
    };

    const QRect screen = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (!screen.contains(frame))
        fault(nullptr,
              QStringLiteral("frame %1 leaves the screen %2").arg(Box(frame), Box(screen)));
    if (place != Place::OnScreen) {
        const QRect target =
            place == Place::CentredOnScreen || !over ? screen : over->frameGeometry();
        QPoint expected(target.x() + (target.width() - frame.width()) / 2,
                        target.y() + (target.height() - frame.height()) / 2);
        if (place == Place::AtRightOf)
            expected.setX(target.x() + target.width() - frame.width());
        expected.setX(qBound(screen.left(), expected.x(),
                             qMax(screen.left(), screen.right() + 1 - frame.width())));
        expected.setY(qBound(screen.top(), expected.y(),
                             qMax(screen.top(), screen.bottom() + 1 - frame.height())));
        // Centring the client area instead of the frame is within the frame's margin.
        const QPoint off = frame.topLeft() - expected;
        if (qAbs(off.x()) > (frame.width() - window->width()) / 2 + 1 ||
            qAbs(off.y()) > (frame.height() - window->height()) / 2 + 1)
            fault(nullptr, QStringLiteral("frame %1, not placed over %2 (expected at %3,%4)")
                               .arg(Box(frame), place != Place::CentredOnScreen && over
                                                    ? Name(over)
                                                    : QStringLiteral("the screen"))
                               .arg(expected.x())
                               .arg(expected.y()));
    }

    QList<QWidget*> controls;
    QList<QWidget*> all;
    Collect(window, controls, all);
    const QRect client = window->rect();
    for (QWidget* control : controls) {
        const QRect own(control->mapTo(window, QPoint(0, 0)), control->size());
        if (own.isEmpty())
            continue;
        // What the window and every container around the control let show.
        QRect shown = client;
        const QWidget* cutter = window;
        for (QWidget* up = control->parentWidget(); up && up != window; up = up->parentWidget()) {
            const QRect upRect(up->mapTo(window, QPoint(0, 0)), up->size());
            if (!upRect.contains(own) && shown.contains(own))
                cutter = up;
            shown &= upRect;
        }
        if (!shown.contains(own)) {
            fault(control, QStringLiteral("cut off by %1: %2 of %3 show")
                               .arg(Name(cutter), Box(shown & own), Box(own)));
            continue;
        }
        QWidget* hit = window->childAt(own.center());
        if (hit && hit != control && !control->isAncestorOf(hit) && !hit->isAncestorOf(control)) {
            QWidget* coverer = hit;
            while (coverer->parentWidget() && coverer->parentWidget() != window &&
                   !coverer->parentWidget()->isAncestorOf(control))
                coverer = coverer->parentWidget();
            fault(control, QStringLiteral("covered by %1 at its centre").arg(Name(coverer)));
        }
        if (auto caption = CaptionFault(control))
            fault(control, *caption);
        if (auto column = ColumnFault(control))
            fault(control, *column);
    }
    for (QWidget* container : all)
        if (!controls.contains(container))
            if (auto caption = CaptionFault(container))
                fault(container, *caption);
    return faults;
}

// Whether a widget is of the class; a class without its own meta-object is
// known by its type name.
inline bool IsOfClass(const QWidget* w, const char* className)
{
    const QByteArray name(className);
    return w->inherits(className) ||
           QByteArray(typeid(*w).name()) == QByteArray::number(name.size()) + name;
}

// The first shown top-level window of a class.
inline QWidget* ShownWindow(const char* className)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && IsOfClass(w, className))
            return w;
    return nullptr;
}

// With QUIB_SHOTS_DIR set, a checked window is also saved there as a picture
// of what it draws, named after the test row.
inline void SaveShot(QWidget* window)
{
    const QString dir = qEnvironmentVariable("QUIB_SHOTS_DIR");
    if (dir.isEmpty() || !QTest::currentDataTag())
        return;
    QString name = QString::fromUtf8(QTest::currentDataTag());
    name.replace(QLatin1Char(' '), QLatin1Char('-'));
    window->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Opens a window with open (which may stay in a modal loop) and checks it
// once it shows; the faults, or nothing when it never showed.
inline std::optional<QStringList> FaultsOfOpened(const char* className,
                                                 const std::function<void()>& open,
                                                 const std::function<QStringList(QWidget*)>& check)
{
    auto result = std::make_shared<std::optional<QStringList>>();
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&poll, result, className, check] {
        QWidget* window = ShownWindow(className);
        if (!window)
            return;
        poll.stop();
        // The layout's last resize and the queued placement reach the window first.
        QApplication::processEvents();
        QApplication::processEvents();
        *result = check(window);
        SaveShot(window);
        // A modal window ends its loop; the caller closes the others.
        if (window->isModal())
            window->close();
    });
    // A window that never shows must not leave its opener's modal loop waiting.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    giveUp.setInterval(5000);
    QObject::connect(&giveUp, &QTimer::timeout, [&poll] {
        poll.stop();
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    poll.start();
    giveUp.start();
    open();
    while (!result->has_value() && giveUp.isActive())
        QTest::qWait(20);
    return *result;
}

} // namespace WindowCheck
