#pragma once

#include "RoomExchangeFrames.h"
#include "RoomExchangeView.h"
#include "RoomExchangeWindow.h"
#include "RoomFrameSender.h"
#include "model/CountResult.h"
#include "model/CountingExchange.h"
#include "model/RequestExchange.h"
#include "model/ReviewRecord.h"
#include "model/ReviewSteps.h"
#include "model/RoomChatInput.h"
#include "model/RoomEdition.h"
#include "model/RoomGame.h"
#include "model/RoomModeration.h"
#include "model/RoomRecord.h"
#include "model/RoomRequests.h"
#include "model/RoomToolOrders.h"
#include "records/Betting.h"
#include "services/RoomOpening.h"
#include "services/RoomWindow.h"
#include "session/ClientState.h"
#include "windows/FunctionKeys.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <memory>

class AnimationControl;
class QLabel;
class QPushButton;
class QTextBrowser;
class QTextEdit;
class QTimer;
class QLineEdit;
class QMenu;
class ObserverListView;
class TPlomarc;
class ClockSource;
class GameClock;
class RoomPlay;
struct RoomChatState;
struct ChatRoomSide;
struct EngineAnswer;
class AbsenceCheck;
class QProgressBar;
struct RoomView;
struct SeatView;
class EngineHolder;
class RoomEngine;
class EngineTurns;
class GameBetting;
class RoomGreeting;
struct EngineOptions;

