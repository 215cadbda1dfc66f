/*
 * Converts a voice member to and from comma-separated text, which survives the round trip as long
 * as id and name hold no comma.
 */
#include "session/VoiceChatState.h"

#include "records/ChatText.h"

QString VoiceTriple::Text() const
{
    return id + QLatin1Char(',') + name + QLatin1Char(',') + key;
}

QString VoiceTriple::DisplayName() const
{
    return GetDisplayName(id, name, key);
}

// "a" fills only the id, since left(-1) takes the whole text; "a,b,c,d" gives the key "c,d".
VoiceTriple VoiceTriple::Parse(const QString& text)
{
    VoiceTriple t;
    const qsizetype first = text.indexOf(QLatin1Char(','));
    t.id = text.left(first);
    if (first < 0)
        return t;
    const qsizetype second = text.indexOf(QLatin1Char(','), first + 1);
    t.name = text.mid(first + 1, second < 0 ? -1 : second - first - 1);
    if (second >= 0)
        t.key = text.mid(second + 1);
    return t;
}
