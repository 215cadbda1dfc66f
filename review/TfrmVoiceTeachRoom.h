/*
 * Declares the room window as a router-facing shell over the lecture model: outside messages enter
 * through OnCopyData, and what the lecture leaves to the window goes to the private receive
 * methods, while clicks go out as requests or into the player and the board. The widgets are
 * public plain pointers that start null, so each is usable only after the build method that
 * creates it has run. Shared client data is reached through m_state, and the room's own data
 * through m_room. The order of the data members fixes the order of construction and destruction,
 * so it should not be changed casually.
 */
#pragma once

#include "model/Lecture.h"
#include "model/LectureEdition.h"
#include "model/LecturePlayerControl.h"
#include "model/LectureRoom.h"
#include "services/RoomOpening.h"
#include "services/RoomWindow.h"
#include "windows/FunctionKeys.h"

#include <QWidget>
#include <array>
#include <memory>

// Forward declarations are enough for types used here only through pointers and references.
// RoomOpening and LectureEdition are held by value, so their full definitions are included above.
struct ClientState;
class QTableView;
class RoomPicker;
class TPlomarc;
class QBoxLayout;
class QFrame;
class QLineEdit;
class RoomChatInput;
struct ChatSend;
class QLabel;
class QMenu;
class ChatListView;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class ObserverListView;
class QTableWidget;
class QTextBrowser;
class QTimer;

// The window of a voice-lecture room: its members, the lecturer's and the
// listeners' roles and the room's messages over the LectureRoom, and the
// lecture player's buttons and question panels over the
// LecturePlayerControl.
class TfrmVoiceTeachRoom : public QWidget, public RoomWindow, public FunctionKeyReceiver
{
    Q_OBJECT
public:
    TfrmVoiceTeachRoom(ClientState& state, const RoomOpening& room, const LectureEdition& edition,
                       QWidget* parent = nullptr);
    ~TfrmVoiceTeachRoom() override;

    // A caller that holds only a RoomWindow gets the QWidget through this. QWidget has to stay
    // first in the list of bases, because moc requires the QObject side there.
    QWidget* Widget() override { return this; }
    void SetRoomKind(int kind) override;
    void OnCopyData(int code, int wparam, const QByteArray& body) override;
    // F1 to F12 the greeting macros, with Shift the fixed phrases.
    bool FunctionKey(int n, Qt::KeyboardModifiers modifiers) override;

    // Room and Board give read-only views, while LectureModel and Player hand out objects the
    // caller can change.
    const LectureRoom& Room() const { return m_room; }
    // The lecture the window shows; the router finds its game.
    Lecture& LectureModel() { return *m_lecture; }
    LecturePlayerControl& Player() { return *m_player; }
    void RefreshRoomInfo();

