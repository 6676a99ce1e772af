// A journal file another program wrote rows into, each a number the
// program would index with out of its range: the window opens it, shows
// its statistics, practises from it and exports it without crashing, and
// everything it shows comes from the rows that check.
#include "content/chart_sources.h"
#include "journal/journal.h"
#include "tests/support/window_fixture.h"
#include "ui/journal_keeper.h"
#include "ui/practice_commands.h"
#include "ui/statistics_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Row = QMap<QString, QVariant>;

// An answer as the program writes it, right, to question 1.
Row sound(int seq) {
    return {{"time_ms", QDateTime::currentMSecsSinceEpoch() - 60'000 * seq},
            {"run", "sound"},
            {"seq", seq},
            {"mode", "free"},
            {"question", 1},
            {"offered", "1,5,150,35"},
            {"right_slot", 1},
            {"checked_slot", 1},
            {"finding", content::findingLine(1)},
            {"chosen", content::findingLine(1)},
            {"verdict", 1},
            {"seconds", 4.5},
            {"first", 1},
            {"after_explanation", 0},
            {"hints", 0}};
}

// The sound answer with `changes`, another run's.
Row forged(int seq, const Row& changes) {
    Row r = sound(seq);
    r["run"] = QStringLiteral("forged");
    r["verdict"] = 0;
    r["checked_slot"] = 2;
    r["chosen"] = content::findingLine(5);
    for (auto it = changes.begin(); it != changes.end(); ++it)
        r[it.key()] = it.value();
    return r;
}

bool insert(QSqlDatabase& db, const QString& table, const Row& row) {
    QStringList names, marks;
    for (auto it = row.begin(); it != row.end(); ++it) {
        names << it.key();
        marks << QLatin1Char(':') + it.key();
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    for (auto it = row.begin(); it != row.end(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), it.value());
    if (!q.exec())
        qWarning() << q.lastError().text();
    return q.numRowsAffected() == 1;
}

} // namespace

class TestForgedJournal : public QObject {
    Q_OBJECT

    static QString path() { return JournalKeeper::defaultPath(); }
    static void removeJournal() {
        for (const char* s : {"", "-wal", "-shm"})
            QFile::remove(path() + QLatin1String(s));
        QDir(QFileInfo(path()).dir().filePath(QStringLiteral("backups"))).removeRecursively();
    }

  private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { removeJournal(); }
    void cleanup() { removeJournal(); }

    void forgedRowsCrashNothing() {
        constexpr int kSound = 3;
        QList<Row> changes;
        {
            journal::Journal made; // the schema, as the program makes it
            QVERIFY(made.useFile(path()).status.ok());
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "forger");
            db.setDatabaseName(path());
            QVERIFY(db.open());
            for (int seq = 1; seq <= kSound; ++seq)
                QVERIFY(insert(db, "answers", sound(seq)));
            changes = {
                {{"finding", -5}},
                {{"finding", 100000}},
                {{"chosen", 100000}},
                {{"chosen", -7}},
                {{"checked_slot", 100000}},
                {{"right_slot", 0}},
                {{"right_slot", 5}},
                {{"offered", ""}},
                {{"offered", "1,5,999999,35"}},
                {{"offered", "1,5,x,35"}},
                {{"offered", "1,2,3,4,5,6,7,8,9,10,11"}},
                {{"question", 100000}},
                {{"question", -3}},
                {{"question", 99999999999LL}},
                {{"seconds", 1e300}},
                {{"seconds", -1}},
                {{"mode", "zzz"}},
                {{"question", 0}, {"level", "weird"}, {"seed", 7}},
                {{"question", 0}, {"level", "easy"}, {"seed", 7}, {"finding", 100000}},
                {{"question", 0}, {"level", "easy"}, {"seed", 7}, {"finding", -1}},
            };
            int seq = 100;
            for (const Row& c : changes)
                QVERIFY(insert(db, "answers", forged(++seq, c)));
            // totals written straight, as only another program would
            QVERIFY(insert(
                db, "finding_totals",
                {{"finding", -9}, {"asked", -3}, {"correct", 10}, {"seconds", 0}, {"last_ms", 0}}));
            QVERIFY(
                insert(db, "confusion_totals", {{"finding", 3}, {"chosen", 300000}, {"count", 2}}));
            QVERIFY(insert(db, "figures",
                           {{"time_ms", 1},
                            {"run", "forged"},
                            {"seq", 1},
                            {"mode", "free"},
                            {"question", 999},
                            {"finding", -1},
                            {"field", "bogus"},
                            {"typed", 1},
                            {"value", 1},
                            {"verdict", 1},
                            {"attempt", 1}}));
            db.close();
        }
        QSqlDatabase::removeDatabase("forger");

        WindowFixture f;
        TfMain* w = f.w.get();
        w->journalKeeper->setNotify([](const QString& text) { QFAIL(qPrintable(text)); });
        QTRY_VERIFY(w->session().journal().onDisk()); // once the chart is painted
        const journal::Journal& j = w->session().journal();
        QCOMPARE(int(j.answers().size()), kSound); // every forged answer left out
        QVERIFY(j.figureChecks().empty());

        const journal::Mastery mastery = w->session().mastery(); // the memory of forged rows too
        StatisticsWindow statistics(j, nullptr, &mastery);
        QCOMPARE(statistics.findingsTable()->rowCount(),
                 int(content::patterns().findings.size())); // every finding once, none made up
        // no confusion: the forged rows confused findings, each in a row that does not check
        QCOMPARE(statistics.confusionsTable()->rowCount(), 0);
        const journal::Statistics s = j.statistics(QDateTime::currentMSecsSinceEpoch());
        QVERIFY(s.all.right <= s.all.answers && s.today.right <= s.today.answers);
        for (const journal::FindingStat& stat : s.byFinding)
            QVERIFY(stat.finding >= 0 && stat.right <= stat.asked);

        // practice reads the journal too: mistakes, the missed drawn charts, review
        w->practice->mistakes();
        w->practice->mistakes();
        w->practice->review();
        w->session().newChart(chart::Level::Normal);

        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("export.csv"));
        w->journalKeeper->exportCsvTo(csv);
        QFile written(csv);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // the header and the sound rows: every forged one left out, as everywhere
        QCOMPARE(written.readAll().count("\r\n"), 1 + kSound);
    }
};

QTEST_MAIN(TestForgedJournal)
#include "test_forged_journal.moc"
