#pragma once

#include <QList>
#include <QString>

// The free placement of N handicap stones: the stones laid out from a
// placement text, or placed one by one by click, and the text they make.
// A placement text is one pair of letters "a" to "s" per stone, column first.
class HandicapPlacement
{
public:
    struct Stone
    {
        int column = 0;
        int row = 0;
        int colour = 0; // as the board raised it: 2 black, 4 white
    };

    explicit HandicapPlacement(int stones) : m_stones(stones) {}

    int StoneCount() const { return m_stones; }
    int Placed() const { return int(m_placed.size()); }
    bool Complete() const { return Placed() == m_stones; }
    const QList<Stone>& Stones() const { return m_placed; }

    // The stones of a text, or of the standard points when it is empty; a
    // missing or foreign letter leaves that coordinate at the one before (0 at first).
    void LayOut(const QString& placement);
    void Reset() { m_placed.clear(); }
    // False once N stones stand.
    bool Place(int row, int column, int colour);
    // The placed black or white stones in the order of placing.
    QString Text() const;

private:
    int m_stones;
    QList<Stone> m_placed;
};
