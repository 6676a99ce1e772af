// Timings of the quiz's hot paths: loading the findings, an engine set-up,
// a set-up in the real window (offscreen) and the hover help.
#include "chart_view.h"
#include "content/content.h"
#include "f_main.h"
#include "null_window.h"
#include "quiz/quiz.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

std::string findingsText() {
    const QByteArray b = content::findingsText();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

void BM_LoadFindings(benchmark::State& state) {
    const std::string text = findingsText();
    for (auto _ : state) {
        quiz::Findings f = quiz::Findings::parse(text);
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK(BM_LoadFindings);

void BM_EngineSetUp(benchmark::State& state) {
    NullWindow w;
    quiz::Quiz q(w);
    q.start(findingsText());
    int n = 0;
    for (auto _ : state) {
        w.question = 1 + n++ % 175;
        q.setUpQuestion();
    }
}
BENCHMARK(BM_EngineSetUp);

// Rows destroyed and built, the chart fetched, decoded and drawn scaled.
void BM_WindowSetUp(benchmark::State& state) {
    TfMain w;
    w.setMessageHandler([](const QString&) {});
    w.show();
    QCoreApplication::processEvents();
    int n = 0;
    for (auto _ : state) {
        w.udNumQ->setValue(1 + n++ % 175);
        w.udNumQClick();
        w.iMain->repaint();
    }
}
BENCHMARK(BM_WindowSetUp)->Unit(benchmark::kMicrosecond);

void BM_HoverRowChange(benchmark::State& state) {
    TfMain w;
    w.show();
    QCoreApplication::processEvents();
    bool upper = true;
    const int before = w.hoverFetches();
    for (auto _ : state) {
        w.iMainMouseMove(100, upper ? 50 : 110); // Легкие, then Сердце
        upper = !upper;
    }
    state.counters["fetches_per_move"] =
        benchmark::Counter(w.hoverFetches() - before, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HoverRowChange)->Unit(benchmark::kMicrosecond);

void BM_HoverSameRow(benchmark::State& state) {
    TfMain w;
    w.show();
    QCoreApplication::processEvents();
    w.iMainMouseMove(100, 50);
    const int before = w.hoverFetches();
    int dy = 0;
    for (auto _ : state)
        w.iMainMouseMove(100, 44 + dy++ % 12); // within Легкие
    state.counters["fetches"] = w.hoverFetches() - before;
}
BENCHMARK(BM_HoverSameRow)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
