#pragma once

#include "model/GameClock.h"
#include "model/RoomRecord.h"

#include <QObject>

// The five minutes a player waits for an opponent who left before the game
// may be claimed as won. The seconds come from the time source, so a tick
// held up by a message box still reaches every warning and the claim.
class AbsenceCheck : public QObject
{
    Q_OBJECT

public:
    static constexpr int kClaimSeconds = 300;

    AbsenceCheck(const RoomRecord& room, const ClockSource& source, QObject* parent = nullptr);

    struct Notice
    {
        int text2 = 0; // 0: the check does not start
        int seconds = 0;
    };
    // Whether the check starts for the remaining player, and the box it opens
    // with; once a move is played not while a simultaneous game is renegotiated.
    static Notice StartNotice(const RoomRecord& room, int site, bool simulRenegotiation);

    // Starts counting from 0; a check already running goes on as it is.
    void Start();
    void Stop();
    bool Running() const { return running_; }
    int Elapsed() const { return elapsed_; }
    void Tick();

signals:
    void secondPassed(int elapsed);
    void notice(int text2, int seconds);
    // Send the absence claim now.
    void claim();
    void finished();

private:
    void CountSecond();
    bool ClaimAllowed() const;

    const RoomRecord& room_;
    const ClockSource& source_;
    bool running_ = false;
    qint64 startMs_ = 0;
    int elapsed_ = 0;
};
