// What the learner is told about a file that could not be written: the cause
// found from an error number, said in the language spoken, one sentence per
// cause; and the session's other messages in that language.
#include "journal/status.h"
#include "session/journal_words.h"
#include "session/messages.h"
#include "tests/support/language_scope.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <cerrno>

using journal::Failure;
// Two table-driven tests: each _data function fills rows, and Qt Test runs the function of the
// same name once per row. One maps error numbers to causes; the other builds messages while a
// LanguageScope is alive and searches them for letters of the other language. Both declarations
// let these enums travel through QVariant, which the table's columns and QFETCH rely on.
Q_DECLARE_METATYPE(journal::Failure)
Q_DECLARE_METATYPE(language::Language)

class TestMessages : public QObject {
    Q_OBJECT
  private slots:
    // Several numbers may share a cause: EACCES and EROFS both give NoPermission, ENOSPC and
    // EDQUOT both give DiskFull. EIO shows the fallback, Other.
    void causeFromAnErrorNumber_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<Failure>("cause");
        QTest::newRow("ENOENT") << ENOENT << Failure::NoSuchFolder;
        QTest::newRow("EACCES") << EACCES << Failure::NoPermission;
        QTest::newRow("EROFS") << EROFS << Failure::NoPermission;
        QTest::newRow("ENOSPC") << ENOSPC << Failure::DiskFull;
        QTest::newRow("EDQUOT") << EDQUOT << Failure::DiskFull;
        QTest::newRow("EISDIR") << EISDIR << Failure::NotRegularFile;
        QTest::newRow("EIO") << EIO << Failure::Other;
    }
    void causeFromAnErrorNumber() {
        QFETCH(int, number);
        QFETCH(Failure, cause);
        QCOMPARE(journal::failureOfErrno(number), cause);
    }

    // Every cause in its own words of the language spoken: no letter of the
    // other language but the path's, and the journal's sentences too.
    void saidInTheLanguageSpoken_data() {
        QTest::addColumn<language::Language>("lang");
        QTest::addColumn<QString>("foreign"); // letters that must not show
        QTest::addColumn<QString>("noSuchFolder");
        QTest::newRow("Russian") << language::Language::Russian << QStringLiteral("[A-Za-z]")
                                 << QStringLiteral(
                                        "Не удалось записать файл /дом/отчеты/зачет.pdf: "
                                        "нет папки /дом/отчеты.");
        // Ё and ё lie outside the Unicode ranges А-Я and а-я, so the pattern names them
        // separately.
        QTest::newRow("English") << language::Language::English << QStringLiteral("[А-Яа-яЁё]")
                                 << QStringLiteral("The file /дом/отчеты/зачет.pdf could not be "
                                                   "written: the folder /дом/отчеты does not "
                                                   "exist.");
    }
    void saidInTheLanguageSpoken() {
        QFETCH(language::Language, lang);
        QFETCH(QString, foreign);
        QFETCH(QString, noSuchFolder);
        // Held in a named variable so that it lives to the end of the function; a temporary would
        // be gone before the first message is built.
        const LanguageScope speaking(lang);
        const QRegularExpression other(foreign);
        const QString path = QStringLiteral("/дом/отчеты/зачет.pdf");
        QSet<QString> said;
        for (Failure why :
             {Failure::DiskFull, Failure::NoPermission, Failure::NotReadable, Failure::ReadOnlyFile,
              Failure::NoSuchFolder, Failure::NotRegularFile, Failure::Locked, Failure::Damaged,
              Failure::Newer, Failure::Cancelled, Failure::Other}) {
            // The detail is Latin text on purpose: if it leaked into the sentence, the Russian row
            // would fail.
            const QString text =
                words::fileNotWritten({why, QStringLiteral("ENOENT: english")}, path);
            QVERIFY2(text.contains(path), qPrintable(text));
            QString words = text;
            // The whole path goes first, because the folder is its beginning: taking out
            // /дом/отчеты first would leave /зачет.pdf, whose letters match either pattern. The
            // second removal is for a sentence that names the folder alone.
            words.remove(path);
            words.remove(QFileInfo(path).absolutePath());
            QVERIFY2(!words.contains(other), qPrintable(text));
            said.insert(text);
        }
        // The set drops duplicates, so two causes sharing one sentence would leave 10.
        QCOMPARE(said.size(), 11);
        QCOMPARE(words::fileNotWritten({Failure::NoSuchFolder, {}}, path), noSuchFolder);
        // Three results of opening a journal: two carry a failure, the third keeps its default
        // status and names only the file set aside.
        journal::Opened newer;
        newer.status = {Failure::Newer, {}};
        journal::Opened failed;
        failed.status = {Failure::DiskFull, {}};
        journal::Opened setAside;
        setAside.setAside = QStringLiteral("/дом/journal.sqlite.1");
        for (const QString& text :
             {words::openingNotice(newer, path), words::openingNotice(failed, path),
              words::openingNotice(setAside, path), words::recordingMovedToMemory(),
              session::messages::noAnswersYet(), session::messages::noMistakes(),
              session::messages::notDuringTest(),
              session::messages::allMastered(QDate(2026, 12, 14)),
              session::messages::verdict(quiz::Verdict::Right),
              session::messages::verdict(quiz::Verdict::Wrong),
              session::messages::statusText(quiz::StatusPanel::Question, 21),
              session::messages::statusText(quiz::StatusPanel::Right, 1),
              session::messages::statusText(quiz::StatusPanel::Wrong, 1000000)}) {
            QString words = text;
            // Only the bare file name is taken out, so a notice giving /дом/journal.sqlite.1 in
            // full would keep its Cyrillic folder and fail the English row.
            words.remove(path).remove(QStringLiteral("journal.sqlite.1"));
            // An empty text holds no foreign letter and would pass the search, hence the separate
            // check.
            QVERIFY2(!words.isEmpty() && !words.contains(other), qPrintable(text));
        }
        // the counts in plain decimal, whatever the language
        QVERIFY(session::messages::statusText(quiz::StatusPanel::Wrong, 1000000)
                    .endsWith(QStringLiteral(": 1000000")));
    }
};

QTEST_GUILESS_MAIN(TestMessages)
#include "test_messages.moc"
