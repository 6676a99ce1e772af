// The journal in the window: every answer recorded before its verdict is
// shown; kept on this computer only when the learner asks, continued,
// set aside or deleted as asked; cleared after a confirmation; and the
// statistics window over it.
#include "journal/journal.h"
#include "session/journal_words.h"
#include "session/messages.h"
#include "tests/support/window_fixture.h"
#include "ui/explanation_mode.h"
#include "ui/journal_keeper.h"
#include "ui/statistics_window.h"

#include "ui/save_dialog.h"
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>

#include <QTest>
#include <QTimer>
#include <QValueAxis>

// Drives the program's window through WindowFixture and checks three things against each other:
// the journal in the session, the file at JournalKeeper::defaultPath() and the boxes the keeper
// raises. The tests share that path on disk, so init() and cleanup() empty it around every test
// function and every data row. Questions are answered either through replacements passed to
// setAsk() and setNotify(), or, where the real modal box matters, by a timer armed before the call
// that blocks. Opening the file and making the daily copy happen off the window's thread, so their
// results are awaited with the QTRY_ macros, which keep the event loop running. The plot test
// works without a main window and fills a Journal by hand.
class TestJournalKeeper : public QObject {
    Q_OBJECT

    static void removeJournal() {
        const QString path = JournalKeeper::defaultPath();
        // SQLite may leave "-wal" and "-shm" files beside the database, and ".off" is the journal
        // set aside. Each would carry state into the next test if it stayed: a leftover ".off",
        // for one, is picked up again when keeping is switched on.
        for (const char* s : {"", "-wal", "-shm", ".off"})
            QFile::remove(path + QLatin1String(s));
        // The folder is worked out from the path text, so it is found even though the journal file
        // itself has just been removed.
        QDir(QFileInfo(path).dir().filePath(QStringLiteral("backups"))).removeRecursively();
    }

  private slots:
    void initTestCase() {
        // Qt Test calls initTestCase() once before the first init(), so the switch to test
        // locations is made before removeJournal() deletes anything.
        QStandardPaths::setTestModeEnabled(true); // and ctest gives the suite a home of its own
    }
    // Clearing on both sides covers two cases: cleanup() still runs when a failed check returns
    // early from a test, and init() deals with files left by a run that was killed.
    void init() { removeJournal(); }
    void cleanup() { removeJournal(); }

    void answersAreRecordedBeforeTheVerdict() {
        WindowFixture f;
        TfMain* w = f.w.get();
        journal::Journal& j = w->session().journal();
        // The journal's size is sampled inside the message handler, at the moment the verdict is
        // given; looking after the click could not tell which of the two came first.
        QList<int> countAtMessage;
        w->setMessageHandler([&](const QString& text) {
            f.messages << text;
            countAtMessage << j.count();
        });
        QVERIFY(!j.onDisk()); // in memory by default
        w->rows->check(w->quiz().CorrectSlot());
        w->bAnswerClick();
        w->bAnswerClick(); // a repeat
        QTest::mouseClick(w->bNumQR, Qt::LeftButton);
        w->bAnswerClick(); // nothing checked
        // Had the answer been recorded after its verdict, the samples would be 0, 1, 2. A failed
        // comparison returns from the test, so the indexing of all[0] to all[2] below relies on
        // three answers being there.
        QCOMPARE(countAtMessage, (QList<int>{1, 2, 3}));
        const std::vector<journal::Answer> all = j.answers();
        QCOMPARE(all[0].question, 1);
        QVERIFY(all[0].right && all[0].first);
        QCOMPARE(all[0].offered, (std::vector<int>{1, 5, 150, 35}));
        // The second click answers the same question again: it is recorded as an answer of its
        // own, but not as a first one.
        QVERIFY(!all[1].first);
        QVERIFY(!all[2].right);
        // -1 stands for no option chosen; such an answer is still recorded, and as a wrong one.
        QCOMPARE(all[2].chosen, -1);
        QCOMPARE(all[2].mode, QStringLiteral("free"));
        w->N5Click(); // "Обнулить" resets the counts only
        QCOMPARE(j.count(), 3);
        QVERIFY(!QFile::exists(JournalKeeper::defaultPath()));
    }

