/*
 * Keeps the memo of the watching window's chat and paces what a watcher types. Received lines,
 * restrictions and bans become memo lines, while typed text goes back to the caller as a finished
 * line; nothing is sent from here. Every slot has its own wait, but the one timer counts only the
 * selected slot's, so typing gives nothing until Select has run. Memo changes are announced by
 * lineAdded and cleared, which lets a view follow them.
 */
#include "model/ObservationChat.h"

#include "Catalogue.h"
#include "model/RoomMessages.h"
#include "net/FrameWriter.h"
#include "records/ChatText.h"

#include <QTimer>

namespace {

constexpr int TickMs = 1000;
constexpr int ProhibitedText = 1024;
constexpr int AllowedText = 1025;
constexpr int WatchingRoomText = 1628;

QString RuleLine(int seconds)
{
    return QStringLiteral("### %1초에 한마디 상태").arg(seconds);
}

} // namespace

ObservationChat::ObservationChat(const RoomEdition& edition, SecondsOf secondsOf, QObject* parent)
    : QObject(parent), m_ruleNotices(edition.chatRuleNotices),
      m_operatorTools(edition.operatorTools), m_secondsOf(std::move(secondsOf)),
      m_tmChatWait(new QTimer(this))
{
    m_tmChatWait->setObjectName(QStringLiteral("tmChatWait"));
    m_tmChatWait->setInterval(TickMs);
    connect(m_tmChatWait, &QTimer::timeout, this, &ObservationChat::tick);
}

void ObservationChat::Add(const QString& line)
{
    m_memo.append(line);
    emit lineAdded(line);
}

void ObservationChat::clearMemo()
{
    m_memo.clear();
    emit cleared();
}

bool ObservationChat::Waiting() const
{
    return m_tmChatWait->isActive();
}

void ObservationChat::startWait(int n, int seconds)
{
    // A full wait: the given seconds with no ticks counted. Starting a running QTimer begins its
    // interval again.
    wait(n) = {seconds, 0};
    m_tmChatWait->start();
}

void ObservationChat::tick()
{
    // Slot 0 is tested first, since wait(0) would index before the array.
    if (m_selected == 0 || wait(m_selected).Tick())
        m_tmChatWait->stop();
}

QString ObservationChat::Typed(const QString& input, bool sharp)
{
    const int n = m_selected;
    if (n == 0 || input.trimmed().isEmpty())
        return QString();
    if (Waiting()) {
        if (m_ruleNotices)
            Add(QString::number(wait(n).Left()) + QStringLiteral("초 후 입력하세요.."));
        return QString();
    }
    if (m_secondsOf(n) > 0) {
        // The pause restarts before the text is cleaned, so input that turns out empty or a lone
        // slash still begins one.
        wait(n).ticks = 0;
        m_tmChatWait->start();
    }
    QString text = BodyText::FreeText(input).trimmed();
    if (text.isEmpty() || text == QLatin1String("/"))
        return QString();
    if (sharp)
        text.prepend(QLatin1Char('#'));
    return QStringLiteral("00") + text;
}

QString ObservationChat::MacroLine(const QString& macro)
{
    // Static, so a macro neither checks the wait nor starts one.
    return QStringLiteral("00") + BodyText::FreeText(macro.isEmpty() ? QStringLiteral(" ") : macro);
}

void ObservationChat::Select(int n, int room)
{
    if (n < 1 || n > Slots)
        return;
    // Needed when the new slot has no rule: nothing below would then stop the old slot's wait, and
    // Waiting() would go on blocking.
    m_tmChatWait->stop();
    m_selected = n;
    clearMemo();
    if (room != 0) {
        Add(MessageText(WatchingRoomText, {QString::number(room)}));
    }
    const int seconds = m_secondsOf(n);
    if (seconds != 0) {
        startWait(n, seconds);
        Add(RuleLine(seconds));
    }
}

void ObservationChat::RuleOfRoomState(int n)
{
    const int seconds = m_secondsOf(n);
    if (seconds == 0)
        return;
    if (m_operatorTools) {
        Add(RuleLine(seconds));
        return;
    }
    startWait(n, seconds);
}

void ObservationChat::ReceiveLine(int n, const RoomMessages::ChatLine& line, const QString& ownKey)
{
    if (line.kind == QLatin1String("24") || line.kind == QLatin1String("98")) {
        // These two kinds are shown whichever slot they came to, after a blank line and without a
        // sender.
        Add(QString());
        Add(line.text);
        return;
    }
    if (line.kind != QLatin1String("00") || n != m_selected)
        return;
    if (ChatNeedsTrim(int(m_memo.size()), m_memo.join(QLatin1Char('\n')), MaxMemoLines))
        clearMemo();
    const RoomMessages::Member& s = line.sender;
    Add(QLatin1Char('[') + GetDisplayName(ownKey, s.id, s.nick, s.displayKey) +
        QStringLiteral("] ") + line.text);
}

void ObservationChat::ReceiveRestriction(int n, int flag, int seconds)
{
    if (n != m_selected)
        return;
    if (flag == 0)
        Add(MessageText(ProhibitedText));
    else if (flag == 1 && seconds == 0)
        Add(MessageText(AllowedText));
    if (m_operatorTools) {
        Add(RuleLine(seconds));
        return;
    }
    // Zero seconds lifts the rule, so a wait still running ends at once.
    if (seconds == 0) {
        m_tmChatWait->stop();
        return;
    }
    startWait(n, seconds);
    if (m_ruleNotices)
        Add(RuleLine(seconds));
}

void ObservationChat::ReceiveBan(int n, const RoomMessages::ChatBan& ban, const QString& ownKey)
{
    if (n != m_selected)
        return;
    if (const int text = ChatBanText(ban.flag))
        Add(MessageText(
            text, {GetDisplayName(ownKey, ban.member.id, ban.member.nick, ban.member.displayKey)}));
}

void ObservationChat::ClearSlot(int n)
{
    if (n < 1 || n > Slots)
        return;
    wait(n) = {};
    // Another slot's wait may be running on the shared timer, so it stops only for the selected
    // slot.
    if (n == m_selected)
        m_tmChatWait->stop();
}

void ObservationChat::Reset()
{
    m_tmChatWait->stop();
    m_waits = {};
    m_selected = 0;
    clearMemo();
}
