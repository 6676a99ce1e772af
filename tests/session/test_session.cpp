// The session core in-process: a fake window, a clock moved by hand.
#include "session/messages.h"
#include "session/session.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_window.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Keeps, for every message the engine shows, how many answers the journal
// held at that moment.
class WatchingWindow : public FakeWindow {
  public:
    const session::Session* session = nullptr;
    std::vector<int> journalAtMessage;
    void showVerdict(quiz::Verdict verdict) override {
        FakeWindow::showVerdict(verdict);
        journalAtMessage.push_back(session ? session->journal().count() : -1);
    }
};

struct Fixture {
    WatchingWindow window;
    FakeClock clock;
    session::Session s{window, clock, quiz::RandomSource(), quiz::RandomSource(7)};
    Fixture() {
        window.session = &s;
        s.start();
    }
    // Checks slot `slot`, or the right one with 0.
    void check(int slot = 0) { window.checked = slot ? slot : s.quiz().CorrectSlot(); }
};

} // namespace

class TestSession : public QObject {
    Q_OBJECT
  private slots:
    void answerIsRecordedBeforeItIsShownAndCounted() {
        Fixture f;
        f.check();
        const session::Answered a = f.s.answer(false);
        QVERIFY(a.result.right);
        QCOMPARE(f.window.journalAtMessage, std::vector<int>{1});
        QCOMPARE(f.s.quiz().RightCount(), 1);
        QCOMPARE(f.s.journal().answers().front().mode, QStringLiteral("free"));
    }

