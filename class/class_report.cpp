/*
 * Reads a class's PostgreSQL database and turns its totals, tests and answers into figures for a
 * teacher: a class summary, one learner's statistics and mastery, and the answers of one test.
 * connect() opens a connection under a name of its own and hands back a ClassReport only after
 * check() has accepted the role and the class version. Each later report runs check() again first,
 * since the version it stores decides which columns and tables may be asked for. summary() and
 * learnerStatistics() then hold a Snapshot so their queries see one state of the data. Rows are
 * range-checked after they arrive, and a failure travels back as a ReportStatus beside the value.
 */
#include "class/class_report.h"

#include "chart/layout.h"
#include "class/c_messages.h"
#include "class/conninfo.h"
#include "class/error_kind.h"
#include "class/test_name.h"
#include "content/chart_sources.h"
#include "content/facts.h"
#include "content/topics.h"
#include "journal/row_check.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <map>
#include <utility>

namespace classroom {

namespace {

// Whether the role may read the reports; NULL where no class's groups exist.
const char* const kRole =
    "SELECT CAST(current_user AS text), CASE WHEN EXISTS (SELECT 1 FROM pg_roles WHERE rolname = "
    "'kvorinta_teacher') THEN pg_has_role('kvorinta_teacher', 'MEMBER') END";
// check() reads this right after the role, so a database without the class tables is recognised
// here, through the undefined-table error in failedStatement().
const char* const kVersion = "SELECT version FROM class_meta";
// One snapshot for every figure of a report, so they add up with each other.
const char* const kSnapshot = "SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY";

// Everyone with answers or tests; the week from the start of its first day.
// The weakest findings: the lowest share right first, then the most misses,
// ranked for all learners in one pass.
const char* const kLearners =
    "WITH names AS (SELECT learner FROM learner_totals UNION SELECT learner FROM tests), "
    "week AS (SELECT learner, CAST(sum(answers) AS bigint) AS answers, "
    "CAST(sum(asked) AS bigint) AS asked, CAST(sum(correct) AS bigint) AS correct "
    "FROM quarter_totals WHERE quarter >= :week GROUP BY learner), "
    "weak AS (SELECT learner, string_agg(CAST(finding AS text), ',' ORDER BY n) AS findings "
    "FROM (SELECT learner, finding, row_number() OVER (PARTITION BY learner ORDER BY "
    "CAST(correct AS float8) / asked, asked - correct DESC, finding) AS n "
    "FROM finding_totals WHERE correct < asked) AS ranked WHERE n <= 3 GROUP BY learner) "
    "SELECT n.learner, coalesce(t.answers, 0), coalesce(t.asked, 0), coalesce(t.correct, 0), "
    "coalesce(w.answers, 0), coalesce(w.asked, 0), coalesce(w.correct, 0), "
    "coalesce(t.last_ms, 0), k.findings "
    "FROM names n LEFT JOIN learner_totals t USING (learner) LEFT JOIN week w USING (learner) "
    "LEFT JOIN weak k USING (learner) ORDER BY n.learner";
// The last column counts the totals rows that hold at least one miss, not the misses themselves.
const char* const kFindings =
    "SELECT finding, CAST(sum(asked) AS bigint), CAST(sum(correct) AS bigint), "
    "count(*) FILTER (WHERE correct < asked) FROM finding_totals GROUP BY finding ORDER BY finding";
// A class makes thousands of pairs; the teacher reads the most frequent.
const char* const kConfusions =
    "SELECT finding, chosen, CAST(sum(count) AS bigint) AS n FROM confusion_totals "
    "WHERE chosen <> finding GROUP BY finding, chosen ORDER BY n DESC, finding, chosen LIMIT "
    ":limit";
// The findings' key rows come with the question: they are the content's, not the class's.
const char* const kChartRows =
    "SELECT r.chart_row, CAST(coalesce(sum(f.asked - f.correct), 0) AS bigint) "
    "FROM generate_series(0, CAST(:rows AS integer) - 1) AS r(chart_row) "
    "LEFT JOIN unnest(CAST(:findings AS integer[]), CAST(:keyRows AS integer[])) "
    "AS k(finding, chart_row) ON k.chart_row = r.chart_row "
    "LEFT JOIN finding_totals f ON f.finding = k.finding GROUP BY r.chart_row ORDER BY r.chart_row";
// The latest tests only, one more than shown to tell that there were more;
// a row whose counts no test has (from before the checks) is none of them.
const char* const kTests =
    "SELECT learner, started_ms, ended_ms, name, questions, minutes, right_answers, "
    "wrong_answers, interrupted, coalesce(run, ''), coalesce(seq, 0) FROM (SELECT * FROM tests "
    "WHERE questions BETWEEN 1 AND :questions AND minutes >= 0 AND right_answers >= 0 AND "
    "wrong_answers >= 0 AND CAST(right_answers AS bigint) + wrong_answers <= questions AND "
    "ended_ms >= started_ms ORDER BY started_ms DESC, learner DESC, id DESC LIMIT :limit) AS "
    "latest "
    "ORDER BY started_ms, learner, id";
// First answers by local day: whole quarters grouped between the days' bounds.
const char* const kDays =
    "WITH per AS (SELECT width_bucket(quarter, CAST(:bounds AS bigint[])) AS n, "
    "CAST(sum(asked) AS bigint) AS asked, CAST(sum(correct) AS bigint) AS correct "
    "FROM quarter_totals WHERE quarter >= :from AND quarter < :to %1 GROUP BY 1) "
    "SELECT d.n, coalesce(per.asked, 0), coalesce(per.correct, 0) "
    "FROM generate_series(1, CAST(:days AS integer)) AS d(n) LEFT JOIN per USING (n) ORDER BY d.n";
// Fills the %1 of kDays and of kReviews; whoever puts it in must also bind :learner, and whoever
// leaves it out must not.
const char* const kOfLearner = "AND learner = :learner";
// The reviews the memory replays: first answers, each learner's in time order.
// A class of version 4 keeps the hint steps (NULL for an older program's
// answer: none known); before it, none are.
const char* const kReviews =
    "SELECT learner, time_ms, finding, chosen, verdict, seconds, after_explanation, level, %2 "
    "FROM answers WHERE first AND verdict = coalesce(chosen = finding, false) %1 "
    "ORDER BY learner, time_ms, id";
// Either this or kNoHints is spliced into the review queries by reviewHints(). An unknown number
// of hint steps (NULL) counts as none.
const char* const kHints = "coalesce(hints, 0)";
// A constant in place of the column, because a statement naming a column the table does not have
// fails as a whole.
const char* const kNoHints = "0";
// The same reviews for the whole class, one row per learner: the few numbers
// the memory reads, as text "time finding flags seconds" joined by ',' in the
// replay's order, so that a million answers cross as a hundred rows.
// flags: 1 right, 2 after the explanation, 4 a choice was made, 8 after a
// hint, 16 a drawn chart, 32 of level normal or hard.
const char* const kClassReviews =
    "SELECT learner, string_agg(concat_ws(' ', time_ms, finding, CAST(verdict AS integer) "
    "+ 2 * CAST(after_explanation AS integer) + 4 * CAST(coalesce(chosen >= 0, false) AS integer) "
    "+ 8 * CAST(%1 > 0 AS integer) + 16 * CAST(coalesce(level <> '', false) AS integer) "
    "+ 32 * CAST(coalesce(level IN ('normal', 'hard'), false) AS integer), seconds), ',' "
    "ORDER BY time_ms, id) FROM (SELECT * FROM answers WHERE first AND verdict = coalesce(chosen = "
    "finding, false) ORDER BY learner, time_ms, id) "
    "AS a GROUP BY learner";
// The learner's figures: each field's first check on a chart (version 4).
const char* const kLearnerFigures =
    "SELECT count(*), count(*) FILTER (WHERE verdict) FROM figures WHERE learner = :learner "
    "AND attempt = 1";
// The class version from which both the figures table and the hints column may be queried;
// learnerStatistics() and reviewHints() compare against it.
constexpr int kSinceFigures = 4;

// Gives no row for a learner without totals, unlike kLearnerSince, whose sums without GROUP BY
// give one row even when nothing matches.
const char* const kLearnerAll =
    "SELECT asked, correct, seconds FROM learner_totals WHERE learner = :learner";
// The sum over no rows is NULL, so coalesce makes a learner with no answers in the period read as
// 0.
const char* const kLearnerSince =
    "SELECT CAST(coalesce(sum(asked), 0) AS bigint), CAST(coalesce(sum(correct), 0) AS bigint), "
    "coalesce(sum(seconds), 0) FROM quarter_totals WHERE learner = :learner AND quarter >= :from";
// Ordered by finding, and the order is kept in Statistics::byFinding.
const char* const kLearnerFindings = "SELECT finding, asked, correct, last_ms FROM finding_totals "
                                     "WHERE learner = :learner ORDER BY finding";
// Most frequent first; finding and chosen break ties so that equal counts come in the same order
// on each reading.
const char* const kLearnerConfusions =
    "SELECT finding, chosen, count FROM confusion_totals "
    "WHERE learner = :learner AND chosen <> finding ORDER BY count DESC, finding, "
    "chosen";
// Slots count from 1, so the offered list is taken only from an array whose first index is 1.
// Another array gives NULL, which becomes an empty list and is then refused by answerInRange() for
// having fewer than two options. The %1 takes one of the two conditions below.
const char* const kTestAnswersColumns =
    "SELECT time_ms, run, seq, mode, question, CASE WHEN array_lower(offered, 1) = 1 THEN "
    "array_to_string(offered, ',') END, right_slot, "
    "checked_slot, finding, chosen, verdict, seconds, first, after_explanation, level, seed "
    "FROM answers WHERE learner = :learner AND %1 ORDER BY time_ms, seq LIMIT :limit";
// For a test that carries a run name: the run and the test's number in it identify its answers.
const char* const kOfTestByName = "run = :run AND test_seq = :seq";
// For a test without a run name, which leaves its start time as the link to its answers.
const char* const kOfTestByStart = "test_started_ms = :started";

// The width of one slot of quarter_totals. Present-day time zone offsets are multiples of 15
// minutes, so a local midnight falls on a slot's edge: UTC+5:45 is exactly 23 slots.
constexpr qint64 kQuarterMs = 15 * 60 * 1000;
// Days in the daily chart, today included. The indexes into dayQuarters() are counted from it, so
// today's start is at kDayCount - 1.
constexpr int kDayCount = 30;

// Numbers the connection names. Qt keeps names process-wide and replaces a connection whose name
// is added again, so no two may match; atomic because masteredOnCopy() may run beside other work.
std::atomic<int> connections{0};

// Narrows the error kinds shared with syncing to those a report tells apart. There is no default
// label, so a compiler that warns about unhandled enumerators points here when SyncError grows.
ReportError ofSyncError(SyncError e) {
    switch (e) {
    case SyncError::None:
        return ReportError::None;
    case SyncError::WrongPassword:
        return ReportError::WrongPassword;
    case SyncError::UnknownUser:
        return ReportError::UnknownUser;
    case SyncError::CertificateRefused:
        return ReportError::CertificateRefused;
    case SyncError::LoginRevoked:
        return ReportError::LoginRevoked;
    case SyncError::Unreachable:
        return ReportError::Unreachable;
    case SyncError::TooManyConnections:
        return ReportError::TooManyConnections;
    // A refused TLS handshake is shown as a refused certificate, a database that does not exist as
    // one that is not a class, and an unknown host as an unreachable one.
    case SyncError::TlsRefused:
        return ReportError::CertificateRefused;
    case SyncError::MissingDatabase:
        return ReportError::NotAClass;
    case SyncError::HostUnknown:
        return ReportError::Unreachable;
    // These have no reading of their own here and end as Other. The report's SchemaOlder does not
    // come from this mapping: check() sets it by comparing versions itself.
    case SyncError::DayLimit:
    case SyncError::Refused:
    case SyncError::SchemaOlder:
    case SyncError::SchemaNewer:
    case SyncError::NotALearner:
    case SyncError::Other:
        break;
    }
    return ReportError::Other;
}

// Looks at the SQLSTATE first, because two codes mean something particular to a report; the
// general classification gets the rest.
ReportStatus failedStatement(const QSqlError& error) {
    // insufficient_privilege: the server's own refusal of a role that is no teacher
    if (error.nativeErrorCode() == QLatin1String("42501"))
        return {ReportError::NotTeacher, error.databaseText().trimmed()};
    // undefined_table: the server answered, but this database has no class tables.
    if (error.nativeErrorCode() == QLatin1String("42P01"))
        return {ReportError::NotAClass, error.databaseText().trimmed()};
    // The server's text is empty when the fault arose in the driver, so Qt's full text stands in
    // and the detail still says something.
    const QString detail =
        error.databaseText().trimmed().isEmpty() ? error.text() : error.databaseText().trimmed();
    return {ofSyncError(statementErrorKind(error)), detail};
}

// Division rounding down rather than toward zero, for times before 1970: -1 / 900000 is 0 in C++,
// but the quarter holding -1 ms is -1. The comparison yields 1 just when there is a remainder and
// the signs differ.
qint64 floorDiv(qint64 a, qint64 b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Writes a PostgreSQL array literal, {3,7} for 3 and 7 and {} for none, so a whole list crosses as
// one bound value. The statements cast it to the array type they need.
QString intArray(const std::vector<qint64>& values) {
    QStringList parts;
    for (qint64 v : values)
        parts << QString::number(v);
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Runs the prepared `sql` with `values` bound by name; false with `status` set.
bool run(QSqlQuery& q, const QString& sql,
         std::initializer_list<std::pair<const char*, QVariant>> values, ReportStatus& status) {
    // Must be set before the statement runs. Rows are then read once from first to last with
    // next(), and Qt need not keep those already passed.
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        status = failedStatement(q.lastError());
        return false;
    }
    // The names include the colon, as in the SQL text. Values go as parameters, so a learner's
    // name with a quote in it cannot change the statement.
    for (const auto& [name, value] : values)
        q.bindValue(QString::fromLatin1(name), value);
    if (!q.exec()) {
        status = failedStatement(q.lastError());
        return false;
    }
    return true;
}

// For the constant statements; those with a %1 to fill go to the overload above as a finished
// QString.
bool run(QSqlQuery& q, const char* sql,
         std::initializer_list<std::pair<const char*, QVariant>> values, ReportStatus& status) {
    return run(q, QString::fromLatin1(sql), values, status);
}

// An answer's seconds as the server's totals add them (class_seconds): a
// value no answer can take, from a row older than the checks, counts as 0.
double countedSeconds(double s) {
    // NaN and infinity are turned to 0 as well as negative and overlong values, since one of them
    // in a sum would spoil the whole figure.
    return std::isfinite(s) && s >= 0 && s <= journal::kMaxSeconds ? s : 0;
}

// Counts the server summed, within what the program counts in.
int count(const QVariant& v) {
    // A negative sum becomes 0 and 3000000000 becomes 2147483647, where a plain cast to int would
    // give a meaningless number.
    return int(std::clamp<qint64>(v.toLongLong(), 0, INT_MAX));
}

// Whether a test's counts are those of a test: the same rule as kTests.
bool testInRange(int questions, int minutes, qint64 right, qint64 wrong, qint64 started,
                 qint64 ended) {
    // right and wrong are 64-bit so that their sum cannot overflow before it is compared. The sum
    // may stay below questions: 7 right and 2 wrong of 10 is a valid test with one question
    // unanswered.
    return questions >= 1 && questions <= content::facts::kQuestionCount && minutes >= 0 &&
           right >= 0 && wrong >= 0 && right + wrong <= questions && ended >= started;
}

// A first answer as the memory reads it (kReviews, from its second column).
journal::Answer reviewRow(const QSqlQuery& q) {
    // Column 0 is skipped; it is the learner, already fixed by the query's condition.
    journal::Answer a;
    a.timeMs = q.value(1).toLongLong();
    a.finding = q.value(2).toInt();
    // NULL needs its own case: toInt() would make it 0, which is a finding's number, and "no
    // choice" would turn into a choice.
    a.chosen = q.value(3).isNull() ? -1 : q.value(3).toInt();
    // The query does not fetch the slot, so 1 merely marks that something was checked, in step
    // with chosen.
    a.checkedSlot = a.chosen >= 0 ? 1 : 0;
    a.right = q.value(4).toBool();
    a.seconds = countedSeconds(q.value(5).toDouble());
    a.first = true;
    a.afterExplanation = q.value(6).toBool();
    a.level = q.value(7).toString();
    a.hints = std::clamp(q.value(8).toInt(), 0, 2); // a hand-written row's, within the steps
    return a; // the memory leaves out a finding it does not know, and caps the seconds
}

// A NULL column arrives as an empty string and gives an empty vector, because empty parts are
// skipped.
std::vector<int> numbers(const QString& list) {
    std::vector<int> out;
    for (const QString& s : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out.push_back(s.toInt());
    return out;
}

// Takes 64 bits so that a database value is tested before it is narrowed to int; a huge number
// could otherwise wrap round into the valid range.
bool isFinding(qint64 line) {
    return line >= 0 && line < content::facts::kFindingCount;
}

// The findings of a list that are findings: a row written by anyone but this program may not be.
std::vector<int> findingsOf(const QString& list) {
    // Keeps the order of the rest, which for the weakest findings is weakest first.
    std::vector<int> out = numbers(list);
    std::erase_if(out, [](int f) { return !isFinding(f); });
    return out;
}

// A read-only snapshot for one report; rolled back (nothing to keep) when it ends.
class Snapshot {
  public:
    // The isolation level has to be set before the transaction's first query, so the constructor
    // does both at once. Keeps a reference: the QSqlDatabase must outlive this object.
    explicit Snapshot(QSqlDatabase& db) : db_(db) {
        open_ = db_.transaction();
        if (open_) {
            QSqlQuery q(db_);
            q.exec(QString::fromLatin1(kSnapshot));
        }
    }
    // Runs on each way out of a report, early error returns included, so the connection is not
    // left inside a transaction.
    ~Snapshot() {
        if (open_ && db_.isOpen())
            db_.rollback();
    }
    // Not copyable, or two objects would each roll back the same transaction.
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

  private:
    QSqlDatabase& db_;
    // True once a transaction has begun; without one the destructor has nothing to roll back.
    bool open_ = false;
};

// A null learner means the whole class. The test is isNull(), not isEmpty(), so an empty name
// still filters by that name.
std::vector<journal::Day> days(QSqlDatabase& db, qint64 nowMs, const QString& learner,
                               ReportStatus& status) {
    // 31 bounds enclose 30 days. The query takes quarters from the first bound up to but not
    // including the last, the start of tomorrow.
    const std::vector<qint64> bounds = dayQuarters(nowMs);
    QSqlQuery q(db);
    const QString sql = QString::fromLatin1(kDays).arg(
        learner.isNull() ? QString() : QString::fromLatin1(kOfLearner));
    // :learner is bound only in the branch whose statement contains it.
    const bool ok = learner.isNull() ? run(q, sql,
                                           {{":bounds", intArray(bounds)},
                                            {":from", bounds.front()},
                                            {":to", bounds.back()},
                                            {":days", kDayCount}},
                                           status)
                                     : run(q, sql,
                                           {{":bounds", intArray(bounds)},
                                            {":from", bounds.front()},
                                            {":to", bounds.back()},
                                            {":learner", learner},
                                            {":days", kDayCount}},
                                           status);
    std::vector<journal::Day> out;
    if (!ok)
        return out;
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).date();
    // Day numbers run from 1 to 30: 30 gives today + 0 and 1 gives 29 days ago. A day without
    // answers still has its row, with zeros.
    while (q.next())
        out.push_back({today.addDays(q.value(0).toInt() - kDayCount), q.value(1).toInt(),
                       q.value(2).toInt()});
    return out;
}

} // namespace

// Decides whether a stored answer can be shown. The ranges come first and answerAgrees() last,
// which then checks that the fields fit one another. Between 2 and 10 options are accepted;
// checkedSlot 0 and chosen -1 stand for no choice.
bool answerInRange(const journal::Answer& a) {
    const auto options = static_cast<int>(a.offered.size());
    return a.question >= 0 && a.question <= content::facts::kQuestionCount && options >= 2 &&
           options <= 10 && std::all_of(a.offered.begin(), a.offered.end(), isFinding) &&
           a.rightSlot >= 1 && a.rightSlot <= options && a.checkedSlot >= 0 &&
           a.checkedSlot <= options && isFinding(a.finding) &&
           (a.chosen == -1 || isFinding(a.chosen)) && std::isfinite(a.seconds) && a.seconds >= 0 &&
           (a.level.isEmpty() || a.level == QLatin1String("easy") ||
            a.level == QLatin1String("normal") || a.level == QLatin1String("hard")) &&
           answerAgrees(a);
}

// Checks that slots, findings and verdict tell one story. With offered {4, 9, 2}, rightSlot 2 and
// checkedSlot 3, finding must be findingLine(9), chosen findingLine(2) and right false.
bool answerAgrees(const journal::Answer& a) {
    const auto options = static_cast<int>(a.offered.size());
    const auto lineIn = [&](int slot) {
        // Slots are 1-based, so slot 1 is element 0. Slot 0 must not get here, as the subtraction
        // would leave the vector's range.
        const int line = a.offered[static_cast<std::size_t>(slot - 1)];
        return isFinding(line) ? content::findingLine(line) : -1;
    };
    // Must precede the lambda's use, and is repeated here because this function can be called
    // without answerInRange().
    if (a.rightSlot < 1 || a.rightSlot > options || a.checkedSlot < 0 || a.checkedSlot > options)
        return false;
    // The verdict must match both by slot and by finding. If a checked slot other than the right
    // one leads to the same finding, the two disagree and the answer is refused. The checkedSlot
    // == 0 test keeps lineIn() from being called with 0.
    return a.finding == lineIn(a.rightSlot) && (a.checkedSlot == 0) == (a.chosen == -1) &&
           (a.checkedSlot == 0 || a.chosen == lineIn(a.checkedSlot)) &&
           a.right == (a.checkedSlot == a.rightSlot) && a.right == (a.chosen == a.finding);
}

// Unpacks one learner's string from kClassReviews, in its order. "1700 2 53 8.5" is time 1700,
// finding 2 and 8.5 seconds; 53 = 32 + 16 + 4 + 1 means level normal or hard, a choice made, and
// right. The answers suit the mastery calculation alone: a wrong one also gets chosen equal to
// finding, which answerAgrees() would reject.
std::vector<journal::Answer> classReviews(const QString& list) {
    std::vector<journal::Answer> out;
    const QByteArray text = list.toLatin1();
    const char* p = text.constData();
    const char* const end = p + text.size();
    while (p < end) {
        // The last entry has no comma after it; find then returns end, which serves as its stop.
        const char* const stop = std::find(p, end, ',');
        journal::Answer a;
        qint64 time = 0;
        int finding = -1, flags = -1;
        double seconds = 0;
        const char* at = p;
        // Reads one number of the variable's own type and steps over a single space. concat_ws
        // leaves out NULL values, so an entry with a NULL in it has fewer than four numbers and
        // one of the calls fails.
        auto field = [&](auto& value) {
            const auto [next, ec] = std::from_chars(at, stop, value);
            if (ec != std::errc())
                return false;
            at = next;
            if (at < stop && *at == ' ')
                ++at;
            return true;
        };
        // the server writes NaN and Infinity as PostgreSQL does; from_chars reads both
        const bool ok = field(time) && field(finding) && field(flags) && field(seconds) &&
                        at == stop && isFinding(finding) && flags >= 0 && flags < 64;
        // Moves on before the entry is judged, so a malformed one is dropped alone and the loop
        // cannot stall on it.
        p = stop + 1;
        if (!ok)
            continue;
        a.timeMs = time;
        a.finding = finding;
        a.right = flags & 1;
        a.afterExplanation = flags & 2;
        a.chosen = flags & 4 ? finding : -1; // which one does not count, only that there was one
        a.checkedSlot = a.chosen >= 0 ? 1 : 0;
        // The flag says just that there was a hint, so the number of steps is lost and becomes 1,
        // where reviewRow() keeps up to 2.
        a.hints = flags & 8 ? 1 : 0;
        // Bit 32 is tested first because a normal or hard chart has bit 16 set as well. Hard comes
        // back as normal: the flags do not tell the two apart.
        a.level = flags & 32   ? QStringLiteral("normal")
                  : flags & 16 ? QStringLiteral("easy")
                               : QString();
        a.seconds = countedSeconds(seconds);
        a.first = true;
        out.push_back(std::move(a));
    }
    return out;
}

// Lists each finding's line with the rows its key covers. A row marked on both sides appears once,
// so its misses are not counted twice in the chart rows.
KeyRows shippedKeyRows() {
    KeyRows out;
    for (const chart::FindingPattern& p : content::patterns().findings)
        for (int row0 = 0; row0 < chart::kRows; ++row0)
            if (p.key[chart::cellOf(row0, 0)] || p.key[chart::cellOf(row0, 1)])
                out.emplace_back(p.line, row0);
    return out;
}

// The starts of 31 local days as quarter numbers, from 29 days ago to tomorrow. Index 29 is today
// and index 30 closes it.
std::vector<qint64> dayQuarters(qint64 nowMs) {
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).date();
    std::vector<qint64> out;
    // Each day's start is asked of the calendar, not reached by adding 24 hours, since a day on
    // which the clocks change holds 92 or 100 quarters in most zones.
    for (int i = -(kDayCount - 1); i <= 1; ++i)
        out.push_back(floorDiv(today.addDays(i).startOfDay().toMSecsSinceEpoch(), kQuarterMs));
    return out;
}

// Leaves owned_ empty: a connection passed in stays its caller's to close and remove.
ClassReport::ClassReport(const QSqlDatabase& db) : db_(db) {}

// Cleans up only after connect(), which sets owned_.
ClassReport::~ClassReport() {
    if (owned_.isEmpty())
        return;
    db_.close();
    // The handle is emptied before the name is removed, because Qt expects no QSqlDatabase to
    // refer to a connection being removed.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(owned_);
}

// Returns an open, checked report or the reason there is none. The failed attempts leave no named
// connection behind.
Reported<std::unique_ptr<ClassReport>>
ClassReport::connect(const QString& conninfo, const QString& password, int connectSeconds) {
    std::optional<ConnInfo> info = ConnInfo::parse(conninfo);
    if (!info)
        return {{ReportError::Other, QStringLiteral("not a connection string: ") + conninfo}};
    // A timeout in the string itself is kept. The floor of 2 matters for small arguments: libpq
    // takes 0 or a negative connect_timeout as waiting without end.
    if (!info->has(QStringLiteral("connect_timeout")))
        info->set(QStringLiteral("connect_timeout"), QString::number(std::max(2, connectSeconds)));
    if (!info->has(QStringLiteral("application_name")))
        info->set(QStringLiteral("application_name"), QStringLiteral("kvorinta-report"));
    // a report never waits long for a lock, nor runs long; the string's own settings win
    info->set(QStringLiteral("options"),
              (QStringLiteral("-c lock_timeout=5000 -c statement_timeout=30000 ") +
               info->value(QStringLiteral("options")))
                  .trimmed());
    const QString options = info->toString();
    // Qt's driver turns every ';' of its options into a space
    if (options.contains(QLatin1Char(';')))
        return {{ReportError::Other, QStringLiteral("a connection string cannot hold ';'")}};

    // A fresh name per call lets several reports be open at once.
    const QString name = QStringLiteral("kvorinta-report-%1").arg(++connections);
    std::unique_ptr<ClassReport> report;
    ReportStatus status;
    {
        // db lives in a block of its own so that this handle is gone before removeDatabase() is
        // called below.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        if (!db.isValid()) {
            status = {ReportError::Other,
                      QStringLiteral("Qt's PostgreSQL driver is not installed")};
        } else {
            // The whole connection string goes in as options, host, user and database included, so
            // none of Qt's own setters is needed for them.
            db.setConnectOptions(options);
            // An empty password is not set, which leaves libpq to its other sources for one.
            if (!password.isEmpty())
                db.setPassword(password);
            const CMessages english; // a failure is told apart by libpq's English words
            // The error is read while `english` is alive and the connection still exists; the
            // classification goes by the message's words.
            if (!db.open())
                status = {ofSyncError(connectErrorKind(db.lastError())),
                          db.lastError().databaseText().trimmed()};
            else
                report = std::make_unique<ClassReport>(db);
        }
    }
    // No report object owns the name yet, so it is removed by hand here.
    if (!report) {
        QSqlDatabase::removeDatabase(name);
        return {status};
    }
    // From this point the report's destructor closes and removes the connection, including when
    // the check below fails.
    report->owned_ = name;
    status = report->check();
    if (!status.ok())
        return {status};
    return {status, std::move(report)};
}