    // Both answers go to the same question with nothing checked, so opening the explanation
    // between them is the one difference. The mark belongs to the single answer: the earlier one
    // stays unmarked.
    void answersAfterAnExplanationAreMarked() {
        WindowFixture f;
        TfMain* w = f.w.get();
        w->bAnswerClick();
        w->explanation->open();
        w->bAnswerClick();
        const auto all = w->session().journal().answers();
        QVERIFY(!all[0].afterExplanation);
        QVERIFY(all[1].afterExplanation);
    }

    void keptOnThisComputerAsAsked() {
        const QString path = JournalKeeper::defaultPath();
        // The ask handlers return the index of the button to press and capture this variable by
        // reference, so assigning to it later changes the reply without a new handler. It is
        // declared outside both blocks because both windows' handlers read it.
        int choice = 1; // "Сохранить"
        {
            // The block ends this window's life before the next one is made, which imitates a
            // restart; the file survives because init() and cleanup() run around the whole test,
            // not between the blocks.
            WindowFixture f;
            JournalKeeper* k = f.w->journalKeeper;
            k->setAsk([&](const QString&, const QStringList&, int) { return choice; });
            f.w->bAnswerClick();
            k->keepAction()->trigger(); // carried over to the file, opened off the window's thread
            QVERIFY(k->keepAction()->isChecked());
            // The menu item is already checked while the file is still being opened, so onDisk()
            // has to be waited for separately.
            QTRY_VERIFY(f.w->session().journal().onDisk());
            QVERIFY(QFile::exists(path));
            f.w->bAnswerClick();
            // One answer carried over from memory and one given after the file was opened.
            QCOMPARE(f.w->session().journal().count(), 2);
        }
        {
            WindowFixture f; // the file's presence is the setting: the next start continues it
            JournalKeeper* k = f.w->journalKeeper;
            k->setAsk([&](const QString&, const QStringList&, int) { return choice; });
            // Until this call the new window has not been told to continue the file; the two
            // answers expected below come from the previous window.
            k->openSaved();
            QTRY_VERIFY(k->keepAction()->isChecked());
            QCOMPARE(f.w->session().journal().count(), 2);
            // the daily copy, made off the window's thread while answers go on
            f.w->bAnswerClick();
            QCOMPARE(f.w->session().journal().count(), 3);
            // The copy's name ends in the current day as year-month-day, and it lies in the
            // "backups" folder next to the journal, the one removeJournal() deletes.
            QTRY_VERIFY(QFile::exists(QFileInfo(path).dir().filePath(
                QStringLiteral("backups/journal-%1.sqlite")
                    .arg(QDate::currentDate().toString(Qt::ISODate)))));
            k->keepAction()->trigger(); // off: kept aside as .off
            QVERIFY(!f.w->session().journal().onDisk());
            QVERIFY(!QFile::exists(path));
            QVERIFY(QFile::exists(path + QStringLiteral(".off")));
            QCOMPARE(f.w->session().journal().count(), 3); // this run still has them
            f.w->bAnswerClick();
            k->keepAction()->trigger(); // on again: continues from .off, nothing twice
            QTRY_VERIFY(f.w->session().journal().onDisk());
            // Memory holds four answers and the ".off" file the first three of them. Adding one to
            // the other would give 7; 4 shows that the shared three were recognised.
            QCOMPARE(f.w->session().journal().count(), 4);
            choice = 0; // "Удалить"
            k->keepAction()->trigger();
            QVERIFY(!QFile::exists(path));
            QVERIFY(!QFile::exists(path + QStringLiteral(".off")));
            // Deleting removes the files, not the answers this run holds in memory.
            QCOMPARE(f.w->session().journal().count(), 4);
        }
    }

