#pragma once

#include "model/RoomRecord.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <functional>
#include <optional>

// The observer list of a room (the game, observation, lecture and chat
// rooms): one row per member, the columns each room chooses from the fields
// of TObserver. The rows keep their order until a room sorts them; a sort is
// stable and keeps the current row on its member.
class ObserverListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum class Field
    {
        Caption, // the chat room's club caption
        Name,
        Grade, // the grade text
        MemberClass,
        GradeCode,
        Id,
        Key, // the display key, or the country
    };
    struct Column
    {
        QString caption;
        Field field = Field::Name;
        Qt::Alignment alignment = {};
        Qt::Alignment captionAlignment = {};
    };
    // The text colour of a row; none keeps the view's own.
    using Colour = std::function<std::optional<QColor>(const TObserver&)>;

    explicit ObserverListModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void SetColumns(const QList<Column>& columns);
    void SetColour(Colour colour) { m_colour = std::move(colour); }
    // A background every row is painted on; none keeps the view's own.
    void SetBackground(const std::optional<QColor>& background) { m_background = background; }

    void SetRows(const QList<TObserver>& rows);
    // The rows of a record that lists its members as they came: an arrival
    // (added) or a departure (the record's row that went, -1 for none)
    // changes one row while the rows stand in the record's order, and sets
    // them all again once a sort reordered them or the counts disagree.
    void FollowArrival(const QList<TObserver>& record, bool added);
    void FollowDeparture(const QList<TObserver>& record, int index);
    void Append(const TObserver& row);
    void RemoveAt(int index);
    // False when no row shows this member.
    bool RemoveId(const QString& id);
    int IndexOfId(const QString& id) const;
    const QList<TObserver>& Rows() const { return m_rows; }
    // The rows ordered by before(a, b), equal rows keeping their order.
    void SortRows(const std::function<bool(const TObserver&, const TObserver&)>& before);
    // A field's text as the list shows it.
    static QString Text(const TObserver& row, Field field);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<Column> m_columns;
    QList<TObserver> m_rows;
    Colour m_colour;
    std::optional<QColor> m_background;
    bool m_inSetOrder = true; // no sort reordered the rows since they were set
};
