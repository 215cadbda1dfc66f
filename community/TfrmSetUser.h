#pragma once

#include "model/CommunityEdition.h"
#include "services/MenuDialogs.h"

#include <QDialog>

struct ClientState;

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The member's own settings: what others may do with him, his lobby memo, his
// greeting macros, the voice test and, on the operator editions, his call
// availability and his avatar.
class TfrmSetUser : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSetUser(ClientState& state, const CommunityEdition& edition,
                         QWidget* parent = nullptr);

    void Fill(const SetUserChoices& choices);
    SetUserChoices Choices() const;

    int AvatarCode = 101;
    // The picture of AvatarCode, or none when the code names none.
    void ShowAvatar();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ClientState& m_state;
    void showWantedMark();
    void chooseAvatar();
    void editGreetings();

    const CommunityEdition m_edition;
    QCheckBox* m_cbxWanted;
    QCheckBox* m_cbxMemo;
    QCheckBox* m_cbxSay;
    QCheckBox* m_cbxInvite;
    QCheckBox* m_cbxVoice;
    QLineEdit* m_edWaitMemo;
    QGroupBox* m_operatorGroup;
    QCheckBox* m_cbxCall;
    QPlainTextEdit* m_mmReason;
    QLabel* m_imgAbata;
    QLabel* m_imgYes;
    QLabel* m_imgNo;
};
