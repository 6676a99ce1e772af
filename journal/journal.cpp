#include "journal/journal.h"

#include "journal/csv.h"
#include "journal/held_files.h"
#include "journal/memory_table.h"
#include "journal/outbox_schema.h"
#include "journal/report_terms.h"
#include "journal/row_check.h"
#include "journal/save_file.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <deque>
#include <fcntl.h>
#include <limits>
#include <map>
#include <optional>
#include <sqlite3.h>

#include <dlfcn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcJournal, "kvorinta.journal")

namespace journal {

namespace {

const char* const kCreateAnswers = R"(
CREATE TABLE IF NOT EXISTS answers (
  id INTEGER PRIMARY KEY,
  time_ms INTEGER NOT NULL,
  run TEXT NOT NULL,
  seq INTEGER NOT NULL,
  mode TEXT NOT NULL,
  question INTEGER NOT NULL,
  offered TEXT NOT NULL,
  right_slot INTEGER NOT NULL,
  checked_slot INTEGER,
  finding INTEGER NOT NULL,
  chosen INTEGER,
  verdict INTEGER NOT NULL,
  seconds REAL NOT NULL,
  first INTEGER NOT NULL,
  after_explanation INTEGER NOT NULL,
  test_id INTEGER,
  level TEXT,
  seed INTEGER,
  topic TEXT,
  hints INTEGER NOT NULL DEFAULT 0))";
// The figures under the chart the learner worked out, one check a row.
const char* const kCreateFigures = R"(
CREATE TABLE IF NOT EXISTS figures (
  id INTEGER PRIMARY KEY,
  time_ms INTEGER NOT NULL,
  run TEXT NOT NULL,
  seq INTEGER NOT NULL,
  mode TEXT NOT NULL,
  question INTEGER NOT NULL,
  finding INTEGER NOT NULL,
  level TEXT,
  seed INTEGER,
  field TEXT NOT NULL,
  typed REAL NOT NULL,
  value REAL NOT NULL,
  verdict INTEGER NOT NULL,
  attempt INTEGER NOT NULL))";
const char* const kCreateIndexFigure =
    "CREATE UNIQUE INDEX IF NOT EXISTS figures_run_seq ON figures(run, seq)";
const char* const kCreateTests = R"(
CREATE TABLE IF NOT EXISTS tests (
  id INTEGER PRIMARY KEY,
  started_ms INTEGER NOT NULL,
  ended_ms INTEGER,
  name TEXT NOT NULL,
  questions INTEGER NOT NULL,
  minutes INTEGER NOT NULL,
  right INTEGER,
  wrong INTEGER,
  interrupted INTEGER))";
// Running totals of first answers, kept by a trigger, so the statistics of a
// long journal read a few hundred rows rather than every answer: by finding,
// by confusion, and by quarter of an hour (UTC; every local day starts on one).
const char* const kCreateFindingTotals = R"(
CREATE TABLE IF NOT EXISTS finding_totals (
  finding INTEGER PRIMARY KEY,
  asked INTEGER NOT NULL,
  correct INTEGER NOT NULL,
  seconds REAL NOT NULL,
  last_ms INTEGER NOT NULL))";
const char* const kCreateConfusionTotals = R"(
CREATE TABLE IF NOT EXISTS confusion_totals (
  finding INTEGER NOT NULL,
  chosen INTEGER NOT NULL,
  count INTEGER NOT NULL,
  PRIMARY KEY (finding, chosen)))";
const char* const kCreateQuarterTotals = R"(
CREATE TABLE IF NOT EXISTS quarter_totals (
  quarter INTEGER PRIMARY KEY,
  asked INTEGER NOT NULL,
  correct INTEGER NOT NULL,
  seconds REAL NOT NULL))";
constexpr qint64 kQuarterMs = 15 * 60 * 1000;
// The trigger as schemas 3 to 5 made it, counting every row inserted: a
// file that has it gets the one below, its totals counted again.
const char* const kOldTotalsTrigger = R"(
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
END)";
// Counts the rows that check (row_check), whoever inserts them.
QString createTotalsTrigger() {
    return QString::fromLatin1(kOldTotalsTrigger)
        .replace(QStringLiteral("WHEN NEW.first = 1\n"),
                 QStringLiteral("WHEN NEW.first = 1 AND %1\n")
                     .arg(answerCheckSql(QStringLiteral("NEW."))));
}
// Made from the answers when a journal of an earlier schema is continued.
// (%1: the rows that check)
const char* const kFillFindingTotals =
    "INSERT INTO finding_totals (finding, asked, correct, seconds, last_ms) "
    "SELECT finding, COUNT(*), SUM(verdict), SUM(seconds), MAX(time_ms) FROM answers "
    "WHERE first = 1 AND %1 GROUP BY finding";
const char* const kFillQuarterTotals =
    "INSERT INTO quarter_totals (quarter, asked, correct, seconds) "
    "SELECT time_ms / 900000, COUNT(*), SUM(verdict), SUM(seconds) FROM answers "
    "WHERE first = 1 AND %1 GROUP BY time_ms / 900000";
const char* const kFillConfusionTotals =
    "INSERT INTO confusion_totals (finding, chosen, count) "
    "SELECT finding, chosen, COUNT(*) FROM answers "
    "WHERE first = 1 AND verdict = 0 AND chosen IS NOT NULL AND %1 GROUP BY finding, chosen";
const char* const kTotalsTables[] = {"finding_totals", "confusion_totals", "quarter_totals"};
const char* const kStartTest = "INSERT INTO tests (started_ms, name, questions, minutes) VALUES "
                               "(:started, :name, :questions, :minutes)";
// A test's row made with its result, when both waited for the file.
const char* const kInsertTest =
    "INSERT INTO tests (started_ms, ended_ms, name, questions, minutes, right, wrong, "
    "interrupted) VALUES (:started, :ended, :name, :questions, :minutes, :right, :wrong, "
    ":interrupted)";
const char* const kSelectTests = "SELECT id, started_ms, ended_ms, name, questions, minutes, "
                                 "right, wrong, interrupted FROM tests ORDER BY id";
const char* const kCarryTest =
    "INSERT INTO tests (id, started_ms, ended_ms, name, questions, minutes, right, wrong, "
    "interrupted) VALUES (:id, :started, :ended, :name, :questions, :minutes, :right, :wrong, "
    ":interrupted)";
// A test carried back to where it came from: what it lacked there.
const char* const kFinishCarriedTest =
    "UPDATE tests SET ended_ms = :ended, right = :right, wrong = :wrong, "
    "interrupted = :interrupted WHERE id = :id AND ended_ms IS NULL";
const char* const kFinishTest =
    "UPDATE tests SET ended_ms = :ended, right = :right, wrong = :wrong, "
    "interrupted = :interrupted WHERE id = :id";
// An answer carried over twice (off to memory and back to the same file) is kept once.
const char* const kCreateIndexAnswer =
    "CREATE UNIQUE INDEX IF NOT EXISTS answers_run_seq ON answers(run, seq)";
// Covering indexes: the statistics' ranges and the practice read them alone.
const char* const kCreateIndexTime = "CREATE INDEX IF NOT EXISTS answers_by_time ON "
                                     "answers(first, time_ms, verdict, seconds)";
const char* const kCreateIndexFinding = "CREATE INDEX IF NOT EXISTS answers_by_finding ON "
                                        "answers(first, finding, verdict, time_ms)";
// The export walks the answers in time order without sorting them all first.
const char* const kCreateIndexOrder =
    "CREATE INDEX IF NOT EXISTS answers_in_order ON answers(time_ms)";
// Each numbered question's latest first answer, found without reading the
// others: what "Работа над ошибками" starts from.
const char* const kLatestIndexName = "answers_latest";
const char* const kCreateIndexLatest = "CREATE INDEX IF NOT EXISTS answers_latest ON "
                                       "answers(question, time_ms) WHERE first = 1";
// (its rows as kSelectAll reads them, each checked whole)
const char* const kLatestFirstAnswer =
    "SELECT time_ms, run, mode, question, offered, right_slot, checked_slot, finding, chosen, "
    "verdict, seconds, first, after_explanation, seq, test_id, level, seed, topic, hints "
    "FROM answers INDEXED BY answers_latest WHERE first = 1 AND question = :question "
    "ORDER BY time_ms DESC, id DESC";
// The confusions come from their totals now.
const char* const kDropIndexConfusion = "DROP INDEX IF EXISTS answers_by_confusion";
// Added to an answers table of schema 1 when a journal of that version is continued.
const char* const kAddLevel = "ALTER TABLE answers ADD COLUMN level TEXT";
const char* const kAddSeed = "ALTER TABLE answers ADD COLUMN seed INTEGER";
// Added to an answers table of schemas 1 to 3.
const char* const kAddTopic = "ALTER TABLE answers ADD COLUMN topic TEXT";
const char* const kAddHints = "ALTER TABLE answers ADD COLUMN hints INTEGER NOT NULL DEFAULT 0";
const char* const kInsert =
    "INSERT INTO answers (time_ms, run, seq, mode, question, offered, right_slot, checked_slot, "
    "finding, chosen, verdict, seconds, first, after_explanation, test_id, level, seed, topic, "
    "hints) VALUES (:time_ms, :run, :seq, :mode, :question, :offered, :right_slot, :checked_slot, "
    ":finding, :chosen, :verdict, :seconds, :first, :after_explanation, :test_id, :level, :seed, "
    ":topic, :hints)";
const char* const kCarryOver =
    "INSERT OR IGNORE INTO answers (time_ms, run, seq, mode, question, offered, right_slot, "
    "checked_slot, finding, chosen, verdict, seconds, first, after_explanation, test_id, level, "
    "seed, topic, hints) VALUES (:time_ms, :run, :seq, :mode, :question, :offered, :right_slot, "
    ":checked_slot, :finding, :chosen, :verdict, :seconds, :first, :after_explanation, :test_id, "
    ":level, :seed, :topic, :hints)";
const char* const kSelectAll =
    "SELECT time_ms, run, mode, question, offered, right_slot, checked_slot, finding, chosen, "
    "verdict, seconds, first, after_explanation, seq, test_id, level, seed, topic, hints "
    "FROM answers ORDER BY time_ms, id";
const char* const kInsertFigure =
    "INSERT OR IGNORE INTO figures (time_ms, run, seq, mode, question, finding, level, seed, "
    "field, typed, value, verdict, attempt) VALUES (:time_ms, :run, :seq, :mode, :question, "
    ":finding, :level, :seed, :field, :typed, :value, :verdict, :attempt)";
const char* const kSelectFigures =
    "SELECT time_ms, run, seq, mode, question, finding, level, seed, field, typed, value, "
    "verdict, attempt FROM figures ORDER BY time_ms, id";
const char* const kFigureTotals = "SELECT COUNT(*), COALESCE(SUM(verdict), 0) FROM figures "
                                  "WHERE attempt = 1";
const char* const kDeleteFigures = "DELETE FROM figures";
const char* const kExport =
    "SELECT a.time_ms, a.run, a.mode, a.question, a.finding, a.chosen, a.verdict, a.seconds, "
    "a.first, a.after_explanation, a.level, a.seed, a.hints, a.topic, a.test_id, t.name, "
    "a.seq, a.offered, a.right_slot, a.checked_slot "
    "FROM answers a LEFT JOIN tests t ON t.id = a.test_id ORDER BY a.time_ms, a.id";
// Each drawn chart's latest first answer, from an index of their own: a
// chart stands missed from its latest first answer when that was wrong. The
// index gives each chart's rows latest first, so of two at the same moment
// the later row is the one the maximum keeps, as a walk in time order would.
const char* const kChartsIndexName = "answers_charts";
const char* const kCreateIndexCharts =
    "CREATE INDEX IF NOT EXISTS answers_charts ON answers(finding, level, seed, time_ms DESC, "
    "id DESC, verdict, first) WHERE first = 1 AND level IS NOT NULL";
