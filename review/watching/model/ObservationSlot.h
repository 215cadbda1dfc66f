#pragma once

#include "model/GameClock.h"
#include "model/GameSender.h"
#include "model/ObservationSender.h"
#include "model/RoomGame.h"
#include "model/RoomMessages.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class GameBetting;
class RoomRouter;

// The texts a slot shows: its title bar, its long title over the main
// board and its seven labels.
struct SlotLabels
{
    QString titleBar;
    QString longTitle;
    QString white;
    QString blackCaptures;
    QString black;
    QString whiteCaptures;
    QString conditions;
    QString moves;
    QString result;
};

// A question or notice that a room put to a watched game: the selected
// slot asks it at once, another slot keeps it as its notice. Hall and room
// are those of the moment it came, so a late answer goes to that game.
struct SlotQuestion
{
    enum Kind
    {
        CountResult = 5,
        Cancel = 6,
        UndoRefused = 99
    };
    int kind = 0;
    QString text;
    int hall = 0;
    int room = 0;
};
Q_DECLARE_METATYPE(SlotQuestion)

// One slot of the observation room: the joined game as a game object, the
// step of its join and what the watcher's display keeps beside the game
// (state, result, title, notice). It sends the join's requests with the
// observation window's handle, its game's route, so their replies reach the
// game by the router; it keeps no clock running for anyone.
class ObservationSlot : public QObject
{
    Q_OBJECT
public:
    enum class Step
    {
        Empty,
        Entering, // (K,8) sent, waiting for the own entry
        Joining,  // header, move list and room state asked in turn
        Watching,
        Refused // the server refused the entry
    };

    // The slot's game is routed by router while the slot shows it.
    ObservationSlot(int number, ObservationSender& frames, RoomRouter& router,
                    QObject* parent = nullptr);
    ~ObservationSlot() override;

    // Takes the room picked for this slot; the entry itself is the picker's.
    void Load(int hall, int kind, int room, qint32 window, const QString& ownId,
              const QString& ownKey);
    void Clear();

    // A room message of this slot's room.
    void Receive(int code, const QString& body);
    void ReceiveAvatar(const QString& id, int code);
    void MarkRefused();

    int Number() const { return m_number; }
    int Room() const { return m_room; }
    Step JoinStep() const { return m_step; }
    bool AwaitsHeader() const { return m_step == Step::Joining && m_awaiting == 20; }
    bool AwaitsMoveList() const { return m_step == Step::Joining && m_awaiting == 21; }
    // The game, nullptr for an empty slot.
    const RoomGame* Game() const { return m_game.get(); }
    GameBoard* Board() { return m_game ? &m_game->Board() : nullptr; }

    int State() const { return m_state; }
    QString ResultProp() const { return m_resultProp; }
    QString ResultText() const { return m_resultText; }
    QString Title() const { return m_title; }
    int NoticeKind() const { return m_noticeKind; }
    QString NoticeText() const { return m_noticeText; }
    bool Highlighted() const { return m_highlight; }
    bool CountingMarks() const { return m_countingMarks; }
    int WhiteAvatar() const { return m_whiteAvatar; }
    int BlackAvatar() const { return m_blackAvatar; }
    // A question for a slot that is not selected stays as its notice.
    void KeepNotice(const SlotQuestion& question);
    // The slot became the selected one: its highlight and notice go.
    void Selected();

    SlotLabels Labels() const;

    // The room's one line per N seconds, 0 when it talks freely.
    int ChatSeconds() const { return m_game ? m_game->Info().ChatWaitSeconds : 0; }
    // The observers in the order the slot's list shows them.
    QList<TObserver> Observers() const;
    // Sorts the list by column 0 (shown name) or 1 (grade), direction 1
    // strongest or first; it stays in that order as members come and go.
    void SortObservers(int column, int direction);
    // The figures of the last betting message; nullptr for an empty slot.
    const GameBetting* Betting() const { return m_betting.get(); }
    bool NumbersShown() const { return m_numbersShown; }
    void ToggleNumbers() { m_numbersShown = !m_numbersShown; }
    // A game being played is drawn again from its handicap stones and its
    // moves asked for anew; false, and nothing done, for any other state.
    bool Reload();

signals:
    void changed();
    // The room state arrived: the slot becomes the selected one.
    void selectWanted();
    void stonePlayed(bool pass);
    void questionAsked(const SlotQuestion& question);
    // The room's chat and its betting, passed on to the room.
    void chatLine(const RoomMessages::ChatLine& line);
    void chatRestricted(int flag, int seconds);
    void chatBanned(const RoomMessages::ChatBan& ban);
    void bettingChanged();
    // The room state was read, after the slot was selected.
    void roomStateRead();
    // The observer list's rows or their order changed.
    void observersChanged();
    // An observer came ("name ->") or someone left ("<- name").
    void inUserChanged(const QString& text);

private:
    class Sender;
    void receiveWatched(const RoomMessages::Received& in);
    void delivered(const RoomMessages::Received& in);
    void showResult(const QString& property);
    void requestHeader();
    void resetDisplay();
    void syncObservers(bool refill);
    void receiveChat(const RoomMessages::Message& m);
    QString countQuestion(const RoomMessages::CountFigures& figures) const;

    int m_number = 0;
    int m_hall = 0;
    int m_kind = 0;
    int m_room = 0;
    qint32 m_window = 0;
    Step m_step = Step::Empty;
    int m_awaiting = 0;
    ObservationSender& m_frames;
    RoomRouter& m_router;
    std::unique_ptr<Sender> m_sender;
    ElapsedClockSource m_clockSource;
    std::unique_ptr<RoomGame> m_game;
    std::unique_ptr<GameBetting> m_betting;
    QStringList m_observerOrder; // ids
    bool m_numbersShown = false;

    int m_state = 0;
    QString m_resultProp;
    QString m_resultText;
    QString m_title;
    int m_noticeKind = 0;
    QString m_noticeText;
    bool m_highlight = false;
    bool m_countingMarks = false;
    int m_whiteAvatar = 0;
    int m_blackAvatar = 0;
};

namespace ObservationResults {
// The shown text of a result property ("RE[B+12.5]"); empty when it shows none.
QString TextOf(const QString& property);
} // namespace ObservationResults
