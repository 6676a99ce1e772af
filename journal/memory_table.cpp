/*
 * Keeps two tables derived from the answers, one with a memory card per finding and one with a
 * histogram of answer times, so that a start need not replay a long journal. An answer becomes a
 * memory::Review in reviewOf(), and the same conversion serves both paths: MemoryUpdate, which
 * adds new answers to the stored cards, and replay(), which rebuilds cards from the answers table.
 * The histogram is kept by an SQL trigger instead. prepareMemory() has to run on a database before
 * the other functions, as it makes the tables, the trigger and the index they name. Stored cards
 * pass through rowFrom(), which rejects values out of range.
 */
#include "journal/memory_table.h"

#include "journal/row_check.h"
#include "quiz/quiz.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>

namespace journal::detail {

// Being noreturn, it lets the helpers below go straight on after the failure branch: past that
// point the statement has succeeded.
[[noreturn]] void raiseSql(const QSqlError& e, const QString& what, const QString& path);

namespace {

// One row per finding reviewed: its card, and its last three reviews
// (latest first, r0 … r2) as mastery reads them.
const char* const kCreateMemory = R"(
CREATE TABLE IF NOT EXISTS memory (
  finding INTEGER PRIMARY KEY,
  reviews INTEGER NOT NULL,
  lapses INTEGER NOT NULL,
  stability REAL NOT NULL,
  difficulty REAL NOT NULL,
  last_day INTEGER NOT NULL,
  last_grade INTEGER NOT NULL,
  s_again REAL NOT NULL,
  s_hard REAL NOT NULL,
  s_good REAL NOT NULL,
  s_easy REAL NOT NULL,
  last_ms INTEGER NOT NULL,
  recent INTEGER NOT NULL,
  r0_ms INTEGER, r0_day INTEGER, r0_grade INTEGER, r0_seconds REAL, r0_full INTEGER,
  r1_ms INTEGER, r1_day INTEGER, r1_grade INTEGER, r1_seconds REAL, r1_full INTEGER,
  r2_ms INTEGER, r2_day INTEGER, r2_grade INTEGER, r2_seconds REAL, r2_full INTEGER))";
// A histogram per finding, with times in tenths of a second. The key on both columns is what the
// trigger's ON CONFLICT clause matches, so a second answer with the same time raises count and
// adds no row.
const char* const kCreateSeconds = R"(
CREATE TABLE IF NOT EXISTS memory_seconds (
  finding INTEGER NOT NULL,
  tenths INTEGER NOT NULL,
  count INTEGER NOT NULL,
  PRIMARY KEY (finding, tenths)))";
// The trigger as schema 5 first made it, counting every row inserted; a
// file that has it gets secondsTrigger(), its seconds counted again.
const char* const kOldSecondsTrigger = R"(
CREATE TRIGGER IF NOT EXISTS answers_memory_seconds AFTER INSERT ON answers
WHEN NEW.first = 1 AND NEW.verdict = 1 AND NEW.chosen IS NOT NULL
BEGIN
  INSERT INTO memory_seconds (finding, tenths, count)
    VALUES (NEW.finding, CAST(ROUND(NEW.seconds * 10) AS INTEGER), 1)
    ON CONFLICT (finding, tenths) DO UPDATE SET count = count + 1;
END)";
// Counts existing answers in bulk with the trigger's conditions and rounding: 12.34 s falls into
// bin 123. The row check replaces %1. There is no ON CONFLICT here, so the table must be emptied
// first or an existing bin breaks the primary key.
const char* const kFillSeconds =
    "INSERT INTO memory_seconds (finding, tenths, count) "
    "SELECT finding, CAST(ROUND(seconds * 10) AS INTEGER), COUNT(*) FROM answers "
    "WHERE first = 1 AND verdict = 1 AND chosen IS NOT NULL AND %1 "
    "GROUP BY finding, CAST(ROUND(seconds * 10) AS INTEGER)";
// The order is a contract: rowFrom() reads these by position and bindRow() binds them in the same
// sequence. A column added or moved here must change in both, and in the table.
const char* const kColumns =
    "finding, reviews, lapses, stability, difficulty, last_day, last_grade, s_again, s_hard, "
    "s_good, s_easy, last_ms, recent, r0_ms, r0_day, r0_grade, r0_seconds, r0_full, r1_ms, "
    "r1_day, r1_grade, r1_seconds, r1_full, r2_ms, r2_day, r2_grade, r2_seconds, r2_full";
