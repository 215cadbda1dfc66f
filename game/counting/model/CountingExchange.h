#pragma once

#include "model/CountingView.h"
#include "model/RoomMessages.h"
#include "model/TMoveList.h"

#include <QObject>

class CountingSender;
class RoomGame;

// The counting of one game and its end as the member meets them: which
// question or box each counting message and each own step brings, what is
// sent on each answer, the marking time, the engine editions' answers, and
// at the end the record, the thank-you lines, the banner or the point-jump
// chance. The game's counting keeps the state; the window shows what it is
// told and passes the member's answers back.
class CountingExchange : public QObject
{
    Q_OBJECT
public:
    CountingExchange(RoomGame& game, CountingView& view, CountingSender& sender, bool engineEdition,
                     QObject* parent = nullptr);

    // False for a message that is none of the counting's.
    bool Receive(const RoomMessages::Message& message);

    // The member's own steps: the counting request, the end of the marking
    // (by the button or when the marking time is up), leaving the room and
    // the territory estimate (true when its window may open).
    void AskCount();
    void FinishMarking();
    void MarkingTimeUp();
    void Leave();
    bool EstimateWanted();
    // The position the estimate counts: the game's while it is played, else
    // the review's, its variation on display included, without captures.
    struct EstimatePosition
    {
        TMoveList moves;
        int blackTaken = 0;
        int whiteTaken = 0;
    };
    EstimatePosition PositionToEstimate() const;

    // The engine's check of the other side's dead stones.
    void DeadStonesChecked(bool accepted);
    // The end of a game: the automatic save, the thank-you lines, then the
    // point-jump chance or the result banner.
    void FinishGame();
    void BannerClosed(bool rematch);
    // A loss on time or an absence win ended the game with the play's result;
    // a loss on time after 20 moves is also reported.
    void EndOnTime();
    void ReportTimeLoss();
    QString RecordText() const;

    // The pause between the engine editions' last steps.
    static constexpr int kEnginePauseMs = 1000;
    static constexpr int kMarkingMs = 60000;

private:
    void receiveCountRequest();
    void receiveCountStart(const RoomMessages::CountStart& start);
    void receiveDeadStones(const RoomMessages::DeadStones& dead);
    void receiveDeadStonesResult(const RoomMessages::DeadStonesResult& dead);
    void receiveSeki(const RoomMessages::SekiQuestion& seki);
    void receiveSekiResult(const RoomMessages::SekiResult& seki);
    void receiveFigures(const RoomMessages::CountFigures& figures);
    void receiveFiguresResult(const RoomMessages::CountFiguresResult& result);
    void receiveProposal(const RoomMessages::EngineCountProposal& proposal);
    void receiveOutcome(const RoomMessages::EngineCountOutcome& outcome);
    void receiveResign(const RoomMessages::Resign& resign);
    void receiveJudgment(const RoomMessages::Judgment& decision);
    void receiveRankRecognition(const RoomMessages::RankRecognition& offer);
    void endGame(const QString& result);
    void notice(int event);
    void reportResult();
    void askReviewAsWinningTeacher(bool anyTeachingClass);
    void sendResultLine();
    void engineSignOff(bool closeWindow);
    void leaveAfterPause();
    void saveRecordOnce();
    void showThankYouLines();
    void showBanner(int winner, const QString& label);

    RoomGame& m_game;
    CountingView& m_view;
    CountingSender& m_sender;
    const bool m_engine;
    QString m_rematchOpponent;
};
