#include "class/server_link.h"

#include "class/conninfo.h"
#include "class/error_kind.h"
#include "class/schema_version.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <atomic>

namespace classroom {

namespace {

const char* const kSchema =
    "SELECT version, compatible, class_id::text, current_user::text FROM class_meta";
// The rows come as one JSON array: a batch is one statement and one round trip.
const char* const kInsertAnswers =
    "INSERT INTO answers (time_ms, run, seq, mode, question, offered, right_slot, checked_slot, "
    "finding, chosen, verdict, seconds, first, after_explanation, test_started_ms, level, seed) "
    "SELECT time_ms, run, seq, mode, question, offered, right_slot, checked_slot, finding, "
    "chosen, verdict, seconds, first, after_explanation, test_started_ms, level, seed "
    "FROM json_to_recordset(CAST(%1 AS json)) AS r(time_ms bigint, run text, seq integer, "
    "mode text, question integer, offered integer[], right_slot integer, checked_slot integer, "
    "finding integer, chosen integer, verdict boolean, seconds double precision, first boolean, "
    "after_explanation boolean, test_started_ms bigint, level text, seed bigint) "
    "ON CONFLICT DO NOTHING";
const char* const kInsertTests =
    "INSERT INTO tests (started_ms, ended_ms, name, questions, minutes, right_answers, "
    "wrong_answers, interrupted) SELECT started_ms, ended_ms, name, questions, minutes, "
    "right_answers, wrong_answers, interrupted FROM json_to_recordset(CAST(%1 AS json)) AS "
    "r(started_ms bigint, ended_ms bigint, name text, questions integer, minutes integer, "
    "right_answers integer, wrong_answers integer, interrupted boolean) ON CONFLICT DO NOTHING";

std::atomic<int> connections{0};

QJsonValue nullUnless(bool present, const QJsonValue& v) {
    return present ? v : QJsonValue(QJsonValue::Null);
}

} // namespace

ServerLink::ServerLink(const QString& conninfo, const QString& password)
    : conninfo_(conninfo), password_(password),
      connection_(QStringLiteral("kvorinta-class-%1").arg(++connections)) {}

ServerLink::~ServerLink() {
    close();
}

QString ServerLink::serverKey(const QString& conninfo) {
    std::optional<ConnInfo> info = ConnInfo::parse(conninfo);
    if (!info)
        return conninfo;
    info->remove(QStringLiteral("password"));
    return info->toString();
}

SyncError ServerLink::fail(SyncError kind, const QString& detail) {
    detail_ = detail.trimmed();
    close();
    return kind;
}

void ServerLink::close() {
    if (!db_.isValid())
        return;
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connection_);
}

SyncError ServerLink::open(int connectSeconds) {
    close();
    identity_.clear();
    std::optional<ConnInfo> info = ConnInfo::parse(conninfo_);
    if (!info)
        return fail(SyncError::Other, QStringLiteral("not a connection string: ") + conninfo_);
    if (!info->has(QStringLiteral("connect_timeout")))
        info->set(QStringLiteral("connect_timeout"), QString::number(std::max(2, connectSeconds)));
    // a server gone silent mid-batch drops the connection instead of holding the thread
    if (!info->has(QStringLiteral("tcp_user_timeout")))
        info->set(QStringLiteral("tcp_user_timeout"), QStringLiteral("10000"));
    if (!info->has(QStringLiteral("application_name")))
        info->set(QStringLiteral("application_name"), QStringLiteral("kvorinta"));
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

    QSqlQuery q(db_);
    if (!q.exec(QString::fromLatin1(kSchema))) {
        // no class_meta here: this database was never set up as a class
        if (q.lastError().nativeErrorCode() == QLatin1String("42P01"))
            return fail(SyncError::SchemaOlder, q.lastError().databaseText());
        return fail(statementErrorKind(q.lastError()), q.lastError().databaseText());
    }
    if (!q.next())
        return fail(SyncError::SchemaOlder, QStringLiteral("the class has no version"));
    const int version = q.value(0).toInt();
    const int compatible = q.value(1).toInt();
    if (version < kSchemaVersion)
        return fail(SyncError::SchemaOlder, QStringLiteral("the class is version %1, this program "
                                                           "needs %2")
                                                .arg(version)
                                                .arg(kSchemaVersion));
    if (compatible > kSchemaVersion)
        return fail(SyncError::SchemaNewer, QStringLiteral("the class is version %1 and needs a "
                                                           "program of version %2, this is %3")
                                                .arg(version)
                                                .arg(compatible)
                                                .arg(kSchemaVersion));
    identity_ = q.value(2).toString() + QLatin1Char('/') + q.value(3).toString();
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
    QSqlQuery q(db_);
    if (!q.exec(statement)) {
        const QSqlError e = q.lastError();
        db_.rollback();
        return fail(statementErrorKind(e), e.databaseText());
    }
    q.finish();
    // only a commit the server confirmed lets the journal mark the rows
    if (!db_.commit())
        return fail(statementErrorKind(db_.lastError()), db_.lastError().databaseText());
    return SyncError::None;
}

SyncError ServerLink::send(const std::vector<OutgoingAnswer>& answers) {
    if (answers.empty())
        return SyncError::None;
    QJsonArray rows;
    for (const OutgoingAnswer& o : answers) {
        const journal::Answer& a = o.answer;
        QJsonArray offered;
        for (int f : a.offered)
            offered.append(f);
        const bool drawn = !a.level.isEmpty();
        rows.append(QJsonObject{
            {QStringLiteral("time_ms"), a.timeMs},
            {QStringLiteral("run"), a.run},
            {QStringLiteral("seq"), a.seq},
            {QStringLiteral("mode"), a.mode},
            {QStringLiteral("question"), a.question},
            {QStringLiteral("offered"), offered},
            {QStringLiteral("right_slot"), a.rightSlot},
            {QStringLiteral("checked_slot"), nullUnless(a.checkedSlot > 0, a.checkedSlot)},
            {QStringLiteral("finding"), a.finding},
            {QStringLiteral("chosen"), nullUnless(a.chosen >= 0, a.chosen)},
            {QStringLiteral("verdict"), a.right},
            {QStringLiteral("seconds"), a.seconds},
            {QStringLiteral("first"), a.first},
            {QStringLiteral("after_explanation"), a.afterExplanation},
            {QStringLiteral("test_started_ms"),
             nullUnless(o.testStartedMs != 0, QJsonValue(o.testStartedMs))},
            {QStringLiteral("level"), nullUnless(drawn, a.level)},
            // JSON numbers are doubles: the seed's 64 bits go as text
            {QStringLiteral("seed"),
             nullUnless(drawn, QString::number(static_cast<qint64>(a.seed)))},
        });
    }
    return insert(kInsertAnswers, QJsonDocument(rows).toJson(QJsonDocument::Compact));
}

SyncError ServerLink::send(const std::vector<FinishedTest>& tests) {
    if (tests.empty())
        return SyncError::None;
    QJsonArray rows;
    for (const FinishedTest& t : tests)
        rows.append(QJsonObject{
            {QStringLiteral("started_ms"), t.startedMs},
            {QStringLiteral("ended_ms"), t.endedMs},
            {QStringLiteral("name"), t.name},
            {QStringLiteral("questions"), t.questions},
            {QStringLiteral("minutes"), t.minutes},
            {QStringLiteral("right_answers"), t.right},
            {QStringLiteral("wrong_answers"), t.wrong},
            {QStringLiteral("interrupted"), t.interrupted},
        });
    return insert(kInsertTests, QJsonDocument(rows).toJson(QJsonDocument::Compact));
}

} // namespace classroom
