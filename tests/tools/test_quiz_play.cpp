// Drives the quiz-play executable with a script and checks every line it
// prints against the engine driven the same way in-process.
#include "content/content.h"
#include "quiz/quiz.h"
#include "tests/support/fake_window.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringDecoder>
#include <QTest>

namespace {

QList<QByteArray> play(const QByteArray& script, int* exitCode = nullptr) {
    QProcess p;
    p.start(QStringLiteral(QUIZ_PLAY), {});
    if (!p.waitForStarted())
        return {};
    p.write(script);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    if (exitCode)
        *exitCode = p.exitCode();
    QList<QByteArray> lines = p.readAllStandardOutput().split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.pop_back();
    return lines;
}

QJsonObject parse(const QByteArray& line) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning("not JSON: %s", line.constData());
    return doc.object();
}

QString unicode(const std::string& cp1251) {
    QStringDecoder decode("windows-1251");
    return decode(QByteArray::fromStdString(cp1251));
}

// The state the driver must print, from an engine run in-process.
void compareState(const QJsonObject& got, const QString& cmd, const quiz::Quiz& q,
                  const FakeWindow& w, const QString& message) {
    QCOMPARE(got.value("cmd").toString(), cmd);
    QCOMPARE(got.value("q").toInt(), w.question);
    QCOMPARE(got.value("correct").toInt(), q.CorrectSlot());
    QJsonArray findings, texts;
    for (const auto& row : q.CtrlInfos()) {
        findings.append(row.FindingNo);
        texts.append(unicode(row.FindingText));
    }
    QCOMPARE(got.value("findings").toArray(), findings);
    QCOMPARE(got.value("texts").toArray(), texts);
    QCOMPARE(got.value("checked").toInt(), w.checked);
    QJsonArray status;
    for (const auto& s : w.status)
        status.append(QString::fromStdString(s));
    QCOMPARE(got.value("status").toArray(), status);
    if (message.isNull())
        QVERIFY(got.value("message").isNull());
    else
        QCOMPARE(got.value("message").toString(), message);
}

} // namespace

class TestQuizPlay : public QObject {
    Q_OBJECT
  private slots:
    void startLineHasTheFieldsInOrder() {
        const auto lines = play("");
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].startsWith("{\"cmd\":\"start\",\"q\":1,\"correct\":1,"
                                    "\"findings\":[1,5,150,35],\"texts\":[\""));
        QVERIFY(lines[0].endsWith(",\"message\":null}"));
        const QJsonObject o = parse(lines[0]);
        QCOMPARE(o.keys().size(), 8);
        QCOMPARE(o.value("status").toArray().at(0).toString(),
                 QStringLiteral("Номер текущего вопроса: 1"));
    }

    void badCommandsChangeNothing_data() {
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
        const auto lines = play(command + "\ncheck 0\n");
        QCOMPARE(lines.size(), 3);
        const QJsonObject error = parse(lines[1]);
        QCOMPARE(error.keys(), QStringList{"error"});
        QVERIFY(!error.value("error").toString().isEmpty());
        // The state after the bad command is the start-up state.
        QJsonObject start = parse(lines[0]), after = parse(lines[2]);
        start.remove("cmd");
        after.remove("cmd");
        QCOMPARE(after, start);
    }

    // A long script: every line must equal the engine's state after the same steps.
    void longScriptMatchesTheEngine() {
        QByteArray script;
        QStringList cmds;
        const char* cycle[] = {"up",     "check 2", "answer",  "down",    "down",    "check 1",
                               "answer", "random",  "check 3", "check 0", "answer",  "set 175",
                               "up",     "set 1",   "down",    "set 88",  "check 4", "answer",
                               "answer", "reset",   "random"};
        for (int i = 0; i < 40; ++i)
            for (const char* c : cycle) {
                script += QByteArray(c) + "\n";
                cmds << QString::fromLatin1(c);
            }
        script += "quit\nset 5\n"; // nothing after quit is read
        cmds << QStringLiteral("quit");
        int exitCode = -1;
        const auto lines = play(script, &exitCode);
        QCOMPARE(exitCode, 0);
        QCOMPARE(lines.size(), cmds.size() + 1);

        FakeWindow w;
        quiz::Quiz q(w);
        const QByteArray text = content::findingsText();
        q.start(text.toStdString());
        compareState(parse(lines[0]), QStringLiteral("start"), q, w, QString());
        for (qsizetype i = 0; i < cmds.size(); ++i) {
            const QStringList parts = cmds[i].split(QLatin1Char(' '));
            const QString& cmd = parts[0];
            const std::size_t before = w.messages.size();
            if (cmd == "up" || cmd == "down") {
                const int next = std::clamp(w.question + (cmd == "up" ? 1 : -1), 1, 175);
                if (next != w.question) {
                    w.question = next;
                    q.setUpQuestion();
                }
            } else if (cmd == "check") {
                w.checked = parts[1].toInt();
            } else if (cmd == "set") {
                w.question = parts[1].toInt();
                q.setUpQuestion();
            } else if (cmd == "random") {
                q.randomQuestion();
            } else if (cmd == "answer") {
                q.answer();
            } else if (cmd == "reset") {
                q.reset();
            }
            const QString message =
                w.messages.size() > before ? QString::fromStdString(w.messages.back()) : QString();
            compareState(parse(lines[i + 1]), cmd, q, w, message);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("command %1: %2").arg(i).arg(cmds[i])));
        }
    }
};

QTEST_GUILESS_MAIN(TestQuizPlay)
#include "test_quiz_play.moc"
