#pragma once

#include <QString>
#include <QtGlobal>

// What the ranking's paging sends: the next page of a ranking from the last
// id received. The ranking window gives one over the core's builders that
// has the replies routed to it.
class RankSender
{
public:
    virtual ~RankSender() = default;
    virtual void SendRankListRequest(const QString& lastId, int grade) = 0;
    virtual void SendPointRankListRequest(const QString& lastId, qint64 low, qint64 high) = 0;
};
