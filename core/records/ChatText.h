#pragma once

#include "records/EmoticonTable.h"

#include <QImage>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QTextDocument;
struct TMyInfo;

// Kinds of chat-line fragments.
enum ChatFragmentKind
{
    ChatOwnSender = 1,     // "[name  grade]" linked with ":;:1"
    ChatOtherSender = 2,   // the same linked with ":;:2"
    ChatLink = 3,          // T2 linked with ":;:3" T1
    ChatLinkWithValue = 4, // "T2(T1)" linked with ":;:3" T1
    ChatSystemText = 10,
    ChatNoticeText = 11,
    ChatNoticeLine = 12,
    ChatColouredText = 13, // T1 in the colour T2 (a Windows colour value in hex)
    ChatHighlight = 14,
    ChatBoldLink = 15,
    ChatLectureLink = 16, // T2 linked with ":;:4" T1
};

// One fragment of a chat line; T1 and T2 are plain text and are escaped, so
// only the fragment's own tags are markup. Unknown kinds give the empty text.
// Kind 13 shows a colour that is not hexadecimal in the default colour.
QString FormatChatHtml(int kind, const QString& text1, const QString& text2);
// The same for the text kinds 10 to 14 with T1 already chat markup (the
// result of EmoticonsToHtml); empty for any other kind.
QString FormatChatHtmlMarkup(int kind, const QString& html1, const QString& text2);
// The "#rrggbb" of a Windows colour value written in hex (blue, green, red
// from the high byte down); kDefaultChatColour when it is not hexadecimal.
QString ChatColourToHtml(const QString& windowsColour);
inline constexpr const char* kDefaultChatColour = "#000000";

// The code of an emoticon, " :)" for 0; empty outside 0 ... 88.
QString GetEmoticonCode(int index);
// Plain text to chat markup: the text escaped, every emoticon code that
// follows a blank replaced by its picture tag <IMG src="idx:N" align="top">.
QString EmoticonsToHtml(const QString& text);
// Plain text with every emoticon code removed.
QString StripEmoticons(const QString& text);
// The picture name of an emoticon in a chat list's document, "idx:N".
QString EmoticonImageName(int index);
// The picture of an emoticon as chat lines show it, 19 pixels square; null
// outside 0 ... 88.
inline constexpr int kEmoticonSide = 19;
QImage EmoticonImage(int index);
// The picture of an emoticon at any size: drawn from its emoji, or by the
// program where the emoji font is missing; each size is drawn once.
QImage EmoticonPicture(int index, int side);
// Gives a chat list's document the pictures its emoticon tags name.
void AddEmoticonResources(QTextDocument* document);
// The same for only the pictures that a line of chat markup names.
void AddEmoticonResources(QTextDocument* document, const QString& html);

// A member shown by name, or by id when the name is empty or the member's
// key, trimmed, equals ownKey, the viewer's own display key as stored (in
// any case).
QString GetDisplayName(const QString& ownKey, const QString& id, const QString& name,
                       const QString& key);

// Chat-ban menus of the lobby (window kind 1), the observation room (5) and
// the one-to-one window (7). Each item's data is its tag: 100000 + minutes
// of a ban, 200000 + seconds of the one-line limit (200000 lifts it).
using ChatBanHandler = std::function<void(int tag)>;
// The window kind's handler, installed by that window; the items call it
// when clicked.
void SetChatBanHandler(int windowKind, ChatBanHandler handler);
// The member of the record given is offered the items his class may use.
void BuildChatBanMenus(const TMyInfo& me, int windowKind, QMenu* banMenu, QMenu* lineMenu);
void BindChatBanClick(int windowKind, QAction* item);