// 13 columns for the card and its counters plus 3 reviews of 5 columns each: 13 + 15 = 28.
constexpr int kColumnCount = 28;
// Read by position in reviewFrom(), so the order matters here too.
const char* const kReviewColumns =
    "finding, time_ms, chosen, verdict, seconds, after_explanation, hints, level, first";
// The order by tenths within a finding is needed by the median, which walks the bins from the
// fastest up.
const char* const kSeconds =
    "SELECT finding, tenths, count FROM memory_seconds ORDER BY finding, tenths";
// The reviews on drawn charts, a small part of a long journal, read in time
// order from an index of their own rather than by looking at every answer.
const char* const kCreateDrawnIndex =
    "CREATE INDEX IF NOT EXISTS answers_drawn ON answers(time_ms, id, verdict) "
    "WHERE first = 1 AND level IS NOT NULL AND chosen IS NOT NULL";
// INDEXED BY makes SQLite fail the statement when the index is absent, where it would otherwise
// scan the table. The WHERE terms repeat those of the partial index, since SQLite uses such an
// index only when the query implies its condition.
const char* const kDrawnVerdicts =
    "SELECT verdict FROM answers INDEXED BY answers_drawn WHERE first = 1 AND "
    "level IS NOT NULL AND chosen IS NOT NULL ORDER BY time_ms, id";

QSqlQuery run(const QSqlDatabase& db, const QString& sql, const QString& path) {
    QSqlQuery q(db);
    // Must be set before the statement runs. Rows are then not cached for going back, which keeps
    // memory low when a long journal is replayed.
    q.setForwardOnly(true);
    if (!q.exec(sql))
        raiseSql(q.lastError(), sql.simplified(), path);
    return q;
}

QSqlQuery prepared(const QSqlDatabase& db, const QString& sql, const QString& path) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        raiseSql(q.lastError(), sql.simplified(), path);
    return q;
}

// Runs a prepared statement with the values bound so far. The next addBindValue() starts again at
// the first placeholder, which lets the loops below reuse one statement.
void execute(QSqlQuery& q, const QString& path) {
    if (!q.exec())
        raiseSql(q.lastError(), q.lastQuery().simplified(), path);
}

QString selectRows(const char* where) {
    return QStringLiteral("SELECT %1 FROM memory %2")
        .arg(QLatin1String(kColumns), QLatin1String(where));
}

