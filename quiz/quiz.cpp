/*
 * Runs the quiz from loading the findings to counting the answers. start() must come first,
 * because each set-up reads the findings it loads. Both set-ups check that there are enough
 * different wrong texts, rebuild the rows and leave the filling to fillOptions(), which picks
 * wrong options by drawing until one fits. judge() only reads the window, and countAnswer() takes
 * its result, so a caller can act between the two. The rows in ctrlInfos_ tie the stages together:
 * the pickers read them to avoid repeats, and judge() reports what they offered.
 */
#include "quiz/quiz.h"

#include <algorithm>

namespace quiz {

std::int32_t Quiz::statusCount(StatusPanel panel) const {
    switch (panel) {
    case StatusPanel::Question:
        return questionOrdinal_;
    case StatusPanel::Right:
        return rightCount_;
    case StatusPanel::Wrong:
        break;
    }
    return wrongCount_;
}

void Quiz::writeStatus(StatusPanel panel) {
    window_.setStatusCount(panel, statusCount(panel));
}

void Quiz::start(std::string_view findingsText) {
    findings_ = Findings::parse(findingsText);
    idInPool_.assign(findings_.size(), false);
    poolTexts_ = 0;
    // Counts different texts, not lines, since options must differ in text. Doing it once here
    // lets wrongTextsAvailable() answer without a search.
    for (std::size_t k = 0; k < findings_.size() && k < kDistractorPool; ++k) {
        const auto id = static_cast<std::size_t>(findings_.textId(k));
        if (!idInPool_[id]) {
            idInPool_[id] = true;
            ++poolTexts_;
        }
    }
    rightCount_ = 0;
    wrongCount_ = 0;
    // Zero, because the set-up at the end of start() raises it to 1 for the first question.
    questionOrdinal_ = 0;
    writeStatus(StatusPanel::Question);
    writeStatus(StatusPanel::Right);
    writeStatus(StatusPanel::Wrong);
    window_.setQuestionMaximum(kQuestionCount);
    setUpQuestion();
}

void Quiz::setUpQuestion() {
    const int q = window_.questionNumber();
    const int n = window_.optionCount();
    if (q < 1 || q > kQuestionCount || static_cast<std::size_t>(q) >= findings_.size())
        throw QuizError("question " + std::to_string(q) + " is not in the content");
    if (n < 1)
        throw QuizError("option count " + std::to_string(n) + " is below 1");
    // Without this check an unfit content set would make PickDistractor draw forever.
    const int available = wrongTextsAvailable(q);
    if (available < n - 1)
        throw QuizError("findings 0.." + std::to_string(kDistractorPool - 1) + " hold " +
                        std::to_string(available) + " texts other than question " +
                        std::to_string(q) + "'s, " + std::to_string(n - 1) + " are needed");

    // All checks come before this point, so a QuizError from them leaves the old rows and chart in
    // place. The window gets the old rows, with their control handles, before assign() clears
    // them. The fresh rows hold FindingNo -1, which the pickers take as not yet filled.
    window_.destroyOptionRows(ctrlInfos_);
    ctrlInfos_.assign(static_cast<std::size_t>(n), TCtrlInfo{});
    window_.buildOptionRows(ctrlInfos_);
    window_.showChart(q);
    fillOptions(n, q, {});
    question_ = q;
}

void Quiz::setUpGenerated(int finding, const std::vector<int>& lookAlikes) {
    const int n = window_.optionCount();
    if (finding < 0 || static_cast<std::size_t>(finding) >= findings_.size())
        throw QuizError("finding " + std::to_string(finding) + " is not in the content");
    if (n < 1)
        throw QuizError("option count " + std::to_string(n) + " is below 1");
    const std::string& own = findings_[static_cast<std::size_t>(finding)];
    std::vector<std::string> texts;
    for (int r : lookAlikes) {
        if (r < 0 || static_cast<std::size_t>(r) >= findings_.size())
            throw QuizError("look-alike finding " + std::to_string(r) + " is not in the content");
        const std::string& t = findings_[static_cast<std::size_t>(r)];
        // Look-alikes that share the right finding's text or repeat each other cannot fill
        // separate rows, so only different texts count. Five look-alikes with two texts between
        // them are enough for three options, not for four.
        if (t != own && std::find(texts.begin(), texts.end(), t) == texts.end())
            texts.push_back(t);
    }
    const int available =
        lookAlikes.empty() ? wrongTextsAvailable(finding) : static_cast<int>(texts.size());
    if (available < n - 1)
        throw QuizError(std::to_string(available) + " wrong options are there for finding " +
                        std::to_string(finding) + ", " + std::to_string(n - 1) + " are needed");

    window_.destroyOptionRows(ctrlInfos_);
    ctrlInfos_.assign(static_cast<std::size_t>(n), TCtrlInfo{});
    window_.buildOptionRows(ctrlInfos_);
    window_.showGeneratedChart();
    fillOptions(n, finding, lookAlikes);
    // Zero marks a generated chart; judge() passes it on as the question number.
    question_ = 0;
}

void Quiz::fillOptions(int n, int right, const std::vector<int>& pool) {
    // The right slot is drawn before the wrong options; changing this order would give other
    // questions from the same random sequence.
    correctSlot_ = random_.range(1, n + 1);
    for (int s = 1; s <= n; ++s) {
        const std::int32_t r = s == correctSlot_ ? right
                               : pool.empty()    ? PickDistractor(right)
                                                 : pickFromPool(right, pool);
        // Each row is filled before the next pick, so that the pickers see its text as taken. The
        // right row may still be empty then: with the right slot at 3, slots 1 and 2 are picked
        // first. That is why the pickers compare with the right finding's text separately.
        TCtrlInfo& row = ctrlInfos_[static_cast<std::size_t>(s - 1)];
        window_.appendText(s, findings_[static_cast<std::size_t>(r)]);
        row.FindingNo = r;
        row.FindingText = findings_[static_cast<std::size_t>(r)];
    }
    finding_ = right;
    ++questionOrdinal_;
    writeStatus(StatusPanel::Question);
}

// A wrong option drawn from `pool` with a text of its own; the caller has
// made sure enough such texts remain.
std::int32_t Quiz::pickFromPool(int right, const std::vector<int>& pool) {
    const std::string& own = findings_[static_cast<std::size_t>(right)];
    for (;;) {
        // The draw is over entries, so a finding listed twice in `pool` is twice as likely to come
        // up.
        const std::int32_t r = pool[random_.below(static_cast<std::uint32_t>(pool.size()))];
        const std::string& text = findings_[static_cast<std::size_t>(r)];
        if (text == own)
            continue;
        const bool taken =
            std::any_of(ctrlInfos_.begin(), ctrlInfos_.end(), [&](const TCtrlInfo& row) {
                return row.FindingNo >= 0 && row.FindingText == text;
            });
        if (!taken)
            return r;
    }
}

int Quiz::wrongTextsAvailable(int q) const {
    // The question's own text is taken off only if the pool holds it. The last question's finding
    // lies outside the pool, so it costs nothing unless an earlier line has the same text.
    const auto id = static_cast<std::size_t>(findings_.textId(static_cast<std::size_t>(q)));
    return poolTexts_ - (idInPool_[id] ? 1 : 0);
}

std::int32_t Quiz::PickDistractor(int q) {
    const std::string& own = findings_[static_cast<std::size_t>(q)];
    // The filled wrong rows have different texts, so each uses up one of those available. With
    // three available and three filled, the loop below would never end, hence the exception.
    int filledWrong = 0;
    for (const TCtrlInfo& row : ctrlInfos_)
        if (row.FindingNo >= 0 && row.FindingText != own)
            ++filledWrong;
    if (wrongTextsAvailable(q) <= filledWrong)
        throw QuizError("no finding is left for another wrong option of question " +
                        std::to_string(q));

    for (;;) {
        const auto r = static_cast<std::int32_t>(random_.below(kDistractorPool));
        const std::string& text = findings_[static_cast<std::size_t>(r)];
        if (r == q || text == own)
            continue;
        bool taken = false;
        for (const TCtrlInfo& row : ctrlInfos_) {
            if (row.FindingNo < 0)
                continue;
            if (row.FindingNo == r || row.FindingText == text) {
                taken = true;
                break;
            }
        }
        if (!taken)
            return r;
    }
}

void Quiz::randomQuestion() {
    // One draw in [1, 176): every question 1..175, never the chart-only 0.
    window_.setQuestionNumber(random_.range(1, kQuestionCount + 1));
    // The number has to be in the window by now, because setUpQuestion() reads it from there.
    setUpQuestion();
}

AnswerResult Quiz::judge() const {
    AnswerResult result;
    result.question = question_;
    result.finding = finding_;
    result.rightSlot = correctSlot_;
    for (std::size_t i = 0; i < ctrlInfos_.size(); ++i) {
        const int slot = static_cast<int>(i) + 1;
        result.offered.push_back(ctrlInfos_[i].FindingNo);
        // If several options are checked, the lowest slot is reported.
        if (result.checkedSlot == 0 && window_.isChecked(slot))
            result.checkedSlot = slot;
    }
    // Asks the window about the right slot itself instead of comparing with checkedSlot. The slot
    // is 0 until a question has been set up, and the answer is then not right.
    result.right = correctSlot_ >= 1 && window_.isChecked(correctSlot_);
    return result;
}

void Quiz::countAnswer(const AnswerResult& result) {
    window_.showVerdict(result.right ? Verdict::Right : Verdict::Wrong);
    if (result.right) {
        ++rightCount_;
        writeStatus(StatusPanel::Right);
    } else {
        ++wrongCount_;
        writeStatus(StatusPanel::Wrong);
    }
}

void Quiz::reset() {
    rightCount_ = 0;
    wrongCount_ = 0;
    // The question on the screen stays and counts as the first; no set-up follows here to raise
    // the count, as one does in start().
    questionOrdinal_ = 1;
    writeStatus(StatusPanel::Question);
    writeStatus(StatusPanel::Right);
    writeStatus(StatusPanel::Wrong);
}

void Quiz::showStatus() {
    writeStatus(StatusPanel::Question);
    writeStatus(StatusPanel::Right);
    writeStatus(StatusPanel::Wrong);
}

void Quiz::close() {
    // The rows keep their own copies of the texts, so they outlast this. With no findings loaded,
    // both set-ups throw QuizError until start() runs again.
    findings_ = Findings();
    idInPool_.clear();
    poolTexts_ = 0;
}

} // namespace quiz
