#pragma once

#include <QPixmap>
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
// the cells that have one; the other cells draw as usual.
class LobbyIconDelegate : public QStyledItemDelegate
{
public:
    LobbyIconDelegate(int iconRole, QObject* parent);

    // The picture a cell shows; null when it has none.
    QPixmap iconOf(const QModelIndex& index) const;
    // The text alignment of each column from the first.
    void setColumnAlignments(const QList<Qt::Alignment>& alignments) { m_alignments = alignments; }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    int m_role;
    QList<Qt::Alignment> m_alignments;
};
