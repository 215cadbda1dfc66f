#pragma once

#include "BroadcastFrames.h"

#include <QWidget>
#include <memory>

class BroadcastClock;
class OperatorBroadcast;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The operators' timed broadcast window; the four windows differ only in
// their caption and the language letter of their codes. Closing only hides
// it, and a running broadcast goes on while it is hidden.
class BroadcastWindow : public QWidget
{
    Q_OBJECT
public:
    // Without a clock the window uses timers of its own.
    BroadcastWindow(const QString& name, const QString& caption, QChar language, QWidget* parent,
                    BroadcastClock* clock);
    ~BroadcastWindow() override;

    static constexpr int MaxMessageLength = 200;

    void ibtnStartClick();
    void ibtnCancelClick();

    QRadioButton* rbMessageBox = nullptr;
    QRadioButton* rbBottom = nullptr;
    QRadioButton* rbBoth = nullptr;
    QSpinBox* seCnt = nullptr;
    QSpinBox* seTerm = nullptr;
    QSpinBox* seStart = nullptr;
    QPlainTextEdit* edMsg = nullptr;
    QLabel* lbMsg1 = nullptr;
    QLabel* lbMsg2 = nullptr;
    QPushButton* ibtnStart = nullptr;
    QPushButton* ibtnCancel = nullptr;
    QPushButton* ibtnClose = nullptr;

private:
    QWidget* buildSettings();
    int kind() const;

    BroadcastFrames m_frames;
    std::unique_ptr<BroadcastClock> m_ownClock;
    std::unique_ptr<OperatorBroadcast> m_broadcast;
};