// The window of one game room: the board, the two seats, the observers, the
// room panel and the button rows, over the room's one game object, which it is
// given and shares with the room router while the member is in the room. The
// room's messages, the replies to its requests with them, reach the game
// through the router; the window takes from the game what asks the member or
// only shows (chat, betting), shows what the game reports (avatars among it)
// and sends through the core's builders and the exchanges' frames.
class TfrmBadukRoom : public QWidget,
                      public RoomWindow,
                      public FunctionKeyReceiver,
                      private RoomExchangeWindow
{
    Q_OBJECT
public:
    // The engine editions' room plays with the holder's engine, which the
    // rooms share.
    TfrmBadukRoom(ClientState& state, EngineHolder& engine, std::shared_ptr<RoomGame> game,
                  const RoomOpening& room, const RoomEdition& edition);
    // The game of a room being opened: the member's own id and the edition's
    // rules, the room's frames as its sender and the rooms' clock source.
    static std::shared_ptr<RoomGame> MakeGame(const ClientState& state, const RoomOpening& room,
                                              const RoomEdition& edition);
    ~TfrmBadukRoom() override;

    QWidget* Widget() override { return this; }
    void SetRoomKind(int kind) override { m_game->SetKind(kind); }
    void HideButtonRows() override;
    void OnCopyData(int code, int wparam, const QByteArray& body) override;
    // F1 to F12 send the greeting macros, Shift with them the fixed phrases.
    bool FunctionKey(int n, Qt::KeyboardModifiers modifiers) override;

    void RefreshRoomDisplay(bool withButtons) override;
    void ClearRoomDisplay();
    void LeaveRoom() override;
    bool IsObserverListed(const QString& id) const { return m_room.IsObserverListed(id); }

    const RoomRecord& Record() const { return m_room; }
    // The game the window shows; what changes the position goes through it.
    RoomGame& Game() const { return *m_game; }
    TPlomarc* Board() const { return m_board; }
    // The expulsion by the room chat: the next close asks nothing.
    void SetForcedClose() { m_forcedClose = true; }
    int ColorTheme() const { return m_colorTheme; }
    void SaveColorTheme(int theme);
    // Stops both clocks, hides the countdowns and starts the clock of the side to move.
    void StartClock() override;
    GameClock& Clock() const { return *m_clock; }
    const RoomPlay& Play() const { return *m_play; }
    const AbsenceCheck& Absence() const { return *m_absence; }
    // The time source of the rooms opened from now on; nullptr for the monotonic clock.
    static void UseClockSource(const ClockSource* source);

    // Chat, avatars, observers and the room menus.
    void ReceiveChatLine(const RoomMessages::ChatLine& line);
    // A line said by a seat's player, kind first, shown as the room shows a received one.
    void showSeatLine(const TRoomPlayer& player, const QString& said) override;
    void LoadMacros();
    void ApplyColorTheme(int theme);
    // The avatar animation of a side (sfW, sfB).
    AnimationControl* Animation(bool white) const;

    const ReviewRecord& Review() const { return m_review; }
    void UpdateReviewButtons();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWidgets();
    // The widgets and timers the exchanges' view shows and runs.
    void attachExchangeView();
    QWidget* buildLeftColumn();
    QWidget* buildInfoColumn();
    QWidget* buildButtonRows();
    QWidget* buildSeat(const QString& side);
    QPushButton* addButton(QWidget* row, const QString& name);
    QLabel* addLabel(QWidget* parent, const QString& name);
    void ApplyCaptions();
    void applyView(const RoomView& view);
    void applySeat(const QString& side, const SeatView& seat);
    void showSeatPictures();
    void applyChatToggle();
    void layOutBoard();
    void LoadColorTheme();

    qint32 handle() const;
    qint32 replyRoute();
    int kind() const { return m_room.Info.Kind; }
    bool registerRoom() override;
    void registrationFailed();
    void setCaptionFromEntry(const MemberEntry& entry);
    void showObserverCount();
    void resetNumberToggle() override;
    // The widget's own display as a cleared board leaves it, over the game's
    // board that is cleared already; then in a mode and for a colour.
    void resetBoardDisplay(bool keepCoordinates);
    void showClearedBoard(int gameMode, int userColour) override;

    // The game's reports of the join and the room's members.
    void connectGame();
    void showEntry(const RoomRecord::EntryOutcome& entry);
    void showLeave(const RoomRecord::LeaveOutcome& leave);
    void showGameHeader(const RoomRecord::HeaderOutcome& header);
    void sendRoomInfoRequest();
    void showRoomInfo(const RoomRecord::RoomInfoOutcome& info);
    void restoreWindow();
    void savePlacement();

    static const ClockSource& clockSource();
    void setUpPlay();
    void stopClocks() override;
    void clocksStarted(int side);
    void clocksStopped();
    void showClock(int side);
    void focusChatLine();
    void boardClicked(int row, int column, int colour);
    void boardError(int code);
    // A right click on the board: its coordinates go into the chat line.
    void boardCoordinate(const QString& xText, int y);
    int messageRight() const override;
    int messageTop() const override;
    void showMove(const RoomPlay::MoveOutcome& move);
    void showBattleClocks();
    void endOnTime(bool timeLoss);

    void setUpAbsenceCheck();
    void runAbsenceCheck(bool on);
    void showAbsenceNotice(int text2, int seconds);
    void setUpBattleLabels();
    void showBattle(int side);
    void hideBattle();
    void connectReviewButtons();
    void connectReview();
    void answerReviewQuestion();
    void showReviewHandOver(int mode, const QString& hostId);
    void showReviewStep(const ReviewBoard& step);
    // The director's picker, and the close button of the review row.
    void offerDirection();
    void closeReview();
    void reviewSent();
    bool askInRoom(int kind, int text2, int timeoutSec);

    ClientState& m_state;
    EngineHolder& m_engine;
    const RoomEdition m_edition;
    std::shared_ptr<RoomGame> m_game;
    const RoomRecord& m_room;
    QString m_title;
    QString m_password;
    TPlomarc* m_board = nullptr;
    QWidget* m_pnlBaduk = nullptr;
    QTimer* m_roomInfoPause = nullptr;
    ObserverListView* m_lvObserver = nullptr;
    QTextEdit* m_mmChat = nullptr;
    QLineEdit* m_edChat = nullptr;
    QWidget* m_pnlChat = nullptr;
    QWidget* m_pnlChatSharp = nullptr;
    QHash<QString, QLabel*> m_labels;
    QHash<QString, QPushButton*> m_buttons;
    QHash<QString, QWidget*> m_rows;
    QString m_pointStake; // without its sign
    bool m_forcedClose = false;
    bool m_entered = false; // the server announced the member's own entry
    bool m_numbersShown = false;
    bool m_shown = false;
    int m_colorTheme = 1;
    GameClock* m_clock = nullptr;
    RoomPlay* m_play = nullptr;
    QTimer* m_tmBlack = nullptr;
    QTimer* m_tmWhite = nullptr;

    void buildRoomChat();
    void buildRoomMenus();
    void addChatLine(const QString& line) override;
    void TrimChat();
    void showCommonMessage(const QString& text);
    void showRoomMessage(int kind, const QString& text);
    void focusChatInput();
    void ReceiveChatRestriction(const RoomMessages::ChatRestriction& restriction);
    // The observers' one-line rule of N seconds: the notice line and an observer's wait.
    void applyChatWait(int seconds);
    void ReceiveChatBan(const RoomMessages::ChatBan& ban);
    void ShowGameStart();
    void ReceiveNotice(const QString& body);
    void showResultNotice();
    void sendTypedLine();
    void SendMacroLine(const QString& text);
    void sendShortcut(int n, bool fixedPhrase);
    ChatInputContext chatInputContext() const;
    void applyChatSend(const ChatSend& send);
    void applyChatLines(const QList<RoomChatInput::Line>& lines);
    void pnlChatSharpClick();
    void playAvatarAnimation(bool white, const QString& kind);
    void flashTick(bool white);
    ChatRoomSide chatRoomSide() const;
    void answerAsEngine(const EngineAnswer& answer);
    void ReceiveAvatar(const RoomMessages::Avatar& avatar);
    void showGreetingLine(bool white);
    void observerColumnClick(int column);
    void observerMenuAction(const QString& item);
    void sendChatBanToggle();
    void toggleAllObserversChat();
    void openHelpMenu();
    void toggleMoveNumbers();
    void reloadButton();
    void alMsgStep();
    void showAvatarPicture(bool white, int code);
    static void ResetObserverSort();
    std::unique_ptr<RoomChatState> m_chat;
    RoomChatInput* m_chatInput = nullptr;
    RoomGreeting* m_greeting = nullptr;
    AbsenceCheck* m_absence = nullptr;
    QTimer* m_tmOutchk = nullptr;
    const ReviewRecord& m_review;

    // The engine editions' engine, which plays the member's games in the room.
public:
    // The engine started again on an empty board and every entry of the
    // move record handed to it, handicap stones first.
    void restartEngineFromRecord() override;
    // The engine's seat, 1 black or 2 white; 0 when the room has no engine.
    int engineSeat() const;
    // Whether the move record's last entry is the engine's own stone or pass.
    bool engineMovedLast() const override;
    // The engine makes no move while paused; the resumption makes the
    // engine's move when it is its turn.
    void pauseEngine() override;
    void resumeEngine() override;
    // The engine's move when the record's side to move is the engine's.
    void playEngineMoveIfDue();
    // The engine editions' greeting lines: kind and one of the member's macros; nothing when it is
    // empty.
    void sendGreetingMacro(const QString& lineKind, int macro) override;
    // The engine of the rooms opened from now on; nullptr for the deployed one.
    static void UseEngineOptions(const EngineOptions* options);

private:
    void setUpEngine();
    void startRoomEngine(const QList<RoomStone>& handicapStones);
    void engineAfterMoveList(const QList<RoomStone>& listed);
    void engineAfterMove(const RoomStone& stone);
    void freeRoomEngine();
    RoomEngine* m_roomEngine = nullptr;
    EngineTurns* m_engineTurns = nullptr;

    // The room menu's tools, the messenger menu, the player names and the invitation.
    void buildRoomTools();
    void fbtnDrawClick();
    void fbtnPanXYClick();
    void fbtnVoiceCClick();
    void fbtnSetClick();
    void fBtnHelpClick();
    void sendOperatorCall();
    void sendJudgment();
    void fbtnPrintClick();
    void fbtnHideClick();
    void fbtnShowClick();
    void ibtnInviteClick();
    void ibtnThankClick();
    void openGreetingEditor(bool fromButton);
    void playerNameClick(bool white, bool recordLabel);
    QString roomPassword() const;
    QMenu* m_pmnuTMessen = nullptr;
    bool m_refreshGuard = false;
    int m_widthBeforeHide = 0;

    // Betting panel and point-jump chance.
public:
    // At the end of a game: asks the winner of a game that gives the point-jump
    // chance (winner 1 black, 2 white) and tells the others; false when the
    // game gives none, and the result banner is shown instead.
    bool OfferJumpChance(int winner) override;
    const GameBetting& Betting() const { return *m_betting; }

private:
    QWidget* buildBettingPanel(QWidget* parent);
    void setUpBetting();
    void showBettingFigures();
    void fbtnBettingClick();
    void HandleJumpChance(const RoomMessages::JumpChance& jump);
    GameBetting* m_betting = nullptr;

    // Requests between the players, counting and the end of a game: the
    // exchanges decide, the view shows what they say in this window, the
    // frames send it.
public:
    void tmGameStopTimer();
    void ShowSponsorPage();
    // Loads a page of the edition's web host into a view; the same page is not loaded twice.
    void openWebPage(QTextBrowser* view, const QString& page);
    QString WriteGameRecord() const;

private:
    void connectRequestButtons();
    QWidget* buildSponsorView(QWidget* parent);
    // False for a message that is none of the requests'.
    bool receiveRequest(const RoomMessages::Message& message);
    bool takeFromGame(const RoomMessages::Message& message);
    void setUpCounting();
    // False for a message that is none of the counting's.
    bool receiveCounting(const RoomMessages::Message& message);
    void fBtnResultViewClick();
    bool askOverBoard(const QString& text, int kind, int buttons, int seconds) override;
    const CountResult::Flags& m_count;
    QTimer* m_tmGameStop = nullptr;
    QTimer* m_tmScore = nullptr;
    QTimer* m_tmchkOut = nullptr;
    RoomExchangeFrames m_exchangeFrames{m_state, m_room.Info, [this] { return replyRoute(); }};
    RoomExchangeView m_exchangeView{m_state, m_engine, *this, *m_game, m_edition};
    ReviewSteps m_reviewSteps{*m_game, m_exchangeFrames};
    CountingExchange m_countingExchange{*m_game, m_exchangeView, m_exchangeFrames,
                                        m_edition.engine};
    // The client's counts of the current game's pause and cancel requests.
    RoomRequests::RequestCounts clientRequestCounts();
    RequestExchange m_requestExchange{*m_game, m_exchangeView, m_exchangeFrames,
                                      clientRequestCounts(), m_edition.engine};
    // The orders of the observer, chat-ban and help menus, and of the room tools.
    RoomModeration m_moderation{m_room.Info, m_exchangeFrames};
    RoomToolOrders m_toolOrders{*m_game, m_exchangeFrames, m_edition.site};
};
