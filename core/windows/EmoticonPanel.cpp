/*
 * Builds a tabbed grid of emoticon buttons over its parent and reports the index of the one
 * clicked. The constructor lays out the buttons without pictures, and the first show draws them
 * all once. Toggle places and opens the panel; a picked emoticon, the close button or a press
 * beside the buttons hides it again.
 */
#include "windows/EmoticonPanel.h"

#include "Catalogue.h"
#include "records/ChatText.h"

#include <QEvent>
#include <QIcon>
#include <QPixmap>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Indexes 0 to 159 have a place; 160 / 40 gives tab 4, which addButton turns down.
constexpr int PerTab = 40;
constexpr int Tabs = 4;
constexpr int ButtonSize = 30;
constexpr int Step = 35;

} // namespace

EmoticonPanel::EmoticonPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("tmpnlImo"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    resize(300, 210);
    hide();
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("btnImoClose"));
    close->setText(QStringLiteral("x"));
    close->setGeometry(282, 2, 16, 16);
    connect(close, &QToolButton::clicked, this, &QWidget::hide);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pg95Imo"));
    m_pages->setGeometry(2, 2, 296, 206);
    for (int tab = 1; tab <= Tabs; ++tab) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("tb95Imo%1").arg(tab));
        m_pages->addTab(page, QString());
        // A page stays hidden until addButton puts its first button there, so unfilled tabs never
        // show.
        m_pages->setTabVisible(tab - 1, false);
        page->installEventFilter(this);
    }
    // The panel filters its own events too, so a press on its bare area takes the same path as one
    // on a page.
    installEventFilter(this);
    for (int n = 0; n < kEmoticonCount; ++n)
        addButton(n);
}

void EmoticonPanel::showEvent(QShowEvent* event)
{
    // The pictures are drawn from the emoji font the first time the panel
    // shows: most members never open it, and drawing them all takes longer
    // than building the rest of the lobby.
    if (!m_pictured) {
        m_pictured = true;
        for (int index = 0; index < m_buttons.size(); ++index) {
            // A tab's caption is the picture of its first emoticon.
            if (index % PerTab == 0)
                m_pages->setTabIcon(index / PerTab,
                                    QIcon(QPixmap::fromImage(EmoticonPicture(index, 18))));
            m_buttons.at(index)->setIcon(
                QIcon(QPixmap::fromImage(EmoticonPicture(index, ButtonSize - 6))));
        }
    }
    QFrame::showEvent(event);
}

void EmoticonPanel::Toggle(const QWidget* chatList, const QWidget* input)
{
    if (isVisible()) {
        hide();
        return;
    }
    // The list's and the input's positions are used unconverted, so both must share the panel's
    // parent. A list at x 10, 500 wide, and an input at y 400 put the 300 by 210 panel at 210,
    // 190; qMax stops it leaving the parent at the left or top.
    move(qMax(0, chatList->x() + chatList->width() - width()), qMax(0, input->y() - height()));
    raise();
    show();
}

bool EmoticonPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        hide();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void EmoticonPanel::addButton(int index)
{
    const int tab = index / PerTab;
    // A negative index needs its own test, since -1 / 40 is 0 and would pass as the first tab.
    if (index < 0 || tab >= Tabs)
        return;
    // The first button of a tab restarts the rows, so the indexes must be added in ascending
    // order.
    if (index % PerTab == 0) {
        m_pages->setTabVisible(tab, true);
        m_top = 5;
    }
    auto* button = new QToolButton(m_pages->widget(tab));
    button->setObjectName(QStringLiteral("htmlBtn%1").arg(index));
    m_buttons.append(button);
    button->setIconSize(QSize(ButtonSize - 6, ButtonSize - 6));
    QString hint;
    GetEmoticonHint(index, hint);
    button->setToolTip(hint);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    button->setProperty("Tag", index);
    // Eight buttons a row: index 10 is column 2 at x 75, on the second row at y 40. PerTab is a
    // multiple of 8, so each tab starts at column 0.
    button->setGeometry(Step * (index % 8) + 5, m_top, ButtonSize, ButtonSize);
    if (index % 8 == 7)
        m_top += Step;
    connect(button, &QToolButton::clicked, this, [this, index] {
        hide();
        emit picked(index);
    });
}
