/*
 * Works out the lines a chat room sends for typed input and preset phrases, from its arguments and
 * the text catalogue alone.
 */
#include "model/ChatRoomTalk.h"

#include "Catalogue.h"
#include "model/MacroLines.h"

namespace ChatRoomTalk {

namespace {

constexpr int FirstPresetText = 1650;
constexpr int PresetsPerKey = 5;

} // namespace

QStringList PresetPhrases(int n)
{
    QStringList phrases;
    // n = 3 reads texts 1670 to 1674: the buttons' blocks start ten apart, and five of each are
    // used.
    for (int i = 0; i < PresetsPerKey; ++i)
        phrases << MessageText(FirstPresetText + 10 * (n - 1) + i);
    return phrases;
}

std::optional<QString> PresetLine(int n, const QString& text, const Sender& sender)
{
    // A role other than 0 is answered before chatAllowed is looked at.
    if (sender.ownRole != 0)
        return MacroLines::KindOf(n) + text;
    if (!sender.chatAllowed)
        return std::nullopt;
    return (sender.seated ? MacroLines::KindOf(n) : QStringLiteral("00")) + text;
}

// A single leading blank is kept, and so are trailing blanks; the trimming only serves the test
// for an empty line.
QString TypedLine(const QString& text)
{
    QString line = text;
    if (line.startsWith(QLatin1String("  ")))
        while (line.startsWith(QLatin1Char(' ')))
            line.remove(0, 1);
    return line.trimmed().isEmpty() ? QString() : line;
}

} // namespace ChatRoomTalk
