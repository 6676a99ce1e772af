/*
 * Works out which rows of the journal still have to go to one server and records what became of
 * them, with SQL on the journal file itself. The constructor opens the file, sets up the mark
 * tables and loads the marks; belongsTo() ties them to a class; then rows read by the unsent
 * methods come back through markSent() or setAside(). Answers and figure checks are cut off at a
 * row number, while tests are ticked off singly. The answers' mark stays in mark_ until it is
 * saved, and the learner's starting point in from_, testsFrom_ and figuresFrom_ bounds all three
 * kinds.
 */
#include "class/outbox.h"

#include "class/conninfo.h"
#include "journal/journal.h"
#include "journal/outbox_schema.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <optional>
#include <utility>

namespace classroom {

namespace {

const char* const kFigureMark =
    "SELECT through, through_run, through_seq FROM class_outbox_figures WHERE server = :server";
const char* const kSetFigureMark =
    "INSERT OR REPLACE INTO class_outbox_figures (server, through, through_run, through_seq) "
    "VALUES (:server, :row, :run, :seq)";
const char* const kDropFigureMark = "DELETE FROM class_outbox_figures WHERE server = :server";
const char* const kFigureAt = "SELECT run, seq FROM figures WHERE id = :row";
const char* const kUnsentFigures =
    "SELECT id, time_ms, run, seq, mode, question, finding, level, seed, field, typed, value, "
    "verdict, attempt FROM figures WHERE id > :through ORDER BY id LIMIT :limit";
const char* const kPendingFigures = "SELECT COUNT(*) FROM figures WHERE id > :through";
const char* const kFrom =
    "SELECT answers_after, after_run, after_seq, tests_after, figures_after FROM "
    "class_outbox_from WHERE server = :server";
// Takes the newest row of each table as the starting point. An empty table gives 0, which holds
// nothing back; the last answer's run and seq go along so that startsAfter() can tell later
// whether the journal is still the same one.
const char* const kSetFrom =
    "INSERT OR REPLACE INTO class_outbox_from (server, answers_after, after_run, after_seq, "
    "tests_after, figures_after) SELECT :server, coalesce((SELECT max(id) FROM answers), 0), "
    "(SELECT run FROM answers ORDER BY id DESC LIMIT 1), (SELECT seq FROM answers ORDER BY id "
    "DESC LIMIT 1), coalesce((SELECT max(id) FROM tests), 0), coalesce((SELECT max(id) FROM "
    "figures), 0)";
const char* const kHasRow = "SELECT 1 FROM class_outbox WHERE server = :server";
const char* const kOlderRows =
    "SELECT server, identity, answers_through, through_run, through_seq FROM class_outbox";
const char* const kAdopt =
    "UPDATE class_outbox SET identity = :identity, answers_through = :row, through_run = :run, "
    "through_seq = :seq WHERE server = :server";
// Older marks name a test by its start, the present ones by its row id, so the join translates one
// into the other. A test marked under several old keys is inserted once and ignored after that.
const char* const kAdoptTests =
    "INSERT OR IGNORE INTO class_outbox_sent_tests (server, test_id) SELECT :server, t.id "
    "FROM tests t JOIN class_outbox_tests o ON o.started_ms = t.started_ms WHERE o.server = :old";
// The counts add up over calls: 5 answers and later 3 more for the same server and login leave 8
// in one row.
const char* const kCountLogin =
    "INSERT INTO class_outbox_logins (server, login, answers, tests) VALUES (:server, :login, "
    ":answers, :tests) ON CONFLICT (server, login) DO UPDATE SET answers = answers + "
    "excluded.answers, tests = tests + excluded.tests";
const char* const kLoginsThatSent =
    "SELECT DISTINCT login FROM class_outbox_logins WHERE answers > 0 OR tests > 0 ORDER BY login";
const char* const kAsideRow =
    "INSERT OR IGNORE INTO class_outbox_aside (server, kind, row) VALUES (:server, :kind, :row)";
const char* const kDropAside = "DELETE FROM class_outbox_aside WHERE server = :server";
// Gives the server a row to stand in: the later writes to class_outbox are plain UPDATEs and would
// change nothing without it. An existing row keeps its mark.
const char* const kMarkRow =
    "INSERT OR IGNORE INTO class_outbox (server, answers_through) VALUES (:server, 0)";
const char* const kIdentity = "SELECT identity FROM class_outbox WHERE server = :server";
const char* const kSetIdentity =
    "UPDATE class_outbox SET identity = :identity, answers_through = 0, through_run = NULL, "
    "through_seq = NULL WHERE server = :server";
const char* const kDropTestMarks = "DELETE FROM class_outbox_sent_tests WHERE server = :server";
const char* const kThrough =
    "SELECT answers_through, through_run, through_seq FROM class_outbox WHERE server = :server";
const char* const kAnswerAt = "SELECT run, seq FROM answers WHERE id = :row";
// a mark only moves forward, should two programs send the same journal at once
const char* const kMarkAnswers =
    "UPDATE class_outbox SET answers_through = :row, through_run = :run, through_seq = :seq "
    "WHERE server = :server AND answers_through < :row2";
// Has no condition on the old value, unlike kMarkAnswers, because going back to 0 is a step that
// the forward-only statement would refuse.
const char* const kResetMark = "UPDATE class_outbox SET answers_through = 0, through_run = NULL, "
                               "through_seq = NULL WHERE server = :server";
const char* const kUnsentAnswers =
    "SELECT a.id, a.time_ms, a.run, a.seq, a.mode, a.question, a.offered, a.right_slot, "
    "a.checked_slot, a.finding, a.chosen, a.verdict, a.seconds, a.first, a.after_explanation, "
    "a.test_id, t.started_ms, a.level, a.seed, a.hints FROM answers a LEFT JOIN tests t ON t.id = "
    "a.test_id "
    "WHERE a.id > :through ORDER BY a.id LIMIT :limit";
const char* const kPendingAnswers = "SELECT COUNT(*) FROM answers WHERE id > :through";
// A test's run is its answers'; one without answers is named by its start.
const char* const kUnsentTests =
    "SELECT coalesce((SELECT a.run FROM answers a WHERE a.test_id = t.id ORDER BY a.id LIMIT 1), "
    "'start-' || t.started_ms), t.id, started_ms, ended_ms, name, questions, minutes, "
    "\"right\", wrong, interrupted FROM tests t WHERE ended_ms IS NOT NULL AND NOT EXISTS "
    "(SELECT 1 FROM class_outbox_sent_tests o WHERE o.server = :server AND o.test_id = t.id) "
    "AND NOT EXISTS (SELECT 1 FROM class_outbox_aside s WHERE s.server = :server2 AND s.kind = "
    "'test' AND s.row = t.id) AND t.id > :after ORDER BY t.id";
// Filters as kUnsentTests does, without the order; a change to one condition belongs in both, or
// the count and the list drift apart.
const char* const kPendingTests =
    "SELECT COUNT(*) FROM tests t WHERE ended_ms IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
    "class_outbox_sent_tests o WHERE o.server = :server AND o.test_id = t.id) AND NOT EXISTS "
    "(SELECT 1 FROM class_outbox_aside s WHERE s.server = :server2 AND s.kind = 'test' AND "
    "s.row = t.id) AND t.id > :after";
const char* const kMarkTest =
    "INSERT OR IGNORE INTO class_outbox_sent_tests (server, test_id) VALUES (:server, :id)";

// Numbers the connection names. Qt keeps its connections in one table by name for the whole
// program, and outboxes may be opened on different threads, hence the atomic.
std::atomic<int> connections{0};

// Forward-only spares Qt from caching the rows already read, so callers may only step with next().
// A statement that cannot be prepared, for instance for want of a table, throws here and not at
// exec().
QSqlQuery prepared(const QSqlDatabase& db, const char* sql) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QString::fromLatin1(sql)))
        throw OutboxError(("the journal cannot be read: " + q.lastError().text()).toStdString());
    return q;
}

