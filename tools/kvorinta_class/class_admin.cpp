/*
 * Administers a class on a PostgreSQL server: creates or upgrades its schema, opens and closes
 * logins, and lists them. connect has to succeed first, since the commands all run on the
 * connection it opens; each then returns 0, or 1 by way of failed, which writes the reason to the
 * error stream. Who belongs to the class is read from membership in two group roles. Role changes
 * take two steps: the server composes the statement with its own quoting, and a second query
 * executes the text it returned. Closing a login keeps the role, so its answers stay under its
 * name and add can open it again.
 */
#include "tools/kvorinta_class/class_admin.h"

#include "class/pg_handle.h"
#include "class/schema_version.h"
#include "class/server_schema.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QVariant>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace classadmin {

namespace {

// to_regclass gives NULL for a table that does not exist instead of an error, so a database
// without a class is told apart from a query that failed.
const char* const kHasClass = "SELECT to_regclass('class_meta') IS NOT NULL";
// To be run only once kHasClass has said true: without the table it is an error.
const char* const kVersion = "SELECT version FROM class_meta";
const char* const kGroupExists = "SELECT 1 FROM pg_roles WHERE rolname = :group";
// The role, whether it may log in, and whether it is in the group.
const char* const kRole =
    "SELECT r.rolcanlogin, EXISTS (SELECT 1 FROM pg_auth_members m JOIN pg_roles g ON g.oid = "
    "m.roleid WHERE m.member = r.oid AND g.rolname = :group) FROM pg_roles r "
    "WHERE r.rolname = :name";
// DDL takes no bound values: the server quotes the name and the verifier itself.
// A learner's login holds a few connections at most, a teacher's any number.
const char* const kCreateRole =
    "SELECT format('CREATE ROLE %I LOGIN PASSWORD %L CONNECTION LIMIT %s IN ROLE %I', "
    "CAST(:name AS text), CAST(:password AS text), CAST(:limit AS integer), CAST(:group AS text))";
// Names no group, because add readmits only a role that is still in the right one. The password
// and the connection limit are both set anew.
const char* const kReadmitRole =
    "SELECT format('ALTER ROLE %I LOGIN PASSWORD %L CONNECTION LIMIT %s', CAST(:name AS text), "
    "CAST(:password AS text), CAST(:limit AS integer))";
// How long init waits for a table that another session holds, unless the
// connection says (PGOPTIONS="-c lock_timeout=...").
const char* const kInitLockTimeout =
    "SELECT CASE WHEN current_setting('lock_timeout') = '0' THEN set_config('lock_timeout', "
    "'5s', false) ELSE current_setting('lock_timeout') END";
// The sessions holding a lock on a table of this class's schema, oldest first.
const char* const kHolders =
    "SELECT DISTINCT a.usename, a.pid, a.state, "
    "coalesce(to_char(a.xact_start, 'YYYY-MM-DD HH24:MI:SS'), '') "
    "FROM pg_stat_activity a JOIN pg_locks l ON l.pid = a.pid AND l.granted "
    "JOIN pg_class c ON c.oid = l.relation "
    "WHERE a.pid <> pg_backend_pid() AND a.datname = current_database() "
    "AND c.relnamespace = CAST(current_schema() AS regnamespace) "
    "AND c.relname IN ('class_meta', 'answers', 'tests', 'learner_totals', 'finding_totals', "
    "'confusion_totals', 'quarter_totals', 'day_counts') ORDER BY 4, 2";
const char* const kClassRole =
    "SELECT g.rolname FROM pg_roles r JOIN pg_auth_members m ON m.member = r.oid "
    "JOIN pg_roles g ON g.oid = m.roleid WHERE r.rolname = :name "
    "AND g.rolname IN ('kvorinta_learner', 'kvorinta_teacher')";
// NOLOGIN bars new sessions only. The role, its membership and its rows stay, and sessions already
// open go on.
const char* const kNoLogin = "SELECT format('ALTER ROLE %I NOLOGIN', CAST(:name AS text))";
// Without the right to end one of the sessions the whole query fails, which remove takes as its
// sign to print the notice about open sessions.
const char* const kEndSessions =
    "SELECT count(*) FILTER (WHERE pg_terminate_backend(pid)) FROM pg_stat_activity "
    "WHERE usename = :name";
// Answers and tests are counted by the role's name, so a closed login still shows its own. True
// sorts after false, so the descending order puts teachers first, then each group goes by name.
const char* const kList =
    "SELECT r.rolname, g.rolname = 'kvorinta_teacher', r.rolcanlogin, "
    "(SELECT count(*) FROM answers a WHERE a.learner = r.rolname), "
    "(SELECT count(*) FROM tests t WHERE t.learner = r.rolname) "
    "FROM pg_roles r JOIN pg_auth_members m ON m.member = r.oid "
    "JOIN pg_roles g ON g.oid = m.roleid "
    "WHERE g.rolname IN ('kvorinta_learner', 'kvorinta_teacher') ORDER BY 2 DESC, 1";

// The same two names are written out in kClassRole and kList and have to change together with
// these.
QString groupName(Group g) {
    return g == Group::Learner ? QStringLiteral("kvorinta_learner")
                               : QStringLiteral("kvorinta_teacher");
}

// Prepares `sql`, binds `values` by name and runs it; false with the error left in `q`.
bool run(QSqlQuery& q, const char* sql,
         std::initializer_list<std::pair<const char*, QVariant>> values) {
    if (!q.prepare(QString::fromLatin1(sql)))
        return false;
    for (const auto& [name, value] : values)
        q.bindValue(QString::fromLatin1(name), value);
    // After success `q` stands before the first row, so a caller has to call next() before it
    // reads a value.
    return q.exec();
}

// The server's first line only: the lines after it may quote the statement.
QString errorText(const QSqlError& e) {
    // The driver's text stands in when the server sent none, as when no connection was made.
    const QString text =
        e.databaseText().trimmed().isEmpty() ? e.text().trimmed() : e.databaseText().trimmed();
    return text.section(QLatin1Char('\n'), 0, 0).trimmed();
}

// `text` with the password and its verifier cut out, should a message quote either.
QString withoutSecret(QString text, const QString& password, const QString& verifier) {
    // An empty search text would match between all the characters and fill the message with marks,
    // so it is passed over.
    for (const QString& secret : {password, verifier})
        if (!secret.isEmpty())
            text.replace(secret, QStringLiteral("…"));
    return text;
}

} // namespace

