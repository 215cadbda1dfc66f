#include "records/ChatText.h"
#include "windows/ChatListView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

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
