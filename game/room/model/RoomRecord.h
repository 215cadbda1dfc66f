#pragma once

#include "model/TMoveList.h"

#include <QList>
#include <QSet>
#include <QString>

namespace RoomMessages {
struct Avatar;
struct Header;
struct Leave;
struct MoveList;
struct RoomInfo;
} // namespace RoomMessages

// One seat of a game room: who sits there and how the clock and the captures
// stand.
struct TRoomPlayer
{
    QString Id;
    QString Nick;
    int Grade = 0;
    int MemberClass = 0;
    int MemberClass2 = 0;
    int ChatGroup = 0;
    int ClubNo = 0;
    QString Country;
    QString DisplayKey;
    QString ClassLetter;
    QString Belong;
    // Main time left; negated byo-yomi seconds left; in battle mode the
    // seconds left for the current move.
    int TimeLeft = 0;
    int PeriodsLeft = 0;
    int PeriodSeconds = 0;
    int Captures = 0;
    quint8 Present = 0;
    int AvatarCode = 0;
    qint64 PlayerPoints = 0;
};

// The member of a seat into a player, whose clock, captures, presence and
// points stay.
void TakeSeatMember(const TRoomPlayer& seat, TRoomPlayer& player);

// The game room's record of its room.
struct TCurRoomInfo
{
    int Channel = 0;
    int Kind = 0;
    int RoomNo = 0;
    int Handicap = 0;
    QString HandicapStones;
    QString Komi;
    QString KomiGiven;
    int MainTime = 0; // -1 battle mode
    int MoveNo = 0;   // moves played, handicap stones not counted
    int ByoCount = 0;
    int ByoSeconds = 0;
    int ObserverCount = 0;
    int RoomState = 0;
    int OwnRole = 0; // 0 observer, 1 black, 2 white
    int ToMove = 1;  // 1 black, 2 white
    QString Result;
    TRoomPlayer White;
    TRoomPlayer Black;
    QString DeadMarks;
    QString SekiMarks;
    int MovesSinceStart = 0;
    QString RoomText1;
    QString RoomType;
    QString RoomText3;
    QString RecordWhiteId, RecordWhiteNick;
    int RecordWhiteGrade = 0;
    QString RecordWhiteKey;
    QString RecordBlackId, RecordBlackNick;
    int RecordBlackGrade = 0;
    QString RecordBlackKey;
    QString Title;
    QString GameDate;
    QString PointsText;
    int ChatWaitSeconds = 0;
};

// A row of the observer list.
struct TObserver
{
    QString Name; // the display name
    QString RankText;
    int MemberClass = 0;
    int Grade = 0;
    QString Id;
    QString DisplayKey;
    QString Caption; // the chat room's club mark and name
    QString Nick;
};

namespace RoomStates {
inline constexpr int New = 0;
inline constexpr int Playing = 1;
inline constexpr int Paused = 2;
inline constexpr int AfterReview = 3;
inline constexpr int Counting = 4;
inline constexpr int Over = 5;
inline constexpr int Waiting = 6;
inline constexpr int Review = 7;
} // namespace RoomStates

namespace RoomRoles {
inline constexpr int Observer = 0;
inline constexpr int Black = 1;
inline constexpr int White = 2;
} // namespace RoomRoles

// The groups of room classes (the third character of the room type) that
// decide what a game room shows and allows.
namespace RoomClasses {
QChar ClassOf(const QString& roomType);
// The fourth and the sixth characters, blank when missing.
QChar FourthOf(const QString& roomType);
QChar SixthOf(const QString& roomType);
bool IsSponsored(const QString& roomType);
// Winning-streak matches, which show their own banner.
bool IsWinningStreak(const QString& roomType);
// Classes in which a player may not leave a game of his (and the absence check).
bool IsBettingExit(const QString& roomType);
// Rooms whose records are not kept, and that have the observers' chat toggle.
bool IsNoRecord(const QString& roomType);
} // namespace RoomClasses

// The service accounts that are never listed, counted or announced.
bool IsNeverListed(const QString& id);

// A member's entry as the server announces it (code 8).
struct MemberEntry
{
    int hall = 0;
    int room = 0;
    QString id;
    QString nick;
    int grade = 0;
    int memberClass = 0;
    QString key;
    int state = 0;
    int role = 0; // 2 observer, 3 black, 4 white
    QString title;
};

