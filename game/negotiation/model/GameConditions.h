#pragma once

#include "model/MatchPlayer.h"

#include <QString>
#include <QStringList>
#include <optional>

// The conditions of a game as the negotiation proposes, sends and reads
// them: their wire encodings, the classes two players may choose, the
// defaults that follow from their ranks, the room type code and the stakes.
// Plain functions over the two players; the dialog keeps the state.

// The eight class buttons, numbered as the class tables number them.
enum class ClassButton
{
    None = 0,
    Contend,
    Goodwill,
    Lesson,
    Simultaneous,
    WinningStreak,
    Betting,
    Tournament,
    RoomBet,
};
inline constexpr int kClassButtons = 8;

// "1", "2", "3", "4", "6", "7", "a", "j"; empty for None.
QString GameClassCode(ClassButton button);
// The button of a class code's first character; None for any other.
ClassButton ClassButtonOf(const QString& gameClass);
// The first character of the room type code for a class.
QChar RoomTypeRatedChar(ClassButton button, int memberClassA, int memberClassB);

// Every professional counts as amateur 7-dan: |max(a, 9) - max(b, 9)| of two grade positions.
int RankDistance(int a, int b);
bool IsStrongAmateur(int grade, int memberClass);

enum class OwnStone
{
    Black,
    White,
    Automatic,
};

// The colour field: 3 automatic; 1 the member black while the negotiation
// flag is set, the member white while it is clear; 2 the other way round.
int EncodeColour(OwnStone stone, bool negotiationFlag);
OwnStone DecodeColour(int colour, bool negotiationFlag);

enum class GameType
{
    Even,
    OneStone,
    Handicap,
};

struct GameTypeFields
{
    int Handicap = 0;
    QString KomiText;
};
// Even: the komi list's text and no handicap; one stone: "0" and 0; handicap: "0" and the stones.
GameTypeFields EncodeGameType(GameType type, int stones, const QString& komiListText);
GameType DecodeGameType(int handicap, const QString& komiText);
inline constexpr int kFirstStoneCount = 2;
inline constexpr int kMostStones = 13;

enum class KomiSide
{
    None,
    Black,
    White,
};
inline constexpr int kKomiEntries = 9; // "0", then "0.5" ... "7.5"

QString KomiValueText(int index);
// "0" for none; the value of the entry, with "-" in front when given to white.
QString EncodeKomiGiven(KomiSide side, int index);
struct KomiGivenChoice
{
    KomiSide side = KomiSide::None;
    int index = 0; // -1 when no entry holds the value: the list keeps its selection
    friend bool operator==(const KomiGivenChoice&, const KomiGivenChoice&) = default;
};
// Nothing for an empty text.
std::optional<KomiGivenChoice> DecodeKomiGiven(const QString& komiGiven);

// The main-time list: index 0 ... 12 to seconds; -1 for no index and no entry.
inline constexpr int kMainTimeEntries = 13;
int MainTimeSeconds(int index);
int MainTimeIndex(int seconds);
// The byo-yomi seconds list, which holds 30 to 60 only when a player's client is "PC".
int ByoyomiSeconds(int index, bool pcPlayer);
int ByoyomiSecondsIndex(int seconds, bool pcPlayer);
inline constexpr int kByoyomiCounts = 5;
int ByoyomiCountIndex(int count);
// The handicap list's index of a number of stones, -1 outside 2 ... 13.
int HandicapStonesIndex(int stones);
bool HasPcPlayer(const MatchPlayer& a, const MatchPlayer& b);

// The battle mode's basic time (10 ... 40 s) and saved time (30 ... 180 s) lists.
int BattleBasicSeconds(int index);
int BattleBasicIndex(int seconds);
int BattleSavedSeconds(int index);
int BattleSavedIndex(int seconds);

struct TimeFields
{
    int MainTime = 0;
    int ByoyomiSeconds = 0;
    int ByoyomiCount = 0;
    friend bool operator==(const TimeFields&, const TimeFields&) = default;
};
TimeFields NormalTimeFields(int mainIndex, int secondsIndex, int countIndex, bool pcPlayer);
TimeFields BattleTimeFields(int basicIndex, int savedIndex);

// Defaults of a new negotiation, as list indexes.
inline constexpr int kDefaultMainTimeIndex = 6;       // 30 minutes
inline constexpr int kDefaultByoyomiCountIndex = 2;   // 3 periods
inline constexpr int kDefaultByoyomiSecondsIndex = 1; // 30 s; 40 s in the "PC" list
inline constexpr int kDefaultBattleMainTimeIndex = 2; // 10 minutes
inline constexpr int kDefaultBattleBasicIndex = 1;    // 20 s
inline constexpr int kDefaultBattleSavedIndex = 1;    // 1 minute

// The recognition list: entries 0 ... 4 amateur 5-dan to 1-dan (33 ... 37),
// 5 ... 34 1 kyu to 30 kyu (51 ... 80).
inline constexpr int kRecognitionEntries = 35;
int RecognitionGrade(int listIndex);
int RecognitionIndex(int grade);
// "000" not ticked; "1" and the grade code, or "100" while the list is hidden.
QString EncodeRankRecognition(bool ticked, bool listShown, int listIndex);
struct RankRecognitionValue
{
    bool ticked = false;
    int grade = 0; // RecognitionGrade
};
RankRecognitionValue DecodeRankRecognition(const QString& text);

// The points field: the chosen number for contend and betting, 0 for
// goodwill, signed by the member's stone for lesson and simultaneous (positive
// white), unchanged for the other classes.
int EncodeBetPoints(const QString& gameClass, int listValue, OwnStone ownStone, int previous);
// The entry equal to |points| in decimal; the first when none is.
int PointsEntryIndex(const QStringList& entries, int points);
// A simultaneous proposal's points: 50, 100, 200, 300 select entries 0 to 3,
// and entry 0 whenever a professional plays; -1 leaves the list alone.
int SimultaneousPointsEntry(int points, bool professionalPlays);

enum class SubClass
{
    Normal = 0,
    HandicapHeaven = 1,
    CaptureGame = 2,
};
QChar SubClassChar(SubClass subClass);
std::optional<SubClass> SubClassOfRoomType(const QString& roomType);
struct SubClassChoice
{
    SubClass subClass = SubClass::Normal;
    int refusal = 0; // text2 number of the refusal, 0 when none is shown
    friend bool operator==(const SubClassChoice&, const SubClassChoice&) = default;
};
SubClassChoice ChooseSubClass(SubClass wanted, const QString& gameClass, bool rankRecognition,
                              GameType type);
// Two amateur 7-dans in a betting game play even, with the automatic colour.
bool HandicapRefused(int gradeA, int gradeB, const QString& gameClass);

// The six characters of the room type code.
struct RoomTypeInput
{
    QString gameClass;
    SubClass subClass = SubClass::Normal;
    bool rankRecognition = false;
    int hall = 0;
    MatchPlayer a;
    MatchPlayer b;
    bool battleMode = false;
    bool battleBetting = false;
};
QString BuildRoomType(const RoomTypeInput& input);
// A battle-mode room type code, and whether it is the betting battle class.
bool IsBattleRoomType(const QString& roomType);
bool IsBattleBettingRoomType(const QString& roomType);
