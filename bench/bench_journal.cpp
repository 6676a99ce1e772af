// Timings of the journal: recording one answer on disk, the statistics of a
// journal of 100,000 answers, and the statistics window over it.
#include "exam/report.h"
#include "journal/journal.h"
#include "quiz/practice.h"
#include "ui/statistics_window.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

#include <benchmark/benchmark.h>

#include "bench/offscreen_main.h"

namespace {

journal::Answer answer(qint64 timeMs, int seq) {
    // a spread of findings, right about two times in three, a few repeats
    static const int lines[] = {1, 3, 8, 13, 45, 49, 53, 93, 122, 165};
    journal::Answer a;
    a.timeMs = timeMs;
    a.run = QStringLiteral("bench");
    a.seq = seq;
    a.mode = QStringLiteral("free");
    a.question = lines[seq % 10];
    a.offered = {a.question, 5, 150, 35};
    a.rightSlot = 1;
    a.checkedSlot = seq % 3 ? 1 : 2;
    a.finding = a.question;
    a.chosen = seq % 3 ? a.question : 45;
    a.right = seq % 3 != 0;
    a.seconds = 10 + seq % 50;
    a.first = seq % 7 != 0;
    return a;
}

// A journal file of `n` answers spread over the last 60 days.
std::unique_ptr<journal::Journal> filledJournal(const QString& path, int n) {
    auto j = std::make_unique<journal::Journal>(); // filled in memory, then moved to disk at once
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (int i = 1; i <= n; ++i)
        j->record(answer(now - qint64(i) * 60 * 60 * 24 * 1000 * 60 / n, i));
    j->useFile(path);
    return j;
}

void BM_RecordOnDisk(benchmark::State& state) {
    QTemporaryDir dir;
    journal::Journal j;
    j.useFile(dir.filePath(QStringLiteral("journal.sqlite")));
    int seq = 0;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (auto _ : state)
        j.record(answer(now, ++seq));
}
BENCHMARK(BM_RecordOnDisk)->Unit(benchmark::kMicrosecond);

void BM_Statistics100k(benchmark::State& state) {
    QTemporaryDir dir;
    const auto j = filledJournal(dir.filePath(QStringLiteral("journal.sqlite")), 100000);
    for (auto _ : state) {
        journal::Statistics s = j->statistics(QDateTime::currentMSecsSinceEpoch());
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_Statistics100k)->Unit(benchmark::kMillisecond);

void BM_StatisticsWindow100k(benchmark::State& state) {
    QTemporaryDir dir;
    const auto j = filledJournal(dir.filePath(QStringLiteral("journal.sqlite")), 100000);
    for (auto _ : state) {
        StatisticsWindow w(*j);
        w.show();
        QCoreApplication::processEvents(); // laid out and painted
    }
}
BENCHMARK(BM_StatisticsWindow100k)->Unit(benchmark::kMillisecond);

// The practice state of a journal of 100,000 answers, then the choice of the
// next question: what a press of either command costs.
void BM_NextPractice100k(benchmark::State& state) {
    QTemporaryDir dir;
    const auto j = filledJournal(dir.filePath(QStringLiteral("journal.sqlite")), 100000);
    quiz::Practice practice(quiz::kQuestionCount);
    for (const quiz::FirstAnswer& a : j->firstAnswers())
        practice.add(a);
    quiz::RandomSource random;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    bool review = true;
    for (auto _ : state) {
        std::int64_t next = 0;
        const int q = review ? practice.nextReview(
                                   now, [&](int n) { return int(random.below(n)); }, &next)
                             : (practice.mistakes().empty() ? 0 : practice.mistakes().front());
        benchmark::DoNotOptimize(q);
        review = !review;
    }
}
BENCHMARK(BM_NextPractice100k)->Unit(benchmark::kMicrosecond);

// A 50-question test's PDF, every answer wrong: 50 charts with their marks.
void BM_ExamPdf50(benchmark::State& state) {
    QTemporaryDir dir;
    exam::Result r{QStringLiteral("Ирина"), QDateTime::currentDateTime(), 600'000, false,
                   quiz::Exam(50, 20)};
    quiz::RandomSource random;
    for (int i = 0; i < 50; ++i) {
        const int q = r.exam.drawNext([&](int n) { return int(random.below(n)); });
        r.exam.answer({q, q, {q % 175, q, (q + 1) % 175, (q + 2) % 175}, 2, 1, false});
    }
    const QString path = dir.filePath(QStringLiteral("test.pdf"));
    for (auto _ : state)
        exam::writePdf(path, r);
    state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(BM_ExamPdf50)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runOffscreenBenchmarks(argc, argv);
}
