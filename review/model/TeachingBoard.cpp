/*
 * Holds one teaching game against a student who plays Black: server messages go to a RoomGame, and
 * the teacher's state, mode, notices and questions are derived beside it. Load builds the game and
 * Clear ends it. A header request leads to ReceiveHeader, which asks for the moves, and
 * ReceiveMoveList then asks for the room state; other messages come through Receive by their code.
 * A question goes out as a signal when the board is selected and otherwise waits as its single
 * notice.
 */
#include "model/TeachingBoard.h"

#include "BoardConstants.h"
#include "Catalogue.h"
#include "Fields.h"
#include "model/CountResult.h"
#include "model/ObservationSlot.h"
#include "protocol/Builders.h"
#include "protocol/Protocol.h"
#include "records/ChatText.h"
#include "records/Ranks.h"
#include "system/SystemHelpers.h"

#include <QLoggingCategory>

using namespace BoardNumbers;

namespace {

Q_LOGGING_CATEGORY(lcTeach, "quib.teaching")

constexpr int WaitText = 1430;
// The seven label texts follow one another from here, 1510 to 1516; Labels adds the index.
constexpr int FirstLabelText = 1510;
constexpr int DeadStonesText = 1521;
constexpr int CancelledText = 1060;
constexpr int BlackResignWinText = 1062;
constexpr int WhiteResignWinText = 1065;
// The minutes are added to this number, so 5 minutes use text 1864.
constexpr int MinutesText = 1859;
constexpr int RankQuestionText = 1520;
constexpr int PassedText2 = 200;
constexpr int UndoRefusedText2 = 201;
constexpr int UndoAskedText2 = 202;
constexpr int PauseRefusedText2 = 203;
constexpr int PauseAskedText2 = 204;
constexpr int ResumeRefusedText2 = 205;
constexpr int ResumeAskedText2 = 206;
constexpr int CancelRefusedText2 = 207;
constexpr int CancelAskedText2 = 209;
constexpr int CountRefusedText2 = 210;
constexpr int CountAskedText2 = 212;
constexpr int DeadRefusedText2 = 213;
constexpr int SekiRefusedText2 = 215;
constexpr int CountStartedText2 = 252;
constexpr int WaitMarkingText2 = 259;
constexpr int PlayMode = 2048;
constexpr int PauseMode = kModeNoPlay;
constexpr int CountedState = 4;
constexpr int EndedState = 5;
constexpr int kPassPoint = 20; // row and column of a pass

bool Yes(const QString& body, int field)
{
    return GetFieldInt(body, field) != 0;
}

} // namespace

// The teaching board sends through the window's builders: the game's own
// clock reports and marks are not the teacher's.
class TeachingBoard::Sender : public GameSender
{
public:
    void SendMove(const QString&, const QString&) override {}
    void SendRemainingTime(const QString&) override {}
    void SendTimeLoss(int) override {}
    void SendCountMarks(const QString&) override {}
};

TeachingBoard::TeachingBoard(int number, QObject* parent)
    : QObject(parent), m_number(number), m_sender(std::make_unique<Sender>())
{
}

// Defined here, where Sender is a complete type, so that the owned pointer can delete it.
TeachingBoard::~TeachingBoard() = default;

void TeachingBoard::Load(int hall, int kind, int room, qint32 window, const QString& ownId)
{
    // Clear zeroes m_room and empties the student, so it has to run before the new values are
    // stored.
    Clear();
    m_hall = hall;
    m_kind = kind;
    m_room = room;
    m_window = window;
    // The wait text stands in the student's place until a header names him.
    m_studentId = MessageText(WaitText);
    RoomGame::Setup setup;
    setup.hall = hall;
    setup.room = room;
    setup.kind = kind;
    setup.ownId = ownId;
    m_game = std::make_unique<RoomGame>(setup, m_clockSource, *m_sender);
    // A new game, a relayed record or play after counting: read from the header on.
    connect(m_game.get(), &RoomGame::headerWanted, this, &TeachingBoard::requestHeader);
    // The board asks for the join's list itself once it has read the header.
    connect(m_game.get(), &RoomGame::moveListWanted, this, [this](bool joining) {
        if (!joining)
            SendMoveListRequest(m_room, m_kind, m_hall, m_room);
    });
    connect(&m_game->Board(), &GameBoard::captured, this, &TeachingBoard::changed);
    emit changed();
}

