/*
 * Decides what follows the counting of a game: the question about the figures, the winner and
 * banner, the report, the saved record, the grade a teacher may recognise, and the texts for dead
 * stones and seki. The result travels as text such as RE[B+3.5], whose character at index 3 names
 * the outcome; WinnerOf turns it into the number that BannerOf and JumpChanceGame take. RecordText
 * goes through RecordOf, which copies the room's record into the form the writer needs. No state
 * is kept between calls, but UniqueRecordPath looks at the disk for names already taken.
 */
#include "model/CountResult.h"

#include "BoardConstants.h"
#include "Catalogue.h"
#include "model/BoardTypes.h"
#include "model/JumpChance.h"
#include "records/Ranks.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <cmath>

namespace CountResult {

namespace {

// Gives a space past the end, so a short or empty result matches no outcome letter instead of
// reading out of range. The index must not be negative.
QChar CharAt(const QString& text, int index)
{
    return index < text.size() ? text.at(index) : QLatin1Char(' ');
}

bool OneOf(QChar c, const char* set)
{
    for (const char* p = set; *p; ++p)
        if (c == QLatin1Char(*p))
            return true;
    return false;
}

bool TeachingClass(QChar c)
{
    return c == QLatin1Char('3') || c == QLatin1Char('4');
}

// Takes the number between the sign and the closing bracket: RE[B+3.5] has 9 characters, so 3 are
// taken from index 5, giving 3.5. Six characters or fewer hold no number and give an empty text.
QString Margin(const QString& result)
{
    return result.size() > 6 ? result.mid(5, result.size() - 6) : QString();
}

// The strongest-first position of amateur 7-dan, the first grade a teacher may recognise.
constexpr int kFirstAmateurPos = 9;
constexpr int kGradePositions = 46;

} // namespace

// Text that is empty or not a number counts as no komi, just like 0 or 0.0. The conversion expects
// a decimal point whatever the system's locale, so 6,5 counts as none.
bool KomiIsNone(const QString& komi)
{
    bool ok = false;
    const double value = komi.trimmed().toDouble(&ok);
    return !ok || value == 0.0;
}

Question FiguresQuestion(const QString& result, const QString& blackFigure,
                         const QString& whiteFigure, const QString& komi, const QString& komiGiven)
{
    Question q;
    if (result.size() < 5)
        return q;
    const QChar winner = result.at(3);
    const bool draw = winner == QLatin1Char('V');
    int base = 0; // the text with komi; the three others follow it as the table orders them
    if (winner == QLatin1Char('B'))
        base = 1018;
    else if (winner == QLatin1Char('W'))
        base = 1020;
    else if (draw)
        base = 1016;
    else
        return q;
    QStringList figures{blackFigure, whiteFigure};
    if (!draw)
        figures << Margin(result);
    // The room's own komi takes precedence; komiGiven is looked at only when there is none.
    if (!KomiIsNone(komi)) {
        q.text = base;
        q.params = figures;
        // The komi goes in second, so the parameters run black's figure, komi, white's figure and,
        // unless drawn, the margin.
        q.params.insert(1, komi);
        return q;
    }
    q.params = figures;
    if (KomiIsNone(komiGiven)) {
        // Without any komi the text is the one just before the base: 1017 for a black win, 1019
        // for a white win, 1015 for a draw.
        q.text = base - 1;
        return q;
    }
    // The sign chooses the text and is then cut off: a black win with -5 gives text 1833 with 5 as
    // the last parameter.
    const bool toWhite = komiGiven.startsWith(QLatin1Char('-'));
    const int given = winner == QLatin1Char('B') ? 1832 : winner == QLatin1Char('W') ? 1834 : 1830;
    q.text = toWhite ? given + 1 : given;
    q.params << (toWhite ? komiGiven.mid(1) : komiGiven);
    return q;
}

QString QuestionText(const Question& question)
{
    return MessageText(question.text, question.params);
}

// Uses the fewest digits that read back as the same double, so 3.5 stays 3.5 and 7 gains no zeros.
QString ShortestDecimal(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Komi comes off black's total: 184 against 177 with komi 6.5 leaves black 177.5, a difference of
// -0.5, and so RE[B+0.5].
QString EngineResultText(double blackTotal, double whiteTotal, const QString& komi)
{
    const double black = blackTotal - (KomiIsNone(komi) ? 0.0 : komi.trimmed().toDouble());
    // Komi texts have a few decimals at most; rounding keeps binary fractions out of the margin.
    const double difference = std::round((whiteTotal - black) * 1e6) / 1e6;
    if (difference == 0.0)
        return QStringLiteral("RE[V]");
    if (difference > 0)
        return QStringLiteral("RE[W+") + ShortestDecimal(difference) + QLatin1Char(']');
    return QStringLiteral("RE[B+") + ShortestDecimal(-difference) + QLatin1Char(']');
}

// Returns 1 for black, 2 for white, 3 for a draw or cancellation, and 0 when the letter is
// something else or the text is too short.
int WinnerOf(const QString& result)
{
    switch (CharAt(result, 3).unicode()) {
    case 'B':
        return 1;
    case 'W':
        return 2;
    case 'C':
    case 'V':
        return 3;
    default:
        return 0;
    }
}

Ending EndingOf(const QString& result)
{
    // Four characters or fewer can't hold a complete result and give an empty ending.
    if (result.size() <= 4)
        return {};
    return {ResultText(result), WinnerOf(result)};
}

// At most one of the two players is offered the rematch: the loser, or black when nobody won. An
// observer never is, and an unknown winner shows no picture.
Banner BannerOf(int winner, int ownRole, QChar gameClass, QChar fifthTypeChar)
{
    Banner b;
    const bool rematchClass = gameClass == QLatin1Char('1') || gameClass == QLatin1Char('2');
    switch (winner) {
    case 1:
        b.blackPicture = true;
        b.rematch = rematchClass && ownRole == RoomRoles::White;
        break;
    case 2:
        b.whitePicture = true;
        b.rematch = rematchClass && ownRole == RoomRoles::Black;
        break;
    case 3:
        b.blackPicture = b.whitePicture = true;
        b.rematch = rematchClass && ownRole == RoomRoles::Black;
        break;
    default:
        break;
    }
    // Comes after the switch so that it overrides the offer whichever way the game ended.
    if (OneOf(gameClass, "68abcdefghik") || fifthTypeChar == QLatin1Char('2'))
        b.rematch = false;
    return b;
}

int BannerSeconds(int ownRole, bool engineEdition)
{
    if (engineEdition)
        return 1;
    return ownRole == RoomRoles::Observer ? 5 : 60;
}

// Fills the report one player sends about the game. An early return may leave some data fields
// filled, so the caller must go by send and not by the fields.
Report ResultReport(const TCurRoomInfo& info, int site)
{
    Report r;
    const bool black = info.OwnRole == RoomRoles::Black;
    if (!black && info.OwnRole != RoomRoles::White)
        return r;
    const QChar letter = CharAt(info.Result, 3);
    // A handicap goes in as its number of stones, even when there is komi as well. Without one, 1
    // stands for a game with komi and 0 for an even game without.
    r.data3 = info.Handicap > 0
                  ? QString::number(info.Handicap)
                  : (KomiIsNone(info.Komi) ? QStringLiteral("0") : QStringLiteral("1"));
    const QString stake =
        info.PointsText.startsWith(QLatin1Char('-')) || info.PointsText.startsWith(QLatin1Char('+'))
            ? info.PointsText.mid(1)
            : info.PointsText;
    r.data5 = site == 11 ? QString() : stake;
    r.data6 = QString::number(info.Channel);
    // In a teaching room only white's side reports, only for the listed member classes, and not
    // when white won. The letters are then fixed, whatever the margin.
    if (TeachingClass(RoomClasses::ClassOf(info.RoomType))) {
        const int teacher = info.White.MemberClass;
        if (black || letter == QLatin1Char('W') ||
            !(teacher == 1 || teacher == 4 || teacher == 5 || teacher == 6))
            return r;
        r.send = true;
        r.data2 = info.Black.Id;
        r.data4 = QStringLiteral("L");
        r.data7 = QStringLiteral("W");
        return r;
    }
    r.send = true;
    r.data2 = black ? info.White.Id : info.Black.Id;
    const QChar own = black ? QLatin1Char('B') : QLatin1Char('W');
    // Each player reports from his own side: RE[B+3.5] gives W from black and L from white.
    r.data4 = letter == QLatin1Char('V') ? QStringLiteral("V")
              : letter == own            ? QStringLiteral("W")
                                         : QStringLiteral("L");
    r.data7 = QString(own);
    return r;
}

TGameRecord RecordOf(const RoomRecord& room)
{
    const TCurRoomInfo& info = room.Info;
    TGameRecord r;
    r.Black = {info.Black.Id, QString::number(info.Black.Grade), info.Black.Nick,
               info.Black.DisplayKey};
    r.White = {info.White.Id, QString::number(info.White.Grade), info.White.Nick,
               info.White.DisplayKey};
    // Only a text enclosed in RE[ and ] is taken over; anything else, an empty result included, is
    // recorded as a question mark.
    const bool known =
        info.Result.startsWith(QLatin1String("RE[")) && info.Result.endsWith(QLatin1Char(']'));
    r.Result = known ? info.Result : QStringLiteral("?");
    r.MainTime = info.MainTime;
    r.ByoPeriods = info.ByoCount;
    r.ByoSeconds = info.ByoSeconds;
    r.Komi = info.Komi;
    r.Handicap = info.Handicap;
    r.HandicapText = info.HandicapStones;
    const TMoveList& moves = room.Moves;
    const int last = qMin(moves.Count, TMoveList::kCapacity);
    for (int entry = 1; entry <= last; ++entry) {
        const int colour = moves.Color[entry];
        // Entries of any other colour are left out, so an index in r.Moves need not match the
        // entry number in the room's record.
        if (colour != kSgfBlack && colour != kSgfWhite)
            continue;
        r.Moves.append(TSgfMove{colour, moves.X[entry], moves.Y[entry], moves.Seconds[entry]});
    }
    return r;
}

QString RecordText(const RoomRecord& room)
{
    return WriteGameRecord(RecordOf(room));
}

QString UniqueRecordPath(const QString& folder, const QString& whiteName, const QString& blackName,
                         const QDateTime& when)
{
    const QDir dir(folder);
    const QString name = DefaultRecordFileName(whiteName, blackName, when);
    QString path = dir.filePath(name);
    // Cuts off the four characters of .sgf, so the default name must end in an extension of that
    // length. If game.sgf is taken, game_2.sgf is tried, then game_3.sgf.
    const QString stem = name.chopped(4);
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(stem + QLatin1Char('_') + QString::number(n) + QStringLiteral(".sgf"));
    return path;
}

bool AsksTeachingRating(const TCurRoomInfo& info, bool due)
{
    // The flag is kept only where the white player teaches (member class 5 or
    // 6); leaving asks only in class '3' rooms.
    const int teacher = info.White.MemberClass;
    return due && RoomClasses::ClassOf(info.RoomType) == QLatin1Char('3') &&
           info.OwnRole == RoomRoles::Black && (teacher == 5 || teacher == 6);
}

Estimate EstimateAllowed(const TCurRoomInfo& info, int site, int ownMemberType, bool tvEdition)
{
    const int state = info.RoomState;
    const bool during = (state >= RoomStates::Playing && state <= RoomStates::Counting) ||
                        state == RoomStates::Waiting;
    const QChar sixth = RoomClasses::SixthOf(info.RoomType);
    const bool ratedClass = OneOf(RoomClasses::ClassOf(info.RoomType), "1678abcdefghiklo") ||
                            sixth == QLatin1Char('2') || sixth == QLatin1Char('3');
    // The running game is tested before the membership, so a restricted member playing a rated
    // game is refused because of the game. Observers and the TV edition skip this test.
    if (!tvEdition && site >= 1 && site <= 90 && info.OwnRole != RoomRoles::Observer && during &&
        ratedClass)
        return Estimate::RefusedInGame;
    if (ownMemberType == 3)
        return Estimate::MembersOnly;
    return Estimate::Allowed;
}

Recognition RecognitionOf(const TCurRoomInfo& info)
{
    if (!info.RoomText1.startsWith(QLatin1Char('1')))
        return Recognition::None;
    // A text starting with 100 leads to NextGrade after a black win and to None otherwise; one
    // starting with 112 leads to ChooseGrade whatever the result.
    if (info.RoomText1.mid(1, 2) != QLatin1String("00"))
        return Recognition::ChooseGrade;
    return CharAt(info.Result, 3) == QLatin1Char('B') ? Recognition::NextGrade : Recognition::None;
}

int NextStrongerGrade(int grade)
{
    // Positions count from the strongest grade; the code table counts from the weakest.
    const int position = GradeCodeToPos(grade);
    // The same grade would sit at 46 - 1 - position, as in GradeOfRecognitionIndex; leaving out
    // the 1 moves one step up. Position 10 gives 36, where 35 would be the grade itself.
    return GradePosToCodeText(kGradePositions - position).toInt();
}

int RecognitionListIndex(int grade)
{
    // Position 9 is the first row of the list and position 12 is row 3; grades stronger than the
    // first row are clamped to it.
    return qMax(0, GradeCodeToPos(grade) - kFirstAmateurPos);
}

int GradeOfRecognitionIndex(int index)
{
    // Undoes RecognitionListIndex and turns the position round for the code table: index 3 is
    // position 12, which becomes 33.
    return GradePosToCodeText(kGradePositions - 1 - (kFirstAmateurPos + index)).toInt();
}

// A player marks the opponent's stones, so black gets the mark for dead white stones; every other
// role gets the one for black.
int OwnDeadMarkKind(int ownRole)
{
    return ownRole == RoomRoles::Black ? BoardNumbers::kMarkDeadWhite
                                       : BoardNumbers::kMarkDeadBlack;
}

// The letter names the colour of the dead stones themselves, so nothing is crossed over here as it
// is in OwnDeadMarkKind.
int DeadMarkKindOf(const QString& colour)
{
    return colour == QLatin1String("B") ? BoardNumbers::kMarkDeadBlack
                                        : BoardNumbers::kMarkDeadWhite;
}

QString DeadStonesTail(const QString& marks)
{
    // One point is three characters: a single dead stone is a mark too.
    if (marks.isEmpty())
        return QStringLiteral("|0||");
    // A point is a bar and two letters: |cd|ef has 6 characters, so the count is 2 and the tail
    // |2|cd|ef.
    return QLatin1Char('|') + QString::number(marks.size() / 3) + marks;
}

// Built like the dead stones' tail, except that no marks give an empty text instead of a count of
// 0.
QString SekiTail(const QString& marks)
{
    if (marks.isEmpty())
        return {};
    return QLatin1Char('|') + QString::number(marks.size() / 3) + marks;
}

namespace {

// Reads the column first, then the row, both from 'a' as 0: cd is column 2, row 3. The stone is
// written only once both are on the board, so a failure leaves it as it was.
bool PointOfLetters(const QString& letters, RoomStone& stone)
{
    if (letters.size() != 2)
        return false;
    const int column = letters.at(0).unicode() - 'a';
    const int row = letters.at(1).unicode() - 'a';
    if (column < 0 || column >= kBoardSize || row < 0 || row >= kBoardSize)
        return false;
    stone.row = row;
    stone.column = column;
    return true;
}

} // namespace

// Parts that aren't two letters on the board are skipped silently, so the list can be shorter than
// the count in a tail. Order and duplicates are kept, and only row and column are set.
QList<RoomStone> PointsOfMarks(const QString& marks)
{
    QList<RoomStone> points;
    for (const QString& part : marks.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        RoomStone stone;
        if (PointOfLetters(part, stone))
            points.append(stone);
    }
    return points;
}

// Joins the points without bars, |cd|ef becoming cdef. PointsOfMarks can't read that form back, as
// it needs the bars to tell points apart.
QString MarkLetters(const QString& marks)
{
    QString letters = marks;
    letters.remove(QLatin1Char('|'));
    return letters;
}

// The two kinds of grid number the colours the opposite way round: 1 is black's area normally but
// white's in an engine grid. Any other digit means no mark.
int GridMark(QChar digit, bool engineGrid)
{
    const QChar black = engineGrid ? QLatin1Char('2') : QLatin1Char('1');
    const QChar white = engineGrid ? QLatin1Char('1') : QLatin1Char('2');
    if (digit == black)
        return BoardNumbers::kMarkBlackArea;
    if (digit == white)
        return BoardNumbers::kMarkWhiteArea;
    return BoardNumbers::kMarkNone;
}

bool JumpChanceGame(const QString& roomType, int moveNo, int winner)
{
    // A draw or cancellation passes the same gate as a game white won.
    return JumpChance::GameGivesChance(roomType, moveNo, winner == 1 ? 1 : 2);
}

} // namespace CountResult
