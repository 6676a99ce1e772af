// The class summary on paper and in a spreadsheet, made from a summary in
// memory (no server): every word at least 15 mm inside the page, no tab's
// title alone at a page's foot, column heads in at most two lines, the days
// without answers joined into one row; the CSV with bare figures, local
// time beside UTC, and a test's time used and its end in columns of their own;
// both, and the class's words, in the language shown when they are made.
#include "class/report_export.h"
#include "class/report_words.h"
#include "language/language.h"
#include "session/class_words.h"
#include "tests/support/csv_rows.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

namespace {

using namespace classroom;

// A fixed moment, in milliseconds since the epoch, so the sample and the figures expected from it
// are the same on each run.
constexpr qint64 kNow = 1'797'000'000'000; // December 2026

// Two learners, 60 findings, 100 confusions (pages of them), a test that
// ran out of time, and 30 days of which only three have answers.
ClassSummary summary() {
    ClassSummary s;
    // Anna's figures come back in the CSV test: 46 right of 100 first answers is 46 %, and 12 of
    // 30 in the last seven days is 40 %. Her last answer is an hour before kNow. Boris has
    // answered nothing, so his row takes the zeros through the same code.
    s.learners = {{QStringLiteral("Анна"), 120, 100, 46, 40, 30, 12, kNow - 3'600'000, {1, 3, 5}},
                  {QStringLiteral("Борис"), 0, 0, 0, 0, 0, 0, 0, {}}};
    for (int f = 1; f <= 60; ++f)
        s.findings.push_back({f, 10, f % 10, f % 3});
    // The last figure falls from 100 by one a row. The first two never coincide: that would need
    // 6k + 1 to be a multiple of 50, and it is odd. For k = 1 the row is 2, 9, 99.
    for (int k = 0; k < kConfusionCount; ++k)
        s.confusions.push_back({k % 50 + 1, (k * 7) % 50 + 2, 100 - k});
    for (int r = 0; r < 12; ++r)
        s.chartRows.push_back({r, 12 - r});
    // The test starts 50 minutes before kNow and lasts 600,000 ms, which the CSV must show as 600
    // seconds and as 10:00. Its 7 right of 20 questions make 35 %.
    s.tests = {{QStringLiteral("Анна"), QStringLiteral("run-1"), 1, kNow - 3'000'000,
                kNow - 3'000'000 + 600'000, QStringLiteral("Зачет 1"), 20, 10, 7, 13, false}};
    const QDate today = QDateTime::fromMSecsSinceEpoch(kNow).date();
    // Days go from the oldest to today, and d counts back from today. Answers on d = 20, 3 and 2
    // leave empty runs of 9 days (29 to 21), 16 days (19 to 4) and 2 days (1 and 0), which the PDF
    // test counts on.
    for (int d = 29; d >= 0; --d)
        s.days.push_back({today.addDays(-d), d == 20 || d == 3 || d == 2 ? 10 : 0,
                          d == 20 || d == 3 || d == 2 ? 6 : 0});
    return s;
}

// One word as pdftotext places it: the page counts from 1, and the box is in points measured from
// the page's top left corner.
struct Word {
    int page = 0;
    QRectF box;
    QString text;
};

// One page size stands for the whole document: each page read overwrites it, so the margin check
// takes the pages to be of equal size.
struct Pdf {
    QSizeF page;
    std::vector<Word> words;
};

// Reads the PDF back through pdftotext, which with -bbox prints each page's size and then each
// word with its box. If the tool gives no output, the result has no words and a size that is not
// valid.
Pdf pdfWords(const QString& path) {
    Pdf out;
    QProcess boxes;
    boxes.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    boxes.waitForFinished(60000);
    const QString html = QString::fromUtf8(boxes.readAllStandardOutput());
    // One pattern with two branches: groups 1 and 2 are a page's width and height, groups 3 to 7 a
    // word's box and text. Matching both in one pass keeps them in document order, which is how a
    // word gets its page.
    const QRegularExpression item(
        QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\"|<word xMin=\"([0-9.]+)\" "
                       "yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    int page = 0;
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Group 1 is filled for a page and empty for a word. The page counter moves on here,
        // before the words of that page arrive.
        if (!m.captured(1).isEmpty()) {
            out.page = {m.captured(1).toDouble(), m.captured(2).toDouble()};
            ++page;
            continue;
        }
        out.words.push_back({page,
                             QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                                    QPointF(m.captured(5).toDouble(), m.captured(6).toDouble())),
                             m.captured(7)});
    }
    return out;
}

} // namespace

class TestReportExport : public QObject {
    Q_OBJECT
  private slots:
    void pdfForPrinting() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is needed to read the PDF");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("сводка.pdf"));
        const std::vector<ReportTable> tables = reportTables(summary());
        QVERIFY(writeSummaryPdf(path, tables, QDateTime::fromMSecsSinceEpoch(kNow)).ok());
        const Pdf pdf = pdfWords(path);
        // The loop below would pass with no words at all, so a PDF that is empty or could not be
        // read has to fail here.
        QVERIFY(pdf.words.size() > 500);
        // 15 mm in points: 15 / 25.4 * 72 is about 42.5, the unit of the word boxes.
        const double margin = 15 / 25.4 * 72;
        int pages = 0;
        for (const Word& w : pdf.words) {
            pages = std::max(pages, w.page);
            QVERIFY2(w.box.left() >= margin && w.box.top() >= margin &&
                         w.box.right() <= pdf.page.width() - margin &&
                         w.box.bottom() <= pdf.page.height() - margin,
                     qPrintable(w.text));
        }
        QVERIFY(pages >= 3);

