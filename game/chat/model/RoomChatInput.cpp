/*
 * Turns what the member types, picks or presses into a ChatSend: a line with its two-digit kind in
 * front, or the reason it is not sent. Typed tries its refusals in a fixed order and the first
 * that applies wins. The observers' wait lives in m_wait and is driven by a one-second timer;
 * Restriction stores its length through the seats, and Typed reads it from there for the next
 * line.
 */
#include "model/RoomChatInput.h"

#include "Sites.h"
#include "model/RoomGame.h"
#include "net/FrameWriter.h"

#include <QTimer>

namespace {

constexpr int AllProhibitedText = 1024;
constexpr int AllAllowedText = 1025;
constexpr int RestrictedClass = 3;

const char* const kShiftPhrases[] = {"Hi",
                                     "Where are you?",
                                     "Ummm...",
                                     "I was lucky",
                                     "You are too good!",
                                     "Take it!",
                                     "What a surprise!",
                                     "Thank you for a game",
                                     "My goodness!",
                                     "See you later",
                                     "",
                                     ""};

bool WaitNoticeHidden(int site)
{
    return site == 4 || site == 11 || site == 15 || site == 16;
}

QString TwoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

ChatSend Outcome(ChatSend::Kind kind, const QString& text = QString(),
                 const QString& input = QString())
{
    return {kind, text, input};
}

} // namespace

// Both functions hold the game by reference, so it must outlive this object. The second returns a
// reference into the room's record, so a new wait is written there and not into a copy.
RoomChatInput::RoomChatInput(RoomGame& game, QObject* parent)
    : RoomChatInput(Seats{[&game] { return game.Record().IsPlayer(); },
                          [&game]() -> int& { return game.Record().Info.ChatWaitSeconds; }},
                    parent)
{
}

RoomChatInput::RoomChatInput(Seats seats, QObject* parent)
    : QObject(parent), m_seats(std::move(seats))
{
    m_tmWait = new QTimer(this);
    m_tmWait->setObjectName(QStringLiteral("tmChatWait"));
    // One timeout is one second, which is why ChatWait can count ticks as seconds.
    m_tmWait->setInterval(1000);
    connect(m_tmWait, &QTimer::timeout, this, &RoomChatInput::tick);
}

bool RoomChatInput::Waiting() const
{
    return m_tmWait->isActive();
}

bool RoomChatInput::ToggleSharp(int memberType)
{
    // The toggle is forced on, not flipped, so repeated presses by a restricted member cannot turn
    // it off.
    if (memberType == RestrictedClass) {
        m_sharpOn = true;
        return true;
    }
    m_sharpOn = !m_sharpOn;
    return false;
}

void RoomChatInput::startWait(int seconds)
{
    m_wait.seconds = seconds;
    m_wait.ticks = 0;
    m_tmWait->start();
}

void RoomChatInput::tick()
{
    if (m_wait.Tick())
        m_tmWait->stop();
}

ChatSend RoomChatInput::Typed(const QString& input, const ChatInputContext& context)
{
    using Kind = ChatSend::Kind;
    const bool player = m_seats.isPlayer();
    if (Waiting())
        return Outcome(WaitNoticeHidden(context.site) ? Kind::Nothing : Kind::Notice,
                       QString::number(m_wait.Left()) + QStringLiteral("초 후 입력하세요.."));
    // A player is never held to the observers' rule.
    const int rule = m_seats.waitSeconds();
    if ((!player || m_seats.seatedWait) && rule > 0)
        startWait(rule);
    QString text = CleanChatInput(input);
    if (text.isEmpty())
        return Outcome(Kind::Nothing);
    if (context.site == 11 && context.memberType == RestrictedClass)
        return Outcome(Kind::MembersOnly, QString(), text);
    // This refusal and the one before it hand the cleaned line back as input, so the member does
    // not have to type it again.
    if (context.chatRightClosed)
        return Outcome(Kind::NoChatRight, QString(), text);
    // Room lines leave before the bracket, '#' and bad word steps, and keep their '/'.
    if (text.startsWith(QLatin1Char('/')))
        return Outcome(Kind::EnterRoom, text);
    text = RemoveSquareBrackets(text);
    if (context.sharp)
        text.prepend(QLatin1Char('#'));
    // The word check comes after the '#' is added, so it sees the line as it would be sent. An
    // unset badWord must not be called, as an empty std::function throws.
    const QString bad = context.badWord ? context.badWord(text) : QString();
    if (!bad.isEmpty())
        return Outcome(Kind::BadWord, bad);
    if (player || context.chatAllowed)
        return Outcome(Kind::Send, QStringLiteral("00") + text);
    return Outcome(Kind::NoObserverChat);
}

ChatSend RoomChatInput::MacroLine(const QString& caption, int button,
                                  const ChatInputContext& context)
{
    const QString text = BodyText::FreeText(caption);
    // A player's line carries the button as its kind, so button 3 sends "03" and the text; an
    // observer's always goes as "00".
    if (m_seats.isPlayer())
        return Outcome(ChatSend::Kind::Send, TwoDigits(button) + text);
    if (context.chatAllowed)
        return Outcome(ChatSend::Kind::Send, QStringLiteral("00") +
                                                 (context.sharp ? QStringLiteral("#") : QString()) +
                                                 text);
    return Outcome(ChatSend::Kind::NoObserverChat);
}

ChatSend RoomChatInput::Shortcut(int n, bool fixedPhrase, const QString& macro,
                                 const ChatInputContext& context)
{
    const bool player = m_seats.isPlayer();
    QString lineKind = player ? TwoDigits(n) : QStringLiteral("00");
    QString text = macro;
    if (fixedPhrase) {
        // The bound keeps the index within the twelve phrases: n of 0 takes the first, 13 the
        // last.
        text = QLatin1String(kShiftPhrases[qBound(1, n, 12) - 1]);
        // As "00" the phrase arrives as ordinary speech, for which ReadChatLineAction animates no
        // seat.
        if (player && context.memberType == RestrictedClass && n >= 2 && n <= 9)
            lineKind = QStringLiteral("00");
    }
    return Outcome(ChatSend::Kind::Send, lineKind + BodyText::FreeText(text));
}

QList<RoomChatInput::Line> RoomChatInput::Restriction(int flag, int seconds, int site)
{
    QList<Line> lines;
    if (flag == 0)
        lines.append({AllProhibitedText, QString()});
    else if (flag == 1 && seconds == 0)
        lines.append({AllAllowedText, QString()});
    if (!IsOperatorEdition(site) && !m_seats.isPlayer()) {
        m_seats.waitSeconds() = seconds;
        // Without seconds the rule is lifted: a wait still running ends at once, and no rule line
        // follows.
        if (seconds <= 0) {
            m_tmWait->stop();
            return lines;
        }
    }
    return lines + RuleInForce(seconds, site);
}

QList<RoomChatInput::Line> RoomChatInput::RuleInForce(int seconds, int site)
{
    const Line rule{0, QStringLiteral("### %1초에 한마디 상태").arg(seconds)};
    // Operators see the rule but return before any wait is started.
    if (IsOperatorEdition(site))
        return {rule};
    if (m_seats.isPlayer())
        return {};
    // An observer waits the rule's seconds before his first line as before every other.
    if (seconds > 0)
        startWait(seconds);
    if (WaitNoticeHidden(site))
        return {};
    return {rule};
}