void TeachingBoard::Clear()
{
    if (m_game)
        m_game->Leave();
    m_game.reset();
    m_room = 0;
    m_state = 0;
    m_studentId.clear();
    m_studentName.clear();
    m_studentKey.clear();
    m_gradeText.clear();
    m_gradeCode = 0;
    m_typeCode.clear();
    m_title.clear();
    m_selected = false;
    resetPlay();
    emit changed();
}

// Drops what belongs to one game or count and keeps the student, the title, the state and the
// selection. Refresh and a new match need just this part of Clear.
void TeachingBoard::resetPlay()
{
    m_resultText.clear();
    m_resultProp.clear();
    m_notice = {};
    m_noticeText.clear();
    m_countingFlag = false;
    m_numbersShown = false;
    m_attention = false;
    m_opponentMarked = false;
    m_marking = false;
    m_gameMode = PlayMode;
}

void TeachingBoard::SetState(int state)
{
    m_state = state;
    emit changed();
}

int TeachingBoard::Handicap() const
{
    return m_game ? m_game->Info().Handicap : 0;
}

int TeachingBoard::EatenBlack() const
{
    // The black stones taken are White's prisoners.
    return m_game ? m_game->Info().White.Captures : 0;
}

int TeachingBoard::EatenWhite() const
{
    return m_game ? m_game->Info().Black.Captures : 0;
}

int TeachingBoard::LastMoveNo() const
{
    return m_game ? m_game->Info().MoveNo : 0;
}

// Whether the teacher has finished is kept by the game's counting flags; without a game he has
// not.
bool TeachingBoard::OwnMarked() const
{
    return m_game && m_game->CountFlags().MarkingFinished;
}

void TeachingBoard::SetMarking(bool on)
{
    if (m_marking == on)
        return;
    m_marking = on;
    emit changed();
}

void TeachingBoard::requestHeader()
{
    SendGameHeaderRequest(m_room, m_kind, m_hall, m_room);
}

void TeachingBoard::Refresh()
{
    // Only a selected board in play, state 1, is read again; a counted or ended board keeps its
    // marks and result.
    if (!m_game || !m_selected || m_state != 1)
        return;
    resetPlay();
    // The stones go at once. The header's arrival leads to a move list request, and that reply
    // fills the board again.
    m_game->Board().Clear();
    requestHeader();
    emit changed();
}

void TeachingBoard::ask(int kind, const QString& text, bool yesNoNotice)
{
    const TeachQuestion q{kind, text, m_hall, m_room, yesNoNotice};
    if (m_selected) {
        // A question put to the teacher directly leaves the last notice text standing; only a
        // plain notice replaces it.
        if (kind == TeachQuestion::Notice)
            m_noticeText = text;
        emit asked(q);
        return;
    }
    // One notice per board: a newer event replaces the one waiting.
    m_notice = q;
    m_noticeText = text;
    m_attention = true;
}

// Hands over the waiting notice and empties its place. The attention mark goes only along with a
// notice, since it may also stand for a student's move that still waits.
TeachQuestion TeachingBoard::TakeNotice()
{
    const TeachQuestion q = m_notice;
    if (q.kind != TeachQuestion::None)
        m_attention = false;
    m_notice = {};
    return q;
}

void TeachingBoard::ToggleNumbers()
{
    // The bit is cleared, never subtracted: a pause may have reset the mode.
    if (m_numbersShown)
        m_gameMode &= ~kModeMoveNumbers;
    else
        m_gameMode |= kModeMoveNumbers;
    m_numbersShown = !m_numbersShown;
    emit changed();
}

// Reads the student from the header's PB property, whose parts are split by ':'. From
// "PB[kim:x:18:Min:K1]" come the id kim, the grade 18, the name Min and the key K1. With four
// parts the fourth is the key and the name stays empty; with fewer only the id is known.
void TeachingBoard::readStudent(const QString& header)
{
    m_studentId.clear();
    m_studentName.clear();
    m_studentKey.clear();
    m_gradeText.clear();
    const qsizetype at = header.indexOf(QLatin1String("PB["));
    if (at < 0)
        return;
    const qsizetype end = header.indexOf(QLatin1Char(']'), at + 3);
    // Without a closing bracket the length is -1, which takes the rest of the header.
    const QString player = header.mid(at + 3, end < 0 ? -1 : end - at - 3);
    QStringList parts = player.split(QLatin1Char(':'));
    m_studentId = parts.value(0);
    // Id and the second part go; a grade follows only where a ':' is left.
    if (parts.size() < 4)
        return;
    const int grade = parts.at(2).toInt();
    m_studentName = parts.at(3);
    // A key that holds ':' itself was split above and is joined again.
    m_studentKey = parts.mid(4).join(QLatin1Char(':'));
    if (parts.size() == 4) {
        m_studentKey = m_studentName;
        m_studentName.clear();
    }
    m_gradeText = grade > 0 ? GetGradeText(grade) : QString();
}

