/*
 * Turns what a RoomGame's counting and request exchanges show and send into plain text lines that
 * a test can compare. The view and the sender hold a reference to the same log, so the list also
 * shows whether a box came before or after a message. In the other direction the log carries what
 * the test sets beforehand: answers, a choice, the member, the engine flags and the grade labels,
 * which the view returns when it is asked. ExchangeGame ties these to a game whose clock stands
 * still and whose record is filled in directly, with no server.
 */
#pragma once

#include "model/CountingSender.h"
#include "model/CountingView.h"
#include "model/GameClock.h"
#include "model/GameSender.h"
#include "model/RequestSender.h"
#include "model/RequestView.h"
#include "model/RoomGame.h"

#include <QStringList>

// The game room's counting and requests without a window: one game of hall
// 1, room 30, whose exchanges write what they show and send into one log,
// in order. Questions answer from the list, then No.
struct ExchangeLog
{
    QStringList lines;
    // Used up from the front by question boxes and by the analysis quota alike, so they have to be
    // queued in the order both will ask.
    QList<bool> answers;
    RoomMember member;
    bool engine = false; // an engine is there to check dead stones
    bool engineMovedLast = false;
    // Reading it doesn't use it up: each dialog gets the same value until the test changes it, and
    // an empty one acts as a cancelled dialog. The opponent picker takes it as a row index, the
    // grade, rating and pause dialogs return it as it is, and the record picker only looks whether
    // it is set.
    std::optional<int> choice;      // the item chosen in a dialog
    QString whiteGrade, blackGrade; // the seats' grade labels

    void add(const QString& line) { lines << line; }
    bool answer() { return answers.isEmpty() ? false : answers.takeFirst(); }
};

// A box as one line: "ask", "tell" or "warn", where it stands when not in
// the room, its text ("t2 N" or "t N"), its parameters and seconds.
inline QString BoxLine(const RoomBox& box)
{
    // A question on the board with text2 7, the parameters kim and 30 and 10 seconds becomes
    // "ask@board t2 7 [kim,30] 10s". A kind other than the first two reads as "warn".
    QString line = box.kind == RoomBox::Question      ? QStringLiteral("ask")
                   : box.kind == RoomBox::Information ? QStringLiteral("tell")
                                                      : QStringLiteral("warn");
    if (box.place == RoomBox::Place::Board)
        line += QStringLiteral("@board");
    else if (box.place == RoomBox::Place::Screen)
        line += QStringLiteral("@screen");
    // A text2 other than 0 wins, and text is then left out of the line even if it is set.
    line += box.text2 != 0 ? QStringLiteral(" t2 %1").arg(box.text2)
                           : QStringLiteral(" t %1").arg(box.text);
    if (!box.params.isEmpty())
        line += QStringLiteral(" [") + box.params.join(QLatin1Char(',')) + QLatin1Char(']');
    if (box.buttons == RoomBox::NoButtons)
        line += QStringLiteral(" nobuttons");
    if (box.seconds != 0)
        line += QStringLiteral(" %1s").arg(box.seconds);
    return line;
}

class LoggingView final : public CountingView, public RequestView
{
public:
    explicit LoggingView(ExchangeLog& log) : m_log(log) {}

    RoomMember Member() const override { return m_log.member; }
    bool Show(const RoomBox& box) override
    {
        m_log.add(BoxLine(box));
        // The kind is tested first so that an information or warning box returns false without
        // using up an answer meant for a later question.
        return box.kind == RoomBox::Question && m_log.answer();
    }
    void AddChatLine(int text2) override { m_log.add(QStringLiteral("chat t2 %1").arg(text2)); }
    void RunClock() override { m_log.add("clock"); }
    void StopClocks() override { m_log.add("stop clocks"); }
    bool RegisterRoom() override { return true; }
    void SetBoardMode(int gameMode, int countingMode, bool numbersOff) override
    {
        m_log.add(QStringLiteral("mode %1 %2%3")
                      .arg(gameMode)
                      .arg(countingMode)
                      .arg(numbersOff ? QStringLiteral(" numbers off") : QString()));
    }
    void Refresh() override { m_log.add("refresh"); }
    QString ResultLabel() const override { return QStringLiteral("W won by 6.5"); }
    void CloseWindow() override { m_log.add("close"); }
    void RunMarkingTimer(bool run) override { m_log.add(run ? "marking on" : "marking off"); }
    void RestartEngine() override { m_log.add("engine restart"); }

