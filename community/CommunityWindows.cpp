/*
 * Stands between the rest of the program and the community windows: callers pass plain values or
 * message bodies, and the code here finds or creates the window, fills it, places it and hands
 * back the user's answer. The say window, member lists, group chat, user information and broadcast
 * windows are made elsewhere and handed in; calls for one that is absent do nothing or return an
 * empty value, zero or false. The voice box, memo list and call window are created at first need
 * and then reused. Questions run in dialogs made anew for each call, and a cancelled one leaves
 * the caller's values as they were.
 */
#include "CommunityWindows.h"

#include "GreetingEditor.h"
#include "TdlgSearchUser.h"
#include "TdlgSearchVoice.h"
#include "TfrmAdminCall.h"
#include "TfrmCallReceive.h"
#include "TfrmChattingRoom.h"
#include "TfrmInvite.h"
#include "TfrmInviteTeach.h"
#include "TfrmMatchVoice.h"
#include "TfrmMsgVoice.h"
#include "TfrmNotice.h"
#include "TfrmPointMove.h"
#include "TfrmPointView.h"
#include "TfrmRank.h"
#include "TfrmSayUser.h"
#include "TfrmSearchUser.h"
#include "TfrmSetUser.h"
#include "TfrmThank.h"
#include "TfrmTotalUser.h"
#include "TfrmWriteMemo.h"
#include "TfrmWritePR.h"
#include "model/NoticeMarkup.h"
#include "services/DialogService.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "windows/DialogForm.h"
#include "windows/Placement.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

// Creates no window. Either pointer may be null: without a say window its calls have no effect,
// and without a main window the placing steps that depend on it are skipped.
CommunityWindows::CommunityWindows(ClientState& state, TfrmSayUser* sayUser, QWidget* mainWindow)
    : m_state(state), m_sayUser(sayUser), m_main(mainWindow)
{
}

void CommunityWindows::PlaceSayWindow()
{
    if (m_sayUser)
        m_sayUser->PlaceWindow();
}

void CommunityWindows::ShowSayWindow()
{
    if (m_sayUser)
        m_sayUser->show();
}

void CommunityWindows::AddSayChatLine(const QString& name, const QString& key, const QString& line)
{
    if (m_sayUser)
        m_sayUser->AddChatLine(name, key, line);
}

void CommunityWindows::AddOwnSayLine(const QString& ownName, const QString& line)
{
    if (m_sayUser)
        m_sayUser->AddOwnLine(ownName, line);
}

// Hides the windows without destroying them, so the same objects can be shown again. Each is
// tested by itself because any of the three may be absent.
void CommunityWindows::HideMessengerWindows()
{
    if (m_sayUser)
        m_sayUser->hide();
    if (m_friends)
        m_friends->hide();
    if (m_groupChat)
        m_groupChat->hide();
}

void CommunityWindows::ShowVoiceBox(const VoiceBoxUpdate& update)
{
    // Created once and kept for later updates. The size is settled here because centring below
    // needs the window's real extent before it has ever been shown.
    if (!m_voice) {
        m_voice = new TfrmMsgVoice(m_state, m_main);
        m_voice->adjustSize();
    }
    // Applied before placing and showing, so the box comes up with its new content. Every update
    // also centres it on the main window again.
    m_voice->Apply(update);
    if (m_main)
        Placement::CentreOn(m_voice, m_main->frameGeometry());
    m_voice->show();
}

bool CommunityWindows::RunGreetingEditor(const GreetingEditorSetup& setup)
{
    TfrmHelloMacro::Room room;
    room.hall = setup.hall;
    room.roomKind = setup.roomKind;
    room.room = setup.room;
    room.editor = {setup.ownRole, m_state.MyInfo.MemberType, setup.sharpShown, setup.sharpOn};
    // The room that opens it has the focus; the editor stays above it.
    QWidget* caller = QApplication::activeWindow();
    if (!caller)
        caller = m_main;
    return GreetingEditor::Run(m_state.MyInfo, room, caller);
}

