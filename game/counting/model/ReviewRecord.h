#pragma once

#include "model/RoomRecord.h"
#include "model/TMoveList.h"

#include <QList>
#include <QString>

namespace RoomMessages {
struct ReviewState;
} // namespace RoomMessages

// What a review step asks of the board, in this order: clear it into the
// replay mode, take back stones, place record stones, place variation stones.
struct ReviewBoard
{
    bool clear = false;
    // After a redraw: the move numbers and the coordinates come back as they were.
    bool keepDecoration = false;
    int takeBack = 0;
    QList<RoomStone> stones;
    QList<RoomStone> variations;
    bool updateButtons = false;
    // A variation stone of the director: the stone sound goes with it.
    bool stoneSound = false;
};

// Which navigation buttons the member may use in a review.
struct ReviewButtons
{
    bool back = false;    // Prev, Orig and Director
    bool forward = false; // First, Next, Final and Nth Move
};

// One member the review's direction can be handed to.
struct ReviewHostCandidate
{
    QString name; // the display name
    QString gradeText;
    QString id;
};

// The members of the room the host may hand the direction to: the present
// players but the member himself (the white player not while a simultaneous
// game is renegotiated) and every other observer. preselected names the last
// player listed, the row the picker selects first.
struct ReviewHostCandidates
{
    QList<ReviewHostCandidate> rows;
    QString preselected;
};
ReviewHostCandidates ReviewHostCandidatesOf(const RoomRecord& room, const QString& ownId,
                                            bool simulRenegotiation);

// The review of a game room: who directs it, the variation on the board and
// how each of the director's steps moves the room's move record. The window
// carries out the returned board steps; the record's Current follows them.
class ReviewRecord
{
public:
    QString HostId;
    QString HostNick;
    QString HostKey;
    QString HostName;
    // The member's own display key, which the host's name is shown against.
    QString OwnKey;
    int VariationCount = 0;
    // Entries 1 to VariationCount hold the variation's stones; Count is the
    // record's current entry plus the variation.
    TMoveList Variation;
    // Viewing rooms: the end of the review returns to waiting instead of the game's end.
    bool RecordDisplay = false;

    void SetHost(const QString& id, const QString& nick, const QString& key);
    bool IsHost(const QString& ownId) const { return !HostId.isEmpty() && HostId == ownId; }
    ReviewButtons Buttons(const QString& ownId) const;

    // Code 60 after a yes: the handicap stones and the first move.
    ReviewBoard Start(TMoveList& moves);
    // Move numbers here count without the handicap stones.
    ReviewBoard Next(int move, TMoveList& moves) const;
    ReviewBoard Previous(TMoveList& moves);
    // Back to the record's line at a move (code 64): the variation is gone.
    ReviewBoard Redraw(int move, TMoveList& moves);
    ReviewBoard GoTo(int move, TMoveList& moves) const;
    // A variation stone "B[pd]"; refused, with nothing to do, when it names no
    // point or the variation would run past the move record's size.
    ReviewBoard Stone(const QString& text, const TMoveList& moves);
    // The position of a review in progress for a member who enters (code 69).
    ReviewBoard State(const RoomMessages::ReviewState& state, TMoveList& moves);
    // The close button: the variation is dropped.
    void Close();

    // The director's stone at a click as the review sends it ("B[pd]");
    // empty unless the member directs a review in progress.
    QString StoneToSend(int roomState, const QString& ownId, int row, int column, int colour) const;
    // The moves the buttons go to, counted without the handicap stones: the
    // last one, and the one typed with them (at least the first).
    static int LastMove(const TMoveList& moves);
    static int TypedMove(int typed, const TMoveList& moves);

private:
    ReviewBoard redrawTo(int move, TMoveList& moves) const;
    bool addVariation(const QString& text, const TMoveList& moves, RoomStone& stone);
};
