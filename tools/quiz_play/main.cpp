// quiz-play: the quiz without a window, driven by commands on standard input
// and reporting its state as one JSON object per line on standard output.
//
// Commands: set N, up, down, random, check S, answer, reset, explain, quit.
#include "content/content.h"
#include "quiz/quiz.h"
#include "tools/quiz_play/explain_line.h"
#include "tools/quiz_play/json.h"
#include "tools/quiz_play/text_window.h"

#include <QString>

#include <charconv>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

namespace {

std::string toUtf8(const std::string& cp1251) {
    return content::fromWindows1251(cp1251).toUtf8().toStdString();
}

std::string stateLine(const std::string& cmd, const quiz::Quiz& quiz, const TextWindow& window) {
    std::ostringstream out;
    out << "{\"cmd\":" << jsonString(cmd) << ",\"q\":" << window.questionNumber()
        << ",\"correct\":" << quiz.CorrectSlot() << ",\"findings\":[";
    const auto& rows = quiz.CtrlInfos();
    for (std::size_t i = 0; i < rows.size(); ++i)
        out << (i ? "," : "") << rows[i].FindingNo;
    out << "],\"texts\":[";
    for (std::size_t i = 0; i < rows.size(); ++i)
        out << (i ? "," : "") << jsonString(toUtf8(rows[i].FindingText));
    out << "],\"checked\":" << window.checked() << ",\"status\":[";
    for (int p = 0; p < 3; ++p)
        out << (p ? "," : "") << jsonString(window.status(p));
    out << "],\"message\":" << (window.message() ? jsonString(*window.message()) : "null") << "}";
    return out.str();
}

std::string errorLine(const std::string& what) {
    return "{\"error\":" + jsonString(what) + "}";
}

std::optional<int> parseInt(const std::string& word) {
    int value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

// Runs one command; returns the error text, or an empty string on success.
// A command that reports more than the state puts its own line in `line`.
std::string run(const std::string& cmd, const std::vector<std::string>& args, quiz::Quiz& quiz,
                TextWindow& window, std::string& line) {
    const bool takesArg = cmd == "set" || cmd == "check";
    if (args.size() != (takesArg ? 1u : 0u))
        return takesArg ? cmd + " takes one whole number" : cmd + " takes no argument";
    if (takesArg) {
        const auto n = parseInt(args[0]);
        if (!n)
            return "not a whole number: " + args[0];
        if (cmd == "set") {
            if (!window.type(*n))
                return "question " + args[0] + " is outside 1.." + std::to_string(window.maximum());
            quiz.setUpQuestion();
        } else if (!window.check(*n)) {
            return "slot " + args[0] + " is outside 0.." + std::to_string(window.rowCount());
        }
    } else if (cmd == "up" || cmd == "down") {
        if (window.step(cmd == "up" ? 1 : -1))
            quiz.setUpQuestion();
    } else if (cmd == "random") {
        quiz.randomQuestion();
    } else if (cmd == "answer") {
        quiz.answer();
    } else if (cmd == "reset") {
        quiz.reset();
    } else if (cmd == "explain") {
        line = explainLine(quiz, window);
    } else if (cmd != "quit") {
        return "unknown command: " + cmd;
    }
    return {};
}

} // namespace

int main() {
    std::ios::sync_with_stdio(false);
    TextWindow window;
    quiz::Quiz quiz(window);
    try {
        const QByteArray text = content::findingsText();
        quiz.start(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    } catch (const std::exception& e) {
        std::cerr << "quiz-play: " << e.what() << '\n';
        return 1;
    }
    std::cout << stateLine("start", quiz, window) << std::endl;

    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::string cmd, word;
        std::vector<std::string> args;
        words >> cmd;
        while (words >> word)
            args.push_back(word);
        if (cmd.empty()) {
            std::cout << errorLine("empty command") << std::endl;
            continue;
        }
        window.clearMessage();
        std::string error, own;
        try {
            error = run(cmd, args, quiz, window, own);
        } catch (const std::exception& e) {
            error = e.what();
        }
        std::cout << (!error.empty() ? errorLine(error)
                      : own.empty()  ? stateLine(cmd, quiz, window)
                                     : own)
                  << std::endl;
        if (error.empty() && cmd == "quit")
            break;
    }
    quiz.close();
    return 0;
}
