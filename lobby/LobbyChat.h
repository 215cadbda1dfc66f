#pragma once

#include <QObject>
#include <QString>

class ChatListView;
class QComboBox;
class QFrame;
class QPushButton;
class QTabWidget;
class QTimer;
class QWidget;
class TfrmWaitRoom;
struct ClientState;
struct LobbyEdition;

// The lobby's hall chat: the input and what it sends, the lines and notices
// of the hall's channel, the one-line mode, the emoticon panel and the
// links of the chat list.
class LobbyChat : public QObject
{
    Q_OBJECT
public:
    // Builds the chat panel into the lobby's chat widgets.
    LobbyChat(ClientState& state, TfrmWaitRoom& lobby, QWidget* parent);

    // Enter in the input.
    void edChatKeyPress();
    // "/N": enters room N of the hall, found in every room of the hall
    // whatever the filters show; true when a room window was asked for.
    bool EnterRoomByNumber(const QString& text);
    // The body of a (3,6) line of the hall's channel.
    void ReceiveLine(const QString& body);
    // The body |channel|seconds| of (3,8).
    void SetOneLineMode(const QString& body);
    void tmChatWaitTimer();
    void AnchorClick(const QString& link);
    void fbtnPictureClick();
    void htmlBtnClick(int index);
    void fbtnChatShowClick();

    int OneLineSeconds() const { return m_oneLineSeconds; }
    int OneLineElapsed() const { return m_oneLineElapsed; }
    // The kind digit of the last clicked link, 0 before any.
    int LastLinkKind() const { return m_lastLinkKind; }

private:
    void HandToRooms(const struct ChatNotice& notice);
    // A room link of kind 3 (a game room) or 4 (a lecture room).
    void EnterLinkedRoom(int linkKind, int room);
    void ReportMalformed(const QString& body);
    void ClearInput();

    ClientState& m_state;
    TfrmWaitRoom& m_lobby;
    const LobbyEdition& m_edition;
    int m_oneLineSeconds = 0;
    int m_oneLineElapsed = 0;
    int m_lastLinkKind = 0;
    QTimer* m_malformedQuiet = nullptr;
};
