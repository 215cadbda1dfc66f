#pragma once

#include <QList>
#include <QString>
#include <optional>

// The member whose name was clicked in the hall chat, from the chat-name reply.
struct ClickedMember
{
    QString id;
    QString name;
    QString displayKey; // the member's two-letter country code
    QString classLetter;
    QString shownName;
    int gradeCode = 0;
    int memberClass = 0;
};

// What the lobby chat's menus decide, apart from the menus themselves.
namespace ChatMenuModel {

// Fields 2, 3, 5, 6, 9 and 11 of a (7,1) reply; a winning-streak class letter
// ('1' or '2') shows the streak label of grade code 21.
ClickedMember ReadClickedMember(const QString& ownKey, const QString& body);
// The menu's first item: the shown name and the grade in brackets.
QString MenuTitle(const ClickedMember& member);

// A chat-ban item's Tag: 100000 + minutes bans, 200000 + seconds restricts to
// one line (200000 alone lifts it).
struct BanOrder
{
    bool oneLine = false;
    QString target;
    int amount = 0;
};
// Nothing for no target or the member himself.
std::optional<BanOrder> BanOrderFor(int tag, const QString& target, const QString& ownId);
// The seconds of the hall's one-line mode an operator item sets; nothing below 200000.
std::optional<int> ChannelOneLineSeconds(int tag);

// The chat colours by their Tag 1 to 11, as the window system writes them:
// blue byte first. Any other Tag is black.
quint32 ColourOfTag(int tag);
// Six upper-case hexadecimal digits, blue byte first ("FF0000" blue).
QString ColourText(quint32 value);
// The member's colour menu has no maroon; the operators' has all eleven.
QList<int> MemberColourTags();
QList<int> OperatorColourTags();
// True when the colour text is one of the eleven.
bool IsStandardColour(const QString& text);
// The member's colour text, read as a hexadecimal number, is this colour.
bool IsOwnColour(quint32 value, const QString& chatColour);

// Which right-click menu a site's chat list opens.
enum class RightMenu
{
    None,
    Member,
    Operator
};
RightMenu RightMenuOf(int site);
bool ShowsReportItem(int site);
// Classes 7 and 8 choose their chat colour, except on sites 4, 5, 11, 15 and 16.
bool ShowsColourItem(int site, int memberClass);
// Voice chat and point transfer in the clicked member's menu.
bool ShowsVoiceAndTransfer(int site);
// The chat-ban parent of the clicked member's menu; kept for operators and class 8.
bool ShowsClickedMemberBan(int site, int memberClass);

} // namespace ChatMenuModel
