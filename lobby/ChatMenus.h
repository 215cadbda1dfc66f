#pragma once

#include "model/ChatMenuModel.h"

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QPoint;
class TfrmWaitRoom;
struct ClientState;
struct LobbyEdition;

// The hall chat's menus: the clicked member's menu, the member's and the
// operators' right-click menus (font size, report, saving the chat, scrolling,
// the hall's one-line mode, chat colours) and the chat bans, also those of
// the user list's menu.
class ChatMenus : public QObject
{
    Q_OBJECT
public:
    ChatMenus(ClientState& state, TfrmWaitRoom& lobby);

    QMenu* pmmuChatMenu = nullptr;
    QAction* pmmuChatMenuID = nullptr;
    // Items 1 to 9 by their Tag, then the two voice items.
    QList<QAction*> pmmuChatMenuItems;
    QAction* pmmuChatMenuVoice = nullptr;
    QAction* pmmuChatMenuVoice1 = nullptr;
    QMenu* pmnuSChatDisC = nullptr;
    QMenu* pmnuSChatDisC1 = nullptr;

    QMenu* pmmuChatMenuRight = nullptr;
    QAction* pmmuChatMenuRight1 = nullptr;
    QAction* pmmuChatMenuRight2 = nullptr;
    QAction* pmmuChatMenuRight112 = nullptr;
    QMenu* pmmuChatMenuRightColor = nullptr;

    QMenu* pmmuAdminRight = nullptr;
    QAction* pmmuAdminRight1 = nullptr;
    QAction* pmmuAdminRight2 = nullptr;
    QAction* pmmuAdminRight3 = nullptr;
    QMenu* pmnuSChatDisC_ = nullptr;
    QMenu* pmnuSChatDisC2 = nullptr;
    QMenu* pmmuAdminRight4 = nullptr;

    // Under the user list's menu.
    QMenu* pmnuSChatDisW = nullptr;
    QMenu* pmnuSChatDisW1 = nullptr;

    const ClickedMember& Clicked() const { return m_clicked; }

    // The body of the (7,1) chat-name reply: keeps the member and pops the menu up.
    void ShowChatUserMenu(const QString& body);
    void ChatUserMenuClick(int tag);
    // A right-button press in the chat list at this point of the screen.
    void hlbChatRightMouseDown(const QPoint& globalPos);
    void ChatBanItemClick(int tag);
    void ChatLineBanItemClick(int tag);
    void OneLineModeItemClick(int tag);
    void pmmuChatMenuRight1Click();
    void pmmuChatMenuRight2Click();
    void pmmuChatMenuRight112Click();
    void pmmuAdminRight1Click();
    void ChatColourClick(int tag);
    // The chat-colour item follows the member's class and the edition.
    void ShowColourItem();

    // Where the operators' chat file is chosen; tests replace it. Empty: cancelled.
    using SaveChooser = std::function<QString(const QString& folder, const QString& fileName)>;
    void SetSaveChooser(SaveChooser chooser) { m_chooseSave = std::move(chooser); }

private:
    void BuildMemberMenu();
    void BuildRightMenus();
    void BuildBans();
    void BuildColourItems(QMenu* menu, const QList<int>& tags);
    void PaintColourItems(QMenu* menu);
    QStringList PlainChat() const;

    ClientState& m_state;
    TfrmWaitRoom& m_lobby;
    const LobbyEdition& m_edition;
    ClickedMember m_clicked;
    SaveChooser m_chooseSave;
};
