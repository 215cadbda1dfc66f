#pragma once

#include <QList>

struct TGiboEntry;

// Where a list of stored records continues, and whether the next page may be
// asked for. Rows arrive with falling numbers, so every page must move the
// position back: a page that does not (a repeated page, or record numbers
// that are no numbers) ends the list, as do an empty page, the oldest record
// and a full list. At most one page is outstanding.
class GiboPaging
{
public:
    // The most rows a list keeps; no page is asked for beyond them.
    static constexpr int kMaxRows = 10000;

    // A new list: the position before its first page.
    void Start(int from = -1);
    int From() const { return m_from; }
    bool FirstPage() const { return m_from < 0; }

    // Moves the position past a page's rows; returns how many of them the
    // list can still take (rowsShown already in it).
    qsizetype PageArrived(const QList<TGiboEntry>& rows, qsizetype rowsShown);

    // True when the next page is to be asked for now, the last row being in
    // view; marks it as outstanding.
    bool TakeNextPage(bool restricted, qsizetype rowsShown);

private:
    int m_from = -1;
    bool m_pending = false;
    bool m_ended = false;
};
