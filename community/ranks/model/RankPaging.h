#pragma once

#include "RankSender.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The paging of the ranking window: which ranking and range it shows, the id
// of the last row received, and whether a further page may be asked for.
// NoMore is set by every request and by a page that ends the paging, so the
// next page is asked for at most once per page received and never after the
// last one. Only the page asked for is taken: one that comes unasked, the
// same page again, or rows past the bound are not, whatever a server sends.
class RankPaging
{
public:
    enum Mode
    {
        RpRanking = 1,
        PointRanking = 2
    };
    static constexpr qint64 AllPointsLow = 0;
    static constexpr qint64 AllPointsHigh = 999999999999LL;
    // Rows asked for with each page, and the most a ranking holds (the room
    // its lists reserve).
    static constexpr int PageRows = 50;
    static constexpr int MaxRows = 3000;

    explicit RankPaging(RankSender& sender) : m_sender(sender) {}

    // The first page of a whole ranking.
    void Start(int mode);
    void ChooseGrade(int gradeCode);
    void ChoosePoints(qint64 low, qint64 high);

    // A page arrived for the ranking shown, the ids of its rows in order: how
    // many of its first rows to add. 0 for a page that was not asked for, and
    // for an empty page or one whose last row is the last one held, which end
    // the paging, as reaching MaxRows does.
    int TakePage(const QStringList& ids);
    // The member reached the last row: the next page when one may be asked for.
    void LastRowReached();

    int Mode() const { return m_mode; }
    QString LastId() const { return m_lastId; }
    bool NoMore() const { return m_noMore; }
    // Whether a page was asked for and has not come.
    bool Waiting() const { return m_waiting; }
    int Rows() const { return m_rows; }
    int GradeFilter() const { return m_grade; }
    qint64 LowPoints() const { return m_low; }
    qint64 HighPoints() const { return m_high; }

private:
    void restart();
    void request();

    RankSender& m_sender;
    int m_mode = RpRanking;
    QString m_lastId;
    int m_grade = 0;
    qint64 m_low = AllPointsLow;
    qint64 m_high = AllPointsHigh;
    bool m_noMore = false;
    bool m_waiting = false;
    int m_rows = 0;
};
