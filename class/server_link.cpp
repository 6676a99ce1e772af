#include "class/server_link.h"

#include "class/class_role.h"
#include "class/conninfo.h"
#include "class/error_kind.h"
#include "class/json_rows.h"
#include "class/schema_version.h"
#include "class/test_name.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace classroom {

namespace {

const char* const kSchema =
    "SELECT version, compatible, class_id::text, session_user::text FROM class_meta";
// The rows come as one JSON array: a batch is one statement and one round
// trip. The offered findings come as "3,17,22,40", which the server reads
// faster than a JSON array.
const char* const kInsertAnswers =
    "INSERT INTO answers (time_ms, run, seq, mode, question, offered, right_slot, checked_slot, "
    "finding, chosen, verdict, seconds, first, after_explanation, test_started_ms, test_seq, "
    "level, seed) SELECT time_ms, run, seq, mode, question, "
    "string_to_array(offered, ',')::integer[], right_slot, checked_slot, finding, chosen, verdict, "
    "seconds, first, after_explanation, test_started_ms, test_seq, level, seed FROM "
    "json_to_recordset(CAST(%1 AS json)) AS r(time_ms bigint, "
    "run text, seq integer, mode text, question integer, offered text, right_slot integer, "
    "checked_slot integer, "
    "finding integer, chosen integer, verdict boolean, seconds double precision, first boolean, "
    "after_explanation boolean, test_started_ms bigint, test_seq integer, level text, seed bigint) "
    "ON CONFLICT DO NOTHING";
// A class of version 4 or later keeps each answer's hint steps too.
const char* const kInsertAnswersWithHints =
    "INSERT INTO answers (time_ms, run, seq, mode, question, offered, right_slot, checked_slot, "
    "finding, chosen, verdict, seconds, first, after_explanation, test_started_ms, test_seq, "
    "level, seed, hints) SELECT time_ms, run, seq, mode, question, "
    "string_to_array(offered, ',')::integer[], right_slot, checked_slot, finding, chosen, verdict, "
    "seconds, first, after_explanation, test_started_ms, test_seq, level, seed, hints FROM "
    "json_to_recordset(CAST(%1 AS json)) AS r(time_ms bigint, "
    "run text, seq integer, mode text, question integer, offered text, right_slot integer, "
    "checked_slot integer, "
    "finding integer, chosen integer, verdict boolean, seconds double precision, first boolean, "
    "after_explanation boolean, test_started_ms bigint, test_seq integer, level text, seed bigint, "
    "hints integer) ON CONFLICT DO NOTHING";
const char* const kInsertFigures =
    "INSERT INTO figures (time_ms, run, seq, mode, question, finding, level, seed, field, typed, "
    "value, verdict, attempt) SELECT time_ms, run, seq, mode, question, finding, level, seed, "
    "field, typed, value, verdict, attempt FROM json_to_recordset(CAST(%1 AS json)) AS "
    "r(time_ms bigint, run text, seq integer, mode text, question integer, finding integer, "
    "level text, seed bigint, field text, typed double precision, value double precision, "
    "verdict boolean, attempt integer) ON CONFLICT DO NOTHING";
const char* const kInsertTests =
    "INSERT INTO tests (run, seq, started_ms, ended_ms, name, questions, minutes, right_answers, "
    "wrong_answers, interrupted) SELECT run, seq, started_ms, ended_ms, name, questions, minutes, "
    "right_answers, wrong_answers, interrupted FROM json_to_recordset(CAST(%1 AS json)) AS "
    "r(run text, seq integer, started_ms bigint, ended_ms bigint, name text, questions integer, "
    "minutes integer, right_answers integer, wrong_answers integer, interrupted boolean) "
    "ON CONFLICT DO NOTHING";
// Each statement of the sync waits at most this long for a lock another
// session holds, and runs at most this long in all: an idle transaction of
// another's never stalls sending, and a quit's last attempt is cancelled.
const char* const kTimeouts = "-c lock_timeout=5000 -c statement_timeout=30000";

std::atomic<int> connections{0};

} // namespace

ServerLink::ServerLink(const QString& conninfo, const QString& password, Canceller* canceller)
    : conninfo_(conninfo), password_(password),
      connection_(QStringLiteral("kvorinta-class-%1").arg(++connections)),
      canceller_(canceller ? canceller : &ownCanceller_) {}

ServerLink::~ServerLink() {
    close();
}

QString ServerLink::serverKey(const QString& conninfo) {
    // never the text itself: what libpq does not read may still hold a password
    std::optional<ConnInfo> info = ConnInfo::parse(conninfo);
    if (!info)
        return {};
    info->remove(QStringLiteral("user"));
    return info->withoutSecrets().toString();
}

