// A test's report for a teacher: the CSV's head (name, date, result) before
// its table, a name that can neither run as a formula nor turn the text
// around it, a long unbroken name wrapped inside the PDF's page, and a
// failure that names its cause.
#include "exam/report.h"
#include "tests/support/csv_rows.h"
#include "tests/support/language_scope.h"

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

// A test of 20 stopped after four questions, three of them answered (one
// wrong), the fourth shown but left blank.
exam::Result stopped(const QString& name) {
    exam::Result r{name, QDateTime(QDate(2026, 12, 14), QTime(10, 5)), 754'000, true,
                   quiz::Exam(20, 15)};
    for (int i = 0; i < 4; ++i) {
        const int q = r.exam.drawNext([i](int) { return 3 * i; });
        const int checked = i == 3 ? 0 : i == 1 ? 2 : 1;
        r.exam.answer({q,
                       q,
                       {q, q % 175 + 1, (q + 1) % 175 + 1, (q + 2) % 175 + 1},
                       1,
                       checked,
                       checked == 1});
    }
    r.timeUp = true;
    return r;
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

Q_DECLARE_METATYPE(language::Language)

class TestReport : public QObject {
    Q_OBJECT
  private slots:
    // What a spreadsheet reads, in the language of the moment it is written:
    // the head as names and bare values, then a row for every question of
    // the test, the ones never reached included; a name that can neither
    // run as a formula nor turn the text around it.
    void csvAsASpreadsheetReadsIt_data() {
        QTest::addColumn<language::Language>("lang");
        QTest::addColumn<char>("delimiter");
        QTest::addColumn<QString>("localFormat");
        QTest::addColumn<QStringList>("names"); // of the head's rows
        QTest::addColumn<QStringList>("yesNo");
        QTest::addColumn<QStringList>("tableHead");
        QTest::addColumn<QStringList>("verdicts"); // right, wrong, none
        QTest::addColumn<QString>("noName");
        QTest::newRow("Russian") << language::Language::Russian << ';'
                                 << QStringLiteral("dd.MM.yyyy HH:mm:ss")
                                 << QStringList{"Учащийся",     "Начало (местное)", "Начало (UTC)",
                                                "Верно",        "Вопросов",         "Верно, %",
                                                "Затрачено, с", "Затрачено, мм:сс", "Время вышло",
                                                "Зачет прерван"}
                                 << QStringList{"да", "нет"}
                                 << QStringList{"№", "Вопрос", "Ответ", "Верный ответ", "Итог"}
                                 << QStringList{"верно", "неверно", "нет ответа"}
                                 << QStringLiteral("не указан");
        QTest::newRow("English") << language::Language::English << ','
                                 << QStringLiteral("yyyy-MM-dd HH:mm:ss")
                                 << QStringList{"Learner",      "Start (local)",    "Start (UTC)",
                                                "Correct",      "Questions",        "Correct, %",
                                                "Time used, s", "Time used, mm:ss", "Time ran out",
                                                "Test stopped"}
                                 << QStringList{"yes", "no"}
                                 << QStringList{"No.", "Question", "Answer", "Correct answer",
                                                "Result"}
                                 << QStringList{"correct", "incorrect", "no answer"}
                                 << QStringLiteral("not given");
    }
    void csvAsASpreadsheetReadsIt() {
        QFETCH(language::Language, lang);
        QFETCH(char, delimiter);
        QFETCH(QString, localFormat);
        QFETCH(QStringList, names);
        QFETCH(QStringList, yesNo);
        QFETCH(QStringList, tableHead);
        QFETCH(QStringList, verdicts);
        QFETCH(QString, noName);
        const QList<std::pair<QString, QString>> learners{
            {QStringLiteral("Ирина Петрова"), QStringLiteral("Ирина Петрова")},
            {QStringLiteral("=HYPERLINK(\"x\";1)"), QStringLiteral("'=HYPERLINK(\"x\";1)")},
            {QStringLiteral("Smith, Anna"), QStringLiteral("Smith, Anna")},
            {QStringLiteral("Ирина \u202Eвонаи"), QStringLiteral("Ирина вонаи")},
            {QStringLiteral("\u2066+1+2\u2069"), QStringLiteral("'+1+2")},
            {QString(), noName}};
        QTemporaryDir dir;
        QStringList paths;
        {
            const LanguageScope speaking(lang);
            for (const auto& learner : learners) {
                paths << dir.filePath(QStringLiteral("t%1.csv").arg(paths.size()));
                const auto written = exam::writeCsv(paths.back(), stopped(learner.first));
                QVERIFY2(written.status.ok(), qPrintable(written.status.detail));
                QCOMPARE(written.value, 20);
            }
        }
        const QList<csvtest::Read> read = csvtest::readCsvs(paths, delimiter);
        const QDateTime started(QDate(2026, 12, 14), QTime(10, 5));
        for (qsizetype i = 0; i < learners.size(); ++i) {
            QVERIFY2(read[i].ok, qPrintable(read[i].error));
            QVERIFY(read[i].bom);
            const QList<QStringList>& rows = read[i].rows;
            QCOMPARE(rows.size(), 10 + 1 + 1 + 20); // head, an empty row, the table's head, 20 rows
            const QStringList values{
                learners[i].second,
                started.toString(localFormat),
                started.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")),
                "2",
                "20",
                "10",
                "754",
                "12:34",
                yesNo[0],
                yesNo[1]};
            for (int k = 0; k < 10; ++k)
                QCOMPARE(rows[k], (QStringList{names[k], values[k]}));
            QCOMPARE(rows[10], QStringList());
            QCOMPARE(rows[11], tableHead);
            QStringList shown;
            for (const QStringList& row : rows.mid(12)) {
                QCOMPARE(row.size(), 5);
                shown << row[4];
            }
            QCOMPARE(shown.mid(0, 5), (QStringList{verdicts[0], verdicts[1], verdicts[0],
                                                   verdicts[2], verdicts[2]}));
            QCOMPARE(shown.count(verdicts[2]), 17);
            QCOMPARE(rows[12][0], QStringLiteral("1"));
            QCOMPARE(rows[31], (QStringList{"20", "", "", "", verdicts[2]}));
        }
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

    // A page a printer does not clip, in the language of the moment it is
    // written: every word at least 15 mm inside the paper on every side, the
    // learner line even without a name, every question of the test listed
    // (those never reached as "нет ответа"), and the missed charts at print
    // resolution, not as JPEGs.
    void pdfPrintsInsideItsMarginsEveryQuestion_data() {
        QTest::addColumn<language::Language>("lang");
        QTest::addColumn<QStringList>("head"); // the head's lines as printed
        QTest::addColumn<QString>("unanswered");
        QTest::newRow("Russian") << language::Language::Russian
                                 << QStringList{"Зачет по чтению диагностической карты",
                                                "Учащийся: не указан", "Дата: 14.12.2026 10:05",
                                                "Результат: 2 из 20 (10 %)",
                                                "Затрачено: 12 мин 34 с (время вышло)"}
                                 << QStringLiteral("нет ответа");
        QTest::newRow("English") << language::Language::English
                                 << QStringList{"Test in reading the diagnostic chart",
                                                "Learner: not given", "Date: 2026-12-14 10:05",
                                                "Result: 2 of 20 (10%)",
                                                "Time used: 12 min 34 s (time ran out)"}
                                 << QStringLiteral("no answer");
    }
    void pdfPrintsInsideItsMarginsEveryQuestion() {
        QFETCH(language::Language, lang);
        QFETCH(QStringList, head);
        QFETCH(QString, unanswered);
        for (const char* tool : {"pdftotext", "pdfimages"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                QSKIP("poppler-utils is needed to read the PDF");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.pdf"));
        {
            const LanguageScope speaking(lang);
            const journal::Status s = exam::writePdf(path, stopped(QString()));
            QVERIFY2(s.ok(), qPrintable(s.detail));
        }

        const PdfText pdf = pdfText(path);
        for (const QString& line : head)
            QVERIFY2(pdf.text.contains(line), qPrintable(line + u'\n' + pdf.text.left(300)));
        for (int n = 1; n <= 20; ++n)
            QVERIFY2(pdf.text.contains(QRegularExpression(QStringLiteral("(^|\\n)%1\\. ").arg(n))),
                     qPrintable(QString::number(n)));
        QCOMPARE(pdf.text.count(unanswered), 17);

        // every word's box against the page, in points (15 mm = 42.5 pt)
        QProcess boxes;
        boxes.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-bbox"), path, QStringLiteral("-")});
        QVERIFY(boxes.waitForFinished());
        const QString html = QString::fromUtf8(boxes.readAllStandardOutput());
        const QRegularExpressionMatch page =
            QRegularExpression(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""))
                .match(html);
        QVERIFY(page.hasMatch());
        const double width = page.captured(1).toDouble();
        const double height = page.captured(2).toDouble();
        QVERIFY(qAbs(width - 595.3) < 1 && qAbs(height - 841.9) < 1); // A4
        const double margin = 15 / 25.4 * 72;
        const QRegularExpression word(QStringLiteral(
            "xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\""));
        int words = 0;
        for (auto it = word.globalMatch(html); it.hasNext(); ++words) {
            const QRegularExpressionMatch m = it.next();
            const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
            QVERIFY2(box.left() >= margin && box.top() >= margin && box.right() <= width - margin &&
                         box.bottom() <= height - margin,
                     qPrintable(m.captured(0)));
        }
        QVERIFY(words > 100);

        // the two missed charts (one wrong, one left blank): lossless, sharp
        QProcess images;
        images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
        QVERIFY(images.waitForFinished());
        const QStringList lines =
            QString::fromUtf8(images.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2 + 2); // two lines of head
        for (const QString& line : lines.mid(2)) {
            const QStringList f = line.simplified().split(u' ');
            // page num type width height color comp bpc enc interp object ID x-ppi y-ppi ...
            QVERIFY2(f[8] != QLatin1String("jpeg"), qPrintable(line));
            QVERIFY2(f[12].toInt() >= 300, qPrintable(line));
        }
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