void run(QSqlQuery& q) {
    if (!q.exec())
        throw OutboxError(("the journal cannot be read: " + q.lastError().text()).toStdString());
}

// "3,1,4" gives {3, 1, 4}; empty parts are skipped, so an empty text gives an empty list, and a
// part that is no number becomes 0.
std::vector<int> numbers(const QString& text) {
    std::vector<int> out;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out.push_back(part.toInt());
    return out;
}

} // namespace

Outbox::Outbox(const QString& journalPath, const QString& server)
    : connection_(QStringLiteral("kvorinta-outbox-%1").arg(++connections)), server_(server) {
    if (!QFileInfo(journalPath).isFile())
        throw OutboxError(("no journal file at " + journalPath).toStdString());
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    // read-write but never create: a file made here would not be a journal
    db_.setDatabaseName(QUrl::fromLocalFile(QFileInfo(journalPath).absoluteFilePath()).toString() +
                        QStringLiteral("?mode=rw"));
    // Without the URI option SQLite would take "?mode=rw" as part of the file's name. The time-out
    // lets a statement wait up to five seconds for a lock held by another connection before it
    // fails.
    db_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db_.open())
        throw OutboxError(
            ("the journal cannot be opened: " + db_.lastError().text()).toStdString());
    QSqlQuery q(db_);
    // SQLite reads the file only when it is first asked for something, so a file that is no
    // database fails here as well. The check stands before the first write, which keeps a foreign
    // database unchanged.
    if (!q.exec(QStringLiteral("PRAGMA application_id")) || !q.next() ||
        q.value(0).toInt() != journal::Journal::kApplicationId)
        throw OutboxError(("not a journal: " + journalPath).toStdString());
    // a mark lost with the machine's power only costs sending again; the
    // schema's own SQL runs no function that could reach outside the file
    if (!q.exec(QStringLiteral("PRAGMA synchronous = NORMAL")) ||
        !q.exec(QStringLiteral("PRAGMA trusted_schema = OFF")))
        throw OutboxError(("the journal cannot be read: " + q.lastError().text()).toStdString());
    // Runs at every opening, and a failure ends the constructor, so each of these statements has
    // to succeed on a file that already has the tables.
    for (const char* sql : journal::kOutboxSchema) {
        QSqlQuery create = prepared(db_, sql);
        run(create);
    }
    // Must be asked before kMarkRow runs: that insert gives every server a row, and a server seen
    // for the first time could no longer be told from a known one.
    QSqlQuery has = prepared(db_, kHasRow);
    has.bindValue(QStringLiteral(":server"), server_);
    run(has);
    const bool known = has.next();
    has.finish();
    QSqlQuery row = prepared(db_, kMarkRow);
    row.bindValue(QStringLiteral(":server"), server_);
    run(row);
    QSqlQuery through = prepared(db_, kThrough);
    through.bindValue(QStringLiteral(":server"), server_);
    run(through);
    if (through.next())
        mark_ = {through.value(0).toLongLong(), through.value(1).toString(),
                 through.value(2).toInt()};
    through.finish();
    QSqlQuery from = prepared(db_, kFrom);
    from.bindValue(QStringLiteral(":server"), server_);
    run(from);
    if (from.next()) {
        from_ = {from.value(0).toLongLong(), from.value(1).toString(), from.value(2).toInt()};
        testsFrom_ = from.value(3).toLongLong();
        figuresFrom_ = from.value(4).toLongLong();
    }
    from.finish();
    // Only a server new to this file looks for older marks. Later openings find its own row and
    // leave the older ones alone, so a mark that was reset is not brought back from them.
    if (!known)
        adoptOlderMarks();
}

