#pragma once

#include <QDialog>
#include <QString>

class QGroupBox;
class QLineEdit;
class QPushButton;
struct TMyInfo;

// The member's own password or lobby memo; one of its two boxes is shown. The
// memo is saved in the data folder of the program folder given.
class TfrmChgPassMemo : public QDialog
{
    Q_OBJECT
public:
    enum Page
    {
        PasswordPage,
        MemoPage
    };
    TfrmChgPassMemo(const QString& programDir, TMyInfo& me, Page page, QWidget* parent = nullptr);

    void LoadCaptions();
    // Created, centred on the main window, shown modally and freed. The memo
    // page saves the memo and announces it; the password page sends it.
    static void ChangeMemo(const QString& programDir, TMyInfo& me);
    static void ChangePassword(const QString& programDir, TMyInfo& me);

    QGroupBox* gbPass = nullptr;
    QLineEdit* edPass = nullptr;
    QLineEdit* edPassChk = nullptr;
    QGroupBox* gbMemo = nullptr;
    QLineEdit* edWaitMemo = nullptr;
    QPushButton* ibtnOK = nullptr;
    QPushButton* ibtnCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ibtnOKClick();
    void CheckPasswordText(QLineEdit* field);

    const QString m_programDir;
    TMyInfo& m_me;
    Page m_page;
    class QLabel* m_passLabel = nullptr;
    class QLabel* m_checkLabel = nullptr;
    class QLabel* m_memoLabel = nullptr;
};
