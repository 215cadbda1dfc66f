/*
 * Shows the chat lines in a scrolling viewport and turns mouse positions into lines and links. A
 * change goes to ChatLines first; LinesChanged then brings the delegate's rows into step, resets
 * the scroll range and repaints. Adding the scroll offset turns a viewport height into a height of
 * the whole list, and LineRect subtracts it again. Whatever changes row heights must be followed
 * by UpdateScrollRange, and whether the list stood at its end must be read before that.
 */
#include "windows/ChatListView.h"

#include "windows/ChatLineDelegate.h"
#include "windows/ChatLines.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <utility>

namespace {

constexpr int kDefaultItemHeight = 16;
constexpr int kFontStep = 2;
constexpr int kLargestGrowingSize = 15;
constexpr int kSmallestShrinkingSize = 10;

} // namespace

ChatListView::ChatListView(QWidget* parent)
    : QAbstractScrollArea(parent), m_lines(std::make_unique<ChatLines>()),
      m_delegate(std::make_unique<ChatLineDelegate>(*m_lines))
{
    // A bar that is always there keeps the viewport's width independent of the content; one that
    // came and went would change the wrapping and so the heights.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setMouseTracking(true);
    m_delegate->SetFont(font());
    m_delegate->SetMinimumHeight(kDefaultItemHeight);
    m_delegate->SetWidth(viewport()->width());
    UpdateScrollRange();
}

ChatListView::~ChatListView() = default;

int ChatListView::Count() const
{
    return m_lines->Count();
}

void ChatListView::AddLine(const QString& html)
{
    m_lines->AddLine(html);
    LinesChanged(true);
}

void ChatListView::AddText(const QString& text)
{
    m_lines->AddText(text);
    LinesChanged(true);
}

int ChatListView::TrimOldest(int above, int count)
{
    const int removed = m_lines->TrimOldest(above, count);
    if (removed > 0)
        LinesChanged(false);
    return removed;
}

void ChatListView::Clear()
{
    m_lines->Clear();
    LinesChanged(false);
}

// Lines that leave from the top take their height off the scroll position,
// so the lines in view stay where they are.
void ChatListView::LinesChanged(bool added)
{
    const int droppedHeight = m_delegate->Sync();
    QScrollBar* bar = verticalScrollBar();
    // Read before the new range is set, as a smaller range would clamp it. At 500, three dropped
    // rows of 16 give 452; a negative result ends at 0.
    const int value = bar->value() - droppedHeight;
    UpdateScrollRange();
    bar->setValue(value);
    if (added && m_follow)
        ScrollToLastLine();
    viewport()->update();
}

void ChatListView::ScrollToLastLine()
{
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void ChatListView::UpdateScrollRange()
{
    QScrollBar* bar = verticalScrollBar();
    const int page = viewport()->height();
    // Content of 1,000 pixels in a view of 300 scrolls to 700; content that fits gives 0.
    // TotalHeight lays out every row not yet measured, so this can be slow after a change of width
    // or font.
    bar->setRange(0, std::max(0, m_delegate->TotalHeight() - page));
    bar->setPageStep(page);
    bar->setSingleStep(std::max(1, m_delegate->MinimumHeight()));
}

int ChatListView::Offset() const
{
    return verticalScrollBar()->value();
}

int ChatListView::FontSize() const
{
    return font().pointSize();
}

void ChatListView::SetFontSize(int points)
{
    QFont changed = font();
    changed.setPointSize(points);
    // This raises a FontChange event, and changeEvent passes the font on to the delegate.
    setFont(changed);
}

int ChatListView::ItemHeight() const
{
    return m_delegate->MinimumHeight();
}

void ChatListView::SetItemHeight(int pixels)
{
    const bool atEnd = verticalScrollBar()->value() == verticalScrollBar()->maximum();
    m_delegate->SetMinimumHeight(pixels);
    UpdateScrollRange();
    if (atEnd)
        ScrollToLastLine();
    viewport()->update();
}

bool ChatListView::FontLarger()
{
    // A font of 15 points still grows, to 17; one of 16 is refused.
    if (FontSize() > kLargestGrowingSize)
        return false;
    SetFontSize(FontSize() + kFontStep);
    SetItemHeight(ItemHeight() + kFontStep);
    return true;
}

bool ChatListView::FontSmaller()
{
    if (FontSize() <= kSmallestShrinkingSize)
        return false;
    SetFontSize(FontSize() - kFontStep);
    SetItemHeight(ItemHeight() - kFontStep);
    return true;
}

QRect ChatListView::LineRect(int index) const
{
    if (index < 0 || index >= Count())
        return QRect();
    return QRect(0, m_delegate->RowTop(index) - Offset(), viewport()->width(),
                 m_delegate->RowHeight(index));
}

int ChatListView::LineAt(const QPoint& pos) const
{
    return m_delegate->RowAt(pos.y() + Offset());
}

QString ChatListView::LinkAt(const QPoint& pos) const
{
    const int row = LineAt(pos);
    if (row < 0)
        return QString();
    // The delegate wants a point inside the row: with offset 100 and a row starting at 96, a click
    // at height 10 is 10 + 100 - 96 = 14 pixels down.
    return m_delegate->AnchorAt(row,
                                QPointF(pos.x(), pos.y() + Offset() - m_delegate->RowTop(row)));
}

const QTextDocument* ChatListView::LineDocument(int index) const
{
    return m_delegate->Document(index);
}

void ChatListView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect area = event->rect();
    // LineAt gives -1 when the list is empty or the area starts below the last row; the walk then
    // begins at row 0.
    const int first = std::max(0, LineAt(QPoint(0, area.top())));
    for (int row = first; row < Count(); ++row) {
        const QRect rect = LineRect(row);
        if (rect.top() > area.bottom())
            break;
        m_delegate->PaintRow(painter, row, rect, palette());
    }
}

void ChatListView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    QScrollBar* bar = verticalScrollBar();
    // A narrower view wraps lines into taller rows and raises the maximum, so a list at its end
    // would be left short of it unless this is noted first.
    const bool atEnd = bar->value() == bar->maximum();
    m_delegate->SetWidth(viewport()->width());
    m_delegate->SetViewHeight(viewport()->height());
    UpdateScrollRange();
    if (atEnd)
        ScrollToLastLine();
}

void ChatListView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        const bool atEnd = verticalScrollBar()->value() == verticalScrollBar()->maximum();
        m_delegate->SetFont(font());
        UpdateScrollRange();
        if (atEnd)
            ScrollToLastLine();
        viewport()->update();
    }
    QAbstractScrollArea::changeEvent(event);
}

void ChatListView::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const QString link = LinkAt(pos);
    m_pressedLink = event->button() == Qt::LeftButton ? link : QString();
    emit mouseDown(event->button(), LineAt(pos), link, event->globalPosition().toPoint());
}

void ChatListView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // Taken and cleared on every release, so one press gives at most one click. Link targets are
    // compared, not rows: the click still counts if lines moved and the same target is now under
    // the pointer.
    const QString pressed = std::exchange(m_pressedLink, QString());
    if (event->button() != Qt::LeftButton || pressed.isEmpty() || LinkAt(pos) != pressed)
        return;
    emit anchorClicked(LineAt(pos), pressed, event->globalPosition().toPoint());
}

void ChatListView::mouseMoveEvent(QMouseEvent* event)
{
    const bool overLink = !LinkAt(event->position().toPoint()).isEmpty();
    viewport()->setCursor(overLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ChatListView::scrollContentsBy(int, int)
{
    // Rows are drawn from the current offset, so a repaint is all that scrolling needs.
    viewport()->update();
}
