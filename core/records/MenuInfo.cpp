/*
 * Fills the hall table from a received list and answers lookups by hall number. Slots run from 1
 * to Slots; LoadHallList packs the stored halls from slot 1 without gaps, so a hall number of 0
 * marks the end, and Find can use 0 for not found.
 */
#include "records/MenuInfo.h"

#include "FieldList.h"
#include "protocol/Protocol.h"

namespace {

constexpr int FieldsPerHall = 9;

bool IsChannelNumber(qint32 hall)
{
    return hall >= 500 && hall <= 989;
}

} // namespace

int TMenuInfo::Find(qint32 hall) const
{
    for (int i = 1; i <= Slots; ++i)
        if (HallNo[i] == hall)
            return i;
    return 0;
}

QString TMenuInfo::HallTitle(qint32 hall) const
{
    const int i = Find(hall);
    // An unknown hall gives one blank, not an empty text.
    if (!i)
        return QStringLiteral(" ");
    // Halls 100 ... 499 show only the second part of their title, even when a first part is
    // stored.
    if ((hall < 100 || hall >= 500) && !TitleFirst[i].isEmpty())
        return TitleFirst[i] + QLatin1Char('-') + TitleSecond[i];
    return TitleSecond[i];
}

qint32 TMenuInfo::HallClassOf(qint32 hall) const
{
    const int i = Find(hall);
    return i ? GradeClass[i] : 0;
}

qint32 TMenuInfo::HallKindOf(qint32 hall) const
{
    const int i = Find(hall);
    return i ? HallKind[i] : 0;
}

QString TMenuInfo::HallStatusOf(qint32 hall) const
{
    for (int i = 1; i <= Slots; ++i) {
        // The first free slot ends the search, since no hall is stored behind it.
        if (HallNo[i] == 0)
            return QString();
        if (HallNo[i] == hall)
            return Status[i];
    }
    return QString();
}

QString TMenuInfo::HallName(qint32 hall) const
{
    for (int i = 1; i <= Slots; ++i) {
        if (HallNo[i] == 0)
            return {};
        if (HallNo[i] == hall)
            return TitleSecond[i];
    }
    return {};
}

HallListResult LoadHallList(TMenuInfo& info, const QString& body)
{
    for (int i = 1; i <= TMenuInfo::Slots; ++i) {
        info.HallNo[i] = info.HallKind[i] = info.GradeClass[i] = 0;
        info.TitleSecond[i].clear();
    }
    HallListResult result;
    // Split once: a list of thousands of halls is read in one pass.
    const FieldList fields(body);
    const int count = fields.Int(1);
    // The records actually present, whatever the count says.
    const int present = (fields.Count() - 1) / FieldsPerHall;
    const int records = qMin(count, present);
    // Advances only for stored halls, so skipped records leave no gap.
    int next = 1;
    for (int j = 1; j <= records && next <= TMenuInfo::Slots; ++j) {
        const int at = FieldsPerHall * (j - 1) + 1;
        HallRecord r;
        r.number = fields.Int(at + 1);
        r.kind = fields.Int(at + 3);
        r.gradeClass = fields.Int(at + 4);
        r.title = fields.Field(at + 5);
        r.letter = fields.Field(at + 7);
        r.isDefault = fields.Int(at + 8) == 1;
        r.status = fields.Field(at + 9);
        if (r.number == 0 || IsChannelNumber(r.number))
            continue;
        // A kind that selects no room major would send "enter hall" as the hello.
        if (Protocol::RoomKindToMajor(r.kind) == Protocol::Major::Connection)
            continue;
        const int i = next++;
        info.HallNo[i] = r.number;
        info.HallKind[i] = r.kind;
        info.GradeClass[i] = r.gradeClass;
        // Only the first dash splits: "A-B-C" gives "A" and "B-C".
        const qsizetype dash = r.title.indexOf(QLatin1Char('-'));
        info.TitleFirst[i] = dash < 0 ? QString() : r.title.left(dash);
        info.TitleSecond[i] = dash < 0 ? r.title : r.title.mid(dash + 1);
        info.Status[i] = r.status;
        result.stored.append(r);
        // This is a position in result.stored, counted from 0, not a slot number. If several halls
        // qualify, the last one wins.
        if (r.letter == QLatin1String("A") && r.isDefault)
            result.defaultHall = int(result.stored.size() - 1);
        if (r.letter == QLatin1String("B"))
            result.showTabB = true;
        if (r.letter == QLatin1String("C"))
            result.showTabC = true;
    }
    return result;
}
