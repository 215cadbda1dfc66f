#pragma once

#include <QList>
#include <QString>

struct TMenuInfo;

// One member of a user-search reply as the result list shows him: his shown
// name and where he is, with the hall and room a move to him takes.
struct SearchResultRow
{
    QString id;
    QString shownName;
    QString location;
    int channel = 0; // the hall, a hall's chat channel taken back to its hall
    int room = 0;
};

// Mode 1 for the by-name reply (1,12), whose body is one record; mode 2 for
// the list reply (1,29): an unused field, the count and the records. Only
// the records that came are read, whatever the count says. The hall titles
// of the locations are those of the hall table.
QList<SearchResultRow> ReadSearchResults(const QString& ownKey, const TMenuInfo& halls,
                                         const QString& body, int mode);

// The hall of a channel: a hall's chat channel (501 to 989) gives the hall.
int HallOfChannel(int channel);
// "Online" for channel 0; else the hall's title, with the room when there is one.
QString LocationText(const TMenuInfo& halls, int hall, int room);
