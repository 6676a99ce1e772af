// The journal: what it records and computes, its CSV, and how it keeps a
// file: carried over, set aside when damaged or foreign, left alone when
// newer or not a regular file, memory when the disk cannot be written,
// private whatever the umask, and its daily copies.
#include "journal/journal.h"
#include "journal/save_file.h"
#include "tests/support/csv_rows.h"
#include "tests/support/language_scope.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <tuple>
#include <unistd.h>

using journal::Answer;
using journal::Journal;

// QTest hands data-table values to the test through QVariant, which needs a metatype for the enum;
// csvForATeacher fetches its language this way. The macro has to stand outside any namespace and
// before the first column of that type.
Q_DECLARE_METATYPE(language::Language)

namespace {

// Milliseconds of a whole hour in local time, not UTC, because the statistics cut their days at
// local midnight.
qint64 at(const QDate& day, int hour) {
    return QDateTime(day, QTime(hour, 0)).toMSecsSinceEpoch();
}

// Builds a numbered-question answer whose slots, choice and verdict follow from `finding` and
// `chosen`. A `chosen` below zero means nothing was checked, which counts as wrong. The offered
// list is fixed after its first entry, so a wrong `chosen` need not appear in it: answer(t, 8, 13)
// offers 8, 7, 9, 11 and still stores 13.
Answer answer(qint64 timeMs, int finding, int chosen, bool first = true, int seq = 0) {
    // Shared by the whole suite, so answers made without an explicit `seq` differ in it although
    // they carry the same run name. Tests should not rely on its value, which depends on which
    // tests ran before.
    static int next = 0;
    Answer a;
    a.timeMs = timeMs;
    a.run = QStringLiteral("run");
    // Zero asks for the next free number; the counter starts giving out at 1, so zero itself is
    // not handed out.
    a.seq = seq ? seq : ++next;
    a.mode = QStringLiteral("free");
    a.question = finding;
    a.offered = {finding, 7, 9, 11};
    a.rightSlot = 1;
    // Slot 0 is nothing checked, slot 1 the right line, slot 2 stands for whatever wrong choice: a
    // finding of 8 gives 0 for chosen -1, 1 for 8 and 2 for 13.
    a.checkedSlot = chosen < 0 ? 0 : chosen == finding ? 1 : 2;
    a.finding = finding;
    a.chosen = chosen;
    a.right = chosen == finding;
    a.seconds = 12.5;
    a.first = first;
    return a;
}

// Opened as it was, nothing set aside.
bool continued(const journal::Opened& o) {
    return o.status.ok() && o.setAside.isEmpty();
}

// Another program's connection to a journal file, on a thread of its own:
// it takes the write lock over and over, holds it `hold`, lets it go for
// `gap`, and while someone else holds it tries again at once, never waiting.
class OtherWriter {
  public:
    OtherWriter(const QString& path, std::chrono::microseconds hold, std::chrono::microseconds gap)
        : thread_([this, path, hold, gap] {
              const QString name = QStringLiteral("other writer");
              {
                  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                  db.setDatabaseName(path);
                  db.open();
                  QSqlQuery q(db);
                  q.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
                  while (!stop_) {
                      if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
                          continue;
                      ++holds_;
                      std::this_thread::sleep_for(hold);
                      q.exec(QStringLiteral("ROLLBACK"));
                      std::this_thread::sleep_for(gap);
                  }
                  db.close();
              }
              QSqlDatabase::removeDatabase(name);
          }) {}
    ~OtherWriter() {
        stop_ = true;
        thread_.join();
    }
    // Whether it has taken the lock a few times already.
    bool writing() {
        return QTest::qWaitFor([this] { return holds_ >= 3; }, 5000);
    }

  private:
    std::atomic<bool> stop_{false};
    std::atomic<int> holds_{0};
    std::thread thread_;
};

// A file that cannot be opened reads as empty, the same as an empty one, so comparisons mean
// something only against contents known not to be empty.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A SQLite file that is not ours: another application id, or a newer schema.
void makeDatabase(const QString& path, int applicationId, int userVersion, bool wal = false) {
    {
        // The inner block ends the lives of the handle and the query before removeDatabase below;
        // Qt warns that a connection is still in use if either outlives it.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
        db.setDatabaseName(path);
        // A failing QVERIFY in a helper returns from the helper alone. The failure is recorded,
        // but the calling test goes on to its next line.
        QVERIFY(db.open());
        QSqlQuery q(db);
        if (wal)
            QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode = WAL")));
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE t (x)")));
        QVERIFY(q.exec(QStringLiteral("PRAGMA application_id = %1").arg(applicationId)));
        QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = %1").arg(userVersion)));
        // Closing the last connection folds the log back into the database and removes -wal and
        // -shm, while the file stays marked as write-ahead. aNewerJournalIsLeftAlone relies on
        // finding a single file in the folder afterwards.
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("maker"));
}

// The permission bits of whatever is at `path`, links not followed.
int modeOf(const QString& path) {
    struct stat st {};
    // The mask keeps the set-id and sticky bits besides the nine permission bits, so a stray one
    // fails a comparison with 0600. A missing path gives -1, which equals no mode.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The kind of thing at `path` as its S_IFMT bits, or -1 when nothing is there. As lstat does not
// follow links, a link that had been replaced by its target's kind of file would show.
int typeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & S_IFMT) : -1;
}

// Names in sorted order, so two listings compare as plain lists. System is needed for pipes,
// sockets and links to nothing, which QDir otherwise leaves out; Hidden brings in dot files.
QStringList everythingIn(const QString& dir) {
    return QDir(dir).entryList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Answers spread over the last `days` days at uneven minutes, some repeats,
// some wrong with a choice, some with nothing checked.
std::vector<Answer> spread(qint64 nowMs, int count, int days) {
    std::vector<Answer> out;
    // A fixed seed gives the same answers on each run, so a failing comparison can be repeated.
    quint32 x = 12345;
    // A linear congruential step in wrapping 32-bit arithmetic. The comma yields the second
    // expression, the upper 24 bits of the new state, because the low bits of such a generator
    // repeat after short cycles and the remainders taken below would show it.
    const auto next = [&] { return x = x * 1103515245u + 12345u, (x >> 8) & 0xFFFFFF; };
    for (int i = 0; i < count; ++i) {
        // Whole minutes back from now, less up to 59,999 ms more, so nothing lies in the future or
        // as far back as `days` days. With 40 days the minutes run from 0 to 57,599, which puts
        // some answers before the 30 days the statistics list.
        const qint64 t = nowMs - qint64(next() % (days * 1440)) * 60'000 - next() % 60'000;
        // Seven findings, 1, 11, 21 up to 61. Few values make many answers share a finding, so the
        // counts per finding and per confusion grow beyond one.
        const int finding = int(next() % 7) * 10 + 1;
        const int pick = int(next() % 4);
        // Of four picks one is right, one leaves nothing checked and two choose the finding ten
        // higher. About one answer in five is a repeat. The sequence numbers start at a million,
        // well away from those the shared counter gives out.
        Answer a = answer(t, finding,
                          pick == 0   ? finding
                          : pick == 1 ? -1
                                      : finding + 10,
                          next() % 5 != 0, 1'000'000 + i);
        // Quarter seconds from 0 to 149.75 are exact in binary, so adding them in another order
        // gives the same sum. They stay below the cap of 300 that csvForATeacher sees applied to
        // 400.
        a.seconds = double(next() % 600) / 4;
        out.push_back(a);
    }
    return out;
}

// The statistics counted straight from the answers, as the journal defines them.
journal::Statistics countedFrom(const std::vector<Answer>& all, qint64 nowMs) {
    journal::Statistics s;
    // The local date of `nowMs`; it follows the time zone the test has set, as the journal's own
    // days must.
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).date();
    // Sums first answers in the half-open span from `from` up to but not including `to`, so an
    // answer at exactly midnight belongs to the day it begins and is not counted twice.
    const auto sum = [&](qint64 from, qint64 to) {
        journal::Summary out;
        for (const Answer& a : all)
            if (a.first && a.timeMs >= from && a.timeMs < to) {
                ++out.answers;
                out.right += a.right;
                // The cap is applied to each answer before adding, not to the sum: one answer left
                // open for an hour adds no more than kMaxSeconds.
                out.seconds += std::min(a.seconds, journal::kMaxSeconds);
            }
        return out;
    };
    // Today, the week and the total have no upper end, so an answer stamped later than `nowMs`
    // would still count in them.
    const qint64 never = std::numeric_limits<qint64>::max();
    s.today = sum(today.startOfDay().toMSecsSinceEpoch(), never);
    // The week is today and the six local days before it, not the last 168 hours.
    s.week = sum(today.addDays(-6).startOfDay().toMSecsSinceEpoch(), never);
    s.all = sum(std::numeric_limits<qint64>::min(), never);
    // Ordered maps fix the order of the results: findings ascending, and confusions by finding and
    // then by chosen line. The test compares entry by entry, so the journal has to give the same
    // order.
    std::map<int, journal::FindingStat> by;
    std::map<std::pair<int, int>, int> confused;
    for (const Answer& a : all) {
        if (!a.first)
            continue;
        journal::FindingStat& f = by[a.finding];
        f.finding = a.finding;
        ++f.asked;
        f.right += a.right;
        f.lastMs = std::max(f.lastMs, a.timeMs);
        // A wrong answer with nothing checked counts in `asked` but confuses the finding with no
        // other, so it adds no pair.
        if (!a.right && a.chosen >= 0)
            ++confused[{a.finding, a.chosen}];
    }
    for (const auto& [line, f] : by)
        s.byFinding.push_back(f);
    for (const auto& [pair, n] : confused)
        s.confusions.push_back({pair.first, pair.second, n});
    // Most frequent first. The sort has to be stable so that pairs with equal counts keep the
    // map's order by finding and chosen line; otherwise ties would make the comparison fail at
    // random.
    std::stable_sort(s.confusions.begin(), s.confusions.end(),
                     [](const auto& a, const auto& b) { return a.count > b.count; });
    // Thirty entries, oldest first and today last; a day without answers still gets its entry with
    // zeros.
    for (QDate d = today.addDays(-29); d <= today; d = d.addDays(1)) {
        // The day ends where the next one starts rather than 24 hours on, because a day on which
        // the clocks change has 23 or 25 hours.
        const journal::Summary day =
            sum(d.startOfDay().toMSecsSinceEpoch(), d.addDays(1).startOfDay().toMSecsSinceEpoch());
        s.days.push_back({d, day.answers, day.right});
    }
    return s;
}

