#pragma once

#include "model/RoomRecord.h"
#include "records/Betting.h"
#include "records/GameRecordText.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

// The messages of a game room, each read once from its body into a small
// struct, so neither the game nor a window reads a field by its position.
// Every room message starts with the room key |hall|room|; an answer field
// means yes for anything but 0, as the server writes it.
namespace RoomMessages {

struct Key
{
    int hall = 0;
    int room = 0;
    friend bool operator==(const Key&, const Key&) = default;
};

// Who a message names: id, second name and display key.
struct Member
{
    QString id;
    QString nick;
    QString displayKey;
};

// Code 8 (the entry with its fields is MemberEntry of the record) and code 9.
struct Entry
{
    MemberEntry entry;
};
struct Leave
{
    Member member;
};

// Code 20: the header's record text, read and as it came, and the point
// stake of field 2.
struct Header
{
    TGameRecord header;
    QString stake;
    QString text;
};

// Code 21: the listed moves in order; moves that name no point are dropped.
struct ListedMove
{
    RoomStone stone;
    int seconds = 0;
};
struct MoveList
{
    QList<ListedMove> moves;
};

// Code 22: the seats ("A" both, "B" or "W" one, "N" none) with the member
// fields of a seat (no clock, captures or points), the room's own fields,
// the observers and the moves played.
struct ObserverEntry
{
    QString id;
    QString nick;
    int grade = 0;
    int memberClass = 0;
    QString displayKey;
};
struct RoomInfo
{
    bool knownLayout = true; // false for a seat letter of none of the four
    std::optional<TRoomPlayer> black;
    std::optional<TRoomPlayer> white;
    QString text1;
    QString roomType;
    QString text3;
    Member recordWhite;
    int recordWhiteGrade = 0;
    Member recordBlack;
    int recordBlackGrade = 0;
    QString title;
    qint64 blackPoints = 0;
    qint64 whitePoints = 0;
    int chatWaitSeconds = 0;
    int observerCount = 0; // as the server counts them
    QList<ObserverEntry> observers;
    int moveNo = 0;
};

// Code 93: the room's new type; empty when the message has none.
struct RoomTypeChange
{
    QString roomType;
};

// Code 32; valid is false for a move without its number or one that names no point.
struct Move
{
    bool valid = false;
    int moveNo = 0;
    RoomStone stone;
    int timeValue = 0;
};

// Code 18: the other player's marks, kind 1 dead stones, 2 none, 3 seki
// points, 4 none; valid is false for another kind or letter.
struct CountMarks
{
    bool valid = false;
    QChar letter;
    int kind = 0;
    QList<RoomStone> points;
};

struct TimeLoss // 41: the side that ran out
{
    int side = 0;
};
struct AbsenceWin // 49
{
    int kind = 0;
    int winner = 0;
};

// The outcomes of the players' requests, sent to everybody (codes 33 to 47).
struct UndoResult
{
    bool yes = false;
    int moveNo = 0;
};
struct PauseResult
{
    int length = 0;
    bool yes = false;
};
struct CancelResult
{
    bool yes = false;
};
struct ResumeResult
{
    bool yes = false;
};
struct ContinueResult
{
    bool yes = false;
};
struct CountStart // 37
{
    bool yes = false;
};

// The questions to the opponent (codes 34 to 48); an undo's answer goes to
// the room the question names.
struct UndoQuestion
{
    int room = 0;
};
struct PauseQuestion
{
    int length = 0;
};
struct CancelQuestion
{
};
struct ResumeQuestion
{
};
struct ContinueQuestion
{
};
struct CountQuestion
{
};

// Counting: the dead stones and seki points of the other side, the figures
// and the result.
struct DeadStones // 51: the other player's dead stones, to be answered
{
    QString colour;
    QList<RoomStone> points;
};
struct DeadStonesResult // 50
{
    bool yes = false;
    QString colour;
    QList<RoomStone> points;
};
struct SekiQuestion // 53: asked when value is above 0, with as many points
{
    int value = 0;
    QList<RoomStone> points;
};
struct SekiResult // 52
{
    bool yes = false;
    QList<RoomStone> points;
};
struct CountFigures // 54: the figures are area plus prisoners, as text
{
    QString result;
    QString grid;
    QString blackFigure;
    QString whiteFigure;
    QString komi;
    QString komiGiven;
};
struct CountFiguresResult // 55; result and grid for the observers
{
    bool yes = false;
    QString result;
    QString grid;
};
struct Resign // 42
{
    int colour = 0;
    QString text;
};
struct Judgment // 56: 1 black wins, 2 white wins, other a draw
{
    int judgment = 0;
};
struct RankRecognition // 84
{
    QString value;
};
struct EngineCountOutcome // 88
{
    bool yes = false;
    QString result;
    QString grid;
};
struct EngineCountProposal // 89: both areas before the prisoners
{
    double whiteArea = 0;
    double blackArea = 0;
    QString grid;
};

// Review (codes 60 to 69); move numbers count without the handicap stones
// except where said.
struct ReviewStart
{
    bool yes = false;
    Member host;
};
struct ReviewQuestion
{
};
struct ReviewNext
{
    int move = 0;
};
struct ReviewPrevious
{
};
struct ReviewRedraw
{
    int move = 0;
};
struct ReviewStone
{
    QString stone;
};
struct ReviewGoTo
{
    int move = 0;
};
struct ReviewHostChange // mode 0 refused, 1 new host, 2 offered
{
    int mode = 0;
    Member host;
};
struct ReviewEnd
{
};
// Code 69: the review in progress for a member who enters: its host, the
// move it stands at and the variation's stones ("B[pd]" each), as many as
// the count names and the text holds.
struct ReviewState
{
    Member host;
    int move = 0;
    QStringList variation;
};

// The room's other messages.
struct NewGame // 27, 28 and 29: the header is asked for again
{
    int code = 0;
};
struct GameStart // 72
{
};
struct ChatLine // 10: the sender and what was said, its kind first
{
    Member sender;
    QString kind; // two characters, "99" when the line has none
    QString text;
};
struct ChatRestriction // 58
{
    int flag = 0;
    int seconds = 0;
};
struct ChatBan // 59
{
    Member member;
    QString flag;
};
struct Avatar // 4
{
    QString id;
    int code = 0;
};
struct BettingFigures // 70: the figures of the betting record; nothing else of it
{
    TBettInfo figures;
};
// Code 94: the point-jump chance of the room's winner; guesses are bounded
// to the window's ten slots.
struct JumpChance
{
    int value = 0; // the room the chance is for
    int active = 0;
    int lastSuccess = 0;
    int guesses = 0;
    qint64 points = 0;
    QString letters;
};

using Message =
    std::variant<Entry, Leave, Header, MoveList, RoomInfo, RoomTypeChange, Move, CountMarks,
                 TimeLoss, AbsenceWin, UndoResult, PauseResult, CancelResult, ResumeResult,
                 ContinueResult, CountStart, UndoQuestion, PauseQuestion, CancelQuestion,
                 ResumeQuestion, ContinueQuestion, CountQuestion, DeadStones, DeadStonesResult,
                 SekiQuestion, SekiResult, CountFigures, CountFiguresResult, Resign, Judgment,
                 RankRecognition, EngineCountOutcome, EngineCountProposal, ReviewStart,
                 ReviewQuestion, ReviewNext, ReviewPrevious, ReviewRedraw, ReviewStone, ReviewGoTo,
                 ReviewHostChange, ReviewEnd, ReviewState, NewGame, GameStart, ChatLine,
                 ChatRestriction, ChatBan, Avatar, BettingFigures, JumpChance>;

// A room message with its key; an avatar reply names no room and keeps key 0.
struct Received
{
    Key key;
    Message message;
};

// The data code's message, or nothing for a code the game room does not take.
std::optional<Received> Read(int code, const QString& body);

// The readers behind Read, for the models that take one code.
MemberEntry ReadEntry(const QString& body);
Leave ReadLeave(const QString& body);
Header ReadHeader(const QString& body);
MoveList ReadMoveList(const QString& body);
RoomInfo ReadRoomInfo(const QString& body);
Move ReadMove(const QString& body);
CountMarks ReadCountMarks(const QString& body);
ReviewState ReadReviewState(const QString& body);
JumpChance ReadJumpChance(const QString& body);
// Up to count points, one two-letter field each from field first on;
// fields that name no point are skipped.
QList<RoomStone> ReadPoints(const QString& body, int first, int count);

// The chat and betting codes' readers.
ChatLine ReadChatLine(const QString& body);
BettingFigures ReadBettingFigures(const QString& body);

} // namespace RoomMessages
