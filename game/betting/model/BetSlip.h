#pragma once

#include <QtGlobal>

// The member's bet in the betting window: the step buttons build the amount
// up to the largest bet his points allow, while his class and the game's
// move still let a bet grow; a bet already placed stands as it is.
class BetSlip
{
public:
    BetSlip(int memberClass, int limitMoveNo);

    // The member's points from his betting status set the largest bet.
    void SetBalance(qint64 points);
    // The bet the status says he placed.
    void SetPlaced(qint64 amount);
    // open: the bet buttons are shown; false when the amount stays as it is.
    bool Add(qint64 step, bool open);
    bool Half(bool open);
    void Clear() { m_amount = 0; }

    enum class Confirmation
    {
        Nothing,    // no amount yet
        ChooseSide, // neither player chosen
        Confirmed,
    };
    Confirmation Confirm(bool sideChosen);

    qint64 Amount() const { return m_amount; }
    qint64 MaxBet() const { return m_maxBet; }
    qint64 Confirmed() const { return m_confirmed; }

private:
    bool grows(bool open) const;

    int m_memberClass = 0;
    int m_limitMoveNo = 0;
    qint64 m_amount = 0;
    qint64 m_maxBet = 0;
    qint64 m_confirmed = 0;
};
