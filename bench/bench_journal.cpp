// Timings of the journal: recording one answer on disk, the statistics of a
// journal of 100,000 and of 1,000,000 answers, the statistics window over
// them, the memory of each finding (one answer's update, "memory" and
// "Освоение" over a million answers, opening such a journal against
// replaying it), a practice choice and what it reads of a million answers,
// and a test's PDF. The CSV export of a million
// answers is timed as a process of its own by scripts/bench (journal_tool).
#include "bench/journal_answers.h"
#include "bench/null_window.h"
#include "content/topics.h"
#include "exam/report.h"
#include "journal/journal.h"
#include "journal/mastery.h"
#include "memory/learner.h"
#include "quiz/practice.h"
#include "session/session.h"
#include "ui/mastery_page.h"
#include "ui/statistics_window.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

using journal::Journal;

#include <benchmark/benchmark.h>

#include "bench/offscreen_main.h"

namespace {

// A journal file of `n` answers spread over the last 60 days.
std::unique_ptr<journal::Journal> filledJournal(const QString& path, int n) {
    bench::fillJournal(path, n);
    auto j = std::make_unique<journal::Journal>();
    j->useFile(path);
    return j;
}

// A journal of a million answers over a year: the one scripts/bench made
// (KVORINTA_BENCH_JOURNAL), or one made here once.
journal::Journal& millionJournal() {
    static QTemporaryDir dir;
    static const std::unique_ptr<journal::Journal> j = [] {
        QString path = qEnvironmentVariable("KVORINTA_BENCH_JOURNAL");
        if (path.isEmpty()) {
            path = dir.filePath(QStringLiteral("journal.sqlite"));
            bench::fillJournal(path, 1'000'000, 365);
        }
        auto out = std::make_unique<journal::Journal>();
        out->useFile(path);
        return out;
    }();
    return *j;
}

void BM_RecordOnDisk(benchmark::State& state) {
    QTemporaryDir dir;
    journal::Journal j;
    j.useFile(dir.filePath(QStringLiteral("journal.sqlite")));
    int seq = 0;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (auto _ : state)
        j.record(bench::answer(now, ++seq));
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

void BM_Statistics1M(benchmark::State& state) {
    journal::Journal& j = millionJournal();
    for (auto _ : state) {
        journal::Statistics s = j.statistics(QDateTime::currentMSecsSinceEpoch());
        benchmark::DoNotOptimize(s);
    }
    state.SetLabel("target <= 200 ms with the window");
}
BENCHMARK(BM_Statistics1M)->Unit(benchmark::kMillisecond);

void BM_StatisticsWindow1M(benchmark::State& state) {
    journal::Journal& j = millionJournal();
    for (auto _ : state) {
        StatisticsWindow w(j);
        w.show();
        QCoreApplication::processEvents(); // laid out and painted
    }
    state.SetLabel("target <= 200 ms");
}
BENCHMARK(BM_StatisticsWindow1M)->Unit(benchmark::kMillisecond);

// The practice state of a journal of 100,000 answers, then the choice of
// "Работа над ошибками".
void BM_NextMistake100k(benchmark::State& state) {
    QTemporaryDir dir;
    const auto j = filledJournal(dir.filePath(QStringLiteral("journal.sqlite")), 100000);
    quiz::Practice practice(quiz::kQuestionCount);
    for (const quiz::FirstAnswer& a : j->firstAnswers())
        practice.add(a);
    for (auto _ : state) {
        const std::vector<int> m = practice.mistakes();
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_NextMistake100k)->Unit(benchmark::kMicrosecond);

// What "Работа над ошибками" reads of a million answers: the practice state
// as the journal is taken up (each question's latest first answer, by an
// index), and the drawn charts still missed, read when no numbered question
// stands. Both run on the window's thread.
void BM_PracticeState1M(benchmark::State& state) {
    journal::Journal& j = millionJournal();
    for (auto _ : state) {
        quiz::Practice practice(quiz::kQuestionCount);
        for (const quiz::FirstAnswer& a : j.latestFirstAnswers())
            practice.add(a);
        const std::vector<int> m = practice.mistakes();
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_PracticeState1M)->Unit(benchmark::kMillisecond);

// All of them at once, as a list; "Работа над ошибками" reads only the first few.
void BM_MissedCharts1M(benchmark::State& state) {
    journal::Journal& j = millionJournal();
    for (auto _ : state) {
        const std::vector<journal::MissedChart> m = j.missedCharts();
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_MissedCharts1M)->Unit(benchmark::kMillisecond);

// A copy of the million answers where each numbered question's latest first
// answer is right, so "Работа над ошибками" turns to the drawn charts missed
// (about 22,000 stand). With `workedOff`, those missed before the last day
// were answered right since (all but about 60), the longest walk to the
// first that stands.
QString mistakesJournal(const QString& to, bool workedOff) {
    const QString from = millionJournal().path();
    for (const char* suffix : {"", "-wal"})
        if (QFile::exists(from + QLatin1String(suffix)))
            QFile::copy(from + QLatin1String(suffix), to + QLatin1String(suffix));
    Journal j;
    j.useFile(to);
    std::vector<journal::Answer> rights;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    int seq = 0;
    const auto right = [&](journal::Answer a) {
        a.run = QStringLiteral("bench-right");
        a.seq = ++seq;
        a.timeMs = now;
        a.first = true;
        a.right = true;
        a.checkedSlot = a.rightSlot;
        a.chosen = a.finding;
        rights.push_back(a);
    };
    for (int q = 1; q <= quiz::kQuestionCount; ++q) {
        journal::Answer a = bench::answer(now, q);
        a.question = q;
        a.level.clear();
        a.seed = 0;
        right(a);
    }
    if (workedOff) {
        const qint64 dayAgo = now - 24 * 60 * 60 * 1000;
        for (const journal::Answer& a : j.answers())
            if (a.first && !a.right && !a.level.isEmpty() && a.timeMs < dayAgo)
                right(a);
    }
    j.record(rights);
    return to;
}

// "Работа над ошибками" in the session with no numbered question left: it
// looks for the drawn charts missed and sets up the first that draws again.
// On the window's thread.
void mistakesDrawnOnly(benchmark::State& state, const QString& path) {
    NullWindow window;
    session::SystemClock clock;
    session::Session s(window, clock);
    s.start();
    s.useJournalFile(path);
    for (auto _ : state) {
        const session::Choice c = s.mistakes();
        if (!c.setUp || !s.drawnChart())
            state.SkipWithError("no missed drawn chart set up");
    }
    state.SetLabel("target <= 50 ms");
}

void BM_MistakesDrawnOnly1M(benchmark::State& state) {
    static QTemporaryDir dir;
    static const QString path = mistakesJournal(dir.filePath(QStringLiteral("j.sqlite")), false);
    mistakesDrawnOnly(state, path);
}
BENCHMARK(BM_MistakesDrawnOnly1M)->Unit(benchmark::kMillisecond);

void BM_MistakesDrawnWorkedOff1M(benchmark::State& state) {
    static QTemporaryDir dir;
    static const QString path = mistakesJournal(dir.filePath(QStringLiteral("j.sqlite")), true);
    mistakesDrawnOnly(state, path);
}
BENCHMARK(BM_MistakesDrawnWorkedOff1M)->Unit(benchmark::kMillisecond);

// One answer's update of the memory: the scheduler and the last reviews of
// its finding, in constant time.
void BM_MemoryUpdate(benchmark::State& state) {
    memory::Learner learner(176);
    const int today = Journal::dayOf(QDateTime::currentMSecsSinceEpoch());
    int i = 0;
    for (auto _ : state) {
        memory::Review r;
        r.day = today + i / 400;
        r.timeMs = i;
        r.grade = i % 3 ? memory::Grade::Good : memory::Grade::Again;
        r.seconds = 10 + i % 20;
        r.drawnFull = i % 2;
        learner.add(1 + i % 59, r);
        ++i;
    }
    state.SetLabel("target <= 0.05 ms");
}
BENCHMARK(BM_MemoryUpdate)->Unit(benchmark::kMicrosecond);

// The same with everything around it in a journal in memory: the answer's
// insert, its memory row read and written, one transaction.
void BM_RecordWithMemory(benchmark::State& state) {
    Journal j;
    int seq = 0;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (auto _ : state) {
        ++seq;
        j.record(bench::answer(now + seq, seq));
    }
}
BENCHMARK(BM_RecordWithMemory)->Unit(benchmark::kMicrosecond);

// quiz-play's `memory` and the figures of "Освоение": the kept rows, the
// medians and the learning curve of a million answers.
void BM_Mastery1M(benchmark::State& state) {
    journal::Journal& j = millionJournal();
    for (auto _ : state) {
        journal::Mastery m = journal::masteryOf(j, content::findingsInGroupOrder(),
                                                QDateTime::currentMSecsSinceEpoch(), 0.9);
        benchmark::DoNotOptimize(m);
    }
    state.SetLabel("target <= 200 ms");
}
BENCHMARK(BM_Mastery1M)->Unit(benchmark::kMillisecond);

// "Освоение" shown: its figures, the table and the curve laid out and painted.
void BM_MasteryPage1M(benchmark::State& state) {
    journal::Journal& j = millionJournal();
    for (auto _ : state) {
        const journal::Mastery m = journal::masteryOf(j, content::findingsInGroupOrder(),
                                                      QDateTime::currentMSecsSinceEpoch(), 0.9);
        MasteryPage page(m);
        page.resize(740, 480);
        page.show();
        QCoreApplication::processEvents();
    }
    state.SetLabel("target <= 200 ms");
}
BENCHMARK(BM_MasteryPage1M)->Unit(benchmark::kMillisecond);

// Opening a journal of a million answers and reading its memory, against
// replaying its answers to make the same memory.
void BM_OpenMemory1M(benchmark::State& state) {
    const QString path = millionJournal().path();
    for (auto _ : state) {
        Journal j;
        j.useFile(path);
        memory::Learner m = j.memory();
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_OpenMemory1M)->Unit(benchmark::kMillisecond);

void BM_ReplayMemory1M(benchmark::State& state) {
    journal::Journal& j = millionJournal();
    for (auto _ : state) {
        memory::Learner m = Journal::replayMemory(j.answers());
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_ReplayMemory1M)->Unit(benchmark::kMillisecond)->Iterations(1);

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
