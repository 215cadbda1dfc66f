#pragma once

#include <QtGlobal>

// The compiled-in text tables, generated from catalogue/data at build time.
namespace CatalogueData {

enum PieceKind : quint8
{
    FixedText = 0,
    RadioChannelSetting = 9,
    HomePageAddressSetting = 10
};

// A fixed UTF-8 text, or (kind 1 to 8) a message parameter, or a setting.
struct Piece
{
    const char* text;
    quint16 length;
    quint8 kind;
};

struct Span
{
    quint16 first;
    quint16 count;
};

// One number with its four texts, in the order Korean, English, Japanese, Chinese.
struct Entry
{
    int number;
    Span texts[4];
};

extern const Piece Pieces[];
// Each table is sorted by number.
extern const Entry MainEntries[];
extern const int MainEntryCount;
extern const Entry SecondEntries[];
extern const int SecondEntryCount;
extern const Entry ErrorsEntries[];
extern const int ErrorsEntryCount;

} // namespace CatalogueData
