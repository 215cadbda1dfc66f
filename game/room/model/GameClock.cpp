/*
 * Counts two players' clocks down in whole seconds and emits signals for sounds, time reports,
 * period changes and loss on time. Start notes the source's time; Tick compares it with the
 * present and runs CountSecond once for each second not yet counted, which picks the battle, main
 * time or byo-yomi rules. Expire clears running_, which both stops the clock and ends Tick's loop.
 * SetSettings should come before moves are applied, because ApplyMove derives periods and battle
 * fields from the settings.
 */
#include "model/GameClock.h"

#include <algorithm>

namespace {

constexpr int kBlack = 1;
constexpr int kWhite = 2;
// From this entry of the move record on, the battle reserve is capped at half.
constexpr int kBattleLateEntry = 250;
constexpr int kMainTimeStepsPerCue = 6;
constexpr int kWarningSeconds = 10;
constexpr int kLastPeriodCueSeconds = 15;
// Times and counts come from the server; bounded to some thirty years either
// way they can be negated and counted down, and their products are 64-bit.
constexpr int kClockLimit = 1'000'000'000;

int Bounded(qint64 value)
{
    return int(std::clamp<qint64>(value, -kClockLimit, kClockLimit));
}

PlayerClock Bounded(const PlayerClock& clock)
{
    return {Bounded(clock.TimeLeft), Bounded(clock.PeriodSeconds), Bounded(clock.PeriodsLeft)};
}

int SideIndex(int side)
{
    // Any value but white lands on black's slot, so the methods that change a clock check
    // ValidSide first.
    return side == kWhite ? 1 : 0;
}

bool ValidSide(int side)
{
    return side == kBlack || side == kWhite;
}

} // namespace

// The source is held by reference and not owned, so it must outlive the clock.
GameClock::GameClock(const ClockSource& source, QObject* parent) : QObject(parent), source_(source)
{
}

void GameClock::SetSettings(const ClockSettings& settings)
{
    // The whole struct is copied first to carry WhiteFrozen over. Bounding leaves a main time of
    // -1 intact, so the battle mode survives it.
    settings_ = settings;
    settings_.MainTime = Bounded(settings.MainTime);
    settings_.ByoCount = Bounded(settings.ByoCount);
    settings_.ByoSeconds = Bounded(settings.ByoSeconds);
}

void GameClock::SetSoundOptions(bool stoneSound, bool countdownSound)
{
    stoneSound_ = stoneSound;
    countdownSound_ = countdownSound;
}

void GameClock::SetPlayer(int side, const PlayerClock& clock)
{
    if (ValidSide(side))
        At(side) = Bounded(clock);
}

const PlayerClock& GameClock::Player(int side) const
{
    return players_[SideIndex(side)];
}

PlayerClock& GameClock::At(int side)
{
    return players_[SideIndex(side)];
}

void GameClock::ResetGame()
{
    // The players' times and a running clock are left alone.
    byoyomiStarted_ = {};
    countdownShown_ = {};
    mainTimeSteps_ = 0;
}

void GameClock::Start(int side)
{
    // Seconds not yet counted for the previous side are dropped here; calling Stop first counts
    // them. An invalid side leaves both clocks stopped.
    running_ = 0;
    countdownShown_ = {};
    mainTimeSteps_ = 0;
    if (!ValidSide(side))
        return;
    running_ = side;
    startMs_ = source_.NowMs();
    countedSeconds_ = 0;
}

void GameClock::Stop()
{
    Tick();
    running_ = 0;
}

void GameClock::Tick()
{
    if (running_ == 0)
        return;
    // Measured from the start instead of from the last tick, so fractions are not lost: ticks at
    // 900 and 2100 ms find 0 and then 2 seconds due.
    const qint64 due = (source_.NowMs() - startMs_) / 1000;
    while (running_ != 0 && countedSeconds_ < due) {
        ++countedSeconds_;
        CountSecond(running_);
    }
}

