/*
 * Turns one text command at a time into calls on a quiz session and answers in JSON lines. run()
 * clears the last message and ends a test whose time is up; command() then refuses what has to
 * wait for the test, picks the handler and turns exceptions into error lines. The handlers act on
 * session_, which works on the same window_ and clock_ as this driver, and read the outcome back
 * from them for printing. One command can give several lines joined by a newline, as when a test
 * ends or moves on to its next question.
 */
#include "tools/quiz_play/driver.h"

#include "chart/grey_bitmap.h"
#include "class/class_report.h"
#include "class/schema_version.h"
#include "class/test_name.h"
#include "content/chart_sources.h"
#include "content/content.h"
#include "content/topics.h"
#include "journal/save_file.h"
#include "quiz/quiz.h"
#include "session/class_words.h"
#include "session/journal_words.h"
#include "session/messages.h"
#include "tools/quiz_play/explain_line.h"
#include "tools/quiz_play/json.h"

#include <QDateTime>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <sstream>

namespace {

std::string utf8(const QString& s) {
    return s.toUtf8().toStdString();
}

// The whole word must be the number: "12" gives 12, while "12a", "+12", an empty word or a value
// too large for T gives nothing. std::from_chars does not depend on the locale, so a decimal point
// is always a point here.
template <typename T> std::optional<T> parseNumber(const std::string& word) {
    T value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

std::optional<int> parseInt(const std::string& word) {
    return parseNumber<int>(word);
}

// Adds a key at the end of a one-line JSON object.
void addKey(std::string& line, const std::string& key, const std::string& json) {
    // The text goes in before the closing brace, so {"a":1} becomes {"a":1,"b":2}. The object must
    // already have a key, because a comma is always written, and json must already be encoded.
    // Call this before lines are joined by a newline, or the key lands in the last of them.
    line.insert(line.size() - 1, ",\"" + key + "\":" + json);
}

// The commands that wait while a test runs, by the words that name them.
std::optional<session::Command> commandOf(const std::string& cmd) {
    using session::Command;
    // The table only gives a word its command; session::waitsDuringTest() decides whether that
    // command waits. Words that are not here, such as "stats" or "exam-stop", are never held back
    // by a test. A new command that must wait needs an entry here.
    static const std::map<std::string, Command> commands = {
        {"set", Command::ChooseQuestion},
        {"up", Command::ChooseQuestion},
        {"down", Command::ChooseQuestion},
        {"random", Command::RandomQuestion},
        {"reset", Command::Reset},
        {"mistakes", Command::Mistakes},
        {"exam-mistakes", Command::Mistakes},
        {"review", Command::Review},
        {"explain", Command::Explain},
        {"new", Command::NewChart},
        {"exam", Command::StartTest},
        {"drill", Command::Drill},
        {"next", Command::Drill},
        {"hint", Command::Hint},
        {"derive", Command::Derive},
    };
    const auto it = commands.find(cmd);
    return it == commands.end() ? std::nullopt : std::optional(it->second);
}

// Why a write failed, for an error line: the cause, then the system's words.
std::string reason(const journal::Status& s) {
    return std::string(journal::failureName(s.failure)) + " (" + utf8(s.detail) + ")";
}

} // namespace

std::string errorLine(const std::string& what) {
    return "{\"error\":" + jsonString(what) + "}";
}

Driver::Driver(const QString& journalPath, std::optional<quint32> seed,
               const QString& classConninfo) {
    std::optional<quiz::RandomSource> choices;
    std::function<quint64()> chartSeed;
    // One seed starts two separate generators, one for the session's choices and one for the seeds
    // of drawn charts, so drawing from one does not shift the other. Without a seed both are
    // passed on empty.
    if (seed) {
        choices = quiz::RandomSource(*seed);
        // std::function copies what it holds. The generator sits behind a shared pointer so that
        // copies carry on one sequence instead of each repeating it from the start.
        chartSeed = [charts = std::make_shared<std::mt19937_64>(*seed)] { return (*charts)(); };
    }
    session_ = std::make_unique<session::Session>(window_, clock_, quiz::RandomSource(), choices,
                                                  chartSeed);
    // The journal and the class link are attached before start(). The notice cannot be printed
    // from a constructor, so it is kept for startLine().
    if (!journalPath.isEmpty())
        notice_ = utf8(session_->useJournalFile(journalPath));
    if (!classConninfo.isEmpty()) {
        class_ = std::make_unique<session::ClassLink>(*session_);
        class_->join(classConninfo, QString(), journalPath);
    }
    session_->start();
}

Driver::~Driver() {
    // The session closes before the link's last attempt, so nothing more is added by the session
    // while that attempt runs.
    session_->close();
    if (class_)
        class_->finish(2000); // the last attempt; whatever is left goes with the next run
}

// Reads everything from the quiz and the window, so it can follow any command and shows the state
// that command left. With a drawn chart "q" is null and "generated" is added. Its values are what
// the "new" command takes: level normal, finding 12 and seed 99 come back as "new normal 12 99".
std::string Driver::stateLine(const std::string& cmd, const content::FreshChart* drawn) const {
    const quiz::Quiz& quiz = session_->quiz();
    std::ostringstream out;
    out << "{\"cmd\":" << jsonString(cmd) << ",\"q\":";
    if (drawn)
        out << "null"; // the chart is none of the numbered ones
    else
        out << window_.questionNumber();
    out << ",\"correct\":" << quiz.CorrectSlot() << ",\"findings\":[";
    const auto& rows = quiz.CtrlInfos();
    for (std::size_t i = 0; i < rows.size(); ++i)
        out << (i ? "," : "") << rows[i].FindingNo;
    out << "],\"texts\":[";
    for (std::size_t i = 0; i < rows.size(); ++i)
        out << (i ? "," : "") << jsonString(utf8(session::messages::optionText(rows[i])));
    out << "],\"checked\":" << window_.checked() << ",\"status\":[";
    for (int p = 0; p < 3; ++p)
        out << (p ? "," : "")
            << jsonString(utf8(session::messages::statusText(static_cast<quiz::StatusPanel>(p),
                                                             window_.status(p))));
    out << "],\"message\":"
        << (window_.verdict() ? jsonString(utf8(session::messages::verdict(*window_.verdict())))
                              : "null");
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

// For commands that may have put up a drawn chart. drawnChart() is null for a numbered question,
// and the line then carries the question's number.
std::string Driver::setUpLine(const std::string& cmd) const {
    return stateLine(cmd, session_->drawnChart());
}

std::string Driver::startLine() const {
    std::string line = stateLine("start");
    if (!notice_.empty()) // the start line keeps its keys; the notice comes last
        addKey(line, "notice", jsonString(notice_));
    return line;
}

std::string Driver::answer() {
    // Read before the answer is given, because that answer may itself end the test and
    // testRunning() would then be false.
    const bool inTest = session_->testRunning();
    const session::Answered a = session_->answer(false);
    if (!inTest) {
        std::string line = stateLine("answer");
        if (!a.notice.isEmpty())
            addKey(line, "notice", jsonString(utf8(a.notice)));
        return line;
    }
    if (a.testEnded && a.result.question == 0) // the time was up before it: it does not count
        return examResultLine();
    // recorded in the journal, no verdict shown, the design's counts untouched
    const quiz::Exam& e = a.testEnded ? session_->lastTest()->exam : session_->runningTest()->exam;
    std::string answered =
        JsonObject()
            .str("cmd", "answer")
            .num("q", a.result.question)
            .str("verdict", a.result.right ? "right" : "wrong")
            .raw("exam", JsonObject().num("answered", e.answered()).num("of", e.count()).text())
            .text();
    if (!a.notice.isEmpty())
        addKey(answered, "notice", jsonString(utf8(a.notice)));
    // The last answer is followed by the result, any earlier one by the next question. In a test
    // of 3, the first answer prints its own line and question 2, the third prints its own line and
    // the exam result.
    if (a.testEnded)
        return answered + "\n" + examResultLine();
    std::string next = setUpLine("exam");
    addKey(next, "exam", JsonObject().num("index", e.index()).num("of", e.count()).text());
    return answered + "\n" + next;
}

std::string Driver::statsLine() const {
    const journal::Statistics s = session_->journal().statistics(clock_.nowMs());
    // Keyed by the finding's line number, so by_finding comes out in the order of the findings
    // text whatever order the statistics have. The confusions below keep the order they come in.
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
    // Wrong answers are not counted apart but derived: 20 answers with 15 right print 5 wrong.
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
    const auto written =
        session_->journal().exportCsv(where, content::findingTextOfLine, {}, content::topicName);
    // On failure the error line gives the path, the kind of failure and the system's own detail;
    // no row count is printed then.
    if (!written.status)
        return errorLine("cannot write " + path + ": " + reason(written.status));
    return JsonObject()
        .str("cmd", "export-csv")
        .str("path", path)
        .num("rows", static_cast<int>(written.value))
        .text();
}

std::string Driver::clockLine(const std::string& when) {
    // A time with an offset keeps it, and one without a zone is read as local time. The reply is
    // in UTC, so 12:00+02:00 is printed as 10:00Z.
    const QDateTime t = QDateTime::fromString(QString::fromStdString(when), Qt::ISODate);
    if (!t.isValid())
        return errorLine("not a time: " + when + " (e.g. 2026-12-14T10:00:00Z)");
    // run() does not look for an expired test before "clock", so the check below is made against
    // the new time. A time that could not be read has returned already and leaves the clock as it
    // was.
    clock_.stopAt(t.toMSecsSinceEpoch());
    const std::string line =
        JsonObject().str("cmd", "clock").str("now", utf8(t.toUTC().toString(Qt::ISODate))).text();
    // a test whose time this passes has ended: its end comes first
    return session_->expireTest() ? examResultLine() + "\n" + line : line;
}

std::string Driver::practiceLine(const std::string& cmd) {
    const session::Choice c = cmd == "review"          ? session_->review()
                              : cmd == "exam-mistakes" ? session_->mistakesFromLastTest()
                                                       : session_->mistakes();
    // Having nothing to practise is not an error: the line carries the session's message under
    // "message" and no question state.
    if (!c.setUp)
        return JsonObject().str("cmd", cmd).str("message", utf8(c.message)).text();
    std::string line = setUpLine(cmd);
    // "cmd" repeats the word that was typed, while "mode" names the kind of practice, so
    // exam-mistakes prints the mode "mistakes" just as mistakes does.
    addKey(line, "mode", jsonString(cmd == "exam-mistakes" ? "mistakes" : cmd));
    return line;
}

namespace {

std::string isoTime(qint64 ms) {
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
    // Milliseconds are written only when there are some: 1500 ends in "01.500Z", 2000 in "02Z".
    return utf8(t.toString(ms % 1000 ? Qt::ISODateWithMs : Qt::ISODate));
}

const char* stateKey(memory::State state) {
    // New is printed as "learning" too. Both cases leave the switch for the return below, which
    // also covers a value outside the enum.
    switch (state) {
    case memory::State::Mastered:
        return "mastered";
    case memory::State::Forgetting:
        return "forgetting";
    case memory::State::Learning:
    case memory::State::New:
        break;
    }
    return "learning";
}

} // namespace

std::string Driver::memoryLine() const {
    const journal::Mastery m = session_->mastery();
    std::string findings;
    for (const journal::MasteryLine& f : m.findings) {
        // Findings that were never reviewed are left out, so the list can be shorter than
        // m.findings. The "mastered" figure comes from the session and not from this loop.
        if (f.reviews == 0)
            continue;
        appendItem(findings, JsonObject()
                                 .num("finding", f.finding)
                                 .num("reviews", f.reviews)
                                 .num("lapses", f.lapses)
                                 .num("stability", f.stability)
                                 .num("difficulty", f.difficulty)
                                 .str("last", isoTime(f.lastMs))
                                 .str("due", utf8(f.due.toString(Qt::ISODate)))
                                 .num("retrievability", f.retrievability)
                                 .str("state", stateKey(f.state))
                                 .text());
    }
    return JsonObject()
        .str("cmd", "memory")
        .str("now", isoTime(clock_.nowMs()))
        .num("retention", m.retention)
        .num("mastered", m.mastered)
        .raw("findings", "[" + findings + "]")
        .text();
}

std::string Driver::retentionLine(const std::string& value) {
    const auto r = parseNumber<double>(value);
    // The word is parsed here, but the session judges the range and returns false when it refuses
    // the value. The reply then prints what the session holds, not what was typed.
    if (!r || !session_->setRetention(*r))
        return errorLine("retention takes a number in 0.80..0.97, not " + value);
    return JsonObject().str("cmd", "retention").num("retention", session_->retention()).text();
}

std::string Driver::startExam(const std::vector<std::string>& args) {
    // command() has already refused an empty argument list, so args[0] exists.
    const auto n = parseInt(args[0]);
    // A missing limit counts as 0, but a word that is no whole number is refused. A name can
    // therefore be given only after the minutes: "exam 10 0 Group B" works, "exam 10 Group B" does
    // not.
    const auto minutes = args.size() > 1 ? parseInt(args[1]) : std::optional<int>(0);
    if (!n || *n < 1 || *n > quiz::kQuestionCount)
        return errorLine("exam takes a number of questions in 1.." +
                         std::to_string(quiz::kQuestionCount));
    if (!minutes || *minutes < 0)
        return errorLine("exam takes a time limit in whole minutes, 0 for none");
    std::string name; // the rest of the line, for the report
    // The words were split at spaces and are joined again by single ones, so "Group" and "B"
    // become "Group B". With no third word the name stays empty.
    for (std::size_t i = 2; i < args.size(); ++i)
        name += (i > 2 ? " " : "") + args[i];
    bool cut = false;
    const QString clean = classroom::cleanName(QString::fromStdString(name), &cut);
    // Comes after all the checks, so a refused command starts no test. It also has to come before
    // runningTest() is read below.
    session_->startTest(*n, *minutes, clean);
    const quiz::Exam& e = session_->runningTest()->exam;
    std::string line = setUpLine("exam");
    addKey(line, "exam", JsonObject().num("index", e.index()).num("of", e.count()).text());
    if (cut)
        addKey(line, "notice",
               jsonString("the name was cut to its first " +
                          std::to_string(classroom::kTestNameLimit) + " characters"));
    return line;
}

// Reads lastTest() without a check, so it may be called only once a test has ended: after
// stopTest(), after an expireTest() that returned true, or after an answer that reported
// testEnded.
std::string Driver::examResultLine() const {
    const quiz::Exam& e = session_->lastTest()->exam;
    std::string items;
    for (const quiz::ExamItem& item : e.items()) {
        // An empty text means that no option was chosen, and it is printed as null rather than as
        // an empty string.
        const QString chosen = exam::chosenText(item);
        appendItem(items, JsonObject()
                              .num("q", item.question)
                              .raw("checked", chosen.isEmpty() ? std::string("null")
                                                               : jsonString(utf8(chosen)))
                              .str("right_text", utf8(exam::rightText(item)))
                              .boolean("right", item.right)
                              .text());
    }
    // "wrong" is whatever is not right, answered or not: with 10 questions and 6 right it is 4.
    return JsonObject()
        .str("cmd", "exam-result")
        .num("right", e.right())
        .num("wrong", e.count() - e.right())
        .raw("items", "[" + items + "]")
        .text();
}

std::string Driver::writeExam(const std::string& cmd, const std::string& path) {
    const auto& last = session_->lastTest();
    if (!last)
        return errorLine("no test has ended yet");
    const QString where = QString::fromStdString(path);
    // Filled before the file is written but returned only if the write succeeds. Only the CSV has
    // a row count, so "rows" is missing for the PDF.
    JsonObject line;
    line.str("cmd", cmd).str("path", path);
    if (cmd == "exam-csv") {
        const auto written = exam::writeCsv(where, *last);
        if (!written.status)
            return errorLine("cannot write " + path + ": " + reason(written.status));
        line.num("rows", written.value);
    } else if (const journal::Status s = exam::writePdf(where, *last); !s) {
        return errorLine("cannot write " + path + ": " + reason(s));
    }
    return line.text();
}

std::string Driver::newChart(const std::vector<std::string>& args) {
    // Two arguments are refused because a finding without its seed does not say which chart to
    // draw.
    if (args.size() != 0 && args.size() != 1 && args.size() != 3)
        return errorLine("new takes a level, or a level, a finding and a seed");
    chart::Level level = chart::Level::Normal;
    if (!args.empty()) {
        const auto named = chart::levelOfKey(args[0]);
        if (!named)
            return errorLine("not a level: " + args[0] + " (easy, normal or hard)");
        level = *named;
    }
    if (args.size() == 3) { // exactly the chart a learner reported
        const auto finding = parseInt(args[1]);
        // 0 is accepted here, unlike in the question numbers and counts, which start at 1.
        if (!finding || *finding < 0 || *finding > quiz::kQuestionCount)
            return errorLine("not a line of the findings text: " + args[1]);
        // Parsed as unsigned and at full width, so "-1" and anything above 64 bits is refused
        // instead of wrapping round to another chart's seed.
        const auto seed = parseNumber<std::uint64_t>(args[2]);
        if (!seed)
            return errorLine("not a seed (an unsigned 64-bit number): " + args[2]);
        // The chart is drawn here from the three given values and handed to the session, while the
        // shorter forms leave the choice of finding and seed to newChart().
        session_->setUpChart(content::drawFreshChart(*finding, level, *seed), session::Mode::New);
    } else {
        session_->newChart(level);
    }
    return setUpLine("new");
}

std::string Driver::saveChart(const std::string& path) const {
    const content::FreshChart* drawn = session_->drawnChart();
    // A drawn chart has no number, so its picture is made from the FreshChart itself; otherwise
    // the window's chart number picks it.
    const QImage picture =
        drawn ? content::freshPicture(*drawn) : content::chartPicture(window_.chart());
    const journal::Status s =
        journal::saveFile(QString::fromStdString(path), chart::dib4Grey(picture));
    if (!s)
        return errorLine("cannot write " + path + ": " + reason(s));
    return JsonObject().str("cmd", "save-chart").str("path", path).text();
}

std::string Driver::topicsLine() const {
    std::string topics;
    for (const chart::Topic& t : content::topics()) {
        std::string findings;
        for (int line : t.findings)
            appendItem(findings, std::to_string(line));
        // "key" is the word that drill takes as its topic, "name" the one meant for showing. The
        // findings are printed as line numbers, not as texts.
        appendItem(topics, JsonObject()
                               .str("key", utf8(t.key))
                               .str("name", utf8(chart::shownName(t)))
                               .raw("findings", "[" + findings + "]")
                               .text());
    }
    return JsonObject().str("cmd", "topics").raw("topics", "[" + topics + "]").text();
}

std::string Driver::drillLine(const std::string& cmd) const {
    // Dereferenced without a check, so a drill must be running: startDrill() calls this right
    // after starting one, nextLine() only when there is a further question.
    const session::DrillRun& run = *session_->runningDrill();
    std::string line = setUpLine(cmd);
    addKey(line, "drill",
           JsonObject()
               .num("index", run.drill.index())
               .num("of", run.drill.count())
               .str("topic", utf8(run.settings.topic))
               .text());
    return line;
}

std::string Driver::startDrill(const std::vector<std::string>& args) {
    if (args.size() != 2 && args.size() != 3)
        return errorLine("drill takes a topic, a number of questions and, for drawn charts, a "
                         "level");
    const auto n = parseInt(args[1]);
    if (!n || *n < 1 || *n > quiz::kQuestionCount)
        return errorLine("drill takes a number of questions in 1.." +
                         std::to_string(quiz::kQuestionCount));
    // The level stays unset when only two arguments are given, which is how the session is told
    // not to draw new charts: "drill KEY 5" against "drill KEY 5 easy".
    session::DrillSettings settings;
    settings.topic = QString::fromStdString(args[0]);
    // The key is checked before anything starts, so a mistyped topic leaves the session as it was.
    if (!content::topicOfKey(settings.topic))
        return errorLine("not a topic: " + args[0] + " (see topics)");
    settings.count = *n;
    if (args.size() == 3) {
        settings.level = chart::levelOfKey(args[2]);
        if (!settings.level)
            return errorLine("not a level: " + args[2] + " (easy, normal or hard)");
    }
    session_->startDrill(settings);
    return drillLine("drill");
}

std::string Driver::drillResultLine() const {
    // Valid only once a drill has ended, since it reads lastDrill() unchecked. nextLine() gets
    // here when the session has no further question.
    const quiz::Drill& d = session_->lastDrill()->drill;
    std::string missed;
    for (int line : d.missed())
        appendItem(missed, std::to_string(line));
    return JsonObject()
        .str("cmd", "drill-result")
        .num("right", d.right())
        .num("of", d.count())
        .raw("missed", "[" + missed + "]")
        .text();
}

std::string Driver::nextLine() {
    // Without this check drillLine() or drillResultLine() could read a drill that does not exist.
    if (!session_->drillRunning())
        return errorLine("no drill is running");
    return session_->nextDrillQuestion() ? drillLine("next") : drillResultLine();
}

std::string Driver::hintLine() {
    const session::Hint h = session_->hint();
    JsonObject line;
    line.str("cmd", "hint").num("step", h.step);
    // The first step points at cells of the chart, each by its row and its side, L or R. Any other
    // step prints only the number under "struck".
    if (h.step == 1) {
        std::string cells;
        for (const session::HintCell& c : h.cells)
            appendItem(cells,
                       JsonObject().num("row", c.row).str("side", c.side ? "R" : "L").text());
        line.raw("cells", "[" + cells + "]");
    } else {
        line.num("struck", h.struck);
    }
    return line.text();
}

std::string Driver::deriveLine(const std::string& field, const std::string& value) {
    const auto figure = quiz::figureOfKey(field);
    if (!figure)
        return errorLine("not a field: " + field +
                         " (mean, yin, yang, left, right, left_right or upper_lower)");
    // a decimal comma, as the caption fields show it, reads as well as a point
    bool ok = false;
    const double typed =
        QString::fromStdString(value).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || !std::isfinite(typed))
        return errorLine("not a number: " + value);
    const session::FigureOutcome out = session_->derive(*figure, typed);
    JsonObject line;
    line.str("cmd", "derive").str("field", field).boolean("ok", out.verdict.ok);
    if (out.verdict.inverted)
        line.boolean("inverted", true);
    // The right value is printed only when the verdict says to reveal it; until then the line
    // tells only whether the typed figure was ok.
    if (out.verdict.reveal)
        line.num("value", out.value);
    std::string text = line.text();
    if (!out.notice.isEmpty())
        addKey(text, "notice", jsonString(utf8(out.notice)));
    return text;
}

std::string Driver::classSync() {
    if (!class_)
        return errorLine("class-sync needs a class: start quiz-play with --class CONNINFO");
    // one attempt, waited for; the answers never wait like this
    QEventLoop wait;
    // Stays empty if the wait below runs out of time, and that is how the rest of the method tells
    // a finished attempt from one still under way.
    std::optional<classroom::SyncState> ended;
    const int ticket = class_->syncNow();
    // The loop is the connection's context object, so the connection goes away with it. A late
    // signal therefore cannot reach the lambda, which refers to locals of this call.
    QObject::connect(class_.get(), &session::ClassLink::syncedNow, &wait,
                     [&](int done, const classroom::SyncState& state) {
                         // The link may finish other attempts meanwhile; only the one with this
                         // ticket ends the wait.
                         if (done == ticket) {
                             ended = state;
                             wait.quit();
                         }
                     });
    // Gives up after 10 seconds. The timer is tied to the loop as well, so it does nothing if the
    // answer came first and the loop is gone.
    QTimer::singleShot(10000, &wait, &QEventLoop::quit);
    wait.exec();
    // Without an answer the link's current state is used, which may still lack the outcome of this
    // attempt.
    const classroom::SyncState& state = ended ? *ended : class_->state();
    JsonObject line;
    // an attempt still under way has counted nothing recorded since it began
    line.str("cmd", "class-sync")
        .num("sent", state.sent() - sentBefore_)
        .num("pending", ended ? state.pending() : class_->pendingAtLeast());
    // The state's counts are running totals, and the line reports only what was added since the
    // last class-sync: a total of 7 after an earlier 5 prints 2. Both old totals have to be stored
    // on every path, or the next call would count the same answers again.
    sentBefore_ = state.sent();
    const int setAside = state.setAside - setAsideBefore_;
    setAsideBefore_ = state.setAside;
    if (setAside > 0)
        line.num("set_aside", setAside);
    // Only one error is printed: no answer in time comes first, then the error of the attempt,
    // then the answers set aside.
    if (!ended)
        line.str("error", utf8(words::classNoAnswer()));
    else if (state.error != classroom::SyncError::None)
        line.str("error", utf8(words::classError(state.error)));
    else if (setAside > 0)
        line.str("error", utf8(words::classSetAside(setAside))); // once: never sent again
    return line.text();
}

std::string Driver::run(const std::string& cmd, const std::vector<std::string>& args) {
    // Otherwise the verdict on an earlier answer would still stand in the state line of a later
    // command.
    window_.clearMessage();
    // a test whose time ran out has ended before this command: its end comes first
    std::string ended;
    // "clock" is left out because clockLine() makes this check itself once the time is set. For
    // other commands the result line goes in front of their own output.
    if (cmd != "clock" && session_->expireTest()) {
        ended = examResultLine();
        if (cmd == "answer") // given after the limit: it does not count
            return ended;
        ended += "\n";
    }
    return ended + command(cmd, args);
}

std::string Driver::command(const std::string& cmd, const std::vector<std::string>& args) {
    // Tested before any handler and before the arguments are looked at, so a command that must
    // wait changes nothing during a test.
    const auto waits = commandOf(cmd);
    if (session_->testRunning() && waits && session::waitsDuringTest(*waits))
        return errorLine("not during a test");
    // The commands in this block check their own arguments, since their counts vary or their error
    // texts differ. Each one that matches returns here; the rest fall through to the fixed counts
    // below.
    try {
        if (cmd == "new")
            return newChart(args);
        if (cmd == "save-chart")
            return args.size() != 1 ? errorLine("save-chart takes one path") : saveChart(args[0]);
        if (cmd == "exam")
            return args.empty() ? errorLine("exam takes N [MINUTES] [NAME]") : startExam(args);
        if (cmd == "exam-stop") {
            // stopTest() and the result line after it need a test that is running, or the result
            // would be that of some earlier test.
            if (!session_->testRunning())
                return errorLine("no test is running");
            session_->stopTest();
            return examResultLine();
        }
        if (cmd == "exam-csv" || cmd == "exam-pdf")
            return args.size() != 1 ? errorLine(cmd + " takes one path") : writeExam(cmd, args[0]);
        if (cmd == "class-sync")
            return args.empty() ? classSync() : errorLine(cmd + " takes no argument");
        if (cmd == "class-report") {
            if (!args.empty())
                return errorLine(cmd + " takes no argument");
            if (!class_)
                return errorLine("class-report needs a class: start quiz-play with --class "
                                 "CONNINFO");
            // The report is made from the link's connection string and password, and takes its
            // time from clock_, so a stopped clock applies to it too.
            return classroom::classReportLine(class_->conninfo(), class_->password(),
                                              clock_.nowMs())
                .toStdString();
        }
        if (cmd == "exam-mistakes")
            return !args.empty()           ? errorLine(cmd + " takes no argument")
                   : !session_->lastTest() ? errorLine("no test has ended yet")
                                           : practiceLine(cmd);
        if (session_->testRunning() && cmd == "answer" && args.empty())
            return answer();
        if (cmd == "drill")
            return startDrill(args);
        if (cmd == "memory")
            return args.empty() ? memoryLine() : errorLine(cmd + " takes no argument");
        if (cmd == "retention")
            return args.size() != 1 ? errorLine("retention takes one number in 0.80..0.97")
                                    : retentionLine(args[0]);
        if (cmd == "derive")
            return args.size() != 2 ? errorLine("derive takes a field and a value")
                                    : deriveLine(args[0], args[1]);
    } catch (const std::exception& e) {
        return errorLine(e.what());
    }
    // From here on a command takes either exactly one argument or none. "clock" is counted with
    // the paths because its single argument is also passed on as text.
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
                // type() returns false for a number outside the range, and the question is then
                // not set up again. After a good one setUpQuestion() has to follow, as typing a
                // number only changes the window.
                if (!window_.type(*n))
                    return errorLine("question " + args[0] + " is outside 1.." +
                                     std::to_string(window_.maximum()));
                session_->setUpQuestion();
            } else if (!window_.check(*n)) {
                return errorLine("slot " + args[0] + " is outside 0.." +
                                 std::to_string(window_.rowCount()));
            }
        } else if (cmd == "up" || cmd == "down") {
            // step() returns false when the number did not move, and the question on show is then
            // kept as it is. The state line is printed either way.
            if (window_.step(cmd == "up" ? 1 : -1))
                session_->setUpQuestion();
        } else if (cmd == "random") {
            session_->randomQuestion();
        } else if (cmd == "answer") {
            return answer();
        } else if (cmd == "reset") {
            session_->reset();
        } else if (cmd == "explain") {
            session_->noteExplanation(); // as the window's разбор: a right answer after it is Hard
            return explainLine(session_->quiz(), window_, session_->drawnChart());
        } else if (cmd == "stats") {
            return statsLine();
        } else if (cmd == "export-csv") {
            return exportLine(args[0]);
        } else if (cmd == "clock") {
            return clockLine(args[0]);
        } else if (cmd == "review" || cmd == "mistakes") {
            return practiceLine(cmd);
        } else if (cmd == "topics") {
            return topicsLine();
        } else if (cmd == "next") {
            return nextLine();
        } else if (cmd == "hint") {
            return hintLine();
        } else if (cmd == "quit") {
            // Only sets a flag: the state line is still returned, and ending the program is left
            // to the caller.
            quit_ = true;
        } else {
            return errorLine("unknown command: " + cmd);
        }
    } catch (const std::exception& e) {
        return errorLine(e.what());
    }
    // Reached by the commands that change the state without a line of their own: set, check, up,
    // down, random, reset and quit.
    return stateLine(cmd);
}
