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
    : quiz_(window_), run_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    if (!journalPath.isEmpty())
        notice_ = utf8(journal_.useFile(journalPath));
    window_.onSetUp = [this] {
        sinceSetUp_.start();
        answeredSinceSetUp_ = false;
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
    a.timeMs = QDateTime::currentMSecsSinceEpoch();
    a.run = run_;
    a.seq = ++seq_;
    a.mode = QStringLiteral("free");
    a.seconds = std::min(sinceSetUp_.isValid() ? sinceSetUp_.elapsed() / 1000.0 : 0.0,
                         journal::kMaxSeconds);
    a.first = !answeredSinceSetUp_;
    answeredSinceSetUp_ = true;
    journal_.record(a);
    quiz_.countAnswer(result);
    return stateLine("answer");
}

std::string Driver::statsLine() const {
    const journal::Statistics s = journal_.statistics(QDateTime::currentMSecsSinceEpoch());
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

std::string Driver::run(const std::string& cmd, const std::vector<std::string>& args) {
    window_.clearMessage();
    const bool takesNumber = cmd == "set" || cmd == "check";
    const bool takesPath = cmd == "export-csv";
    const std::size_t wanted = takesNumber || takesPath ? 1 : 0;
    if (args.size() != wanted)
        return errorLine(takesNumber ? cmd + " takes one whole number"
                         : takesPath ? cmd + " takes one path"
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