void TeachingBoard::ReceiveHeader(const QString& body)
{
    if (!m_game)
        return;
    // The game takes the header first, so that it and the student's fields are both up to date
    // when headerRead goes out.
    m_game->Receive(Protocol::Room::GameHeader, body);
    readStudent(GetField(body, 1));
    emit headerRead();
    emit changed();
    SendMoveListRequest(m_room, m_kind, m_hall, m_room);
}

void TeachingBoard::ReceiveMoveList(const QString& body)
{
    if (!m_game)
        return;
    // The last step of the chain header, moves, room state. Its reply brings the student's grade
    // code and the type code that rank recognition needs.
    SendRoomStateRequest(m_window, m_kind, m_hall, m_room);
    m_game->Receive(Protocol::Room::MoveList, body);
    // A board found in the middle of a count enters counting mode once. With the flag already set
    // the mode is left alone, so a later list does not undo the mode set by the figures.
    if (m_state == CountedState) {
        if (!m_countingFlag)
            m_gameMode = kModeCounting;
        m_countingFlag = true;
    }
    emit changed();
}

void TeachingBoard::receiveRoomState(const QString& body)
{
    const QString field = GetField(body, 4);
    const QChar layout = field.isEmpty() ? QChar() : field.at(0);
    const RoomMessages::RoomInfo info = RoomMessages::ReadRoomInfo(body);
    // The first character of field 4 tells the layout. A and B bring Black's grade, W clears the
    // grade, N leaves it as it is, and with anything else the type code is kept too.
    if (layout == QLatin1Char('A') || layout == QLatin1Char('B')) {
        m_gradeCode = info.black ? info.black->Grade : 0;
        m_gradeText = GetGradeText(m_gradeCode);
    } else if (layout == QLatin1Char('W')) {
        m_gradeCode = 0;
        m_gradeText.clear();
    } else if (layout != QLatin1Char('N')) {
        return;
    }
    m_typeCode = info.text1;
}

void TeachingBoard::receiveMove(const QString& body)
{
    const RoomMessages::Move move = RoomMessages::ReadMove(body);
    if (GetField(body, 4) == QLatin1String("B[tt]"))
        ask(TeachQuestion::Notice, MessageText2(PassedText2));
    // Whether the game took the move is judged by its record growing. If the count stays the same,
    // the attention mark is left alone and stonePlayed is not emitted.
    const int before = m_game->Record().Moves.Count;
    m_game->Receive(Protocol::Room::Move, body);
    if (m_game->Record().Moves.Count == before)
        return;
    // The student's move waits for the teacher; his own answers it.
    m_attention = move.stone.colour == kColourBlack;
    // A pass has row 20, and the signal then carries true.
    emit stonePlayed(move.stone.row == kPassPoint);
}

// Ends the game with a result property such as RE[W+R] and tells its text as a notice. The state
// changes after the notice, so a slot called directly by asked still finds the former state.
void TeachingBoard::endWith(const QString& property, const QString& text)
{
    m_resultProp = property;
    m_resultText = text;
    ask(TeachQuestion::Notice, text);
    m_noticeText = text;
    m_state = EndedState;
}

