#pragma once

#include "dispatch/WindowRegistry.h"
#include "model/ChatBanList.h"
#include "model/MemberPickList.h"
#include "model/RoomEdition.h"

#include <QDialog>
#include <functional>
#include <optional>

struct ClientState;
struct InvitationChoice;
struct InviteTeachSetup;

class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTreeWidget;

// The member picker with which a room invites a member (mode 0), and on the
// operator editions the list of members banned from chat (mode 1) or held to
// one line (mode 2), whose bans it lifts. The caller asks for the list with
// this dialog's handle and reads PickedId and the message on OK.
class TfrmInviteTeach : public QDialog, public CopyDataReceiver
{
    Q_OBJECT
public:
    TfrmInviteTeach(ClientState& state, const RoomEdition& edition, QWidget* parent = nullptr);

    // The picker of a room's invitation, modal and centred on the window in
    // front; created(handle) asks for the members before it shows. Nothing
    // on Cancel.
    static std::optional<InvitationChoice>
    RunInvitation(ClientState& state, const InviteTeachSetup& setup, const RoomEdition& edition,
                  const std::function<void(qint32)>& created);
    // The chat-ban list of that kind (1 or 2), modal, centred on the window in front.
    static void RunChatBanList(ClientState& state, int kind, const QString& caption,
                               const RoomEdition& edition,
                               const std::function<void(qint32)>& created);

    qint32 Handle() const { return m_handle; }
    void OnCopyData(int code, int wparam, const QByteArray& body) override;

    // Mode 0 shows the member list; 1 and 2 the chat-ban list with its caption.
    void SetMode(int mode, const QString& caption = QString());
    int Mode() const { return m_mode; }
    QString PickedId() const { return m_pickedId; }
    QString Message() const;
    // Members not listed.
    QString ExcludedId1, ExcludedId2;

    void btnOKClick();
    void lvUserListColumnClick(int column);
    void lvDealListColumnClick(int column);
    void edIDKeyUp();
    // The popup items of the member list and of the chat-ban list.
    void N5Click();
    void N111Click();
    void N2Click();
    void N3Click();
    void pmnuDealL1Click();

    QWidget* Panel1 = nullptr;
    QWidget* Panel3 = nullptr;
    QTreeWidget* lvUserList = nullptr;
    QTreeWidget* lvDealList = nullptr;
    QRadioButton* rbtnID = nullptr;
    QLineEdit* edID = nullptr;
    QPlainTextEdit* mmMsg = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillUsers();
    void fillDeals();
    QString selectedUserId() const;

    qint32 m_handle = 0;
    ClientState& m_state;
    const RoomEdition m_edition;
    int m_mode = 0;
    QString m_pickedId;
    MemberPickList m_users;
    ChatBanList m_deals;
};
