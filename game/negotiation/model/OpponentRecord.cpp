/*
 * Picks a few values out of the opponent's record and profile replies by field position, leaving
 * the defaults where a value does not fit.
 */
#include "model/OpponentRecord.h"

#include "FieldList.h"

OpponentRecord OpponentRecord::Read(const QString& body)
{
    const FieldList f(body);
    OpponentRecord r;
    r.name = f.Field(4);
    const QString flags = f.Field(33);
    r.bettingOpen = flags.startsWith(QLatin1Char('1'));
    r.bettingChosen = r.bettingOpen && flags.size() > 1 && flags.at(1) == QLatin1Char('1');
    const QString faction = f.Field(11).left(1);
    // indexOf finds an empty string at 0, which would read as 'o'; other letters give -1.
    if (!faction.isEmpty())
        r.kingdom = int(QStringLiteral("opq").indexOf(faction));
    // The ninth character of the ranks field is the kingdom league's.
    const QString ranks = f.Field(27);
    // The size check keeps at() within short fields.
    const QChar rank = ranks.size() > 8 ? ranks.at(8) : QChar();
    if (rank >= QLatin1Char('1') && rank <= QLatin1Char('6'))
        r.kingdomRank = rank.digitValue();
    return r;
}

QString OpponentRecord::ReadProfileName(const QString& body)
{
    return FieldList(body).Field(2);
}
