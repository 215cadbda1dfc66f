/*
 * Fetches a ranking page by page: a new ranking or filter restarts with an empty last id, and
 * LastRowReached goes on from the last id kept.
 */
#include "RankPaging.h"

#include <algorithm>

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

int RankPaging::TakePage(const QStringList& ids)
{
    if (!m_waiting)
        return 0;
    m_waiting = false;
    // Set before the checks, so each early return below also ends the paging.
    m_noMore = true;
    if (ids.isEmpty() || (!m_lastId.isEmpty() && ids.last() == m_lastId))
        return 0;
    // With 2980 rows held and 50 ids received, the smallest of 50, 50 and 20 is taken; 3000 is
    // then reached and m_noMore stays set.
    const int taken = int(std::min<qsizetype>({ids.size(), PageRows, MaxRows - m_rows}));
    if (taken <= 0)
        return 0;
    m_rows += taken;
    m_lastId = ids.at(taken - 1);
    m_noMore = m_rows >= MaxRows;
    return taken;
}

void RankPaging::LastRowReached()
{
    if (!m_noMore)
        request();
}

void RankPaging::restart()
{
    m_lastId.clear();
    m_rows = 0;
    request();
}

void RankPaging::request()
{
    m_noMore = true;
    m_waiting = true;
    if (m_mode == RpRanking)
        m_sender.SendRankListRequest(m_lastId, m_grade);
    else
        m_sender.SendPointRankListRequest(m_lastId, m_low, m_high);
}