bool ServerLink::cancel() {
    return canceller_->cancel();
}

SyncError ServerLink::fail(SyncError kind, const QString& detail) {
    detail_ = detail.trimmed();
    identity_.clear();
    close();
    return kind;
}

void ServerLink::close() {
    canceller_->disarm();
    if (!db_.isValid())
        return;
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connection_);
}

SyncError ServerLink::open(int connectSeconds) {
    close();
    identity_.clear();
    teacher_ = false;
    login_.clear();
    std::optional<ConnInfo> info = ConnInfo::parse(conninfo_);
    if (!info)
        return fail(SyncError::Other, QStringLiteral("not a connection string libpq reads"));
    if (!info->has(QStringLiteral("connect_timeout")))
        info->set(QStringLiteral("connect_timeout"), QString::number(std::max(2, connectSeconds)));
    // a server gone silent mid-batch drops the connection instead of holding the thread
    if (!info->has(QStringLiteral("tcp_user_timeout")))
        info->set(QStringLiteral("tcp_user_timeout"), QStringLiteral("10000"));
    if (!info->has(QStringLiteral("application_name")))
        info->set(QStringLiteral("application_name"), QStringLiteral("kvorinta"));
    // the string's own settings come after, and so win
    info->set(QStringLiteral("options"), (QString::fromLatin1(kTimeouts) + QLatin1Char(' ') +
                                          info->value(QStringLiteral("options")))
                                             .trimmed());
    const QString options = info->toString();
    // Qt's driver turns every ';' of its options into a space
    if (options.contains(QLatin1Char(';')))
        return fail(SyncError::Other, QStringLiteral("a connection string cannot hold ';'"));

    db_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection_);
    if (!db_.isValid())
        return fail(SyncError::Other, QStringLiteral("Qt's PostgreSQL driver is not installed"));
    db_.setConnectOptions(options);
    if (!password_.isEmpty())
        db_.setPassword(password_);
    if (!db_.open())
        return fail(connectErrorKind(db_.lastError()), db_.lastError().databaseText());
    canceller_->arm(db_);

    // the query ends before any failure closes the connection under it
    QSqlError error;
    int version = 0;
    int compatible = 0;
    version_ = 0;
    {
        QSqlQuery q(db_);
        if (!q.exec(QString::fromLatin1(kSchema)))
            error = q.lastError();
        else if (q.next()) {
            version = q.value(0).toInt();
            compatible = q.value(1).toInt();
            identity_ = q.value(2).toString() + QLatin1Char('/') + q.value(3).toString();
        }
    }
    // no class_meta here: this database was never set up as a class
    if (error.nativeErrorCode() == QLatin1String("42P01"))
        return fail(SyncError::SchemaOlder, error.databaseText());
    if (error.isValid())
        return fail(statementErrorKind(error), error.databaseText());
    if (identity_.isEmpty())
        return fail(SyncError::SchemaOlder, QStringLiteral("the class has no version"));
    // what came after kSchemaCompatible is the reports': a class without it still takes answers
    if (version < kSchemaCompatible)
        return fail(SyncError::SchemaOlder, QStringLiteral("the class is version %1, this program "
                                                           "needs %2")
                                                .arg(version)
                                                .arg(kSchemaCompatible));
    if (compatible > kSchemaVersion)
        return fail(SyncError::SchemaNewer, QStringLiteral("the class is version %1 and needs a "
                                                           "program of version %2, this is %3")
                                                .arg(version)
                                                .arg(compatible)
                                                .arg(kSchemaVersion));
    // only a learner sends: a teacher's rows would be refused by the server, batch after batch
    QSqlError roleError;
    const std::optional<ClassRole> role = classRole(db_, &roleError);
    if (!role)
        return fail(statementErrorKind(roleError), roleError.databaseText());
    teacher_ = role->teacher;
    version_ = version;
    login_ = role->name;
    if (!role->learner)
        return fail(
            SyncError::NotALearner,
            QStringLiteral("the role %1 is not a member of kvorinta_learner").arg(role->name));
    detail_.clear();
    return SyncError::None;
}

