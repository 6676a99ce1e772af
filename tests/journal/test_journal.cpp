// The journal: what it records and computes, its CSV, and how it keeps a
// file: carried over, set aside when damaged or foreign, left alone when
// newer, and memory when the disk cannot be written.
#include "journal/journal.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using journal::Answer;
using journal::Journal;

namespace {

qint64 at(const QDate& day, int hour) {
    return QDateTime(day, QTime(hour, 0)).toMSecsSinceEpoch();
}

Answer answer(qint64 timeMs, int finding, int chosen, bool first = true, int seq = 0) {
    static int next = 0;
    Answer a;
    a.timeMs = timeMs;
    a.run = QStringLiteral("run");
    a.seq = seq ? seq : ++next;
    a.mode = QStringLiteral("free");
    a.question = finding;
    a.offered = {finding, 7, 9, 11};
    a.rightSlot = 1;
    a.checkedSlot = chosen < 0 ? 0 : chosen == finding ? 1 : 2;
    a.finding = finding;
    a.chosen = chosen;
    a.right = chosen == finding;
    a.seconds = 12.5;
    a.first = first;
    return a;
}

// Opened as it was, nothing set aside.
bool continued(const journal::Opened& o) {
    return o.status.ok() && o.setAside.isEmpty();
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A SQLite file that is not ours: another application id, or a newer schema.
void makeDatabase(const QString& path, int applicationId, int userVersion) {
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE t (x)")));
        QVERIFY(q.exec(QStringLiteral("PRAGMA application_id = %1").arg(applicationId)));
        QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = %1").arg(userVersion)));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("maker"));
}

} // namespace

class TestJournal : public QObject {
    Q_OBJECT
  private slots:
    void statisticsCountFirstAnswersOnly() {
        Journal j;
        const QDate today = QDate::currentDate();
        const qint64 now = at(today, 12);
        j.record(answer(at(today, 9), 13, 13));
        j.record(answer(at(today, 9), 13, 8, false)); // a repeat: kept, not counted
        j.record(answer(at(today, 10), 8, 13));
        j.record(answer(at(today.addDays(-3), 10), 8, -1)); // nothing checked: wrong, no confusion
        j.record(answer(at(today.addDays(-10), 10), 8, 13));
        j.record(answer(at(today.addDays(-40), 10), 45, 45));
        QCOMPARE(j.count(), 6);
        const journal::Statistics s = j.statistics(now);
        QCOMPARE(s.today.answers, 2);
        QCOMPARE(s.today.right, 1);
        QCOMPARE(s.today.seconds, 25.0);
        QCOMPARE(s.week.answers, 3);
        QCOMPARE(s.all.answers, 5);
        QCOMPARE(s.all.right, 2);
        QCOMPARE(s.byFinding.size(), std::size_t(3));
        for (const journal::FindingStat& f : s.byFinding)
            if (f.finding == 8) {
                QCOMPARE(f.asked, 3);
                QCOMPARE(f.right, 0);
                QCOMPARE(f.lastMs, at(today, 10));
            }
        QCOMPARE(s.confusions.size(), std::size_t(1));
        QCOMPARE(s.confusions[0].finding, 8);
        QCOMPARE(s.confusions[0].chosen, 13);
        QCOMPARE(s.confusions[0].count, 2);
        QCOMPARE(s.days.size(), std::size_t(30));
        QCOMPARE(s.days.back().date, today);
        QCOMPARE(s.days.back().answers, 2);
        QCOMPARE(s.days[26].answers, 1); // three days ago
        QCOMPARE(s.days[19].answers, 1); // ten days ago
    }

    void csvForATeacher() {
        Journal j;
        Answer a =
            answer(QDateTime(QDate(2026, 12, 14), QTime(10, 0), Qt::UTC).toMSecsSinceEpoch(), 1, 2);
        a.run = QStringLiteral("a,\"b\"");
        a.seconds = 400; // capped
        j.record(a);
        j.record(answer(a.timeMs, 3, -1));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.csv"));
        const auto text = [](int line) {
            return line == 1 ? QStringLiteral("=HYPERLINK(\"x\")")
                             : QStringLiteral("Текст %1").arg(line);
        };
        QCOMPARE(j.exportCsv(path, text).value, 2);
        const QByteArray csv = readAll(path);
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
        const QList<QByteArray> lines = csv.mid(3).split('\n');
        QCOMPARE(lines.size(), 4); // header, 2 rows, the empty rest after the last CR LF
        QVERIFY(lines[0].startsWith(QStringLiteral("Время (UTC),Сеанс,Режим,Вопрос").toUtf8()));
        QCOMPARE(QString::fromUtf8(lines[1]),
                 QStringLiteral(
                     "2026-12-14T10:00:00.000Z,\"a,\"\"b\"\"\",free,1,\"'=HYPERLINK(\"\"x\"\")\","
                     "Текст 2,неверно,300.0,да,нет,,\r"));
        QVERIFY(lines[2].contains(",,неверно,")); // nothing chosen: an empty cell
        QCOMPARE(
            j.exportCsv(dir.filePath(QStringLiteral("no/such/dir/out.csv")), text).status.failure,
            journal::Failure::NoSuchFolder);
    }

