// Drives the quiz-play executable with a script and checks every line it
// prints against the engine driven the same way in-process.
#include "content/chart_sources.h"
#include "content/content.h"
#include "content/fresh_chart.h"
#include "quiz/quiz.h"
#include "tests/support/chart_readback.h"
#include "tests/support/fake_window.h"
#include "tests/support/language_scope.h"

#include "chart/layout.h"

#include "tests/support/csv_rows.h"
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <QTest>

#include <cmath>
#include <functional>
#include <optional>
#include <set>

// Lets QVariant carry the language enum, which QTest::addColumn and QFETCH need before a data
// table can have a column of this type. The macro must stand at global scope, outside the
// anonymous namespace below.
Q_DECLARE_METATYPE(language::Language)

namespace {

QList<QByteArray> play(const QByteArray& script, int* exitCode = nullptr,
                       const QStringList& args = {}) {
    // The process is local to the call, so nothing but files on disk passes from one run to the
    // next. Tests that call play twice with the same opening commands rely on both runs making the
    // same draws.
    QProcess p;
    p.start(QStringLiteral(QUIZ_PLAY), args);
    // A driver that cannot be started gives an empty list and leaves exitCode as the caller set
    // it. Callers that look at the code therefore begin with -1, which matches neither of the
    // expected codes 0 and 2.
    if (!p.waitForStarted())
        return {};
    // The script is only queued here. It is sent while waitForFinished runs, which also collects
    // the output, so a long script cannot block on a full pipe in either direction.
    p.write(script);
    // Gives the driver its end of input once the queued script is sent. Most scripts have no
    // "quit", and without this the driver would wait for more commands until the timeout below.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    if (exitCode)
        *exitCode = p.exitCode();
    // Output ending in a newline splits into one empty piece too many, and no output at all splits
    // into a single empty piece. Dropping that one piece makes the size the true number of lines:
    // 0 for a driver that printed nothing.
    QList<QByteArray> lines = p.readAllStandardOutput().split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.pop_back();
    return lines;
}

// A line that is not JSON is shown as a warning and comes back as an empty object. Reading a field
// of it then gives 0, an empty string or an empty array, so a comparison with a real value fails
// at the caller and the warning above the failure shows the raw line.
QJsonObject parse(const QByteArray& line) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning("not JSON: %s", line.constData());
    return doc.object();
}

// The engine hands its texts over as windows-1251 bytes, while the driver prints UTF-8 JSON. Both
// sides have to be QString before they can be compared. The decoder is made anew for each text, so
// no state is carried between calls.
QString unicode(const std::string& cp1251) {
    QStringDecoder decode("windows-1251");
    return decode(QByteArray::fromStdString(cp1251));
}

// The words quiz-play prints in one language: the status panels' captions
// (followed by the count), the verdicts, and how an option's text is looked up.
struct Words {
    // Indexed like FakeWindow's status: 0 is the question number, 1 the right answers, 2 the wrong
    // ones. compareState appends the number directly, so each caption must keep its trailing
    // space.
    QStringList captions;
    QString right, wrong;
    bool ownLines = true; // the findings text's own lines; else the content's lookup
};

// The expected words are written out here instead of being asked of the program, so a changed
// caption or verdict shows up as a failed comparison. Any language but English gets the Russian
// words.
Words wordsOf(language::Language lang) {
    if (lang == language::Language::English)
        return {{"Current question number: ", "Correct answers: ", "Incorrect answers: "},
                "The answer is correct",
                "The answer is incorrect",
                false};
    return {{"Номер текущего вопроса: ", "Количество правильных ответов: ",
             "Количество неправильных ответов: "},
            "Ответ правилен",
            "Ответ неверен",
            true};
}

// The arguments that make the driver speak the given language, in the form play takes. Being a
// QStringList, it can be joined with + to other options such as --seed and --journal.
QStringList langArgs(language::Language lang) {
    return {QStringLiteral("--lang"), language::code(lang)};
}

// The state the driver must print, from an engine run in-process.
void compareState(const QJsonObject& got, const QString& cmd, const quiz::Quiz& q,
                  const FakeWindow& w, const std::optional<quiz::Verdict>& verdict,
                  const Words& words) {
    // QCOMPARE and QVERIFY return from the function they stand in, so a mismatch here ends this
    // helper but not the test that called it. A caller that loops must ask
    // QTest::currentTestFailed() itself.
    QCOMPARE(got.value("cmd").toString(), cmd);
    QCOMPARE(got.value("q").toInt(), w.question);
    QCOMPARE(got.value("correct").toInt(), q.CorrectSlot());
    // Findings and texts are gathered in slot order, since JSON arrays compare element by element:
    // the right options in the wrong slots fail. The engine's own text serves for Russian only.
    // For English the text is looked up by finding number in the current language, so the caller
    // must have a LanguageScope open.
    QJsonArray findings, texts;
    for (const auto& row : q.CtrlInfos()) {
        findings.append(row.FindingNo);
        texts.append(words.ownLines
                         ? unicode(row.FindingText)
                         : content::findingTextOfLine(content::findingLine(row.FindingNo)));
    }
    QCOMPARE(got.value("findings").toArray(), findings);
    QCOMPARE(got.value("texts").toArray(), texts);
    QCOMPARE(got.value("checked").toInt(), w.checked);
    // Each status entry is one string, caption and number together, for example "Correct answers:
    // " and 3 give "Correct answers: 3".
    QJsonArray status;
    for (int p = 0; p < 3; ++p)
        status.append(words.captions[p] + QString::number(w.status[p]));
    QCOMPARE(got.value("status").toArray(), status);
    // Without a verdict the message must be present and null. A missing key would read as
    // undefined, for which isNull() is false, so dropping the field from the line fails here too.
    if (!verdict)
        QVERIFY(got.value("message").isNull());
    else
        QCOMPARE(got.value("message").toString(),
                 *verdict == quiz::Verdict::Right ? words.right : words.wrong);
}

} // namespace