// A stone for the board: row and column 0 ... 18 (20 both for a pass),
// colour 2 black or 4 white.
struct RoomStone
{
    int row = 0;
    int column = 0;
    int number = 0;
    int colour = 0;
};

// A move text "B[dp]" read strictly: false for anything that names no point
// of the board and is no pass.
bool ReadMoveText(const QString& text, RoomStone& stone);

// The room's record with the rules by which the room's messages change it.
// The window places what these return on the board and shows the record.
class RoomRecord
{
public:
    TCurRoomInfo Info;
    TMoveList Moves;
    QList<TObserver> Observers;
    // Set once the opponent re-entered and the moves were reloaded.
    bool Reloaded = false;
    bool Paused = false;
    // The engine editions' close handshake: 0, 1 close at code 22, 2 code 22 seen.
    int EngineCloseStep = 0;
    bool RoomInfoSeen = false;
    // Whether the never-listed service accounts are listed all the same.
    bool ListsServiceAccounts = false;
    // The member's own display key, which the room's names are shown against.
    QString OwnKey;

    struct EntryOutcome
    {
        MemberEntry entry;
        QString name; // the member as shown, before " ->"
        bool own = false;
        bool player = false;
        // The clocks restart and the board takes play again.
        bool resume = false;
        // The member plays the other colour: the moves are loaded again.
        bool reload = false;
        bool announced = false;     // not a never-listed account
        bool observerAdded = false; // appended to Observers
    };
    EntryOutcome ReceiveEntry(const MemberEntry& entry, const QString& ownId);

    struct LeaveOutcome
    {
        bool ignored = true;
        bool player = false;
        QString name; // shown after "<- "
        bool closeNow = false;
        int observerIndex = -1; // the row of Observers that went
    };
    LeaveOutcome ReceiveLeave(const RoomMessages::Leave& leave, bool engineEdition);
    // The avatar reply (code 4) gives the seat of its member the code; the
    // seat it named, 0 none, 1 black, 2 white.
    int ReceiveAvatar(const RoomMessages::Avatar& avatar);

    struct HeaderOutcome
    {
        QList<RoomStone> handicapStones;
        int userColour = 1; // the board's: 1 observer, 2 black, 4 white
        bool leaveWaitingList = false;
        // The game's first stake, without its sign; empty once one was known.
        QString firstStake;
    };
    HeaderOutcome ReceiveGameHeader(const RoomMessages::Header& header, const QString& ownId);

    // The moves to place, numbered after the handicap stones; the record
    // takes no more than its 500 entries.
    QList<RoomStone> ReceiveMoveList(const RoomMessages::MoveList& list);

    struct RoomInfoOutcome
    {
        bool closeNow = false;
        bool greet = false;
    };
    RoomInfoOutcome ReceiveRoomInfo(const RoomMessages::RoomInfo& info, bool engineEdition);

    // True when the new type asks for a refresh; an empty type changes nothing.
    bool ReceiveRoomType(const QString& roomType);

    // The stones of the handicap again, for a reload.
    QList<RoomStone> HandicapStonesOnBoard() const;

    // The board captured stones of this colour (2 black, 4 white).
    void AddCaptures(int capturedColour, int count);

    bool IsObserverListed(const QString& id) const;
    bool IsPlayer() const { return Info.OwnRole != RoomRoles::Observer; }
    // 0 for an observer.
    int OwnBoardColour() const;

    enum class Close
    {
        Leave,    // leave the room, then close
        Silently, // close without a leave message
        Refuse,
        EngineLeave, // leave and tell the lobby the member waits again
    };
    Close DecideClose(bool forced, bool loggedIn, bool doNotDisturb, bool engineEdition) const;

private:
    TObserver observerOf(const QString& id, const QString& nick, int grade, int memberClass,
                         const QString& key) const;
    bool addObserver(const TObserver& observer);
    // One of the players, in the room.
    bool isPlayerId(const QString& id) const;
    // A player of the room is no observer, whatever an earlier entry or a
    // list said: his row goes and the count with it.
    void dropPlayersFromObservers();

    // The ids of Observers, so that a room of thousands finds one at once.
    bool hidden(const QString& id) const { return !ListsServiceAccounts && IsNeverListed(id); }

    QSet<QString> m_observerIds;
};

// The result line of a result property, "" when it shows nothing.
QString ResultText(const QString& result);
