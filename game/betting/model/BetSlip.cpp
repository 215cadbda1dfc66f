/*
 * Builds a bet step by step under a ceiling that SetBalance derives from the points; until that
 * call the ceiling is 0 and Add leaves the amount as it is.
 */
#include "model/BetSlip.h"

#include "model/BettingFigures.h"

BetSlip::BetSlip(int memberClass, int limitMoveNo)
    : m_memberClass(memberClass), m_limitMoveNo(limitMoveNo)
{
}

void BetSlip::SetBalance(qint64 points)
{
    m_maxBet = BettingFigures::MaxBet(points);
}

void BetSlip::SetPlaced(qint64 amount)
{
    m_amount = qMax<qint64>(0, amount);
}

bool BetSlip::grows(bool open) const
{
    return open && BettingFigures::CanAddToBet(m_memberClass, m_limitMoveNo);
}

bool BetSlip::Add(qint64 step, bool open)
{
    if (!grows(open))
        return false;
    // A step that would pass the ceiling leaves the amount alone yet still returns true; false
    // means only that the bet may not grow now.
    m_amount = BettingFigures::AddStep(m_amount, step, m_maxBet);
    return true;
}

bool BetSlip::Half(bool open)
{
    if (!grows(open))
        return false;
    // The ceiling is half the points only from 2000 up; with 1500 points this sets 1000.
    m_amount = m_maxBet;
    return true;
}

BetSlip::Confirmation BetSlip::Confirm(bool sideChosen)
{
    if (m_amount == 0)
        return Confirmation::Nothing;
    if (!sideChosen)
        return Confirmation::ChooseSide;
    m_confirmed = m_amount;
    return Confirmation::Confirmed;
}
