#pragma once

#include "model/RoomRecord.h"

#include <QList>
#include <QString>

// The rules of the requests the two players of a room send each other:
// the per-game limits of pauses and cancellations, the pause's length and
// countdown, the canned notices, the undo take-back, the renegotiation
// candidates with the member-class rules, and the texts of the record recall.
namespace RoomRequests {

constexpr int kRequestLimit = 3;
constexpr int kShortestPause = 60;
constexpr int kLongestPause = 600;

// What pressing pause or cancel comes to: go on (the count is used up
// already), or stop with a warning (text2 0 stops silently).
struct Check
{
    bool go = false;
    int text2 = 0;
};
// The pause and cancel requests of the current game, which the client keeps.
struct RequestCounts
{
    int& pause;
    int& cancel;
};
// The pause count and the do-not-disturb flag; a request that goes on
// counts, whatever comes of it later.
Check TakePauseRequest(const QString& roomType, bool doNotDisturb, int& count);
// The TV edition asks without a room type and without counting.
Check TakeCancelRequest(const QString& roomType, bool tvEdition, bool doNotDisturb, int& count);
void ClearRequestCounts(RequestCounts counts);

// The length of the pause dialog's item (0 ... 9): 60 ... 600 seconds.
int PauseLengthOf(int index);
// "1 minute" ... "10 minute" for 60 ... 600 seconds; empty for any other length.
QString PauseLengthText(int seconds);

// A canned notice of the room chat: "25", the event, the own seat digit.
enum Notice
{
    PauseAsked = 12,
    PauseAgreed = 13,
    PauseRefused = 14,
    CountAsked = 15,
    CountAgreed = 16,
    CountRefused = 17,
    CancelAsked = 18,
    CancelAgreed = 19,
    CancelRefused = 20,
    UndoAsked = 21,
    UndoAgreed = 22,
    UndoRefused = 23,
};
QString NoticeLine(Notice event, int ownRole);

// The pause's countdown of tmGameStop: tag 1 while it counts down, 2 once
// the length has run out; the ticks go on until the resumption.
class PauseCountdown
{
public:
    void Start(int length);
    struct Tick
    {
        QString remaining; // minutes " : " seconds
        bool ranOut = false;
    };
    Tick Next();
    int Length() const { return length_; }
    void SetLength(int length) { length_ = length; }
    int Tag() const { return tag_; }
    int Ticks() const { return ticks_; }
    // This client asked for the running pause.
    bool asked = false;

private:
    int length_ = 0;
    int ticks_ = 0;
    int tag_ = 0;
};

// The board as the undo reads it: the colour of its last stone (2 black,
// 4 white), taking it back, and the figure of what that changed (the stone
// plus its captures; 0 for a pass).
class UndoBoard
{
public:
    virtual ~UndoBoard() = default;
    virtual int LastStoneColour() const = 0;
    virtual bool TakeBackLastStone() = 0;
    virtual int CaptureFigure() const = 0;
};
// Takes moves back until MoveNo is the given number: each taken-back
// capture leaves the mover's Captures, the record loses its last entry, and
// the side to move follows the new last stone. Handicap stones stay.
// Returns the moves taken back.
int TakeBackMoves(RoomRecord& room, UndoBoard& board, int moveNo);

// A row of the renegotiation picker.
struct Candidate
{
    QString name; // the display name
    QString gradeText;
    int memberClass = 0;
    int grade = 0;
    QString id;
};
struct CandidateInput
{
    QChar roomClass;
    int ownRole = 0;
    QString ownId;
    QString ownKey; // the member's display key, which the seats' names are shown against
    int ownGrade = 0;
    QString pointsText;
    // The seats, offered by their shown names and by the grades their labels show.
    TRoomPlayer white;
    TRoomPlayer black;
    QString whiteGrade;
    QString blackGrade;
    QList<TObserver> observers;
};
struct Candidates
{
    QList<Candidate> rows;
    bool simul = false; // the class-4 renegotiation flag
    int refusalText2 = 0;
};
Candidates RenegotiationCandidates(const CandidateInput& in);

// The member-class rules of a renegotiation, chosen class T against own class U.
struct ClassRule
{
    bool go = true;
    int text2 = 0;
    bool membersOnlyGame = false;
};
ClassRule RenegotiationRule(int chosenClass, int ownClass);

// The two texts of (K,28): the room key with the opponent, then the
// handicap stones, the chosen moves and the record last fetched.
QString RelayGameHead(int hall, int room, const QString& opponentId);
QString RelayGameTail(const QString& handicapStones, const QString& moveText, int lastRecord);
// (K,29): the room key followed by the record text the picker made.
QString LoadGiboBody(int hall, int room, const QString& recordText);

// The sponsor page of an edition and room type, under "/client_only/" (or
// the Japanese edition's own path); empty where none is shown. Lecture rooms
// of class 'r' show the first set too.
QString SponsorPage(int site, const QString& roomType, bool lectureRoom = false);
// The edition's first or second sponsor page, whatever the room; the
// observation room shows the first.
QString EditionSponsorPage(int site, bool first);

// The page of the room's message view: the edition's room banner, or in a
// winning-streak match its match banner; the operator editions show such a
// match's sponsor page. Empty for an edition without one.
QString RoomBannerPage(int site, const QString& roomType = QString());

} // namespace RoomRequests
