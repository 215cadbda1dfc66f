#pragma once

// What the edition changes in the rooms that show a game, made once per
// edition by OfSite and given to the room and its parts when they are
// built, so that no window asks the site itself. The parts that keep tables
// per site (banners, help, menus) are handed the site number from here.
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
    // The observers' menu item that transfers points.
    bool pointTransfer = true;
    // The edition's caption lists are separated by commas.
    bool commaCaptions = false;

    static RoomEdition OfSite(int site, bool tvEdition = false);
    // The running edition, for the place that builds a room.
    static RoomEdition Current();
};
