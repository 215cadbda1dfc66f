#pragma once

#include "net/FrameWriter.h"

#include <QString>
#include <QStringList>

// Builders of the game-record library and of user information, rankings,
// macros and betting lists. Most are requests whose reply goes back to the
// window given as the route.

// from is -1 for the first page.
void SendGiboListRequest(WindowHandle giboWindow, int from);
// The second value is written only when it is not empty, the third only when
// the second and the third are both not empty.
void SendGiboSearch(WindowHandle askingWindow, int from, int count, const QString& criterion,
                    const QString& value1, const QString& value2 = QString(),
                    const QString& value3 = QString());
void SendGiboRequest(WindowHandle askingWindow, int recordNumber);
// result 1 black wins, 2 white wins, 3 no result.
void SendGiboRejudge(int recordNumber, int result);
void SendGiboRestore(int recordNumber);

void SendUserInfoRequest(RouteValue route, const QString& userId, int mode);
void SendUserProfileRequest(RouteValue route, const QString& userId);
// The member's own information: the information window sends every field
// and the kind "4", the password dialog only the id and the password.
struct MemberInfoUpdate
{
    QString id;
    QString name;
    QString password;
    QString telephone;
    QString postCode;
    QString address;
    QString mail;
    QString kind;
};
void SendMemberInfoUpdate(const MemberInfoUpdate& update);
// Route 0 for the member's own avatar.
void SendAvatarRequest(RouteValue route, const QString& userId);
void SendAvatarChange(const QString& memberId, int avatarCode);
void SendRankListRequest(WindowHandle rankWindow, const QString& lastId, int grade);
// Twelve texts: missing ones go as empty fields, any beyond the twelfth are left out.
void SendGreetingMacros(const QString& memberId, const QStringList& texts);
void SendGreetingMacrosRequest(const QString& memberId);
void SendPointRankListRequest(WindowHandle rankWindow, const QString& lastId, qint64 low,
                              qint64 high);
void SendBettingStatusRequest(WindowHandle bettingWindow, const QString& blackId,
                              const QString& whiteId, const QString& bettingKey);
void SendRecordReset();
// Twelve texts, as the greeting macros.
void SendChatMacros(const QString& memberId, const QStringList& texts);
void SendChatMacrosRequest(const QString& memberId);
// side 1 black's bettors, 2 white's.
void SendBettorListRequest(WindowHandle bettingWindow, const QString& bettingKey, int side);
