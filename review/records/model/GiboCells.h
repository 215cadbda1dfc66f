#pragma once

#include <QString>

struct TGiboEntry;

// The shown cells of a stored record's row, shared by the record library and
// the record pickers.
namespace GiboCells {

// The game-kind text of the room type's third character; empty for others.
QString KindText(const TGiboEntry& entry);
// The library's conditions: handicap, else komi, else even game.
QString Conditions(const TGiboEntry& entry);
// The pickers' shorter conditions of a handicap and komi.
QString ShortConditions(int handicap, const QString& komi);
// The result text of the result field; with the record points of the
// operator editions the prefix before '-', a hyphen, and the result text of
// the rest.
QString ResultCell(const QString& resultField, bool recordPoints);
// "1" won or not the member's game, "0" lost, empty when the result is too
// short to tell; always "1" outside own-records mode.
QString WinnerCell(const TGiboEntry& entry, bool ownRecords, const QString& ownId);

} // namespace GiboCells
