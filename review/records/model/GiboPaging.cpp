#include "model/GiboPaging.h"

#include "model/TGiboEntry.h"

void GiboPaging::Start(int from)
{
    m_from = from;
    m_pending = false;
    m_ended = false;
}

qsizetype GiboPaging::PageArrived(const QList<TGiboEntry>& rows, qsizetype rowsShown)
{
    if (rows.isEmpty()) {
        m_pending = true;
        m_ended = true;
        return 0;
    }
    const int before = m_from;
    m_from = rows.last().Number - 1;
    m_pending = false;
    // A position not below the one asked from would ask for the same rows
    // again; below 0 it would ask for the first page.
    if (m_from < 0 || (before >= 0 && m_from >= before))
        m_ended = true;
    const qsizetype room = std::max<qsizetype>(0, kMaxRows - rowsShown);
    if (rows.size() >= room)
        m_ended = true;
    return std::min<qsizetype>(rows.size(), room);
}

bool GiboPaging::TakeNextPage(bool restricted, qsizetype rowsShown)
{
    if (restricted || m_pending || m_ended || m_from < 1 || rowsShown == 0)
        return false;
    m_pending = true;
    return true;
}