// An empty result can also mean that there is no say window.
QString CommunityWindows::SayUserPhrase(int n) const
{
    return m_sayUser ? m_sayUser->Phrase(n) : QString();
}

QString CommunityWindows::SayUserPartner() const
{
    return m_sayUser ? m_sayUser->Partner() : QString();
}

void CommunityWindows::AddSayUserOwnLine(const QString& line, const QString& phrase)
{
    Q_UNUSED(phrase);
    if (m_sayUser)
        m_sayUser->AddPhraseLine(line);
}

void CommunityWindows::SelectPartner(const QString& displayName)
{
    if (m_sayUser)
        m_sayUser->SelectPartner(displayName);
}

// True from the first AddMemos on, whether or not the list has been shown.
bool CommunityWindows::MemoListExists() const
{
    return m_memoList;
}

// Fills the list, creating it if needed, but does not show it. A caller can then ask MemoListSize
// for the extent, work out a position and pass that to ShowMemoList.
void CommunityWindows::AddMemos(int count, const QString& body, int mode)
{
    if (!m_memoList)
        m_memoList = new TfrmMemoList(m_state, CommunityEdition::Current(), m_main);
    m_memoList->AddMemos(count, body, mode);
}

// Without a list the result is a default QSize, which is invalid (-1 by -1) and not zero by zero,
// so a caller should test it before computing a position.
QSize CommunityWindows::MemoListSize() const
{
    return m_memoList ? m_memoList->frameGeometry().size() : QSize();
}

void CommunityWindows::ShowMemoList(const QPoint& topLeft)
{
    if (!m_memoList)
        return;
    // Moved before it is shown, so that it does not appear at its old place first.
    m_memoList->move(topLeft);
    m_memoList->show();
    m_memoList->raise();
}

bool CommunityWindows::RunMemoEditor(QString& recipient, QString& text)
{
    // Owned by the window it is opened from, so that it stays above the memo
    // list, which stays on top; centred on the main window all the same.
    QPointer<TfrmWriteMemo> dialog = new TfrmWriteMemo(m_state, caller());
    dialog->SetRecipient(recipient);
    // The pointer is tested after the run because the dialog may have been destroyed with its
    // owner while it was open. That counts as a cancel: recipient and text stay unchanged, and
    // deleting the null pointer below has no effect.
    const bool ok = DialogForm::RunCentredOn(dialog, m_main) && dialog;
    if (ok) {
        recipient = dialog->Recipient();
        text = dialog->Body();
    }
    delete dialog;
    return ok;
}

// The choices go in as the dialog's starting values and are overwritten only when it is accepted.
bool CommunityWindows::RunSetUserDialog(SetUserChoices& choices)
{
    TfrmSetUser dialog(m_state, CommunityEdition::Current(), m_main);
    dialog.Fill(choices);
    dialog.ShowAvatar();
    if (m_main)
        Placement::CentreOn(&dialog, m_main->frameGeometry());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choices = dialog.Choices();
    return true;
}

// The room gets no parent here and no pointer to it is kept, so the caller has to look after the
// returned window.
RoomWindow* CommunityWindows::CreateChatRoom(const RoomOpening& room)
{
    return new TfrmChattingRoom(m_state, room, RoomEdition::Current());
}

// Until this is called the list windows count as absent: showing or filling them does nothing,
// BlackListIds is empty and FriendCount is 0.
void CommunityWindows::SetMemberLists(TfrmFriend* friends, TfrmBlackList* blackList)
{
    m_friends = friends;
    m_blackList = blackList;
}

void CommunityWindows::ShowFriendWindow()
{
    ShowListWindow(m_friends);
}

void CommunityWindows::ShowFriendList(const QString& body)
{
    if (m_friends)
        m_friends->ShowList(body);
}

void CommunityWindows::ShowBlackListWindow()
{
    ShowListWindow(m_blackList);
}

void CommunityWindows::ShowBlackList(const QString& body)
{
    if (m_blackList)
        m_blackList->ShowList(body);
}

