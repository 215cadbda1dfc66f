#pragma once

#include "model/LobbyEdition.h"

#include <QList>
#include <QString>

struct ClientState;
struct TMyInfo;

// A member of the user list as the member requests read him.
struct MemberRow
{
    QString id;
    QString displayName;
    QString gradeText;
    QString country; // the country's name
    int memberClass = 0;
    int gradeCode = 0;
    int icon = -1;
};

// The lobby's hall in which a request is made.
struct RequestPlace
{
    int hall = 0;
    int hallKind = 0;
};

// The actions of the lobby on other members: game requests with their local
// refusals, friends, blacklist, invitations and voice chat.
namespace MemberRequests {

// How a pair of member classes is refused before a game request is sent.
enum class PairReaction
{
    None,
    MembersOnlyGame, // the members-only game notice
    TeacherLesson,   // text2 56
    ProLesson,       // text2 57
    FreeLesson,      // text2 273
};
struct PairRefusal
{
    int member = 0;
    int target = 0;
    PairReaction reaction = PairReaction::None;
};
// Every refused pair; a pair not listed goes on.
const QList<PairRefusal>& ClassPairRefusals();
PairReaction ClassPairReaction(int member, int target);
// The hall in which no pair is refused.
inline constexpr int PairExemptHall = 3;
// The lecture hall, where nobody plays.
inline constexpr int LectureHall = 35;

// Icons of members who do not accept game requests.
bool RefusesRequests(int icon);
// Icons of winning-streak players.
bool IsStreakIcon(int icon);
// The member's own class letter marks a winning-streak player.
bool OwnStreakLetter(const TMyInfo& me);

// What a request from a row of the list led to.
enum class RowOutcome
{
    Nothing,
    StreakRun, // the member chose the random streak run instead
    Handled,   // the request was sent, or refused with a message
};
// A double click or the "Match" item on a row.
RowOutcome RequestFromRow(ClientState& state, const MemberRow& row, const RequestPlace& place,
                          const LobbyEdition& edition);

// The game request; true when it was sent. A run's own request consumes the
// run's permit; while a run is on, other requests send nothing. The rooms
// outside the lobby ask with the running edition.
bool RequestGame(ClientState& state, const QString& targetId, const QString& country,
                 int targetClass, const RequestPlace& place,
                 const LobbyEdition& edition = LobbyEdition::Current());

void ShowUserInfo(const QString& id);
void OpenOneToOneChat(ClientState& state, const QString& displayName);
void WriteMemo(const ClientState& state, const QString& displayName);
void AddFriend(const TMyInfo& me, const QString& id);
void AddToBlackList(const TMyInfo& me, const QString& id, const LobbyEdition& edition);
void InviteUser(const ClientState& state, const QString& id, const QString& gradeText,
                const QString& roomTypeCode);
void ShowRecords(const MemberRow& row);
void TransferPoints(const MemberRow& row);
void ConnectVoice(ClientState& state, const QString& id, const QString& displayName);
void DisconnectVoice(ClientState& state);

} // namespace MemberRequests