    // The disk fails under an answer: counted once, said once, and the
    // journal is no longer kept on this computer.
    void aFailingDiskIsToldOnceAndTheAnswerCounted() {
        WindowFixture f;
        TfMain* w = f.w.get();
        JournalKeeper* k = w->journalKeeper;
        // Collects the keeper's notices apart from f.messages, so that the two can be counted
        // separately at the end.
        QStringList notices;
        k->setNotify([&](const QString& text) { notices << text; });
        k->keepAction()->trigger();
        QTRY_VERIFY(w->session().journal().onDisk());
        QVERIFY(k->keepAction()->isChecked());
        {
            // another program holds the file's write lock for longer than
            // the answer is retried: the window goes on meanwhile
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other");
            // A second, named connection is used because SQLite locks work between connections;
            // the name also keeps it from replacing Qt's default connection.
            other.setDatabaseName(JournalKeeper::defaultPath());
            QVERIFY(other.open());
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("BEGIN EXCLUSIVE")));
            w->rows->check(w->quiz().CorrectSlot());
            w->bAnswerClick();
            // Checked straight after the click, with the lock still held: the count of right
            // answers does not wait for the write to succeed.
            QCOMPARE(w->quiz().RightCount(), 1);
            // The notice comes only after the retries are used up, hence a limit of 20 seconds
            // instead of the macro's usual five. The lock must stay until then, or a retry could
            // succeed and no notice would come.
            QTRY_COMPARE_WITH_TIMEOUT(notices.size(), 1, 20000);
            QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
            other.close();
        }
        // The block above has to end first: removeDatabase() warns that the connection is still in
        // use while a QSqlDatabase copy of it exists.
        QSqlDatabase::removeDatabase("other");
        QCOMPARE(notices.size(), 1);
        QVERIFY(!k->keepAction()->isChecked());
        QCOMPARE(w->quiz().RightCount(), 1);
        // The answer that could not be written is in the journal once, neither lost nor doubled by
        // the move back to memory.
        QCOMPARE(w->session().journal().count(), 1);
        // The right option is still checked, so this counts as a second right answer. It goes to
        // the journal in memory, and the notice is not repeated.
        w->bAnswerClick();
        QCOMPARE(notices.size(), 1);
        QCOMPARE(w->quiz().RightCount(), 2);
        QCOMPARE(f.messages.size(), 2); // the design's verdicts, nothing more
    }

    // A kept journal is exported off the window's thread, whole.
    void aKeptJournalIsExportedWhole() {
        WindowFixture f;
        JournalKeeper* k = f.w->journalKeeper;
        k->keepAction()->trigger();
        QTRY_VERIFY(f.w->session().journal().onDisk());
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(f.w->bNumQR, Qt::LeftButton);
            f.w->bAnswerClick();
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.csv"));
        QVERIFY(k->exportWithProgress(path).ok());
        QFile csv(path);
        // Opened without QIODevice::Text, which would turn "\r\n" into "\n" on reading and make
        // the count below 0.
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QCOMPARE(csv.readAll().count("\r\n"), 4); // the header and three answers
    }

    void clearedOnlyAfterAConfirmation() {
        WindowFixture f;
        JournalKeeper* k = f.w->journalKeeper;
        f.w->bAnswerClick();
        // -1 is the reply of a box that was cancelled, 0 that of its first button; the same
        // command must leave the answer in the one case and remove it in the other.
        k->setAsk([](const QString&, const QStringList&, int) { return -1; });
        k->clearAction()->trigger();
        QCOMPARE(f.w->session().journal().count(), 1);
        k->setAsk([](const QString&, const QStringList&, int) { return 0; });
        k->clearAction()->trigger();
        QCOMPARE(f.w->session().journal().count(), 0);
    }

    // Enter in a box that could delete the journal takes the safe button:
    // "Отмена", or keeping the file aside; Esc cancels. The real boxes.
    void enterDeletesNothing_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("key");
        // The button the box has as its default, whichever key the row presses; the Esc rows
        // therefore name it too, although Esc presses "Отмена".
        QTest::addColumn<QString>("safe");
        QTest::newRow("clear, Enter") << "clear" << int(Qt::Key_Return) << "Отмена";
        QTest::newRow("clear, Esc") << "clear" << int(Qt::Key_Escape) << "Отмена";
        QTest::newRow("stop keeping, Enter") << "stop" << int(Qt::Key_Return) << "Сохранить файл";
        QTest::newRow("stop keeping, Esc") << "stop" << int(Qt::Key_Escape) << "Сохранить файл";
    }
    void enterDeletesNothing() {
        QFETCH(QString, command);
        QFETCH(int, key);
        QFETCH(QString, safe);
        WindowFixture f;
        TfMain* w = f.w.get();
        JournalKeeper* k = w->journalKeeper;
        w->bAnswerClick();
        // The menu item is a toggle, so the journal must be on disk first; otherwise the trigger
        // below would start keeping it and not ask about stopping.
        if (command == "stop") {
            k->keepAction()->trigger();
            QTRY_VERIFY(w->session().journal().onDisk());
        }
        QString question, byDefault, byEscape;
        // The box blocks inside trigger(), so the timer is armed beforehand and fires in the box's
        // own event loop. It must also come after the QTRY_VERIFY above, whose event loop would
        // use it up before there is a box.
        QTimer::singleShot(0, w, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Everything is read before the key is sent, because the key closes the box. If no box
            // appears the strings stay empty and the comparisons below fail.
            question = box->text();
            byDefault = box->defaultButton() ? box->defaultButton()->text() : QString();
            byEscape = box->escapeButton() ? box->escapeButton()->text() : QString();
            QTest::keyClick(box, static_cast<Qt::Key>(key));
        });
        if (command == "clear")
            k->clearAction()->trigger();
        else
            k->keepAction()->trigger();
        QCOMPARE(byDefault, safe);
        QCOMPARE(byEscape, QStringLiteral("Отмена"));
        QCOMPARE(w->session().journal().count(), 1);
        const QString path = JournalKeeper::defaultPath();
        if (command == "stop") {
            // a question, asked as one
            QVERIFY(question.startsWith(
                QStringLiteral("Перестать вести дневник на этом компьютере? ")));
            // Enter stops the keeping and renames nothing away for good: the journal moves to
            // ".off". Esc leaves the menu item checked and the file where it was.
            const bool enter = key == Qt::Key_Return;
            QCOMPARE(k->keepAction()->isChecked(), !enter);
            QCOMPARE(QFile::exists(path), !enter);
            QCOMPARE(QFile::exists(path + QStringLiteral(".off")), enter);
        }
    }

    // Closing with answers kept only in memory offers once to keep them.
    void closingOffersToKeepTheAnswers_data() {
        QTest::addColumn<int>("answers");
        QTest::addColumn<bool>("onDisk");
        QTest::addColumn<int>("choice"); // 0 keep, 1 do not, -1 cancel
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closes");
        // Where "asked" is false the choice is never used; its value only fills the column.
        QTest::newRow("nothing answered") << 0 << false << 0 << false << true;
        QTest::newRow("kept") << 2 << false << 0 << true << true;
        QTest::newRow("not kept") << 2 << false << 1 << true << true;
        QTest::newRow("cancelled: stays open") << 2 << false << -1 << true << false;
        QTest::newRow("already on this computer") << 2 << true << 0 << false << true;
    }
    void closingOffersToKeepTheAnswers() {
        QFETCH(int, answers);
        QFETCH(bool, onDisk);
        QFETCH(int, choice);
        QFETCH(bool, asked);
        QFETCH(bool, closes);
        WindowFixture f;
        TfMain* w = f.w.get();
        JournalKeeper* k = w->journalKeeper;
        for (int i = 0; i < answers; ++i)
            w->bAnswerClick();
        if (onDisk) {
            k->keepAction()->trigger();
            QTRY_VERIFY(w->session().journal().onDisk());
        }
        QStringList questions;
        // -2 is neither a button's index nor the -1 of a cancelled box, so it cannot be mistaken
        // for a value the window passed.
        int safe = -2;
        k->setAsk([&](const QString& text, const QStringList&, int safeChoice) {
            questions << text;
            safe = safeChoice;
            return choice;
        });
        // An event starts out accepted, so it reads as "closes" unless the window calls ignore()
        // on it. sendEvent() returns after the handler has run, which lets the result be read at
        // once.
        QCloseEvent close;
        QApplication::sendEvent(w, &close);
        QCOMPARE(questions.size(), asked ? 1 : 0);
        QCOMPARE(close.isAccepted(), closes);
        if (!asked)
            return;
        QCOMPARE(safe, 0); // Enter keeps them
        // Checked without waiting: when the learner chose to keep the answers, the file must exist
        // by the time the close event has been handled. Declining or cancelling must not create
        // one.
        QCOMPARE(QFile::exists(JournalKeeper::defaultPath()), choice == 0);
        if (choice == 0)
            QCOMPARE(w->session().journal().count(), answers);
    }

    // A failed export says why, in Russian, with the warning icon.
    void aFailedExportSaysWhy_data() {
        QTest::addColumn<QString>("name");
        // The enum travels through the data table as an int and is cast back for the comparison at
        // the end.
        QTest::addColumn<int>("cause");
        QTest::newRow("no such folder")
            << "нет такой/дневник.csv" << int(journal::Failure::NoSuchFolder);
        QTest::newRow("a folder at the path") << "папка" << int(journal::Failure::NotRegularFile);
    }
    void aFailedExportSaysWhy() {
        QFETCH(QString, name);
        QFETCH(int, cause);
        QTemporaryDir dir;
        // Gives the second row a folder at the very path it exports to; the folder in the first
        // row's path is never created.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("папка")));
        const QString path = dir.filePath(name);
        WindowFixture f;
        f.w->bAnswerClick();
        QString text;
        // No QMessageBox icon has the value -1, so it shows that no box was seen.
        int icon = -1;
        QTimer::singleShot(0, f.w.get(), [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            text = box->text();
            icon = box->icon();
            box->accept();
        });
        f.w->journalKeeper->exportCsvTo(path);
        QCOMPARE(icon, int(QMessageBox::Warning));
        // The expected text is built by the same function from the cause and the path, so this
        // checks which failure was reported and for which file, not the wording.
        QCOMPARE(text, words::fileNotWritten({static_cast<journal::Failure>(cause), {}}, path));
    }

    // A name typed without an extension is written with ".csv".
    void theExportAddsItsSuffix() {
        QTemporaryDir dir;
        WindowFixture f;
        f.w->bAnswerClick();
        bool typed = false;
        QTimer::singleShot(0, f.w.get(), [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* edit =
                dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
            // Without the name field the dialog is closed, because exportAction() would otherwise
            // wait in it forever; "typed" then stays false and fails the test.
            if (!edit) {
                if (dialog)
                    dialog->reject();
                return;
            }
            edit->setText(dir.filePath(QStringLiteral("мой дневник")));
            typed = true;
            QTest::keyClick(edit, Qt::Key_Return);
        });
        f.w->journalKeeper->exportAction()->trigger();
        QVERIFY(typed);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("мой дневник.csv"))));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("мой дневник"))));
    }

    // A write that fails opens the dialog again on the same name; the next
    // dialog starts in the folder last saved to (the home folder at first).
    void aFailedSaveAsksAgainWhereItWas() {
        QTemporaryDir dir;
        WindowFixture f;
        QStringList seen; // the path each dialog offered, in order
        QStringList tried;
        // A repeating timer, since several dialogs open one after another and a single shot would
        // serve just the first. Ticks with no file dialog open do nothing.
        QTimer driver;
        connect(&driver, &QTimer::timeout, f.w.get(), [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            seen << QDir(dialog->directory()).filePath(edit ? edit->text() : QString());
            // A third dialog is turned away, so that repeated failures end in a failed check and
            // not in an endless loop.
            if (!edit || seen.size() > 2) {
                dialog->reject();
                return;
            }
            // A name is typed into the first dialog only. In the second one Enter is pressed on
            // what it offers, so the second path in "tried" proves that the offered name can be
            // used as it stands.
            if (seen.size() == 1)
                edit->setText(dir.filePath(QStringLiteral("отчет")));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        driver.start(20);
        const bool saved = ui::saveFile(f.w.get(), QStringLiteral("Сохранить"),
                                        QStringLiteral("зачет.csv"), QStringLiteral("csv"),
                                        QStringLiteral("CSV (*.csv)"), [&](const QString& path) {
                                            tried << path;
                                            return tried.size() == 2; // the first write fails
                                        });
        QVERIFY(saved);
        const QString typed = dir.filePath(QStringLiteral("отчет.csv"));
        // The second dialog offers the name with ".csv" already added, although it was typed
        // without it.
        QCOMPARE(seen, (QStringList{QDir::home().filePath(QStringLiteral("зачет.csv")), typed}));
        QCOMPARE(tried, (QStringList{typed, typed}));
        // the journal's export starts where the last file went
        seen.clear();
        // With "seen" emptied the driver treats this dialog as a first one again: it notes the
        // offered path, types its name and presses Enter.
        f.w->journalKeeper->exportAction()->trigger();
        QCOMPARE(seen, QStringList{dir.filePath(QStringLiteral("дневник.csv"))});
    }

    // The answers axis of the plot: whole-number ticks at whole-number grid
    // lines, whatever the most answers of a day.
    void thePlotCountsInWholeNumbers_data() {
        QTest::addColumn<int>("answers");
        for (int n : {0, 1, 3, 7, 14, 100})
            QTest::addRow("%d answers today", n) << n;
    }
    void thePlotCountsInWholeNumbers() {
        QFETCH(int, answers);
        journal::Journal j;
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        for (int i = 0; i < answers; ++i) {
            journal::Answer a;
            // Each answer is a millisecond older than the one before, so the times differ while
            // staying together for the plot's count of a day.
            a.timeMs = now - i;
            a.run = QStringLiteral("run");
            a.seq = i + 1;
            a.mode = QStringLiteral("free");
            a.question = 1 + i % 175;
            // The question's own number stands in slot 1, which is also the right and the checked
            // slot, so the record agrees with itself as a right answer.
            a.offered = {a.question, 0, 0, 0};
            a.rightSlot = a.checkedSlot = 1;
            a.finding = a.chosen = a.question;
            a.right = true;
            j.record(a);
        }
        StatisticsWindow s(j);
        auto* plot = s.findChild<QChartView*>(QStringLiteral("daysPlot"));
        QValueAxis* count = nullptr;
        // The axis is found by its title, since the chart may have other vertical axes; if none
        // matches, the null pointer is caught by the next check.
        for (QAbstractAxis* axis : plot->chart()->axes(Qt::Vertical))
            if (axis->titleText() == QStringLiteral("ответов"))
                count = qobject_cast<QValueAxis*>(axis);
        QVERIFY(count);
        QCOMPARE(count->min(), 0.0);
        // Also guards the division below, where a single tick would mean dividing by zero.
        QVERIFY(count->tickCount() >= 2);
        // The ticks are evenly spaced from 0, so a maximum of 8 with 5 ticks gives a step of 8 / 4
        // = 2.
        const double step = count->max() / (count->tickCount() - 1);
        QCOMPARE(step, std::round(step)); // every tick on a whole number
        QVERIFY(step >= 1);
        // The axis reaches the largest count but has no spare step above it: for 7 answers and a
        // step of 2, a maximum of 8 passes and 10 does not. With no answers the 1 in std::max
        // still allows an axis from 0 to 1.
        QVERIFY(count->max() >= answers && count->max() < std::max(answers, 1) + step);
        // Seven ticks make at most six steps, so 100 answers force a step of 17 or more and the
        // labels stay few.
        QVERIFY(count->tickCount() <= 7);
    }

    void statisticsWindow() {
        WindowFixture f;
        TfMain* w = f.w.get();
        for (int i = 0; i < 60; ++i) {
            QTest::mouseClick(w->bNumQR, Qt::LeftButton);
            // Every third answer, from i = 0 to i = 57, is wrong: 20 of 60. The remainder by 4
            // plus 1 gives the next slot, with slot 4 going round to 1, so it never hits the right
            // one.
            w->rows->check(i % 3 ? w->quiz().CorrectSlot() : w->quiz().CorrectSlot() % 4 + 1);
            w->bAnswerClick();
        }
        // Declared after the fixture, so it is destroyed before the window and the journal it was
        // given.
        StatisticsWindow s(w->session().journal(), w);
        s.show();
        QCOMPARE(s.findingsTable()->rowCount(), 59); // every finding, asked or not
        QVERIFY(s.findChild<QChartView*>(QStringLiteral("daysPlot")));
        // weakest first: right shares ascend down the table
        double last = -1;
        for (int r = 0; r < s.findingsTable()->rowCount(); ++r) {
            // The number is taken from Qt::UserRole and not from the cell's text. "last" starts at
            // -1 so that a share of 0 in the first row passes.
            const double share = s.findingsTable()->item(r, 2)->data(Qt::UserRole).toDouble();
            QVERIFY(share >= last);
            last = share;
        }
        QVERIFY(s.confusionsTable()->rowCount() > 0);
        QCOMPARE(s.rowsTable()->rowCount(), 12);
        int missesInRows = 0;
        for (int r = 0; r < 12; ++r)
            missesInRows += s.rowsTable()->item(r, 1)->data(Qt::UserRole).toInt();
        // A lower bound, not an equality: a wrong answer can add to several of the 12 rows, so the
        // sum may exceed 20.
        QVERIFY(missesInRows >= 20); // 20 wrong answers, each counted on every key row
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestJournalKeeper)
#include "test_journal_keeper.moc"
