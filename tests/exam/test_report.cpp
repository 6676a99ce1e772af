// A test's report for a teacher: the CSV's head (name, date, result) before
// its table, a name that can neither run as a formula nor turn the text
// around it, a long unbroken name wrapped inside the PDF's page, and a
// failure that names its cause.
#include "exam/report.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Three questions, the second answered wrong.
exam::Result finished(const QString& name) {
    exam::Result r{name, QDateTime(QDate(2026, 12, 14), QTime(10, 5)), 125'000, false,
                   quiz::Exam(3, 0)};
    for (int i = 0; i < 3; ++i) {
        const int q = r.exam.drawNext([](int) { return 0; });
        const bool right = i != 1;
        r.exam.answer({q,
                       q,
                       {q, q % 175 + 1, (q + 1) % 175 + 1, (q + 2) % 175 + 1},
                       1,
                       right ? 1 : 2,
                       right});
    }
    return r;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The PDF's text and the right edge of its rightmost word against the page's width.
struct PdfText {
    QString text;
    double rightmost = 0;
    double pageWidth = 0;
};

PdfText pdfText(const QString& path) {
    PdfText out;
    QProcess plain;
    plain.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    plain.waitForFinished();
    out.text = QString::fromUtf8(plain.readAllStandardOutput());
    QProcess boxes;
    boxes.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    boxes.waitForFinished();
    const QString html = QString::fromUtf8(boxes.readAllStandardOutput());
    const QRegularExpression page(QStringLiteral("<page width=\"([0-9.]+)\""));
    out.pageWidth = page.match(html).captured(1).toDouble();
    const QRegularExpression word(QStringLiteral("xMax=\"([0-9.]+)\""));
    for (auto it = word.globalMatch(html); it.hasNext();)
        out.rightmost = std::max(out.rightmost, it.next().captured(1).toDouble());
    return out;
}

// The text without its spaces, zero-width ones (where a long word may break) too.
QString withoutSpace(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("[\\s\u200B]")));
}

} // namespace

class TestReport : public QObject {
    Q_OBJECT
  private slots:
    void csvBeginsWithNameDateAndResult_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cell");
        QTest::newRow("a plain name")
            << QStringLiteral("Ирина Петрова") << QStringLiteral("Ирина Петрова");
        QTest::newRow("a formula")
            << QStringLiteral("=HYPERLINK(\"x\")") << QStringLiteral("\"'=HYPERLINK(\"\"x\"\")\"");
        QTest::newRow("a right-to-left override")
            << QStringLiteral("Ирина \u202Eвонаи") << QStringLiteral("Ирина вонаи");
        QTest::newRow("a formula behind an isolate")
            << QStringLiteral("\u2066+1+2\u2069") << QStringLiteral("'+1+2");
        QTest::newRow("no name") << QString() << QString();
    }
    void csvBeginsWithNameDateAndResult() {
        QFETCH(QString, name);
        QFETCH(QString, cell);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.csv"));
        const auto written = exam::writeCsv(path, finished(name));
        QVERIFY2(written.status.ok(), qPrintable(written.status.detail));
        QCOMPARE(written.value, 3);
        const QByteArray bytes = readAll(path);
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 9); // four lines of head, the table's header, 3 rows, the rest
        QCOMPARE(lines[0], QStringLiteral("Учащийся,") + cell);
        QCOMPARE(lines[1], QStringLiteral("Дата,14.12.2026 10:05"));
        QCOMPARE(lines[2], QStringLiteral("Результат: 2 из 3 (67 %)"));
        QCOMPARE(lines[3], QString());
        QCOMPARE(lines[4], QStringLiteral("№,Вопрос,Ответ,Верный ответ,Итог"));
        QVERIFY(lines[6].endsWith(QStringLiteral(",✗")));
    }

    void pdfKeepsTheNameInsideThePage_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reads");
        const QString longName = QStringLiteral("Ш").repeated(150);
        QTest::newRow("a long unbroken name") << longName << longName;
        // laid out in time that grows with its length, not with its square
        const QString pasted = QStringLiteral("Щ").repeated(300000);
        QTest::newRow("300,000 characters without a space") << pasted << pasted.left(2000);
        QTest::newRow("a right-to-left override")
            << QStringLiteral("Анна\u202Eабв") << QStringLiteral("Аннаабв");
    }
    void pdfKeepsTheNameInsideThePage() {
        QFETCH(QString, name);
        QFETCH(QString, reads);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is needed to read the PDF");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.pdf"));
        const journal::Status s = exam::writePdf(path, finished(name));
        QVERIFY2(s.ok(), qPrintable(s.detail));
        const PdfText pdf = pdfText(path);
        QVERIFY(pdf.pageWidth > 0);
        QVERIFY2(pdf.rightmost <= pdf.pageWidth,
                 qPrintable(QStringLiteral("%1 > %2").arg(pdf.rightmost).arg(pdf.pageWidth)));
        QVERIFY2(withoutSpace(pdf.text).contains(QStringLiteral("Учащийся:") + reads),
                 qPrintable(pdf.text.left(400)));
        QVERIFY(withoutSpace(pdf.text).contains(QStringLiteral("Результат:2из3(67%)")));
    }

    // Neither report replaces what is there unless it was written whole.
    void aFailureNamesItsCause_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<journal::Failure>("failure");
        QTest::newRow("no such folder") << "no/such/t.out" << journal::Failure::NoSuchFolder;
        QTest::newRow("a folder in the way") << "folder" << journal::Failure::NotRegularFile;
    }
    void aFailureNamesItsCause() {
        QFETCH(QString, where);
        QFETCH(journal::Failure, failure);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        const QString path = dir.filePath(where);
        const auto csv = exam::writeCsv(path, finished(QStringLiteral("Ирина")));
        QCOMPARE(csv.status.failure, failure);
        QVERIFY(!csv.status.detail.isEmpty());
        const journal::Status pdf = exam::writePdf(path, finished(QStringLiteral("Ирина")));
        QCOMPARE(pdf.failure, failure);
        QVERIFY(!pdf.detail.isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"folder"});
    }
};

QTEST_MAIN(TestReport)
#include "test_report.moc"
