#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A game's record as the record texts are read into and written from, and
// what the one reader makes of a record of any program. The scanner fills
// these, the record text reads and writes them.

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
