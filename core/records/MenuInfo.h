#pragma once

#include <QList>
#include <QString>
#include <array>

// The hall table of the hall list, the screen shown and the hall last
// entered. Halls are numbered 1 ... Slots; index 0 of every array is unused
// and a hall number of 0 marks a free entry.
struct TMenuInfo
{
    static constexpr int Slots = 100;
    template <typename T> using PerHall = std::array<T, Slots + 1>;

    // 0 none, 1 web menu, 2 lobby, 4 record library.
    qint32 Screen = 0;
    // 1 the login asked for the memo list last, 2 the member.
    qint32 MemoRequest = 0;
    PerHall<qint32> HallNo{};
    PerHall<qint32> HallKind{};
    PerHall<qint32> GradeClass{};
    PerHall<QString> TitleFirst;  // before the title's first '-'
    PerHall<QString> TitleSecond; // after it, or the whole title
    PerHall<QString> Spare;
    PerHall<QString> Status; // first character '0' = closed

    // The hall, kind and grade class last entered.
    qint32 EnteredHall = 0;
    qint32 EnteredKind = 0;
    qint32 EnteredClass = 0;

    // Index 1 ... Slots of a hall, 0 when it is not listed.
    int Find(qint32 hall) const;
    QString HallTitle(qint32 hall) const;
    qint32 HallClassOf(qint32 hall) const;
    qint32 HallKindOf(qint32 hall) const;
    QString HallStatusOf(qint32 hall) const;
    // The hall's title after its first '-', empty when it is not listed.
    QString HallName(qint32 hall) const;
};

// One record of the hall list reply.
struct HallRecord
{
    qint32 number = 0;
    qint32 kind = 0;
    qint32 gradeClass = 0;
    QString title;
    QString letter; // the lobby tab: "A", "B" or "C"
    bool isDefault = false;
    QString status;
};

// The hall list reply read into the table.
struct HallListResult
{
    // The halls stored, in the order of the reply.
    QList<HallRecord> stored;
    // Index into stored of the default hall, -1 when there is none.
    int defaultHall = -1;
    bool showTabB = false;
    bool showTabC = false;
};

// Empties the hall part of the table and fills it from a (2,1) body:
// |count| and nine fields per record. Halls 0 and 500 to 989 and halls whose
// kind selects no room major are skipped; the loop stops at the records the
// body holds and at the table's end.
HallListResult LoadHallList(TMenuInfo& info, const QString& body);
