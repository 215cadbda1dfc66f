/*
 * Turns one channel line into a ChatNotice: markup for the chat list, plain text for the game
 * rooms, or an operator broadcast. Read looks at the prefix of the text: a member's line is built
 * on the spot, while a notice goes to Notice, which cuts it at the commas into Values and picks a
 * builder by the characters after the prefix. No state is kept between calls; a result field left
 * at its default means nothing for that destination. RoomRecord wraps a kind and a message, such
 * as those filled in here, for one room.
 */
#include "ChatNotices.h"

#include "Catalogue.h"
#include "Fields.h"
#include "records/ChatText.h"
#include "records/Ranks.h"

namespace {

// A grade that is missing or not a number counts as a weak one.
constexpr int UnknownGrade = 90;
constexpr int StrongestAmateur = 31;
// The limit itself is excluded and lower codes are the stronger: 33 passes, 34 does not.
constexpr int StrongGradeLimit = 34;

// Needed wherever a channel value is put straight into a line of markup; values handed to
// FormatChatHtml are passed unescaped instead.
QString Plain(const QString& text)
{
    return text.toHtmlEscaped();
}

QString RoomText(const QString& room)
{
    return MessageText(2013, {room});
}

// The fallback of 90 is neither 31 nor below 34, so an unreadable grade never makes a betting line
// bold or sends it to the rooms.
int BaseGrade(const QString& value)
{
    bool ok = false;
    const int code = value.trimmed().toInt(&ok);
    return ok ? BaseGradeCode(code) : UnknownGrade;
}

// Only the first character decides, so "12" reads as "1". An unlisted code is shown as it came,
// and an empty one gives an empty topic.
QString HelpTopic(const QString& code)
{
    switch (code.isEmpty() ? 0 : code.at(0).unicode()) {
    case '1':
        return MessageText(1821);
    case '2':
        return MessageText(1822);
    case '3':
        return MessageText(1823);
    case '4':
        return QString();
    default:
        return code;
    }
}

// The streak and league families: the first argument, then the players and
// the group's name.
MessageArgs StreakArgs(const QString& first, const QString& white, const QString& black,
                       const QString& group)
{
    const QChar g = group.isEmpty() ? QChar() : group.at(0);
    // A group outside these four leaves the name empty; the rest of the message is still built.
    const QString name = g == QLatin1Char('1')   ? MessageText(1901)
                         : g == QLatin1Char('2') ? MessageText(1900)
                         : g == QLatin1Char('b') ? MessageText(2051)
                         : g == QLatin1Char('c') ? MessageText(2052)
                                                 : QString();
    return {first, white, black, name};
}

// The streak groups '1' and '2'; the league groups are the others.
bool IsStreakGroup(const QString& group)
{
    return group.startsWith(QLatin1Char('1')) || group.startsWith(QLatin1Char('2'));
}

// Comma fields 2 to 6 of a notice. Their meaning depends on the family: v1 is the room for Streak
// and Betting, but the subtype for JumpChance, where the room is v2.
struct Values
{
    QString v1, v2, v3, v4, v5;
};

ChatNotice Streak(const Values& v, bool inProgress)
{
    ChatNotice n;
    // Once for the rooms in plain text, once for the chat list escaped.
    const QString room = RoomText(v.v1);
    const bool streak = IsStreakGroup(v.v4);
    // Group "2" gives 246 in progress and 245 when finished; group "b" gives 335 and 334.
    const int text2 = inProgress ? (streak ? 246 : 335) : (streak ? 245 : 334);
    n.roomKind = QStringLiteral("24");
    n.roomMessage = MessageText2(text2, StreakArgs(room + QStringLiteral("  "), v.v2, v.v3, v.v4));
    n.toObservation = true;
    // A finished streak is one link as a whole, so its arguments go in unescaped here.
    if (!inProgress && streak) {
        n.line = FormatChatHtml(
            ChatLink, v.v1,
            MessageText2(text2, StreakArgs(room + QLatin1Char(' '), v.v2, v.v3, v.v4)));
        return n;
    }
    // In progress, only the room text is a link; a finished league line has none. This piece is
    // markup already and must not be escaped again, unlike the players below.
    const QString first =
        inProgress ? FormatChatHtml(ChatLink, v.v1, room) : Plain(room + QLatin1Char(' '));
    n.line = MessageText2(text2, StreakArgs(first, Plain(v.v2), Plain(v.v3), v.v4));
    return n;
}

ChatNotice Betting(const QString& family, const Values& v)
{
    ChatNotice n;
    const MessageArgs args{v.v1,
                           v.v2 + QLatin1Char('(') + GetGradeText(v.v4.toInt()) + QLatin1Char(')'),
                           v.v3 + QLatin1Char('(') + GetGradeText(v.v5.toInt()) + QLatin1Char(')')};
    // The caller has matched four characters, so index 3 exists; 353 is left for family "b".
    const QChar c = family.at(3);
    const int text2 = c == QLatin1Char('4')   ? 350
                      : c == QLatin1Char('a') ? 352
                      : c == QLatin1Char('c') ? 355
                      : c == QLatin1Char('5') ? 351
                                              : 353;
    const QString message = MessageText2(text2, args);
    const int white = BaseGrade(v.v4), black = BaseGrade(v.v5);
    // Family "c" is tested first, so it keeps the lecture link even when both players have code
    // 31.
    if (c == QLatin1Char('c'))
        n.line = FormatChatHtml(ChatLectureLink, v.v1, message);
    else if (white == StrongestAmateur && black == StrongestAmateur)
        n.line = FormatChatHtml(ChatBoldLink, v.v1, message);
    else
        n.line = FormatChatHtml(ChatLink, v.v1, message);
    const bool always = c == QLatin1Char('5') || c == QLatin1Char('b');
    // Families "5" and "b" reach the rooms whatever the grades. The others need one player below
    // 34: codes 33 and 40 go out, 34 and 40 stay in the chat list.
    if (always || white < StrongGradeLimit || black < StrongGradeLimit) {
        n.roomKind = QStringLiteral("98");
        n.roomMessage = message;
        n.toObservation = true;
    }
    return n;
}

ChatNotice JumpChance(const Values& v)
{
    ChatNotice n;
    const QChar sub = v.v1.isEmpty() ? QChar() : v.v1.at(0);
    const QString room = RoomText(v.v2) + QLatin1Char(' ');
    if (sub == QLatin1Char('1')) {
        n.roomKind = QStringLiteral("24");
        n.roomMessage = MessageText2(338, {QString(), v.v3, v.v4, v.v5});
        n.onlyRoom = v.v2.toInt();
        // In onlyRoom 0 means no restriction, so an unreadable room number would send the line to
        // every room; clearing the kind stops it.
        if (n.onlyRoom == 0)
            n.roomKind.clear();
    } else if (sub == QLatin1Char('2') || sub == QLatin1Char('3')) {
        n.line = FormatChatHtml(
            ChatLink, v.v2,
            MessageText2(sub == QLatin1Char('2') ? 339 : 338, {room, v.v3, v.v4, v.v5}));
    } else if (sub == QLatin1Char('4')) {
        n.broadcast =
            QStringLiteral("|9k") + MessageText2(340, {QString(), v.v3, v.v5}) + QLatin1Char('|');
    }
    return n;
}

ChatNotice Notice(const QString& body, const QString& text, const QString& colour,
                  bool pointNotices)
{
    ChatNotice n;
    auto is = [&](const char* prefix) { return text.startsWith(QLatin1String(prefix)); };
    // This notice and the next are handled before the pointNotices test, so they show in either
    // setting. The text starts after four characters, and sender and grade come from the body.
    if (is("-_+2")) {
        const QString shown = EmoticonsToHtml(text.mid(4));
        if (!shown.isEmpty())
            n.line = FormatChatHtml(ChatOwnSender, GetField(body, 2),
                                    GetGradeText(GetFieldInt(body, 4))) +
                     FormatChatHtmlMarkup(ChatSystemText, shown, QString());
        return n;
    }
    const Values v{GetCommaField(text, 2), GetCommaField(text, 3), GetCommaField(text, 4),
                   GetCommaField(text, 5), GetCommaField(text, 6)};
    if (is("-_+-1,")) {
        const QString topic =
            v.v1 == QLatin1String("1") ? QString() : QStringLiteral(" - ") + HelpTopic(v.v2);
        n.line = FormatChatHtml(ChatNoticeLine, MessageText(2010), QString()) +
                 FormatChatHtml(ChatLink, v.v3, MessageText2(354, {topic, v.v3, v.v4}));
        return n;
    }
    if (!pointNotices)
        return n;
    if (is("-_+=")) {
        const QChar kind = v.v3.isEmpty() ? QChar() : v.v3.at(0);
        // Other kinds give an empty result.
        if (kind != QLatin1Char('3') && kind != QLatin1Char('4'))
            return n;
        n.line = MessageText(1639,
                             {FormatChatHtml(ChatOtherSender, v.v1, GetGradeText(v.v2.toInt())),
                              FormatChatHtml(ChatLinkWithValue, v.v4,
                                             MessageText(kind == QLatin1Char('3') ? 1592 : 1593))});
    } else if (is("-_+1") || is("-_+3")) {
        n = Streak(v, is("-_+3"));
    } else if (is("-_+4") || is("-_+a") || is("-_+c") || is("-_+5") || is("-_+b")) {
        n = Betting(text, v);
    } else if (is("-_+6")) {
        // The minus sign only selects the message and is cut off: "-5" gives 331 with "5", "5"
        // gives 332 with "5".
        const bool learning = v.v3.startsWith(QLatin1Char('-'));
        n.line = FormatChatHtml(
            ChatLink, v.v1,
            MessageText2(learning ? 331 : 332,
                         {RoomText(v.v1) + QLatin1Char(' '), v.v2, learning ? v.v3.mid(1) : v.v3}));
    } else if (is("-_+7")) {
        n = JumpChance(v);
    } else if (is("-_+8")) {
        n.line = colour.isEmpty() ? Plain(v.v1) : FormatChatHtml(ChatColouredText, v.v1, colour);
    }
    return n;
}

} // namespace

