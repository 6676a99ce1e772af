/*
 * Borrows the raw libpq connection from an open Qt database, with null for a closed one or another
 * driver. arm() makes a cancel request from it, and cancel() later uses that request without
 * touching the connection. One mutex guards the request while it is replaced, used or freed.
 */
#include "class/pg_handle.h"

#include "class/libpq.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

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
    // data() points at the pointer stored in the variant, hence the dereference; the driver still
    // owns the connection.
    return *static_cast<PGconn* const*>(handle.data());
}

} // namespace

Canceller::~Canceller() {
    disarm();
}

void Canceller::arm(const QSqlDatabase& db) {
    // a connection open means the driver has loaded libpq
    PGconn* conn = connectionOf(db);
    const pq::Api* pq = conn ? pq::api() : nullptr;
    pg_cancel* made = pq ? pq->getCancel(conn) : nullptr;
    std::lock_guard lock(mutex_);
    if (cancel_)
        pq::api()->freeCancel(cancel_);
    // Null when no request could be made, so cancel() then returns false instead of using the
    // previous connection's request.
    cancel_ = made;
}

void Canceller::disarm() {
    std::lock_guard lock(mutex_);
    if (cancel_)
        pq::api()->freeCancel(cancel_);
    cancel_ = nullptr;
}

bool Canceller::cancel() {
    // Held until the request has been sent, so disarm() on another thread waits rather than
    // freeing it in use.
    std::lock_guard lock(mutex_);
    if (!cancel_)
        return false;
    char error[256];
    return pq::api()->cancel(cancel_, error, sizeof error) == 1;
}

std::optional<QString> scramVerifier(const QSqlDatabase& db, const QString& password,
                                     const QString& role, QString* error) {
    PGconn* conn = connectionOf(db);
    const pq::Api* pq = conn ? pq::api() : nullptr;
    if (!pq) {
        *error = QStringLiteral("no libpq connection");
        return std::nullopt;
    }
    char* verifier = pq->encryptPasswordConn(conn, password.toUtf8().constData(),
                                             role.toUtf8().constData(), "scram-sha-256");
    if (!verifier) {
        *error = QString::fromUtf8(pq->errorMessage(conn)).trimmed();
        return std::nullopt;
    }
    // Copied first, because libpq allocated the text and freemem releases it.
    QString out = QString::fromLatin1(verifier);
    pq->freemem(verifier);
    return out;
}

} // namespace classroom
