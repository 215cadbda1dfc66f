#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;
class TComm;

// The main window: holds the connection, the toolbar and the login panels.
class TfrmMain : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    TComm* ComMain() const { return m_comm; }
    QTimer* tmLogIn() const { return m_tmLogIn; }
    QWidget* pnlLogin() const { return m_pnlLogin; }
    QWidget* pnlLoginMsg() const { return m_pnlLoginMsg; }

    // Resource prefixes of the avatar, sound and image sets; empty when a set is missing.
    QString AvatarLib, SoundLib, ImageLib;

    void SetupSiteLayout();

signals:
    // The login timer fired; the login starts from here.
    void loginTimerFired();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormResize();
    bool FormCloseQuery();
    void FormClose();
    void tmLogInTimer();

    TComm* m_comm;
    QTimer* m_tmLogIn;
    QWidget* m_pnlLogin;
    QWidget* m_pnlLoginMsg;
    QPushButton* m_fbtnOK;
    QPushButton* m_fbtnIn;
    QLabel* m_lblLoginMsg;
    QLabel* m_imgLogin;
    QLabel* m_imgLogo;
    bool m_shown = false;
};

extern TfrmMain* frmMain;
