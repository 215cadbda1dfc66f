/*
 * Runs the teaching window's fixed set of boards. An arriving message is decoded, matched to a
 * board by its room number and handed to it, and what the board signals in return is passed on to
 * the window. The teacher's actions go the other way, as frames for the selected board's room or
 * for the room a question came from. When a board reports a change, its values are copied into the
 * shared table in ClientState before the window is told. Init has to come before boards are added,
 * because hall, kind, window and own id are taken from there.
 */
#include "model/TeachingRoom.h"

#include "BoardConstants.h"
#include "Catalogue.h"
#include "Codec.h"
#include "Fields.h"
#include "MemberRequests.h"
#include "model/TeachingChat.h"
#include "net/FrameWriter.h"
#include "protocol/Protocol.h"
#include "records/RoomTable.h"
#include "session/ClientState.h"

#include <QTimer>

namespace {

constexpr int CancelText2 = 228;
constexpr int ResignText2 = 229;
constexpr int UndoText2 = 230;
constexpr int CountText2 = 231;
constexpr int PassText2 = 234;
constexpr int PauseText2 = 235;
constexpr int ResumeText2 = 236;
constexpr int NewRoomTitleText = 1454;
constexpr int OperatorType = 1;
constexpr int MasterText2 = 55;
constexpr int TeacherLessonText2 = 56;
constexpr int ProLessonText2 = 57;
constexpr int FreeLessonText2 = 273;
// The state in which selecting a board turns its marking on; Running counts it as a game still
// going on.
constexpr int CountedState = 4;
const char* const TeachingRoomType = "214111";

// Coordinates count from 0, so 0 gives a and 3 gives d. There is no range check; the caller passes
// a point on the board.
QChar Letter(int coordinate)
{
    return QLatin1Char(char('a' + coordinate));
}

} // namespace

TeachingRoom::TeachingRoom(ClientState& state, TeachingSender& frames, RoomRouter& router,
                           QObject* parent)
    : QObject(parent), m_state(state), m_frames(frames)
{
    // Boards are numbered from 1 but stored from 0. The arrays of the shared table are indexed by
    // the board number itself, without the shift.
    for (int n = 1; n <= Boards; ++n) {
        auto* board = new TeachingBoard(n, frames, router, this);
        m_boards[std::size_t(n - 1)] = board;
        // The table is brought up to date first, so whoever handles boardChanged and reads the
        // table finds the new values.
        connect(board, &TeachingBoard::changed, this, [this, n] {
            syncTable(n);
            emit boardChanged(n);
        });
        connect(board, &TeachingBoard::asked, this,
                [this, n](const TeachQuestion& q) { emit asked(n, q); });
        connect(board, &TeachingBoard::rankAsked, this,
                [this, n](const RankQuestion& q) { emit rankAsked(n, q); });
        connect(board, &TeachingBoard::stonePlayed, this,
                [this, n](bool pass) { emit stonePlayed(n, pass); });
        connect(board, &TeachingBoard::headerRead, this, [this, n] { emit headerRead(n); });
        connect(board, &TeachingBoard::refreshWanted, this, &TeachingRoom::Refresh);
        connect(board, &TeachingBoard::resumeShown, this, &TeachingRoom::resumeShown);
        connect(board, &TeachingBoard::chatLine, this, &TeachingRoom::chatLine);
        // Room number and display key are read when the line arrives, not when the connection is
        // made, since a board changes rooms during its life.
        connect(board, &TeachingBoard::chatReceived, this,
                [this, board](const RoomMessages::ChatLine& chat) {
                    if (const auto line = TeachingChat::Incoming(chat, board->Room(), m_ownId,
                                                                 m_state.MyInfo.DisplayKey))
                        emit chatReceived(line->text, line->sizeChecked);
                });
        // One board receives the word, but it holds for all: each board with a room goes to state
        // 1, and free boards are left alone.
        connect(board, &TeachingBoard::allPlaying, this, [this] {
            for (TeachingBoard* b : m_boards)
                if (b->Room() != 0)
                    b->SetState(1);
        });
        connect(board, &TeachingBoard::countRefused, this, [this, board] {
            // The board is found again by its room: by then it may have
            // ended, been freed or taken another game.
            const int room = board->Room();
            // With this as the timer's context, the call is dropped if the teaching room is
            // destroyed during the delay. A room number of 0 finds no board, so nothing is
            // resumed.
            QTimer::singleShot(RecountDelayMs, this, [this, room] {
                if (const int again = FindBoard(room))
                    Board(again).ResumeMarking();
            });
        });
    }
}

TeachingRoom::~TeachingRoom() = default;

