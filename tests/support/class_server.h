#pragma once

// The class tests' PostgreSQL server: the cluster that the CTest fixture
// starts with scripts/class-server (or one of a test's own), reached through
// its Unix socket, and psql and kvorinta-class run against it as any role.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace classtest {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
    bool ok() const { return exitCode == 0; }
};

class ClassServer {
  public:
    // The cluster's folder (its socket's); `port` names the socket when not the default.
    explicit ClassServer(const QString& dir, int port = 0);
    const QString& dir() const { return dir_; }
    // The cluster's superuser: the operating system user who runs it.
    static QString superuser();

    // psql -c `sql` in `database` as `role` (the superuser by peer when
    // `password` is empty); the output unaligned, tuples only.
    Run psql(const QString& database, const QString& sql, const QString& role = {},
             const QString& password = {}) const;
    // kvorinta-class `args` as the superuser in `database`, `input` on its
    // standard input, with the variables `extra` set too.
    Run admin(const QString& database, const QStringList& args, const QByteArray& input = {},
              const QProcessEnvironment& extra = {}) const;

    // A new, empty database `name` (dropped first when there), owned by the superuser.
    bool freshDatabase(const QString& name) const;
    // freshDatabase() and kvorinta-class init in it.
    bool freshClass(const QString& name) const;
    // A learner or teacher with `password` (made again when there).
    bool addRole(const QString& database, const QString& name, const QString& password,
                 bool teacher = false) const;
    // Learners with one `password`, made by kvorinta-class a few at a time.
    bool addLearners(const QString& database, const QStringList& names,
                     const QString& password) const;

    // scripts/class-server start|stop on this folder.
    bool start() const;
    bool stop() const;

  private:
    QProcessEnvironment env(const QString& database, const QString& role,
                            const QString& password) const;
    QString dir_;
    int port_ = 0;
};

// The fixture's cluster.
ClassServer fixtureServer();

} // namespace classtest
