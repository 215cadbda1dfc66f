#include "Codec.h"
#include "records/GameRecordText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Names the broken property, so a crash report says what went wrong.
#define Check(condition)                                                                           \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property broken: %s\n", #condition);                             \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

void ReadAndRewrite(const QString& text)
{
    const TGameRecord r = ReadGameRecord(text);
    Check(r.Handicap >= 0 && r.Handicap <= kMaxHandicapStones);
    Check(r.Moves.size() + r.Handicap <= kMaxRecordMoves);
    Check(HandicapStones(r).size() <= r.Handicap);

    // What the writer makes of any record is one line that reads back alike.
    const QString written = WriteGameRecord(r);
    Check(!written.contains(QLatin1Char('\n')));
    const TGameRecord back = ReadGameRecord(written);
    Check(back.Moves.size() == r.Moves.size());
    Check(back.Handicap == r.Handicap);
    Check(back.Black.Id == r.Black.Id && back.White.Key == r.White.Key);

    const TGameRecord header = ParseSgfHeader(text);
    Check(header.Handicap >= 0 && header.Handicap <= kMaxHandicapStones);
    QString root, moves;
    SplitGameRecordText(text, root, moves);
    ParseSgfHeader(root);
    for (int i = 0; i + 5 <= moves.size() && i < 4000; i += 5) {
        qint32 row = 0, column = 0, colour = 0;
        ParseSgfMove(moves.mid(i, 5), row, column, colour);
        Check((row >= 0 && row <= 18) || row == kSgfPass);
        Check((column >= 0 && column <= 18) || column == kSgfPass);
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
