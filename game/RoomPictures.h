#pragma once

#include <QPixmap>
#include <QString>

// The game room's pictures, drawn when they are needed rather than read
// from files.
namespace RoomPictures {

// The seat of a player who is not in the room.
QPixmap EmptySeat(const QSize& size);
// A player's picture while no avatar of his is shown: a stone of his colour.
QPixmap Seated(bool black, const QSize& size);
// A byo-yomi period mark: image 0 unused, image 1 used.
QPixmap PeriodMark(int image);
// Image n of the room-point list: tiers 0 to 16, the site-11 mark 17 and
// the factions 18 to 20.
QPixmap PointPicture(int image);
inline constexpr int Site11PointImage = 17;

} // namespace RoomPictures
