#pragma once

#include <QString>

// The club messenger, as the member services and the function-key phrases
// reach it. The default does nothing.
class ClubMessenger
{
public:
    virtual ~ClubMessenger() = default;
    virtual QString GroupChatPhrase(int n) const
    {
        Q_UNUSED(n);
        return {};
    }
    // The messenger shows the member as unavailable for club chat.
    virtual bool GroupChatUnavailable() const { return false; }
    // Places the messenger from its saved position and shows it.
    virtual void ShowGroupChat() {}
    virtual void ShowClubMemberList(const QString& body) { Q_UNUSED(body); }
    // The messenger; placed and made visible when hidden.
    virtual void ShowClubChat() {}
    virtual void AddClubChatLine(const QString& body) { Q_UNUSED(body); }
};