// Counts through a full Outbox, so asking is not free of writes: the tables are made if need be
// and `server` gets its row in the file. Figure checks are not part of the sum.
int Outbox::waitingFor(const QString& journalPath, const QString& server) {
    try {
        Outbox outbox(journalPath, server);
        return outbox.pendingAnswers() + outbox.pendingTests();
    } catch (const OutboxError&) {
        return 0;
    }
}

// The choice goes to the file only. An Outbox read its starting point when it was constructed, so
// one already open goes on with the old one. A second call replaces the first and moves the start
// to the journal's present end.
void Outbox::sendOnlyAfterNow(const QString& journalPath, const QString& server) {
    Outbox outbox(journalPath, server);
    QSqlQuery q = prepared(outbox.db_, kSetFrom);
    q.bindValue(QStringLiteral(":server"), server);
    run(q);
}

// Runs once mark_ has been loaded and may replace it. Answers take the single furthest mark, tests
// the marks of every matching key: with old keys at rows 40 and 95 the new mark is 95, and the
// tests sent under either count as sent.
void Outbox::adoptOlderMarks() {
    // Marks kept under a key that named the login too: the furthest of
    // those for this server and database is where this class stands.
    QSqlQuery older = prepared(db_, kOlderRows);
    run(older);
    struct Older {
        QString server, identity;
        Mark mark;
    };
    std::vector<Older> found;
    while (older.next()) {
        const QString key = older.value(0).toString();
        if (key == server_)
            continue;
        std::optional<ConnInfo> info = ConnInfo::parse(key);
        if (!info)
            continue;
        // What is left after dropping the login and the secrets is compared as text with server_,
        // so server_ has to be in the form ConnInfo::toString() gives. A key that does not parse
        // is passed over.
        info->remove(QStringLiteral("user"));
        if (info->withoutSecrets().toString() != server_)
            continue;
        found.push_back(
            {key,
             older.value(1).toString(),
             {older.value(2).toLongLong(), older.value(3).toString(), older.value(4).toInt()}});
    }
    older.finish();
    if (found.empty())
        return;
    // A tie keeps the key found first. The row number is taken as it stands; markedThrough()
    // checks it against the journal before it is used.
    const Older* furthest = &found.front();
    for (const Older& o : found)
        if (o.mark.row > furthest->mark.row)
            furthest = &o;
    // The mark and the tests' marks go in together or not at all. With only the first written, the
    // server would count as known at the next opening and the tests would not be adopted any more.
    if (!db_.transaction())
        throw OutboxError(db_.lastError().text().toStdString());
    QSqlQuery adopt = prepared(db_, kAdopt);
    adopt.bindValue(QStringLiteral(":identity"), furthest->identity);
    adopt.bindValue(QStringLiteral(":row"), furthest->mark.row);
    adopt.bindValue(QStringLiteral(":run"), furthest->mark.run);
    adopt.bindValue(QStringLiteral(":seq"), furthest->mark.seq);
    adopt.bindValue(QStringLiteral(":server"), server_);
    bool ok = adopt.exec();
    QSqlQuery tests = prepared(db_, kAdoptTests);
    for (const Older& o : found) {
        tests.bindValue(QStringLiteral(":server"), server_);
        tests.bindValue(QStringLiteral(":old"), o.server);
        ok = ok && tests.exec();
    }
    if (!ok || !db_.commit()) {
        db_.rollback();
        throw OutboxError("the journal's marks cannot be written");
    }
    // Set only after the commit, so that memory does not run ahead of the file when the write
    // fails.
    mark_ = furthest->mark;
}

