#pragma once

// kvorinta-class's commands against one class database: set up or upgrade
// the schema and its group roles, add learners and teachers as login roles,
// take a login away, list the roles. Passwords reach the server only as
// SCRAM verifiers, and no message quotes one. Each command prints what it did for
// the teacher and returns the process's exit status (0 done, 1 refused or
// failed). The connection follows libpq's own conventions; only `options`
// (a connection string, e.g. "service=class") is added to them.

#include <QSqlDatabase>
#include <QString>

#include <optional>

class QTextStream;

namespace classadmin {

enum class Group { Learner, Teacher };

class ClassAdmin {
  public:
    ClassAdmin(QTextStream& out, QTextStream& err);
    ~ClassAdmin();
    ClassAdmin(const ClassAdmin&) = delete;
    ClassAdmin& operator=(const ClassAdmin&) = delete;

    bool connect(const QString& options); // says why when it cannot

    int init();
    // A new login role in `group`, with `password` or a random one printed once
    // (alone on standard output, the message on standard error). A role taken
    // away from the same group before gets its login back.
    int add(const QString& name, Group group, const std::optional<QString>& password);
    int remove(const QString& name);
    int list();

    // A random password of 20 letters and digits, none easily mistaken for another.
    static QString randomPassword();
    // Why `name` cannot be a role's name; empty when it can.
    static QString badName(const QString& name);

  private:
    int failed(const QString& what, const QString& why);
    int lockedOut(const QString& wait); // init gave up waiting for a table: says who holds it
    int schemaVersion(bool* ok);        // 0 when the database holds no class
    QString databaseName();

    QTextStream& out_;
    QTextStream& err_;
    QString connection_;
    QSqlDatabase db_;
};

} // namespace classadmin
