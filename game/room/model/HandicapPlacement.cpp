/*
 * Fills the list of handicap stones in one go from a text or one by one from single placements,
 * and turns the list back into a text: "dpdd" laid out for two stones reads back as "dpdd".
 */
#include "model/HandicapPlacement.h"

#include "records/GameRecordText.h"

namespace {

// The coordinate of a letter "a" to "s", or the one given when it is none.
int Coordinate(const QString& text, int index, int unchanged)
{
    if (index >= text.size())
        return unchanged;
    const QChar c = text.at(index);
    return c >= QLatin1Char('a') && c <= QLatin1Char('s') ? c.unicode() - 'a' : unchanged;
}

} // namespace

void HandicapPlacement::LayOut(const QString& placement)
{
    const QString text = placement.isEmpty() ? GetHandicapPoints(m_stones) : placement;
    m_placed.clear();
    Stone stone;
    stone.colour = kSgfBlack;
    for (int i = 0; i < m_stones; ++i) {
        // The same stone object serves the whole loop, so a missing letter repeats the last
        // coordinate: "dpd" for two stones gives column 3, row 15 twice.
        stone.column = Coordinate(text, 2 * i, stone.column);
        stone.row = Coordinate(text, 2 * i + 1, stone.row);
        m_placed.append(stone);
    }
}

bool HandicapPlacement::Place(int row, int column, int colour)
{
    if (Complete())
        return false;
    m_placed.append({column, row, colour});
    return true;
}

QString HandicapPlacement::Text() const
{
    QString text;
    for (const Stone& s : m_placed)
        if (s.colour == kSgfBlack || s.colour == kSgfWhite) {
            text += QChar(u'a' + s.column);
            text += QChar(u'a' + s.row);
        }
    return text;
}