        // a tab's title is followed on its own page by its table's head
        for (const ReportTable& t : tables) {
            // pdftotext gives single words, so a title and the first column's head are each looked
            // for by their first word.
            const QString first = t.title.section(u' ', 0, 0);
            const QString head = t.headers[0].section(u' ', 0, 0);
            bool found = false;
            for (std::size_t i = 0; i + 1 < pdf.words.size(); ++i) {
                const Word& w = pdf.words[i];
                if (w.text != first || w.box.height() < 13) // the title's size, not a cell's
                    continue;
                found = true;
                // The first such head word after the title must be on the title's page. If it
                // comes on the next page, or not at all, the title was left alone at the foot.
                const auto next = std::find_if(pdf.words.begin() + long(i) + 1, pdf.words.end(),
                                               [&](const Word& n) { return n.text == head; });
                QVERIFY2(next != pdf.words.end() && next->page == w.page, qPrintable(t.title));
            }
            // Without this a title that is missing from the PDF would pass, since the checks above
            // run only where it is found.
            QVERIFY2(found, qPrintable(t.title));
        }

        // the longest head, "Ошибок в вопросах с этим рядом в ключе", in two lines at most
        QSet<int> lines; // on the page the table starts on
        int page = 0;
        for (const Word& w : pdf.words)
            if (w.text == QStringLiteral("Ошибок") || w.text == QStringLiteral("вопросах") ||
                w.text == QStringLiteral("этим") || w.text == QStringLiteral("рядом") ||
                w.text == QStringLiteral("ключе")) {
                // The first page with one of these words is kept, and words on later pages are
                // passed over, so a head repeated on a following page does not add lines. Words of
                // one line share a top edge, and rounding evens out small differences.
                page = page ? page : w.page;
                if (w.page == page)
                    lines << qRound(w.box.top());
            }
        QVERIFY2(!lines.isEmpty() && lines.size() <= 2, qPrintable(QString::number(lines.size())));

