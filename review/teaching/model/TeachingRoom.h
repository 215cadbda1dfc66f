#pragma once

#include "model/TeachingBoard.h"

#include <QObject>
#include <array>

struct ClientState;

// The teaching room's six boards, whose games take their rooms' messages
// and the replies to their requests (routed by the room) from the room
// router; what a core without the game service delivers to the teaching
// window goes to a board here (by the room in field 2, the header and move
// list by their routing value, which is the room). It holds the selected board and the
// teacher's play, and keeps the core's teaching table in step, whose rooms
// the core adds as the server confirms them.
class TeachingRoom : public QObject
{
    Q_OBJECT
public:
    static constexpr int Boards = 6;
    // Pauses before marking starts again after a refused count.
    static constexpr int RecountDelayMs = 3000;

    // The teacher's buttons on the selected board.
    enum class Play
    {
        Pass,
        Undo,
        Resign,
        Cancel,
        Pause,
        Resume,
        Count // counting, or play on while counting
    };

    // The boards' games are routed by router.
    TeachingRoom(ClientState& state, TeachingSender& frames, RoomRouter& router,
                 QObject* parent = nullptr);
    ~TeachingRoom() override;

    // A fresh start in the lobby's hall: every board free, none selected.
    void Init(int hall, int kind, qint32 window, const QString& ownId);
    int Hall() const { return m_hall; }
    int Kind() const { return m_kind; }

    TeachingBoard& Board(int n) { return *m_boards[std::size_t(n - 1)]; }
    const TeachingBoard& Board(int n) const { return *m_boards[std::size_t(n - 1)]; }
    // The board showing the room, 0 when none.
    int FindBoard(int room) const;
    int Selected() const { return m_selected; }

    // Board n takes the room the core put into the teaching table.
    void AddBoard(int n, int room);
    // Board n becomes the selected one: the notice waiting on it, if any.
    TeachQuestion Select(int n);

    // A message the core delivered to the teaching window.
    void Receive(int code, const QByteArray& body);
    void ReceiveHeader(int route, const QString& body);
    void ReceiveMoveList(int route, const QString& body);

    // The answer to a question of a board, sent to the room it came from.
    void Answer(const TeachQuestion& question, bool yes);
    // The rank recognition of a room with the recognised rank code.
    void SendRankRecognition(const RankQuestion& question, int recognised);

    // The question the button asks on the selected board; 0 when it does
    // nothing now.
    int QuestionOf(Play play) const;
    // The button's message to the room that was selected when it was asked.
    void Send(Play play, int room);
    // The teacher's stone on the selected board; only while it is played.
    void PlayAt(int row, int column, int colour);
    // The board's move numbers on or off.
    void ToggleNumbers();
    void Refresh();
    // Creates another teaching room while a board is free; false when none is.
    bool MakeRoom();
    // A line the teacher typed or a macro sent to the selected board's room
    // or to every board's: false when it went nowhere.
    bool SendChat(const QString& text, bool allRooms);
    // Whether the board's game runs (playing, paused or counting).
    bool Running(int n) const;

    // What a game request to an observer of this member type leads to.
    enum class RequestRefusal
    {
        None,
        MembersOnly, // the members-only game notice
        Text2        // the notice of refusalText2
    };
    struct Refusal
    {
        RequestRefusal kind = RequestRefusal::None;
        int text2 = 0;
    };
    static Refusal RequestRefusalOf(int ownType, int pickedType);
    // The game request to the picked observer of board n's room.
    void SendGameRequest(int n, const QString& pickedId);

    // Boards whose games run, each asked for before the window closes.
    QList<int> RunningBoards() const;
    // Every room left and the table's rooms cleared, as the window closes.
    void LeaveAll(const QString& waitingMemo);

signals:
    void boardChanged(int n);
    void asked(int n, const TeachQuestion& question);
    void rankAsked(int n, const RankQuestion& question);
    void stonePlayed(int n, bool pass);
    void headerRead(int n);
    void resumeShown(bool shown);
    void chatLine(const QString& line);
    // A chat line of a board's room to show, after the memo's size check or without it.
    void chatReceived(const QString& line, bool sizeChecked);

private:
    void syncTable(int n);

    ClientState& m_state;
    TeachingSender& m_frames;
    std::array<TeachingBoard*, Boards> m_boards{};
    int m_hall = 0;
    int m_kind = 0;
    qint32 m_window = 0;
    QString m_ownId;
    int m_selected = 0;
};
