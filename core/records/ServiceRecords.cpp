#include "records/ServiceRecords.h"

TGroupInfo GroupInfo;
TFTPInfo FTPInfo;
