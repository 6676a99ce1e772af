// The class engine's parts that need no server: the schema cut into
// statements, connection strings, the pauses between tries, the kinds read
// from the driver's errors, and the outbox's marks in a real journal file.
#include "class/conninfo.h"
#include "class/error_kind.h"
#include "class/json_rows.h"
#include "class/outbox.h"
#include "class/server_link.h"
#include "class/server_schema.h"
#include "class/sync_worker.h"
#include "journal/journal.h"
#include "tests/support/class_answers.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using classroom::ConnInfo;
using classroom::Outbox;
using classroom::SyncError;

// Registers the enum with Qt's meta-type system, which QTest::addColumn and QFETCH need in order
// to carry a SyncError through the data tables further down.
Q_DECLARE_METATYPE(SyncError)

namespace {

// Compares field by field with exact equality, so a value that changed at all on its way through
// the journal fails the test. testId is left out; the caller checks the link to a test through
// testStartedMs instead.
bool sameAnswer(const journal::Answer& a, const journal::Answer& b) {
    return a.timeMs == b.timeMs && a.run == b.run && a.seq == b.seq && a.mode == b.mode &&
           a.question == b.question && a.offered == b.offered && a.rightSlot == b.rightSlot &&
           a.checkedSlot == b.checkedSlot && a.finding == b.finding && a.chosen == b.chosen &&
           a.right == b.right && a.seconds == b.seconds && a.first == b.first &&
           a.afterExplanation == b.afterExplanation && a.level == b.level && a.seed == b.seed;
}

// A journal file holding answers 1..n of run "r1".
QString journalWith(const QTemporaryDir& dir, int n) {
    // The answers are recorded before the journal has a file, and useFile then carries them into
    // it. With n = 0 the loop does nothing and the result is a valid journal without answers. An
    // empty path means the file could not be used, so callers check for it first.
    const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
    journal::Journal j;
    for (int seq = 1; seq <= n; ++seq)
        j.record(classtest::classAnswer(QStringLiteral("r1"), seq));
    if (!j.useFile(path).status)
        return {};
    return path;
}

// Looks into the file over a connection of its own, past the classes under test. The answer is
// false for a missing table and also when the file cannot be opened or queried.
bool hasTable(const QString& path, const QString& table) {
    bool found = false;
    {
        // The handle and the query live in this inner block so that both are gone before
        // removeDatabase. Qt warns about a connection still in use, and the name "peek" could not
        // be reused cleanly by a later call.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = :name"));
            q.bindValue(QStringLiteral(":name"), table);
            found = q.exec() && q.next();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("peek"));
    return found;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name. The tests share no members, and those that need a file make it in
// their own temporary directory, so they can run alone or in any order.
class TestClassUnits : public QObject {
    Q_OBJECT

  private slots:
    // Each row gives a script and the exact pieces expected: trimmed, without the closing
    // semicolon, and with the last piece accepted even when no semicolon follows it.
    void statements_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("two plain statements")
            << "SELECT 1; SELECT 2;" << QStringList{"SELECT 1", "SELECT 2"};
        QTest::newRow("semicolon in a string")
            << "SELECT 'a;b'; SELECT 2" << QStringList{"SELECT 'a;b'", "SELECT 2"};
        // A doubled quote stands for one quote inside the string and does not end it. A splitter
        // that took it for the end would still have to see the string reopen at once, or it would
        // cut at the semicolon after "it''s".
        QTest::newRow("doubled quote in a string")
            << "SELECT 'it''s; so'; SELECT 2" << QStringList{"SELECT 'it''s; so'", "SELECT 2"};
        QTest::newRow("semicolon in a quoted name")
            << "SELECT 1 AS \"x;y\"; SELECT 2" << QStringList{"SELECT 1 AS \"x;y\"", "SELECT 2"};
        QTest::newRow("dollar-quoted body")
            << "DO $$ BEGIN PERFORM 1; END $$; SELECT 2"
            << QStringList{"DO $$ BEGIN PERFORM 1; END $$", "SELECT 2"};
        // A body opened by $f$ ends only at the next $f$. The $$ and the semicolon inside it are
        // plain text, so comparing dollar signs without their tag would cut this statement in the
        // middle.
        QTest::newRow("tagged dollar quote holding $$")
            << "DO $f$ BEGIN RAISE NOTICE '$$;'; END $f$; SELECT 2"
            << QStringList{"DO $f$ BEGIN RAISE NOTICE '$$;'; END $f$", "SELECT 2"};
        // A tag cannot begin with a digit, so $1 opens nothing. Taken for an opening quote, it
        // would swallow the semicolon and leave the whole script as one statement.
        QTest::newRow("positional parameter is no quote")
            << "SELECT $1; SELECT 2" << QStringList{"SELECT $1", "SELECT 2"};
        QTest::newRow("semicolons in line comments")
            << "-- a; b\nSELECT 1; -- c;\nSELECT 2" << QStringList{"SELECT 1", "SELECT 2"};
        // Line comments are dropped while no statement has begun, but kept once its first word is
        // read. The semicolon in the comment must not cut, and the newline has to stay, since it
        // ends the comment before "+ 1".
        QTest::newRow("comment after the first word kept")
            << "SELECT 1 -- one; two\n + 1; SELECT 2"
            << QStringList{"SELECT 1 -- one; two\n + 1", "SELECT 2"};
        // Unlike a leading line comment, a leading block comment stays part of the statement; the
        // semicolon within it still does not count.
        QTest::newRow("semicolon in a block comment")
            << "/* a; */ SELECT 1; SELECT 2" << QStringList{"/* a; */ SELECT 1", "SELECT 2"};
        // Without this rule the text after the last semicolon would become a statement made of a
        // comment alone, and would be sent to the server as one.
        QTest::newRow("a tail of comments is dropped") << "SELECT 1;\n-- the end\n  \n"
                                                       << QStringList{"SELECT 1"};
        QTest::newRow("nothing") << "" << QStringList{};
    }
    void statements() {
        QFETCH(QString, script);
        QFETCH(QStringList, expected);
        QCOMPARE(classroom::sqlStatements(script), expected);
    }

    // Cuts the real schema script with the same splitter and checks its ends and its dollar-quoted
    // parts, where a bad cut would show first.
    void shippedSchemaIsWhole() {
        const QStringList statements = classroom::sqlStatements(classroom::schemaScript());
        // Comes first because a failed QVERIFY leaves the test, so first() and last() below are
        // never called on an empty list.
        QVERIFY(statements.size() > 10);
        QCOMPARE(statements.first(), QStringLiteral("SET client_min_messages = warning"));
        QVERIFY(statements.last().startsWith(QLatin1String("INSERT INTO class_meta")));
        // the version CMake read is the one the file sets
        QVERIFY(statements.contains(
            QStringLiteral("SET kvorinta.schema_version = '%1'").arg(classroom::kSchemaVersion)));
        QVERIFY(statements.contains(QStringLiteral("SET kvorinta.schema_compatible = '%1'")
                                        .arg(classroom::kSchemaCompatible)));
        int blocks = 0;
        int functions = 0;
        for (const QString& s : statements) {
            const bool block = s.startsWith(QLatin1String("DO"));
            const bool function = s.startsWith(QLatin1String("CREATE OR REPLACE FUNCTION"));
            // A bool adds 0 or 1 here, so the two sums count the matching statements. Adding a DO
            // block or a function to the schema means raising the expected totals below.
            blocks += block;
            functions += function;
            // A body that was cut at an inner semicolon would hold one $$ instead of two. The
            // check also binds the schema's style: these statements use the untagged $$ and end
            // with it, so a clause such as LANGUAGE has to stand before the body.
            if (block || function)
                QVERIFY2(s.endsWith(QLatin1String("$$")) && s.count(QLatin1String("$$")) == 2,
                         qPrintable(s));
        }
        // the version guard, the group roles, the totals' search path and their rebuilding,
        // the day counts' search path, the learners' connection limits and the
        // search paths of the checks at the day's limit
        QCOMPARE(blocks, 7);
        // the triggers' and the seconds', whose bodies hold semicolons of their own
        QCOMPARE(functions, 6);
    }

    // The rows follow libpq's rules for keyword/value strings; each names one keyword to look up
    // and the value it must have after unquoting.
    void connInfo_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "host=/srv/class dbname=class user=anna"
                               << "host"
                               << "/srv/class";
        QTest::newRow("spaces around =") << "host = /srv  dbname= class "
                                         << "dbname"
                                         << "class";
        QTest::newRow("quoted with a space") << "dbname='my class' user=a"
                                             << "dbname"
                                             << "my class";
        QTest::newRow("escaped quote and backslash") << R"(password='it\'s \\ me')"
                                                     << "password"
                                                     << R"(it's \ me)";
        // The backslash works without quotes too, so the escaped space belongs to the value
        // instead of ending it.
        QTest::newRow("escape outside quotes") << R"(user=a\ b)"
                                               << "user"
                                               << "a b";
        QTest::newRow("the last one wins") << "user=a user=b"
                                           << "user"
                                           << "b";
        // Empty quotes are a complete value, and parsing goes on with the next keyword after them.
        QTest::newRow("empty quoted value") << "sslmode='' user=a"
                                            << "sslmode"
                                            << "";
    }
    void connInfo() {
        QFETCH(QString, text);
        QFETCH(QString, keyword);
        QFETCH(QString, value);
        const std::optional<ConnInfo> info = ConnInfo::parse(text);
        // Must come before info is dereferenced; when parsing fails, the test ends here.
        QVERIFY(info);
        QCOMPARE(info->value(keyword), value);
        // written back and read again, every value is the same
        const std::optional<ConnInfo> again = ConnInfo::parse(info->toString());
        QVERIFY(again);
        QCOMPARE(again->value(keyword), value);
        // Writing is stable: toString quotes and escapes so that its own output parses and is
        // written again as the identical text. Code that compares such strings depends on this.
        QCOMPARE(again->toString(), info->toString());
    }