// REPLACE works on the primary key, finding, so writing a card again overwrites its whole row, the
// three recent reviews included.
QString insertRow() {
    QStringList marks;
    for (int i = 0; i < kColumnCount; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT OR REPLACE INTO memory (%1) VALUES (%2)")
        .arg(QLatin1String(kColumns), marks.join(QLatin1Char(',')));
}

bool validGrade(int g) {
    return g >= 1 && g <= 4;
}

bool finite(double v, double low, double high) {
    return std::isfinite(v) && v >= low && v <= high;
}

// A row as the memory of its finding; none when another program wrote
// something out of range into it.
std::optional<std::pair<int, memory::FindingMemory>> rowFrom(const QSqlQuery& q) {
    memory::FindingMemory m;
    const int finding = q.value(0).toInt();
    memory::Card& c = m.card;
    c.reviews = q.value(1).toInt();
    c.lapses = q.value(2).toInt();
    c.stability = q.value(3).toDouble();
    c.difficulty = q.value(4).toDouble();
    c.lastDay = q.value(5).toInt();
    // Kept as a plain number until it has been checked, so that no value outside 1 to 4 becomes a
    // Grade.
    const int lastGrade = q.value(6).toInt();
    for (int i = 0; i < 4; ++i)
        c.stabilities[static_cast<std::size_t>(i)] = q.value(7 + i).toDouble();
    m.lastMs = q.value(11).toLongLong();
    m.recentCount = q.value(12).toInt();
    // Lapses must stay below reviews: 3 reviews with 3 lapses are rejected. The recent count is
    // bounded by 3, the slots a row has, and by the number of reviews.
    bool ok = finding >= 0 && finding < memoryFindings() && c.reviews >= 1 && c.lapses >= 0 &&
              c.lapses < c.reviews && finite(c.difficulty, 1, 10) && validGrade(lastGrade) &&
              m.recentCount >= 1 && m.recentCount <= 3 && m.recentCount <= c.reviews;
    for (double s : c.stabilities)
        ok = ok && finite(s, memory::kMinStability, memory::kMaxInterval);
    if (!ok)
        return std::nullopt;
    c.lastGrade = static_cast<memory::Grade>(lastGrade);
    // Replaces the value read from the stability column with the one kept for the last grade, so
    // the two cannot disagree in memory. A last grade of 3 picks index 2, the s_good column.
    c.stability = c.stabilities[static_cast<std::size_t>(lastGrade - 1)];
    for (int i = 0; i < m.recentCount; ++i) {
        memory::Review& r = m.recent[static_cast<std::size_t>(i)];
        // The first review starts at column 13 and each takes five: for i = 1 the base is 18,
        // r1_ms, and its last column is 22, r1_full.
        const int base = 13 + 5 * i;
        r.timeMs = q.value(base).toLongLong();
        r.day = q.value(base + 1).toInt();
        const int g = q.value(base + 2).toInt();
        r.seconds = q.value(base + 3).toDouble();
        r.drawnFull = q.value(base + 4).toInt() != 0;
        if (!validGrade(g) || !finite(r.seconds, 0, kMaxSeconds))
            return std::nullopt;
        r.grade = static_cast<memory::Grade>(g);
    }
    return std::make_pair(finding, m);
}

// Binds in the order of kColumns; one value too few or too many would shift or fail the insert.
void bindRow(QSqlQuery& q, int finding, const memory::FindingMemory& m) {
    const memory::Card& c = m.card;
    q.addBindValue(finding);
    q.addBindValue(c.reviews);
    q.addBindValue(c.lapses);
    q.addBindValue(c.stability);
    q.addBindValue(c.difficulty);
    q.addBindValue(c.lastDay);
    q.addBindValue(static_cast<int>(c.lastGrade));
    for (double s : c.stabilities)
        q.addBindValue(s);
    q.addBindValue(static_cast<qint64>(m.lastMs));
    q.addBindValue(m.recentCount);
    for (std::size_t i = 0; i < m.recent.size(); ++i) {
        // Slots past recentCount are bound as typed nulls rather than skipped, so the number of
        // values stays the same. With one recent review the r1 and r2 columns become null.
        const bool set = static_cast<int>(i) < m.recentCount;
        const memory::Review& r = m.recent[i];
        q.addBindValue(set ? QVariant(qint64(r.timeMs)) : QVariant(QMetaType(QMetaType::LongLong)));
        q.addBindValue(set ? QVariant(r.day) : QVariant(QMetaType(QMetaType::Int)));
        q.addBindValue(set ? QVariant(static_cast<int>(r.grade))
                           : QVariant(QMetaType(QMetaType::Int)));
        q.addBindValue(set ? QVariant(r.seconds) : QVariant(QMetaType(QMetaType::Double)));
        q.addBindValue(set ? QVariant(r.drawnFull ? 1 : 0) : QVariant(QMetaType(QMetaType::Int)));
    }
}

// Each finding in `which` must have an entry in `rows`, as at() throws otherwise. One prepared
// statement serves them all.
void writeRows(const QSqlDatabase& db, const std::map<int, memory::FindingMemory>& rows,
               const std::set<int>& which, const QString& path) {
    if (which.empty())
        return;
    QSqlQuery q = prepared(db, insertRow(), path);
    for (int f : which) {
        bindRow(q, f, rows.at(f));
        execute(q, path);
    }
}

// A review as the answers table holds it (kReviewColumns).
std::optional<std::pair<int, memory::Review>> reviewFrom(const QSqlQuery& q) {
    // Fills in an Answer so that reviewOf() judges a stored row by the same rules as a fresh one.
    Answer a;
    a.finding = q.value(0).toInt();
    a.timeMs = q.value(1).toLongLong();
    // A null choice becomes -1, which reviewOf() passes on as nothing chosen.
    a.chosen = q.value(2).isNull() ? -1 : q.value(2).toInt();
    a.checkedSlot = a.chosen >= 0 ? 1 : 0;
    a.right = q.value(3).toInt() != 0;
    a.seconds = q.value(4).toDouble();
    a.afterExplanation = q.value(5).toInt() != 0;
    a.hints = q.value(6).toInt();
    a.level = q.value(7).toString();
    a.first = q.value(8).toInt() != 0;
    // A finding outside the range is dropped here, as the memory has no place for it.
    if (const auto r = reviewOf(a); r && a.finding >= 0 && a.finding < memoryFindings())
        return std::make_pair(a.finding, *r);
    return std::nullopt;
}

// The memory of the findings in `only` (every one when empty) replayed from the answers.
std::map<int, memory::FindingMemory> replay(const QSqlDatabase& db, const std::set<int>& only,
                                            const QString& path) {
    std::map<int, memory::FindingMemory> out;
    auto readAll = [&](QSqlQuery& q) {
        while (q.next())
            if (const auto r = reviewFrom(q))
                out[r->first].add(r->second);
        // next() returns false at the end and on failure alike. Without this check a reading
        // broken off halfway would be stored as the finding's full memory.
        if (q.lastError().isValid())
            raiseSql(q.lastError(), QStringLiteral("replaying the answers"), path);
    };
    // Ends in a space, since both uses below append to it. Ordering by id after time settles
    // answers with equal times, so a replay gives the same result each time.
    const QString select = QStringLiteral("SELECT %1 FROM answers WHERE first = 1 AND %2 ")
                               .arg(QLatin1String(kReviewColumns), answerCheckSql());
    if (only.empty()) {
        QSqlQuery q = run(db, select + QStringLiteral("ORDER BY time_ms, id"), path);
        readAll(q);
        return out;
    }
    QSqlQuery q =
        prepared(db, select + QStringLiteral("AND finding = ? ORDER BY time_ms, id"), path);
    for (int f : only) {
        q.addBindValue(f);
        execute(q, path);
        readAll(q);
    }
    // Findings without a usable review have no entry; callers must not expect one for each finding
    // asked for.
    return out;
}

} // namespace

