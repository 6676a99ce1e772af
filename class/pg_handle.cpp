/*
 * Borrows the libpq connection that Qt's driver owns, to cancel statements and to hash passwords.
 * arm() draws a separate cancel object from the connection, and cancel() uses only that object, so
 * the cancelling thread does not touch the connection itself.
 */
#include "class/pg_handle.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <libpq-fe.h>

namespace classroom {

namespace {

PGconn* connectionOf(const QSqlDatabase& db) {
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // Qt names the driver's handle by libpq's typedef or by the struct behind it
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return nullptr;
    // data() points at the pointer stored in the variant, hence the double indirection. The type
    // names checked above are what make this cast valid.
    return *static_cast<PGconn* const*>(handle.data());
}

} // namespace

Canceller::~Canceller() {
    disarm();
}

void Canceller::arm(const QSqlDatabase& db) {
    PGconn* conn = connectionOf(db);
    pg_cancel* made = conn ? PQgetCancel(conn) : nullptr;
    // A null `made` also replaces the old object, so cancel() then returns false.
    std::lock_guard lock(mutex_);
    if (cancel_)
        PQfreeCancel(cancel_);
    cancel_ = made;
}

void Canceller::disarm() {
    std::lock_guard lock(mutex_);
    if (cancel_)
        PQfreeCancel(cancel_);
    cancel_ = nullptr;
}

bool Canceller::cancel() {
    // Held throughout the request, so disarm() waits and cannot free the object while PQcancel()
    // uses it.
    std::lock_guard lock(mutex_);
    if (!cancel_)
        return false;
    char error[256];
    return PQcancel(cancel_, error, sizeof error) == 1;
}

std::optional<QString> scramVerifier(const QSqlDatabase& db, const QString& password,
                                     const QString& role, QString* error) {
    PGconn* conn = connectionOf(db);
    if (!conn) {
        *error = QStringLiteral("no libpq connection");
        return std::nullopt;
    }
    char* verifier = PQencryptPasswordConn(conn, password.toUtf8().constData(),
                                           role.toUtf8().constData(), "scram-sha-256");
    if (!verifier) {
        *error = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        return std::nullopt;
    }
    QString out = QString::fromLatin1(verifier);
    PQfreemem(verifier);
    return out;
}

} // namespace classroom
