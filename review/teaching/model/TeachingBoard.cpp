/*
 * Runs one teaching board: it owns the room's game, keeps the teacher's view of it and answers the
 * student's requests. Load builds the game and installs take as its window taker, so messages from
 * the router or Receive arrive there and are shared out between the game and the board's own
 * handlers. Those handlers work on common state: room state, game mode, marking flags, result and
 * one waiting notice. Entry runs as a chain, in which the header's arrival requests the move list
 * and the list's arrival requests the room state. Views follow through the signals and read Labels
 * and the getters.
 */
#include "model/TeachingBoard.h"

#include "BoardConstants.h"
#include "Catalogue.h"
#include "Fields.h"
#include "model/CountResult.h"
#include "model/ObservationSlot.h"
#include "model/RoomRouter.h"
#include "protocol/Protocol.h"
#include "records/ChatText.h"
#include "records/Ranks.h"
#include "session/ClientState.h"
#include "system/SystemHelpers.h"

#include <QLoggingCategory>

using namespace BoardNumbers;

namespace {

Q_LOGGING_CATEGORY(lcTeach, "quib.teaching")

constexpr int WaitText = 1430;
constexpr int FirstLabelText = 1510;
constexpr int DeadStonesText = 1521;
constexpr int CancelledText = 1060;
constexpr int BlackResignWinText = 1062;
constexpr int WhiteResignWinText = 1065;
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

} // namespace

// The teaching board sends through the room's teaching sender: the game's own
// clock reports and marks are not the teacher's.
class TeachingBoard::Sender : public GameSender
{
public:
    // Whatever the game hands to these is dropped. The marks the teacher does send leave through
    // m_frames, in SendMarks and FinishMarking.
    void SendMove(const QString&, const QString&) override {}
    void SendRemainingTime(const QString&) override {}
    void SendTimeLoss(int) override {}
    void SendCountMarks(const QString&) override {}
};

TeachingBoard::TeachingBoard(int number, TeachingSender& frames, RoomRouter& router,
                             QObject* parent)
    : QObject(parent), m_number(number), m_frames(frames), m_router(router),
      m_sender(std::make_unique<Sender>())
{
}

// Defaulted here and not in the class, because the unique_ptr to Sender needs the complete type to
// delete it.
TeachingBoard::~TeachingBoard() = default;

void TeachingBoard::Load(int hall, int kind, int room, qint32 window, const QString& ownId,
                         const QString& ownKey)
{
    // The previous game must be unhooked first: its signals and its taker both lead back to this
    // board.
    Clear();
    m_hall = hall;
    m_kind = kind;
    m_room = room;
    m_window = window;
    // Stands in for the student's id, so that Labels has something to show until readStudent
    // replaces it from the header.
    m_studentId = MessageText(WaitText);
    RoomGame::Setup setup;
    setup.hall = hall;
    setup.room = room;
    setup.kind = kind;
    setup.ownId = ownId;
    setup.ownKey = m_ownKey = ownKey;
    m_game = std::make_unique<RoomGame>(setup, m_clockSource, *m_sender);
    // The teaching requests carry the room as their routing value, and their
    // replies come back to the game by it.
    m_game->SetRoute(room);
    // The taker answers true for every message, so the game's own part happens where take or its
    // helpers call m_game->Receive.
    m_game->SetWindowTaker([this](const RoomMessages::Received& in) {
        take(in);
        return true;
    });
    // Comes after the taker is set, so that no routed message can reach the game without passing
    // through take.
    m_router.Add(*m_game);
    // A new game, a relayed record or play after counting: read from the header on.
    connect(m_game.get(), &RoomGame::headerWanted, this, &TeachingBoard::requestHeader);
    // The board asks for the join's list itself once it has read the header.
    connect(m_game.get(), &RoomGame::moveListWanted, this, [this](bool joining) {
        if (!joining)
            m_frames.SendMoveListRequest(m_kind, m_hall, m_room);
    });
    connect(&m_game->Board(), &GameBoard::captured, this, &TeachingBoard::changed);
    emit changed();
}

