#pragma once

#include <QList>
#include <QString>
#include <array>

// What the core gives the dialogs of other subsystems that the toolbar, the
// menus and the operator calls open, and what it reads back from them.

// The settings dialog's choices.
struct SetUserChoices
{
    QString waitMemo;
    bool wanted = false, invite = false, voice = false, say = false, memo = false, call = false;
    QString reason;
    int avatarCode = 101;
};

// The operator-call window of the operator editions, bottom-right on the main window.
struct CallReceiveSetup
{
    QString displayName; // edID
    QString language;    // the reason's two-letter prefix
    QString reason;      // mmReason
    QString callCheck;   // lbCallChk
    QString callType;    // lbType; empty leaves it unchanged
    QString body;        // lbChk
    bool goVisible = false;
};

// What the room's operator-call dialog gives back on OK: the choice (0 a
// judgment request, 1 a talk) and the reason.
struct AdminCallChoice
{
    int choice = 0;
    QString reason;
};

// The room whose greeting macros the editor changes, and the "#" toggle.
struct GreetingEditorSetup
{
    int hall = 0;
    int roomKind = 0;
    int room = 0;
    int ownRole = 0;
    bool sharpShown = false;
    bool sharpOn = false;
};

// One row of the voice partner picker.
struct VoicePartnerRow
{
    QString caption; // the display name
    QString grade;
    QString memberClass;
    QString gradeCode;
    QString id;
};

// The try-out board a game room opens with a copy of its moves.
struct TryOutBoardSetup
{
    int left = 0, top = 0, width = 0, height = 0;
    QString caption;
    QString komi, komiGiven;
    // The move record: the first `handicap` entries are the handicap stones;
    // each entry is colour (2 black, 4 white), column, row and the mover's
    // seconds left.
    int handicap = 0;
    QList<std::array<int, 4>> moves;
    bool noRecord = false; // its save and print buttons are disabled
};

// The member-invitation dialog's setup: the two players, mode 0 (into this room), hall and kind.
struct InviteTeachSetup
{
    QString whiteId, blackId;
    int mode = 0;
    int hall = 0;
    int roomKind = 0;
};
