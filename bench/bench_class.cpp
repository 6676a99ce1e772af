// Timings of the class sync engine against a private server on this
// machine (made with scripts/class-server in the build folder): sending
// 10,000 answers waiting in a journal file, from the engine's start to the
// last commit confirmed (target <= 2 s).
#include "class/class_sync.h"
#include "journal/journal.h"
#include "tools/kvorinta_class/class_admin.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <memory>

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

const QString kServerDir = QStringLiteral(BENCH_SERVER_DIR);
const QString kLearner = QStringLiteral("bench_learner");
const QString kPassword = QStringLiteral("bench-password");

bool classServer(const char* action) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QStringLiteral(CLASS_SERVER_SCRIPT), {QString::fromLatin1(action), kServerDir});
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString superuser() {
    return geteuid() == 0 ? QStringLiteral("postgres") : qEnvironmentVariable("USER");
}

// A class "bench" with one learner, made anew.
bool makeClass() {
    QString log;
    QTextStream out(&log);
    auto admin = [&](const QString& db) {
        auto a = std::make_unique<classadmin::ClassAdmin>(out, out);
        const bool ok = a->connect(
            QStringLiteral("host='%1' dbname=%2 user=%3").arg(kServerDir, db, superuser()));
        return ok ? std::move(a) : nullptr;
    };
    {
        QProcess psql;
        psql.start(QStringLiteral("psql"),
                   {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-h"), kServerDir,
                    QStringLiteral("-U"), superuser(), QStringLiteral("-d"),
                    QStringLiteral("postgres"), QStringLiteral("-c"),
                    QStringLiteral("DROP DATABASE IF EXISTS bench WITH (FORCE)"),
                    QStringLiteral("-c"), QStringLiteral("CREATE DATABASE bench"),
                    QStringLiteral("-c"), QStringLiteral("DROP ROLE IF EXISTS ") + kLearner});
        if (!psql.waitForFinished(60000) || psql.exitCode() != 0)
            return false;
    }
    const auto a = admin(QStringLiteral("bench"));
    const bool ok =
        a && a->init() == 0 && a->add(kLearner, classadmin::Group::Learner, kPassword) == 0;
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
    a.question = 1 + seq % 175;
    a.offered = {a.question, 5, 150, 35};
    a.rightSlot = 1;
    a.checkedSlot = seq % 3 ? 1 : 2;
    a.finding = a.question;
    a.chosen = seq % 3 ? a.question : 35;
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

        sync.start(QStringLiteral("host='%1' dbname=bench user=%2").arg(kServerDir, kLearner),
                   kPassword, path);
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

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!classServer("start") || !makeClass()) {
        std::fprintf(stderr, "bench_class: no class server\n");
        classServer("stop");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    classServer("stop");
    return 0;
}