// Sets the umask (or the time zone) for one test and puts it back after.
struct UmaskFor {
    // umask sets the new mask and returns the previous one in a single call, which is why the
    // member can be filled this way. The mask belongs to the whole process, so the object should
    // live only as long as the code under test.
    explicit UmaskFor(mode_t mask) : old(::umask(mask)) {}
    ~UmaskFor() { ::umask(old); }
    mode_t old;
};

struct TimeZoneFor {
    // The old value and whether there was one are both taken before the body overwrites the
    // variable. tzset then makes the C library read TZ again; changing the environment alone may
    // not reach its conversions.
    explicit TimeZoneFor(const QByteArray& tz)
        : old(qgetenv("TZ")), had(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", tz);
        ::tzset();
    }
    // A variable that was not set is removed again instead of being set to an empty string, which
    // the C library treats differently from no TZ at all.
    ~TimeZoneFor() {
        if (had)
            qputenv("TZ", old);
        else
            qunsetenv("TZ");
        ::tzset();
    }
    QByteArray old;
    // Tells an unset TZ from an empty one, which `old` by itself does not.
    bool had;
};

} // namespace

class TestJournal : public QObject {
    Q_OBJECT
  private slots:
    void statisticsCountFirstAnswersOnly() {
        Journal j;
        const QDate today = QDate::currentDate();
        // Noon of the current day, later than the answers recorded for today. The dates below are
        // counted back from it, so the test does not depend on the day it is run.
        const qint64 now = at(today, 12);
        j.record(answer(at(today, 9), 13, 13));
        j.record(answer(at(today, 9), 13, 8, false)); // a repeat: kept, not counted
        j.record(answer(at(today, 10), 8, 13));
        j.record(answer(at(today.addDays(-3), 10), 8, -1)); // nothing checked: wrong, no confusion
        j.record(answer(at(today.addDays(-10), 10), 8, 13));
        // Forty days back lies outside the thirty listed days, so this answer shows in the total
        // and the findings but in no day's entry.
        j.record(answer(at(today.addDays(-40), 10), 45, 45));
        // Six rows are kept, the repeat included; the statistics below work with five of them.
        QCOMPARE(j.count(), 6);
        const journal::Statistics s = j.statistics(now);
        // The right 13 at nine and the wrong 8 at ten. At 12.5 seconds apiece they make the 25.0
        // checked below; the repeat would have raised it to 37.5.
        QCOMPARE(s.today.answers, 2);
        QCOMPARE(s.today.right, 1);
        QCOMPARE(s.today.seconds, 25.0);
        // Today's two and the one from three days ago; the one from ten days ago falls outside.
        QCOMPARE(s.week.answers, 3);
        QCOMPARE(s.all.answers, 5);
        // The right ones are 13 today and 45 forty days ago.
        QCOMPARE(s.all.right, 2);
        QCOMPARE(s.byFinding.size(), std::size_t(3));
        for (const journal::FindingStat& f : s.byFinding)
            if (f.finding == 8) {
                // Finding 8 was asked today, three and ten days ago and missed each time; the last
                // of these, at ten today, is the time kept.
                QCOMPARE(f.asked, 3);
                QCOMPARE(f.right, 0);
                QCOMPARE(f.lastMs, at(today, 10));
            }
        // The two answers that took 8 for 13 make one pair with a count of 2. The unanswered 8
        // adds nothing.
        QCOMPARE(s.confusions.size(), std::size_t(1));
        QCOMPARE(s.confusions[0].finding, 8);
        QCOMPARE(s.confusions[0].chosen, 13);
        QCOMPARE(s.confusions[0].count, 2);
        // The last index, 29, is today, so three days ago is 29 - 3 = 26 and ten days ago 29 - 10
        // = 19.
        QCOMPARE(s.days.size(), std::size_t(30));
        QCOMPARE(s.days.back().date, today);
        QCOMPARE(s.days.back().answers, 2);
        QCOMPARE(s.days[26].answers, 1); // three days ago
        QCOMPARE(s.days[19].answers, 1); // ten days ago
    }