void TeachingBoard::receiveFigures(const QString& body)
{
    // The body is read here for the question's numbers, while the game gets it in any case. If it
    // cannot be read, mode, result and question stay as they were.
    const auto in = RoomMessages::Read(Protocol::Room::CountFigures, body);
    m_game->Receive(Protocol::Room::CountFigures, body);
    if (!in)
        return;
    const auto& f = std::get<RoomMessages::CountFigures>(in->message);
    m_gameMode = kModeCountingMarks;
    m_resultProp = f.result;
    // The teaching table knows no komi given: the question goes by the komi alone.
    const CountResult::Question q =
        CountResult::FiguresQuestion(f.result, f.blackFigure, f.whiteFigure, f.komi, "0");
    // Text number 0 means that there are no words for these figures; the question still goes out,
    // with an empty text.
    const QString text = q.text != 0 ? CountResult::QuestionText(q) : QString();
    if (m_selected) {
        emit asked({TeachQuestion::Figures, text, m_hall, m_room});
        return;
    }
    // The figures wait without the teal mark.
    m_notice = {TeachQuestion::Figures, text, m_hall, m_room};
    m_noticeText = text;
}

void TeachingBoard::receiveFiguresAnswer(const QString& body)
{
    m_game->Receive(Protocol::Room::CountResultAnswer, body);
    // Either answer closes this round, so after a refusal the student has to finish his marking
    // anew.
    m_opponentMarked = false;
    if (!Yes(body, 3)) {
        // Marking starts again once the teacher has seen the refusal; the
        // board may have ended or been freed meanwhile.
        m_marking = false;
        emit countRefused();
        return;
    }
    // Once agreed, the property of field 4 replaces the one the figures brought, and the shown
    // text is made from it.
    const QString property = GetField(body, 4);
    m_resultProp = property;
    m_resultText = ObservationResults::TextOf(property);
    m_noticeText = m_resultText;
    m_state = EndedState;
    m_gameMode = PlayMode;
    m_marking = false;
    m_attention = false;
}

void TeachingBoard::ResumeMarking()
{
    // The teacher may come back late: if the game has ended or gone on meanwhile, its marks and
    // mode are not touched.
    if (!m_game || m_state != CountedState)
        return;
    m_gameMode = kModeCounting;
    m_marking = true;
    m_game->Counting().ClearMarks();
    emit changed();
}

// Asks about the student's rank only when the type code begins with '1'. The two characters after
// it pick the form: "100" asks about the next rank and needs a win by Black, while "112" sets
// choose and is asked whatever the result.
void TeachingBoard::receiveRankRecognition(const QString& body)
{
    if (!m_typeCode.startsWith(QLatin1Char('1')))
        return;
    RankQuestion q{m_hall, m_room, GetField(body, 3), m_studentId, m_gradeCode, false, {}};
    q.choose = m_typeCode.mid(1, 2) != QLatin1String("00");
    if (!q.choose) {
        // The character at index 3 is the winner, B in RE[B+R].
        if (m_resultProp.mid(3, 1) != QLatin1String("B"))
            return;
        // The next rank up needs the rank the student has.
        if (CurrentRankCode(m_gradeCode) == 0) {
            qCWarning(lcTeach) << "rank recognition of room" << m_room
                               << "not answered: the student's grade is unknown";
            return;
        }
    }
    // The parameters are set before MessageText is called, because it fills the text from them.
    MsgParam1 = QString::number(m_room);
    MsgParam2 = m_resultText;
    MsgParam3 = m_studentId;
    q.text = MessageText(RankQuestionText);
    emit rankAsked(q);
}

// Turns the position round before the lookup: position 0 looks up kGradeCount - 1, and the last
// position looks up 0. Grade 0 and positions past the table give 0, which the rank question takes
// as unknown.
int TeachingBoard::CurrentRankCode(int gradeCode)
{
    const int pos = GradeCodeToPos(gradeCode);
    if (gradeCode == 0 || pos >= kGradeCount)
        return 0;
    return GradePosToCodeText(kGradeCount - 1 - pos).toInt();
}

void TeachingBoard::SendMarks()
{
    if (!m_game || m_state != CountedState || OwnMarked())
        return;
    // The marks may need several messages, one for each tail.
    for (const QString& tail : m_game->Counting().OwnMarksTails())
        SendCountMarks(m_kind, m_hall, m_room, tail);
}

// Needs a loaded game. It returns false when the teacher had finished before, so the dead stones
// are not sent twice.
bool TeachingBoard::FinishMarking()
{
    const GameCounting::Finish finish = m_game->Counting().FinishMarking();
    if (finish.already)
        return false;
    if (!m_opponentMarked)
        emit chatLine(MessageText2(WaitMarkingText2));
    // Seki points go out only if the student has finished first, and ahead of the dead stones; the
    // dead stones are sent in either case.
    if (m_opponentMarked && !finish.sekiTail.isEmpty())
        SendSekiPoints(m_kind, m_hall, m_room, finish.sekiTail);
    SendDeadStones(m_kind, m_hall, m_room, finish.deadTail);
    m_attention = false;
    emit changed();
    return true;
}

