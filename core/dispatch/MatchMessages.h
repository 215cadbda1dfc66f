#pragma once

#include "services/MatchPlayer.h"

#include <QString>

// The game requests' messages of the room majors, read once from their
// bodies: the offer (X,16), its result (X,14) and the rematch offer (X,30).
// The names they carry are shown against the member's own key by whoever
// shows them.

struct MatchOfferMessage
{
    int hall = 0;
    int room = 0; // 0 or less: a new game
    QString requesterId;
    QString requesterName;
    int gradeCode = 0;
    QString requesterKey;
    QString requesterClass;
    bool tournament = false;
};

struct MatchResultMessage
{
    int hall = 0;
    // The players' blocks; their DisplayName is left empty.
    MatchPlayer requester;
    MatchPlayer requested;
    int result = 0;
    int room = -1; // -1 for a new game
    QString password;
    QString roomTypeCode;
    QString gameClass;
    bool tournament = false;
};

struct RematchOfferMessage
{
    int hall = 0;
    QString requesterId;
    QString requesterName;
    int gradeCode = 0;
    QString requesterKey;
    int room = 0;
};

MatchOfferMessage ReadMatchOffer(const QString& body);
MatchResultMessage ReadMatchResult(const QString& body);
RematchOfferMessage ReadRematchOffer(const QString& body);
