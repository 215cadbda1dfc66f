/*
 * Carries out the operator's menu actions on a selected room, taking hall and kind from
 * LobbyHallInfo at the moment of each call. Keeping, releasing and changing a room are single
 * requests to the server. The two notices go out twice: as a coded line on the hall's chat channel
 * and as a readable link line in the own chat.
 */
#include "RoomOperatorItems.h"

#include "Catalogue.h"
#include "protocol/BuildersConnection.h"
#include "protocol/BuildersPlay.h"
#include "protocol/BuildersRecords.h"
#include "protocol/Protocol.h"
#include "records/ChatText.h"
#include "records/Ranks.h"
#include "services/HallChat.h"
#include "services/LobbyHallInfo.h"
#include "services/Services.h"

namespace {

constexpr int RoomNumberText = 2013;
constexpr int GroupBText = 1901;
constexpr int GroupAText = 1900;
constexpr int LeagueFirstText = 2051;
constexpr int LeagueSecondText = 2052;
constexpr int StreakLineText2 = 246;
constexpr int LeagueLineText2 = 335;
constexpr int BettingLineText2 = 351;

int Hall()
{
    return Services::Get<LobbyHallInfo>().CurrentHall();
}

int Kind()
{
    return Services::Get<LobbyHallInfo>().CurrentHallKind();
}

// Every lobby of the hall shows a notice sent to the hall's channel.
void SendHallNotice(const QString& notice)
{
    using namespace Protocol::ChatChannel;
    const int hall = Hall();
    // A hall outside the channel range sends nothing, yet the callers still add their line to the
    // own chat.
    if (hall >= FirstChannelHall && hall <= LastChannelHall)
        SendChannelChat(hall + ChannelOffset, notice);
}

void AddRoomLink(int room, const QString& line)
{
    Services::Get<HallChat>().AddChatLine(FormatChatHtml(ChatLink, QString::number(room), line));
}

// Maps a room class to the kind sent in the streak notice. An empty result marks a class that has
// no such notice, and StreakNotice stops on it.
QString StreakKind(QChar roomClass)
{
    switch (roomClass.unicode()) {
    case '6':
        return QStringLiteral("1");
    case '8':
        return QStringLiteral("2");
    case 'b':
        return QStringLiteral("b");
    case 'c':
        return QStringLiteral("c");
    default:
        return {};
    }
}

QString Joined(const QStringList& values)
{
    return values.join(QLatin1Char(','));
}

} // namespace

namespace RoomOperatorItems {

void KeepRoom(const SelectedRoom& row)
{
    SendKeepRoom(Kind(), Hall(), row.room);
}

void ReleaseRoom(const SelectedRoom& row)
{
    SendReleaseRoom(Kind(), Hall(), row.room);
}

void PlayerInformation(const QString& id)
{
    SendUserInfoRequest(NoRoute, id, 1);
    SendUserProfileRequest(NoRoute, id);
}

void StreakNotice(const SelectedRoom& row)
{
    const QString kind = StreakKind(row.typeChar(3));
    if (kind.isEmpty())
        return;
    const QString room = QString::number(row.room);
    // Room 12 of class '6' with the players A and B goes out as "-_+3,12,A,B,1".
    SendHallNotice(QStringLiteral("-_+3,") + Joined({room, row.whiteName, row.blackName, kind}));
    // Kinds "1" and "2" are the streak games and take the group B and group A texts; "b" and "c"
    // are the league games and take the first and second league texts. The same flag picks the
    // line's wording below.
    const bool streak = kind == QLatin1String("1") || kind == QLatin1String("2");
    const QString group =
        streak ? MessageText(kind == QLatin1String("1") ? GroupBText : GroupAText)
               : MessageText(kind == QLatin1String("b") ? LeagueFirstText : LeagueSecondText);
    AddRoomLink(row.room, MessageText2(streak ? StreakLineText2 : LeagueLineText2,
                                       {MessageText(RoomNumberText, {room}), row.whiteName,
                                        row.blackName, group}));
}

void BettingNotice(const SelectedRoom& row)
{
    if (row.typeChar(3) != QLatin1Char('7'))
        return;
    const QString room = QString::number(row.room);
    // The hall gets the grades as plain numbers, after both names; the own line below shows them
    // through GetGradeText, in brackets behind each name.
    SendHallNotice(QStringLiteral("-_+5,") +
                   Joined({room, row.whiteName, row.blackName, QString::number(row.whiteGrade),
                           QString::number(row.blackGrade)}));
    AddRoomLink(row.room, MessageText2(BettingLineText2,
                                       {room,
                                        row.whiteName + QLatin1Char('(') +
                                            GetGradeText(row.whiteGrade) + QLatin1Char(')'),
                                        row.blackName + QLatin1Char('(') +
                                            GetGradeText(row.blackGrade) + QLatin1Char(')')}));
}

// Rewrites single positions of the code and copies the others. BettingOn turns "ab1cd1" into
// "ab7cd2" and BettingOff turns that back into "ab1cd1"; whatever follows the sixth character is
// dropped. JumpOn turns "ab1cd1" into "ab1c21" and keeps the whole tail. The betting changes copy
// the jump digit, the fifth character, so the two settings don't disturb each other.
QString ChangedTypeCode(const QString& code, CodeChange change)
{
    switch (change) {
    case CodeChange::BettingOn:
        return code.left(2) + QLatin1Char('7') + code.mid(3, 2) + QLatin1Char('2');
    case CodeChange::BettingOff:
        return code.left(2) + QLatin1Char('1') + code.mid(3, 2) + QLatin1Char('1');
    case CodeChange::JumpOn:
        return code.left(4) + QLatin1Char('2') + code.mid(5);
    case CodeChange::JumpOff:
        return code.left(4) + QLatin1Char('1') + code.mid(5);
    }
    // Reached only for a value outside the enum; the code then stays as it was.
    return code;
}

void ChangeRoomCode(const SelectedRoom& row, CodeChange change)
{
    // Only the type code carries a value here; the two strings before it are sent empty.
    SendRoomChange(Kind(), Hall(), row.room, QString(), QString(),
                   ChangedTypeCode(row.typeCode, change));
}

} // namespace RoomOperatorItems
