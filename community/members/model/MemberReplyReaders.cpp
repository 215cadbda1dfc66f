/*
 * Picks fields out of a reply body by their fixed numbers; the returns are aggregate
 * initialisations, so the values must stand in the order in which the header declares the struct's
 * members.
 */
#include "model/MemberReplyReaders.h"

#include "Fields.h"

UserRecordReply ReadUserRecord(const QString& body)
{
    return {GetFieldInt(body, 1), GetField(body, 2), GetFieldInt(body, 6), body};
}

UserProfileReply ReadUserProfile(const QString& body)
{
    return {GetField(body, 1), GetField(body, 2), GetFieldInt(body, 5), GetField(body, 8), body};
}

SearchResultReply ReadSearchResult(const QString& body)
{
    return {GetField(body, 1), GetField(body, 2), GetField(body, 7), GetFieldInt(body, 11), body};
}

FriendConnection ReadFriendConnection(const QString& body)
{
    return {GetField(body, 1), GetField(body, 2), GetField(body, 3)};
}
