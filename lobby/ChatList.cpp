/*
 * Keeps the chat lines as HTML strings in a QStringListModel and draws each through a delegate
 * that lays it out as a QTextDocument. Painting and measuring both go through prepare, so a row is
 * sized by the same layout that is drawn. Nothing is cached: the document is built anew for each
 * call.
 */
#include "ChatList.h"

#include "records/ChatText.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTextDocument>

namespace {

class ChatLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // With the text gone the style draws only the background and selection; otherwise the raw
        // markup would show under the rich text.
        opt.text.clear();
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        QTextDocument document;
        prepare(document, index, option.rect.width());
        painter->save();
        painter->translate(option.rect.topLeft());
        document.drawContents(painter, QRectF(0, 0, option.rect.width(), option.rect.height()));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QTextDocument document;
        // The width can still be 0 before the view is laid out, and 400 stands in for it.
        prepare(document, index, option.rect.width() > 0 ? option.rect.width() : 400);
        return QSize(int(document.idealWidth()), qMax(16, int(document.size().height())));
    }

private:
    static void prepare(QTextDocument& document, const QModelIndex& index, int width)
    {
        // The pictures are added before the markup that refers to them is laid out.
        AddEmoticonResources(&document);
        document.setDocumentMargin(1);
        document.setTextWidth(width);
        document.setHtml(index.data().toString());
    }
};

} // namespace

ChatList::ChatList(QWidget* parent) : QListView(parent), m_lines(new QStringListModel(this))
{
    setModel(m_lines);
    setItemDelegate(new ChatLineDelegate(this));
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setWordWrap(true);
    setResizeMode(Adjust);
    setUniformItemSizes(false);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, QColor(0xFD, 0xFA, 0xEA)); // 15399933 blue-green-red
    setPalette(colours);
}

int ChatList::lineCount() const
{
    return m_lines->rowCount();
}

QString ChatList::line(int row) const
{
    return m_lines->index(row, 0).data().toString();
}

void ChatList::addLine(const QString& html)
{
    // Appending one row, instead of setting the whole list, keeps the current selection.
    const int row = m_lines->rowCount();
    m_lines->insertRows(row, 1);
    m_lines->setData(m_lines->index(row, 0), html);
}

void ChatList::removeFirst(int count)
{
    // The model refuses a range that runs past its end, so a larger count is cut down and removes
    // all lines.
    m_lines->removeRows(0, qMin(count, m_lines->rowCount()));
}

void ChatList::clearLines()
{
    m_lines->setStringList({});
}

void ChatList::selectLast()
{
    if (m_lines->rowCount() > 0)
        setCurrentIndex(m_lines->index(m_lines->rowCount() - 1, 0));
}
