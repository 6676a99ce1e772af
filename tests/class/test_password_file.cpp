// libpq's password file as the program writes it: the line libpq looks for,
// its defaults filled in as libpq fills them; ':' and '\' escaped; one line
// added or replaced with every other line kept; the file for its owner
// only; PGPASSFILE before ~/.pgpass. That libpq logs in with what is
// written is checked against a real server by the window's class test.
#include "class/conninfo.h"
#include "class/password_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using classroom::PasswordEntry;

// QTest keeps each data column in a QVariant, so PasswordEntry must be a declared metatype before
// addColumn and QFETCH name it. The macro has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(PasswordEntry)

namespace {

QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<none>");
}

// The mode is set after the text is written, so a test starts from known permissions whatever the
// umask gave the new file. QVERIFY here leaves this helper alone: the test is marked failed, but
// its caller runs on.
void write(const QString& path, const QByteArray& text, QFile::Permissions mode) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    QVERIFY(f.setPermissions(mode));
}

// The mask drops the file type and keeps the nine permission bits. A failed stat gives -1, which
// equals no mode.
int fileMode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// The host holds a colon on purpose, so a line written for this entry shows whether fields are
// escaped: /srv/cl:ass becomes /srv/cl\:ass.
const PasswordEntry kAnna{QStringLiteral("/srv/cl:ass"), QStringLiteral("5432"),
                          QStringLiteral("class"), QStringLiteral("anna")};

} // namespace