// Opens the file read-only and without an Outbox, so looking makes no tables and no server row. A
// query that fails, as on a journal without these tables, just adds nothing.
QStringList Outbox::loginsThatSent(const QString& journalPath) {
    QStringList out;
    if (!QFileInfo(journalPath).isFile())
        return out;
    // The inner block ends the life of the database handle and its queries before
    // removeDatabase(), which Qt requires: a connection removed while still in use leaves broken
    // queries behind.
    const QString name = QStringLiteral("kvorinta-outbox-look-%1").arg(++connections);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(
            QUrl::fromLocalFile(QFileInfo(journalPath).absoluteFilePath()).toString() +
            QStringLiteral("?mode=ro"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=1000"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QString::fromLatin1(kLoginsThatSent)))
                while (q.next())
                    out << q.value(0).toString();
            // marks of a version that kept them per login: the login ends their identity
            if (q.exec(QStringLiteral("SELECT identity FROM class_outbox WHERE answers_through > 0 "
                                      "AND identity IS NOT NULL")))
                while (q.next()) {
                    // Everything after the first slash is the login: "7/pupil" gives "pupil" and
                    // "7/a/b" gives "a/b". Rows written by belongsTo() hold the class alone, give
                    // an empty text here and are skipped.
                    const QString login = q.value(0).toString().section(QLatin1Char('/'), 1);
                    if (!login.isEmpty() && !out.contains(login))
                        out << login;
                }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return out;
}

// The marks are saved while the connection is still open. The error is caught because an exception
// leaving a destructor would end the program.
Outbox::~Outbox() {
    try {
        saveMarks();
    } catch (const OutboxError&) {
        // a lost mark only costs sending again
    }
    db_.close();
    // Lets go of the last handle to the connection before its name is removed.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connection_);
}

// Only the part before the first slash decides about the marks: after "7/a", "7/b" keeps them and
// "8/a" drops them. The learner's starting point and the counts per login are left as they are,
// since neither is a record of what the class has confirmed.
void Outbox::belongsTo(const QString& identity) {
    const QString classId = identity.section(QLatin1Char('/'), 0, 0);
    // A changed login has no count in the file yet; clearing the flag makes its first sent answers
    // write one at once.
    if (identity.section(QLatin1Char('/'), 1) != login_)
        loginKept_ = false;
    login_ = identity.section(QLatin1Char('/'), 1);
    QSqlQuery q = prepared(db_, kIdentity);
    q.bindValue(QStringLiteral(":server"), server_);
    run(q);
    if (q.next() && q.value(0).toString().section(QLatin1Char('/'), 0, 0) == classId)
        return;
    // Closes the read before the transaction begins, so the open SELECT does not hold on to the
    // row about to be rewritten.
    q.finish();
    if (!db_.transaction())
        throw OutboxError(db_.lastError().text().toStdString());
    QSqlQuery set = prepared(db_, kSetIdentity);
    set.bindValue(QStringLiteral(":identity"), classId);
    set.bindValue(QStringLiteral(":server"), server_);
    QSqlQuery drop = prepared(db_, kDropTestMarks);
    drop.bindValue(QStringLiteral(":server"), server_);
    QSqlQuery aside = prepared(db_, kDropAside);
    aside.bindValue(QStringLiteral(":server"), server_);
    QSqlQuery figures = prepared(db_, kDropFigureMark);
    figures.bindValue(QStringLiteral(":server"), server_);
    if (!set.exec() || !drop.exec() || !aside.exec() || !figures.exec() || !db_.commit()) {
        db_.rollback();
        throw OutboxError("the journal's marks cannot be written");
    }
    // The file already holds the reset mark at this point, so nothing is left for saveMarks() to
    // write.
    mark_ = Mark();
    markMoved_ = false;
}

// With a mark at 120 and a choice made at 200, sending starts after row 200; once the mark has
// passed 200, the mark decides. Both are checked against the journal on each call, as it may be
// emptied while the outbox is open.
qint64 Outbox::answersThrough() {
    return std::max(markedThrough(), startsAfter());
}

// Row 0 means no choice was made, or it was made on a journal without answers. Otherwise the row
// must still carry the run and seq noted with the choice, for a refilled journal can use the same
// row number for another answer.
qint64 Outbox::startsAfter() {
    if (from_.row == 0)
        return 0;
    QSqlQuery q = prepared(db_, kAnswerAt);
    q.bindValue(QStringLiteral(":row"), from_.row);
    run(q);
    if (q.next() && q.value(0).toString() == from_.run && q.value(1).toInt() == from_.seq)
        return from_.row;
    // the journal was emptied since: everything in it came after the choice
    from_ = Mark();
    // Tests and figure checks have no proof of their own that the journal is the same, so they
    // follow the answers. Left standing, these bounds would hold back new rows whose ids start low
    // again.
    testsFrom_ = 0;
    figuresFrom_ = 0;
    return 0;
}

// Needs more than the row number: if the mark is row 50 of one run and the journal was refilled,
// row 50 is absent or belongs to another run, and the answer is 0.
qint64 Outbox::markedThrough() {
    if (mark_.row == 0)
        return 0;
    QSqlQuery q = prepared(db_, kAnswerAt);
    q.bindValue(QStringLiteral(":row"), mark_.row);
    run(q);
    if (q.next() && q.value(0).toString() == mark_.run && q.value(1).toInt() == mark_.seq)
        return mark_.row;
    mark_ = Mark();
    // The drop to 0 is a change too and has to reach the file, which saveMarks() does with
    // kResetMark.
    markMoved_ = true;
    return 0;
}

// Does nothing while the mark stands still, so calling it often costs no writes. The flag is
// cleared only after the write has succeeded; after a failure the next call tries again.
void Outbox::saveMarks() {
    if (!markMoved_)
        return;
    QSqlQuery q = prepared(db_, mark_.row == 0 ? kResetMark : kMarkAnswers);
    if (mark_.row != 0) {
        q.bindValue(QStringLiteral(":row"), mark_.row);
        q.bindValue(QStringLiteral(":row2"), mark_.row);
        q.bindValue(QStringLiteral(":run"), mark_.run);
        q.bindValue(QStringLiteral(":seq"), mark_.seq);
    }
    q.bindValue(QStringLiteral(":server"), server_);
    run(q);
    markMoved_ = false;
    // The login's share goes out with the mark, and the exchange zeroes it in the same step so
    // that it is not counted twice.
    countForLogin(std::exchange(sentSinceSave_, 0), 0);
}

// Reading moves no mark: until markSent() or setAside() is called, the same rows come back. The
// values are taken by position, so the column order of kUnsentAnswers and the indexes here must
// change together.
std::vector<OutgoingAnswer> Outbox::unsentAnswers(int limit) {
    QSqlQuery q = prepared(db_, kUnsentAnswers);
    q.bindValue(QStringLiteral(":through"), answersThrough());
    q.bindValue(QStringLiteral(":limit"), limit);
    run(q);
    std::vector<OutgoingAnswer> out;
    while (q.next()) {
        OutgoingAnswer o;
        o.row = q.value(0).toLongLong();
        journal::Answer& a = o.answer;
        a.timeMs = q.value(1).toLongLong();
        a.run = q.value(2).toString();
        a.seq = q.value(3).toInt();
        a.mode = q.value(4).toString();
        a.question = q.value(5).toInt();
        a.offered = numbers(q.value(6).toString());
        a.rightSlot = q.value(7).toInt();
        // NULL is told apart from a number here: no checked slot reads as 0 and no choice as -1,
        // since 0 may be a real choice. An answer outside a test gets testId 0 and, from the left
        // join, a start of 0.
        a.checkedSlot = q.value(8).isNull() ? 0 : q.value(8).toInt();
        a.finding = q.value(9).toInt();
        a.chosen = q.value(10).isNull() ? -1 : q.value(10).toInt();
        a.right = q.value(11).toInt() != 0;
        a.seconds = q.value(12).toDouble();
        a.first = q.value(13).toInt() != 0;
        a.afterExplanation = q.value(14).toInt() != 0;
        a.testId = q.value(15).toLongLong();
        o.testStartedMs = q.value(16).toLongLong();
        a.level = q.value(17).toString();
        // SQLite's integers are signed, so a seed with its top bit set is stored as a negative
        // number; the cast gives the same 64 bits back, -1 becoming 18446744073709551615.
        a.seed = static_cast<quint64>(q.value(18).toLongLong());
        a.hints = q.value(19).toInt();
        out.push_back(std::move(o));
    }
    return out;
}

// Moves the mark over everything up to `last`, so it must be given the last answer of an unbroken
// batch. An answer at or before the mark is ignored, which makes a repeated call harmless.
void Outbox::markSent(const OutgoingAnswer& last) {
    if (last.row <= mark_.row)
        return;
    // Counts from the later of the mark and the learner's choice: with no mark, a choice at 200
    // and a last row of 230 this adds 30, not 230. It is a difference of row numbers, so a gap in
    // them would count too.
    sentSinceSave_ += last.row - std::max(mark_.row, from_.row); // rows the login sent
    mark_ = {last.row, last.answer.run, last.answer.seq};
    markMoved_ = true;
    // At most one early write per login; after it the count gathers in memory until the mark is
    // saved.
    if (!loginKept_) { // who has sent from this journal is known at once, the count later
        countForLogin(std::exchange(sentSinceSave_, 0), 0);
        loginKept_ = true;
    }
}

// The brace list depends on position twice, on the columns of kUnsentTests and on the fields of
// FinishedTest. A test still running has no end and does not appear.
std::vector<FinishedTest> Outbox::unsentTests() {
    QSqlQuery q = prepared(db_, kUnsentTests);
    q.bindValue(QStringLiteral(":server"), server_);
    q.bindValue(QStringLiteral(":server2"), server_);
    q.bindValue(QStringLiteral(":after"), testsFrom_);
    run(q);
    std::vector<FinishedTest> out;
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                       q.value(3).toLongLong(), q.value(4).toString(), q.value(5).toInt(),
                       q.value(6).toInt(), q.value(7).toInt(), q.value(8).toInt(),
                       q.value(9).toInt() != 0});
    return out;
}

