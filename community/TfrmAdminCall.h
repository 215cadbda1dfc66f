#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The member's call to an operator: the kind of help (a game judgment or a
// one-to-one talk) and a short reason. The caller sends the call.
class TfrmAdminCall : public QDialog
{
    Q_OBJECT
public:
    static constexpr int MaxReasonLength = 200;

    explicit TfrmAdminCall(QWidget* parent = nullptr);

    // The main window's call has no room to judge: only the reason is asked.
    void AskReasonOnly();
    // 0 the game judgment, 1 the one-to-one talk.
    int Choice() const;
    QString Reason() const;

    QGroupBox* rdgCall = nullptr;
    QRadioButton* judgment = nullptr;
    QRadioButton* talk = nullptr;
    QGroupBox* gbCall = nullptr;
    QPlainTextEdit* mmReason = nullptr;
    QCheckBox* cbxCall = nullptr;
    QPushButton* ibtnOK = nullptr;
    QPushButton* ibtnCancel = nullptr;
};
