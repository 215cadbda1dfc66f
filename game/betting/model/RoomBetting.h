#pragma once

#include "model/RoomRecord.h"

#include <QString>

struct TBettInfo;

// The game room's side of betting: the figures of its betting messages, what
// its betting panel shows of them, and the record it hands to the betting
// window.
namespace RoomBetting {

// The move number the betting goes by, as the room shows it.
int BettingMove(const TCurRoomInfo& info);

struct PanelView
{
    int blackBar = 0;
    int whiteBar = 0;
    QString blackName, whiteName;
    QString blackView, whiteView; // the total and "(odds배)"
    bool blindShown = false;
};
PanelView Panel(const QString& ownKey, const TBettInfo& figures, const TCurRoomInfo& info);

// The betting button of a room: whether its game is a betting game (class
// '7', or a sixth character '2' or '3'), whether the panel shows and the
// button's text: "bet" up to the move limit (60 for a restricted member,
// else 70), "betting information" after it; no panel before move 2 nor on
// an edition without betting.
struct Button
{
    bool betting = false;
    bool shown = false;
    int text = 0;
};
Button ButtonFor(const QString& roomType, int move, int ownMemberType, bool bettingEdition);

// A side's total with thousands separators and its odds.
QString SideView(const QString& total, const QString& odds);

// The stored figures with the room's game around them, for the betting
// window; window is the room window's handle.
TBettInfo ForWindow(const QString& ownKey, const TBettInfo& figures, const TCurRoomInfo& info,
                    qint32 window);

// A refresh from the room into the betting window's record: the figures,
// the class and blind markers, the move and the state; the players and
// the move limit stay as the window was opened with them.
void TakeRefresh(TBettInfo& shown, const TBettInfo& fromRoom);

} // namespace RoomBetting