void CommunityWindows::ShowListWindow(MemberListWindow* window)
{
    if (!window)
        return;
    // The stored position is loaded only for a hidden window. One that is already on screen stays
    // where the user has moved it.
    if (window->isHidden())
        window->LoadWindowPos();
    window->show();
}

QStringList CommunityWindows::BlackListIds() const
{
    return m_blackList ? m_blackList->Ids() : QStringList();
}

// Zero stands for an empty list as well as for a missing window.
int CommunityWindows::FriendCount() const
{
    return m_friends ? m_friends->RowCount() : 0;
}

std::optional<MemberEntryChoice>
CommunityWindows::AskMemberEntry(bool blackList, const QString& caption, const QString& id)
{
    return MemberListWindow::AskEntry(m_state.MyInfo, blackList, caption, id, m_main);
}

std::optional<PointTransferChoice>
CommunityWindows::AskPointTransfer(const PointTransferRequest& request)
{
    TfrmPointMove dialog(m_main);
    // The ids and member types go in first because FillAmounts takes no arguments and can only
    // work from what the dialog already holds.
    dialog.OwnId = request.senderId;
    dialog.TargetId = request.recipientId;
    dialog.OwnType = request.senderType;
    dialog.TargetType = request.recipientType;
    dialog.FillAmounts();
    if (!DialogForm::RunCentredOn(&dialog, m_main))
        return std::nullopt;
    // The recipient is read back from the dialog, not copied from the request.
    return PointTransferChoice{dialog.TargetId, dialog.Amount};
}

void CommunityWindows::RunPointLegend(int page, const QPoint& topRight)
{
    TfrmPointView::Run(page, m_main, topRight, Qt::TopRightCorner);
}

// A null window detaches the current one, after which records and profiles are ignored.
void CommunityWindows::SetUserInfoWindow(TfrmUserInfo* window)
{
    m_userInfo = window;
    // The opener captures its own copy of the main window pointer and not this object, so it does
    // not depend on this object's lifetime. It anchors the legend by the top left corner, where
    // RunPointLegend uses the top right.
    if (window)
        window->SetRpLegendOpener([main = m_main](const QPoint& topLeft) {
            TfrmPointView::Run(2, main, topLeft, Qt::TopLeftCorner);
        });
}

void CommunityWindows::ShowCallReceive(const CallReceiveSetup& setup)
{
    if (!m_callReceive) {
        m_callReceive = new TfrmCallReceive(m_state, m_main);
        m_callReceive->adjustSize();
    }
    m_callReceive->Fill(setup);
    if (m_main) {
        const QRect main = m_main->frameGeometry();
        const QSize size = m_callReceive->frameGeometry().size();
        // Puts the window into the lower right corner of the main window. With a main window of
        // 1000 by 700 and a call window of 300 by 200, the offset from the main window's top left
        // is 700, 500.
        Placement::MoveOnScreen(
            m_callReceive,
            main.topLeft() + QPoint(main.width() - size.width(), main.height() - size.height()));
    }
    m_callReceive->show();
}

// Asks for a reason alone; AskRoomAdminCall uses the same dialog and also returns the choice made
// in it. The reason is written only on acceptance.
bool CommunityWindows::RunAdminCall(QString& reason)
{
    TfrmAdminCall dialog(m_main);
    dialog.AskReasonOnly();
    if (m_main)
        Placement::CentreOn(&dialog, m_main->frameGeometry());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    reason = dialog.Reason();
    return true;
}

// The room, lobby or list that opens a dialog is the active window, and the
// dialog opens centred on it; that window may close while the dialog is open,
// and the dialog with it, so the dialog is held through a guarded pointer.
QWidget* CommunityWindows::caller() const
{
    // Null when no window of the program has the focus, and then the main window steps in. If that
    // is missing too the result is null, and the dialog opens without a parent.
    QWidget* active = QApplication::activeWindow();
    return active ? active : m_main.data();
}