// One more than the question count, so that a finding number equal to kQuestionCount is still a
// valid index.
int memoryFindings() {
    return quiz::kQuestionCount + 1;
}

int dayOf(qint64 timeMs) {
    // Answers come in time order, many to a day: the last day's bounds answer
    // most of them without asking the time zone again. Only a day whose UTC
    // offset is the same at both ends is kept, so every time within it falls
    // on it; a day with a change of clocks is worked out time by time.
    struct Bounds {
        // An empty interval at first, so the first call in a thread misses and works out its day.
        qint64 from = 1, to = 0; // [from, to)
        int day = 0;
    };
    // One per thread, so exports or preparation off the main thread need no lock for it.
    thread_local Bounds last;
    if (timeMs >= last.from && timeMs < last.to)
        return last.day;
    const QDate date = QDateTime::fromMSecsSinceEpoch(timeMs).date();
    // Julian days are consecutive integers, so subtracting two gives the calendar days between
    // them, across months and years too.
    const int day = static_cast<int>(date.toJulianDay());
    const QDateTime from = date.startOfDay(), to = date.addDays(1).startOfDay();
    // The end belongs to the next day, so the offset is compared one millisecond earlier. A change
    // of clocks exactly at the next midnight thus does not keep this day from being cached.
    if (from.isValid() && to.isValid() && from.offsetFromUtc() == to.addMSecs(-1).offsetFromUtc())
        last = {from.toMSecsSinceEpoch(), to.toMSecsSinceEpoch(), day};
    return day;
}

std::optional<memory::Review> reviewOf(const Answer& a) {
    // Hints count the same as having seen the explanation: either one sets the last flag. An
    // answer that gets no grade is no review and leaves the memory untouched.
    const std::optional<memory::Grade> grade =
        memory::gradeOf({a.first, a.chosen >= 0, a.right, a.afterExplanation || a.hints > 0});
    if (!grade)
        return std::nullopt;
    memory::Review r;
    r.timeMs = a.timeMs;
    r.day = dayOf(a.timeMs);
    r.grade = *grade;
    // a time out of range (another program's row) counts as the slowest
    r.seconds =
        std::isfinite(a.seconds) && a.seconds >= 0 ? std::min(a.seconds, kMaxSeconds) : kMaxSeconds;
    // Any other level, an empty one included, is not counted as a full drawn chart.
    r.drawnFull = a.level == QLatin1String("normal") || a.level == QLatin1String("hard");
    return r;
}

