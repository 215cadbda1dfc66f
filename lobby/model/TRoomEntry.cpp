/*
 * Turns one '|'-separated room record into a TRoomEntry by field number, with ReadPlayer called
 * once for each player block.
 */
#include "TRoomEntry.h"

#include "FieldList.h"
#include "SharedText.h"

namespace {

TRoomEntryPlayer ReadPlayer(const FieldList& r, int first)
{
    TRoomEntryPlayer p;
    p.Id = r.Field(first);
    p.NickName = r.Field(first + 1);
    // Offsets are one less than the player field numbers: the grade, player field 4, of the block
    // at 15 is record field 18.
    p.GradeCode = r.Int(first + 3);
    p.MemberType = r.Int(first + 5);
    p.MemberClass1 = r.Int(first + 6);
    p.DisplayKey = SharedText::Of(r.View(first + 8));
    return p;
}

} // namespace

TRoomEntry TRoomEntry::FromRecord(QStringView record)
{
    const FieldList r(record);
    TRoomEntry e;
    e.RoomNumber = r.Int(1);
    e.Title = r.Field(2);
    e.Black = ReadPlayer(r, 3);
    e.White = ReadPlayer(r, 15);
    e.Observers = r.Int(27);
    e.Moves = r.Int(28);
    e.State = r.Int(29);
    e.LockFlag = r.Int(30);
    e.PointsText = SharedText::Of(r.View(33));
    e.TypeCode = SharedText::Of(r.Field(34).leftJustified(kTypeCodeLength, QLatin1Char(' ')));
    return e;
}

QChar TRoomEntry::TypeChar(int n) const
{
    // An entry not made by FromRecord has an empty TypeCode, so the size is checked as well.
    return n >= 1 && n <= TypeCode.size() ? TypeCode.at(n - 1) : QLatin1Char(' ');
}
