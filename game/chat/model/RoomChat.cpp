/*
 * Decides what the room chat shows, sends and refuses, and hands the decisions back as values,
 * with catalogue texts as numbers where 0 means none. A received line enters ReadChatLineAction,
 * which goes by the line's two-character kind and asks AnswerOf for an engine edition's reply.
 * Typed lines are cleaned by the first functions here. ChatWait and HelpRequests alone keep state
 * between calls, so their results depend on the calls before.
 */
#include "model/RoomChat.h"

#include "Codec.h"
#include "Fields.h"
#include "model/RoomMessages.h"
#include "records/AvatarCodes.h"
#include "records/ChatText.h"
#include "records/Ranks.h"

namespace {

constexpr int MaxChatBytes = 30000;
constexpr int HelpTimesPerKind = 3;

bool IsTwoDigits(const QString& kind)
{
    // QChar::isDigit also accepts the digits of other scripts; the tests below 128 leave only '0'
    // to '9'.
    return kind.size() == 2 && kind.at(0).isDigit() && kind.at(1).isDigit() &&
           kind.at(0).unicode() < 128 && kind.at(1).unicode() < 128;
}

} // namespace

QString CleanChatInput(const QString& text)
{
    QString cleaned = text;
    cleaned.replace(QLatin1Char('|'), QLatin1Char(' '));
    return cleaned.trimmed();
}

QString RemoveSquareBrackets(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('[')) {
            // With a partner found, i jumps to the ']' and the loop steps past it; without one
            // only the '[' is dropped. "a[b]c]d[e" becomes "acde".
            const qsizetype close = text.indexOf(QLatin1Char(']'), i + 1);
            if (close >= 0)
                i = close;
            continue;
        }
        if (c == QLatin1Char(']'))
            continue;
        out += c;
    }
    return out;
}

QString AvatarAnimationFile(const QString& programDir, int avatarCode, const QString& kind)
{
    if (!IsTwoDigits(kind))
        return QString();
    const int number = kind.toInt();
    if (number < 1 || number > 12)
        return QString();
    // Going through the number drops the leading zero: kind "07" looks for "7".
    return AvatarCodes::AnimationFile(programDir, avatarCode, QString::number(number));
}

int RequestNoticeText2(const QString& code)
{
    if (code.size() != 3 || !IsTwoDigits(code.left(2)))
        return 0;
    const int event = code.left(2).toInt();
    const QChar side = code.at(2);
    if (event < 11 || event > 23 || (side != QLatin1Char('1') && side != QLatin1Char('2')))
        return 0;
    // Each event owns two neighbouring numbers, side '1' first. "132" is event 13, side 2: 274 + 4
    // + 1 = 279; the highest code, "232", gives 299.
    return 274 + 2 * (event - 11) + (side == QLatin1Char('2') ? 1 : 0);
}

std::optional<EngineAnswer> EngineAnswerFor(const QString& kind)
{
    bool ok = false;
    const int number = kind.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    // The reply is not always the kind received: 2 and 3 answer each other, 5 is answered like 8,
    // and 6 like 9. Ordinary talk, "00", reads as 0 and gets no reply. In each reply the macro
    // number equals the kind.
    switch (number) {
    case 1:
        return EngineAnswer{QStringLiteral("01"), 1};
    case 2:
        return EngineAnswer{QStringLiteral("03"), 3};
    case 3:
        return EngineAnswer{QStringLiteral("02"), 2};
    case 4:
        return EngineAnswer{QStringLiteral("05"), 5};
    case 5:
    case 8:
        return EngineAnswer{QStringLiteral("08"), 8};
    case 6:
    case 9:
        return EngineAnswer{QStringLiteral("07"), 7};
    case 10:
        return EngineAnswer{QStringLiteral("10"), 10};
    default:
        return std::nullopt;
    }
}

namespace {

constexpr int CountingText2 = 253;
constexpr int ScoringText2 = 260;

ChatLineAction ShowOnly(ChatLineAction::Show show, const QString& text = QString())
{
    ChatLineAction action;
    action.show = show;
    action.text = text;
    return action;
}

ChatLineAction ShowText2(int text2, const QString& prefix = QString())
{
    ChatLineAction action;
    action.show = ChatLineAction::Show::Text2;
    action.text2 = text2;
    action.prefix = prefix;
    return action;
}

// Two engine accounts in one room would otherwise answer each other for ever.
std::optional<EngineAnswer> AnswerOf(const RoomMessages::ChatLine& line, const ChatRoomSide& room)
{
    const QString& sender = line.sender.id;
    if (!room.engineEdition || sender == room.ownId)
        return std::nullopt;
    if ((sender == room.whiteId && room.whiteIsEngine) ||
        (sender == room.blackId && room.blackIsEngine))
        return std::nullopt;
    return EngineAnswerFor(line.kind);
}

} // namespace

