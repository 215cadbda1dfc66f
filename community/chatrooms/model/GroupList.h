#pragma once

#include "records/ServiceRecords.h"

#include <optional>

// The group list (1,40): the clubs of the member, |count|number|name|...;
// nothing when it lists none, and the table keeps what it had.
std::optional<TGroupInfo> ReadGroupList(const QString& body);