void GameClock::CountSecond(int side)
{
    // The second is used up without any change or signal.
    if (side == kWhite && settings_.WhiteFrozen)
        return;
    PlayerClock& p = At(side);
    if (BattleMode())
        CountBattle(side, p);
    else if (p.TimeLeft > 0)
        CountMainTime(side, p);
    else
        CountByoyomi(side, p);
    // Sent after the count, so on the final second it follows expired().
    emit secondPassed(side);
}

void GameClock::CountMainTime(int side, PlayerClock& p)
{
    --p.TimeLeft;
    // From 65 seconds, the steps fall at 60, 50, 40, 30, 20 and 10, so the cue comes at 10.
    // Reports go out at each step for the own side, and at 0 too.
    if (p.TimeLeft % 10 != 0)
        return;
    if (++mainTimeSteps_ == kMainTimeStepsPerCue) {
        mainTimeSteps_ = 0;
        if (ownRole_ != 0 && stoneSound_)
            emit soundCue(QStringLiteral("wavejanggo"));
    }
    if (IsOwn(side))
        emit remainingTimeReport(QString::number(p.TimeLeft));
}

void GameClock::CountByoyomi(int side, PlayerClock& p)
{
    const bool own = IsOwn(side);
    // Start does not reset this flag, so the sound plays once a game and not on every move.
    if (own && !byoyomiStarted_[SideIndex(side)]) {
        byoyomiStarted_[SideIndex(side)] = true;
        if (countdownSound_)
            emit soundCue(QStringLiteral("wavstart"));
    }
    countdownShown_[SideIndex(side)] = true;
    --p.PeriodSeconds;
    if (own && p.PeriodSeconds % 10 == 0) {
        // The periods after the current one plus what is left of it: 3 periods of 30 seconds with
        // 20 left give 2 * 30 + 20, reported as "-80".
        const qint64 rest = (qint64(p.PeriodsLeft) - 1) * settings_.ByoSeconds + p.PeriodSeconds;
        emit remainingTimeReport(QLatin1Char('-') + QString::number(rest));
    }
    // At or below zero, so a clock started without a second left still ends.
    if (p.PeriodSeconds <= 0) {
        // The next period is filled in before periodEnded goes out, so slots read the new values.
        // With no period left, the side expires and no voice follows.
        --p.PeriodsLeft;
        p.PeriodSeconds = settings_.ByoSeconds;
        emit periodEnded(side);
        if (p.PeriodsLeft <= 0) {
            Expire(side);
            return;
        }
    }
    if (own)
        CountdownVoice(p.PeriodSeconds, p.PeriodsLeft <= 1);
}

void GameClock::CountBattle(int side, PlayerClock& p)
{
    // The move's own seconds go first, without reports or voice; the reserve is touched once they
    // are gone.
    if (p.TimeLeft > 0) {
        --p.TimeLeft;
        return;
    }
    // Held at zero, so a side that starts with nothing left expires on its first counted second.
    if (p.PeriodSeconds > 0)
        --p.PeriodSeconds;
    if (IsOwn(side)) {
        if (p.PeriodSeconds % 10 == 0)
            emit remainingTimeReport(QString::number(p.PeriodSeconds));
        if (p.PeriodSeconds > 0)
            CountdownVoice(p.PeriodSeconds, true);
    }
    if (p.PeriodSeconds <= 0)
        Expire(side);
}

void GameClock::CountdownVoice(int seconds, bool lastPeriod)
{
    if (!countdownSound_)
        return;
    // The cue number is one below the seconds left: 10 gives "wav9" and 1 gives "wav0".
    if (seconds >= 1 && seconds <= kWarningSeconds)
        emit soundCue(QStringLiteral("wav") + QString::number(seconds - 1));
    else if (seconds == kLastPeriodCueSeconds && lastPeriod)
        emit soundCue(QStringLiteral("wavlast"));
}

void GameClock::Expire(int side)
{
    // Cleared before the signals, so slots that read the state find a stopped clock and no
    // countdown.
    running_ = 0;
    countdownShown_ = {};
    emit expired(side);
    if (IsOwn(side))
        emit timeLoss(side);
}