const char* oldSecondsTrigger() {
    return kOldSecondsTrigger;
}

// Counts the seconds of the rows that check (row_check), whoever inserts them.
QString secondsTrigger() {
    // The text replaced must match the old trigger exactly, line end included; if that line is
    // edited, the replacement silently does nothing and the check is lost. The trigger's name
    // stays the same, so an old one has to be dropped before this can be created.
    return QString::fromLatin1(kOldSecondsTrigger)
        .replace(QStringLiteral("AND NEW.chosen IS NOT NULL\n"),
                 QStringLiteral("AND NEW.chosen IS NOT NULL AND %1\n")
                     .arg(answerCheckSql(QStringLiteral("NEW."))));
}

// With `fill`, both tables are rebuilt from the answers. Without it, the cards are left alone, and
// the seconds are counted again only when `secondsChecked` is false. No transaction is opened
// here, so a caller who needs all or nothing must hold one.
void prepareMemory(const QSqlDatabase& db, bool fill, const QString& path, bool secondsChecked) {
    run(db, QString::fromLatin1(kCreateMemory), path);
    run(db, QString::fromLatin1(kCreateSeconds), path);
    if (!secondsChecked)
        run(db, QStringLiteral("DROP TRIGGER IF EXISTS answers_memory_seconds"), path);
    run(db, secondsTrigger(), path);
    // With `fill` the recount happens further down, so it is skipped here rather than done twice.
    if (!secondsChecked && !fill) {
        run(db, QStringLiteral("DELETE FROM memory_seconds"), path);
        run(db, QString::fromLatin1(kFillSeconds).arg(answerCheckSql()), path);
    }
    // Made before the early return, since readDrawnVerdicts() needs the index whether or not the
    // tables are filled.
    run(db, QString::fromLatin1(kCreateDrawnIndex), path);
    if (!fill)
        return;
    // Both fills below assume empty tables: the seconds would collide with existing bins, and
    // cards of findings no longer in the answers would linger.
    clearMemory(db, path);
    run(db, QString::fromLatin1(kFillSeconds).arg(answerCheckSql()), path);
    // The empty set asks replay() for all findings in one pass over the answers.
    const std::map<int, memory::FindingMemory> rows = replay(db, {}, path);
    std::set<int> all;
    for (const auto& [f, m] : rows)
        all.insert(f);
    writeRows(db, rows, all, path);
}

void clearMemory(const QSqlDatabase& db, const QString& path) {
    run(db, QStringLiteral("DELETE FROM memory"), path);
    run(db, QStringLiteral("DELETE FROM memory_seconds"), path);
}

// Rows that rowFrom() rejects are left out, and a card already in the target for the same finding
// is replaced. memory_seconds is not copied, being counted by the trigger as answers are inserted.
void copyMemory(const QSqlDatabase& from, const QSqlDatabase& to, const QString& path) {
    QSqlQuery read = run(from, selectRows(""), path);
    QSqlQuery write = prepared(to, insertRow(), path);
    while (read.next()) {
        if (const auto row = rowFrom(read)) {
            bindRow(write, row->first, row->second);
            execute(write, path);
        }
    }
}

// Call add() for each answer, then finish(). The answers must be in the table before finish(),
// because a replay reads them from there; add() itself writes nothing.
MemoryUpdate::MemoryUpdate(const QSqlDatabase& db, const QString& path) : db_(db), path_(path) {}

// Reads a finding's card once and then serves it from rows_, so several answers to one finding
// build on each other before anything is written.
memory::FindingMemory& MemoryUpdate::row(int finding) {
    const auto found = rows_.find(finding);
    if (found != rows_.end())
        return found->second;
    // The entry is made before the query: with no stored row it stays an empty memory, ready for a
    // first review.
    memory::FindingMemory& m = rows_[finding];
    QSqlQuery q = prepared(db_, selectRows("WHERE finding = ?"), path_);
    q.addBindValue(finding);
    execute(q, path_);
    if (q.next()) {
        if (const auto kept = rowFrom(q))
            m = kept->second;
        else // not what this program writes: made again from the answers
            replay_.insert(finding);
    }
    return m;
}

