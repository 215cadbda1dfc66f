#pragma once

// What the edition changes in the community windows (member lists, memos,
// the one-to-one window, rankings, the member's record and set-up), made
// once per edition by OfSite and given to each window when it is built.
// The rules the rooms have as well are taken from RoomEdition, so each
// lives in one place. The models that keep tables per site (locations,
// record and profile texts, memo limits) are handed the site number.
struct CommunityEdition
{
    int site = 0;
    // The operator editions: the English-name search, the rank lists' save
    // menu, the one-to-one window's operator panel and placement, the
    // set-up's operator group and avatar choice, the stopped-game count.
    bool operatorTools = false;
    // The edition's caption lists are separated by commas.
    bool commaCaptions = false;
    // The one-to-one window shows its talk as plain text.
    bool plainMessages = false;
    // The report button is shown; it calls for help at once (text 41)
    // rather than sending a report (caption 39).
    bool reportButton = true;
    bool emergencyReport = false;
    // The member's points are shown.
    bool points = true;

    static CommunityEdition OfSite(int site);
    // The running edition, for the place that builds a window.
    static CommunityEdition Current();
};
