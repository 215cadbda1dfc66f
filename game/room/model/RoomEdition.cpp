/*
 * Turns a site number and the TV flag into the switches that decide which features a room offers.
 * OfSite derives them all in one place, and Current feeds it the running program's own values.
 */
#include "model/RoomEdition.h"

#include "EditionRules.h"
#include "Sites.h"
#include "protocol/Protocol.h"

#include <algorithm>
#include <initializer_list>

RoomEdition RoomEdition::OfSite(int site, bool tvEdition)
{
    auto oneOf = [site](std::initializer_list<int> sites) {
        return std::find(sites.begin(), sites.end(), site) != sites.end();
    };
    RoomEdition e;
    e.site = site;
    e.tv = tvEdition;
    e.engine = IsEngineEdition(site);
    e.betting = HasPointEconomy(site);
    e.operatorTools = IsOperatorEdition(site);
    e.logo = site != 0;
    e.helpCaption = site == 2 ? 1893 : 1820;
    e.emergencyMemo = oneOf({2, 8, 11, 15});
    // Follows from the switch just set, so the order counts: site 8 gives 41, site 3 gives 39.
    e.memoCaption = e.emergencyMemo ? 41 : 39;
    e.helpAndMemoButtons = !oneOf({4, 6, 10, 11});
    e.voiceButton = HasVoiceChat(site);
    e.pointStake = site != 11;
    e.greetingPhrases = !IsForeignEdition(site);
    e.sharpChat = !(IsForeignEdition(site) || site == 16);
    e.chatRuleNotices = !(IsForeignEdition(site) || site == 16);
    e.pointTransfer = HasPointEconomy(site);
    e.commaCaptions = HasCommaCaptions(site);
    e.restrictedMembers = site != 11;
    e.blackList = !oneOf({4, 11, 15, 16});
    // Site 0 and sites above 90 go without the check, so it never meets the rejudging of 91 and
    // 93.
    e.recordSaveCheck = site >= 1 && site <= 90;
    e.recordPoints = IsOperatorEdition(site);
    e.recordRejudging = oneOf({91, 93});
    e.tryOutFiles = !tvEdition;
    e.tryOutVariation = tvEdition;
    e.compactResultView = tvEdition;
    return e;
}

RoomEdition RoomEdition::Current()
{
    return OfSite(CurrentSite(), IsTvEdition());
}

bool RoomEdition::Restricts(int memberType) const
{
    // On site 11 restrictedMembers is off, so no member type is restricted there.
    return restrictedMembers && memberType == Protocol::RestrictedMemberType;
}
