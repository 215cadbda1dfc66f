#pragma once

#include <QStringList>
#include <QWidget>

struct ClientState;

class QLabel;
class QPushButton;
class QTimer;
struct VoiceBoxUpdate;

// The voice-chat dialog: both sides see it; the offer is made, answered and
// ended through its buttons. It frees itself when it closes.
class TfrmMsgVoice : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMsgVoice(ClientState& state, QWidget* parent = nullptr);

    QLabel *lbMsg1, *lbMsg2, *lbMsg3, *lbUserId, *lbUserIdEng, *lbUserLang;
    QPushButton *ibtnOK, *ibtnCancel, *ibtnConn, *ibtnDConn, *ibtnClose;
    QTimer* tmDisp;

    void Apply(const VoiceBoxUpdate& update);

    void ibtnConnClick();
    void ibtnOKClick();
    void ibtnCancelClick();
    void ibtnDConnClick();
    void ibtnCloseClick();

private:
    ClientState& m_state;
    void SetLines(int first, const QStringList& args = {});
    // The partner's triple from the hidden labels.
    QString PartnerTriple() const;
};
