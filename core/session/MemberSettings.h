#pragma once

#include <QDate>
#include <QString>
#include <functional>

class QObject;
class SecretStore;
struct DeploySettings;
struct TMyInfo;

// User.ini of the installation and the member's own settings file, read and
// written into TMyInfo. Each routine opens its file, reads or writes and
// closes it; missing files and keys give the defaults. The files are in the
// data folder of the program folder given (DataFolder::Path).
namespace MemberSettings {

QString UserIniPath(const QString& programDir);
// id + ".ini" in the data folder; empty for an id that is no plain file name
// ('/', '\\', "..", control characters), which then keeps the defaults
// and saves nothing.
QString MemberFilePath(const QString& programDir, const QString& userId);

// INVITE, SAY, MEMO, VOICE, CALL, REASON, DISUSER, WAITMEMO, WANTED and
// AILEVEL into the record; OptionBits from the values read.
void LoadUserOptions(const QString& programDir, TMyInfo& info);
// The same keys back but AILEVEL; OptionBits recomputed from the record.
void SaveUserOptions(const QString& programDir, TMyInfo& info);
void LoadGameOptions(const QString& programDir, TMyInfo& info);
void SaveGameOptions(const QString& programDir, const TMyInfo& info);

int OptionBitsOf(const TMyInfo& info);

// Greeting macros 1 to 10 and AILEVEL into [USER], chat macros 1 to 10 into
// [CHAT] of the member's file; macros 11 and 12 stay in memory only.
void SaveGreetingMacros(const QString& programDir, const TMyInfo& info);
void SaveChatMacros(const QString& programDir, const TMyInfo& info);

// What the login reads from User.ini before it connects.
struct LoginStart
{
    int PassSave = 0;
    QString Address;
    QString Port;
    bool Debug = false;
    QString WaitChatColor;
    QString UserId; // only with PassSave 1
};
LoginStart ReadLoginStart(const QString& programDir, const DeploySettings& deploy);
// The password saved for this id, from the store; the empty text when there
// is none or no store answers. Answers later, unless the id is empty.
void ReadSavedPassword(const QString& userId, SecretStore& store, QObject* context,
                       std::function<void(const QString& password)> done);

// The login panel's choices. With the save box ticked the password goes to
// the secret store and User.ini's UserPass stays empty; done answers false
// when the box was ticked and no store took the password. The file is
// written at once, the store answers later.
void SaveLoginSettings(const QString& programDir, const QString& userId, const QString& password,
                       bool savePassword, SecretStore& store, QObject* context,
                       std::function<void(bool ok)> done);
QString SecretKey(const QString& userId);
// After the server confirmed a password change: the pending password becomes
// the one the reconnection uses at once and, when the member saves his
// password for this id, the saved one; done answers false when a save was
// due and the store refused, and answers at once when none was due.
void KeepChangedPassword(const QString& programDir, TMyInfo& info, SecretStore& store,
                         QObject* context, std::function<void(bool ok)> done);
// User.ini [CHATCOLOR] WAITCHATCOLOR.
void SaveChatColour(const QString& programDir, const QString& colour);

// True unless the member switched the notice page off today.
bool NoticeWanted(const QString& programDir, const QDate& today);
// The notice window's OK: shown again on every login, or only once on the
// day given.
void SaveNoticeChoice(const QString& programDir, bool onceADay, const QDate& today);

// 2 when a kept memo is from the operator, else 1.
int MemoListOrigin(const QString& programDir, const QString& userId);
// A memo's name that is the operator's: "운영자", or "MASTER" in any case.
bool IsOperatorMemoName(const QString& name);

struct WindowPlacement
{
    int Left = 0;
    int Top = 0;
    int Width = 800;
    int Height = 630;
    int Maxi = 0; // 1 maximised, 0 normal, other values leave the state
};
WindowPlacement LoadWindowPlacement(const QString& programDir);
void SaveWindowPlacement(const QString& programDir, int left, int top, int width, int height,
                         bool maximised);
// A room window's place from User.ini's section ("ROOMWINDOW", "CHATWINDOW"):
// the given left and top, 1024 x 740 and MAXI 0 where a key is missing.
WindowPlacement LoadRoomWindowPlacement(const QString& programDir, const QString& section, int left,
                                        int top);

} // namespace MemberSettings
