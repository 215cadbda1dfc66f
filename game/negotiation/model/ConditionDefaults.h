#pragma once

#include "model/GameConditions.h"

// What a negotiation starts from: the classes two players may choose, the
// game their ranks give, who guides a lesson, and the points on offer.

// The classes the dialog offers when it opens.
struct ClassOfferInput
{
    int hall = 0;
    QString roomType;
    MatchPlayer requester;
    MatchPlayer requested;
    bool memberIsRequester = true;
    QString lessonPoints;
    bool battleMode = false;
};
struct ClassOffer
{
    unsigned enabled = 0; // bit n - 1 for button n
    ClassButton selected = ClassButton::None;
    QString gameClass = QStringLiteral("1");
    bool roomBetHidden = false;
    bool battleButtons = false;

    bool IsEnabled(ClassButton button) const;
    void Only(ClassButton button);
};
ClassOffer OfferedClasses(const ClassOfferInput& input);

// The winning-streak match and the tournament fix the class.
enum class FixedPairing
{
    None,
    WinningStreak,
    Tournament,
};
FixedPairing FixedPairingOf(int hall, const MatchPlayer& a, const MatchPlayer& b);

// The game that the ranks give by default.
struct DefaultGame
{
    GameType type = GameType::Even;
    int stones = kFirstStoneCount;
    OwnStone ownStone = OwnStone::Automatic;
    bool stoneListEnabled = false;
    bool komiListEnabled = false;
    friend bool operator==(const DefaultGame&, const DefaultGame&) = default;
};
DefaultGame DefaultGameByRank(int myPosition, int opponentPosition, const QString& gameClass,
                              int hall, bool bothProfessionals);
// Lesson and simultaneous games: who guides whom decides the member's stone.
OwnStone TeachingOwnStone(OwnStone byRank, const QString& gameClass, int myPosition,
                          int opponentPosition, const MatchPlayer& member,
                          const MatchPlayer& opponent, bool teachingMode);
// The colour group in lesson and simultaneous games: only between equal base grades.
bool TeachingColourEnabled(const QString& gameClass, int myGrade, int opponentGrade);

// The points list of a class, and whether its controls show.
struct PointsOffer
{
    bool shown = false;
    QStringList entries{QStringLiteral("0")};
    friend bool operator==(const PointsOffer&, const PointsOffer&) = default;
};
// The step of the bet scale for the lower of the two players' points.
qint64 BetScaleStep(qint64 lowerPoints);
PointsOffer OfferedPoints(const QString& gameClass, const MatchPlayer& requester,
                          const MatchPlayer& requested, bool memberIsRequester,
                          const QString& lessonPoints);
// The room bet's stake line, "win / loss", by the tier of the lower points.
QString RoomBetStake(qint64 lowerPoints);

// The rank-recognition controls of a lesson or simultaneous game at its defaults.
struct RecognitionControls
{
    bool boxShown = false;
    bool boxEnabled = false;
    bool listShown = false;
    bool listEnabled = false;
    int listIndex = -1;
    friend bool operator==(const RecognitionControls&, const RecognitionControls&) = default;
};
RecognitionControls DefaultRecognitionControls(const MatchPlayer& member,
                                               const MatchPlayer& opponent);
