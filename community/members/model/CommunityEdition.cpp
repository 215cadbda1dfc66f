/*
 * Works out a site's community rules, taking most from RoomEdition so both stay in step; only
 * plainMessages is decided here, by site 11.
 */
#include "model/CommunityEdition.h"

#include "Sites.h"
#include "model/RoomEdition.h"

CommunityEdition CommunityEdition::OfSite(int site)
{
    const RoomEdition room = RoomEdition::OfSite(site);
    CommunityEdition e;
    e.site = site;
    e.operatorTools = room.operatorTools;
    e.commaCaptions = room.commaCaptions;
    e.plainMessages = site == 11;
    e.reportButton = room.helpAndMemoButtons;
    e.emergencyReport = room.emergencyMemo;
    e.points = room.pointStake;
    return e;
}

CommunityEdition CommunityEdition::Current()
{
    return OfSite(CurrentSite());
}
