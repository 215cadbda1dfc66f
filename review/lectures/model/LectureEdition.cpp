/*
 * Derives an edition's switches from its site number through short site lists and the shared rule
 * functions; the running edition is the same calculation on the current site.
 */
#include "model/LectureEdition.h"

#include "EditionRules.h"
#include "Sites.h"

#include <algorithm>
#include <initializer_list>

LectureEdition LectureEdition::OfSite(int site)
{
    auto oneOf = [site](std::initializer_list<int> sites) {
        return std::find(sites.begin(), sites.end(), site) != sites.end();
    };
    LectureEdition e;
    e.site = site;
    e.operatorTools = IsOperatorEdition(site);
    e.helpAndMemoButtons = !oneOf({6, 10});
    // Site 11, for example, gets this flag but not chatWaitToListeners, restrictedExplains or
    // pointTransfer.
    e.memoReportsRoom = oneOf({2, 8, 11, 15});
    e.chatWaitToListeners = !oneOf({4, 11, 15, 16});
    e.restrictedExplains = site != 11;
    e.greetingPhrases = !IsForeignEdition(site);
    e.pointTransfer = !oneOf({4, 5, 11, 15, 16});
    e.commaCaptions = HasCommaCaptions(site);
    return e;
}

LectureEdition LectureEdition::Current()
{
    return OfSite(CurrentSite());
}