// One transaction for the whole batch: either all tests are marked or none, and a batch sent again
// after a failure meets no half-written marks. A test already marked is ignored by the insert.
void Outbox::markSent(const std::vector<FinishedTest>& tests) {
    if (!db_.transaction())
        throw OutboxError(db_.lastError().text().toStdString());
    QSqlQuery q = prepared(db_, kMarkTest);
    for (const FinishedTest& t : tests) {
        q.bindValue(QStringLiteral(":server"), server_);
        q.bindValue(QStringLiteral(":id"), t.id);
        if (!q.exec()) {
            db_.rollback();
            throw OutboxError(
                ("the journal's marks cannot be written: " + q.lastError().text()).toStdString());
        }
    }
    if (!db_.commit())
        throw OutboxError(db_.lastError().text().toStdString());
    // Comes after the commit, so tests whose marks were rolled back are not credited to the login.
    countForLogin(0, qint64(tests.size()));
}

// Without a login from belongsTo(), or with nothing to add, no row is written, so a login that
// sent nothing gets no entry.
void Outbox::countForLogin(qint64 answers, qint64 tests) {
    if (login_.isEmpty() || (answers == 0 && tests == 0))
        return;
    loginKept_ = true;
    QSqlQuery q = prepared(db_, kCountLogin);
    q.bindValue(QStringLiteral(":server"), server_);
    q.bindValue(QStringLiteral(":login"), login_);
    q.bindValue(QStringLiteral(":answers"), answers);
    q.bindValue(QStringLiteral(":tests"), tests);
    run(q);
}

