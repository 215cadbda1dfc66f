/*
 * Works out the starting state of a negotiation from the hall, the room type and the two players'
 * classes, grades, points and entry flags. The functions keep no state between calls and return
 * plain values. OfferedClasses applies its rules in sequence, later ones overwriting earlier ones,
 * so their order is part of the result. The class code it yields has the form that the game, stone
 * and points functions take as gameClass and turn back into a button with ClassButtonOf. Some
 * inputs are ordered by role, requester and requested, others by side, member and opponent, and
 * the two must not be mixed up.
 */
#include "model/ConditionDefaults.h"

#include "records/Ranks.h"
#include "system/SystemHelpers.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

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

bool OneOf(int value, std::initializer_list<int> set)
{
    return std::find(set.begin(), set.end(), value) != set.end();
}

// Both ends belong to the range.
bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

// Operators, professionals, instructors and teachers.
bool IsGuideClass(int memberClass)
{
    return OneOf(memberClass, {1, 4, 5, 6});
}

// Gives the row or column in kClassesByMemberClass. Class 1 and unknown classes land in group 5,
// whose row and column are empty, so the table offers them nothing.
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

// None needs its own case, because it would otherwise shift by -1.
unsigned Bit(ClassButton button)
{
    return button == ClassButton::None ? 0u : 1u << (int(button) - 1);
}

// The characters in first are alternatives, not a prefix: with "12", one flag may begin with 1 and
// the other with 2. An empty flag on either side makes the answer false.
bool BothEntryFlagsBegin(const MatchPlayer& a, const MatchPlayer& b, QStringView first)
{
    const auto begins = [&](const QString& flag) {
        return !flag.isEmpty() && first.contains(flag.at(0));
    };
    return begins(a.EntryFlag) && begins(b.EntryFlag);
}

} // namespace

bool ClassOffer::IsEnabled(ClassButton button) const
{
    return (enabled & Bit(button)) != 0;
}

// Sets the enabled bits, the selection and the class code together so that they agree. The room
// bet and battle flags keep their values.
void ClassOffer::Only(ClassButton button)
{
    enabled = Bit(button);
    selected = button;
    gameClass = GameClassCode(button);
}

ClassOffer OfferedClasses(const ClassOfferInput& input)
{
    // The table below goes by who asked whom, while the engine rule goes by member and opponent,
    // so both views of the pair are needed.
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
        // The table isn't symmetric, so the index order matters: class 4 asking class 3 finds
        // "1236/1", but class 3 asking class 4 finds an empty cell.
        const QString cell = QString::fromLatin1(kClassesByMemberClass[MemberClassGroup(
            input.requested.MemberClass)][MemberClassGroup(input.requester.MemberClass)]);
        const int slash = cell.indexOf(QLatin1Char('/'));
        // The digits are button numbers, not class codes. "12368/1" sets bits 0, 1, 2, 5 and 7,
        // which makes enabled 167, and selects button 1. In an empty cell slash is -1, so the loop
        // doesn't run and the offer keeps its defaults.
        for (int i = 0; i < slash; ++i)
            offer.enabled |= Bit(ClassButton(cell.at(i).digitValue()));
        if (slash >= 0) {
            offer.selected = ClassButton(cell.at(slash + 1).digitValue());
            offer.gameClass = GameClassCode(offer.selected);
        }
    }
    if (hall == 8 && BothEntryFlagsBegin(input.requester, input.requested, u"5"))
        offer.Only(ClassButton::Tournament);
    if (opponent.Club == kEngineClub) {
        offer.Only(ClassButton::Goodwill);
        // Contend becomes a second choice here, while Goodwill stays selected.
        if (member.MemberClass != 3)
            offer.enabled |= Bit(ClassButton::Contend);
    }
    // Given lesson points override the hall, the table and the engine rule.
    if (!input.lessonPoints.isEmpty())
        offer.Only(ClassButton::Lesson);
    const auto foreignClient = [](const QString& language) {
        return QStringList{"Eng", "Jpn", "Cha", "PC"}.contains(language);
    };
    offer.roomBetHidden = foreignClient(input.requester.Language) ||
                          foreignClient(input.requested.Language) ||
                          input.requester.MemberClass == 3 || input.requested.MemberClass == 3;
    // Repeated because the engine and lesson rules may have replaced the hall's choice; in hall 6
    // Goodwill wins over both.
    if (hall == 6)
        offer.Only(ClassButton::Goodwill);
    // Cleared after the last call of Only, so no earlier rule can leave this button enabled.
    offer.enabled &= ~Bit(ClassButton::Betting);
    // Battle mode changes the class code and sets its flag, but leaves the enabled bits and the
    // selection as they are.
    if (input.battleMode) {
        offer.gameClass = GameClassCode(ClassButton::Contend);
        offer.battleButtons = true;
    }
    return offer;
}

