/*
 * Runs four watched games side by side and ties them to one chat, the client's room table and the
 * outgoing frames. Init comes first, as it sets the hall, window and ids that later calls pass on.
 * Load then fills an empty slot and Enter sends the entry for its room. Messages given to Receive
 * are decoded, matched to a slot and handed over, and the slots' signals come back with the slot
 * number added. The table mirrors each slot's room and state, while m_entered remembers which
 * rooms still have to be left.
 */
#include "model/ObservationRoom.h"

#include "Codec.h"
#include "Fields.h"
#include "protocol/Protocol.h"
#include "records/RoomTable.h"

#include <algorithm>

ObservationRoom::ObservationRoom(TViewBadukRoom& table, const RoomEdition& edition,
                                 ObservationSender& frames, RoomRouter& router, QObject* parent)
    : QObject(parent), m_table(table), m_frames(frames),
      m_chat(edition, [this](int n) { return Slot(n).ChatSeconds(); })
{
    for (int n = 1; n <= Slots; ++n) {
        auto* slot = new ObservationSlot(n, frames, router, this);
        m_slots[std::size_t(n - 1)] = slot;
        // The room check matters while a slot is loaded or cleared: it emits changed before
        // syncTable has written the new room number, so the row is left for syncTable. The table's
        // rows count from 1, m_slots from 0.
        connect(slot, &ObservationSlot::changed, this, [this, n] {
            // The core's slot table follows the game's state, whichever way
            // its message came.
            if (Slot(n).Room() != 0 && m_table.RoomNo[std::size_t(n)] == Slot(n).Room())
                m_table.State[std::size_t(n)] = Slot(n).State();
            emit slotChanged(n);
        });
        connect(slot, &ObservationSlot::selectWanted, this, [this, n] { emit selectWanted(n); });
        connect(slot, &ObservationSlot::stonePlayed, this,
                [this, n](bool pass) { emit stonePlayed(n, pass); });
        connect(slot, &ObservationSlot::questionAsked, this,
                [this, n](const SlotQuestion& q) { emit questionAsked(n, q); });
        connect(slot, &ObservationSlot::chatLine, this,
                [this, n](const RoomMessages::ChatLine& line) {
                    m_chat.ReceiveLine(n, line, m_ownKey);
                });
        connect(slot, &ObservationSlot::chatRestricted, this,
                [this, n](int flag, int seconds) { m_chat.ReceiveRestriction(n, flag, seconds); });
        connect(
            slot, &ObservationSlot::chatBanned, this,
            [this, n](const RoomMessages::ChatBan& ban) { m_chat.ReceiveBan(n, ban, m_ownKey); });
        connect(slot, &ObservationSlot::observersChanged, this,
                [this, n] { emit observersChanged(n); });
        connect(slot, &ObservationSlot::inUserChanged, this,
                [this, n](const QString& text) { emit inUserChanged(n, text); });
        connect(slot, &ObservationSlot::bettingChanged, this,
                [this, n] { emit bettingChanged(n); });
        connect(slot, &ObservationSlot::roomStateRead, this, [this, n] {
            // The slot emits selectWanted just before this signal, so a listener that selects it
            // at once has emptied the memo before the rule line is added.
            m_chat.RuleOfRoomState(n);
            emit roomStateRead(n);
        });
    }
}

ObservationRoom::~ObservationRoom() = default;

void ObservationRoom::Init(int hall, int kind, qint32 window, const QString& ownId,
                           const QString& ownKey)
{
    m_hall = hall;
    m_kind = kind;
    m_window = window;
    m_ownId = ownId;
    m_ownKey = ownKey;
    m_selected = 0;
    // Forgets the entered rooms without sending a leave for them; LeaveAll is what sends those.
    m_entered.clear();
    m_chat.Reset();
    for (ObservationSlot* slot : m_slots)
        slot->Clear();
    m_table.Clear();
    m_table.Channel = hall;
    m_table.Spare = 0;
}

int ObservationRoom::FindSlot(int room) const
{
    // Empty slots hold room 0 and would match otherwise.
    if (room == 0)
        return 0;
    for (const ObservationSlot* slot : m_slots)
        if (slot->Room() == room)
            return slot->Number();
    return 0;
}

