#pragma once

#include <QDate>
#include <QString>
#include <functional>

class QWidget;

// What the toolbar's buttons and menu items and the keys F1 to F12 do. The
// toolbar widget calls these; the dialogs of other subsystems are reached
// through the services. The member buttons act only while the login has
// enabled the toolbar.
struct ClientState;
class MainMenuCommands
{
public:
    explicit MainMenuCommands(ClientState& state, QWidget* mainWindow = nullptr);

    // The login's switch of the member buttons.
    void SetEnabled(bool on) { m_enabled = on; }
    bool Enabled() const { return m_enabled; }

    // Tests fix the day.
    std::function<QDate()> today;
    // Opens the operator editions' notice menu at the call button.
    std::function<void()> popupCallMenu;
    // 2 once the member closed an engine edition with its own button.
    int EngineCloseMode = 0;

    void fbtnHomeClick();
    void pmnuDoSaClick();
    void pmnuLetterClick();
    void pmnuJidoClick();
    // n 1 to 3.
    void pmnuMusicClick(int n);
    // n 1 to 5: the league's pages.
    void pmnuTSangClick(int n);
    void pmnuRankClick();
    void pmnuPointRankClick();
    void pmnuSetClick();
    void pmnuUserinfoClick();
    void pmnuTotalUserClick();
    // Kind 1 chat bans, 2 one-line restrictions.
    void pmnuChatDealListClick(int kind);
    void pmnuGiboClick();
    void pmnuOpenClick();
    void pmnuAloneClick();
    void pmnuChatClick();
    void pmnuFriendClick();
    void pmnuBlackListClick();
    void pmnuSearchClick();
    void pmnuMemoClick();
    void pmnuMemolistClick();
    void pmnuWritePRClick();
    void pmnuSVoiceClick();
    void pmnuSVoice1Click();
    void pmnuDongHomeClick();
    void pmnuDongChatClick();
    void fbtnCallClick();
    // n 1 to 4: the operator notice windows.
    void pmnuCallClick(int n);
    void fbtnHelpClick();
    void fbtnCloseClick();
    void btnaiCloseClick();
    void fbtnMenuClick();
    // The reserved phrase of key F1 to F12 (tag 1 to 12).
    void MenuItem2Click(int tag);

private:
    QDate currentDate() const;

    ClientState& m_state;
    QWidget* m_main;
    bool m_enabled = false;
};

// Opens a web page of the menus; an empty address shows "Service is under preparation.".
void OpenMenuPage(const QString& address);
// The refusal of features reserved to paying members, by edition.
void ShowMembersOnlyNotice();