// The special kinds are sorted out first and return early, so they never carry an engine answer,
// and of them only "91" asks for the trim. Whatever remains is speech, shown behind the sender's
// name.
ChatLineAction ReadChatLineAction(const RoomMessages::ChatLine& line, const ChatRoomSide& room)
{
    using Show = ChatLineAction::Show;
    const QString& kind = line.kind;
    if (kind == QLatin1String("90"))
        return ShowOnly(line.text == room.ownId ? Show::CloseRoom : Show::Nothing);
    if (kind == QLatin1String("91")) {
        ChatLineAction action = ShowOnly(Show::ResultNotice);
        action.trimFirst = true;
        return action;
    }
    if (kind == QLatin1String("21"))
        return ShowOnly(Show::HelpNotice, line.text);
    if (kind == QLatin1String("22"))
        return room.player ? ShowText2(CountingText2, QStringLiteral("***************\r\n"))
                           : ShowOnly(Show::Nothing);
    if (kind == QLatin1String("23"))
        return room.player ? ShowText2(ScoringText2) : ShowOnly(Show::Nothing);
    if (kind == QLatin1String("24") || kind == QLatin1String("98"))
        return ShowOnly(Show::Plain, QStringLiteral("\r\n") + line.text);
    // A code outside the table gives number 0, which shows as an empty text.
    if (kind == QLatin1String("25"))
        return ShowText2(RequestNoticeText2(line.text));

    ChatLineAction action;
    action.trimFirst = true;
    action.engineAnswer = AnswerOf(line, room);
    // A player does not see the observers' '#' lines.
    if (kind == QLatin1String("00") && room.player && line.text.startsWith(QLatin1Char('#')))
        return action;
    action.show = Show::Said;
    action.text =
        QLatin1Char('[') +
        GetDisplayName(room.ownKey, line.sender.id, line.sender.nick, line.sender.displayKey) +
        QStringLiteral("] ") + line.text;
    const QString& sender = line.sender.id;
    // An unoccupied seat may have an empty id, which an empty sender would match; the test keeps
    // such a line from moving an avatar.
    if (kind != QLatin1String("00") && !sender.isEmpty())
        action.animatedSeat = sender == room.whiteId ? 2 : (sender == room.blackId ? 1 : 0);
    return action;
}

RoomNotice ReadRoomNotice(const QString& body)
{
    // An empty body gives a null character, which matches no kind, so the notice comes back with
    // no text and no chat line.
    const QChar kind = body.isEmpty() ? QChar() : body.at(0);
    RoomNotice notice;
    notice.text = body.mid(1);
    if (kind == QLatin1Char('5')) {
        notice.running = true;
        notice.line = QStringLiteral("***** ") + notice.text;
    } else if (kind == QLatin1Char('6') || kind == QLatin1Char('7')) {
        notice.line = notice.text;
    }
    return notice;
}

// "RE[B+R]": the fourth character names the winner, or a draw or void game.
ResultNotice ResultNoticeOf(const QString& result)
{
    // The length test must come first, as at(3) needs four characters; a shorter result falls
    // through to the empty notice.
    const QChar letter = result.size() >= 4 ? result.at(3) : QChar();
    if (letter == QLatin1Char('B'))
        return {1843, 1};
    if (letter == QLatin1Char('W'))
        return {1843, 2};
    if (letter == QLatin1Char('C') || letter == QLatin1Char('V'))
        return {1844, 0};
    return {};
}

int ChatBanText(const QString& flag)
{
    if (flag == QLatin1String("0"))
        return 1026;
    if (flag == QLatin1String("1"))
        return 1027;
    return 0;
}

bool ChatNeedsTrim(int lineCount, const QString& wholeText, int maxLines)
{
    // The limit itself still fits: with 500 allowed, the trim comes at 501 lines.
    if (lineCount > maxLines)
        return true;
    QString withBreaks = wholeText;
    // A break counts as two bytes, so every '\n' is widened before measuring; otherwise a text of
    // many short lines would seem smaller than it is.
    withBreaks.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return Codec::Encode(withBreaks).size() > MaxChatBytes;
}

bool ChatWait::Tick()
{
    ++ticks;
    if (ticks < seconds)
        return false;
    // Starting again from 0 lets the same wait be reused. With seconds at 3 the calls return
    // false, false, true, and then the same again.
    ticks = 0;
    return true;
}

