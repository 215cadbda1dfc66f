#include "TRoomEntry.h"

#include "Fields.h"

namespace {

TRoomEntryPlayer ReadPlayer(const QString& r, int first)
{
    TRoomEntryPlayer p;
    p.Id = GetField(r, first);
    p.NickName = GetField(r, first + 1);
    p.Field3 = GetField(r, first + 2);
    p.GradeCode = GetFieldInt(r, first + 3);
    p.Field5 = GetField(r, first + 4);
    p.MemberType = GetFieldInt(r, first + 5);
    p.MemberClass1 = GetFieldInt(r, first + 6);
    p.Field8 = GetField(r, first + 7);
    p.DisplayKey = GetField(r, first + 8);
    p.Field10 = GetField(r, first + 9);
    p.Field11 = GetField(r, first + 10);
    p.Field12 = GetField(r, first + 11);
    return p;
}

} // namespace

TRoomEntry TRoomEntry::FromRecord(const QString& r)
{
    TRoomEntry e;
    e.RoomNumber = GetFieldInt(r, 1);
    e.Title = GetField(r, 2);
    e.Black = ReadPlayer(r, 3);
    e.White = ReadPlayer(r, 15);
    e.Observers = GetFieldInt(r, 27);
    e.Moves = GetFieldInt(r, 28);
    e.State = GetFieldInt(r, 29);
    e.LockFlag = GetFieldInt(r, 30);
    e.Field31 = GetField(r, 31);
    e.Field32 = GetField(r, 32);
    e.PointsText = GetField(r, 33);
    e.TypeCode = GetField(r, 34).leftJustified(kTypeCodeLength, QLatin1Char(' '));
    return e;
}

QChar TRoomEntry::TypeChar(int n) const
{
    return n >= 1 && n <= TypeCode.size() ? TypeCode.at(n - 1) : QLatin1Char(' ');
}
