// Timings of the teacher's reports against a private server on this machine
// (scripts/class-server in the build folder), filled on the server itself:
// 30 learners x 10,000 answers (300,000 rows) and 100 learners x 10,000
// (1,000,000 rows), each learner's answers in sittings of 40 over a year,
// the first 200 of them in 20 tests. Timed: quiz-play's class-report (a new
// connection, the summary and its line; target <= 300 ms at 300,000 rows,
// <= 1 s at 1,000,000), the connection alone, the summary on an open
// connection, and the window "Сводка класса" made and first painted offscreen.
//
//   bench_class_report [benchmark flags]
//   bench_class_report --fill DB LEARNERS ANSWERS   a class to look at, then stop
#include "bench/class_server.h"
#include "bench/offscreen_main.h"
#include "class/class_report.h"
#include "class/conninfo.h"
#include "content/chart_sources.h"
#include "quiz/quiz.h"
#include "tools/kvorinta_class/class_admin.h"
#include "ui/class_summary_window.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTextStream>

#include <cstdio>
#include <memory>
#include <set>

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

using bench::classServer;
using bench::conninfo;
using bench::kServerDir;
using bench::superuser;

const QString kTeacher = QStringLiteral("bench_teacher");
const QString kPassword = QStringLiteral("bench-password");

// `count` learners' names as a school's list has them, each once.
QStringList learnerNames(int count) {
    static const char* const women[] = {"Анна",  "Мария",  "Елена",  "Ольга",   "Ирина",
                                        "Дарья", "Ксения", "Полина", "Татьяна", "Вера"};
    static const char* const men[] = {"Иван",  "Петр",   "Алексей", "Дмитрий", "Сергей",
                                      "Павел", "Михаил", "Глеб",    "Никита",  "Роман"};
    static const char* const surnames[] = {"Иванов", "Петров",  "Смирнов", "Кузнецов", "Соколов",
                                           "Попов",  "Лебедев", "Козлов",  "Новиков",  "Морозов",
                                           "Волков", "Федоров", "Егоров",  "Николаев", "Орлов"};
    QStringList out;
    std::set<QString> taken;
    for (int k = 0; out.size() < count; ++k) {
        const bool woman = k % 2 == 0;
        const QString surname = QString::fromUtf8(surnames[(k * 7 + k / 15) % 15]) +
                                (woman ? QStringLiteral("а") : QString());
        QString name = surname + QLatin1Char(' ') +
                       QString::fromUtf8(woman ? women[(k / 2) % 10] : men[(k / 2) % 10]);
        if (!taken.insert(name).second)
            continue;
        out << name;
    }
    return out;
}

