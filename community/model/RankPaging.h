#pragma once

#include <QString>
#include <QtGlobal>

// The paging of the ranking window: which ranking and range it shows, the id
// of the last row received, and whether a further page may be asked for.
// NoMore is set by every request and by an empty page, so the next page is
// asked for at most once per page received and never after the last one.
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

    explicit RankPaging(qint32 window) : m_window(window) {}

    // The first page of a whole ranking.
    void Start(int mode);
    void ChooseGrade(int gradeCode);
    void ChoosePoints(qint64 low, qint64 high);

    // A page of that many records arrived; false for the empty page that ends
    // the paging.
    bool TakePage(int count, const QString& lastId);
    // The member reached the last row: the next page when one may be asked for.
    void LastRowReached();

    int Mode() const { return m_mode; }
    QString LastId() const { return m_lastId; }
    bool NoMore() const { return m_noMore; }
    int GradeFilter() const { return m_grade; }
    qint64 LowPoints() const { return m_low; }
    qint64 HighPoints() const { return m_high; }

private:
    void restart();
    void request();

    qint32 m_window;
    int m_mode = RpRanking;
    QString m_lastId;
    int m_grade = 0;
    qint64 m_low = AllPointsLow;
    qint64 m_high = AllPointsHigh;
    bool m_noMore = false;
};
