#include "HallServer.h"
#include "net/FrameWriter.h"

#include <QStringList>
#include <functional>
#include <memory>

// The RP and point rankings of the hall mode: a table of made-up members
// paged by the id of the last row the client holds, as the server does.
namespace {

using BodyText::JoinList;

constexpr int DefaultRows = 130;

struct RankedMember
{
    QString id;
    int grade = 0;
    qint64 points = 0;
};

QList<RankedMember> MakeTable(int rows)
{
    static const int grades[] = {31, 33, 35, 37, 51, 55, 60, 70, 80};
    QList<RankedMember> table;
    for (int i = 1; i <= rows; ++i) {
        RankedMember m;
        m.id = QStringLiteral("rank%1").arg(i, 3, 10, QLatin1Char('0'));
        m.grade = grades[(i - 1) % std::size(grades)];
        // From the highest point class down, so every class shows.
        m.points = 150000000000LL / (qint64(i) * i * i);
        table << m;
    }
    return table;
}

// One record: rank, id, nickname, grade, three unused, key, three unused,
// wins, draws and losses in three parts each, the totals, one unused, RP and
// points; the point ranking adds the betting wins and losses.
QStringList Record(const RankedMember& m, int rank, bool betting)
{
    QStringList f(26);
    f[0] = QString::number(rank);
    f[1] = m.id;
    f[2] = m.id;
    f[3] = QString::number(m.grade);
    f[7] = QStringLiteral("kr");
    const int wins = rank % 7, draws = rank % 2, losses = rank % 5;
    for (int part = 0; part < 3; ++part) {
        f[11 + part] = QString::number(part == 0 ? wins : 0);
        f[14 + part] = QString::number(part == 0 ? draws : 0);
        f[17 + part] = QString::number(part == 0 ? losses : 0);
    }
    f[20] = QString::number(wins * 3);
    f[21] = QString::number(draws * 3);
    f[22] = QString::number(losses * 3);
    f[24] = QString::number(3000 - rank * 7);
    f[25] = QString::number(m.points);
    if (betting)
        f << QString::number(rank % 4) << QString::number(rank % 3);
    return f;
}

// The page after lastId among the rows that pass, at most count of them.
template <typename Pass>
QString Page(const QList<RankedMember>& table, const QString& lastId, int count, bool betting,
             Pass pass)
{
    QList<const RankedMember*> rows;
    for (const RankedMember& m : table)
        if (pass(m))
            rows << &m;
    int from = 0;
    if (!lastId.isEmpty()) {
        from = int(rows.size());
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i]->id == lastId)
                from = i + 1;
    }
    QStringList fields;
    int shown = 0;
    for (int i = from; i < rows.size() && shown < qBound(0, count, 50); ++i, ++shown)
        fields << Record(*rows[i], i + 1, betting);
    return JoinList(QStringList{QString::number(shown)} + fields);
}

// The table, and how a faulty server may page it: fewer rows a page than
// asked, or the first page again whatever the client holds.
struct Rankings
{
    QList<RankedMember> table = MakeTable(DefaultRows);
    int pageRows = 50;
    bool repeat = false;

    QString page(const HallRequest& r, bool betting,
                 const std::function<bool(const RankedMember&)>& pass) const
    {
        return Page(table, repeat ? QString() : r.field(1), std::min(r.fieldInt(2), pageRows),
                    betting, pass);
    }
};

void SetUpRankings(HallServer& hall)
{
    auto rankings = std::make_shared<Rankings>();
    hall.on(7, 6, [rankings](HallServer&, const HallRequest& r) {
        const int grade = r.fieldInt(3);
        r.answer(7, 6, rankings->page(r, false, [grade](const RankedMember& m) {
            return grade == 0 || m.grade == grade;
        }));
    });
    hall.on(7, 10, [rankings](HallServer&, const HallRequest& r) {
        const qint64 low = r.field(3).toLongLong();
        const qint64 high = r.field(4).toLongLong();
        r.answer(7, 10, rankings->page(r, true, [low, high](const RankedMember& m) {
            return m.points >= low && m.points <= high;
        }));
    });
    hall.addCommand(
        QStringLiteral("rankings"),
        QStringLiteral("rankings N [page M] [repeat]: the rankings list N made-up members (130 "
                       "at first), M a page at most, or the first page for every request"),
        [rankings](HallServer& hall, const QList<HallClient*>&, const QStringList& args,
                   const QString&) {
            bool ok = false;
            const int rows = args.value(0).toInt(&ok);
            const qsizetype page = args.indexOf(QStringLiteral("page"));
            const int pageRows = page > 0 ? args.value(page + 1).toInt() : 50;
            if (!ok || rows < 0 || pageRows <= 0) {
                hall.log(QStringLiteral("usage: rankings N [page M] [repeat]"));
                return;
            }
            rankings->table = MakeTable(rows);
            rankings->pageRows = pageRows;
            rankings->repeat = args.contains(QStringLiteral("repeat"));
            hall.log(QStringLiteral("the rankings list %1 members").arg(rows));
        });
}

const HallServer::Registration registration(SetUpRankings);

} // namespace
