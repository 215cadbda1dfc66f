#pragma once

#include "model/RoomRecord.h"
#include "records/GameRecordText.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct RoomEdition;
struct TryOutBoardSetup;

// The plain rules behind the room menu's tools: reload, the operator call and
// judgment, the invitation and the record the preferences dialog saves.
namespace RoomTools {

// The handicap stones a reload places again: the first Handicap entries of
// the move record, never more than it holds.
QList<RoomStone> ReloadStones(const TMoveList& moves, int handicap);

// A reload while the game is played: the record keeps only its handicap
// stones, which it gives back to be placed again, until the move list
// arrives anew; nothing otherwise.
std::optional<QList<RoomStone>> Reload(RoomRecord& room);

// The move record handed to a try-out board: its handicap count and each
// entry up to the record's capacity.
void FillTryOutMoves(TryOutBoardSetup& setup, const TMoveList& moves);

// Why the try-out board is refused to a player, as a text2 number; 0 when
// it is not. tv is the TV edition, leagueHall the league's hall.
int TryOutRefusal(int site, bool tv, bool player, const TCurRoomInfo& info, int leagueHall);

// The blacklist from the room: offered, or not on the editions that lack
// it, or for members only.
enum class BlackListOffer
{
    Offered,
    NotOffered,
    MembersOnly,
};
BlackListOffer BlackListFor(const RoomEdition& edition, int memberType);
BlackListOffer BlackListFor(int site, int memberType);

// What the help button does: a restricted member is told it is for
// members, the operators judge the game, a player calls an operator and
// anybody else is told only players may.
enum class HelpAction
{
    MembersOnly,
    Judgment,
    OperatorCall,
    OnlyPlayers,
};
HelpAction HelpFor(int site, int memberType, const QString& ownId, const TCurRoomInfo& info);

// A player who changed the silent-room option tells the room: the chat
// restriction's flag, 0 silent, 1 talking; nothing otherwise.
std::optional<int> SilentRoomFlag(bool player, bool silentBefore, bool silentAfter);

// Room classes whose operator call is headed with the room, the caller and the wait.
bool CallHasHeading(const QString& roomType);
// language + heading + CR LF + reason.
QString OperatorCallText(int site, const QString& heading, const QString& reason);

// Streak matches of site 92 are not judged by its operators.
bool JudgmentRefused(int site, const QString& roomType);

namespace Verdict {
inline constexpr int BlackWins = 1;
inline constexpr int WhiteWins = 2;
inline constexpr int Void = 3;
} // namespace Verdict
int JudgmentVerdict(bool blackChosen, bool whiteChosen);

// The memo that tells the absent players of a judgment.
QString JudgmentMemo(int verdict, const QString& whiteName, const QString& blackName,
                     const QDate& today);
// Who gets it: the players whose names are drawn as absent.
QStringList JudgmentMemoRecipients(const QString& whiteName, bool whiteAbsent,
                                   const QString& blackName, bool blackAbsent);
// The line the judgment adds to the operator file.
QString JudgmentLine(int verdict, const QDateTime& now, const QString& whiteName,
                     const QString& blackName);
inline constexpr const char* JudgmentFile = "judgment.txt";
// Appends the line and CR LF; the error text when the file can't be written.
QString AppendJudgmentLine(const QString& path, const QString& line);

} // namespace RoomTools
