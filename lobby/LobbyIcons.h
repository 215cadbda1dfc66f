#pragma once

#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QStaticText>
#include <QStyledItemDelegate>

// The lobby's small pictures, drawn by the program: the icons of the room,
// user and automatic-match lists by their index, and the hall menus' icons.
namespace LobbyIcons {

inline constexpr int kSmallIconCount = 88; // indexes 0 ... 87
inline constexpr int kHallIconCount = 6;
inline constexpr int kIconSize = 16;

// The picture of a list icon index; null for -1 and any index outside the list.
QPixmap SmallIcon(int index);
// A hall menu's icon index (hall kind - 1, from the server) kept inside the list.
int ClampHallIcon(int index);
QPixmap HallIcon(int index);

} // namespace LobbyIcons

// Shows the icon whose index a list model gives under a role of its own in
// the cells that have one; the other cells draw as usual. A busy hall
// repaints its lists every second, and most cells show the same text as the
// last time: the cells' texts are laid out once and kept, and the style draws
// the rest of the cell.
class LobbyIconDelegate : public QStyledItemDelegate
{
public:
    LobbyIconDelegate(int iconRole, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // The picture a cell shows; null when it has none.
    QPixmap iconOf(const QModelIndex& index) const;
    // The text alignment of each column from the first.
    void setColumnAlignments(const QList<Qt::Alignment>& alignments) { m_alignments = alignments; }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    // The laid-out line of a text, cut to a width when it does not fit.
    const QStaticText& laidOut(const QString& text, const QFont& font, int width,
                               Qt::TextElideMode elide) const;

    int m_role;
    QList<Qt::Alignment> m_alignments;
    // Texts as laid out in m_font, by text and the width they were cut to
    // (-1: the whole text); emptied when it grows past a bound.
    mutable QFont m_font;
    mutable QHash<QPair<QString, int>, QStaticText> m_laidOut;
};
