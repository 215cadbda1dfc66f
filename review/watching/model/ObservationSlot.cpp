/*
 * Follows one watched game from entry to result and holds what the slot displays of it. Load
 * builds a RoomGame and registers it with the router. Once the game has applied a message, its
 * delivered signal brings it back here, where state, title, result, observer order and betting are
 * brought up to date and changed is emitted. The game's wishes for header, move list and room
 * state become requests, with m_step and m_awaiting recording how far the join has come. Clear
 * takes the game away again, and the other methods then do nothing or return bare values.
 */
#include "model/ObservationSlot.h"

#include "Catalogue.h"
#include "Fields.h"
#include "model/GameBetting.h"
#include "model/RoomChat.h"
#include "model/RoomRecord.h"
#include "model/RoomRouter.h"
#include "model/RoomTools.h"
#include "protocol/Protocol.h"
#include "records/ChatText.h"
#include "records/Ranks.h"
#include "session/ClientState.h"
#include "system/SystemHelpers.h"

namespace {

constexpr int WhiteLabelText = 2090;
constexpr int BlackLabelText = 2091;
constexpr int CapturesLabelText = 2092;
constexpr int ConditionsLabelText = 2093;
constexpr int MovesLabelText = 2094;
constexpr int ResultLabelText = 2095;
constexpr int WhiteWordText = 1213;
constexpr int BlackWordText = 1212;
// These two are looked up with MessageText2 and the numbers above with MessageText, so they must
// not be mixed.
constexpr int UndoRefusedText2 = 201;
constexpr int CancelAskedText2 = 209;

// The winner letter and the kind letter of "RE[B+R]": its fourth and sixth characters.
QChar At(const QString& text, int position)
{
    // Positions count from 1. Text that is too short gives a null character, which equals none of
    // the letters it is compared with.
    return position <= text.size() ? text.at(position - 1) : QChar();
}

// "RE[B+12.5]" from its sixth character, without the closing bracket.
QString Margin(const QString& property)
{
    // Skips five characters, so "RE[B+12.5]" gives "12.5"; a shorter text gives an empty string.
    QString margin = property.mid(5);
    if (margin.endsWith(QLatin1Char(']')))
        margin.chop(1);
    return margin;
}

// Side 1 (black) lost: white wins by that letter; side 2 the other way.
QString LossOf(int side, QChar letter)
{
    if (side == 1)
        return QStringLiteral("RE[W+%1]").arg(letter);
    if (side == 2)
        return QStringLiteral("RE[B+%1]").arg(letter);
    // Any other side names no winner and gives an empty property.
    return QString();
}

QString PlayerLabel(const QString& ownKey, const TRoomPlayer& p)
{
    return GetDisplayName(ownKey, p.Id, p.Nick, p.DisplayKey) + QLatin1Char('(') +
           GetGradeText(p.Grade) + QLatin1Char(')');
}

} // namespace

// A watcher's game sends nothing of its own: no moves, times or marks.
class ObservationSlot::Sender : public GameSender
{
public:
    // The requests a watcher does make, for header, move list, room state and avatars, go out
    // through ObservationSender instead.
    void SendMove(const QString&, const QString&) override {}
    void SendRemainingTime(const QString&) override {}
    void SendTimeLoss(int) override {}
    void SendCountMarks(const QString&) override {}
};

QString ObservationResults::TextOf(const QString& property)
{
    // The room windows all read a result as the game room does.
    return ResultText(property);
}

ObservationSlot::ObservationSlot(int number, ObservationSender& frames, RoomRouter& router,
                                 QObject* parent)
    : QObject(parent), m_number(number), m_frames(frames), m_router(router),
      m_sender(std::make_unique<Sender>())
{
}

ObservationSlot::~ObservationSlot() = default;