// The mark passes over this row and everything before it. If row 57 is refused while row 56 is not
// yet confirmed, 56 would be skipped as well, so the earlier answers must be marked first.
void Outbox::setAside(const OutgoingAnswer& answer) {
    QSqlQuery q = prepared(db_, kAsideRow);
    q.bindValue(QStringLiteral(":server"), server_);
    q.bindValue(QStringLiteral(":kind"), QStringLiteral("answer"));
    q.bindValue(QStringLiteral(":row"), answer.row);
    run(q);
    // What keeps the answer back is the mark, for kUnsentAnswers does not look at the rows set
    // aside. sentSinceSave_ is left alone: a refused answer is not one the login has sent.
    if (answer.row > mark_.row) {
        mark_ = {answer.row, answer.answer.run, answer.answer.seq};
        markMoved_ = true;
    }
    saveMarks(); // what was set aside is never sent again, whatever happens next
}

// Needs no mark, as the queries for unsent and pending tests leave out the rows set aside
// themselves. The login's count does not change.
void Outbox::setAside(const FinishedTest& test) {
    QSqlQuery q = prepared(db_, kAsideRow);
    q.bindValue(QStringLiteral(":server"), server_);
    q.bindValue(QStringLiteral(":kind"), QStringLiteral("test"));
    q.bindValue(QStringLiteral(":row"), test.id);
    run(q);
}

