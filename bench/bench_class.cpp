// Timings of the class sync engine against a private server on this
// machine (made with scripts/class-server in the build folder): sending
// 10,000 answers waiting in a journal file, from the engine's start to the
// last commit confirmed (target <= 2 s); and an answer in the window's path
// (the session's answer, recorded in the journal file, and the nudge),
// without a class and with one being sent to (target <= 0.3 ms).
//
// `bench_class --learners N --seconds S` instead runs N simulated learners,
// each answering every 2 s for S seconds into a journal file of their own
// sent by an engine of their own, and prints whether every answer reached
// the server and the time from an answer to its commit confirmed (target:
// the 99th percentile <= 1 s).
#include "bench/class_server.h"
#include "bench/null_window.h"
#include "class/class_sync.h"
#include "journal/journal.h"
#include "session/class_link.h"
#include "session/session.h"
#include "tools/kvorinta_class/class_admin.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

using bench::classServer;
using bench::conninfo;
using bench::kServerDir;
using bench::superuser;

const QString kLearner = QStringLiteral("bench_learner");
const QString kPassword = QStringLiteral("bench-password");

// psql as the cluster's superuser: the first line of the output, or nothing on failure.
std::optional<QString> psql(const QString& db, const QStringList& statements) {
    QStringList args{QStringLiteral("-X"), QStringLiteral("-q"),
                     QStringLiteral("-A"), QStringLiteral("-t"),
                     QStringLiteral("-h"), kServerDir,
                     QStringLiteral("-U"), superuser(),
                     QStringLiteral("-d"), db,
                     QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1")};
    for (const QString& sql : statements)
        args << QStringLiteral("-c") << sql;
    QProcess p;
    p.start(QStringLiteral("psql"), args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0);
}

// A class `db` with `learners`, made anew, each with kPassword.
bool makeClass(const QString& db, const QStringList& learners) {
    QStringList quoted;
    for (const QString& l : learners)
        quoted << QLatin1Char('"') + l + QLatin1Char('"');
    if (!psql(QStringLiteral("postgres"),
              {QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(db),
               QStringLiteral("CREATE DATABASE %1").arg(db),
               QStringLiteral("DROP ROLE IF EXISTS ") + quoted.join(QLatin1Char(','))}))
        return false;
    QString log;
    QTextStream out(&log);
    classadmin::ClassAdmin a(out, out);
    bool ok = a.connect(conninfo(db, superuser())) && a.init() == 0;
    for (const QString& l : learners)
        ok = ok && a.add(l, classadmin::Group::Learner, kPassword) == 0;
    // a benchmark sends many days' answers in minutes
    ok = ok && psql(db, {QStringLiteral("UPDATE class_meta SET answers_per_day = 1000000000")});
    if (!ok)
        std::fprintf(stderr, "%s\n", qPrintable(log));
    return ok;
}

journal::Answer answer(const QString& run, int seq) {
    journal::Answer a;
    a.timeMs = 1765700000000 + seq * 1000LL;
    a.run = run;
    a.seq = seq;
    a.mode = QStringLiteral("free");
    // charts that are their finding's lowest line, and options of other
    // findings, as the quiz offers them
    static const int kFirstOfRun[] = {1,   2,   3,   6,   8,   10,  12,  13,  18,  22,  28,  44,
                                      45,  46,  47,  49,  51,  52,  53,  57,  58,  60,  62,  63,
                                      65,  67,  69,  71,  73,  85,  87,  89,  92,  93,  94,  96,
                                      102, 109, 110, 111, 113, 114, 118, 122, 130, 132, 133, 135,
                                      136, 138, 140, 144, 146, 148, 150, 152, 160, 164};
    constexpr int kRuns = sizeof kFirstOfRun / sizeof kFirstOfRun[0];
    a.question = kFirstOfRun[seq % kRuns];
    a.finding = a.question;
    a.offered = {a.question, kFirstOfRun[(seq + 1) % kRuns], kFirstOfRun[(seq + 2) % kRuns],
                 kFirstOfRun[(seq + 3) % kRuns]};
    a.rightSlot = 1;
    a.checkedSlot = seq % 3 ? 1 : 2;
    a.chosen = a.offered[static_cast<std::size_t>(a.checkedSlot - 1)];
    a.right = seq % 3 != 0;
    a.seconds = 10 + seq % 50;
    a.first = seq % 7 != 0;
    return a;
}

void BM_SendPending10k(benchmark::State& state) {
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
        journal::Journal j; // filled in memory, then moved to disk at once
        const QString run = QStringLiteral("bench-%1-%2").arg(getpid()).arg(++round);
        for (int seq = 1; seq <= 10000; ++seq)
            j.record(answer(run, seq));
        j.useFile(path);
        classroom::ClassSync sync;
        QEventLoop loop;
        QObject::connect(&sync, &classroom::ClassSync::stateChanged, &loop,
                         [&](const classroom::SyncState& s) {
                             if ((s.sentAnswers == 10000 && s.pending() == 0) ||
                                 s.error != classroom::SyncError::None)
                                 loop.quit();
                         });
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        state.ResumeTiming();

        sync.start(conninfo(QStringLiteral("bench"), kLearner), kPassword, path);
        loop.exec();

        state.PauseTiming();
        if (sync.state().sentAnswers != 10000 || sync.state().pending() != 0) {
            state.SkipWithError(qPrintable(QStringLiteral("sent %1, pending %2: %3")
                                               .arg(sync.state().sentAnswers)
                                               .arg(sync.state().pending())
                                               .arg(sync.state().detail)));
            break;
        }
        sync.finish();
        state.ResumeTiming();
    }
    state.counters["answers/s"] =
        benchmark::Counter(10000, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SendPending10k)->Unit(benchmark::kMillisecond)->UseRealTime();

// A session as the window holds it, its journal in a file, in the bench
// class when `inClass`: an answer's path is the session's answer (judged,
// recorded, counted, the class nudged) and the window's events handled,
// the class's news of what it sent among them.
class Answering {
  public:
    explicit Answering(bool inClass) : session_(window_, clock_), link_(session_) {
        session_.useJournalFile(dir_.filePath(QStringLiteral("journal.sqlite")));
        session_.start();
        if (!inClass)
            return;
        link_.join(conninfo(QStringLiteral("bench"), kLearner), kPassword,
                   session_.journal().path());
        // logged in before any clock starts
        QEventLoop wait;
        const int ticket = link_.syncNow();
        QObject::connect(&link_, &session::ClassLink::syncedNow, &wait,
                         [&](int done, const classroom::SyncState&) {
                             if (done == ticket)
                                 wait.quit();
                         });
        QTimer::singleShot(10000, &wait, &QEventLoop::quit);
        wait.exec();
    }
    ~Answering() {
        link_.finish(5000);
        session_.close();
    }
    QString error() const {
        return link_.joined() && link_.state().error != classroom::SyncError::None
                   ? link_.state().detail
                   : QString();
    }
    // One answer's path, in milliseconds.
    double answer() {
        const auto start = std::chrono::steady_clock::now();
        session_.answer(false);
        QCoreApplication::processEvents();
        ++answers_;
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    }
    // Every answer sent, when in a class.
    bool sent() const { return !link_.joined() || link_.state().sentAnswers >= answers_; }
    int sentAnswers() const { return link_.state().sentAnswers; }

  private:
    QTemporaryDir dir_;
    NullWindow window_;
    session::SystemClock clock_;
    session::Session session_;
    session::ClassLink link_;
    int answers_ = 0;
};

double percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(double(v.size()) * p))];
}

