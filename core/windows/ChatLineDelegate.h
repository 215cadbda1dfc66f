#pragma once

#include <QFont>
#include <QString>
#include <deque>
#include <memory>
#include <vector>

class ChatLines;
class QPainter;
class QPalette;
class QPointF;
class QRect;
class QTextDocument;

// Lays out and paints the rows of a chat list. Only the rows in view and a
// few around them keep a laid-out document (made when first needed, the least
// recently used one dropped); every other row keeps its height alone, which
// is measured once and again only when the width or the font changes. Rows
// follow the lines by their running numbers, so Sync() after any change of
// the lines keeps every cached row with its own line.
class ChatLineDelegate
{
public:
    explicit ChatLineDelegate(const ChatLines& lines);
    ~ChatLineDelegate();

    // Drops the rows of lines that left and adds rows for new lines; gives
    // the height of the rows dropped.
    int Sync();

    void SetFont(const QFont& font);
    void SetWidth(int width);
    int Width() const { return m_width; }
    // The least height of a row; shorter documents are centred in it.
    void SetMinimumHeight(int height);
    int MinimumHeight() const { return m_minimumHeight; }
    // The height of the view, which sets how many documents are kept.
    void SetViewHeight(int height);

    int RowHeight(int row) const;
    int RowTop(int row) const;
    int TotalHeight() const;
    // The row at a height of the whole list; -1 below the last row.
    int RowAt(int y) const;
    // The raw link target under a point given from the row's top left.
    QString AnchorAt(int row, const QPointF& point) const;
    void PaintRow(QPainter& painter, int row, const QRect& rect, const QPalette& palette) const;
    const QTextDocument* Document(int row) const;

private:
    struct Cached
    {
        qint64 number = 0; // the line's running number
        quint64 used = 0;
        std::unique_ptr<QTextDocument> document;
    };
    QTextDocument* LaidOut(int row) const;
    int DocumentTop(int row) const;
    void UpdateTops() const;
    void Invalidate();

    const ChatLines& m_lines;
    QFont m_font;
    int m_width = 100;
    int m_minimumHeight = 16;
    qint64 m_firstNumber = 0;
    int m_cacheSize = 40;
    // The height of each row, -1 until measured.
    mutable std::deque<int> m_rows;
    mutable std::vector<Cached> m_cache;
    mutable quint64 m_uses = 0;
    // m_bottoms[i] is the bottom of row i measured from a fixed origin above
    // the first row, so rows leaving from the top and new rows at the end
    // move no other entry; m_top is the top of row 0 from that origin.
    mutable std::deque<qint64> m_bottoms;
    mutable qint64 m_top = 0;
    mutable bool m_bottomsValid = false;
};
