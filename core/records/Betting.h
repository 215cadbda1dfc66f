#pragma once

#include <QString>
#include <array>

// The game that the member is about to bet on. The game and observation
// rooms fill it from their room record and the room's last betting message
// just before they open the betting dialog.
struct TBettInfo
{
    QString BlackWinPercent, BlackPoints, BlackMultiplier, BlackBettors;
    QString WhiteWinPercent, WhitePoints, WhiteMultiplier, WhiteBettors;
    QString BetKey;
    QString Prediction1, Prediction2;
    QString WhiteDanBettors, WhiteKyuBettors, WhiteAverage;
    QString BlackDanBettors, BlackKyuBettors, BlackAverage;
    qint32 RoomWindow = 0;
    QString StreakMarker; // third character of the room type code
    qint32 RoomState = 0;
    QString BlindMarker; // sixth character of the room type code, '3' a blind betting game
    qint32 MoveNo = 0;
    QString WhiteId, WhiteName;
    qint32 WhiteType = 0, WhiteAvatar = 0;
    QString BlackId, BlackName;
    qint32 BlackType = 0, BlackAvatar = 0;
    qint32 LimitMoveNo = 0; // the move number that the betting limits test
    qint32 Hall = 0, HallKind = 0, Room = 0;
};

// The point-jump chance after a rated game: the game room fills it at the
// end of the game and from every jump-chance message of its room; the core
// reads its winner and whether the chance is active and writes its room.
struct TPJumpInfo
{
    QString WinnerId;
    qint32 WinnerAvatar = 0;
    qint32 ChanceActive = 0; // 0: the chance is over, nothing to show
    qint32 LastSuccess = 0;  // 1 when the last guess was right
    qint32 GuessesMade = 0;
    qint64 Points = 0;
    std::array<QString, 10> GuessLetters;
    qint32 Hall = 0, RoomKind = 0;
    qint32 RoomNumber = 0;
};

// What the betting dialog is given besides the game.
struct BettingSetup
{
    enum class Sides
    {
        Unchanged, // an observer may choose either side
        WhiteOnly,
        BlackOnly,
        None
    };
    enum class Buttons
    {
        Unchanged,
        Shown,
        Hidden
    };
    TBettInfo info;
    QString betKey;
    Sides sides = Sides::Unchanged;
    Buttons buttons = Buttons::Unchanged;
};

// How the betting dialog ended.
struct BetChoice
{
    enum Side
    {
        NoSide = 0,
        Black = 1,
        White = 2
    };
    bool ok = false;
    Side side = NoSide;
    qint64 amount = 0;
};

namespace Betting {

constexpr int RestrictedMoveLimit = 60;
constexpr int MoveLimit = 70;

// The sides and buttons for a member: a player bets only on their own side;
// beyond the move limit or outside the playing states nobody bets.
BettingSetup Setup(const TBettInfo& info, const QString& betKey, const QString& memberId,
                   int memberType);

} // namespace Betting
