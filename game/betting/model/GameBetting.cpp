/*
 * Keeps the latest betting figures and joins them with the game's room info anew whenever a view
 * is asked for, so a changed move or state shows without new figures. The game is held by
 * reference and must outlive this object.
 */
#include "model/GameBetting.h"

#include "model/RoomGame.h"
#include "model/RoomMessages.h"

GameBetting::GameBetting(const RoomGame& game, const RoomEdition& edition, QObject* parent)
    : QObject(parent), m_game(game), m_edition(edition)
{
}

void GameBetting::Receive(const RoomMessages::BettingFigures& message)
{
    if (!m_edition.betting)
        return;
    m_figures = message.figures;
    emit figuresChanged();
}

RoomBetting::PanelView GameBetting::Panel() const
{
    return RoomBetting::Panel(m_game.OwnKey(), m_figures, m_game.Info());
}

TBettInfo GameBetting::ForWindow(qint32 window) const
{
    return RoomBetting::ForWindow(m_game.OwnKey(), m_figures, m_game.Info(), window);
}