void GameClock::ApplyMove(int side, int timeValue)
{
    if (!ValidSide(side))
        return;
    PlayerClock& p = At(side);
    timeValue = Bounded(timeValue);
    // A negative value is byo-yomi time left: -90 with periods of 30 seconds gives 3 periods. The
    // test on ByoSeconds also prevents a division by zero.
    if (timeValue < 0 && settings_.ByoSeconds > 0)
        p.PeriodsLeft = -timeValue / settings_.ByoSeconds;
    p.TimeLeft = timeValue;
    if (BattleMode()) {
        // In battle mode the time value is the reserve, and the move gets a fresh ByoSeconds.
        p.TimeLeft = settings_.ByoSeconds;
        p.PeriodSeconds = timeValue;
        p.PeriodsLeft = 1;
        return;
    }
    // Both players' periods are refilled, not just the mover's.
    for (PlayerClock& each : players_)
        each.PeriodSeconds = settings_.ByoSeconds;
}

void GameClock::RecountPeriods()
{
    if (settings_.ByoSeconds <= 0)
        return;
    for (PlayerClock& p : players_) {
        // Adding ByoSeconds - 1 rounds up: 80 seconds in periods of 30 give 109 / 30 = 3. With
        // both values bounded to a thousand million, the sum still fits an int.
        if (p.TimeLeft < 0)
            p.PeriodsLeft = (-p.TimeLeft + settings_.ByoSeconds - 1) / settings_.ByoSeconds;
    }
}

QString GameClock::MoveTimeText(int side, int moveNo, int handicap) const
{
    const PlayerClock& p = Player(side);
    QString value;
    if (BattleMode()) {
        const int cap =
            moveNo + handicap < kBattleLateEntry ? settings_.ByoCount : settings_.ByoCount / 2;
        // Unused move time returns to the reserve up to the cap: with a ByoCount of 600, a reserve
        // of 580 and 30 seconds left, the text says 600 and not 610. Once the move time is gone,
        // the reserve is written as it is.
        value = QString::number(p.TimeLeft > 0
                                    ? std::min<qint64>(cap, qint64(p.PeriodSeconds) + p.TimeLeft)
                                    : p.PeriodSeconds);
    } else if (p.TimeLeft > 0) {
        value = QString::number(p.TimeLeft);
    } else {
        // The current period counts in full, however little of it is left: 3 periods of 30 seconds
        // give "-90", which ApplyMove turns back into 3.
        value = QLatin1Char('-') + QString::number(qint64(p.PeriodsLeft) * settings_.ByoSeconds);
    }
    return (side == kWhite ? QStringLiteral("WL[") : QStringLiteral("BL[")) + value +
           QLatin1Char(']');
}

bool GameClock::InByoyomi(int side) const
{
    // Zero or below, because ApplyMove stores byo-yomi time as a negative TimeLeft.
    return !BattleMode() && Player(side).TimeLeft <= 0;
}

bool GameClock::CountdownShown(int side) const
{
    return ValidSide(side) && countdownShown_[SideIndex(side)];
}

bool GameClock::CountdownWarning(int side) const
{
    return IsOwn(side) && CountdownShown(side) && Player(side).PeriodSeconds <= kWarningSeconds;
}

QRgb GameClock::CountdownColour(int side) const
{
    return CountdownWarning(side) ? kCountdownWarningColour : kCountdownColour;
}

int ParseTimeValue(const QString& timeText)
{
    const int open = timeText.indexOf(QLatin1Char('['));
    // Searched from behind the opening bracket, so "BL[-90]" yields -90. Text between the brackets
    // that is not a number gives 0, as toInt does on failure.
    const int close = timeText.indexOf(QLatin1Char(']'), open + 1);
    if (open < 0 || close < 0)
        return 0;
    return timeText.mid(open + 1, close - open - 1).trimmed().toInt();
}