// Depends on version_, so check() must have run before.
QString ClassReport::reviewHints() const {
    return QString::fromLatin1(version_ >= kSinceFigures ? kHints : kNoHints);
}

// Confirms the role and the version, and stores both. It is repeated before each report because
// either may have changed on the server since the connection was opened.
ReportStatus ClassReport::check() {
    ReportStatus status;
    QSqlQuery q(db_);
    if (!run(q, kRole, {}, status))
        return status;
    if (!q.next())
        return {ReportError::Other, QStringLiteral("no answer to who this is")};
    role_ = q.value(0).toString();
    // NULL is tested before the value: toBool() would read it as false and report "not a teacher"
    // on a server that has no classes at all.
    if (q.value(1).isNull())
        return {ReportError::NotAClass, QStringLiteral("no kvorinta_teacher role on this server")};
    if (!q.value(1).toBool())
        return {ReportError::NotTeacher, role_ + QStringLiteral(" is not a teacher")};
    if (!run(q, kVersion, {}, status))
        return status;
    if (!q.next())
        return {ReportError::NotAClass, QStringLiteral("the class has no version")};
    // Stored before it is compared, as reviewHints() and the figures query choose by it later.
    version_ = q.value(0).toInt();
    if (const int version = version_; version < kSinceSchema)
        return {ReportError::SchemaOlder, QStringLiteral("the class is version %1, the reports "
                                                         "need %2")
                                              .arg(version)
                                              .arg(kSinceSchema)};
    return {};
}