HelpRequests::Outcome HelpRequests::Request(int kind, bool restricted)
{
    // This goes by any earlier request, not by the kind, and stands before the count, so a
    // restricted member's second request is OnceOnly whatever it asks for.
    if (restricted && m_any)
        return Outcome::OnceOnly;
    // The range is tested before the array is read, so a kind outside 1 to 4 never becomes an
    // index; it is refused as ThreeTimes. Slot 0 stays unused.
    if (kind < 1 || kind > 4 || m_counts[kind] >= HelpTimesPerKind)
        return Outcome::ThreeTimes;
    ++m_counts[kind];
    m_any = true;
    return Outcome::Allowed;
}

QString HelpRoomText(int kind)
{
    // Kinds 1 to 3 and kind 4 differ in the number before the comma: kind 2 gives "-_+-2,2", kind
    // 4 gives "-_+-1,4".
    return (kind <= 3 ? QStringLiteral("-_+-2,") : QStringLiteral("-_+-1,")) +
           QString::number(kind);
}

QString HelpLobbyText(int kind, int room, const QString& ownId)
{
    // Kind 4 from room 12 gives "-_+-1,1,4,12," and then the member's id.
    return (kind <= 3 ? QStringLiteral("-_+-1,2,") : QStringLiteral("-_+-1,1,")) +
           QString::number(kind) + QLatin1Char(',') + QString::number(room) + QLatin1Char(',') +
           ownId;
}

HelpNotice ReadHelpNotice(const QString& text, const std::array<QString, 4>& topics)
{
    const QString first = GetCommaField(text, 1);
    QString topic = GetCommaField(text, 2);
    // Only the first character of the topic is compared. Topic 4 is cleared and so ends in the
    // text without a topic, while an unknown topic passes through as it came.
    if (topic.startsWith(QLatin1Char('1')))
        topic = topics[0];
    else if (topic.startsWith(QLatin1Char('2')))
        topic = topics[1];
    else if (topic.startsWith(QLatin1Char('3')))
        topic = topics[2];
    else if (topic.startsWith(QLatin1Char('4')))
        topic.clear();
    if (first == QLatin1String("1") || topic.isEmpty())
        return {1828, QString()};
    return {1829, topic};
}

std::optional<QColor> ObserverColour(const QString& memberClass)
{
    if (memberClass == QLatin1String("1") || memberClass == QLatin1String("4"))
        return QColor(128, 64, 0);
    for (const char* green : {"2", "5", "6", "7", "8"})
        if (memberClass == QLatin1String(green))
            return QColor(0, 96, 0);
    if (memberClass == QLatin1String("3"))
        return QColor(Qt::black);
    return std::nullopt;
}

int CompareObserverNames(const QString& a, const QString& b)
{
    const QByteArray x = Codec::Encode(a);
    const QByteArray y = Codec::Encode(b);
    // Bytes are compared, not letters in dictionary order, so "B" sorts before "a". The result is
    // negative, zero or positive, as a sort expects.
    return x < y ? -1 : (y < x ? 1 : 0);
}

int CompareObserverGrades(const QString& a, const QString& b)
{
    const int x = a.isEmpty() ? 0 : GradeListIndex(a);
    const int y = b.isEmpty() ? 0 : GradeListIndex(b);
    return x < y ? -1 : (y < x ? 1 : 0);
}

QColor NameBackground(const RoomTheme& theme, const QColor& name)
{
    // Lightness by the eye's weights: the class colours are all far above
    // the middle, black far below.
    const double light = 0.2126 * name.redF() + 0.7152 * name.greenF() + 0.0722 * name.blueF();
    // The weights add up to 1, so white gives 1 and goes on the dark plate, black gives 0 and
    // stays on the name panel, as does exactly 0.5.
    return light > 0.5 ? theme.namePlate : theme.names;
}

std::optional<RoomTheme> RoomThemeColours(int theme)
{
    // The four colours stand in the order of RoomTheme's fields: names, buttons, background,
    // namePlate. Reordering the fields would silently swap them.
    switch (theme) {
    case 1:
        return RoomTheme{{155, 184, 153}, {198, 192, 142}, {228, 225, 192}, {34, 64, 40}};
    case 2:
        return RoomTheme{{94, 129, 89}, {207, 234, 201}, {130, 167, 123}, {24, 52, 28}};
    case 3:
        return RoomTheme{{198, 156, 108}, {236, 231, 191}, {218, 192, 129}, {74, 42, 18}};
    case 4:
        return RoomTheme{{100, 133, 122}, {201, 234, 225}, {123, 167, 152}, {22, 50, 46}};
    default:
        return std::nullopt;
    }
}
