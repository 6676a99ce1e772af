/*
 * Tests journal rows field by field against the content's ranges and the known keys, and corrects
 * totals read back. The plausible() overloads take one row type each and share the small
 * predicates above them, so a range or a set of keys is defined once. They only answer true or
 * false, whereas bounded() takes its totals by value and returns a corrected copy.
 */
#include "journal/row_check.h"

#include "journal/mode.h"
#include "quiz/quiz.h"

#include <algorithm>
#include <cmath>

namespace journal {

// The 64-bit parameter lets a wide integer be tested before it is narrowed to an int.
bool isFinding(qint64 line) {
    return line >= 0 && line < content::facts::kFindingCount;
}

bool isQuestion(qint64 n) {
    return n >= 1 && n <= quiz::kQuestionCount;
}

bool isModeKey(const QString& key) {
    for (Mode m : {Mode::Free, Mode::Mistakes, Mode::Review, Mode::Test, Mode::New, Mode::Drill})
        if (key == modeKey(m))
            return true;
    return false;
}

bool isLevelKey(const QString& key) {
    // chart::levelKey's words, which the journal keeps
    return key == QLatin1String("easy") || key == QLatin1String("normal") ||
           key == QLatin1String("hard");
}

bool isFigureField(const QString& key) {
    for (const char* field : {"mean", "yin", "yang", "left", "right", "left_right", "upper_lower"})
        if (key == QLatin1String(field))
            return true;
    return false;
}

namespace {

// A numbered question, or 0 for a chart drawn at run time.
bool isChart(int question, const QString& level) {
    return (question == 0 || isQuestion(question)) && (level.isEmpty() || isLevelKey(level));
}

} // namespace

bool plausible(const Answer& a) {
    // Counted first, because both slots are measured against it below.
    const auto options = static_cast<int>(a.offered.size());
    if (options < 1 || options > kMaxOptions)
        return false;
    for (int f : a.offered)
        if (!isFinding(f))
            return false;
    // chosen may be -1 instead of a finding, and checkedSlot may be 0: with 4 options rightSlot is
    // 1 to 4 and checkedSlot 0 to 4.
    return isChart(a.question, a.level) && isFinding(a.finding) &&
           (a.chosen == -1 || isFinding(a.chosen)) && a.rightSlot >= 1 && a.rightSlot <= options &&
           a.checkedSlot >= 0 && a.checkedSlot <= options && std::isfinite(a.seconds) &&
           a.seconds >= 0 && a.seconds <= kMaxSeconds && isModeKey(a.mode) && a.hints >= 0;
}

bool plausible(const FigureCheck& c) {
    return isChart(c.question, c.level) && isFinding(c.finding) && isModeKey(c.mode) &&
           isFigureField(c.field) && std::isfinite(c.typed) && std::isfinite(c.value) &&
           c.attempt >= 1;
}

bool plausible(const quiz::FirstAnswer& a) {
    return isQuestion(a.question) && a.hints >= 0;
}

// Unlike in isChart(), an empty level fails here.
bool plausible(const MissedChart& m) {
    return isFinding(m.finding) && isLevelKey(m.level);
}

bool plausible(const FindingStat& f) {
    return isFinding(f.finding) && f.asked >= 0 && f.right >= 0 && f.right <= f.asked;
}

bool plausible(const Confusion& c) {
    return isFinding(c.finding) && isFinding(c.chosen) && c.count >= 1;
}

Summary bounded(Summary s) {
    s.answers = std::max(s.answers, 0);
    // Needs answers already raised to 0, since std::clamp is undefined when its upper bound is
    // below its lower: -3 answers with 5 right become 0 and 0.
    s.right = std::clamp(s.right, 0, s.answers);
    // NaN compares false with 0, so the finite test has to catch it.
    if (!std::isfinite(s.seconds) || s.seconds < 0)
        s.seconds = 0;
    return s;
}

Figures bounded(Figures f) {
    f.checked = std::max(f.checked, 0);
    f.right = std::clamp(f.right, 0, f.checked);
    return f;
}

} // namespace journal
