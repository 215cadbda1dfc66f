#pragma once

#include <QString>
#include <QStringList>

// A stored record's 36 list fields as the server sends them: number, date,
// black id and grade at 3 and 6, white at 7 and 10, komi, handicap, moves,
// result, room type at 31 and points at 33.
struct GiboRow
{
    QString number = QStringLiteral("1");
    QString black = QStringLiteral("kim");
    QString white = QStringLiteral("lee");
    QString komi = QStringLiteral("6.5");
    int handicap = 0;
    int moves = 100;
    QString result = QStringLiteral("RE[B+R]");
    QString roomType = QStringLiteral("001000");
    int blackGrade = 35;
    int whiteGrade = 33;
    int points = 0;

    QStringList fields() const
    {
        QStringList f(36);
        f[0] = number;
        f[1] = QStringLiteral("2024-05-01 10:00");
        f[2] = black;
        f[3] = black;
        f[5] = QString::number(blackGrade);
        f[6] = white;
        f[7] = white;
        f[9] = QString::number(whiteGrade);
        f[10] = komi;
        f[11] = QString::number(handicap);
        f[12] = QString::number(moves);
        f[13] = result;
        f[30] = roomType;
        f[32] = QString::number(points);
        return f;
    }
};

// A list reply of these rows.
inline QString GiboPage(const QList<GiboRow>& rows)
{
    QStringList f{QString::number(rows.size())};
    for (const GiboRow& r : rows)
        f << r.fields();
    return QLatin1Char('|') + f.join(QLatin1Char('|')) + QLatin1Char('|');
}

// Rows numbered from first down to last.
inline QList<GiboRow> GiboRows(int first, int last)
{
    QList<GiboRow> rows;
    for (int n = first; n >= last; --n) {
        GiboRow r;
        r.number = QString::number(n);
        rows << r;
    }
    return rows;
}
