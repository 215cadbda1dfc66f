#pragma once

#include "model/OperatorCall.h"

#include <QWidget>

struct ClientState;

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
struct CallReceiveSetup;

// The operator's window for an incoming call: he talks with the caller, goes
// to his room, asks him to wait or declines. While it exists the core answers
// further calls itself.
class TfrmCallReceive : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmCallReceive(ClientState& state, QWidget* parent = nullptr);
    ~TfrmCallReceive() override;

    void Fill(const CallReceiveSetup& setup);
    const OperatorCall& Call() const { return m_call; }

    QLineEdit* edID = nullptr;
    QPlainTextEdit* mmReason = nullptr;
    QLabel* lbCallChk = nullptr;
    QLabel* lbType = nullptr;
    QLabel* lbChk = nullptr;
    QPlainTextEdit* mmWaitkr = nullptr;
    QPlainTextEdit* mmWaiten = nullptr;
    QPushButton* ibtnOK = nullptr;
    QPushButton* btnWait = nullptr;
    QPushButton* btnGo = nullptr;
    QPushButton* ibtnCancel = nullptr;

private:
    ClientState& m_state;
    void ibtnOKClick();
    void btnWaitClick();
    void btnGoClick();
    void ibtnCancelClick();
    void enterCallerRoom();

    OperatorCall m_call;
};
