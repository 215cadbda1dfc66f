#pragma once

#include <QString>

// A member as the voice messages name him: id, second id and language.
struct VoiceTriple
{
    QString id, name, key;
    // id + "," + name + "," + key.
    QString Text() const;
    QString DisplayName() const;
    // The text up to the first ',' is the id, up to the next one the name,
    // the rest the language.
    static VoiceTriple Parse(const QString& text);
};

// The one-to-one voice chat of the member.
struct VoiceChatState
{
    bool connected = false;
    VoiceTriple partner;
    // The member to whom the last voice chat was offered.
    QString requestedPartner;
};
