#pragma once

// The quiz without a window: a text window and the session core, driven by
// one command at a time. The driver only parses, calls the session and
// turns the outcome into the one line (or lines) quiz-play prints.

#include "content/fresh_chart.h"
#include "session/class_link.h"
#include "session/clock.h"
#include "session/session.h"
#include "tools/quiz_play/text_window.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Driver {
  public:
    // Starts the quiz; with a `journalPath` the journal is kept in that file.
    // A `seed` fixes the choices beyond the design (a test's questions, a
    // new question to review, a new chart's finding and seed); without one
    // they come from the system, as in the window.
    // With a `classConninfo` the journal file is also sent to that class
    // (a libpq connection string; the password from PGPASSWORD or the
    // password file).
    explicit Driver(const QString& journalPath = {}, std::optional<quint32> seed = std::nullopt,
                    const QString& classConninfo = {});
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
    // The line of a set-up made by `cmd` for a practice command or a test.
    std::string setUpLine(const std::string& cmd) const;
    std::string command(const std::string& cmd, const std::vector<std::string>& args);
    std::string answer();
    std::string statsLine() const;
    std::string exportLine(const std::string& path) const;
    std::string practiceLine(const std::string& cmd);
    std::string clockLine(const std::string& when);
    std::string startExam(const std::vector<std::string>& args);
    std::string examResultLine() const;
    std::string writeExam(const std::string& cmd, const std::string& path);
    std::string newChart(const std::vector<std::string>& args);
    std::string saveChart(const std::string& path) const;
    std::string topicsLine() const;
    std::string startDrill(const std::vector<std::string>& args);
    // The set-up line of a drill's question, made by `cmd`.
    std::string drillLine(const std::string& cmd) const;
    std::string nextLine();
    std::string drillResultLine() const;
    std::string hintLine();
    std::string deriveLine(const std::string& field, const std::string& value);
    std::string classSync();
    std::string memoryLine() const;
    std::string retentionLine(const std::string& value);

    TextWindow window_;
    session::SystemClock clock_;
    std::unique_ptr<session::Session> session_;
    std::unique_ptr<session::ClassLink> class_; // with --class
    int sentBefore_ = 0;                        // what the class had sent at the last class-sync
    int setAsideBefore_ = 0;                    // and had set aside
    std::string notice_;
    bool quit_ = false;
};

std::string errorLine(const std::string& what);
