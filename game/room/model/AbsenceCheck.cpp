/*
 * Counts the seconds of an opponent's absence, sends out the minute warnings and at the end asks
 * for the claim. StartNotice tells beforehand whether to start and with which box. After Start,
 * each Tick compares the time source with the seconds already counted and runs CountSecond for
 * those still due. The room record is read afresh each second, so its state at the last one
 * decides the claim.
 */
#include "model/AbsenceCheck.h"

namespace {

constexpr int kMinute = 60;
constexpr int kNoticeText2 = 118;
constexpr int kShortGameText2 = 98;
constexpr int kClaimedText2 = 119;
// The minute warnings from the first to the fourth.
constexpr int kMinuteText2[] = {123, 122, 121, 120};
constexpr int kClaimFromMove = 21;
constexpr int kSiteWithoutCheck = 5;

bool InRange(QChar c, char from, char to)
{
    return c >= QLatin1Char(from) && c <= QLatin1Char(to);
}

// Betting and contest classes claim whatever the number of moves.
bool ClaimsAnyGame(QChar c)
{
    return InRange(c, '6', '8') || InRange(c, 'b', 'i') || c == QLatin1Char('k');
}

} // namespace

// Both arguments are kept as references and must outlive this object.
AbsenceCheck::AbsenceCheck(const RoomRecord& room, const ClockSource& source, QObject* parent)
    : QObject(parent), room_(room), source_(source)
{
}

AbsenceCheck::Notice AbsenceCheck::StartNotice(const RoomRecord& room, int site,
                                               bool simulRenegotiation)
{
    const TMoveList& moves = room.Moves;
    // Tested first, so a game with no move beyond the handicap stones starts the check even at the
    // excluded site or during a renegotiation.
    if (moves.Count == moves.HandicapCount)
        return {kNoticeText2, 15};
    if (site == kSiteWithoutCheck || simulRenegotiation)
        return {};
    if (moves.Count < kClaimFromMove && !RoomClasses::IsBettingExit(room.Info.RoomType))
        return {kShortGameText2, 10};
    return {kNoticeText2, 15};
}

void AbsenceCheck::Start()
{
    if (running_)
        return;
    running_ = true;
    startMs_ = source_.NowMs();
    elapsed_ = 0;
}

void AbsenceCheck::Stop()
{
    running_ = false;
}

void AbsenceCheck::Tick()
{
    const qint64 due = (source_.NowMs() - startMs_) / 1000;
    // If 59 seconds are counted and 63 are due, four rounds follow and the warning at 60 is not
    // skipped. running_ is tested each round because the last second, or a slot calling Stop, ends
    // the count.
    while (running_ && elapsed_ < due)
        CountSecond();
}

void AbsenceCheck::CountSecond()
{
    ++elapsed_;
    emit secondPassed(elapsed_);
    const TCurRoomInfo& info = room_.Info;
    const QChar roomClass = RoomClasses::ClassOf(info.RoomType);
    if (elapsed_ < kClaimSeconds) {
        if (elapsed_ % kMinute != 0)
            return;
        // Only 60, 120, 180 and 240 get here, so the index stays within 0 to 3.
        if (info.MoveNo >= kClaimFromMove || RoomClasses::IsBettingExit(info.RoomType))
            emit notice(kMinuteText2[elapsed_ / kMinute - 1], 4);
        else
            emit notice(kShortGameText2, 10);
        return;
    }
    // Cleared before the signals, so slots already see the check as stopped. finished() follows
    // whether or not a claim was made.
    running_ = false;
    if (ClaimsAnyGame(roomClass) || info.MoveNo >= kClaimFromMove) {
        if (ClaimAllowed()) {
            emit claim();
            emit notice(kClaimedText2, 5);
        }
    } else if (roomClass != QLatin1Char('l') && roomClass != QLatin1Char('o')) {
        emit notice(kShortGameText2, 10);
    }
    emit finished();
}

// Only a seated player whose opponent is still away may claim.
bool AbsenceCheck::ClaimAllowed() const
{
    const TCurRoomInfo& info = room_.Info;
    if (!room_.IsPlayer() || info.RoomState != RoomStates::Paused || room_.Paused)
        return false;
    const TRoomPlayer& opponent = info.OwnRole == RoomRoles::Black ? info.White : info.Black;
    return opponent.Present == 0;
}
