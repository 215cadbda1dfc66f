#pragma once

#include <QString>

// How a member is shown: by name when the name is not empty and the key
// differs (trimmed, without regard to case) from the member's own key,
// otherwise by id.
QString GetDisplayName(const QString& id, const QString& name, const QString& key);