void ObservationSlot::Load(int hall, int kind, int room, qint32 window, const QString& ownId,
                           const QString& ownKey)
{
    // Has to come before the assignments, since it resets the room and the step. It also leaves
    // m_state at 0, which stands until a message brings a state.
    Clear();
    m_hall = hall;
    m_kind = kind;
    m_room = room;
    m_window = window;
    m_step = Step::Entering;
    RoomGame::Setup setup;
    setup.hall = hall;
    setup.room = room;
    setup.kind = kind;
    setup.ownId = ownId;
    setup.ownKey = ownKey;
    setup.listsServiceAccounts = true;
    m_game = std::make_unique<RoomGame>(setup, m_clockSource, *m_sender);
    // The replies to the slot's requests come back by the window's handle,
    // which the four slots share; the router hands each to the slot that asked.
    m_game->SetRoute(window);
    m_router.Add(*m_game);
    connect(m_game.get(), &RoomGame::delivered, this, &ObservationSlot::delivered);
    // A new game, a relayed record or play after counting: the board is
    // read again from the header on.
    connect(m_game.get(), &RoomGame::headerWanted, this, &ObservationSlot::requestHeader);
    // Only a list that belongs to the join changes m_awaiting; otherwise the request goes out and
    // the join record stays as it was.
    connect(m_game.get(), &RoomGame::moveListWanted, this, [this](bool joining) {
        if (joining)
            m_awaiting = Protocol::Room::MoveList;
        m_frames.SendMoveListRequest(m_window, m_kind, m_hall, m_room);
    });
    connect(m_game.get(), &RoomGame::roomInfoWanted, this, [this] {
        m_awaiting = Protocol::Room::RoomState;
        m_frames.SendRoomStateRequest(m_window, m_kind, m_hall, m_room);
    });
    connect(m_game.get(), &RoomGame::moveReceived, this,
            [this](const RoomPlay::MoveOutcome& move) { emit stonePlayed(move.pass); });
    connect(&m_game->Board(), &GameBoard::captured, this, &ObservationSlot::changed);
    // Arrivals read "name ->" and departures "<- name". An entry that added no observer, or a
    // leave marked as ignored, shows nothing.
    connect(m_game.get(), &RoomGame::entryReceived, this,
            [this](const RoomRecord::EntryOutcome& e) {
                if (e.observerAdded)
                    emit inUserChanged(e.name + QStringLiteral(" ->"));
            });
    connect(m_game.get(), &RoomGame::leaveReceived, this,
            [this](const RoomRecord::LeaveOutcome& l) {
                if (!l.ignored)
                    emit inUserChanged(QStringLiteral("<- ") + l.name);
            });
    // The slot keeps every betting message; which editions show it is the window's.
    m_betting = std::make_unique<GameBetting>(*m_game, RoomEdition());
    connect(m_betting.get(), &GameBetting::figuresChanged, this, &ObservationSlot::bettingChanged);
    emit changed();
}

void ObservationSlot::Clear()
{
    // Built over *m_game, so it has to go before the game does.
    m_betting.reset();
    if (m_game) {
        // A question box of this game's may still be open over it.
        m_game->Leave();
        // Cut off first, so the old game can no longer change a slot that may soon hold another
        // one. deleteLater, not delete, because Clear can be reached from one of the game's own
        // signals, whose code is then still running; release() makes m_game null at once all the
        // same.
        m_game->disconnect(this);
        m_game.release()->deleteLater();
    }
    m_observerOrder.clear();
    emit observersChanged();
    m_room = 0;
    m_step = Step::Empty;
    m_awaiting = 0;
    m_whiteAvatar = m_blackAvatar = 0;
    m_title.clear();
    resetDisplay();
    // resetDisplay leaves the state at 1, so the 0 of an empty slot must be set after it.
    m_state = 0;
    emit changed();
}

void ObservationSlot::resetDisplay()
{
    // Shared by Clear and by a new game in the same room, so it touches only what belongs to a
    // single game; room, step, title, avatars and observers stay.
    m_state = 1;
    m_resultProp.clear();
    m_resultText.clear();
    m_noticeKind = 0;
    m_noticeText.clear();
    m_highlight = false;
    m_countingMarks = false;
    m_numbersShown = false;
}

void ObservationSlot::MarkRefused()
{
    // A refusal counts only while the entry is open; a slot already joining or watching keeps its
    // step.
    if (m_step != Step::Entering)
        return;
    m_step = Step::Refused;
    emit changed();
}

void ObservationSlot::requestHeader()
{
    // This also runs for a slot that is already watching: it goes back to Joining until the next
    // RoomInfo message.
    m_step = Step::Joining;
    m_awaiting = Protocol::Room::GameHeader;
    m_frames.SendGameHeaderRequest(m_window, m_kind, m_hall, m_room);
}

void ObservationSlot::ReceiveAvatar(const QString& id, int code)
{
    // A side without a player may have an empty id, which an empty id would match. Both sides are
    // tested separately, so a player named on both gets the avatar on both.
    if (!m_game || id.isEmpty())
        return;
    const TCurRoomInfo& info = m_game->Info();
    if (info.White.Id == id)
        m_whiteAvatar = code;
    if (info.Black.Id == id)
        m_blackAvatar = code;
}