void TeachingRoom::Init(int hall, int kind, qint32 window, const QString& ownId)
{
    m_hall = hall;
    m_kind = kind;
    m_window = window;
    m_ownId = ownId;
    m_selected = 0;
    for (TeachingBoard* board : m_boards)
        board->Clear();
    m_state.BadukRoom.Clear();
    m_state.BadukRoom.Channel = hall;
    m_state.SelectedTeachBoard = 0;
}

// Returns the board's number, or 0 for none. Free boards have room 0 themselves, so without the
// first test a search for 0 would return a free board as if it were a match.
int TeachingRoom::FindBoard(int room) const
{
    if (room == 0)
        return 0;
    for (const TeachingBoard* board : m_boards)
        if (board->Room() == room)
            return board->Number();
    return 0;
}

// A repeated announcement of the room the board already has is ignored; loading it again would
// start over a game in progress. A different room replaces the one on the board.
void TeachingRoom::AddBoard(int n, int room)
{
    if (n < 1 || n > Boards || room <= 0 || Board(n).Room() == room)
        return;
    Board(n).Load(m_hall, m_kind, room, m_window, m_ownId, m_state.MyInfo.DisplayKey);
}

TeachQuestion TeachingRoom::Select(int n)
{
    if (n < 1 || n > Boards)
        return {};
    // Marking moves to the chosen board only if that board is being counted. Selecting a board in
    // another state leaves the marking flags of all boards as they are.
    if (Board(n).State() == CountedState)
        for (TeachingBoard* board : m_boards)
            board->SetMarking(board->Number() == n);
    for (TeachingBoard* board : m_boards)
        board->SetSelected(board->Number() == n);
    m_selected = n;
    // The notice is taken before the table is synced, so the table receives the board's notice
    // fields as they stand afterwards. The caller gets the notice and has to show it.
    const TeachQuestion notice = Board(n).TakeNotice();
    syncTable(n);
    emit boardChanged(n);
    return notice;
}

void TeachingRoom::Receive(int code, const QByteArray& raw)
{
    const QString body = Codec::Decode(raw);
    // A room on no board is not the teaching window's, whatever it says.
    const int n = FindBoard(GetFieldInt(body, 2));
    if (n == 0 || GetFieldInt(body, 1) != m_hall)
        return;
    Board(n).Receive(code, body);
}

// The route is compared with the boards' room numbers; a reply whose route matches none is
// dropped.
void TeachingRoom::ReceiveHeader(int route, const QString& body)
{
    if (const int n = FindBoard(route))
        Board(n).ReceiveHeader(body);
}

void TeachingRoom::ReceiveMoveList(int route, const QString& body)
{
    if (const int n = FindBoard(route))
        Board(n).ReceiveMoveList(body);
}

// Hall and room come from the question and not from the selection, so the teacher may switch
// boards before answering. Kinds without a case, such as Notice, send nothing.
void TeachingRoom::Answer(const TeachQuestion& q, bool yes)
{
    const int answer = yes ? 1 : 0;
    switch (q.kind) {
    case TeachQuestion::Undo:
        m_frames.SendUndoAnswer(m_kind, q.hall, q.room, answer);
        break;
    case TeachQuestion::Count:
        m_frames.SendCountAnswer(m_kind, q.hall, q.room, answer);
        break;
    case TeachQuestion::Continue:
        m_frames.SendContinuePlayAnswer(m_kind, q.hall, q.room, answer);
        break;
    case TeachQuestion::Figures:
        m_frames.SendCountResultAnswer(m_kind, q.hall, q.room, answer);
        break;
    case TeachQuestion::Cancel:
        m_frames.SendCancelGameAnswer(m_kind, q.hall, q.room, answer);
        break;
    case TeachQuestion::Pause:
        // A granted pause or resume changes the resume button at once, without waiting for a
        // reply; a refusal leaves it as it is.
        m_frames.SendPauseAnswer(m_kind, q.hall, q.room, 0, answer);
        if (yes)
            emit resumeShown(true);
        break;
    case TeachQuestion::Resume:
        m_frames.SendResumeAnswer(m_kind, q.hall, q.room, answer);
        if (yes)
            emit resumeShown(false);
        break;
    default:
        break;
    }
}

void TeachingRoom::SendRankRecognition(const RankQuestion& q, int recognised)
{
    m_frames.SendRankRecognition(m_kind, q.hall, q.room, q.value, q.studentId,
                                 TeachingBoard::CurrentRankCode(q.gradeCode), recognised);
}

