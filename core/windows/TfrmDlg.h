#pragma once

#include <QDialog>

class QKeyEvent;
class QLabel;
class QPushButton;
class QTimer;
struct DeploySettings;

// The address the membership button opens on a site with the deployment's
// web hosts, empty when none.
QString MembershipPageAddress(const DeploySettings& deploy, int site);

// The common message box. Each call of the dialog service makes one, runs it
// modally and drops it. The deployment's settings (not owned) give the
// membership button its page; a box made without them opens none.
class TfrmDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int DesignWidth = 318;
    static constexpr int DesignHeight = 92;
    static constexpr int MinimumWidth = 250;
    static constexpr int ButtonWidth = 57;
    static constexpr int ButtonTop = 62;
    static constexpr int ButtonHeight = 22;

    explicit TfrmDlg(const DeploySettings* deploy = nullptr, QWidget* parent = nullptr);

    void Prepare(int kind, const QString& msg, int buttons, int timeoutSec);
    void PrepareRoom(int kind, const QString& msg, int buttons, int timeoutSec);
    // 0 centres the box on the screen in that coordinate.
    void PlaceAt(int left, int top);
    void PlaceRightAt(int rightX, int top);
    // Shows the box modally; true only for Yes.
    bool Run();

    // Box width for a text: 8 pixels per byte of the edition's code page, up
    // to the screen's width.
    static int MessageWidth(const QString& msg);
    static int RoomMessageWidth(const QString& msg);
    // Top of the message label for a text.
    static int MessageTop(const QString& msg);
    // Lines of more than maxBytes bytes broken at their last blank within
    // that many bytes, or at maxBytes when there is none.
    static QString WrapLines(const QString& text, int maxBytes);
    // The screen's size, which bounds the box.
    static QSize ScreenSize();

    QLabel* imgI = nullptr;
    QLabel* imgW = nullptr;
    QLabel* imgQ = nullptr;
    QLabel* lbMsg1 = nullptr;
    QPushButton* fbtnMember = nullptr;
    QPushButton* ibtnYes = nullptr;
    QPushButton* ibtnOk = nullptr;
    QPushButton* ibtnNo = nullptr;
    QTimer* tmStart = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LoadCaptions();
    void SetKind(int kind);
    void SetText(const QString& msg, int width, int margin, int top);
    void PlaceButtons(int buttons);
    void ArmTimeout(int timeoutSec);
    void ibtnYesClick();
    void ibtnNoClick();
    void fbtnMemberClick();
    void tmStartTimer();

    const DeploySettings* m_deploy = nullptr;
    bool m_armed = false;
    int m_buttonTop = ButtonTop;
};