// Answers back to back without a class (class:0) and in one (class:1), the
// engine sending on its own thread all the while. p50_ms and p99_ms: the
// median answer and the slowest in a hundred.
void BM_AnswerBackToBack(benchmark::State& state) {
    Answering a(state.range(0) != 0);
    if (!a.error().isEmpty()) {
        state.SkipWithError(qPrintable(QStringLiteral("no class: ") + a.error()));
        return;
    }
    std::vector<double> ms;
    for (auto _ : state)
        ms.push_back(a.answer());
    state.counters["p50_ms"] = percentile(ms, 0.5);
    state.counters["p99_ms"] = percentile(ms, 0.99);
}
BENCHMARK(BM_AnswerBackToBack)->ArgName("class")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// At a learner's pace: each answer given once the last one has been sent and
// 10 ms have passed, when caches are colder than back to back. A session in
// a class and one without answer in turn, the first of them changing each
// time, so that both meet the machine in the same state; the time is the
// one in the class, the counters compare the two.
void BM_AnswerAtALearnersPace(benchmark::State& state) {
    Answering plain(false);
    Answering inClass(true);
    if (!inClass.error().isEmpty()) {
        state.SkipWithError(qPrintable(QStringLiteral("no class: ") + inClass.error()));
        return;
    }
    std::vector<double> with, without;
    for (auto _ : state) {
        const bool classFirst = with.size() % 2 == 0;
        const double first = (classFirst ? inClass : plain).answer();
        const double second = (classFirst ? plain : inClass).answer();
        with.push_back(classFirst ? first : second);
        without.push_back(classFirst ? second : first);
        state.SetIterationTime(with.back() / 1000);
        QElapsedTimer since;
        since.start();
        while ((!inClass.sent() && since.elapsed() < 10000) || since.elapsed() < 10)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    state.counters["p50_ms"] = percentile(with, 0.5);
    state.counters["p99_ms"] = percentile(with, 0.99);
    state.counters["p50_ms_without"] = percentile(without, 0.5);
    state.counters["p99_ms_without"] = percentile(without, 0.99);
    state.counters["sent"] = inClass.sentAnswers();
}
BENCHMARK(BM_AnswerAtALearnersPace)
    ->Iterations(500)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A simulated learner: a journal file, an engine sending it, and the steady
// times of the answers given, to be matched with the engine's confirmations.
struct Learner {
    std::unique_ptr<journal::Journal> journal;
    std::unique_ptr<classroom::ClassSync> sync;
    std::vector<qint64> answeredNs;
    int confirmed = 0;
};

// The class of `count` learners answering every 2 s for `seconds`; 0 when
// every answer reached the server and the 99th percentile met its target.
int runLearners(int count, int seconds) {
    // a connection per learner, and psql's besides
    const std::optional<QString> most =
        psql(QStringLiteral("postgres"), {QStringLiteral("SHOW max_connections")});
    if (!most)
        return 1;
    if (most->toInt() < count + 20) {
        if (!psql(QStringLiteral("postgres"),
                  {QStringLiteral("ALTER SYSTEM SET max_connections = %1").arg(count + 50)}) ||
            !classServer("stop") || !classServer("start"))
            return 1;
    }
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("bench_load_%1").arg(i);
    if (!makeClass(QStringLiteral("bench_load"), names))
        return 1;

    QTemporaryDir dir;
    QElapsedTimer clock;
    clock.start();
    std::vector<Learner> learners(static_cast<std::size_t>(count));
    std::vector<double> latencyMs;
    const QString run = QStringLiteral("load-%1").arg(getpid());
    for (int i = 0; i < count; ++i) {
        Learner& l = learners[std::size_t(i)];
        l.journal = std::make_unique<journal::Journal>();
        l.journal->useFile(dir.filePath(QStringLiteral("learner-%1.sqlite").arg(i)));
        l.sync = std::make_unique<classroom::ClassSync>();
        QObject::connect(
            l.sync.get(), &classroom::ClassSync::stateChanged, l.sync.get(),
            [&l, &latencyMs, &clock](const classroom::SyncState& s) {
                const qint64 now = clock.nsecsElapsed();
                for (; l.confirmed < std::min<int>(s.sentAnswers, int(l.answeredNs.size()));
                     ++l.confirmed)
                    latencyMs.push_back(double(now - l.answeredNs[std::size_t(l.confirmed)]) / 1e6);
            });
        l.sync->start(conninfo(QStringLiteral("bench_load"), names[i]), kPassword,
                      l.journal->path());
    }
    // every learner answers every 2 s, their turns spread over the 2 s
    std::vector<std::unique_ptr<QTimer>> timers;
    for (int i = 0; i < count; ++i) {
        Learner& l = learners[std::size_t(i)];
        auto t = std::make_unique<QTimer>();
        t->setInterval(2000);
        t->setTimerType(Qt::PreciseTimer);
        QObject::connect(t.get(), &QTimer::timeout, t.get(), [&l, &clock, run, i] {
            const int seq = int(l.answeredNs.size()) + 1;
            journal::Answer a = answer(run + QStringLiteral("-%1").arg(i), seq);
            l.answeredNs.push_back(clock.nsecsElapsed());
            l.journal->record(a);
            l.sync->nudge();
        });
        QTimer* timer = t.get();
        QTimer::singleShot(2000 * i / count, timer, [timer] { timer->start(); });
        timers.push_back(std::move(t));
    }
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    for (auto& t : timers)
        t->stop();
    // then whatever still waits, for at most 30 s
    int given = 0;
    auto allConfirmed = [&] {
        given = 0;
        int confirmed = 0;
        for (const Learner& l : learners) {
            given += int(l.answeredNs.size());
            confirmed += l.confirmed;
        }
        return confirmed == given;
    };
    QElapsedTimer drain;
    drain.start();
    while (!allConfirmed() && drain.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    for (Learner& l : learners)
        l.sync->finish(2000);

    const std::optional<QString> onServer =
        psql(QStringLiteral("bench_load"), {QStringLiteral("SELECT count(*) FROM answers")});
    const int stored = onServer ? onServer->toInt() : -1;
    const double p50 = percentile(latencyMs, 0.50);
    const double p99 = percentile(latencyMs, 0.99);
    const double worst = percentile(latencyMs, 1.0);
    std::printf("%d learners answering every 2 s for %d s: %d answers given, %zu confirmed, %d on "
                "the server (%s)\n",
                count, seconds, given, latencyMs.size(), stored,
                stored == given ? "none lost" : "ANSWERS LOST");
    std::printf("  answer to commit confirmed: median %.1f ms, 99th percentile %.1f ms (target <= "
                "1000 ms), slowest %.1f ms\n",
                p50, p99, worst);
    return stored == given && int(latencyMs.size()) == given && p99 <= 1000 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // the session's content needs a GUI application; never a screen
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int learners = 0;
    int seconds = 60;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--learners") == 0)
            learners = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::atoi(argv[++i]);
    }
    if (!classServer("start")) {
        std::fprintf(stderr, "bench_class: no class server\n");
        return 1;
    }
    if (learners > 0) {
        const int status = runLearners(learners, seconds);
        classServer("stop");
        return status;
    }
    benchmark::Initialize(&argc, argv);
    if (!makeClass(QStringLiteral("bench"), {kLearner})) {
        std::fprintf(stderr, "bench_class: no class\n");
        classServer("stop");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    classServer("stop");
    return 0;
}
