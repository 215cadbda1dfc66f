/*
 * Builds the bodies of the game-record and user-information messages and hands them to the main
 * frame writer. The public functions choose the minor, the field order and the route, and two
 * file-local helpers add the major, Gibo or UserInfo. Nothing is kept between calls and nothing is
 * returned, so a caller learns of a reply only through the route it gave. Fields carry no names:
 * their position alone tells them apart, so reordering the arguments of a Join changes the
 * message.
 */
#include "protocol/BuildersRecords.h"

#include "protocol/Protocol.h"

using namespace Protocol;
using BodyText::FreeText;
using BodyText::Join;

namespace {

// The path defaults to the main window; rejudge and restore pass Transport instead.
void SendGibo(RouteValue route, qint32 minor, const QString& body,
              FrameWriter::Path path = FrameWriter::Path::MainWindow)
{
    MainFrameWriter().Send(route, Major::Gibo, minor, body, path);
}

void SendUser(RouteValue route, qint32 minor, const QString& body)
{
    MainFrameWriter().Send(route, Major::UserInfo, minor, body);
}

// The member id and always twelve texts, so the server reads thirteen fields
// whatever the editor handed over.
constexpr int kMacroTexts = 12;

// QStringList::value gives an empty string past the end of the list, so a short list needs no
// check: three texts yield the id, three given fields and nine empty ones.
QString MacroBody(const QString& memberId, const QStringList& texts)
{
    QStringList fields{memberId};
    for (int i = 0; i < kMacroTexts; ++i)
        fields << FreeText(texts.value(i));
    return BodyText::JoinList(fields);
}

} // namespace

void SendGiboListRequest(WindowHandle giboWindow, int from)
{
    SendGibo(giboWindow, Gibo::List, Join(from, PageSize));
}

// A search has four, five or six fields. The test of value3 sits inside that of value2 because,
// written alone, it would land in fifth place and be taken for the second value. value1 is written
// even when empty.
void SendGiboSearch(WindowHandle askingWindow, int from, int count, const QString& criterion,
                    const QString& value1, const QString& value2, const QString& value3)
{
    QStringList fields{QString::number(from), QString::number(count), criterion, FreeText(value1)};
    if (!value2.isEmpty()) {
        fields << FreeText(value2);
        if (!value3.isEmpty())
            fields << FreeText(value3);
    }
    SendGibo(askingWindow, Gibo::Search, BodyText::JoinList(fields));
}

void SendGiboRequest(WindowHandle askingWindow, int recordNumber)
{
    SendGibo(askingWindow, Gibo::Request, Join(recordNumber));
}

void SendGiboRejudge(int recordNumber, int result)
{
    SendGibo(NoRoute, Gibo::Rejudge, Join(recordNumber, result), FrameWriter::Path::Transport);
}

void SendGiboRestore(int recordNumber)
{
    SendGibo(NoRoute, Gibo::Restore, Join(recordNumber), FrameWriter::Path::Transport);
}

void SendUserInfoRequest(RouteValue route, const QString& userId, int mode)
{
    SendUser(route, UserInfo::Info, Join(userId, mode));
}

void SendUserProfileRequest(RouteValue route, const QString& userId)
{
    SendUser(route, UserInfo::Profile, Join(userId));
}

// The constant empty text holds the eighth place so that kind stays ninth. Members the caller
// leaves unset are still passed as empty texts, which keeps the later fields from moving up.
void SendMemberInfoUpdate(const MemberInfoUpdate& u)
{
    SendUser(NoRoute, UserInfo::MemberUpdate,
             Join(u.id, FreeText(u.name), FreeText(u.password), FreeText(u.telephone),
                  FreeText(u.postCode), FreeText(u.address), FreeText(u.mail), QString(), u.kind));
}

void SendAvatarRequest(RouteValue route, const QString& userId)
{
    SendUser(route, UserInfo::Avatar, Join(userId));
}

void SendAvatarChange(const QString& memberId, int avatarCode)
{
    SendUser(NoRoute, UserInfo::AvatarChange, Join(memberId, avatarCode));
}

// The page size goes between the two arguments: grade 3 gives lastId, 50, 3.
void SendRankListRequest(WindowHandle rankWindow, const QString& lastId, int grade)
{
    SendUser(rankWindow, UserInfo::RankList, Join(lastId, PageSize, grade));
}

void SendGreetingMacros(const QString& memberId, const QStringList& texts)
{
    SendUser(NoRoute, UserInfo::GreetingMacros, MacroBody(memberId, texts));
}

void SendGreetingMacrosRequest(const QString& memberId)
{
    SendUser(NoRoute, UserInfo::GreetingMacrosRequest, Join(memberId));
}

void SendPointRankListRequest(WindowHandle rankWindow, const QString& lastId, qint64 low,
                              qint64 high)
{
    SendUser(rankWindow, UserInfo::PointRankList, Join(lastId, PageSize, low, high));
}

void SendBettingStatusRequest(WindowHandle bettingWindow, const QString& blackId,
                              const QString& whiteId, const QString& bettingKey)
{
    SendUser(bettingWindow, UserInfo::BettingStatus, Join(blackId, whiteId, bettingKey));
}

// The body is empty, so the message itself names no member.
void SendRecordReset()
{
    SendUser(NoRoute, UserInfo::RecordReset, QString());
}

void SendChatMacros(const QString& memberId, const QStringList& texts)
{
    SendUser(NoRoute, UserInfo::ChatMacros, MacroBody(memberId, texts));
}

void SendChatMacrosRequest(const QString& memberId)
{
    SendUser(NoRoute, UserInfo::ChatMacrosRequest, Join(memberId));
}

void SendBettorListRequest(WindowHandle bettingWindow, const QString& bettingKey, int side)
{
    SendUser(bettingWindow, UserInfo::BettorList, Join(bettingKey, side));
}
