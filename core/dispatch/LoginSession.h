#pragma once

#include "UpdateFiles.h"
#include "services/LoginService.h"
#include "session/DeploySettings.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QTimer;
class SecretStore;
class TComm;
struct ClientState;

// What the login needs of the main window itself; the other subsystems'
// windows are reached through Services and the message box through the
// dialog service.
class LoginHost
{
public:
    virtual ~LoginHost() = default;
    virtual void ShowLoginPanel(bool visible) = 0;
    virtual void ShowConnectingPanel(bool visible) = 0;
    // The id and password edits of the login panel, and its save box.
    virtual void SetLoginFields(const QString& userId, const QString& password) = 0;
    virtual void SetSaveBox(bool ticked) = 0;
    // A box outside the common message box, shown on every edition.
    virtual void ShowPlainMessage(const QString& text) = 0;
    // Closes the main window, which ends the program.
    virtual void CloseMainWindow() = 0;
    virtual void EnableToolbar(bool on) = 0;
    virtual void CloseAllRoomWindows(int mode) = 0;
};

// A timer of the login; tests replace it with one they fire by hand.
class SessionTimer
{
public:
    virtual ~SessionTimer() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int interval() const = 0;
    std::function<void()> onTimeout;
};
using TimerFactory = std::function<std::unique_ptr<SessionTimer>(int intervalMs, bool singleShot)>;
// The timer of the running program, over a QTimer.
class QtSessionTimer : public SessionTimer
{
public:
    QtSessionTimer(int intervalMs, bool singleShot);
    ~QtSessionTimer() override;
    void start() override;
    void stop() override;
    bool isActive() const override;
    int interval() const override;
    QTimer* qtTimer() const { return m_timer.get(); }

private:
    std::unique_ptr<QTimer> m_timer;
};

// An edition's entry in the login reply, found by its product code.
struct EditionEntry
{
    bool Found = false;
    QString ProductCode, LatestVersion, NoticeField, ExitField, UpdateHost, UpdateFolder;
};
EditionEntry ReadEditionEntry(const QString& body, const QString& productCode);

// A notice or exit field: an optional mode "1" or "2" (" " without), the
// page address, the width and the height, separated by ','.
struct PageField
{
    QString Mode = QStringLiteral(" ");
    QString Address;
    int Width = 0;
    int Height = 0;
};
PageField SplitPageField(const QString& field);

// Starts the launcher's upload of the two files to the upload server (the
// last (0,2) reply's), its password on the launcher's standard input.
bool StartUploadLauncher(const ClientState& state, const QString& pictureFile,
                         const QString& textFile);

// Logs the member in and keeps the connection: login string or login panel,
// hello, login reply, the burst of requests after it, the keep-alive, the
// reconnect ladder and the ends of the connection.
struct ClientState;

class LoginSession : public QObject, public LoginService
{
    Q_OBJECT
public:
    LoginSession(ClientState& state, TComm* comm, LoginHost* host, QObject* parent = nullptr);
    ~LoginSession() override;

    // The command line without the program name.
    void setArguments(const QStringList& arguments) { m_arguments = arguments; }
    void setDeploySettings(const DeploySettings& settings) { m_deploy = settings; }
    const DeploySettings& deploySettings() const { return m_deploy; }
    void setSecretStore(SecretStore* store) { m_store = store; }
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }
    void setResolver(std::function<bool(const QString&, QString&)> resolver)
    {
        m_resolve = std::move(resolver);
    }
    // Replaces the three timers; call before anything starts them.
    void setTimerFactory(const TimerFactory& factory);

    SessionTimer& tmLogIn() { return *m_tmLogIn; }
    SessionTimer& tmLogIn1() { return *m_tmLogIn1; }
    SessionTimer& tmTotalUser() { return *m_tmTotalUser; }

    QString ServerHost;
    QString ServerPort;
    QString ServerAddress;
    int ReconnectState = 0;
    QString WebLoginId;

    void tmLogInTimer();
    void StartLogin();
    // Whether the login of the command line connects without a question or
    // a panel: a well-formed login string in the web mode.
    bool ConnectsAtOnce() const;
    void Connect(const QString& userId, const QString& password);
    void SendHello() override;
    void HandleLoginReply(const QString& body) override;
    void tmLogIn1Timer();
    void tmTotalUserTimer();
    void HandleConnectionError(const QString& text) override;
    void HandleDisconnect() override;
    void Disconnect(int mode) override;
    void CloseMainWindow() override;
    void CloseAllRoomWindows(int mode) override;

    // The login panel's OK button or Enter in one of its edits. False when
    // the entries were refused; otherwise it connects once the secret store
    // has answered.
    bool LoginPanelOk(const QString& userId, const QString& password, bool savePassword);
    void JoinClicked();
    void ConnectClicked();

    // The text shown when the save box was ticked and no secret store took
    // the password.
    static QString PasswordNotSavedText();

private:
    QString loginModeFor(int site) const;
    // 1 for an empty login string, 3 for a malformed one, 4 for one without
    // an id, else 0.
    static int loginStringErrorOf(const QString& argument);
    void loginStringError(int code);
    void resolveServerHost();
    void backToLoginPanel();
    void endProgram();
    void sendBurst();
    SecretStore& store() const;

    ClientState& m_state;
    TComm* m_comm;
    LoginHost* m_host;
    QStringList m_arguments;
    DeploySettings m_deploy;
    SecretStore* m_store = nullptr;
    // Counts the starts of the login, so that a saved password that arrives
    // after a later start is not put into the panel.
    int m_loginStarts = 0;
    std::function<QDate()> m_today;
    std::function<bool(const QString&, QString&)> m_resolve;
    std::unique_ptr<SessionTimer> m_tmLogIn;
    std::unique_ptr<SessionTimer> m_tmLogIn1;
    std::unique_ptr<SessionTimer> m_tmTotalUser;
};
