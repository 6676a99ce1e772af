// A fault in a content source stops the content build with a message that
// names the file and the line.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kSources = QStringLiteral(CONTENT_SOURCE_DIR);

// A source that cannot be opened reads as empty; edit and drop then find nothing to change and
// return their "fixture not found" text.
QByteArray readSource(const QString& name) {
    QFile f(kSources + QLatin1Char('/') + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the first occurrence of `from` in `text`; `from` must be there.
QByteArray edit(QByteArray text, const QByteArray& from, const QByteArray& to) {
    const qsizetype at = text.indexOf(from);
    // The marker takes the place of the whole text. faultsNameFileAndLine refuses a text that
    // begins with it, so a row whose wording has gone from the source fails as a stale fixture and
    // is never run as a test of the tool.
    if (at < 0)
        return "fixture not found: " + from;
    return text.replace(at, from.size(), to);
}

QByteArray readBuilt(const QString& name) {
    QFile f(QStringLiteral(CONTENT_BUILD_DIR "/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The 1-based line of `text` on which `needle` (starting with its line end) begins.
int lineOf(const QByteArray& text, const QByteArray& needle) {
    const qsizetype at = text.indexOf(needle);
    return at < 0 ? -1 : static_cast<int>(text.left(at + 1).count('\n')) + 1;
}

// Removes the line that `start` (from its line end) begins.
QByteArray drop(QByteArray text, const QByteArray& start) {
    const qsizetype at = text.indexOf(start);
    if (at < 0)
        return "fixture not found: " + start;
    // Takes out the line end before the line and the line itself, but keeps the line end after it,
    // so the neighbours stay apart and no empty line is left. The dropped line must have a line
    // end after it.
    return text.remove(at, text.indexOf('\n', at + 1) - at);
}

// values.csv with one reading of one chart replaced (cell as in the header).
QByteArray setReading(const QByteArray& csv, int chart, int cell, const QByteArray& value) {
    QList<QByteArray> lines = csv.split('\n');
    if (lines.size() < chart + 2)
        return "fixture not found: values.csv";
    QList<QByteArray> fields = lines[chart + 1].split(',');
    fields[cell + 1] = value;
    lines[chart + 1] = fields.join(',');
    return lines.join('\n');
}

// QList::value gives an empty array for an index out of range, so a missing row or cell reads as
// empty.
QByteArray readingOf(const QByteArray& csv, int chart, int cell) {
    return csv.split('\n').value(chart + 1).split(',').value(cell + 1);
}

// exitCode is -1 when the process ended abnormally, which keeps a crash apart from the exit code 1
// of a refused source.
struct Run {
    int exitCode;
    QString errors;
};

// Runs the tool to its end, waiting 60 seconds at most. The arguments go over as a list without a
// shell, so paths with spaces need no quoting. The messages are read as UTF-8, since some of them
// quote Russian finding names.
Run contentgen(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(CONTENTGEN), args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

// Each slot ending in _data fills a table, and Qt Test runs the slot of the same name once for
// each row. The fault rows break one thing in a copy and expect exit code 1 with a given message;
// theShippedSourcesPass runs several of the same steps on unbroken input, to show that they do not
// refuse everything.
class TestContentgen : public QObject {
    Q_OBJECT
  private slots:
    // A row breaks one source and names the step that must refuse it. Expected line numbers are
    // mostly looked up in the unbroken text, which works because those edits keep the number of
    // lines before the fault.
    void faultsNameFileAndLine_data() {
        // The first argument for contentgen. The rows below use "topics" and "rules" as well, and
        // faultsNameFileAndLine picks the other arguments by this name.
        QTest::addColumn<QString>("step"); // ans, values, charts, points
        QTest::addColumn<QString>("file"); // the source given broken
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message"); // what the error must say

        const QByteArray findings = readSource(QStringLiteral("findings.tsv"));
        const QByteArray patterns = readSource(QStringLiteral("patterns.tsv"));
        const QByteArray points = readSource(QStringLiteral("points/points.tsv"));

        // Renumbering run 2 as 3 leaves number 2 without a text, and the fault is reported at the
        // first run after the gap.
        QTest::newRow("findings: a gap between runs")
            << "ans"
            << "findings.tsv" << edit(findings, "\n2\t", "\n3\t")
            << QStringLiteral("findings.tsv:%1:").arg(lineOf(findings, "\n2\t"));
        QTest::newRow("findings: 175 lines")
            << "ans"
            << "findings.tsv" << edit(findings, "165-175", "165-174") << "expected 176";
        QTest::newRow("findings: past line 175")
            << "ans"
            << "findings.tsv" << edit(findings, "165-175", "165-176")
            << QStringLiteral("findings.tsv:%1:").arg(lineOf(findings, "\n165-175"));
        QTest::newRow("findings: no tab")
            << "ans"
            << "findings.tsv" << edit(findings, "1\tХронический", "1 Хронический")
            << QStringLiteral("findings.tsv:%1:").arg(lineOf(findings, "\n1\t"));
        // Line numbers of the shipped patterns, found rather than typed.
        auto at = [&](const QByteArray& start) {
            // `start` is given without its line end, which is added here so that the search
            // matches only at the start of a line.
            return QStringLiteral("patterns.tsv:%1:").arg(lineOf(patterns, "\n" + start));
        };
        QTest::newRow("patterns: unknown meridian")
            << "values"
            << "patterns.tsv" << edit(patterns, "\tLU++ LI+\t", "\tLU++ XX+\t") << at("2\t");
        // Finding lines end at 175, so 176 is the first unknown one. The edit also leaves finding
        // 1 without a pattern, but the message must point at the bad number.
        QTest::newRow("patterns: unknown finding line")
            << "values"
            << "patterns.tsv" << edit(patterns, "\n1\tmild", "\n176\tmild") << at("1\t");
        // A dropped row has no line in the patterns to point at, so the message gives the number
        // of the finding left without one.
        QTest::newRow("patterns: a finding without a pattern")
            << "values"
            << "patterns.tsv" << drop(patterns, "\n45\t") << "line 45";
        // The added row is complete and claims finding 165, which has its own row in the source,
        // so the repeated number is what must be reported.
        QTest::newRow("patterns: one finding twice")
            << "values"
            << "patterns.tsv"
            << edit(patterns, "\n45\t",
                    "\n165\tmild\tnone\tLR-\t-\tтест\t-\tdigestion\ttest\t-\n45\t")
            << "already has a pattern";
        // LU- LI- is the key of finding 1, so finding 45 now has the same one, at no distance
        // where 2 is the least allowed.
        QTest::newRow("patterns: two findings with one key")
            << "values"
            << "patterns.tsv"
            << edit(patterns, "\n45\tmild\tnone\tLI- LR-\t", "\n45\tmild\tnone\tLU- LI-\t")
            << "less than 2 from the key";
        QTest::newRow("patterns: a course the words contradict")
            << "values"
            << "patterns.tsv" << edit(patterns, "\n1\tmild", "\n1\teither")
            << "asks for course mild";
        // A doubled sign marks a strong deviation, and the row keeps its course mild.
        QTest::newRow("patterns: a strong deviation on a mild finding")
            << "values"
            << "patterns.tsv"
            << edit(patterns, "\n45\tmild\tnone\tLI- LR-\t", "\n45\tmild\tnone\tLI-- LR-\t")
            << "a mild finding has a strong deviation";
        // @L puts the deviation on one side only, which finding 1 may not show as its text names
        // no side.
        QTest::newRow("patterns: a split on a finding that names no side")
            << "values"
            << "patterns.tsv"
            << edit(patterns, "\n1\tmild\tnone\tLU- LI-\t", "\n1\tmild\tnone\tLU- LI-@L\t")
            << "may not show";
        // The opposite case to the row above: finding 58 does name a side, so its split has to be
        // there, and a split that merely may show is refused.
        QTest::newRow("patterns: a side named without a split")
            << "values"
            << "patterns.tsv" << edit(patterns, "\n58\teither\tmust", "\n58\teither\tmay:TE")
            << "asks for split rule must";
        QTest::newRow("patterns: a region row that is no supporting row")
            << "values"
            << "patterns.tsv" << edit(patterns, "\n13\tstrong\tmay:LR", "\n13\tstrong\tmay:BL")
            << "region row";
        // The same one-sided mark as in the split row, but in the column of supporting rows, which
        // has a check and a message of its own.
        QTest::newRow("patterns: a one-sided supporting row on a finding that names no side")
            << "values"
            << "patterns.tsv" << edit(patterns, "\tLU- LI-\tKI-\t", "\tLU- LI-\tKI-@L\t")
            << "on the side the finding names";
        QTest::newRow("patterns: a strong key under the course either")
            << "values"
            << "patterns.tsv" << edit(patterns, "\n6\tstrong\tnone\t", "\n6\teither\tnone\t")
            << "the course is strong, not either";
        // Three edits for one fault: the supporting row changes from LU to SP, and its reason
        // changes with it in Russian and in English. With the old reasons left in, the row would
        // lack a reason for SP, which is the fault of another row here.
        QTest::newRow("patterns: supporting rows that complete another finding's key")
            << "values"
            << "patterns.tsv"
            << edit(edit(edit(patterns, "\tHT- PC- LR- KI-\tLU-\t", "\tHT- PC- LR- KI-\tSP-\t"),
                         "\tLU: легкие, по традиции связанные с печалью",
                         "\tSP: селезенка, по традиции связанная с раздумьями"),
                    "\tLU: the Lung, by tradition linked with grief",
                    "\tSP: the Spleen, by tradition linked with pensiveness")
            << "may complete the key of \"Сахарный диабет второго типа в стадии компенсации\"";
        // The key has single signs only, so TE++ would outweigh the deviations that name the
        // finding.
        QTest::newRow("patterns: a supporting row stronger than the key")
            << "values"
            << "patterns.tsv" << edit(patterns, "\tPC- HT+ LR+\tTE+\t", "\tPC- HT+ LR+\tTE++\t")
            << "the key carries the strongest signal";
        // The reason goes in both languages. The Russian text stands in a middle column and ends
        // with a tab, the English one in the last column and ends with the line, hence the
        // different ends in the two edits.
        QTest::newRow("patterns: a supporting row without its reason")
            << "values"
            << "patterns.tsv"
            << edit(edit(patterns,
                         "\tKI: слабые почки говорят о сниженной сопротивляемости при затяжном "
                         "течении\t",
                         "\t-\t"),
                    "\tKI: a weak Kidney points to lowered resistance in a drawn-out course\n",
                    "\t-\n")
            << "supporting row KI has no reason";

        // Every finding in one group, and no group too small to drill.
        const QByteArray groups = readSource(QStringLiteral("groups.tsv"));
        // Only the first pattern of the group is changed, as edit replaces one occurrence; the "-"
        // stands for an empty column.
        QTest::newRow("patterns: a finding without a group")
            << "values"
            << "patterns.tsv" << edit(patterns, "\tdigestion\t", "\t-\t")
            << "a finding needs its group";
        QTest::newRow("patterns: a finding in two groups")
            << "values"
            << "patterns.tsv" << edit(patterns, "\tendocrine\t", "\tendocrine skin\t")
            << "a finding belongs to one group, not 2 (endocrine, skin)";
        // Moving one finding out of "skin" leaves it 2, one below the least size of 3. The edit is
        // in patterns.tsv, yet the message points at the group's line in groups.tsv, which is
        // therefore looked up there.
        QTest::newRow("topics: a group of two findings")
            << "topics"
            << "patterns.tsv" << edit(patterns, "\tskin\t", "\tbreathing\t")
            << QStringLiteral("groups.tsv:%1: group \"skin\" holds 2 findings, fewer than 3")
                   .arg(lineOf(groups, "\nskin\t"));
        QTest::newRow("topics: a group the groups source does not name")
            << "topics"
            << "groups.tsv" << drop(groups, "\nreproductive\t")
            << "no group \"reproductive\" for the finding of line 94";

        // The finished readings are held to the house rules, chart by chart.
        const QByteArray values = readBuilt(QStringLiteral("values.csv"));
        QTest::newRow("rules: a dot on the corridor's edge")
            << "rules"
            << "values.csv" << setReading(values, 5, 0, "124.0")
            << "values.csv:7: chart 5 breaks rule 2";
        // Copying cell 1 over cell 0 makes the two readings equal, so the split that the finding
        // calls for is gone.
        QTest::newRow("rules: a one-sided row without its split")
            << "rules"
            << "values.csv" << setReading(values, 58, 0, readingOf(values, 58, 1))
            << "values.csv:60: chart 58 breaks rule 3";
        QTest::newRow("rules: a strong dot beside a key just past its lines")
            << "rules"
            << "values.csv" << setReading(setReading(values, 22, 18, "150.0"), 22, 19, "148.0")
            << "values.csv:24: chart 22 breaks rule 8";
        QTest::newRow("rules: a strong dot on a mild finding")
            << "rules"
            << "values.csv" << setReading(values, 45, 2, "150.0")
            << "values.csv:47: chart 45 breaks rule 1";
        // The row has the chart's number and two readings where 24 are needed.
        QTest::newRow("values: a reading missing")
            << "charts"
            << "values.csv" << QByteArray("chart\n0,1,2\n") << "values.csv:2:";
        // 23 readings of 100 and one of 175 make the full 24, so the count is right and only the
        // value is at fault.
        QTest::newRow("values: a reading off the scale")
            << "charts"
            << "values.csv" << QByteArray("chart\n0" + QByteArray(",100").repeated(23) + ",175\n")
            << "values.csv:2:";
        // The one chart is complete and in range, so what remains to report is the number of
        // charts.
        QTest::newRow("values: charts missing")
            << "charts"
            << "values.csv" << QByteArray("chart\n0" + QByteArray(",100").repeated(24) + "\n")
            << "1 charts, expected 176";
        // The drawing's file name is made from the name in the row, so a changed name asks for a
        // file that is not among the views.
        QTest::newRow("points: a missing drawing")
            << "points"
            << "points.tsv" << edit(points, "wrist_palm\t147", "wrist_side\t147")
            << "wrist_side.svg";
        // The line number is typed here, not looked up: a row added to points.tsv above the first
        // 147x148 changes it.
        QTest::newRow("points: a size out of range")
            << "points"
            << "points.tsv" << edit(points, "147x148", "170x148") << "points.tsv:5:";
    }
    // Writes the broken text to a temporary directory, runs the step with it in place of the
    // shipped source, and expects a refusal that says what the row says and leaves no result
    // behind.
    void faultsNameFileAndLine() {
        QFETCH(QString, step);
        QFETCH(QString, file);
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        QVERIFY(!text.startsWith("fixture not found"));

        QTemporaryDir dir;
        // The copy keeps the source's own name, because the expected messages contain it.
        const QString broken = dir.filePath(file);
        QFile out(broken);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(text);
        // Closing writes out what is still buffered; the tool is another process and reads the
        // file from disk.
        out.close();

        const QString src = kSources + QLatin1Char('/');
        // The step comes first, then its sources in a fixed order with the broken file in its
        // place, and last where the output goes. "topics" can have either of two sources broken,
        // so there the file name decides which one is replaced.
        QStringList args{step};
        if (step == QLatin1String("ans"))
            args << broken << dir.filePath(QStringLiteral("ANS.txt"));
        else if (step == QLatin1String("values"))
            args << src + QStringLiteral("findings.tsv") << broken
                 << dir.filePath(QStringLiteral("v.csv"));
        else if (step == QLatin1String("topics"))
            args << src + QStringLiteral("findings.tsv")
                 << (file == QLatin1String("patterns.tsv") ? broken
                                                           : src + QStringLiteral("patterns.tsv"))
                 << (file == QLatin1String("groups.tsv") ? broken
                                                         : src + QStringLiteral("groups.tsv"))
                 << dir.filePath(QStringLiteral("stamp"));
        else if (step == QLatin1String("rules"))
            args << src + QStringLiteral("findings.tsv") << src + QStringLiteral("patterns.tsv")
                 << broken << dir.filePath(QStringLiteral("stamp"));
        else if (step == QLatin1String("charts"))
            args << broken << dir.path();
        else
            args << broken << src + QStringLiteral("points/views") << dir.path();

        const Run run = contentgen(args);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
        // A refused step must not leave its output, or a later step could take it for a finished
        // one. These two names are the outputs of "ans", "topics" and "rules"; for the other steps
        // the checks hold anyway.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("ANS.txt"))));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("stamp"))));
    }

    // The finished set is checked before it is embedded.
    void faultsInTheFinishedSet_data() {
        // The fault is an instruction that the test slot carries out. "remove" takes a file name
        // after it, while the other texts are compared whole, so a new wording here needs its own
        // branch there: without one the set stays unbroken and the row fails on the exit code.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("a missing chart") << "remove IMG7"
                                         << "IMG7.bmp: missing";
        // A point picture is 147 x 148 and a chart 492 x 574. Each of the two size rows puts one
        // kind under the other's name, and the message gives the size found.
        QTest::newRow("a chart of the wrong size") << "HIMG1 as IMG7"
                                                   << "IMG7.bmp: is 147 x 148";
        QTest::newRow("a point picture of the wrong size") << "IMG0 as HIMG3"
                                                           << "HIMG3.bmp: is 492 x 574";
        QTest::newRow("a missing point picture") << "remove HIMG12"
                                                 << "HIMG12.bmp: missing";
        QTest::newRow("a findings text of 175 lines") << "175 lines"
                                                      << "175 lines, expected 176";
        QTest::newRow("a findings text of 177 lines") << "177 lines"
                                                      << "177 lines, expected 176";
        QTest::newRow("no CR LF after the last line") << "no final end"
                                                      << "not ended by CR LF";
        QTest::newRow("a line ended by LF alone") << "lone LF"
                                                  << "ANS.txt:1: line ended by a lone";
    }
    // Works on a copy of the built set, so that the set in the build directory stays as it is for
    // other tests.
    void faultsInTheFinishedSet() {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QDir built(QStringLiteral(CONTENT_BUILD_DIR));
        for (const QString& name : built.entryList({"*.bmp", "ANS.txt"}, QDir::Files))
            QVERIFY(QFile::copy(built.filePath(name), dir.filePath(name)));
        // The file is closed when the lambda returns, so the new bytes are on disk before
        // contentgen starts.
        auto rewrite = [&](const QString& name, QByteArray bytes) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        };
        auto read = [&](const QString& name) {
            QFile f(dir.filePath(name));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray ans = read("ANS.txt");
        if (fault.startsWith("remove "))
            QVERIFY(QFile::remove(dir.filePath(fault.mid(7) + ".bmp")));
        else if (fault == "HIMG1 as IMG7")
            rewrite("IMG7.bmp", read("HIMG1.bmp"));
        else if (fault == "IMG0 as HIMG3")
            rewrite("HIMG3.bmp", read("IMG0.bmp"));
        else if (fault == "175 lines")
            rewrite("ANS.txt", ans.left(ans.lastIndexOf("\r\n", ans.size() - 3) + 2));
        else if (fault == "177 lines")
            rewrite("ANS.txt", ans + "X\r\n");
        else if (fault == "no final end")
            rewrite("ANS.txt", ans.chopped(2));
        else if (fault == "lone LF")
            rewrite("ANS.txt", QByteArray(ans).replace(ans.indexOf("\r\n"), 2, "\n"));

        const Run run = contentgen({"check", dir.path(), dir.filePath("stamp")});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
        QVERIFY(!QFile::exists(dir.filePath("stamp")));
    }

    // The counterpart of the fault rows: the steps "ans", "values", "rules" and "check" accept the
    // unbroken input. If this fails, refusals above may come from the content itself and not from
    // the edits.
    void theShippedSourcesPass() {
        QTemporaryDir dir;
        const QString src = kSources + QLatin1Char('/');
        QCOMPARE(contentgen({"ans", src + "findings.tsv", dir.filePath("ANS.txt")}).exitCode, 0);
        QCOMPARE(contentgen(
                     {"values", src + "findings.tsv", src + "patterns.tsv", dir.filePath("v.csv")})
                     .exitCode,
                 0);
        // Takes the built values.csv, the same file that the "rules" rows above break one reading
        // of.
        QCOMPARE(contentgen({"rules", src + "findings.tsv", src + "patterns.tsv",
                             CONTENT_BUILD_DIR "/values.csv", dir.filePath("rules")})
                     .exitCode,
                 0);
        QCOMPARE(contentgen({"check", CONTENT_BUILD_DIR, dir.filePath("stamp")}).exitCode, 0);
    }
};

// Runs without a GUI application, so no display is needed. The moc file is included below because
// the Q_OBJECT class is declared in this source and not in a header.
QTEST_GUILESS_MAIN(TestContentgen)
#include "test_contentgen.moc"
