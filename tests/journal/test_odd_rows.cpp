// Rows another program inserted into a journal file, each with one cell the
// program would never write: every reader leaves them out alike — the
// statistics (kept by a trigger that fires for anyone's insert), practice,
// the seconds of right answers, the answers carried over and the CSV — and a sound row inserted the
// same way is counted by all of them.
#include "journal/journal.h"

#include <QDateTime>
#include <QFile>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <tuple>

#include <limits>

using journal::Answer;
using journal::Journal;

namespace {

using Row = QMap<QString, QVariant>;

constexpr qint64 kNow = 1'800'000'000'000;

// A first answer as the program writes it: right to question 2 (finding 2).
Row sound() {
    return {{"time_ms", kNow - 60'000},
            {"run", "other"},
            {"seq", 1},
            {"mode", "free"},
            {"question", 2},
            {"offered", "2,5,150,35"},
            {"right_slot", 1},
            {"checked_slot", 1},
            {"finding", 2},
            {"chosen", 2},
            {"verdict", 1},
            {"seconds", 4.5},
            {"first", 1},
            {"after_explanation", 0},
            {"hints", 0}};
}

bool insert(const QString& path, const Row& row) {
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other");
        db.setDatabaseName(path);
        QStringList names, marks;
        for (auto it = row.begin(); it != row.end(); ++it) {
            names << it.key();
            marks << QLatin1Char(':') + it.key();
        }
        QSqlQuery q(db.open() ? db : QSqlDatabase());
        q.prepare(QStringLiteral("INSERT INTO answers (%1) VALUES (%2)")
                      .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
        for (auto it = row.begin(); it != row.end(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
        ok = q.exec();
        if (!ok)
            qWarning() << q.lastError().text();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase("other");
    return ok;
}

// What each reader makes of the journal.
struct Seen {
    int all = 0, allRight = 0, today = 0, todayRight = 0, byFinding = 0, confusions = 0;
    int answers = 0, latest = 0, since = 0, csv = 0, medians = 0;
    auto tie() const {
        return std::tie(all, allRight, today, todayRight, byFinding, confusions, answers, latest,
                        since, csv, medians);
    }
    bool operator==(const Seen& o) const { return tie() == o.tie(); }
};

char* toString(const Seen& s) {
    return qstrdup(QStringLiteral("all %1/%2 today %3/%4 byFinding %5 confusions %6 answers %7 "
                                  "latest %8 since %9 csv %10 medians %11")
                       .arg(s.allRight)
                       .arg(s.all)
                       .arg(s.todayRight)
                       .arg(s.today)
                       .arg(s.byFinding)
                       .arg(s.confusions)
                       .arg(s.answers)
                       .arg(s.latest)
                       .arg(s.since)
                       .arg(s.csv)
                       .arg(s.medians)
                       .toUtf8()
                       .constData());
}

Seen seen(const Journal& j, const QString& csv) {
    Seen s;
    const journal::Statistics st = j.statistics(kNow);
    s.all = st.all.answers;
    s.allRight = st.all.right;
    s.today = st.today.answers;
    s.todayRight = st.today.right;
    for (const journal::FindingStat& f : st.byFinding)
        s.byFinding += f.asked;
    for (const journal::Confusion& c : st.confusions)
        s.confusions += c.count;
    s.answers = int(j.answers().size());
    s.medians = int(j.medianSeconds().size()); // the findings with a right answer's seconds
    s.latest = int(j.latestFirstAnswers().size());
    for (const journal::FindingStat& f : j.findingsSince(0))
        s.since += f.asked;
    const auto written = j.exportCsv(csv, [](int) { return QStringLiteral("f"); });
    QFile f(csv);
    s.csv =
        written.status.ok() && f.open(QIODevice::ReadOnly) ? int(f.readAll().count("\r\n")) : -1;
    return s;
}

Answer answer(int seq, bool right) {
    Answer a;
    a.timeMs = kNow - 3'600'000 + seq;
    a.run = QStringLiteral("run");
    a.seq = seq;
    a.mode = QStringLiteral("free");
    a.question = 1;
    a.offered = {1, 7, 9, 11};
    a.rightSlot = 1;
    a.checkedSlot = right ? 1 : 2;
    a.finding = 1;
    a.chosen = right ? 1 : 7;
    a.right = right;
    a.seconds = 4;
    return a;
}

} // namespace

class TestOddRows : public QObject {
    Q_OBJECT

  private slots:
    void oddRowsAreLeftOutEverywhere_data() {
        QTest::addColumn<Row>("changes");
        QTest::addColumn<bool>("counted");
        QTest::newRow("a sound row") << Row{} << true;
        QTest::newRow("mode") << Row{{"mode", "bogus"}} << false;
        QTest::newRow("level") << Row{{"question", 0}, {"level", "weird"}, {"seed", 7}} << false;
        QTest::newRow("time") << Row{{"time_ms", std::numeric_limits<qint64>::max()}} << false;
        QTest::newRow("question") << Row{{"question", 9999}} << false;
        QTest::newRow("right slot 0") << Row{{"right_slot", 0}} << false;
        QTest::newRow("checked slot past the options") << Row{{"checked_slot", 5}} << false;
        QTest::newRow("nothing offered") << Row{{"offered", ""}} << false;
        QTest::newRow("a finding past the last offered") << Row{{"offered", "2,5,176,35"}} << false;
        QTest::newRow("a number with a leading zero offered")
            << Row{{"offered", "2,05,150,35"}} << false;
        QTest::newRow("eleven offered") << Row{{"offered", "2,1,3,4,5,6,7,8,9,10,11"}} << false;
        QTest::newRow("verdict 7") << Row{{"verdict", 7}} << false;
        QTest::newRow("first 2") << Row{{"first", 2}} << false;
        QTest::newRow("after the разбор 3") << Row{{"after_explanation", 3}} << false;
        QTest::newRow("hints 9") << Row{{"hints", 9}} << false;
        QTest::newRow("seconds past the cap") << Row{{"seconds", 301}} << false;
        QTest::newRow("a test below zero") << Row{{"test_id", -4}} << false;
        QTest::newRow("a verdict in words") << Row{{"verdict", "yes"}} << false;
    }
    void oddRowsAreLeftOutEverywhere() {
        QFETCH(Row, changes);
        QFETCH(bool, counted);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
        const QString csv = dir.filePath(QStringLiteral("out.csv"));
        Journal j;
        QVERIFY(j.useFile(path).status.ok());
        for (int seq = 1; seq <= 4; ++seq)
            QVERIFY(j.record(answer(seq, seq == 1)).ok()); // right 1 of 4
        Seen expected = seen(j, csv);
        QCOMPARE(expected.all, 4);
        QCOMPARE(expected.allRight, 1);

        Row row = sound();
        for (auto it = changes.begin(); it != changes.end(); ++it)
            row[it.key()] = it.value();
        QVERIFY(insert(path, row));
        if (counted) {
            ++expected.all;
            ++expected.allRight;
            ++expected.today;
            ++expected.todayRight;
            ++expected.byFinding;
            ++expected.answers;
            ++expected.latest;
            ++expected.since;
            ++expected.csv;
            ++expected.medians; // its finding's first right answer
        }
        QCOMPARE(seen(j, csv), expected);

        // and so after the journal goes to memory and back
        QVERIFY(j.useMemory().ok());
        QCOMPARE(int(j.answers().size()), expected.answers);
        QCOMPARE(j.statistics(kNow).all.answers, expected.all);
    }
};

QTEST_MAIN(TestOddRows)
#include "test_odd_rows.moc"