// Builds the class page from one snapshot, filling the parts in turn; the first failed query ends
// it with that status and no partial result.
Reported<ClassSummary> ClassReport::summary(qint64 nowMs, const KeyRows& keyRows,
                                            Mastered counting) {
    ReportStatus status = check();
    if (!status.ok())
        return {status};
    // Begun after check() and before q is declared, so q is destroyed first and the rollback comes
    // last.
    Snapshot snapshot(db_);
    ClassSummary s;
    const std::vector<qint64> bounds = dayQuarters(nowMs);
    // Index 23 is six days ago, so the week is seven days with today as the last.
    const qint64 weekStart = bounds[static_cast<std::size_t>(kDayCount - 7)];

    QSqlQuery q(db_);
    if (!run(q, kLearners, {{":week", weekStart}}, status))
        return {status};
    while (q.next())
        s.learners.push_back(
            {q.value(0).toString(), q.value(1).toLongLong(), q.value(2).toLongLong(),
             q.value(3).toLongLong(), q.value(4).toLongLong(), q.value(5).toLongLong(),
             q.value(6).toLongLong(), q.value(7).toLongLong(), findingsOf(q.value(8).toString())});

    if (!run(q, kFindings, {}, status))
        return {status};
    // The number is tested at 64 bits before toInt() narrows it; rows with an unknown finding are
    // left out.
    while (q.next())
        if (isFinding(q.value(0).toLongLong()))
            s.findings.push_back({q.value(0).toInt(), q.value(1).toLongLong(),
                                  q.value(2).toLongLong(), q.value(3).toInt()});

    if (!run(q, kConfusions, {{":limit", kConfusionCount}}, status))
        return {status};
    while (q.next())
        if (isFinding(q.value(0).toLongLong()) && isFinding(q.value(1).toLongLong()) &&
            q.value(0).toInt() != q.value(1).toInt()) // "X → X" is no confusion
            s.confusions.push_back(
                {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toLongLong()});

    // Two parallel lists for unnest(), which pairs them by position; both must have the same
    // length and order.
    std::vector<qint64> findings, rows;
    for (const auto& [finding, row] : keyRows) {
        findings.push_back(finding);
        rows.push_back(row);
    }
    if (!run(q, kChartRows,
             {{":rows", chart::kRows},
              {":findings", intArray(findings)},
              {":keyRows", intArray(rows)}},
             status))
        return {status};
    // Rows with no misses come too, with 0, because the query starts from the full series of rows.
    while (q.next())
        if (const qint64 row = q.value(0).toLongLong(); row >= 0 && row < chart::kRows)
            s.chartRows.push_back({int(row), q.value(1).toLongLong()});

    // Asks for one test more than is shown; the extra one reveals that the list was cut.
    if (!run(q, kTests,
             {{":limit", kTestCount + 1}, {":questions", content::facts::kQuestionCount}}, status))
        return {status};
    while (q.next()) {
        // the server chose them by the same rule; checked again before use
        const int questions = q.value(4).toInt();
        const int minutes = q.value(5).toInt();
        // Kept at 64 bits until testInRange() has accepted them. After that neither exceeds
        // questions, and the casts to int below lose nothing.
        const qint64 right = q.value(6).toLongLong();
        const qint64 wrong = q.value(7).toLongLong();
        if (!testInRange(questions, minutes, right, wrong, q.value(1).toLongLong(),
                         q.value(2).toLongLong()))
            continue;
        // a name from before the checks may hold line breaks and escapes
        s.tests.push_back({q.value(0).toString(), q.value(9).toString(), q.value(10).toLongLong(),
                           q.value(1).toLongLong(), q.value(2).toLongLong(),
                           cleanName(q.value(3).toString()), questions, minutes, int(right),
                           int(wrong), q.value(8).toBool()});
    }
    q.finish();
    // The query's outer order is by start time, oldest first, so the surplus test is at the front.
    if (s.tests.size() > std::size_t(kTestCount)) {
        s.tests.erase(s.tests.begin()); // the oldest, read only to tell there were more
        s.testsCut = true;
    }

    // The null QString asks for the whole class.
    s.days = days(db_, nowMs, QString(), status);
    if (!status.ok())
        return {status};
    // Mastery needs each first answer of the class, far more than the totals above. With Later the
    // summary returns without it, and mastered() or masteredOnCopy() can supply it.
    if (counting == Mastered::Later)
        return {status, std::move(s)};
    // masteredIn() rather than mastered(): the version is already known, and the reading stays in
    // this snapshot.
    auto counted = masteredIn(nowMs);
    if (!counted.status.ok())
        return {counted.status};
    // Matched by name; a learner with tests but no reviews has no entry and keeps the initial
    // value.
    for (LearnerLine& l : s.learners)
        if (const auto it = counted.value.find(l.name); it != counted.value.end())
            l.mastered = it->second;
    return {status, std::move(s)};
}

