#include "class/outbox.h"

#include "journal/journal.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>

#include <atomic>

namespace classroom {

namespace {

const char* const kCreateMarks = R"(
CREATE TABLE IF NOT EXISTS class_outbox (
  server TEXT PRIMARY KEY,
  identity TEXT,
  answers_through INTEGER NOT NULL DEFAULT 0,
  through_run TEXT,
  through_seq INTEGER))";
const char* const kCreateTestMarks = R"(
CREATE TABLE IF NOT EXISTS class_outbox_tests (
  server TEXT NOT NULL,
  started_ms INTEGER NOT NULL,
  PRIMARY KEY (server, started_ms)))";
const char* const kMarkRow =
    "INSERT OR IGNORE INTO class_outbox (server, answers_through) VALUES (:server, 0)";
const char* const kIdentity = "SELECT identity FROM class_outbox WHERE server = :server";
const char* const kSetIdentity =
    "UPDATE class_outbox SET identity = :identity, answers_through = 0, through_run = NULL, "
    "through_seq = NULL WHERE server = :server";
const char* const kDropTestMarks = "DELETE FROM class_outbox_tests WHERE server = :server";
const char* const kThrough =
    "SELECT answers_through, through_run, through_seq FROM class_outbox WHERE server = :server";
const char* const kAnswerAt = "SELECT run, seq FROM answers WHERE id = :row";
// a mark only moves forward, should two programs send the same journal at once
const char* const kMarkAnswers =
    "UPDATE class_outbox SET answers_through = :row, through_run = :run, through_seq = :seq "
    "WHERE server = :server AND answers_through < :row2";
const char* const kResetMark = "UPDATE class_outbox SET answers_through = 0, through_run = NULL, "
                               "through_seq = NULL WHERE server = :server";
const char* const kUnsentAnswers =
    "SELECT a.id, a.time_ms, a.run, a.seq, a.mode, a.question, a.offered, a.right_slot, "
    "a.checked_slot, a.finding, a.chosen, a.verdict, a.seconds, a.first, a.after_explanation, "
    "a.test_id, t.started_ms, a.level, a.seed FROM answers a LEFT JOIN tests t ON t.id = a.test_id "
    "WHERE a.id > :through ORDER BY a.id LIMIT :limit";
const char* const kPendingAnswers = "SELECT COUNT(*) FROM answers WHERE id > :through";
const char* const kUnsentTests =
    "SELECT started_ms, ended_ms, name, questions, minutes, \"right\", wrong, interrupted "
    "FROM tests t WHERE ended_ms IS NOT NULL AND NOT EXISTS (SELECT 1 FROM class_outbox_tests o "
    "WHERE o.server = :server AND o.started_ms = t.started_ms) ORDER BY id";
const char* const kPendingTests =
    "SELECT COUNT(*) FROM tests t WHERE ended_ms IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
    "class_outbox_tests o WHERE o.server = :server AND o.started_ms = t.started_ms)";
const char* const kMarkTest =
    "INSERT OR IGNORE INTO class_outbox_tests (server, started_ms) VALUES (:server, :started)";

std::atomic<int> connections{0};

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
    db_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db_.open())
        throw OutboxError(
            ("the journal cannot be opened: " + db_.lastError().text()).toStdString());
    QSqlQuery q(db_);
    if (!q.exec(QStringLiteral("PRAGMA application_id")) || !q.next() ||
        q.value(0).toInt() != journal::Journal::kApplicationId)
        throw OutboxError(("not a journal: " + journalPath).toStdString());
    // a mark lost with the machine's power only costs sending again
    if (!q.exec(QStringLiteral("PRAGMA synchronous = NORMAL")))
        throw OutboxError(("the journal cannot be read: " + q.lastError().text()).toStdString());
    for (const char* sql : {kCreateMarks, kCreateTestMarks}) {
        QSqlQuery create = prepared(db_, sql);
        run(create);
    }
    QSqlQuery row = prepared(db_, kMarkRow);
    row.bindValue(QStringLiteral(":server"), server_);
    run(row);
    QSqlQuery through = prepared(db_, kThrough);
    through.bindValue(QStringLiteral(":server"), server_);
    run(through);
    if (through.next())
        mark_ = {through.value(0).toLongLong(), through.value(1).toString(),
                 through.value(2).toInt()};
}