// The tests share no state: each starts quiz-play afresh through play and compares the printed
// lines with an engine driven here, with the content's own lookups, with files the driver wrote,
// or with values worked out by hand. Many indexes such as lines[9] are positions in the script
// just above them, so adding a command to a script shifts the indexes after it.
class TestQuizPlay : public QObject {
    Q_OBJECT
  private slots:
    void startLineHasTheFieldsInOrder() {
        // The empty script leaves only the start line. It is compared as raw bytes because
        // QJsonObject keeps its keys sorted, so the order in which the driver prints the fields
        // can't be seen after parsing.
        const auto lines = play("");
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].startsWith("{\"cmd\":\"start\",\"q\":1,\"correct\":1,"
                                    "\"findings\":[1,5,150,35],\"texts\":[\""));
        QVERIFY(lines[0].endsWith(",\"message\":null}"));
        const QJsonObject o = parse(lines[0]);
        // The eight are cmd, q, correct, findings, texts, checked, status and message. The count
        // catches an extra field slipped in between the checked beginning and end of the line.
        QCOMPARE(o.keys().size(), 8);
        QCOMPARE(o.value("status").toArray().at(0).toString(),
                 QStringLiteral("Номер текущего вопроса: 1"));
    }

    void badCommandsChangeNothing_data() {
        // The numbered questions run from 1 to 175 and the slots from 0 to 4, with 0 for nothing
        // checked, so 0, 176, 5 and -1 lie just outside. The empty line matters as well: it must
        // get an error line of its own, or a tool counting answers would lose its place.
        QTest::addColumn<QByteArray>("command");
        QTest::newRow("set below range") << QByteArray("set 0");
        QTest::newRow("set above range") << QByteArray("set 176");
        QTest::newRow("set text") << QByteArray("set abc");
        QTest::newRow("set half a number") << QByteArray("set 12x");
        QTest::newRow("set nothing") << QByteArray("set");
        QTest::newRow("check too far") << QByteArray("check 5");
        QTest::newRow("check negative") << QByteArray("check -1");
        QTest::newRow("extra argument") << QByteArray("up 3");
        QTest::newRow("unknown") << QByteArray("jump");
        QTest::newRow("empty line") << QByteArray("");
    }
    void badCommandsChangeNothing() {
        QFETCH(QByteArray, command);
        // "check 0" is the probe: nothing is checked at the start, so it prints the state without
        // altering it. Three lines are expected: the start, the error and this state.
        const auto lines = play(command + "\ncheck 0\n");
        QCOMPARE(lines.size(), 3);
        const QJsonObject error = parse(lines[1]);
        // The error line carries the error alone, with no state fields beside it, so a reader can
        // tell the two kinds of line apart by their keys.
        QCOMPARE(error.keys(), QStringList{"error"});
        QVERIFY(!error.value("error").toString().isEmpty());
        // The state after the bad command is the start-up state.
        QJsonObject start = parse(lines[0]), after = parse(lines[2]);
        // The command name is the one field in which the two lines may differ. With it removed,
        // everything else, options and slots included, must be as at the start.
        start.remove("cmd");
        after.remove("cmd");
        QCOMPARE(after, start);
    }

    // A long script: every line must equal the engine's state after the
    // same steps, in the words of the language asked for.
    void longScriptMatchesTheEngine_data() {
        QTest::addColumn<language::Language>("lang");
        QTest::newRow("Russian") << language::Language::Russian;
        QTest::newRow("English") << language::Language::English;
    }
    void longScriptMatchesTheEngine() {
        QFETCH(language::Language, lang);
        QByteArray script;
        QStringList cmds;
        // One round of 21 commands that meets the edges: "up" at 175 and "down" at 1, an answer
        // with nothing checked, a second answer to the same question, and a reset followed by a
        // random question.
        const char* cycle[] = {"up",     "check 2", "answer",  "down",    "down",    "check 1",
                               "answer", "random",  "check 3", "check 0", "answer",  "set 175",
                               "up",     "set 1",   "down",    "set 88",  "check 4", "answer",
                               "answer", "reset",   "random"};
        // The rounds run on from each other, so counts, draws and checked slots left by one round
        // are the starting state of the next. A divergence between driver and engine keeps showing
        // in later lines instead of being wiped out.
        for (int i = 0; i < 40; ++i)
            for (const char* c : cycle) {
                script += QByteArray(c) + "\n";
                cmds << QString::fromLatin1(c);
            }
        script += "quit\nset 5\n"; // nothing after quit is read
        cmds << QStringLiteral("quit");
        int exitCode = -1;
        const auto lines = play(script, &exitCode, langArgs(lang));
        QCOMPARE(exitCode, 0);
        // 40 rounds of 21 commands and the quit make 841, and the start line brings it to 842. The
        // "set 5" after quit would make one more if it were read.
        QCOMPARE(lines.size(), cmds.size() + 1);

        const LanguageScope speaking(lang); // for the content's lookups
        const Words words = wordsOf(lang);
        // The fake window is both input and output for the engine: the loop below writes question
        // and checked into it, and the engine's status and verdicts are read back from it. It is
        // declared before the engine so that it outlives it.
        FakeWindow w;
        quiz::Quiz q(w);
        const QByteArray text = content::findingsText();
        q.start(text.toStdString());
        compareState(parse(lines[0]), QStringLiteral("start"), q, w, std::nullopt, words);
        for (qsizetype i = 0; i < cmds.size(); ++i) {
            const QStringList parts = cmds[i].split(QLatin1Char(' '));
            const QString& cmd = parts[0];
            // Verdicts pile up in the fake window over the whole run. Only a count that grew
            // during this command means that this command gave one; the last entry by itself might
            // be from an earlier answer.
            const std::size_t before = w.verdicts.size();
            if (cmd == "up" || cmd == "down") {
                // The step stops at both ends: 175 + 1 is clamped back to 175. The engine is then
                // not called at all, so the driver must print an unchanged state and not a freshly
                // set up question.
                const int next = std::clamp(w.question + (cmd == "up" ? 1 : -1), 1, 175);
                if (next != w.question) {
                    w.question = next;
                    q.setUpQuestion();
                }
            } else if (cmd == "check") {
                // Checking changes only the window's field. The engine gets no call and sees the
                // slot at the next answer.
                w.checked = parts[1].toInt();
            } else if (cmd == "set") {
                // Unlike a step, "set" sets the question up even when the number stays the same.
                w.question = parts[1].toInt();
                q.setUpQuestion();
            } else if (cmd == "random") {
                q.randomQuestion();
            } else if (cmd == "answer") {
                q.answer();
            } else if (cmd == "reset") {
                q.reset();
            }
            const std::optional<quiz::Verdict> verdict =
                w.verdicts.size() > before ? std::optional(w.verdicts.back()) : std::nullopt;
            // Line i + 1 belongs to command i, since the start line comes first. Engine and driver
            // must have taken exactly the same steps up to here: their draws depend on every
            // set-up before.
            compareState(parse(lines[i + 1]), cmd, q, w, verdict, words);
            // Stops at the first command that differs and names it. Without this the loop would go
            // on after a failure inside compareState and report follow-on differences too.
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("command %1: %2").arg(i).arg(cmds[i])));
        }
    }

    // --lang takes "ru" or "en" and nothing else; a wrong one is refused
    // before the quiz starts, with the usage.
    void onlyKnownLanguages_data() {
        // Codes are matched exactly, so the capital "EN" is refused like an unknown language. A
        // missing value counts as a wrong one.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("ru") << QStringList{"--lang", "ru"} << 0;
        QTest::newRow("en") << QStringList{"--lang", "en"} << 0;
        QTest::newRow("de") << QStringList{"--lang", "de"} << 2;
        QTest::newRow("EN") << QStringList{"--lang", "EN"} << 2;
        QTest::newRow("no value") << QStringList{"--lang"} << 2;
    }
    void onlyKnownLanguages() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        int got = -1;
        const auto lines = play("quit\n", &got, args);
        QCOMPARE(got, exitCode);
        // A refused start prints nothing on standard output, so a program reading JSON lines never
        // meets the usage text there.
        QCOMPARE(lines.size(), exitCode == 0 ? 2 : 0); // the start and the quit
    }

    // The same script in either language prints the same keys and numbers:
    // only the texts differ, so a tool that reads the lines works with both;
    // and the journals the two runs keep hold the same rows, keys and
    // numbers and never words, so either language reads either journal.
    void theLanguageChangesOnlyTheTexts() {
        // The clock is set first so that both runs put the same times into their journals. The
        // script then goes through the numbered questions, the practice modes, a drill and a test,
        // so that many kinds of line are compared, and ends with a command that is refused.
        const QByteArray script =
            "clock 2026-12-14T10:00:00Z\nset 1\ncheck 2\nanswer\nmistakes\nreview\nnew "
            "hard\nexplain\n"
            "hint\nhint\nderive mean 90\ntopics\ndrill breath 2\ncheck 1\nanswer\nnext\n"
            "answer\nnext\nstats\nmemory\nexam 2 0 Анна\nanswer\nanswer\nset 999\n";
        // A fixed seed gives the runs the same choices wherever the driver draws for itself.
        // Without it the numbers could differ for reasons that have nothing to do with the
        // language.
        const QStringList seed{QStringLiteral("--seed"), QStringLiteral("5")};
        QTemporaryDir dir;
        const QString ruJournal = dir.filePath(QStringLiteral("ru.sqlite"));
        const QString enJournal = dir.filePath(QStringLiteral("en.sqlite"));
        // Each run has a journal of its own. One shared file would let the second run start with
        // the first one's answers, and its figures would differ.
        const auto ru = play(script, nullptr,
                             seed + langArgs(language::Language::Russian) +
                                 QStringList{QStringLiteral("--journal"), ruJournal});
        const auto en = play(script, nullptr,
                             seed + langArgs(language::Language::English) +
                                 QStringList{QStringLiteral("--journal"), enJournal});
        const auto byDefault = play(script, nullptr, seed);
        // The default run is given no journal file, so this also shows that keeping one changes
        // nothing in the printed lines.
        QCOMPARE(byDefault, ru); // Russian unless asked
        QCOMPARE(en.size(), ru.size());
        // 24 commands and the start line make 25, and each of the two answers inside the test
        // prints a second line: the next set-up, then the result. That makes 27.
        QCOMPARE(ru.size(), 27);
        // every string that a person reads, blanked; the rest must agree
        const QSet<QString> texts{"texts", "status",  "message",     "notice",
                                  "text",  "finding", "differences", "name",
                                  "right", "chosen",  "checked",     "right_text"};
        // Rebuilds a value with its readable strings replaced by one mark. It is a std::function
        // because the lambda has to call itself. Only strings are blanked, so a key that holds a
        // text in one line and a number in another, such as "right" or "checked", still has its
        // numbers compared.
        const std::function<QJsonValue(const QJsonValue&, const QString&)> keysOnly =
            [&](const QJsonValue& v, const QString& key) -> QJsonValue {
            if (v.isObject()) {
                QJsonObject o = v.toObject();
                for (auto it = o.begin(); it != o.end(); ++it)
                    *it = keysOnly(*it, it.key());
                return o;
            }
            if (v.isArray()) {
                QJsonArray a = v.toArray();
                // Elements are judged under the key of their array, so the strings inside "texts"
                // and "status" are blanked although they have no key of their own.
                for (qsizetype i = 0; i < a.size(); ++i)
                    a[i] = keysOnly(a[i], key);
                return a;
            }
            // A string under any other key stays as it is. Values such as "cmd", "mode" or
            // "verdict" are for programs to read and must be the same in both languages.
            return v.isString() && texts.contains(key) ? QJsonValue(QStringLiteral("…")) : v;
        };
        int stateLines = 0;
        for (qsizetype i = 0; i < ru.size(); ++i) {
            const QJsonObject r = parse(ru[i]), e = parse(en[i]);
            QCOMPARE(e.keys(), r.keys());
            QCOMPARE(keysOnly(e, {}), keysOnly(r, {}));
            // The blanking above would also hide an English run that still spoke Russian. Here the
            // status texts are required to differ.
            if (r.contains("status")) { // the status texts are words on every state line
                ++stateLines;
                QVERIFY2(e.value("status") != r.value("status"), ru[i].constData());
            }
        }
        // Makes sure the check inside the loop really ran: if the field were renamed, the loop
        // would pass without having compared a single status.
        QVERIFY(stateLines >= 10);
        QCOMPARE(parse(en[4]).value("message").toString(), QStringLiteral("The answer is correct"));
        // every row of every table but the run's own id, read by SQLite itself
        QProcess dump;
        // Prints one object per file, with table names as keys and lists of rows as values. The
        // column "run" is left out because it differs between any two runs. The tables are found
        // through sqlite_master, so a table added later is compared without a change here.
        dump.start(QStringLiteral("python3"),
                   {QStringLiteral("-c"),
                    QStringLiteral(
                        "import sqlite3, sys, json\n"
                        "out = []\n"
                        "for path in sys.argv[1:]:\n"
                        "    db = sqlite3.connect(path)\n"
                        "    rows = {}\n"
                        "    for (t,) in db.execute(\"SELECT name FROM sqlite_master WHERE "
                        "type = 'table' ORDER BY name\"):\n"
                        "        cur = db.execute(f'SELECT * FROM \"{t}\"')\n"
                        "        cols = [d[0] for d in cur.description]\n"
                        "        rows[t] = [[v for c, v in zip(cols, r) if c != 'run'] for r in "
                        "cur]\n"
                        "    out.append(rows)\n"
                        "print(json.dumps(out))\n"),
                    ruJournal, enJournal});
        QVERIFY(dump.waitForFinished(60000));
        // A Python error, such as a file that is no database, ends with a code other than 0 and is
        // caught here instead of as an empty array below.
        QCOMPARE(dump.exitCode(), 0);
        const QJsonArray journals = QJsonDocument::fromJson(dump.readAllStandardOutput()).array();
        QCOMPARE(journals.size(), 2);
        const QJsonObject ruRows = journals[0].toObject();
        // One answer to question 1, two in the drill and two in the test make five. These sizes
        // keep the comparison of the two journals from passing on empty tables.
        QCOMPARE(ruRows.value("answers").toArray().size(), 5);
        QCOMPARE(ruRows.value("tests").toArray().size(), 1);
        QCOMPARE(journals[1].toObject(), ruRows);
    }

    // The journal through the driver: first answers only; nothing checked is
    // wrong without a confusion; the CSV export, in the language asked for,
    // and its failure.
    void statsAndExport_data() {
        QTest::addColumn<language::Language>("lang");
        QTest::addColumn<char>("delimiter");
        QTest::addColumn<QString>("free");
        // The patterns ask for exactly one decimal, as in "0,4" or "0.4". The decimal sign goes
        // with the delimiter: where the comma separates cells the decimal sign is a point, and
        // where it is the decimal sign the cells are parted by semicolons.
        QTest::addColumn<QString>("seconds"); // the pattern of a cell of seconds
        QTest::newRow("Russian") << language::Language::Russian << ';'
                                 << QStringLiteral("свободная практика")
                                 << QStringLiteral("^\\d+,\\d$");
        QTest::newRow("English") << language::Language::English << ','
                                 << QStringLiteral("free practice")
                                 << QStringLiteral("^\\d+\\.\\d$");
    }
    void statsAndExport() {
        QFETCH(language::Language, lang);
        QFETCH(char, delimiter);
        QFETCH(QString, free);
        QFETCH(QString, seconds);
        const LanguageScope speaking(lang); // for the content's lookups
        // The Russian names are written out, while the English ones are looked up in the content
        // under the language scope opened above.
        const QString first = lang == language::Language::Russian
                                  ? QStringLiteral("Хронический бронхит в стадии ремиссии")
                                  : content::findingTextOfLine(content::findingLine(1));
        const QString second =
            lang == language::Language::Russian
                ? QStringLiteral("Дискинезия желчевыводящих путей по гипомоторному типу")
                : content::findingTextOfLine(content::findingLine(3)); // question 3 was missed
        QTemporaryDir dir;
        const QByteArray csv = dir.filePath(QStringLiteral("out.csv")).toUtf8();
        // every run draws the same: find question 3's right slot, then check another
        const int right3 =
            parse(play("check 1\nanswer\nanswer\nset 3\n")[4]).value("correct").toInt();
        // Picks a slot that is sure to be wrong: the next one, going round from 4 to 1. A right
        // slot of 2 gives 2 % 4 + 1 = 3, and 4 gives 4 % 4 + 1 = 1. This holds because the
        // commands up to "set 3" are the same as in the run before.
        const QByteArray wrong3 = QByteArray::number(right3 % 4 + 1);
        const auto lines =
            play("check 1\nanswer\nanswer\nset 3\ncheck " + wrong3 +
                     "\nanswer\nset 2\nanswer\n"
                     "stats\nexport-csv " +
                     csv + "\nexport-csv " + dir.path().toUtf8() + "/no/such/x.csv\n",
                 nullptr, langArgs(lang));
        const QJsonObject stats = parse(lines[9]);
        QCOMPARE(stats.value("cmd").toString(), QStringLiteral("stats"));
        // Four answers were given: question 1 twice, then questions 3 and 2. The second answer to
        // question 1 doesn't count, which leaves one right and two wrong.
        QCOMPARE(stats.value("answers").toInt(), 3); // the repeat is kept, not counted
        QCOMPARE(stats.value("right").toInt(), 1);
        QCOMPARE(stats.value("wrong").toInt(), 2);
        const QJsonArray by = stats.value("by_finding").toArray();
        QCOMPARE(by.size(), 3);
        QCOMPARE(by[0].toObject().value("finding").toString(), first);
        QCOMPARE(by[0].toObject().value("asked").toInt(), 1);
        QCOMPARE(by[0].toObject().value("right").toInt(), 1);
        const QJsonArray confusions = stats.value("confusions").toArray();
        // Only question 3 had a wrong option checked, so it alone has a pair of findings to
        // record.
        QCOMPARE(confusions.size(), 1); // question 2 was answered with nothing checked
        QCOMPARE(confusions[0].toObject().value("right").toString(), second);
        QCOMPARE(confusions[0].toObject().value("count").toInt(), 1);
        const QJsonObject exported = parse(lines[10]);
        // The export has every answer, the repeat included, so it has one row more than the
        // statistics count. With the heading the file comes to five rows.
        QCOMPARE(exported.value("rows").toInt(), 4);
        QCOMPARE(exported.value("path").toString(), QString::fromUtf8(csv));
        const csvtest::Read read = csvtest::readCsv(QString::fromUtf8(csv), delimiter);
        QVERIFY2(read.ok, qPrintable(read.error));
        QCOMPARE(read.rows.size(), 5);
        QCOMPARE(read.rows[0].size(), 17);
        // The heading is skipped. Every other row must have the heading's 17 cells; a delimiter
        // inside an unquoted cell would change that number.
        for (const QStringList& row : read.rows.mid(1)) {
            QCOMPARE(row.size(), 17);
            QCOMPARE(row[3], free);
            QVERIFY2(QRegularExpression(seconds).match(row[8]).hasMatch(),
                     qPrintable(row[8])); // seconds with the dialect's decimal sign
        }
        // The folder does not exist, so the file cannot be made. The driver must answer with an
        // error line and not end.
        QVERIFY(parse(lines[11]).contains("error"));
    }

    // The practice commands and the driver's clock: review sets up drawn
    // charts by the memory — a finding not yet seen while the miss is fresh,
    // the missed finding once a day has passed; mistakes bring the numbered
    // question back until it is answered right.
    void reviewMistakesAndTheClock() {
        // every run draws the same: question 1's right slot is 1
        const auto lines = play("clock 2026-12-14T10:00:00Z\ncheck 2\nanswer\nreview\n"
                                "clock 2026-12-15T10:00:00Z\nreview\nmistakes\n");
        // The clock's line is compared whole: it echoes the new time and has no state fields.
        QCOMPARE(parse(lines[1]), (QJsonObject{{"cmd", "clock"}, {"now", "2026-12-14T10:00:00Z"}}));
        // Minutes have not passed since the miss, so finding 1 is not due. The review must bring
        // another finding, on a drawn chart without a question number.
        const QJsonObject fresh = parse(lines[4]);
        QCOMPARE(fresh.value("mode").toString(), QStringLiteral("review"));
        QVERIFY(fresh.value("q").isNull());
        QVERIFY(fresh.value("generated").toObject().value("finding").toInt() != 1);
        const QJsonObject due = parse(lines[6]); // a day on: the miss is due
        QCOMPARE(due.value("mode").toString(), QStringLiteral("review"));
        QCOMPARE(due.value("generated").toObject().value("finding").toInt(), 1);
        QCOMPARE(due.value("generated").toObject().value("level").toString(),
                 QStringLiteral("normal"));
        // The missed question returns under its own number, although two drawn charts from the
        // reviews came in between.
        QCOMPARE(parse(lines[7]).value("q").toInt(), 1);
        QCOMPARE(parse(lines[7]).value("mode").toString(), QStringLiteral("mistakes"));

        // The right slot of a question that comes back is not known beforehand, so a first run
        // reads it from the set-up line. The second run repeats the same commands and can then
        // check that slot.
        const int right1 = parse(play("check 2\nanswer\nmistakes\n")[3]).value("correct").toInt();
        const auto after = play("check 2\nanswer\nmistakes\ncheck " + QByteArray::number(right1) +
                                "\nanswer\nmistakes\nclock never\n");
        const QJsonObject none = parse(after[6]);
        // With nothing left to repeat the command sets up no question: there is only a message,
        // and no state fields.
        QCOMPARE(none.keys(), (QStringList{"cmd", "message"}));
        QCOMPARE(none.value("cmd").toString(), QStringLiteral("mistakes"));
        QVERIFY(parse(after[7]).contains("error"));
    }

    // memory and retention: the figures of the scheduler for one review of
    // finding 1 (S and D of a first Hard worked out by hand: 1.2931 and
    // 6.4133 - e^0.8334 + 1 = 5.112170705601055; its interval 2 days at 0.90,
    // round(1.2931 x 3.31596) = 4 at 0.80; a day on R = (1 + F/1.2931)^-0.1542
    // = 0.9166697187203525). An explain before the answer makes it Hard, as
    // the разбор does in the window.
    void memoryAndRetention() {
        const auto lines = play("clock 2026-12-14T10:00:00Z\nexplain\ncheck 1\nanswer\nmemory\n"
                                "retention 0.79\nretention 0.8\nmemory\n"
                                "clock 2026-12-15T10:00:00Z\nretention 0.97\nmemory\n");
        const QJsonObject first = parse(lines[5]);
        QCOMPARE(first.value("cmd").toString(), QStringLiteral("memory"));
        QCOMPARE(first.value("now").toString(), QStringLiteral("2026-12-14T10:00:00Z"));
        QCOMPARE(first.value("retention").toDouble(), 0.9);
        QCOMPARE(first.value("mastered").toInt(), 0);
        const QJsonArray findings = first.value("findings").toArray();
        // Only findings that have been answered are listed, so a single answer gives a single
        // entry.
        QCOMPARE(findings.size(), 1);
        const QJsonObject one = findings[0].toObject();
        QCOMPARE(one.value("finding").toInt(), 1);
        QCOMPARE(one.value("reviews").toInt(), 1);
        QCOMPARE(one.value("lapses").toInt(), 0);
        QCOMPARE(one.value("stability").toDouble(), 1.2931);
        QCOMPARE(one.value("difficulty").toDouble(), 5.112170705601055);
        QCOMPARE(one.value("last").toString(), QStringLiteral("2026-12-14T10:00:00Z"));
        // Two days after the 14th, by the interval worked out above.
        QCOMPARE(one.value("due").toString(), QStringLiteral("2026-12-16"));
        QCOMPARE(one.value("retrievability").toDouble(), 1.0);
        QCOMPARE(one.value("state").toString(), QStringLiteral("learning"));

        // The bounds are tried from both sides: 0.79 is refused, 0.8 is taken, and 0.97 is taken
        // further down.
        QVERIFY(parse(lines[6]).contains("error")); // 0.79: nothing changes
        QCOMPARE(parse(lines[7]), (QJsonObject{{"cmd", "retention"}, {"retention", 0.8}}));
        const QJsonObject at80 = parse(lines[8]).value("findings").toArray()[0].toObject();
        // The due date moved from the 16th to the 18th without another answer. It follows from the
        // stored stability and the current retention, so changing the retention moves it at once.
        QCOMPARE(at80.value("due").toString(), QStringLiteral("2026-12-18"));

        const QJsonObject later = parse(lines[11]).value("findings").toArray()[0].toObject();
        // One day on, the chance of recall has fallen to about 0.917. The last digits may differ
        // with the platform's pow, hence the small tolerance.
        QVERIFY(qAbs(later.value("retrievability").toDouble() - 0.9166697187203525) < 1e-12);
        QCOMPARE(later.value("state").toString(), QStringLiteral("forgetting")); // below 0.97

        // without the explain the same answer is Good
        const auto plain = play("check 1\nanswer\nmemory\n");
        // This run sets no clock, so only the stability is checked: after a first answer it
        // depends on the grade and not on the time.
        QCOMPARE(
            parse(plain[3]).value("findings").toArray()[0].toObject().value("stability").toDouble(),
            2.3065);
    }

    // A test: no question twice, no verdict shown, the design's counts
    // untouched, the result as answered, and its CSV and PDF readable, in
    // the language asked for.
    void examRunsToItsResult_data() {
        QTest::addColumn<language::Language>("lang");
        QTest::addColumn<char>("delimiter");
        QTest::addColumn<QString>("localFormat");
        QTest::addColumn<QString>("result");          // the PDF's line, %1 right, %2 percent
        // Each entry is the beginning of one row of the CSV file; the comment gives the rows they
        // stand for. The count and the percentage depend on the draws, so they are left as marks
        // and filled in when the run is over.
        QTest::addColumn<QList<QStringList>>("rows"); // 0, 3, 4, 5, 8, 11 with %1 right, %2 percent
        QTest::newRow("Russian") << language::Language::Russian << ';'
                                 << QStringLiteral("dd.MM.yyyy HH:mm:ss")
                                 << QStringLiteral("Результат: %1 из 30 (%2 %)")
                                 << QList<QStringList>{
                                        {"Учащийся", "не указан"}, {"Верно", "%1"},
                                        {"Вопросов", "30"},        {"Верно, %", "%2"},
                                        {"Время вышло", "нет"},    {"№"}};
        QTest::newRow("English") << language::Language::English << ','
                                 << QStringLiteral("yyyy-MM-dd HH:mm:ss")
                                 << QStringLiteral("Result: %1 of 30 (%2%)")
                                 << QList<QStringList>{
                                        {"Learner", "not given"}, {"Correct", "%1"},
                                        {"Questions", "30"},      {"Correct, %", "%2"},
                                        {"Time ran out", "no"},   {"No."}};
    }
    void examRunsToItsResult() {
        QFETCH(language::Language, lang);
        QFETCH(char, delimiter);
        QFETCH(QString, localFormat);
        QFETCH(QString, result);
        QFETCH(QList<QStringList>, rows);
        const Words words = wordsOf(lang);
        QTemporaryDir dir;
        // Slot 1 is right at the start, so the design's count of right answers is 1 when the test
        // begins. Any answer of the test that leaked into it would show.
        QByteArray script = "check 1\nanswer\nexam 30\n"; // one right answer before the test
        // The checks go round 0, 1, 2, 3, 4, so six of the thirty answers are given with nothing
        // checked and each slot is tried six times. The script doesn't know the right slots; the
        // test works out the expected result from the lines.
        for (int i = 0; i < 30; ++i)
            script += QByteArray("check ") + QByteArray::number(i % 5) + "\nanswer\n";
        script += "exam-csv " + dir.filePath("t.csv").toUtf8() + "\nexam-pdf " +
                  dir.filePath("t.pdf").toUtf8() + "\nset 3\n";
        const auto lines = play(script, nullptr, langArgs(lang));
        const QJsonObject before = parse(lines[2]);
        QJsonObject setUp = parse(lines[3]);
        QCOMPARE(setUp.value("exam").toObject(), (QJsonObject{{"index", 1}, {"of", 30}}));
        std::set<int> asked;
        int rights = 0;
        // The index of the current set-up line. A question takes three lines, the check, the
        // answer and the next set-up, so it goes from 3 to 93, where the result stands in place of
        // a set-up.
        int at = 3;
        QJsonArray expected;
        for (int i = 0; i < 30; ++i) {
            const int q = setUp.value("q").toInt();
            QVERIFY2(asked.insert(q).second, "a question came twice");
            const int checked = i % 5;
            // The right slot is 1 to 4, so an answer with nothing checked, 0, can't match and
            // counts as wrong.
            const bool right = checked == setUp.value("correct").toInt();
            rights += right;
            QVERIFY(parse(lines[at + 1]).value("cmd").toString() == QLatin1String("check"));
            const QJsonObject answered = parse(lines[at + 2]);
            // The keys are compared as a whole list: the usual message, status and right slot must
            // not be on the line, or the learner would be told the verdict during the test.
            QCOMPARE(answered.keys(), (QStringList{"cmd", "exam", "q", "verdict"}));
            QCOMPARE(answered.value("verdict").toString(),
                     right ? QStringLiteral("right") : QStringLiteral("wrong"));
            QCOMPARE(answered.value("exam").toObject(),
                     (QJsonObject{{"answered", i + 1}, {"of", 30}}));
            // What the result should list is gathered from the set-up lines as they pass. The
            // result prints the option texts trimmed, the set-up lines as they are, hence the
            // trimming here. Nothing checked is null and not an empty text.
            const QJsonArray texts = setUp.value("texts").toArray();
            expected.append(QJsonObject{
                {"q", q},
                {"checked", checked ? QJsonValue(texts[checked - 1].toString().trimmed())
                                    : QJsonValue(QJsonValue::Null)},
                {"right_text", texts[setUp.value("correct").toInt() - 1].toString().trimmed()},
                {"right", right}});
            setUp = parse(lines[at + 3]);
            at += 3;
            // the status texts: the design's counts as before the test
            if (i < 29)
                QCOMPARE(setUp.value("status").toArray()[1], before.value("status").toArray()[1]);
        }
        const QJsonObject ended = setUp; // in place of the 31st set-up
        QCOMPARE(ended.value("cmd").toString(), QStringLiteral("exam-result"));
        QCOMPARE(ended.value("right").toInt(), rights);
        QCOMPARE(ended.value("wrong").toInt(), 30 - rights);
        QCOMPARE(ended.value("items").toArray(), expected);
        QCOMPARE(parse(lines[at + 1]).value("rows").toInt(), 30);
        QCOMPARE(parse(lines[at + 2]).value("cmd").toString(), QStringLiteral("exam-pdf"));
        // An ordinary question after the test shows the count still at 1, so the test's answers
        // were not added at its end either.
        QCOMPARE(parse(lines[at + 3]).value("status").toArray()[1].toString(),
                 words.captions[1] + QStringLiteral("1"));
        // Rounded to a whole percent, so 7 right of 30, which is 23.33, gives "23". The PDF and
        // the CSV file must show the same figure.
        const QString percent = QString::number(qRound(rights * 100.0 / 30));
        QProcess text;
        // The "-" sends the extracted text to standard output, so the PDF is checked by a reader
        // independent of the code that wrote it.
        text.start(QStringLiteral("pdftotext"), {dir.filePath("t.pdf"), QStringLiteral("-")});
        QVERIFY(text.waitForFinished());
        const QString pdf = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(pdf.contains(result.arg(rights).arg(percent)), qPrintable(pdf.left(300)));
        // the head as names and bare values, then the table, as a spreadsheet reads it
        const csvtest::Read csv = csvtest::readCsv(dir.filePath("t.csv"), delimiter);
        QVERIFY2(csv.ok, qPrintable(csv.error));
        // Spreadsheets take the byte order mark as the sign of UTF-8; without it the Cyrillic
        // cells may be read in a local code page.
        QVERIFY(csv.bom);
        // Ten rows of head, one between, the table's heading and thirty questions. So the heading
        // is at index 11, where it is looked for below.
        QCOMPARE(csv.rows.size(), 10 + 1 + 1 + 30);
        // Takes the row by value, so the fetched data stay as they are. Replacing only "%1" and
        // "%2" leaves the bare percent sign in a name such as "Correct, %" alone.
        const auto filled = [&](QStringList row) {
            for (QString& cell : row)
                cell.replace(QLatin1String("%1"), QString::number(rights))
                    .replace(QLatin1String("%2"), percent);
            return row;
        };
        QCOMPARE(csv.rows[0], rows[0]);
        // The time is the real one, as this script sets no clock. Only its form can be checked: it
        // must read back in the language's own format.
        QVERIFY2(QDateTime::fromString(csv.rows[1].value(1), localFormat).isValid(),
                 qPrintable(csv.rows[1].join(u'|')));
        QCOMPARE(csv.rows[3], filled(rows[1]));
        QCOMPARE(csv.rows[4], rows[2]);
        QCOMPARE(csv.rows[5], filled(rows[3]));
        QCOMPARE(csv.rows[8], rows[4]);
        QCOMPARE(csv.rows[11].value(0), rows[5][0]);
    }

    void duringATestOtherCommandsWait() {
        const auto lines =
            play("exam-stop\nexam-csv /tmp/x.csv\nexam 2\nset 3\nup\ndown\nrandom\nreview\n"
                 "mistakes\nexplain\nexam 3\nnew\nexam-stop\n");
        QVERIFY(parse(lines[1]).contains("error")); // no test yet
        QVERIFY(parse(lines[2]).contains("error")); // no result yet
        for (int i = 4; i <= 12; ++i)
            QCOMPARE(parse(lines[i]).value("error").toString(),
                     QStringLiteral("not during a test"));
        const QJsonObject stopped = parse(lines[13]);
        QCOMPARE(stopped.value("cmd").toString(), QStringLiteral("exam-result"));
        // Both questions count as wrong, but only the one that was set up is listed; the second
        // was never shown.
        QCOMPARE(stopped.value("wrong").toInt(), 2); // unanswered counts as wrong
        QCOMPARE(stopped.value("items").toArray().size(), 1);
    }

    // A test of one minute on the driver's clock: an answer inside the limit
    // counts; the first line after the limit is the test's end, and an
    // answer then does not count. "Обнулить" waits, and "Работа над
    // ошибками" starts from the test's misses.
    void aTestEndsWithItsTime() {
        // "exam 5 1" is five questions in one minute. The clock is moved by commands, so the limit
        // is met to the second without any waiting: 59 seconds are still inside, 60 are not.
        const auto lines = play("clock 2026-12-14T10:00:00Z\nexam 5 1 Анна Ли\nreset\n"
                                "clock 2026-12-14T10:00:59Z\nanswer\n"
                                "clock 2026-12-14T10:01:00Z\nanswer\nexam-mistakes\n");
        QCOMPARE(parse(lines[3]).value("error").toString(), QStringLiteral("not during a test"));
        const QJsonObject inTime = parse(lines[5]);
        QCOMPARE(inTime.value("cmd").toString(), QStringLiteral("answer"));
        QCOMPARE(inTime.value("verdict").toString(), QStringLiteral("wrong")); // nothing checked
        QCOMPARE(parse(lines[6]).value("exam").toObject(), (QJsonObject{{"index", 2}, {"of", 5}}));
        // The clock command prints two lines here, the result and then its own, so every index
        // after it is one higher than the command's place in the script.
        const QJsonObject ended = parse(lines[7]); // before the clock's own line
        QCOMPARE(ended.value("cmd").toString(), QStringLiteral("exam-result"));
        QCOMPARE(ended.value("wrong").toInt(), 5);
        // One question was answered and a second was on the screen when the time ran out. The
        // other three count as wrong without being listed.
        QCOMPARE(ended.value("items").toArray().size(), 2);
        QCOMPARE(parse(lines[8]).value("cmd").toString(), QStringLiteral("clock"));
        // the test is over: this answer is an ordinary one, counted as designed
        const QJsonObject after = parse(lines[9]);
        QCOMPARE(after.value("cmd").toString(), QStringLiteral("answer"));
        QCOMPARE(after.value("message").toString(), QStringLiteral("Ответ неверен"));
        const QJsonObject again = parse(lines[10]);
        QCOMPARE(again.value("mode").toString(), QStringLiteral("mistakes"));
        // The practice begins with the first question missed in the test, which is also the first
        // item of the result because it was answered with nothing checked.
        QCOMPARE(again.value("q").toInt(),
                 ended.value("items").toArray()[0].toObject().value("q").toInt());
        QCOMPARE(lines.size(), 11);
    }

    // Whatever bytes come in, every line that goes out is JSON; a path that
    // is not UTF-8 is refused.
    void everyLineIsJsonWhateverComesIn() {
        // The seed is fixed, so the junk is the same on every run and a failure can be repeated.
        QRandomGenerator random(20261214);
        QByteArray script;
        for (int i = 0; i < 400; ++i) {
            // One to eleven bytes, each from 1 to 255, since the upper bound of bounded() is not
            // included. Zero bytes are left out.
            QByteArray junk(random.bounded(1, 12), '\0');
            for (char& c : junk)
                c = static_cast<char>(random.bounded(1, 256));
            // A newline in the junk would split it into two commands, and the expected number of
            // lines would no longer hold.
            junk.replace('\n', ' ');
            // A third of the junk follows "set " and a third "check ", so it reaches the reading
            // of arguments and not just the look-up of command names.
            script += (i % 3 == 0 ? "set " : i % 3 == 1 ? "check " : "") + junk + "\n";
        }
        // The bytes FF and FE cannot occur in UTF-8, so this path has no valid reading as text.
        // JSON output could not repeat it faithfully either.
        script += "export-csv /tmp/\xff\xfe.csv\n";
        const auto lines = play(script);
        // 400 lines of junk, the start and the export: each command gets one line, however broken
        // it is.
        QCOMPARE(lines.size(), 402);
        for (const QByteArray& line : lines) {
            QJsonParseError error;
            QJsonDocument::fromJson(line, &error);
            QVERIFY2(error.error == QJsonParseError::NoError, line.constData());
        }
        QCOMPARE(parse(lines.back()).value("error").toString(),
                 QStringLiteral("a path must be valid UTF-8"));
    }

    // `new LEVEL FINDING SEED` draws exactly the chart a learner reported.
    void aReportedChartIsDrawnAgain() {
        // The first run draws a chart by chance, and its finding and seed are what a learner could
        // report. The second run is given both and must draw the same chart.
        const auto lines = play("new hard\nexplain\n");
        const QJsonObject drawn = parse(lines[1]).value("generated").toObject();
        // The seed is cut out of the raw line so that all its digits go back unchanged. The 7 is
        // the length of "seed": with its quotes and colon, and the cut ends at the brace because
        // the seed is the last key of its object.
        const QByteArray again = "new hard " + QByteArray::number(drawn.value("finding").toInt()) +
                                 " " +
                                 lines[1].mid(lines[1].indexOf("\"seed\":") + 7).split('}')[0] +
                                 "\nexplain\nnew hard 9999 1\nnew hard 1 -3\nnew hard\n";
        const auto replay = play(again);
        QCOMPARE(parse(replay[1]).value("generated").toObject(), drawn);
        // Equal readings show that the chart itself is the same, and not just the finding and seed
        // printed beside it.
        QCOMPARE(parse(replay[2]).value("readings"), parse(lines[2]).value("readings"));
        // An unknown finding and a negative seed are both refused.
        QVERIFY(parse(replay[3]).contains("error"));
        QVERIFY(parse(replay[4]).contains("error"));
    }

    // `new`: a set-up line like any other, with "q" null and the chart it
    // drew; options and slot as the engine gives them for that finding,
    // after one draw over the findings.
    void newChartsSetUpLikeTheEngine() {
        const auto lines = play("set 7\nnew\ncheck 2\nanswer\nnew easy\nnew hard\nup\n"
                                "new bogus\nnew easy hard\n",
                                nullptr, {QStringLiteral("--seed"), QStringLiteral("42")});
        // It must have the same seed as the --seed argument, and it is drawn from once for each
        // "new" in the script. The engine's own draws for slots and wrong options do not touch it.
        quiz::RandomSource choices(42); // the driver's choices beyond the design
        QCOMPARE(lines.size(), 10);
        FakeWindow w;
        quiz::Quiz q(w);
        const QByteArray text = content::findingsText();
        q.start(text.toStdString());
        w.question = 7;
        q.setUpQuestion();
        const std::vector<int>& findings = content::freshFindings();
        // Repeats one "new" on the engine and compares the line. It moves both the choices and the
        // engine on, so it must be called once for every such line and in the order of the script;
        // a skipped or doubled call would put all later comparisons out of step.
        auto mirrorNew = [&](const QByteArray& line, const char* level) {
            const QJsonObject got = parse(line);
            const int finding =
                findings[choices.below(static_cast<std::uint32_t>(findings.size()))];
            // the seed as printed: JSON numbers read as doubles would round it
            const std::uint64_t seed = QRegularExpression(QStringLiteral("\"seed\":(\\d+)"))
                                           .match(QString::fromUtf8(line))
                                           .captured(1)
                                           .toULongLong();
            // The seed is taken from the driver's line, and the finding is predicted. With both,
            // the chart can be drawn here, and the wrong options come from the pool that this
            // chart allows. The level has to be a known key, since the result of levelOfKey is
            // dereferenced unchecked.
            q.setUpGenerated(
                finding,
                content::wrongOptionPool(
                    content::drawFreshChart(finding, *chart::levelOfKey(level), seed), w.options));
            QVERIFY(got.value("q").isNull());
            const QJsonObject g = got.value("generated").toObject();
            QCOMPARE(g.keys(), (QStringList{"finding", "level", "seed"}));
            QCOMPARE(g.value("finding").toInt(), finding);
            QCOMPARE(g.value("level").toString(), QString::fromLatin1(level));
            QCOMPARE(got.value("correct").toInt(), q.CorrectSlot());
            QJsonArray offered;
            for (const auto& row : q.CtrlInfos())
                offered.append(row.FindingNo);
            QCOMPARE(got.value("findings").toArray(), offered);
        };
        QVERIFY(lines[2].startsWith(R"({"cmd":"new","q":null,"correct":)"));
        mirrorNew(lines[2], "normal");
        // lines other than the set-up keep "q" the number field's, as ever
        QCOMPARE(parse(lines[3]).value("q").toInt(), 7);
        // The chart's data come only with the line that sets it up; the check after it carries
        // none.
        QVERIFY(!parse(lines[3]).contains("generated"));
        const QJsonObject answered = parse(lines[4]);
        QCOMPARE(answered.value("q").toInt(), 7);
        // Brings the engine through the same check and answer as the driver, so that its counts
        // and state are right for the next two set-ups.
        w.checked = 2;
        q.answer();
        QCOMPARE(answered.value("status").toArray().at(1).toString() +
                     answered.value("status").toArray().at(2).toString(),
                 wordsOf(language::Language::Russian).captions[1] + QString::number(w.status[1]) +
                     wordsOf(language::Language::Russian).captions[2] +
                     QString::number(w.status[2]));
        mirrorNew(lines[5], "easy");
        mirrorNew(lines[6], "hard");
        QVERIFY(parse(lines[5]).value("generated").toObject().value("seed") !=
                parse(lines[6]).value("generated").toObject().value("seed"));
        // Drawn charts leave the question number alone: after three of them "up" goes from 7 to 8.
        const QJsonObject up = parse(lines[7]); // back to the numbered ones, from the last number
        QCOMPARE(up.value("q").toInt(), 8);
        QVERIFY(!up.contains("generated"));
        QVERIFY(parse(lines[8]).contains("error"));
        QVERIFY(parse(lines[9]).contains("error"));
    }

    // save-chart writes the chart on the screen in the shipped charts' own
    // format: a numbered one byte for byte, a drawn one with the dots its
    // разбор reads; and a missed drawn chart comes back from its seed.
    void saveChartAndMissedCharts() {
        QTemporaryDir dir;
        const QString numbered = dir.filePath("q4.bmp"), drawn = dir.filePath("new.bmp");
        const auto lines =
            play("set 4\nsave-chart " + numbered.toUtf8() + "\nnew easy\nexplain\nsave-chart " +
                 drawn.toUtf8() + "\nanswer\nmistakes\nexplain\nsave-chart /no/such/dir/x.bmp\n");
        QCOMPARE(lines.size(), 10);
        QCOMPARE(parse(lines[2]).value("cmd").toString(), QStringLiteral("save-chart"));
        QCOMPARE(parse(lines[2]).value("path").toString(), numbered);
        QFile shipped(QStringLiteral(":/content/IMG4.bmp"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QFile saved(numbered);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), shipped.readAll());

        QCOMPARE(QFileInfo(drawn).size(), qint64(content::facts::kChartBytes));
        // The format is named because the file is a bitmap without the usual file header, which Qt
        // reads under "dib". Going by the .bmp name would select the reader that expects the
        // header.
        QImageReader reader(drawn, "dib");
        QString fault;
        const chart::Readings seen = readBackImage(reader.read(), 1, &fault);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const QJsonObject readings = parse(lines[4]).value("readings").toObject();
        // What one pixel across the chart is worth in percent. Dots are drawn on whole pixels, so
        // a value read back from the picture can't be held to more than this.
        const double pixel = chart::kPercentPerZone / chart::kZoneWidth;
        for (int side = 0; side < 2; ++side)
            for (int row0 = 0; row0 < 12; ++row0)
                QVERIFY(std::abs(readings.value(side ? "R" : "L").toArray()[row0].toDouble() -
                                 seen[chart::cellOf(row0, side)]) <= pixel);

        // answered with nothing checked: missed, and drawn again by "mistakes"
        const QJsonObject again = parse(lines[7]);
        QCOMPARE(again.value("mode").toString(), QStringLiteral("mistakes"));
        // The finding, level and seed are all the same, so the chart is drawn anew from what was
        // kept of it, as the equal readings on the next line confirm.
        QCOMPARE(again.value("generated"), parse(lines[3]).value("generated"));
        QCOMPARE(parse(lines[8]).value("readings"), readings);
        QCOMPARE(parse(lines[8]).value("q").toInt(), 0); // the разбор of no numbered question
        QVERIFY(parse(lines[9]).value("error").toString().startsWith("cannot write"));
    }

    // The разбор's line: its keys in order, and "against" only for a checked wrong option.
    void explainFormat() {
        const auto lines = play("explain\ncheck 1\nexplain\ncheck 2\nexplain\ncheck 0\nexplain\n");
        QCOMPARE(lines.size(), 8);
        const QByteArray first = lines[1];
        QVERIFY2(first.startsWith(R"({"cmd":"explain","q":1,"readings":{"L":[)"),
                 first.constData());
        // Positions of the keys in the raw line, which must increase. Parsing would sort the keys
        // and hide their order. A key that is missing gives -1, which breaks the sequence.
        QStringList order;
        for (const char* key : {"\"readings\"", "\"deviations\"", "\"splits\"", "\"derived\"",
                                "\"finding\"", "\"text\""})
            order << QString::number(first.indexOf(key));
        for (qsizetype i = 1; i < order.size(); ++i)
            QVERIFY(order[i].toInt() > order[i - 1].toInt());
        const QJsonObject e = parse(first);
        QCOMPARE(e.value("readings").toObject().value("L").toArray().size(), 12);
        QCOMPARE(e.value("readings").toObject().value("R").toArray().size(), 12);
        const QJsonObject derived = e.value("derived").toObject();
        QCOMPARE(derived.keys(), (QStringList{"left", "left_right", "mean", "right", "upper_lower",
                                              "yang", "yin"}));
        QCOMPARE(e.value("finding").toString(),
                 QStringLiteral("Хронический бронхит в стадии ремиссии"));
        QVERIFY(!e.contains("against"));
        // question 1: slot 1 is right, slot 2 wrong
        QVERIFY(!parse(lines[3]).contains("against"));
        const QJsonObject wrong = parse(lines[5]);
        QVERIFY(wrong.contains("against"));
        QVERIFY(!wrong.value("against").toObject().value("differences").toArray().isEmpty());
        // The text must name the finding that was wrongly chosen, the same one as in "against", so
        // the prose and the data can't speak of different options.
        QVERIFY(wrong.value("text").toString().contains(
            wrong.value("against").toObject().value("finding").toString()));
        QVERIFY(!parse(lines[7]).contains("against"));
        for (const QJsonValue& d : e.value("deviations").toArray())
            QCOMPARE(d.toObject().keys(), (QStringList{"dir", "kind", "row", "side", "strong"}));
    }

    // For every question the разбор agrees with the picture: the deviations
    // and derived values recomputed from the dots read back from it.
    void explainAgreesWithThePictures() {
        QByteArray script;
        for (int q = 1; q <= 175; ++q)
            script += "set " + QByteArray::number(q) + "\nexplain\n";
        const auto lines = play(script);
        QCOMPARE(lines.size(), 1 + 2 * 175);
        const double pixel = chart::kPercentPerZone / chart::kZoneWidth;
        for (int q = 1; q <= 175; ++q) {
            const QJsonObject e = parse(lines[2 * q]);
            QCOMPARE(e.value("q").toInt(), q);
            QString fault;
            const chart::Readings seen = readBack(q, 1, &fault);
            QVERIFY(fault.isEmpty());
            const QJsonObject readings = e.value("readings").toObject();
            // The expected deviations come from the picture, not from the readings under test.
            // They are gathered for the left side, rows 1 to 12, and then the right. The
            // comparison below is of arrays, so the driver must list them in this order too.
            QJsonArray expected;
            double sum = 0;
            for (int side = 0; side < 2; ++side) {
                const QJsonArray values = readings.value(side ? "R" : "L").toArray();
                for (int row0 = 0; row0 < 12; ++row0) {
                    const double v = values[row0].toDouble();
                    const double picture = seen[chart::cellOf(row0, side)];
                    QVERIFY2(
                        std::abs(v - picture) <= pixel,
                        qPrintable(
                            QStringLiteral("q %1: %2 vs picture %3").arg(q).arg(v).arg(picture)));
                    // The sum is of the printed readings, not of the values seen in the picture:
                    // those are off by up to a pixel, and the mean below is compared closely.
                    sum += v;
                    // A dot counts from 25 percent off the normal 100 and is strong from 37.5. A
                    // value of 130 gives "+" and not strong, 60 is 40 away and gives "-" and
                    // strong, and 80 is not listed.
                    if (std::abs(picture - 100) >= 25)
                        expected.append(QJsonObject{{"row", row0 + 1},
                                                    {"side", side ? "R" : "L"},
                                                    {"dir", picture > 100 ? "+" : "-"},
                                                    {"strong", std::abs(picture - 100) >= 37.5}});
                }
            }
            QJsonArray got;
            for (const QJsonValue& d : e.value("deviations").toArray()) {
                QJsonObject o = d.toObject();
                // The kind is not worked out here from the picture, so it is taken off before
                // comparing.
                o.remove("kind");
                got.append(o);
            }
            QCOMPARE(got, expected);
            QCOMPARE(e.value("derived").toObject().value("mean").toDouble(), sum / 24);
        }
    }

    // "topics" lists every topic with its findings; a drill's set-up lines
    // carry its place, "next" waits for an answer and ends in the result.
    void drillsRunToTheirResult() {
        // The first "next" comes before any answer and the last after the result; both must give
        // an error. The three after the answers lead to question 2, question 3 and the result.
        const auto lines = play("topics\ndrill endocrine 3\nnext\ncheck 1\nanswer\nnext\n"
                                "check 1\nanswer\nnext\ncheck 1\nanswer\nnext\nnext\n",
                                nullptr, {QStringLiteral("--seed"), QStringLiteral("5")});
        QCOMPARE(lines.size(), 14);
        QVERIFY(lines[1].startsWith(R"({"cmd":"topics","topics":[{"key":"all","name":)"));
        const QJsonArray topics = parse(lines[1]).value("topics").toArray();
        QCOMPARE(topics.size(), 15);
        QJsonArray endocrine;
        for (const QJsonValue& t : topics)
            if (t.toObject().value("key").toString() == QLatin1String("endocrine"))
                endocrine = t.toObject().value("findings").toArray();
        QCOMPARE(endocrine, (QJsonArray{10, 12, 87, 152, 164}));
        QCOMPARE(topics.at(0).toObject().keys(), (QStringList{"findings", "key", "name"}));

        int right = 0;
        QJsonArray missed;
        std::set<int> questions;
        for (int i = 0; i < 3; ++i) {
            const QByteArray& line = lines[i == 0 ? 2 : 3 + 3 * i];
            const QJsonObject setUp = parse(line);
            QCOMPARE(setUp.value("cmd").toString(),
                     i == 0 ? QStringLiteral("drill") : QStringLiteral("next"));
            // Compared as raw text, since this shows that the drill's place is the last field and
            // that its own keys are in order.
            QVERIFY(
                line.endsWith(QStringLiteral(R"(,"drill":{"index":%1,"of":3,"topic":"endocrine"}})")
                                  .arg(i + 1)
                                  .toUtf8()));
            const int q = setUp.value("q").toInt();
            QVERIFY(endocrine.contains(content::findingLine(q)));
            questions.insert(q);
            // Slot 1 is checked every time, so the answer is right just when the right slot is 1.
            // A finding missed more than once is listed once, at the place of its first miss.
            if (setUp.value("correct").toInt() == 1)
                ++right;
            else if (!missed.contains(content::findingLine(q)))
                missed.append(content::findingLine(q));
        }
        // Three different questions in three steps: none may come twice within this drill.
        QCOMPARE(questions.size(), std::size_t(3));
        QCOMPARE(parse(lines[3]).value("error").toString(),
                 QStringLiteral("answer the question first"));
        QCOMPARE(parse(lines[12]),
                 (QJsonObject{
                     {"cmd", "drill-result"}, {"right", right}, {"of", 3}, {"missed", missed}}));
        QVERIFY(lines[12].startsWith(R"({"cmd":"drill-result","right":)"));
        QCOMPARE(parse(lines[13]).value("error").toString(), QStringLiteral("no drill is running"));
    }

    // A drill on drawn charts: their set-up lines name the chart as "new" does.
    void aDrillOfDrawnCharts() {
        const auto lines =
            play("drill splits 2 hard\n", nullptr, {QStringLiteral("--seed"), QStringLiteral("8")});
        QCOMPARE(lines.size(), 2);
        const QJsonObject setUp = parse(lines[1]);
        // With a level given, the drill sets up drawn charts, which have no question number;
        // without one it used the numbered questions.
        QVERIFY(setUp.value("q").isNull());
        QCOMPARE(setUp.value("generated").toObject().value("level").toString(),
                 QStringLiteral("hard"));
        QCOMPARE(setUp.value("drill").toObject().value("topic").toString(),
                 QStringLiteral("splits"));
    }

    // "hint" rings the dots beyond the corridor, then strikes a wrong option;
    // "derive" judges a figure and gives the value after a second miss.
    void hintsAndFigures() {
        const auto lines = play("set 58\nexplain\nhint\nhint\nhint\nderive mean 0\n"
                                "derive mean 0\nderive mean 200\nset 58\n");
        QCOMPARE(lines.size(), 10);
        const QJsonObject setUp = parse(lines[1]), e = parse(lines[2]);
        // The first hint must ring exactly the dots that the explanation calls deviations, in the
        // same order, but without saying how they deviate.
        QJsonArray outside;
        for (const QJsonValue& d : e.value("deviations").toArray())
            outside.append(QJsonObject{{"row", d.toObject().value("row")},
                                       {"side", d.toObject().value("side")}});
        QCOMPARE(parse(lines[3]), (QJsonObject{{"cmd", "hint"}, {"step", 1}, {"cells", outside}}));
        QVERIFY(lines[4].startsWith(R"({"cmd":"hint","step":2,"struck":)"));
        // The hint may strike any slot except the right one. It isn't compared with a fixed slot,
        // as which wrong option goes is the driver's choice.
        const int struck = parse(lines[4]).value("struck").toInt();
        QVERIFY(struck >= 1 && struck <= 4 && struck != setUp.value("correct").toInt());
        QCOMPARE(parse(lines[5]).value("error").toString(),
                 QStringLiteral("no more hints for this question"));
        const double mean = e.value("derived").toObject().value("mean").toDouble();
        // The first miss says only that the figure is wrong. Comparing the whole line shows that
        // the value isn't given away yet.
        QCOMPARE(lines[6], QByteArray(R"({"cmd":"derive","field":"mean","ok":false})"));
        const QJsonObject second = parse(lines[7]);
        QCOMPARE(second.value("ok").toBool(), false);
        // The value is given to one decimal: a mean of 103.46 becomes 1034.6, rounds to 1035 and
        // is shown as 103.5.
        QCOMPARE(second.value("value").toDouble(), std::round(mean * 10) / 10);
        QVERIFY(parse(lines[8]).contains("value")); // shown from then on
    }

    void hintsAndFiguresAcceptOnlyWhatTheyKnow_data() {
        QTest::addColumn<QByteArray>("command");
        QTest::newRow("drill of an unknown topic") << QByteArray("drill teeth 10");
        QTest::newRow("drill of no questions") << QByteArray("drill all 0");
        QTest::newRow("drill at an unknown level") << QByteArray("drill all 10 medium");
        QTest::newRow("drill without a length") << QByteArray("drill all");
        QTest::newRow("next without a drill") << QByteArray("next");
        QTest::newRow("derive an unknown field") << QByteArray("derive median 100");
        QTest::newRow("derive a word") << QByteArray("derive mean abc");
        QTest::newRow("derive without a value") << QByteArray("derive mean");
        QTest::newRow("hint with an argument") << QByteArray("hint 2");
    }
    // Each command goes to a fresh driver, with no drill or test running, so the error comes from
    // the command itself. Two lines are expected: the start and the refusal.
    void hintsAndFiguresAcceptOnlyWhatTheyKnow() {
        QFETCH(QByteArray, command);
        const auto lines = play(command + "\n");
        QCOMPARE(lines.size(), 2);
        QCOMPARE(parse(lines[1]).keys(), QStringList{"error"});
    }

    void drillsHintsAndFiguresWaitDuringATest() {
        const auto lines = play("exam 2\ndrill all 10\nnext\nhint\nderive mean 100\ntopics\n");
        QCOMPARE(lines.size(), 7);
        for (int i = 2; i <= 5; ++i)
            QCOMPARE(parse(lines[i]).value("error").toString(),
                     QStringLiteral("not during a test"));
        QCOMPARE(parse(lines[6]).value("cmd").toString(), QStringLiteral("topics"));
    }
};

// The guiless main makes a QCoreApplication, so no display is needed. The moc file is included
// because the class with Q_OBJECT stands in this source file and not in a header.
QTEST_GUILESS_MAIN(TestQuizPlay)
#include "test_quiz_play.moc"
