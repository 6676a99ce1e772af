#include "tools/quiz_play/driver.h"

#include "content/chart_sources.h"
#include "content/content.h"
#include "journal/from_quiz.h"
#include "tools/quiz_play/explain_line.h"
#include "tools/quiz_play/json.h"

#include <QDateTime>
#include <QUuid>

#include <charconv>
#include <map>
#include <optional>
#include <sstream>

namespace {

std::string toUtf8(const std::string& cp1251) {
    return content::fromWindows1251(cp1251).toUtf8().toStdString();
}

std::string utf8(const QString& s) {
    return s.toUtf8().toStdString();
}

std::optional<int> parseInt(const std::string& word) {
    int value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

} // namespace

std::string errorLine(const std::string& what) {
    return "{\"error\":" + jsonString(what) + "}";
}

Driver::Driver(const QString& journalPath)
    : quiz_(window_), run_(QUuid::createUuid().toString(QUuid::WithoutBraces)),
      practice_(quiz::kQuestionCount) {
    if (!journalPath.isEmpty())
        notice_ = utf8(journal_.useFile(journalPath));
    for (const quiz::FirstAnswer& a : journal_.firstAnswers())
        practice_.add(a);
    window_.onSetUp = [this] {
        sinceSetUp_.start();
        answeredSinceSetUp_ = false;
        mode_ = nextMode_;
        nextMode_ = "free";
    };
    const QByteArray text = content::findingsText();
    quiz_.start(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

Driver::~Driver() {
    quiz_.close();
}

std::string Driver::stateLine(const std::string& cmd) const {
    std::ostringstream out;
    out << "{\"cmd\":" << jsonString(cmd) << ",\"q\":" << window_.questionNumber()
        << ",\"correct\":" << quiz_.CorrectSlot() << ",\"findings\":[";
    const auto& rows = quiz_.CtrlInfos();
    for (std::size_t i = 0; i < rows.size(); ++i)
        out << (i ? "," : "") << rows[i].FindingNo;
    out << "],\"texts\":[";
    for (std::size_t i = 0; i < rows.size(); ++i)
        out << (i ? "," : "") << jsonString(toUtf8(rows[i].FindingText));
    out << "],\"checked\":" << window_.checked() << ",\"status\":[";
    for (int p = 0; p < 3; ++p)
        out << (p ? "," : "") << jsonString(window_.status(p));
    out << "],\"message\":" << (window_.message() ? jsonString(*window_.message()) : "null") << "}";
    return out.str();
}

std::string Driver::startLine() const {
    std::string line = stateLine("start");
    if (!notice_.empty()) // the start line keeps its keys; the notice comes last
        line.insert(line.size() - 1, ",\"notice\":" + jsonString(notice_));
    return line;
}

std::string Driver::answer() {
    // judged, committed to the journal, and only then shown and counted
    const quiz::AnswerResult result = quiz_.judge();
    journal::Answer a = journal::fromResult(result, content::findingLine);
    a.timeMs = now();
    a.run = run_;
    a.seq = ++seq_;
    a.mode = QString::fromStdString(mode_);
    a.seconds = std::min(sinceSetUp_.isValid() ? sinceSetUp_.elapsed() / 1000.0 : 0.0,
                         journal::kMaxSeconds);
    a.first = !answeredSinceSetUp_;
    answeredSinceSetUp_ = true;
    journal_.record(a);
    if (a.first)
        practice_.add({a.question, a.timeMs, a.right, a.afterExplanation});
    quiz_.countAnswer(result);
    return stateLine("answer");
}

std::string Driver::statsLine() const {
    const journal::Statistics s = journal_.statistics(now());
    std::map<int, journal::FindingStat> byLine;
    for (const journal::FindingStat& f : s.byFinding)
        byLine[f.finding] = f;
    std::string findings, confusions;
    for (const auto& [line, f] : byLine)
        appendItem(findings, JsonObject()
                                 .str("finding", utf8(content::findingTextOfLine(line)))
                                 .num("asked", f.asked)
                                 .num("right", f.right)
                                 .text());
    for (const journal::Confusion& c : s.confusions)
        appendItem(confusions, JsonObject()
                                   .str("right", utf8(content::findingTextOfLine(c.finding)))
                                   .str("chosen", utf8(content::findingTextOfLine(c.chosen)))
                                   .num("count", c.count)
                                   .text());
    return JsonObject()
        .str("cmd", "stats")
        .num("answers", s.all.answers)
        .num("right", s.all.right)
        .num("wrong", s.all.answers - s.all.right)
        .raw("by_finding", "[" + findings + "]")
        .raw("confusions", "[" + confusions + "]")
        .text();
}

std::string Driver::exportLine(const std::string& path) const {
    const QString where = QString::fromStdString(path);
    const int rows = journal_.exportCsv(where, content::findingTextOfLine);
    return JsonObject().str("cmd", "export-csv").str("path", path).num("rows", rows).text();
}

qint64 Driver::now() const {
    return clockMs_ >= 0 ? clockMs_ : QDateTime::currentMSecsSinceEpoch();
}

std::string Driver::clockLine(const std::string& when) {
    const QDateTime t = QDateTime::fromString(QString::fromStdString(when), Qt::ISODate);
    if (!t.isValid())
        return errorLine("not a time: " + when + " (e.g. 2026-12-14T10:00:00Z)");
    clockMs_ = t.toMSecsSinceEpoch();
    return JsonObject()
        .str("cmd", "clock")
        .str("now", utf8(t.toUTC().toString(Qt::ISODate)))
        .text();
}

std::string Driver::practiceLine(const std::string& cmd) {
    int q = 0;
    std::string message;
    if (cmd == "mistakes") {
        const std::vector<int> standing = practice_.mistakes();
        if (standing.empty())
            message = "Ошибок для работы нет: на все вопросы последний ответ был верным.";
        else
            q = standing.front();
    } else {
        std::int64_t next = 0;
        q = practice_.nextReview(
            now(), [this](int n) { return quiz_.drawBelow(n); }, &next);
        if (q == 0)
            message =
                utf8(QStringLiteral("Повторять пока нечего. Следующий вопрос подойдёт к "
                                    "повторению %1.")
                         .arg(QDateTime::fromMSecsSinceEpoch(next, Qt::UTC).toString(Qt::ISODate)));
    }
    if (q == 0)
        return JsonObject().str("cmd", cmd).str("message", message).text();
    nextMode_ = cmd;
    window_.type(q);
    quiz_.setUpQuestion();
    std::string line = stateLine(cmd);
    line.insert(line.size() - 1, ",\"mode\":" + jsonString(cmd));
    return line;
}

std::string Driver::run(const std::string& cmd, const std::vector<std::string>& args) {
    window_.clearMessage();
    const bool takesNumber = cmd == "set" || cmd == "check";
    const bool takesPath = cmd == "export-csv" || cmd == "clock";
    const std::size_t wanted = takesNumber || takesPath ? 1 : 0;
    if (args.size() != wanted)
        return errorLine(takesNumber ? cmd + " takes one whole number"
                         : takesPath ? cmd + " takes one argument"
                                     : cmd + " takes no argument");
    try {
        if (takesNumber) {
            const auto n = parseInt(args[0]);
            if (!n)
                return errorLine("not a whole number: " + args[0]);
            if (cmd == "set") {
                if (!window_.type(*n))
                    return errorLine("question " + args[0] + " is outside 1.." +
                                     std::to_string(window_.maximum()));
                quiz_.setUpQuestion();
            } else if (!window_.check(*n)) {
                return errorLine("slot " + args[0] + " is outside 0.." +
                                 std::to_string(window_.rowCount()));
            }
        } else if (cmd == "up" || cmd == "down") {
            if (window_.step(cmd == "up" ? 1 : -1))
                quiz_.setUpQuestion();
        } else if (cmd == "random") {
            quiz_.randomQuestion();
        } else if (cmd == "answer") {
            return answer();
        } else if (cmd == "reset") {
            quiz_.reset();
        } else if (cmd == "explain") {
            return explainLine(quiz_, window_);
        } else if (cmd == "stats") {
            return statsLine();
        } else if (cmd == "export-csv") {
            return exportLine(args[0]);
        } else if (cmd == "clock") {
            return clockLine(args[0]);
        } else if (cmd == "review" || cmd == "mistakes") {
            return practiceLine(cmd);
        } else if (cmd == "quit") {
            quit_ = true;
        } else {
            return errorLine("unknown command: " + cmd);
        }
    } catch (const std::exception& e) {
        return errorLine(e.what());
    }
    return stateLine(cmd);
}
