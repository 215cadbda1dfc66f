#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QtGui/qrgb.h>
#include <array>

// Milliseconds of a monotonic clock; the room reads a QElapsedTimer, tests a fake.
class ClockSource
{
public:
    virtual ~ClockSource() = default;
    virtual qint64 NowMs() const = 0;
};

class ElapsedClockSource final : public ClockSource
{
public:
    ElapsedClockSource() { timer_.start(); }
    qint64 NowMs() const override { return timer_.elapsed(); }

private:
    QElapsedTimer timer_;
};

// The clock fields of the room record.
struct ClockSettings
{
    int MainTime = 0; // seconds; kBattleMainTime for the battle time mode
    int ByoCount = 0;
    int ByoSeconds = 0;
    bool WhiteFrozen = false; // simultaneous games: the white clock never moves
};

inline constexpr int kBattleMainTime = -1;

// One player's clock fields. In the battle mode TimeLeft holds the seconds of
// the current move and PeriodSeconds the reserve.
struct PlayerClock
{
    int TimeLeft = 0;
    int PeriodSeconds = 0;
    int PeriodsLeft = 0;

    friend bool operator==(const PlayerClock&, const PlayerClock&) = default;
};

inline constexpr QRgb kCountdownColour = qRgb(91, 130, 41);
inline constexpr QRgb kCountdownWarningColour = qRgb(242, 152, 32);

// The two clocks of a game room. Only one runs at a time; the owner calls
// Tick from any timer, and every whole second since Start that the time source
// has seen is counted once, so a late tick catches up with all the seconds,
// reports, sounds and period changes it missed.
// Sides are 1 black and 2 white; the own role is 0 for an observer.
class GameClock : public QObject
{
    Q_OBJECT

public:
    explicit GameClock(const ClockSource& source, QObject* parent = nullptr);

    void SetSettings(const ClockSettings& settings);
    const ClockSettings& Settings() const { return settings_; }
    bool BattleMode() const { return settings_.MainTime == kBattleMainTime; }
    void SetOwnRole(int role) { ownRole_ = role; }
    int OwnRole() const { return ownRole_; }
    void SetSoundOptions(bool stoneSound, bool countdownSound);

    void SetPlayer(int side, const PlayerClock& clock);
    const PlayerClock& Player(int side) const;
    // A new game: the byo-yomi start sound may play again for both colours.
    void ResetGame();

    // Stops both clocks, hides the countdowns and starts the clock of the side to move.
    void Start(int side);
    // Counts the seconds that have passed, with their signals (a time loss
    // among them), then stops; the mover's time text is read after it.
    void Stop();
    // The side whose clock runs; 0 when both are stopped.
    int Running() const { return running_; }
    void Tick();

    // The mover's fields after a relayed move with its time value.
    void ApplyMove(int side, int timeValue);
    // After the move list: a negative TimeLeft counts its periods, a part period as one.
    void RecountPeriods();
    // "BL[...]" or "WL[...]" for the side's move; moveNo is the last move
    // number received and handicap the room's handicap stones.
    QString MoveTimeText(int side, int moveNo, int handicap) const;

    bool InByoyomi(int side) const;
    // The large countdown shows after the side's first byo-yomi second.
    bool CountdownShown(int side) const;
    // The own countdown at ten seconds or less: the warning colour and the board's digits.
    bool CountdownWarning(int side) const;
    QRgb CountdownColour(int side) const;

signals:
    void secondPassed(int side);
    // A byo-yomi period ran out and the next began (or none was left).
    void periodEnded(int side);
    // The side's time is up; the clock has stopped.
    void expired(int side);
    // Send the remaining time now as (K,90) with this text.
    void remainingTimeReport(const QString& timeText);
    // Send the own time loss now as (K,41) for this side.
    void timeLoss(int side);
    void soundCue(const QString& name);

private:
    PlayerClock& At(int side);
    bool IsOwn(int side) const { return ownRole_ != 0 && side == ownRole_; }
    void CountSecond(int side);
    void CountMainTime(int side, PlayerClock& p);
    void CountByoyomi(int side, PlayerClock& p);
    void CountBattle(int side, PlayerClock& p);
    void CountdownVoice(int seconds, bool lastPeriod);
    void Expire(int side);

    const ClockSource& source_;
    ClockSettings settings_;
    std::array<PlayerClock, 2> players_{};
    std::array<bool, 2> byoyomiStarted_{};
    std::array<bool, 2> countdownShown_{};
    int ownRole_ = 0;
    bool stoneSound_ = false;
    bool countdownSound_ = false;
    int running_ = 0;
    qint64 startMs_ = 0;
    qint64 countedSeconds_ = 0;
    int mainTimeSteps_ = 0;
};

// The number of a "BL[n]" or "WL[n]" time text; 0 when there is none.
int ParseTimeValue(const QString& timeText);
