/*
 * Maps a site number to its toolbar: which buttons appear and at what height, their sizes and
 * captions, and the captions and visibility of menu items. ForSite picks a text row from a fixed
 * table and parse turns it into places. The functions keep no state between calls beyond constant
 * tables, so they can be called in any order. Button tables are indexed by ToolButton and must
 * follow its order.
 */
#include "windows/ToolbarLayout.h"

#include "Catalogue.h"
#include "Sites.h"

#include <QStringList>

namespace ToolbarLayout {

namespace {

// Indexed by ToolButton, and also the words that parse looks for in the layout texts. A new button
// needs its entry here, in the enum, in ToolButtonCount and in the caption numbers of
// ButtonCaptionText.
const char* const Names[ToolButtonCount] = {"Home", "DoSa",  "Music",   "Sang",       "Rank",
                                            "Set",  "Gibo",  "Messen",  "Dong",       "Call",
                                            "Help", "Close", "Connect", "DisConnect", "Menu"};

// One column shared by the listed sites. The text holds "name top" pairs, and a button left out of
// it is hidden.
struct Row
{
    QList<int> sites;
    const char* buttons;
    int logoTop;
};

// The editions' columns; a site that is not listed keeps the design layout.
const QList<Row>& rows()
{
    // Tops step by 45, the normal button height, or by 50 on the wide sites 11 and 15, whose
    // listed buttons are all 50 high. Changing a height means changing these steps too.
    static const QList<Row> table = {
        {{1},
         "Home 0, DoSa 45, Music 90, Sang 135, Rank 180, Set 225, Gibo 270, Messen 315, Dong 360, "
         "Call 405, Help 450, Close 495",
         550},
        {{2},
         "Home 0, Music 45, Rank 90, Set 135, Gibo 180, Messen 225, Dong 270, Call 315, Help 360, "
         "Close 405",
         460},
        {{4}, "Home 0, Rank 45, Set 90, Gibo 135, Messen 180, Dong 225, Call 270, Close 315", 370},
        {{5}, "Home 0, Menu 45, Set 90, Gibo 135, Messen 180, Call 225, Close 270", 325},
        {{7},
         "Home 0, DoSa 45, Music 90, Set 135, Gibo 180, Messen 225, Call 270, Help 315, Close 360",
         415},
        {{10}, "Home 0, Set 45, Gibo 90, Messen 135, Help 180, Close 225", 280},
        {{11}, "Home 0, Rank 50, Set 100, Gibo 150, Messen 200, Close 250", 310},
        {{12},
         "Home 0, DoSa 45, Sang 90, Rank 135, Set 180, Gibo 225, Messen 270, Dong 315, Call 360, "
         "Help 405, Close 450",
         505},
        {{15},
         "Home 0, Rank 50, Set 100, Gibo 150, Messen 200, Dong 250, Call 300, Close 350",
         410},
        // The help button has no place of its own on site 16, so it is hidden there.
        {{16},
         "Home 0, DoSa 45, Sang 90, Rank 135, Set 180, Gibo 225, Messen 270, Dong 315, Call 360, "
         "Close 405",
         460},
        {{91, 92, 93},
         "Home 0, DoSa 45, Music 90, Sang 135, Rank 180, Set 225, Gibo 270, Messen 315, Dong 360, "
         "Call 405, Help 450, Connect 495, DisConnect 540, Close 585",
         630},
    };
    return table;
}

// Music, Connect and DisConnect have no entry, so unlisted sites don't show them.
const char* const DesignLayout = "Home 5, DoSa 45, Sang 125, Rank 165, Set 205, Gibo 245, "
                                 "Messen 285, Dong 325, Call 365, Help 405, Close 445, Menu 509";

// Entries must be split by exactly a comma and one blank, and name and top by one blank. "Home 0,
// DoSa 45" gives Home at 0 and DoSa at 45; a name not found in Names is dropped without notice.
QList<Place> parse(const char* text)
{
    QList<Place> places;
    for (const QString& entry : QString::fromLatin1(text).split(QStringLiteral(", "))) {
        const QStringList parts = entry.split(QLatin1Char(' '));
        for (int i = 0; i < ToolButtonCount; ++i) {
            if (parts.at(0) == QLatin1String(Names[i]))
                places.append({ToolButton(i), parts.at(1).toInt()});
        }
    }
    return places;
}

bool wideToolbar(int site)
{
    return site == 11 || site == 15;
}

bool oneOf(int site, std::initializer_list<int> sites)
{
    return std::find(sites.begin(), sites.end(), site) != sites.end();
}

} // namespace

Layout ForSite(int site)
{
    Layout layout;
    // Width and engineClose are set before the search because they hold for unlisted sites too.
    layout.panelWidth = wideToolbar(site) ? 67 : 57;
    layout.engineClose = IsEngineEdition(site);
    for (const Row& row : rows()) {
        if (row.sites.contains(site)) {
            layout.buttons = parse(row.buttons);
            layout.logoTop = row.logoTop;
            return layout;
        }
    }
    // logoTop keeps its default of -1 here, so the logo isn't moved.
    layout.buttons = parse(DesignLayout);
    return layout;
}

QString ButtonName(ToolButton button)
{
    return QStringLiteral("fbtn") + QLatin1String(Names[int(button)]);
}

int ButtonCaptionText(ToolButton button, int site)
{
    static const int texts[ToolButtonCount] = {270, 340, 341,  289, 273, 274, 275, 276,
                                               277, 278, 2008, 279, 280, 281, 282};
    // Operator editions caption Call with text 283 instead of the table's 278.
    if (button == ToolButton::Call && IsOperatorEdition(site))
        return 283;
    return texts[int(button)];
}

// Follows from the height, so the two sizes can't drift apart: on site 11 Rank is 50 high and thus
// 60 wide, while Help is 45 high and 50 wide.
int ButtonWidth(ToolButton button, int site)
{
    return ButtonHeight(button, site) == 50 ? 60 : 50;
}

int ButtonHeight(ToolButton button, int site)
{
    using B = ToolButton;
    const bool large =
        oneOf(int(button), {int(B::Home), int(B::Rank), int(B::Set), int(B::Gibo), int(B::Messen),
                            int(B::Dong), int(B::Call), int(B::Close)});
    return wideToolbar(site) && large ? 50 : 45;
}

QString ItemCaption(MenuItem item, int site)
{
    // Sites 1 and 7 and the operator editions share the catalogue's captions for DoSa and Letter;
    // site 2 has its own pair, and other sites use the fixed texts.
    const bool ownEdition = site == 1 || site == 7 || IsOperatorEdition(site);
    switch (item) {
    case MenuItem::DoSa:
        return ownEdition  ? MessageText(342)
               : site == 2 ? MessageText(343)
                           : QStringLiteral("퀴브사활");
    case MenuItem::Letter:
        return ownEdition  ? MessageText(344)
               : site == 2 ? MessageText(345)
                           : QStringLiteral("바둑레터");
    case MenuItem::Gibo:
        return site == 2                    ? MessageText(245)
               : oneOf(site, {5, 6, 8, 10}) ? MessageText(244)
                                            : MessageText(200);
    case MenuItem::TotalUser:
        return MessageText(192);
    case MenuItem::ChatDealList:
        return QStringLiteral("채팅금지자 목록");
    case MenuItem::ChatDealListWait:
        return QStringLiteral("채팅금지자 목록(한마디)");
    case MenuItem::BlackList:
        return MessageText(215);
    case MenuItem::PointRank:
        return MessageText(1896);
    case MenuItem::WritePR:
        return MessageText(350);
    case MenuItem::SVoice:
        return MessageText(187);
    case MenuItem::SVoice1:
        return MessageText(188);
    }
    return {};
}

bool ItemVisible(MenuItem item, int site)
{
    // Sites that hide the voice, blacklist and point rank items. The WritePR list below is this
    // one plus site 12, so site 12 loses only WritePR of these.
    const bool plainEdition = oneOf(site, {4, 5, 11, 15, 16});
    switch (item) {
    case MenuItem::TotalUser:
    case MenuItem::ChatDealList:
    case MenuItem::ChatDealListWait:
        return IsOperatorEdition(site);
    case MenuItem::WritePR:
        return !oneOf(site, {4, 5, 11, 12, 15, 16});
    case MenuItem::SVoice:
    case MenuItem::SVoice1:
    case MenuItem::BlackList:
    case MenuItem::PointRank:
        return !plainEdition;
    // DoSa, Letter and Gibo show on all sites; a new item does too unless it gets a case.
    default:
        return true;
    }
}

} // namespace ToolbarLayout