    // A test of one minute: an answer at 59.9 s counts, at 60 s the test has
    // ended and the answer given then does not.
    void theTimeLimitEndsTheTest_data() {
        QTest::addColumn<qint64>("at");
        QTest::addColumn<bool>("counted");
        QTest::newRow("59.9 s") << qint64(59'900) << true;
        QTest::newRow("60 s") << qint64(60'000) << false;
        QTest::newRow("well after") << qint64(600'000) << false;
    }
    void theTimeLimitEndsTheTest() {
        QFETCH(qint64, at);
        QFETCH(bool, counted);
        Fixture f;
        QSignalSpy ended(&f.s, &session::Session::testEnded);
        f.s.startTest(3, 1, QStringLiteral("Ира"));
        f.clock.advance(at);
        const session::Answered a = f.s.answer(false); // nothing checked
        QCOMPARE(f.s.testRunning(), counted);
        QCOMPARE(ended.count(), counted ? 0 : 1);
        if (counted) {
            QCOMPARE(a.result.question, f.s.runningTest()->exam.items().front().question);
            QCOMPARE(f.s.runningTest()->exam.answered(), 1);
            return;
        }
        QVERIFY(a.testEnded);
        const quiz::Exam& e = f.s.lastTest()->exam;
        QCOMPARE(e.answered(), 0);
        QCOMPARE(e.right(), 0); // the unanswered questions count as wrong
        QCOMPARE(f.s.lastTest()->usedMs, qint64(60'000));
        QCOMPARE(f.s.journal().count(), 0);
    }

    // The option checked when the time runs out answers that question.
    void theOptionCheckedAtTheLimitCounts() {
        Fixture f;
        f.s.startTest(5, 1, QString());
        f.check();
        f.clock.advance(60'000);
        QVERIFY(f.s.expireTest());
        QVERIFY(!f.s.expireTest()); // once
        const quiz::Exam& e = f.s.lastTest()->exam;
        QCOMPARE(e.answered(), 1);
        QCOMPARE(e.right(), 1);
        QCOMPARE(f.s.journal().count(), 1);
    }

    // How a test ended, as its result says it: every question answered,
    // stopped early, or ended by its time (a stop after the limit too, and
    // then the option checked at that moment answers its question).
    void howATestEnded_data() {
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("interrupted");
        QTest::addColumn<bool>("timeUp");
        QTest::addColumn<int>("answered");
        QTest::newRow("all answered") << "answer" << false << false << 2;
        QTest::newRow("stopped within the limit") << "stop" << true << false << 1;
        QTest::newRow("the limit passed") << "expire" << true << true << 2;
        QTest::newRow("stopped after the limit") << "late stop" << true << true << 2;
        QTest::newRow("closed after the limit") << "late close" << true << true << 2;
    }
    void howATestEnded() {
        QFETCH(QString, end);
        QFETCH(bool, interrupted);
        QFETCH(bool, timeUp);
        QFETCH(int, answered);
        Fixture f;
        f.s.startTest(2, 1, QString());
        f.check();
        f.s.answer(false);
        f.check(); // the second question's right option, checked
        if (end == QLatin1String("answer")) {
            f.s.answer(false);
        } else if (end == QLatin1String("stop")) {
            f.clock.advance(59'000);
            f.s.stopTest();
        } else {
            f.clock.advance(61'000);
            if (end == QLatin1String("expire"))
                QVERIFY(f.s.expireTest());
            else if (end == QLatin1String("late stop"))
                f.s.stopTest();
            else
                f.s.close();
        }
        QVERIFY(!f.s.testRunning());
        const exam::Result& r = *f.s.lastTest();
        QCOMPARE(r.interrupted, interrupted);
        QCOMPARE(r.timeUp, timeUp);
        QCOMPARE(r.exam.answered(), answered);
        QCOMPARE(r.exam.right(), answered);
    }

    // "Работа над ошибками" says why it set nothing up.
    void noMistakesSaysWhy() {
        Fixture f;
        const session::Choice empty = f.s.mistakes();
        QVERIFY(!empty.setUp);
        QCOMPARE(empty.message, session::messages::noAnswersYet());
        f.check();
        f.s.answer(false);
        QCOMPARE(f.s.mistakes().message, session::messages::noMistakes());
    }

    void aTestLeavesTheDesignCountsAlone() {
        Fixture f;
        f.check();
        f.s.answer(false);
        const std::int32_t before[3] = {f.window.status[0], f.window.status[1], f.window.status[2]};
        f.s.startTest(2, 0, QString());
        QVERIFY_THROWS_EXCEPTION(std::logic_error, f.s.reset());
        f.check(f.s.quiz().CorrectSlot() % 4 + 1); // a wrong one
        f.s.answer(false);
        f.check();
        f.s.answer(false);
        QVERIFY(!f.s.testRunning());
        QCOMPARE(f.s.quiz().RightCount(), 1);
        QCOMPARE(f.s.quiz().WrongCount(), 0);
        QCOMPARE(f.window.status[1], before[1]);
        QCOMPARE(f.window.status[2], before[2]);
        QCOMPARE(f.s.lastTest()->exam.right(), 1);
        const std::vector<journal::Answer> all = f.s.journal().answers();
        for (std::size_t i = 1; i < all.size(); ++i)
            QCOMPARE(all[i].mode, QStringLiteral("test"));
    }

    // A class sends what the journal holds: it hears of each answer and of a
    // finished test once they are there, and of nothing else.
    void recordedOnceInTheJournal() {
        Fixture f;
        std::vector<std::pair<int, bool>> heard; // answers kept, and whether a test had ended
        connect(&f.s, &session::Session::recorded, &f.s,
                [&] { heard.emplace_back(f.s.journal().count(), f.s.lastTest().has_value()); });
        f.check();
        f.s.answer(false);
        f.s.startTest(1, 0, QString());
        f.check();
        f.s.answer(false); // the test's only answer ends it
        f.s.setUpNumbered(3, session::Mode::Free);
        QCOMPARE(heard, (std::vector<std::pair<int, bool>>{{1, false}, {2, false}, {2, true}}));
    }

    void aBadTestStartsNothing_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("minutes");
        QTest::newRow("no questions") << 0 << 0;
        QTest::newRow("more than there are") << quiz::kQuestionCount + 1 << 0;
        QTest::newRow("negative limit") << 10 << -1;
    }
    void aBadTestStartsNothing() {
        QFETCH(int, count);
        QFETCH(int, minutes);
        Fixture f;
        const int ordinal = f.s.quiz().QuestionOrdinal();
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, f.s.startTest(count, minutes, QString()));
        QVERIFY(!f.s.testRunning());
        QCOMPARE(f.s.quiz().QuestionOrdinal(), ordinal);
    }

    void theCommandsThatWaitDuringATest_data() {
        using C = session::Command;
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("waits");
        QTest::newRow("choose") << int(C::ChooseQuestion) << true;
        QTest::newRow("random") << int(C::RandomQuestion) << true;
        QTest::newRow("reset") << int(C::Reset) << true;
        QTest::newRow("mistakes") << int(C::Mistakes) << true;
        QTest::newRow("review") << int(C::Review) << true;
        QTest::newRow("explain") << int(C::Explain) << true;
        QTest::newRow("new chart") << int(C::NewChart) << true;
        QTest::newRow("another test") << int(C::StartTest) << true;
    }
    void theCommandsThatWaitDuringATest() {
        QFETCH(int, command);
        QFETCH(bool, waits);
        QCOMPARE(session::waitsDuringTest(static_cast<session::Command>(command)), waits);
    }

    // "Повторить ошибки": every miss of the test in the test's order, then
    // the older ones.
    void aTestsMissesComeFirstInTheirOrder() {
        Fixture f;
        f.s.setUpNumbered(170, session::Mode::Free); // an older miss
        f.check(f.s.quiz().CorrectSlot() % 4 + 1);
        f.s.answer(false);
        f.clock.advance(1000);
        f.s.startTest(3, 0, QString());
        std::vector<int> asked;
        for (int i = 0; i < 3; ++i) {
            asked.push_back(f.s.runningTest()->exam.items().back().question);
            f.check(f.s.quiz().CorrectSlot() % 4 + 1);
            f.clock.advance(1000);
            f.s.answer(false);
        }
        std::vector<int> order;
        for (int i = 0; i < 4; ++i) {
            const session::Choice c = i == 0 ? f.s.mistakesFromLastTest() : f.s.mistakes();
            QVERIFY(c.setUp);
            QCOMPARE(f.s.mode(), session::Mode::Mistakes);
            order.push_back(f.window.question);
            f.check();
            f.clock.advance(1000);
            f.s.answer(false);
        }
        asked.push_back(170);
        QCOMPARE(order, asked);
        QVERIFY(!f.s.mistakes().setUp);
    }

    // The disk fails under an answer: the journal goes on in memory, the
    // answer is kept and counted once, and it is said once.
    void aFailingDiskMovesTheJournalToMemory() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
        Fixture f;
        QVERIFY(f.s.useJournalFile(path).isEmpty());
        f.check();
        QVERIFY(f.s.answer(false).notice.isEmpty());
        QSignalSpy said(&f.s, &session::Session::journalInMemory);
        {
            // another program holds the file's write lock past the busy timeout
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other");
            other.setDatabaseName(path);
            QVERIFY(other.open());
            QSqlQuery(other).exec(QStringLiteral("PRAGMA busy_timeout = 0"));
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("BEGIN EXCLUSIVE")));
            f.check();
            const session::Answered a = f.s.answer(false);
            QVERIFY(!a.notice.isEmpty());
            QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
            other.close();
        }
        QSqlDatabase::removeDatabase("other");
        QVERIFY(!f.s.journal().onDisk());
        QCOMPARE(f.s.journal().count(), 2);
        QCOMPARE(f.s.quiz().RightCount(), 2);
        f.check();
        QVERIFY(f.s.answer(false).notice.isEmpty()); // said once
        QCOMPARE(said.count(), 1);
        QCOMPARE(f.s.journal().count(), 3);
    }

    // The file is held by another program while tests start, are answered
    // and end, with the window's short waits: their rows wait with the
    // answers, which carry a stand-in for the test's id, and whichever
    // journal takes them — the file once the lock goes, or memory when
    // keeping the file ends first, then another file — has each answer once,
    // under its own test's row.
    void aTestWaitingForTheFileKeepsItsAnswers_data() {
        QTest::addColumn<bool>("toMemory");
        QTest::newRow("the lock goes") << false;
        QTest::newRow("to memory first") << true;
    }
    void aTestWaitingForTheFileKeepsItsAnswers() {
        QFETCH(bool, toMemory);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
        Fixture f;
        f.s.setShortWaits();
        QVERIFY(f.s.useJournalFile(path).isEmpty());
        f.check();
        f.s.answer(false);
        QSignalSpy said(&f.s, &session::Session::journalInMemory);
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other");
            other.setDatabaseName(path);
            QVERIFY(other.open());
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("BEGIN EXCLUSIVE")));
            f.s.startTest(1, 0, QStringLiteral("Ира"));
            f.check();
            QVERIFY(f.s.answer(false).testEnded);
            f.s.startTest(2, 0, QStringLiteral("Ян"));
            f.check();
            f.s.answer(false);
            QCOMPARE(f.s.unwritten(), 2 + 2); // two tests' rows, two answers
            if (toMemory)
                QVERIFY(f.s.useJournalMemory().ok());
            QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
            other.close();
        }
        QSqlDatabase::removeDatabase("other");
        QString file = path;
        if (toMemory) {
            QCOMPARE(f.s.unwritten(), 0);
            file = dir.filePath(QStringLiteral("later.sqlite"));
            QVERIFY(f.s.useJournalFile(file).isEmpty());
        }
        QTRY_COMPARE(f.s.unwritten(), 0);
        f.check(f.s.quiz().CorrectSlot() % 4 + 1); // a wrong one
        QVERIFY(f.s.answer(false).testEnded);      // under the id the row was given
        QCOMPARE(said.count(), 0);
        QCOMPARE(f.s.journal().count(), 1 + 1 + 2);

        QStringList rows;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "read");
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral(
                "SELECT t.name, t.right, t.wrong, t.interrupted, COUNT(a.id) FROM tests t "
                "LEFT JOIN answers a ON a.test_id = t.id GROUP BY t.id ORDER BY t.id")));
            while (q.next())
                rows << QStringLiteral("%1 %2/%3 %4 %5")
                            .arg(q.value(0).toString(), q.value(1).toString(),
                                 q.value(2).toString(), q.value(3).toString(),
                                 q.value(4).toString());
            QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM answers WHERE test_id IS NULL")));
            QVERIFY(q.next());
            rows << q.value(0).toString();
        }
        QSqlDatabase::removeDatabase("read");
        QCOMPARE(rows, QStringList({QStringLiteral("Ира 1/0 0 1"), QStringLiteral("Ян 1/1 0 2"),
                                    QStringLiteral("1")}));
    }

    // The design's draws are the same in every run; a test's questions are
    // not, unless the choices are fixed.
    void onlyTheDesignsDrawsRepeatFromRunToRun() {
        const auto run = [](std::optional<quiz::RandomSource> choices) {
            FakeWindow window;
            FakeClock clock;
            session::Session s(window, clock, quiz::RandomSource(), choices);
            s.start();
            const int slot = s.quiz().CorrectSlot();
            s.startTest(10, 0, QString());
            std::vector<int> asked{slot};
            for (int i = 0; i < 9; ++i) {
                asked.push_back(s.runningTest()->exam.items().back().question);
                s.answer(false);
            }
            return asked;
        };
        const std::vector<int> a = run(std::nullopt), b = run(std::nullopt);
        QCOMPARE(a.front(), b.front()); // question 1's slot, as designed
        QVERIFY(a != b);
        QCOMPARE(run(quiz::RandomSource(5)), run(quiz::RandomSource(5)));
    }

    void aDrawnChartIsOnTheScreenUntilANumberedSetUp() {
        Fixture f;
        QSignalSpy setUps(&f.s, &session::Session::questionSetUp);
        f.s.newChart(chart::Level::Easy);
        QVERIFY(f.s.drawnChart());
        QCOMPARE(f.s.mode(), session::Mode::New);
        f.check();
        f.s.answer(false);
        const journal::Answer a = f.s.journal().answers().back();
        QCOMPARE(a.question, 0);
        QCOMPARE(a.level, QStringLiteral("easy"));
        QCOMPARE(a.seed, f.s.drawnChart()->seed);
        f.s.setUpQuestion();
        QVERIFY(!f.s.drawnChart());
        QCOMPARE(f.s.mode(), session::Mode::Free);
        QCOMPARE(setUps.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TestSession)
#include "test_session.moc"