QString textArray(const QStringList& values) {
    QStringList quoted;
    for (QString v : values)
        quoted << QLatin1Char('"') +
                      v.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
                          .replace(QLatin1Char('"'), QLatin1String("\\\"")) +
                      QLatin1Char('"');
    return QLatin1Char('{') + quoted.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Each learner's answers: 40 to a sitting, one sitting on some day of the
// last `days`; answers 1..200 the 20 tests of ten questions, one every three
// days. Right more often for some learners and some findings; now and then
// nothing checked, repeated, after a разбор.
const char* const kFill =
    "WITH k AS (SELECT CAST(:lines AS integer[]) AS lines) "
    "INSERT INTO answers (learner, time_ms, run, seq, mode, question, offered, right_slot, "
    "checked_slot, finding, chosen, verdict, seconds, first, after_explanation, test_started_ms) "
    "SELECT l.name, CASE WHEN g <= 200 THEN t.started + ((g - 1) % 10 + 1) * 30000 ELSE "
    "CAST(:now AS bigint) - ((g / 40 * 7919 + l.i * 13) % :days) * 86400000 - (1 + (g / 40 + l.i) "
    "% 12) * 3600000 + (g % 40) * 20000 END, 'bench-' || l.i, g, CASE WHEN g <= 200 THEN 'test' "
    "ELSE 'free' END, x.q, ARRAY[x.q, x.o, 1 + (x.q + 50) % 175, 1 + (x.q + 90) % 175], 1, CASE "
    "WHEN x.r < 5 THEN NULL WHEN x.good THEN 1 ELSE 2 END, k.lines[x.q], CASE WHEN x.r < 5 THEN "
    "NULL WHEN x.good THEN k.lines[x.q] ELSE k.lines[x.o] END, x.r >= 5 AND x.good, 1 + (g % 50) * "
    "0.5, g <= 200 OR (g * 13 + l.i) % 5 <> 0, "
    "g % 9 = 0, CASE WHEN g <= 200 THEN t.started END "
    "FROM k CROSS JOIN unnest(CAST(:names AS text[])) WITH ORDINALITY AS l(name, i) "
    "CROSS JOIN generate_series(1, CAST(:per AS integer)) AS g "
    "CROSS JOIN LATERAL (SELECT 1 + (g * 31 + l.i * 17) % 175 AS q, 1 + (g * 7 + l.i) % 175 AS o, "
    "(g * 37 + l.i * 11) % 100 AS r) AS y "
    "CROSS JOIN LATERAL (SELECT y.q, y.o, y.r, y.r < 35 + (l.i % 10) * 5 + (y.q % 5) * 4 OR "
    "k.lines[y.o] = k.lines[y.q] AS good) "
    "AS x "
    "CROSS JOIN LATERAL (SELECT CAST(:now AS bigint) - ((g - 1) / 10 + 1) * CAST(259200000 AS "
    "bigint) - l.i * "
    "600000 AS started) AS t";
const char* const kFillTests =
    "INSERT INTO tests (learner, run, seq, started_ms, ended_ms, name, questions, minutes, "
    "right_answers, wrong_answers, interrupted) SELECT learner, min(run), CAST(row_number() OVER "
    "(PARTITION BY learner ORDER BY test_started_ms) AS integer), test_started_ms, "
    "max(time_ms) + 30000, 'Зачет', "
    "10, 20, count(*) FILTER (WHERE verdict), count(*) FILTER (WHERE NOT verdict), false FROM "
    "answers WHERE test_started_ms IS NOT NULL GROUP BY learner, test_started_ms";

bool exec(QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
    return false;
}

// The class `db` made anew with `learners` x `perLearner` answers and a teacher.
bool fillClass(const QString& db, int learners, int perLearner) {
    QString log;
    QTextStream out(&log);
    {
        QProcess psql;
        psql.start(QStringLiteral("psql"),
                   {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-h"), kServerDir,
                    QStringLiteral("-U"), superuser(), QStringLiteral("-d"),
                    QStringLiteral("postgres"), QStringLiteral("-c"),
                    QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(db),
                    QStringLiteral("-c"), QStringLiteral("CREATE DATABASE %1").arg(db)});
        if (!psql.waitForFinished(60000) || psql.exitCode() != 0)
            return false;
    }
    classadmin::ClassAdmin admin(out, out);
    if (!admin.connect(conninfo(db, superuser())) || admin.init() != 0) {
        std::fprintf(stderr, "%s\n", qPrintable(log));
        return false;
    }
    {
        QSqlDatabase owner =
            QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("fill"));
        owner.setConnectOptions(conninfo(db, superuser()));
        if (!owner.open() || !exec(owner, QStringLiteral("DROP ROLE IF EXISTS ") + kTeacher))
            return false;
        QStringList lines;
        for (int q = 1; q <= quiz::kQuestionCount; ++q)
            lines << QString::number(content::findingLine(q));
        QSqlQuery fill(owner);
        fill.prepare(QString::fromLatin1(kFill));
        fill.bindValue(QStringLiteral(":lines"),
                       QLatin1Char('{') + lines.join(QLatin1Char(',')) + QLatin1Char('}'));
        fill.bindValue(QStringLiteral(":now"), QDateTime::currentMSecsSinceEpoch());
        fill.bindValue(QStringLiteral(":days"), 365);
        fill.bindValue(QStringLiteral(":names"), textArray(learnerNames(learners)));
        fill.bindValue(QStringLiteral(":per"), perLearner);
        if (!fill.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(fill.lastError().text()));
            return false;
        }
        fill.finish();
        if (!exec(owner, QString::fromUtf8(kFillTests)) ||
            !exec(owner, QStringLiteral("VACUUM ANALYZE")))
            return false;
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    const bool ok = admin.add(kTeacher, classadmin::Group::Teacher, kPassword) == 0;
    if (!ok)
        std::fprintf(stderr, "%s\n", qPrintable(log));
    return ok;
}