// Opens nothing yet. The streams are held by reference and must outlive this object. The
// connection's name is fixed, so only one such object may exist at a time: adding a connection
// under a name in use replaces the earlier one.
ClassAdmin::ClassAdmin(QTextStream& out, QTextStream& err)
    : out_(out), err_(err), connection_(QStringLiteral("kvorinta-class-admin")) {}

// The order matters: Qt wants no QSqlDatabase copy left when a connection is removed, so the
// member is closed and emptied first.
ClassAdmin::~ClassAdmin() {
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connection_);
}

// Returns the exit code 1, so that a command can report and leave in one statement. An empty `why`
// leaves out the colon as well.
int ClassAdmin::failed(const QString& what, const QString& why) {
    err_ << what;
    if (!why.isEmpty())
        err_ << ": " << why;
    err_ << Qt::endl;
    return 1;
}

// On false the reason has already been written to the error stream, so the caller need not add
// one.
bool ClassAdmin::connect(const QString& options) {
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection_);
    if (!db_.isValid()) {
        failed(QCoreApplication::translate("ClassAdmin", "Нет драйвера PostgreSQL для Qt"),
               QCoreApplication::translate("ClassAdmin", "установите пакет libqt6sql6-psql"));
        return false;
    }
    // Qt's driver turns every ';' of its options into a space
    if (options.contains(QLatin1Char(';'))) {
        failed(QCoreApplication::translate("ClassAdmin",
                                           "Параметры подключения не могут содержать «;»"),
               {});
        return false;
    }
    // Options count only when a connection is opened, so they are set before open().
    db_.setConnectOptions(options);
    if (!db_.open()) {
        failed(QCoreApplication::translate("ClassAdmin", "Не удалось подключиться к серверу"),
               errorText(db_.lastError()));
        return false;
    }
    return true;
}

