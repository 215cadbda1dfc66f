#include "CommunityWindows.h"

#include "GreetingEditor.h"
#include "TdlgSearchUser.h"
#include "TfrmChattingRoom.h"
#include "TfrmMsgVoice.h"
#include "TfrmSayUser.h"
#include "TfrmSearchUser.h"
#include "TfrmSetUser.h"
#include "session/TMyInfo.h"
#include "windows/Placement.h"

#include <QApplication>

CommunityWindows::CommunityWindows(TfrmSayUser* sayUser, QWidget* mainWindow)
    : m_sayUser(sayUser), m_main(mainWindow)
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

void CommunityWindows::HideMessengerWindows()
{
    if (m_sayUser)
        m_sayUser->hide();
}

void CommunityWindows::ShowVoiceBox(const VoiceBoxUpdate& update)
{
    if (!m_voice) {
        m_voice = new TfrmMsgVoice(m_main);
        m_voice->adjustSize();
    }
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
    room.editor = {setup.ownRole, MyInfo.MemberType, setup.sharpShown, setup.sharpOn};
    // The room that opens it has the focus; the editor stays above it.
    QWidget* caller = QApplication::activeWindow();
    if (!caller)
        caller = m_main;
    return GreetingEditor::Run(room, caller);
}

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

bool CommunityWindows::RunSetUserDialog(SetUserChoices& choices)
{
    TfrmSetUser dialog(m_main);
    dialog.Fill(choices);
    dialog.ShowAvatar();
    if (m_main)
        Placement::CentreOn(&dialog, m_main->frameGeometry());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choices = dialog.Choices();
    return true;
}

RoomWindow* CommunityWindows::CreateChatRoom(const RoomOpening& room)
{
    return new TfrmChattingRoom(room);
}

void CommunityWindows::ShowUserRecord(const QString& body)
{
    if (!m_userInfo)
        return;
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
    TfrmSearchUser::Run(body, mode, m_main);
}