    void HideBoardCountdown() override { m_log.add("hide countdown"); }
    void RedrawBoard() override { m_log.add("redraw"); }
    void HideFinishButton() override { m_log.add("hide finish"); }
    void EngineAreaCount() override { m_log.add("engine count"); }
    // Without an engine it returns false and logs nothing, so the line "engine check" appears only
    // when the check was taken on.
    bool CheckDeadStonesByEngine(const QString& letters) override
    {
        if (!m_log.engine)
            return false;
        m_log.add("engine check " + letters);
        return true;
    }
    void EngineSay(const QString& text) override { m_log.add("engine says " + text); }
    void SendClosingGreeting() override { m_log.add("greeting 10"); }
    void LeaveAndClose() override { m_log.add("leave and close"); }
    void SaveRecord(const QString&) override { m_log.add("save"); }
    void ShowSeatLine(const TRoomPlayer& player, const QString& said) override
    {
        m_log.add("line " + player.Id + " " + said);
    }
    void ShowBanner(const Banner& b) override
    {
        m_log.add(QStringLiteral("banner %1 %2s").arg(b.winner).arg(b.seconds));
    }
    void OfferJumpChance(int winner) override { m_log.add(QStringLiteral("jump %1").arg(winner)); }
    std::optional<int> ChooseRecognisedGrade(int index) override
    {
        m_log.add(QStringLiteral("grade list %1").arg(index));
        return m_log.choice;
    }
    std::optional<int> AskTeachingRating() override
    {
        m_log.add("rating dialog");
        return m_log.choice;
    }
    // Takes its answer from the same list as the boxes, so with none left the quota doesn't pass.
    bool AnalysisQuotaPasses() override
    {
        m_log.add("quota");
        return m_log.answer();
    }

    std::optional<int> ChoosePauseLength() override
    {
        m_log.add("pause dialog");
        return m_log.choice;
    }
    void ShowPaused() override { m_log.add("paused"); }
    void RunPauseTimer(bool run) override { m_log.add(run ? "pause timer on" : "pause timer off"); }
    void StartPauseCountdown() override { m_log.add("countdown shown"); }
    void ShowPauseRemaining(const QString& remaining) override { m_log.add("left " + remaining); }
    void EndPauseCountdown() override { m_log.add("countdown hidden"); }
    void ClearBoardForPlay() override { m_log.add("board cleared"); }
    void PauseEngine() override { m_log.add("engine paused"); }
    void ResumeEngine() override { m_log.add("engine resumed"); }
    bool EngineMovedLast() const override { return m_log.engineMovedLast; }
    void ShowMembersOnlyNotice() override { m_log.add("members only"); }
    QString SeatGrade(bool white) const override
    {
        return white ? m_log.whiteGrade : m_log.blackGrade;
    }
    std::optional<RoomRequests::Candidate>
    PickOpponent(const QList<RoomRequests::Candidate>& rows,
                 const std::optional<RoomBox>& refusal) override
    {
        // A refusal comes back before the choice is read. The choice stays set, so reading it here
        // would pick the same row again.
        if (refusal) {
            m_log.add("beside the picker: " + BoxLine(*refusal));
            return std::nullopt;
        }
        QStringList ids;
        for (const RoomRequests::Candidate& row : rows)
            ids << row.id;
        m_log.add("picker " + ids.join(','));
        // Rows count from 0: with two candidates, a choice of 1 returns the second and a choice of
        // 2 returns nothing, as if the picker had been cancelled.
        if (!m_log.choice || *m_log.choice >= rows.size())
            return std::nullopt;
        return rows.at(*m_log.choice);
    }
    void SetSimulRenegotiation(bool simul) override
    {
        m_log.add(QStringLiteral("simul %1").arg(simul));
    }
    void SetNegotiationRoom(int room) override
    {
        m_log.add(QStringLiteral("negotiation room %1").arg(room));
    }
    void ShowMembersOnlyGameNotice() override { m_log.add("members-only game"); }
    void ShowMatchWaiting(const QString& id) override { m_log.add("waiting for " + id); }
    std::optional<RelayChoice> RunRelayPicker() override
    {
        m_log.add("relay picker");
        if (!m_log.choice)
            return std::nullopt;
        return RelayChoice{QStringLiteral("|B[dd]|"), *m_log.choice};
    }
    std::optional<QString> RunGiboPicker() override
    {
        m_log.add("record picker");
        if (!m_log.choice)
            return std::nullopt;
        return QStringLiteral("|record");
    }

private:
    ExchangeLog& m_log;
};

// Each message as "sent", its minor and its fields after the room key.
class LoggingSender final : public CountingSender, public RequestSender, public GameSender
{
public:
    explicit LoggingSender(ExchangeLog& log) : m_log(log) {}

