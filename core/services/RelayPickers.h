#pragma once

#include <QRect>
#include <QString>
#include <optional>

// What the record pickers of the game room hand back on OK: the chosen
// moves of an adjourned game ("|" then "B[pd]|" and the like) with the
// number of the record fetched last, or a stored record's text.
struct RelayChoice
{
    QString moveText;
    int lastRecord = 0;
};

// The record pickers that the game and lecture rooms open to go on with a
// game. The default answers as cancelled.
class RelayPickers
{
public:
    virtual ~RelayPickers() = default;
    // The adjourned-game picker, modal and centred on the room; nothing on
    // Cancel or while there is no picker.
    virtual std::optional<RelayChoice> RunRelayPicker(const QRect& room, int handicap,
                                                      const QString& handicapStones)
    {
        Q_UNUSED(room);
        Q_UNUSED(handicap);
        Q_UNUSED(handicapStones);
        return std::nullopt;
    }
    // The picker of the member's own stored records; the record text begins with "|".
    virtual std::optional<QString> RunRelayGiboPicker(const QRect& room, int handicap,
                                                      const QString& handicapStones,
                                                      const QString& ownId)
    {
        Q_UNUSED(room);
        Q_UNUSED(handicap);
        Q_UNUSED(handicapStones);
        Q_UNUSED(ownId);
        return std::nullopt;
    }
};
