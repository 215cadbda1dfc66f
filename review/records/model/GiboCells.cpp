/*
 * Turns the fields of a stored game record into the texts of a list row. The functions keep no
 * state and only read the record; most words come from the catalogue by number.
 */
#include "model/GiboCells.h"

#include "Catalogue.h"
#include "model/GiboTexts.h"
#include "model/TGiboEntry.h"

namespace {

constexpr int kEvenText = 1030;
constexpr int kKomiText = 1031;
constexpr int kHandicapText = 1032;
constexpr int kShortEvenText = 1045;
constexpr int kShortKomiText = 1046;
constexpr int kShortHandicapText = 1047;

// The kinds '6' and '8' share their first half and differ in the second. The letters a to i, k, l
// and o have one text in common, j has its own, and a kind such as '9' gives an empty text.
QString KindOf(char16_t kind)
{
    switch (kind) {
    case u'1':
        return MessageText(1590);
    case u'2':
        return MessageText(1591);
    case u'3':
        return MessageText(1592);
    case u'4':
        return MessageText(1593);
    case u'5':
        return MessageText(1594);
    case u'6':
        return MessageText(1595) + MessageText(1903);
    case u'7':
        return MessageText(1596);
    case u'8':
        return MessageText(1595) + MessageText(1902);
    case u'j':
        return MessageText(1598);
    default:
        break;
    }
    const bool contest =
        (kind >= u'a' && kind <= u'i') || kind == u'k' || kind == u'l' || kind == u'o';
    return contest ? MessageText(2020) : QString();
}

} // namespace

QString GiboCells::KindText(const TGiboEntry& entry)
{
    const QChar kind = entry.KindChar();
    return kind.isNull() ? QString() : KindOf(kind.unicode());
}

QString GiboCells::Conditions(const TGiboEntry& entry)
{
    // The handicap decides first, so a komi beside it is not shown.
    if (entry.Handicap > 0) {
        return MessageText(kHandicapText, {QString::number(entry.Handicap)});
    }
    // The komi is compared as text: only "0.0" itself counts as even.
    if (entry.Komi != QLatin1String("0.0"))
        return MessageText(kKomiText, {entry.Komi});
    return MessageText(kEvenText);
}

QString GiboCells::ShortConditions(int handicap, const QString& komi)
{
    if (handicap > 0) {
        return MessageText(kShortHandicapText, {QString::number(handicap)});
    }
    return MessageText(komi != QLatin1String("0.0") ? kShortKomiText : kShortEvenText);
}

QString GiboCells::ResultCell(const QString& resultField, bool recordPoints)
{
    if (!recordPoints)
        return GiboTexts::ResultText(resultField);
    // "12-B+R" gives the prefix 12. Without a hyphen the position is -1, so the prefix is empty
    // and the rest starts at 0, the whole field.
    const qsizetype dash = resultField.indexOf(QLatin1Char('-'));
    return resultField.left(std::max<qsizetype>(dash, 0)) + QLatin1Char('-') +
           GiboTexts::ResultText(resultField.mid(dash + 1));
}

QString GiboCells::WinnerCell(const TGiboEntry& entry, bool ownRecords, const QString& ownId)
{
    const QString one = QStringLiteral("1");
    if (!ownRecords)
        return one;
    const bool black = ownId == entry.BlackId;
    const bool white = ownId == entry.WhiteId;
    if (!black && !white)
        return one;
    if (entry.Result.size() <= 4)
        return QString();
    // The winner is the fourth character, B in RE[B+R].
    const QChar winner = entry.Result.at(3);
    if ((black && winner == QLatin1Char('B')) || (white && winner == QLatin1Char('W')))
        return one;
    return QStringLiteral("0");
}