const char* const kMissedCharts =
    "SELECT finding, level, seed FROM (SELECT finding, level, seed, verdict, MAX(time_ms) AS "
    "latest, id FROM answers INDEXED BY answers_charts WHERE first = 1 AND level IS NOT NULL "
    "GROUP BY finding, level, seed) WHERE verdict = 0 ORDER BY latest, id";
// The wrong first answers on drawn charts in time order, with their charts,
// so that the charts still missed are found longest-standing first without
// reading them all: each stands when no later first answer on its chart
// follows it (looked up in answers_charts), which is the row the maximum
// above keeps. One that was answered right since costs that look-up alone.
const char* const kMissedIndexName = "answers_missed";
const char* const kCreateIndexMissed =
    "CREATE INDEX IF NOT EXISTS answers_missed ON answers(time_ms, finding, level, seed) "
    "WHERE first = 1 AND level IS NOT NULL AND verdict = 0";
const char* const kMissedChartsPage =
    "SELECT a.finding, a.level, a.seed, a.time_ms, a.id FROM answers a INDEXED BY answers_missed "
    "WHERE a.first = 1 AND a.level IS NOT NULL AND a.verdict = 0 AND a.time_ms >= :after_ms AND "
    "(a.time_ms > :after_ms OR a.id > :after_id) AND NOT EXISTS (SELECT 1 FROM answers b "
    "INDEXED BY answers_charts WHERE b.first = 1 AND b.level IS NOT NULL AND b.finding = "
    "a.finding AND b.level = a.level AND b.seed IS a.seed AND b.time_ms >= a.time_ms AND "
    "(b.time_ms > a.time_ms OR b.id > a.id)) ORDER BY a.time_ms, a.id LIMIT :limit";
// One drawn chart's latest first answer.
const char* const kChartLatest =
    "SELECT verdict FROM answers INDEXED BY answers_charts WHERE first = 1 AND level IS NOT NULL "
    "AND finding = :finding AND level = :level AND seed = :seed AND %1 ORDER BY time_ms DESC, "
    "id DESC LIMIT 1";
const char* const kByFindingSince =
    "SELECT finding, COUNT(*), SUM(verdict), MAX(time_ms) FROM answers "
    "WHERE first = 1 AND time_ms >= :from AND %1 GROUP BY finding";
const char* const kCount = "SELECT COUNT(*) FROM answers";
const char* const kFirstAnswers =
    "SELECT time_ms, run, mode, question, offered, right_slot, checked_slot, finding, chosen, "
    "verdict, seconds, first, after_explanation, seq, test_id, level, seed, topic, hints "
    "FROM answers WHERE first = 1 AND question >= 1 ORDER BY time_ms, id";
const char* const kDeleteAll = "DELETE FROM answers";
const char* const kRange =
    "SELECT COUNT(*), COALESCE(SUM(verdict), 0), COALESCE(SUM(seconds), 0) "
    "FROM answers WHERE first = 1 AND time_ms >= :from AND time_ms < :to AND %1";
const char* const kQuarters =
    "SELECT COALESCE(SUM(asked), 0), COALESCE(SUM(correct), 0), COALESCE(SUM(seconds), 0) "
    "FROM quarter_totals WHERE quarter >= :from AND quarter < :to";
const char* const kAllTime =
    "SELECT COALESCE(SUM(asked), 0), COALESCE(SUM(correct), 0), COALESCE(SUM(seconds), 0) "
    "FROM finding_totals";
const char* const kByFinding =
    "SELECT finding, asked, correct, last_ms FROM finding_totals ORDER BY finding";
const char* const kConfusions = "SELECT finding, chosen, count FROM confusion_totals "
                                "ORDER BY count DESC, finding, chosen";

// SQLite's primary result codes that say more than "it failed".
enum SqliteCode {
    kPerm = 3,
    kBusy = 5,
    kLocked = 6,
    kReadOnly = 8,
    kIoErr = 10,
    kCorrupt = 11,
    kFull = 13,
    kCantOpen = 14,
    kAuth = 23,
    kNotADb = 26,
};

// How long a start, an export or a copy waits for another program writing the journal.
constexpr int kBusyTimeoutMs = Journal::kLongWaitMs;
// How long a step that may be skipped waits.
constexpr int kShortWaitMs = 200;
// Between tries to take a file SQLite said was busy without waiting.
constexpr int kBusyPauseMs = 20;

std::atomic<int> connections{0};

Failure failureOfCode(int code, const QString& path) {
    switch (code & 0xff) {
    case kFull:
        return Failure::DiskFull;
    case kPerm:
    case kReadOnly:
    case kAuth:
        return Failure::NoPermission;
    case kBusy:
    case kLocked:
        return Failure::Locked;
    case kCorrupt:
    case kNotADb:
        return Failure::Damaged;
    case kCantOpen:
    case kIoErr:
        return path.isEmpty() ? Failure::Other : diagnose(path);
    default:
        return Failure::Other;
    }
}

Failure failureOf(const QSqlError& e, const QString& path) {
    return failureOfCode(e.nativeErrorCode().toInt(), path);
}

[[noreturn]] void raise(Failure failure, const QString& detail) {
    qCWarning(lcJournal).noquote() << detail;
    throw JournalError(failure, detail);
}

[[noreturn]] void raise(const QSqlError& e, const QString& what, const QString& path = {}) {
    raise(failureOf(e, path), what.left(80) + QStringLiteral(": ") + e.text());
}

} // namespace

namespace detail {
// The memory's tables report through the journal's one path for SQL errors.
[[noreturn]] void raiseSql(const QSqlError& e, const QString& what, const QString& path) {
    raise(e, what, path);
}
} // namespace detail

namespace {

[[noreturn]] void raiseErrno(const QString& what, const QString& path) {
    const int error = errno;
    raise(failureOfErrno(error),
          QStringLiteral("%1 %2: %3").arg(what, path, QString::fromLocal8Bit(strerror(error))));
}

// Runs one statement; throws JournalError naming it when it fails.
QSqlQuery exec(const QSqlDatabase& db, const QString& sql, const QString& path = {}) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql))
        raise(q.lastError(), sql.simplified(), path);
    return q;
}

QSqlQuery exec(const QSqlDatabase& db, const char* sql, const QString& path = {}) {
    return exec(db, QString::fromLatin1(sql), path);
}

void execPrepared(QSqlQuery& q, const QString& path = {}) {
    if (!q.exec())
        raise(q.lastError(), q.lastQuery().simplified(), path);
}

// A pragma's answer; the statement is finished before it returns.
QVariant pragma(const QSqlDatabase& db, const QString& name, const QString& path = {}) {
    QSqlQuery q = exec(db, QStringLiteral("PRAGMA ") + name, path);
    return q.next() ? q.value(0) : QVariant();
}

// A write's failure as a status: the journal's functions that write say
// what went wrong rather than throw.
template <class F> Status guarded(F&& write) {
    try {
        write();
        return {};
    } catch (const JournalError& e) {
        return {e.failure(), QString::fromStdString(e.what())};
    }
}

// A connection of its own, closed and removed when it goes; one thread uses it.
QSqlDatabase connectTo(const QString& name, const QString& options = {}) {
    QSqlDatabase db = QSqlDatabase::addDatabase(
        QStringLiteral("QSQLITE"), QStringLiteral("kvorinta-journal-%1").arg(++connections));
    db.setDatabaseName(name);
    db.setConnectOptions(options);
    return db;
}

// Opens a connection to a journal. The file's schema may be someone else's:
// its views and triggers may then call no function that reaches outside
// the file, whatever slipped past the check of what it holds.
bool openDb(QSqlDatabase& db) {
    if (!db.open())
        return false;
    QSqlQuery(db).exec(QStringLiteral("PRAGMA trusted_schema = OFF"));
    return true;
}

