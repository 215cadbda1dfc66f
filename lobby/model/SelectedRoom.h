#pragma once

#include <QString>

class RoomListModel;

// The values of a room-list row that entering and the operator items read,
// copied before any dialog opens: the row may change or go while one is shown.
struct SelectedRoom
{
    int room = 0;       // column 2
    QString whiteName;  // 5
    QString blackName;  // 7
    QString title;      // 12
    int whiteGrade = 0; // 15
    int blackGrade = 0; // 18
    QString typeCode;   // 19, six blanks when the room has none
    QString whiteId;    // 20
    QString blackId;    // 21
    int icon = -1;      // 1

    static constexpr int LockedIcon = 7;

    // Row 0 ... rowCount() - 1 of the shown list.
    static SelectedRoom FromShownRow(const RoomListModel& model, int row);

    bool locked() const { return icon == LockedIcon; }
    // Character n (1 ... 6) of the type code, a blank beyond it.
    QChar typeChar(int n) const;
    // The row carries no type code at all.
    bool hasNoTypeCode() const { return typeCode.trimmed().isEmpty(); }
};
