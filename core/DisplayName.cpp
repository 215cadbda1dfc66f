/*
 * Picks a member's id or name for display, comparing the key with the global MyInfo.
 */
#include "DisplayName.h"

#include "TMyInfo.h"

QString GetDisplayName(const QString& id, const QString& name, const QString& key)
{
    if (name.isEmpty())
        return id;
    if (key.trimmed().compare(MyInfo.DisplayKey.trimmed(), Qt::CaseInsensitive) == 0)
        return id;
    return name;
}
