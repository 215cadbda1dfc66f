#include "model/PointLegend.h"

#include "Catalogue.h"
#include "Fields.h"
#include "records/PointTiers.h"

#include <QLocale>

namespace {

constexpr int FirstNameText = 1873;
constexpr int Steps = 10;

bool LargeTransfers(int type)
{
    return type == 7 || type == 8;
}

int Step(int ownType, int targetType)
{
    return LargeTransfers(ownType) && LargeTransfers(targetType) ? 100000 : 10000;
}

// The bounds as the legend writes them: thousands separators, right-aligned
// in twenty characters before the dash and left-aligned after it.
QString Bound(qint64 value, int width)
{
    return QStringLiteral("%1").arg(FormatThousands(value), width);
}

} // namespace

namespace PointLegend {

QString Line(int k)
{
    const QString name = MessageText(FirstNameText - 1 + k);
    if (k < 1 || k > BoundedLines)
        return name;
    const PointTier& tier = PointTiers[k - 1];
    if (k == BoundedLines)
        return name + QStringLiteral("  :") + Bound(tier.lowest, 20) + QStringLiteral("-") +
               QString(7, QLatin1Char(' '));
    return name + QStringLiteral(" : ") + Bound(tier.lowest, 20) + QStringLiteral("-") +
           Bound(tier.highest, -20);
}

int MarkImage(int k)
{
    return k <= 11 ? 14 + k : 20 + k;
}

QStringList AmountItems(int ownType, int targetType)
{
    // The items read with commas in every edition.
    const QLocale english(QLocale::English);
    QStringList items;
    for (int i = 0; i < Steps; ++i)
        items << english.toString(Amount(ownType, targetType, i));
    return items;
}

int Amount(int ownType, int targetType, int index)
{
    return Step(ownType, targetType) * (index + 1);
}

} // namespace PointLegend