// Used only inside messages; a failed query gives an empty name and not a second error.
QString ClassAdmin::databaseName() {
    QSqlQuery q(db_);
    return q.exec(QStringLiteral("SELECT current_database()")) && q.next() ? q.value(0).toString()
                                                                           : QString();
}

// A result of 0 has two meanings, so `*ok` must be looked at first: false means that a query
// failed, true that there is no class yet or that class_meta holds no row. `ok` must not be null.
int ClassAdmin::schemaVersion(bool* ok) {
    QSqlQuery q(db_);
    *ok = q.exec(QString::fromLatin1(kHasClass)) && q.next();
    if (!*ok || !q.value(0).toBool())
        return 0;
    *ok = q.exec(QString::fromLatin1(kVersion));
    return *ok && q.next() ? q.value(0).toInt() : 0;
}

// Runs one and the same script for a new, an older and an up-to-date class, so every statement in
// it must bear being run again. Only a schema newer than this program's is turned away, before
// anything is changed.
int ClassAdmin::init() {
    bool ok = false;
    const int before = schemaVersion(&ok);
    if (!ok)
        return failed(QCoreApplication::translate("ClassAdmin", "Не удалось прочитать базу"),
                      errorText(db_.lastError()));
    if (before > classroom::kSchemaVersion)
        return failed(QCoreApplication::translate(
                          "ClassAdmin",
                          "В базе «%1» класс со схемой версии %2, новее этой программы "
                          "(версия %3); ничего не изменено")
                          .arg(databaseName())
                          .arg(before)
                          .arg(classroom::kSchemaVersion),
                      {});
    const QStringList statements = classroom::sqlStatements(classroom::schemaScript());
    if (statements.isEmpty())
        return failed(
            QCoreApplication::translate("ClassAdmin", "Схема класса не встроена в программу"), {});
    // A table held by another session (a learner's transaction left open)
    // would have init wait, and every learner's answers queue up behind it.
    QString wait;
    {
        // set_config returns the value it sets, so `wait` is "5s" when the session had no limit,
        // or the session's own, such as "20s"; lockedOut quotes it. The setting is made for the
        // session and not for one transaction, so it still holds in the one opened below.
        QSqlQuery timeout(db_);
        if (!timeout.exec(QString::fromLatin1(kInitLockTimeout)) || !timeout.next())
            return failed(QCoreApplication::translate("ClassAdmin", "Не удалось прочитать базу"),
                          errorText(timeout.lastError()));
        wait = timeout.value(0).toString();
    }
    // PostgreSQL's DDL is transactional, so either the whole script takes effect or none of it. A
    // COMMIT inside the script would break that.
    if (!db_.transaction())
        return failed(QCoreApplication::translate("ClassAdmin", "Не удалось начать транзакцию"),
                      errorText(db_.lastError()));
    for (const QString& sql : statements) {
        QSqlQuery q(db_);
        if (!q.exec(sql)) {
            const QSqlError error = q.lastError();
            // The rollback must come before lockedOut: a transaction that has failed accepts no
            // further query, and lockedOut needs one to find the holders.
            db_.rollback();
            // lock_not_available: say who holds the class's tables
            if (error.nativeErrorCode() == QLatin1String("55P03"))
                return lockedOut(wait);
            return failed(QCoreApplication::translate("ClassAdmin",
                                                      "Схема не применена, база осталась как была"),
                          errorText(error));
        }
    }
    if (!db_.commit())
        return failed(QCoreApplication::translate("ClassAdmin", "Схема не применена"),
                      errorText(db_.lastError()));
    // `before` was read ahead of the script, so it still tells the cases apart: were
    // kSchemaVersion 3, then 0 is a class created, 2 one upgraded and 3 one that was already
    // current.
    if (before == 0)
        out_ << QCoreApplication::translate("ClassAdmin",
                                            "Класс создан в базе «%1»: схема версии %2, группы "
                                            "kvorinta_learner и kvorinta_teacher.")
                    .arg(databaseName())
                    .arg(classroom::kSchemaVersion)
             << Qt::endl;
    else if (before < classroom::kSchemaVersion)
        out_ << QCoreApplication::translate("ClassAdmin",
                                            "Схема класса обновлена с версии %1 до %2.")
                    .arg(before)
                    .arg(classroom::kSchemaVersion)
             << Qt::endl;
    else
        out_ << QCoreApplication::translate(
                    "ClassAdmin", "Схема класса уже версии %1; права и правила проверены.")
                    .arg(classroom::kSchemaVersion)
             << Qt::endl;
    return 0;
}