    // The text doubles as the user id of the record requests, so it must hold the bare id without
    // any decoration.
    QLabel* lbLecturer = nullptr;
    QLabel* lbGrade = nullptr;
    QLabel* lbCount = nullptr;
    QLabel* lbInOut = nullptr;
    QLabel* imgLecturer = nullptr;
    QLabel* lbBlackboard = nullptr;
    QWidget* pnlHello = nullptr;
    QWidget* pnlQorm = nullptr;
    QWidget* Qorm_Main = nullptr;
    QWidget* pnlSponsor = nullptr;
    QPushButton* fbtnExit = nullptr;
    QPushButton* fbtnQuestion = nullptr;
    QPushButton* fbtnBlackboard = nullptr;
    QPushButton* fbtnRoomChange = nullptr;
    QPushButton* fbtnLecturerChat = nullptr;
    QPushButton* fbtnLectureMenu = nullptr;
    QPushButton* fbtnRecord = nullptr;
    QPushButton* fbtnReference = nullptr;
    QPushButton* fbtnQormAudio = nullptr;
    QPushButton* fbtnQormVideo = nullptr;
    QPushButton* fbtnQormTest = nullptr;
    QPushButton* fbtnQormBG = nullptr;
    QPushButton* fbtnMike = nullptr;
    QPushButton* fbtnSpeaker = nullptr;
    QSlider* rxsldMike = nullptr;
    QSlider* rxsldSpeaker = nullptr;
    QMenu* pmnuTQormTest = nullptr;
    QMenu* pmnuTQormBG = nullptr;
    // Column 0 is the name and column 1 the grade; sortObservers uses these positions as indexes
    // into m_observerSort.
    ObserverListView* lvObserver = nullptr;
    QFrame* chpnlQuestion = nullptr;
    QPushButton* fbtnQSuc1 = nullptr;
    QPushButton* fbtnQSuc2 = nullptr;
    QPushButton* fbtnQSuc3 = nullptr;
    QPushButton* fbtnQClose = nullptr;
    QFrame* chpnlQuestionTeach = nullptr;
    // Its column count must be set before buildRoomActions runs, since that method makes one
    // caption for each column it finds.
    QTableWidget* lvQuestion = nullptr;
    QPushButton* fbtnQTSuc = nullptr;
    QPushButton* fbtnQTSucC = nullptr;
    QPushButton* fbtnQTClose = nullptr;
    // These lines are what the fbtnMemo button reports; mmTeachChat is the separate box over which
    // the lecturer's panels open.
    ChatListView* memoChat = nullptr;
    QLineEdit* edChat = nullptr;
    ChatListView* mmTeachChat = nullptr;
    QLineEdit* edTeachChat = nullptr;
    QMenu* pmnuObserver = nullptr;
    QPushButton* bbtnHelloM = nullptr;
    QMenu* pmnuTMacro = nullptr;
    QMenu* pmnuSChatDisBW = nullptr;
    QMenu* pmnuSChatDisBW1 = nullptr;
    QPushButton* ibtnInvite = nullptr;
    QPushButton* fBtnHelp = nullptr;
    QPushButton* fbtnMemo = nullptr;
    QPushButton* fbtnSet = nullptr;
    QPushButton* fbtnMessen = nullptr;
    QPushButton* fbtnViewObs = nullptr;
    QMenu* pmnuTMessen = nullptr;
    QTextBrowser* wbSponsor = nullptr;
    // Belongs to no layout of the window, and neither does pnlRoomChange, so showOverExplanation
    // can move them freely.
    QFrame* pnlRoomBoard = nullptr;
    QPlainTextEdit* mmRBBoard = nullptr;
    QPushButton* ibtnRBOK = nullptr;
    QPushButton* ibtnRBCancel = nullptr;
    QFrame* pnlRoomChange = nullptr;
    QLineEdit* edRCTitle = nullptr;
    QLineEdit* edRCPassword = nullptr;
    QPushButton* ibtnRCOK = nullptr;
    QPushButton* ibtnRCCancel = nullptr;

