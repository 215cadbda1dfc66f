#include "records/ServiceRecords.h"

TMenuInfo MenuInfo;
TGroupInfo GroupInfo;
TFTPInfo FTPInfo;
