#pragma once

#include <QList>
#include <QString>
#include <array>

// The table of open room windows. Entries are numbered 1 ... Count; index 0
// of every array is unused. Window handles are the registry's positive
// integers, never pointers.
struct TRoomInfo
{
    static constexpr int Capacity = 11;
    // Watched rooms an ordinary edition may hold beside the played one; the
    // operator editions allow more.
    static constexpr int WatchLimit = 1;
    static constexpr int OperatorWatchLimit = 9;

    qint32 Count = 0;
    quint8 Negotiating = 0;
    std::array<qint32, Capacity + 1> Handle{};
    std::array<qint32, Capacity + 1> Channel{};
    std::array<qint32, Capacity + 1> RoomNo{};
    std::array<qint32, Capacity + 1> RoomState{};
    std::array<qint32, Capacity + 1> Seat{}; // 1 playing, 0 watching
    std::array<QString, Capacity + 1> Password;

    // seat: 0 observer, 1 black, 2 white. False when the key is new and three
    // rooms are open already.
    bool RegisterRoomWindow(qint32 handle, qint32 channel, qint32 roomNo, qint32 roomState,
                            qint32 seat);
    // The room openers' append: state and seat 1 for a player, 0 for an
    // observer. False, with nothing changed, when the table is full.
    bool AppendRoomWindow(qint32 handle, qint32 channel, qint32 roomNo, bool player,
                          const QString& password);
    qint32 FindRoomWindow(qint32 channel, qint32 roomNo) const;
    void RemoveRoomWindow(qint32 channel, qint32 roomNo);
    bool IsFreeToPlay() const;
    qint32 GetSeatedRoomNumber() const;
    qint32 GetIdleSeatedRoomNumber() const;
    bool CanOpenWatchRoom() const;
    bool IsNotPlaying() const;
    // Entry number 1 ... Count of a key, 0 when none.
    int FindEntry(qint32 channel, qint32 roomNo) const;
    // Every entry is taken.
    bool IsFull() const { return Used() >= Capacity; }
    // The handles of the entries 1 ... Count, in table order.
    QList<qint32> Handles() const;

private:
    // Count as far as the arrays reach, whatever a caller stored in it.
    int Used() const;
};

// The teaching room's six boards. Index 0 of every array is unused.
struct TBadukRoom
{
    static constexpr int Boards = 6;
    template <typename T> using PerBoard = std::array<T, Boards + 1>;

    qint32 Channel = 0;
    qint32 Count = 0;
    PerBoard<qint32> RoomNo{};
    PerBoard<qint32> Spare{};
    PerBoard<QString> BlackId;
    PerBoard<QString> BlackName;
    PerBoard<QString> Spare2;
    PerBoard<QString> BlackGrade; // grade text
    PerBoard<qint32> GradeCode{};
    PerBoard<QString> BlackKey;
    PerBoard<qint32> RoomState{};
    PerBoard<qint32> Handicap{};
    PerBoard<qint32> WhiteDead{};
    PerBoard<qint32> BlackDead{};
    PerBoard<qint32> LastMoveNo{};
    PerBoard<qint32> NoticeKind{};
    PerBoard<QString> NoticeText;
    PerBoard<qint32> NumbersShown{};
    PerBoard<qint32> CountingFlag{};
    PerBoard<QString> Result;
    PerBoard<QString> ResultProp;
    PerBoard<QString> TypeCode;
    PerBoard<QString> Title;

    // Board 1 ... Count showing the room, 0 when none.
    int FindTeachBoard(qint32 roomNo) const;
    // RoomNo of board 1 ... 6; 0 for any other board.
    qint32 GetTeachBoardRoom(int board) const;
    void Clear() { *this = TBadukRoom(); }
};

// The observation room's four slots. Index 0 of every array is unused.
struct TViewBadukRoom
{
    static constexpr int Slots = 4;
    template <typename T> using PerSlot = std::array<T, Slots + 1>;

    qint32 Channel = 0;
    qint32 Spare = 0;
    PerSlot<qint32> RoomNo{}; // 0 when the slot is empty
    PerSlot<qint32> SpareInt{};
    PerSlot<QString> WhiteId, WhiteName, WhiteNick, WhiteSpare1, WhiteSpare2;
    PerSlot<qint32> WhiteGrade{};
    PerSlot<QString> WhiteCountry;
    PerSlot<qint32> WhiteClass{}, WhiteAvatar{};
    PerSlot<QString> BlackId, BlackName, BlackNick, BlackSpare1, BlackSpare2;
    PerSlot<qint32> BlackGrade{};
    PerSlot<QString> BlackCountry;
    PerSlot<qint32> BlackClass{}, BlackAvatar{};
    PerSlot<qint32> State{}, Handicap{}, BlackCaptures{}, WhiteCaptures{}, MoveCount{};
    PerSlot<qint32> SpareInt2{}, SpareInt3{}, SpareInt4{};
    PerSlot<QString> Komi, DM;
    PerSlot<qint32> NoticeKind{};
    PerSlot<QString> NoticeText;
    PerSlot<qint32> NumbersShown{}, CountingFlag{};
    PerSlot<QString> ResultText, ResultProp, SpareText, Title;
    PerSlot<qint32> ObserverCount{};
    PerSlot<QString> TypeCode;
    PerSlot<qint32> ChatSeconds{};

    // Slot 1 ... 4 showing the room, 0 when none (room 0 finds the first empty slot).
    int FindViewSlot(qint32 roomNo) const;
    void Clear() { *this = TViewBadukRoom(); }
};