void MemoryUpdate::add(const Answer& answer) {
    const std::optional<memory::Review> review = reviewOf(answer);
    if (!review || answer.finding < 0 || answer.finding >= memoryFindings())
        return;
    // Loaded before the replay check, because loading may itself mark the finding for replay.
    memory::FindingMemory& m = row(answer.finding);
    if (replay_.count(answer.finding))
        return;
    // An empty card has no last time to compare with, hence the test on reviews. Equal times are
    // accepted: with lastMs at 1000, an answer at 1000 is added, while one at 999 forces a replay.
    if (m.card.reviews > 0 && review->timeMs < m.lastMs) {
        replay_.insert(answer.finding); // out of time order: replayed whole below
        return;
    }
    m.add(*review);
    changed_.insert(answer.finding);
}

void MemoryUpdate::finish() {
    // This test is essential: replay() takes an empty set to mean all findings, so without it each
    // ordinary write would read the whole journal.
    if (!replay_.empty()) {
        // Replaces whatever add() had built up for these findings, as the replay already includes
        // the new answers.
        for (auto& [f, m] : replay(db_, replay_, path_))
            rows_[f] = m;
        for (int f : replay_) {
            // A finding left with no reviews is not written; rowFrom() would reject such a row
            // anyway.
            if (rows_.count(f) && rows_[f].card.reviews > 0)
                changed_.insert(f);
        }
    }
    writeRows(db_, rows_, changed_, path_);
    // Emptied so that a later add() reads the stored cards afresh.
    rows_.clear();
    changed_.clear();
    replay_.clear();
}

memory::Learner readMemory(const QSqlDatabase& db, const QString& path) {
    memory::Learner learner(memoryFindings());
    QSqlQuery q = run(db, selectRows(""), path);
    // A finding with no row, or a rejected one, stays as the new Learner has it.
    while (q.next())
        if (const auto row = rowFrom(q))
            learner.set(row->first, row->second);
    return learner;
}

std::map<int, double> readMedianSeconds(const QSqlDatabase& db, const QString& path) {
    std::map<int, std::vector<std::pair<int, qint64>>> histograms;
    QSqlQuery q = run(db, QString::fromLatin1(kSeconds), path);
    while (q.next()) {
        const int f = q.value(0).toInt();
        const int tenths = q.value(1).toInt();
        const qint64 count = q.value(2).toLongLong();
        // Bins out of range are skipped, so a row changed by another program cannot distort the
        // median or make the total zero.
        if (f >= 0 && f < memoryFindings() && tenths >= 0 && tenths <= kMaxSeconds * 10 &&
            count > 0)
            histograms[f].push_back({tenths, count});
    }
    std::map<int, double> out;
    for (const auto& [f, bins] : histograms) {
        qint64 total = 0;
        for (const auto& b : bins)
            total += b.second;
        // the middle value, or the mean of the two middle ones
        auto at = [&](qint64 k) {
            // Finds the k-th value, counted from 0, by subtracting the counts of the bins passed.
            for (const auto& [tenths, count] : bins) {
                if (k < count)
                    return tenths;
                k -= count;
            }
            return bins.back().first;
        };
        // Dividing by 20 takes the mean of two values and turns tenths into seconds. Bins 12 and
        // 20 with two answers each give a total of 4: at(1) is 12, at(2) is 20, and 32 / 20.0 is
        // 1.6 s. With an odd total both calls return the same middle value.
        out[f] = (at((total - 1) / 2) + at(total / 2)) / 20.0;
    }
    return out;
}

std::vector<bool> readDrawnVerdicts(const QSqlDatabase& db, const QString& path) {
    std::vector<bool> out;
    // from the index alone, its rows judged by no more than it holds: a whole
    // row's check would look up every drawn answer
    QSqlQuery q = run(db, QString::fromLatin1(kDrawnVerdicts), path);
    while (q.next())
        out.push_back(q.value(0).toInt() != 0);
    return out;
}

} // namespace journal::detail