// For a call on its own. One statement does the reading, so it needs no snapshot.
Reported<std::map<QString, int>> ClassReport::mastered(qint64 nowMs) {
    ReportStatus status = check();
    if (!status.ok())
        return {status};
    return masteredIn(nowMs);
}

// Each learner's "Освоено", by the code of their own "Освоение"; within the
// summary's snapshot when it runs in one.
Reported<std::map<QString, int>> ClassReport::masteredIn(qint64 nowMs) {
    ReportStatus status;
    QSqlQuery q(db_);
    if (!run(q, QString::fromLatin1(kClassReviews).arg(reviewHints()), {}, status))
        return {status};
    // All rows are gathered first, so the query's result can be released before the longer
    // calculation starts.
    std::map<QString, QString> reviews;
    while (q.next())
        reviews[q.value(0).toString()] = q.value(1).toString();
    q.finish();
    std::map<QString, int> out;
    for (const auto& [name, list] : reviews)
        out[name] = journal::masteryOf(classReviews(list), content::findingsInGroupOrder(), nowMs,
                                       memory::kDefaultRetention)
                        .mastered;
    return {status, std::move(out)};
}

// Does the mastery count on a separate connection, opened and removed within the call. A Qt
// connection belongs to the thread that made it, so work on another thread needs a copy like this.
Reported<std::map<QString, int>> ClassReport::masteredOnCopy(const QString& connection,
                                                             qint64 nowMs) {
    const QString name = QStringLiteral("kvorinta-report-%1").arg(++connections);
    Reported<std::map<QString, int>> out;
    {
        // The clone takes over the settings under a new name but is not open yet.
        QSqlDatabase db = QSqlDatabase::cloneDatabase(connection, name);
        const CMessages english; // a failure is told apart by libpq's English words
        if (!db.open()) {
            out.status = {ofSyncError(connectErrorKind(db.lastError())),
                          db.lastError().databaseText().trimmed()};
        } else {
            // Built on a borrowed connection, so its destructor leaves db alone; closing and
            // removing are done below, once report and then db are gone.
            ClassReport report(db);
            out = report.mastered(nowMs);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return out;
}

// The same calculation, finding order and retention as in masteredIn(), here for one learner and
// with the full result kept.
Reported<journal::Mastery> ClassReport::learnerMastery(const QString& learner, qint64 nowMs) {
    ReportStatus status = check();
    if (!status.ok())
        return {status};
    QSqlQuery q(db_);
    // The two-argument arg() fills %1 with the learner condition and %2 with the hints expression
    // in one pass.
    if (!run(q, QString::fromLatin1(kReviews).arg(QString::fromLatin1(kOfLearner), reviewHints()),
             {{":learner", learner}}, status))
        return {status};
    std::vector<journal::Answer> answers;
    while (q.next())
        answers.push_back(reviewRow(q));
    return {status, journal::masteryOf(answers, content::findingsInGroupOrder(), nowMs,
                                       memory::kDefaultRetention)};
}

// One learner's totals, periods, findings, confusions, figures and days, read in one snapshot. A
// learner without answers gets zeros and empty lists, not an error.
Reported<journal::Statistics> ClassReport::learnerStatistics(const QString& learner, qint64 nowMs) {
    ReportStatus status = check();
    if (!status.ok())
        return {status};
    Snapshot snapshot(db_);
    journal::Statistics s;
    const std::vector<qint64> bounds = dayQuarters(nowMs);
    QSqlQuery q(db_);
    if (!run(q, kLearnerAll, {{":learner", learner}}, status))
        return {status};
    // No row leaves s.all at its initial value.
    if (q.next())
        s.all = journal::bounded({count(q.value(0)), count(q.value(1)), q.value(2).toDouble()});
    // Pairs each sum with the first quarter of its period: today from index 29, the week from
    // index 23. Both end at the latest answer, as the query has no upper bound.
    const std::pair<journal::Summary*, qint64> ranges[] = {
        {&s.today, bounds[static_cast<std::size_t>(kDayCount - 1)]},
        {&s.week, bounds[static_cast<std::size_t>(kDayCount - 7)]}};
    for (const auto& [sum, from] : ranges) {
        if (!run(q, kLearnerSince, {{":learner", learner}, {":from", from}}, status))
            return {status};
        if (q.next())
            *sum = journal::bounded({count(q.value(0)), count(q.value(1)), q.value(2).toDouble()});
    }
    if (!run(q, kLearnerFindings, {{":learner", learner}}, status))
        return {status};
    // The finding is checked from the 64-bit value, since f already holds it narrowed to int.
    while (q.next())
        if (const journal::FindingStat f{q.value(0).toInt(), count(q.value(1)), count(q.value(2)),
                                         q.value(3).toLongLong()};
            isFinding(q.value(0).toLongLong()) && journal::plausible(f))
            s.byFinding.push_back(f);
    if (!run(q, kLearnerConfusions, {{":learner", learner}}, status))
        return {status};
    while (q.next())
        if (const journal::Confusion c{q.value(0).toInt(), q.value(1).toInt(), count(q.value(2))};
            isFinding(q.value(0).toLongLong()) && isFinding(q.value(1).toLongLong()) &&
            journal::plausible(c) && c.chosen != c.finding)
            s.confusions.push_back(c);
    // An older class has no figures to ask for, and the query would fail the whole report;
    // s.figures then keeps its initial value.
    if (version_ >= kSinceFigures) {
        if (!run(q, kLearnerFigures, {{":learner", learner}}, status))
            return {status};
        if (q.next()) {
            // counted by the server: within int, and right never more than checked
            const qint64 checked = std::clamp<qint64>(q.value(0).toLongLong(), 0, INT_MAX);
            // The upper limit is the checked count after its own clamping, so the two stay
            // consistent.
            s.figures = {int(checked),
                         int(std::clamp<qint64>(q.value(1).toLongLong(), 0, checked))};
        }
    }
    q.finish();
    s.days = days(db_, nowMs, learner, status);
    if (!status.ok())
        return {status};
    return {status, std::move(s)};
}

// Fetches the answers of one line of the summary's tests. The result may be shorter than the test,
// because contradictory rows are left out.
Reported<std::vector<journal::Answer>> ClassReport::testAnswers(const TestLine& test) {
    ReportStatus status = check();
    if (!status.ok())
        return {status};
    QSqlQuery q(db_);
    // The summary turns a NULL run into an empty string, so an empty one means the test must be
    // found by its start time.
    const bool named = !test.run.isEmpty();
    const QString sql = QString::fromLatin1(kTestAnswersColumns)
                            .arg(QString::fromLatin1(named ? kOfTestByName : kOfTestByStart));
    // Keeps the limit within 1 and the largest test, whatever the count in the passed line.
    const int limit = std::clamp(test.questions, 1, content::facts::kQuestionCount);
    const bool ok =
        named ? run(q, sql,
                    {{":learner", test.learner},
                     {":run", test.run},
                     {":seq", test.seq},
                     {":limit", limit}},
                    status)
              : run(q, sql,
                    {{":learner", test.learner}, {":started", test.startedMs}, {":limit", limit}},
                    status);
    if (!ok)
        return {status};
    std::vector<journal::Answer> out;
    while (q.next()) {
        journal::Answer a;
        a.timeMs = q.value(0).toLongLong();
        a.run = q.value(1).toString();
        a.seq = q.value(2).toInt();
        a.mode = q.value(3).toString();
        a.question = q.value(4).toInt();
        a.offered = numbers(q.value(5).toString());
        a.rightSlot = q.value(6).toInt();
        // NULL becomes 0 here and -1 for chosen below, the two marks of an unanswered question;
        // answerAgrees() refuses a row that has one without the other.
        a.checkedSlot = q.value(7).isNull() ? 0 : q.value(7).toInt();
        a.finding = q.value(8).toInt();
        a.chosen = q.value(9).isNull() ? -1 : q.value(9).toInt();
        a.right = q.value(10).toBool();
        a.seconds = countedSeconds(q.value(11).toDouble());
        a.first = q.value(12).toBool();
        a.afterExplanation = q.value(13).toBool();
        a.level = q.value(14).toString();
        // The column is signed and the seed is not, so the cast restores the upper half of the
        // range: -1 reads back as 18446744073709551615.
        a.seed = static_cast<quint64>(q.value(15).toLongLong());
        // Drops a row whose slots could not be looked up in its offered list, before anything
        // indexes by them.
        if (answerInRange(a))
            out.push_back(std::move(a));
    }
    return {status, std::move(out)};
}

} // namespace classroom
