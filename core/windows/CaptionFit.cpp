#include "CaptionFit.h"

#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace CaptionFit {

int Width(const QPushButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    option.features = button->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
    // What the style keeps for the frame, measured on a wide rectangle.
    option.rect = QRect(0, 0, 400, button->height());
    const QRect contents =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    int needed = option.rect.width() - contents.width();
    // Measured as the button's own size hint measures it: the text's box,
    // which may be a pixel wider than its advance.
    needed += button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
    if (!button->icon().isNull())
        needed += button->iconSize().width() + 4;
    return needed;
}

void ShrinkToCaption(QPushButton* button)
{
    button->setMinimumWidth(Width(button));
    // The layouts above keep what they measured of their panels until told.
    for (QWidget* w = button->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        w->updateGeometry();
}

} // namespace CaptionFit
