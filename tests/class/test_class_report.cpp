// The teacher's reports against a real PostgreSQL: every figure of the class
// summary equals the same figure worked out here from the rows the learners
// sent; a learner's statistics from the server equal those their own journal
// gives for the same answers; a learner can neither open the summary nor see
// another learner's rows; an empty class gives an empty summary; the totals
// keep up with learners sending at once; the summary's CSV and PDF. CTest
// runs it where local days begin a quarter past the hour in UTC (TZ), so
// the days' bounds are checked to fall between the server's quarters.
#include "chart/layout.h"
#include "class/class_report.h"
#include "class/report_export.h"
#include "class/schema_version.h"
#include "class/server_link.h"
#include "content/chart_sources.h"
#include "content/facts.h"
#include "content/topics.h"
#include "journal/journal.h"
#include "journal/mastery.h"
#include "quiz/quiz.h"
#include "tests/support/report_class.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <tuple>

using classroom::ReportError;
using classtest::ClassServer;

// Lets ReportError be a column of the data tables below: QTest keeps each cell in a form that has
// to know the type, and QFETCH asks for it by the same type.
Q_DECLARE_METATYPE(ReportError)

namespace {

// The class initTestCase fills once. The tests here only read it; a test that writes rows, drops
// checks or needs another set of roles makes a database of its own.
const QString kDb = QStringLiteral("report");
const QString kTeacher = QStringLiteral("report_tina");
// The order counts: tests take kLearners[0] for the first line of the summary, and the report line
// is expected to begin with the first name. Keep the names in alphabetical order when adding one.
const QStringList kLearners{QStringLiteral("report_anna"), QStringLiteral("report_boris"),
                            QStringLiteral("report_vera")};

// Asks Qt for the first moment of the local date rather than taking 24 hours off another day's
// start, so a day on which the clocks change still has its true bounds.
qint64 dayStart(const QDate& d) {
    return d.startOfDay().toMSecsSinceEpoch();
}

// The summary worked out from the rows, as the report defines each figure.
classroom::ClassSummary expected(const classtest::SentClass& sent, qint64 nowMs) {
    classroom::ClassSummary s;
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).date();
    // The week is today and the six local days before it, from a midnight and not from seven times
    // 24 hours ago: with today the 10th it starts on the 4th at 00:00.
    const qint64 weekStart = dayStart(today.addDays(-6));
    // Ordered maps, so walking them gives the findings in ascending order and the confusions by
    // finding and then by the one chosen. The report is compared line by line, so its order has to
    // be the same.
    std::map<int, classroom::FindingLine> findings;
    std::map<int, std::set<QString>> missedBy;
    std::map<std::pair<int, int>, qint64> confusions;
    for (const auto& [name, answers] : sent.answers) {
        classroom::LearnerLine l;
        l.name = name;
        std::map<int, std::pair<qint64, qint64>> own; // finding -> first, right
        for (const journal::Answer& a : answers) {
            // A bool adds 0 or 1 to the counts below. An answer at the very millisecond the week
            // starts belongs to the week.
            const bool week = a.timeMs >= weekStart;
            ++l.answers;
            l.weekAnswers += week;
            l.lastMs = std::max(l.lastMs, a.timeMs);
            // Repeated answers stop here: they count in the learner's answers, in the week's
            // answers and in the time of the last one, but in no share, finding, confusion or
            // weakest finding.
            if (!a.first)
                continue;
            ++l.first;
            l.firstRight += a.right;
            l.weekFirst += week;
            l.weekFirstRight += week && a.right;
            own[a.finding].first += 1;
            own[a.finding].second += a.right;
            // The class's line of a finding gathers over all learners, while own above starts anew
            // for each. The number is set on each pass because operator[] makes an empty line at
            // the first.
            classroom::FindingLine& f = findings[a.finding];
            f.finding = a.finding;
            ++f.first;
            f.firstRight += a.right;
            if (!a.right) {
                missedBy[a.finding].insert(name);
                // A negative choice means nothing was chosen. It is still a miss, of the finding
                // and of the learner, but there is no other finding it was confused with.
                if (a.chosen >= 0)
                    ++confusions[{a.finding, a.chosen}];
            }
        }
        // Tuples sort by the lowest share first, then by the most misses, then by the lower
        // finding. The misses are kept as right minus asked, so more misses sort earlier: 1 right
        // of 2 and 2 right of 4 both have the share 0.5, but -2 comes before -1, so the second is
        // the weaker.
        std::vector<std::tuple<double, qint64, int>> weak; // share, -misses, finding
        // A finding with no miss is never weak, so a learner can have fewer than three here, or
        // none.
        for (const auto& [finding, fr] : own)
            if (fr.second < fr.first)
                weak.emplace_back(double(fr.second) / double(fr.first), fr.second - fr.first,
                                  finding);
        std::sort(weak.begin(), weak.end());
        for (std::size_t k = 0; k < weak.size() && k < 3; ++k)
            l.weakest.push_back(std::get<2>(weak[k]));
        s.learners.push_back(l);
    }
    for (auto& [finding, f] : findings) {
        // Learners and not misses are counted: the set holds a name once however often that
        // learner missed. For a finding nobody missed, operator[] makes an empty set and the
        // figure is 0.
        f.learnersMissed = static_cast<int>(missedBy[finding].size());
        s.findings.push_back(f);
    }
    for (const auto& [key, n] : confusions)
        s.confusions.push_back({key.first, key.second, n});
    // Stable, so pairs of equal count stay in the map's order. From {2,7} once, {2,9} four times
    // and {5,3} once the result is {2,9}, {2,7}, {5,3}. The cut below has to follow the sort, or
    // it would keep the lowest findings rather than the most frequent confusions.
    std::stable_sort(s.confusions.begin(), s.confusions.end(),
                     [](const auto& a, const auto& b) { return a.count > b.count; });
    if (s.confusions.size() > classroom::kConfusionCount)
        s.confusions.resize(classroom::kConfusionCount);
    // the learner's own window's figure: misses of findings with the row in their key
    for (int row0 = 0; row0 < chart::kRows; ++row0) {
        qint64 misses = 0;
        // A finding counts once for a row even when both of the row's cells are in its key, and
        // again for each other row its key touches. So the rows' misses can add up to more than
        // the class's misses.
        for (const classroom::FindingLine& f : s.findings) {
            const chart::FindingPattern& p = content::patterns().forChart(f.finding);
            if (p.key[chart::cellOf(row0, 0)] || p.key[chart::cellOf(row0, 1)])
                misses += f.first - f.firstRight;
        }
        // A row without misses gets its line too, so the list has chart::kRows lines whatever the
        // learners answered.
        s.chartRows.push_back({row0, misses});
    }
    // Filled by position, so the order of these values has to stay that of TestLine's members. The
    // number the journal knows the test by stands for the line's seq, which together with the run
    // names the test.
    for (const classtest::SentTest& t : sent.tests)
        s.tests.push_back({t.learner, t.test.run, t.test.id, t.test.startedMs, t.test.endedMs,
                           t.test.name, t.test.questions, t.test.minutes, t.test.right,
                           t.test.wrong, t.test.interrupted});
    // Oldest first, whichever learner took the test, as the summary is expected to list them.
    std::sort(s.tests.begin(), s.tests.end(),
              [](const auto& a, const auto& b) { return a.startedMs < b.startedMs; });
    // Thirty local days, from 29 days ago up to and including today. A day without answers stays
    // in the list with zeros, so the position alone tells the day.
    for (QDate d = today.addDays(-29); d <= today; d = d.addDays(1)) {
        journal::Day day{d, 0, 0};
        // Each day takes the answers from its own start up to but not including the next day's
        // start, so an answer at midnight counts once, in the day that begins. The day's bounds
        // come from the calendar, which is what tests totals the server keeps by quarter of an
        // hour.
        for (const auto& [name, answers] : sent.answers)
            for (const journal::Answer& a : answers)
                if (a.first && a.timeMs >= dayStart(d) && a.timeMs < dayStart(d.addDays(1))) {
                    ++day.answers;
                    day.right += a.right;
                }
        s.days.push_back(day);
    }
    return s;
}

