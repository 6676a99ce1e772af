// Timings of the quiz's hot paths: loading the findings, an engine set-up,
// a set-up in the real window (offscreen), a drill's next question and the
// hover help.
#include "bench/null_window.h"
#include "content/content.h"
#include "quiz/quiz.h"
#include "session/session.h"
#include "ui/chart_view.h"
#include "ui/drill_mode.h"
#include "ui/f_main.h"
#include "ui/new_charts.h"
#include "ui/option_rows.h"
#include "ui/question_spin_box.h"

#include <QAction>
#include <QApplication>

#include <memory>

#include <benchmark/benchmark.h>

#include "bench/offscreen_main.h"

namespace {

std::string findingsText() {
    const QByteArray b = content::findingsText();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// The real window, shown (offscreen) and painted once, at the given width.
std::unique_ptr<TfMain> shownWindow(int width = 800) {
    auto w = std::make_unique<TfMain>();
    w->resize(width, w->height() * width / 800);
    w->show();
    QCoreApplication::processEvents();
    return w;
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
        w.question = 1 + n++ % quiz::kQuestionCount;
        q.setUpQuestion();
    }
}
BENCHMARK(BM_EngineSetUp);

void BM_FetchChart(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        QImage image = content::chartPicture(n++ % content::facts::kChartCount);
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_FetchChart)->Unit(benchmark::kMicrosecond);

// A set-up in the real window: rows destroyed and built, the chart fetched,
// decoded and scaled to the size it is drawn at. Argument: the window's
// width; at 800 (the design size) the chart is drawn pixel for pixel.
void BM_WindowSetUp(benchmark::State& state) {
    const auto w = shownWindow(static_cast<int>(state.range(0)));
    int n = 0;
    for (auto _ : state) {
        w->udNumQ->setValue(1 + n++ % quiz::kQuestionCount);
        w->udNumQClick();
    }
}
BENCHMARK(BM_WindowSetUp)->Arg(800)->Arg(1200)->Unit(benchmark::kMicrosecond);

// A set-up of a question seen a moment ago, back and forth between two as
// Up and Down do: at pixel ratio 2 its double-resolution chart is kept, not
// drawn again.
void BM_WindowSetUpAgain(benchmark::State& state) {
    const auto w = shownWindow();
    int n = 0;
    for (auto _ : state) {
        w->udNumQ->setValue(1 + n++ % 2);
        w->udNumQClick();
    }
}
BENCHMARK(BM_WindowSetUpAgain)->Unit(benchmark::kMicrosecond);

// The same, then the paint that follows: the new rows' texts laid out, the
// status panel and the chart copied to the window, and the flush.
void BM_WindowSetUpAndPaint(benchmark::State& state) {
    const auto w = shownWindow();
    int n = 0;
    for (auto _ : state) {
        w->udNumQ->setValue(1 + n++ % quiz::kQuestionCount);
        w->udNumQClick();
        QCoreApplication::sendPostedEvents(); // the update request: paint and flush
    }
}
BENCHMARK(BM_WindowSetUpAndPaint)->Unit(benchmark::kMicrosecond);

// "Новая карта" in the real window, from the command to the chart ready to
// paint: the finding drawn, the readings drawn under the level's rules, the
// picture rendered over the blank sheet at the size the screen needs, the
// rows built. Argument: the level (0 Легкий, 1 Обычный, 2 Трудный).
void BM_NewChart(benchmark::State& state) {
    const auto w = shownWindow();
    w->newCharts->setLevel(static_cast<chart::Level>(state.range(0)));
    w->newCharts->newChart(); // the blank sheets drawn once, as at the first new chart
    for (auto _ : state)
        w->newCharts->newChart();
}
BENCHMARK(BM_NewChart)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// "Дальше" in a drill of numbered questions, from the command (what Space
// triggers) to the next question ready to paint: the next question drawn,
// then set up as BM_WindowSetUp does. Each answer before it is untimed; at
// its last question the drill starts again, untimed.
void BM_DrillNext(benchmark::State& state) {
    const auto w = shownWindow();
    w->setMessageHandler([](const QString&) {});
    session::DrillSettings drill;
    drill.count = quiz::kQuestionCount;
    QAction* next = w->drill->nextAction();
    for (auto _ : state) {
        state.PauseTiming();
        const auto& run = w->session().runningDrill();
        if (!run || run->drill.index() == run->drill.count()) // never the summary's "Дальше"
            w->drill->start(drill);
        w->rows->check(w->quiz().CorrectSlot());
        w->bAnswerClick();
        state.ResumeTiming();
        next->trigger();
    }
}
BENCHMARK(BM_DrillNext)->Unit(benchmark::kMicrosecond);

void BM_HoverRowChange(benchmark::State& state) {
    const auto w = shownWindow();
    bool upper = true;
    const int before = w->hoverFetches();
    for (auto _ : state) {
        w->iMainMouseMove(100, upper ? 50 : 110); // Легкие, then Сердце
        upper = !upper;
    }
    state.counters["fetches_per_move"] =
        benchmark::Counter(w->hoverFetches() - before, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HoverRowChange)->Unit(benchmark::kMicrosecond);

void BM_HoverSameRow(benchmark::State& state) {
    const auto w = shownWindow();
    w->iMainMouseMove(100, 50);
    const int before = w->hoverFetches();
    int dy = 0;
    for (auto _ : state)
        w->iMainMouseMove(100, 44 + dy++ % 12); // within Легкие
    state.counters["fetches"] = w->hoverFetches() - before;
}
BENCHMARK(BM_HoverSameRow)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return runOffscreenBenchmarks(argc, argv);
}
