#pragma once

#include "model/RoomBetting.h"
#include "model/RoomEdition.h"
#include "records/Betting.h"

#include <QObject>

class RoomGame;
namespace RoomMessages {
struct BettingFigures;
}

// The betting of one game: the figures of its last betting message, what
// the room's betting panel shows of them and the record the betting window
// is given. An edition without betting takes no figures.
class GameBetting : public QObject
{
    Q_OBJECT
public:
    GameBetting(const RoomGame& game, const RoomEdition& edition, QObject* parent = nullptr);

    void Receive(const RoomMessages::BettingFigures& message);
    const TBettInfo& Figures() const { return m_figures; }
    RoomBetting::PanelView Panel() const;
    // The figures with the game around them; window is the room window's handle.
    TBettInfo ForWindow(qint32 window) const;

signals:
    void figuresChanged();

private:
    const RoomGame& m_game;
    const RoomEdition m_edition;
    TBettInfo m_figures;
};
