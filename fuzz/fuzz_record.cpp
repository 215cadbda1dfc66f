#include "Codec.h"
#include "FuzzHelpers.h"
#include "records/GameRecordText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void ReadAndRewrite(const QString& text)
{
    const TGameRecord r = ReadGameRecord(text);
    FuzzCheck(r.Handicap >= 0 && r.Handicap <= kMaxHandicapStones);
    FuzzCheck(r.Moves.size() + r.Handicap <= kMaxRecordMoves);
    FuzzCheck(HandicapStones(r).size() <= r.Handicap);

    // What the writer makes of any record is one line that reads back alike.
    const QString written = WriteGameRecord(r);
    FuzzCheck(!written.contains(QLatin1Char('\n')));
    const TGameRecord back = ReadGameRecord(written);
    FuzzCheck(back.Moves.size() == r.Moves.size());
    FuzzCheck(back.Handicap == r.Handicap);
    FuzzCheck(back.Black.Id == r.Black.Id && back.White.Key == r.White.Key);

    const TGameRecord header = ParseSgfHeader(text);
    FuzzCheck(header.Handicap >= 0 && header.Handicap <= kMaxHandicapStones);
    QString root, moves;
    SplitGameRecordText(text, root, moves);
    ParseSgfHeader(root);
    for (int i = 0; i + 5 <= moves.size() && i < 4000; i += 5) {
        qint32 row = 0, column = 0, colour = 0;
        ParseSgfMove(moves.mid(i, 5), row, column, colour);
        FuzzCheck((row >= 0 && row <= 18) || row == kSgfPass);
        FuzzCheck((column >= 0 && column <= 18) || column == kSgfPass);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ReadAndRewrite(QString::fromUtf8(bytes));
    ReadAndRewrite(Codec::Decode(bytes, 1));
    ReadAndRewrite(Codec::Decode(bytes, 11));
    return 0;
}
