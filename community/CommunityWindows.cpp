#include "CommunityWindows.h"

#include "TfrmMsgVoice.h"
#include "TfrmSayUser.h"
#include "windows/Placement.h"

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
