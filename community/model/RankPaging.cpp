/*
 * Fetches a ranking page by page, each request naming the last id received. A new mode, grade or
 * point range starts over with no last id, and LastRowReached asks for the next page unless
 * m_noMore is set.
 */
#include "RankPaging.h"

#include "protocol/BuildersRecords.h"

void RankPaging::Start(int mode)
{
    m_mode = mode == PointRanking ? PointRanking : RpRanking;
    m_grade = 0;
    m_low = AllPointsLow;
    m_high = AllPointsHigh;
    restart();
}

void RankPaging::ChooseGrade(int gradeCode)
{
    m_grade = gradeCode;
    restart();
}

void RankPaging::ChoosePoints(qint64 low, qint64 high)
{
    m_low = low;
    m_high = high;
    restart();
}

bool RankPaging::TakePage(int count, const QString& lastId)
{
    if (count <= 0) {
        m_noMore = true;
        return false;
    }
    m_lastId = lastId;
    m_noMore = false;
    return true;
}

void RankPaging::LastRowReached()
{
    if (!m_noMore)
        request();
}

void RankPaging::restart()
{
    m_lastId.clear();
    request();
}

void RankPaging::request()
{
    // Blocks LastRowReached until TakePage gets a page with rows, so reaching the last row twice
    // asks only once.
    m_noMore = true;
    if (m_mode == RpRanking)
        SendRankListRequest(m_window, m_lastId, m_grade);
    else
        SendPointRankListRequest(m_window, m_lastId, m_low, m_high);
}
