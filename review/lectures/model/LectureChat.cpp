/*
 * Turns a received chat line into one Action that says what the room window should show or do, and
 * builds the captioned, tagged choices for chat bans and the one-line rule. Read branches on the
 * line's kind code and checks the sender or the member's own seat where a kind calls for it. It
 * changes nothing in the room; the Action it returns carries the decision. The functions keep no
 * state between calls, so they can be called in any order.
 */
#include "model/LectureChat.h"

#include "Catalogue.h"
#include "Sites.h"
#include "dispatch/Dispatcher.h"
#include "model/LectureRoom.h"
#include "model/RoomChat.h"
#include "model/RoomMessages.h"
#include "records/ChatText.h"

namespace {

constexpr int MaxLines = 500;
constexpr int MaxCharacters = 30001;
constexpr int CountingText2 = 253;
constexpr int CountingEndText2 = 260;
constexpr int OperatorMemberType = 8;
constexpr int BanTag = 100000;
constexpr int LineRuleTag = 200000;

using Show = LectureChat::Action::Show;

LectureChat::Action Shown(Show show, const QString& text = QString())
{
    return {show, text, 0};
}

// The room's owner lectures, seated or not.
bool IsLecturer(const QString& id, const LectureRoom& room)
{
    // The empty test comes first because an unset lecturer id or RoomText3 would otherwise equal
    // an empty sender id.
    return !id.isEmpty() && (id == room.Lecturer.Id || id == room.Info.RoomText3);
}

// Questions open and close by the lecturer's word only.
bool FromLecturer(const RoomMessages::ChatLine& line, const LectureRoom& room)
{
    // The text must repeat the sender's own id, so the lecturer's id with any other text does not
    // count.
    return IsLecturer(line.sender.id, room) && line.text == line.sender.id;
}

// A member is put out by the lecturer or by an operator: an operator's id,
// or a listener of the operators' member type.
bool MayPutOut(const RoomMessages::ChatLine& line, const LectureRoom& room)
{
    const QString& sender = line.sender.id;
    if (IsLecturer(sender, room) || Dispatcher::IsOperatorId(sender))
        return true;
    // A sender who is not found among the listeners gives null and is refused.
    const TObserver* listener = room.FindListener(sender);
    return listener && listener->MemberClass == OperatorMemberType;
}

bool Seated(const LectureRoom& room)
{
    return room.Info.OwnRole == 1 || room.Info.OwnRole == 2;
}

QString HelpLine(const QString& text)
{
    const std::array<QString, 4> topics{MessageText(1821), MessageText(1822), MessageText(1823),
                                        QString()};
    const HelpNotice notice = ReadHelpNotice(text, topics);
    return MessageText(notice.text, {notice.topic});
}

} // namespace

namespace LectureChat {

// Kinds are compared as text, and the first match returns. A refused or malformed control line
// becomes Nothing rather than falling through to be shown as speech.
Action Read(const RoomMessages::ChatLine& line, const LectureRoom& room, const QString& ownId)
{
    const QString& kind = line.kind;
    if (kind == QLatin1String("87"))
        return Shown(Show::TeachChat, line.text);
    if (kind == QLatin1String("88") || kind == QLatin1String("89")) {
        // A member whose Role is 1 ignores both kinds, whoever sent them.
        if (room.Role == 1 || !FromLecturer(line, room))
            return Shown(Show::Nothing);
        return Shown(kind == QLatin1String("88") ? Show::QuestionsOpened : Show::QuestionsClosed);
    }
    // The text names the member to put out, so the line acts only in the window whose own id
    // matches; elsewhere it gives Nothing.
    if (kind == QLatin1String("90"))
        return Shown(line.text == ownId && MayPutOut(line, room) ? Show::PutOut : Show::Nothing);
    if (kind == QLatin1String("81")) {
        bool ok = false;
        // Only the first two characters are read: "12abc" gives mode 12, while "7x" fails to
        // convert and is dropped.
        const int mode = line.text.left(2).toInt(&ok);
        return ok ? Action{Show::BoardMode, QString(), mode} : Shown(Show::Nothing);
    }
    if (kind == QLatin1String("21"))
        return Shown(Show::Line, HelpLine(line.text));
    if (kind == QLatin1String("22"))
        return Seated(room) ? Shown(Show::Line, QStringLiteral("***************\n") +
                                                    MessageText2(CountingText2))
                            : Shown(Show::Nothing);
    if (kind == QLatin1String("23"))
        return Seated(room) ? Shown(Show::Line, MessageText2(CountingEndText2))
                            : Shown(Show::Nothing);
    if (kind == QLatin1String("24"))
        return Shown(Show::Line, QStringLiteral("\n") + line.text);
    if (kind == QLatin1String("25")) {
        const int text2 = RequestNoticeText2(line.text.left(3));
        // A notice code that maps to 0 still yields a Line action, with empty text.
        return Shown(Show::Line, text2 ? MessageText2(text2) : QString());
    }
    if (kind == QLatin1String("98"))
        return Shown(Show::Nothing);
    // Every kind not matched above ends here as ordinary speech, so a new control kind needs its
    // own branch before this point.
    return Shown(Show::Said, QLatin1Char('[') +
                                 GetDisplayName(room.OwnKey, line.sender.id, line.sender.nick,
                                                line.sender.displayKey) +
                                 QStringLiteral("] ") + line.text);
}

// Either limit alone is enough: 500 lines stay and 501 trim, 30000 characters stay and 30001 trim.
bool MustTrim(int lines, qsizetype characters)
{
    return lines > MaxLines || characters >= MaxCharacters;
}

QList<BanItem> BanItems(int site, int memberType)
{
    QList<BanItem> items;
    // The tag carries the length in minutes above its base, so 48 hours becomes 100000 + 2880 =
    // 102880, still below the line-rule tags.
    auto minutes = [&items](const QString& caption, int n) { items.append({caption, BanTag + n}); };
    if (IsOperatorEdition(site)) {
        for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 30, 60})
            minutes(QStringLiteral("%1 분").arg(n), n);
        for (int hours : {12, 24, 48})
            minutes(QStringLiteral("%1 시간").arg(hours), hours * 60);
    } else if (memberType == OperatorMemberType) {
        // Outside the operator edition, operator members get just these two bans, and other
        // members an empty list.
        minutes(QStringLiteral("1 분"), 1);
        minutes(QStringLiteral("5 분"), 5);
    }
    return items;
}

QList<BanItem> LineRuleItems(int site)
{
    if (!IsOperatorEdition(site))
        return {};
    QList<BanItem> items;
    for (int seconds : {10, 20, 30, 60})
        items.append({QStringLiteral("%1 초").arg(seconds), LineRuleTag + seconds});
    // The bare base tag, zero seconds, is the entry that lifts the rule; 30 seconds would be
    // 200030.
    items.append({QStringLiteral("해 제"), LineRuleTag});
    return items;
}

} // namespace LectureChat
