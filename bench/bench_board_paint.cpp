#include "BoardPainter.h"
#include "model/BoardMarks.h"
#include "model/BoardPosition.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// Columns of alternating colours, each left one liberty at an end, filled in
// with numbered variation stones: 361 numbered stones on the board.
void FillBoard(BoardPosition& position, BoardMarks& marks)
{
    int number = 0;
    for (int col = 0; col < kBoardSize; ++col) {
        const bool black = col % 2 == 0;
        const int gap = black ? 0 : kBoardSize - 1;
        for (int row = 0; row < kBoardSize; ++row) {
            if (row == gap)
                marks.AddVariation({{row, col}, black ? Stone::Black : Stone::White, 400 + col});
            else
                position.Place({row, col}, black ? Stone::Black : Stone::White, ++number);
        }
    }
}

void PaintFullBoard(benchmark::State& state, bool deadMarks)
{
    BoardPosition position;
    BoardMarks marks;
    FillBoard(position, marks);
    if (deadMarks) {
        for (const Point p : position.StringAt({5, 1}))
            marks.SetDead(p, Stone::White);
    }
    BoardDisplay display;
    display.moveNumbers = true;
    display.coordinates = true;
    QImage image(800, 800, QImage::Format_ARGB32_Premultiplied);
    const BoardGeometry geometry(QRectF(image.rect()), true, 0);
    for (auto _ : state) {
        QPainter painter(&image);
        PaintBoard(painter, geometry, position, marks, display);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["stones"] =
        double(position.History().size() - position.StonesTaken(Stone::Black) -
               position.StonesTaken(Stone::White) + marks.Variations().size());
}

// One frame of the board at 800x800 with every point numbered.
void BM_PaintFullBoardWithNumbers(benchmark::State& state)
{
    PaintFullBoard(state, false);
}
BENCHMARK(BM_PaintFullBoardWithNumbers)->Unit(benchmark::kMillisecond);

void BM_PaintFullBoardWithDeadMarks(benchmark::State& state)
{
    PaintFullBoard(state, true);
}
BENCHMARK(BM_PaintFullBoardWithDeadMarks)->Unit(benchmark::kMillisecond);

// A late game as players see it: 250 stones without numbers, the last one
// marked, coordinates shown; one full repaint must stay under 16 ms.
void BM_PaintGameOf250Stones(benchmark::State& state)
{
    BoardPosition position;
    BoardMarks marks;
    // Columns of one colour each, every column a string with a free end.
    int placed = 0;
    for (int col = 0; col < kBoardSize && placed < 250; ++col) {
        const bool black = col % 2 == 0;
        for (int row = 0; row < kBoardSize && placed < 250; ++row) {
            if (row != (black ? 0 : kBoardSize - 1) &&
                position.Place({row, col}, black ? Stone::Black : Stone::White, placed + 1))
                ++placed;
        }
    }
    BoardDisplay display;
    display.coordinates = true;
    QImage image(800, 800, QImage::Format_ARGB32_Premultiplied);
    const BoardGeometry geometry(QRectF(image.rect()), true, 0);
    for (auto _ : state) {
        QPainter painter(&image);
        PaintBoard(painter, geometry, position, marks, display);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    int standing = 0;
    for (int i = 0; i < kBoardPoints; ++i)
        standing += position.At(PointFromIndex(i)) != Stone::Empty;
    state.counters["stones"] = double(standing);
}
BENCHMARK(BM_PaintGameOf250Stones)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
