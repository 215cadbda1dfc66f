#pragma once

#include "model/LectureMessages.h"
#include "model/RoomRecord.h"

#include <QList>
#include <QString>

// The codes of the lecture room's messages that the core names nowhere else.
namespace LectureCodes {
inline constexpr int Avatar = 4;
inline constexpr int Entry = 8;
inline constexpr int Leave = 9;
inline constexpr int Chat = 10;
inline constexpr int CountMarks = 18;
inline constexpr int GameHeader = 20;
inline constexpr int MoveList = 21;
inline constexpr int RoomState = 22;
inline constexpr int SeatState = 23;
inline constexpr int GameStartAnnounced = 27;
inline constexpr int RelayGame = 28;
inline constexpr int LoadGibo = 29;
inline constexpr int Move = 32;
inline constexpr int Undo = 33;
inline constexpr int ReviewStart = 60;
inline constexpr int ReviewEnd = 68;
inline constexpr int GameStart = 72;
inline constexpr int BoardModeChange = 79;
inline constexpr int Blackboard = 92;
inline constexpr int ChatRestriction = 58;
inline constexpr int ChatBan = 59;
inline constexpr int RoomChange = 93;
inline constexpr int JumpChance = 94;
} // namespace LectureCodes

// The lecture room's record and the rules by which its messages change it:
// the members' entries and leaves, the room state with the role and the
// listener list, and the room states the other messages set. The window
// sends, registers and shows what these return.
class LectureRoom
{
public:
    LectureRoom();

    // The room record with the lecture's own defaults: the result "?", 30
    // byo-yomi periods and a given komi of "0.0" until a header says more.
    static TCurRoomInfo NewRecord();

    TCurRoomInfo Info;
    // The lecturer, who sits in the white seat or else is the owner listed;
    // only the member fields and Present are kept.
    TRoomPlayer Lecturer;
    QList<TObserver> Listeners;
    int Role = 0; // 1 lecturer, 2 listener
    // Fixed by the first entry announcement.
    int LectureKind = 0; // 1 own board, 2 record commentary, 3 relay
    int BoardMode = 0;
    int RelayedRoom = 0;
    bool Kicked = false;
    // Who directs a review beside the lecturer, as the host changes (code 67)
    // name him; empty outside a review.
    QString ReviewHost;
    // The room type is known once the first room state came.
    bool RoomStateSeen = false;
    // The member's own display key, which the room's names are shown against.
    QString OwnKey;

    struct EntryOutcome
    {
        bool first = false; // this one fixed the lecture kind
        bool own = false;
        bool listenerAdded = false;
        bool lecturerArrived = false;
        bool announced = false;
        QString name; // shown before " ->"
    };
    EntryOutcome ReceiveEntry(const LectureMessages::Entry& entry, const QString& ownId);

    struct LeaveOutcome
    {
        bool ignored = false; // a hidden service account
        bool lecturer = false;
        int removedRow = -1;
        QString name; // shown after "<- "
    };
    LeaveOutcome ReceiveLeave(const RoomMessages::Leave& leave);

    struct StateOutcome
    {
        bool layoutKnown = true;
        // The members whose avatars are asked for: the lecturer, then the seats.
        QStringList avatars;
        // States 7 and 8: the review state is asked for.
        bool reviewState = false;
        // A lecturer of a relay shows every member the live position.
        bool relayGoTo = false;
    };
    StateOutcome ReceiveRoomState(const LectureMessages::RoomState& state, const QString& ownId);
    // Code 20: the header of the record on the lecture board.
    void ReceiveGameHeader(const RoomMessages::Header& header);

    // The state a message other than 8 and 22 sets; -1 for none.
    int StateAfter(int code) const;
    // A chat line's code and what follows: "88"/"89" questions opened or
    // closed, "90" and the member id put out.
    struct ChatCode
    {
        QString code;
        QString rest;
    };
    static ChatCode ReadChatCode(const QString& line);

    const TObserver* FindListener(const QString& id) const;
    int ListenerRow(const QString& id) const;
    // The caption after the room's own (text 2100), for the lecture kinds 2 and 3.
    QString CaptionTail() const;
    QString HandicapText() const;
    // The stored result as shown, as far as it is there.
    QString ResultText() const;

    static bool IsMatchRoom(const QString& roomType);
    // The room shows the record's black player in the lecturer's labels.
    bool ShowsRecordBlack() const;

private:
    bool addListener(const TObserver& listener);
    bool m_kindFixed = false;
};
