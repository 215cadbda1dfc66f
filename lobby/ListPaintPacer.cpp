#include "ListPaintPacer.h"

#include "model/BatchedRowsModel.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTableView>
#include <algorithm>
#include <utility>

ListPaintPacer::ListPaintPacer(QAbstractItemView* view, int holdMs, int periodMs)
    : QObject(view), m_view(view), m_holdMs(holdMs), m_periodMs(std::max(holdMs, periodMs))
{
    m_hold.setSingleShot(true);
    connect(&m_hold, &QTimer::timeout, this, &ListPaintPacer::release);
    const QAbstractItemModel* model = view->model();
    if (!model)
        return;
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft) { changed(topLeft.row()); });
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first) { changed(first); });
    connect(model, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first) { changed(first); });
    connect(model, &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int start, int, const QModelIndex&, int row) {
                changed(std::min(start, row));
            });
    // These may change the column header as well.
    const auto everyRow = [this] {
        m_headerChanged = true;
        changed(0);
    };
    // A burst of rows told as one layout change leaves the column header and
    // the rows above its first change as they were.
    if (const auto* batched = qobject_cast<const BatchedRowsModel*>(model)) {
        connect(batched, &BatchedRowsModel::rowsRearranged, this, [this](int firstRow) {
            m_rearranged = true;
            m_layoutPending = true;
            changed(firstRow);
        });
    }
    connect(model, &QAbstractItemModel::layoutChanged, this, [this, everyRow] {
        if (!std::exchange(m_rearranged, false))
            everyRow();
    });
    connect(model, &QAbstractItemModel::modelReset, this, everyRow);
    connect(model, &QAbstractItemModel::columnsInserted, this, everyRow);
    connect(model, &QAbstractItemModel::columnsRemoved, this, everyRow);
    connect(model, &QAbstractItemModel::headerDataChanged, this, everyRow);
    const auto byMember = [this] { changedByMember(); };
    if (const QItemSelectionModel* selection = view->selectionModel()) {
        connect(selection, &QItemSelectionModel::selectionChanged, this, byMember);
        connect(selection, &QItemSelectionModel::currentChanged, this, byMember);
    }
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, byMember);
    // Scrolled sideways, the header moves with the rows.
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        m_headerChanged = true;
        changedByMember();
    });
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    // What reaches a bar while held is painted with it.
    view->verticalScrollBar()->installEventFilter(this);
    view->horizontalScrollBar()->installEventFilter(this);
    // The column header is held with the rows; it repaints (its sections
    // laid out again) at every change of the rows otherwise.
    if (auto* table = qobject_cast<QTableView*>(view)) {
        m_header = table->horizontalHeader()->viewport();
        m_header->installEventFilter(this);
    }
}

bool ListPaintPacer::eventFilter(QObject* watched, QEvent* event)
{
    // The view's own timer lays out its rows after a layout change.
    if (event->type() == QEvent::Timer && watched == m_view.data())
        m_layoutPending = false;
    // While painting is held, whatever reaches the view besides its own
    // timers, paints and posted calls (a click, a key, a hover, a resize, a
    // style change) may change what it shows: the whole list is painted when
    // the short hold ends.
    if (m_hold.isActive()) {
        switch (event->type()) {
        case QEvent::Paint:
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::Timer:
        case QEvent::MetaCall:
        case QEvent::LayoutRequest:
        case QEvent::ChildAdded:
        case QEvent::ChildPolished:
        case QEvent::ChildRemoved:
        case QEvent::DeferredDelete:
            break;
        default:
            // Painting is held already; the hold only gets shorter. The view
            // is not touched here: it may be in its destructor.
            m_firstChanged = 0;
            m_headerChanged = true;
            m_barsChanged = true;
            if (m_hold.remainingTime() > m_holdMs)
                m_hold.start(m_holdMs);
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ListPaintPacer::hold(QWidget* widget)
{
    widget->setUpdatesEnabled(false);
}

void ListPaintPacer::resume(QWidget* widget, bool repaint)
{
    if (repaint) {
        // Enabling the updates again repaints the whole widget once.
        widget->setUpdatesEnabled(true);
        return;
    }
    // What the widget shows is what it painted last: painting resumes
    // without a repaint.
    widget->setAttribute(Qt::WA_ForceUpdatesDisabled, false);
    widget->setAttribute(Qt::WA_UpdatesDisabled, false);
}

void ListPaintPacer::changed(int firstRow)
{
    if (!m_view)
        return;
    m_firstChanged = std::min(m_firstChanged, std::max(firstRow, 0));
    if (m_hold.isActive())
        return;
    hold(m_view->viewport());
    if (m_header)
        hold(m_header);
    hold(m_view->verticalScrollBar());
    hold(m_view->horizontalScrollBar());
    m_barsBefore = {BarLook(m_view->verticalScrollBar()), BarLook(m_view->horizontalScrollBar())};
    const qint64 since = m_sinceRelease.isValid() ? m_sinceRelease.elapsed() : m_periodMs;
    m_hold.start(int(std::clamp<qint64>(m_periodMs - since, m_holdMs, m_periodMs)));
}

void ListPaintPacer::changedByMember()
{
    if (!m_view)
        return;
    const bool held = m_hold.isActive();
    changed(0);
    if (!held || m_hold.remainingTime() > m_holdMs)
        m_hold.start(m_holdMs);
}

int ListPaintPacer::lastShownRow() const
{
    const auto* table = qobject_cast<const QTableView*>(m_view.data());
    return table ? table->rowAt(table->viewport()->height() - 1) : -1;
}

void ListPaintPacer::release()
{
    if (!m_view)
        return;
    m_sinceRelease.start();
    // The view lays out its rows after a layout change on a timer of its own,
    // repainting them all; done now, while held, the repaint is left to us.
    if (std::exchange(m_layoutPending, false))
        m_view->doItemsLayout();
    const int last = lastShownRow();
    const bool shownRowsChanged = last < 0 || m_firstChanged <= last;
    m_firstChanged = INT_MAX;
    resume(m_view->viewport(), shownRowsChanged);
    if (m_header)
        resume(m_header, m_headerChanged);
    m_headerChanged = false;
    // A bar's range follows the rows, in sight or not; one row more or less
    // in a long list seldom moves its slider by a pixel.
    const bool barsChanged = std::exchange(m_barsChanged, false);
    QScrollBar* const bars[] = {m_view->verticalScrollBar(), m_view->horizontalScrollBar()};
    for (int i = 0; i < 2; ++i)
        resume(bars[i], barsChanged || BarLook(bars[i]) != m_barsBefore[i]);
}

QList<int> ListPaintPacer::BarLook(const QScrollBar* bar)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    if (bar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    const QRect slider = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                      QStyle::SC_ScrollBarSlider, bar);
    // The arrows show whether the bar stands at an end.
    return {slider.x(),
            slider.y(),
            slider.width(),
            slider.height(),
            bar->width(),
            bar->height(),
            int(bar->isEnabled()),
            int(bar->underMouse()),
            int(bar->value() == bar->minimum()),
            int(bar->value() == bar->maximum())};
}
