// The memory kept with the journal: always what a replay of its answers in
// time order gives — answer by answer, in a batch, out of time order, carried
// between memory and a file, in a journal of schema 4 read for the first
// time, and past a row another program wrote out of range.
#include "journal/journal.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <random>

using journal::Answer;
using journal::Journal;

namespace {

constexpr qint64 kStart = 1'765'000'000'000; // December 2025
constexpr qint64 kHour = 3'600'000;

// A varied answer: findings 1, 3, 8; misses, help, slow ones, drawn charts
// at each level, repeats and answers with nothing checked.
Answer varied(std::mt19937& random, qint64 timeMs, int seq) {
    static const int findings[] = {1, 3, 8};
    static const char* const levels[] = {"", "", "easy", "normal", "hard"};
    Answer a;
    a.timeMs = timeMs;
    a.run = QStringLiteral("run-%1").arg(seq / 50);
    a.seq = seq;
    a.mode = QStringLiteral("free");
    a.finding = findings[random() % 3];
    a.question = a.finding;
    a.offered = {a.finding, 5, 150, 35};
    a.rightSlot = 1;
    a.right = random() % 4 != 0;
    a.checkedSlot = random() % 15 == 0 ? 0 : (a.right ? 1 : 2);
    a.chosen = a.checkedSlot == 0 ? -1 : (a.right ? a.finding : 5);
    a.seconds = 3 + random() % 30 + (random() % 10) / 10.0;
    a.first = random() % 6 != 0;
    a.afterExplanation = random() % 9 == 0;
    a.hints = random() % 11 == 0 ? 1 : 0;
    a.level = QString::fromLatin1(levels[random() % 5]);
    if (!a.level.isEmpty()) {
        a.question = 0;
        a.seed = random();
    }
    return a;
}

// The kept memory equals the replay of the journal's answers, finding by finding.
void sameAsReplay(const Journal& j) {
    const memory::Learner kept = j.memory();
    const memory::Learner replayed = Journal::replayMemory(j.answers());
    QCOMPARE(kept.size(), replayed.size());
    int reviewed = 0;
    for (int f = 0; f < kept.size(); ++f) {
        const memory::FindingMemory& a = kept.at(f);
        const memory::FindingMemory& b = replayed.at(f);
        QCOMPARE(a.card.reviews, b.card.reviews);
        reviewed += a.card.reviews > 0;
        if (a.card.reviews == 0)
            continue;
        QCOMPARE(a.card.lapses, b.card.lapses);
        QCOMPARE(a.card.stability, b.card.stability);
        QCOMPARE(a.card.difficulty, b.card.difficulty);
        QCOMPARE(a.card.lastDay, b.card.lastDay);
        QCOMPARE(a.card.lastGrade, b.card.lastGrade);
        QCOMPARE(a.card.stabilities, b.card.stabilities);
        QCOMPARE(a.lastMs, b.lastMs);
        QCOMPARE(a.recentCount, b.recentCount);
        for (int i = 0; i < a.recentCount; ++i) {
            const memory::Review& x = a.recent[static_cast<std::size_t>(i)];
            const memory::Review& y = b.recent[static_cast<std::size_t>(i)];
            QCOMPARE(x.timeMs, y.timeMs);
            QCOMPARE(x.day, y.day);
            QCOMPARE(x.grade, y.grade);
            QCOMPARE(x.seconds, y.seconds);
            QCOMPARE(x.drawnFull, y.drawnFull);
        }
    }
    QVERIFY(reviewed > 0 || j.count() == 0);
}

} // namespace

class TestMemoryTable : public QObject {
    Q_OBJECT
  private slots:
    void keptEqualsReplay();
    void aSchemaFourJournalReadsAsIfTheModelHadAlwaysBeenThere_data();
    void aSchemaFourJournalReadsAsIfTheModelHadAlwaysBeenThere();
    void aForgedRowIsMadeAgainFromTheAnswers();
    void medianSecondsOfRightFirstAnswers();
};

