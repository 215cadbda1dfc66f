/*
 * Converts the choices of a game request between list positions, stored codes and texts, and works
 * out the defaults and limits offered to two players. No state is kept: results follow from the
 * arguments and the tables at the top. Class codes pass through ClassButtonOf, and many later
 * choices branch on the button it gives. OfferedClasses, DefaultGameByRank and OfferedPoints
 * supply what can be chosen, the Encode functions turn a choice into its stored form, and
 * BuildRoomType packs class, sub-class and bet into one short code.
 */
#include "model/GameConditions.h"

#include "records/Ranks.h"
#include "system/SystemHelpers.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>

namespace {

// The place in the table is the list index, so adding or moving an entry changes what an index
// means. 0 seconds is an entry of its own; a miss is therefore -1 and not 0.
constexpr std::array<int, kMainTimeEntries> kMainTimes = {0,    300,  600,  900,  1200,  1500, 1800,
                                                          2400, 3000, 3600, 7200, 10800, 86400};
constexpr std::array<int, 5> kByoyomiSeconds = {20, 30, 40, 50, 60};
// Lacks the 20 of the list above, so the same index means different seconds: index 0 is 30 here
// and 20 there. Both directions must be called with the same pcPlayer.
constexpr std::array<int, 4> kPcByoyomiSeconds = {30, 40, 50, 60};
constexpr std::array<int, 4> kBattleBasic = {10, 20, 30, 40};
constexpr std::array<int, 6> kBattleSaved = {30, 60, 90, 120, 150, 180};

// Classes by member class: the buttons enabled, then the one selected.
// Rows: the requested member's class; columns: the requester's. Groups in
// order: 2, 7 and 8; 3; 4; 5; 6; any other class.
constexpr const char* kClassesByMemberClass[6][6] = {
    {"12368/1", "1236/1", "12368/1", "3/3", "12368/1", ""},
    {"1236/1", "1236/1", "1236/1", "3/3", "1236/1", ""},
    {"12368/1", "", "1268/1", "", "1268/1", ""},
    {"3/3", "3/3", "", "", "", ""},
    {"12368/1", "1236/1", "", "", "1268/1", ""},
    {"", "", "", "", "", ""},
};

// The graded rule's game by rank distance 0 ... 19 (and more): 0 even, 1 one stone, else stones.
constexpr std::array<int, 20> kGradedStones = {0, 1, 1, 2, 3, 3,  4,  5,  5,  6,
                                               7, 7, 8, 9, 9, 10, 11, 11, 12, 13};

// The room bet's stake by point tier 0 ... 15.
constexpr std::array<const char*, 16> kRoomBetStakes = {
    "      0 / 0",      "      0 / 0",      "     50 / 30",      "    100 / 50",
    "    200 / 100",    "    400 / 200",    "  1,000 / 500",     "  1,500 / 700",
    "  2,000 / 1,000",  "  7,000 / 3,000",  " 13,000 / 5,000",   " 25,000 / 10,000",
    " 50,000 / 25,000", "100,000 / 50,000", "200,000 / 100,000", "200,000 / 100,000",
};

// Indexed by the button's number, with the empty code of None first. Number and code part from
// entry 5 on, whose code is "6", so one must not be used for the other.
constexpr std::array<const char*, kClassButtons + 1> kClassCodes = {"",  "1", "2", "3", "4",
                                                                    "6", "7", "a", "j"};

// Gives -1 for an index outside the table, which takes in the -1 of a list with nothing selected.
template <std::size_t N> int At(const std::array<int, N>& list, int index)
{
    return index >= 0 && index < int(N) ? list[index] : -1;
}

template <std::size_t N> int IndexOf(const std::array<int, N>& list, int value)
{
    const auto it = std::find(list.begin(), list.end(), value);
    return it == list.end() ? -1 : int(it - list.begin());
}

bool OneOf(int value, std::initializer_list<int> set)
{
    return std::find(set.begin(), set.end(), value) != set.end();
}

// Operators, professionals, instructors and teachers.
bool IsGuideClass(int memberClass)
{
    return OneOf(memberClass, {1, 4, 5, 6});
}

int MemberClassGroup(int memberClass)
{
    switch (memberClass) {
    case 2:
    case 7:
    case 8:
        return 0;
    case 3:
        return 1;
    case 4:
        return 2;
    case 5:
        return 3;
    case 6:
        return 4;
    default:
        return 5;
    }
}

// Button n has bit n - 1, so button 1 is 1 and button 3 is 4. None is caught first, as it would
// shift by -1.
unsigned Bit(ClassButton button)
{
    return button == ClassButton::None ? 0u : 1u << (int(button) - 1);
}

// Only the first character of each flag counts, and the two need not be equal: with "12", a flag
// beginning "1" and one beginning "2" pass together. An empty flag fails.
bool BothEntryFlagsBegin(const MatchPlayer& a, const MatchPlayer& b, QStringView first)
{
    const auto begins = [&](const QString& flag) {
        return !flag.isEmpty() && first.contains(flag.at(0));
    };
    return begins(a.EntryFlag) && begins(b.EntryFlag);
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

ClassButton ClassButtonOf(const QString& gameClass)
{
    if (gameClass.isEmpty())
        return ClassButton::None;
    // Starts at 1 because entry 0 is the empty code. Only the first character of the text is
    // compared, so anything after it is ignored, and an unknown letter ends as None.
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
        // Member class 4 on either side is enough to change the character for this button.
        return memberClassA == 4 || memberClassB == 4 ? u'2' : u'1';
    case ClassButton::WinningStreak:
    case ClassButton::Betting:
    case ClassButton::RoomBet:
        return u'1';
    default:
        return u'2';
    }
}

int RankDistance(int a, int b)
{
    // Values below 9 count as 9, so 3 and 12 are 3 apart, and 2 and 8 are not apart at all.
    return std::abs(std::max(a, 9) - std::max(b, 9));
}

bool IsStrongAmateur(int grade, int memberClass)
{
    // Base 31 qualifies with any member class; 32 and 33 need one of the listed classes.
    const int base = BaseGradeCode(grade);
    return base == 31 || ((base == 32 || base == 33) && OneOf(memberClass, {2, 5, 6}));
}

int EncodeColour(OwnStone stone, bool negotiationFlag)
{
    // The flag swaps the meaning of 1 and 2. DecodeColour must get the same flag: Black without it
    // is stored as 2, which reads back as Black without the flag but as White with it.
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
    // Anything but 1 or 2 ends here, not just the 3 that EncodeColour writes.
    return OwnStone::Automatic;
}

GameTypeFields EncodeGameType(GameType type, int stones, const QString& komiListText)
{
    // The even and the one-stone game both store handicap 0, and only the komi text tells them
    // apart. DecodeGameType therefore takes handicap 0 with exactly "0" as one stone and with any
    // other text as even.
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

QString KomiValueText(int index)
{
    if (index == 0)
        return QStringLiteral("0");
    if (index < 1 || index >= kKomiEntries)
        return QString();
    // The list runs "0", "0.5", "1.5" and so on, so index 7 is "6.5". An index outside it gives an
    // empty text, unlike index 0.
    return QString::number(index - 1) + QStringLiteral(".5");
}

QString EncodeKomiGiven(KomiSide side, int index)
{
    if (side == KomiSide::None || index < 0 || index >= kKomiEntries)
        return QStringLiteral("0");
    const QString value = KomiValueText(index);
    // The side is carried by the sign: index 3 is "2.5" for Black and "-2.5" for White.
    return side == KomiSide::White ? QLatin1Char('-') + value : value;
}

std::optional<KomiGivenChoice> DecodeKomiGiven(const QString& komiGiven)
{
    // No text at all is kept apart from "0", which is a definite choice of no side.
    if (komiGiven.isEmpty())
        return std::nullopt;
    if (komiGiven == QLatin1String("0"))
        return KomiGivenChoice{KomiSide::None, 0};
    const bool white = komiGiven.startsWith(QLatin1Char('-'));
    const QString value = white ? komiGiven.mid(1) : komiGiven;
    // The index stays -1 when the value is not in the list, so the caller learns the side but must
    // test the index before using it.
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
    // The list starts at a count of 1, so count 1 is index 0; NormalTimeFields adds the 1 back.
    return InRange(count, 1, kByoyomiCounts) ? count - 1 : -1;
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

TimeFields NormalTimeFields(int mainIndex, int secondsIndex, int countIndex, bool pcPlayer)
{
    // An index of -1 does not stop the result: it becomes -1 seconds in the first two fields and a
    // count of 0 in the third.
    return {MainTimeSeconds(mainIndex), ByoyomiSeconds(secondsIndex, pcPlayer), countIndex + 1};
}

TimeFields BattleTimeFields(int basicIndex, int savedIndex)
{
    // A battle has no main time, hence the -1. The third field, a count in NormalTimeFields, holds
    // the saved seconds here.
    return {-1, BattleBasicSeconds(basicIndex), BattleSavedSeconds(savedIndex)};
}

int RecognitionGrade(int listIndex)
{
    // The list joins two runs of grades with a gap between them: index 4 is 37 and index 5 is 51.
    // RecognitionIndex undoes this with the same bounds, so both must change together.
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

QString EncodeRankRecognition(bool ticked, bool listShown, int listIndex)
{
    // Three characters: the tick, then two digits of grade. Unticked is "000", ticked without a
    // usable grade "100", and ticked with list index 6, grade 52, "152".
    if (!ticked)
        return QStringLiteral("000");
    const int grade = listShown ? RecognitionGrade(listIndex) : 0;
    return grade == 0 ? QStringLiteral("100") : QLatin1Char('1') + QString::number(grade);
}

RankRecognitionValue DecodeRankRecognition(const QString& text)
{
    // The digits are read whatever the first character is, and a text too short for them gives
    // grade 0.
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
        // The sign shows the direction: 500 is stored as 500 when the own stone is White and as
        // -500 for Black or an automatic colour. A sign already on the list value is dropped
        // first.
        return ownStone == OwnStone::White ? std::abs(listValue) : -std::abs(listValue);
    default:
        // The other classes have no say in the points and leave the earlier value standing.
        return previous;
    }
}

int PointsEntryIndex(const QStringList& entries, int points)
{
    // The sign is ignored, as the lists hold plain amounts. A value not in the list gives -1 from
    // indexOf, which max turns into the first entry.
    return std::max(0, int(entries.indexOf(QString::number(std::abs(points)))));
}

int SimultaneousPointsEntry(int points, bool professionalPlays)
{
    // OfferedPoints lists a single entry for a professional's game, so the index is 0 whatever the
    // points are.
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

std::optional<SubClass> SubClassOfRoomType(const QString& roomType)
{
    // The fourth character holds the sub-class. A shorter text is read as 0 and gives nothing, as
    // does the "2" that BuildRoomType writes there for rank recognition.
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

SubClassChoice ChooseSubClass(SubClass wanted, const QString& gameClass, bool rankRecognition,
                              GameType type)
{
    const ClassButton button = ClassButtonOf(gameClass);
    switch (wanted) {
    // The tests run in order and the first that applies decides. Rank recognition falls back to
    // Normal with 0, while the other two refusals carry a number of their own.
    case SubClass::HandicapHeaven:
        if (button == ClassButton::Simultaneous)
            return {SubClass::Normal, 54};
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

bool ClassOffer::IsEnabled(ClassButton button) const
{
    return (enabled & Bit(button)) != 0;
}

void ClassOffer::Only(ClassButton button)
{
    // Replaces the whole set and drops buttons enabled before. In OfferedClasses a later call
    // therefore wins over an earlier one, and extra buttons must be added after it.
    enabled = Bit(button);
    selected = button;
    gameClass = GameClassCode(button);
}

// Builds the offer in layers: hall or room type first, then the member-class table, then overrides
// that may replace what came before. The order of the steps is part of the rule.
ClassOffer OfferedClasses(const ClassOfferInput& input)
{
    const MatchPlayer& member = input.memberIsRequester ? input.requester : input.requested;
    const MatchPlayer& opponent = input.memberIsRequester ? input.requested : input.requester;
    ClassOffer offer;
    const int hall = input.hall;
    if (hall == 2 || hall == 3) {
        offer.Only(ClassButton::Contend);
    } else if (hall == 6 || hall == 15) {
        offer.Only(ClassButton::Goodwill);
    } else if (hall == 25) {
        offer.Only(ClassButton::Lesson);
    } else if (input.roomType.size() > 2 && input.roomType.at(2) == QLatin1Char('4')) {
        offer.Only(ClassButton::Simultaneous);
    } else {
        // The digits before the slash are button numbers, not class codes. Requested class 3 with
        // requester class 5 reads row 1, column 3, "3/3": button 3 is enabled and selected.
        const QString cell = QString::fromLatin1(kClassesByMemberClass[MemberClassGroup(
            input.requested.MemberClass)][MemberClassGroup(input.requester.MemberClass)]);
        const int slash = cell.indexOf(QLatin1Char('/'));
        for (int i = 0; i < slash; ++i)
            offer.enabled |= Bit(ClassButton(cell.at(i).digitValue()));
        // An empty cell has no slash, so indexOf gives -1, the loop above does not run and no
        // button is enabled or selected.
        if (slash >= 0) {
            offer.selected = ClassButton(cell.at(slash + 1).digitValue());
            offer.gameClass = GameClassCode(offer.selected);
        }
    }
    if (hall == 8 && BothEntryFlagsBegin(input.requester, input.requested, u"5"))
        offer.Only(ClassButton::Tournament);
    if (opponent.Club == kEngineClub) {
        offer.Only(ClassButton::Goodwill);
        // Added after Only(), which would have cleared it; Goodwill remains the selected button.
        if (member.MemberClass != 3)
            offer.enabled |= Bit(ClassButton::Contend);
    }
    // Given lesson points outrank the hall, the table and the engine's club.
    if (!input.lessonPoints.isEmpty())
        offer.Only(ClassButton::Lesson);
    const auto foreignClient = [](const QString& language) {
        return QStringList{"Eng", "Jpn", "Cha", "PC"}.contains(language);
    };
    offer.roomBetHidden = foreignClient(input.requester.Language) ||
                          foreignClient(input.requested.Language) ||
                          input.requester.MemberClass == 3 || input.requested.MemberClass == 3;
    // Repeated because the engine's club or the lesson points may have replaced the choice made
    // for this hall above.
    if (hall == 6)
        offer.Only(ClassButton::Goodwill);
    // Comes after the steps that set bits, so Betting cannot be enabled by the table or an
    // override.
    offer.enabled &= ~Bit(ClassButton::Betting);
    if (input.battleMode) {
        // Only the code changes; the enabled buttons and the selected one keep what the steps
        // above gave them.
        offer.gameClass = GameClassCode(ClassButton::Contend);
        offer.battleButtons = true;
    }
    return offer;
}

FixedPairing FixedPairingOf(int hall, const MatchPlayer& a, const MatchPlayer& b)
{
    // This pairing holds in any hall, while the flag "5" counts in hall 8 alone.
    if (BothEntryFlagsBegin(a, b, u"12"))
        return FixedPairing::WinningStreak;
    if (hall == 8 && BothEntryFlagsBegin(a, b, u"5"))
        return FixedPairing::Tournament;
    return FixedPairing::None;
}

DefaultGame DefaultGameByRank(int myPosition, int opponentPosition, const QString& gameClass,
                              int hall, bool bothProfessionals)
{
    const DefaultGame even{GameType::Even, kFirstStoneCount, OwnStone::Automatic, false, true};
    // With both positions 0 there is no rank to compare, and two professionals play even whatever
    // their ranks.
    if ((myPosition == 0 && opponentPosition == 0) || bothProfessionals)
        return even;
    const int distance = RankDistance(myPosition, opponentPosition);
    const ClassButton button = ClassButtonOf(gameClass);
    // These classes, and hall 6, give one stone for each rank of distance up to kMostStones; the
    // others use the graded table. Positions 20 and 15 are 5 apart, which the table turns into 3
    // stones.
    const bool direct = button == ClassButton::Contend || button == ClassButton::WinningStreak ||
                        button == ClassButton::Betting || hall == 6;
    const int stones =
        direct ? std::min(distance, kMostStones) : kGradedStones[std::min(distance, 19)];
    if (stones == 0)
        return even;
    // The larger position is the weaker player: at 20 against 15 the member takes Black.
    const OwnStone weakerBlack = opponentPosition < myPosition ? OwnStone::Black : OwnStone::White;
    if (stones == 1)
        return {GameType::OneStone, kFirstStoneCount, weakerBlack, false, false};
    return {GameType::Handicap, stones, weakerBlack, true, false};
}

OwnStone TeachingOwnStone(OwnStone byRank, const QString& gameClass, int myPosition,
                          int opponentPosition, const MatchPlayer& member,
                          const MatchPlayer& opponent, bool teachingMode)
{
    const ClassButton button = ClassButtonOf(gameClass);
    // Here the role alone decides; ranks and points are not looked at.
    if (button == ClassButton::Simultaneous)
        return teachingMode ? OwnStone::White : OwnStone::Black;
    if (button != ClassButton::Lesson)
        return byRank;
    OwnStone stone = byRank;
    // Ranks that are level cannot decide, so the side with fewer points takes White, and equal
    // points give Black. The guide classes below may still overrule this.
    if (myPosition == opponentPosition)
        stone = member.Points < opponent.Points ? OwnStone::White : OwnStone::Black;
    // The member is tested first, so when both are guides the member takes White.
    if (IsGuideClass(member.MemberClass))
        stone = OwnStone::White;
    else if (IsGuideClass(opponent.MemberClass))
        stone = OwnStone::Black;
    return stone;
}

bool TeachingColourEnabled(const QString& gameClass, int myGrade, int opponentGrade)
{
    const ClassButton button = ClassButtonOf(gameClass);
    if (button == ClassButton::Simultaneous)
        return false;
    if (button != ClassButton::Lesson)
        return true;
    // In a lesson the colour can be chosen only when both base grades are equal.
    return BaseGradeCode(myGrade) == BaseGradeCode(opponentGrade);
}

qint64 BetScaleStep(qint64 lowerPoints)
{
    // Negative points count as none and get the smallest step. OfferedPoints spreads the step over
    // ten entries: 5,000 points give 1,000, so the entries run from 100 to 1,000.
    const qint64 points = std::max<qint64>(lowerPoints, 0);
    if (points <= 999)
        return 500;
    if (points <= 9'999)
        return 1'000;
    if (points <= 99'999)
        return 2'000;
    if (points <= 999'999)
        return 5'000;
    if (points <= 9'999'999)
        return 10'000;
    if (points <= 200'000'000'000)
        return 100'000;
    // Above the last limit the step is 0, which turns all ten entries into "0".
    return 0;
}

PointsOffer OfferedPoints(const QString& gameClass, const MatchPlayer& requester,
                          const MatchPlayer& requested, bool memberIsRequester,
                          const QString& lessonPoints)
{
    const MatchPlayer& opponent = memberIsRequester ? requested : requester;
    const int a = requester.MemberClass, b = requested.MemberClass;
    const bool professional = a == 4 || b == 4;
    PointsOffer offer;
    switch (ClassButtonOf(gameClass)) {
    case ClassButton::Contend:
    case ClassButton::Betting:
        offer.entries = QStringList{"0"};
        // Both must be of class 2 or 7 for the scaled list, which follows the poorer of the two.
        // Any other pair gets 10 to 100 in tens. Either way "0" stands first.
        if (OneOf(a, {2, 7}) && OneOf(b, {2, 7})) {
            const qint64 step = BetScaleStep(std::min(requester.Points, requested.Points));
            for (int k = 1; k <= 10; ++k)
                offer.entries << QString::number(step * k / 10);
        } else {
            for (int k = 1; k <= 10; ++k)
                offer.entries << QString::number(10 * k);
        }
        offer.shown = requester.Grade >= 100 && requested.Grade >= 100 && !professional;
        // Betting replaces both the list and the visibility worked out above with its single
        // stake.
        if (ClassButtonOf(gameClass) == ClassButton::Betting) {
            offer.entries = QStringList{"10000"};
            offer.shown = true;
        }
        // Comes last so that points against the engine's club are hidden even for Betting.
        if (opponent.Club == kEngineClub)
            offer.shown = false;
        return offer;
    case ClassButton::Lesson:
        offer.shown = true;
        // Points handed in make a list of one. Their minus sign is taken off because
        // EncodeBetPoints sets the sign from the colour.
        if (!lessonPoints.isEmpty())
            offer.entries = QStringList{
                lessonPoints.startsWith(QLatin1Char('-')) ? lessonPoints.mid(1) : lessonPoints};
        else if (a == 5 || b == 5)
            offer.entries = QStringList{"1000", "3000", "5000", "10000", "30000", "50000"};
        else if (a == 3 || b == 3)
            offer.entries = QStringList{"100", "300", "500", "1000"};
        else
            offer.entries = QStringList{"100", "300", "500", "1000", "3000", "5000"};
        return offer;
    case ClassButton::Simultaneous: {
        offer.shown = true;
        QString points = QStringLiteral("0");
        // The requested side is tested first. A requester of class 2 with a requested guide of
        // class 6 gets "100"; the other way round it is "0", and class 3 opposite the guide makes
        // it "500".
        if (IsGuideClass(b))
            points = a == 3 ? QStringLiteral("500") : QStringLiteral("100");
        else if (IsGuideClass(a))
            points = b == 3 ? QStringLiteral("500") : QStringLiteral("0");
        // Set after the guide rules because class 4 is a guide class too, and its 500 has to win
        // over theirs.
        if (professional)
            points = QStringLiteral("500");
        offer.entries = QStringList{points};
        return offer;
    }
    default:
        return offer;
    }
}

QString RoomBetStake(qint64 lowerPoints)
{
    const int tier = GetPointTier(lowerPoints);
    // A tier outside the table falls back to the first stake, so the lookup stays within the 16
    // entries.
    return QString::fromLatin1(kRoomBetStakes[InRange(tier, 0, 15) ? tier : 0]);
}

RecognitionControls DefaultRecognitionControls(const MatchPlayer& member,
                                               const MatchPlayer& opponent)
{
    RecognitionControls c;
    // Class 3 on either side leaves the controls at their defaults, ahead of any rule below.
    if (member.MemberClass == 3 || opponent.MemberClass == 3)
        return c;
    const int myBase = BaseGradeCode(member.Grade);
    const int opponentBase = BaseGradeCode(opponent.Grade);
    // The member's own class is tested before the opponent's. Only these first two branches enable
    // the box; when the opponent is the one of such a class, the member sees it but cannot change
    // it.
    if (OneOf(member.MemberClass, {1, 5, 6})) {
        c.boxShown = c.boxEnabled = InRange(opponentBase, 37, 80);
    } else if (member.MemberClass == 4) {
        c.boxShown = c.boxEnabled = c.listShown = c.listEnabled = true;
        // The list begins at position 12, so position 15 selects entry 3. A position outside the
        // list selects nothing but leaves it shown.
        const int index = GradeCodeToPos(opponent.Grade) - 12;
        c.listIndex = InRange(index, 0, kRecognitionEntries - 1) ? index : -1;
    } else if (OneOf(opponent.MemberClass, {1, 5, 6})) {
        c.boxShown = InRange(myBase, 37, 80);
    } else if (opponent.MemberClass == 4) {
        c.boxShown = c.listShown = InRange(myBase, 33, 80);
    }
    return c;
}

QString BuildRoomType(const RoomTypeInput& input)
{
    // Fixed codes that skip everything below. IsBattleRoomType finds them by the "o" in the third
    // place, and IsBattleBettingRoomType by the "2" in the sixth.
    if (input.battleMode)
        return input.battleBetting ? QStringLiteral("11o112") : QStringLiteral("11o111");
    const ClassButton button = ClassButtonOf(input.gameClass);
    const int a = input.a.MemberClass, b = input.b.MemberClass;
    QChar bet = u'1';
    // Betting sets the mark by itself. A room bet needs two strong amateurs, and class 5 is shut
    // out separately because IsStrongAmateur lets it through.
    if (button == ClassButton::Betting)
        bet = u'2';
    else if (button == ClassButton::RoomBet && IsStrongAmateur(input.a.Grade, a) &&
             IsStrongAmateur(input.b.Grade, b) && a != 5 && b != 5)
        bet = u'2';
    // Six places: rated mark, "1", class, sub-class, "1", bet. gameClass must not be empty, or the
    // later places move up by one. Rank recognition takes the sub-class place, so both cannot be
    // stored.
    QString code = QString(RoomTypeRatedChar(button, a, b)) + QLatin1Char('1') +
                   input.gameClass.left(1) +
                   (input.rankRecognition ? QChar(u'2') : SubClassChar(input.subClass)) +
                   QLatin1Char('1') + bet;
    // Here the whole flag must match and be equal on both sides, stricter than
    // BothEntryFlagsBegin. Only the first three places are replaced: "211111" with two flags "1"
    // becomes "116111".
    const QString& fa = input.a.EntryFlag;
    const QString& fb = input.b.EntryFlag;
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
    // The size is tested first, since at(2) needs at least three characters; shorter texts are
    // simply no battle.
    return roomType.size() > 2 && roomType.at(2) == QLatin1Char('o');
}

bool IsBattleBettingRoomType(const QString& roomType)
{
    return IsBattleRoomType(roomType) && roomType.size() > 5 && roomType.at(5) == QLatin1Char('2');
}
