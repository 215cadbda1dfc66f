#pragma once

#include "TfrmMsgVoice.h"
#include "TfrmSayUser.h"
#include "TfrmUserInfo.h"
#include "services/CommunityService.h"

#include <QPointer>

// The community windows behind the core's community service.
class CommunityWindows : public CommunityService
{
public:
    // mainWindow owns the voice dialog and is the window it is centred on.
    CommunityWindows(TfrmSayUser* sayUser, QWidget* mainWindow);

    void PlaceSayWindow() override;
    void ShowSayWindow() override;
    void AddSayChatLine(const QString& name, const QString& key, const QString& line) override;
    void AddOwnSayLine(const QString& ownName, const QString& line) override;
    void HideMessengerWindows() override;
    void ShowVoiceBox(const VoiceBoxUpdate& update) override;
    bool RunGreetingEditor(const GreetingEditorSetup& setup) override;
    bool RunSetUserDialog(SetUserChoices& choices) override;
    RoomWindow* CreateChatRoom(const RoomOpening& room) override;
    QString SayUserPhrase(int n) const override;
    QString SayUserPartner() const override;
    void AddSayUserOwnLine(const QString& line, const QString& phrase) override;

    void SetUserInfoWindow(TfrmUserInfo* window) { m_userInfo = window; }
    void ShowUserRecord(const QString& body) override;
    void ShowUserProfile(const QString& body) override;
    std::optional<UserSearchChoice> AskUserSearch() override;
    void ShowSearchResults(const QString& body, int mode) override;

    // The voice dialog last created, while it is open.
    TfrmMsgVoice* VoiceBox() const { return m_voice; }

private:
    QPointer<TfrmSayUser> m_sayUser;
    QPointer<QWidget> m_main;
    QPointer<TfrmMsgVoice> m_voice;
    QPointer<TfrmUserInfo> m_userInfo;
};