void disconnect(QSqlDatabase& db) {
    if (!db.isValid())
        return;
    const QString name = db.connectionName();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

class Connection {
  public:
    explicit Connection(const QString& name, const QString& options = {})
        : db_(connectTo(name, options)) {}
    ~Connection() { disconnect(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    QSqlDatabase& db() { return db_; }

  private:
    QSqlDatabase db_;
};

QString joined(const std::vector<int>& numbers) {
    QStringList parts;
    for (int n : numbers)
        parts << QString::number(n);
    return parts.isEmpty() ? QStringLiteral("") : parts.join(QLatin1Char(',')); // never NULL
}

void bind(QSqlQuery& q, const Answer& a) {
    q.bindValue(QStringLiteral(":time_ms"), a.timeMs);
    q.bindValue(QStringLiteral(":run"), a.run);
    q.bindValue(QStringLiteral(":seq"), a.seq);
    q.bindValue(QStringLiteral(":mode"), a.mode);
    q.bindValue(QStringLiteral(":question"), a.question);
    q.bindValue(QStringLiteral(":offered"), joined(a.offered));
    q.bindValue(QStringLiteral(":right_slot"), a.rightSlot);
    q.bindValue(QStringLiteral(":checked_slot"),
                a.checkedSlot > 0 ? QVariant(a.checkedSlot) : QVariant(QMetaType(QMetaType::Int)));
    q.bindValue(QStringLiteral(":finding"), a.finding);
    q.bindValue(QStringLiteral(":chosen"),
                a.chosen >= 0 ? QVariant(a.chosen) : QVariant(QMetaType(QMetaType::Int)));
    q.bindValue(QStringLiteral(":verdict"), a.right ? 1 : 0);
    q.bindValue(QStringLiteral(":seconds"), std::min(a.seconds, kMaxSeconds));
    q.bindValue(QStringLiteral(":first"), a.first ? 1 : 0);
    q.bindValue(QStringLiteral(":after_explanation"), a.afterExplanation ? 1 : 0);
    q.bindValue(QStringLiteral(":test_id"),
                a.testId ? QVariant(a.testId) : QVariant(QMetaType(QMetaType::LongLong)));
    const bool drawn = !a.level.isEmpty();
    q.bindValue(QStringLiteral(":level"),
                drawn ? QVariant(a.level) : QVariant(QMetaType(QMetaType::QString)));
    // SQLite keeps signed 64-bit integers: the seed's bits are stored as one
    q.bindValue(QStringLiteral(":seed"), drawn ? QVariant(static_cast<qint64>(a.seed))
                                               : QVariant(QMetaType(QMetaType::LongLong)));
    q.bindValue(QStringLiteral(":topic"),
                a.topic.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(a.topic));
    q.bindValue(QStringLiteral(":hints"), a.hints);
}

void bind(QSqlQuery& q, const FigureCheck& c) {
    q.bindValue(QStringLiteral(":time_ms"), c.timeMs);
    q.bindValue(QStringLiteral(":run"), c.run);
    q.bindValue(QStringLiteral(":seq"), c.seq);
    q.bindValue(QStringLiteral(":mode"), c.mode);
    q.bindValue(QStringLiteral(":question"), c.question);
    q.bindValue(QStringLiteral(":finding"), c.finding);
    const bool drawn = !c.level.isEmpty();
    q.bindValue(QStringLiteral(":level"),
                drawn ? QVariant(c.level) : QVariant(QMetaType(QMetaType::QString)));
    q.bindValue(QStringLiteral(":seed"), drawn ? QVariant(static_cast<qint64>(c.seed))
                                               : QVariant(QMetaType(QMetaType::LongLong)));
    q.bindValue(QStringLiteral(":field"), c.field);
    q.bindValue(QStringLiteral(":typed"), c.typed);
    q.bindValue(QStringLiteral(":value"), c.value);
    q.bindValue(QStringLiteral(":verdict"), c.right ? 1 : 0);
    q.bindValue(QStringLiteral(":attempt"), c.attempt);
}

// A whole number read back as an int; outside int's range it is int's
// least, which no count, line, slot or question is.
int narrow(const QVariant& v) {
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok && n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()
               ? int(n)
               : std::numeric_limits<int>::min();
}

FindingStat findingStatFrom(const QSqlQuery& q) {
    return {narrow(q.value(0)), narrow(q.value(1)), narrow(q.value(2)), q.value(3).toLongLong()};
}

// A row another program wrote that this one never would: said once a
// read, since a forged journal may hold many.
void skipped(const char* what, bool& said) {
    if (!said)
        qCWarning(lcJournal) << "left out" << what << "that does not check";
    said = true;
}

// Decodes a figures row; nothing when it does not check.
std::optional<FigureCheck> figureFrom(const QSqlQuery& q) {
    FigureCheck c;
    c.timeMs = q.value(0).toLongLong();
    c.run = q.value(1).toString();
    c.seq = narrow(q.value(2));
    c.mode = q.value(3).toString();
    c.question = narrow(q.value(4));
    c.finding = narrow(q.value(5));
    c.level = q.value(6).toString();
    c.seed = static_cast<quint64>(q.value(7).toLongLong());
    c.field = q.value(8).toString();
    c.typed = q.value(9).toDouble();
    c.value = q.value(10).toDouble();
    c.right = q.value(11).toInt() != 0;
    c.attempt = narrow(q.value(12));
    if (!plausible(c))
        return std::nullopt;
    return c;
}

// A whole number read back; one that is none (text, a fraction) is the
// least, which no cell of a row that checks is.
qint64 wide(const QVariant& v) {
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok && (v.typeId() != QMetaType::Double || double(n) == v.toDouble())
               ? n
               : std::numeric_limits<qint64>::min();
}

// Decodes an answers row (kSelectAll's columns); nothing when it does not check.
std::optional<Answer> answerFrom(const QSqlQuery& q) {
    const QByteArray mode = q.value(2).toString().toUtf8();
    const QByteArray offered = q.value(4).toString().toUtf8();
    const QByteArray level = q.value(15).toString().toUtf8();
    AnswerCells cells;
    cells.timeMs = wide(q.value(0));
    cells.mode = mode;
    cells.question = wide(q.value(3));
    cells.offered = offered;
    cells.rightSlot = wide(q.value(5));
    cells.checkedSlot = q.value(6).isNull() ? 0 : wide(q.value(6));
    cells.finding = wide(q.value(7));
    cells.chosen = q.value(8).isNull() ? -1 : wide(q.value(8));
    cells.verdict = wide(q.value(9));
    cells.seconds = q.value(10).toDouble();
    cells.first = wide(q.value(11));
    cells.afterExplanation = wide(q.value(12));
    cells.seq = wide(q.value(13));
    cells.testId = q.value(14).isNull() ? 0 : wide(q.value(14));
    cells.level = level;
    cells.hints = wide(q.value(18));
    Answer a;
    if (!plausible(cells, &a.offered))
        return std::nullopt;
    a.timeMs = cells.timeMs;
    a.run = q.value(1).toString();
    a.mode = QString::fromUtf8(mode);
    a.question = int(cells.question);
    a.rightSlot = int(cells.rightSlot);
    a.checkedSlot = int(cells.checkedSlot);
    a.finding = int(cells.finding);
    a.chosen = int(cells.chosen);
    a.right = cells.verdict == 1;
    a.seconds = cells.seconds;
    a.first = cells.first == 1;
    a.afterExplanation = cells.afterExplanation == 1;
    a.seq = int(cells.seq);
    a.testId = cells.testId;
    a.level = QString::fromUtf8(level);
    a.seed = static_cast<quint64>(q.value(16).toLongLong());
    a.topic = q.value(17).toString();
    a.hints = int(cells.hints);
    return a;
}

// The first 100 bytes of an SQLite file, read without SQLite.
struct Header {
    QByteArray bytes;

    quint32 at(int offset, int size) const {
        quint32 v = 0;
        for (int i = 0; i < size; ++i)
            v = v << 8 | static_cast<quint8>(bytes[offset + i]);
        return v;
    }
    bool sqlite() const {
        return bytes.size() == 100 && bytes.startsWith(QByteArrayLiteral("SQLite format 3\0"));
    }
    int applicationId() const { return static_cast<int>(at(68, 4)); }
    int userVersion() const { return static_cast<int>(at(60, 4)); }
    bool newer() const {
        return sqlite() && applicationId() == Journal::kApplicationId &&
               userVersion() > Journal::kSchemaVersion;
    }
    // The file holds exactly the pages its header counts (a valid count).
    bool whole(qint64 fileSize) const {
        if (!sqlite() || at(24, 4) != at(92, 4))
            return false;
        const qint64 page = at(16, 2) == 1 ? 65536 : at(16, 2);
        return page >= 512 && at(28, 4) > 0 && page * at(28, 4) == fileSize;
    }
};

Header readHeader(int fd) {
    Header h;
    h.bytes.resize(100);
    qsizetype got = 0;
    while (got < 100) {
        const ssize_t n = ::read(fd, h.bytes.data() + got, static_cast<size_t>(100 - got));
        if (n <= 0)
            break;
        got += n;
    }
    h.bytes.truncate(got);
    return h;
}

QString kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a pipe");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    return QStringLiteral("not a regular file");
}

// What is at a journal's path, seen without following a link to nothing and
// without opening anything but a regular file (a pipe would block a reader
// for ever). Throws NotRegularFile for anything else; the value is whether
// a file is there, with its header (none when this process holds it open).
std::optional<Header> lookAt(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        raiseErrno(QStringLiteral("cannot look at"), path);
    }
    if (S_ISLNK(st.st_mode) && ::stat(name.constData(), &st) != 0)
        raise(Failure::NotRegularFile, path + QStringLiteral(": a link to nothing"));
    if (!S_ISREG(st.st_mode))
        raise(Failure::NotRegularFile, path + QStringLiteral(": ") + kindOf(st.st_mode));
    // A file a connection of this process holds is ours and open: its header
    // is SQLite's to read, and closing a descriptor here would drop its locks.
    const auto noConnectionOpens = lockHeldFiles();
    if (isHeld(st))
        return Header{};
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && (errno == EACCES || errno == EPERM)) // the file's own mode, not the folder's
        raise(Failure::NotReadable, QStringLiteral("cannot read %1: %2")
                                        .arg(path, QString::fromLocal8Bit(strerror(errno))));
    if (fd < 0)
        raiseErrno(QStringLiteral("cannot read"), path);
    // it may have been swapped since the look
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        raise(Failure::NotRegularFile, path + QStringLiteral(": ") + kindOf(st.st_mode));
    }
    Header h = readHeader(fd);
    ::close(fd);
    return h;
}

// Makes a new, empty journal file, readable by the owner only whatever the
// umask; its -wal and -shm get the same mode from SQLite. A link at the
// path is never followed. False when something appeared there meanwhile.
bool createFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd =
        ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST)
            return false;
        raiseErrno(QStringLiteral("cannot make"), path);
    }
    ::fchmod(fd, 0600);
    ::close(fd);
    return true;
}

qint64 sizeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_size : -1;
}

// A file this start made and could not make a journal of goes again: no
// empty journal is left behind on a full disk.
void removeIfEmpty(const QString& path) {
    if (sizeOf(path) != 0 || sizeOf(path + QStringLiteral("-wal")) > 0)
        return;
    for (const char* suffix : {"-journal", "-wal", "-shm", ""})
        QFile::remove(path + QLatin1String(suffix));
}

// A journal older programs made before files were private becomes so.
void makePrivate(const QString& path) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const QByteArray name = QFile::encodeName(path + QLatin1String(suffix));
        struct stat st {};
        if (::stat(name.constData(), &st) == 0 && (st.st_mode & 077) != 0)
            ::chmod(name.constData(), st.st_mode & 0700);
    }
}

void syncPath(const QString& path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

enum class FileState { Ours, Empty, Damaged, Newer };

struct Inspection {
    FileState state = FileState::Damaged;
    int version = 0;
};

// What an open journal file holds, looked at inside the write transaction,
// so no other program changes it meanwhile. Its header and schema only: the
// whole file is checked by the daily copy, on a thread of its own, since a
// long journal takes seconds to check.
bool onlyOurSchema(const QSqlDatabase& db, const QString& path);
bool idsInRange(const QSqlDatabase& db, const QString& path);

Inspection inspect(const QSqlDatabase& db, const QString& path) {
    Inspection out;
    const int id = pragma(db, QStringLiteral("application_id"), path).toInt();
    out.version = pragma(db, QStringLiteral("user_version"), path).toInt();
    QSqlQuery objects = exec(db, "SELECT COUNT(*) FROM sqlite_master", path);
    const int count = objects.next() ? objects.value(0).toInt() : -1;
    objects.finish();
    if (id == Journal::kApplicationId)
        out.state = out.version > Journal::kSchemaVersion ? FileState::Newer : FileState::Ours;
    else if (id == 0 && count == 0)
        out.state = FileState::Empty;
    // a trigger or view planted in the file would run with every write of
    // ours, and rows numbered where SQLite numbers no further ones would
    // never be sent: such a file is foreign, set aside as a damaged one
    if (out.state == FileState::Ours && (!onlyOurSchema(db, path) || !idsInRange(db, path)))
        out.state = FileState::Damaged;
    return out;
}

// Moves a damaged or foreign file aside, with its write-ahead log; never
// deletes it. Empty when another program moved it first.
QString setAside(const QString& path) {
    const QString stamp =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    const QString aside = path + QStringLiteral(".damaged-") + stamp;
    if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) != 0) {
        if (errno == ENOENT)
            return {};
        const int error = errno;
        raise(Failure::Damaged, QStringLiteral("cannot move the damaged journal %1 aside: %2")
                                    .arg(path, QString::fromLocal8Bit(strerror(error))));
    }
    for (const char* suffix : {"-wal", "-shm"})
        if (QFile::exists(path + QLatin1String(suffix)))
            QFile::rename(path + QLatin1String(suffix), aside + QLatin1String(suffix));
    qCWarning(lcJournal).noquote() << "damaged or foreign journal set aside as" << aside;
    return aside;
}

// SQL as SQLite keeps it, its spacing aside: a file an earlier program
// made, or one typed by hand the same, reads the same.
QString sqlShape(QString sql) {
    static const QRegularExpression aroundPunctuation(QStringLiteral(" ?([(),]) ?"));
    return sql.replace(QStringLiteral("IF NOT EXISTS "), QString())
        .simplified()
        .replace(aroundPunctuation, QStringLiteral("\\1"));
}

// Whether the file's totals are kept by the trigger that counts only the
// rows that check.
bool hasTrigger(const QSqlDatabase& db, const char* name, const QString& sql, const QString& path) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = ?"));
    q.addBindValue(QString::fromLatin1(name));
    execPrepared(q, path);
    return q.next() && sqlShape(q.value(0).toString()) == sqlShape(sql);
}

bool hasCheckingTotals(const QSqlDatabase& db, const QString& path) {
    return hasTrigger(db, "answers_totals", createTotalsTrigger(), path) &&
           hasTrigger(db, "answers_memory_seconds", detail::secondsTrigger(), path);
}

