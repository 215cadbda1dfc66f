#pragma once

#include <QString>
#include <array>

// The price table of paid content. The charge server is switched off in this
// system, so nothing fills it and its count stays 0.
struct TChargeInfo
{
    struct Entry
    {
        QString ItemCode;
        int Price = 0;
        int Mode = 0;
        QString Message;
    };
    int Count = 0;
    std::array<Entry, 100> Entries;
};

// Whether the member may use a paid item; an empty price table refuses
// without a message.
bool CheckContentCharge(const QString& itemCode, const QString& data);

// A request to the charge server: switched off, so it sends nothing and
// leaves the reply as the caller passed it.
void ChargeServerRequest(int code, const QString& id, const QString& data2, const QString& data3,
                         const QString& data4, const QString& data5, const QString& data6,
                         const QString& data7, const QString& data8, const QString& data9,
                         QString& reply);
