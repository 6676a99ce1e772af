#pragma once

// The one core under both front ends, the window and quiz-play: the quiz
// engine with everything around it — the journal and the practice state
// drawn from it, the drawn chart on the screen, the running test and drill,
// the help given on the question on the screen (hints, the figures worked
// out), the run's id and answer sequence, and the clock. A front end parses
// a command, calls one operation here and shows the outcome; it keeps no
// such state itself.
//
// The engine reaches the front end's window through this class, which notes
// each set-up on the way (its time, its mode, the chart) and then passes it
// on unchanged. Set-ups throw what the engine throws and leave the session
// as it was; journal failures never escape: the journal moves to memory and
// the outcome says so.

#include "chart/explanation.h"
#include "content/fresh_chart.h"
#include "exam/report.h"
#include "journal/journal.h"
#include "journal/mastery.h"
#include "journal/mode.h"
#include "quiz/drill.h"
#include "quiz/figures.h"
#include "quiz/practice.h"
#include "quiz/quiz.h"
#include "session/clock.h"
#include "session/hints.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QTimer;

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace session {

using journal::Mode;

// The commands a front end offers beyond answering.
enum class Command {
    ChooseQuestion, // a number typed or stepped
    RandomQuestion,
    Reset,
    Mistakes,
    Review,
    Explain,
    NewChart,
    StartTest,
    Drill, // starting one, or its next question
    Hint,
    Derive, // a figure under the chart worked out
};

// Whether `command` waits while a test runs. The one list of them.
bool waitsDuringTest(Command command);

// What a practice command did: set a question up, or nothing, with the
// message that says why.
struct Choice {
    bool setUp = false;
    QString message; // when nothing was set up
};

// What a drill is set up with.
struct DrillSettings {
    QString topic = QStringLiteral("all"); // a topic's key
    int count = 10;
    std::optional<chart::Level> level; // charts drawn at this level; without, numbered questions
    bool hints = true;                 // "Подсказка" allowed
    // One finding's charts alone (its lowest line), in place of the topic's
    // findings; -1 for the topic's. The journal records `topic` as given.
    int finding = -1;
};

// A drill as it runs, and as it ended.
struct DrillRun {
    DrillSettings settings;
    QString topicName;
    quiz::Drill drill;
    qint64 startedMs = 0; // steady time
    qint64 usedMs = 0;    // once it has ended
};

// A figure under the chart as judged: the verdict and the true value as
// its caption field shows it, which the front end shows only with
// `verdict.reveal`.
struct FigureOutcome {
    quiz::FigureVerdict verdict;
    double value = 0;
    QString notice; // as for an answer
};

// An answer as it went: judged, recorded, and (outside a test) counted.
// `notice` is non-empty when the journal could not be written and went on
// in memory: it is said once, with the answer that found out.
struct Answered {
    quiz::AnswerResult result;
    QString notice;
    bool testEnded = false; // the answer finished the test
};

class Session : public QObject, private quiz::QuizWindow {
    Q_OBJECT
  public:
    // `screen` is the front end's window; `clock` outlives the session.
    // `random` is the design's random source, for the design's own draws
    // (option slots, "Случайный вопрос"); every other choice — a test's
    // questions, a new question to review, the finding of a new chart —
    // comes from `choices`, and each drawn chart's seed from `chartSeed`.
    // Both are seeded from the system unless given, so no two runs share them.
    Session(quiz::QuizWindow& screen, Clock& clock,
            quiz::RandomSource random = quiz::RandomSource(),
            std::optional<quiz::RandomSource> choices = std::nullopt,
            std::function<quint64()> chartSeed = {}, QObject* parent = nullptr);
    ~Session() override;

    // Starts the quiz: the findings, the counts, question 1.
    void start();
    // Ends a running test and releases the findings.
    void close();

    const quiz::Quiz& quiz() const { return quiz_; }
    journal::Journal& journal() { return *journal_; }
    const journal::Journal& journal() const { return *journal_; }
    const quiz::Practice& practice() const { return practice_; }
    const QString& run() const { return run_; }
    Clock& clock() const { return clock_; }
    // The source of the choices beyond the design, as it stands.
    const quiz::RandomSource& choices() const { return choices_; }

    // For the window: the journal waits only briefly for another program
    // writing its file. An answer, figure or test's row or result it could
    // not write then is kept and written a moment later, in order — at the
    // latest when the session closes — never lost; a test's answers carry a
    // stand-in for its id until its row is made. A clearing is refused
    // (Failure::Locked). Without it (quiz-play) each is written before the
    // call that made it returns, waiting as a start waits.
    void setShortWaits();
    // Answers, figures and tests' rows recorded and still waiting for the file.
    int unwritten() const {
        return int(unwritten_.size() + unwrittenChecks_.size() + unwrittenTests_.size());
    }

    // The journal in the file at `path`, carrying over what it holds now;
    // what the learner should be told, empty when all went well.
    QString useJournalFile(const QString& path);
    // The same without the window's thread ever waiting for the file: it is
    // made ready on a worker thread (waiting there while another program
    // writes it, and upgrading an older one), then taken up here with no
    // longer a wait than a write's. Meanwhile the journal stays in memory
    // and keeps the answers given, which are carried over with it.
    // `first`, when given, runs on the worker before. journalOpened() tells
    // when it is done, in the file or not. Nothing while one is under way.
    void openJournalFile(const QString& path, std::function<void()> first = {});
    bool openingJournal() const { return opening_ != nullptr; }
    // Ends an opening under way now, waiting as a start waits.
    void finishOpening();
    // The journal back in memory; the file stays. Not ok when the file could
    // not be read whole: it must then not be deleted.
    journal::Status useJournalMemory();
    // Deletes every answer and figure, those still waiting too; tests' rows
    // stay. With short waits it waits no longer than a write, and refuses
    // (Failure::Locked, nothing deleted) while a journal file is being opened.
    journal::Status clearJournal();

    // The question whose number the window holds, set up as the user chose it.
    void setUpQuestion();
    void randomQuestion();
    // Question `q` set up for `mode`, its number written to the window first.
    void setUpNumbered(int q, Mode mode);
    // A question on a chart drawn now at `level`, for a finding drawn by the
    // quiz's random source, weighted towards the learner's weakest.
    void newChart(chart::Level level);
    // A question on `chart`, recorded with `mode`.
    void setUpChart(const content::FreshChart& chart, Mode mode);
    // The drawn chart on the screen, when the chart there is one.
    const content::FreshChart* drawnChart() const { return drawn_ ? &*drawn_ : nullptr; }
    Mode mode() const { return mode_; }

    // "Работа над ошибками": the oldest question still missed (those in
    // `first` before the rest), then a missed drawn chart drawn again.
    Choice mistakes(const std::vector<int>& first = {});
    // "Повторение" by the memory of each finding: the due finding (its
    // retrievability below the desired retention) that is weakest; with none
    // due, the first finding not yet seen in the content's order of groups;
    // with all seen, the weakest not yet mastered — each on a chart drawn now
    // at `level`. With every finding mastered, nothing, and the message says
    // when the next falls due.
    Choice review(chart::Level level = chart::Level::Normal);

    // The desired retention, kMinRetention..kMaxRetention; false for any
    // other value, which changes nothing.
    double retention() const { return retention_; }
    bool setRetention(double retention);
    // What the learner has mastered, now.
    journal::Mastery mastery() const;
    // The findings in the content's order of groups.
    static const std::vector<int>& findingOrder();

    // Judges the answer on the screen, records it, then counts and shows it
    // as designed; in a test, records it and moves on instead. An answer is
    // after a разбор when `afterExplanation` says so or the front end noted
    // one since the set-up.
    Answered answer(bool afterExplanation);
    // The разбор of the question on the screen was opened.
    void noteExplanation() { explainedSinceSetUp_ = true; }
    // Zeroes the design's counts. Throws while a test runs.
    void reset();

    // A timed test of `count` questions out of all, `minutes` 0 for no
    // limit, for the learner `name` (kept cleaned, see classroom::cleanName).
    // Throws std::invalid_argument for a bad count or limit, with no test
    // started.
    void startTest(int count, int minutes, const QString& name);
    bool testRunning() const { return test_.has_value(); }
    const std::optional<exam::Result>& runningTest() const { return test_; }
    const std::optional<exam::Result>& lastTest() const { return lastTest_; }
    qint64 testElapsedMs() const;
    // Milliseconds left of the limit, -1 with none.
    qint64 testLeftMs() const;
    // Ends the test when the clock has passed its limit; true when it did
    // so now. The option checked at that moment answers the last question.
    bool expireTest();
    // Ends the test early; past its limit, as the time ended it.
    void stopTest();
    // "Повторить ошибки": "Работа над ошибками" with the last test's misses first.
    Choice mistakesFromLastTest();

    // A drill of `settings.count` questions on the topic, the first set up
    // now. Throws std::invalid_argument for an unknown topic or a count
    // outside 1..kQuestionCount, std::logic_error during a test; no drill is
    // started then. Any set-up but the drill's own leaves it.
    void startDrill(const DrillSettings& settings);
    bool drillRunning() const { return drill_.has_value(); }
    const std::optional<DrillRun>& runningDrill() const { return drill_; }
    const std::optional<DrillRun>& lastDrill() const { return lastDrill_; }
    // "Дальше": the next question set up, true; after the last one the drill
    // ends (lastDrill()) and nothing is set up, false. Throws
    // std::logic_error with no drill running or the question not answered.
    bool nextDrillQuestion();
    // Leaves the drill; its result is not kept.
    void leaveDrill();
    // "Работа над ошибками" with the last drill's misses first: its numbered
    // questions, then its drawn charts drawn again, before any older mistake.
    Choice mistakesFromLastDrill();

    // Whether "Подсказка" may help now: outside a test, and in a drill only
    // when it allows hints.
    bool hintsAllowed() const;
    // The next step of help for the question on the screen. Throws
    // std::logic_error when hints are not allowed or both steps are taken.
    Hint hint();
    int hintSteps() const { return hintSteps_; }
    const std::vector<HintCell>& hintCells() const { return hintCells_; }
    int struckSlot() const { return struckSlot_; } // 0 until step 2

    // Judges a figure typed for the chart on the screen and records it.
    // Throws std::logic_error during a test.
    FigureOutcome derive(quiz::Figure figure, double typed);
    // The true values of the chart on the screen.
    chart::Derived figuresOnScreen() const;
    // The readings of the chart on the screen.
    const chart::Readings& readingsOnScreen() const;
    const quiz::FigureChecks& figureChecks() const { return figures_; }

  signals:
    // A question was set up: nothing of the last one is on the screen.
    void questionSetUp();
    void testRunningChanged(bool running);
    void testEnded(const exam::Result& result);
    // The journal failed on the disk and went on in memory.
    void journalInMemory(const QString& notice);
    // openJournalFile() is done: the journal is in the file, or in memory
    // with `notice` saying why; `notice` is empty when all went well.
    void journalOpened(const QString& notice);
    // A drill started, set a question up, had an answer, ended or was left.
    void drillChanged();
    // The drill's last question was answered and "Дальше" ended it.
    void drillEnded(const DrillRun& run);
    // An answer or a finished test is in the journal: a class may send it.
    void recorded();

  private:
    // quiz::QuizWindow: passes everything on, noting each set-up.
    int questionNumber() const override { return screen_.questionNumber(); }
    int optionCount() const override { return screen_.optionCount(); }
    void setQuestionNumber(int n) override { screen_.setQuestionNumber(n); }
    void setQuestionMaximum(int max) override { screen_.setQuestionMaximum(max); }
    void showChart(int n) override;
    void showGeneratedChart() override;
    void setStatusCount(quiz::StatusPanel panel, std::int32_t value) override {
        screen_.setStatusCount(panel, value);
    }
    void showVerdict(quiz::Verdict verdict) override { screen_.showVerdict(verdict); }
    void destroyOptionRows(std::vector<quiz::TCtrlInfo>& rows) override {
        screen_.destroyOptionRows(rows);
    }
    void buildOptionRows(std::vector<quiz::TCtrlInfo>& rows) override {
        screen_.buildOptionRows(rows);
    }
    void appendText(int slot, const std::string& text) override { screen_.appendText(slot, text); }
    bool isChecked(int slot) const override { return screen_.isChecked(slot); }

    void noteSetUp();
    // Runs a set-up that `mode` and `chart` stand for; undone if it throws.
    void settingUp(Mode mode, const std::optional<content::FreshChart>& chart,
                   const std::function<void()>& setUp);
    QString record(const quiz::AnswerResult& result, bool afterExplanation);
    // Writes the rows waiting for the journal. Held by another program
    // beyond a short wait, they wait for the retry; when the disk fails the
    // journal goes on in memory with them (the notice, once).
    QString writeRows();
    // After a failed write: the journal goes on in memory; the notice, once.
    QString toMemory();
    void reloadPractice();
    struct Opening;
    // One round of an opening: the file made ready on a worker thread.
    void prepareRound();
    // The worker's round is done: the file taken up here, or another round.
    void takeUp(bool patient);
    // The journal has just moved to a file or failed to: the test under way
    // follows, and practice is read again; the notice for the learner.
    QString tookUp(const journal::Opened& opened, const QString& path);
    int choose(int n) { return static_cast<int>(choices_.below(static_cast<std::uint32_t>(n))); }
    void nextTestQuestion();
    void setUpDrillQuestion();
    void finishDrill();
    int findingOnScreen() const; // its lowest line
    enum class TestEnd { Finished, Stopped, TimeUp };
    void finishTest(TestEnd end);

    quiz::QuizWindow& screen_;
    Clock& clock_;
    quiz::RandomSource choices_;
    std::function<quint64()> chartSeed_;
    quiz::Quiz quiz_;
    std::unique_ptr<journal::Journal> journal_;
    quiz::Practice practice_;
    double retention_ = memory::kDefaultRetention;
    QString run_;
    int seq_ = 0;
    bool closed_ = false;
    std::vector<journal::Answer> unwritten_;
    std::vector<journal::FigureCheck> unwrittenChecks_;
    std::vector<journal::TestRow> unwrittenTests_;
    qint64 nextStandIn_ = -1;          // a test's id until its row is made, below zero
    QTimer* retry_ = nullptr;          // with short waits: writes them again in a moment
    QElapsedTimer waiting_;            // since the file was first found held, while it is
    std::unique_ptr<Opening> opening_; // the journal file being opened off this thread

    // the question on the screen
    Mode mode_ = Mode::Free;
    QString topic_;        // a drill's, for its questions
    qint64 setUpAtMs_ = 0; // steady time
    bool answeredSinceSetUp_ = false;
    bool explainedSinceSetUp_ = false;
    std::optional<content::FreshChart> drawn_;
    // the set-up under way
    Mode nextMode_ = Mode::Free;
    std::optional<content::FreshChart> pending_;

    std::vector<int> priority_;                        // a test's misses, before the other mistakes
    std::vector<journal::MissedChart> priorityCharts_; // a drill's drawn charts missed, next
    std::optional<exam::Result> test_;
    std::optional<exam::Result> lastTest_;
    qint64 testId_ = 0;

    std::optional<DrillRun> drill_;
    std::optional<DrillRun> lastDrill_;
    // help given for the question on the screen
    int hintSteps_ = 0;
    std::vector<HintCell> hintCells_;
    int struckSlot_ = 0;
    quiz::FigureChecks figures_;
};

} // namespace session
