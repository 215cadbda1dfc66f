#pragma once

#include "model/RoomChat.h"
#include "model/RoomEdition.h"

#include <QObject>
#include <QStringList>
#include <array>
#include <functional>

class QTimer;
namespace RoomMessages {
struct ChatLine;
struct ChatBan;
} // namespace RoomMessages

// The observation room's chat: the memo that shows the selected slot's room,
// the lines a watcher types and the rule of one line per N seconds. The rule
// is kept per slot but counted on one timer, which follows the selected slot;
// a slot's seconds are its game's, read through the function given.
class ObservationChat : public QObject
{
    Q_OBJECT
public:
    static constexpr int Slots = 4;
    // The memo is emptied before a line of talk once it holds more lines than this.
    static constexpr int MaxMemoLines = 200;

    using SecondsOf = std::function<int(int slot)>;
    ObservationChat(const RoomEdition& edition, SecondsOf secondsOf, QObject* parent = nullptr);

    const QStringList& Memo() const { return m_memo; }
    void Add(const QString& line);
    bool Waiting() const;
    int Selected() const { return m_selected; }

    // Enter with the input: the room chat line to send ("00" and the text),
    // empty when nothing goes out. sharp puts '#' before the text.
    QString Typed(const QString& input, bool sharp);
    // An F key's greeting macro: the line to send; a blank for an empty macro.
    static QString MacroLine(const QString& macro);

    // Slot n became the selected one; room 0 for an empty slot.
    void Select(int n, int room);
    // The room state of slot n named its rule (after the slot was selected).
    void RuleOfRoomState(int n);
    // Senders are shown against the member's display key ownKey.
    void ReceiveLine(int n, const RoomMessages::ChatLine& line, const QString& ownKey);
    void ReceiveRestriction(int n, int flag, int seconds);
    void ReceiveBan(int n, const RoomMessages::ChatBan& ban, const QString& ownKey);
    // The slot was emptied: its pacing goes with its game.
    void ClearSlot(int n);
    // A fresh start: no slot selected, nothing paced, an empty memo.
    void Reset();

signals:
    void lineAdded(const QString& line);
    void cleared();

private:
    void clearMemo();
    void startWait(int n, int seconds);
    void tick();
    ChatWait& wait(int n) { return m_waits[std::size_t(n - 1)]; }

    // The edition's chat rule: its notices, and the operators' rule line without a wait.
    bool m_ruleNotices = true;
    bool m_operatorTools = false;
    SecondsOf m_secondsOf;
    QTimer* m_tmChatWait = nullptr;
    std::array<ChatWait, Slots> m_waits{};
    QStringList m_memo;
    int m_selected = 0;
};
