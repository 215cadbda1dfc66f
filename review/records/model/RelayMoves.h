#pragma once

#include "model/TCurGiboInfo.h"
#include "model/TMoveList.h"

#include <QString>
#include <optional>

// The move store of the record pickers: a stored record's handicap stones at
// entries 1 to H, then its moves, never more than a move list's 500 entries; with the
// header of the record it was read from.
class RelayMoves
{
public:
    // A stored record (reply 3: |record number|record text|).
    void LoadRecord(const QString& body);

    const TMoveList& Moves() const { return m_moves; }
    const TCurGiboInfo& Header() const { return m_header; }
    int Handicap() const { return m_moves.HandicapCount; }
    int LastIndex() const { return m_moves.Count; }
    int RecordNumber() const { return m_recordNumber; }
    // True when a move follows the handicap stones.
    bool HasMoves() const { return Handicap() < LastIndex(); }

    // "|" and "B[pd]|" for each entry from the first after the handicap up
    // to upTo (kept within the store); nothing without a move.
    std::optional<QString> MoveText(int upTo) const;
    // The chosen record's header fields and all its moves; nothing without a move.
    std::optional<QString> RecordText() const;

private:
    TMoveList m_moves;
    TCurGiboInfo m_header;
    int m_recordNumber = 0;
};
