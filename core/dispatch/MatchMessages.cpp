/*
 * Turns the bodies of three game request messages into plain structs by field position, without
 * checking the hall, room or grade values. The readers keep no state, and the result reader takes
 * both of its players through one shared block reader.
 */
#include "dispatch/MatchMessages.h"

#include "Fields.h"
#include "system/SystemHelpers.h"

namespace {

// A player's block of thirteen fields from the given one.
MatchPlayer ReadPlayer(const QString& body, int first)
{
    // Offsets 2, 4 and 6 of the block are passed over; the other offsets count them all the same.
    MatchPlayer p;
    p.Id = GetField(body, first);
    p.SecondName = GetField(body, first + 1);
    p.Grade = GetFieldInt(body, first + 3);
    p.MemberClass = GetFieldInt(body, first + 5);
    p.Country = GetCountryName(GetField(body, first + 7));
    p.DisplayKey = GetField(body, first + 8);
    p.Club = GetFieldInt(body, first + 9);
    p.EntryFlag = GetField(body, first + 10);
    p.Language = GetField(body, first + 11);
    // Read as 64 bits; text that is no number gives 0.
    p.Points = GetField(body, first + 12).trimmed().toLongLong();
    return p;
}

} // namespace

MatchOfferMessage ReadMatchOffer(const QString& body)
{
    MatchOfferMessage m;
    m.hall = GetFieldInt(body, 1);
    m.room = GetFieldInt(body, 2);
    m.requesterId = GetField(body, 3);
    m.requesterName = GetField(body, 4);
    m.gradeCode = GetFieldInt(body, 6);
    m.requesterKey = GetField(body, 11);
    m.requesterClass = GetField(body, 13);
    m.tournament = GetField(body, 15) == QLatin1String("1");
    return m;
}

MatchResultMessage ReadMatchResult(const QString& body)
{
    MatchResultMessage m;
    m.hall = GetFieldInt(body, 1);
    m.requester = ReadPlayer(body, 2);
    // The first block fills fields 2 to 14, so this one starts at 2 + 13 = 15 and ends at 27, just
    // before the result.
    m.requested = ReadPlayer(body, 15);
    m.result = GetFieldInt(body, 28);
    m.room = GetFieldInt(body, 29);
    m.password = GetField(body, 30);
    m.roomTypeCode = GetField(body, 31);
    m.gameClass = GetField(body, 32);
    m.tournament = GetField(body, 33) == QLatin1String("1");
    return m;
}

RematchOfferMessage ReadRematchOffer(const QString& body)
{
    RematchOfferMessage m;
    m.hall = GetFieldInt(body, 1);
    m.requesterId = GetField(body, 2);
    m.requesterName = GetField(body, 3);
    m.gradeCode = GetFieldInt(body, 5);
    m.requesterKey = GetField(body, 6);
    m.room = GetFieldInt(body, 7);
    return m;
}
