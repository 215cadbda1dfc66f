#pragma once

#include "dispatch/Halls.h"
#include "dispatch/LoginSession.h"
#include "windows/FunctionKeys.h"

#include <QWidget>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class Dispatcher;
class MainMenuCommands;
class MainToolbar;
class TComm;
class TfrmDebug;
class TfrmMenu;

// The main window: holds the connection, the toolbar and the login panels.
// The login itself lives in its LoginSession; the window shows what the
// session asks for.
class TfrmMain : public QWidget,
                 public LoginHost,
                 public Halls::MainScreen,
                 public FunctionKeyReceiver
{
    Q_OBJECT
public:
    explicit TfrmMain(ClientState& state, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Places the window by the member's User.ini [WINDOW] values.
    void LoadWindowPlacement();

    TComm* ComMain() const { return m_comm; }
    LoginSession& Login() { return *m_session; }
    Dispatcher& Dispatch() { return *m_dispatcher; }
    QTimer* tmLogIn() const;
    QWidget* pnlLogin() const { return m_pnlLogin; }
    QWidget* pnlLoginMsg() const { return m_pnlLoginMsg; }
    QLineEdit* edUserID() const { return m_edUserID; }
    QLineEdit* edPass() const { return m_edPass; }
    QCheckBox* cbPass() const { return m_cbPass; }
    QPushButton* fbtnOK() const { return m_fbtnOK; }
    QPushButton* fbtnIn() const { return m_fbtnIn; }
    QPushButton* btnaiClose() const;
    MainToolbar* pnlToolBar() const { return m_toolbar; }
    MainMenuCommands& Commands() { return *m_commands; }
    // The window that the toolbar's double click shows.
    void SetDebugWindow(TfrmDebug* window) { m_debug = window; }
    QLabel* alMsg() const { return m_alMsg; }
    // The operator edition's statistics timer.
    QTimer* Timer1() const { return m_timer1; }

    // Resource prefixes of the avatar, sound and image sets; empty when a set is missing.
    QString AvatarLib, SoundLib, ImageLib;

    // The permanent windows whose content panels become the screens: the
    // web menu, the lobby's panel and the record library's panel. Given
    // before the first show, which moves the panels into this window.
    void SetScreenWindows(TfrmMenu* menu, QWidget* lobbyPanel, QWidget* recordPanel);
    QWidget* ScreenPanel(int screen) const;

    void SetupSiteLayout();
    void ShowMembersOnlyNotice();
    void pnlToolBarDblClick();

    // Services to the room windows.
    void OpenBetting(int room, const QString& betKey);
    void OpenJumpChance(int key);
    bool CheckAnalysisQuota(int hall, int kind, int room, const QString& whiteId,
                            const QString& blackId);
    void ClearAnalysisQuota(int hall, int kind, int room);
    bool CheckContentCharge(const QString& itemCode, const QString& data);
    void ChargeServerRequest(int code, const QString& id, const QString& data2,
                             const QString& data3, const QString& data4, const QString& data5,
                             const QString& data6, const QString& data7, const QString& data8,
                             const QString& data9, QString& reply);

    void fbtnOKClick();
    void fbtnInClick();
    void fbtnConnectClick();
    void fbtnDisConnectClick();

    // LoginHost
    void ShowLoginPanel(bool visible) override;
    void ShowConnectingPanel(bool visible) override;
    void SetLoginFields(const QString& userId, const QString& password) override;
    void SetSaveBox(bool ticked) override;
    void ShowPlainMessage(const QString& text) override;
    void CloseMainWindow() override;
    void EnableToolbar(bool on) override;
    void CloseAllRoomWindows(int mode) override;

    // Halls::MainScreen
    void ShowScreenPanel(int screen) override;
    void ShowWebMenuPage(const QString& address) override;

    // FunctionKeyReceiver: the hidden main menu's F1 to F12.
    bool FunctionKey(int n, Qt::KeyboardModifiers modifiers) override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormResize();
    bool FormCloseQuery();
    void FormClose();
    void SaveWindowPlacement();
    void ShowBottomLine();

    TComm* m_comm;
    ClientState& m_state;
    Dispatcher* m_dispatcher;
    LoginSession* m_session;
    QWidget* m_pnlLogin;
    QWidget* m_pnlLoginMsg;
    QLineEdit* m_edUserID;
    QLineEdit* m_edPass;
    QCheckBox* m_cbPass;
    QPushButton* m_fbtnOK;
    QPushButton* m_fbtnIn;
    QLabel* m_lblLoginMsg;
    QLabel* m_imgLogin;
    MainMenuCommands* m_commands;
    MainToolbar* m_toolbar;
    TfrmDebug* m_debug = nullptr;
    QLabel* m_alMsg;
    QTimer* m_timer1;
    TfrmMenu* m_menu = nullptr;
    QWidget* m_lobbyPanel = nullptr;
    QWidget* m_recordPanel = nullptr;
    bool m_shown = false;
};
