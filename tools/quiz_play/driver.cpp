#include "tools/quiz_play/driver.h"

#include "chart/grey_bitmap.h"
#include "content/chart_sources.h"
#include "content/content.h"
#include "journal/from_quiz.h"
#include "journal/save_file.h"
#include "quiz/finding_draw.h"
#include "session/journal_words.h"
#include "tools/quiz_play/explain_line.h"
#include "tools/quiz_play/json.h"

#include <QDateTime>
#include <QRandomGenerator>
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

// Why a write failed, for an error line: the cause, then the system's words.
std::string reason(const journal::Status& s) {
    return std::string(journal::failureName(s.failure)) + " (" + utf8(s.detail) + ")";
}

} // namespace

std::string errorLine(const std::string& what) {
    return "{\"error\":" + jsonString(what) + "}";
}

Driver::Driver(const QString& journalPath)
    : quiz_(window_), run_(QUuid::createUuid().toString(QUuid::WithoutBraces)),
      practice_(quiz::kQuestionCount) {
    if (!journalPath.isEmpty())
        notice_ = utf8(words::openingNotice(journal_.useFile(journalPath), journalPath));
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

std::string Driver::stateLine(const std::string& cmd, const content::FreshChart* drawn) const {
    std::ostringstream out;
    out << "{\"cmd\":" << jsonString(cmd) << ",\"q\":";
    if (drawn)
        out << "null"; // the chart is none of the numbered ones
    else
        out << window_.questionNumber();
    out << ",\"correct\":" << quiz_.CorrectSlot() << ",\"findings\":[";
    const auto& rows = quiz_.CtrlInfos();
    for (std::size_t i = 0; i < rows.size(); ++i)
        out << (i ? "," : "") << rows[i].FindingNo;
    out << "],\"texts\":[";
    for (std::size_t i = 0; i < rows.size(); ++i)
        out << (i ? "," : "") << jsonString(toUtf8(rows[i].FindingText));
    out << "],\"checked\":" << window_.checked() << ",\"status\":[";
    for (int p = 0; p < 3; ++p)
        out << (p ? "," : "") << jsonString(window_.status(p));
    out << "],\"message\":" << (window_.message() ? jsonString(*window_.message()) : "null");
    if (drawn)
        out << ",\"generated\":"
            << JsonObject()
                   .num("finding", drawn->finding)
                   .str("level", chart::levelKey(drawn->level))
                   .raw("seed", std::to_string(drawn->seed))
                   .text();
    out << "}";
    return out.str();
}

std::string Driver::startLine() const {
    std::string line = stateLine("start");
    if (!notice_.empty()) // the start line keeps its keys; the notice comes last
        line.insert(line.size() - 1, ",\"notice\":" + jsonString(notice_));
    return line;
}

quiz::AnswerResult Driver::judgeAndRecord() {
    const quiz::AnswerResult result = quiz_.judge();
    journal::Answer a = journal::fromResult(result, content::findingLine);
    a.timeMs = now();
    a.run = run_;
    a.seq = ++seq_;
    a.mode = QString::fromStdString(mode_);
    a.testId = exam_ ? testId_ : 0;
    a.seconds = std::min(sinceSetUp_.isValid() ? sinceSetUp_.elapsed() / 1000.0 : 0.0,
                         journal::kMaxSeconds);
    a.first = !answeredSinceSetUp_;
    if (const content::FreshChart* drawn = drawnOnScreen()) {
        a.level = QString::fromLatin1(chart::levelKey(drawn->level));
        a.seed = drawn->seed;
    }
    answeredSinceSetUp_ = true;
    if (const journal::Status s = journal_.record(a); !s) // committed before anything is printed
        throw std::runtime_error("cannot write the journal: " + reason(s));
    if (a.first && a.question >= 1) // drawn charts move no box
        practice_.add({a.question, a.timeMs, a.right, a.afterExplanation});
    return result;
}

std::string Driver::answer() {
    // judged, committed to the journal, and only then shown and counted
    const quiz::AnswerResult result = judgeAndRecord();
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
    const auto written = journal_.exportCsv(where, content::findingTextOfLine);
    if (!written.status)
        return errorLine("cannot write " + path + ": " + reason(written.status));
    return JsonObject()
        .str("cmd", "export-csv")
        .str("path", path)
        .num("rows", static_cast<int>(written.value))
        .text();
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
        if (!standing.empty())
            q = standing.front();
        // then the drawn charts missed, each drawn again from its seed
        for (const journal::MissedChart& m : q ? std::vector<journal::MissedChart>{}
                                                : journal_.missedCharts()) {
            if (const auto chart =
                    content::redrawFreshChart(m.finding, m.level.toStdString(), m.seed)) {
                std::string line = setUpDrawn(*chart, cmd);
                line.insert(line.size() - 1, ",\"mode\":" + jsonString(cmd));
                return line;
            }
        }
        if (q == 0)
            message = "Ошибок для работы нет: на все вопросы последний ответ был верным.";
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

std::string Driver::startExam(const std::vector<std::string>& args) {
    const auto n = parseInt(args[0]);
    const auto minutes = args.size() > 1 ? parseInt(args[1]) : std::optional<int>(0);
    if (!n || *n < 1 || *n > quiz::kQuestionCount)
        return errorLine("exam takes a number of questions in 1.." +
                         std::to_string(quiz::kQuestionCount));
    if (!minutes || *minutes < 0)
        return errorLine("exam takes a time limit in whole minutes, 0 for none");
    const auto started = journal_.startTest(now(), QString(), *n, *minutes);
    if (!started.status)
        return errorLine("cannot write the journal: " + reason(started.status));
    exam_ = exam::Result{QString(), QDateTime::fromMSecsSinceEpoch(now()), 0, false,
                         quiz::Exam(*n, *minutes)};
    testId_ = started.value;
    return nextExamQuestion();
}

std::string Driver::nextExamQuestion() {
    const int q = exam_->exam.drawNext([this](int k) { return quiz_.drawBelow(k); });
    nextMode_ = "test";
    window_.type(q);
    quiz_.setUpQuestion();
    std::string line = stateLine("exam");
    const std::string progress =
        JsonObject().num("index", exam_->exam.index()).num("of", exam_->exam.count()).text();
    line.insert(line.size() - 1, ",\"exam\":" + progress);
    return line;
}

std::string Driver::examAnswer() {
    // recorded in the journal, no verdict shown, the design's counts untouched
    const quiz::AnswerResult result = judgeAndRecord();
    exam_->exam.answer(result);
    const quiz::Exam& e = exam_->exam;
    const std::string answered =
        JsonObject()
            .str("cmd", "answer")
            .num("q", result.question)
            .str("verdict", result.right ? "right" : "wrong")
            .raw("exam", JsonObject().num("answered", e.answered()).num("of", e.count()).text())
            .text();
    const bool timeUp = e.minutes() > 0 &&
                        now() - exam_->started.toMSecsSinceEpoch() >= qint64(e.minutes()) * 60'000;
    if (e.index() < e.count() && !timeUp)
        return answered + "\n" + nextExamQuestion();
    return answered + "\n" + finishExam(e.index() < e.count());
}

std::string Driver::finishExam(bool interrupted) {
    exam_->usedMs = now() - exam_->started.toMSecsSinceEpoch();
    exam_->interrupted = interrupted;
    const quiz::Exam& e = exam_->exam;
    journal_.finishTest(testId_, now(), e.right(), e.count() - e.right(), interrupted);
    std::string items;
    for (const quiz::ExamItem& item : e.items()) {
        const QString chosen = exam::chosenText(item);
        appendItem(items, JsonObject()
                              .num("q", item.question)
                              .raw("checked", chosen.isEmpty() ? std::string("null")
                                                               : jsonString(utf8(chosen)))
                              .str("right_text", utf8(exam::rightText(item)))
                              .boolean("right", item.right)
                              .text());
    }
    const std::string line = JsonObject()
                                 .str("cmd", "exam-result")
                                 .num("right", e.right())
                                 .num("wrong", e.count() - e.right())
                                 .raw("items", "[" + items + "]")
                                 .text();
    lastExam_ = exam_;
    exam_.reset();
    return line;
}

std::string Driver::writeExam(const std::string& cmd, const std::string& path) {
    if (!lastExam_)
        return errorLine("no test has ended yet");
    const QString where = QString::fromStdString(path);
    JsonObject line;
    line.str("cmd", cmd).str("path", path);
    if (cmd == "exam-csv") {
        const auto written = exam::writeCsv(where, *lastExam_);
        if (!written.status)
            return errorLine("cannot write " + path + ": " + reason(written.status));
        line.num("rows", written.value);
    } else if (const journal::Status s = exam::writePdf(where, *lastExam_); !s) {
        return errorLine("cannot write " + path + ": " + reason(s));
    }
    return line.text();
}

const content::FreshChart* Driver::drawnOnScreen() const {
    return window_.chart() == -1 && drawn_ ? &*drawn_ : nullptr;
}

std::string Driver::newChart(const std::vector<std::string>& args) {
    chart::Level level = chart::Level::Normal;
    if (args.size() > 1)
        return errorLine("new takes at most a level: easy, normal or hard");
    if (!args.empty()) {
        const auto named = chart::levelOfKey(args[0]);
        if (!named)
            return errorLine("not a level: " + args[0] + " (easy, normal or hard)");
        level = *named;
    }
    // one draw of the quiz's random source, weighted towards the weakest findings
    const std::vector<int>& lines = content::freshFindings();
    const int i = quiz::drawWeighted(
        quiz::findingWeights(journal_.findingRecords(lines, now() - quiz::kWeakestWindowMs)),
                                     [this](int total) { return quiz_.drawBelow(total); });
    // the chart's seed from the system, so the quiz's sequence stays as designed
    const std::uint64_t seed = QRandomGenerator::system()->generate64();
    return setUpDrawn(content::drawFreshChart(lines[static_cast<std::size_t>(i)], level, seed),
                      "new");
}

std::string Driver::setUpDrawn(const content::FreshChart& chart, const std::string& mode) {
    const std::vector<int> lookAlikes = content::wrongOptionPool(chart, window_.optionCount());
    const std::optional<content::FreshChart> before = drawn_;
    drawn_ = chart;
    nextMode_ = mode;
    try {
        quiz_.setUpGenerated(chart.finding, lookAlikes);
    } catch (...) {
        drawn_ = before;
        nextMode_ = "free";
        throw;
    }
    return stateLine(mode, &*drawn_);
}

std::string Driver::saveChart(const std::string& path) const {
    const content::FreshChart* drawn = drawnOnScreen();
    const QImage picture =
        drawn ? content::freshPicture(*drawn) : content::chartPicture(window_.chart());
    const journal::Status s =
        journal::saveFile(QString::fromStdString(path), chart::dib4Grey(picture));
    if (!s)
        return errorLine("cannot write " + path + ": " + reason(s));
    return JsonObject().str("cmd", "save-chart").str("path", path).text();
}

std::string Driver::run(const std::string& cmd, const std::vector<std::string>& args) {
    window_.clearMessage();
    if (exam_ && (cmd == "set" || cmd == "up" || cmd == "down" || cmd == "random" ||
                  cmd == "review" || cmd == "mistakes" || cmd == "explain" || cmd == "exam" ||
                  cmd == "new"))
        return errorLine("not during a test");
    try {
        if (cmd == "new")
            return newChart(args);
        if (cmd == "save-chart")
            return args.size() != 1 ? errorLine("save-chart takes one path") : saveChart(args[0]);
        if (cmd == "exam")
            return args.empty() || args.size() > 2 ? errorLine("exam takes N [MINUTES]")
                                                   : startExam(args);
        if (cmd == "exam-stop")
            return exam_ ? finishExam(true) : errorLine("no test is running");
        if (cmd == "exam-csv" || cmd == "exam-pdf")
            return args.size() != 1 ? errorLine(cmd + " takes one path") : writeExam(cmd, args[0]);
        if (exam_ && cmd == "answer" && args.empty())
            return examAnswer();
    } catch (const std::exception& e) {
        return errorLine(e.what());
    }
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
            return explainLine(quiz_, window_, drawnOnScreen());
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
