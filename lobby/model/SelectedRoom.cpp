/*
 * Copies one shown room row into plain values by the model's column numbers, and reads single type
 * characters counted from 1, with blanks outside.
 */
#include "SelectedRoom.h"

#include "RoomListModel.h"

SelectedRoom SelectedRoom::FromShownRow(const RoomListModel& model, int row)
{
    SelectedRoom s;
    s.room = model.columnText(row, 2).toInt();
    s.whiteName = model.columnText(row, 5);
    s.blackName = model.columnText(row, 7);
    s.title = model.columnText(row, 12);
    s.whiteGrade = model.columnText(row, 15).toInt();
    s.blackGrade = model.columnText(row, 18).toInt();
    s.typeCode = model.columnText(row, 19);
    s.whiteId = model.columnText(row, 20);
    s.blackId = model.columnText(row, 21);
    // Column 1 has no text, so its icon is read through data, at index 0.
    s.icon = model.data(model.index(row, 0), RoomListModel::IconIndexRole).toInt();
    return s;
}

QChar SelectedRoom::typeChar(int n) const
{
    return n >= 1 && n <= typeCode.size() ? typeCode.at(n - 1) : QLatin1Char(' ');
}
