#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <optional>

namespace RoomMessages {
struct ChatLine;
}

// A typed line with every '|' a blank and the ends trimmed.
QString CleanChatInput(const QString& text);
// A '[' goes with everything up to the first ']' after it; a lone bracket alone.
QString RemoveSquareBrackets(const QString& text);

// The animation file of a kind "01" to "12" for an avatar code; empty for any
// other kind or a code of no family, so no other name is ever looked up.
QString AvatarAnimationFile(const QString& programDir, int avatarCode, const QString& kind);

// The text2 number of a request notice ("25" line) code; 0 when it has none.
int RequestNoticeText2(const QString& code);

// The engine editions' answer to a line of a kind: the answer's kind and the
// greeting macro it carries.
struct EngineAnswer
{
    QString kind;
    int macro = 0;
};
std::optional<EngineAnswer> EngineAnswerFor(const QString& kind);

// The room a chat line arrives in: the member, the seats and the edition.
struct ChatRoomSide
{
    QString ownId;
    QString ownKey; // the member's display key, which senders are shown against
    bool player = false;
    bool engineEdition = false;
    QString blackId, whiteId;
    // A seat taken by an engine account, which the engine never answers.
    bool blackIsEngine = false, whiteIsEngine = false;
};

// What the room does with one chat line (code 10).
struct ChatLineAction
{
    enum class Show
    {
        Nothing,
        CloseRoom,    // "90" naming the member: the room closes asking nothing
        ResultNotice, // "91": the result of the game, in the players' names
        HelpNotice,   // "21": the help notice of text
        Text2,        // prefix and the text2 of number text2, empty for 0
        Plain,        // text as it is
        Said,         // "[name] text"
    };
    Show show = Show::Nothing;
    bool trimFirst = false;
    QString text;
    QString prefix;
    int text2 = 0;
    // Said by a player: that seat's avatar plays the line's kind; 0 none, 1 black, 2 white.
    int animatedSeat = 0;
    std::optional<EngineAnswer> engineAnswer;
};
ChatLineAction ReadChatLineAction(const RoomMessages::ChatLine& line, const ChatRoomSide& room);

// A notice the main window hands the room (its kind, then its text): kind
// 5 runs across the board and goes into the chat, 6 and 7 only into the chat.
struct RoomNotice
{
    bool running = false;
    QString text;
    QString line; // the chat line; empty for none
};
RoomNotice ReadRoomNotice(const QString& body);

// The chat line of a game's result ("91"): the catalogue text and the seat
// whose player's name it carries (0 none, 1 black, 2 white); text 0 is an empty line.
struct ResultNotice
{
    int text = 0;
    int winnerSeat = 0;
};
ResultNotice ResultNoticeOf(const QString& result);

// The line of a chat ban (code 59) by its flag; 0 for none.
int ChatBanText(const QString& flag);

// The chat list is emptied before a line is added when it holds more lines or
// more bytes (in the system's code page) than the room allows; a game room
// keeps 500 lines.
bool ChatNeedsTrim(int lineCount, const QString& wholeText, int maxLines = 500);

// The one-line-per-N-seconds rule of an observer.
struct ChatWait
{
    int seconds = 0;
    int ticks = 0;
    // One second passed; true when the wait is over.
    bool Tick();
    int Left() const { return seconds - ticks; }
};

// The four kinds of help request a window may make, three times each; a
// restricted member only one request in all.
class HelpRequests
{
public:
    enum class Outcome
    {
        Allowed,
        OnceOnly,   // restricted member, a request made already
        ThreeTimes, // this kind asked three times already
    };
    Outcome Request(int kind, bool restricted);
    int Count(int kind) const { return kind >= 1 && kind <= 4 ? m_counts[kind] : 0; }

private:
    std::array<int, 5> m_counts{};
    bool m_any = false;
};
// The text of a help request to the room ("21" line) and to the lobby.
QString HelpRoomText(int kind);
QString HelpLobbyText(int kind, int room, const QString& ownId);
// What a "21" line shows: the catalogue text number and the topic (item 2).
struct HelpNotice
{
    int text = 0;
    QString topic;
};
// The topic texts are handed in, so that this stays free of the catalogue.
HelpNotice ReadHelpNotice(const QString& text, const std::array<QString, 4>& topics);

// The font colour of an observer row by its member class; none leaves it.
std::optional<QColor> ObserverColour(const QString& memberClass);
// Captions byte by byte, case-sensitive.
int CompareObserverNames(const QString& a, const QString& b);
// Grade texts by their list position, stronger first; an empty text is position 0.
int CompareObserverGrades(const QString& a, const QString& b);

// The colours of a room colour theme 1 to 4: name panels, buttons and inner
// panels, background panels, and the dark plate behind a light player name.
struct RoomTheme
{
    QColor names;
    QColor buttons;
    QColor background;
    QColor namePlate;
};
std::optional<RoomTheme> RoomThemeColours(int theme);
// What a player's name is drawn on: the light member-class colours on the
// theme's dark plate, a dark name on the name panel, both at 4.5:1 or more.
QColor NameBackground(const RoomTheme& theme, const QColor& name);
