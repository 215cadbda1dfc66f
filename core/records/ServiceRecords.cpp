#include "records/ServiceRecords.h"