// Expects the transaction to be rolled back already. The holders are looked up after the wait has
// run out, so those that blocked init may have finished by then, and the message has a wording for
// that. A session with no transaction start is shown by name, pid and state alone.
int ClassAdmin::lockedOut(const QString& wait) {
    QStringList holders;
    QSqlQuery q(db_);
    if (q.exec(QString::fromLatin1(kHolders)))
        while (q.next())
            holders << QStringLiteral("%1 (pid %2, %3%4)")
                           .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                q.value(3).toString().isEmpty()
                                    ? QString()
                                    : QCoreApplication::translate("ClassAdmin", ", транзакция с ") +
                                          q.value(3).toString());
    const QString who = holders.isEmpty() ? QCoreApplication::translate("ClassAdmin", "их уже нет")
                                          : holders.join(QStringLiteral("; "));
    return failed(QCoreApplication::translate(
                      "ClassAdmin", "Схема не применена, база осталась как была: таблицы класса "
                                    "заняты другими сеансами дольше %1")
                      .arg(wait),
                  who + QCoreApplication::translate("ClassAdmin",
                                                    ". Повторите позже или завершите их: SELECT "
                                                    "pg_terminate_backend(pid)"));
}

// Returns the reason a name is refused, or an empty string when it will do, so callers test for
// emptiness.
QString ClassAdmin::badName(const QString& name) {
    if (name.isEmpty())
        return QCoreApplication::translate("ClassAdmin", "имя пустое");
    // PostgreSQL cuts identifiers at 63 bytes, so two long names could end up as one role. The
    // limit is in bytes, not letters: 31 Cyrillic letters take 62 and pass, 32 take 64 and do not.
    if (name.toUtf8().size() > 63)
        return QCoreApplication::translate("ClassAdmin", "имя длиннее 63 байт");
    // A line break in a name would also split its row in the output of list.
    for (QChar c : name)
        if (c.category() == QChar::Other_Control)
            return QCoreApplication::translate("ClassAdmin", "в имени управляющий символ");
    if (name.startsWith(QLatin1String("pg_")))
        return QCoreApplication::translate("ClassAdmin", "имена на pg_ заняты PostgreSQL");
    if (name == groupName(Group::Learner) || name == groupName(Group::Teacher))
        return QCoreApplication::translate("ClassAdmin", "это имя группы");
    return {};
}

QString ClassAdmin::randomPassword() {
    // Leaves out l, o, I, O, 0 and 1, which are easily mistaken for one another when a password is
    // copied by hand.
    static const char alphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString out;
    // sizeof counts the closing NUL, hence the minus 1: 56 characters, indexes 0 to 55, since
    // bounded() excludes its upper end. Twenty draws from the system's generator give about 116
    // bits.
    for (int i = 0; i < 20; ++i)
        out +=
            QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof(alphabet) - 1))]);
    return out;
}

