#pragma once

// The numbers by which the windows drive the board: colours, game modes,
// mark kinds, arguments and error codes, and the dispatch ids of its
// operations.
namespace BoardNumbers {

inline constexpr int kColourNone = 0;
inline constexpr int kColourObserver = 1;
inline constexpr int kColourBlack = 2;
inline constexpr int kColourWhite = 4;

// GameMode flags and the values the windows set.
inline constexpr int kModeNoPlay = 0x1;
inline constexpr int kModePlay = 0x400;
inline constexpr int kModeReplay = 0x800;
inline constexpr int kModeMoveNumbers = 0x1000;
inline constexpr int kModeCountingListener = 0x20000;
inline constexpr int kModeCounting = 0x22000;
inline constexpr int kModeCountingMarks = 32770;
inline constexpr int kModeShowNoPlay = kModeNoPlay | kModeMoveNumbers;   // 4097
inline constexpr int kModePlaceByClick = kModeReplay | kModeMoveNumbers; // 6144

// Mark kinds of the point marks and of clearing them.
inline constexpr int kMarkNone = 0;
inline constexpr int kMarkBlackArea = 2;
inline constexpr int kMarkWhiteArea = 4;
inline constexpr int kMarkDead = 32;
inline constexpr int kMarkDeadBlack = 34;
inline constexpr int kMarkDeadWhite = 36;
inline constexpr int kMarkSeki = 256;
inline constexpr int kMarkArea = 512;

inline constexpr int kCountingMarking = -1;
inline constexpr int kCountingDisplay = -2;
inline constexpr int kLastMoveArgument = -2;
inline constexpr int kTakeBackArgument = -1;
inline constexpr int kCountdownHidden = -1;

// Board-label values: the Korean manner numbers both axes from the top left;
// the international one letters the columns (no I) and counts rows upwards.
inline constexpr int kLabelsNumbers = 1;
inline constexpr int kLabelsLetters = 2;

inline constexpr int kErrorNotYourTurn = 1;
inline constexpr int kErrorInternal = 6;
inline constexpr int kErrorMarksChanged = 8;

// Property indexes and operation dispatch ids, for reading the windows'
// calls against the board's methods.
enum class BoardProperty
{
    ImagePath = 1,
    GameMode = 2,
    UserColor = 3,
    NumOfAdvatage = 4,
    LogicalPos = 5,
    BreakPoint = 6,
    Enable = 7,
    Rotate = 8,
    GameLanguage = 9,
};

enum class BoardOperation
{
    PlaceStone = 12,
    MarkLastMove = 16,
    LastStoneColour = 18,
    ClearBoard = 21,
    TakeBackLastStone = 25,
    MarkPoint = 26,
    ClearMarks = 27,
    CaptureFigure = 28,
    SetTurn = 29,
    SetInput = 30,
    SetDetail = 32,
    MarkedPointsText = 33,
    SekiPointsText = 34,
    MarkSekiIndex = 35,
    PrintBoard = 36,
    SetPrintHeader = 37,
    PlaceVariationStone = 38,
    ToggleCoordinates = 39,
    SetCountingMode = 40,
    ShowCountdown = 41,
};

} // namespace BoardNumbers
