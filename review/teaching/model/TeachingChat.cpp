/*
 * Turns an arriving chat message into the line the shared memo gets, or into nothing, judged by
 * the message's kind code. Ordinary talk is prefixed with its room and sender, so that lines from
 * several boards stay apart, while notices are built from catalogue texts. Nothing is remembered
 * between calls.
 */
#include "model/TeachingChat.h"

#include "Catalogue.h"
#include "Fields.h"
#include "model/RoomMessages.h"
#include "records/ChatText.h"

namespace {

constexpr int NoticeSubjectText = 1820; // + 1 to 3: the subject of a help notice
constexpr int HelpText = 1828;
constexpr int HelpAboutText = 1829;
constexpr int CountingStartedText2 = 253;

// The first digit of comma field 2 picks the subject: 2 gives text 1822. An empty field, a
// non-digit or a digit outside 1 to 3 leaves the name empty; a 1 in field 1 picks a text that
// takes no name.
QString HelpNotice(const QString& text)
{
    const QString item = GetCommaField(text, 2);
    const int n = item.isEmpty() ? 0 : item.at(0).digitValue();
    const QString name = n >= 1 && n <= 3 ? MessageText(NoticeSubjectText + n) : QString();
    if (GetCommaField(text, 1) == QLatin1String("1"))
        return MessageText(HelpText);
    return MessageText(HelpAboutText, {name});
}

} // namespace

namespace TeachingChat {

std::optional<Line> Incoming(const RoomMessages::ChatLine& chat, int room, const QString& ownId,
                             const QString& ownKey)
{
    if (chat.sender.id == ownId)
        return std::nullopt;
    const QString& kind = chat.kind;
    const QString& text = chat.text;
    if (kind == QLatin1String("00"))
        return Line{
            QLatin1Char('[') + QString::number(room) + QLatin1Char('-') +
                GetDisplayName(ownKey, chat.sender.id, chat.sender.nick, chat.sender.displayKey) +
                QStringLiteral("] ") + text,
            true};
    if (kind == QLatin1String("22"))
        return Line{QStringLiteral("***************\n") + MessageText2(CountingStartedText2),
                    false};
    if (kind == QLatin1String("21"))
        return Line{HelpNotice(text), true};
    return std::nullopt;
}

bool MustClear(int lines, int characters)
{
    // The two limits differ at the edge: 200 lines still stay, but 30001 characters already empty
    // the memo.
    return lines > MaxLines || characters >= MaxCharacters;
}

QString OwnLine(const QString& ownDisplayName, const QString& text)
{
    return QLatin1Char('[') + ownDisplayName + QStringLiteral("] ") + text;
}

} // namespace TeachingChat