const QString kDb300k = QStringLiteral("report300k");
const QString kDb1m = QStringLiteral("report1m");

const QString& dbOf(const benchmark::State& state) {
    return state.range(0) == 300000 ? kDb300k : kDb1m;
}

// What quiz-play's class-report does: connect, check, sum up, write the line.
void BM_ClassReportLine(benchmark::State& state) {
    const QString info = conninfo(dbOf(state), kTeacher);
    for (auto _ : state) {
        const QByteArray line =
            classroom::classReportLine(info, kPassword, QDateTime::currentMSecsSinceEpoch());
        if (!line.startsWith("{\"cmd\"")) {
            state.SkipWithError(line.constData());
            break;
        }
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(BM_ClassReportLine)
    ->Arg(300000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The part of the above that is only the connection: the server starts a
// process for it, checks the password (SCRAM) and the role.
void BM_Connect(benchmark::State& state) {
    const QString info = conninfo(dbOf(state), kTeacher);
    for (auto _ : state) {
        auto report = classroom::ClassReport::connect(info, kPassword);
        if (!report.status.ok()) {
            state.SkipWithError(qPrintable(report.status.detail));
            break;
        }
    }
}
BENCHMARK(BM_Connect)->Arg(300000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The summary on a connection already open, the window's "Обновить".
void BM_Summary(benchmark::State& state) {
    auto report = classroom::ClassReport::connect(conninfo(dbOf(state), kTeacher), kPassword);
    if (!report.status.ok()) {
        state.SkipWithError(qPrintable(report.status.detail));
        return;
    }
    for (auto _ : state) {
        const auto s = report.value->summary(QDateTime::currentMSecsSinceEpoch());
        if (!s.status.ok()) {
            state.SkipWithError(qPrintable(s.status.detail));
            break;
        }
        benchmark::DoNotOptimize(s.value.learners.data());
    }
}
BENCHMARK(BM_Summary)->Arg(300000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// "Сводка класса" from the menu to its first picture: connect, sum up, fill
// the tables and the plot, lay out and paint.
void BM_SummaryWindowFirstPaint(benchmark::State& state) {
    const QString info = conninfo(dbOf(state), kTeacher);
    for (auto _ : state) {
        auto w = std::make_unique<ClassSummaryWindow>(info, kPassword);
        if (!w->status().ok()) {
            state.SkipWithError(qPrintable(w->status().detail));
            break;
        }
        w->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(w->grab());
        // "Освоено" comes later, off the window's thread: not in the first paint
        state.PauseTiming();
        w->close();
        w->waitForMastered();
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SummaryWindowFirstPaint)
    ->Arg(300000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    useOffscreenDesk();
    QApplication app(argc, argv);
    if (argc == 5 && QByteArray(argv[1]) == "--fill") {
        const bool ok = classServer("start") && fillClass(QString::fromLocal8Bit(argv[2]),
                                                          std::atoi(argv[3]), std::atoi(argv[4]));
        std::printf("%s: teacher %s, password %s\n", ok ? "filled" : "failed",
                    qPrintable(conninfo(QString::fromLocal8Bit(argv[2]), kTeacher)),
                    qPrintable(kPassword));
        return ok ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    QElapsedTimer filling;
    filling.start();
    if (!classServer("start") || !fillClass(kDb300k, 30, 10000) || !fillClass(kDb1m, 100, 10000)) {
        std::fprintf(stderr, "bench_class_report: no class server\n");
        classServer("stop");
        return 1;
    }
    std::fprintf(stderr, "classes filled in %.1f s\n", filling.elapsed() / 1000.0);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    classServer("stop");
    return 0;
}
