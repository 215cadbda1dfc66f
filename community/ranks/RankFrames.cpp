/*
 * Hands each paging request to the global builder of the same name, adding the window's number.
 */
#include "RankFrames.h"

#include "protocol/BuildersRecords.h"

void RankFrames::SendRankListRequest(const QString& lastId, int grade)
{
    ::SendRankListRequest(m_window, lastId, grade);
}

void RankFrames::SendPointRankListRequest(const QString& lastId, qint64 low, qint64 high)
{
    ::SendPointRankListRequest(m_window, lastId, low, high);
}
