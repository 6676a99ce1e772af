#pragma once

// The sync thread's connection to the class server through Qt's PostgreSQL
// driver: it connects by a libpq connection string, checks the class's
// schema version, and sends answers and finished tests in batches, each in
// one transaction, as the role it logged in as. Sending the same rows again
// inserts nothing (ON CONFLICT DO NOTHING on what names them).
//
// The connection string goes to libpq as it is, so its defaults hold: the
// PG* variables, the service file, the password file and sslmode, with a
// lock and a statement time-out added. A password given here goes beside it
// and is never written anywhere, nor put in a message.

#include "class/outbox.h"
#include "class/pg_handle.h"
#include "class/sync_state.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace classroom {

class ServerLink {
  public:
    // `canceller`, when given, is the one cancel() and other threads use;
    // it must outlive the link.
    ServerLink(const QString& conninfo, const QString& password, Canceller* canceller = nullptr);
    ~ServerLink();
    ServerLink(const ServerLink&) = delete;
    ServerLink& operator=(const ServerLink&) = delete;

    // Connects (waiting at most `connectSeconds`, at least 2, unless the
    // connection string says otherwise) and checks the schema; None when
    // ready to send. A failure leaves it closed.
    SyncError open(int connectSeconds = 5);
    bool isOpen() const { return db_.isOpen(); }
    void close();

    // After open(): which class this is and who is sending, as one text that
    // changes when either does.
    const QString& identity() const { return identity_; }
    // After open(), also one that ended in NotALearner: whether the role is
    // one of the class's teachers.
    bool teacher() const { return teacher_; }
    // After open(), also one that ended in NotALearner: the role logged in.
    const QString& login() const { return login_; }
    // The driver's or the server's words for the last failure.
    const QString& detail() const { return detail_; }

    // Each batch in one transaction; None once the server has committed it.
    // Any failure closes the connection, except Refused and DayLimit, which
    // leave it open for the next batch.
    SyncError send(const std::vector<OutgoingAnswer>& answers);
    SyncError send(const std::vector<FinishedTest>& tests);
    // Checks of the figures under the chart; only to a class that keeps them.
    SyncError send(const std::vector<OutgoingFigure>& checks);

    // The class's schema version, after open() (kept after close(), 0 until
    // a login): one of kSchemaWithHints or later keeps the answers' hint
    // steps and the figures worked out.
    int version() const { return version_; }
    static constexpr int kSchemaWithHints = 4;

    // The server and database the connection string names, without the
    // user and without any secret: the name the outbox keeps its marks
    // under. Empty when libpq does not read the string.
    static QString serverKey(const QString& conninfo);

    // Asks the server to cancel the statement under way; from any thread.
    bool cancel();

  private:
    SyncError fail(SyncError kind, const QString& detail);
    SyncError insert(const char* sql, const QByteArray& rows);

    QString conninfo_;
    QString password_;
    QString connection_;
    QSqlDatabase db_;
    QString identity_;
    QString detail_;
    bool teacher_ = false;
    int version_ = 0;
    QString login_;
    Canceller ownCanceller_;
    Canceller* canceller_;
};

} // namespace classroom
