/*
 * Turns a site number into the set of choices by which the lobby differs between editions. OfSite
 * fills a LobbyEdition field by field, partly from shared rule functions and partly from site
 * numbers listed here, and takes the banner address from BannerPageOf. Current calls it with the
 * running site and broadcast flag. The result is a plain value built afresh on each call.
 */
#include "model/LobbyEdition.h"

#include "EditionRules.h"
#include "Sites.h"
#include "model/NewRoomModel.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Sites 1, 12, 16 and 91 to 93 share one page. A number without a case, such as 0, gives an empty
// string, which means no banner.
QString BannerPageOf(int site)
{
    switch (site) {
    case 1:
    case 12:
    case 16:
    case 91:
    case 92:
    case 93:
        return QStringLiteral("/client_only/banner_kor.htm");
    case 2:
        return QStringLiteral("/client_only/banner_tulvaq.htm");
    case 3:
        return QStringLiteral("/client_only/banner_qnbaduk.htm");
    case 4:
        return QStringLiteral("/client_only/banner_eng.htm");
    case 5:
        return QStringLiteral("/client_only/banner_grosteval.htm");
    case 6:
        return QStringLiteral("/client_only/banner_plinoth.htm");
    case 7:
        return QStringLiteral("/client_only/banner_rudmasel.htm");
    case 8:
        return QStringLiteral("/client_only/banner_sorvick.htm");
    case 9:
        return QStringLiteral("/client_only/banner_jemtoral.htm");
    case 10:
        return QStringLiteral("/client_only/banner_falmudrine.htm");
    case 11:
        return QStringLiteral("/quib/banner/banner_japan.htm");
    case 13:
        return QStringLiteral("/client_only/banner_keltrovan.htm");
    case 14:
        return QStringLiteral("/client_only/banner_pirwelt17.htm");
    case 15:
        return QStringLiteral("/client_only/banner_cha.htm");
    default:
        return {};
    }
}

} // namespace

LobbyEdition LobbyEdition::OfSite(int site, bool tvEdition)
{
    auto oneOf = [site](std::initializer_list<int> sites) {
        return std::find(sites.begin(), sites.end(), site) != sites.end();
    };
    // The editions abroad and the English engine edition.
    const bool abroad = MessageLanguage(site) != SiteLanguage::Korean;
    LobbyEdition e;
    e.site = site;
    e.tv = tvEdition;
    e.engine = IsEngineEdition(site);
    e.operatorTools = IsOperatorEdition(site);
    e.voiceChat = HasVoiceChat(site);
    e.pointTransfer = HasPointEconomy(site);
    e.betting = HasPointEconomy(site);
    // Pages and single changes follow separate tests: sites 4 and 11 here, the foreign-edition
    // rule for the changes below.
    e.pagesOmitChatRooms = oneOf({4, 11});
    e.changesOmitChatRooms = IsForeignEdition(site);
    e.streakButton = HasPointEconomy(site);
    e.pointNotices = HasPointEconomy(site);
    e.koreanChatLines = !abroad;
    e.premierMembership = site == 11;
    e.thirdInfoTab = site != 5;
    e.menuButton = site != 5;
    e.entryAlertProgram = site == 5 ? QStringLiteral("Zuzu") : QString();
    e.commaCaptions = HasCommaCaptions(site);
    e.columns = site == 11  ? LobbyColumns::Wide
                : site == 5 ? LobbyColumns::Partner
                            : LobbyColumns::Standard;
    e.bannerPage = BannerPageOf(site);
    e.multiViewButton = !oneOf({4, 11});
    e.roomPointItems = site == 91;
    e.lectureHallRefusesRooms = site >= 1 && site <= 16;
    // Asks the dialog model's own rule, so the lobby and the dialog agree on which editions give a
    // seated member the multi-observation room.
    e.multiViewWhileSeated = NewRoomModel::MultiViewWhileSeated(site);
    e.points = site != 11;
    e.clearRankingButton = !oneOf({4, 5, 15, 16});
    e.pointLegend = !IsForeignEdition(site);
    e.blackListItem = !oneOf({4, 11});
    e.blackList = !abroad;
    e.passwordItem = !oneOf({2, 7});
    // Besides the tv field itself, this is the one value that tvEdition decides; the rest depends
    // on the site alone.
    e.streakQuestion = !tvEdition;
    e.chatRightMenu = ChatMenuModel::RightMenuOf(site);
    e.reportItem = ChatMenuModel::ShowsReportItem(site);
    e.chatMemberVoice = ChatMenuModel::ShowsVoiceAndTransfer(site);
    return e;
}

LobbyEdition LobbyEdition::Current()
{
    return OfSite(CurrentSite(), IsTvEdition());
}