void prepareSchema(const QSqlDatabase& db, int version, const QString& path = {}) {
    exec(db, kCreateAnswers, path);
    bool hasLevel = false, hasTopic = false;
    for (QSqlQuery columns = exec(db, "PRAGMA table_info(answers)", path); columns.next();) {
        hasLevel = hasLevel || columns.value(1).toString() == QLatin1String("level");
        hasTopic = hasTopic || columns.value(1).toString() == QLatin1String("topic");
    }
    if (!hasLevel) { // a journal of schema 1
        exec(db, kAddLevel, path);
        exec(db, kAddSeed, path);
    }
    if (!hasTopic) { // a journal of schemas 1 to 3
        exec(db, kAddTopic, path);
        exec(db, kAddHints, path);
    }
    exec(db, kCreateFigures, path);
    exec(db, kCreateIndexFigure, path);
    exec(db, kCreateTests, path);
    exec(db, kCreateIndexAnswer, path);
    exec(db, kCreateIndexTime, path);
    exec(db, kCreateIndexFinding, path);
    exec(db, kCreateIndexOrder, path);
    exec(db, kCreateIndexLatest, path);
    exec(db, kCreateIndexCharts, path);
    exec(db, kCreateIndexMissed, path);
    if (version < 3) {
        exec(db, kDropIndexConfusion, path);
        exec(db, kCreateFindingTotals, path);
        exec(db, kCreateConfusionTotals, path);
        exec(db, kCreateQuarterTotals, path);
    }
    const bool secondsChecked =
        hasTrigger(db, "answers_memory_seconds", detail::secondsTrigger(), path);
    if (!hasTrigger(db, "answers_totals", createTotalsTrigger(), path)) {
        exec(db, "DROP TRIGGER IF EXISTS answers_totals", path);
        for (const char* table : kTotalsTables)
            exec(db, QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)), path);
        for (const char* fill : {kFillFindingTotals, kFillQuarterTotals, kFillConfusionTotals})
            exec(db, QString::fromLatin1(fill).arg(answerCheckSql()), path);
        exec(db, createTotalsTrigger(), path);
    }
    detail::prepareMemory(db, version < 5, path, secondsChecked);
    if (version < Journal::kSchemaVersion) {
        exec(db, QStringLiteral("PRAGMA application_id = %1").arg(Journal::kApplicationId), path);
        exec(db, QStringLiteral("PRAGMA user_version = %1").arg(Journal::kSchemaVersion), path);
    }
}

// The answers table as earlier schemas made it, before the columns that
// prepareSchema() adds; and the indexes they made that no schema drops.
const char* const kOldAnswers[] = {
    R"(
CREATE TABLE IF NOT EXISTS answers (
  id INTEGER PRIMARY KEY,
  time_ms INTEGER NOT NULL,
  run TEXT NOT NULL,
  seq INTEGER NOT NULL,
  mode TEXT NOT NULL,
  question INTEGER NOT NULL,
  offered TEXT NOT NULL,
  right_slot INTEGER NOT NULL,
  checked_slot INTEGER,
  finding INTEGER NOT NULL,
  chosen INTEGER,
  verdict INTEGER NOT NULL,
  seconds REAL NOT NULL,
  first INTEGER NOT NULL,
  after_explanation INTEGER NOT NULL,
  test_id INTEGER))",
    R"(
CREATE TABLE IF NOT EXISTS answers (
  id INTEGER PRIMARY KEY,
  time_ms INTEGER NOT NULL,
  run TEXT NOT NULL,
  seq INTEGER NOT NULL,
  mode TEXT NOT NULL,
  question INTEGER NOT NULL,
  offered TEXT NOT NULL,
  right_slot INTEGER NOT NULL,
  checked_slot INTEGER,
  finding INTEGER NOT NULL,
  chosen INTEGER,
  verdict INTEGER NOT NULL,
  seconds REAL NOT NULL,
  first INTEGER NOT NULL,
  after_explanation INTEGER NOT NULL,
  test_id INTEGER,
  level TEXT,
  seed INTEGER))",
};
const char* const kOldIndexes[] = {
    "CREATE INDEX IF NOT EXISTS answers_first_finding ON answers(first, finding)",
    "CREATE INDEX IF NOT EXISTS answers_first_time ON answers(first, time_ms)",
    "CREATE INDEX IF NOT EXISTS answers_by_confusion ON answers(first, verdict, finding, chosen)",
};

QString schemaKey(const QSqlQuery& q) {
    return QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                       sqlShape(q.value(3).toString())}
        .join(QChar(0x1f));
}

const char* const kSchemaRows = "SELECT type, name, tbl_name, sql FROM sqlite_master";

// Every schema object a journal file of this program may hold, with its SQL
// as SQLite keeps it: what prepareSchema() makes in an empty file and in a
// file of each earlier schema, what those held before it ran, the class's
// marks, and what SQLite adds of itself (ANALYZE's statistics, the sequence
// of AUTOINCREMENT). Made once, in memory, by SQLite itself.
const QSet<QString>& ourSchema() {
    static const QSet<QString> made = [] {
        QSet<QString> out;
        const auto collect = [&out](const std::function<void(const QSqlDatabase&)>& make) {
            Connection c(QStringLiteral(":memory:"));
            if (!openDb(c.db()))
                return;
            try {
                make(c.db());
                for (QSqlQuery q = exec(c.db(), kSchemaRows); q.next();)
                    out.insert(schemaKey(q));
            } catch (const JournalError&) {
                // what could be made is known; the rest makes such a file foreign
            }
        };
        collect([](const QSqlDatabase& db) {
            prepareSchema(db, 0);
            for (const char* sql : kOutboxSchema)
                exec(db, sql);
            exec(db, "ANALYZE");
            exec(db, "CREATE TABLE counted (id INTEGER PRIMARY KEY AUTOINCREMENT)");
            exec(db, "DROP TABLE counted"); // its sequence stays
        });
        for (const char* answers : kOldAnswers) {
            const auto old = [answers](const QSqlDatabase& db) {
                exec(db, answers);
                for (const char* index : kOldIndexes)
                    exec(db, index);
            };
            // a file of schemas 3 to 5 before its totals were checked
            collect([](const QSqlDatabase& db) {
                prepareSchema(db, 0);
                exec(db, "DROP TRIGGER answers_totals");
                exec(db, kOldTotalsTrigger);
                exec(db, "DROP TRIGGER answers_memory_seconds");
                exec(db, detail::oldSecondsTrigger());
            });
            collect(old); // as found, before the upgrade
            collect([&old](const QSqlDatabase& db) {
                old(db);
                prepareSchema(db, 1);
            });
        }
        return out;
    }();
    return made;
}

// Whether the file holds no table, index, view or trigger this program did
// not make: it reads the schema alone, however long the journal.
bool onlyOurSchema(const QSqlDatabase& db, const QString& path) {
    const QSet<QString>& ours = ourSchema();
    for (QSqlQuery q = exec(db, kSchemaRows, path); q.next();)
        if (!ours.contains(schemaKey(q))) {
            qCWarning(lcJournal).noquote() << path << "holds a" << q.value(0).toString()
                                           << q.value(1).toString() << "this program did not make";
            return false;
        }
    return true;
}