int Outbox::pendingAnswers() {
    QSqlQuery q = prepared(db_, kPendingAnswers);
    q.bindValue(QStringLiteral(":through"), answersThrough());
    run(q);
    return q.next() ? q.value(0).toInt() : 0;
}

// Unlike the answers' mark, this one is read from the file on each call and has no copy in memory,
// so a mark just written or dropped takes effect at the next call.
qint64 Outbox::figuresThrough() {
    startsAfter(); // a journal emptied since the learner's choice drops it
    QSqlQuery q = prepared(db_, kFigureMark);
    q.bindValue(QStringLiteral(":server"), server_);
    run(q);
    qint64 through = 0;
    if (q.next()) {
        const qint64 row = q.value(0).toLongLong();
        const QString markRun = q.value(1).toString();
        const int markSeq = q.value(2).toInt();
        q.finish();
        QSqlQuery at = prepared(db_, kFigureAt);
        at.bindValue(QStringLiteral(":row"), row);
        run(at);
        // a row that no longer names its check: the journal was emptied, all is new
        if (at.next() && at.value(0).toString() == markRun && at.value(1).toInt() == markSeq)
            through = row;
    }
    // Stays at the learner's starting point when there is no mark or it no longer fits, and at 0
    // when there is neither.
    return std::max(through, figuresFrom_);
}