void TeachingBoard::Clear()
{
    if (m_game) {
        // A question box of this game's may still be open over it.
        m_game->Leave();
        // The taker captures this board, and the game lives on until its deferred deletion;
        // without this line it could still call back into the board.
        m_game->SetWindowTaker({});
        m_game->disconnect(this);
        // m_game is null at once, while the object itself is deleted from the event loop. A call
        // still running inside the game can therefore return before it goes.
        m_game.release()->deleteLater();
    }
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

// Resets what belongs to a single game. Student, room and state are left alone, so Refresh and a
// new game can use it without losing who is playing.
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

// This and the getters below give 0 or false without a game, so a cleared board can still be
// drawn.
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

bool TeachingBoard::OwnMarked() const
{
    return m_game && m_game->CountFlags().MarkingFinished;
}

void TeachingBoard::SetMarking(bool on)
{
    // An unchanged value emits nothing, so a view that sets it again from changed does not loop.
    if (m_marking == on)
        return;
    m_marking = on;
    emit changed();
}

void TeachingBoard::requestHeader()
{
    m_frames.SendGameHeaderRequest(m_kind, m_hall, m_room);
}

void TeachingBoard::Refresh()
{
    // Only a selected board in play, state 1, reloads. In the counting state the reset would throw
    // away the marking flags.
    if (!m_game || !m_selected || m_state != 1)
        return;
    resetPlay();
    // The board stays empty until the replies arrive: the header first, then the move list that
    // receiveHeader asks for.
    m_game->Board().Clear();
    requestHeader();
    emit changed();
}

// Puts a question or notice to the teacher. A selected board emits it at once and stores nothing
// but a notice's text; an unselected one keeps it in m_notice and raises the attention mark until
// TakeNotice fetches it. Hall and room travel in the question, so it still names its game if the
// board moves on.
void TeachingBoard::ask(int kind, const QString& text, bool yesNoNotice)
{
    const TeachQuestion q{kind, text, m_hall, m_room, yesNoNotice};
    if (m_selected) {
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

TeachQuestion TeachingBoard::TakeNotice()
{
    const TeachQuestion q = m_notice;
    // Attention may also stand for a student's move, so it is lowered only when a notice was
    // really waiting. m_noticeText stays for display.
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

// Reads the student from the PB property, as the student plays Black. "a:x:7:n:k" gives id a,
// grade 7, name n and key k; "a:x:7:k" has no name, so its fourth part is the key. Fewer than four
// parts give the id alone.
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
    // Without a closing ']' the length is -1, which takes the rest of the header.
    const QString player = header.mid(at + 3, end < 0 ? -1 : end - at - 3);
    QStringList parts = player.split(QLatin1Char(':'));
    m_studentId = parts.value(0);
    // Id and the second part go; a grade follows only where a ':' is left.
    if (parts.size() < 4)
        return;
    const int grade = parts.at(2).toInt();
    m_studentName = parts.at(3);
    // A key may itself contain ':', so everything from the fifth part on is joined again.
    m_studentKey = parts.mid(4).join(QLatin1Char(':'));
    if (parts.size() == 4) {
        m_studentKey = m_studentName;
        m_studentName.clear();
    }
    // toInt gives 0 for a malformed grade, which leaves the text empty.
    m_gradeText = grade > 0 ? GetGradeText(grade) : QString();
}

void TeachingBoard::ReceiveHeader(const QString& body)
{
    // Goes the same way as a routed reply: Receive parses the body and delivers it to the game,
    // whose taker is take.
    Receive(Protocol::Room::GameHeader, body);
}

void TeachingBoard::ReceiveMoveList(const QString& body)
{
    Receive(Protocol::Room::MoveList, body);
}

void TeachingBoard::receiveHeader(const RoomMessages::Received& in,
                                  const RoomMessages::Header& header)
{
    // The game takes the header before the board reads it and before the list is requested, so the
    // moves land on a game that is already set up.
    m_game->Receive(in);
    readStudent(header.text);
    emit headerRead();
    emit changed();
    m_frames.SendMoveListRequest(m_kind, m_hall, m_room);
}

void TeachingBoard::receiveMoveList(const RoomMessages::Received& in)
{
    // The reply to this request comes back as a RoomInfo and gives receiveRoomState the grade and
    // type code.
    m_frames.SendRoomStateRequest(m_window, m_kind, m_hall, m_room);
    m_game->Receive(in);
    // Entering a room that is already counting never shows the board a CountStart, so the mode is
    // set here. The flag keeps a repeated list from undoing a later mode, such as the one
    // receiveFigures sets.
    if (m_state == CountedState) {
        if (!m_countingFlag)
            m_gameMode = kModeCounting;
        m_countingFlag = true;
    }
    emit changed();
}

void TeachingBoard::receiveRoomState(const RoomMessages::RoomInfo& info)
{
    if (!info.knownLayout)
        return;
    // Black's grade here replaces the one from the header. With only White seated the grade is
    // cleared, and with neither it stays as it was.
    if (info.black) {
        m_gradeCode = info.black->Grade;
        m_gradeText = GetGradeText(m_gradeCode);
    } else if (info.white) {
        m_gradeCode = 0;
        m_gradeText.clear();
    }
    // receiveRankRecognition depends on this code; until a room state has come it is empty and
    // rank messages are ignored.
    m_typeCode = info.text1;
}

void TeachingBoard::receiveMove(const RoomMessages::Received& in, const RoomMessages::Move& move)
{
    if (move.valid && move.stone.colour == kColourBlack && move.stone.row == kPassPoint &&
        move.stone.column == kPassPoint)
        ask(TeachQuestion::Notice, MessageText2(PassedText2));
    // Whether the game accepted the move shows only in its list: if Count has not changed, no
    // stone is announced and attention stays as it is.
    const int before = m_game->Record().Moves.Count;
    m_game->Receive(in);
    if (m_game->Record().Moves.Count == before)
        return;
    // The student's move waits for the teacher; his own answers it.
    m_attention = move.stone.colour == kColourBlack;
    emit stonePlayed(move.stone.row == kPassPoint);
}

void TeachingBoard::endWith(const QString& property, const QString& text)
{
    // property keeps the SGF form, which receiveRankRecognition inspects later, while text is the
    // wording the labels show.
    m_resultProp = property;
    m_resultText = text;
    ask(TeachQuestion::Notice, text);
    m_noticeText = text;
    // Set after ask, so a slot connected directly to asked still sees the previous state.
    m_state = EndedState;
}

void TeachingBoard::receiveFigures(const RoomMessages::Received& in,
                                   const RoomMessages::CountFigures& f)
{
    m_game->Receive(in);
    m_gameMode = kModeCountingMarks;
    // Provisional until the figures are answered; a yes replaces it with the result the answer
    // carries.
    m_resultProp = f.result;
    // The teaching table knows no komi given: the question goes by the komi alone.
    const CountResult::Question q =
        CountResult::FiguresQuestion(f.result, f.blackFigure, f.whiteFigure, f.komi, "0");
    // A question number of 0 means there is no wording, but the figures are still put to the
    // teacher, with empty text.
    const QString text = q.text != 0 ? CountResult::QuestionText(q) : QString();
    if (m_selected) {
        emit asked({TeachQuestion::Figures, text, m_hall, m_room});
        return;
    }
    // The figures wait without the teal mark.
    m_notice = {TeachQuestion::Figures, text, m_hall, m_room};
    m_noticeText = text;
}

void TeachingBoard::receiveFiguresAnswer(const RoomMessages::Received& in,
                                         const RoomMessages::CountFiguresResult& answer)
{
    m_game->Receive(in);
    m_opponentMarked = false;
    // A refusal leaves state and mode as they are and only stops the marking; ResumeMarking starts
    // it again. An acceptance ends the game here, without a notice.
    if (!answer.yes) {
        // Marking starts again once the teacher has seen the refusal; the
        // board may have ended or been freed meanwhile.
        m_marking = false;
        emit countRefused();
        return;
    }
    m_resultProp = answer.result;
    m_resultText = ObservationResults::TextOf(answer.result);
    m_noticeText = m_resultText;
    m_state = EndedState;
    m_gameMode = PlayMode;
    m_marking = false;
    m_attention = false;
}

void TeachingBoard::ResumeMarking()
{
    // Guards against a late call: by the time the teacher has closed the refusal, the board may
    // hold no game or have left counting.
    if (!m_game || m_state != CountedState)
        return;
    m_gameMode = kModeCounting;
    m_marking = true;
    m_game->Counting().ClearMarks();
    emit changed();
}

void TeachingBoard::receiveRankRecognition(const QString& value)
{
    // The first character of the type code must be '1'. The next two decide how the rank is
    // settled: "100" asks a plain question, while "105" sets choose.
    if (!m_typeCode.startsWith(QLatin1Char('1')))
        return;
    RankQuestion q{m_hall, m_room, value, m_studentId, m_gradeCode, false, {}};
    q.choose = m_typeCode.mid(1, 2) != QLatin1String("00");
    if (!q.choose) {
        // Character 3 of "RE[B+R]" is the winner. Without a choice the question is asked only when
        // Black, the student, has won.
        if (m_resultProp.mid(3, 1) != QLatin1String("B"))
            return;
        // The next rank up needs the rank the student has.
        if (CurrentRankCode(m_gradeCode) == 0) {
            qCWarning(lcTeach) << "rank recognition of room" << m_room
                               << "not answered: the student's grade is unknown";
            return;
        }
    }
    q.text = MessageText(RankQuestionText, {QString::number(m_room), m_resultText, m_studentId});
    emit rankAsked(q);
}

// Converts a grade code to a rank code by mirroring its place: position 0 maps to kGradeCount - 1,
// and the last position to 0. Returns 0 for an unknown grade, which receiveRankRecognition treats
// as no answer possible.
int TeachingBoard::CurrentRankCode(int gradeCode)
{
    const int pos = GradeCodeToPos(gradeCode);
    if (gradeCode == 0 || pos >= kGradeCount)
        return 0;
    return GradePosToCodeText(kGradeCount - 1 - pos).toInt();
}

void TeachingBoard::SendMarks()
{
    // Once the teacher has finished marking, his marks are settled and no more are sent.
    if (!m_game || m_state != CountedState || OwnMarked())
        return;
    for (const QString& tail : m_game->Counting().OwnMarksTails())
        m_frames.SendCountMarks(m_kind, m_hall, m_room, tail);
}

// Closes the teacher's marking and sends its outcome; false when it was closed before, so a second
// click sends nothing twice. Call it only with a game loaded.
bool TeachingBoard::FinishMarking()
{
    const GameCounting::Finish finish = m_game->Counting().FinishMarking();
    if (finish.already)
        return false;
    if (!m_opponentMarked)
        emit chatLine(MessageText2(WaitMarkingText2));
    // Seki points go out only once the opponent has marked, and ahead of the dead stones. If he
    // has not, the chat line above tells the teacher to wait.
    if (m_opponentMarked && !finish.sekiTail.isEmpty())
        m_frames.SendSekiPoints(m_kind, m_hall, m_room, finish.sekiTail);
    m_frames.SendDeadStones(m_kind, m_hall, m_room, finish.deadTail);
    m_attention = false;
    emit changed();
    return true;
}

void TeachingBoard::Receive(int code, const QString& body)
{
    if (!m_game)
        return;
    // A body that cannot be read as a message of this code is dropped without a sign.
    if (const std::optional<RoomMessages::Received> in = RoomMessages::Read(code, body))
        m_game->Deliver(*in);
}

// Every message of the board's room, from the router or the teaching window:
// the board applies the game's part itself, before or after its own.
void TeachingBoard::take(const RoomMessages::Received& in)
{
    using namespace RoomMessages;
    // The kinds tested first return on their own and so skip the changed at the end. The rest is
    // offered to takeQuestion, takeCounting and takePlay in turn; the first to return true ends
    // the search.
    const Message& m = in.message;
    if (const auto* line = std::get_if<ChatLine>(&m)) {
        emit chatReceived(*line);
        return;
    }
    if (std::holds_alternative<GameStart>(m)) {
        emit allPlaying();
        return;
    }
    if (const auto* header = std::get_if<Header>(&m)) {
        receiveHeader(in, *header);
        return;
    }
    if (std::holds_alternative<MoveList>(m)) {
        receiveMoveList(in);
        return;
    }
    if (const auto* info = std::get_if<RoomInfo>(&m)) {
        m_game->Receive(in);
        receiveRoomState(*info);
        return;
    }
    if (const auto* rank = std::get_if<RankRecognition>(&m)) {
        receiveRankRecognition(rank->value);
        return;
    }
    // What none of the board's parts takes is the game's alone.
    if (!takeQuestion(m) && !takeCounting(in) && !takePlay(in))
        m_game->Receive(in);
    emit changed();
}

// The questions of the student to the teacher; the game has no part in them.
bool TeachingBoard::takeQuestion(const RoomMessages::Message& m)
{
    using namespace RoomMessages;
    if (std::holds_alternative<UndoQuestion>(m)) {
        ask(TeachQuestion::Undo, MessageText2(UndoAskedText2));
        emit refreshWanted();
    } else if (const auto* pause = std::get_if<PauseQuestion>(&m)) {
        // The length is in seconds and has a text only for whole minutes from 1 to 10: 300 gives 5
        // and text 1864, while 90 and 660 leave it empty.
        const int minutes = pause->length / 60;
        const QString length = pause->length % 60 == 0 && minutes >= 1 && minutes <= 10
                                   ? MessageText(MinutesText + minutes)
                                   : QString();
        ask(TeachQuestion::Pause, MessageText2(PauseAskedText2, {length}));
    } else if (std::holds_alternative<ResumeQuestion>(m)) {
        ask(TeachQuestion::Resume, MessageText2(ResumeAskedText2));
    } else if (std::holds_alternative<CancelQuestion>(m)) {
        ask(TeachQuestion::Cancel, MessageText2(CancelAskedText2));
    } else if (std::holds_alternative<CountQuestion>(m)) {
        ask(TeachQuestion::Count, MessageText2(CountAskedText2));
    } else if (std::holds_alternative<ContinueQuestion>(m)) {
        // Continuing after counting shares its wording with resuming after a pause; the kind tells
        // the two answers apart.
        ask(TeachQuestion::Continue, MessageText2(ResumeAskedText2));
    } else {
        return false;
    }
    return true;
}

// The entry, the play and the requests' outcomes, each with the game's part.
bool TeachingBoard::takePlay(const RoomMessages::Received& in)
{
    using namespace RoomMessages;
    const Message& m = in.message;
    if (const auto* entry = std::get_if<Entry>(&m)) {
        m_game->Receive(in);
        m_title = entry->entry.title;
        m_state = entry->entry.state;
    } else if (const auto* leave = std::get_if<RoomMessages::Leave>(&m)) {
        m_game->Receive(in);
        // Only the student's leaving ends the game; observers come and go without effect on the
        // state.
        if (leave->member.id == m_studentId)
            m_state = EndedState;
    } else if (const auto* fresh = std::get_if<NewGame>(&m);
               fresh && fresh->code == Protocol::Room::RoomMatchConditionsAnswer) {
        // Reached only for the answer to the match conditions; a NewGame with another code falls
        // through to false and is left to the game. The reset precedes Receive, so it cannot wipe
        // anything that handling sets off.
        m_state = 1;
        resetPlay();
        // The game asks for its header as it takes the new game.
        m_game->Receive(in);
    } else if (const auto* move = std::get_if<RoomMessages::Move>(&m)) {
        receiveMove(in, *move);
    } else if (const auto* undo = std::get_if<UndoResult>(&m)) {
        m_game->Receive(in);
        // An accepted undo is shown by reloading the game; a refusal is the one notice sent with
        // yesNoNotice set.
        if (undo->yes)
            emit refreshWanted();
        else
            ask(TeachQuestion::Notice, MessageText2(UndoRefusedText2), true);
    } else if (const auto* pause = std::get_if<PauseResult>(&m)) {
        m_game->Receive(in);
        if (pause->yes) {
            m_state = 2;
            m_gameMode = PauseMode;
            emit resumeShown(true);
        } else {
            ask(TeachQuestion::Notice, MessageText2(PauseRefusedText2));
        }
    } else if (const auto* resume = std::get_if<ResumeResult>(&m)) {
        m_game->Receive(in);
        if (resume->yes) {
            // Flags left from an earlier count would make OwnMarked true and block SendMarks in
            // the next one.
            m_game->Counting().ClearFlags();
            m_opponentMarked = false;
            m_state = 1;
            m_gameMode = PlayMode;
            emit resumeShown(false);
        } else {
            ask(TeachQuestion::Notice, MessageText2(ResumeRefusedText2));
        }
    } else if (const auto* cancel = std::get_if<CancelResult>(&m)) {
        m_game->Receive(in);
        if (cancel->yes)
            endWith(QStringLiteral("RE[C]"), MessageText(CancelledText));
        else
            ask(TeachQuestion::Notice, MessageText2(CancelRefusedText2));
    } else if (const auto* resign = std::get_if<RoomMessages::Resign>(&m)) {
        m_game->Receive(in);
        // colour is the side that resigned, so 1, Black, gives White the win. Any other value
        // keeps the result property already held and shows no text.
        if (resign->colour == 1)
            endWith(QStringLiteral("RE[W+R]"), MessageText(WhiteResignWinText));
        else if (resign->colour == 2)
            endWith(QStringLiteral("RE[B+R]"), MessageText(BlackResignWinText));
        else
            endWith(m_resultProp, QString());
    } else if (const auto* cont = std::get_if<ContinueResult>(&m)) {
        // A refusal returns before the game sees the message, because taking it would clear the
        // board and ask for the header again.
        if (!cont->yes) {
            ask(TeachQuestion::Notice, MessageText2(ResumeRefusedText2));
            return true;
        }
        m_opponentMarked = false;
        m_gameMode = PlayMode;
        m_countingFlag = false;
        m_marking = false;
        m_state = 1;
        // The game clears its board and asks for the header again.
        m_game->Receive(in);
    } else {
        return false;
    }
    return true;
}

// The counting: marks, dead stones, seki and figures; the game takes each first.
bool TeachingBoard::takeCounting(const RoomMessages::Received& in)
{
    using namespace RoomMessages;
    const Message& m = in.message;
    if (const auto* count = std::get_if<CountStart>(&m)) {
        m_game->Receive(in);
        if (count->yes) {
            ask(TeachQuestion::Notice, MessageText2(CountStartedText2));
            m_gameMode = kModeCounting;
            m_countingFlag = true;
            m_state = CountedState;
            // Marking starts at once only on the board the teacher is looking at; on another it
            // stays off until SetMarking is called.
            m_marking = m_selected;
        } else {
            ask(TeachQuestion::Notice, MessageText2(CountRefusedText2));
        }
    } else if (const auto* marks = std::get_if<CountMarks>(&m)) {
        m_game->Receive(in);
        if (marks->kind == 1 || marks->kind == 2)
            m_state = CountedState;
    } else if (const auto* dead = std::get_if<DeadStonesResult>(&m)) {
        m_game->Receive(in);
        // Set for a refusal as well: either answer shows that the student's side has responded,
        // which is what FinishMarking tests before sending seki.
        m_opponentMarked = true;
        if (dead->yes) {
            m_attention = true;
        } else {
            ask(TeachQuestion::Notice, MessageText2(DeadRefusedText2));
            // The refused dead marks are taken off, so the teacher marks again from a clean board.
            m_game->Board().ClearMarks(kMarkDead);
        }
    } else if (std::holds_alternative<RoomMessages::DeadStones>(m)) {
        m_game->Receive(in);
        // The student's dead stones are agreed at once; the teacher is not asked.
        m_frames.SendDeadStonesAnswer(m_kind, m_hall, m_room, 1);
    } else if (const auto* seki = std::get_if<SekiResult>(&m)) {
        m_game->Receive(in);
        if (!seki->yes)
            ask(TeachQuestion::Notice, MessageText2(SekiRefusedText2));
    } else if (const auto* asked = std::get_if<SekiQuestion>(&m)) {
        m_game->Receive(in);
        // The points go onto the board before the yes is sent, so the teacher's board already
        // shows what is being agreed.
        for (const RoomStone& p : asked->points)
            m_game->Board().MarkSeki(p.row, p.column);
        m_frames.SendSekiAnswer(m_kind, m_hall, m_room, 1);
    } else if (const auto* figures = std::get_if<CountFigures>(&m)) {
        receiveFigures(in, *figures);
    } else if (const auto* answer = std::get_if<CountFiguresResult>(&m)) {
        receiveFiguresAnswer(in, *answer);
    } else {
        return false;
    }
    return true;
}

TeachLabels TeachingBoard::Labels() const
{
    const QString room = QString::number(m_room);
    const QString state = GetRoomStateText(m_state);
    const QString black = GetDisplayName(m_ownKey, m_studentId, m_studentName, m_studentKey) +
                          QLatin1Char('(') + m_gradeText + QLatin1Char(')');
    const QString komi = QStringLiteral("0.0");
    // State 3 has no conditions to show; otherwise they come from the handicap with a komi fixed
    // at "0.0".
    const QString conditions =
        m_state == 3 ? QStringLiteral("---") : GetHandicapText(Handicap(), komi);
    const QString dead =
        MessageText(DeadStonesText, {QString::number(EatenBlack()), QString::number(EatenWhite())});
    TeachLabels out;
    out.titleBar = QStringList{room, state, black, m_resultText}.join(QLatin1Char(' '));
    // The order is tied to the message numbers: values[i] follows text 1510 + i, from the room at
    // 1510 to the title at 1516. Moving one entry would put it behind the wrong caption.
    const QString values[] = {room, state, black, conditions, dead, m_resultText, m_title};
    for (int i = 0; i < 7; ++i)
        out.labels << MessageText(FirstLabelText + i) + values[i];
    return out;
}
