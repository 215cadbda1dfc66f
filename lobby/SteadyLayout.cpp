/*
 * Saves layout work in three ways: a header that caches its size hint, a label that is resized
 * only when its needed size changes, and a call held to one run a period. The header's cache is
 * emptied by signals and events, and sizeHint fills it again on the next request.
 */
#include "SteadyLayout.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <utility>

SteadyHeaderView::SteadyHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
    connect(this, &QHeaderView::sectionCountChanged, this, [this] { forget(); });
}

void SteadyHeaderView::setModel(QAbstractItemModel* model)
{
    QHeaderView::setModel(model);
    forget();
    // Without this a replaced model that lives on would keep emptying the cache.
    for (const QMetaObject::Connection& c : m_modelConnections)
        disconnect(c);
    m_modelConnections.clear();
    if (!model)
        return;
    m_modelConnections = {
        connect(model, &QAbstractItemModel::headerDataChanged, this,
                [this](Qt::Orientation changed) {
                    if (changed == orientation())
                        forget();
                }),
        connect(model, &QAbstractItemModel::modelReset, this, [this] { forget(); }),
    };
}

QSize SteadyHeaderView::sizeHint() const
{
    // The shape comparison also catches sections being hidden or shown, for which no signal is
    // connected here.
    if (!m_hint.isValid() || m_shape != shape()) {
        m_hint = QHeaderView::sizeHint();
        m_shape = shape();
    }
    return m_hint;
}

bool SteadyHeaderView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::PolishRequest:
    case QEvent::Polish:
        forget();
        break;
    default:
        break;
    }
    return QHeaderView::event(event);
}

void SetSteadyText(QLabel* label, const QString& text)
{
    if (label->text() == text)
        return;
    // A widget of fixed size doesn't ask its layout to be done again.
    label->setText(text);
    const QSize needed = label->sizeHint();
    if (label->minimumSize() != needed || label->maximumSize() != needed)
        label->setFixedSize(needed);
}

PacedCall::PacedCall(std::function<void()> call, QObject* parent, int periodMs)
    : QObject(parent), m_call(std::move(call)), m_periodMs(periodMs)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &PacedCall::run);
}

void PacedCall::request()
{
    if (m_timer.isActive())
        return;
    // A call that has never run counts as a full period old and runs at once. With a period of 250
    // and a last run 100 ms ago, the timer waits 150 ms; requests made meanwhile fold into that
    // run.
    const qint64 since = m_sinceRun.isValid() ? m_sinceRun.elapsed() : m_periodMs;
    if (since >= m_periodMs)
        run();
    else
        m_timer.start(int(m_periodMs - since));
}

void PacedCall::run()
{
    // The clock restarts before the call, so a request made early within the call waits for the
    // timer instead of running nested.
    m_sinceRun.start();
    m_call();
}