FixedPairing FixedPairingOf(int hall, const MatchPlayer& a, const MatchPlayer& b)
{
    if (BothEntryFlagsBegin(a, b, u"12"))
        return FixedPairing::WinningStreak;
    if (hall == 8 && BothEntryFlagsBegin(a, b, u"5"))
        return FixedPairing::Tournament;
    return FixedPairing::None;
}

// Direct classes and hall 6 give one stone per rank of distance up to kMostStones; the others look
// the distance up in kGradedStones. Positions 18 and 12 in a graded class are 6 apart and give 4
// stones. The stone list is enabled only for a handicap game and the komi list only for an even
// one.
DefaultGame DefaultGameByRank(int myPosition, int opponentPosition, const QString& gameClass,
                              int hall, bool bothProfessionals)
{
    const DefaultGame even{GameType::Even, kFirstStoneCount, OwnStone::Automatic, false, true};
    if ((myPosition == 0 && opponentPosition == 0) || bothProfessionals)
        return even;
    const int distance = RankDistance(myPosition, opponentPosition);
    const ClassButton button = ClassButtonOf(gameClass);
    const bool direct = button == ClassButton::Contend || button == ClassButton::WinningStreak ||
                        button == ClassButton::Betting || hall == 6;
    // Distances above 19 share the last table entry, 13 stones; without the cap the index would
    // run past the array.
    const int stones =
        direct ? std::min(distance, kMostStones) : kGradedStones[std::min(distance, 19)];
    if (stones == 0)
        return even;
    // A higher position means a weaker player, who takes Black.
    const OwnStone weakerBlack = opponentPosition < myPosition ? OwnStone::Black : OwnStone::White;
    if (stones == 1)
        return {GameType::OneStone, kFirstStoneCount, weakerBlack, false, false};
    return {GameType::Handicap, stones, weakerBlack, true, false};
}

// For a lesson the rules rise in strength: the stone by rank, then points when the positions are
// equal, then the member classes. If both players are guides, the member's class is tested first
// and the member gets White.
OwnStone TeachingOwnStone(OwnStone byRank, const QString& gameClass, int myPosition,
                          int opponentPosition, const MatchPlayer& member,
                          const MatchPlayer& opponent, bool teachingMode)
{
    const ClassButton button = ClassButtonOf(gameClass);
    if (button == ClassButton::Simultaneous)
        return teachingMode ? OwnStone::White : OwnStone::Black;
    if (button != ClassButton::Lesson)
        return byRank;
    OwnStone stone = byRank;
    if (myPosition == opponentPosition)
        stone = member.Points < opponent.Points ? OwnStone::White : OwnStone::Black;
    if (IsGuideClass(member.MemberClass))
        stone = OwnStone::White;
    else if (IsGuideClass(opponent.MemberClass))
        stone = OwnStone::Black;
    return stone;
}

