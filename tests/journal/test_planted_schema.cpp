// A journal file someone else wrote schema objects or row numbers into: a
// trigger or view would run with the program's own writes, rows numbered
// at SQLite's end would never be sent. Such a file is set aside as a
// foreign one, untouched, and a new journal begun; what SQLite or the
// program itself adds (ANALYZE's statistics, the class's marks, the tables
// of an earlier schema) is continued.
#include "class/outbox.h"
#include "journal/journal.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using journal::Answer;
using journal::Journal;

namespace {

Answer answer(int seq) {
    Answer a;
    a.timeMs = 1'700'000'000'000 + seq * 60'000;
    a.run = QStringLiteral("run");
    a.seq = seq;
    a.mode = QStringLiteral("free");
    a.question = 1;
    a.offered = {1, 7, 9, 11};
    a.rightSlot = 1;
    a.checkedSlot = 2;
    a.finding = 1;
    a.chosen = 7;
    a.right = false;
    a.seconds = 4;
    return a;
}

// Runs `sql` on the file as another program would.
bool alter(const QString& path, const QStringList& sql) {
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other");
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString& statement : sql) {
            QSqlQuery q(db);
            if (!q.exec(statement)) {
                qWarning() << statement << q.lastError().text();
                ok = false;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("other");
    return ok;
}

int rowsIn(const QString& path, const QString& table) {
    int n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "count");
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) && q.next())
                n = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("count");
    return n;
}

} // namespace

class TestPlantedSchema : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString path_;

    // A journal of four wrong answers, as the program leaves it.
    void makeJournal() {
        path_ = dir_.filePath(QStringLiteral("j%1.sqlite").arg(++made_));
        Journal j;
        QVERIFY(j.useFile(path_).status.ok());
        for (int seq = 1; seq <= 4; ++seq)
            QVERIFY(j.record(answer(seq)).ok());
    }
    int made_ = 0;

  private slots:
    void foreignObjectsSetTheFileAside_data() {
        QTest::addColumn<QStringList>("sql");
        QTest::newRow("a trigger that deletes")
            << QStringList{"CREATE TRIGGER evil AFTER INSERT ON answers BEGIN DELETE FROM answers "
                           "WHERE id <> NEW.id; END"};
        QTest::newRow("a trigger that marks right")
            << QStringList{"CREATE TRIGGER evil AFTER INSERT ON answers BEGIN UPDATE answers SET "
                           "verdict = 1 WHERE id = NEW.id; END"};
        QTest::newRow("a trigger on the marks")
            << QStringList{"CREATE TRIGGER evil BEFORE INSERT ON memory BEGIN SELECT 1; END"};
        QTest::newRow("ours, changed")
            << QStringList{"DROP TRIGGER answers_totals",
                           "CREATE TRIGGER answers_totals AFTER INSERT ON answers BEGIN "
                           "DELETE FROM answers; END"};
        QTest::newRow("a view") << QStringList{"CREATE VIEW v AS SELECT * FROM answers"};
        QTest::newRow("a table") << QStringList{"CREATE TABLE extra (x)"};
        QTest::newRow("an index") << QStringList{
            "CREATE INDEX answers_extra ON answers(abs(seconds))"};
        QTest::newRow("rows numbered from below one")
            << QStringList{"UPDATE answers SET id = id - 10"};
        QTest::newRow("a row at the last number")
            << QStringList{"UPDATE answers SET id = 9223372036854775807 WHERE id = 4"};
        QTest::newRow("a test at the last number")
            << QStringList{"INSERT INTO tests (id, started_ms, name, questions, minutes) VALUES "
                           "(9223372036854775807, 0, '', 1, 1)"};
    }
    void foreignObjectsSetTheFileAside() {
        QFETCH(QStringList, sql);
        makeJournal();
        QVERIFY(alter(path_, sql));
        Journal j;
        QVERIFY(j.record(answer(9)).ok()); // in memory: carried over into the new file
        const journal::Opened o = j.useFile(path_);
        QVERIFY(o.status.ok());
        QVERIFY2(!o.setAside.isEmpty(), "taken up as the program's own");
        QCOMPARE(j.count(), 1); // a new journal, what was in memory in it
        QVERIFY(j.record(answer(10)).ok());
        QCOMPARE(j.count(), 2);
        QCOMPARE(j.statistics(1'800'000'000'000).all.answers, 2);
        QCOMPARE(rowsIn(o.setAside, "answers"), 4); // kept as it was, nothing ran in it
    }

    // What the program, SQLite and the class add to a journal is its own.
    void ourOwnObjectsAreContinued_data() {
        QTest::addColumn<QStringList>("sql");
        QTest::newRow("as made") << QStringList{};
        QTest::newRow("analysed") << QStringList{"ANALYZE"};
        QTest::newRow("an index the program dropped, back")
            << QStringList{"CREATE INDEX answers_by_confusion ON answers(first, verdict, finding, "
                           "chosen)"};
    }
    void ourOwnObjectsAreContinued() {
        QFETCH(QStringList, sql);
        makeJournal();
        QVERIFY(alter(path_, sql));
        { classroom::Outbox marks(path_, QStringLiteral("host=/tmp dbname=class")); }
        Journal j;
        const journal::Opened o = j.useFile(path_);
        QVERIFY(o.status.ok());
        QVERIFY2(o.setAside.isEmpty(), qPrintable(o.setAside));
        QCOMPARE(j.count(), 4);
    }
};

QTEST_MAIN(TestPlantedSchema)
#include "test_planted_schema.moc"