void ObservationRoom::Select(int n)
{
    if (n < 1 || n > Slots)
        return;
    m_selected = n;
    Slot(n).Selected();
    m_chat.Select(n, Slot(n).Room());
    emit slotChanged(n);
}

bool ObservationRoom::Load(int n, int room)
{
    // A room may be in one slot only, because FindSlot, and so the routing of messages, stops at
    // the first slot that holds it.
    if (n < 1 || n > Slots || Slot(n).Room() != 0 || room <= 0 || FindSlot(room) != 0)
        return false;
    Slot(n).Load(m_hall, m_kind, room, m_window, m_ownId, m_ownKey);
    syncTable();
    return true;
}

void ObservationRoom::Enter(int room, const QString& password)
{
    if (room <= 0 || m_entered.contains(room))
        return;
    m_entered.insert(room);
    m_frames.SendEnterRoom(m_window, m_kind, m_hall, room, password);
}

void ObservationRoom::Free(int n)
{
    if (n < 1 || n > Slots || Slot(n).Room() == 0)
        return;
    // The leave and the removal both need the room number, which Clear sets to 0.
    m_frames.SendLeaveRoom(m_kind, m_hall, Slot(n).Room());
    m_entered.remove(Slot(n).Room());
    Slot(n).Clear();
    m_chat.ClearSlot(n);
    syncTable();
}

void ObservationRoom::LeaveAll()
{
    for (int n = 1; n <= Slots; ++n)
        Free(n);
    // Free has dropped the rooms shown in slots, so these were entered but sit in none. Sorting
    // gives a fixed order, which QSet does not. With 12 and 30 in slots and 7 also entered, leaves
    // go out for 12 and 30, then 7.
    QList<int> rest = m_entered.values();
    std::sort(rest.begin(), rest.end());
    for (const int room : std::as_const(rest))
        m_frames.SendLeaveRoom(m_kind, m_hall, room);
    m_entered.clear();
    m_table.Clear();
    m_selected = 0;
}

void ObservationRoom::syncTable()
{
    m_table.Channel = m_hall;
    for (int n = 1; n <= Slots; ++n) {
        m_table.RoomNo[std::size_t(n)] = Slot(n).Room();
        m_table.State[std::size_t(n)] = Slot(n).State();
    }
}

void ObservationRoom::SortObservers(int column)
{
    if (m_selected == 0 || column < 0 || column > 1)
        return;
    int& direction = m_observerSortDir[std::size_t(column)];
    // Both columns start at 2, so the first click gives 1, ascending, and the next one 2,
    // descending.
    direction = direction == 1 ? 2 : 1;
    Slot(m_selected).SortObservers(column, direction);
}

int ObservationRoom::routeOf(int code, const QString& body) const
{
    using namespace Protocol::Room;
    // The header names its room in field 7 and the move list in field 3;
    // without one they belong to the slot that asked for them.
    if (code == GameHeader || code == MoveList) {
        if (const int slot = FindSlot(GetFieldInt(body, code == GameHeader ? 7 : 3)))
            return slot;
        // Reached when the named room is 0 or in no slot. If several slots are waiting, the lowest
        // number takes the message.
        for (const ObservationSlot* slot : m_slots)
            if (code == GameHeader ? slot->AwaitsHeader() : slot->AwaitsMoveList())
                return slot->Number();
        return 0;
    }
    if (GetFieldInt(body, 1) != m_hall)
        return 0;
    return FindSlot(GetFieldInt(body, 2));
}

void ObservationRoom::Receive(int code, const QByteArray& raw)
{
    const QString body = Codec::Decode(raw);
    if (code == DataCode::Close) {
        // The server refused an entry: the first slot still entering.
        for (ObservationSlot* slot : m_slots)
            if (slot->JoinStep() == ObservationSlot::Step::Entering) {
                slot->MarkRefused();
                return;
            }
        return;
    }
    if (code == 4) {
        for (ObservationSlot* slot : m_slots) {
            slot->ReceiveAvatar(GetField(body, 1), GetFieldInt(body, 2));
        }
        return;
    }
    const int n = routeOf(code, body);
    if (n == 0)
        return;
    Slot(n).Receive(code, body);
}
