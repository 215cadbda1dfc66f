#pragma once

#include <QString>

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
