#pragma once

#include "model/ChatMenuModel.h"
#include "model/ChatRoomState.h"
#include "model/RoomEdition.h"
#include "services/RoomOpening.h"
#include "services/RoomWindow.h"
#include "windows/FunctionKeys.h"

#include <QPoint>
#include <QSet>
#include <QWidget>

struct ClientState;

class AnimationControl;
class ChatListView;
class ChatRoomMusic;
class EmoticonPanel;
class QAction;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class ObserverListView;

// A chat room: ten seats with the seated members' avatars, the members in the
// room, the board text that the master (the member in seat 1) writes, and the
// room chat. The window is a view over ChatRoomState; seats change only when
// the server answers.
class TfrmChattingRoom : public QWidget, public RoomWindow, public FunctionKeyReceiver
{
    Q_OBJECT
public:
    TfrmChattingRoom(ClientState& state, const RoomOpening& room, const RoomEdition& edition,
                     QWidget* parent = nullptr);

    QWidget* Widget() override { return this; }
    void SetRoomKind(int kind) override { m_state.RoomKind = kind; }
    void OnCopyData(int code, int wparam, const QByteArray& body) override;
    bool FunctionKey(int n, Qt::KeyboardModifiers modifiers) override;

    const ChatRoomState& State() const { return m_state; }
    ChatListView* Chat() const { return m_hlbChat; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ClientState& m_client;
    void buildSeats(QWidget* parent);
    void buildSidePanel(QWidget* parent);
    QWidget* buildChat(QWidget* parent);

    void receiveEnter(const QString& body);
    void receiveLeave(const QString& body);
    void receiveChatLine(const QString& body);
    void receiveRoomInfo(const QString& body);
    void receiveSeats(const QString& body);
    void receiveChatBanNotice(const QString& body);
    void receiveSeatAction(const QString& body);
    void receiveBoardText(const QString& body);
    void receiveRoomChange(const QString& body);
    void restoreWindow();

    // The talk side: tools, emotes, preset phrases, the name and member menus.
    void buildTalk(QWidget* area, QBoxLayout* box);
    void buildEmotes();
    void buildNameMenu();
    void buildMemberItems();
    void playEmotes(const QString& senderId, const QString& kind);
    void emoteTick(int seat);
    void openPresetMenu(int n);
    void sendPresetLine(int n, const QString& text);
    void chatLinkClicked(const QString& link);
    void receiveUserRecord(const QString& body);
    void nameMenuClick(int tag);
    void memberMenuClick(int tag);
    void inviteClicked();

    void showSeat(int seat);
    void showMembers();
    // A click on a member-list column turns its direction and sorts by it.
    void sortMembers(int column);
    void showCount();
    void seatClicked(int seat);
    bool masterOnly();
    QString selectedMemberId() const;
    void sendTypedLine();
    void openMacroEditor();
    void loadMacros();
    void leaveRoom();
    void savePlacement();
    qint32 handle() const;
    int kind() const { return m_state.RoomKind; }

    const RoomEdition m_edition;
    ChatRoomState m_state;
    QString m_password;
    bool m_closing = false;

    // The labels that show a seat.
    struct SeatLabels
    {
        QLabel* id = nullptr;
        QLabel* grade = nullptr;
        QLabel* avatar = nullptr;
        QLabel* points = nullptr;
    };
    SeatLabels m_seats[ChatRoomState::SeatCount];
    QLabel* m_lbInUser;
    QLabel* m_lbObserver;
    ObserverListView* m_lvObserver;
    // Direction per column: 1 the smaller text or stronger grade first, 2 the reverse.
    int m_sortDirection[4] = {2, 2, 2, 2};
    QMenu* m_memberMenu;
    QPlainTextEdit* m_mmBangBoard;
    QWidget* m_pnlRoomBoard;
    QPlainTextEdit* m_mmRBBoard;
    QWidget* m_pnlRoomChange;
    QLineEdit* m_edRCTitle;
    QLineEdit* m_edRCPass;
    ChatListView* m_hlbChat;
    QLineEdit* m_edChat;
    QPushButton* m_chatKeys[10];

    AnimationControl* m_flash[ChatRoomState::SeatCount] = {};
    QTimer* m_flashTimer[ChatRoomState::SeatCount] = {};
    EmoticonPanel* m_emoticons = nullptr;
    ChatRoomMusic* m_music = nullptr;
    QPushButton* m_chatMove = nullptr;
    QMenu* m_presetMenu = nullptr;
    QMenu* m_nameMenu = nullptr;
    QAction* m_nameTitle = nullptr;
    QMenu* m_fontMenu = nullptr;
    ClickedMember m_popup;
    int m_lastLinkKind = 0;
    QPoint m_clickAt;
    int m_lastKey = 0;
};