SyncError ServerLink::insert(const char* sql, const QByteArray& rows) {
    if (!isOpen())
        return fail(SyncError::Other, QStringLiteral("not connected"));
    // The rows go in as one literal quoted by the driver: a single simple
    // query, with no prepared statement to free on a connection that died.
    QSqlField literal(QStringLiteral("rows"), QMetaType(QMetaType::QString));
    literal.setValue(QString::fromUtf8(rows));
    const QString statement = QString::fromLatin1(sql).arg(db_.driver()->formatValue(literal));
    if (!db_.transaction())
        return fail(statementErrorKind(db_.lastError()), db_.lastError().databaseText());
    QSqlError error;
    {
        QSqlQuery q(db_);
        if (!q.exec(statement))
            error = q.lastError();
    }
    if (error.isValid()) {
        if (db_.isOpen())
            db_.rollback();
        const SyncError kind = statementErrorKind(error);
        // the rows, not the connection: it stays for the rows that follow
        if ((kind == SyncError::Refused || kind == SyncError::DayLimit) && db_.isOpen()) {
            detail_ = error.databaseText().trimmed();
            return kind;
        }
        return fail(kind, error.databaseText());
    }
    // only a commit the server confirmed lets the journal mark the rows
    if (!db_.commit())
        return fail(statementErrorKind(db_.lastError()), db_.lastError().databaseText());
    return SyncError::None;
}

SyncError ServerLink::send(const std::vector<OutgoingAnswer>& answers) {
    if (answers.empty())
        return SyncError::None;
    JsonRows rows;
    for (const OutgoingAnswer& o : answers) {
        const journal::Answer& a = o.answer;
        QStringList offered;
        for (int f : a.offered)
            offered << QString::number(f);
        rows.beginRow();
        rows.field("time_ms", a.timeMs);
        rows.field("run", a.run);
        rows.field("seq", a.seq);
        rows.field("mode", a.mode);
        rows.field("question", a.question);
        rows.field("offered", offered.join(QLatin1Char(',')));
        rows.field("right_slot", a.rightSlot);
        if (a.checkedSlot > 0)
            rows.field("checked_slot", a.checkedSlot);
        else
            rows.null("checked_slot");
        rows.field("finding", a.finding);
        if (a.chosen >= 0)
            rows.field("chosen", a.chosen);
        else
            rows.null("chosen");
        rows.field("verdict", a.right);
        rows.field("seconds", a.seconds);
        rows.field("first", a.first);
        rows.field("after_explanation", a.afterExplanation);
        if (o.testStartedMs)
            rows.field("test_started_ms", o.testStartedMs);
        else
            rows.null("test_started_ms");
        if (a.testId > 0)
            rows.field("test_seq", a.testId);
        else
            rows.null("test_seq");
        if (!a.level.isEmpty()) {
            rows.field("level", a.level);
            rows.field("seed", static_cast<qint64>(a.seed)); // the seed's 64 bits, as the journal
        } else {
            rows.null("level");
            rows.null("seed");
        }
        if (version_ >= kSchemaWithHints)
            rows.field("hints", std::clamp(a.hints, 0, 2)); // the server's range: two steps
    }
    return insert(version_ >= kSchemaWithHints ? kInsertAnswersWithHints : kInsertAnswers,
                  rows.text());
}

SyncError ServerLink::send(const std::vector<OutgoingFigure>& checks) {
    if (checks.empty())
        return SyncError::None;
    if (version_ < kSchemaWithHints)
        return fail(SyncError::Other, QStringLiteral("the class keeps no figures"));
    JsonRows rows;
    for (const OutgoingFigure& o : checks) {
        const journal::FigureCheck& f = o.check;
        if (!std::isfinite(f.typed) || !std::isfinite(f.value))
            continue; // no figure a learner could type: nothing the teacher could count
        rows.beginRow();
        rows.field("time_ms", f.timeMs);
        rows.field("run", f.run);
        rows.field("seq", f.seq);
        rows.field("mode", f.mode);
        rows.field("question", f.question);
        rows.field("finding", f.finding);
        if (!f.level.isEmpty()) {
            rows.field("level", f.level);
            rows.field("seed", static_cast<qint64>(f.seed));
        } else {
            rows.null("level");
            rows.null("seed");
        }
        rows.field("field", f.field);
        rows.field("typed", f.typed);
        rows.field("value", f.value);
        rows.field("verdict", f.right);
        rows.field("attempt", f.attempt);
    }
    return insert(kInsertFigures, rows.text());
}

SyncError ServerLink::send(const std::vector<FinishedTest>& tests) {
    if (tests.empty())
        return SyncError::None;
    JsonRows rows;
    for (const FinishedTest& t : tests) {
        rows.beginRow();
        rows.field("run", t.run);
        rows.field("seq", t.id);
        rows.field("started_ms", t.startedMs);
        rows.field("ended_ms", t.endedMs);
        rows.field("name", cleanName(t.name)); // a journal written before names were cleaned
        rows.field("questions", t.questions);
        rows.field("minutes", t.minutes);
        rows.field("right_answers", t.right);
        rows.field("wrong_answers", t.wrong);
        rows.field("interrupted", t.interrupted);
    }
    return insert(kInsertTests, rows.text());
}

} // namespace classroom
