/*
 * Translates between what the negotiation dialog holds, such as buttons and list indexes, and the
 * numbers and short codes that describe a game. Most translations come in pairs, one for each
 * direction, and both sides of a pair must change together. Lookups in the time tables give -1 for
 * a value or index they don't know, and callers have to expect it. BuildRoomType gathers class,
 * rating, recognition, subclass and bet into one code, in which each character has a fixed
 * position that the readers below rely on.
 */
#include "model/GameConditions.h"

#include "records/Ranks.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// The position in these tables is the list index, so reordering changes what an index means. If
// the entry count grew without a new value here, the array would be filled up with 0 silently.
constexpr std::array<int, kMainTimeEntries> kMainTimes = {0,    300,  600,  900,  1200,  1500, 1800,
                                                          2400, 3000, 3600, 7200, 10800, 86400};
constexpr std::array<int, 5> kByoyomiSeconds = {20, 30, 40, 50, 60};
// Lacks the 20 of the list above, so the same index means different seconds: index 0 is 20 there
// and 30 here.
constexpr std::array<int, 4> kPcByoyomiSeconds = {30, 40, 50, 60};
constexpr std::array<int, 4> kBattleBasic = {10, 20, 30, 40};
constexpr std::array<int, 6> kBattleSaved = {30, 60, 90, 120, 150, 180};

// Indexed by button number, which differs from the code from button 5 on: button 5 has code "6"
// and button 8 has "j". Each entry up to kClassButtons must be filled, since ClassButtonOf reads
// its first character.
constexpr std::array<const char*, kClassButtons + 1> kClassCodes = {"",  "1", "2", "3", "4",
                                                                    "6", "7", "a", "j"};

template <std::size_t N> int At(const std::array<int, N>& list, int index)
{
    return index >= 0 && index < int(N) ? list[index] : -1;
}

template <std::size_t N> int IndexOf(const std::array<int, N>& list, int value)
{
    const auto it = std::find(list.begin(), list.end(), value);
    return it == list.end() ? -1 : int(it - list.begin());
}

bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

} // namespace

QString GameClassCode(ClassButton button)
{
    return QString::fromLatin1(kClassCodes[int(button)]);
}

// Only the first character counts. The search starts at 1 because entry 0 is the empty code of
// None.
ClassButton ClassButtonOf(const QString& gameClass)
{
    if (gameClass.isEmpty())
        return ClassButton::None;
    for (int b = 1; b <= kClassButtons; ++b) {
        if (gameClass.at(0) == QLatin1Char(kClassCodes[b][0]))
            return ClassButton(b);
    }
    return ClassButton::None;
}

QChar RoomTypeRatedChar(ClassButton button, int memberClassA, int memberClassB)
{
    switch (button) {
    case ClassButton::Contend:
        return memberClassA == 4 || memberClassB == 4 ? u'2' : u'1';
    case ClassButton::WinningStreak:
    case ClassButton::Betting:
    case ClassButton::RoomBet:
        return u'1';
    default:
        return u'2';
    }
}

// Positions below 9 count as 9: 3 and 12 are 3 apart, and 3 and 7 are 0 apart.
int RankDistance(int a, int b)
{
    return std::abs(std::max(a, 9) - std::max(b, 9));
}

// Base grade 31 is enough by itself; 32 and 33 also need member class 2, 5 or 6.
bool IsStrongAmateur(int grade, int memberClass)
{
    const int base = BaseGradeCode(grade);
    return base == 31 || ((base == 32 || base == 33) &&
                          (memberClass == 2 || memberClass == 5 || memberClass == 6));
}

// The flag swaps the meaning of 1 and 2, so DecodeColour restores the stone only when given the
// same flag. Automatic is 3 either way.
int EncodeColour(OwnStone stone, bool negotiationFlag)
{
    switch (stone) {
    case OwnStone::Black:
        return negotiationFlag ? 1 : 2;
    case OwnStone::White:
        return negotiationFlag ? 2 : 1;
    default:
        return 3;
    }
}

OwnStone DecodeColour(int colour, bool negotiationFlag)
{
    if (colour == 1)
        return negotiationFlag ? OwnStone::Black : OwnStone::White;
    if (colour == 2)
        return negotiationFlag ? OwnStone::White : OwnStone::Black;
    return OwnStone::Automatic;
}

// Even and one-stone games both carry handicap 0, so the komi text alone tells them apart: "0" is
// read back as a one-stone game.
GameTypeFields EncodeGameType(GameType type, int stones, const QString& komiListText)
{
    switch (type) {
    case GameType::Even:
        return {0, komiListText};
    case GameType::OneStone:
        return {0, QStringLiteral("0")};
    default:
        return {stones, QStringLiteral("0")};
    }
}

GameType DecodeGameType(int handicap, const QString& komiText)
{
    if (handicap != 0)
        return GameType::Handicap;
    return komiText == QLatin1String("0") ? GameType::OneStone : GameType::Even;
}

