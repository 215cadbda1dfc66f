#pragma once

#include "model/ExchangeView.h"
#include "model/RoomRequests.h"
#include "services/RelayPickers.h"

#include <optional>

// What the requests between the players have the window show.
class RequestView : public ExchangeView
{
public:
    // The pause-length dialog; the chosen item, none when cancelled.
    virtual std::optional<int> ChoosePauseLength() = 0;
    // The room display of a paused game.
    virtual void ShowPaused() = 0;
    // The pause's one-second timer and its countdown label.
    virtual void RunPauseTimer(bool run) = 0;
    virtual void StartPauseCountdown() = 0;
    virtual void ShowPauseRemaining(const QString& remaining) = 0;
    virtual void EndPauseCountdown() = 0;
    // The board cleared for play again, keeping the member's colour.
    virtual void ClearBoardForPlay() = 0;
    // The engine editions' engine: its pause, and whether the record's last
    // entry is its own stone.
    virtual void PauseEngine() = 0;
    virtual void ResumeEngine() = 0;
    virtual bool EngineMovedLast() const = 0;
    // The room registered in the client's table before an own move; false
    // when it cannot be, and the client disconnects.
    virtual bool RegisterRoom() = 0;

    // The grade a seat's label shows, for the opponent picker.
    virtual QString SeatGrade(bool white) const = 0;
    // The opponent picker with these rows; the chosen row. A refusal shows
    // its box beside the picker instead, and nothing is chosen.
    virtual std::optional<RoomRequests::Candidate>
    PickOpponent(const QList<RoomRequests::Candidate>& rows,
                 const std::optional<RoomBox>& refusal) = 0;
    // The client-wide values of the next negotiation.
    virtual void SetSimulRenegotiation(bool simul) = 0;
    virtual void SetNegotiationRoom(int room) = 0;
    virtual void ShowMembersOnlyGameNotice() = 0;
    // The offer window waiting for the chosen member's answer.
    virtual void ShowMatchWaiting(const QString& id) = 0;
    // The record pickers: the moves to continue from, the record to show.
    virtual std::optional<RelayChoice> RunRelayPicker() = 0;
    virtual std::optional<QString> RunGiboPicker() = 0;
};