void ObservationSlot::Receive(int code, const QString& body)
{
    if (!m_game)
        return;
    // What Read cannot turn into a message is dropped. The slot does not evaluate the message here
    // but in delivered(), so messages from the router and from this call take the same path.
    if (const std::optional<RoomMessages::Received> in = RoomMessages::Read(code, body))
        m_game->Deliver(*in);
}

// What the slot shows of a message, after its game applied it.
void ObservationSlot::delivered(const RoomMessages::Received& in)
{
    receiveChat(in.message);
    receiveWatched(in);
    // The signals sent by the steps above may have led a listener to clear the slot, so the game
    // is tested again. Only a RoomInfo message refills the observer order.
    if (m_game)
        syncObservers(std::holds_alternative<RoomMessages::RoomInfo>(in.message));
    emit changed();
}

void ObservationSlot::receiveWatched(const RoomMessages::Received& in)
{
    using namespace RoomMessages;
    // The game has already applied the message, so info holds the new values. Of the states set
    // below, 1 is a running game, 2 a paused one, 4 counting and 5 a finished one.
    const Message& m = in.message;
    const TCurRoomInfo& info = m_game->Info();
    if (const auto* entry = std::get_if<Entry>(&m)) {
        m_state = entry->entry.state;
        m_title = entry->entry.title;
    } else if (std::holds_alternative<Header>(m)) {
        // Only kept here; it is shown when RoomInfo arrives and the state says that the game is
        // over.
        m_resultProp = info.Result;
    } else if (const auto* avatar = std::get_if<Avatar>(&m)) {
        ReceiveAvatar(avatar->id, avatar->code);
    } else if (std::holds_alternative<RoomInfo>(m)) {
        m_step = Step::Watching;
        m_awaiting = 0;
        m_title = info.Title;
        emit selectWanted();
        // The players are known by now; a side without an id is not asked for.
        for (const QString& id : {info.White.Id, info.Black.Id})
            if (!id.isEmpty())
                m_frames.SendAvatarRequest(m_window, id);
        if (m_state == 5 || m_state == 7)
            showResult(m_resultProp);
        emit roomStateRead();
    } else if (std::holds_alternative<NewGame>(m)) {
        // A relayed or loaded record starts a new game on the board too.
        resetDisplay();
    } else if (const auto* undo = std::get_if<UndoResult>(&m)) {
        // An accepted undo needs nothing here, as the game has applied it; only a refusal is
        // reported.
        if (!undo->yes)
            emit questionAsked(
                {SlotQuestion::UndoRefused, MessageText2(UndoRefusedText2), m_hall, m_room});
    } else if (const auto* pause = std::get_if<PauseResult>(&m)) {
        if (pause->yes)
            m_state = 2;
    } else if (const auto* count = std::get_if<CountStart>(&m)) {
        if (count->yes) {
            m_state = 4;
            m_highlight = true;
        }
    } else if (const auto* cancel = std::get_if<CancelResult>(&m)) {
        if (cancel->yes)
            showResult(QStringLiteral("RE[C]"));
    } else if (std::holds_alternative<CancelQuestion>(m)) {
        emit questionAsked({SlotQuestion::Cancel, MessageText2(CancelAskedText2), m_hall, m_room});
    } else if (const auto* loss = std::get_if<TimeLoss>(&m)) {
        // Set here as well because showResult changes the state only when the property has a text.
        // Side 1 gives "RE[W+T]", a win for white.
        m_state = 5;
        showResult(LossOf(loss->side, QLatin1Char('T')));
    } else if (const auto* resign = std::get_if<Resign>(&m)) {
        showResult(LossOf(resign->colour, QLatin1Char('R')));
    } else if (const auto* absence = std::get_if<AbsenceWin>(&m)) {
        // The kind is used as the losing side: 2 gives "RE[B+T]".
        m_state = 5;
        showResult(LossOf(absence->kind, QLatin1Char('T')));
    } else if (std::holds_alternative<Judgment>(m)) {
        // The winner as the game records it, so the slot and its record agree.
        m_state = 5;
        showResult(info.Result);
    } else if (const auto* resume = std::get_if<ResumeResult>(&m)) {
        if (resume->yes)
            m_state = 1;
    } else if (const auto* cont = std::get_if<ContinueResult>(&m)) {
        if (cont->yes)
            m_state = 1;
    } else if (const auto* figures = std::get_if<CountFigures>(&m)) {
        m_countingMarks = true;
        // Still a proposal: the property is kept and the question asked, but the result text and
        // the state change only when the agreement below arrives, which brings its own result.
        m_resultProp = figures->result;
        emit questionAsked({SlotQuestion::CountResult, countQuestion(*figures), m_hall, m_room});
    } else if (const auto* agreed = std::get_if<CountFiguresResult>(&m)) {
        if (agreed->yes)
            showResult(agreed->result);
    }
}