    // Every answer as a spreadsheet reads it, in the language of the moment
    // it is written: local time beside UTC, the mode in words, seconds with
    // the dialect's decimal sign, the hints, the drill's topic by name, the
    // test and its learner, text cells that cannot run.
    void csvForATeacher_data() {
        QTest::addColumn<language::Language>("lang");
        QTest::addColumn<char>("delimiter");
        QTest::addColumn<QString>("localFormat");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("words"); // drill, test, wrong, yes, no
        QTest::addColumn<QStringList>("seconds");
        // The Russian dialect separates cells with semicolons because the comma is its decimal
        // sign; with commas, 7,4 would read as two cells.
        QTest::newRow("Russian") << language::Language::Russian << ';'
                                 << QStringLiteral("dd.MM.yyyy HH:mm:ss")
                                 << QStringList{"Время (местное)",
                                                "Время (UTC)",
                                                "Сеанс",
                                                "Режим",
                                                "Вопрос",
                                                "Верное заключение",
                                                "Выбранное заключение",
                                                "Ответ",
                                                "Секунды",
                                                "Первый ответ",
                                                "После разбора",
                                                "Подсказки",
                                                "Тема тренировки",
                                                "Зачет",
                                                "Учащийся",
                                                "Уровень",
                                                "Зерно карты"}
                                 << QStringList{"тренировка", "зачет", "неверно", "да", "нет"}
                                 << QStringList{"300,0", "7,4"};
        QTest::newRow("English") << language::Language::English << ','
                                 << QStringLiteral("yyyy-MM-dd HH:mm:ss")
                                 << QStringList{"Time (local)",      "Time (UTC)",
                                                "Session",           "Mode",
                                                "Question",          "Correct finding",
                                                "Chosen finding",    "Answer",
                                                "Seconds",           "First answer",
                                                "After explanation", "Hints",
                                                "Drill topic",       "Test",
                                                "Learner",           "Level",
                                                "Chart seed"}
                                 << QStringList{"drill", "test", "incorrect", "yes", "no"}
                                 << QStringList{"300.0", "7.4"};
    }
    void csvForATeacher() {
        QFETCH(language::Language, lang);
        QFETCH(char, delimiter);
        QFETCH(QString, localFormat);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, words);
        QFETCH(QStringList, seconds);
        Journal j;
        const qint64 t = QDateTime(QDate(2026, 12, 14), QTime(10, 0), Qt::UTC).toMSecsSinceEpoch();
        // Finding 1 taken for 2, hence wrong. The text function below turns these two numbers into
        // a formula and a text with a comma in it.
        Answer a = answer(t, 1, 2);
        // Holds both dialects' delimiters and a pair of quotes, so the cell has to be quoted and
        // its quotes doubled whichever language writes it.
        a.run = QStringLiteral("a;\"b\",c");
        a.seconds = 400; // capped
        a.mode = QStringLiteral("drill");
        a.topic = QStringLiteral("breath");
        a.hints = 2;
        j.record(a);
        // The name carries U+202E, the right-to-left override, which would turn the display of
        // what follows it. The row expected below has the name without it and the space before it
        // kept.
        const auto test = j.startTest(t + 1000, QStringLiteral("Анна \u202EК"), 10, 0);
        QVERIFY(test.status.ok());
        // Nothing checked: the cell for the chosen finding must come out empty while the verdict
        // still reads as wrong.
        Answer b = answer(t + 2000, 3, -1);
        b.mode = QStringLiteral("test");
        b.testId = test.value;
        b.seconds = 7.4;
        j.record(b);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.csv"));
        const auto text = [](int line) {
            return line == 1 ? QStringLiteral("=HYPERLINK(\"x\")")
                             : QStringLiteral("Текст %1, %2").arg(line).arg(line);
        };
        // Knows one key and returns others unchanged. The empty topic of the second answer must
        // stay an empty cell.
        const auto topic = [](const QString& key) {
            return key == QLatin1String("breath") ? QStringLiteral("дыхание") : key;
        };
        {
            // The block holds the language only around the export, since the words and the dialect
            // are chosen when the file is written, not when the answers were recorded.
            const LanguageScope speaking(lang);
            // The value counts the answers written; the header is extra, so the file read back has
            // three rows.
            QCOMPARE(j.exportCsv(path, text, {}, topic).value, 2);
        }
        const csvtest::Read csv = csvtest::readCsv(path, delimiter);
        QVERIFY2(csv.ok, qPrintable(csv.error));
        // The byte order mark is what lets Excel take the file for UTF-8; without it Cyrillic may
        // open as nonsense.
        QVERIFY(csv.bom);
        QCOMPARE(csv.rows.size(), 3);
        QCOMPARE(csv.rows[0], columns);
        // Computed in the zone of the machine running the test, as the export does, so the first
        // column is right in whatever zone that is. The UTC column can be a fixed text.
        const QString local = QDateTime::fromMSecsSinceEpoch(t).toString(localFormat);
        QCOMPARE(csv.rows[1],
                 (QStringList{local, "2026-12-14T10:00:00.000Z", "a;\"b\",c", words[0], "1",
                              "'=HYPERLINK(\"x\")", "Текст 2, 2", words[2], seconds[0], words[3],
                              words[4], "2", "дыхание", "", "", "", ""}));
        // Thirteen cells from the mode to the level, leaving out the times and the session before
        // them and the seed after. The verdict is wrong with no chosen finding, the hints are a
        // plain 0, and the test number and learner come from startTest through `testId`.
        QCOMPARE(csv.rows[2].mid(3, 13),
                 (QStringList{words[1], "3", "Текст 3, 3", "", words[2], seconds[1], words[3],
                              words[4], "0", "", QString::number(test.value), "Анна К", ""}));
        // An export does not make missing folders, unlike useFile, which
        // aFileCarriesOverAndContinues gives a path in a folder that does not exist yet.
        QCOMPARE(
            j.exportCsv(dir.filePath(QStringLiteral("no/such/dir/out.csv")), text).status.failure,
            journal::Failure::NoSuchFolder);
    }

    // Local time follows the zone's own offset, summer time included.
    void csvLocalTimeFollowsTheZone() {
        const QByteArray zone = qgetenv("TZ");
        // A named zone with summer time is needed here, so the machine must have the zone
        // database. The fixed-offset strings used for the statistics could not show a change of
        // offset.
        qputenv("TZ", "Europe/Berlin");
        tzset();
        Journal j;
        // 10:00 UTC in winter and in summer: 11:00 and 12:00 in Berlin
        j.record(
            answer(QDateTime(QDate(2026, 1, 15), QTime(10, 0), Qt::UTC).toMSecsSinceEpoch(), 1, 1));
        j.record(
            answer(QDateTime(QDate(2026, 7, 15), QTime(10, 0), Qt::UTC).toMSecsSinceEpoch(), 1, 1));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.csv"));
        QVERIFY(j.exportCsv(path, [](int) { return QString(); }).status.ok());
        if (zone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", zone);
        tzset();
        const csvtest::Read csv = csvtest::readCsv(path);
        QVERIFY2(csv.ok, qPrintable(csv.error));
        QCOMPARE(csv.rows.size(), 3);
        // Both rows come from one export. An offset read once, for now or for the first row, would
        // get one of the two wrong: Berlin is one hour ahead in January and two in July.
        QCOMPARE(csv.rows[1].mid(0, 2),
                 (QStringList{"15.01.2026 11:00:00", "2026-01-15T10:00:00.000Z"}));
        QCOMPARE(csv.rows[2].mid(0, 2),
                 (QStringList{"15.07.2026 12:00:00", "2026-07-15T10:00:00.000Z"}));
    }

    // A chart drawn at run time: no question number, its level and seed kept
    // bit for bit, and exported for a teacher.
    void drawnChartsKeepLevelAndSeed() {
        Journal j;
        Answer a = answer(1000, 0, 0);
        // Question 0 marks a chart drawn at run time. The finding and the choice are set by hand
        // afterwards, as answer() would have used the finding for the question too.
        a.question = 0;
        a.finding = 41;
        a.chosen = 7;
        a.right = false;
        a.mode = QStringLiteral("new");
        a.level = QStringLiteral("hard");
        // SQLite integers are signed 64-bit, so this value is stored as a negative number with the
        // same bits and has to be turned back on reading.
        a.seed = 0xFEDCBA9876543210ull; // above the signed range
        j.record(a);
        QCOMPARE(j.answers().at(0).level, QStringLiteral("hard"));
        QCOMPARE(j.answers().at(0).seed, a.seed);
        // Left out here for want of a question number, yet counted in the statistics on the next
        // line, which go by finding.
        QVERIFY(j.firstAnswers().empty()); // no box for a drawn chart
        QCOMPARE(j.statistics(2000).byFinding.at(0).finding, 41);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.csv"));
        j.exportCsv(path, [](int line) { return QString::number(line); });
        const csvtest::Read csv = csvtest::readCsv(path);
        QVERIFY2(csv.ok, qPrintable(csv.error));
        // The question cell is empty instead of 0, which would look like a real number to a
        // teacher.
        QCOMPARE(csv.rows[1].mid(3, 5), (QStringList{"новая карта", "", "41", "7", "неверно"}));
        // The seed must be printed unsigned; the same bits read as signed would give
        // -81985529216486896.
        QCOMPARE(csv.rows[1].mid(15), (QStringList{"трудный", "18364758544493064720"}));
    }

    // The drawn charts still missed: a right first answer to the same chart
    // clears one, a repeat does not, and a chart missed again moves back.
    void missedChartsStandUntilAnsweredRight() {
        Journal j;
        // Records an answer to a drawn chart. The choice of 0 or 1 against finding 0 serves only
        // to make answer() set `right`; the finding becomes 41 after that. The level is the same
        // throughout, so here the seed alone tells one chart from another.
        auto drawn = [&](qint64 t, quint64 seed, bool right, bool first = true) {
            Answer a = answer(t, 0, right ? 0 : 1, first);
            a.question = 0;
            a.finding = 41;
            a.level = QStringLiteral("normal");
            a.seed = seed;
            j.record(a);
        };
        drawn(1, 100, false);
        drawn(2, 200, false);
        drawn(3, 300, false);
        drawn(4, 100, true, false); // a repeat: the miss stands
        drawn(5, 200, true);        // redrawn and answered right
        drawn(6, 100, false);       // missed again: now the latest
        // Wrong as well, so it would turn up in the list if numbered questions were not left out.
        j.record(answer(7, 5, 6));  // a numbered question: not a drawn chart
        std::vector<quint64> seeds;
        for (const journal::MissedChart& m : j.missedCharts()) {
            QCOMPARE(m.finding, 41);
            QCOMPARE(m.level, QStringLiteral("normal"));
            seeds.push_back(m.seed);
        }
        // In the order of their latest miss: 300 at time 3, then 100 at time 6. Seed 200 is gone
        // since its right answer at time 5. By first miss, 100 would have come first.
        QCOMPARE(seeds, (std::vector<quint64>{300, 100}));
    }

    // Read a page at a time, or one chart at a time, the drawn charts still
    // missed are what a walk through every answer in time order gives: each
    // chart's latest first answer decides (a tie to the later row), and they
    // stand longest-standing first, ties in time by row.
    void missedChartsAPageAtATimeAreAWalkThroughThemAll() {
        Journal j;
        std::srand(7);
        const QString levels[] = {QStringLiteral("easy"), QStringLiteral("hard")};
        for (int i = 0; i < 400; ++i) {
            // few charts and few moments: many answers again, many ties
            Answer a =
                answer(std::rand() % 60, 41, std::rand() % 3 ? 45 : 41, std::rand() % 5 != 0);
            a.question = 0;
            a.finding = std::rand() % 2 ? 41 : 45;
            a.level = levels[std::rand() % 2];
            a.seed = quint64(std::rand() % 12) * 0x9E3779B97F4A7C15ull; // above 2^63 too
            QVERIFY(j.record(a).ok());
        }
        struct Latest {
            journal::MissedChart chart;
            bool right;
            int order; // in the walk
        };
        std::map<std::tuple<int, QString, quint64>, Latest> latest;
        int order = 0;
        for (const Answer& a : j.answers()) { // in time order, ties by row
            ++order;
            if (a.first && !a.level.isEmpty())
                latest[{a.finding, a.level, a.seed}] = {
                    {a.finding, a.level, a.seed}, a.right, order};
        }
        std::vector<Latest> standing;
        for (const auto& [key, l] : latest)
            if (!l.right)
                standing.push_back(l);
        std::sort(standing.begin(), standing.end(),
                  [](const Latest& a, const Latest& b) { return a.order < b.order; });
        QVERIFY(standing.size() > 3 && standing.size() < latest.size());
        const auto key = [](const journal::MissedChart& m) {
            return QStringLiteral("%1 %2 %3").arg(m.finding).arg(m.level).arg(m.seed);
        };
        QStringList walked;
        for (const Latest& l : standing)
            walked << key(l.chart);
        for (const int limit : {1, 3, 1000}) {
            QStringList paged;
            journal::MissedPage page;
            for (journal::MissedKey after;; after = page.next) {
                page = j.missedCharts(limit, after);
                QVERIFY(int(page.charts.size()) <= limit);
                for (const journal::MissedChart& m : page.charts)
                    paged << key(m);
                if (page.last)
                    break;
            }
            QCOMPARE(paged, walked);
        }
        for (const auto& [k, l] : latest)
            QCOMPARE(j.stillMissed(l.chart), !l.right);
        QVERIFY(!j.stillMissed({41, QStringLiteral("easy"), 5})); // never drawn
    }

    // Practice reads only each question's latest first answer, by an index:
    // the same as walking every first answer in time order — ties go to the
    // later row, repeats and drawn charts count for nothing, and a latest
    // row another program forged gives way to the one before it.
    void theLatestFirstAnswersAreAWalkThroughThemAll() {
        // A journal in a file, not in memory, because a second connection has to slip a row into
        // it below.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
        Journal j;
        QVERIFY(continued(j.useFile(path)));
        // Its question is 0 and its time, 700, later than the other recorded answers; counted by
        // mistake, it would add a fourth entry at the end.
        Answer drawn = answer(700, 41, 41);
        drawn.question = 0;
        drawn.level = QStringLiteral("normal");
        drawn.seed = 5;
        // Question 5 has two first answers at 300, wrong and then right, where the later row must
        // win, and a wrong repeat at 400 that must not count. Question 8 goes from wrong at 200 to
        // right at 600.
        for (const Answer& a :
             {answer(100, 5, 5), answer(300, 5, 6), answer(300, 5, 5), answer(400, 5, 6, false),
              answer(200, 8, 9), answer(600, 8, 8), answer(500, 12, 13), drawn})
            QVERIFY(j.record(a).ok());
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "forger");
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // Written past the journal's own checks, with a hint count of -3. Were it accepted,
            // question 8 would end wrong at 900 instead of right at 600.
            QVERIFY(q.exec(QStringLiteral(
                "INSERT INTO answers (time_ms, run, seq, mode, question, offered, right_slot, "
                "finding, verdict, seconds, first, after_explanation, hints) VALUES "
                "(900, 'forged', 1, 'free', 8, '8,7,9,11', 1, 8, 0, 1, 1, 0, -3)")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("forger"));
        // The slow way to the same result: each later answer to a question overwrites the one
        // before. It holds only because firstAnswers comes in time order with ties in row order.
        std::map<int, quiz::FirstAnswer> walked;
        for (const quiz::FirstAnswer& a : j.firstAnswers())
            walked[a.question] = a;
        const std::vector<quiz::FirstAnswer> latest = j.latestFirstAnswers();
        QCOMPARE(latest.size(), walked.size());
        QCOMPARE(latest.size(), std::size_t(3));
        for (const quiz::FirstAnswer& a : latest) {
            QCOMPARE(a.timeMs, walked[a.question].timeMs);
            QCOMPARE(a.right, walked[a.question].right);
        }
        // in time order: 5 (300, the later of its two rows then: right), 12, 8 (right)
        QCOMPARE(latest[0].question, 5);
        QCOMPARE(latest[0].timeMs, 300);
        QVERIFY(latest[0].right);
        // Question 12 comes before 8 as its answer is older, 500 against 600; the order is by
        // time, not by number.
        QCOMPARE(latest[1].question, 12);
        QCOMPARE(latest[2].question, 8);
        QVERIFY(latest[2].right);
    }

    void findingsSinceCountFirstAnswersFromThen() {
        Journal j;
        j.record(answer(100, 5, 5));
        j.record(answer(200, 5, 6));
        j.record(answer(200, 5, 5, false));
        j.record(answer(300, 8, 8));
        // A start of 150 drops the right answer to 5 at time 100 and keeps the wrong one at 200.
        // The repeat at 200 is not counted, so both findings are asked once, 5 wrong and 8 right.
        const std::vector<journal::FindingStat> since = j.findingsSince(150);
        QCOMPARE(since.size(), std::size_t(2));
        for (const journal::FindingStat& f : since) {
            QCOMPARE(f.asked, 1);
            QCOMPARE(f.right, f.finding == 8 ? 1 : 0);
        }
    }

    // A journal of the first schema is continued: its answers kept, the new columns added.
    void aFirstSchemaJournalIsContinued() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v1"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // Written out by hand, since the present code makes only the current schema. It has no
            // level, seed, topic or hints, and neither the totals nor the other later tables.
            QVERIFY(q.exec(QStringLiteral(
                "CREATE TABLE answers (id INTEGER PRIMARY KEY, time_ms INTEGER NOT NULL, run TEXT "
                "NOT NULL, seq INTEGER NOT NULL, mode TEXT NOT NULL, question INTEGER NOT NULL, "
                "offered TEXT NOT NULL, right_slot INTEGER NOT NULL, checked_slot INTEGER, finding "
                "INTEGER NOT NULL, chosen INTEGER, verdict INTEGER NOT NULL, seconds REAL NOT "
                "NULL, first INTEGER NOT NULL, after_explanation INTEGER NOT NULL, test_id "
                "INTEGER)")));
            // The choice and the checked slot are left null, so reading old rows has to cope with
            // nulls even where the verdict is right.
            QVERIFY(q.exec(QStringLiteral(
                "INSERT INTO answers (time_ms, run, seq, mode, question, offered, right_slot, "
                "finding, verdict, seconds, first, after_explanation) VALUES (5, 'old', 1, "
                "'free', 12, '12,1,2,3', 1, 12, 1, 3.0, 1, 0)")));
            // The application id marks the file as a journal. Without it the file would count as
            // foreign and be set aside, as damagedOrForeignFilesAreSetAside shows for another id.
            QVERIFY(
                q.exec(QStringLiteral("PRAGMA application_id = %1").arg(Journal::kApplicationId)));
            QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = 1")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("v1"));

        Journal j;
        QVERIFY(continued(j.useFile(path)));
        // A drawn chart with finding 0 uses the new level and seed columns right after the
        // upgrade, next to the old row that has neither.
        Answer a = answer(10, 0, 0);
        a.question = 0;
        a.level = QStringLiteral("easy");
        a.seed = 9;
        j.record(a);
        const std::vector<Answer> all = j.answers();
        QCOMPARE(all.size(), std::size_t(2));
        QCOMPARE(all[0].question, 12);
        QVERIFY(all[0].level.isEmpty());
        QCOMPARE(all[1].level, QStringLiteral("easy"));
        QCOMPARE(all[1].seed, quint64(9));
        // Only the old row has a question number, so the drawn chart just recorded is not among
        // them.
        QCOMPARE(j.firstAnswers().size(), std::size_t(1));
        // the statistics' totals are made from the answers the old file held
        const journal::Statistics stats = j.statistics(20);
        QCOMPARE(stats.all.answers, 2);
        QCOMPARE(stats.byFinding.size(), std::size_t(2));
        // The findings come in ascending order: 0 from the drawn chart first, then the old row's
        // 12.
        QCOMPARE(stats.byFinding[1].finding, 12);
        QCOMPARE(stats.byFinding[1].right, 1);
    }

    // A journal of schema 3 is upgraded where it lies: its answers and totals
    // kept, the drill's topic, the hint steps and the figures added.
    void aThirdSchemaJournalIsUpgradedInPlace() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
        {
            Journal made;
            QVERIFY(continued(made.useFile(path)));
            QVERIFY(made.record(answer(5, 12, 12)).ok());
        }
        {
            // as the program before drills left it
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v3"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // its totals' trigger counted every row, whatever it held
            QVERIFY(q.exec(QStringLiteral("DROP TRIGGER answers_totals")));
            QVERIFY(q.exec(QStringLiteral(R"(
CREATE TRIGGER IF NOT EXISTS answers_totals AFTER INSERT ON answers WHEN NEW.first = 1
BEGIN
  INSERT INTO finding_totals (finding, asked, correct, seconds, last_ms)
    VALUES (NEW.finding, 1, NEW.verdict, NEW.seconds, NEW.time_ms)
    ON CONFLICT (finding) DO UPDATE SET asked = asked + 1, correct = correct + excluded.correct,
      seconds = seconds + excluded.seconds, last_ms = MAX(last_ms, excluded.last_ms);
  INSERT INTO quarter_totals (quarter, asked, correct, seconds)
    VALUES (NEW.time_ms / 900000, 1, NEW.verdict, NEW.seconds)
    ON CONFLICT (quarter) DO UPDATE SET asked = asked + 1, correct = correct + excluded.correct,
      seconds = seconds + excluded.seconds;
  INSERT INTO confusion_totals (finding, chosen, count)
    SELECT NEW.finding, NEW.chosen, 1 WHERE NEW.verdict = 0 AND NEW.chosen IS NOT NULL
    ON CONFLICT (finding, chosen) DO UPDATE SET count = count + 1;
END)")));
            QVERIFY(q.exec(QStringLiteral("DROP TRIGGER answers_memory_seconds")));
            QVERIFY(q.exec(QStringLiteral(R"(
CREATE TRIGGER IF NOT EXISTS answers_memory_seconds AFTER INSERT ON answers
WHEN NEW.first = 1 AND NEW.verdict = 1 AND NEW.chosen IS NOT NULL
BEGIN
  INSERT INTO memory_seconds (finding, tenths, count)
    VALUES (NEW.finding, CAST(ROUND(NEW.seconds * 10) AS INTEGER), 1)
    ON CONFLICT (finding, tenths) DO UPDATE SET count = count + 1;
END)")));
            QVERIFY(q.exec(QStringLiteral("ALTER TABLE answers DROP COLUMN topic")));
            QVERIFY(q.exec(QStringLiteral("ALTER TABLE answers DROP COLUMN hints")));
            QVERIFY(q.exec(QStringLiteral("DROP TABLE figures")));
            QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = 3")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("v3"));

        Journal j;
        QVERIFY(continued(j.useFile(path)));
        Answer a = answer(10, 13, 13);
        a.mode = QStringLiteral("drill");
        a.topic = QStringLiteral("locomotor");
        a.hints = 2;
        QVERIFY(j.record(a).ok());
        journal::FigureCheck c;
        c.timeMs = 11;
        c.run = QStringLiteral("run");
        c.seq = 1000;
        c.mode = QStringLiteral("drill");
        c.question = 13;
        c.finding = 13;
        c.field = QStringLiteral("mean");
        c.typed = 101.5;
        c.value = 101.25;
        c.right = true;
        QVERIFY(j.record(c).ok());
        const std::vector<Answer> all = j.answers();
        QCOMPARE(all.size(), std::size_t(2));
        QVERIFY(all[0].topic.isEmpty());
        QCOMPARE(all[0].hints, 0);
        QCOMPARE(all[1].topic, QStringLiteral("locomotor"));
        QCOMPARE(all[1].hints, 2);
        QCOMPARE(j.firstAnswers().back().hints, 2);
        QCOMPARE(j.statistics(20).all.answers, 2); // the totals went on from the old ones
        QCOMPARE(j.statistics(20).figures.right, 1);

        Journal next; // the upgraded file, read as any of this version
        QVERIFY(continued(next.useFile(path)));
        QCOMPARE(next.figureChecks().size(), std::size_t(1));
        QCOMPARE(next.figureChecks().front().value, 101.25);
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek4"));
        {
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
            QCOMPARE(q.value(0).toInt(), Journal::kSchemaVersion);
            db.close();
        }
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("peek4"));
    }

    // The figures worked out travel with the answers between memory and the
    // file, once each, and go when the journal is cleared.
    void figureChecksCarryOverAndClear() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
        Journal j;
        journal::FigureCheck c;
        c.run = QStringLiteral("r");
        c.mode = QStringLiteral("free");
        c.field = QStringLiteral("left_right");
        c.level = QStringLiteral("hard");
        // Above 9,223,372,036,854,775,807, so it too travels as a negative integer. The check on
        // `seed` below comes after three moves between memory and file.
        c.seed = 18'000'000'000'000'000'000ULL; // past the signed range
        // Two attempts at one field of one chart, the first wrong and the second right.
        for (int seq = 1; seq <= 2; ++seq) {
            c.seq = seq;
            c.attempt = seq;
            c.right = seq == 2;
            QVERIFY(j.record(c).ok());
        }
        QVERIFY(continued(j.useFile(path)));
        j.useMemory();
        // The file already holds both rows from the first visit. Had the way back added what
        // memory holds without matching it, there would be four.
        QVERIFY(continued(j.useFile(path)));
        const std::vector<journal::FigureCheck> rows = j.figureChecks();
        QCOMPARE(rows.size(), std::size_t(2));
        QCOMPARE(rows[1].attempt, 2);
        QCOMPARE(rows[1].seed, c.seed);
        QCOMPARE(rows[1].level, QStringLiteral("hard"));
        const journal::Statistics s = j.statistics(0);
        // Attempt 2 is kept as a row but not counted, so the right figure on the second try leaves
        // the number of right ones at 0.
        QCOMPARE(s.figures.checked, 1); // the first check of the field only
        QCOMPARE(s.figures.right, 0);
        QVERIFY(j.clear().ok());
        QVERIFY(j.figureChecks().empty());
    }

    // The statistics read running totals by quarter of an hour; where a local
    // day does not begin on one, the ends come from the answers themselves.
    void statisticsAgreeWithTheAnswersInAnyTimeZone_data() {
        QTest::addColumn<QByteArray>("tz");
        QTest::addColumn<int>("offsetMinutes");
        QTest::newRow("UTC") << QByteArray("UTC0") << 0;
        // In a POSIX TZ string the sign counts westward, so NPT-5:45 is ahead of UTC. Local
        // midnight there is 18:15 UTC, on a quarter hour, and the totals alone can answer.
        QTest::newRow("days starting on a quarter hour (+05:45)") << QByteArray("NPT-5:45") << 345;
        // Two minutes further on, midnight is 18:13 UTC, inside the quarter from 18:00 to 18:15
        // shared by two local days; its total has to be split by looking at the answers.
        QTest::newRow("days starting off the quarter hours (+05:47)")
            << QByteArray("ODD-5:47") << 347;
        QTest::newRow("behind UTC, off the quarter hours (-03:07)")
            << QByteArray("ODD3:07") << -187;
    }
    void statisticsAgreeWithTheAnswersInAnyTimeZone() {
        QFETCH(QByteArray, tz);
        QFETCH(int, offsetMinutes);
        const TimeZoneFor zone(tz);
        // Chosen so that the local date is 14 December in each of the four zones: 21:07 at +05:47
        // and 12:13 at -03:07.
        const qint64 now =
            QDateTime(QDate(2026, 12, 14), QTime(15, 20), Qt::UTC).toMSecsSinceEpoch();
        // Proves that Qt took up the new zone. If it had not, the four rows would test the
        // machine's own zone and pass without saying anything.
        QCOMPARE(QDateTime::fromMSecsSinceEpoch(now).offsetFromUtc(), offsetMinutes * 60);
        Journal j;
        QVERIFY(j.record(spread(now, 3000, 40)).ok());
        const journal::Statistics got = j.statistics(now);
        // Counted from the rows as the journal gives them back, so a difference points at the
        // running totals and not at how an answer was stored.
        const journal::Statistics want = countedFrom(j.answers(), now);
        // qFuzzyCompare works relative to the size of its numbers and is of no use when one is 0;
        // adding 1 to both keeps an empty span comparable. The counts are compared exactly.
        const auto same = [](const journal::Summary& a, const journal::Summary& b) {
            return a.answers == b.answers && a.right == b.right &&
                   qFuzzyCompare(a.seconds + 1, b.seconds + 1);
        };
        QVERIFY(same(got.today, want.today));
        QVERIFY(same(got.week, want.week));
        QVERIFY(same(got.all, want.all));
        QCOMPARE(got.byFinding.size(), want.byFinding.size());
        for (std::size_t i = 0; i < got.byFinding.size(); ++i) {
            QCOMPARE(got.byFinding[i].finding, want.byFinding[i].finding);
            QCOMPARE(got.byFinding[i].asked, want.byFinding[i].asked);
            QCOMPARE(got.byFinding[i].right, want.byFinding[i].right);
            QCOMPARE(got.byFinding[i].lastMs, want.byFinding[i].lastMs);
        }
        QCOMPARE(got.confusions.size(), want.confusions.size());
        for (std::size_t i = 0; i < got.confusions.size(); ++i) {
            QCOMPARE(got.confusions[i].finding, want.confusions[i].finding);
            QCOMPARE(got.confusions[i].chosen, want.confusions[i].chosen);
            QCOMPARE(got.confusions[i].count, want.confusions[i].count);
        }
        QCOMPARE(got.days.size(), want.days.size());
        for (std::size_t i = 0; i < got.days.size(); ++i) {
            QCOMPARE(got.days[i].date, want.days[i].date);
            QCOMPARE(got.days[i].answers, want.days[i].answers);
            QCOMPARE(got.days[i].right, want.days[i].right);
        }
        // Clearing must empty the running totals as well. They are stored apart from the answers,
        // and left behind they would go on reporting 3000 answers that no longer exist.
        QVERIFY(j.clear().ok()); // the totals go with the answers
        QCOMPARE(j.statistics(now).all.answers, 0);
        QVERIFY(j.statistics(now).byFinding.empty());
    }

    void aFileCarriesOverAndContinues() {
        QTemporaryDir dir;
        // The folder `sub` does not exist yet, so useFile has to make it.
        const QString path = dir.filePath(QStringLiteral("sub/journal.sqlite"));
        Journal j;
        // The sequence numbers are given by hand, so that the three answers can be told apart by
        // run and number as they move between memory and file.
        j.record(answer(1000, 1, 1, true, 1));
        QVERIFY(continued(j.useFile(path)));
        QVERIFY(j.onDisk());
        j.record(answer(2000, 2, 2, true, 2));
        QCOMPARE(j.count(), 2);
        // off to memory and back to the same file: nothing twice
        j.useMemory();
        QVERIFY(!j.onDisk());
        j.record(answer(3000, 3, 3, true, 3));
        QVERIFY(continued(j.useFile(path)));
        // One new answer joins the two already in the file. Adding those two again on the way back
        // would give five.
        QCOMPARE(j.count(), 3);

        // Opened while the first journal still has the file, so two connections read it side by
        // side.
        Journal next; // the next start continues it
        QVERIFY(continued(next.useFile(path)));
        QCOMPARE(next.count(), 3);
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
        {
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("PRAGMA application_id")) && q.next());
            QCOMPARE(q.value(0).toInt(), Journal::kApplicationId);
            QVERIFY(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
            QCOMPARE(q.value(0).toInt(), Journal::kSchemaVersion);
            // Write-ahead mode is recorded in the file itself, which is why an unrelated
            // connection can see it.
            QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("wal"));
            db.close();
        }
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("peek"));
    }

    // Another program keeps taking the write lock of a new file, as many
    // starting at once do. SQLite says "busy" without waiting when this start
    // turns the file to a write-ahead log while the other holds the lock; the
    // start waits that out like any other write instead of giving up.
    void aStartWaitsOutABusyNewFile() {
        // each new file a fresh chance for the other to slip in
        for (int file = 0; file < 4; ++file) {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
            OtherWriter other(path, std::chrono::microseconds(300), std::chrono::microseconds(50));
            QVERIFY(other.writing());
            Journal j;
            const journal::Opened opened = j.useFile(path);
            QVERIFY2(continued(opened), qPrintable(opened.status.detail));
            QVERIFY(j.record(answer(1000, 1, 1)).ok());
            QCOMPARE(j.count(), 1);
        }
    }

    // Another program writes answer after answer, taking the lock again a
    // moment after each commit, as quiz-play does with a script. A start
    // beside it still gets its turns within its patience: its wait tries
    // every few milliseconds, where SQLite's own ends up trying ten times
    // a second and mostly finds the lock taken again.
    void aStartGetsItsTurnBesideANonStopWriter() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
        {
            Journal made; // a journal already there, as the writer's
            QVERIFY(continued(made.useFile(path)));
        }
        OtherWriter other(path, std::chrono::milliseconds(3), std::chrono::microseconds(20));
        QVERIFY(other.writing());
        Journal j;
        j.setWriteWaitMs(2000); // the patience, for the take-up and the answer alike
        const journal::Opened opened = j.useFile(path, journal::Wait::Short);
        QVERIFY2(continued(opened), qPrintable(opened.status.detail));
        QVERIFY(j.record(answer(1000, 1, 1)).ok());
        QCOMPARE(j.count(), 1);
    }

    void damagedOrForeignFilesAreSetAside_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("not SQLite") << "garbage";
        QTest::newRow("another application's database") << "foreign";
    }
    void damagedOrForeignFilesAreSetAside() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
        if (kind == QLatin1String("garbage")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Some 4,600 bytes without SQLite's header. The file object closes at the end of its
            // branch, so the bytes are on disk before they are read for comparison.
            f.write(QByteArray("this is not a database ").repeated(200));
        } else {
            // A sound database with an application id that is not the journal's; its version of 1
            // would otherwise pass for a first-schema journal.
            makeDatabase(path, 42, 1);
        }
        const QByteArray before = readAll(path);
        Journal j;
        const journal::Opened o = j.useFile(path);
        // Setting a file aside is not a failure: the status is good and `setAside` tells the
        // caller where the old file went.
        QVERIFY2(o.status.ok(), qPrintable(o.status.detail));
        QVERIFY(j.onDisk());
        const QStringList aside =
            QDir(dir.path()).entryList({QStringLiteral("journal.sqlite.damaged-*")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(o.setAside, dir.filePath(aside[0]));
        QCOMPARE(readAll(dir.filePath(aside[0])), before); // kept whole, never deleted
        j.record(answer(1000, 1, 1));
        QCOMPARE(j.count(), 1); // a fresh journal
    }

    // Looked at, never written: not even a -wal or -shm beside it.
    void aNewerJournalIsLeftAlone_data() {
        QTest::addColumn<bool>("wal");
        QTest::newRow("rollback journal") << false;
        // The harder case: just reading a database marked write-ahead in the usual way makes
        // SQLite create -wal and -shm next to it, so the version has to be learnt without that.
        QTest::newRow("write-ahead log") << true;
    }
    void aNewerJournalIsLeftAlone() {
        QFETCH(bool, wal);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
        makeDatabase(path, Journal::kApplicationId, Journal::kSchemaVersion + 1, wal);
        const QByteArray before = readAll(path);
        Journal j;
        j.record(answer(1000, 1, 1));
        // Refused, not set aside: the file is a good journal of a later program. The answer
        // recorded before stays in memory, where the journal goes on.
        QCOMPARE(j.useFile(path).status.failure, journal::Failure::Newer);
        QVERIFY(!j.onDisk());
        QCOMPARE(j.count(), 1);
        QCOMPARE(readAll(path), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    }

    void anUnwritableFolderKeepsTheJournalInMemory() {
        QTemporaryDir dir;
        // A file in the folder's place stops root too, whereas a folder without write permission
        // would not, so the test holds whoever runs it.
        QFile blocker(dir.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder would be
        blocker.close();
        Journal j;
        j.record(answer(1000, 1, 1));
        QCOMPARE(j.useFile(dir.filePath(QStringLiteral("file/journal.sqlite"))).status.failure,
                 journal::Failure::NoSuchFolder);
        QVERIFY(!j.onDisk());
        j.record(answer(2000, 2, 2));
        QCOMPARE(j.count(), 2);
    }

    // Anything but a regular file at the path is refused without being
    // opened (a pipe would block for ever) and left as it was; a link to a
    // journal is followed, a link to nothing is never created through.
    void onlyARegularFileIsAJournal_data() {
        QTest::addColumn<QString>("kind");
        // Whether useFile should accept the path; only the link to a real journal is.
        QTest::addColumn<bool>("taken");
        QTest::newRow("a folder") << "folder" << false;
        QTest::newRow("a pipe") << "pipe" << false;
        QTest::newRow("a socket") << "socket" << false;
        QTest::newRow("a link to nothing") << "dangling" << false;
        QTest::newRow("a link to a pipe") << "link to pipe" << false;
        QTest::newRow("a link to a journal") << "link to journal" << true;
    }
    void onlyARegularFileIsAJournal() {
        QFETCH(QString, kind);
        QFETCH(bool, taken);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
        const QByteArray name = QFile::encodeName(path);
        const QByteArray pipe = QFile::encodeName(dir.filePath(QStringLiteral("pipe")));
        int sock = -1;
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(path));
        } else if (kind == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        } else if (kind == QLatin1String("socket")) {
            sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            // sun_path is a short fixed array and qstrncpy cuts what does not fit, so the
            // temporary folder's path must be short for the socket to appear at `path`.
            qstrncpy(addr.sun_path, name.constData(), sizeof addr.sun_path);
            QCOMPARE(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        } else if (kind == QLatin1String("dangling")) {
            QCOMPARE(
                ::symlink(
                    QFile::encodeName(dir.filePath(QStringLiteral("target.sqlite"))).constData(),
                    name.constData()),
                0);
        } else if (kind == QLatin1String("link to pipe")) {
            QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
            QCOMPARE(::symlink(pipe.constData(), name.constData()), 0);
        } else {
            // Lives only in this branch, so the real journal is closed again before it is opened
            // through the link.
            Journal real;
            QVERIFY(continued(real.useFile(dir.filePath(QStringLiteral("real.sqlite")))));
            QVERIFY(real.record(answer(500, 3, 3)).ok());
            // A relative target is looked up from the link's own folder, not the current one.
            QCOMPARE(::symlink("real.sqlite", name.constData()), 0);
        }
        const QStringList before = everythingIn(dir.path());
        const int type = typeOf(path);

        Journal j;
        QVERIFY(j.record(answer(1000, 1, 1)).ok());
        const journal::Opened o = j.useFile(path);
        // Closed before the checks, since a failing one returns from the test at once. The
        // socket's name stays in the folder after closing, so the listing below still has to show
        // it.
        if (sock >= 0)
            ::close(sock);
        if (taken) {
            QVERIFY2(continued(o), qPrintable(o.status.detail));
            // The answer already in the real journal and the one carried over from memory.
            QCOMPARE(j.count(), 2);
            return;
        }
        QCOMPARE(o.status.failure, journal::Failure::NotRegularFile);
        QVERIFY(!o.status.detail.isEmpty());
        QVERIFY(!j.onDisk());
        QVERIFY(j.record(answer(2000, 2, 2)).ok()); // on in memory
        QCOMPARE(j.count(), 2);
        QCOMPARE(typeOf(path), type);
        // For the link to nothing this also shows that target.sqlite was not created through it,
        // and for the others that no lock or companion file was left.
        QCOMPARE(everythingIn(dir.path()), before);
    }

    // The data folder 0700, the journal and its companions, its copies and
    // every export 0600, whatever the umask; an older looser journal tightened.
    void filesArePrivateWhateverTheUmask_data() {
        QTest::addColumn<int>("mask");
        QTest::newRow("umask 000") << 0;
        QTest::newRow("umask 022") << 022;
        // Takes away the owner's write bit as well: a file made with 0600 comes out as 0400 and a
        // folder made with 0700 as 0500. Asking for the right mode on creation is therefore not
        // enough.
        QTest::newRow("umask 277") << 0277;
    }
    void filesArePrivateWhateverTheUmask() {
        QFETCH(int, mask);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("data/kvorinta"));
        const QString path = folder + QStringLiteral("/journal.sqlite");
        {
            // Set after the temporary folder exists, so that stays writable. Being declared before
            // the journal, it is undone after the journal has closed, so closing happens under the
            // mask too.
            const UmaskFor masked{mode_t(mask)};
            Journal j;
            QVERIFY(continued(j.useFile(path)));
            QVERIFY(j.record(answer(1000, 1, 1)).ok());
            QCOMPARE(modeOf(dir.filePath(QStringLiteral("data"))), 0700);
            QCOMPARE(modeOf(folder), 0700);
            // The log and its index exist only while the journal is open and in use, so they have
            // to be checked here, inside the block.
            for (const char* suffix : {"", "-wal", "-shm"})
                QCOMPARE(modeOf(path + QLatin1String(suffix)), 0600);
            const QString csv = dir.filePath(QStringLiteral("out.csv"));
            QVERIFY(journal::saveFile(csv, "an older export").ok());
            // Loosened to 0604 on purpose: the export that replaces this file must end up 0600 and
            // not take over the old mode.
            QVERIFY(QFile::setPermissions(csv, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ReadOther));
            QCOMPARE(j.exportCsv(csv, [](int) { return QString(); }).value, 1);
            QCOMPARE(modeOf(csv), 0600);
            QVERIFY(journal::saveFile(dir.filePath(QStringLiteral("chart.bmp")), "BM").ok());
            QCOMPARE(modeOf(dir.filePath(QStringLiteral("chart.bmp"))), 0600);
            const auto copy = Journal::backUp(path, QDate(2026, 12, 14));
            QVERIFY2(copy.status.ok(), qPrintable(copy.status.detail));
            QCOMPARE(modeOf(folder + QStringLiteral("/backups")), 0700);
            QCOMPARE(modeOf(copy.value), 0600);
        }
        // Done after the first journal has closed and the umask is back. Reopening alone has to
        // bring the file to 0600.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
        Journal again;
        QVERIFY(continued(again.useFile(path)));
        QCOMPARE(modeOf(path), 0600);
    }

    // Read with one cursor and written in blocks; the progress tells rows
    // done of the total, and a cancel leaves the old file as it was.
    void exportStreamsAndCanBeCancelled() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
        Journal j;
        QVERIFY(continued(j.useFile(path)));
        QVERIFY(j.record(spread(1'800'000'000'000, 10'000, 30)).ok());
        const auto text = [](int line) { return QStringLiteral("Заключение %1").arg(line); };
        const QString csv = dir.filePath(QStringLiteral("out.csv"));
        std::vector<std::pair<qint64, qint64>> calls;
        // Returning true from the progress function lets the export go on; it is told the rows
        // done and the total.
        const auto all = j.exportCsv(csv, text, [&](qint64 done, qint64 total) {
            calls.emplace_back(done, total);
            return true;
        });
        QCOMPARE(all.value, 10'000);
        // At least one call between the first at 0 and the last at 10,000, which shows that
        // progress comes during the work and not only at its ends.
        QVERIFY(calls.size() >= 3);
        QCOMPARE(calls.front(), (std::pair<qint64, qint64>(0, 10'000)));
        QCOMPARE(calls.back(), (std::pair<qint64, qint64>(10'000, 10'000)));
        for (std::size_t i = 1; i < calls.size(); ++i)
            QVERIFY(calls[i].first > calls[i - 1].first && calls[i].second == 10'000);
        const QByteArray written = readAll(csv);
        // Ten thousand rows and the header. The count also shows that no cell carries a line end
        // of its own.
        QCOMPARE(written.count("\r\n"), 10'001);
        // the rows in time order, by their UTC column
        const QList<QByteArray> lines = written.split('\n');
        // A plain split is enough for the second column, as neither time before or in it can hold
        // a semicolon. UTC times of fixed width sort as text the way they sort in time.
        const auto utc = [&](int i) { return lines[i].split(';').value(1); };
        for (int i = 2; i + 1 < lines.size(); ++i)
            QVERIFY(utc(i - 1) <= utc(i));

        // the same from the file, on a connection of its own in another thread
        const QString fromFile = dir.filePath(QStringLiteral("from-file.csv"));
        journal::Outcome<qint64> other;
        // Qt allows a database connection only in the thread that made it, so exportFile has to
        // open its own. Joining at once keeps the captured references alive and makes the result
        // readable here.
        std::thread([&] { other = Journal::exportFile(path, fromFile, text); }).join();
        QVERIFY2(other.status.ok(), qPrintable(other.status.detail));
        QCOMPARE(readAll(fromFile), written);

        // At 0 the first call already says stop, before a row is written. At 4096 the export runs
        // on until a report reaches that many rows, so it stops with a part already written.
        for (qint64 stopAt : {qint64(0), qint64(4096)}) {
            const auto cancelled =
                j.exportCsv(csv, text, [&](qint64 done, qint64) { return done < stopAt; });
            QCOMPARE(cancelled.status.failure, journal::Failure::Cancelled);
            QCOMPARE(readAll(csv), written);
        }
        // No partial file from the two cancelled exports. The -shm and -wal belong to the journal,
        // which is still open.
        QCOMPARE(everythingIn(dir.path()),
                 (QStringList{"from-file.csv", "journal.sqlite", "journal.sqlite-shm",
                              "journal.sqlite-wal", "out.csv"}));
    }

    void dailyBackupsKeepTheLastSeven() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
        Journal j;
        QVERIFY(continued(j.useFile(path)));
        j.record(answer(1000, 1, 1));
        const QDate today(2026, 12, 14);
        // Nine days in turn, 6 to 14 December. Keeping seven drops the 6th and the 7th, so the
        // oldest left is the 8th.
        for (int d = 8; d >= 0; --d) {
            const auto made = Journal::backUp(path, today.addDays(-d));
            QVERIFY2(made.status.ok(), qPrintable(made.status.detail));
        }
        const QStringList kept =
            QDir(dir.filePath(QStringLiteral("backups"))).entryList(QDir::Files, QDir::Name);
        QCOMPARE(kept.size(), 7);
        // Year, month and day in that order make sorting by name the same as sorting by date.
        QCOMPARE(kept.back(), QStringLiteral("journal-2026-12-14.sqlite"));
        QCOMPARE(kept.front(), QStringLiteral("journal-2026-12-08.sqlite"));
        Journal copy; // the backup is a journal of its own
        QVERIFY(continued(
            copy.useFile(dir.filePath(QStringLiteral("backups/journal-2026-12-14.sqlite")))));
        QCOMPARE(copy.count(), 1);
    }

    // A copy for today that a kill or a full disk left broken is made again,
    // and what a killed copy left behind goes; a broken older copy counts for
    // nothing among the seven.
    void aBrokenCopyIsMadeAgain_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("an empty file") << "empty";
        QTest::newRow("a copy cut short") << "cut";
        QTest::newRow("not a database") << "garbage";
        QTest::newRow("a killed copy's leftovers") << "leftovers";
    }
    void aBrokenCopyIsMadeAgain() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
        Journal j;
        QVERIFY(continued(j.useFile(path)));
        QVERIFY(j.record(spread(1'800'000'000'000, 2000, 10)).ok());
        const QDate today(2026, 12, 14);
        // A good copy from the day before, used below as the source of the copy cut short and as
        // the one that must survive.
        QVERIFY(Journal::backUp(path, today.addDays(-1)).status.ok());
        const QString backups = dir.filePath(QStringLiteral("backups"));
        const QString copy = backups + QStringLiteral("/journal-2026-12-14.sqlite");
        const QString older = backups + QStringLiteral("/journal-2026-12-13.sqlite");
        if (kind == QLatin1String("empty")) {
            QVERIFY(journal::saveFile(copy, {}).ok());
        } else if (kind == QLatin1String("cut")) {
            QVERIFY(QFile::copy(older, copy));
            // Half a database still begins with a proper header, so looking at the first bytes, or
            // only at whether the file exists, would take it for good.
            QVERIFY(QFile::resize(copy, QFileInfo(copy).size() / 2));
        } else if (kind == QLatin1String("garbage")) {
            QVERIFY(journal::saveFile(copy, QByteArray(8192, 'x')).ok());
        } else {
            // Two kinds of leftovers: an unfinished copy under its temporary name, and a rollback
            // journal beside yesterday's finished copy, which must go without harming that copy.
            QVERIFY(journal::saveFile(copy + QStringLiteral(".tmp"), QByteArray(4096, 0)).ok());
            QVERIFY(journal::saveFile(older + QStringLiteral("-journal"), QByteArray(512, 0)).ok());
        }
        // Present in all four cases, and dated before the good copy: an empty file must not take
        // up one of the seven places.
        const QString broken = backups + QStringLiteral("/journal-2026-12-12.sqlite");
        QVERIFY(journal::saveFile(broken, {}).ok());

        const auto made = Journal::backUp(path, today);
        QVERIFY2(made.status.ok(), qPrintable(made.status.detail));
        QCOMPARE(made.value, copy);
        // The good older copy and today's new one are all that remains. Without the Hidden flag
        // the listing passes over the folder's .lock file.
        QCOMPARE(QDir(backups).entryList(QDir::Files | QDir::System, QDir::Name),
                 (QStringList{"journal-2026-12-13.sqlite", "journal-2026-12-14.sqlite"}));
        Journal reopened;
        QVERIFY(continued(reopened.useFile(copy)));
        QCOMPARE(reopened.count(), 2000);
    }

    // While another program makes the copy (it holds the folder's lock),
    // this one leaves it alone rather than write the same file at once.
    void aCopyBeingMadeElsewhereIsLeftToIt() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
        Journal j;
        QVERIFY(continued(j.useFile(path)));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("backups"))));
        const int fd =
            ::open(QFile::encodeName(dir.filePath(QStringLiteral("backups/.lock"))).constData(),
                   O_RDWR | O_CREAT, 0600);
        // flock belongs to the open file, not to the process, so a second descriptor opened by
        // backUp is refused even though both are in this program. That lets the test play the
        // other one.
        QVERIFY(fd >= 0 && ::flock(fd, LOCK_EX) == 0);
        const auto skipped = Journal::backUp(path, QDate(2026, 12, 14));
        // A skipped copy shows as a good status with an empty path, so a caller must look at the
        // value before using it as a file name.
        QVERIFY(skipped.status.ok());
        QVERIFY(skipped.value.isEmpty());
        QVERIFY(QDir(dir.filePath(QStringLiteral("backups"))).entryList(QDir::Files).isEmpty());
        ::close(fd);
        // Closing the descriptor gave up the lock, so the same call now makes the copy; the .lock
        // file that stays behind does not block it by merely existing.
        QCOMPARE(Journal::backUp(path, QDate(2026, 12, 14)).value,
                 dir.filePath(QStringLiteral("backups/journal-2026-12-14.sqlite")));
    }
};

// A core application without a GUI is enough here, so the suite runs where there is no display.
QTEST_GUILESS_MAIN(TestJournal)
#include "test_journal.moc"
