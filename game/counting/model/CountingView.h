#pragma once

#include "model/ExchangeView.h"

#include <QChar>
#include <optional>

struct TRoomPlayer;

// What the counting and the end of a game have the window show.
class CountingView : public ExchangeView
{
public:
    virtual void HideBoardCountdown() = 0;
    virtual void RedrawBoard() = 0;
    virtual void HideFinishButton() = 0;

    // The engine editions' engine: its count sent, the other side's dead
    // stones checked (false when there is no engine; the answer comes back
    // through CountingExchange::DeadStonesChecked), a line said in the room.
    virtual void EngineAreaCount() = 0;
    virtual bool CheckDeadStonesByEngine(const QString& letters) = 0;
    virtual void EngineSay(const QString& text) = 0;
    // The member's closing greeting (kind "10", macro 10) of the engine editions.
    virtual void SendClosingGreeting() = 0;
    // The engine editions leave the room and close after their closing time.
    virtual void LeaveAndClose() = 0;

    // The game's record saved under the shown names; the window tells a failure.
    virtual void SaveRecord(const QString& recordText) = 0;
    // A line said in the room's chat by one of the seats; said starts with
    // its two-letter kind.
    virtual void ShowSeatLine(const TRoomPlayer& player, const QString& said) = 0;
    // The result banner; its rematch choice comes back through
    // CountingExchange::BannerClosed.
    struct Banner
    {
        int winner = 0;
        int ownRole = 0;
        QChar gameClass;
        QString label;
        int seconds = 0;
        QChar fifthTypeChar;
    };
    virtual void ShowBanner(const Banner& banner) = 0;
    virtual void OfferJumpChance(int winner) = 0;
    // The rank-recognition dialog from the list index; the chosen index.
    virtual std::optional<int> ChooseRecognisedGrade(int index) = 0;
    // The teaching-satisfaction dialog; the chosen item (0 the best).
    virtual std::optional<int> AskTeachingRating() = 0;
    virtual bool AnalysisQuotaPasses() = 0;
};
