/*
 * Reads a member's clubs from a group list body into a fresh table, limiting the announced count
 * before filling it.
 */
#include "model/GroupList.h"

#include "Fields.h"
#include "dispatch/DispatchHelpers.h"

#include <algorithm>

namespace {
constexpr int GroupCapacity = 100;
}

std::optional<TGroupInfo> ReadGroupList(const QString& body)
{
    const int count = GetFieldInt(body, 1);
    if (count <= 0)
        return std::nullopt;
    // Only pairs that came are read, and the table holds a hundred.
    const int stored =
        std::min({count, GroupCapacity, (DispatchHelpers::FieldCount(body) - 1) / 2});
    TGroupInfo groups;
    groups.Count = stored;
    for (int i = 1; i <= stored; ++i) {
        // Entries count from 1, so a full table uses index 100. Club 3 has its number in field 6
        // and its name in field 7.
        groups.ClubNo[i] = GetFieldInt(body, 2 * i);
        groups.ClubName[i] = GetField(body, 2 * i + 1);
    }
    return groups;
}