// Classes other than lesson and simultaneous aren't restricted here and give true.
bool TeachingColourEnabled(const QString& gameClass, int myGrade, int opponentGrade)
{
    const ClassButton button = ClassButtonOf(gameClass);
    if (button == ClassButton::Simultaneous)
        return false;
    if (button != ClassButton::Lesson)
        return true;
    return BaseGradeCode(myGrade) == BaseGradeCode(opponentGrade);
}

// Negative points count as 0 and give 500. Above 200,000,000,000 the step is 0, which turns the
// whole scale into zeros.
qint64 BetScaleStep(qint64 lowerPoints)
{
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
    return 0;
}

// Fills the entries even when the controls stay hidden. A class without a case here keeps the
// default, hidden with the single entry "0".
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
        if (OneOf(a, {2, 7}) && OneOf(b, {2, 7})) {
            const qint64 step = BetScaleStep(std::min(requester.Points, requested.Points));
            // Splits the step into tenths after the leading 0: if the lower points are 5,000, the
            // step is 1,000 and the list runs 0, 100, 200 up to 1000.
            for (int k = 1; k <= 10; ++k)
                offer.entries << QString::number(step * k / 10);
        } else {
            for (int k = 1; k <= 10; ++k)
                offer.entries << QString::number(10 * k);
        }
        offer.shown = requester.Grade >= 100 && requested.Grade >= 100 && !professional;
        // Betting replaces the scale built above and ignores the grade test, but an engine
        // opponent still hides the controls, because that test comes last.
        if (ClassButtonOf(gameClass) == ClassButton::Betting) {
            offer.entries = QStringList{"10000"};
            offer.shown = true;
        }
        if (opponent.Club == kEngineClub)
            offer.shown = false;
        return offer;
    case ClassButton::Lesson:
        offer.shown = true;
        // The sign is dropped, so "-3000" is listed as "3000".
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
        // The requested player is tested first. Class 6 asked by class 2 gives 100, while class 6
        // asking class 2 gives 0; a class 4 player on either side makes it 500.
        if (IsGuideClass(b))
            points = a == 3 ? QStringLiteral("500") : QStringLiteral("100");
        else if (IsGuideClass(a))
            points = b == 3 ? QStringLiteral("500") : QStringLiteral("0");
        if (professional)
            points = QStringLiteral("500");
        offer.entries = QStringList{points};
        return offer;
    }
    default:
        return offer;
    }
}

// A tier outside the table falls back to the first row, "0 / 0".
QString RoomBetStake(qint64 lowerPoints)
{
    const int tier = GetPointTier(lowerPoints);
    return QString::fromLatin1(kRoomBetStakes[InRange(tier, 0, 15) ? tier : 0]);
}

// The member's own class is tested before the opponent's, so a guiding member gets controls that
// can be used. A member who is being guided has them shown but not enabled.
RecognitionControls DefaultRecognitionControls(const MatchPlayer& member,
                                               const MatchPlayer& opponent)
{
    RecognitionControls c;
    if (member.MemberClass == 3 || opponent.MemberClass == 3)
        return c;
    const int myBase = BaseGradeCode(member.Grade);
    const int opponentBase = BaseGradeCode(opponent.Grade);
    if (OneOf(member.MemberClass, {1, 5, 6})) {
        c.boxShown = c.boxEnabled = InRange(opponentBase, 37, 80);
    } else if (member.MemberClass == 4) {
        c.boxShown = c.boxEnabled = c.listShown = c.listEnabled = true;
        // List entry 0 stands for position 12. A position outside the list gives -1, no selection,
        // though the list stays shown and enabled.
        const int index = GradeCodeToPos(opponent.Grade) - 12;
        c.listIndex = InRange(index, 0, kRecognitionEntries - 1) ? index : -1;
    } else if (OneOf(opponent.MemberClass, {1, 5, 6})) {
        c.boxShown = InRange(myBase, 37, 80);
    } else if (opponent.MemberClass == 4) {
        c.boxShown = c.listShown = InRange(myBase, 33, 80);
    }
    return c;
}
