/*
 * Turns chat lines into rows of rich text: measures their heights, finds the row at a given
 * height, and draws rows. Document access goes through LaidOut, which finds or builds a row's
 * document and fills in its height, so even const calls such as RowTop change the caches. The
 * setters only mark heights as stale, and the next query measures again. After the lines change,
 * Sync must run before any query, because a row index is used both for the heights held here and
 * for reading the lines.
 */
#include "windows/ChatLineDelegate.h"

#include "records/ChatText.h"
#include "windows/ChatLines.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPalette>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace {

// Only the pictures given to the document are shown; no name in a line can
// make it read a file.
class ChatDocument : public QTextDocument
{
protected:
    QVariant loadResource(int, const QUrl&) override { return QVariant(); }
};

constexpr int kMargin = 2;
// Documents kept at least, and beyond the rows that fill the view.
constexpr int kLeastCached = 24;
constexpr int kCachedAround = 8;

} // namespace

ChatLineDelegate::ChatLineDelegate(const ChatLines& lines) : m_lines(lines)
{
    Sync();
}

ChatLineDelegate::~ChatLineDelegate() = default;

int ChatLineDelegate::Sync()
{
    int droppedHeight = 0;
    // An unmeasured row holds -1 and adds nothing to the height. m_top moves to the bottom of the
    // row that left, so the remaining bottoms stay right: rows of 16, 30 and 16 have bottoms 16,
    // 46 and 62; dropping the first leaves m_top at 16, and the next row still measures 46 - 16 =
    // 30.
    while (!m_rows.empty() && m_firstNumber < m_lines.FirstNumber()) {
        droppedHeight += std::max(m_rows.front(), 0);
        m_rows.pop_front();
        if (m_bottomsValid && !m_bottoms.empty()) {
            m_top = m_bottoms.front();
            m_bottoms.pop_front();
        }
        ++m_firstNumber;
    }
    // The rows can run out before the numbers meet, when lines were added and dropped again
    // between two calls, so the number is set outright.
    m_firstNumber = m_lines.FirstNumber();
    m_rows.resize(m_lines.Count(), -1);
    if (m_bottoms.size() > m_rows.size())
        m_bottomsValid = false;
    const qint64 first = m_firstNumber;
    const qint64 end = m_firstNumber + m_lines.Count();
    std::erase_if(m_cache, [&](const Cached& c) { return c.number < first || c.number >= end; });
    return droppedHeight;
}

void ChatLineDelegate::SetFont(const QFont& font)
{
    if (font == m_font)
        return;
    m_font = font;
    // Cached documents carry the old font. A new width or least height keeps them, since LaidOut
    // can lay them out again.
    m_cache.clear();
    Invalidate();
}

void ChatLineDelegate::SetWidth(int width)
{
    width = std::max(width, 1);
    if (width == m_width)
        return;
    m_width = width;
    Invalidate();
}

void ChatLineDelegate::SetMinimumHeight(int height)
{
    if (height == m_minimumHeight)
        return;
    m_minimumHeight = height;
    Invalidate();
}

void ChatLineDelegate::SetViewHeight(int height)
{
    // A view of 600 pixels with rows of at least 16 keeps 600 / 16 + 8 = 45 documents; one of 160
    // would give 18 and gets 24.
    m_cacheSize = std::max(kLeastCached, height / std::max(m_minimumHeight, 1) + kCachedAround);
    while (int(m_cache.size()) > m_cacheSize)
        m_cache.erase(
            std::min_element(m_cache.begin(), m_cache.end(),
                             [](const Cached& a, const Cached& b) { return a.used < b.used; }));
}

void ChatLineDelegate::Invalidate()
{
    std::fill(m_rows.begin(), m_rows.end(), -1);
    m_bottomsValid = false;
}