void ObservationSlot::receiveChat(const RoomMessages::Message& m)
{
    using namespace RoomMessages;
    if (const auto* line = std::get_if<ChatLine>(&m)) {
        emit chatLine(*line);
    } else if (const auto* rule = std::get_if<ChatRestriction>(&m)) {
        // Stored before the signal, so the record already holds the new seconds when listeners
        // react, and they remain there for a later selection of the slot.
        m_game->Record().Info.ChatWaitSeconds = rule->seconds;
        emit chatRestricted(rule->flag, rule->seconds);
    } else if (const auto* ban = std::get_if<ChatBan>(&m)) {
        emit chatBanned(*ban);
    } else if (const auto* figures = std::get_if<BettingFigures>(&m)) {
        m_betting->Receive(*figures);
    }
}

void ObservationSlot::syncObservers(bool refill)
{
    const QList<TObserver>& listed = m_game->Record().Observers;
    QStringList ids;
    for (const TObserver& o : listed)
        ids.append(o.Id);
    const QStringList before = m_observerOrder;
    // A refill takes the record's order and drops any sorting. Otherwise the shown order is kept,
    // those who left are removed and newcomers go to the end: with C, A, B shown and A, C, D
    // listed, the result is C, A, D, where a refill gives A, C, D.
    if (refill) {
        m_observerOrder = ids;
    } else {
        m_observerOrder.removeIf([&](const QString& id) { return !ids.contains(id); });
        for (const QString& id : std::as_const(ids))
            if (!m_observerOrder.contains(id))
                m_observerOrder.append(id);
    }
    // A refill may bring new names under the same ids.
    if (refill || m_observerOrder != before)
        emit observersChanged();
}

QList<TObserver> ObservationSlot::Observers() const
{
    QList<TObserver> shown;
    if (!m_game)
        return shown;
    const QList<TObserver>& listed = m_game->Record().Observers;
    // The order comes from m_observerOrder and the data from the record, so rows are current. An
    // id that is no longer listed is skipped, and the break takes only the first entry of an id
    // listed twice.
    for (const QString& id : m_observerOrder)
        for (const TObserver& o : listed)
            if (o.Id == id) {
                shown.append(o);
                break;
            }
    return shown;
}

void ObservationSlot::SortObservers(int column, int direction)
{
    if (column < 0 || column > 1)
        return;
    QList<TObserver> rows = Observers();
    // Stable, so equal rows keep their present order: sorting by name and then by grade leaves the
    // names in order within each grade.
    std::stable_sort(rows.begin(), rows.end(), [&](const TObserver& a, const TObserver& b) {
        const int order = column == 0 ? CompareObserverNames(a.Name, b.Name)
                                      : CompareObserverGrades(a.RankText, b.RankText);
        // Descending tests for greater instead of negating the first test; equal rows must compare
        // false both ways, as std::stable_sort requires.
        return direction == 1 ? order < 0 : order > 0;
    });
    m_observerOrder.clear();
    for (const TObserver& o : std::as_const(rows))
        m_observerOrder.append(o.Id);
    emit observersChanged();
}

bool ObservationSlot::Reload()
{
    if (!m_game || m_state != 1)
        return false;
    RoomRecord& record = m_game->Record();
    // Taken as a separate list before Count is changed and the board cleared, since it is worked
    // out from the moves as they stand.
    const QList<RoomStone> stones = RoomTools::ReloadStones(record.Moves, record.Info.Handicap);
    record.Moves.Count = int(stones.size());
    // The board is emptied and played again from the first stone, so old captures must not remain.
    record.Info.Black.Captures = record.Info.White.Captures = 0;
    GameBoard& board = m_game->Board();
    board.Clear();
    for (const RoomStone& s : stones)
        board.PlaceStone(s.row, s.column, s.number, s.colour);
    m_step = Step::Joining;
    m_awaiting = Protocol::Room::MoveList;
    // Asked through the game, so the router knows which slot the list is for.
    m_game->AskMoveList();
    emit changed();
    return true;
}

