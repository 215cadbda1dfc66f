#include "TUserEntry.h"

#include "Fields.h"

TUserEntry TUserEntry::FromRecord(const QString& record)
{
    const FieldList r(record);
    TUserEntry e;
    e.MemberId = GetField(r, 1);
    e.NickName = GetField(r, 2);
    e.Field3 = GetField(r, 3);
    e.GradeCode = GetFieldInt(r, 4);
    e.ChatGroup = GetFieldInt(r, 5);
    e.MemberType = GetFieldInt(r, 6);
    e.MemberClass1 = GetFieldInt(r, 7);
    e.CountryCode = GetField(r, 8);
    e.DisplayKey = GetField(r, 9);
    e.ClubNo = GetFieldInt(r, 10);
    e.ClassLetter = GetField(r, 11);
    e.Affiliation = GetField(r, 12);
    e.Points = GetFieldInt64(r, 13);
    e.Field14 = GetField(r, 14);
    e.Status = GetField(r, 15);
    e.Field16 = GetField(r, 16);
    e.Wins = GetFieldInt(r, 17);
    e.Losses = GetFieldInt(r, 18);
    return e;
}

bool TUserEntry::HasStatusDash() const
{
    return Status.contains(QLatin1Char('-'));
}

QString TUserEntry::Availability() const
{
    const qsizetype dash = Status.indexOf(QLatin1Char('-'));
    return (dash < 0 ? Status : Status.left(dash)).trimmed();
}

QString TUserEntry::Memo() const
{
    const qsizetype dash = Status.indexOf(QLatin1Char('-'));
    return dash < 0 ? Status : Status.mid(dash + 1);
}

bool TUserEntry::IsClassGroupA() const
{
    return MemberType == 1 || (MemberType >= 4 && MemberType <= 6);
}
