// What the learner is told about a file that could not be written: the cause
// found from an error number, said in Russian, one sentence per cause.
#include "journal/status.h"
#include "session/journal_words.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <cerrno>

using journal::Failure;
Q_DECLARE_METATYPE(journal::Failure)

class TestMessages : public QObject {
    Q_OBJECT
  private slots:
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

    // Every cause in its own Russian words: no English but the path.
    void saidInRussian() {
        const QString path = QStringLiteral("/дом/отчеты/зачет.pdf");
        QSet<QString> said;
        for (Failure why : {Failure::DiskFull, Failure::NoPermission, Failure::NoSuchFolder,
                            Failure::NotRegularFile, Failure::Locked, Failure::Damaged,
                            Failure::Newer, Failure::Cancelled, Failure::Other}) {
            const QString text =
                words::fileNotWritten({why, QStringLiteral("ENOENT: english")}, path);
            QVERIFY2(text.contains(path), qPrintable(text));
            QString words = text;
            words.remove(path);
            QVERIFY2(!words.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))),
                     qPrintable(text));
            said.insert(text);
        }
        QCOMPARE(said.size(), 9);
        QCOMPARE(words::fileNotWritten({Failure::NoSuchFolder, {}}, path),
                 QStringLiteral("Не удалось записать файл /дом/отчеты/зачет.pdf: нет папки "
                                "/дом/отчеты."));
    }
};

QTEST_GUILESS_MAIN(TestMessages)
#include "test_messages.moc"
