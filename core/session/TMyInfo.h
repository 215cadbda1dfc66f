#pragma once

#include <QString>
#include <array>

// The logged-in member: the login's id and password, the fields of the login
// reply and the member's choices. Each login overwrites what it reads;
// nothing clears the record between logins.
struct TMyInfo
{
    QString UserId;
    QString NickName;
    QString Password;
    qint32 GradeCode = 0;
    qint32 MemberType = 0; // 3 restricted account, 8 chat-ban operator
    qint32 ChatValue = 0;
    qint32 ChatGroup = 0;
    qint32 ClubNo = 0;
    QString LoginField7;
    QString DisplayKey;
    QString MemberClass;
    QString LoginField10;
    QString LoginField11;
    bool AcceptInvite = false;
    bool AcceptSay = false;
    bool MemoAlert = false;
    qint32 OptionBits = 0; // AcceptInvite 1 + AcceptSay 2 + MemoAlert 4
    QString DisUser;
    QString WaitMemo;
    bool AcceptGames = false;
    QString AvatarText;
    QString AvatarText2;
    bool StoneSound = false;
    bool CountdownSound = false;
    bool CountdownOption = false;
    bool AutoSave = false;
    bool SilentRoom = false;
    QString Hello;
    std::array<QString, 13> GreetingMacros; // used from 1 to 12
    std::array<QString, 13> ChatMacros;     // used from 1 to 12
    bool DebugMode = false;
    bool AcceptVoice = false;
    bool AcceptCall = false;
    QString CallReply;
    QString AiLevel;
    QString WaitChatColor; // six hex digits, blue-green-red
    // A password sent for a change, kept until the server confirms it.
    QString PendingPassword;
};