    // A chart drawn at run time: no question number, its level and seed kept
    // bit for bit, and exported for a teacher.
    void drawnChartsKeepLevelAndSeed() {
        Journal j;
        Answer a = answer(1000, 0, 0);
        a.question = 0;
        a.finding = 41;
        a.chosen = 7;
        a.right = false;
        a.mode = QStringLiteral("new");
        a.level = QStringLiteral("hard");
        a.seed = 0xFEDCBA9876543210ull; // above the signed range
        j.record(a);
        QCOMPARE(j.answers().at(0).level, QStringLiteral("hard"));
        QCOMPARE(j.answers().at(0).seed, a.seed);
        QVERIFY(j.firstAnswers().empty()); // no box for a drawn chart
        QCOMPARE(j.statistics(2000).byFinding.at(0).finding, 41);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.csv"));
        j.exportCsv(path, [](int line) { return QString::number(line); });
        const QList<QByteArray> lines = readAll(path).mid(3).split('\n');
        QVERIFY(lines[0].endsWith(QStringLiteral("Уровень,Зерно карты\r").toUtf8()));
        QVERIFY2(lines[1].contains(QStringLiteral(",new,,41,7,неверно,").toUtf8()), lines[1]);
        QVERIFY2(lines[1].endsWith(QStringLiteral(",трудный,18364758544493064720\r").toUtf8()),
                 lines[1]);
    }

    // The drawn charts still missed: a right first answer to the same chart
    // clears one, a repeat does not, and a chart missed again moves back.
    void missedChartsStandUntilAnsweredRight() {
        Journal j;
        auto drawn = [&](qint64 t, quint64 seed, bool right, bool first = true) {
            Answer a = answer(t, 0, right ? 0 : 1, first);
            a.question = 0;
            a.finding = 41;
            a.level = QStringLiteral("normal");
            a.seed = seed;
            j.record(a);
        };
        drawn(1, 100, false);
        drawn(2, 200, false);
        drawn(3, 300, false);
        drawn(4, 100, true, false); // a repeat: the miss stands
        drawn(5, 200, true);        // redrawn and answered right
        drawn(6, 100, false);       // missed again: now the latest
        j.record(answer(7, 5, 6));  // a numbered question: not a drawn chart
        std::vector<quint64> seeds;
        for (const journal::MissedChart& m : j.missedCharts()) {
            QCOMPARE(m.finding, 41);
            QCOMPARE(m.level, QStringLiteral("normal"));
            seeds.push_back(m.seed);
        }
        QCOMPARE(seeds, (std::vector<quint64>{300, 100}));
    }

    void findingsSinceCountFirstAnswersFromThen() {
        Journal j;
        j.record(answer(100, 5, 5));
        j.record(answer(200, 5, 6));
        j.record(answer(200, 5, 5, false));
        j.record(answer(300, 8, 8));
        const std::vector<journal::FindingStat> since = j.findingsSince(150);
        QCOMPARE(since.size(), std::size_t(2));
        for (const journal::FindingStat& f : since) {
            QCOMPARE(f.asked, 1);
            QCOMPARE(f.right, f.finding == 8 ? 1 : 0);
        }
    }

