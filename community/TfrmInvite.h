#pragma once

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// The invitation into the member's open room: whom and with what words; and
// an arriving invitation shown for acceptance, with a time limit. It sends
// nothing: the window that opened it reads the result.
class TfrmInvite : public QDialog
{
    Q_OBJECT
public:
    static constexpr int MaxMessageLength = 250;
    static constexpr int TimedOutMark = 2;

    explicit TfrmInvite(QWidget* parent = nullptr);

    int Hall = 0;
    int RoomKind = 0;
    QString ChosenId;
    int TimedOut = 0;

    // An arriving invitation closes by itself as refused after this time.
    void StartTimer(int milliseconds);

    QLineEdit* edInviteID = nullptr;
    QPlainTextEdit* mmMsg = nullptr;
    QPushButton* ibtnOK = nullptr;
    QPushButton* ibtnCancel = nullptr;
    QTimer* tmStart = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void btnOKClick();
    void tmStartTimer();
};
