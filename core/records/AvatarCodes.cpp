/*
 * Turns a numeric code into a family name, and that into picture and file names; an empty family
 * name passes the refusal of an out-of-range code on to the picture and animation names.
 */
#include "records/AvatarCodes.h"

namespace AvatarCodes {

int FamilyIndex(int code)
{
    if (code < kFirstCode || code > kLastCode)
        return -1;
    // Both sides drop their last digit: 214 gives 21 - 10 = 11, which Family turns into "wangb".
    return code / 10 - kFirstCode / 10;
}

QString Family(int code)
{
    const int index = FamilyIndex(code);
    if (index < 0)
        return {};
    if (index < 10)
        return QStringLiteral("sam") + QChar(u'a' + index);
    if (index < 20)
        return QStringLiteral("wang") + QChar(u'a' + index - 10);
    return QStringLiteral("quib") + QChar(u'a' + index - 20);
}

QString PictureName(int code)
{
    const QString family = Family(code);
    if (family.isEmpty() || code == 279)
        return {};
    return family + QString::number(code % 10);
}

QString AnimationFile(const QString& programDir, int code, const QString& variant)
{
    const QString family = Family(code);
    if (family.isEmpty())
        return {};
    return programDir + QStringLiteral("image/avatar/animation/") + family + QStringLiteral("-F") +
           variant + QStringLiteral(".swf");
}

} // namespace AvatarCodes
