// What the learner is told about a file that could not be written: the
// cause found from an error number, a file's error code or the path itself,
// and said in Russian.
#include "session/messages.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using session::messages::WriteFailure;
Q_DECLARE_METATYPE(WriteFailure)

class TestMessages : public QObject {
    Q_OBJECT
  private slots:
    void causeFromAnErrorNumber_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<WriteFailure>("cause");
        QTest::newRow("ENOENT") << ENOENT << WriteFailure::NoFolder;
        QTest::newRow("ENOTDIR") << ENOTDIR << WriteFailure::NoFolder;
        QTest::newRow("EACCES") << EACCES << WriteFailure::NoPermission;
        QTest::newRow("EROFS") << EROFS << WriteFailure::NoPermission;
        QTest::newRow("ENOSPC") << ENOSPC << WriteFailure::DiskFull;
        QTest::newRow("EDQUOT") << EDQUOT << WriteFailure::DiskFull;
        QTest::newRow("EISDIR") << EISDIR << WriteFailure::NotRegularFile;
        QTest::newRow("EIO") << EIO << WriteFailure::Unknown;
    }
    void causeFromAnErrorNumber() {
        QFETCH(int, number);
        QFETCH(WriteFailure, cause);
        QCOMPARE(session::messages::writeFailureOf(number), cause);
    }

    void causeFromAFileError_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<WriteFailure>("cause");
        QTest::newRow("permissions")
            << int(QFileDevice::PermissionsError) << WriteFailure::NoPermission;
        QTest::newRow("resource: the disk is full")
            << int(QFileDevice::ResourceError) << WriteFailure::DiskFull;
        QTest::newRow("write: says nothing")
            << int(QFileDevice::WriteError) << WriteFailure::Unknown;
    }
    void causeFromAFileError() {
        QFETCH(int, error);
        QFETCH(WriteFailure, cause);
        QCOMPARE(session::messages::writeFailureOf(static_cast<QFileDevice::FileError>(error)),
                 cause);
    }

    // A writer that only says it failed: the path shows why.
    void causeFoundAtThePath_data() {
        QTest::addColumn<QString>("path"); // under a temporary folder, or absolute
        QTest::addColumn<WriteFailure>("cause");
        QTest::newRow("missing folder") << "нет/дневник.csv" << WriteFailure::NoFolder;
        QTest::newRow("a file where a folder should be")
            << "файл/дневник.csv" << WriteFailure::NoFolder;
        QTest::newRow("a folder at the path") << "папка" << WriteFailure::NotRegularFile;
        QTest::newRow("a device at the path") << "/dev/null" << WriteFailure::NotRegularFile;
        QTest::newRow("nothing to see") << "дневник.csv" << WriteFailure::Unknown;
    }
    void causeFoundAtThePath() {
        QFETCH(QString, path);
        QFETCH(WriteFailure, cause);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("папка")));
        QFile file(dir.filePath(QStringLiteral("файл")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString at = QDir::isAbsolutePath(path) ? path : dir.filePath(path);
        QCOMPARE(session::messages::writeFailureAt(at), cause);
    }

    // Every cause in its own Russian words, and the whole sentence in
    // Russian but for the path.
    void saidInRussian() {
        QSet<QString> said;
        for (WriteFailure why :
             {WriteFailure::NoFolder, WriteFailure::NoPermission, WriteFailure::DiskFull,
              WriteFailure::NotRegularFile, WriteFailure::Unknown}) {
            const QString text = session::messages::writeFailureText(why);
            QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))),
                     qPrintable(text));
            said.insert(text);
        }
        QCOMPARE(said.size(), 5);
        QCOMPARE(session::messages::cannotWriteFile(QStringLiteral("/дом/отчёты/зачёт.pdf"),
                                                    WriteFailure::NoFolder),
                 QStringLiteral("Не удалось записать файл «зачёт.pdf» в папку /дом/отчёты: нет "
                                "такой папки."));
    }
};

QTEST_GUILESS_MAIN(TestMessages)
#include "test_messages.moc"
