#pragma once

#include <QString>
#include <QStringList>

// A page of the user or room list: page number, last page, count, then the
// records back to back. Each record is its own '|' text inside the body
// ("|field 1|...|field n|"), so that the field readers count from its start;
// the records are views and live as long as the body.
struct ListPage
{
    int page = 0;
    int lastPage = 0;
    int count = 0;              // as the header claims
    QList<QStringView> records; // the complete records the body holds, at most count

    static ListPage Parse(const QString& body, int fieldsPerRecord);
};

// The record that follows the hall field of a single change: |hall|record|.
QString RecordAfterHall(const QString& body);