void TestMemoryTable::keptEqualsReplay() {
    std::mt19937 random(7);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
    int seq = 0;
    qint64 t = kStart;
    Journal j; // in memory: one answer at a time over ten days
    for (int i = 0; i < 120; ++i) {
        t += random() % 3 == 0 ? 20 * kHour : kHour / 4;
        QVERIFY(j.record(varied(random, t, ++seq)).ok());
    }
    QVERIFY(j.memory().at(1).card.reviews > 3);
    sameAsReplay(j);

    // a batch, and then answers older than the last review of their finding
    // (another program with its clock behind)
    std::vector<Answer> batch;
    for (int i = 0; i < 60; ++i) {
        t += kHour;
        batch.push_back(varied(random, t, ++seq));
    }
    QVERIFY(j.record(batch).ok());
    sameAsReplay(j);
    for (int i = 0; i < 5; ++i)
        QVERIFY(j.record(varied(random, kStart + i * 30 * kHour + 7, ++seq)).ok());
    sameAsReplay(j);

    // a file with answers of its own, interleaved in time with those carried over
    {
        Journal other;
        QVERIFY(other.useFile(path).status.ok());
        for (int i = 0; i < 80; ++i)
            QVERIFY(other.record(varied(random, kStart + i * 4 * kHour + 1, 10'000 + i)).ok());
        sameAsReplay(other);
    }
    QVERIFY(j.useFile(path).status.ok());
    QCOMPARE(j.count(), 120 + 60 + 5 + 80);
    sameAsReplay(j);
    // back to memory, and the file continued again: nothing is counted twice
    QVERIFY(j.useMemory().ok());
    sameAsReplay(j);
    QVERIFY(j.useFile(path).status.ok());
    QCOMPARE(j.count(), 265);
    sameAsReplay(j);

    QVERIFY(j.clear().ok());
    QCOMPARE(j.memory().at(1).card.reviews, 0);
    QVERIFY(j.medianSeconds().empty());
}

// Taken up at once (as quiz-play does), or made ready on a worker first and
// then taken up without waiting (as the window does): a quick take-up never
// replays the answers itself.
void TestMemoryTable::aSchemaFourJournalReadsAsIfTheModelHadAlwaysBeenThere_data() {
    QTest::addColumn<bool>("preparedFirst");
    QTest::newRow("taken up at once") << false;
    QTest::newRow("made ready off the window's thread") << true;
}

void TestMemoryTable::aSchemaFourJournalReadsAsIfTheModelHadAlwaysBeenThere() {
    QFETCH(bool, preparedFirst);
    std::mt19937 random(11);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
    {
        Journal made;
        QVERIFY(made.useFile(path).status.ok());
        for (int i = 0; i < 150; ++i)
            QVERIFY(made.record(varied(random, kStart + i * 5 * kHour, i + 1)).ok());
    }
    {
        // as the program before the memory left it
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v4"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("DROP TRIGGER answers_memory_seconds")));
        QVERIFY(q.exec(QStringLiteral("DROP TABLE memory")));
        QVERIFY(q.exec(QStringLiteral("DROP TABLE memory_seconds")));
        QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = 4")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("v4"));

    Journal j;
    if (preparedFirst) {
        j.setWriteWaitMs(20);
        const journal::Opened quick = j.useFile(path, journal::Wait::Short);
        QVERIFY(quick.unprepared);
        QVERIFY(!j.onDisk());
        QVERIFY(Journal::prepareFile(path).status.ok());
        QVERIFY(j.useFile(path, journal::Wait::Short).status.ok());
    } else {
        QVERIFY(j.useFile(path).status.ok());
    }
    QVERIFY(j.onDisk());
    QVERIFY(j.memory().at(3).card.reviews > 10);
    sameAsReplay(j);
    QVERIFY(!j.medianSeconds().empty());
    // and goes on from there
    QVERIFY(j.record(varied(random, kStart + 1000 * kHour, 500)).ok());
    sameAsReplay(j);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
    {
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
        QCOMPARE(q.value(0).toInt(), Journal::kSchemaVersion);
        db.close();
    }
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("peek"));
}

void TestMemoryTable::aForgedRowIsMadeAgainFromTheAnswers() {
    std::mt19937 random(3);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
    Journal j;
    QVERIFY(j.useFile(path).status.ok());
    for (int i = 0; i < 40; ++i)
        QVERIFY(j.record(varied(random, kStart + i * 9 * kHour, i + 1)).ok());
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("forge"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("UPDATE memory SET difficulty = 50, last_grade = 9")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("forge"));
    // read past, never indexed with: the findings read as unreviewed
    QCOMPARE(j.memory().at(1).card.reviews, 0);
    // the next answer to each finding makes its row again from the answers
    for (int f : {1, 3, 8}) {
        Answer a = varied(random, kStart + 500 * kHour + f, 100 + f);
        a.finding = a.question = f;
        a.first = true;
        QVERIFY(j.record(a).ok());
    }
    sameAsReplay(j);
}

void TestMemoryTable::medianSecondsOfRightFirstAnswers() {
    Journal j;
    auto add = [&](int finding, double seconds, bool right, bool first = true, int seq = 0) {
        Answer a;
        a.timeMs = kStart + seq;
        a.run = QStringLiteral("r");
        a.seq = seq;
        a.mode = QStringLiteral("free");
        a.finding = a.question = finding;
        a.offered = {finding, 5};
        a.rightSlot = 1;
        a.checkedSlot = right ? 1 : 2;
        a.chosen = right ? finding : 5;
        a.right = right;
        a.seconds = seconds;
        a.first = first;
        QVERIFY(j.record(a).ok());
    };
    add(1, 5.0, true, true, 1);
    add(1, 7.26, true, true, 2); // kept in tenths: 7.3
    add(1, 12.0, true, true, 3);
    add(1, 2.0, false, true, 4); // wrong: not counted
    add(1, 1.0, true, false, 5); // a repeat: not counted
    add(3, 4.0, true, true, 6);
    add(3, 9.0, true, true, 7); // two values: their mean
    const std::map<int, double> m = j.medianSeconds();
    QCOMPARE(m.size(), std::size_t(2));
    QCOMPARE(m.at(1), 7.3);
    QCOMPARE(m.at(3), 6.5);
}

QTEST_GUILESS_MAIN(TestMemoryTable)
#include "test_memory_table.moc"
