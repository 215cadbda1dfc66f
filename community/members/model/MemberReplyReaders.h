#pragma once

#include <QString>

// What the member services read of a member's record (7,1), his profile
// (7,2) and a search result (1,12 and 1,29) before the windows read the rest,
// and of a friend who connected (1,11).
struct UserRecordReply
{
    int purpose = 0; // field 1 repeats the purpose of the request
    QString id;
    int memberType = 0;
    QString body;
};
UserRecordReply ReadUserRecord(const QString& body);

struct UserProfileReply
{
    QString id;
    QString name;
    int memberType = 0;
    QString key;
    QString body;
};
UserProfileReply ReadUserProfile(const QString& body);

struct SearchResultReply
{
    QString id;
    QString name;
    QString language;
    // 0 when the member found can take a voice chat.
    int voiceState = 0;
    QString body;
};
SearchResultReply ReadSearchResult(const QString& body);

struct FriendConnection
{
    QString id;
    QString name;
    QString key;
};
FriendConnection ReadFriendConnection(const QString& body);
