#include "records/ChatText.h"
#include "windows/ChatListView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

QString MemberLine(int i)
{
    return FormatChatHtml(ChatOtherSender, QStringLiteral("회원%1").arg(i), QStringLiteral("5단")) +
           FormatChatHtmlMarkup(ChatColouredText,
                                EmoticonsToHtml(QStringLiteral("안녕하세요 line %1 :) (L)").arg(i)),
                                QStringLiteral("FF0000"));
}

// A thousand member lines added to a shown list that follows them, with the
// lobby's trimming before each.
void BM_AddThousandLines(benchmark::State& state)
{
    for (auto _ : state) {
        ChatListView view;
        view.resize(400, 300);
        view.show();
        for (int i = 0; i < 1000; ++i) {
            view.TrimOldest(200, 20);
            view.AddLine(MemberLine(i));
        }
        benchmark::DoNotOptimize(view.Count());
    }
}
BENCHMARK(BM_AddThousandLines)->Unit(benchmark::kMillisecond);

// One frame of a full list showing its last lines.
void BM_PaintList(benchmark::State& state)
{
    ChatListView view;
    view.resize(400, 600);
    view.show();
    for (int i = 0; i < 200; ++i)
        view.AddLine(MemberLine(i));
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintList)->Unit(benchmark::kMillisecond);

// Laying out every line again after the width changes.
void BM_Relayout(benchmark::State& state)
{
    ChatListView view;
    view.show();
    for (int i = 0; i < 1000; ++i)
        view.AddLine(MemberLine(i));
    int width = 300;
    for (auto _ : state) {
        width = width == 300 ? 500 : 300;
        view.resize(width, 300);
        benchmark::DoNotOptimize(view.LineRect(0));
    }
}
BENCHMARK(BM_Relayout)->Unit(benchmark::kMillisecond);

// A line of 80 characters of text as a member sends it.
QString EightyCharacterLine(int i)
{
    return FormatChatHtml(ChatOtherSender, QStringLiteral("member%1").arg(i % 100),
                          QStringLiteral("5단")) +
           EmoticonsToHtml(QStringLiteral("%1 ").arg(i, 6) + QString(73, QLatin1Char('a')));
}

std::size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

// The heap a list of 2,000 held lines takes, per line, with the last lines
// shown and painted.
void BM_HeldLineMemory(benchmark::State& state)
{
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        {
            ChatListView view;
            view.resize(400, 300);
            view.show();
            for (int i = 0; i < 2000; ++i)
                view.AddLine(EightyCharacterLine(i));
            QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
            view.viewport()->render(&image);
            const std::size_t after = HeapInUse();
            state.counters["bytes_per_line"] = double(after - before) / 2000;
        }
    }
}
BENCHMARK(BM_HeldLineMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// A frame of the full list scrolled by a page, from the end to the start.
void BM_ScrollFullList(benchmark::State& state)
{
    ChatListView view;
    view.resize(400, 600);
    view.show();
    for (int i = 0; i < 2000; ++i)
        view.AddLine(EightyCharacterLine(i));
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QScrollBar* bar = view.verticalScrollBar();
    for (auto _ : state) {
        const int value = bar->value() - bar->pageStep();
        bar->setValue(value < 0 ? bar->maximum() : value);
        view.viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ScrollFullList)->Unit(benchmark::kMillisecond);

// Lines that used to stall the list: each added to a shown list and painted.
void BM_HugeLines(benchmark::State& state)
{
    const int kind = int(state.range(0));
    QStringList lines;
    if (kind == 0)
        lines << QString(1 << 20, QLatin1Char('x')).toHtmlEscaped();
    else if (kind == 1)
        lines << EmoticonsToHtml(GetEmoticonCode(3).repeated(100000));
    else
        for (int i = 0; i < 360; ++i)
            lines << QStringLiteral("<b><i><u>").repeated(300) + QStringLiteral("nested");
    for (auto _ : state) {
        ChatListView view;
        view.resize(400, 300);
        view.show();
        for (const QString& line : std::as_const(lines))
            view.AddLine(line);
        QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        view.viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(kind == 0 ? "1 MiB line"
                             : (kind == 1 ? "100,000 emoticons" : "360 nested lines"));
}
BENCHMARK(BM_HugeLines)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Turning 100,000 emoticon codes into pictures.
void BM_EmoticonBurst(benchmark::State& state)
{
    const QString text = GetEmoticonCode(3).repeated(100000);
    for (auto _ : state)
        benchmark::DoNotOptimize(EmoticonsToHtml(text));
}
BENCHMARK(BM_EmoticonBurst)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
