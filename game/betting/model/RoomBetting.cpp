/*
 * Joins betting figures with the room's info for the betting button, the room's panel and the
 * betting window. Panel and ForWindow count the move through BettingMove, so both judge the blind
 * limit by the same number. ForWindow builds a whole record, and TakeRefresh later carries newer
 * figures and game state into a record already in use.
 */
#include "model/RoomBetting.h"

#include "Fields.h"
#include "model/BettingFigures.h"
#include "records/Betting.h"
#include "records/ChatText.h"

namespace RoomBetting {

namespace {

constexpr int ClassIndex = 2;
constexpr int BlindIndex = 5;

QString CharAt(const QString& text, int index)
{
    // mid() past the end gives an empty text, so a short room type simply matches no marker.
    return text.mid(index, 1);
}

} // namespace

Button ButtonFor(const QString& roomType, int move, int ownMemberType, bool bettingEdition)
{
    Button b;
    const QChar sixth = RoomClasses::SixthOf(roomType);
    // Any one of the three marks makes a betting room: class '7', or a sixth character of '2' or
    // '3'. Otherwise the button goes back with its other members at their defaults.
    b.betting = RoomClasses::ClassOf(roomType) == QLatin1Char('7') || sixth == QLatin1Char('2') ||
                sixth == QLatin1Char('3');
    if (!b.betting)
        return b;
    const int limit = ownMemberType == 3 ? 60 : 70;
    // The limit itself still gives 1850: for member type 3 that is move 60, and move 61 gives
    // 1851.
    b.text = move > limit ? 1851 : 1850;
    b.shown = bettingEdition && move >= 2;
    return b;
}

int BettingMove(const TCurRoomInfo& info)
{
    // Handicap stones count as moves: 68 moves with a handicap of 3 make 71, which is past the
    // blind limit of 70.
    return info.MoveNo + info.Handicap;
}

QString SideView(const QString& total, const QString& odds)
{
    // A total of "12000" with odds "1.5" reads 12,000(1.5배); an unreadable total shows as 0, while
    // the odds are passed on unparsed.
    return FormatThousands(BettingFigures::Amount(total)) + QLatin1Char('(') + odds +
           QStringLiteral("배)");
}

PanelView Panel(const QString& ownKey, const TBettInfo& f, const TCurRoomInfo& info)
{
    PanelView v;
    v.blackBar = BettingFigures::BarPosition(f.BlackWinPercent);
    v.whiteBar = BettingFigures::BarPosition(f.WhiteWinPercent);
    v.blackName = GetDisplayName(ownKey, info.Black.Id, info.Black.Nick, info.Black.DisplayKey);
    v.whiteName = GetDisplayName(ownKey, info.White.Id, info.White.Nick, info.White.DisplayKey);
    v.blackView = SideView(f.BlackPoints, f.BlackMultiplier);
    v.whiteView = SideView(f.WhitePoints, f.WhiteMultiplier);
    // Only a flag: the bars and both side views above are filled in even while the game is
    // covered, so whoever draws the panel has to heed it.
    v.blindShown = BettingFigures::BlindCovered(CharAt(info.RoomType, BlindIndex),
                                                BettingMove(info), info.RoomState);
    return v;
}

TBettInfo ForWindow(const QString& ownKey, const TBettInfo& figures, const TCurRoomInfo& info,
                    qint32 window)
{
    // Starting from a copy carries over the shares, totals, odds and predictions; the lines below
    // replace only what the room knows.
    TBettInfo b = figures;
    b.RoomWindow = window;
    b.StreakMarker = CharAt(info.RoomType, ClassIndex);
    b.RoomState = info.RoomState;
    b.BlindMarker = CharAt(info.RoomType, BlindIndex);
    // Both start equal, but TakeRefresh copies only MoveNo, so they can drift apart later.
    b.MoveNo = b.LimitMoveNo = BettingMove(info);
    b.WhiteId = info.White.Id;
    b.WhiteName = GetDisplayName(ownKey, info.White.Id, info.White.Nick, info.White.DisplayKey);
    b.WhiteType = info.White.MemberClass;
    b.WhiteAvatar = info.White.AvatarCode;
    b.BlackId = info.Black.Id;
    b.BlackName = GetDisplayName(ownKey, info.Black.Id, info.Black.Nick, info.Black.DisplayKey);
    b.BlackType = info.Black.MemberClass;
    b.BlackAvatar = info.Black.AvatarCode;
    b.Hall = info.Channel;
    b.HallKind = info.Kind;
    b.Room = info.RoomNo;
    return b;
}

void TakeRefresh(TBettInfo& i, const TBettInfo& fromRoom)
{
    // Copies field by field because the window handle, the players, the hall and room and
    // LimitMoveNo must stay as i holds them; assigning the whole record would overwrite them. A
    // new figure that changes during a game has to be added here too, or the record keeps its old
    // value.
    i.BlackWinPercent = fromRoom.BlackWinPercent;
    i.BlackPoints = fromRoom.BlackPoints;
    i.BlackMultiplier = fromRoom.BlackMultiplier;
    i.BlackBettors = fromRoom.BlackBettors;
    i.WhiteWinPercent = fromRoom.WhiteWinPercent;
    i.WhitePoints = fromRoom.WhitePoints;
    i.WhiteMultiplier = fromRoom.WhiteMultiplier;
    i.WhiteBettors = fromRoom.WhiteBettors;
    i.BetKey = fromRoom.BetKey;
    i.Prediction1 = fromRoom.Prediction1;
    i.Prediction2 = fromRoom.Prediction2;
    i.WhiteDanBettors = fromRoom.WhiteDanBettors;
    i.WhiteKyuBettors = fromRoom.WhiteKyuBettors;
    i.WhiteAverage = fromRoom.WhiteAverage;
    i.BlackDanBettors = fromRoom.BlackDanBettors;
    i.BlackKyuBettors = fromRoom.BlackKyuBettors;
    i.BlackAverage = fromRoom.BlackAverage;
    i.StreakMarker = fromRoom.StreakMarker;
    i.BlindMarker = fromRoom.BlindMarker;
    i.MoveNo = fromRoom.MoveNo;
    i.RoomState = fromRoom.RoomState;
}

} // namespace RoomBetting