    void SendCountRequest() override { sent(37); }
    void SendCountAnswer(int answer) override { sent(38, answer); }
    void SendDeadStones(const QString& tail) override { sent(50, tail); }
    void SendDeadStonesAnswer(int answer) override { sent(51, answer); }
    void SendSekiPoints(const QString& tail) override { sent(52, tail); }
    void SendSekiAnswer(int answer) override { sent(53, answer); }
    void SendCountResultAnswer(int answer) override { sent(55, answer); }
    void SendFinalCountAnswer(int answer, const QString& text) override
    {
        sent(89, QStringLiteral("%1|%2").arg(answer).arg(text));
    }
    void SendContinuePlayRequest() override { sent(47); }
    void SendRoomChat(const QString& text) override { sent(10, text); }
    void SendReviewRequest(const QString& ownId) override { sent(60, ownId); }
    void SendRematchOffer(const QString& opponentId) override { sent(30, opponentId); }
    void SendRankRecognition(const QString& value, const QString& id, int grade,
                             int recognised) override
    {
        sent(82, QStringLiteral("%1|%2|%3|%4").arg(value, id).arg(grade).arg(recognised));
    }
    void SendTeachingRating(const QString& teacherId, int rating) override
    {
        sent(81, QStringLiteral("%1|%2").arg(teacherId).arg(rating));
    }
    void ReportResult(const CountResult::Report& r) override
    {
        m_log.add(QStringLiteral("report %1 %2 %3").arg(r.data2, r.data4, r.data7));
    }

    void SendUndoRequest() override { sent(33); }
    void SendUndoAnswer(int room, int answer) override
    {
        // The room is written out because the caller passes it here, while the other messages take
        // none; room 30 with answer 1 gives "sent 34 room 30|1".
        sent(34, QStringLiteral("room %1|%2").arg(room).arg(answer));
    }
    void SendPauseRequest(int seconds) override { sent(35, seconds); }
    void SendPauseAnswer(int seconds, int answer) override
    {
        sent(36, QStringLiteral("%1|%2").arg(seconds).arg(answer));
    }
    void SendResumeRequest() override { sent(43); }
    void SendResumeAnswer(int answer) override { sent(44, answer); }
    void SendCancelGameRequest() override { sent(39); }
    void SendCancelGameAnswer(int answer) override { sent(40, answer); }
    void SendContinuePlayAnswer(int answer) override { sent(48, answer); }
    void SendResign() override { sent(42); }
    void SendGameHeaderRequest() override { sent(20); }
    void SendMatchRequest(const QString& id) override { sent(14, id); }
    void SendRelayGame(const QString& head, const QString& tail) override
    {
        sent(28, head + " + " + tail);
    }
    void SendLoadGibo(const QString& body) override { sent(29, body); }

    // These four leave no line, so playing a move or reporting a time loss doesn't disturb the
    // lines a test expects from an exchange.
    void SendMove(const QString&, const QString&) override {}
    void SendRemainingTime(const QString&) override {}
    void SendTimeLoss(int) override {}
    void SendCountMarks(const QString&) override {}

private:
    // An empty tail adds no blank, which makes a message with an empty text look like one without
    // a tail: a chat of no text gives "sent 10".
    void sent(int minor, const QString& tail = QString())
    {
        m_log.add(QStringLiteral("sent %1").arg(minor) + (tail.isEmpty() ? QString() : " " + tail));
    }
    // Zero is written like any other number, so a 0 answer to the count request gives "sent 38 0"
    // and not a bare "sent 38".
    void sent(int minor, int value) { sent(minor, QString::number(value)); }
    ExchangeLog& m_log;
};

// Two readings are always 0 ms apart, so the game sees no time pass however long the test takes.
class StillClock final : public ClockSource
{
public:
    qint64 NowMs() const override { return 0; }
};

// One game with kim at the given seat (1 black, 2 white, 0 watching)
// opposite lee, the game under way in a room of the given type.
struct ExchangeGame
{
    explicit ExchangeGame(int role, const QString& roomType = QStringLiteral("002000"))
        : game(Setup(), clock, sender)
    {
        log.member.id = QStringLiteral("kim");
        log.member.site = 4;
        TCurRoomInfo& info = game.Record().Info;
        info.RoomType = roomType;
        info.OwnRole = role;
        // Role 2 gives lee black and kim white, role 1 the reverse. Role 0 first gets the seats of
        // role 1, and then park replaces kim as black, so that kim holds neither seat.
        info.Black.Id = role == 2 ? QStringLiteral("lee") : QStringLiteral("kim");
        info.White.Id = role == 2 ? QStringLiteral("kim") : QStringLiteral("lee");
        if (role == 0)
            info.Black.Id = QStringLiteral("park");
        info.RoomState = RoomStates::Playing;
    }
    // Static because the constructor calls it while the game is still being built. The ownId has
    // to stay the same as the member id in the log and the name put in kim's seat.
    static RoomGame::Setup Setup()
    {
        RoomGame::Setup s;
        s.hall = 1;
        s.room = 30;
        s.kind = 2;
        s.ownId = QStringLiteral("kim");
        return s;
    }
    // The message of the code and body, as the window reads it.
    static RoomMessages::Message Message(int code, const QString& body)
    {
        // value() throws when nothing could be read from the code and body, so a malformed message
        // stops the test here instead of reaching the game.
        return RoomMessages::Read(code, body).value().message;
    }
    TCurRoomInfo& info() { return game.Record().Info; }

    // The order matters: members are built from top to bottom, the sender and the view need the
    // log, and the game needs the clock and the sender.
    ExchangeLog log;
    StillClock clock;
    LoggingSender sender{log};
    LoggingView view{log};
    RoomGame game;
};
