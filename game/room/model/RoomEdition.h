#pragma once

// What the edition changes in the rooms and windows that show a game or a
// record, made once per edition by OfSite and given to each window when it
// is built, so that no window asks the site itself. The parts that keep
// tables per site (banners, help, menus, record lists) are handed the site
// number from here.
struct RoomEdition
{
    int site = 0;
    // The broadcast edition, which shares its site number with another.
    bool tv = false;
    // The engine plays the member's games; no room box is shown and the
    // questions are answered at once.
    bool engine = false;
    // The betting panel is shown and betting figures are taken.
    bool betting = true;
    // The operator editions: the help button judges, the operator items.
    bool operatorTools = false;
    bool logo = false;
    int helpCaption = 1820;
    // The memo (report) button calls for help at once, under caption 41.
    bool emergencyMemo = false;
    int memoCaption = 39;
    bool helpAndMemoButtons = true;
    bool voiceButton = true;
    // Games for points: the stake and points caption of a room, the points
    // and the point betting of a negotiation.
    bool pointStake = true;
    // The first four greeting phrases of a chat key's menu.
    bool greetingPhrases = true;
    // The sharp (#) chat of the observers.
    bool sharpChat = true;
    // The observers' chat memo tells the one-line rule and the seconds left.
    bool chatRuleNotices = true;
    // The observers' menu item that transfers points.
    bool pointTransfer = true;
    // The edition's caption lists are separated by commas.
    bool commaCaptions = false;
    // The edition holds its restricted members to their own records.
    bool restrictedMembers = true;
    // The member's blacklist, offered from the member menus.
    bool blackList = true;
    // The member editions, where the no-record flag refuses saving a record.
    bool recordSaveCheck = false;
    // The stored records' points and winner columns of the operator editions.
    bool recordPoints = false;
    // The viewer's rejudging and restoring of a stored record.
    bool recordRejudging = false;
    // The try-out board saves and prints its record.
    bool tryOutFiles = true;
    // Stones tried on an empty try-out board stand apart as a variation.
    bool tryOutVariation = false;
    // The result view's smaller window.
    bool compactResultView = false;

    static RoomEdition OfSite(int site, bool tvEdition = false);
    // The running edition, for the place that builds a window.
    static RoomEdition Current();

    // Whether a member of this type is held to his own records.
    bool Restricts(int memberType) const;
};