// The codes read crosswise here: UndoRequest, PauseRequest and their like bring the yes or no to a
// request, while UndoAnswer, PauseAnswer and their like put a question to the teacher. Cases that
// break end in changed; the room state and the rank offer return without it.
void TeachingBoard::Receive(int code, const QString& body)
{
    using namespace Protocol::Room;
    if (!m_game)
        return;
    switch (code) {
    case EnterRoom: {
        const MemberEntry entry = RoomMessages::ReadEntry(body);
        m_game->Receive(code, body);
        m_title = entry.title;
        m_state = entry.state;
        break;
    }
    case LeaveRoom:
        m_game->Receive(code, body);
        // Only the student's leaving ends the board; when somebody else leaves, the state stays.
        if (GetField(body, 3) == m_studentId)
            m_state = EndedState;
        break;
    case RoomState:
        m_game->Receive(code, body);
        receiveRoomState(body);
        return;
    case RoomMatchConditionsAnswer:
        m_state = 1;
        resetPlay();
        // The game asks for its header as it takes the new game.
        m_game->Receive(code, body);
        break;
    case Move:
        receiveMove(body);
        break;
    case UndoRequest:
        m_game->Receive(code, body);
        if (Yes(body, 3))
            emit refreshWanted();
        else
            ask(TeachQuestion::Notice, MessageText2(UndoRefusedText2), true);
        break;
    case UndoAnswer:
        ask(TeachQuestion::Undo, MessageText2(UndoAskedText2));
        emit refreshWanted();
        break;
    case PauseRequest:
        m_game->Receive(code, body);
        // The pause reply has its yes or no in field 4, where the other replies here have it in
        // field 3.
        if (Yes(body, 4)) {
            m_state = 2;
            m_gameMode = PauseMode;
            emit resumeShown(true);
        } else {
            ask(TeachQuestion::Notice, MessageText2(PauseRefusedText2));
        }
        break;
    case PauseAnswer: {
        const int seconds = GetFieldInt(body, 3);
        const int minutes = seconds / 60;
        // Only whole minutes from 1 to 10 have a text: 300 seconds give 5 minutes, while 90 or 660
        // seconds leave the parameter empty.
        MsgParam1 = seconds % 60 == 0 && minutes >= 1 && minutes <= 10
                        ? MessageText(MinutesText + minutes)
                        : QString();
        ask(TeachQuestion::Pause, MessageText2(PauseAskedText2));
        break;
    }
    case ResumeRequest:
        m_game->Receive(code, body);
        if (Yes(body, 3)) {
            // The flags of a count and the student's finished marking must not carry over into
            // resumed play.
            m_game->Counting().ClearFlags();
            m_opponentMarked = false;
            m_state = 1;
            m_gameMode = PlayMode;
            emit resumeShown(false);
        } else {
            ask(TeachQuestion::Notice, MessageText2(ResumeRefusedText2));
        }
        break;
    case ResumeAnswer:
        ask(TeachQuestion::Resume, MessageText2(ResumeAskedText2));
        break;
    case CancelGameRequest:
        m_game->Receive(code, body);
        if (Yes(body, 3))
            endWith(QStringLiteral("RE[C]"), MessageText(CancelledText));
        else
            ask(TeachQuestion::Notice, MessageText2(CancelRefusedText2));
        break;
    case CancelGameAnswer:
        ask(TeachQuestion::Cancel, MessageText2(CancelAskedText2));
        break;
    case Resign: {
        m_game->Receive(code, body);
        // Side 1 is Black resigning, so White wins; side 2 is the reverse. With another value the
        // known result property stays and the text is empty.
        const int side = GetFieldInt(body, 3);
        if (side == 1)
            endWith(QStringLiteral("RE[W+R]"), MessageText(WhiteResignWinText));
        else if (side == 2)
            endWith(QStringLiteral("RE[B+R]"), MessageText(BlackResignWinText));
        else
            endWith(m_resultProp, QString());
        break;
    }
    case CountRequest:
        m_game->Receive(code, body);
        if (Yes(body, 3)) {
            ask(TeachQuestion::Notice, MessageText2(CountStartedText2));
            m_gameMode = kModeCounting;
            m_countingFlag = true;
            m_state = CountedState;
            // A board that is not selected counts too, but its marking stays off until SetMarking
            // or ResumeMarking turns it on.
            m_marking = m_selected;
        } else {
            ask(TeachQuestion::Notice, MessageText2(CountRefusedText2));
        }
        break;
    case CountAnswer:
        ask(TeachQuestion::Count, MessageText2(CountAskedText2));
        break;
    case CountMarks: {
        m_game->Receive(code, body);
        const int kind = GetFieldInt(body, 4);
        // Marks of kind 1 or 2 belong to a count, so the state follows them even if the start of
        // the count did not set it.
        if (kind == 1 || kind == 2)
            m_state = CountedState;
        break;
    }
    case DeadStones:
        m_game->Receive(code, body);
        // Either reply shows that the student has finished, which FinishMarking needs to know
        // before it sends seki points.
        m_opponentMarked = true;
        if (Yes(body, 3)) {
            m_attention = true;
        } else {
            ask(TeachQuestion::Notice, MessageText2(DeadRefusedText2));
            m_game->Board().ClearMarks(kMarkDead);
        }
        break;
    case DeadStonesAnswer:
        m_game->Receive(code, body);
        // The student's dead stones are agreed at once; the teacher is not asked.
        SendDeadStonesAnswer(m_kind, m_hall, m_room, 1);
        break;
    case SekiPoints:
        m_game->Receive(code, body);
        if (!Yes(body, 3))
            ask(TeachQuestion::Notice, MessageText2(SekiRefusedText2));
        break;
    case SekiAnswer: {
        m_game->Receive(code, body);
        // Field 3 is the number of points, which start at field 4; a negative number is read as 0.
        for (const RoomStone& p : RoomMessages::ReadPoints(body, 4, qMax(0, GetFieldInt(body, 3))))
            m_game->Board().MarkSeki(p.row, p.column);
        SendSekiAnswer(m_kind, m_hall, m_room, 1);
        break;
    }
    case CountFigures:
        receiveFigures(body);
        break;
    case CountResultAnswer:
        receiveFiguresAnswer(body);
        break;
    case ContinuePlayAnswer:
        // Going on after a count is asked in the same words as resuming after a pause.
        ask(TeachQuestion::Continue, MessageText2(ResumeAskedText2));
        break;
    case ContinuePlayRequest:
        if (Yes(body, 3)) {
            // Counting is left before the game asks for its header: with the counted state still
            // set, the move list that follows would switch counting mode on again.
            m_opponentMarked = false;
            m_gameMode = PlayMode;
            m_countingFlag = false;
            m_marking = false;
            m_state = 1;
            // The game clears its board and asks for the header again.
            m_game->Receive(code, body);
        } else {
            ask(TeachQuestion::Notice, MessageText2(ResumeRefusedText2));
        }
        break;
    case RankRecognitionOffer:
        receiveRankRecognition(body);
        return;
    default:
        m_game->Receive(code, body);
        break;
    }
    emit changed();
}

TeachLabels TeachingBoard::Labels() const
{
    const QString room = QString::number(m_room);
    const QString state = GetRoomStateText(m_state);
    const QString black = GetDisplayName(m_studentId, m_studentName, m_studentKey) +
                          QLatin1Char('(') + m_gradeText + QLatin1Char(')');
    const QString komi = QStringLiteral("0.0");
    // State 3 shows dashes; otherwise the handicap is shown with a fixed komi of 0.0.
    const QString conditions =
        m_state == 3 ? QStringLiteral("---") : GetHandicapText(Handicap(), komi);
    // Set just before the lookup, since the text with the taken stones is filled from these shared
    // parameters.
    MsgParam1 = QString::number(EatenBlack());
    MsgParam2 = QString::number(EatenWhite());
    const QString dead = MessageText(DeadStonesText);
    TeachLabels out;
    out.titleBar = QStringList{room, state, black, m_resultText}.join(QLatin1Char(' '));
    // The order has to match the texts from 1510 on: the student at index 2 goes behind text 1512.
    const QString values[] = {room, state, black, conditions, dead, m_resultText, m_title};
    for (int i = 0; i < 7; ++i)
        out.labels << MessageText(FirstLabelText + i) + values[i];
    return out;
}
