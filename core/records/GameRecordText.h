#pragma once

#include "records/GameRecord.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The one-line record text of a game: "(;FF[4]GM[1]SZ[19]" and the root
// properties, one node per move with the mover's clock, then ";)".

// True when the players' grades are grade codes: records dated after
// 20020718070000, and records without a date. Older ones hold grade texts.
bool RecordHasGradeCodes(const TGameRecord& record);

// The result property of a result value: "W+R" gives "RE[W+R]".
QString SgfResultProperty(const QString& value);

// Reads the root properties in the order PB, PW, RE, TM, OT, DT, KM, DM, HA,
// AB, BC, WC; a property before one found earlier is not seen. A handicap
// outside 0 ... 13 is refused (0, no AB).
TGameRecord ParseSgfHeader(const QString& text);
// "B[xy]" or "W[xy]": row from the second letter, column from the first;
// colour is left as it was when the first letter is neither B nor W.
void ParseSgfMove(const QString& moveText, qint32& row, qint32& column, qint32& colour);
// The fixed handicap points as coordinate pairs without brackets; empty
// outside 2 ... 13.
QString GetHandicapPoints(int count);
// The same points as an AB text: "[dp][pd]" for 2.
QString BracketedHandicapPoints(int count);
// The handicap points of a record's AB text, at most Handicap of them.
QList<TSgfMove> HandicapStones(const TGameRecord& record);

// "B[dp]" for a move; coordinates off the board are written as a pass.
QString SgfMoveText(const TSgfMove& move);
// ";B[dp]BL[n]" for a move.
QString SgfMoveNode(const TSgfMove& move);
// The root as the game room writes it: FF GM SZ PB PW RE TM OT KM HA, and AB
// with HA points when HA > 0 and the record holds that many (extra ones are
// left out). The date, extra points and the two texts are never written.
QString WriteSgfRoot(const TGameRecord& record);
// The game room's whole record: root, the move nodes and ";)".
QString WriteGameRecord(const TGameRecord& record);
// The try-out board's record of the moves.
QString WriteTryOutRecord(const QList<TSgfMove>& moves);
extern const QString kTryOutRoot;

// The text of a record file's bytes: a byte-order mark, UTF-16 without a
// mark, the CA property, and otherwise the edition's code page.
QString DecodeRecordBytes(const QByteArray& bytes);
// Reads any record text; a board other than 19 x 19 and a record of another
// game than Go (GM other than 1) are refused.
TRecordRead ReadRecordText(const QString& text);
// Reads a record file, handing its bytes out when asked; an unreadable file
// gives an empty record.
TRecordRead ReadRecordFile(const QString& path, QByteArray* bytes = nullptr);
// The member's message for a refused record, in the edition's language.
QString RecordRefusalText(RecordRefusal refusal);

// Splits a received or loaded record: without its "(;" and its last
// character, the root up to the first node break, the moves after it with
// ";" appended. Bracketed values are skipped while looking for the break.
void SplitGameRecordText(const QString& text, QString& root, QString& moves);
// The header and main line of ReadRecordText, at most kMaxRecordMoves -
// Handicap moves; the board size is not judged.
TGameRecord ReadGameRecord(const QString& text);

// White "_" black "_" yyyymmddhhmmss ".sgf", each id reduced to a plain name.
QString DefaultRecordFileName(const QString& whiteId, const QString& blackId,
                              const QDateTime& when);
// The folder "data" under the data folder (DataFolder::Path()), where the
// save dialogs start.
QString RecordFolder(const QString& dataFolder);
// Where the automatic save writes: "data" when it exists, else the data folder itself.
QString AutoSaveFolder(const QString& dataFolder);
inline constexpr const char* kRecordFileFilter = "Baduk File(*.sgf)";

// Writes the text as one line and a line break in the site's code page.
bool SaveGameRecordFile(const QString& path, const QString& text);
// All lines of the file joined without separators; empty when unreadable.
QString LoadGameRecordFile(const QString& path);