// Gives the number of the confirmation text for an action, or 0 when there is nothing to ask: no
// board selected, a pause outside state 1 or a resume outside state 2.
int TeachingRoom::QuestionOf(Play play) const
{
    if (m_selected == 0)
        return 0;
    const TeachingBoard& board = Board(m_selected);
    switch (play) {
    case Play::Pass:
        return PassText2;
    case Play::Undo:
        return UndoText2;
    case Play::Resign:
        return ResignText2;
    case Play::Cancel:
        return CancelText2;
    case Play::Pause:
        return board.State() == 1 ? PauseText2 : 0;
    case Play::Resume:
        return board.State() == 2 ? ResumeText2 : 0;
    // The same button starts and ends counting. The counting flag chooses the text here and the
    // frame in Send, so the two tests must stay alike.
    case Play::Count:
        return board.CountingFlag() ? ResumeText2 : CountText2;
    }
    return 0;
}

// The room is the one the confirmation was asked for, passed in by the caller, so a change of
// selection in between does not redirect the action.
void TeachingRoom::Send(Play play, int room)
{
    // The board may have gone meanwhile; the answer still names its room.
    const int n = FindBoard(room);
    const bool counting = n != 0 && Board(n).CountingFlag();
    switch (play) {
    case Play::Pass:
        // The point tt stands for a pass in SGF notation. The colour is fixed because the teacher
        // plays White.
        m_frames.SendMove(m_kind, m_hall, room, QStringLiteral("W[tt]"),
                          QStringLiteral("WL[3600]"));
        break;
    case Play::Undo:
        m_frames.SendUndoRequest(m_kind, m_hall, room);
        break;
    case Play::Resign:
        m_frames.SendResign(m_kind, m_hall, room);
        break;
    case Play::Cancel:
        m_frames.SendCancelGameRequest(m_kind, m_hall, room);
        break;
    case Play::Pause:
        m_frames.SendPauseRequest(m_kind, m_hall, room, 0);
        break;
    case Play::Resume:
        m_frames.SendResumeRequest(m_kind, m_hall, room);
        break;
    case Play::Count:
        if (counting)
            m_frames.SendContinuePlayRequest(m_kind, m_hall, room);
        else
            m_frames.SendCountRequest(m_kind, m_hall, room);
        break;
    }
}

void TeachingRoom::PlayAt(int row, int column, int colour)
{
    if (m_selected == 0 || Board(m_selected).State() != 1)
        return;
    const QString letter =
        colour == BoardNumbers::kColourBlack ? QStringLiteral("B") : QStringLiteral("W");
    // The teacher's moves carry a fixed remaining time; the stone is placed
    // when the server relays it.
    m_frames.SendMove(m_kind, m_hall, Board(m_selected).Room(),
                      letter + QLatin1Char('[') + Letter(column) + Letter(row) + QLatin1Char(']'),
                      letter + QStringLiteral("L[3600]"));
}

void TeachingRoom::ToggleNumbers()
{
    if (m_selected != 0)
        Board(m_selected).ToggleNumbers();
}

void TeachingRoom::Refresh()
{
    if (m_selected != 0)
        Board(m_selected).Refresh();
}

// Returns false, with nothing sent, only when each board already has a room. Otherwise it just
// sends the request; the new room reaches a board through AddBoard.
bool TeachingRoom::MakeRoom()
{
    const bool full = std::all_of(m_boards.begin(), m_boards.end(),
                                  [](const TeachingBoard* b) { return b->Room() != 0; });
    if (full)
        return false;
    m_frames.SendCreateRoom(m_kind, m_hall, MessageText(NewRoomTitleText),
                            QLatin1String(TeachingRoomType));
    return true;
}

bool TeachingRoom::SendChat(const QString& text, bool allRooms)
{
    // The 00 in front is the kind code that TeachingChat::Incoming tests for ordinary talk.
    const QString line = QStringLiteral("00") + BodyText::FreeText(text);
    if (!allRooms) {
        if (m_selected == 0)
            return false;
        m_frames.SendBoardChat(m_selected, m_kind, m_hall, Board(m_selected).Room(), line);
        return true;
    }
    bool sent = false;
    // The count comes from the shared table, so it is clamped to keep the index within the boards.
    const int count = qBound(0, m_state.BadukRoom.Count, Boards);
    for (int n = 1; n <= count; ++n) {
        // A board without its room yet has nobody to read the line.
        const int room = m_state.BadukRoom.RoomNo[std::size_t(n)];
        if (room == 0)
            continue;
        m_frames.SendBoardChat(n, m_kind, m_hall, room, line);
        sent = true;
    }
    // True if at least one room was sent the line, so the caller can tell whether there is
    // something to show as sent.
    return sent;
}

