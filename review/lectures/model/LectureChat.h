#pragma once

#include <QList>
#include <QString>

class LectureRoom;
namespace RoomMessages {
struct ChatLine;
}

// The lecture room's chat lines as they arrive: which memo a line goes to and
// which of them steer the room. Lines that open or close the question panel
// or put a member out act only when their sender holds the role that may send
// them, so a listener cannot type them into another member's window.
namespace LectureChat {

struct Action
{
    enum class Show
    {
        Nothing,
        Said,      // "[name] text" in the room chat, the memo trimmed first
        TeachChat, // the lecturer's explanation
        Line,      // text as a line of the room chat
        QuestionsOpened,
        QuestionsClosed,
        PutOut, // the member's own window closes
        BoardMode,
    };
    Show show = Show::Nothing;
    QString text;
    int boardMode = 0;
};

// What the room does with a chat line (code 10); catalogue texts are looked up.
Action Read(const RoomMessages::ChatLine& line, const LectureRoom& room, const QString& ownId);
// The room chat memo is emptied above 500 lines or from 30001 characters.
bool MustTrim(int lines, qsizetype characters);

// The chat-ban items of the observer menu: the minutes of a ban (tags from
// 100000) and the seconds of the one-line rule (tags from 200000).
struct BanItem
{
    QString caption;
    int tag = 0;
};
QList<BanItem> BanItems(int site, int memberType);
QList<BanItem> LineRuleItems(int site);

} // namespace LectureChat
