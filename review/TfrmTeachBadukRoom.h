#pragma once

#include "TeachingFrames.h"
#include "dispatch/WindowRegistry.h"
#include "model/RoomEdition.h"
#include "model/TeachingRoom.h"
#include "windows/FunctionKeys.h"

#include <QWidget>
#include <array>

struct ClientState;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TPlomarc;

// The teaching room: up to six teaching games of the teacher, each on a
// small board with its labels, the selected one also on the main board
// where the teacher plays, answers the students and counts. The boards and
// their routing are the TeachingRoom's; the window shows them, asks the
// questions and sends what the buttons say.
class TfrmTeachBadukRoom : public QWidget, public CopyDataReceiver, public FunctionKeyReceiver
{
    Q_OBJECT
public:
    // The boards' games are routed by router.
    TfrmTeachBadukRoom(ClientState& state, RoomRouter& router, const RoomEdition& edition,
                       QWidget* parent = nullptr);
    ~TfrmTeachBadukRoom() override;

    qint32 Handle() const { return m_handle; }
    // False from the accepted closing on, while the window waits to be deleted.
    bool IsOpen() const { return !m_closed; }
    // Boards and table reset for the lobby's current hall.
    void InitRoom();
    void OnCopyData(int code, int wparam, const QByteArray& body) override;
    void ReceiveGameHeader(int room, const QString& body);
    void ReceiveMoveList(int room, const QString& body);

    const TeachingRoom& Room() const { return m_room; }
    void ShowBoardPanel(int n);
    void ShowBoardInfo(int n);
    void SelectBoard(int n);
    // F1 to F12 send the greeting macros; Shift with them does nothing.
    bool FunctionKey(int n, Qt::KeyboardModifiers modifiers) override;
    // The chat's choice: 0 all rooms, 1 the current room.
    int ChatChoice() const;
    void SetChatChoice(int item);
    // Adds a line to the chat, emptying the memo first when it is full and checked.
    void AddChatLine(const QString& line, bool sizeChecked = true);
    void edChatKeyPress();
    void N11Click(int tag);
    void FlatButton5Click();
    void FlatButton6Click();
    // The main board's size in a main panel of this size.
    static QSize MainBoardSize(const QSize& panel);

    struct BoardWidgets
    {
        QWidget* panel = nullptr;
        QLabel* title = nullptr;
        TPlomarc* board = nullptr;
        std::array<QLabel*, 7> labels{};
    };
    std::array<BoardWidgets, TeachingRoom::Boards> boardWidgets{};
    QLabel* pnlMainTitle = nullptr;
    QWidget* pnlMain = nullptr;
    TPlomarc* bpMain = nullptr;
    QPlainTextEdit* mmChat = nullptr;
    QLabel* lbChat = nullptr;
    QWidget* rdgChat = nullptr;
    QLineEdit* edChat = nullptr;
    QPushButton* FlatButton5 = nullptr; // invite
    QPushButton* FlatButton6 = nullptr; // game request
    QPushButton* Button1 = nullptr;     // cancel
    QPushButton* Button2 = nullptr;     // resign
    QPushButton* Button3 = nullptr;     // undo
    QPushButton* Button4 = nullptr;     // counting, or play on
    QPushButton* Button5 = nullptr;     // send dead stones (hidden)
    QPushButton* Button7 = nullptr;     // finish marking
    QPushButton* Button8 = nullptr;     // pass
    QPushButton* Button9 = nullptr;     // move numbers
    QPushButton* FlatButton1 = nullptr; // refresh
    QPushButton* FlatButton2 = nullptr; // send seki points (hidden)
    QPushButton* FlatButton3 = nullptr; // pause
    QPushButton* FlatButton4 = nullptr; // resume
    QPushButton* FlatButton7 = nullptr; // make room
    QPushButton* ibtnClose = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ClientState& m_state;
    const RoomEdition m_edition;
    void buildBoard(int n, QWidget* parent);
    QPushButton* addButton(QWidget* parent, const char* name, int text);
    void applyBoard(TPlomarc* widget, int n, bool main);
    void placeMainBoard();
    void askQuestion(int n, const TeachQuestion& question);
    void askRank(int n, const RankQuestion& question);
    void play(TeachingRoom::Play play);
    void finishMarking();
    int boxTop() const;
    void sendChat(const QString& text);
    void notice(const QString& text);

    TeachingFrames m_frames;
    TeachingRoom m_room;
    qint32 m_handle = 0;
    bool m_closed = false;
    QButtonGroup* m_chatChoice = nullptr;
};
