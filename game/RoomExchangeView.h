#pragma once

#include "model/CountingView.h"
#include "model/RequestView.h"

struct ClientState;
class CountingExchange;
class EngineHolder;
class QLabel;
class QPushButton;
class QTimer;
class QWidget;
class RoomExchangeWindow;
class RoomGame;
struct RoomEdition;
class TPlomarc;

// The game room window as its counting and its requests see it: each call
// shows a box, a mode or a dialog of the window, or reads what the window
// shows, and hands the member's answers back. It reaches the window through
// RoomExchangeWindow and the widgets it is given, nothing else of it.
class RoomExchangeView final : public CountingView, public RequestView
{
public:
    // The engine editions' counting and greetings go to the holder's engine.
    RoomExchangeView(ClientState& state, const EngineHolder& engine, RoomExchangeWindow& window,
                     RoomGame& game, const RoomEdition& edition)
        : m_state(state), m_engine(engine), m_w(window), m_game(game), m_edition(edition)
    {
    }

    // The window's widgets and timers this view shows and runs, and the
    // counting that takes the answers of its dialogs; given once the window
    // has made them.
    struct Parts
    {
        TPlomarc* board = nullptr;
        QLabel* msg = nullptr;
        QLabel* msg1 = nullptr;
        QLabel* outChk = nullptr;
        QLabel* whiteId = nullptr;
        QLabel* blackId = nullptr;
        QLabel* whiteGrade = nullptr;
        QLabel* blackGrade = nullptr;
        QPushButton* finish = nullptr;
        QTimer* markingTimer = nullptr;
        QTimer* pauseTimer = nullptr;
        QTimer* closeTimer = nullptr;
        CountingExchange* counting = nullptr;
    };
    void Attach(const Parts& parts) { m_parts = parts; }

    RoomMember Member() const override;
    bool Show(const RoomBox& box) override;
    void AddChatLine(int text2) override;
    void RunClock() override;
    void StopClocks() override;
    void SetBoardMode(int gameMode, int countingMode, bool numbersOff) override;
    void Refresh() override;
    QString ResultLabel() const override;
    void CloseWindow() override;
    void RunMarkingTimer(bool run) override;
    void RestartEngine() override;

    void HideBoardCountdown() override;
    void RedrawBoard() override;
    void HideFinishButton() override;
    void EngineAreaCount() override;
    bool CheckDeadStonesByEngine(const QString& letters) override;
    void EngineSay(const QString& text) override;
    void SendClosingGreeting() override;
    void LeaveAndClose() override;
    void SaveRecord(const QString& recordText) override;
    void ShowSeatLine(const TRoomPlayer& player, const QString& said) override;
    void ShowBanner(const Banner& banner) override;
    void OfferJumpChance(int winner) override;
    std::optional<int> ChooseRecognisedGrade(int index) override;
    std::optional<int> AskTeachingRating() override;
    void ShowMembersOnlyNotice() override;
    bool AnalysisQuotaPasses() override;

    std::optional<int> ChoosePauseLength() override;
    void ShowPaused() override;
    void RunPauseTimer(bool run) override;
    void StartPauseCountdown() override;
    void ShowPauseRemaining(const QString& remaining) override;
    void EndPauseCountdown() override;
    void ClearBoardForPlay() override;
    void PauseEngine() override;
    void ResumeEngine() override;
    bool EngineMovedLast() const override;
    bool RegisterRoom() override;
    QString SeatGrade(bool white) const override;
    std::optional<RoomRequests::Candidate>
    PickOpponent(const QList<RoomRequests::Candidate>& rows,
                 const std::optional<RoomBox>& refusal) override;
    void SetSimulRenegotiation(bool simul) override;
    void SetNegotiationRoom(int room) override;
    void ShowMembersOnlyGameNotice() override;
    void ShowMatchWaiting(const QString& id) override;
    std::optional<RelayChoice> RunRelayPicker() override;
    std::optional<QString> RunGiboPicker() override;

private:
    bool showAt(const RoomBox& box, int right, int top);
    QWidget& window() const;
    const TCurRoomInfo& info() const;
    ClientState& m_state;
    const EngineHolder& m_engine;
    RoomExchangeWindow& m_w;
    RoomGame& m_game;
    const RoomEdition& m_edition;
    Parts m_parts;
};
