/*
 * Reads a user record by field number, then answers questions from the stored status and member
 * type. The status is kept whole and split at its first dash on each call.
 */
#include "TUserEntry.h"

#include "FieldList.h"
#include "SharedText.h"

TUserEntry TUserEntry::FromRecord(QStringView record)
{
    const FieldList r(record);
    TUserEntry e;
    e.MemberId = r.Field(1);
    e.NickName = r.Field(2);
    e.GradeCode = r.Int(4);
    e.ChatGroup = r.Int(5);
    e.MemberType = r.Int(6);
    e.MemberClass1 = r.Int(7);
    e.CountryCode = SharedText::Of(r.View(8));
    e.DisplayKey = SharedText::Of(r.View(9));
    e.ClubNo = r.Int(10);
    e.ClassLetter = SharedText::Of(r.View(11));
    e.Affiliation = SharedText::Of(r.View(12));
    e.Points = r.Int64(13);
    e.Status = SharedText::Of(r.View(15));
    e.Wins = r.Int(17);
    e.Losses = r.Int(18);
    return e;
}

bool TUserEntry::HasStatusDash() const
{
    return Status.contains(QLatin1Char('-'));
}

QStringView TUserEntry::Availability() const
{
    const qsizetype dash = Status.indexOf(QLatin1Char('-'));
    // The result points into Status, so it must not outlive the entry or a change of its status.
    return (dash < 0 ? QStringView(Status) : QStringView(Status).left(dash)).trimmed();
}

QString TUserEntry::Memo() const
{
    const qsizetype dash = Status.indexOf(QLatin1Char('-'));
    // Later dashes belong to the memo: "Yes-a-b" gives "a-b".
    return dash < 0 ? Status : Status.mid(dash + 1);
}

bool TUserEntry::IsClassGroupA() const
{
    return MemberType == 1 || (MemberType >= 4 && MemberType <= 6);
}
