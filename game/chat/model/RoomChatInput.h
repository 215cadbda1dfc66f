#pragma once

#include "model/RoomChat.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QTimer;
class RoomGame;

// What the member and the hall allow, read by the window when a line is made.
struct ChatInputContext
{
    int site = 0;
    int memberType = 0;
    bool chatRightClosed = false; // the hall's room-chat right is closed
    bool chatAllowed = false;     // the hall's class lets this observer talk
    bool sharp = false;           // the observers' '#' toggle is shown and lowered
    // The first refused word of a line, empty when there is none.
    std::function<QString(const QString&)> badWord;
};

// What becomes of a line the member made.
struct ChatSend
{
    enum class Kind
    {
        Nothing,
        Notice,      // text shown in the room's chat
        MembersOnly, // the members-only notice
        BadWord,     // text the refused word
        NoChatRight, // the hall's chat right is closed
        NoObserverChat,
        EnterRoom, // text the room number line typed
        Send,      // text the room chat line, its kind first
    };
    Kind kind = Kind::Nothing;
    QString text;
    // What the input line holds afterwards.
    QString input;
};

// The room chat's lines from the member (typed, macro and function-key
// lines) and the observers' rule of one line in N seconds, over the game's
// seats: what is sent, what the member is told instead and when an
// observer may speak again.
class RoomChatInput : public QObject
{
    Q_OBJECT
public:
    // The seats a room's chat reads: whether the member plays (or lectures)
    // and the room's seconds between two lines of an observer.
    struct Seats
    {
        std::function<bool()> isPlayer;
        std::function<int&()> waitSeconds;
        // The lecture room holds its seated members to the wait of their own lines too.
        bool seatedWait = false;
    };
    explicit RoomChatInput(RoomGame& game, QObject* parent = nullptr);
    explicit RoomChatInput(Seats seats, QObject* parent = nullptr);

    ChatSend Typed(const QString& input, const ChatInputContext& context);
    // A line of the macro menu, the button n it was opened from.
    ChatSend MacroLine(const QString& caption, int button, const ChatInputContext& context);
    // F-key n: a greeting macro (the member's text, a blank for none) or a fixed phrase.
    ChatSend Shortcut(int n, bool fixedPhrase, const QString& macro,
                      const ChatInputContext& context);

    // A lines to show: catalogue texts by number, else the line.
    struct Line
    {
        int text = 0;
        QString line;
        friend bool operator==(const Line&, const Line&) = default;
    };
    // Code 58: the room's chat allowed (flag 1) or forbidden (0), with the
    // rule's seconds; operators and players are held to no rule.
    QList<Line> Restriction(int flag, int seconds, int site);
    // The rule in force when the member comes in or it changes.
    QList<Line> RuleInForce(int seconds, int site);
    bool Waiting() const;
    // The observers' '#' toggle; a restricted member only lowers it, and
    // true says he is told it is for members.
    bool ToggleSharp(int memberType);
    bool SharpOn() const { return m_sharpOn; }

private:
    void startWait(int seconds);
    void tick();

    Seats m_seats;
    QTimer* m_tmWait = nullptr;
    ChatWait m_wait;
    bool m_sharpOn = true;
};
