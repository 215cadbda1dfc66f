/*
 * Keeps settings in two kinds of ini file: the installation's User.ini for login, chat colour,
 * notice and window places, and one file per member id for options, macros and memos. No function
 * holds state between calls; each opens its own IniFile, and the writers end with an explicit
 * save(), which a new writer needs too because saving on destruction is switched off. The member's
 * file is chosen by UserId, so that must be set in the record before anything is loaded. Passwords
 * go through the SecretStore passed in, and the result comes back through a callback.
 */
#include "session/MemberSettings.h"

#include "Catalogue.h"
#include "IniFile.h"
#include "Sites.h"
#include "session/DeploySettings.h"
#include "session/SecretStore.h"
#include "session/TMyInfo.h"
#include "system/DataFolder.h"

#include <utility>

namespace MemberSettings {

namespace {

const QString User = QStringLiteral("USER");

// Decides whether LoadUserOptions forces the contact options off.
bool isEngineEdition(int site)
{
    return site == 12 || site == 16;
}

} // namespace

QString UserIniPath(const QString& programDir)
{
    return DataFolder::FilePath(programDir, QStringLiteral("User.ini"));
}

QString MemberFilePath(const QString& programDir, const QString& userId)
{
    // The id becomes part of a path, so a separator or ".." could lead out of the data folder. The
    // test covers the whole id: "a..b" is refused as well.
    if (userId.isEmpty() || userId.contains(QLatin1Char('/')) ||
        userId.contains(QLatin1Char('\\')) || userId.contains(QStringLiteral("..")))
        return {};
    // Codes 0 to 31 and 127 are refused; a space, code 32, passes.
    for (const QChar c : userId) {
        if (c.unicode() < 32 || c.unicode() == 127)
            return {};
    }
    return DataFolder::FilePath(programDir, userId + QStringLiteral(".ini"));
}

// One bit for each of three options: invitations 1, chats 2, memo alerts 4. With invitations and
// memo alerts on and chats off the result is 1 + 0 + 4 = 5. Voice and calls have no bit.
int OptionBitsOf(const TMyInfo& info)
{
    return (info.AcceptInvite ? 1 : 0) + (info.AcceptSay ? 2 : 0) + (info.MemoAlert ? 4 : 0);
}

void LoadUserOptions(const QString& programDir, TMyInfo& info)
{
    IniFile ini(MemberFilePath(programDir, info.UserId));
    ini.setSaveOnDestroy(false);
    info.AcceptInvite = ini.readBool(User, QStringLiteral("INVITE"), true);
    info.AcceptSay = ini.readBool(User, QStringLiteral("SAY"), true);
    info.MemoAlert = ini.readBool(User, QStringLiteral("MEMO"), true);
    info.AcceptVoice = ini.readBool(User, QStringLiteral("VOICE"), true);
    info.AcceptCall = ini.readBool(User, QStringLiteral("CALL"), true);
    info.CallReply = ini.readString(User, QStringLiteral("REASON"));
    // Without a stored value this is the member's own id, another reason for UserId to be set
    // first.
    info.DisUser = ini.readString(User, QStringLiteral("DISUSER"), info.UserId);
    info.WaitMemo = ini.readString(User, QStringLiteral("WAITMEMO"));
    info.AcceptGames = ini.readBool(User, QStringLiteral("WANTED"), true);
    info.AiLevel = ini.readString(User, QStringLiteral("AILEVEL"), QStringLiteral("1"));
    // Taken before the engine override below. With the keys missing the bits are 1 + 2 + 4 = 7,
    // and on an engine edition they stay 7 while the options themselves turn false.
    info.OptionBits = OptionBitsOf(info);
    // The engine accounts take no invitations, chats, memo alerts or voice;
    // the bits sent follow at the next save.
    if (isEngineEdition(CurrentSite())) {
        info.AcceptInvite = false;
        info.AcceptSay = false;
        info.MemoAlert = false;
        info.AcceptVoice = false;
    }
}

void SaveUserOptions(const QString& programDir, TMyInfo& info)
{
    const QString path = MemberFilePath(programDir, info.UserId);
    // A refused id skips only the file; the bits below are still brought up to date.
    if (!path.isEmpty()) {
        IniFile ini(path);
        ini.setSaveOnDestroy(false);
        ini.writeBool(User, QStringLiteral("INVITE"), info.AcceptInvite);
        ini.writeBool(User, QStringLiteral("SAY"), info.AcceptSay);
        ini.writeBool(User, QStringLiteral("MEMO"), info.MemoAlert);
        ini.writeBool(User, QStringLiteral("VOICE"), info.AcceptVoice);
        ini.writeBool(User, QStringLiteral("CALL"), info.AcceptCall);
        ini.writeString(User, QStringLiteral("REASON"), info.CallReply);
        ini.writeString(User, QStringLiteral("DISUSER"), info.DisUser);
        ini.writeString(User, QStringLiteral("WAITMEMO"), info.WaitMemo);
        ini.writeBool(User, QStringLiteral("WANTED"), info.AcceptGames);
        ini.save();
    }
    // After a load on an engine edition the three options are false, so this is where the bits
    // drop to 0.
    info.OptionBits = OptionBitsOf(info);
}

void LoadGameOptions(const QString& programDir, TMyInfo& info)
{
    IniFile ini(MemberFilePath(programDir, info.UserId));
    ini.setSaveOnDestroy(false);
    info.StoneSound = ini.readBool(User, QStringLiteral("CHK11"), true);
    info.CountdownSound = ini.readBool(User, QStringLiteral("CHK12"), true);
    info.CountdownOption = ini.readBool(User, QStringLiteral("CHK13"), true);
    // The one switch here that is off when its key is missing.
    info.AutoSave = ini.readBool(User, QStringLiteral("CHK21"), false);
    info.Hello = ini.readString(User, QStringLiteral("HELLO"), MessageText(1362));
    info.SilentRoom = false;
}

void SaveGameOptions(const QString& programDir, const TMyInfo& info)
{
    const QString path = MemberFilePath(programDir, info.UserId);
    // Stops before an IniFile is opened on an empty path.
    if (path.isEmpty())
        return;
    IniFile ini(path);
    ini.setSaveOnDestroy(false);
    ini.writeBool(User, QStringLiteral("CHK11"), info.StoneSound);
    ini.writeBool(User, QStringLiteral("CHK12"), info.CountdownSound);
    ini.writeBool(User, QStringLiteral("CHK13"), info.CountdownOption);
    ini.writeBool(User, QStringLiteral("CHK21"), info.AutoSave);
    ini.writeBool(User, QStringLiteral("CHK31"), info.SilentRoom);
    ini.writeString(User, QStringLiteral("HELLO"), info.Hello);
    ini.save();
}

namespace {

constexpr int SavedMacros = 10;

// Writes slots 1 to 10 of the 13, with the slot number in the key: macros[1] goes to MACRO1, and
// slot 0 is not used. Greeting and chat macros share these key names, so only the section keeps
// them apart. A null aiLevel leaves the AILEVEL key alone.
void saveMacros(const QString& programDir, const QString& userId, const QString& section,
                const std::array<QString, 13>& macros, const QString* aiLevel)
{
    const QString path = MemberFilePath(programDir, userId);
    if (path.isEmpty())
        return;
    IniFile ini(path);
    ini.setSaveOnDestroy(false);
    for (int i = 1; i <= SavedMacros; ++i)
        ini.writeString(section, QStringLiteral("MACRO%1").arg(i), macros[i]);
    if (aiLevel)
        ini.writeString(section, QStringLiteral("AILEVEL"), *aiLevel);
    ini.save();
}

} // namespace

// AILEVEL is written here and not by SaveUserOptions; it must stay in the section from which
// LoadUserOptions reads it.
void SaveGreetingMacros(const QString& programDir, const TMyInfo& info)
{
    saveMacros(programDir, info.UserId, User, info.GreetingMacros, &info.AiLevel);
}

void SaveChatMacros(const QString& programDir, const TMyInfo& info)
{
    saveMacros(programDir, info.UserId, QStringLiteral("CHAT"), info.ChatMacros, nullptr);
}

// The site name keeps the same id on two sites apart: "player1" on site "A" gives "A/player1".
// Reading, writing and removing must all build the key here, or a saved password is not found
// again.
QString SecretKey(const QString& userId)
{
    return SiteName + QLatin1Char('/') + userId;
}

LoginStart ReadLoginStart(const QString& programDir, const DeploySettings& deploy)
{
    const int site = CurrentSite();
    IniFile ini(UserIniPath(programDir));
    ini.setSaveOnDestroy(false);
    LoginStart s;
    s.PassSave = ini.readInt(User, QStringLiteral("PassSave"), 0);
    // An address stored in User.ini wins over the deployment's; site 6 differs only in the
    // fallback.
    s.Address = ini.readString(User, QStringLiteral("Address"),
                               site == 6 ? deploy.PartnerAddress : deploy.DefaultAddress);
    s.Port = ini.readString(User, QStringLiteral("Port"), QStringLiteral("9999"));
    s.Debug = ini.readBool(User, QStringLiteral("DEBUG"), false);
    s.WaitChatColor = ini.readString(QStringLiteral("CHATCOLOR"), QStringLiteral("WAITCHATCOLOR"),
                                     site >= 91 && site <= 93 ? QStringLiteral("004080")
                                                              : QStringLiteral("000000"));
    // Only the exact value 1 counts. Otherwise the id stays empty, and ReadSavedPassword answers
    // an empty id with the empty text without asking the store.
    if (s.PassSave == 1)
        s.UserId = ini.readString(User, QStringLiteral("UserID"));
    return s;
}

void ReadSavedPassword(const QString& userId, SecretStore& store, QObject* context,
                       std::function<void(const QString& password)> done)
{
    // Here done runs before the call returns, so whatever it uses must be ready beforehand.
    if (userId.isEmpty()) {
        done(QString());
        return;
    }
    store.Read(SecretKey(userId), context,
               [done](const std::optional<QString>& secret) { done(secret.value_or(QString())); });
}

void SaveLoginSettings(const QString& programDir, const QString& userId, const QString& password,
                       bool savePassword, SecretStore& store, QObject* context,
                       std::function<void(bool ok)> done)
{
    IniFile ini(UserIniPath(programDir));
    ini.setSaveOnDestroy(false);
    // Must be read before the next line overwrites it; afterwards it would equal userId and the
    // previous member's secret would stay in the store.
    const QString previousId = ini.readString(User, QStringLiteral("UserID"));
    ini.writeString(User, QStringLiteral("UserID"), userId);
    ini.writeInt(User, QStringLiteral("PassSave"), savePassword ? 1 : 0);
    // The password never goes into the file; an old stored form is dropped.
    ini.writeString(User, QStringLiteral("UserPass"), QString());
    ini.save();

    // Only one id's password is kept: going from "a" to "b" removes the secret of "a", and the
    // result of that removal is ignored.
    if (!previousId.isEmpty() && previousId != userId)
        store.Remove(SecretKey(previousId), context, [](bool) {});
    // With the box unticked there is nothing to save, so done answers true even if the removal
    // fails.
    if (!savePassword)
        store.Remove(SecretKey(userId), context, [done](bool) { done(true); });
    else
        store.Write(SecretKey(userId), password, context, std::move(done));
}

void KeepChangedPassword(const QString& programDir, TMyInfo& info, SecretStore& store,
                         QObject* context, std::function<void(bool ok)> done)
{
    if (info.PendingPassword.isEmpty()) {
        done(true);
        return;
    }
    // Emptying the pending password makes a second call answer at once instead of writing again.
    const QString password = std::exchange(info.PendingPassword, QString());
    info.Password = password;
    IniFile ini(UserIniPath(programDir));
    ini.setSaveOnDestroy(false);
    // The store is touched only when User.ini saves passwords and remembers this very id. If it
    // names another member, the new password lives in memory only and done still answers true.
    if (ini.readInt(User, QStringLiteral("PassSave"), 0) != 1 ||
        ini.readString(User, QStringLiteral("UserID")) != info.UserId) {
        done(true);
        return;
    }
    store.Write(SecretKey(info.UserId), password, context, std::move(done));
}

// ReadLoginStart reads this same key, so the colour returns with the next login start.
void SaveChatColour(const QString& programDir, const QString& colour)
{
    IniFile ini(UserIniPath(programDir));
    ini.setSaveOnDestroy(false);
    ini.writeString(QStringLiteral("CHATCOLOR"), QStringLiteral("WAITCHATCOLOR"), colour);
    ini.save();
}

bool NoticeWanted(const QString& programDir, const QDate& today)
{
    IniFile ini(UserIniPath(programDir));
    ini.setSaveOnDestroy(false);
    const QString section = QStringLiteral("GONGJI");
    QString viewChk = ini.readString(section, QStringLiteral("ViewChk"), QStringLiteral("Yes"));
    const QString date = ini.readString(section, QStringLiteral("ViewChkDate"));
    // A "No" holds only for the day it was saved: one stored yesterday is turned into "Yes" today.
    // A missing date normally differs from today too, so the notice shows.
    if (date != today.toString(QStringLiteral("yyyy-MM-dd")))
        viewChk = QStringLiteral("Yes");
    return viewChk == QLatin1String("Yes");
}

void SaveNoticeChoice(const QString& programDir, bool onceADay, const QDate& today)
{
    IniFile ini(UserIniPath(programDir));
    ini.setSaveOnDestroy(false);
    const QString section = QStringLiteral("GONGJI");
    ini.writeString(section, QStringLiteral("ViewChk"),
                    onceADay ? QStringLiteral("No") : QStringLiteral("Yes"));
    // The date format must match the one NoticeWanted compares with, or a "No" would never hold.
    ini.writeString(section, QStringLiteral("ViewChkDate"),
                    today.toString(QStringLiteral("yyyy-MM-dd")));
    ini.save();
}

int MemoListOrigin(const QString& programDir, const QString& userId)
{
    IniFile ini(MemberFilePath(programDir, userId));
    ini.setSaveOnDestroy(false);
    const QString section = QStringLiteral("MEMO");
    const int count = ini.readInt(section, QStringLiteral("NO"), 0);
    // Memos are numbered from 1 (ID1, ID2 and so on up to NO); the first operator name settles the
    // answer. Without NO the count is 0 and the result 1.
    for (int i = 1; i <= count; ++i) {
        if (IsOperatorMemoName(ini.readString(section, QStringLiteral("ID%1").arg(i))))
            return 2;
    }
    return 1;
}

// The whole name must match: "Master" is accepted, "MASTER1" is not.
bool IsOperatorMemoName(const QString& name)
{
    return name == QStringLiteral("운영자") ||
           name.compare(QLatin1String("MASTER"), Qt::CaseInsensitive) == 0;
}

WindowPlacement LoadWindowPlacement(const QString& programDir)
{
    IniFile ini(UserIniPath(programDir));
    ini.setSaveOnDestroy(false);
    const QString section = QStringLiteral("WINDOW");
    WindowPlacement p;
    p.Left = ini.readInt(section, QStringLiteral("LEFT"), 0);
    p.Top = ini.readInt(section, QStringLiteral("TOP"), 0);
    p.Width = ini.readInt(section, QStringLiteral("WIDTH"), 800);
    // The second minimum decides the result: a missing or stored 800 becomes 970, while 1200 stays
    // 1200.
    if (p.Width < 800)
        p.Width = 800;
    if (p.Width < 970)
        p.Width = 970;
    p.Height = ini.readInt(section, QStringLiteral("HEIGHT"), 630);
    // Likewise a stored 590 becomes 630 and then 710, and 650 goes straight to 710.
    if (p.Height < 600)
        p.Height = 630;
    if (p.Height < 710)
        p.Height = 710;
    p.Maxi = ini.readInt(section, QStringLiteral("MAXI"), 0);
    return p;
}

// Unlike LoadWindowPlacement this sets no minimum: a stored width of 300 comes back as 300.
WindowPlacement LoadRoomWindowPlacement(const QString& programDir, const QString& section, int left,
                                        int top)
{
    IniFile ini(UserIniPath(programDir));
    ini.setSaveOnDestroy(false);
    WindowPlacement p;
    p.Left = ini.readInt(section, QStringLiteral("LEFT"), left);
    p.Top = ini.readInt(section, QStringLiteral("TOP"), top);
    p.Width = ini.readInt(section, QStringLiteral("WIDTH"), 1024);
    p.Height = ini.readInt(section, QStringLiteral("HEIGHT"), 740);
    p.Maxi = ini.readInt(section, QStringLiteral("MAXI"), 0);
    return p;
}

void SaveWindowPlacement(const QString& programDir, int left, int top, int width, int height,
                         bool maximised)
{
    IniFile ini(UserIniPath(programDir));
    ini.setSaveOnDestroy(false);
    const QString section = QStringLiteral("WINDOW");
    ini.writeInt(section, QStringLiteral("LEFT"), left);
    ini.writeInt(section, QStringLiteral("TOP"), top);
    ini.writeInt(section, QStringLiteral("MAXI"), maximised ? 1 : 0);
    // The size of a maximised window is not kept. The 800 x 630 written instead is raised to 970 x
    // 710 by LoadWindowPlacement.
    ini.writeInt(section, QStringLiteral("WIDTH"), maximised ? 800 : width);
    ini.writeInt(section, QStringLiteral("HEIGHT"), maximised ? 630 : height);
    ini.save();
}

} // namespace MemberSettings