// Past entry 0, index n stands for n - 1 and a half, so index 1 is "0.5". An index outside the
// list gives an empty text.
QString KomiValueText(int index)
{
    if (index == 0)
        return QStringLiteral("0");
    if (index < 1 || index >= kKomiEntries)
        return QString();
    return QString::number(index - 1) + QStringLiteral(".5");
}

QString EncodeKomiGiven(KomiSide side, int index)
{
    if (side == KomiSide::None || index < 0 || index >= kKomiEntries)
        return QStringLiteral("0");
    const QString value = KomiValueText(index);
    return side == KomiSide::White ? QLatin1Char('-') + value : value;
}

// The minus sign marks White: "-0.5" gives White with index 1. An empty text gives no choice at
// all, while an unknown value keeps its side and has index -1.
std::optional<KomiGivenChoice> DecodeKomiGiven(const QString& komiGiven)
{
    if (komiGiven.isEmpty())
        return std::nullopt;
    if (komiGiven == QLatin1String("0"))
        return KomiGivenChoice{KomiSide::None, 0};
    const bool white = komiGiven.startsWith(QLatin1Char('-'));
    const QString value = white ? komiGiven.mid(1) : komiGiven;
    KomiGivenChoice choice{white ? KomiSide::White : KomiSide::Black, -1};
    for (int i = 1; i < kKomiEntries; ++i) {
        if (KomiValueText(i) == value)
            choice.index = i;
    }
    return choice;
}

int MainTimeSeconds(int index)
{
    return At(kMainTimes, index);
}

int MainTimeIndex(int seconds)
{
    return IndexOf(kMainTimes, seconds);
}

int ByoyomiSeconds(int index, bool pcPlayer)
{
    return pcPlayer ? At(kPcByoyomiSeconds, index) : At(kByoyomiSeconds, index);
}

int ByoyomiSecondsIndex(int seconds, bool pcPlayer)
{
    return pcPlayer ? IndexOf(kPcByoyomiSeconds, seconds) : IndexOf(kByoyomiSeconds, seconds);
}

int ByoyomiCountIndex(int count)
{
    return InRange(count, 1, kByoyomiCounts) ? count - 1 : -1;
}

int HandicapStonesIndex(int stones)
{
    return InRange(stones, kFirstStoneCount, kMostStones) ? stones - kFirstStoneCount : -1;
}

bool HasPcPlayer(const MatchPlayer& a, const MatchPlayer& b)
{
    return a.Language == QLatin1String("PC") || b.Language == QLatin1String("PC");
}

int BattleBasicSeconds(int index)
{
    return At(kBattleBasic, index);
}

int BattleBasicIndex(int seconds)
{
    return IndexOf(kBattleBasic, seconds);
}

int BattleSavedSeconds(int index)
{
    return At(kBattleSaved, index);
}

int BattleSavedIndex(int seconds)
{
    return IndexOf(kBattleSaved, seconds);
}

// Indexes 3, 1 and 2 give 900 seconds, 30 seconds and 3 periods; with a PC player the middle value
// is 40.
TimeFields NormalTimeFields(int mainIndex, int secondsIndex, int countIndex, bool pcPlayer)
{
    return {MainTimeSeconds(mainIndex), ByoyomiSeconds(secondsIndex, pcPlayer), countIndex + 1};
}

// Uses the same three fields with -1 in place of the main time: indexes 1 and 2 give -1, 20 and
// 90.
TimeFields BattleTimeFields(int basicIndex, int savedIndex)
{
    return {-1, BattleBasicSeconds(basicIndex), BattleSavedSeconds(savedIndex)};
}

// The list joins two separate grade ranges: entries 0 to 4 are 33 to 37, and entry 5 continues at
// 51, so entry 7 is 53. An index outside the list gives 0, which EncodeRankRecognition takes as no
// grade.
int RecognitionGrade(int listIndex)
{
    if (InRange(listIndex, 0, 4))
        return 33 + listIndex;
    if (InRange(listIndex, 5, kRecognitionEntries - 1))
        return 51 + listIndex - 5;
    return 0;
}

int RecognitionIndex(int grade)
{
    if (InRange(grade, 33, 37))
        return grade - 33;
    if (InRange(grade, 51, 80))
        return grade - 51 + 5;
    return -1;
}

// The first digit is the tick and the next two are the grade: "000" is unticked, "100" ticked
// without a grade, "153" ticked with grade 53. Grades from the list have two digits, which keeps
// the text at the three characters DecodeRankRecognition cuts up.
QString EncodeRankRecognition(bool ticked, bool listShown, int listIndex)
{
    if (!ticked)
        return QStringLiteral("000");
    const int grade = listShown ? RecognitionGrade(listIndex) : 0;
    return grade == 0 ? QStringLiteral("100") : QLatin1Char('1') + QString::number(grade);
}

RankRecognitionValue DecodeRankRecognition(const QString& text)
{
    return {text.startsWith(QLatin1Char('1')), text.mid(1, 2).toInt()};
}

