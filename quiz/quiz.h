#pragma once

#include "content/facts.h"
#include "quiz/ctrl_info.h"
#include "quiz/findings.h"
#include "quiz/quiz_window.h"
#include "quiz/random_source.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quiz {

// Raised when the content cannot make a question, e.g. too few different
// findings to fill the wrong options.
class QuizError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr int kQuestionCount = content::facts::kQuestionCount; // questions 1..kQuestionCount
// PickDistractor draws below this, so wrong options come from findings
// 0..kQuestionCount - 1 and the last finding never is one.
inline constexpr int kDistractorPool = kQuestionCount;

// What an answer amounts to, judged before anything is shown or counted.
struct AnswerResult {
    int question = 0;                  // the question on the screen, 0 for a generated chart
    int finding = 0;                   // the right finding's number
    std::vector<std::int32_t> offered; // finding numbers in slot order
    int rightSlot = 0;                 // CorrectSlot
    int checkedSlot = 0;               // 0 when nothing is checked
    bool right = false;
};

// The quiz: findings, random source, option table and counters. It owns the
// rules and reaches the screen only through QuizWindow.
class Quiz {
  public:
    explicit Quiz(QuizWindow& window, RandomSource random = RandomSource{})
        : window_(window), random_(random) {}

    // Loads the findings, zeroes the counters, writes the status texts, fixes
    // the question range and sets up the question in the number field.
    void start(std::string_view findingsText);

    // Sets up the question whose number the window holds, with the window's
    // option count. Throws QuizError when the content cannot fill the options.
    void setUpQuestion();

    // Draws a question number in 1..175, writes it to the window, sets it up.
    void randomQuestion();

    // Sets up a question on a chart drawn for finding number `finding`, not
    // one of the numbered questions: the window's option count, the right
    // finding in a slot drawn as for any question, wrong ones by the
    // PickDistractor rule, or drawn from `lookAlikes` (finding numbers) when
    // given. The question field is left as it is.
    void setUpGenerated(int finding, const std::vector<int>& lookAlikes = {});

    // Judges the checked option, shows the verdict, then counts it.
    void answer() { countAnswer(judge()); }

    // The answer to the question on the screen as the window shows it now.
    // Changes nothing, so the answer can be recorded before it is shown.
    AnswerResult judge() const;

    // Shows the verdict, and once the message is dismissed raises the
    // matching count and its status panel.
    void countAnswer(const AnswerResult& result);

    // Zeroes the answer counts; the question count restarts at 1.
    void reset();

    // Writes the three status panels from the counts as they stand, e.g. once
    // a timed test that showed its progress there has ended, or the window
    // changed its language.
    void showStatus();

    // Releases the findings.
    void close();

    // Finding number of a wrong option for question q, given the rows
    // already filled in this set-up.
    std::int32_t PickDistractor(int q);

    const Findings& findings() const { return findings_; }
    const std::vector<TCtrlInfo>& CtrlInfos() const { return ctrlInfos_; }
    std::int32_t CorrectSlot() const { return correctSlot_; }
    std::int32_t QuestionOrdinal() const { return questionOrdinal_; }
    std::int32_t RightCount() const { return rightCount_; }
    std::int32_t WrongCount() const { return wrongCount_; }
    int question() const { return question_; }    // the numbered question set up last, else 0
    int rightFinding() const { return finding_; } // the right finding of the question set up last
    // One draw below n from the program's random source, for the practice
    // commands' choices (the source is the quiz's one, shared with the set-up).
    int drawBelow(int n) { return static_cast<int>(random_.below(static_cast<std::uint32_t>(n))); }
    const RandomSource& random() const { return random_; }

    // The count status panel `panel` shows.
    std::int32_t statusCount(StatusPanel panel) const;

  private:
    void writeStatus(StatusPanel panel);
    int wrongTextsAvailable(int q) const;
    void fillOptions(int n, int right, const std::vector<int>& pool);
    std::int32_t pickFromPool(int right, const std::vector<int>& pool);

    QuizWindow& window_;
    Findings findings_;
    RandomSource random_;
    std::vector<TCtrlInfo> ctrlInfos_;
    std::vector<bool> idInPool_; // by text id: does findings 0..174 hold it
    int poolTexts_ = 0;          // different texts in findings 0..174
    int question_ = 0;
    int finding_ = 0;
    std::int32_t correctSlot_ = 0;
    std::int32_t questionOrdinal_ = 0;
    std::int32_t rightCount_ = 0;
    std::int32_t wrongCount_ = 0;
};

} // namespace quiz