// The rows' numbers lie where the class's marks can follow them: from 1 on,
// and far enough below SQLite's last number that new rows are numbered on
// after the others. Each table's least and greatest, read from its b-tree's ends.
bool idsInRange(const QSqlDatabase& db, const QString& path) {
    constexpr qint64 kMaxId = qint64(1) << 53;
    for (const char* table : {"answers", "tests", "figures"}) {
        QSqlQuery has(db);
        has.prepare(
            QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
        has.addBindValue(QString::fromLatin1(table));
        execPrepared(has, path);
        if (!has.next())
            continue;
        QSqlQuery q =
            exec(db,
                 QStringLiteral("SELECT (SELECT MIN(id) FROM %1), (SELECT MAX(id) FROM %1)")
                     .arg(QLatin1String(table)),
                 path);
        if (q.next() && !q.value(0).isNull() &&
            (q.value(0).toLongLong() < 1 || q.value(1).toLongLong() > kMaxId)) {
            qCWarning(lcJournal).noquote()
                << path << "numbers its" << table << "from" << q.value(0).toLongLong() << "to"
                << q.value(1).toLongLong();
            return false;
        }
    }
    return true;
}

// The tests of `from` into `to`, so that their answers stay theirs. Into a
// journal of its own (`keepIds`) each keeps its id. Otherwise a test already
// there — the same start, name, length and limit, paired one to one in id
// order, as when a journal goes back to the file it came from — is the same
// test, its end filled in where it had none; the rest get new ids. The value
// maps `from`'s ids to `to`'s.
std::map<qint64, qint64> copyTests(const QSqlDatabase& from, const QSqlDatabase& to, bool keepIds,
                                   const QString& path) {
    using Key = std::tuple<qint64, QString, int, int>;
    const auto keyOf = [](const QSqlQuery& q) {
        return Key{q.value(1).toLongLong(), q.value(3).toString(), q.value(4).toInt(),
                   q.value(5).toInt()};
    };
    std::map<Key, std::deque<qint64>> there;
    if (!keepIds)
        for (QSqlQuery q = exec(to, kSelectTests, path); q.next();)
            there[keyOf(q)].push_back(q.value(0).toLongLong());
    std::map<qint64, qint64> ids;
    QSqlQuery insert(to), finish(to);
    insert.prepare(QString::fromLatin1(kCarryTest));
    finish.prepare(QString::fromLatin1(kFinishCarriedTest));
    QSqlQuery read = exec(from, kSelectTests, path);
    while (read.next()) {
        const qint64 id = read.value(0).toLongLong();
        std::deque<qint64>& same = there[keyOf(read)];
        QSqlQuery& q = same.empty() ? insert : finish;
        q.bindValue(QStringLiteral(":ended"), read.value(2));
        q.bindValue(QStringLiteral(":right"), read.value(6));
        q.bindValue(QStringLiteral(":wrong"), read.value(7));
        q.bindValue(QStringLiteral(":interrupted"), read.value(8));
        if (same.empty()) {
            q.bindValue(QStringLiteral(":id"),
                        keepIds ? QVariant(id) : QVariant(QMetaType(QMetaType::LongLong)));
            q.bindValue(QStringLiteral(":started"), read.value(1).toLongLong());
            const QString name = read.value(3).toString();
            q.bindValue(QStringLiteral(":name"), name.isNull() ? QStringLiteral("") : name);
            q.bindValue(QStringLiteral(":questions"), read.value(4).toInt());
            q.bindValue(QStringLiteral(":minutes"), read.value(5).toInt());
            execPrepared(q, path);
            ids[id] = q.lastInsertId().toLongLong();
        } else {
            q.bindValue(QStringLiteral(":id"), same.front());
            execPrepared(q, path);
            ids[id] = same.front();
            same.pop_front();
        }
    }
    if (read.lastError().isValid())
        raise(read.lastError(), QStringLiteral("reading the tests"), path);
    return ids;
}

// Everything `from` holds into `to`; answers already there are kept once.
// The value maps the tests' ids as copyTests() does.
std::map<qint64, qint64> copyAll(const QSqlDatabase& from, const QSqlDatabase& to, bool keepIds,
                                 const QString& path = {}) {
    const std::map<qint64, qint64> tests = copyTests(from, to, keepIds, path);
    QSqlQuery read = exec(from, kSelectAll, path);
    QSqlQuery write(to);
    write.prepare(QString::fromLatin1(kCarryOver));
    bool said = false;
    detail::MemoryUpdate memory(to, path);
    while (read.next()) {
        std::optional<Answer> a = answerFrom(read);
        if (!a) {
            skipped("an answer", said);
            continue;
        }
        // an answer of a test whose row is gone belongs to no test, never to
        // the next test that gets its id
        const auto test = tests.find(a->testId);
        a->testId = test != tests.end() ? test->second : 0;
        bind(write, *a);
        execPrepared(write, path);
        if (write.numRowsAffected() > 0) // not one the target holds already
            memory.add(*a);
    }
    if (read.lastError().isValid())
        raise(read.lastError(), QStringLiteral("reading the answers"), path);
    memory.finish();
    QSqlQuery readFigures = exec(from, kSelectFigures, path);
    QSqlQuery writeFigure(to);
    writeFigure.prepare(QString::fromLatin1(kInsertFigure));
    said = false;
    while (readFigures.next()) {
        const std::optional<FigureCheck> c = figureFrom(readFigures);
        if (!c) {
            skipped("a figure", said);
            continue;
        }
        bind(writeFigure, *c);
        execPrepared(writeFigure, path);
    }
    if (readFigures.lastError().isValid())
        raise(readFigures.lastError(), QStringLiteral("reading the figures"), path);
    return tests;
}

QSqlDatabase openMemory() {
    QSqlDatabase db = connectTo(QStringLiteral(":memory:"));
    if (!openDb(db)) {
        const QSqlError e = db.lastError();
        disconnect(db);
        raise(e, QStringLiteral("cannot open a journal in memory"));
    }
    prepareSchema(db, 0);
    return db;
}

// A drawn chart's level and a mode as the window names them.
QString levelName(const QString& key) {
    return ReportTerms::levelName(key);
}

QString modeName(const QString& key) {
    return ReportTerms::modeName(key);
}

qint64 startOfLocalDay(const QDate& d) {
    return d.startOfDay().toMSecsSinceEpoch();
}

qint64 floorDiv(qint64 a, qint64 b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// Two digits of `v` (0..99) at `at`.
void twoDigits(char* text, int at, qint64 v) {
    text[at] = static_cast<char>('0' + v / 10);
    text[at + 1] = static_cast<char>('0' + v % 10);
}

// "hh:mm:ss" of a time `inDay` ms after midnight, in text[0..7].
void clockTime(char* text, qint64 inDay) {
    twoDigits(text, 0, inDay / 3'600'000);
    text[2] = ':';
    twoDigits(text, 3, inDay / 60'000 % 60);
    text[5] = ':';
    twoDigits(text, 6, inDay / 1000 % 60);
}

// "2026-12-14T10:00:00.000Z", the date part made once a day.
class UtcTimes {
  public:
    void append(QByteArray& out, qint64 ms) {
        const qint64 day = floorDiv(ms, 86'400'000);
        if (day != day_ || date_.isEmpty()) {
            day_ = day;
            date_ = QDate::fromJulianDay(day + 2'440'588).toString(Qt::ISODate).toLatin1() + 'T';
        }
        const qint64 inDay = ms - day * 86'400'000;
        char text[14];
        clockTime(text, inDay);
        text[8] = '.';
        const qint64 milli = inDay % 1000;
        text[9] = static_cast<char>('0' + milli / 100);
        twoDigits(text, 10, milli % 100);
        text[12] = 'Z';
        out += date_;
        out.append(text, 13);
    }

  private:
    qint64 day_ = 0;
    QByteArray date_;
};

// "14.12.2026 13:00:00" (or in the dialect's date format) in local time, as
// a spreadsheet reads a date: the zone's offset looked up once a quarter of
// an hour (every zone changes its offset on one), the date part made once a
// local day.
class LocalTimes {
  public:
    explicit LocalTimes(const QString& dateFormat) : format_(dateFormat + QLatin1Char(' ')) {}
    void append(QByteArray& out, qint64 ms) {
        const qint64 quarter = floorDiv(ms, 900'000);
        if (quarter != quarter_ || !known_) {
            quarter_ = quarter;
            known_ = true;
            offsetMs_ = qint64(QDateTime::fromMSecsSinceEpoch(ms).offsetFromUtc()) * 1000;
        }
        const qint64 local = ms + offsetMs_;
        const qint64 day = floorDiv(local, 86'400'000);
        if (day != day_ || date_.isEmpty()) {
            day_ = day;
            date_ = QDate::fromJulianDay(day + 2'440'588).toString(format_).toLatin1();
        }
        const qint64 inDay = local - day * 86'400'000;
        char text[8];
        clockTime(text, inDay);
        out += date_;
        out.append(text, 8);
    }

  private:
    QString format_;
    qint64 quarter_ = 0;
    qint64 offsetMs_ = 0;
    bool known_ = false;
    qint64 day_ = 0;
    QByteArray date_;
};

// A text cell ready to append, made again only when the text changes (a
// run's answers come together; modes and levels are few).
class LastCell {
  public:
    const QByteArray& operator()(QByteArrayView utf8, QString (*shown)(const QString&) = nullptr) {
        if (utf8 != QByteArrayView(text_) || !made_) {
            text_ = utf8.toByteArray();
            const QString text = QString::fromUtf8(utf8);
            cell_ = csvCell(shown ? shown(text) : text).toUtf8();
            made_ = true;
        }
        return cell_;
    }

  private:
    QByteArray text_;
    QByteArray cell_;
    bool made_ = false;
};

// The SQLite calls of the cursor below, from the SQLite that Qt's driver
// loaded for the connection: linked in, it would be loaded and relocated at
// every start, before the journal is ever opened.
struct SqliteApi {
    decltype(&::sqlite3_prepare_v2) prepare_v2;
    decltype(&::sqlite3_finalize) finalize;
    decltype(&::sqlite3_step) step;
    decltype(&::sqlite3_column_type) column_type;
    decltype(&::sqlite3_column_int64) column_int64;
    decltype(&::sqlite3_column_double) column_double;
    decltype(&::sqlite3_column_text) column_text;
    decltype(&::sqlite3_column_bytes) column_bytes;
    decltype(&::sqlite3_errcode) errcode;
    decltype(&::sqlite3_errmsg) errmsg;
    decltype(&::sqlite3_busy_handler) busy_handler;
};

template <class F> bool findSqlite(void* library, const char* name, F& to) {
    to = reinterpret_cast<F>(dlsym(library, name));
    return to != nullptr;
}

// Null when SQLite cannot be loaded.
const SqliteApi* sqliteApi() {
    static const SqliteApi* const loaded = []() -> const SqliteApi* {
        void* library = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_LOCAL); // never unloaded
        if (!library)
            return nullptr;
        static SqliteApi a{};
        const bool all = findSqlite(library, "sqlite3_prepare_v2", a.prepare_v2) &
                         findSqlite(library, "sqlite3_finalize", a.finalize) &
                         findSqlite(library, "sqlite3_step", a.step) &
                         findSqlite(library, "sqlite3_column_type", a.column_type) &
                         findSqlite(library, "sqlite3_column_int64", a.column_int64) &
                         findSqlite(library, "sqlite3_column_double", a.column_double) &
                         findSqlite(library, "sqlite3_column_text", a.column_text) &
                         findSqlite(library, "sqlite3_column_bytes", a.column_bytes) &
                         findSqlite(library, "sqlite3_errcode", a.errcode) &
                         findSqlite(library, "sqlite3_errmsg", a.errmsg) &
                         findSqlite(library, "sqlite3_busy_handler", a.busy_handler);
        return all ? &a : nullptr;
    }();
    return loaded;
}

// Between tries for another program's lock.
constexpr int kBusyPollMs = 2;

// SQLite's own wait sleeps longer the longer it waits, until it tries only
// ten times a second. A program that writes answer after answer takes the
// lock again microseconds after each commit, so a start waiting beside it
// that way could wait out its patience. This wait tries every few
// milliseconds, for `budget` milliseconds from the first try.
int waitBriefly(void* budget, int tries) {
    using Clock = std::chrono::steady_clock;
    thread_local Clock::time_point since; // one wait at a time on a thread
    const Clock::time_point now = Clock::now();
    if (tries == 0)
        since = now;
    if (now - since >= std::chrono::milliseconds(reinterpret_cast<std::intptr_t>(budget)))
        return 0;
    ::usleep(kBusyPollMs * 1000);
    return 1;
}

// The SQLite connection under `db`, or null when it is not SQLite's.
sqlite3* sqliteHandle(const QSqlDatabase& db) {
    const QVariant handle = db.driver()->handle();
    return qstrcmp(handle.typeName(), "sqlite3*") == 0
               ? *static_cast<sqlite3* const*>(handle.constData())
               : nullptr;
}

// How long a statement on `db` waits for another program's lock before it
// fails as busy.
void waitOnBusy(const QSqlDatabase& db, qint64 ms, const QString& path) {
    ms = std::max<qint64>(0, ms);
    const SqliteApi* sq = sqliteApi();
    if (sqlite3* h = sqliteHandle(db); sq && h) {
        sq->busy_handler(h, waitBriefly, reinterpret_cast<void*>(std::intptr_t(ms)));
        return;
    }
    exec(db, QStringLiteral("PRAGMA busy_timeout = %1").arg(ms), path);
}

// The export's one cursor, straight on the connection's SQLite handle: a
// million rows are read without a QVariant for every cell.
class Cursor {
  public:
    Cursor(const QSqlDatabase& db, const char* sql, const QString& path)
        : path_(path), db_(sqliteHandle(db)) {
        if (!db_ || !sq_)
            raise(Failure::Other, QStringLiteral("no SQLite connection to read"));
        if (sq_->prepare_v2(db_, sql, -1, &statement_, nullptr) != SQLITE_OK)
            fail();
    }
    ~Cursor() {
        if (sq_)
            sq_->finalize(statement_);
    }
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    bool next() {
        const int rc = sq_->step(statement_);
        if (rc == SQLITE_DONE)
            return false;
        if (rc != SQLITE_ROW)
            fail();
        return true;
    }
    bool null(int i) const { return sq_->column_type(statement_, i) == SQLITE_NULL; }
    // Whether each of the columns `i` holds a whole number or nothing.
    bool whole(std::initializer_list<int> columns) const {
        for (int i : columns)
            if (const int type = sq_->column_type(statement_, i);
                type != SQLITE_INTEGER && type != SQLITE_NULL)
                return false;
        return true;
    }
    qint64 integer(int i) const { return sq_->column_int64(statement_, i); }
    double real(int i) const { return sq_->column_double(statement_, i); }
    QByteArrayView text(int i) const {
        const auto* bytes = reinterpret_cast<const char*>(sq_->column_text(statement_, i));
        return QByteArrayView(bytes, sq_->column_bytes(statement_, i));
    }

  private:
    [[noreturn]] void fail() const {
        raise(failureOfCode(sq_->errcode(db_), path_),
              QStringLiteral("reading the answers: ") + QString::fromUtf8(sq_->errmsg(db_)));
    }

    QString path_;
    const SqliteApi* sq_ = sqliteApi();
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

QByteArray exportHeader() {
    return kCsvBom + csvRow(ReportTerms::journalColumns());
}

// How often an export reports its progress, in rows.
constexpr qint64 kProgressEvery = 4096;

Outcome<qint64> writeCsv(const QSqlDatabase& db, const QString& path,
                         const FindingText& findingText, const Progress& progress,
                         const TopicName& topicName, const QString& journalPath = {}) {
    SaveFile file(path);
    if (Status s = file.open(); !s)
        return {s};
    qint64 rows = 0;
    const Status read = guarded([&] {
        // one snapshot for the count and the rows, however many answers
        // other programs add meanwhile
        exec(db, "BEGIN", journalPath);
        struct End {
            const QSqlDatabase& db;
            ~End() { QSqlQuery(db).exec(QStringLiteral("END")); }
        } end{db};
        QSqlQuery counted = exec(db, kCount, journalPath);
        const qint64 total = counted.next() ? counted.value(0).toLongLong() : 0;
        counted.finish();
        if (progress && !progress(0, total))
            return file.cancel();
        file.write(exportHeader());
        Cursor q(db, kExport, journalPath);
        LocalTimes localTimes(csvDialect().dateFormat);
        UtcTimes times;
        LastCell run, mode, level, learner;
        QHash<QByteArray, QByteArray> topics;
        const auto topic = [&](QByteArrayView key) -> QByteArray {
            auto it = topics.constFind(key.toByteArray());
            if (it == topics.cend()) {
                const QString k = QString::fromUtf8(key);
                it = topics.insert(key.toByteArray(),
                                   csvCell(topicName ? topicName(k) : k).toUtf8());
            }
            return *it;
        };
        QHash<qint64, QByteArray> findings;
        const auto finding = [&](qint64 line) -> QByteArray {
            auto it = findings.constFind(line);
            if (it == findings.cend())
                it = findings.insert(line, csvCell(findingText(int(line))).toUtf8());
            return *it;
        };
        // the words and the dialect of the language when the export began
        const CsvDialect dialect = csvDialect();
        const QByteArray yes = csvCell(ReportTerms::yesNo(true)).toUtf8();
        const QByteArray no = csvCell(ReportTerms::yesNo(false)).toUtf8();
        const QByteArray right = csvCell(ReportTerms::verdict(true)).toUtf8();
        const QByteArray wrong = csvCell(ReportTerms::verdict(false)).toUtf8();
        QByteArray row;
        row.reserve(4096);
        bool said = false;
        while (q.next()) {
            // a row the program would never write is left out, as everywhere;
            // the cells' types looked at before any is read as a number
            const bool whole = q.whole({0, 3, 4, 5, 6, 8, 9, 12, 14, 16, 18, 19});
            AnswerCells cells;
            cells.timeMs = q.integer(0);
            cells.mode = q.text(2);
            cells.question = q.integer(3);
            cells.finding = q.integer(4);
            cells.chosen = q.null(5) ? -1 : q.integer(5);
            cells.verdict = q.integer(6);
            cells.seconds = q.real(7);
            cells.first = q.integer(8);
            cells.afterExplanation = q.integer(9);
            cells.level = q.null(10) ? QByteArrayView() : q.text(10);
            cells.hints = q.integer(12);
            cells.testId = q.null(14) ? 0 : q.integer(14);
            cells.seq = q.integer(16);
            cells.offered = q.text(17);
            cells.rightSlot = q.integer(18);
            cells.checkedSlot = q.null(19) ? 0 : q.integer(19);
            if (!whole || !plausible(cells)) {
                skipped("an answer", said);
                continue;
            }
            row.resize(0);
            const char sep = dialect.separator;
            localTimes.append(row, q.integer(0));
            row.append(sep);
            times.append(row, q.integer(0));
            row.append(sep).append(run(q.text(1))).append(sep);
            row.append(mode(q.text(2), modeName)).append(sep);
            if (const qint64 question = q.integer(3); question > 0)
                row.append(QByteArray::number(question));
            row.append(sep).append(finding(q.integer(4))).append(sep);
            if (!q.null(5) && q.integer(5) >= 0)
                row.append(finding(q.integer(5)));
            row.append(sep).append(q.integer(6) ? right : wrong).append(sep);
            row.append(QByteArray::number(q.real(7), 'f', 1).replace('.', dialect.decimalPoint))
                .append(sep);
            row.append(q.integer(8) ? yes : no).append(sep);
            row.append(q.integer(9) ? yes : no).append(sep);
            row.append(QByteArray::number(std::max<qint64>(0, q.integer(12)))).append(sep);
            if (!q.null(13) && !q.text(13).isEmpty())
                row.append(topic(q.text(13)));
            row.append(sep);
            if (!q.null(14) && q.integer(14) > 0)
                row.append(QByteArray::number(q.integer(14)));
            row.append(sep);
            if (!q.null(15))
                row.append(learner(q.text(15), plainName));
            row.append(sep);
            const bool drawn = !q.null(10) && !q.text(10).isEmpty();
            row.append(level(q.null(10) ? QByteArrayView() : q.text(10), levelName)).append(sep);
            if (drawn)
                row.append(QByteArray::number(static_cast<quint64>(q.integer(11))));
            row.append("\r\n", 2);
            if (!file.write(row))
                return;
            if (++rows % kProgressEvery == 0 && progress && !progress(rows, total))
                return file.cancel();
        }
        if (progress && !progress(rows, std::max(rows, total)))
            return file.cancel();
    });
    if (!read) {
        file.cancel();
        return {read};
    }
    if (Status s = file.commit(); !s)
        return {s};
    return {{}, rows};
}

} // namespace

// The journal in memory is made when first used, not with the window: the
// window paints first.
Journal::Journal() = default;

QSqlDatabase& Journal::db() const {
    if (!db_.isValid())
        db_ = openMemory();
    return db_;
}

Journal::~Journal() {
    replaceConnection(QSqlDatabase());
}

void Journal::setWriteWaitMs(int ms) {
    writeWaitMs_ = ms;
    if (onDisk())
        guarded([&] { waitOnBusy(db(), ms, path_); });
}

void Journal::replaceConnection(const QSqlDatabase& next, std::unique_ptr<HeldFile> held) {
    insertAnswer_.reset();
    disconnect(db_);
    db_ = next;
    held_ = std::move(held);
}

namespace {

// A journal file taken up: its connection, open with its changes committed,
// and the hold on the file, let go after the connection closes.
struct TakenFile {
    QSqlDatabase db; // invalid when nothing was taken
    std::unique_ptr<HeldFile> held;

    TakenFile() = default;
    TakenFile(const TakenFile&) = delete;
    TakenFile& operator=(const TakenFile&) = delete;
    ~TakenFile() {
        disconnect(db);
        held.reset();
    }
};

// What a prepared journal file holds that an older program of the same
// schema may not have made: the indexes added without a new version.
bool hasLaterIndexes(const QSqlDatabase& db, const QString& path) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND "
                             "name IN (:latest, :charts, :missed)"));
    q.bindValue(QStringLiteral(":latest"), QString::fromLatin1(kLatestIndexName));
    q.bindValue(QStringLiteral(":charts"), QString::fromLatin1(kChartsIndexName));
    q.bindValue(QStringLiteral(":missed"), QString::fromLatin1(kMissedIndexName));
    execPrepared(q, path);
    return q.next() && q.value(0).toInt() == 3 && hasCheckingTotals(db, path);
}

// Turns the file to a write-ahead log. SQLite answers "busy" at once, not
// waiting, when another program took the write lock since the look (waiting
// there could deadlock): tried again, as SQLite's own wait would, until the
// start's patience is spent, and logged only when it gives up.
QString toWal(const QSqlDatabase& db, const QString& path, const QElapsedTimer& waited,
              qint64 waitMs) {
    const QString sql = QStringLiteral("PRAGMA journal_mode = WAL");
    for (;;) {
        waitOnBusy(db, waitMs - waited.elapsed(), path);
        QSqlQuery q(db);
        if (q.exec(sql) && q.next())
            return q.value(0).toString();
        if (failureOf(q.lastError(), path) != Failure::Locked || waited.elapsed() >= waitMs)
            raise(q.lastError(), sql, path);
        QThread::msleep(1);
    }
}

// Takes up the journal file at `path` (made when missing; a damaged or
// foreign one set aside, a newer one refused) inside a write transaction,
// waiting `waitMs` for another program's write lock, runs `inside` in that
// transaction and commits. With `upgrade`, it turns the write-ahead log on
// and brings an older schema up to date, which may take seconds; without,
// such a file is left as it was and `out.unprepared` says so. `out` gets the
// status and what was set aside; the value holds the connection when it was
// taken.
void takeFile(const QString& path, int waitMs, bool upgrade, Opened& out, TakenFile& taken,
              const std::function<void(const QSqlDatabase&)>& inside) {
    // A few rounds: another program may make, set aside or convert the file
    // between one look and the next. SQLite also answers "busy" at once,
    // without waiting, where waiting could deadlock or while the last
    // program to close the file tidies it: within the wait that is tried
    // again, not taken for a file held for good.
    QElapsedTimer waited;
    waited.start();
    bool created = false; // by this start, in any round
    for (int round = 0; round < 4;) {
        std::unique_ptr<HeldFile> held;
        QSqlDatabase disk;
        bool unprepared = false;
        const Status s = guarded([&] {
            const std::optional<Header> header = lookAt(path);
            if (header && header->newer()) // said by its header: not even opened
                raise(Failure::Newer, path + QStringLiteral(": written by a newer version"));
            if (!header && !createFile(path))
                return; // someone else's now: look again
            created = created || !header;
            // SQLite would open it read-only and fail only at the first answer
            if (header && ::access(QFile::encodeName(path).constData(), W_OK) != 0 &&
                errno == EACCES)
                raise(Failure::ReadOnlyFile, path + QStringLiteral(": not writable"));
            held = std::make_unique<HeldFile>(path);
            disk = connectTo(path);
            if (!openDb(disk))
                raise(disk.lastError(), QStringLiteral("cannot open"), path);
            held->noteOpened();
            Inspection found;
            try {
                waitOnBusy(disk, waitMs - waited.elapsed(), path);
                exec(disk, "PRAGMA synchronous = NORMAL", path);
                // The write lock first, honouring the busy timeout: a start
                // waits for others rather than failing.
                exec(disk, "BEGIN IMMEDIATE", path);
                found = inspect(disk, path);
            } catch (const JournalError& e) {
                if (e.failure() != Failure::Damaged) // not a database at all: set aside below
                    throw;
            }
            if (found.state == FileState::Newer) {
                exec(disk, "ROLLBACK", path);
                raise(Failure::Newer, path + QStringLiteral(": written by a newer version"));
            }
            if (found.state == FileState::Damaged) {
                QSqlQuery(disk).exec(QStringLiteral("ROLLBACK"));
                disconnect(disk);
                if (const QString aside = setAside(path); !aside.isEmpty())
                    out.setAside = aside;
                return; // look again: a new journal in its place
            }
            const bool wal = pragma(disk, QStringLiteral("journal_mode"), path).toString() ==
                             QLatin1String("wal");
            if (!upgrade && found.state == FileState::Ours &&
                (!wal || found.version < Journal::kSchemaVersion || !hasLaterIndexes(disk, path))) {
                exec(disk, "ROLLBACK", path);
                unprepared = true;
                return;
            }
            // WAL with NORMAL sync: a commit survives the program being
            // killed, and several programs may write at once, each waiting
            // for the others. The mode is changed outside a transaction.
            if (!wal) {
                exec(disk, "ROLLBACK", path);
                if (toWal(disk, path, waited, waitMs) != QLatin1String("wal"))
                    raise(Failure::Other, path + QStringLiteral(": no write-ahead log here"));
                waitOnBusy(disk, waitMs - waited.elapsed(), path);
                exec(disk, "BEGIN IMMEDIATE", path);
                found = inspect(disk, path);
                if (found.state != FileState::Ours && found.state != FileState::Empty) {
                    exec(disk, "ROLLBACK", path);
                    disconnect(disk);
                    return; // changed meanwhile: look again
                }
            }
            prepareSchema(disk, found.state == FileState::Empty ? 0 : found.version, path);
            if (inside)
                inside(disk);
            exec(disk, "COMMIT", path);
        });
        if (!s || unprepared) {
            if (disk.isValid() && disk.isOpen())
                QSqlQuery(disk).exec(QStringLiteral("ROLLBACK"));
            disconnect(disk);
            out.testIds = {}; // the copy they number was rolled back
            // held by another program: it may be making its journal there
            // this moment, so the file stays even while still empty
            const bool busy = !s && s.failure == Failure::Locked;
            if (created && !busy)
                removeIfEmpty(path);
            if (busy && waited.elapsed() + kBusyPauseMs < waitMs) {
                qCDebug(lcJournal).noquote() << s.detail << "- trying again";
                QThread::msleep(kBusyPauseMs);
                continue;
            }
            out.status =
                s ? Status{Failure::Locked, path + QStringLiteral(": not made ready yet")} : s;
            out.unprepared = unprepared;
            return;
        }
        if (!disk.isValid()) {
            ++round;
            continue;
        }
        makePrivate(path);
        taken.db = disk;
        taken.held = std::move(held);
        return;
    }
    out.status = {Failure::Locked, path + QStringLiteral(": kept changing while it was opened")};
    qCWarning(lcJournal).noquote() << out.status.detail;
}

} // namespace

