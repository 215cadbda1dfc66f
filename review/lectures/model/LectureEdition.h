#pragma once

// What the edition changes in the lecture room, made once per edition by
// OfSite and given to the lecture window when it is made, so that the window
// asks the site nothing itself. The parts that keep tables per site (the chat
// input, the sponsor page, the blacklist, the operator call, the relay
// picker's columns) are handed the site number from here.
struct LectureEdition
{
    int site = 0;
    // The operator editions: the help button judges and calls nobody, the
    // put-out items are offered, a listener may ban a chat, and the room's
    // chat wait is told to everybody.
    bool operatorTools = false;
    // The help and memo buttons; the editions of lecturers only have none.
    bool helpAndMemoButtons = true;
    // The memo button reports the whole room (catalogue text 41).
    bool memoReportsRoom = false;
    // A listener is told the room's chat wait.
    bool chatWaitToListeners = true;
    // A restricted member may write in the explanation box.
    bool restrictedExplains = true;
    // The first four greeting phrases of a chat key's menu.
    bool greetingPhrases = true;
    // The listeners' menu item that transfers points.
    bool pointTransfer = true;
    // The edition's caption lists are separated by commas.
    bool commaCaptions = false;

    static LectureEdition OfSite(int site);
    // The running edition, for the place that makes the lecture window.
    static LectureEdition Current();
};
