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

} // namespace

ChatLineDelegate::ChatLineDelegate(const ChatLines& lines) : m_lines(lines)
{
    Sync();
}

ChatLineDelegate::~ChatLineDelegate() = default;

int ChatLineDelegate::Sync()
{
    int droppedHeight = 0;
    while (!m_rows.empty() && m_firstNumber < m_lines.FirstNumber()) {
        droppedHeight += std::max(m_rows.front().height, 0);
        m_rows.pop_front();
        if (m_bottomsValid && !m_bottoms.empty()) {
            m_top = m_bottoms.front();
            m_bottoms.pop_front();
        }
        ++m_firstNumber;
    }
    m_firstNumber = m_lines.FirstNumber();
    m_rows.resize(m_lines.Count());
    if (m_bottoms.size() > m_rows.size())
        m_bottomsValid = false;
    return droppedHeight;
}

void ChatLineDelegate::SetFont(const QFont& font)
{
    if (font == m_font)
        return;
    m_font = font;
    for (Row& row : m_rows)
        row.document.reset();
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

void ChatLineDelegate::Invalidate()
{
    for (Row& row : m_rows)
        row.height = -1;
    m_bottomsValid = false;
}

QTextDocument* ChatLineDelegate::LaidOut(int row) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return nullptr;
    Row& entry = m_rows[row];
    if (!entry.document) {
        const QString html = m_lines.Line(row);
        auto document = std::make_unique<ChatDocument>();
        document->setUndoRedoEnabled(false);
        document->setDocumentMargin(kMargin);
        document->setDefaultFont(m_font);
        AddEmoticonResources(document.get(), html);
        document->setHtml(html);
        entry.document = std::move(document);
        entry.height = -1;
    }
    if (entry.height < 0 || entry.document->textWidth() != m_width) {
        entry.document->setTextWidth(m_width);
        const int height = int(std::ceil(entry.document->size().height()));
        entry.height = std::max(height, m_minimumHeight);
    }
    return entry.document.get();
}

const QTextDocument* ChatLineDelegate::Document(int row) const
{
    return LaidOut(row);
}

int ChatLineDelegate::RowHeight(int row) const
{
    return LaidOut(row) ? m_rows[row].height : 0;
}

void ChatLineDelegate::UpdateTops() const
{
    if (!m_bottomsValid) {
        m_bottoms.clear();
        m_top = 0;
        m_bottomsValid = true;
    }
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
    return int(std::upper_bound(m_bottoms.begin(), m_bottoms.end(), m_top + y) - m_bottoms.begin());
}

int ChatLineDelegate::DocumentTop(int row) const
{
    const QTextDocument* document = LaidOut(row);
    return document ? (m_rows[row].height - int(std::ceil(document->size().height()))) / 2 : 0;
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