std::optional<AdminCallChoice> CommunityWindows::AskRoomAdminCall()
{
    // Taken once, before the dialog exists, so that the window that owns the dialog is also the
    // one it is centred on. Asking again later could name a different window.
    QWidget* over = caller();
    QPointer<TfrmAdminCall> dialog = new TfrmAdminCall(over);
    std::optional<AdminCallChoice> choice;
    if (DialogForm::RunCentredOn(dialog, over) && dialog)
        choice = AdminCallChoice{dialog->Choice(), dialog->Reason()};
    delete dialog;
    return choice;
}

std::optional<InvitationChoice> CommunityWindows::AskInvitationToSend(int hallKind,
                                                                      const QString& id)
{
    QWidget* over = caller();
    QPointer<TfrmInvite> dialog = new TfrmInvite(over);
    dialog->RoomKind = hallKind;
    dialog->edInviteID->setText(id);
    std::optional<InvitationChoice> choice;
    // The answer is copied out while the dialog still exists. No value means that the user
    // cancelled or that the dialog went away with its owner.
    if (DialogForm::RunCentredOn(dialog, over) && dialog)
        choice = InvitationChoice{dialog->ChosenId, dialog->mmMsg->toPlainText()};
    delete dialog;
    return choice;
}

InvitationAnswer CommunityWindows::AskInvitation(const InvitationQuestion& question)
{
    TfrmInvite dialog(m_main);
    dialog.setWindowTitle(question.caption);
    dialog.edInviteID->setText(question.inviterName);
    dialog.mmMsg->setPlainText(question.lines.join(QLatin1Char('\n')));
    // The timeout starts just before the dialog runs, so the time spent filling it is not taken
    // from the user.
    dialog.StartTimer(question.timeoutMs);
    // Counted as a box: beyond the bound the invitation is refused unasked.
    bool accepted = false;
    RunCountedAsBox(QStringLiteral("invitation from ") + question.inviterName,
                    [&] { accepted = DialogForm::RunCentredOn(&dialog, m_main); });
    if (accepted)
        return InvitationAnswer::Accepted;
    // Looked at only when the invitation was not accepted, so an acceptance takes precedence over
    // the timeout mark.
    return dialog.TimedOut == TfrmInvite::TimedOutMark ? InvitationAnswer::TimedOut
                                                       : InvitationAnswer::Refused;
}

std::optional<int> CommunityWindows::AskThankPoints(const QString& message)
{
    QWidget* over = caller();
    QPointer<TfrmThank> dialog = new TfrmThank(over);
    dialog->lbMsg->setText(message);
    std::optional<int> points;
    if (DialogForm::RunCentredOn(dialog, over) && dialog)
        points = dialog->ChosenPoints();
    delete dialog;
    return points;
}

void CommunityWindows::RunRankWindow(int mode)
{
    TfrmRank rank(m_state, CommunityEdition::Current(), m_main);
    if (m_main)
        rank.move(m_main->frameGeometry().topLeft());
    // Started before exec, which does not return until the window is closed.
    rank.StartRanking(mode);
    rank.exec();
}

bool CommunityWindows::RunWritePR(QString& text)
{
    TfrmWritePR dialog(m_state, m_main);
    if (!DialogForm::RunCentredOn(&dialog, m_main))
        return false;
    text = dialog.Text();
    return true;
}

void CommunityWindows::ShowTotalUsers(const QString& total)
{
    TfrmTotalUser dialog(total, m_main);
    DialogForm::RunCentredOn(&dialog, m_main);
}

// Replaces the whole list. The order matters, because ShowOperatorNotice picks a window by its
// position here, counted from 0.
void CommunityWindows::SetBroadcastWindows(const QList<QWidget*>& windows)
{
    m_broadcasts.clear();
    for (QWidget* w : windows)
        m_broadcasts << w;
}

void CommunityWindows::ShowOperatorNotice(int window)
{
    // A number outside the list or a null place in it is ignored.
    if (window < 0 || window >= m_broadcasts.size() || !m_broadcasts[window])
        return;
    m_broadcasts[window]->show();
    m_broadcasts[window]->raise();
    m_broadcasts[window]->activateWindow();
}

