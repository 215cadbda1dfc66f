#pragma once

#include "model/RoomRecord.h"
#include "records/GameRecordText.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The plain rules behind the room menu's tools: reload, the operator call and
// judgment, the invitation and the record the preferences dialog saves.
namespace RoomTools {

// The handicap stones a reload places again: the first Handicap entries of
// the move record, never more than it holds.
QList<RoomStone> ReloadStones(const TMoveList& moves, int handicap);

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

// A text made into a file's base name: no folder part and no character a
// file name can't hold.
QString PlainBaseName(const QString& text);
// white + "_" + black + "_" + yyyymmddhhmmss, as a plain base name.
QString ProposedRecordName(const QString& whiteName, const QString& blackName,
                           const QDateTime& now);

// The room's game as a record: players, conditions, result and moves.
TGameRecord RoomGameRecord(const RoomRecord& room);

} // namespace RoomTools
