#pragma once

// The upload server's record lives with the other service records.
#include "ServiceRecords.h"
