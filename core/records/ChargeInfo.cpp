#include "records/ChargeInfo.h"

bool CheckContentCharge(const QString&, const QString&)
{
    // With no prices known nothing can be paid for, so nothing is granted.
    return false;
}

void ChargeServerRequest(int, const QString&, const QString&, const QString&, const QString&,
                         const QString&, const QString&, const QString&, const QString&,
                         const QString&, QString&)
{
}