void CommunityWindows::ShowNoticePage(const QString& address, int width, int height, bool sized)
{
    // An address that is itself a close link closes the window before it shows.
    if (NoticeMarkup::IsCloseLink(address))
        return;
    TfrmNotice notice(m_state.ProgramDir, m_main);
    // Set before the run so that centring uses the requested size. Without sized the width and
    // height are ignored.
    if (sized)
        notice.SetWindowSize(QSize(width, height));
    notice.Navigate(QUrl(address));
    RunCountedAsBox(QStringLiteral("notice page ") + address,
                    [&] { DialogForm::RunCentredOn(&notice, m_main); });
}

void CommunityWindows::ShowUserRecord(const QString& body)
{
    if (!m_userInfo)
        return;
    // The window is prepared only when it is not on screen; a visible one just gets new content. A
    // record is filled in before the window is shown, whereas ShowUserProfile shows a hidden
    // window first and fills it afterwards.
    if (!m_userInfo->isVisible())
        m_userInfo->PrepareWindow();
    m_userInfo->ShowUserRecord(body);
    m_userInfo->show();
}

void CommunityWindows::ShowUserProfile(const QString& body)
{
    if (!m_userInfo)
        return;
    if (!m_userInfo->isVisible()) {
        m_userInfo->PrepareWindow();
        m_userInfo->show();
    }
    m_userInfo->ShowUserProfile(body);
}

std::optional<UserSearchChoice> CommunityWindows::AskUserSearch()
{
    return TdlgSearchUser::Ask(m_main);
}

void CommunityWindows::ShowSearchResults(const QString& body, int mode)
{
    TfrmSearchUser::Run(m_state, body, mode, m_main);
}

void CommunityWindows::RunChatBanList(int kind, const QString& caption,
                                      const std::function<void(qint32)>& created)
{
    TfrmInviteTeach::RunChatBanList(m_state, kind, caption, RoomEdition::Current(), created);
}

void CommunityWindows::SetGroupChat(TfrmGroupChat* window)
{
    m_groupChat = window;
}

QString CommunityWindows::GroupChatPhrase(int n) const
{
    return m_groupChat ? m_groupChat->Phrase(n) : QString();
}

// False is also the answer when there is no group chat window, so it does not prove that chatting
// is possible.
bool CommunityWindows::GroupChatUnavailable() const
{
    return m_groupChat && m_groupChat->ChatUnavailable();
}

void CommunityWindows::ShowGroupChat()
{
    if (!m_groupChat)
        return;
    // Same rule as in ShowListWindow: only a hidden window goes back to its stored position.
    if (m_groupChat->isHidden())
        m_groupChat->LoadWindowPos();
    m_groupChat->show();
}

void CommunityWindows::ShowClubMemberList(const QString& body)
{
    if (m_groupChat)
        m_groupChat->ShowMemberList(body);
}

void CommunityWindows::ShowClubChat()
{
    ShowGroupChat();
}

void CommunityWindows::AddClubChatLine(const QString& body)
{
    if (m_groupChat)
        m_groupChat->AddChatLine(body);
}

void CommunityWindows::RunMatchVoice(const QList<VoicePartnerRow>& rows)
{
    QWidget* over = caller();
    QPointer<TfrmMatchVoice> picker = new TfrmMatchVoice(m_state, over);
    picker->Fill(rows);
    // The outcome of the run is not used here. The guarded pointer is still needed, as the picker
    // may be gone with its owner by the time it is deleted.
    DialogForm::RunCentredOn(picker, over);
    delete picker;
}

bool CommunityWindows::RunSearchVoice(QString& id)
{
    const std::optional<QString> name = TdlgSearchVoice::Ask(m_main);
    // Tests whether an answer was given, not whether it has content: an empty name would still be
    // stored and reported as true. On a cancel id keeps its value.
    if (name)
        id = *name;
    return name.has_value();
}