Outbox::~Outbox() {
    try {
        saveMarks();
    } catch (const OutboxError&) {
        // a lost mark only costs sending again
    }
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connection_);
}

void Outbox::belongsTo(const QString& identity) {
    QSqlQuery q = prepared(db_, kIdentity);
    q.bindValue(QStringLiteral(":server"), server_);
    run(q);
    if (q.next() && q.value(0).toString() == identity)
        return;
    q.finish();
    if (!db_.transaction())
        throw OutboxError(db_.lastError().text().toStdString());
    QSqlQuery set = prepared(db_, kSetIdentity);
    set.bindValue(QStringLiteral(":identity"), identity);
    set.bindValue(QStringLiteral(":server"), server_);
    QSqlQuery drop = prepared(db_, kDropTestMarks);
    drop.bindValue(QStringLiteral(":server"), server_);
    if (!set.exec() || !drop.exec() || !db_.commit()) {
        db_.rollback();
        throw OutboxError("the journal's marks cannot be written");
    }
    mark_ = Mark();
    markMoved_ = false;
}

qint64 Outbox::answersThrough() {
    if (mark_.row == 0)
        return 0;
    QSqlQuery q = prepared(db_, kAnswerAt);
    q.bindValue(QStringLiteral(":row"), mark_.row);
    run(q);
    if (q.next() && q.value(0).toString() == mark_.run && q.value(1).toInt() == mark_.seq)
        return mark_.row;
    mark_ = Mark();
    markMoved_ = true;
    return 0;
}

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
}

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
        a.seed = static_cast<quint64>(q.value(18).toLongLong());
        out.push_back(std::move(o));
    }
    return out;
}

void Outbox::markSent(const OutgoingAnswer& last) {
    if (last.row <= mark_.row)
        return;
    mark_ = {last.row, last.answer.run, last.answer.seq};
    markMoved_ = true;
}

std::vector<FinishedTest> Outbox::unsentTests() {
    QSqlQuery q = prepared(db_, kUnsentTests);
    q.bindValue(QStringLiteral(":server"), server_);
    run(q);
    std::vector<FinishedTest> out;
    while (q.next())
        out.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString(),
                       q.value(3).toInt(), q.value(4).toInt(), q.value(5).toInt(),
                       q.value(6).toInt(), q.value(7).toInt() != 0});
    return out;
}

void Outbox::markSent(const std::vector<FinishedTest>& tests) {
    if (!db_.transaction())
        throw OutboxError(db_.lastError().text().toStdString());
    QSqlQuery q = prepared(db_, kMarkTest);
    for (const FinishedTest& t : tests) {
        q.bindValue(QStringLiteral(":server"), server_);
        q.bindValue(QStringLiteral(":started"), t.startedMs);
        if (!q.exec()) {
            db_.rollback();
            throw OutboxError(
                ("the journal's marks cannot be written: " + q.lastError().text()).toStdString());
        }
    }
    if (!db_.commit())
        throw OutboxError(db_.lastError().text().toStdString());
}

int Outbox::pendingAnswers() {
    QSqlQuery q = prepared(db_, kPendingAnswers);
    q.bindValue(QStringLiteral(":through"), answersThrough());
    run(q);
    return q.next() ? q.value(0).toInt() : 0;
}

int Outbox::pendingTests() {
    QSqlQuery q = prepared(db_, kPendingTests);
    q.bindValue(QStringLiteral(":server"), server_);
    run(q);
    return q.next() ? q.value(0).toInt() : 0;
}

} // namespace classroom