namespace ChatNotices {

ChatNotice Read(const QString& ownKey, const QString& body, bool pointNotices)
{
    const QString text = GetField(body, 6);
    const QString colour = GetField(body, 7);
    if (text.startsWith(QLatin1String(kPrefix)))
        return Notice(body, text, colour, pointNotices);
    ChatNotice n;
    const QString shown = EmoticonsToHtml(text);
    // Without text there is no line at all, not even the sender's name.
    if (shown.isEmpty())
        return n;
    n.line = FormatChatHtml(
                 ChatOtherSender,
                 GetDisplayName(ownKey, GetField(body, 2), GetField(body, 3), GetField(body, 5)),
                 GetGradeText(GetFieldInt(body, 4))) +
             (colour.isEmpty() ? shown : FormatChatHtmlMarkup(ChatColouredText, shown, colour));
    return n;
}

// Kind and message are filled in by one call, the last, so a "%1" typed in a message stays as
// text. Hall 2, room 15, kind "98" and message "x" give |2|15|notice|notice|notice|62|2|kr|98x|,
// with no separator after the kind.
QString RoomRecord(int hall, int room, const QString& kind, const QString& message)
{
    // The rooms do not show the three ids of these kinds.
    return QStringLiteral("|%1|%2|notice|notice|notice|62|2|kr|%3%4|")
        .arg(hall)
        .arg(room)
        .arg(kind, message);
}

} // namespace ChatNotices