// Leaves the mark where it is, as with the answers; the indexes follow the columns of
// kUnsentFigures.
std::vector<OutgoingFigure> Outbox::unsentFigures(int limit) {
    QSqlQuery q = prepared(db_, kUnsentFigures);
    q.bindValue(QStringLiteral(":through"), figuresThrough());
    q.bindValue(QStringLiteral(":limit"), limit);
    run(q);
    std::vector<OutgoingFigure> out;
    while (q.next()) {
        OutgoingFigure o;
        o.row = q.value(0).toLongLong();
        journal::FigureCheck& f = o.check;
        f.timeMs = q.value(1).toLongLong();
        f.run = q.value(2).toString();
        f.seq = q.value(3).toInt();
        f.mode = q.value(4).toString();
        f.question = q.value(5).toInt();
        f.finding = q.value(6).toInt();
        f.level = q.value(7).toString();
        f.seed = static_cast<quint64>(q.value(8).toLongLong());
        f.field = q.value(9).toString();
        f.typed = q.value(10).toDouble();
        f.value = q.value(11).toDouble();
        f.right = q.value(12).toInt() != 0;
        f.attempt = q.value(13).toInt();
        out.push_back(std::move(o));
    }
    return out;
}

// Written at once and without a forward-only condition: a lower row than before would move the
// mark back and send the checks after it again. It has to be the last one of the batch.
void Outbox::markSent(const OutgoingFigure& last) {
    QSqlQuery q = prepared(db_, kSetFigureMark);
    q.bindValue(QStringLiteral(":server"), server_);
    q.bindValue(QStringLiteral(":row"), last.row);
    q.bindValue(QStringLiteral(":run"), last.check.run);
    q.bindValue(QStringLiteral(":seq"), last.check.seq);
    run(q);
}

// Uses the same bound as unsentFigures() but no limit, so it can exceed the size of one batch.
int Outbox::pendingFigures() {
    QSqlQuery q = prepared(db_, kPendingFigures);
    q.bindValue(QStringLiteral(":through"), figuresThrough());
    run(q);
    return q.next() ? q.value(0).toInt() : 0;
}

// The server is bound under two names because the query asks two tables, the confirmed tests and
// those set aside; both must get the same value.
int Outbox::pendingTests() {
    QSqlQuery q = prepared(db_, kPendingTests);
    q.bindValue(QStringLiteral(":server"), server_);
    q.bindValue(QStringLiteral(":server2"), server_);
    q.bindValue(QStringLiteral(":after"), testsFrom_);
    run(q);
    return q.next() ? q.value(0).toInt() : 0;
}

} // namespace classroom
