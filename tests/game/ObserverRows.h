#pragma once

#include "ObserverListView.h"

#include <QStringList>

// An observer list read as a member reads it: the texts of a column from the
// top, the row that shows a text, where a row is drawn.
inline QStringList ShownColumn(const ObserverListView* list, int column)
{
    QStringList texts;
    for (int r = 0; r < list->model()->rowCount(); ++r)
        texts << list->model()->index(r, column).data().toString();
    return texts;
}

// The first row whose column shows the text; -1 when none does.
inline int ShownRow(const ObserverListView* list, const QString& text, int column = 0)
{
    return int(ShownColumn(list, column).indexOf(text));
}

inline QRect ShownRowRect(const ObserverListView* list, int row)
{
    return list->visualRect(list->model()->index(row, 0));
}

inline void ChooseRow(ObserverListView* list, int row)
{
    list->setCurrentIndex(list->model()->index(row, 0));
}
