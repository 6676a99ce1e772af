#pragma once

// What Qt's PostgreSQL driver does not offer, from libpq itself on the
// driver's own connection: a request to cancel the statement under way, sent
// from any thread, and a password turned into a SCRAM-SHA-256 verifier on
// this side (SASLprep and all), so that the password never reaches the server.

#include <QByteArray>
#include <QString>

#include <mutex>
#include <optional>

class QSqlDatabase;
struct pg_cancel;

namespace classroom {

// Cancels the statement running on one connection, from another thread.
class Canceller {
  public:
    Canceller() = default;
    ~Canceller();
    Canceller(const Canceller&) = delete;
    Canceller& operator=(const Canceller&) = delete;

    // For the connection `db` (open, QPSQL), on the thread that uses it.
    void arm(const QSqlDatabase& db);
    void disarm(); // before the connection closes
    // Asks the server to cancel whatever the connection runs; any thread.
    // False when there was nothing to cancel or the request failed.
    bool cancel();

  private:
    std::mutex mutex_;
    pg_cancel* cancel_ = nullptr;
};

// The SCRAM-SHA-256 verifier of `password` for `role`, made by libpq on the
// open QPSQL connection `db`; nullopt with `error` (libpq's words, never the
// password) when it cannot.
std::optional<QString> scramVerifier(const QSqlDatabase& db, const QString& password,
                                     const QString& role, QString* error);

} // namespace classroom
