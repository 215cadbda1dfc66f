#pragma once

#include "model/RoomRecord.h"
#include "records/GameRecordText.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The rules by which a game room reaches and shows the end of a game: the
// count questions, the engine's result, the result banner's buttons, the
// result report, the record and where it is saved.
namespace CountResult {

// A komi text that is no number or is zero ("0.0", "0", "0.00") gives no komi.
bool KomiIsNone(const QString& komi);

// A question of the catalogue with its message parameters in order.
struct Question
{
    int text = 0; // 0: no question
    QStringList params;
};
// The agreement question of a counted result: chosen by the winner letter of
// the result, the komi and the komi given; the margin is read from the result.
Question FiguresQuestion(const QString& result, const QString& blackFigure,
                         const QString& whiteFigure, const QString& komi, const QString& komiGiven);
// The question's text with its parameters.
QString QuestionText(const Question& question);

// The decimal text of a figure without trailing zeros: 6.5, 7, 0.25.
QString ShortestDecimal(double value);
// The engine's count: both totals before komi; the komi is taken from black.
QString EngineResultText(double blackTotal, double whiteTotal, const QString& komi);

// The winner code of a result: 1 black, 2 white, 3 a draw or a cancellation,
// 0 for none.
int WinnerOf(const QString& result);
// The result label with its winner, empty when the result has none.
struct Ending
{
    QString label;
    int winner = 0;
};
Ending EndingOf(const QString& result);

// The result banner's pictures and rematch button.
struct Banner
{
    bool blackPicture = false;
    bool whitePicture = false;
    bool rematch = false;
};
Banner BannerOf(int winner, int ownRole, QChar gameClass, QChar fifthTypeChar);
// How long the banner stays: a minute for players, 5 seconds for observers,
// one on the engine editions.
int BannerSeconds(int ownRole, bool engineEdition);

// The values of the result report to the charge server.
struct Report
{
    bool send = false;
    QString data2, data3, data4, data5, data6, data7;
};
// Only players report; in teaching classes only a white player who did not win.
Report ResultReport(const TCurRoomInfo& info, int site);

// The record text of the room's game, the handicap stones in AB and again at
// the head of the moves.
TGameRecord RecordOf(const RoomRecord& room);
QString RecordText(const RoomRecord& room);

// The automatic save's path in the folder: the plain base names of the two
// shown names and the time; an existing file gets a number before ".sgf"
// rather than being overwritten.
QString UniqueRecordPath(const QString& folder, const QString& whiteName, const QString& blackName,
                         const QDateTime& when);

// The counting flags of a room and the once-per-game flags of its end.
struct Flags
{
    bool DeadStonesReceived = false;
    bool MarkingFinished = false;
    bool TeachingRatingDue = false;
    bool GameEndDone = false;
    // The game's record was saved; a second end of the same game saves nothing.
    bool RecordSaved = false;
};

// Whether leaving asks the student of a teaching game for the teacher's rating.
bool AsksTeachingRating(const TCurRoomInfo& info, bool due);
// The rating sent for the item chosen in the rating dialog (0 the best).
inline int RatingOfItem(int item)
{
    return 5 - item;
}

// What the territory estimate button may do.
enum class Estimate
{
    Allowed,
    RefusedInGame, // text2 129
    MembersOnly,
};
Estimate EstimateAllowed(const TCurRoomInfo& info, int site, int ownMemberType, bool tvEdition);

// The rank recognition after a teaching game (code 84).
enum class Recognition
{
    None,
    NextGrade,  // asked, and granted as the next stronger grade
    ChooseGrade // asked, then the grade is chosen in the dialog
};
Recognition RecognitionOf(const TCurRoomInfo& info);
// The next stronger grade's code as the message carries it.
int NextStrongerGrade(int grade);
// The dialog's list starts at amateur 7-dan: list index and grade code.
int RecognitionListIndex(int grade);
int GradeOfRecognitionIndex(int index);

// The board's mark of the stones the member marked dead: a black player
// marks white stones (36), a white player black ones (34).
int OwnDeadMarkKind(int ownRole);
// The mark of dead stones of the colour a message names: "B" 34, else 36.
int DeadMarkKindOf(const QString& colour);
// The tail of the dead-stone message: "|" count and the board's text, or
// "|0||" when nothing is marked (a single stone counts).
QString DeadStonesTail(const QString& marks);
// The tail of the seki message, empty when no point is marked.
QString SekiTail(const QString& marks);
// The points of the board's mark text ("|ab|cd").
QList<RoomStone> PointsOfMarks(const QString& marks);
// The letters of the mark text without separators ("abcd").
QString MarkLetters(const QString& marks);
// The board mark of a digit of an area grid: the server's grid has black
// '1' and white '2', the engine's white '1' and black '2'; anything else clears.
int GridMark(QChar digit, bool engineGrid);

// Whether the end of this game goes to the point-jump chance instead of the
// banner: a rated room after 20 moves (class '3' from move 100 and not won
// by black), whoever won; only a winner is then asked.
bool JumpChanceGame(const QString& roomType, int moveNo, int winner);

} // namespace CountResult
