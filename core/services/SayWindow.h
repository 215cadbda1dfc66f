#pragma once

#include <QString>

// The one-to-one window, as the user-to-user messages, the member services
// and the function-key phrases reach it. The default does nothing.
class SayWindow
{
public:
    virtual ~SayWindow() = default;
    // Placed before it is shown, then shown.
    virtual void PlaceSayWindow() {}
    virtual void ShowSayWindow() {}
    // Selects name as partner and, when name, key and line are all given,
    // adds the line to the history.
    virtual void AddSayChatLine(const QString& name, const QString& key, const QString& line)
    {
        Q_UNUSED(name);
        Q_UNUSED(key);
        Q_UNUSED(line);
    }
    // Adds the member's own line to the history as it is and makes ownName
    // the partner field's text.
    virtual void AddOwnSayLine(const QString& ownName, const QString& line)
    {
        Q_UNUSED(ownName);
        Q_UNUSED(line);
    }
    // The partner.
    virtual void SelectPartner(const QString& displayName) { Q_UNUSED(displayName); }
    // The reserved phrase n (1 to 12) and the partner.
    virtual QString SayUserPhrase(int n) const
    {
        Q_UNUSED(n);
        return {};
    }
    virtual QString SayUserPartner() const { return {}; }
    // Trims the history, adds the member's own line with the phrase in black
    // and scrolls to it.
    virtual void AddSayUserOwnLine(const QString& line, const QString& phrase)
    {
        Q_UNUSED(line);
        Q_UNUSED(phrase);
    }
};
