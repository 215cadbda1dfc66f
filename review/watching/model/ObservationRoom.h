#pragma once

#include "model/ObservationChat.h"
#include "model/ObservationSlot.h"

#include <QObject>
#include <QSet>
#include <array>

struct TViewBadukRoom;

// The observation room's four slots. Each slot's game takes its room's
// messages, and the replies to its requests by their route, from the room
// router; what a core without the game service delivers to the observation
// window goes to a slot here: by the room key, the header and move list
// (which may name no room) to the slot awaiting them, an avatar to every slot
// of that player. A refused entry goes to the slot still entering. It keeps
// the core's slot table (hall and rooms) in step.
class ObservationRoom : public QObject
{
    Q_OBJECT
public:
    static constexpr int Slots = 4;

    // table is the client's table of the watched rooms, which the room keeps
    // up to date; the slots' games are routed by router.
    ObservationRoom(TViewBadukRoom& table, const RoomEdition& edition, ObservationSender& frames,
                    RoomRouter& router, QObject* parent = nullptr);
    ~ObservationRoom() override;

    // A fresh start in the lobby's hall: every slot empty, none selected.
    void Init(int hall, int kind, qint32 window, const QString& ownId, const QString& ownKey);
    int Hall() const { return m_hall; }
    int Kind() const { return m_kind; }

    // Slot 1 ... 4.
    ObservationSlot& Slot(int n) { return *m_slots[std::size_t(n - 1)]; }
    const ObservationSlot& Slot(int n) const { return *m_slots[std::size_t(n - 1)]; }
    // The slot showing the room, 0 when none.
    int FindSlot(int room) const;
    int Selected() const { return m_selected; }
    void Select(int n);

    // The picked room goes into slot n; false when the slot is not empty or
    // the room is shown in another slot.
    bool Load(int n, int room);
    // Load into the selected slot.
    bool LoadSelected(int room) { return Load(m_selected, room); }
    // The entry of a loaded room (K,8); a room entered and not left yet is
    // not entered again.
    void Enter(int room, const QString& password);
    // The slot's room is left and the slot emptied.
    void Free(int n);
    // Every room entered is left and the slot table cleared, as the window
    // closes.
    void LeaveAll();

    // A message the core delivered to the observation window.
    void Receive(int code, const QByteArray& body);

    ObservationChat& Chat() { return m_chat; }
    const ObservationChat& Chat() const { return m_chat; }
    // A column caption of the selected slot's observer list: the column's
    // direction turns and the list is sorted by it; columns 0 and 1 only.
    void SortObservers(int column);

signals:
    void slotChanged(int n);
    void selectWanted(int n);
    void stonePlayed(int n, bool pass);
    void questionAsked(int n, const SlotQuestion& question);
    void bettingChanged(int n);
    void roomStateRead(int n);
    void inUserChanged(int n, const QString& text);
    void observersChanged(int n);

private:
    int routeOf(int code, const QString& body) const;
    void syncTable();

    TViewBadukRoom& m_table;
    ObservationSender& m_frames;
    std::array<ObservationSlot*, Slots> m_slots{};
    // Rooms whose entry was sent and which were not left since.
    QSet<int> m_entered;
    int m_hall = 0;
    int m_kind = 0;
    qint32 m_window = 0;
    QString m_ownId;
    QString m_ownKey;
    int m_selected = 0;
    ObservationChat m_chat;
    // Shared by the four lists, 1 or 2 per column.
    std::array<int, 2> m_observerSortDir{2, 2};
};
