/*
 * Runs psql, kvorinta-class and the class-server script as child processes and turns their exit
 * codes and output into a Run. psql() and admin() take their connection from env(), which points
 * libpq at the cluster's socket folder, so neither needs connection arguments. The database and
 * role helpers build on these two and boil the result down to a bool, while addLearners() starts
 * its own processes to have several at once. The cluster must already be running, through the
 * fixture or start(), before anything but start() and stop() can work.
 */
#include "tests/support/class_server.h"

#include <QProcess>

#include <memory>
#include <vector>

#include <unistd.h>

namespace classtest {

namespace {

// An exit code of -1 stands for a program that did not start or that crashed, so Run::ok() is
// false for both; an ordinary failure keeps the program's own code and its error text.
Run runProcess(const QString& program, const QStringList& args, const QProcessEnvironment& env,
               const QByteArray& input = {}) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForStarted())
        return {-1, {}, program + QStringLiteral(" did not start")};
    p.write(input);
    // Marks the end of the input: a program that reads its standard input to the end would
    // otherwise go on waiting.
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

ClassServer::ClassServer(const QString& dir, int port) : dir_(dir), port_(port) {}

ClassServer fixtureServer() {
    return ClassServer(QStringLiteral(CLASS_SERVER_DIR));
}

QString ClassServer::superuser() {
    if (geteuid() == 0)
        return QStringLiteral("postgres"); // the script runs the cluster as Debian's postgres user
    return qEnvironmentVariable("USER", QStringLiteral("postgres"));
}

QProcessEnvironment ClassServer::env(const QString& database, const QString& role,
                                     const QString& password) const {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // Variables inherited from the shell, such as PGSERVICE or PGOPTIONS, could change the
    // connection. keys() returns a separate list, so removing while looping over it is fine.
    for (const QString& key : e.keys())
        if (key.startsWith(QLatin1String("PG")))
            e.remove(key);
    // libpq takes a host that is an absolute path as the folder of a Unix socket. With port_ 0,
    // PGPORT stays unset and libpq's default port names the socket file.
    e.insert(QStringLiteral("PGHOST"), dir_);
    if (port_)
        e.insert(QStringLiteral("PGPORT"), QString::number(port_));
    e.insert(QStringLiteral("PGDATABASE"), database);
    e.insert(QStringLiteral("PGUSER"), role.isEmpty() ? superuser() : role);
    if (!password.isEmpty())
        e.insert(QStringLiteral("PGPASSWORD"), password);
    e.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    // the statements are UTF-8 whatever the locale the tests run in
    e.insert(QStringLiteral("PGCLIENTENCODING"), QStringLiteral("UTF8"));
    return e;
}

// -X keeps a user's psqlrc out, and -q, -A and -t leave bare values that a caller can parse, as
// totalsMismatches() does with its number.
Run ClassServer::psql(const QString& database, const QString& sql, const QString& role,
                      const QString& password) const {
    return runProcess(QStringLiteral("psql"),
                      {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"),
                       QStringLiteral("-t"), QStringLiteral("-v"),
                       QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-c"), sql},
                      env(database, role, password));
}

Run ClassServer::admin(const QString& database, const QStringList& args, const QByteArray& input,
                       const QProcessEnvironment& extra) const {
    QProcessEnvironment e = env(database, {}, {});
    // Inserted last, so a variable in `extra` replaces one of the same name from env().
    e.insert(extra);
    return runProcess(QStringLiteral(KVORINTA_CLASS), args, e, input);
}

// Connects to the database postgres, because a session cannot drop the database it is in. The two
// statements go in separate calls: psql sends a -c text with several statements as one
// transaction, and neither of these may run inside one. FORCE ends sessions still open in the old
// database.
bool ClassServer::freshDatabase(const QString& name) const {
    const QString quoted = QLatin1Char('"') + name + QLatin1Char('"');
    return psql(QStringLiteral("postgres"),
                QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quoted))
               .ok() &&
           psql(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1").arg(quoted)).ok();
}

bool ClassServer::freshClass(const QString& name) const {
    return freshDatabase(name) && admin(name, {QStringLiteral("init")}).ok();
}

bool ClassServer::addRole(const QString& database, const QString& name, const QString& password,
                          bool teacher) const {
    // Roles belong to the cluster, not to a database, so one from an earlier class outlives
    // freshDatabase(). The result of the drop is not looked at; the add command below decides what
    // is returned.
    psql(database, QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(name));
    return admin(database,
                 {teacher ? QStringLiteral("add-teacher") : QStringLiteral("add-learner"), name,
                  QStringLiteral("--password-stdin")},
                 password.toUtf8() + '\n')
        .ok();
}

bool ClassServer::addLearners(const QString& database, const QStringList& names,
                              const QString& password) const {
    QStringList quoted;
    for (const QString& name : names)
        quoted << QLatin1Char('"') + name + QLatin1Char('"');
    psql(database, QStringLiteral("DROP ROLE IF EXISTS ") + quoted.join(QLatin1Char(',')));
    constexpr qsizetype kAtOnce = 5;
    // Twelve names go in batches of 5, 5 and 2, as mid() stops at the end of the list. A batch is
    // started whole before the first wait.
    for (qsizetype from = 0; from < names.size(); from += kAtOnce) {
        std::vector<std::unique_ptr<QProcess>> running;
        for (const QString& name : names.mid(from, kAtOnce)) {
            auto p = std::make_unique<QProcess>();
            p->setProcessEnvironment(env(database, {}, {}));
            p->start(QStringLiteral(KVORINTA_CLASS),
                     {QStringLiteral("add-learner"), name, QStringLiteral("--password-stdin")});
            p->write(password.toUtf8() + '\n');
            p->closeWriteChannel();
            running.push_back(std::move(p));
        }
        // Returning early destroys the batch's remaining QProcess objects, which kills those still
        // running; learners already made stay.
        for (const auto& p : running)
            if (!p->waitForFinished(120000) || p->exitStatus() != QProcess::NormalExit ||
                p->exitCode() != 0)
                return false;
    }
    return true;
}

bool ClassServer::start() const {
    return runProcess(QStringLiteral(CLASS_SERVER_SCRIPT), {QStringLiteral("start"), dir_},
                      QProcessEnvironment::systemEnvironment())
        .ok();
}

bool ClassServer::stop() const {
    return runProcess(QStringLiteral(CLASS_SERVER_SCRIPT), {QStringLiteral("stop"), dir_},
                      QProcessEnvironment::systemEnvironment())
        .ok();
}

} // namespace classtest