Opened Journal::useFile(const QString& given, Wait wait) {
    const QString path = QFileInfo(given).absoluteFilePath();
    Opened out;
    if (Status s = makePrivateFolder(QFileInfo(path).absolutePath()); !s) {
        out.status = s;
        return out;
    }
    const bool patient = wait == Wait::Long;
    TakenFile taken;
    takeFile(path, patient ? kBusyTimeoutMs : writeWaitMs_, patient, out, taken,
             [&](const QSqlDatabase& disk) {
                 // a journal in memory not made yet holds nothing to carry over
                 if (db_.isValid())
                     out.testIds = copyAll(db_, disk, false, path);
             });
    if (!taken.db.isValid()) {
        qCInfo(lcJournal).noquote() << "not taken up:" << out.status.detail;
        return out;
    }
    guarded([&] { waitOnBusy(taken.db, writeWaitMs_, path); });
    replaceConnection(std::exchange(taken.db, QSqlDatabase()), std::move(taken.held));
    path_ = path;
    return out;
}

Opened Journal::prepareFile(const QString& given, int waitMs) {
    const QString path = QFileInfo(given).absoluteFilePath();
    Opened out;
    if (Status s = makePrivateFolder(QFileInfo(path).absolutePath()); !s) {
        out.status = s;
        return out;
    }
    TakenFile taken;
    takeFile(path, waitMs, true, out, taken, {});
    return out;
}

