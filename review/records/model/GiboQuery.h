#pragma once

#include <QString>

// One list of stored records as the server is asked for it: all records, a
// player's, a grade range or a date range, each continued from a record number.
struct GiboQuery
{
    enum Mode
    {
        All = 1,
        Player = 2,
        Grades = 3,
        Dates = 4
    };
    Mode mode = All;
    QString id;
    QString upper, lower;  // grade codes as decimal text
    QString first, second; // dates as typed

    static GiboQuery OfPlayer(const QString& id);
    static GiboQuery OfGrades(const QString& upper, const QString& lower);
    static GiboQuery OfDates(const QString& first, const QString& second);
    // The professional records: grade positions 45 down to lowestPosition.
    static GiboQuery Professional(int lowestPosition);
};
