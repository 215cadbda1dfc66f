/*
 * Keeps the table of open room windows and answers from it whether the user may play or watch. The
 * table is a set of parallel arrays whose entries 1 to Count belong together, so an entry has to
 * be added, moved or cleared in every array at once. Index 0 is left out, which lets the searches
 * return 0 for not found. The board and view slot lookups at the end follow the same numbering.
 */
#include "records/RoomTable.h"

#include "Sites.h"
#include "session/ClientState.h"

#include <algorithm>

namespace {

// Registering refuses a new key once this many rooms are open.
constexpr int kRegisterLimit = 3;

bool IsRunningState(qint32 state)
{
    return state == 1 || state == 2 || state == 4 || state == 7;
}

bool IsIdleState(qint32 state)
{
    return state == 3 || state == 5 || state == 6;
}

} // namespace

// Bounds the loops even when Count lies outside the arrays.
int TRoomInfo::Used() const
{
    return std::clamp<int>(Count, 0, Capacity);
}

int TRoomInfo::FindEntry(qint32 channel, qint32 roomNo) const
{
    for (int i = 1; i <= Used(); ++i) {
        if (Channel[i] == channel && RoomNo[i] == roomNo)
            return i;
    }
    return 0;
}

bool TRoomInfo::RegisterRoomWindow(qint32 handle, qint32 channel, qint32 roomNo, qint32 roomState,
                                   qint32 seat)
{
    if (const int i = FindEntry(channel, roomNo)) {
        // A room already listed is updated before the limit is checked, so it can register again
        // when the table is full. Seat and state change only when a seat is given; registering
        // again without one keeps the seat held before.
        Handle[i] = handle;
        if (seat != 0) {
            Seat[i] = 1;
            RoomState[i] = roomState;
        }
        return true;
    }
    if (Used() >= kRegisterLimit)
        return false;
    Count = Used() + 1;
    Handle[Count] = handle;
    Channel[Count] = channel;
    RoomNo[Count] = roomNo;
    RoomState[Count] = roomState;
    Seat[Count] = seat != 0 ? 1 : 0;
    Password[Count].clear();
    return true;
}

// Unlike RegisterRoomWindow, it fills up to Capacity and does not look for an existing entry; with
// duplicates, FindEntry returns the earlier one. A player starts in state 1, which IsFreeToPlay
// counts as running.
bool TRoomInfo::AppendRoomWindow(qint32 handle, qint32 channel, qint32 roomNo, bool player,
                                 const QString& password)
{
    if (Used() >= Capacity)
        return false;
    Count = Used() + 1;
    Handle[Count] = handle;
    Channel[Count] = channel;
    RoomNo[Count] = roomNo;
    RoomState[Count] = player ? 1 : 0;
    Seat[Count] = player ? 1 : 0;
    Password[Count] = password;
    return true;
}

QList<qint32> TRoomInfo::Handles() const
{
    QList<qint32> out;
    for (int i = 1; i <= Used(); ++i)
        out.append(Handle[i]);
    return out;
}

qint32 TRoomInfo::FindRoomWindow(qint32 channel, qint32 roomNo) const
{
    const int i = FindEntry(channel, roomNo);
    return i ? Handle[i] : 0;
}

void TRoomInfo::RemoveRoomWindow(qint32 channel, qint32 roomNo)
{
    if (IsEngineEdition(CurrentSite())) {
        // Here the whole table is emptied whatever room is named. Old values stay in the arrays,
        // but the loops stop at Used().
        Count = 0;
        return;
    }
    const int found = FindEntry(channel, roomNo);
    if (!found)
        return;
    const int used = Used();
    // Closes the gap and keeps the order: removing entry 1 of 3 moves 2 to 1 and 3 to 2, then
    // clears 3 and sets Count to 2.
    for (int i = found; i < used; ++i) {
        Handle[i] = Handle[i + 1];
        Channel[i] = Channel[i + 1];
        RoomNo[i] = RoomNo[i + 1];
        RoomState[i] = RoomState[i + 1];
        Seat[i] = Seat[i + 1];
        Password[i] = Password[i + 1];
    }
    Handle[used] = Channel[used] = RoomNo[used] = RoomState[used] = Seat[used] = 0;
    Password[used].clear();
    Count = used - 1;
}

bool TRoomInfo::IsFreeToPlay() const
{
    for (int i = 1; i <= Used(); ++i) {
        if (Seat[i] == 1 && IsRunningState(RoomState[i]))
            return false;
    }
    return true;
}

qint32 TRoomInfo::GetSeatedRoomNumber() const
{
    for (int i = 1; i <= Used(); ++i) {
        if (Seat[i] == 1)
            return RoomNo[i];
    }
    return 0;
}

qint32 TRoomInfo::GetIdleSeatedRoomNumber() const
{
    for (int i = 1; i <= Used(); ++i) {
        if (Seat[i] == 1 && IsIdleState(RoomState[i]))
            return RoomNo[i];
    }
    return 0;
}

bool TRoomInfo::CanOpenWatchRoom() const
{
    if (Used() < 2)
        return true;
    int watched = 0;
    for (int i = 1; i <= Used(); ++i) {
        if (Seat[i] == 0)
            ++watched;
    }
    const int limit = IsOperatorEdition(CurrentSite()) ? OperatorWatchLimit : WatchLimit;
    return watched <= limit;
}

// Stricter than IsFreeToPlay: a seat in any state counts, and so does a board of the client's
// BadukRoom with a state other than 0, whatever that table's Count.
bool TRoomInfo::IsNotPlaying() const
{
    for (int i = 1; i <= Used(); ++i) {
        if (Seat[i] == 1)
            return false;
    }
    for (int board = 1; board <= TBadukRoom::Boards; ++board) {
        if (Client().BadukRoom.RoomState[board] != 0)
            return false;
    }
    return true;
}

int TBadukRoom::FindTeachBoard(qint32 roomNo) const
{
    const int used = std::clamp<int>(Count, 0, Boards);
    for (int board = 1; board <= used; ++board) {
        if (RoomNo[board] == roomNo)
            return board;
    }
    return 0;
}

// Checks only the array range, not Count, so a board beyond those in use returns whatever number
// it holds.
qint32 TBadukRoom::GetTeachBoardRoom(int board) const
{
    return board >= 1 && board <= Boards ? RoomNo[board] : 0;
}

int TViewBadukRoom::FindViewSlot(qint32 roomNo) const
{
    for (int slot = 1; slot <= Slots; ++slot) {
        if (RoomNo[slot] == roomNo)
            return slot;
    }
    return 0;
}
