#pragma once

#include "model/GameClock.h"
#include "model/GameSender.h"
#include "model/RoomGame.h"
#include "model/TeachingSender.h"

#include <QObject>
#include <QString>
#include <memory>

class RoomRouter;

// A question or notice of a teaching board. The selected board asks it at
// once; another board keeps it until the teacher selects that board. Hall
// and room are those of the moment it came, so a late answer goes to that
// game even when the board has taken another since.
struct TeachQuestion
{
    enum Kind
    {
        None = 0,
        Undo = 1,
        Count = 2,
        Continue = 3,
        Figures = 5,
        Cancel = 6,
        Pause = 35,
        Resume = 43,
        Notice = 99
    };
    int kind = None;
    QString text;
    int hall = 0;
    int room = 0;
    // A notice with Yes and No buttons whose answer is not used.
    bool yesNoNotice = false;
};
Q_DECLARE_METATYPE(TeachQuestion)

// What the server asks after a teaching game: whether the teacher
// recognises the student's rank, and if he chooses it in the dialog or it
// is the next one up.
struct RankQuestion
{
    int hall = 0;
    int room = 0;
    QString value; // field 3, sent back as it came
    QString studentId;
    int gradeCode = 0;
    bool choose = false;
    QString text;
};
Q_DECLARE_METATYPE(RankQuestion)

// The texts of one board's title bar and its seven labels.
struct TeachLabels
{
    QString titleBar;
    QStringList labels;
};

// One board of the teaching room: the game of one teaching room as a game
// object, its join sequence, and what the teacher's table keeps beside the
// game (state, student, notice, result, modes of its board). The teacher
// plays White; the student is the black player.
class TeachingBoard : public QObject
{
    Q_OBJECT
public:
    // The board's game is routed by router while the board shows it.
    TeachingBoard(int number, TeachingSender& frames, RoomRouter& router,
                  QObject* parent = nullptr);
    ~TeachingBoard() override;

    // Takes the confirmed room; the entry (K,8) is the core's.
    void Load(int hall, int kind, int room, qint32 window, const QString& ownId,
              const QString& ownKey);
    void Clear();

    // A room message of this board's room (field 2 named it).
    void Receive(int code, const QString& body);
    // The replies 20 and 21, which name the board by their routing value, as
    // the teaching window hands them on; with the game service they reach
    // the game by the router, and the board takes them from there alike.
    void ReceiveHeader(const QString& body);
    void ReceiveMoveList(const QString& body);
    // Asks for the header again with the board reset; only while selected and playing.
    void Refresh();

    int Number() const { return m_number; }
    int Room() const { return m_room; }
    int Hall() const { return m_hall; }
    const RoomGame* Game() const { return m_game.get(); }
    RoomGame* Game() { return m_game.get(); }
    GameBoard* Board() { return m_game ? &m_game->Board() : nullptr; }

    int State() const { return m_state; }
    void SetState(int state);
    QString StudentId() const { return m_studentId; }
    QString StudentName() const { return m_studentName; }
    QString StudentKey() const { return m_studentKey; }
    QString GradeText() const { return m_gradeText; }
    int GradeCode() const { return m_gradeCode; }
    QString TypeCode() const { return m_typeCode; }
    QString Title() const { return m_title; }
    int Handicap() const;
    int EatenBlack() const;
    int EatenWhite() const;
    int LastMoveNo() const;
    QString ResultText() const { return m_resultText; }
    QString ResultProp() const { return m_resultProp; }
    int NoticeKind() const { return m_notice.kind; }
    QString NoticeText() const { return m_noticeText; }
    bool CountingFlag() const { return m_countingFlag; }
    bool NumbersShown() const { return m_numbersShown; }
    bool Attention() const { return m_attention; }
    // The board control's game mode and whether it marks dead stones.
    int GameMode() const { return m_gameMode; }
    bool Marking() const { return m_marking; }
    void SetMarking(bool on);
    bool OwnMarked() const;
    bool OpponentMarked() const { return m_opponentMarked; }

    void SetSelected(bool selected) { m_selected = selected; }
    bool IsSelected() const { return m_selected; }
    // The notice waiting on the board, taken off it as the board is selected.
    TeachQuestion TakeNotice();
    // The sequence button: move numbers on or off.
    void ToggleNumbers();

    // The teacher changed a mark while counting: his marks go to the room.
    void SendMarks();
    // After a refused count: marking again, if the board still counts.
    void ResumeMarking();
    // Finish marking: false when it was finished already, and nothing is sent.
    bool FinishMarking();

    // The current rank code the rank recognition sends: 0 where the
    // student's grade is unknown, rather than a rank he never had.
    static int CurrentRankCode(int gradeCode);
    // The labels from the table.
    TeachLabels Labels() const;

signals:
    void changed();
    // A question or notice on the selected board.
    void asked(const TeachQuestion& question);
    void rankAsked(const RankQuestion& question);
    void stonePlayed(bool pass);
    void headerRead();
    // The selected board is to be built again from its header.
    void refreshWanted();
    // The pause is granted or over: the resume button's visibility.
    void resumeShown(bool shown);
    void chatLine(const QString& line);
    // A chat line of the room, and the server's word that every board plays.
    void chatReceived(const RoomMessages::ChatLine& line);
    void allPlaying();
    // The figures were not agreed: marking goes on after a pause.
    void countRefused();

private:
    class Sender;
    void requestHeader();
    void resetPlay();
    void ask(int kind, const QString& text, bool yesNoNotice = false);
    void take(const RoomMessages::Received& in);
    bool takeQuestion(const RoomMessages::Message& m);
    bool takePlay(const RoomMessages::Received& in);
    bool takeCounting(const RoomMessages::Received& in);
    void receiveHeader(const RoomMessages::Received& in, const RoomMessages::Header& header);
    void receiveMoveList(const RoomMessages::Received& in);
    void receiveRoomState(const RoomMessages::RoomInfo& info);
    void receiveMove(const RoomMessages::Received& in, const RoomMessages::Move& move);
    void receiveFigures(const RoomMessages::Received& in, const RoomMessages::CountFigures& f);
    void receiveFiguresAnswer(const RoomMessages::Received& in,
                              const RoomMessages::CountFiguresResult& answer);
    void receiveRankRecognition(const QString& value);
    void endWith(const QString& property, const QString& text);
    void readStudent(const QString& header);

    int m_number = 0;
    int m_hall = 0;
    int m_kind = 0;
    int m_room = 0;
    qint32 m_window = 0;
    TeachingSender& m_frames;
    RoomRouter& m_router;
    std::unique_ptr<Sender> m_sender;
    ElapsedClockSource m_clockSource;
    std::unique_ptr<RoomGame> m_game;

    int m_state = 0;
    QString m_studentId;
    QString m_studentName;
    QString m_studentKey;
    QString m_ownKey;
    QString m_gradeText;
    int m_gradeCode = 0;
    QString m_typeCode;
    QString m_title;
    QString m_resultText;
    QString m_resultProp;
    TeachQuestion m_notice;
    QString m_noticeText;
    bool m_countingFlag = false;
    bool m_numbersShown = false;
    bool m_attention = false;
    bool m_opponentMarked = false;
    bool m_selected = false;
    bool m_marking = false;
    int m_gameMode = 2048;
};