    // The lecture board, its copy board and the lecture menu.
    const LectureBoard& Board() const { return *m_board; }
    TPlomarc* bpnlMain = nullptr;
    TPlomarc* bpnlMainCopy = nullptr;
    QFrame* chpnlBadukCopy = nullptr;
    QWidget* pnlTeachMenu = nullptr;
    QPushButton* fbtnTeachPlay = nullptr;
    QPushButton* ibtnGiboView = nullptr;
    QMenu* pmnuGiboView = nullptr;
    QPushButton* fbtnTeachRead = nullptr;
    QPushButton* fbtnTeachView = nullptr;
    QPushButton* fbtnTeachViewClose = nullptr;
    QPushButton* ibtnFirst = nullptr;
    QPushButton* ibtnRedraw = nullptr;
    QPushButton* ibtnPriv = nullptr;
    QPushButton* ibtnNext = nullptr;
    QPushButton* ibtnLast = nullptr;
    QPushButton* fbtnOrder = nullptr;
    QPushButton* fbtnPanXY = nullptr;
    // The relay room picker over the lecture board.
    QWidget* pnlRoomList = nullptr;
    QTableView* lvRoomListView = nullptr;
    QPushButton* ibtnRoomOK = nullptr;
    QPushButton* ibtnRoomCancel = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void buildPlayerPanel(QWidget* parent);
    void buildQuestionPanels(QWidget* parent);
    void wirePlayer();
    qint32 handle() const;
    // The routing value of the header, move list and avatar requests: the
    // window's handle, given to the lecture's game, whose replies the router
    // hands it by that value.
    qint32 replyRoute();
    int kind() const { return m_kind; }
    bool registerRoom();
    void registrationFailed();
    void wireLecture();
    // The messages the lecture leaves to the window.
    void receive(const LectureMessages::Received& in);
    void receiveEntry(const LectureRoom::EntryOutcome& in);
    void receiveLeave(const LectureRoom::LeaveOutcome& out);
    void receiveRoomState(const LectureRoom::StateOutcome& out);
    // The turn, the mode and the move numbers that the room's state gives the lecture board.
    void boardAfterRoomState();
    // Emptied when it grows too long, before a line and on entries and leaves.
    void trimChatMemo();
    void receiveChat(const RoomMessages::ChatLine& line);
    void refreshListeners();
    void refreshPlayerControls();
    void showCount();
    void startPlayer();
    void showNotice(const QString& text, int seconds);
    void toggleSlider(QSlider* slider, QPushButton* button);
    void leaveRoom();
    // The board side, in TfrmVoiceTeachRoomBoard.cpp.
    class BoardSender;
    // Static, so it can serve the initialiser of m_sender. Members declared after m_sender do not
    // exist yet at that point: a sender may keep the reference to the window but must not read
    // them while it is being constructed.
    static std::unique_ptr<LectureSender> makeSender(TfrmVoiceTeachRoom& window);
    void buildBoard();
    void buildRoomPicker(QWidget* parent);
    void receiveBoard(const LectureBoard::Outcome& out);
    bool askReview();
    void receiveReviewQuestion();
    void receiveReviewHost(int mode, const QString& id);
    void receiveRankRecognition(const RoomMessages::RankRecognition& offer);
    void refreshBoardControls();
    void boardClicked(int row, int column, int colour);
    void resetMoveNumbersButton();
    void boardError(int code);
    void openStoredRecord();
    void openRecordFile();
    void openRoomPicker();
    void roomPicked();
    void setMainGameMode(int mode);
    void showCopyPanel();
    // The chat side (TfrmVoiceTeachRoomChat.cpp).
    void buildChat(QBoxLayout* roomColumn, QBoxLayout* sideColumn);
    void sendChat();
    void sendTeachChat();
    void sendShortcut(int n, bool fixedPhrase);
    void applyChatSend(const ChatSend& send);
    void addChatLine(const QString& line);
    void buildMacroButtons(QBoxLayout* column);
    void loadMacroButtons();
    void openGreetingEditor();
    void receiveChatRestriction(const RoomMessages::ChatRestriction& restriction);
    void receiveChatBan(const RoomMessages::ChatBan& ban);
    // The observer menu (TfrmVoiceTeachRoomMenus.cpp).
    void buildObserverMenu();
    const TObserver* selectedListener() const;
    void banClicked(int tag);
    void buildMessengerMenu();
    // The room's buttons and panels (TfrmVoiceTeachRoomActions.cpp).
    void buildRoomActions(QBoxLayout* column);
    void showOverExplanation(QWidget* panel);
    void askLecturerRecord();
    QString roomPassword() const;
    void invite();
    void callOperator();
    void openSettings();
    void showTitle();
    void receiveAvatar(const RoomMessages::Avatar& avatar);
    void receiveJumpChance(const RoomMessages::JumpChance& jump);
    void sortObservers(int column);
    void showSponsorPage();

    // Held by reference: settings and jump data written through it are seen by everything else
    // that uses the same state, which must outlive the window.
    ClientState& m_state;
    RoomOpening m_opening;
    // A constant copy, so the captions chosen while building and the checks made later on a click
    // rest on the same flags.
    const LectureEdition m_edition;
    int m_kind = 0;
    // Declared before m_lecture and therefore destroyed after it, so the sender is still there
    // while the lecture is torn down.
    std::unique_ptr<LectureSender> m_sender;
    std::unique_ptr<Lecture> m_lecture;
    // Bound once in the constructor's initialiser list and impossible to point at another room
    // afterwards.
    LectureRoom& m_room;
    // Like m_player and m_roomStatePause, this pointer has no default value, so the constructor
    // has to set it before anything reads it.
    LectureBoard* m_board;
    LecturePlayerControl* m_player;
    QTimer* m_roomStatePause;
    bool m_closed = false;
    bool m_musicFlagHeld = false;
    RoomPicker* m_roomPicker = nullptr;
    RoomChatInput* m_chatInput = nullptr;
    int m_macroButton = 0;
    // Name and grade columns: 1 ascending, 2 descending.
    std::array<int, 2> m_observerSort{2, 2};
};