// A QPSQL connection of the caller's own, closed with it.
class Connection {
  public:
    // Qt keeps connections by name, and adding one under a name in use replaces the first, so each
    // gets a number of its own. A failed open is not reported here: the caller asks db().isOpen().
    Connection(const QString& conninfo, const QString& password)
        : name_(QStringLiteral("test-%1").arg(++count_)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
        // The driver hands these options on to libpq, so host, database and user all come from
        // conninfo. The password is set apart from it.
        db.setConnectOptions(conninfo);
        db.setPassword(password);
        db.open();
    }
    ~Connection() {
        // The false keeps Qt from opening the connection just to close it. The handle is a
        // temporary that is gone by the end of the line, as removeDatabase expects no handle still
        // in use.
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    // Gives a handle without opening anything. Whoever keeps a copy has to let it go before this
    // Connection ends, so declare the user of the handle after the Connection.
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }

  private:
    static inline int count_ = 0;
    QString name_;
};

// A file that cannot be opened reads as empty text, so a check of how it begins fails instead of
// stopping the run. A PDF's binary parts do not survive the decoding, but its ASCII opening does.
QString text(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The arguments go as a list and not through a shell, so a path with Cyrillic letters needs no
// quoting. The two outputs stay apart: tests search the first and print the second when the
// program fails.
classtest::Run tool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

// QTest runs the private slots in the order written, with initTestCase first. They share one
// filled class, the record of what was sent to it and one moment taken as now; each test opens its
// own report. A slot named with _data fills the table for the slot of the same name without it,
// which then runs once for each row.
class TestClassReport : public QObject {
    Q_OBJECT

    ClassServer server_ = classtest::fixtureServer();
    // What the learners sent, kept on this side. The expected figures are worked out from it and
    // never from the server's rows, so an answer lost or altered on the way shows as a difference.
    classtest::SentClass sent_;
    // Taken once and passed both to the report and to the expected figures. Were each to read the
    // clock, a run across midnight would compare two different weeks and lists of days.
    qint64 now_ = 0;
    // Holds the written CSV and PDF files and is removed with them at the end. connectionFailures
    // also uses it as a folder in which no server listens.
    QTemporaryDir dir_;

    // Null when the connection fails or is refused, so each caller checks the pointer before using
    // it. The result must not be const here: a unique_ptr can be moved out but not copied.
    std::unique_ptr<classroom::ClassReport> teacherReport(const QString& db = kDb) {
        auto r = classroom::ClassReport::connect(classtest::conninfo(server_, db, kTeacher),
                                                 classtest::kReportPassword);
        return r.status.ok() ? std::move(r.value) : nullptr;
    }

  private slots:
    void initTestCase() {
        // libpq falls back on these variables for whatever the connection text leaves out. Left
        // set, they could send a test to some other server, or supply a password where the test
        // means to show that one is needed.
        for (const char* name : {"PGPASSWORD", "PGHOST", "PGUSER", "PGDATABASE", "PGSERVICE"})
            qunsetenv(name);
        // A failed check in initTestCase makes QTest skip the tests, so a stopped server gives
        // this one message instead of a failure from each of them.
        QVERIFY2(server_.psql(QStringLiteral("postgres"), QStringLiteral("SELECT 1")).ok(),
                 "the fixture's server is not running");
        now_ = QDateTime::currentMSecsSinceEpoch();
        QVERIFY(classtest::fillReportClass(server_, kDb, kTeacher, kLearners, 400, now_, &sent_));
    }

    void summaryEqualsTheRows() {
        const auto report = teacherReport();
        QVERIFY(report);
        const auto got = report->summary(now_);
        QVERIFY2(got.status.ok(), qPrintable(got.status.detail));
        const classroom::ClassSummary want = expected(sent_, now_);
        const classroom::ClassSummary& s = got.value;

        // The sizes are compared before the lines, here and below. A failed QCOMPARE returns from
        // the test, so the loops never index past the end of a shorter list.
        QCOMPARE(s.learners.size(), want.learners.size());
        for (std::size_t i = 0; i < want.learners.size(); ++i) {
            const classroom::LearnerLine &a = s.learners[i], &b = want.learners[i];
            QCOMPARE(a.name, b.name);
            QCOMPARE(a.answers, b.answers);
            QCOMPARE(a.first, b.first);
            QCOMPARE(a.firstRight, b.firstRight);
            QCOMPARE(a.weekAnswers, b.weekAnswers);
            QCOMPARE(a.weekFirst, b.weekFirst);
            QCOMPARE(a.weekFirstRight, b.weekFirstRight);
            QCOMPARE(a.lastMs, b.lastMs);
            QCOMPARE(a.weakest, b.weakest);
            QVERIFY(a.weekAnswers > 0 && a.weekAnswers < a.answers); // the week is a real part
            // With the list full for each learner, the comparison above tries the order of the
            // weakest findings and the cut at three, not just two empty lists.
            QCOMPARE(a.weakest.size(), std::size_t(3));
        }
        QCOMPARE(s.findings.size(), want.findings.size());
        for (std::size_t i = 0; i < want.findings.size(); ++i) {
            QCOMPARE(s.findings[i].finding, want.findings[i].finding);
            QCOMPARE(s.findings[i].first, want.findings[i].first);
            QCOMPARE(s.findings[i].firstRight, want.findings[i].firstRight);
            QCOMPARE(s.findings[i].learnersMissed, want.findings[i].learnersMissed);
        }
        // Both sides hold at most classroom::kConfusionCount pairs. Pairs of equal count at the
        // edge of the cut make the order of equals matter here: another order would keep another
        // pair.
        QCOMPARE(s.confusions.size(), want.confusions.size());
        for (std::size_t i = 0; i < want.confusions.size(); ++i) {
            QCOMPARE(s.confusions[i].finding, want.confusions[i].finding);
            QCOMPARE(s.confusions[i].chosen, want.confusions[i].chosen);
            QCOMPARE(s.confusions[i].count, want.confusions[i].count);
        }
        QCOMPARE(s.chartRows.size(), std::size_t(chart::kRows));
        for (std::size_t i = 0; i < want.chartRows.size(); ++i) {
            QCOMPARE(s.chartRows[i].row, want.chartRows[i].row);
            QCOMPARE(s.chartRows[i].misses, want.chartRows[i].misses);
        }
        QCOMPARE(s.tests.size(), want.tests.size());
        for (std::size_t i = 0; i < want.tests.size(); ++i) {
            QCOMPARE(s.tests[i].learner, want.tests[i].learner);
            QCOMPARE(s.tests[i].run, want.tests[i].run);
            QCOMPARE(s.tests[i].seq, want.tests[i].seq);
            QCOMPARE(s.tests[i].startedMs, want.tests[i].startedMs);
            QCOMPARE(s.tests[i].endedMs, want.tests[i].endedMs);
            QCOMPARE(s.tests[i].name, want.tests[i].name);
            QCOMPARE(s.tests[i].questions, want.tests[i].questions);
            QCOMPARE(s.tests[i].right, want.tests[i].right);
            QCOMPARE(s.tests[i].wrong, want.tests[i].wrong);
        }
        QCOMPARE(s.days.size(), std::size_t(30));
        int activeDays = 0;
        for (std::size_t i = 0; i < want.days.size(); ++i) {
            QCOMPARE(s.days[i].date, want.days[i].date);
            QCOMPARE(s.days[i].answers, want.days[i].answers);
            QCOMPARE(s.days[i].right, want.days[i].right);
            activeDays += s.days[i].answers > 0;
        }
        // Without this the days could agree by all being zero. With more than 20 of the 30 in use,
        // a day's bound that is off by a quarter of an hour has answers near it to move.
        QVERIFY(activeDays > 20);
    }

    void learnerStatisticsEqualTheirJournal() {
        const auto report = teacherReport();
        QVERIFY(report);
        for (const auto& [name, answers] : sent_.answers) {
            // A new journal for each learner, given the very answers they sent. The program's own
            // statistics then work out the figures the server has to match.
            journal::Journal own;
            QVERIFY(own.record(answers).ok());
            const journal::Statistics want = own.statistics(now_);
            const auto got = report->learnerStatistics(name, now_);
            QVERIFY2(got.status.ok(), qPrintable(got.status.detail));
            const journal::Statistics& s = got.value;
            // The pairs hold copies of the three periods, so one set of checks serves today, the
            // week and the whole time.
            for (const auto& [a, b] : {std::pair{s.today, want.today}, std::pair{s.week, want.week},
                                       std::pair{s.all, want.all}}) {
                QCOMPARE(a.answers, b.answers);
                QCOMPARE(a.right, b.right);
                // The counts must be equal, but seconds are sums of floating-point numbers, and
                // the journal and the server may add them in another order, which can change the
                // last digits.
                QVERIFY(qAbs(a.seconds - b.seconds) < 1e-6);
            }
            QCOMPARE(s.byFinding.size(), want.byFinding.size());
            for (std::size_t i = 0; i < want.byFinding.size(); ++i) {
                QCOMPARE(s.byFinding[i].finding, want.byFinding[i].finding);
                QCOMPARE(s.byFinding[i].asked, want.byFinding[i].asked);
                QCOMPARE(s.byFinding[i].right, want.byFinding[i].right);
                QCOMPARE(s.byFinding[i].lastMs, want.byFinding[i].lastMs);
            }
            QCOMPARE(s.confusions.size(), want.confusions.size());
            for (std::size_t i = 0; i < want.confusions.size(); ++i) {
                QCOMPARE(s.confusions[i].finding, want.confusions[i].finding);
                QCOMPARE(s.confusions[i].chosen, want.confusions[i].chosen);
                QCOMPARE(s.confusions[i].count, want.confusions[i].count);
            }
            QCOMPARE(s.days.size(), want.days.size());
            for (std::size_t i = 0; i < want.days.size(); ++i) {
                QCOMPARE(s.days[i].date, want.days[i].date);
                QCOMPARE(s.days[i].answers, want.days[i].answers);
                QCOMPARE(s.days[i].right, want.days[i].right);
            }
        }
    }

    // "Освоено" in the summary and the learner's "Освоение" from the server
    // are what the learner's own journal gives for the same answers: one
    // learner who has mastered two findings and not a third, and answered a
    // fourth right after hints ("hard" on both sides), and the class's
    // learners with their varied answers. The figures the learner worked out
    // reach the teacher's "Показатели" too.
    void masteryEqualsTheirJournal() {
        // A class of its own, because the first learner sends answers made by hand here, which
        // would change the figures of the shared class.
        const QString db = QStringLiteral("report_memory");
        QVERIFY(server_.freshClass(db));
        QVERIFY(server_.addRole(db, kTeacher, classtest::kReportPassword, true));
        QVERIFY(server_.addRole(db, kLearners[0], classtest::kReportPassword));
        QVERIFY(server_.addRole(db, kLearners[1], classtest::kReportPassword));
        // The first four of this order are distinct findings, and the whole list is also what
        // masteryOf gets below. The server's lines are compared by position, so they have to
        // follow the same order.
        const std::vector<int>& order = content::findingsInGroupOrder();
        const int f1 = order[0], f2 = order[1], f3 = order[2], f4 = order[3];
        constexpr qint64 kDay = 24 * 3600000LL;
        std::vector<journal::Answer> mine;
        // Starts from the fixture's answer, so fields not named here have usable values, and then
        // sets those this test relies on. The seq comes from the number made so far, so no two of
        // these answers share one within the run.
        auto review = [&](int finding, qint64 timeMs, double seconds, const char* level) {
            journal::Answer a = classtest::reportAnswer(0, static_cast<int>(mine.size()), now_);
            a.timeMs = timeMs;
            a.seq = static_cast<int>(mine.size()) + 1;
            a.question = 0;
            a.finding = finding;
            // The finding stands in the first slot, that slot is the checked one, and the choice
            // below is the same finding, so the answer's parts agree with its being right.
            a.offered = {finding, 5, 150, 35};
            a.checkedSlot = 1;
            a.chosen = finding;
            a.right = true;
            a.first = true;
            a.afterExplanation = false;
            a.seconds = seconds;
            a.level = QString::fromLatin1(level);
            a.seed = 7;
            mine.push_back(a);
        };
        // three fluent Goods on two days, two on drawn charts: mastered
        for (int f : {f1, f2}) {
            // The finding's number is added as milliseconds so that the answers about f1 and f2
            // never fall on the same moment and sorting by time leaves no doubt about their order.
            review(f, now_ - 3 * kDay + f, 8, "normal");
            review(f, now_ - 2 * kDay + f, 9, "hard");
            // A minute after the second answer. The empty level stands for a chart that was not
            // drawn, which leaves two drawn ones among the three.
            review(f, now_ - 2 * kDay + 60'000 + f, 7, "");
        }
        // the same but one slow answer: learning
        review(f3, now_ - 3 * kDay, 8, "normal");
        // The median of 8, 25 and 7 is 8, just as for 8, 9 and 7. A rule that looked at the median
        // alone would take f3 as mastered too, and the figure of 2 expected below would fail.
        review(f3, now_ - 2 * kDay, 25, "hard");
        review(f3, now_ - 2 * kDay + 60'000, 7, "normal");
        // right after one hint step, then after two
        review(f4, now_ - 3 * kDay + 5, 8, "normal");
        // Hints are set on the answer just added, so this has to come before the next call and
        // before the sort, after which back() is another answer.
        mine.back().hints = 1;
        review(f4, now_ - kDay, 8, "hard");
        mine.back().hints = 2;
        // The answers were made finding by finding. Sorted, they go out and into the journal in
        // the order they were given, though their seq numbers still follow the order in which they
        // were made.
        std::sort(mine.begin(), mine.end(), [](const journal::Answer& a, const journal::Answer& b) {
            return a.timeMs < b.timeMs;
        });
        // The second learner sends to this class the same varied answers as to the shared one. The
        // map is the source both for sending and for each learner's journal below.
        std::map<QString, std::vector<journal::Answer>> sent{
            {kLearners[0], mine}, {kLearners[1], sent_.answers.at(kLearners[1])}};
        // the figures under two charts: the mean right at once, Инь at the second try
        std::vector<journal::FigureCheck> figures;
        for (const auto& [field, attempt, right] :
             {std::tuple{"mean", 1, true}, std::tuple{"yin", 1, false}, std::tuple{"yin", 2, true},
              std::tuple{"mean", 1, false}}) {
            journal::FigureCheck c;
            // One millisecond apart, in the order of the list, so which attempt came first can
            // also be told by time.
            c.timeMs = now_ - kDay + int(figures.size());
            c.run = mine.front().run;
            // The checks share the answers' run. Their numbers start at 1000, well clear of the 11
            // answers numbered from 1.
            c.seq = 1000 + int(figures.size());
            c.mode = QStringLiteral("free");
            c.question = 4;
            c.finding = f1;
            c.field = QString::fromLatin1(field);
            c.typed = right ? 96.5 : 80;
            c.value = 96.5;
            c.right = right;
            c.attempt = attempt;
            figures.push_back(c);
        }
        for (const auto& [name, answers] : sent) {
            std::vector<classroom::OutgoingAnswer> out;
            for (std::size_t i = 0; i < answers.size(); ++i)
                out.push_back({static_cast<qint64>(i + 1), answers[i], 0});
            // Each learner sends over a link of their own, under their own role and not the
            // teacher's, and the link ends before the next learner's begins.
            classroom::ServerLink link(classtest::conninfo(server_, db, name),
                                       classtest::kReportPassword);
            QCOMPARE(link.open(), classroom::SyncError::None);
            QCOMPARE(link.send(out), classroom::SyncError::None);
            // The first learner alone has figures to send, after the answers, in the same link.
            if (name == kLearners[0]) {
                std::vector<classroom::OutgoingFigure> checks;
                for (const journal::FigureCheck& c : figures)
                    checks.push_back({qint64(checks.size() + 1), c});
                QCOMPARE(link.send(checks), classroom::SyncError::None);
            }
        }

        const auto report = teacherReport(db);
        QVERIFY(report);
        const auto got = report->summary(now_);
        QVERIFY2(got.status.ok(), qPrintable(got.status.detail));
        // The teacher has a role in this class too but is no line of the summary.
        QCOMPARE(got.value.learners.size(), std::size_t(2));
        for (const classroom::LearnerLine& l : got.value.learners) {
            journal::Journal own;
            QVERIFY(own.record(sent.at(l.name)).ok());
            // The retention is named here, while the summary and learnerMastery are given none, so
            // these agree only if the report works with the same default.
            const journal::Mastery want =
                journal::masteryOf(own, order, now_, memory::kDefaultRetention);
            QCOMPARE(l.mastered, want.mastered);
            // Three results have to meet: the summary's count, this learner's mastery read on its
            // own, and the journal's. The summary has only the count, so the states and figures of
            // each finding are compared here.
            const auto server = report->learnerMastery(l.name, now_);
            QVERIFY2(server.status.ok(), qPrintable(server.status.detail));
            QCOMPARE(server.value.mastered, want.mastered);
            QCOMPARE(server.value.findings.size(), want.findings.size());
            for (std::size_t i = 0; i < want.findings.size(); ++i) {
                const journal::MasteryLine &a = server.value.findings[i], &b = want.findings[i];
                QCOMPARE(a.finding, b.finding);
                QCOMPARE(a.state, b.state);
                QCOMPARE(a.reviews, b.reviews);
                QCOMPARE(a.lapses, b.lapses);
                QCOMPARE(a.stability, b.stability);
                QCOMPARE(a.due, b.due);
                QCOMPARE(a.medianSeconds, b.medianSeconds);
            }
            QCOMPARE(server.value.curve.share, want.curve.share);
        }
        {
            journal::Journal own;
            QVERIFY(own.record(mine, figures).ok());
            const journal::Figures want = own.statistics(now_).figures;
            // First attempts alone are counted. Of the four checks sent three are first attempts,
            // and one of those is right; the right second try adds neither to the checked nor to
            // the right.
            QCOMPARE(want.checked, 3);
            QCOMPARE(want.right, 1);
            // Inside this block the name got means the statistics and hides the summary. After the
            // block it is the summary again.
            const auto got = report->learnerStatistics(kLearners[0], now_);
            QVERIFY2(got.status.ok(), qPrintable(got.status.detail));
            QCOMPARE(got.value.figures.checked, want.checked);
            QCOMPARE(got.value.figures.right, want.right);
        }
        QCOMPARE(got.value.learners[0].name, kLearners[0]);
        QCOMPARE(got.value.learners[0].mastered, 2);
        const QByteArray line = classroom::reportJson(got.value);
        QVERIFY(line.contains(R"("mastered":2)"));
    }

    // The first answers as the summary reads them for "Освоено", one text
    // per learner: an entry a hand-written row could have made out of range,
    // or that is not four numbers, is left out and the others kept.
    void classReviewsDecoded_data() {
        // An entry is four fields with one space between them: the time in milliseconds, the
        // finding, the flags as one number, and the seconds. Commas separate the entries.
        QTest::addColumn<QString>("list");
        QTest::addColumn<QList<int>>("findings"); // of the entries kept, in order
        // 63 is 1 + 2 + 4 + 8 + 16 + 32, all six bits set. The time 1000 and the 8.5 seconds are
        // checked as well, under this row's name.
        QTest::newRow("every flag") << "1000 3 63 8.5" << QList<int>{3};
        QTest::newRow("in order") << "2 4 21 3.25,1 7 0 0" << QList<int>{4, 7};
        // The bounds from both sides: 175 is the highest finding kept and 176 the first left out.
        // One good entry after three bad ones also shows that reading goes on past them.
        QTest::newRow("not a finding")
            << "1 -5 1 2,1 176 1 2,1 100000 1 2,1 175 1 2" << QList<int>{175};
        // 64 is the first number that needs a seventh bit, and -1 is below the range. The entry
        // with 5 stays.
        QTest::newRow("flags out of range") << "1 3 64 2,1 3 -1 2,1 3 5 2" << QList<int>{3};
        // In turn: three fields, five fields, a time that is no number, seconds with a letter
        // after them, two spaces that make an empty field, flags with a fraction, an empty entry,
        // and a time too large for 64 bits.
        QTest::newRow("not four numbers")
            << "1 3 1,1 3 1 2 9,x 3 1 2,1 3 1 2x,1  3 1 2,1 3 1.5 2,,99999999999999999999 3 1 2"
            << QList<int>{};
        // These words are how PostgreSQL writes such values as text. The entries are kept, since
        // the answers were given and count; dropping them would make this reading differ from one
        // taken from the rows.
        QTest::newRow("seconds as the server writes them")
            << "1 3 1 NaN,1 4 1 Infinity,1 5 1 -Infinity" << QList<int>{3, 4, 5};
        QTest::newRow("none") << "" << QList<int>{};
    }
    void classReviewsDecoded() {
        QFETCH(QString, list);
        QFETCH(QList<int>, findings);
        const std::vector<journal::Answer> got = classroom::classReviews(list);
        QList<int> kept;
        for (const journal::Answer& a : got) {
            kept << a.finding;
            // The text carries no flag for this: first answers are all it holds, so the reader has
            // to set it itself.
            QVERIFY(a.first);
        }
        QCOMPARE(kept, findings);
        // Made a QByteArray so that the text is compared; == between two plain character pointers
        // would compare addresses. The list was checked above, so front() and the indexes below
        // exist in these rows.
        if (QByteArray(QTest::currentDataTag()) == "every flag") {
            const journal::Answer& a = got.front();
            QCOMPARE(a.timeMs, qint64(1000));
            QVERIFY(a.right && a.afterExplanation && a.chosen >= 0 && a.hints > 0);
            QCOMPARE(a.level, QStringLiteral("normal"));
            QCOMPARE(a.seconds, 8.5);
        }
        if (QByteArray(QTest::currentDataTag()) == "in order") {
            // 21: right and chosen, no hint, an easy drawn chart; 0: nothing chosen
            QVERIFY(got[0].right && !got[0].afterExplanation && got[0].chosen >= 0);
            QVERIFY(got[0].hints == 0 && got[0].level == QStringLiteral("easy"));
            QVERIFY(!got[1].right && got[1].chosen < 0 && got[1].level.isEmpty());
        }
        if (QByteArray(QTest::currentDataTag()) == "seconds as the server writes them")
            // no answer's seconds: they count as 0, as in the server's totals
            QVERIFY(got[0].seconds == 0 && got[1].seconds == 0 && got[2].seconds == 0);
    }

    void testAnswersMakeItsTable() {
        const auto report = teacherReport();
        QVERIFY(report);
        const auto summary = report->summary(now_);
        QVERIFY(summary.status.ok());
        for (const classroom::TestLine& t : summary.value.tests) {
            QVERIFY(!t.run.isEmpty()); // named by its run and number, not its start
            const auto got = report->testAnswers(t);
            QVERIFY(got.status.ok());
            const std::vector<journal::Answer>& all = sent_.answers.at(t.learner);
            // the last ten sent by each learner were their test's
            const std::vector<journal::Answer> want(all.end() - 10, all.end());
            // Only after this do the positions below hold for both lists. The order matters too:
            // the answers have to come back as they were given, since the result's items are
            // filled from them.
            QCOMPARE(got.value.size(), want.size());
            for (std::size_t i = 0; i < want.size(); ++i) {
                QCOMPARE(got.value[i].question, want[i].question);
                QCOMPARE(got.value[i].offered, want[i].offered);
                QCOMPARE(got.value[i].checkedSlot, want[i].checkedSlot);
                QCOMPARE(got.value[i].right, want[i].right);
            }
            const exam::Result r = classroom::testResult(t, got.value);
            // count() covers the questions the test was set, answered() those with an answer. The
            // result is rebuilt from the summary's line and the rows alone, without the learner's
            // own journal.
            QCOMPARE(r.exam.count(), t.questions);
            QCOMPARE(r.exam.answered(), 10);
            QCOMPARE(r.exam.right(), t.right);
            QCOMPARE(r.name, t.learner);
            QCOMPARE(r.usedMs, t.endedMs - t.startedMs);
            for (std::size_t i = 0; i < want.size(); ++i)
                QCOMPARE(r.exam.items()[i].question, want[i].question);
        }
    }

    void reportLineForQuizPlay() {
        // Goes from the connection text straight to the printed line, so this also covers the
        // connecting and the JSON, not just the summary behind them.
        const QByteArray line = classroom::classReportLine(
            classtest::conninfo(server_, kDb, kTeacher), classtest::kReportPassword, now_);
        // the keys in their documented order
        QVERIFY2(line.startsWith(
                     R"({"cmd":"class-report","learners":[{"name":"report_anna","answers":)"),
                 line.constData());
        // Each pattern starts with the bracket that closes the list before it, so it is found only
        // where the next key directly follows a finished list.
        QVERIFY(line.contains(R"(],"findings":[{"finding":)"));
        QVERIFY(line.contains(R"(],"tests":[{"learner":)"));
        // QJsonObject sorts its keys, so their order can be checked only in the bytes above. From
        // here on it is values alone.
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        const classroom::ClassSummary want = expected(sent_, now_);
        const QJsonArray learners = o[QStringLiteral("learners")].toArray();
        QCOMPARE(learners.size(), qsizetype(want.learners.size()));
        for (qsizetype i = 0; i < learners.size(); ++i) {
            const QJsonObject l = learners[i].toObject();
            const classroom::LearnerLine& w = want.learners[std::size_t(i)];
            QCOMPARE(l[QStringLiteral("name")].toString(), w.name);
            QCOMPARE(l[QStringLiteral("answers")].toInteger(), w.answers);
            QCOMPARE(l[QStringLiteral("first")].toInteger(), w.first);
            QCOMPARE(l[QStringLiteral("first_right")].toInteger(), w.firstRight);
            // Milliseconds since 1970 do not fit in 32 bits, so toInteger is needed here: toInt
            // would give 0 for them.
            QCOMPARE(l[QStringLiteral("last_ms")].toInteger(), w.lastMs);
        }
        const QJsonArray findings = o[QStringLiteral("findings")].toArray();
        QCOMPARE(findings.size(), qsizetype(want.findings.size()));
        for (qsizetype i = 0; i < findings.size(); ++i) {
            const QJsonObject f = findings[i].toObject();
            const classroom::FindingLine& w = want.findings[std::size_t(i)];
            QCOMPARE(f[QStringLiteral("finding")].toInt(), w.finding);
            QCOMPARE(f[QStringLiteral("first")].toInteger(), w.first);
            QCOMPARE(f[QStringLiteral("first_right")].toInteger(), w.firstRight);
            QCOMPARE(f[QStringLiteral("learners_missed")].toInt(), w.learnersMissed);
        }
        const QJsonArray tests = o[QStringLiteral("tests")].toArray();
        QCOMPARE(tests.size(), qsizetype(want.tests.size()));
        for (qsizetype i = 0; i < tests.size(); ++i) {
            const QJsonObject t = tests[i].toObject();
            const classroom::TestLine& w = want.tests[std::size_t(i)];
            QCOMPARE(t[QStringLiteral("learner")].toString(), w.learner);
            QCOMPARE(t[QStringLiteral("started_ms")].toInteger(), w.startedMs);
            QCOMPARE(t[QStringLiteral("right")].toInt(), w.right);
            QCOMPARE(t[QStringLiteral("of")].toInt(), w.questions);
        }
    }

    void learnerIsRefused() {
        const QString anna = kLearners[0];
        const QString info = classtest::conninfo(server_, kDb, anna);
        // The refusal comes as one JSON line with an error key, in the place where the report
        // would be.
        QCOMPARE(classroom::classReportLine(info, classtest::kReportPassword, now_),
                 QByteArray(R"({"error":"not a teacher"})"));
        QCOMPARE(classroom::ClassReport::connect(info, classtest::kReportPassword).status.error,
                 ReportError::NotTeacher);
        // a report handed the learner's own connection asks nothing of the server
        Connection own(info, classtest::kReportPassword);
        QVERIFY(own.db().isOpen());
        // Built directly on the connection and so past the check in connect, which has just
        // refused the same learner. Each method has to refuse by itself. Declared after own, the
        // report and its handle end first.
        classroom::ClassReport report(own.db());
        QCOMPARE(report.summary(now_).status.error, ReportError::NotTeacher);
        QCOMPARE(report.learnerStatistics(kLearners[1], now_).status.error,
                 ReportError::NotTeacher);
        classroom::TestLine test;
        test.learner = kLearners[1];
        // The start of a test that was really taken, so the refusal cannot be put down to there
        // being no such test.
        test.startedMs = sent_.tests[1].test.startedMs;
        QCOMPARE(report.testAnswers(test).status.error, ReportError::NotTeacher);
    }

    void learnerSeesOnlyTheirOwnRows_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("out"); // empty: refused
        const QString anna = kLearners[0];
        // The row's expected text is the one name and the number of her answers. Were another
        // learner's rows visible, their name would join the list and the count would grow.
        QTest::newRow("answers: only hers")
            << "SELECT string_agg(DISTINCT learner, ',') || ' ' || count(*) FROM answers"
            << QStringLiteral("%1 %2").arg(anna).arg(sent_.answers.at(anna).size());
        // No DISTINCT here: with one test for each learner, a second visible row, even one of her
        // own, would change the text.
        QTest::newRow("tests: only hers") << "SELECT string_agg(learner, ',') FROM tests" << anna;
        // The table itself may be read, so naming someone else is no error: their rows are simply
        // not there, and the count is 0.
        QTest::newRow("another's answers by name")
            << QStringLiteral("SELECT count(*) FROM answers WHERE learner = '%1'").arg(kLearners[1])
            << "0";
        // The totals cover the whole class, and a learner may not read them at all, not even the
        // part that is their own. The empty text asks for a refusal.
        for (const char* table :
             {"learner_totals", "finding_totals", "confusion_totals", "quarter_totals"})
            QTest::newRow(table)
                << QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)) << QString();
        QTest::newRow("the totals' trigger by hand") << "SELECT class_add_to_totals()" << QString();
    }
    void learnerSeesOnlyTheirOwnRows() {
        QFETCH(QString, sql);
        QFETCH(QString, out);
        const classtest::Run r = server_.psql(kDb, sql, kLearners[0], classtest::kReportPassword);
        if (out.isEmpty()) {
            QVERIFY2(!r.ok(), qPrintable(r.out));
            // The reason is checked too, so a mistyped statement or a table that does not exist
            // cannot pass for a refusal.
            QVERIFY2(r.err.contains(QLatin1String("permission denied")), qPrintable(r.err));
        } else {
            QVERIFY2(r.ok(), qPrintable(r.err));
            QCOMPARE(r.out.trimmed(), out);
        }
    }

    void emptyClassGivesAnEmptySummary() {
        const QString db = QStringLiteral("report_empty");
        QVERIFY(server_.freshClass(db));
        QVERIFY(server_.addRole(db, kTeacher, classtest::kReportPassword, true));
        const auto report = teacherReport(db);
        QVERIFY(report);
        const auto got = report->summary(now_);
        QVERIFY2(got.status.ok(), qPrintable(got.status.detail));
        const classroom::ClassSummary& s = got.value;
        QVERIFY(s.learners.empty());
        QVERIFY(s.findings.empty());
        QVERIFY(s.confusions.empty());
        QVERIFY(s.tests.empty());
        // The rows of the chart and the days come from fixed lists and not from answers, so they
        // are all there in an empty class, with zeros.
        QCOMPARE(s.chartRows.size(), std::size_t(chart::kRows));
        for (const classroom::ChartRowLine& r : s.chartRows)
            QCOMPARE(r.misses, 0);
        QCOMPARE(s.days.size(), std::size_t(30));
        QCOMPARE(s.days.back().date, QDateTime::fromMSecsSinceEpoch(now_).date());
        for (const journal::Day& d : s.days)
            QCOMPARE(d.answers, 0);
        QCOMPARE(classroom::reportJson(s),
                 QByteArray(R"({"cmd":"class-report","learners":[],"findings":[],"tests":[]})"));
        // This learner was never added to this class. A name without rows gives empty statistics
        // and not an error.
        const auto stats = report->learnerStatistics(kLearners[0], now_);
        QVERIFY(stats.status.ok());
        QCOMPARE(stats.value.all.answers, 0);
        QVERIFY(stats.value.byFinding.empty());
    }

    // Rows no program writes, from before the server checked them (an
    // upgraded class keeps its rows as they were): numbers past every
    // table the teacher's window indexes with. The summary, its tables, its
    // PDF and a test's table are made without them, and nothing crashes. A
    // class of more tests than the summary reads shows the latest.
    void rowsWrittenByHandAreLeftOut() {
        const QString db = QStringLiteral("report_forged");
        const QString mallory = QStringLiteral("forged_mallory");
        QVERIFY(server_.freshClass(db));
        QVERIFY(server_.addRole(db, kTeacher, classtest::kReportPassword, true));
        QVERIFY(server_.addRole(db, mallory, classtest::kReportPassword));
        // With the checks dropped by the owner, three answers go in. The first has a finding, a
        // choice and a checked slot outside their ranges; the second has an impossible question
        // and offer but the usable finding 3; the third is wholly in range. Then come one forged
        // test and a series of ordinary ones.
        const QString forged = QStringLiteral(
            "ALTER TABLE answers DROP CONSTRAINT answers_in_range; ALTER TABLE tests DROP "
            "CONSTRAINT tests_in_range; ALTER TABLE answers DROP CONSTRAINT answers_consistent; "
            "ALTER TABLE tests DROP CONSTRAINT tests_clean; "
            "INSERT INTO answers (learner, time_ms, run, seq, mode, question, offered, right_slot, "
            "checked_slot, finding, chosen, verdict, seconds, first, after_explanation, "
            "test_started_ms) VALUES "
            "('forged_mallory', %1, 'f', 1, 'test', 3, '{3,5,7,9}', 1, 100000, -5, 100000, false, "
            "2, true, false, 20000), "
            "('forged_mallory', %1, 'f', 2, 'test', 100000, '{999}', 7, NULL, 3, NULL, false, 2, "
            "true, false, 20000), "
            "('forged_mallory', %1, 'f', 3, 'test', 6, '{6,3,8,10}', 1, 2, 6, 3, false, 2, true, "
            "false, 20000); "
            "INSERT INTO tests (learner, started_ms, ended_ms, name, questions, minutes, "
            "right_answers, wrong_answers, interrupted) VALUES ('forged_mallory', 20000, 4000, "
            "'x', 100000, -3, -1, 100000, false); "
            "INSERT INTO tests (learner, started_ms, ended_ms, name, questions, minutes, "
            "right_answers, wrong_answers, interrupted) SELECT 'forged_mallory', 10000 + g, "
            "20000 + g, 'z', 10, 0, 5, 5, false FROM generate_series(1, %2) g");
        // The answers are an hour old. The series has one test more than the summary reads, so
        // exactly one ordinary test has to be left out.
        QVERIFY(server_.psql(db, forged.arg(now_ - 3600000).arg(classroom::kTestCount + 1)).ok());
        // A check added as NOT VALID holds for rows written from now on but does not look at those
        // already there. That is how such rows can live on in a class that has the checks.
        QVERIFY(server_.admin(db, {QStringLiteral("init")}).ok()); // the checks back, NOT VALID
        const auto report = teacherReport(db);
        QVERIFY(report);
        const auto got = report->summary(now_);
        QVERIFY2(got.status.ok(), qPrintable(got.status.detail));
        const classroom::ClassSummary& s = got.value;
        for (const classroom::FindingLine& f : s.findings)
            QVERIFY(f.finding >= 0 && f.finding < content::facts::kFindingCount);
        for (const classroom::ConfusionLine& c : s.confusions)
            QVERIFY(c.chosen >= 0 && c.chosen < content::facts::kFindingCount);
        for (const classroom::LearnerLine& l : s.learners)
            for (int f : l.weakest)
                QVERIFY(f >= 0 && f < content::facts::kFindingCount);
        // The first answer drops out with its finding of -5. The second counts, since its finding
        // is in range even though its question is not; the table of the test below is stricter.
        QCOMPARE(s.findings.size(), std::size_t(2)); // the findings of seq 2 and 3
        // the latest tests only; the forged one, of counts no test has, is none of them
        QCOMPARE(s.tests.size(), std::size_t(classroom::kTestCount));
        QVERIFY(s.testsCut);
        // The series starts at 10001, and that test is the one cut. The list still runs from
        // oldest to latest, so the latest are chosen first and then put in order of time.
        QCOMPARE(s.tests.front().startedMs, qint64(10002)); // the oldest left out
        QCOMPARE(s.tests.back().startedMs, qint64(10000 + classroom::kTestCount + 1));
        const std::vector<classroom::ReportTable> tables = classroom::reportTables(s);
        // Drawing the tables makes the code that turns findings and rows into names run over what
        // was kept, where a number out of range would index past a table.
        QVERIFY(classroom::writeSummaryPdf(dir_.filePath(QStringLiteral("forged.pdf")), tables,
                                           QDateTime::fromMSecsSinceEpoch(now_))
                    .ok());
        // the forged test's table: only its answer in range
        classroom::TestLine test;
        // Made by hand, since the summary leaves this test out. It has no run, so its answers are
        // found by the learner and the start, 20000, which the forged rows carry as
        // test_started_ms.
        test.learner = mallory;
        test.startedMs = 20000;
        test.questions = content::facts::kQuestionCount;
        const auto answers = report->testAnswers(test);
        QVERIFY(answers.status.ok());
        // The first answer fails on its finding, choice and slot, the second on its question of
        // 100000 and its offer of 999. Only the third can be shown as a line of a test.
        QCOMPARE(answers.value.size(), std::size_t(1));
        QCOMPARE(answers.value.front().seq, 3);
        const exam::Result r = classroom::testResult(test, answers.value);
        QCOMPARE(r.exam.answered(), 1);
        // "Освоено" from the whole class's text is the learner's own from the rows
        const auto mastery = report->learnerMastery(mallory, now_);
        QVERIFY(mastery.status.ok());
        QCOMPARE(s.learners.size(), std::size_t(1));
        QCOMPARE(s.learners[0].mastered, mastery.value.mastered);
        const auto stats = report->learnerStatistics(mallory, now_);
        QVERIFY(stats.status.ok());
        for (const auto& f : stats.value.byFinding)
            QVERIFY(f.finding >= 0 && f.finding < content::facts::kFindingCount);
    }

    // The server's lowest lines (made by the build from the findings text)
    // are the program's: an answer to every chart, right and wrong, as the
    // program writes it, is taken, and the report's reader keeps it too.
    void everyChartsAnswerTaken() {
        const QString db = QStringLiteral("report_charts");
        const QString lena = QStringLiteral("charts_lena");
        QVERIFY(server_.freshClass(db));
        QVERIFY(server_.addRole(db, lena, classtest::kReportPassword));
        QStringList rows;
        // Charts are numbered from 1. The loop covers them all, so a range on the server that is
        // one short at either end refuses a row here.
        for (int n = 1; n <= quiz::kQuestionCount; ++n) {
            journal::Answer a;
            a.question = n;
            a.offered = {n, 0}; // line 0's finding is no chart's but its own and 165..175's
            if (content::findingLine(n) == content::findingLine(0))
                a.offered[1] = 1;
            a.rightSlot = 1;
            a.finding = content::findingLine(n);
            // Slots count from 1, hence the minus one when reading the offer. Slot 1 holds the
            // chart itself and is right, slot 2 the other line and is wrong.
            for (int checked : {1, 2}) {
                a.checkedSlot = checked;
                a.chosen = content::findingLine(a.offered[std::size_t(checked - 1)]);
                a.right = checked == 1;
                a.seconds = 1;
                a.mode = QStringLiteral("free");
                // The program's own test of an answer is asked first, so a difference between it
                // and the server shows as a failure on one side alone.
                QVERIFY2(classroom::answerInRange(a), qPrintable(QString::number(n)));
                // The seq 2n + checked never repeats: chart 1 gives 3 and 4, chart 2 gives 5 and
                // 6, and so on, so no row can be taken for another's duplicate.
                rows << QStringLiteral("(1765700000000, 'c', %1, 'free', %2, '{%3,%4}', 1, %5, "
                                       "%6, %7, %8, 1, true, false)")
                            .arg(2 * n + checked)
                            .arg(n)
                            .arg(a.offered[0])
                            .arg(a.offered[1])
                            .arg(checked)
                            .arg(a.finding)
                            .arg(a.chosen)
                            .arg(a.right ? QStringLiteral("true") : QStringLiteral("false"));
            }
        }
        // One statement for all rows: if the server refuses a single one, none is stored and its
        // message is printed. It is sent as the learner, so the rules for a learner's rows apply
        // as well.
        const classtest::Run sent = server_.psql(
            db,
            QStringLiteral("INSERT INTO answers (time_ms, run, seq, mode, question, offered, "
                           "right_slot, checked_slot, finding, chosen, verdict, seconds, first, "
                           "after_explanation) VALUES ") +
                rows.join(QLatin1String(", ")),
            lena, classtest::kReportPassword);
        QVERIFY2(sent.ok(), qPrintable(sent.err));
    }

    // A class of version 5 whose rows predate the checks (the owner dropped
    // them): seconds that are no number, an answer whose choice is its own
    // finding yet wrong, a test of impossible counts and one whose name holds
    // a line break and escapes, and totals an older program summed to NaN.
    // Once init has upgraded it, every window reads the same: the seconds
    // count as 0, the wrong "X → X" is no confusion and no answer of the
    // test, the impossible test is none, the name is shown cleaned.
    void rowsFromBeforeTheChecksReadAlike() {
        const QString db = QStringLiteral("report_older");
        const QString lena = QStringLiteral("older_lena");
        QVERIFY(server_.freshClass(db));
        QVERIFY(server_.addRole(db, kTeacher, classtest::kReportPassword, true));
        QVERIFY(server_.addRole(db, lena, classtest::kReportPassword));
        // Run as the owner. Dropping the checks lets the rows below in, and the version set back
        // to 5 is what makes init take the class for an older one and upgrade it.
        QVERIFY(
            server_
                .psql(db, QStringLiteral(
                              "ALTER TABLE answers DROP CONSTRAINT answers_in_range; "
                              "ALTER TABLE answers DROP CONSTRAINT IF EXISTS answers_consistent; "
                              "ALTER TABLE tests DROP CONSTRAINT tests_in_range; "
                              "ALTER TABLE tests DROP CONSTRAINT IF EXISTS tests_clean; "
                              "UPDATE class_meta SET version = 5"))
                .ok());
        const qint64 at = now_ - 3600000;
        // The doubled backslashes leave \n, \x01 and \x1b for PostgreSQL to read in its E'' text,
        // so the stored name holds a real line break and control characters.
        const QString rows =
            QStringLiteral(
                "INSERT INTO answers (time_ms, run, seq, mode, question, offered, right_slot, "
                "checked_slot, finding, chosen, verdict, seconds, first, after_explanation, "
                "test_seq) VALUES "
                "(%1, 'o', 1, 'test', 3, '{3,6,8,10}', 1, 1, 3, 3, true, 2.5, true, false, 9), "
                "(%1 + 1, 'o', 2, 'test', 6, '{6,3,8,10}', 1, 2, 6, 6, false, 1, true, false, 9), "
                "(%1 + 2, 'o', 3, 'free', 8, '{8,3,6,10}', 1, 1, 8, 8, true, 'NaN', true, false, "
                "NULL), "
                "(%1 + 3, 'o', 4, 'free', 8, '{8,3,6,10}', 1, 1, 8, 8, true, 'Infinity', true, "
                "false, NULL), "
                "(%1 + 4, 'o', 5, 'free', 8, '{8,3,6,10}', 1, 1, 8, 8, true, -1, true, false, "
                "NULL); "
                "INSERT INTO tests (run, seq, started_ms, ended_ms, name, questions, minutes, "
                "right_answers, wrong_answers, interrupted) VALUES "
                "('o', 9, %1 - 60000, %1 + 60000, E'line1\\nline2\\x01\\x1b[31m', 2, 0, 1, 1, "
                "false), "
                "('o', 10, %1 + 60000, %1 + 120000, 'x', -1, 0, 2147483647, 0, false)")
                .arg(at);
        const classtest::Run sent = server_.psql(db, rows, lena, classtest::kReportPassword);
        QVERIFY2(sent.ok(), qPrintable(sent.err));
        // totals as a program that summed every value would have left them
        QVERIFY(server_
                    .psql(db, QStringLiteral("UPDATE learner_totals SET seconds = 'NaN'; "
                                             "UPDATE quarter_totals SET seconds = 'NaN'; "
                                             "INSERT INTO confusion_totals VALUES "
                                             "('older_lena', 6, 6, 1) ON CONFLICT DO NOTHING"))
                    .ok());
        // Comes after the totals are spoiled, since it is this upgrade that has to put them right.
        QVERIFY(server_.admin(db, {QStringLiteral("init")}).ok());
        QCOMPARE(server_.psql(db, QStringLiteral("SELECT version FROM class_meta")).out.trimmed(),
                 QString::number(classroom::kSchemaVersion));
        const auto report = teacherReport(db);
        QVERIFY(report);

        const auto stats = report->learnerStatistics(lena, now_);
        QVERIFY2(stats.status.ok(), qPrintable(stats.status.detail));
        for (const journal::Summary* sum :
             {&stats.value.today, &stats.value.week, &stats.value.all}) {
            QCOMPARE(sum->answers, 5);
            QCOMPARE(sum->seconds, 3.5); // 2.5 and 1; the rest count as 0
        }
        // The pair planted in the totals has to be gone, and the answer with seq 2 must not bring
        // it back.
        QVERIFY(stats.value.confusions.empty());

        const auto got = report->summary(now_);
        QVERIFY2(got.status.ok(), qPrintable(got.status.detail));
        QVERIFY(got.value.confusions.empty());
        QCOMPARE(got.value.tests.size(), std::size_t(1));
        const classroom::TestLine& test = got.value.tests.front();
        // The line break, the \x01 and the escape character are taken out and nothing is put in
        // their place, which joins line1 and line2. The [31m after the escape is plain text and
        // stays.
        QCOMPARE(test.name, QStringLiteral("line1line2[31m"));
        QCOMPARE(test.right, 1);
        QCOMPARE(test.questions, 2);
        // its own table: the wrong "X → X" answer left out
        const auto answers = report->testAnswers(test);
        QVERIFY(answers.status.ok());
        // The test's line still says 2 questions with 1 right, as its row does, while its table
        // has one answer: the counts come from the test and the table from the answers.
        QCOMPARE(answers.value.size(), std::size_t(1));
        QCOMPARE(answers.value.front().seq, 1);
        // and the memory replays the same answers from both readings
        const auto mastery = report->learnerMastery(lena, now_);
        QVERIFY(mastery.status.ok());
        QCOMPARE(got.value.learners.size(), std::size_t(1));
        QCOMPARE(got.value.learners[0].mastered, mastery.value.mastered);
    }

    void classesTheReportsCannotRead_data() {
        QTest::addColumn<QString>("sql"); // what makes the class unreadable
        QTest::addColumn<ReportError>("error");
        QTest::newRow("a class of version 1")
            << "UPDATE class_meta SET version = 1" << ReportError::SchemaOlder;
        QTest::newRow("no class here") << "DROP TABLE class_meta" << ReportError::NotAClass;
    }
    void classesTheReportsCannotRead() {
        QFETCH(QString, sql);
        QFETCH(ReportError, error);
        const QString db = QStringLiteral("report_unreadable");
        // Made anew for each row of the table, because the statement below spoils the class for
        // any further use.
        QVERIFY(server_.freshClass(db));
        QVERIFY(server_.addRole(db, kTeacher, classtest::kReportPassword, true));
        QVERIFY(server_.psql(db, sql).ok());
        // The role is a teacher and the password is right, so what remains to refuse is the class
        // itself. The error has to tell an older class from a database that holds none.
        const auto got = classroom::ClassReport::connect(classtest::conninfo(server_, db, kTeacher),
                                                         classtest::kReportPassword);
        QCOMPARE(got.status.error, error);
        QVERIFY(!got.value);
    }

    void connectionFailures_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<ReportError>("error");
        // The same user and server as the tests that succeed, with nothing but the password
        // changed.
        QTest::newRow("wrong password") << kTeacher << "wrong" << ReportError::WrongPassword;
        // An empty user stands for the case without a server, for which the test writes its own
        // connection text.
        QTest::newRow("no server there") << QString() << "x" << ReportError::Unreachable;
    }
    void connectionFailures() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(ReportError, error);
        // A host that is an absolute path means, to libpq, the folder of a server's Unix socket.
        // This test's own folder has no socket in it, so nothing answers there.
        const QString info = user.isEmpty()
                                 ? QStringLiteral("host='%1' dbname=report user=x").arg(dir_.path())
                                 : classtest::conninfo(server_, kDb, user);
        const auto got = classroom::ClassReport::connect(info, password, 2);
        QCOMPARE(got.status.error, error);
        QVERIFY(!got.value);
    }

    // Two programs of one learner and the others all sending at once: no
    // total is lost or counted twice, and no sender waits on another for good.
    void totalsKeepUpWithSendersAtOnce() {
        const QString db = QStringLiteral("report_busy");
        classtest::SentClass sent;
        QVERIFY(classtest::fillReportClass(server_, db, kTeacher, kLearners, 10, now_, &sent));
        // Checked before the senders start, so that a mismatch at the end can only be their doing.
        QCOMPARE(classtest::totalsMismatches(server_, db), 0);
        std::vector<std::unique_ptr<QThread>> senders;
        // Shared by the threads, hence atomic. The senders count their failures instead of using
        // QTest's checks, which belong in the test's own thread.
        std::atomic<int> failures = 0;
        for (int k = 0; k < 6; ++k) {
            // Six senders over three names: 0 and 3 are the first learner, 1 and 4 the second, 2
            // and 5 the third. So two of them touch the same learner's totals at once.
            const QString name = kLearners[k % kLearners.size()];
            // k and the name are copied, as the loop moves on while the thread runs. The rest is
            // taken by reference and lives until the waits below are over.
            senders.emplace_back(QThread::create([&, k, name] {
                classroom::ServerLink link(classtest::conninfo(server_, db, name),
                                           classtest::kReportPassword);
                if (link.open() != classroom::SyncError::None) {
                    ++failures;
                    return;
                }
                for (int batch = 0; batch < 10; ++batch) {
                    std::vector<classroom::OutgoingAnswer> out;
                    for (int j = 0; j < 50; ++j) {
                        // The index runs from 1000 to 1499 within a sender, never repeating, and
                        // the run differs between senders, so two programs of one learner do not
                        // send what looks like the same answer.
                        journal::Answer a = classtest::reportAnswer(k, 1000 + batch * 50 + j, now_);
                        a.run = QStringLiteral("busy-%1").arg(k);
                        out.push_back({j + 1, a, 0});
                    }
                    if (link.send(out) != classroom::SyncError::None)
                        ++failures;
                }
            }));
            senders.back()->start();
        }
        // A thread still waiting on another's lock after a minute fails the test here instead of
        // hanging it. Only after all have ended are the failures and the rows final.
        for (auto& t : senders)
            QVERIFY(t->wait(60000));
        QCOMPARE(failures.load(), 0);
        // 60 answers and three tests of ten from filling the class, then six senders with 10
        // batches of 50 each: 60 + 30 + 3000 = 3090. Fewer would be lost answers, more would be
        // doubled ones.
        QCOMPARE(server_.psql(db, QStringLiteral("SELECT count(*) FROM answers")).out.trimmed(),
                 QString::number((10 + 20 + 30) + 3 * 10 + 6 * 500));
        QCOMPARE(classtest::totalsMismatches(server_, db), 0);
    }

    void csvHasEveryTab() {
        const auto report = teacherReport();
        QVERIFY(report);
        const auto summary = report->summary(now_);
        QVERIFY(summary.status.ok());
        const std::vector<classroom::ReportTable> tables = classroom::reportTables(summary.value);
        const QString path = dir_.filePath(QStringLiteral("сводка.csv"));
        const auto written = classroom::writeSummaryCsv(path, tables);
        QVERIFY(written.status.ok());
        std::size_t rows = 0;
        for (const classroom::ReportTable& t : tables)
            rows += t.rows.size();
        // The writer counts the rows of data alone; the heads are not among them.
        QCOMPARE(std::size_t(written.value), rows);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The byte order mark, by which spreadsheet programs know the file for UTF-8 and show the
        // Cyrillic letters right.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // The learners' results are for the teacher, so neither the group nor others may read the
        // file.
        QCOMPARE(f.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        // The mark's three bytes are skipped, or they would stick to the first head. The last line
        // ends with a break too, which leaves an empty piece to drop.
        const QStringList lines =
            QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(std::size_t(lines.size()), rows + tables.size()); // a head for each tab
        QCOMPARE(lines[0],
                 QStringLiteral("Вкладка;Ученик;Ответов;Первых ответов;Верно, %;Ответов за "
                                "7 дней;Первых за 7 дней;Верно за 7 дней, %;Последний "
                                "ответ (местное);Последний ответ (UTC);Слабее всего;Освоено"));
        const classroom::LearnerLine& anna = summary.value.learners[0];
        // The first row of data is the first learner's, as their tab comes first. The share is a
        // whole per cent, rounded: 7 of 9 is 77.8 and is written as 78.
        QVERIFY2(lines[1].startsWith(QStringLiteral("Ученики;%1;%2;%3;%4;")
                                         .arg(anna.name)
                                         .arg(anna.answers)
                                         .arg(anna.first)
                                         .arg(qRound(100.0 * anna.firstRight / anna.first))),
                 qPrintable(lines[1]));
        // the tabs in window order, each with its head
        QStringList heads;
        // A head is known by its first field, which in a row of data is the tab's name. The second
        // field tells the tabs apart, though the learners and the tests both begin with the
        // learner.
        for (const QString& l : lines)
            if (l.startsWith(QStringLiteral("Вкладка;")))
                heads << l.section(QLatin1Char(';'), 1, 1);
        QCOMPARE(heads, (QStringList{"Ученик", "Заключение", "Верное заключение", "Ряд карты",
                                     "Ученик", "День"}));
        // One line for each row of the chart, with or without misses. Below, one line for each
        // learner's single test.
        QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^Ряды карты;"))).size(),
                 chart::kRows);
        QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^Зачеты;"))).size(),
                 kLearners.size());

        // a folder that is not there: said as such, nothing written
        const QString nowhere = dir_.filePath(QStringLiteral("нет/сводка.csv"));
        // The folder is not made for the caller: the failure has a value of its own, so the window
        // can say what is wrong.
        QCOMPARE(classroom::writeSummaryCsv(nowhere, tables).status.failure,
                 journal::Failure::NoSuchFolder);
        QVERIFY(!QFile::exists(nowhere));
    }

    void pdfForPrinting() {
        const auto report = teacherReport();
        QVERIFY(report);
        const auto summary = report->summary(now_);
        QVERIFY(summary.status.ok());
        const QString path = dir_.filePath(QStringLiteral("сводка.pdf"));
        QVERIFY(classroom::writeSummaryPdf(path, classroom::reportTables(summary.value),
                                           QDateTime::fromMSecsSinceEpoch(now_))
                    .ok());
        QVERIFY(text(path).startsWith(QLatin1String("%PDF")));
        // The file is read by another program, so this shows that it is a well-formed PDF and not
        // only that it begins like one.
        const classtest::Run info = tool(QStringLiteral("pdfinfo"), {path});
        QVERIFY2(info.ok(), qPrintable(info.err));
        const QRegularExpressionMatch pages =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info.out);
        QVERIFY(pages.hasMatch());
        QVERIFY(pages.captured(1).toInt() >= 2); // the confusions alone fill more than a page
        // The dash sends the text to the standard output. Finding the words there shows that the
        // letters in the PDF can be searched and copied, Cyrillic ones included, and are not mere
        // shapes.
        const classtest::Run words = tool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        QVERIFY2(words.ok(), qPrintable(words.err));
        for (const QString& w :
             {QStringLiteral("Сводка класса"), QStringLiteral("Ученики"),
              QStringLiteral("Заключения"), QStringLiteral("Путаница"),
              QStringLiteral("Ряды карты"), QStringLiteral("Зачеты"), QStringLiteral("По дням"),
              kLearners[1], classroom::shareLine(summary.value.tests[0].right, 10)})
            QVERIFY2(words.out.contains(w), qPrintable(w));
    }
};

QTEST_MAIN(TestClassReport)
#include "test_class_report.moc"
