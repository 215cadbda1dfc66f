/*
 * Tells a caller when the last row of a view is visible. Resizes, scrolls and model changes each
 * queue a check in the event loop, which compares the row's rectangle with the viewport. The view
 * must have its model before WatchLastRow is called, since the signals are connected to that
 * model.
 */
#include "LastRowWatch.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QScrollBar>
#include <QTimer>

namespace {

class LastRowFilter : public QObject
{
public:
    // The view is the parent, so the filter and the stored callback live as long as the view does.
    LastRowFilter(QAbstractItemView* view, std::function<void()> shown)
        : QObject(view), m_view(view), m_shown(std::move(shown))
    {
    }

    // Checked from the event loop, so the view has placed the new rows.
    void later() { QTimer::singleShot(0, this, &LastRowFilter::check); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            later();
        // The event is passed on, so the viewport still handles it.
        return QObject::eventFilter(watched, event);
    }

private:
    void check()
    {
        const QAbstractItemModel* model = m_view->model();
        const int rows = model ? model->rowCount(m_view->rootIndex()) : 0;
        if (rows == 0 || !m_view->isVisible())
            return;
        const QRect last = m_view->visualRect(model->index(rows - 1, 0, m_view->rootIndex()));
        // A row partly in view counts. The callback can run again for the same last row, so the
        // caller must cope with repeats.
        if (last.isValid() && last.top() < m_view->viewport()->height())
            m_shown();
    }

    QAbstractItemView* m_view;
    std::function<void()> m_shown;
};

} // namespace

void WatchLastRow(QAbstractItemView* view, std::function<void()> shown)
{
    auto* filter = new LastRowFilter(view, std::move(shown));
    view->viewport()->installEventFilter(filter);
    QObject::connect(view->verticalScrollBar(), &QScrollBar::valueChanged, filter,
                     [filter] { filter->later(); });
    QObject::connect(view->model(), &QAbstractItemModel::rowsInserted, filter,
                     [filter] { filter->later(); });
    QObject::connect(view->model(), &QAbstractItemModel::layoutChanged, filter,
                     [filter] { filter->later(); });
}