QString ObservationSlot::countQuestion(const RoomMessages::CountFigures& f) const
{
    const QChar winner = At(f.result, 4);
    const QString margin = Margin(f.result);
    // Compared as text, so only exactly "0.0" counts as no komi. That choice also decides the
    // arguments: three without komi, four with it. For "RE[B+3.5]" and komi "6.5" the text is
    // 1018, filled with black's figure, 6.5, white's figure and 3.5.
    const bool noKomi = f.komi == QLatin1String("0.0");
    int text = 0;
    if (winner == QLatin1Char('B'))
        text = noKomi ? 1017 : 1018;
    else if (winner == QLatin1Char('V'))
        text = noKomi ? 1015 : 1016;
    else if (winner == QLatin1Char('W'))
        text = noKomi ? 1019 : 1020;
    else
        return QString();
    return MessageText(text, noKomi ? MessageArgs{f.blackFigure, f.whiteFigure, margin}
                                    : MessageArgs{f.blackFigure, f.komi, f.whiteFigure, margin});
}

void ObservationSlot::showResult(const QString& property)
{
    // Kept even when it has no text; in that case the notice, result text, state and highlight
    // stay as they were.
    m_resultProp = property;
    const QString text = ObservationResults::TextOf(property);
    if (text.isEmpty())
        return;
    m_noticeText = m_resultText = text;
    m_state = 5;
    m_highlight = true;
}

void ObservationSlot::KeepNotice(const SlotQuestion& question)
{
    m_noticeKind = question.kind;
    m_noticeText = question.text;
    // A count result is kept without setting the highlight here; the other kinds set it until the
    // slot is selected.
    if (question.kind != SlotQuestion::CountResult)
        m_highlight = true;
    emit changed();
}

void ObservationSlot::Selected()
{
    m_highlight = false;
    // Kind 0 means that no notice is waiting; the text itself stays. No signal is sent, as
    // ObservationRoom::Select announces the change after this call.
    m_noticeKind = 0;
}

SlotLabels ObservationSlot::Labels() const
{
    SlotLabels l;
    l.white = MessageText(WhiteLabelText);
    l.blackCaptures = l.whiteCaptures = MessageText(CapturesLabelText);
    l.black = MessageText(BlackLabelText);
    l.conditions = MessageText(ConditionsLabelText);
    l.moves = MessageText(MovesLabelText);
    l.result = MessageText(ResultLabelText);
    // An empty slot shows the bare captions; the values are appended to them below.
    if (!m_game)
        return l;
    const TCurRoomInfo& info = m_game->Info();
    const TMoveList& moves = m_game->Record().Moves;
    const QString white = PlayerLabel(m_game->OwnKey(), info.White);
    const QString black = PlayerLabel(m_game->OwnKey(), info.Black);
    const QString state = GetRoomStateText(m_state);
    const QString conditions =
        m_state == 3 ? QStringLiteral("---") : GetHandicapText(info.Handicap, info.Komi);
    // The wire's move number, but never past what the record holds.
    const int played = qBound(0, info.MoveNo, qMax(0, moves.Count - moves.HandicapCount));
    // The inner qMax keeps the upper bound from falling below 0, which qBound needs. With MoveNo
    // 60, Count 52 and two handicap stones, played is limited to 50, and adding the handicap of 2
    // shows 52.
    const QString moveText = QString::number(played + info.Handicap);
    const QString room = QString::number(m_room);
    l.titleBar =
        QStringLiteral("No") + room + QLatin1Char('-') + moveText + QLatin1Char(' ') + state;
    l.longTitle = QStringLiteral("No ") + room + QLatin1Char(' ') + state + QStringLiteral(" [") +
                  MessageText(WhiteWordText) + QLatin1Char(':') + white + QLatin1Char('-') +
                  MessageText(BlackWordText) + QLatin1Char(':') + black + QStringLiteral("] - ") +
                  m_title;
    l.white += white;
    l.blackCaptures +=
        QStringLiteral(" ( ") + QString::number(info.Black.Captures) + QStringLiteral(" )");
    l.black += black;
    l.whiteCaptures +=
        QStringLiteral(" ( ") + QString::number(info.White.Captures) + QStringLiteral(" )");
    l.conditions += conditions;
    l.moves += moveText;
    // Empty until a result has been shown, which leaves the caption alone.
    l.result += m_resultText;
    return l;
}