    // A journal of the first schema is continued: its answers kept, the new columns added.
    void aFirstSchemaJournalIsContinued() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v1"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral(
                "CREATE TABLE answers (id INTEGER PRIMARY KEY, time_ms INTEGER NOT NULL, run TEXT "
                "NOT NULL, seq INTEGER NOT NULL, mode TEXT NOT NULL, question INTEGER NOT NULL, "
                "offered TEXT NOT NULL, right_slot INTEGER NOT NULL, checked_slot INTEGER, finding "
                "INTEGER NOT NULL, chosen INTEGER, verdict INTEGER NOT NULL, seconds REAL NOT "
                "NULL, first INTEGER NOT NULL, after_explanation INTEGER NOT NULL, test_id "
                "INTEGER)")));
            QVERIFY(q.exec(QStringLiteral(
                "INSERT INTO answers (time_ms, run, seq, mode, question, offered, right_slot, "
                "finding, verdict, seconds, first, after_explanation) VALUES (5, 'old', 1, "
                "'free', 12, '12,1,2,3', 1, 12, 1, 3.0, 1, 0)")));
            QVERIFY(
                q.exec(QStringLiteral("PRAGMA application_id = %1").arg(Journal::kApplicationId)));
            QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = 1")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("v1"));

        Journal j;
        QVERIFY(continued(j.useFile(path)));
        Answer a = answer(10, 0, 0);
        a.question = 0;
        a.level = QStringLiteral("easy");
        a.seed = 9;
        j.record(a);
        const std::vector<Answer> all = j.answers();
        QCOMPARE(all.size(), std::size_t(2));
        QCOMPARE(all[0].question, 12);
        QVERIFY(all[0].level.isEmpty());
        QCOMPARE(all[1].level, QStringLiteral("easy"));
        QCOMPARE(all[1].seed, quint64(9));
        QCOMPARE(j.firstAnswers().size(), std::size_t(1));
    }

    void aFileCarriesOverAndContinues() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sub/journal.sqlite"));
        Journal j;
        j.record(answer(1000, 1, 1, true, 1));
        QVERIFY(continued(j.useFile(path)));
        QVERIFY(j.onDisk());
        j.record(answer(2000, 2, 2, true, 2));
        QCOMPARE(j.count(), 2);
        // off to memory and back to the same file: nothing twice
        j.useMemory();
        QVERIFY(!j.onDisk());
        j.record(answer(3000, 3, 3, true, 3));
        QVERIFY(continued(j.useFile(path)));
        QCOMPARE(j.count(), 3);

        Journal next; // the next start continues it
        QVERIFY(continued(next.useFile(path)));
        QCOMPARE(next.count(), 3);
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
        {
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("PRAGMA application_id")) && q.next());
            QCOMPARE(q.value(0).toInt(), Journal::kApplicationId);
            QVERIFY(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
            QCOMPARE(q.value(0).toInt(), Journal::kSchemaVersion);
            QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("wal"));
            db.close();
        }
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("peek"));
    }

    void damagedOrForeignFilesAreSetAside_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("not SQLite") << "garbage";
        QTest::newRow("another application's database") << "foreign";
    }
    void damagedOrForeignFilesAreSetAside() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
        if (kind == QLatin1String("garbage")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("this is not a database ").repeated(200));
        } else {
            makeDatabase(path, 42, 1);
        }
        const QByteArray before = readAll(path);
        Journal j;
        const journal::Opened o = j.useFile(path);
        QVERIFY2(o.status.ok(), qPrintable(o.status.detail));
        QVERIFY(j.onDisk());
        const QStringList aside =
            QDir(dir.path()).entryList({QStringLiteral("journal.sqlite.damaged-*")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(o.setAside, dir.filePath(aside[0]));
        QCOMPARE(readAll(dir.filePath(aside[0])), before); // kept whole, never deleted
        j.record(answer(1000, 1, 1));
        QCOMPARE(j.count(), 1); // a fresh journal
    }

    void aNewerJournalIsLeftAlone() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
        makeDatabase(path, Journal::kApplicationId, Journal::kSchemaVersion + 1);
        const QByteArray before = readAll(path);
        Journal j;
        j.record(answer(1000, 1, 1));
        QCOMPARE(j.useFile(path).status.failure, journal::Failure::Newer);
        QVERIFY(!j.onDisk());
        QCOMPARE(j.count(), 1);
        QCOMPARE(readAll(path), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    }

    void anUnwritableFolderKeepsTheJournalInMemory() {
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder would be
        blocker.close();
        Journal j;
        j.record(answer(1000, 1, 1));
        QCOMPARE(j.useFile(dir.filePath(QStringLiteral("file/journal.sqlite"))).status.failure,
                 journal::Failure::NoSuchFolder);
        QVERIFY(!j.onDisk());
        j.record(answer(2000, 2, 2));
        QCOMPARE(j.count(), 2);
    }

    void dailyBackupsKeepTheLastSeven() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
        Journal j;
        QVERIFY(continued(j.useFile(path)));
        j.record(answer(1000, 1, 1));
        const QDate today(2026, 12, 14);
        for (int d = 8; d >= 0; --d) {
            const auto made = Journal::backUp(path, today.addDays(-d));
            QVERIFY2(made.status.ok(), qPrintable(made.status.detail));
        }
        const QStringList kept =
            QDir(dir.filePath(QStringLiteral("backups"))).entryList(QDir::Files, QDir::Name);
        QCOMPARE(kept.size(), 7);
        QCOMPARE(kept.back(), QStringLiteral("journal-2026-12-14.sqlite"));
        QCOMPARE(kept.front(), QStringLiteral("journal-2026-12-08.sqlite"));
        Journal copy; // the backup is a journal of its own
        QVERIFY(continued(
            copy.useFile(dir.filePath(QStringLiteral("backups/journal-2026-12-14.sqlite")))));
        QCOMPARE(copy.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestJournal)
#include "test_journal.moc"
