/*
 * Carries out what a member does to another member from the lobby: asking for a game, adding a
 * friend or a blacklist entry, inviting, chatting and looking at records. A game request starts at
 * a list row in RequestFromRow, which settles the row's own cases, then passes the checks of
 * RequestGame, where the first failing check ends it and the last steps send it and open the
 * waiting window. Refusals are decided locally from the shared ClientState and the LobbyEdition,
 * before anything is sent. The other actions test their own conditions, then hand over to a
 * dialog, a message builder or a service.
 */
#include "MemberRequests.h"

#include "Availability.h"
#include "Catalogue.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/VoiceChat.h"
#include "protocol/Builders.h"
#include "records/MenuInfo.h"
#include "records/RoomTable.h"
#include "services/DialogService.h"
#include "services/FriendLists.h"
#include "services/MatchWindows.h"
#include "services/MemberActions.h"
#include "services/MemberDialogs.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "system/SystemHelpers.h"
#include "windows/MainMenuCommands.h"

namespace MemberRequests {

namespace {

constexpr int RecordsOfMasterText2 = 16;
constexpr int FriendLimitText2 = 46;
constexpr int InviteSelfText2 = 47;
constexpr int InviteMasterText2 = 48;
constexpr int InviteNoRoomText2 = 49;
constexpr int ChallengeSelfText2 = 50;
constexpr int LectureHallText2 = 51;
constexpr int PlayingElsewhereText2 = 53;
constexpr int MasterText2 = 55;
constexpr int TeacherLessonText2 = 56;
constexpr int ProLessonText2 = 57;
constexpr int NoMatchRightText2 = 114;
constexpr int UnderPreparationText2 = 127;
constexpr int StreakOnlyText2 = 266;
constexpr int FreeLessonText2 = 273;
constexpr int FreeMemberText2 = 330;
constexpr int FriendCaptionText = 1151;
constexpr int BlackListCaptionText = 1154;
constexpr int DisconnectTexts = 1416;
// Compared with the member's own MemberType as well as with a target's class, so both must keep
// the same numbering.
constexpr int FreeMemberClass = 3;
constexpr int OperatorClass = 1;
constexpr int FriendLimit = 10;

void Refuse(int text2)
{
    DispatchHelpers::Notice(MessageText2(text2), 3);
}

bool IsJapaneseFreeMember(const QString& country, int memberClass)
{
    // The country arrives as a name, not as a code, so it is compared with the name that "jp"
    // gives. Class 3 from another country passes.
    return memberClass == FreeMemberClass && country == GetCountryName(QStringLiteral("jp"));
}

} // namespace

const QList<PairRefusal>& ClassPairRefusals()
{
    // Pairs are directed, the asking member first: 4 asking 6 is refused, while 6 asking 4 is not
    // listed and goes on. 4 asking 5 and 5 asking 4 are both refused, but with different texts.
    // The list is static, so the returned reference stays valid.
    static const QList<PairRefusal> pairs{
        {3, 4, PairReaction::MembersOnlyGame}, {3, 5, PairReaction::TeacherLesson},
        {4, 5, PairReaction::TeacherLesson},   {4, 6, PairReaction::TeacherLesson},
        {5, 4, PairReaction::ProLesson},       {5, 5, PairReaction::TeacherLesson},
        {5, 6, PairReaction::TeacherLesson},   {5, 3, PairReaction::FreeLesson},
        {6, 5, PairReaction::TeacherLesson},
    };
    return pairs;
}

PairReaction ClassPairReaction(int member, int target)
{
    // The first match wins, so a pair listed twice would keep its earlier reaction.
    for (const PairRefusal& pair : ClassPairRefusals())
        if (pair.member == member && pair.target == target)
            return pair.reaction;
    return PairReaction::None;
}

bool RefusesRequests(int icon)
{
    // The range includes both ends, 53 and 60. Icons 13 and 30 are streak icons as well, so the
    // order of the tests in RequestFromRow decides what happens to them.
    return icon == 9 || icon == 11 || icon == 13 || icon == 30 || icon == 41 ||
           (icon >= 53 && icon <= 60) || icon == 66 || icon == 70;
}

bool IsStreakIcon(int icon)
{
    return icon == 12 || icon == 13 || icon == 29 || icon == 30;
}

bool OwnStreakLetter(const TMyInfo& me)
{
    // The first character alone counts; an empty class gives false.
    return me.MemberClass.startsWith(QLatin1Char('1')) ||
           me.MemberClass.startsWith(QLatin1Char('2'));
}

RowOutcome RequestFromRow(ClientState& state, const MemberRow& row, const RequestPlace& place,
                          const LobbyEdition& edition)
{
    // Nothing tells the caller that no message was shown and no request was sent.
    if (row.id.isEmpty())
        return RowOutcome::Nothing;
    if (!state.RoomInfo.IsFreeToPlay()) {
        Refuse(PlayingElsewhereText2);
        return RowOutcome::Handled;
    }
    // This has to stay ahead of the RefusesRequests test. With icon 13 a member of class "1" is
    // asked about the streak run, while a member without a streak letter falls through to the next
    // test and gets Nothing.
    if (edition.streakQuestion && OwnStreakLetter(state.MyInfo) && IsStreakIcon(row.icon)) {
        const bool yes = ShowMessageDialog(MessageBox::KindSelection, MessageText2(StreakOnlyText2),
                                           MessageBox::ButtonsYesNo);
        return yes ? RowOutcome::StreakRun : RowOutcome::Handled;
    }
    if (RefusesRequests(row.icon))
        return RowOutcome::Nothing;
    // The result is dropped: Handled covers a sent request, a refused one and one stopped silently
    // by a running automatic match.
    RequestGame(state, row.id, row.country, row.memberClass, place, edition);
    return RowOutcome::Handled;
}

bool RequestGame(ClientState& state, const QString& targetId, const QString& country,
                 int targetClass, const RequestPlace& place, const LobbyEdition& edition)
{
    if (edition.premierMembership && state.MyInfo.MemberType == FreeMemberClass) {
        ShowMembersOnlyNotice();
        return false;
    }
    if (IsJapaneseFreeMember(country, targetClass)) {
        Refuse(FreeMemberText2);
        return false;
    }
    // While an automatic match runs, one permit lets one request through. It is taken back here,
    // ahead of the remaining checks, so a request refused further down has used it up too; the two
    // membership checks above leave it in place.
    if (state.AutoMatchRunning) {
        if (!state.AutoRequestPermit)
            return false;
        state.AutoRequestPermit = false;
    }
    if (place.hall == LectureHall) {
        Refuse(LectureHallText2);
        return false;
    }
    if (targetId == state.MyInfo.UserId) {
        Refuse(ChallengeSelfText2);
        return false;
    }
    if (targetClass == OperatorClass) {
        Refuse(MasterText2);
        return false;
    }
    // The exempt hall skips the pair table, but the operator test above still holds there.
    if (place.hall != PairExemptHall) {
        switch (ClassPairReaction(state.MyInfo.MemberType, targetClass)) {
        case PairReaction::None:
            break;
        case PairReaction::MembersOnlyGame:
            Dispatcher::ShowMembersOnlyGameNotice();
            return false;
        case PairReaction::TeacherLesson:
            Refuse(TeacherLessonText2);
            return false;
        case PairReaction::ProLesson:
            Refuse(ProLessonText2);
            return false;
        case PairReaction::FreeLesson:
            Refuse(FreeLessonText2);
            return false;
        }
    }
    // The second character of the hall's status decides, and "0" refuses. A status shorter than
    // two characters gives an empty string here, so the request goes on.
    if (state.MenuInfo.HallStatusOf(place.hall).mid(1, 1) == QLatin1String("0")) {
        Refuse(NoMatchRightText2);
        return false;
    }
    ::MarkAvailable(state.ProgramDir, state.MyInfo);
    // Any number below 1 is sent as -1, so the request carries either a room number or that single
    // value for no room.
    const int room = state.RoomInfo.GetIdleSeatedRoomNumber();
    SendMatchRequest(place.hallKind, place.hall, targetId, room >= 1 ? room : -1);
    // A request from the lobby: the window withdraws it by itself.
    Services::Get<MatchWindows>().ShowMatchWaiting(place.hall, place.hallKind, targetId, -3);
    return true;
}

void ShowUserInfo(const QString& id)
{
    SendUserInfoRequest(0, id, 1);
    SendUserProfileRequest(0, id);
}

void OpenOneToOneChat(ClientState& state, const QString& displayName)
{
    Dispatcher::HandleUserMessage(state, displayName, QString(), QStringLiteral("1 "), QString(),
                                  true);
}

void WriteMemo(const ClientState& state, const QString& displayName)
{
    Dispatcher::WriteMemo(state, displayName);
}

void AddFriend(const TMyInfo& me, const QString& id)
{
    // The limit binds class 3 alone: with 9 friends the dialog still opens, with 10 the request is
    // refused.
    if (me.MemberType == FreeMemberClass &&
        Services::Get<FriendLists>().FriendCount() >= FriendLimit) {
        Refuse(FriendLimitText2);
        return;
    }
    // The id sent is the one the dialog returns; the argument is merely handed to the dialog.
    // Without an entry nothing is sent.
    if (const auto entry = Services::Get<MemberDialogs>().AskMemberEntry(
            false, MessageText(FriendCaptionText), id))
        SendAddFriend(entry->id, entry->alarm ? 1 : 0, entry->memo);
}

void AddToBlackList(const TMyInfo& me, const QString& id, const LobbyEdition& edition)
{
    // The edition is tested first, so where it has no blacklist a free member too gets the
    // under-preparation text, not the members-only notice.
    if (!edition.blackList) {
        Refuse(UnderPreparationText2);
        return;
    }
    if (me.MemberType == FreeMemberClass) {
        ShowMembersOnlyNotice();
        return;
    }
    if (const auto entry = Services::Get<MemberDialogs>().AskMemberEntry(
            true, MessageText(BlackListCaptionText), id))
        SendAddBlackList(entry->id, entry->alarm ? 1 : 0, entry->memo);
}

void InviteUser(const ClientState& state, const QString& id, const QString& gradeText,
                const QString& roomTypeCode)
{
    if (id == state.MyInfo.UserId) {
        Refuse(InviteSelfText2);
        return;
    }
    // A grade text that is empty or all blanks is what marks a master here, since the member's
    // class is not passed in.
    if (gradeText.trimmed().isEmpty()) {
        Refuse(InviteMasterText2);
        return;
    }
    // This test must come before slot 1 of the room arrays is read below; hall, room number and
    // password all have to come from that same slot.
    if (state.RoomInfo.Count <= 0) {
        Refuse(InviteNoRoomText2);
        return;
    }
    const int hall = state.RoomInfo.Channel[1];
    const auto choice =
        Services::Get<MemberDialogs>().AskInvitationToSend(state.MenuInfo.HallKindOf(hall), id);
    if (choice)
        DispatchHelpers::Invite(state, hall, state.RoomInfo.RoomNo[1], state.RoomInfo.Password[1],
                                choice->inviteeId, choice->message, roomTypeCode);
}

void ShowRecords(const MemberRow& row)
{
    if (row.memberClass == OperatorClass) {
        Refuse(RecordsOfMasterText2);
        return;
    }
    Services::Get<MemberActions>().ShowUserRecords(row.id);
}

void TransferPoints(const MemberRow& row)
{
    Services::Get<MemberActions>().TransferPoints(row.displayName, row.country, row.memberClass);
}

void ConnectVoice(ClientState& state, const QString& id, const QString& displayName)
{
    VoiceChat::ConnectVoice(state, id, displayName);
}

void DisconnectVoice(ClientState& state)
{
    VoiceChat::DisconnectVoice(state, DisconnectTexts);
}

} // namespace MemberRequests