// The cache owns the document returned, and the pointer can go stale as soon as another row is
// laid out or the font or the lines change.
QTextDocument* ChatLineDelegate::LaidOut(int row) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return nullptr;
    const qint64 number = m_firstNumber + row;
    auto it = std::find_if(m_cache.begin(), m_cache.end(),
                           [&](const Cached& c) { return c.number == number; });
    if (it == m_cache.end()) {
        if (int(m_cache.size()) >= m_cacheSize)
            m_cache.erase(
                std::min_element(m_cache.begin(), m_cache.end(),
                                 [](const Cached& a, const Cached& b) { return a.used < b.used; }));
        const QString html = ChatMarkupShown(m_lines.Line(row));
        auto document = std::make_unique<ChatDocument>();
        document->setUndoRedoEnabled(false);
        document->setDocumentMargin(kMargin);
        document->setDefaultFont(m_font);
        AddEmoticonResources(document.get(), html);
        document->setHtml(html);
        m_cache.push_back({number, 0, std::move(document)});
        it = m_cache.end() - 1;
    }
    it->used = ++m_uses;
    QTextDocument* document = it->document.get();
    int& height = m_rows[row];
    // A new document has no text width yet, so it is laid out here even when the row's height is
    // already known from an evicted one.
    if (height < 0 || document->textWidth() != m_width) {
        document->setTextWidth(m_width);
        height = std::max(int(std::ceil(document->size().height())), m_minimumHeight);
    }
    return document;
}

const QTextDocument* ChatLineDelegate::Document(int row) const
{
    return LaidOut(row);
}

int ChatLineDelegate::RowHeight(int row) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return 0;
    if (m_rows[row] < 0)
        LaidOut(row);
    return m_rows[row];
}

void ChatLineDelegate::UpdateTops() const
{
    if (!m_bottomsValid) {
        m_bottoms.clear();
        m_top = 0;
        m_bottomsValid = true;
    }
    // Only rows without a bottom are visited, so one added line costs one layout, while a new
    // width costs one for every row.
    while (m_bottoms.size() < m_rows.size()) {
        const qint64 top = m_bottoms.empty() ? m_top : m_bottoms.back();
        m_bottoms.push_back(top + RowHeight(int(m_bottoms.size())));
    }
}

int ChatLineDelegate::RowTop(int row) const
{
    UpdateTops();
    if (row <= 0 || m_bottoms.empty())
        return 0;
    return int(m_bottoms[std::min<std::size_t>(row, m_bottoms.size()) - 1] - m_top);
}

int ChatLineDelegate::TotalHeight() const
{
    UpdateTops();
    return m_bottoms.empty() ? 0 : int(m_bottoms.back() - m_top);
}

int ChatLineDelegate::RowAt(int y) const
{
    UpdateTops();
    if (y < 0 || y >= TotalHeight())
        return -1;
    // The first bottom beyond the point marks its row, so a border belongs to the lower row: with
    // bottoms 16 and 46, height 15 is in row 0 and 16 in row 1.
    return int(std::upper_bound(m_bottoms.begin(), m_bottoms.end(), m_top + y) - m_bottoms.begin());
}

int ChatLineDelegate::DocumentTop(int row) const
{
    const QTextDocument* document = LaidOut(row);
    // A document 13 pixels high in a row of 16 starts (16 - 13) / 2 = 1 pixel down. AnchorAt and
    // PaintRow share this shift, so links are found where they are drawn.
    return document ? (m_rows[row] - int(std::ceil(document->size().height()))) / 2 : 0;
}

QString ChatLineDelegate::AnchorAt(int row, const QPointF& point) const
{
    const QTextDocument* document = LaidOut(row);
    if (!document)
        return QString();
    return document->documentLayout()->anchorAt(point - QPointF(0, DocumentTop(row)));
}

void ChatLineDelegate::PaintRow(QPainter& painter, int row, const QRect& rect,
                                const QPalette& palette) const
{
    QTextDocument* document = LaidOut(row);
    if (!document)
        return;
    painter.save();
    painter.translate(rect.left(), rect.top() + DocumentTop(row));
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette;
    context.clip = QRectF(0, 0, rect.width(), rect.height());
    painter.setClipRect(context.clip);
    document->documentLayout()->draw(&painter, context);
    painter.restore();
}
