/*
 * Reads macro sets from server bodies, builds the coded lines the macro editor sends and keeps
 * reserved phrases in the member's ini file. Sets are filled from index 1, and index 0 stays
 * unused. An editor line is a two-digit code followed by text that has gone through
 * BodyText::FreeText.
 */
#include "model/MacroLines.h"

#include "Fields.h"
#include "IniFile.h"
#include "net/FrameWriter.h"
#include "session/MemberSettings.h"

namespace {

const QString Section = QStringLiteral("MACRO");

QString KeyOf(int n)
{
    return QStringLiteral("Data%1").arg(n);
}

} // namespace

namespace MacroLines {

Set ReadMacros(const QString& body)
{
    Set texts;
    for (int i = 1; i < int(texts.size()); ++i)
        texts[i] = GetField(body, i);
    return texts;
}

QString KindOf(int n)
{
    // Padded to two digits: 3 gives "03" and 12 gives "12".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

std::optional<QString> EditorLine(const EditorRoom& room, int n, const QString& text)
{
    const QString body = BodyText::FreeText(text);
    if (room.role == 0) {
        // Both flags are needed, so a mark that is on but not shown adds no '#'.
        const bool sharp = room.sharpShown && room.sharpOn;
        return QStringLiteral("00") + (sharp ? QStringLiteral("#") : QString()) + body;
    }
    if (room.role == 1 || room.role == 2) {
        // A restricted member's lines 2 to 9 go out as plain lines.
        const bool plain = room.memberType == 3 && n >= 2 && n <= 9;
        return (plain ? QStringLiteral("00") : KindOf(n)) + body;
    }
    return std::nullopt;
}

Set LoadReservedPhrases(const QString& programDir, const QString& userId)
{
    Set phrases;
    const QString path = MemberSettings::MemberFilePath(programDir, userId);
    if (path.isEmpty())
        return phrases;
    IniFile ini(path);
    ini.setSaveOnDestroy(false);
    for (int n = 1; n <= 12; ++n)
        phrases[n] = ini.readString(Section, KeyOf(n), QString());
    return phrases;
}

void SaveReservedPhrases(const QString& programDir, const QString& userId, const Set& phrases)
{
    const QString path = MemberSettings::MemberFilePath(programDir, userId);
    if (path.isEmpty())
        return;
    IniFile ini(path);
    // Saving on destruction is off, so the phrases are written by the one save after the loop.
    ini.setSaveOnDestroy(false);
    for (int n = 1; n <= 12; ++n)
        ini.writeString(Section, KeyOf(n), phrases[n]);
    ini.save();
}

} // namespace MacroLines