int EncodeBetPoints(const QString& gameClass, int listValue, OwnStone ownStone, int previous)
{
    switch (ClassButtonOf(gameClass)) {
    case ClassButton::Contend:
    case ClassButton::Betting:
        return listValue;
    case ClassButton::Goodwill:
        return 0;
    case ClassButton::Lesson:
    case ClassButton::Simultaneous:
        // The sign follows the member's stone: 300 stays 300 with White and becomes -300 with
        // Black or Automatic.
        return ownStone == OwnStone::White ? std::abs(listValue) : -std::abs(listValue);
    default:
        return previous;
    }
}

// Compares without the sign, and selects the first entry when the points aren't listed.
int PointsEntryIndex(const QStringList& entries, int points)
{
    return std::max(0, int(entries.indexOf(QString::number(std::abs(points)))));
}

int SimultaneousPointsEntry(int points, bool professionalPlays)
{
    if (professionalPlays)
        return 0;
    switch (std::abs(points)) {
    case 50:
        return 0;
    case 100:
        return 1;
    case 200:
        return 2;
    case 300:
        return 3;
    default:
        return -1;
    }
}

QChar SubClassChar(SubClass subClass)
{
    switch (subClass) {
    case SubClass::HandicapHeaven:
        return u'3';
    case SubClass::CaptureGame:
        return u'4';
    default:
        return u'1';
    }
}

// Reads the fourth character. A '2' there, which BuildRoomType writes for rank recognition, names
// no subclass and gives no value, as does a text that is too short.
std::optional<SubClass> SubClassOfRoomType(const QString& roomType)
{
    switch (roomType.size() > 3 ? roomType.at(3).unicode() : 0) {
    case '1':
        return SubClass::Normal;
    case '3':
        return SubClass::HandicapHeaven;
    case '4':
        return SubClass::CaptureGame;
    default:
        return std::nullopt;
    }
}

// Falls back to Normal when the wanted subclass doesn't fit. Where several conditions fail, the
// order of the tests decides which number is returned.
SubClassChoice ChooseSubClass(SubClass wanted, const QString& gameClass, bool rankRecognition,
                              GameType type)
{
    const ClassButton button = ClassButtonOf(gameClass);
    switch (wanted) {
    case SubClass::HandicapHeaven:
        if (button == ClassButton::Simultaneous)
            return {SubClass::Normal, 54};
        // Recognition and subclass share one character of the room type, so a room can't record
        // both.
        if (rankRecognition)
            return {SubClass::Normal, 0};
        if (type != GameType::Handicap)
            return {SubClass::Normal, 124};
        return {SubClass::HandicapHeaven, 0};
    case SubClass::CaptureGame:
        if (button != ClassButton::Contend && button != ClassButton::Goodwill)
            return {SubClass::Normal, 81};
        return {SubClass::CaptureGame, 0};
    default:
        return {SubClass::Normal, 0};
    }
}

bool HandicapRefused(int gradeA, int gradeB, const QString& gameClass)
{
    return BaseGradeCode(gradeA) == 31 && BaseGradeCode(gradeB) == 31 &&
           ClassButtonOf(gameClass) == ClassButton::Betting;
}

QString BuildRoomType(const RoomTypeInput& input)
{
    // The 'o' in third place is what IsBattleRoomType looks for, and the last character tells
    // betting rooms from the others.
    if (input.battleMode)
        return input.battleBetting ? QStringLiteral("11o112") : QStringLiteral("11o111");
    const ClassButton button = ClassButtonOf(input.gameClass);
    const int a = input.a.MemberClass, b = input.b.MemberClass;
    QChar bet = u'1';
    if (button == ClassButton::Betting)
        bet = u'2';
    else if (button == ClassButton::RoomBet && IsStrongAmateur(input.a.Grade, a) &&
             IsStrongAmateur(input.b.Grade, b) && a != 5 && b != 5)
        bet = u'2';
    // The order is rating, a fixed 1, class, recognition or subclass, a fixed 1, and bet. The
    // class must not be empty, or the characters after it would move one place to the left.
    QString code = QString(RoomTypeRatedChar(button, a, b)) + QLatin1Char('1') +
                   input.gameClass.left(1) +
                   (input.rankRecognition ? QChar(u'2') : SubClassChar(input.subClass)) +
                   QLatin1Char('1') + bet;
    const QString& fa = input.a.EntryFlag;
    const QString& fb = input.b.EntryFlag;
    // Both flags must be the same whole text. Only the first three characters are replaced, so
    // with two flags of "2" a code ending in 211 becomes 118211.
    if (fa == QLatin1String("1") && fb == fa)
        code.replace(0, 3, QStringLiteral("116"));
    else if (fa == QLatin1String("2") && fb == fa)
        code.replace(0, 3, QStringLiteral("118"));
    else if (fa == QLatin1String("5") && fb == fa && input.hall == 8)
        code.replace(0, 3, QStringLiteral("21a"));
    return code;
}

bool IsBattleRoomType(const QString& roomType)
{
    return roomType.size() > 2 && roomType.at(2) == QLatin1Char('o');
}

bool IsBattleBettingRoomType(const QString& roomType)
{
    // The length is tested first because at must not be called past the end.
    return IsBattleRoomType(roomType) && roomType.size() > 5 && roomType.at(5) == QLatin1Char('2');
}
