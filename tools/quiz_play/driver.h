#pragma once

// The quiz without a window: the engine, a text window and the learner's
// journal, driven by one command at a time. Each command returns the one
// line quiz-play prints for it.

#include "content/fresh_chart.h"
#include "exam/report.h"
#include "journal/journal.h"
#include "quiz/practice.h"
#include "quiz/quiz.h"
#include "tools/quiz_play/text_window.h"

#include <QElapsedTimer>

#include <optional>
#include <string>
#include <vector>

class Driver {
  public:
    // Starts the quiz; with a `journalPath` the journal is kept in that file.
    explicit Driver(const QString& journalPath = {});
    ~Driver();

    // The line after start-up: the state, and a "notice" when the journal
    // has something to tell.
    std::string startLine() const;
    // Runs one command: its line, or an error line that changed nothing.
    std::string run(const std::string& cmd, const std::vector<std::string>& args);
    bool quitting() const { return quit_; }

  private:
    // The state after `cmd`; `drawn` marks the set-up line of a drawn chart,
    // whose "q" is null and which names the chart in "generated".
    std::string stateLine(const std::string& cmd, const content::FreshChart* drawn = nullptr) const;
    std::string answer();
    quiz::AnswerResult judgeAndRecord(); // the answer judged and committed to the journal
    std::string statsLine() const;
    std::string exportLine(const std::string& path) const;
    std::string practiceLine(const std::string& cmd);
    std::string clockLine(const std::string& when);
    qint64 now() const; // the driver's clock: the real one until `clock` sets it
    std::string startExam(const std::vector<std::string>& args);
    std::string examAnswer();
    std::string nextExamQuestion();
    std::string finishExam(bool interrupted);
    std::string writeExam(const std::string& cmd, const std::string& path);
    std::string newChart(const std::vector<std::string>& args);
    // Sets up a question on a drawn chart, recorded with `mode`; its set-up line.
    std::string setUpDrawn(const content::FreshChart& chart, const std::string& mode);
    std::string saveChart(const std::string& path) const;
    // The drawn chart on the screen, if the chart there is one.
    const content::FreshChart* drawnOnScreen() const;

    TextWindow window_;
    quiz::Quiz quiz_;
    journal::Journal journal_;
    std::string notice_;
    QString run_;
    int seq_ = 0;
    QElapsedTimer sinceSetUp_;
    bool answeredSinceSetUp_ = false;
    bool quit_ = false;
    quiz::Practice practice_;
    std::string mode_ = "free"; // the command that set the question on the screen up
    std::string nextMode_ = "free";
    qint64 clockMs_ = -1;                  // -1: the real clock
    std::optional<exam::Result> exam_;     // the test running now
    std::optional<exam::Result> lastExam_; // the last one ended
    qint64 testId_ = 0;
    std::optional<content::FreshChart> drawn_; // the last chart drawn
};

std::string errorLine(const std::string& what);
