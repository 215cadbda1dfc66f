#include "Sites.h"
#include "TfrmGibo.h"
#include "model/GiboListModel.h"
#include "model/TGiboEntry.h"
#include "session/ClientState.h"

#include <QApplication>
#include <QStringList>
#include <QTableView>
#include <benchmark/benchmark.h>

// The record library's list with 10,000 stored records: a page of 50 read
// and appended below them in a shown view (goal 5 ms), and a sort by a
// column (goal 50 ms).
namespace {

constexpr int kRows = 10000;
constexpr int kPage = 50;
const char* const kResults[] = {"RE[B+R]", "RE[W+3.5]", "RE[W+T]", "RE[B+12.5]", "RE[V]"};

// One list reply of rows numbered from first down, as the server sends it.
QString Page(int first)
{
    QStringList f{QString::number(kPage)};
    for (int n = first; n > first - kPage; --n) {
        QStringList r(TGiboEntry::kFieldCount);
        r[0] = QString::number(n);
        r[1] = QStringLiteral("2026-11-%1 10:00").arg(1 + n % 28);
        r[2] = QStringLiteral("black%1").arg(n % 997);
        r[3] = r[2];
        r[5] = QString::number(11 + n % 70);
        r[6] = QStringLiteral("white%1").arg(n % 991);
        r[7] = r[6];
        r[9] = QString::number(31 + n % 50);
        r[10] = n % 3 ? QStringLiteral("6.5") : QStringLiteral("0.5");
        r[11] = QString::number(n % 3 ? 0 : 2 + n % 7);
        r[12] = QString::number(50 + n % 250);
        r[13] = QLatin1String(kResults[n % 5]);
        r[30] = QStringLiteral("00") + QString::number(1 + n % 7) + QStringLiteral("000");
        f << r;
    }
    return QLatin1Char('|') + f.join(QLatin1Char('|')) + QLatin1Char('|');
}

// The rows in the record library's own view, shown.
struct ShownList
{
    GiboListModel model;
    ClientState client;
    TfrmGibo library{client, RoomEdition::Current()};
    const GiboListModel::Context context{4, true, QStringLiteral("black1"),
                                         client.MyInfo.DisplayKey};

    explicit ShownList(int rows)
    {
        library.lvGibo->setModel(&model);
        library.pnlGibo->setParent(nullptr);
        library.pnlGibo->resize(1000, 600);
        library.pnlGibo->show();
        for (int first = rows; first > 0; first -= kPage)
            model.Append(ReadGiboPage(Page(first)), context);
        QApplication::processEvents();
    }
};

void BM_AppendPage(benchmark::State& state)
{
    ShownList list(kRows);
    const QString page = Page(kPage);
    for (auto _ : state) {
        list.model.Append(ReadGiboPage(page), list.context);
        // The repaint that follows is the view's, the same for any page.
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_SortByColumn(benchmark::State& state)
{
    ShownList list(kRows);
    const int column = int(state.range(0));
    for (auto _ : state) {
        list.model.SortBy(column);
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_AppendPage)->Unit(benchmark::kMillisecond);
// The record number, a grade, a player and the moves.
BENCHMARK(BM_SortByColumn)->Arg(1)->Arg(5)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SiteName = QStringLiteral("quibeng");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
