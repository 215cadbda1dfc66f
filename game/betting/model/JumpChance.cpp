/*
 * Decides from room type, move and winner whether a game leads to a jump chance, and fills a
 * TPJumpInfo that the display functions read back. OfferAtGameEnd and StoreJumpFrame write that
 * record. The slot texts, the marker and the perfect result rely on ShownGuesses, which bounds the
 * received count to the slots there are.
 */
#include "model/JumpChance.h"

#include "Fields.h"
#include "model/RoomMessages.h"

namespace JumpChance {

namespace {

constexpr int RatedTypeIndex = 4;
constexpr int ClassIndex = 2;

bool RatedRoom(const QString& roomType)
{
    return roomType.size() > RatedTypeIndex && roomType.at(RatedTypeIndex) == QLatin1Char('2');
}

} // namespace

bool GameGivesChance(const QString& roomType, int moveNo, int winner)
{
    // Move 20 gives nothing yet; move 21 does.
    if (!RatedRoom(roomType) || moveNo <= 20 || (winner != 1 && winner != 2))
        return false;
    if (roomType.size() > ClassIndex && roomType.at(ClassIndex) == QLatin1Char('3'))
        return moveNo >= 100 && winner == 2;
    return true;
}

Offer OfferAtGameEnd(const Winner& winner, const QString& ownId, int hall, int roomKind,
                     TPJumpInfo& info)
{
    // Leaves before anything is written, so info keeps its earlier contents.
    if (winner.memberClass == 3)
        return Offer::None;
    info.WinnerId = winner.id;
    info.WinnerAvatar = winner.avatar;
    info.Hall = hall;
    info.RoomKind = roomKind;
    return winner.id == ownId ? Offer::WinnerAsked : Offer::OthersInformed;
}

bool StoreJumpFrame(const RoomMessages::JumpChance& jump, const RoomSide& room,
                    const QString& userId, TPJumpInfo& info)
{
    info.ChanceActive = jump.active;
    info.LastSuccess = jump.lastSuccess;
    info.GuessesMade = jump.guesses;
    info.Points = jump.points;
    // mid() past the end yields an empty text, so a short letters text clears the remaining slots
    // and no letter of an earlier chance stays.
    for (int i = 0; i < Slots; ++i)
        info.GuessLetters[i] = jump.letters.mid(i, 1);
    // The chance is already stored here, so info is updated even when the result is false. In an
    // unrated room, or with a result of four characters or fewer, the check is skipped and each
    // member gets true.
    if (RatedRoom(room.roomType) && room.result.size() > 4) {
        const QChar side = room.result.at(3);
        if (side == QLatin1Char('B')) {
            info.WinnerId = room.blackId;
            info.WinnerAvatar = room.blackAvatar;
        } else if (side == QLatin1Char('W')) {
            info.WinnerId = room.whiteId;
            info.WinnerAvatar = room.whiteAvatar;
        }
        if (userId != info.WinnerId)
            return false;
    }
    return true;
}

int ShownGuesses(const TPJumpInfo& info)
{
    return qBound(0, info.GuessesMade, Slots);
}

QString SlotText(const TPJumpInfo& info, int slot)
{
    if (slot < 1 || slot > ShownGuesses(info))
        return {};
    return QStringLiteral("     ") + info.GuessLetters[slot - 1];
}

int MarkerSlot(const TPJumpInfo& info)
{
    const int n = ShownGuesses(info);
    // After 3 guesses slots 1 to 3 have text and the marker stands at 4; after 10 it is hidden.
    return n >= Slots ? 0 : n + 1;
}

Outcome OutcomeOf(const TPJumpInfo& info)
{
    // The order of the tests matters: an ended chance outranks the last guess, and a full row must
    // be caught before the plain success.
    if (info.ChanceActive == 0)
        return {Outcome::Ended, QStringLiteral("wavjumpbye"), QStringLiteral("10"), 5000, 4};
    if (info.LastSuccess != 1)
        return {Outcome::Failure, QStringLiteral("wavjumpfailure"), QStringLiteral("5"), 7000, 2};
    if (ShownGuesses(info) >= Slots)
        return {Outcome::Perfect, QStringLiteral("wavjumpperfect"), QStringLiteral("4"), 8000, 3};
    return {Outcome::Success, QStringLiteral("wavjumpsuccess"), QStringLiteral("4"), 1000, 1};
}

QString PointsDisplayText(qint64 points)
{
    const QString grouped = FormatThousands(points);
    // 1,234,567,890 is exactly 13 characters and keeps its separators; 12,345,678,901 would need
    // 14 and is shown as 12345678901.
    return grouped.size() <= DisplayDigits ? grouped : QString::number(points);
}

} // namespace JumpChance
