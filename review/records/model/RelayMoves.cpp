/*
 * Reads a stored record from a server reply and writes it out again as '|'-separated text.
 * LoadRecord fills the header and, through Fill, the move list; MoveText and RecordText then build
 * their texts from these two and give nothing when no move follows the handicap.
 */
#include "model/RelayMoves.h"

#include "Fields.h"
#include "net/FrameWriter.h"
#include "records/GameRecordText.h"

namespace {

void Fill(TMoveList& list, const QList<TSgfMove>& stones, const QList<TSgfMove>& moves)
{
    list = TMoveList();
    for (const TSgfMove& s : stones)
        list.Store(list.Count + 1, s.Column, s.Row, kSgfBlack);
    // Taken from the list and not from stones.size(), so it counts just the stones that were
    // stored.
    list.HandicapCount = list.Count;
    for (const TSgfMove& m : moves)
        if (!list.Store(list.Count + 1, m.Column, m.Row, m.Colour, m.Time))
            break;
    // The whole record counts as shown.
    list.Current = list.Count;
}

} // namespace

void RelayMoves::LoadRecord(const QString& body)
{
    m_recordNumber = GetFieldInt(body, 1);
    const TRecordRead read = ReadRecordText(GetField(body, 2));
    m_header = TCurGiboInfo::FromRecord(read, m_recordNumber, QString());
    Fill(m_moves, HandicapStones(read.Record), read.Record.Moves);
}

std::optional<QString> RelayMoves::MoveText(int upTo) const
{
    if (!HasMoves())
        return std::nullopt;
    QString text = QStringLiteral("|");
    const int last = std::min(upTo, LastIndex());
    // With 2 handicap stones, 5 entries and upTo 4, entries 3 and 4 are written. An upTo below the
    // first move leaves the bare "|".
    for (int i = std::max(1, Handicap() + 1); i <= last; ++i) {
        const auto e = std::size_t(i);
        text += SgfMoveText({m_moves.Color[e], m_moves.X[e], m_moves.Y[e], 0}) + QLatin1Char('|');
    }
    return text;
}

std::optional<QString> RelayMoves::RecordText() const
{
    const std::optional<QString> moves = MoveText(LastIndex());
    if (!moves)
        return std::nullopt;
    using BodyText::FreeText;
    const TCurGiboInfo& h = m_header;
    // The order of the fields is the format, since they carry no names. Text values go through
    // FreeText, numbers are written directly.
    const QStringList fields{FreeText(h.Result),
                             QString::number(h.MainTime),
                             QString::number(h.OverPeriods),
                             QString::number(h.OverSeconds),
                             FreeText(h.Komi),
                             QString::number(h.Handicap),
                             FreeText(h.HandicapPoints),
                             FreeText(h.WhiteId),
                             FreeText(h.WhiteName),
                             FreeText(h.WhiteGrade),
                             FreeText(h.WhiteKey),
                             FreeText(h.BlackId),
                             FreeText(h.BlackName),
                             FreeText(h.BlackGrade),
                             FreeText(h.BlackKey)};
    // The moves' text begins with the '|' that ends the header.
    return QLatin1Char('|') + fields.join(QLatin1Char('|')) + *moves;
}