Status Journal::useMemory() {
    if (!onDisk())
        return {};
    QSqlDatabase memory;
    try {
        memory = openMemory();
    } catch (const JournalError& e) {
        return {e.failure(), QString::fromStdString(e.what())};
    }
    // what could be read comes along even when the rest cannot
    const Status s = guarded([&] {
        exec(memory, "BEGIN");
        struct Commit {
            QSqlDatabase& db;
            ~Commit() { QSqlQuery(db).exec(QStringLiteral("COMMIT")); }
        } commit{memory};
        copyAll(db(), memory, true, path_);
    });
    replaceConnection(memory);
    path_.clear();
    return s;
}

Status Journal::record(const Answer& answer) {
    const Status s = guarded([&] {
        if (!insertAnswer_) {
            auto q = std::make_unique<QSqlQuery>(db());
            if (!q->prepare(QString::fromLatin1(kInsert)))
                raise(q->lastError(), QString::fromLatin1(kInsert).simplified(), path_);
            insertAnswer_ = std::move(q);
        }
        // the answer and the memory it changes in one transaction, so that
        // another program writing the same journal sees both or neither
        exec(db(), "BEGIN IMMEDIATE", path_);
        bind(*insertAnswer_, answer);
        execPrepared(*insertAnswer_, path_);
        detail::MemoryUpdate memory(db(), path_);
        memory.add(answer);
        memory.finish();
        exec(db(), "COMMIT", path_);
    });
    if (!s)
        QSqlQuery(db()).exec(QStringLiteral("ROLLBACK"));
    return s;
}

Status Journal::record(const FigureCheck& check) {
    return guarded([&] {
        QSqlQuery q(db());
        q.prepare(QString::fromLatin1(kInsertFigure));
        bind(q, check);
        execPrepared(q, path_);
    });
}

Status Journal::record(const std::vector<Answer>& answers, const std::vector<FigureCheck>& checks) {
    return record({}, answers, checks).status;
}

Outcome<std::map<qint64, qint64>> Journal::record(const std::vector<TestRow>& tests,
                                                  const std::vector<Answer>& answers,
                                                  const std::vector<FigureCheck>& checks) {
    std::map<qint64, qint64> ids;
    const Status s = guarded([&] {
        exec(db(), "BEGIN IMMEDIATE", path_);
        QSqlQuery made(db());
        made.prepare(QString::fromLatin1(kInsertTest));
        QSqlQuery finished(db());
        finished.prepare(QString::fromLatin1(kFinishTest));
        for (const TestRow& t : tests) {
            const QVariant none{QMetaType(QMetaType::LongLong)};
            QSqlQuery& q = t.id < 0 ? made : finished;
            if (t.id < 0) {
                q.bindValue(QStringLiteral(":started"), t.startedMs);
                q.bindValue(QStringLiteral(":name"), t.name.isNull() ? QStringLiteral("") : t.name);
                q.bindValue(QStringLiteral(":questions"), t.questions);
                q.bindValue(QStringLiteral(":minutes"), t.minutes);
            } else {
                q.bindValue(QStringLiteral(":id"), t.id);
            }
            q.bindValue(QStringLiteral(":ended"), t.ended ? QVariant(t.endedMs) : none);
            q.bindValue(QStringLiteral(":right"), t.ended ? QVariant(t.right) : none);
            q.bindValue(QStringLiteral(":wrong"), t.ended ? QVariant(t.wrong) : none);
            q.bindValue(QStringLiteral(":interrupted"),
                        t.ended ? QVariant(t.interrupted ? 1 : 0) : none);
            execPrepared(q, path_);
            if (t.id < 0)
                ids[t.id] = q.lastInsertId().toLongLong();
        }
        QSqlQuery q(db());
        q.prepare(QString::fromLatin1(kInsert));
        detail::MemoryUpdate memory(db(), path_);
        for (const Answer& a : answers) {
            bind(q, a);
            if (a.testId < 0) { // a stand-in with no row here: no test rather than another's
                const auto id = ids.find(a.testId);
                q.bindValue(QStringLiteral(":test_id"),
                            id != ids.end() ? QVariant(id->second)
                                            : QVariant(QMetaType(QMetaType::LongLong)));
            }
            execPrepared(q, path_);
            memory.add(a);
        }
        QSqlQuery figure(db());
        figure.prepare(QString::fromLatin1(kInsertFigure));
        for (const FigureCheck& c : checks) {
            bind(figure, c);
            execPrepared(figure, path_);
        }
        memory.finish();
        exec(db(), "COMMIT", path_);
    });
    if (!s) {
        QSqlQuery(db()).exec(QStringLiteral("ROLLBACK"));
        ids.clear();
    }
    return {s, ids};
}

Outcome<qint64> Journal::startTest(qint64 startedMs, const QString& name, int questions,
                                   int minutes) {
    qint64 id = 0;
    const Status s = guarded([&] {
        QSqlQuery q(db());
        q.prepare(QString::fromLatin1(kStartTest));
        q.bindValue(QStringLiteral(":started"), startedMs);
        q.bindValue(QStringLiteral(":name"), name.isNull() ? QStringLiteral("") : name);
        q.bindValue(QStringLiteral(":questions"), questions);
        q.bindValue(QStringLiteral(":minutes"), minutes);
        execPrepared(q, path_);
        id = q.lastInsertId().toLongLong();
    });
    return {s, id};
}

Status Journal::finishTest(qint64 id, qint64 endedMs, int right, int wrong, bool interrupted) {
    return guarded([&] {
        QSqlQuery q(db());
        q.prepare(QString::fromLatin1(kFinishTest));
        q.bindValue(QStringLiteral(":ended"), endedMs);
        q.bindValue(QStringLiteral(":right"), right);
        q.bindValue(QStringLiteral(":wrong"), wrong);
        q.bindValue(QStringLiteral(":interrupted"), interrupted ? 1 : 0);
        q.bindValue(QStringLiteral(":id"), id);
        execPrepared(q, path_);
    });
}

Status Journal::clear() {
    const Status s = guarded([&] {
        exec(db(), "BEGIN IMMEDIATE", path_);
        exec(db(), kDeleteAll, path_);
        exec(db(), kDeleteFigures, path_);
        for (const char* table : kTotalsTables)
            exec(db(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)), path_);
        detail::clearMemory(db(), path_);
        exec(db(), "COMMIT", path_);
    });
    if (!s)
        QSqlQuery(db()).exec(QStringLiteral("ROLLBACK"));
    return s;
}

int Journal::count() const {
    QSqlQuery q = exec(db(), kCount, path_);
    return q.next() ? q.value(0).toInt() : 0;
}

std::vector<Answer> Journal::answers() const {
    QSqlQuery q = exec(db(), kSelectAll, path_);
    std::vector<Answer> out;
    bool said = false;
    while (q.next())
        if (std::optional<Answer> a = answerFrom(q))
            out.push_back(std::move(*a));
        else
            skipped("an answer", said);
    return out;
}

std::vector<FigureCheck> Journal::figureChecks() const {
    QSqlQuery q = exec(db(), kSelectFigures, path_);
    std::vector<FigureCheck> out;
    bool said = false;
    while (q.next())
        if (std::optional<FigureCheck> c = figureFrom(q))
            out.push_back(std::move(*c));
        else
            skipped("a figure", said);
    return out;
}

std::vector<quiz::FirstAnswer> Journal::firstAnswers() const {
    QSqlQuery q = exec(db(), kFirstAnswers, path_);
    std::vector<quiz::FirstAnswer> out;
    bool said = false;
    while (q.next())
        if (const std::optional<Answer> a = answerFrom(q); a && a->question >= 1)
            out.push_back({a->question, a->timeMs, a->right, a->afterExplanation, a->hints});
        else
            skipped("an answer", said);
    return out;
}

std::vector<quiz::FirstAnswer> Journal::latestFirstAnswers() const {
    QSqlQuery q(db());
    q.setForwardOnly(true);
    if (!q.prepare(QString::fromLatin1(kLatestFirstAnswer)))
        raise(q.lastError(), QStringLiteral("latest first answers"), path_);
    std::vector<quiz::FirstAnswer> out;
    bool said = false;
    for (int question = 1; isQuestion(question); ++question) {
        q.bindValue(QStringLiteral(":question"), question);
        execPrepared(q, path_);
        // the latest that checks, as a walk through them all in time order would keep
        while (q.next()) {
            if (const std::optional<Answer> a = answerFrom(q)) {
                out.push_back({a->question, a->timeMs, a->right, a->afterExplanation, a->hints});
                break;
            }
            skipped("an answer", said);
        }
        q.finish();
    }
    std::stable_sort(
        out.begin(), out.end(),
        [](const quiz::FirstAnswer& a, const quiz::FirstAnswer& b) { return a.timeMs < b.timeMs; });
    return out;
}

std::vector<MissedChart> Journal::missedCharts() const {
    return missedCharts(-1, {}).charts;
}

MissedPage Journal::missedCharts(int limit, MissedKey after) const {
    // the latest first answer of each chart decides; a chart missed again
    // stands from its latest miss
    QSqlQuery q(db());
    q.setForwardOnly(true);
    // read from the indexes alone: the rows are judged by the cells they
    // index (finding, level, verdict), a whole row's check costing a look-up
    // of every row the page walks past
    if (!q.prepare(QString::fromLatin1(kMissedChartsPage)))
        raise(q.lastError(), QStringLiteral("missed charts"), path_);
    q.bindValue(QStringLiteral(":after_ms"), after.timeMs);
    q.bindValue(QStringLiteral(":after_id"), after.id);
    q.bindValue(QStringLiteral(":limit"), limit);
    execPrepared(q, path_);
    MissedPage page;
    page.next = after;
    int rows = 0;
    bool said = false;
    while (q.next()) {
        ++rows;
        page.next = {q.value(3).toLongLong(), q.value(4).toLongLong()};
        const MissedChart chart{narrow(q.value(0)), q.value(1).toString(),
                                static_cast<quint64>(q.value(2).toLongLong())};
        if (plausible(chart))
            page.charts.push_back(chart);
        else
            skipped("a drawn chart", said);
    }
    page.last = limit < 0 || rows < limit;
    return page;
}

bool Journal::stillMissed(const MissedChart& chart) const {
    QSqlQuery q(db());
    q.setForwardOnly(true);
    if (!q.prepare(QString::fromLatin1(kChartLatest).arg(answerCheckSql())))
        raise(q.lastError(), QStringLiteral("a drawn chart's latest answer"), path_);
    q.bindValue(QStringLiteral(":finding"), chart.finding);
    q.bindValue(QStringLiteral(":level"), chart.level);
    q.bindValue(QStringLiteral(":seed"), static_cast<qint64>(chart.seed));
    execPrepared(q, path_);
    return plausible(chart) && q.next() && q.value(0).toInt() == 0;
}