// States 1, 2 and 4 count as running; 3 does not. The room is not looked at, which is why
// RunningBoards tests it as well.
bool TeachingRoom::Running(int n) const
{
    if (n < 1 || n > Boards)
        return false;
    const int state = Board(n).State();
    return state == 1 || state == 2 || state == CountedState;
}

TeachingRoom::Refusal TeachingRoom::RequestRefusalOf(int ownType, int pickedType)
{
    using MemberRequests::PairReaction;
    // An operator is refused before the pair of classes is compared, whatever the asking member's
    // own type is.
    if (pickedType == OperatorType)
        return {RequestRefusal::Text2, MasterText2};
    switch (MemberRequests::ClassPairReaction(ownType, pickedType)) {
    case PairReaction::None:
        return {};
    case PairReaction::MembersOnlyGame:
        return {RequestRefusal::MembersOnly, 0};
    case PairReaction::TeacherLesson:
        return {RequestRefusal::Text2, TeacherLessonText2};
    case PairReaction::ProLesson:
        return {RequestRefusal::Text2, ProLessonText2};
    case PairReaction::FreeLesson:
        return {RequestRefusal::Text2, FreeLessonText2};
    }
    return {};
}

// The invitation names the board's existing room, so a board without one sends nothing.
void TeachingRoom::SendGameRequest(int n, const QString& pickedId)
{
    if (n >= 1 && n <= Boards && Board(n).Room() != 0)
        m_frames.SendMatchRequest(m_kind, m_hall, pickedId, Board(n).Room());
}

QList<int> TeachingRoom::RunningBoards() const
{
    QList<int> running;
    for (const TeachingBoard* board : m_boards)
        if (board->Room() != 0 && Running(board->Number()))
            running << board->Number();
    return running;
}

// The order matters: the leave frames need the room numbers, so they go out before the boards are
// cleared. The waiting status follows last, once the rooms have been left.
void TeachingRoom::LeaveAll(const QString& waitingMemo)
{
    const int count = qBound(0, m_state.BadukRoom.Count, Boards);
    for (int n = 1; n <= count; ++n)
        if (Board(n).Room() != 0)
            m_frames.SendLeaveRoom(m_kind, m_hall, Board(n).Room());
    for (TeachingBoard* board : m_boards)
        board->Clear();
    // syncTable skips a board without a room, so clearing the boards does not empty their table
    // entries; rooms and states are reset here by hand.
    for (int n = 1; n <= Boards; ++n) {
        m_state.BadukRoom.RoomNo[std::size_t(n)] = 0;
        m_state.BadukRoom.Spare[std::size_t(n)] = 0;
        m_state.BadukRoom.RoomState[std::size_t(n)] = 0;
    }
    m_selected = 0;
    m_state.SelectedTeachBoard = 0;
    m_frames.SendWaitingStatus(m_kind, m_hall, QStringLiteral("Yes-") + waitingMemo);
}

// Copies one board into its entry of the shared table. It runs on a board's changed signal and on
// selection, so a new field of the table that mirrors the board has to be added here.
void TeachingRoom::syncTable(int n)
{
    const TeachingBoard& b = Board(n);
    const auto i = std::size_t(n);
    // A board freed as the window closes keeps the table's other entries.
    if (b.Room() == 0)
        return;
    m_state.BadukRoom.RoomNo[i] = b.Room();
    m_state.BadukRoom.BlackId[i] = b.StudentId();
    m_state.BadukRoom.BlackName[i] = b.StudentName();
    m_state.BadukRoom.BlackGrade[i] = b.GradeText();
    m_state.BadukRoom.GradeCode[i] = b.GradeCode();
    m_state.BadukRoom.BlackKey[i] = b.StudentKey();
    m_state.BadukRoom.RoomState[i] = b.State();
    m_state.BadukRoom.Handicap[i] = b.Handicap();
    m_state.BadukRoom.WhiteDead[i] = b.EatenWhite();
    m_state.BadukRoom.BlackDead[i] = b.EatenBlack();
    m_state.BadukRoom.LastMoveNo[i] = b.LastMoveNo();
    m_state.BadukRoom.NoticeKind[i] = b.NoticeKind();
    m_state.BadukRoom.NoticeText[i] = b.NoticeText();
    m_state.BadukRoom.NumbersShown[i] = b.NumbersShown();
    m_state.BadukRoom.CountingFlag[i] = b.CountingFlag();
    m_state.BadukRoom.Result[i] = b.ResultText();
    m_state.BadukRoom.ResultProp[i] = b.ResultProp();
    m_state.BadukRoom.TypeCode[i] = b.TypeCode();
    m_state.BadukRoom.Title[i] = b.Title();
    m_state.SelectedTeachBoard = m_selected;
}