// Everything that can be refused is checked before the role is touched: the name, the password,
// the group, then the state of a role that already has this name. Without a password one is
// generated and shown.
int ClassAdmin::add(const QString& name, Group group, const std::optional<QString>& password) {
    if (const QString why = badName(name); !why.isEmpty())
        return failed(QCoreApplication::translate("ClassAdmin", "Имя «%1» не подходит").arg(name),
                      why);
    // An absent password asks for a generated one; one that is present but empty is an error.
    if (password && password->isEmpty())
        return failed(QCoreApplication::translate("ClassAdmin", "Пустой пароль не принимается"),
                      {});
    const QString role = groupName(group);
    QSqlQuery q(db_);
    if (!run(q, kGroupExists, {{":group", role}}))
        return failed(QCoreApplication::translate("ClassAdmin", "Не удалось прочитать роли"),
                      errorText(q.lastError()));
    if (!q.next())
        return failed(QCoreApplication::translate(
                          "ClassAdmin", "Класс еще не создан: сначала kvorinta-class init"),
                      {});

    if (!run(q, kRole, {{":group", role}, {":name", name}}))
        return failed(QCoreApplication::translate("ClassAdmin", "Не удалось прочитать роли"),
                      errorText(q.lastError()));
    bool readmit = false;
    if (q.next()) {
        // Only a role that cannot log in and is in the requested group is readmitted. A role with
        // an open login is taken, and a closed one outside this group may be the other group's or
        // have nothing to do with the class, so add never moves a learner to the teachers.
        if (q.value(0).toBool() || !q.value(1).toBool())
            return failed(QCoreApplication::translate("ClassAdmin", "Роль «%1» уже есть").arg(name),
                          {});
        readmit = true; // taken away before: the login comes back, the answers are still there
    }

    const QString secret = password ? *password : randomPassword();
    // Only the verifier goes to the server, and so to its logs.
    QString why;
    const std::optional<QString> stored = classroom::scramVerifier(db_, secret, name, &why);
    if (!stored)
        return failed(QCoreApplication::translate("ClassAdmin", "Пароль не удалось подготовить"),
                      why);
    // To PostgreSQL a connection limit of -1 means no limit.
    const int limit = group == Group::Learner ? classroom::kLearnerConnections : -1;
    // The readmitting statement has no :group placeholder, so none is bound for it.
    const bool made =
        readmit
            ? run(q, kReadmitRole, {{":name", name}, {":password", *stored}, {":limit", limit}})
            : run(q, kCreateRole,
                  {{":name", name}, {":password", *stored}, {":limit", limit}, {":group", role}});
    if (!made || !q.next())
        return failed(QCoreApplication::translate("ClassAdmin", "Не удалось составить команду"),
                      withoutSecret(errorText(q.lastError()), secret, *stored));
    // A query of its own, since the statement's text is still being read from the row that `q`
    // holds.
    QSqlQuery ddl(db_);
    if (!ddl.exec(q.value(0).toString()))
        return failed(QCoreApplication::translate("ClassAdmin", "Роль «%1» не создана").arg(name),
                      withoutSecret(errorText(ddl.lastError()), secret, *stored));

    const QString who = group == Group::Learner
                            ? QCoreApplication::translate("ClassAdmin", "Ученик")
                            : QCoreApplication::translate("ClassAdmin", "Учитель");
    // The notices go to the error stream, so the output stream carries a generated password and
    // nothing else, and can be captured by a script. A password the caller supplied is not
    // repeated on either.
    if (password) {
        err_ << QStringLiteral("%1 %2 %3.")
                    .arg(who, name,
                         readmit ? QCoreApplication::translate("ClassAdmin", "снова может входить")
                                 : QCoreApplication::translate("ClassAdmin", "добавлен"))
             << Qt::endl;
    } else {
        err_ << QCoreApplication::translate("ClassAdmin", "%1 %2 %3; пароль ниже показан один раз.")
                    .arg(who, name,
                         readmit ? QCoreApplication::translate("ClassAdmin", "снова может входить")
                                 : QCoreApplication::translate("ClassAdmin", "добавлен"))
             << Qt::endl;
        out_ << secret << Qt::endl;
    }
    return 0;
}