std::vector<FindingStat> Journal::findingsSince(qint64 fromMs) const {
    QSqlQuery q(db());
    q.setForwardOnly(true);
    q.prepare(QString::fromLatin1(kByFindingSince).arg(answerCheckSql()));
    q.bindValue(QStringLiteral(":from"), fromMs);
    execPrepared(q, path_);
    std::vector<FindingStat> out;
    bool said = false;
    while (q.next())
        if (const FindingStat f = findingStatFrom(q); plausible(f))
            out.push_back(f);
        else
            skipped("a finding's count", said);
    return out;
}

std::vector<quiz::FindingRecord> Journal::findingRecords(const std::vector<int>& lines,
                                                         qint64 fromMs) const {
    std::map<int, quiz::FindingRecord> byLine;
    for (const FindingStat& f : findingsSince(fromMs))
        byLine[f.finding] = {f.asked, f.right};
    std::vector<quiz::FindingRecord> out;
    for (int line : lines)
        out.push_back(byLine[line]);
    return out;
}

Statistics Journal::statistics(qint64 nowMs) const {
    Statistics s;
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).date();
    QSqlQuery answers(db()), quarters(db());
    answers.setForwardOnly(true);
    quarters.setForwardOnly(true);
    answers.prepare(QString::fromLatin1(kRange).arg(answerCheckSql()));
    quarters.prepare(QString::fromLatin1(kQuarters));
    const auto add = [&](QSqlQuery& q, qint64 from, qint64 to, Summary& sum) {
        q.bindValue(QStringLiteral(":from"), from);
        q.bindValue(QStringLiteral(":to"), to);
        execPrepared(q, path_);
        if (!q.next())
            raise(q.lastError(), QStringLiteral("statistics"), path_);
        const Summary part =
            bounded({narrow(q.value(0)), narrow(q.value(1)), q.value(2).toDouble()});
        sum.answers = narrow(qint64(sum.answers) + part.answers);
        sum.right = narrow(qint64(sum.right) + part.right);
        sum.seconds += part.seconds;
        q.finish();
    };
    // [from, to): the whole quarters inside from their totals, the ends
    // (none where a local day starts on a quarter) from the answers
    const auto range = [&](qint64 from, qint64 to) {
        Summary sum;
        const qint64 first = floorDiv(from + kQuarterMs - 1, kQuarterMs);
        const qint64 last = floorDiv(to, kQuarterMs);
        if (from < 0 || first >= last) {
            add(answers, from, to, sum);
            return sum;
        }
        add(quarters, first, last, sum);
        if (from < first * kQuarterMs)
            add(answers, from, first * kQuarterMs, sum);
        if (last * kQuarterMs < to)
            add(answers, last * kQuarterMs, to, sum);
        return sum;
    };
    constexpr qint64 kNever = std::numeric_limits<qint64>::max() - kQuarterMs;
    s.today = range(startOfLocalDay(today), kNever);
    s.week = range(startOfLocalDay(today.addDays(-6)), kNever);
    QSqlQuery all = exec(db(), kAllTime, path_);
    if (all.next())
        s.all =
            bounded(Summary{narrow(all.value(0)), narrow(all.value(1)), all.value(2).toDouble()});
    QSqlQuery figures = exec(db(), kFigureTotals, path_);
    if (figures.next())
        s.figures = bounded(Figures{narrow(figures.value(0)), narrow(figures.value(1))});

    bool said = false;
    QSqlQuery q = exec(db(), kByFinding, path_);
    while (q.next())
        if (const FindingStat f = findingStatFrom(q); plausible(f))
            s.byFinding.push_back(f);
        else
            skipped("a finding's count", said);
    q = exec(db(), kConfusions, path_);
    while (q.next())
        if (const Confusion c{narrow(q.value(0)), narrow(q.value(1)), narrow(q.value(2))};
            plausible(c))
            s.confusions.push_back(c);
        else
            skipped("a confusion", said);

    // one counted range per local day, so a day's length follows the clock changes
    for (QDate d = today.addDays(-29); d <= today; d = d.addDays(1)) {
        const Summary day = range(startOfLocalDay(d), startOfLocalDay(d.addDays(1)));
        s.days.push_back({d, day.answers, day.right});
    }
    return s;
}

Outcome<qint64> Journal::exportCsv(const QString& path, const FindingText& findingText,
                                   const Progress& progress, const TopicName& topicName) const {
    return writeCsv(db(), path, findingText, progress, topicName, path_);
}

Outcome<qint64> Journal::exportFile(const QString& journalPath, const QString& path,
                                    const FindingText& findingText, const Progress& progress,
                                    const TopicName& topicName) {
    try {
        if (!lookAt(journalPath))
            raise(Failure::Other, journalPath + QStringLiteral(": no journal here"));
        HeldFile held(journalPath);
        Connection source(journalPath);
        if (!openDb(source.db()))
            raise(source.db().lastError(), QStringLiteral("cannot open"), journalPath);
        held.noteOpened();
        waitOnBusy(source.db(), kBusyTimeoutMs, journalPath);
        return writeCsv(source.db(), path, findingText, progress, topicName, journalPath);
    } catch (const JournalError& e) {
        return {{e.failure(), QString::fromStdString(e.what())}};
    }
}

namespace {

// Held while one program makes a backup; the system lets go of it when the
// program ends, killed or not.
class FolderLock {
  public:
    explicit FolderLock(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                     0600)) {
        held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~FolderLock() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool held() const { return held_; }

  private:
    int fd_;
    bool held_ = false;
};

// A backup copy that opens as a journal of ours, every page there.
bool wholeCopy(const QString& path) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const Header h = readHeader(fd);
    ::close(fd);
    return regular && h.whole(st.st_size) && h.applicationId() == Journal::kApplicationId;
}

const QString kCopyPattern =
    QStringLiteral("journal-[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9].sqlite");

// What a copy killed half way left behind: its temporary file and SQLite's
// rollback files beside the copies.
void removeLeftovers(const QDir& dir) {
    for (const QString& name : dir.entryList(
             {kCopyPattern + QStringLiteral(".tmp*"), kCopyPattern + QStringLiteral("-journal")},
             QDir::Files | QDir::System | QDir::Hidden)) {
        qCInfo(lcJournal).noquote() << "removing a backup's leftover" << name;
        QFile::remove(dir.filePath(name));
    }
}

// Broken copies count for nothing; of the rest the newest `keep` stay.
void prune(const QDir& dir, int keep) {
    QStringList copies = dir.entryList({kCopyPattern}, QDir::Files, QDir::Name);
    for (const QString& name : QStringList(copies))
        if (!wholeCopy(dir.filePath(name))) {
            qCWarning(lcJournal).noquote() << "removing the broken backup" << name;
            QFile::remove(dir.filePath(name));
            copies.removeOne(name);
        }
    while (copies.size() > keep)
        QFile::remove(dir.filePath(copies.takeFirst()));
}

} // namespace

Status Journal::moveFile(const QString& from, const QString& to) {
    return guarded([&] {
        const QByteArray source = QFile::encodeName(from);
        struct stat st {};
        if (::lstat(source.constData(), &st) != 0) {
            if (errno == ENOENT)
                return;
            raiseErrno(QStringLiteral("cannot look at"), from);
        }
        if (!S_ISREG(st.st_mode))
            raise(Failure::NotRegularFile, from + QStringLiteral(": ") + kindOf(st.st_mode));
        {
            // the file then stands alone; where another program still reads
            // the log, the log moves with it
            HeldFile held(from);
            Connection db(from);
            if (openDb(db.db())) {
                held.noteOpened();
                QSqlQuery q(db.db());
                guarded([&] { waitOnBusy(db.db(), kShortWaitMs, from); });
                if (!q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")))
                    qCInfo(lcJournal).noquote()
                        << "moving" << from << "unchecked:" << q.lastError().text();
            }
        }
        // a log left beside `to` must never be read into the file that comes
        for (const char* suffix : {"-wal", "-shm"})
            if (!QFile::exists(from + QLatin1String(suffix)))
                QFile::remove(to + QLatin1String(suffix));
        for (const char* suffix : {"", "-wal", "-shm"}) {
            const QString name = from + QLatin1String(suffix);
            if ((*suffix == 0 || QFile::exists(name)) &&
                ::rename(QFile::encodeName(name).constData(),
                         QFile::encodeName(to + QLatin1String(suffix)).constData()) != 0)
                raiseErrno(QStringLiteral("cannot move"), name);
        }
    });
}

Outcome<QString> Journal::backUp(const QString& journalPath, const QDate& today, int keep) {
    const QDir dir(QFileInfo(journalPath).absolutePath() + QStringLiteral("/backups"));
    if (Status s = makePrivateFolder(dir.path()); !s)
        return {s};
    const FolderLock lock(dir.filePath(QStringLiteral(".lock")));
    if (!lock.held())
        return {}; // another program is making it now
    removeLeftovers(dir);
    const QString copy =
        dir.filePath(QStringLiteral("journal-%1.sqlite").arg(today.toString(Qt::ISODate)));
    if (!wholeCopy(copy)) {
        const QString temporary = copy + QStringLiteral(".tmp");
        const Status s = guarded([&] {
            if (!lookAt(journalPath))
                raise(Failure::Other, journalPath + QStringLiteral(": no journal to copy"));
            if (!createFile(temporary))
                raise(Failure::Other, temporary + QStringLiteral(": in the way"));
            {
                // read through SQLite only: the window may be writing it
                HeldFile held(journalPath);
                Connection source(journalPath);
                if (!openDb(source.db()))
                    raise(source.db().lastError(), QStringLiteral("cannot open"), journalPath);
                held.noteOpened();
                waitOnBusy(source.db(), kBusyTimeoutMs, journalPath);
                // the journal's own check, here rather than at every start
                if (const QString found =
                        pragma(source.db(), QStringLiteral("quick_check"), journalPath).toString();
                    found != QLatin1String("ok"))
                    raise(Failure::Damaged,
                          journalPath + QStringLiteral(" does not check: ") + found.left(200));
                QSqlQuery q(source.db());
                q.prepare(QStringLiteral("VACUUM INTO :path"));
                q.bindValue(QStringLiteral(":path"), temporary);
                execPrepared(q, temporary);
            }
            {
                // nobody else writes the copy: read as it is, no files beside it
                QUrl url = QUrl::fromLocalFile(temporary);
                url.setQuery(QStringLiteral("immutable=1"));
                Connection check(url.toString(QUrl::FullyEncoded),
                                 QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
                if (!openDb(check.db()))
                    raise(check.db().lastError(), QStringLiteral("cannot check"), temporary);
                if (pragma(check.db(), QStringLiteral("quick_check"), temporary).toString() !=
                        QLatin1String("ok") ||
                    pragma(check.db(), QStringLiteral("application_id"), temporary).toInt() !=
                        kApplicationId)
                    raise(Failure::Damaged,
                          temporary + QStringLiteral(": the copy does not check"));
            }
            syncPath(temporary, O_RDONLY);
            if (::rename(QFile::encodeName(temporary).constData(),
                         QFile::encodeName(copy).constData()) != 0)
                raiseErrno(QStringLiteral("cannot rename"), temporary);
            syncPath(dir.path(), O_RDONLY | O_DIRECTORY);
        });
        if (!s) {
            removeLeftovers(dir);
            return {s};
        }
    }
    prune(dir, keep);
    return {{}, copy};
}

} // namespace journal

namespace journal {

int Journal::dayOf(qint64 timeMs) {
    return detail::dayOf(timeMs);
}

memory::Learner Journal::memory() const {
    return detail::readMemory(db(), path_);
}

std::map<int, double> Journal::medianSeconds() const {
    return detail::readMedianSeconds(db(), path_);
}

std::vector<bool> Journal::drawnVerdicts() const {
    return detail::readDrawnVerdicts(db(), path_);
}

memory::Learner Journal::replayMemory(const std::vector<Answer>& answers) {
    memory::Learner learner(detail::memoryFindings());
    for (const Answer& a : answers)
        if (const auto review = detail::reviewOf(a))
            learner.add(a.finding, *review);
    return learner;
}

} // namespace journal
