#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// The one-line record text of a game: "(;FF[4]GM[1]SZ[19]" and the root
// properties, one node per move with the mover's clock, then ";)".

inline constexpr int kSgfPass = 20; // coordinate of a pass, written "t"
inline constexpr int kSgfBlack = 2;
inline constexpr int kSgfWhite = 4;
inline constexpr int kMaxHandicapStones = 13;
// Entries of a game's move list, handicap stones included.
inline constexpr int kMaxRecordMoves = 500;

// PB and PW: id, an empty part, grade, display name and key, joined by ':'.
struct TSgfPlayer
{
    QString Id;
    QString Grade; // grade code in decimal; a grade text in old records
    QString Name;
    QString Key;
};

struct TSgfMove
{
    qint32 Colour = 0; // kSgfBlack or kSgfWhite
    qint32 Column = 0; // 0 ... 18 from the left, kSgfPass for a pass
    qint32 Row = 0;    // 0 ... 18 from the top, kSgfPass for a pass
    qint32 Time = 0;   // remaining main time in seconds; negative in byo-yomi
};

struct TGameRecord
{
    TSgfPlayer Black;
    TSgfPlayer White;
    // The result property as written, "RE[W+R]"; "?" when the record has none.
    QString Result = QStringLiteral("?");
    qint32 MainTime = 0; // TM; -1 marks battle time
    qint32 ByoPeriods = 0;
    qint32 ByoSeconds = 0;
    QString Date; // DT, yyyymmddhhmmss
    QString Komi; // KM
    QString Dm;   // DM
    qint32 Handicap = 0;
    QString HandicapText; // AB: "[dp][pd]"
    QString BlackText;    // BC
    QString WhiteText;    // WC
    QList<TSgfMove> Moves;

    // Stores a move at a 1-based number as the game room's move list does;
    // false for a number outside the list.
    bool SetMove(int number, const TSgfMove& move);
};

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

// One root property as a record file holds it: the name's capitals (the
// lower-case letters of the oldest files' long names are dropped) and its
// values with their escapes resolved.
struct TSgfProperty
{
    QString Name;
    QStringList Values;
};

// Why a record is not shown.
enum class RecordRefusal
{
    None,
    TooLarge,    // a file beyond kMaxRecordFileBytes
    NotNineteen, // a board other than 19 x 19, or another game than Go: edges and
                 // captures would be wrong
};
// Record files of real games are a few hundred KB at most.
inline constexpr qsizetype kMaxRecordFileBytes = 4 * 1024 * 1024;

// What the one reader makes of a record of any program.
struct TRecordRead
{
    // The root properties the header reader knows, and the main line's moves
    // (the first variation at every branch); set-up stones after the first
    // move are entries of the line too.
    TGameRecord Record;
    // Stones set out before the first move (AB and AW), black ones first of
    // each node: the handicap entries of a move list.
    QList<TSgfMove> Setup;
    // Every root property, known or not, in the order read.
    QList<TSgfProperty> Root;
    int BoardSize = 19;
    RecordRefusal Refusal = RecordRefusal::None;
};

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