    // For these strings parse gives an empty optional, not a partly filled ConnInfo.
    void connInfoRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("keyword without =") << "host";
        QTest::newRow("quote not closed") << "host='/srv";
        QTest::newRow("no keyword") << "=x";
        // The syntax is fine here; it is the keyword itself that gets the string refused.
        QTest::newRow("a keyword libpq does not know") << "host=/srv colour=red";
    }
    void connInfoRefused() {
        QFETCH(QString, text);
        QVERIFY(!ConnInfo::parse(text));
    }

    // The key the outbox stores names the server and the database only: no
    // secret, whatever the string holds or however it is broken, and not the
    // login, whose marks are the class's.
    void serverKeyHoldsNoSecret_data() {
        QTest::addColumn<QString>("conninfo");
        QTest::addColumn<QString>("key");
        // The input rows put host before dbname, yet the key has dbname first. The order and the
        // quoting are fixed, so the same server and database give the same key however the user
        // wrote them.
        const QString plain = QStringLiteral("dbname='class' host='h'"); // in libpq's order
        QTest::newRow("a password") << "host=h dbname=class password='s3cret' user=anna" << plain;
        QTest::newRow("another user") << "host=h dbname=class user=boris" << plain;
        // The string cannot be parsed, so the key is empty. Passing on any of the raw text could
        // put the password into the journal file.
        QTest::newRow("an unbalanced quote") << "host=h dbname=class password='s3cret user=anna"
                                             << "";
        // The URI form gives the same key as the keyword form, so switching between the two keeps
        // the marks. Both the password before the host and the one in the query part have to
        // disappear.
        QTest::newRow("a URI with a password")
            << "postgresql://anna:s3cret@h/class?sslpassword=k3y" << plain;
        QTest::newRow("secrets of TLS and options")
            << "host=h dbname=class sslpassword=s3cret options='-c x=s3cret'" << plain;
    }
    // Compares the whole key, so any further keyword that slips into it fails the row, whether or
    // not it is a secret.
    void serverKeyHoldsNoSecret() {
        QFETCH(QString, conninfo);
        QFETCH(QString, key);
        QCOMPARE(classroom::ServerLink::serverKey(conninfo), key);
    }

    void quotedIdentifier() {
        // An identifier is wrapped in double quotes and each double quote inside is doubled. In
        // the second case a"; becomes "a""; so the quote does not close the name and the DROP text
        // remains part of one identifier.
        QCOMPARE(classroom::quotedIdentifier(QStringLiteral("anna")), QStringLiteral("\"anna\""));
        QCOMPARE(classroom::quotedIdentifier(QStringLiteral("a\"; DROP TABLE answers; --")),
                 QStringLiteral("\"a\"\"; DROP TABLE answers; --\""));
    }

    void jsonRowsReadBack() {
        classroom::JsonRows rows;
        // With no row begun the text is already a complete, empty JSON array.
        QCOMPARE(rows.text(), QByteArray("[]"));
        // Gathers what is easily lost in hand-written JSON: quotes, backslash, tab, newline, a
        // control character that JSON allows only in escaped form, a %1 that a QString::arg call
        // would replace, $$, and a character outside the basic plane, which takes two UTF-16
        // units.
        const QString tricky = QStringLiteral("Анна \"К\" \\ it's\t\n\x01 %1 $$ 😀");
        rows.beginRow();
        rows.field("text", tricky);
        // The smallest qint64 is checked below in the raw text, not through QJsonDocument, because
        // reading it as a double would hide how it was written. The comma in the searched text
        // rules out further digits or a fraction.
        rows.field("big", std::numeric_limits<qint64>::min());
        rows.field("small", -1);
        rows.field("yes", true);
        rows.field("seconds", 12.25);
        rows.null("none");
        // Beginning a second row has to close the first; the parse below fails if a brace or a
        // comma is missing between them.
        rows.beginRow();
        rows.field("text", QString());
        rows.field("seconds", 0.1);
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(rows.text(), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(rows.rows(), 2);
        const QJsonObject first = doc.array().at(0).toObject();
        QCOMPARE(first.value(QStringLiteral("text")).toString(), tricky);
        QCOMPARE(first.value(QStringLiteral("small")).toInt(), -1);
        QCOMPARE(first.value(QStringLiteral("yes")).toBool(), true);
        QCOMPARE(first.value(QStringLiteral("seconds")).toDouble(), 12.25);
        // A missing key would read as undefined, for which isNull is false, so this shows that the
        // field was really written as null.
        QVERIFY(first.value(QStringLiteral("none")).isNull());
        // integers are written whole, never as doubles (the server reads them exactly)
        QVERIFY(rows.text().contains("\"big\":-9223372036854775808,"));
        const QJsonObject second = doc.array().at(1).toObject();
        QCOMPARE(second.value(QStringLiteral("text")).toString(), QString());
        QCOMPARE(second.value(QStringLiteral("seconds")).toDouble(), 0.1);
    }

    void pauses() {
        // The pause starts at 1000 ms and doubles with each failure in a row. The seventh would be
        // 64000 and is held at 60000.
        const int expected[] = {1000, 2000, 4000, 8000, 16000, 32000, 60000, 60000};
        for (int failures = 1; failures <= 8; ++failures)
            QCOMPARE(classroom::pauseAfter(failures), expected[failures - 1]);
        // Doubling 999 times would overflow an int, so the limit has to take effect before the
        // multiplication does.
        QCOMPARE(classroom::pauseAfter(1000), 60000);
    }

    // A failed connection is sorted by its message text alone, as these errors carry no state
    // code. The messages come in the language of the server or of the client library, hence the
    // Russian rows.
    void connectErrors_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<SyncError>("kind");
        // Both prefixes stand before the real reason and contain paths, host names and ports, so
        // the kind has to be found in what follows them.
        const QString socket =
            QStringLiteral("connection to server on socket \"/srv/.s.PGSQL.5432\" failed: ");
        const QString tcp =
            QStringLiteral("connection to server at \"localhost\" (127.0.0.1), port 5433 failed: ");
        QTest::newRow("no server at the socket")
            << socket + "No such file or directory\n\tIs the server running locally and "
                        "accepting connections on that socket?\n"
            << SyncError::Unreachable;
        QTest::newRow("refused on TCP")
            << tcp + "Connection refused\n\tIs the server running on that host and accepting "
                     "TCP/IP connections?\n"
            << SyncError::Unreachable;
        // This message has no prefix at all, so the sorting cannot count on finding one.
        QTest::newRow("time-out") << "timeout expired\n" << SyncError::Unreachable;
        // The server is there but not ready yet, which counts as Unreachable like a server that
        // does not answer.
        QTest::newRow("server starting up, in Russian")
            << socket + "ВАЖНО:  система баз данных запускается\n"
            << SyncError::Unreachable;
        QTest::newRow("wrong password")
            << socket + "FATAL:  password authentication failed for user \"anna\"\n"
            << SyncError::WrongPassword;
        QTest::newRow("wrong password, in Russian")
            << socket + "ВАЖНО:  пользователь \"anna\" не прошёл проверку подлинности (по паролю)\n"
            << SyncError::WrongPassword;
        QTest::newRow("no password given") << socket + "fe_sendauth: no password supplied\n"
                                           << SyncError::WrongPassword;
        // Here "certificate" is only the user's name. Looking for that word alone would give
        // CertificateRefused, so names quoted in the message must not decide the kind.
        QTest::newRow("a user named like a certificate")
            << socket + "FATAL:  password authentication failed for user \"certificate\"\n"
            << SyncError::WrongPassword;
        QTest::newRow("login revoked")
            << socket + "FATAL:  role \"anna\" is not permitted to log in\n"
            << SyncError::LoginRevoked;
        QTest::newRow("login revoked, in Russian")
            << socket + "ВАЖНО:  для роли \"anna\" вход запрещён\n"
            << SyncError::LoginRevoked;
        // "does not exist" also ends the message for a missing database and occurs in the one for
        // a missing CA file. The kind depends on what is said to be missing: role, database or
        // root certificate.
        QTest::newRow("unknown role") << socket + "FATAL:  role \"nobody\" does not exist\n"
                                      << SyncError::UnknownUser;
        QTest::newRow("unknown role, in Russian")
            << socket + "ВАЖНО:  роль \"nobody\" не существует\n"
            << SyncError::UnknownUser;
        QTest::newRow("certificate not trusted") << tcp + "SSL error: certificate verify failed\n"
                                                 << SyncError::CertificateRefused;
        QTest::newRow("certificate of another name")
            << tcp + "server certificate for \"other\" does not match host name \"localhost\"\n"
            << SyncError::CertificateRefused;
        // The client library stops at its own missing file before any connection is made, so no
        // prefix precedes the text. It is grouped with the certificates the client refuses.
        QTest::newRow("no CA file")
            << "root certificate file \"/x/ca.crt\" does not exist\nEither provide the file or "
               "change sslmode to disable server certificate verification.\n"
            << SyncError::CertificateRefused;
        // Mentions SSL but no certificate: the encryption itself is not available, which is a kind
        // of its own.
        QTest::newRow("TLS required, server has none")
            << tcp + "server does not support SSL, but SSL was required\n"
            << SyncError::TlsRefused;
        QTest::newRow("server full") << socket + "FATAL:  sorry, too many clients already\n"
                                     << SyncError::TooManyConnections;
        QTest::newRow("this login's connections taken")
            << socket + "FATAL:  too many connections for role \"anna\"\n"
            << SyncError::TooManyConnections;
        QTest::newRow("no such database") << socket + "FATAL:  database \"klass\" does not exist\n"
                                          << SyncError::MissingDatabase;
        QTest::newRow("no such database, in Russian")
            << socket + "ВАЖНО:  база данных \"klass\" не существует\n"
            << SyncError::MissingDatabase;
        // Kept apart from Unreachable: the name could not be turned into an address, so no server
        // was tried.
        QTest::newRow("a host name no resolver knows")
            << "could not translate host name \"klas.example\" to address: Name or service not "
               "known\n"
            << SyncError::HostUnknown;
        QTest::newRow("a host name no resolver knows, in Russian")
            << "преобразовать имя \"klas.example\" в адрес не удалось: Неизвестное имя или "
               "служба\n"
            << SyncError::HostUnknown;
    }
    void connectErrors() {
        QFETCH(QString, text);
        QFETCH(SyncError, kind);
        // The first text is the driver's general phrase, the same for all rows; the second is the
        // database's message, and it is the one that tells the rows apart.
        const QSqlError e(QStringLiteral("QPSQL: Unable to connect"), text,
                          QSqlError::ConnectionError);
        QCOMPARE(classroom::connectErrorKind(e), kind);
    }

    // Errors of statements bring a five-character SQLSTATE, which does not depend on the language.
    // The rows fix which states mean a lost connection, a refused row, a limit or something else.
    void statementErrors_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("text");
        QTest::addColumn<SyncError>("kind");
        QTest::newRow("server shut down")
            << "57P01"
            << "FATAL:  terminating connection due to administrator command"
            << SyncError::Unreachable;
        // The text is empty, so the state alone has to be enough.
        QTest::newRow("connection failure") << "08006"
                                            << "" << SyncError::Unreachable;
        // The opposite case: when the connection breaks, the server can no longer send a state,
        // and the text has to decide.
        QTest::newRow("connection lost, no state") << ""
                                                   << "server closed the connection unexpectedly\n"
                                                   << SyncError::Unreachable;
        // A missing privilege is not the fault of the row being sent, so it must not be sorted as
        // Refused like the bad rows below.
        QTest::newRow("no privilege")
            << "42501"
            << "ERROR:  permission denied for table answers" << SyncError::Other;
        QTest::newRow("a bad row") << "22P02"
                                   << "ERROR:  invalid input syntax" << SyncError::Refused;
        QTest::newRow("a row out of range")
            << "23514"
            << "ERROR:  new row for relation \"answers\" violates check constraint"
            << SyncError::Refused;
        QTest::newRow("a NUL in a text")
            << "22P05"
            << "ERROR:  unsupported Unicode escape sequence" << SyncError::Refused;
        // KV001 is not one of PostgreSQL's own states; it tells the day's limit apart from a row
        // refused for its content.
        QTest::newRow("the day's limit")
            << "KV001"
            << "ERROR:  anna has sent more than 20000 answers today" << SyncError::DayLimit;
        QTest::newRow("too many connections")
            << "53300"
            << "FATAL:  too many connections for role \"anna\"" << SyncError::TooManyConnections;
        QTest::newRow("a lock waited for too long")
            << "55P03"
            << "ERROR:  canceling statement due to lock timeout" << SyncError::Other;
    }
    void statementErrors() {
        QFETCH(QString, state);
        QFETCH(QString, text);
        QFETCH(SyncError, kind);
        // The fourth argument is the native error code, where the state is handed over;
        // connectErrors leaves it out.
        const QSqlError e(QStringLiteral("QPSQL: Unable to create query"), text,
                          QSqlError::StatementError, state);
        QCOMPARE(classroom::statementErrorKind(e), kind);
    }

    void outboxNeverMakesAFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
        // SQLite creates a missing file when it opens one for writing, so the outbox has to refuse
        // before that happens. The next line checks that nothing was left on disk.
        QVERIFY_THROWS_EXCEPTION(classroom::OutboxError, Outbox(path, QStringLiteral("s")));
        QVERIFY(!QFile::exists(path));
    }

    // The file is a valid SQLite database and even has a table named answers, so neither fact may
    // be enough for the outbox to take it for a journal.
    void outboxLeavesForeignFilesAlone() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("other.sqlite"));
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE answers (id INTEGER PRIMARY KEY)")));
            db.close();
        }
        // The maker's connection is closed and removed before the outbox opens the file, so the
        // exception comes from the file's content and not from a lock.
        QSqlDatabase::removeDatabase(QStringLiteral("maker"));
        QVERIFY_THROWS_EXCEPTION(classroom::OutboxError, Outbox(path, QStringLiteral("s")));
        // The refusal has to come before the outbox adds its own table, or the other program's
        // file would have been changed.
        QVERIFY(!hasTable(path, QStringLiteral("class_outbox")));
    }

    void outboxReadsAnswersInOrder() {
        QTemporaryDir dir;
        const QString path = journalWith(dir, 0);
        QVERIFY(!path.isEmpty());
        // A second journal is attached to the file before anything is recorded, because the test
        // must exist in the file to give the id that the answers refer to.
        journal::Journal j;
        QVERIFY(j.useFile(path).status.ok());
        const qint64 test = j.startTest(1765700100000, QStringLiteral("Анна"), 10, 0).value;
        std::vector<journal::Answer> recorded;
        for (int seq = 1; seq <= 15; ++seq) {
            journal::Answer a = classtest::classAnswer(QStringLiteral("r1"), seq);
            // Answers 11 to 15 belong to the test and 1 to 10 to none. In the zero-based loop
            // below that is i >= 10.
            if (seq > 10)
                a.testId = test;
            j.record(a);
            recorded.push_back(a);
        }
        Outbox box(path, QStringLiteral("s"));
        QCOMPARE(box.pendingAnswers(), 15);
        // The argument is an upper limit: 15 are waiting and 10 come back. Reading marks nothing,
        // so the next call starts again from the first answer.
        const std::vector<classroom::OutgoingAnswer> first = box.unsentAnswers(10);
        QCOMPARE(int(first.size()), 10);
        const std::vector<classroom::OutgoingAnswer> rest = box.unsentAnswers(100);
        QCOMPARE(int(rest.size()), 15); // nothing marked yet: all again
        for (int i = 0; i < 15; ++i) {
            QVERIFY2(sameAnswer(rest[i].answer, recorded[i]), qPrintable(QString::number(i)));
            // An outgoing answer carries the start time of its test, and 0 when it belongs to
            // none.
            QCOMPARE(rest[i].testStartedMs, i >= 10 ? 1765700100000 : 0);
        }
    }

    void outboxMarks() {
        QTemporaryDir dir;
        const QString path = journalWith(dir, 5);
        QVERIFY(!path.isEmpty());
        {
            Outbox box(path, QStringLiteral("s"));
            box.belongsTo(QStringLiteral("class-1/anna"));
            const auto two = box.unsentAnswers(2);
            // Marking one answer covers all those before it. With 1 and 2 read and 2 marked, 5 - 2
            // = 3 are left and the next to send is number 3. Answers therefore have to be marked
            // in the order they are read.
            box.markSent(two.back());
            QCOMPARE(box.pendingAnswers(), 3);
            QCOMPARE(box.unsentAnswers(10).front().answer.seq, 3);
            // a mark only moves forward
            box.markSent(two.front());
            // Marking answer 1 after answer 2 changes nothing; a mark that moved back would make
            // this 4 and send answer 2 twice.
            QCOMPARE(box.pendingAnswers(), 3);
        }
        {
            Outbox again(path, QStringLiteral("s")); // kept in the file
            QCOMPARE(again.pendingAnswers(), 3);
            again.belongsTo(QStringLiteral("class-1/anna"));
            QCOMPARE(again.pendingAnswers(), 3);
            // Marks are kept per server key, so another key on the same file starts with all 5
            // answers unsent.
            Outbox other(path, QStringLiteral("another server"));
            QCOMPARE(other.pendingAnswers(), 5);
            // the same server now holds another class (made again): all of it goes again
            again.belongsTo(QStringLiteral("class-2/anna"));
            QCOMPARE(again.pendingAnswers(), 5);
        }
    }

    void outboxMarksWaitForSaving() {
        QTemporaryDir dir;
        const QString path = journalWith(dir, 5);
        QVERIFY(!path.isEmpty());
        // the program's own connection to the journal, which must not see the
        // file change (and drop its cache) with every answer sent
        journal::Journal j;
        QVERIFY(j.useFile(path).status.ok());
        // A plain connection beside the journal's, through which the test can ask SQLite whether
        // the file has changed.
        QSqlDatabase own =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("own"));
        own.setDatabaseName(path);
        QVERIFY(own.open());
        // data_version changes for a connection when some other connection has committed to the
        // file, so the value has to be read again and again over this same connection. Comparing
        // it before and after shows whether the outbox has written.
        auto changes = [&] {
            QSqlQuery q(own);
            return q.exec(QStringLiteral("PRAGMA data_version")) && q.next() ? q.value(0).toInt()
                                                                             : -1;
        };
        {
            Outbox box(path, QStringLiteral("s"));
            const int before = changes();
            // The box counts its unsaved marks when it reads, so the same call moves on by itself:
            // 5 waiting, then 3, then 1.
            box.markSent(box.unsentAnswers(2).back());
            box.markSent(box.unsentAnswers(2).back());
            QCOMPARE(box.pendingAnswers(), 1);
            QCOMPARE(changes(), before);
            box.saveMarks();
            QVERIFY(changes() != before);
            // A fresh outbox knows only what the file holds, so the 1 proves that saveMarks stored
            // both marks.
            QCOMPARE(Outbox(path, QStringLiteral("s")).pendingAnswers(), 1);
            box.markSent(box.unsentAnswers(1).back());
            QCOMPARE(Outbox(path, QStringLiteral("s")).pendingAnswers(), 1); // not saved yet
        }
        QCOMPARE(Outbox(path, QStringLiteral("s")).pendingAnswers(), 0); // saved as it closed
        own.close();
        // The variable is still in scope and would hold the connection open; assigning an empty
        // handle lets it go, as removeDatabase requires.
        own = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("own"));
    }

    void outboxSeesAJournalFilledAgain() {
        QTemporaryDir dir;
        const QString path = journalWith(dir, 5);
        QVERIFY(!path.isEmpty());
        // This box stays open while the journal is emptied and filled behind it, so it has to
        // notice the change without being opened again.
        Outbox box(path, QStringLiteral("s"));
        box.markSent(box.unsentAnswers(5).back());
        QCOMPARE(box.pendingAnswers(), 0);
        journal::Journal j;
        QVERIFY(j.useFile(path).status.ok());
        j.clear();
        // Seven new answers take over the old row numbers. A mark that remembered nothing but row
        // 5 would leave 7 - 5 = 2 to send and lose the other five.
        for (int seq = 1; seq <= 7; ++seq)
            j.record(classtest::classAnswer(QStringLiteral("r2"), seq));
        // row 5 now holds another answer: the mark no longer names what was sent
        QCOMPARE(box.pendingAnswers(), 7);
        QCOMPARE(box.unsentAnswers(10).front().answer.run, QStringLiteral("r2"));
    }

    void outboxTestsOnceFinished() {
        QTemporaryDir dir;
        const QString path = journalWith(dir, 0);
        QVERIFY(!path.isEmpty());
        journal::Journal j;
        QVERIFY(j.useFile(path).status.ok());
        const qint64 done = j.startTest(1000, QStringLiteral("Анна"), 10, 15).value;
        j.finishTest(done, 61000, 7, 3, false);
        const qint64 running = j.startTest(70000, QStringLiteral("Анна"), 20, 0).value;
        Outbox box(path, QStringLiteral("s"));
        // The second test is still running and is not offered until finishTest has been called for
        // it.
        QCOMPARE(box.pendingTests(), 1);
        const std::vector<classroom::FinishedTest> tests = box.unsentTests();
        QCOMPARE(int(tests.size()), 1);
        QCOMPARE(tests[0].startedMs, 1000);
        QCOMPARE(tests[0].endedMs, 61000);
        QCOMPARE(tests[0].name, QStringLiteral("Анна"));
        QCOMPARE(tests[0].questions, 10);
        QCOMPARE(tests[0].minutes, 15);
        QCOMPARE(tests[0].right, 7);
        QCOMPARE(tests[0].wrong, 3);
        // Finished tests are marked as the list that was read, not by a mark that covers
        // everything before it.
        box.markSent(tests);
        QCOMPARE(box.pendingTests(), 0);
        j.finishTest(running, 90000, 1, 0, true);
        // This test ended after the first one was marked, and it still comes up, so marking one
        // test must not hide another that was open at the time.
        QCOMPARE(box.pendingTests(), 1);
        QVERIFY(box.unsentTests().front().interrupted);
    }

    // "Только новые": what the file held when the learner chose stays
    // unsent to that server, also for an outbox opened later (a next start,
    // quiz-play); another server, or a journal emptied since, sends it all.
    void outboxSendsOnlyWhatCameAfterTheChoice() {
        QTemporaryDir dir;
        const QString path = journalWith(dir, 5);
        QVERIFY(!path.isEmpty());
        journal::Journal j;
        QVERIFY(j.useFile(path).status.ok());
        const qint64 test = j.startTest(1000, QStringLiteral("Анна"), 10, 15).value;
        j.finishTest(test, 61000, 7, 3, false);
        journal::FigureCheck figure;
        figure.run = QStringLiteral("r1");
        // Figure checks are numbered well apart from the answers, so a mix-up of the two kinds
        // would show in the seq values checked below.
        figure.seq = 100;
        figure.mode = QStringLiteral("free");
        figure.question = 4;
        figure.field = QStringLiteral("mean");
        QVERIFY(j.record(figure).ok());
        // The figure check recorded above is not part of this sum, although it has a queue and a
        // mark of its own.
        QCOMPARE(Outbox::waitingFor(path, QStringLiteral("s")), 6); // five answers, a test
        // Called on the path with no outbox open, so the choice has to be written to the file at
        // once for the outbox below to find it.
        Outbox::sendOnlyAfterNow(path, QStringLiteral("s"));
        QCOMPARE(Outbox::waitingFor(path, QStringLiteral("s")), 0);
        // The choice holds for the named server alone; for the other one all six are still
        // waiting.
        QCOMPARE(Outbox::waitingFor(path, QStringLiteral("other")), 6);

        QVERIFY(j.record(classtest::classAnswer(QStringLiteral("r1"), 6)).ok());
        figure.seq = 101;
        QVERIFY(j.record(figure).ok());
        Outbox box(path, QStringLiteral("s"));
        box.belongsTo(QStringLiteral("class-1/anna")); // a first login keeps the choice
        QCOMPARE(box.pendingAnswers(), 1);
        QCOMPARE(box.unsentAnswers(10).front().answer.seq, 6);
        QCOMPARE(box.pendingTests(), 0);
        // The choice covers figure checks as well: 100 was there before it and stays back, 101
        // came after it.
        QCOMPARE(box.pendingFigures(), 1);
        QCOMPARE(box.unsentFigures(10).front().check.seq, 101);

        // Three answers are fewer than the five held at the time of the choice. Going by row
        // numbers alone, all three would lie below the limit and never be sent.
        j.clear();
        for (int seq = 1; seq <= 3; ++seq)
            QVERIFY(j.record(classtest::classAnswer(QStringLiteral("r2"), seq)).ok());
        QCOMPARE(box.pendingAnswers(), 3); // all of them came after the choice
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file is included below
// because a class with Q_OBJECT that is defined in a .cpp file needs its generated code in the
// same translation unit.
QTEST_GUILESS_MAIN(TestClassUnits)
#include "test_class_units.moc"