        // По дням: three days with answers, the runs between them one row each
        QProcess plain;
        // Rows are counted in this second reading because -layout keeps the cells of a row on one
        // text line, which the word boxes do not show directly.
        plain.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), path, QStringLiteral("-")});
        QVERIFY(plain.waitForFinished(60000));
        const QString text = QString::fromUtf8(plain.readAllStandardOutput());
        // By day is the last table, so the text from the last mention of its title to the end
        // holds its rows and no other table's.
        const QString days = text.mid(text.lastIndexOf(QStringLiteral("По дням")));
        // A row counts when its line begins with a date. MultilineOption lets ^ match at each
        // line's start, and a joined row, which begins with its first date, counts once.
        const QRegularExpression dayRow(QStringLiteral("^\\s*\\d\\d\\.\\d\\d\\.\\d{4}"),
                                        QRegularExpression::MultilineOption);
        int rows = 0;
        for (auto it = dayRow.globalMatch(days); it.hasNext(); it.next())
            ++rows;
        // 9 empty, 1, 16 empty, 2 with answers, 2 empty
        QCOMPARE(rows, 6);
        QVERIFY2(days.contains(QRegularExpression(QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4} – "
                                                                 "\\d\\d\\.\\d\\d\\.\\d{4}"))),
                 qPrintable(days));
    }

    void csvAsASpreadsheetReadsIt() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("сводка.csv"));
        const ClassSummary s = summary();
        const auto written = writeSummaryCsv(path, reportTables(s));
        QVERIFY(written.status.ok());
        const csvtest::Read csv = csvtest::readCsv(path);
        QVERIFY2(csv.ok, qPrintable(csv.error));
        QVERIFY(csv.bom);
        // each tab's rows as wide as its head
        QStringList head;
        // The file holds several tables one below another, each opened by a head row whose first
        // cell is "Вкладка". A row is measured against the nearest head above it; one before any
        // head would meet an empty list and fail.
        for (const QStringList& row : csv.rows) {
            if (row[0] == QStringLiteral("Вкладка"))
                head = row;
            else
                QCOMPARE(row.size(), head.size());
        }
        // Finds the first row with this tab and first cell, together with the head it stands
        // under. If there is none, both lists are empty, and the comparisons below fail instead of
        // reading past an end.
        const auto rowOf = [&](const QString& tab, const QString& first) {
            QStringList h;
            for (const QStringList& row : csv.rows) {
                if (row[0] == QStringLiteral("Вкладка"))
                    h = row;
                else if (row[0] == tab && row[1] == first)
                    return std::pair(h, row);
            }
            return std::pair(QStringList(), QStringList());
        };
        const auto [learnersHead, anna] = rowOf(QStringLiteral("Ученики"), QStringLiteral("Анна"));
        QCOMPARE(learnersHead.mid(1, 9),
                 (QStringList{"Ученик", "Ответов", "Первых ответов", "Верно, %",
                              "Ответов за 7 дней", "Первых за 7 дней", "Верно за 7 дней, %",
                              "Последний ответ (местное)", "Последний ответ (UTC)"}));
        const qint64 last = kNow - 3'600'000;
        // Percentages are plain numbers without a sign. The expected local time is made with the
        // machine's own zone, so the test holds in any zone, while the UTC column is the same
        // moment converted separately.
        QCOMPARE(anna.mid(1, 9),
                 (QStringList{"Анна", "120", "100", "46", "40", "30", "40",
                              QDateTime::fromMSecsSinceEpoch(last).toString(
                                  QStringLiteral("dd.MM.yyyy HH:mm:ss")),
                              QDateTime::fromMSecsSinceEpoch(last, QTimeZone::utc())
                                  .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"))}));
        const auto [testsHead, test] = rowOf(QStringLiteral("Зачеты"), QStringLiteral("Анна"));
        // The first four cells are skipped: the tab, the learner and two more that this test does
        // not compare.
        QCOMPARE(testsHead.mid(4),
                 (QStringList{"Верно", "Вопросов", "Верно, %", "Затрачено, с", "Затрачено, мм:сс",
                              "Время вышло", "Зачет прерван", "Зачет"}));
        QCOMPARE(test.mid(4),
                 (QStringList{"7", "20", "35", "600", "10:00", "да", "нет", "Зачет 1"}));
    }

    // Written in English when the program shows English: the CSV's heads and
    // tabs, the PDF's title, and the class's sentences; Russian again after.
    void inTheLanguageShownWhenWritten() {
        // The language is switched before reportTables is called, so the titles and heads are made
        // in English.
        QVERIFY(language::apply(language::Language::English));
        // A failing check returns from the test at once. The destructor still runs then, so the
        // tests after this one find Russian again.
        struct Back {
            ~Back() { language::apply(language::Language::Russian); }
        } back;
        QTemporaryDir dir;
        const QString csvPath = dir.filePath(QStringLiteral("summary.csv"));
        const ClassSummary s = summary();
        QVERIFY(writeSummaryCsv(csvPath, reportTables(s)).status.ok());
        // the English dialect: commas between cells
        const csvtest::Read csv = csvtest::readCsv(csvPath, ',');
        QVERIFY2(csv.ok, qPrintable(csv.error));
        QCOMPARE(csv.rows.front().mid(0, 4),
                 (QStringList{"Tab", "Learner", "Answers", "First answers"}));
        // Tabs are gathered in order of first appearance with the head rows left out, so the
        // comparison checks their order as well as their names.
        QStringList tabs;
        for (const QStringList& row : csv.rows)
            if (row[0] != QLatin1String("Tab") && !tabs.contains(row[0]))
                tabs << row[0];
        QCOMPARE(tabs, (QStringList{"Learners", "Findings", "Confusions", "Chart rows", "Tests",
                                    "By day"}));
        const QString pdfPath = dir.filePath(QStringLiteral("summary.pdf"));
        QVERIFY(
            writeSummaryPdf(pdfPath, reportTables(s), QDateTime::fromMSecsSinceEpoch(kNow)).ok());
        // The words are joined with spaces because a title of two words comes back as two boxes,
        // and neither holds "Class summary" by itself.
        QString text;
        for (const Word& w : pdfWords(pdfPath).words)
            text += w.text + QLatin1Char(' ');
        QVERIFY2(text.contains(QLatin1String("Class summary")), qPrintable(text.left(200)));
        QVERIFY(!text.contains(QStringLiteral("Сводка")));

        QCOMPARE(words::classError(SyncError::WrongPassword),
                 QStringLiteral("The class server did not accept the password. Enter the right "
                                "password in “Journal → Class…”."));
        QCOMPARE(words::classSendEarlier(21), QStringLiteral("Send the earlier answers too (21)?"));
        QCOMPARE(words::reportTestsCut(kTestCount),
                 QStringLiteral("“Tests” shows the latest 1000"));
        // Switched back inside the test to show that the same call follows the language at once.
        // The guard applies Russian a second time at the end, which changes nothing.
        language::apply(language::Language::Russian);
        QCOMPARE(words::classSendEarlier(21), QStringLiteral("Отправить и прежние ответы (21)?"));
    }
};

QTEST_MAIN(TestReportExport)
#include "test_report_export.moc"