// Works only on members of the two groups, so another role on the server cannot be shut out by a
// mistyped name. Membership outlasts the closing, so a second call on the same name goes through
// again.
int ClassAdmin::remove(const QString& name) {
    QSqlQuery q(db_);
    if (!run(q, kClassRole, {{":name", name}}))
        return failed(QCoreApplication::translate("ClassAdmin", "Не удалось прочитать роли"),
                      errorText(q.lastError()));
    if (!q.next())
        return failed(
            QCoreApplication::translate("ClassAdmin", "«%1» не ученик и не учитель класса")
                .arg(name),
            {});
    if (!run(q, kNoLogin, {{":name", name}}) || !q.next())
        return failed(QCoreApplication::translate("ClassAdmin", "Не удалось составить команду"),
                      errorText(q.lastError()));
    QSqlQuery ddl(db_);
    if (!ddl.exec(q.value(0).toString()))
        return failed(
            QCoreApplication::translate("ClassAdmin", "Вход для «%1» не закрыт").arg(name),
            errorText(ddl.lastError()));
    out_ << QCoreApplication::translate("ClassAdmin",
                                        "Вход для %1 закрыт; ответы остаются на сервере.")
                .arg(name)
         << Qt::endl;
    // a session already open would go on; ending it needs the right to, which not every owner has
    QSqlQuery end(db_);
    // Sessions are ended after the login is closed; the other way round, a client could reconnect
    // in between. A failure here does not fail the command, because the login is shut by now: the
    // user is told, and the result is still 0.
    if (!run(end, kEndSessions, {{":name", name}}))
        out_ << QCoreApplication::translate("ClassAdmin",
                                            "Открытые сеансы %1 закончатся при отключении.")
                    .arg(name)
             << Qt::endl;
    return 0;
}

int ClassAdmin::list() {
    QSqlQuery q(db_);
    if (!q.exec(QString::fromLatin1(kList)))
        return failed(QCoreApplication::translate("ClassAdmin", "Не удалось прочитать роли"),
                      errorText(q.lastError()));
    // The headings are the first row, so they count towards the column widths, and front() below
    // has a row even when the class has no members.
    std::vector<QStringList> rows{{QCoreApplication::translate("ClassAdmin", "имя"),
                                   QCoreApplication::translate("ClassAdmin", "роль"),
                                   QCoreApplication::translate("ClassAdmin", "вход"),
                                   QCoreApplication::translate("ClassAdmin", "ответов"),
                                   QCoreApplication::translate("ClassAdmin", "зачетов")}};
    while (q.next())
        rows.push_back({q.value(0).toString(),
                        q.value(1).toBool() ? QCoreApplication::translate("ClassAdmin", "учитель")
                                            : QCoreApplication::translate("ClassAdmin", "ученик"),
                        q.value(2).toBool() ? QCoreApplication::translate("ClassAdmin", "открыт")
                                            : QCoreApplication::translate("ClassAdmin", "закрыт"),
                        q.value(3).toString(), q.value(4).toString()});
    // One width per heading: a row with more cells than the headings would index past the end.
    std::vector<qsizetype> widths(rows.front().size(), 0);
    for (const QStringList& row : rows)
        for (qsizetype i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], row[i].size());
    for (const QStringList& row : rows) {
        QString line;
        // Each column but the last is padded to its longest cell plus two spaces: if the longest
        // name has 10 characters, the next column starts after 12. The last one is left as it is,
        // so lines do not end in padding.
        for (qsizetype i = 0; i < row.size(); ++i)
            line += i + 1 < row.size() ? row[i].leftJustified(widths[i] + 2) : row[i];
        out_ << line << Qt::endl;
    }
    return 0;
}

} // namespace classadmin