// The tests share one temporary folder, and each takes a file name of its own in it, so none
// depends on what another left behind.
class TestPasswordFile : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString file(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

  private slots:
    // The variables that could fill in a missing part of the conninfo are removed first. With
    // PGHOST or PGPORT set on the machine, the rows expecting localhost or 5432 would fail.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        for (const char* name : {"PGHOST", "PGPORT", "PGUSER", "PGDATABASE", "PGPASSFILE"})
            qunsetenv(name);
    }

    void entryAsLibpqLooksItUp_data() {
        QTest::addColumn<QString>("conninfo");
        QTest::addColumn<QString>("pghost");
        QTest::addColumn<PasswordEntry>("entry");
        const QString me = QString::fromLocal8Bit(qgetenv("USER"));
        QTest::newRow("everything given")
            << "host=srv.example port=6543 dbname=class user=anna"
            << "" << PasswordEntry{"srv.example", "6543", "class", "anna"};
        QTest::newRow("a socket folder as it is")
            << "host=/tmp/class dbname=class user=anna"
            << "" << PasswordEntry{"/tmp/class", "5432", "class", "anna"};
        // Two socket folders, two results: /tmp/class above stays as the host, while this one is
        // looked up as localhost.
        QTest::newRow("the default socket is localhost")
            << "host=/var/run/postgresql dbname=class user=anna"
            << "" << PasswordEntry{"localhost", "5432", "class", "anna"};
        QTest::newRow("no host: localhost")
            << "dbname=class user=anna"
            << "" << PasswordEntry{"localhost", "5432", "class", "anna"};
        QTest::newRow("no host: PGHOST's")
            << "dbname=class user=anna"
            << "db.school" << PasswordEntry{"db.school", "5432", "class", "anna"};
        // The missing database takes the user's name, so anna is expected twice, as database and
        // as user.
        QTest::newRow("no database: the user's name")
            << "host=srv user=anna"
            << "" << PasswordEntry{"srv", "5432", "anna", "anna"};
        // The login name comes from USER. Where that is not set there is nothing to compare with,
        // and the row is left out.
        if (!me.isEmpty())
            QTest::newRow("no user: the login name")
                << "host=srv dbname=class"
                << "" << PasswordEntry{"srv", "5432", "class", me};
    }
    void entryAsLibpqLooksItUp() {
        QFETCH(QString, conninfo);
        QFETCH(QString, pghost);
        QFETCH(PasswordEntry, entry);
        // An empty pghost column means that PGHOST stays unset for the row, not that it is set to
        // nothing.
        if (!pghost.isEmpty())
            qputenv("PGHOST", pghost.toUtf8());
        const PasswordEntry got =
            classroom::passwordEntryFor(*classroom::ConnInfo::parse(conninfo));
        // Removed before the comparisons, because a failing QCOMPARE returns at once and would
        // leave PGHOST set for the rows after it.
        qunsetenv("PGHOST");
        QCOMPARE(got.host, entry.host);
        QCOMPARE(got.port, entry.port);
        QCOMPARE(got.database, entry.database);
        QCOMPARE(got.user, entry.user);
    }

    void storedEscapedForItsOwnerOnly() {
        const QString path = file("new");
        QVERIFY(!classroom::passwordStored(kAnna, path));
        // The password is p:a\ss word once C++ has read the literal. In the file its colon and its
        // backslash each gain a backslash, giving p\:a\\ss word; the space stays as it is.
        QVERIFY(classroom::storePassword(kAnna, QStringLiteral("p:a\\ss word"), nullptr, path));
        QCOMPARE(readAll(path), QStringLiteral("/srv/cl\\:ass:5432:class:anna:p\\:a\\\\ss word\n"));
        QCOMPARE(fileMode(path), 0600);
        QVERIFY(classroom::passwordStored(kAnna, path));
        // Host, port and database match the stored line and the user does not: one differing field
        // is enough for no match.
        QVERIFY(!classroom::passwordStored(
            PasswordEntry{kAnna.host, kAnna.port, kAnna.database, QStringLiteral("boris")}, path));
    }

    void oneLineReplacedTheRestKept() {
        const QString path = file("kept");
        // comments, wildcards, another user and our line written by hand, open to all
        write(path,
              "# the school's servers\n"
              "*:*:*:teacher:t-pass\n"
              "/srv/cl\\:ass:5432:class:anna:old\n"
              "/srv/cl\\:ass:5432:class:boris:b-pass\n",
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        // The old line holds the host in its escaped form, so it is found only if the comparison
        // takes the escaping into account. The new password must land in the same place, between
        // teacher's line and boris's.
        QVERIFY(classroom::storePassword(kAnna, QStringLiteral("new"), nullptr, path));
        QCOMPARE(readAll(path), QStringLiteral("# the school's servers\n"
                                               "*:*:*:teacher:t-pass\n"
                                               "/srv/cl\\:ass:5432:class:anna:new\n"
                                               "/srv/cl\\:ass:5432:class:boris:b-pass\n"));
        QCOMPARE(fileMode(path), 0600); // libpq ignores a file others may read

        // Forgetting takes out the whole line, with no blank one left, and keeps the order of the
        // rest.
        QVERIFY(classroom::forgetPassword(kAnna, nullptr, path));
        QCOMPARE(readAll(path), QStringLiteral("# the school's servers\n"
                                               "*:*:*:teacher:t-pass\n"
                                               "/srv/cl\\:ass:5432:class:boris:b-pass\n"));
        QVERIFY(!classroom::passwordStored(kAnna, path));
    }

    void lastLineWithoutItsEnd() {
        const QString path = file("unended");
        write(path, "srv:5432:class:boris:b-pass", QFile::ReadOwner | QFile::WriteOwner);
        // The line end has to be supplied before the new line is added. Otherwise the new entry
        // would run on from b-pass and become part of boris's password.
        QVERIFY(classroom::storePassword(kAnna, QStringLiteral("a"), nullptr, path));
        QCOMPARE(readAll(path), QStringLiteral("srv:5432:class:boris:b-pass\n"
                                               "/srv/cl\\:ass:5432:class:anna:a\n"));
    }

    void refusedAndNothingChanged() {
        const QString path = file("refused");
        write(path, "srv:5432:class:boris:b-pass\n", QFile::ReadOwner | QFile::WriteOwner);
        QString error;
        // An entry is one line, so a password with a line break cannot be stored. The call must
        // fail with a message and leave the file's bytes alone.
        QVERIFY(!classroom::storePassword(kAnna, QStringLiteral("two\nlines"), &error, path));
        QVERIFY(!error.isEmpty());
        QCOMPARE(readAll(path), QStringLiteral("srv:5432:class:boris:b-pass\n"));
        // a folder that is not there
        error.clear();
        // The message was cleared just above, so the one checked next comes from this call.
        QVERIFY(
            !classroom::storePassword(kAnna, QStringLiteral("a"), &error, file("missing/pgpass")));
        QVERIFY(!error.isEmpty());
    }

    void pgpassfileBeforeHome() {
        const QByteArray home = qgetenv("HOME");
        // HOME points into the temporary folder, so the expected path is known and the real home
        // is not involved. PGPASSFILE is still unset here, which lets the first comparison see the
        // fallback.
        qputenv("HOME", dir_.path().toUtf8());
        QCOMPARE(classroom::passwordFilePath(), dir_.filePath(QStringLiteral(".pgpass")));
        qputenv("PGPASSFILE", file("elsewhere").toUtf8());
        QCOMPARE(classroom::passwordFilePath(), file("elsewhere"));
        qunsetenv("PGPASSFILE");
        qputenv("HOME", home);
    }
};

QTEST_GUILESS_MAIN(TestPasswordFile)
#include "test_password_file.moc"
