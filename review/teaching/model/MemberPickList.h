#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>

struct TUserEntry;

// One member of the invitation picker as the list shows him.
struct MemberPickRow
{
    QString id;
    QString displayName;
    QString gradeText;
    int wins = 0;
    int losses = 0;
    QString memo;
    int stateIcon = -1;  // image of the shared list, column 0
    int pointsIcon = -1; // column 5, -1 for none
    // The sort keys: the texts in the code page's bytes, the grade's place.
    QByteArray nameBytes, memoBytes, idBytes;
    int gradeSort = 0;
};

// The members of the hall that the invite-list pages name, filtered as they
// arrive and sorted by the column the member clicks. Text columns sort by the
// bytes of the edition's code page, as the service's lists do.
class MemberPickList
{
public:
    static constexpr int Columns = 8;

    // Who is left out, and what the icons depend on.
    struct Context
    {
        QString ownId;
        QString ownKey; // the member's display key, which the names are shown against
        QString excludedId1;
        QString excludedId2;
        int site = 0;
        int lobbyHall = 0;
    };

    // A page of code 24; true when it was the last one, and the list is then
    // sorted by name. Page 1 starts the list again.
    bool ReadPage(const QString& body, const Context& context);
    // A click on a column's caption: its direction switches and the list is
    // sorted; column 0 does not sort.
    void ColumnClick(int column);
    // By display name, ascending.
    void SortByName();
    // The first row, in the current order, whose display name is equal to or
    // sorts after text; -1 when none does.
    int FindName(const QString& text) const;

    const QList<MemberPickRow>& Rows() const { return m_rows; }

    static int StateIcon(const TUserEntry& entry, const Context& context);
    static int PointsIcon(qint64 points, int site);
    // The directions of every picker (1 ascending, 2 descending).
    static std::array<int, Columns>& Directions();

private:
    void sort(int column, bool ascending);

    QList<MemberPickRow> m_rows;
};
