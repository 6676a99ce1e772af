/*
 * Decides whether values read from or bound for a journal are ones this program could have
 * written, and pulls totals back into range. Small range and key checks at the top are shared by
 * the plausible() overloads, which accept or refuse a whole record and never alter it. An answer's
 * rules stand here in three forms: on the Answer struct, on raw cells compared as bytes, and as an
 * SQL condition. A key or limit changed in one form has to change in the others, or they will
 * disagree about the same row. No state is kept between calls.
 */
#include "journal/row_check.h"

#include "journal/mode.h"
#include "quiz/quiz.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace journal {

// Findings count from 0, so kFindingCount itself is already out of range.
bool isFinding(qint64 line) {
    return line >= 0 && line < content::facts::kFindingCount;
}

// Questions count from 1. The 0 of a chart drawn at run time fails here, so callers that accept
// such charts test for 0 themselves.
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

bool isTime(qint64 ms) {
    return ms >= kMinTimeMs && ms <= kMaxTimeMs;
}

bool isFlag(qint64 v) {
    return v == 0 || v == 1;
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
    // An empty level passes with either kind of question; a level that is present must be a known
    // key.
    return (question == 0 || isQuestion(question)) && (level.isEmpty() || isLevelKey(level));
}

} // namespace

namespace {

// The keys are ASCII: a key compared as bytes, without making a QString of
// every row's cells.
bool isModeKey(QByteArrayView key) {
    // These words repeat what modeKey() returns, as does the IN list in answerCheckSql(). A new
    // mode has to be added to both, or its rows will be refused.
    for (const char* m : {"free", "mistakes", "review", "test", "new", "drill"})
        if (key == QByteArrayView(m))
            return true;
    return false;
}

bool isLevelKey(QByteArrayView key) {
    return key == QByteArrayView("easy") || key == QByteArrayView("normal") ||
           key == QByteArrayView("hard");
}

bool fitsInt(qint64 v) {
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

// "1,5,150,35": each part digits naming a finding, between 1 and
// kMaxOptions of them.
bool readOffered(QByteArrayView text, std::vector<int>* out) {
    int options = 0;
    // -1 means no digit has been read since the last comma, which keeps an empty part apart from
    // the finding 0.
    qint64 n = -1;
    const auto part = [&] {
        // The range is tested before the number is narrowed to int. When a later part fails, the
        // earlier ones stay in `out`, so its contents count only if the result is true.
        if (n < 0 || !isFinding(n) || ++options > kMaxOptions)
            return false;
        if (out)
            out->push_back(int(n));
        n = -1;
        return true;
    };
    for (char ch : text) {
        if (ch == ',') {
            if (!part())
                return false;
        } else if (ch >= '0' && ch <= '9') {
            if (n == 0) // a leading zero, which the program never writes
                return false;
            // The cap keeps a long run of digits from overflowing: n never exceeds a billion
            // before the next multiplication by ten.
            n = std::min<qint64>((n < 0 ? 0 : n) * 10 + (ch - '0'), 1'000'000'000);
        } else {
            return false;
        }
    }
    // The last number has no comma after it, so it is closed here. Empty text or a trailing comma
    // leaves n at -1 and fails.
    return part();
}

} // namespace

bool plausible(const AnswerCells& r, std::vector<int>* offered) {
    std::vector<int> own;
    // The list is needed even when the caller passes null, since the slots below are checked
    // against its length.
    std::vector<int>& options = offered ? *offered : own;
    options.clear();
    if (!readOffered(r.offered, &options))
        return false;
    const auto count = qint64(options.size());
    const bool chart =
        (r.question == 0 || isQuestion(r.question)) && (r.level.isEmpty() || isLevelKey(r.level));
    // Slots count from 1: with four findings offered, a right slot of 4 passes and 5 fails. The
    // checked slot may also be 0, and chosen may be -1.
    return chart && isTime(r.timeMs) && r.seq >= 0 && fitsInt(r.seq) && isModeKey(r.mode) &&
           isFinding(r.finding) && (r.chosen == -1 || isFinding(r.chosen)) && r.rightSlot >= 1 &&
           r.rightSlot <= count && r.checkedSlot >= 0 && r.checkedSlot <= count &&
           isFlag(r.verdict) && isFlag(r.first) && isFlag(r.afterExplanation) &&
           std::isfinite(r.seconds) && r.seconds >= 0 && r.seconds <= kMaxSeconds &&
           r.testId >= 0 && r.hints >= 0 && r.hints <= kMaxHints;
}

// Builds the cell check as one parenthesised condition, so it can be joined to a query's other
// terms. NULL is let through in level, chosen, test_id and checked_slot; in any other column it
// keeps the condition from being true.
QString answerCheckSql(const QString& prefix) {
    // each column read as +column, which no index serves: the check never
    // turns a query away from the index its other terms chose
    const QString p = QLatin1Char('+') + prefix;
    const int lastFinding = content::facts::kFindingCount - 1;
    // an offered number above the last finding, in GLOBs over ",offered,"
    // (leading zeros refused on their own): longer, or as long and above it
    // at its first differing digit
    const QString last = QString::number(lastFinding);
    const QString anyDigit = QStringLiteral("[0-9]");
    QStringList above{QStringLiteral("*,") + anyDigit.repeated(last.size() + 1) + QLatin1Char('*')};
    // If the last finding were 58, the patterns would be three digits or more, then [6-9][0-9],
    // then 5[9-9], which together cover everything above 58. A digit 9 adds no pattern, as nothing
    // is higher in its place.
    for (int i = 0; i < last.size(); ++i)
        if (const int d = last[i].digitValue(); d < 9)
            above << QStringLiteral("*,%1[%2-9]%3,*")
                         .arg(last.left(i))
                         .arg(d + 1)
                         .arg(anyDigit.repeated(int(last.size()) - 1 - i));
    const QString offered = QStringLiteral("(%1offered)").arg(p);
    // With a comma at both ends, the first and last numbers match the same ",number," patterns as
    // those in the middle.
    const QString wrapped = QStringLiteral("(',' || %1 || ',')").arg(offered);
    // Counts the commas and adds one: "1,5,150,35" is 10 characters long and 7 without commas, so
    // 4 options. This holds only because other terms refuse empty parts and stray characters.
    const QString options =
        QStringLiteral("(length(%1) - length(replace(%1, ',', '')) + 1)").arg(offered);
    QStringList terms{
        QStringLiteral("%1time_ms BETWEEN %2 AND %3").arg(p).arg(kMinTimeMs).arg(kMaxTimeMs),
        QStringLiteral("%1seq BETWEEN 0 AND %2").arg(p).arg(std::numeric_limits<int>::max()),
        QStringLiteral("%1mode IN ('free', 'mistakes', 'review', 'test', 'new', 'drill')").arg(p),
        QStringLiteral("(%1question = 0 OR %1question BETWEEN 1 AND %2)")
            .arg(p)
            .arg(quiz::kQuestionCount),
        QStringLiteral("(%1level IS NULL OR %1level IN ('', 'easy', 'normal', 'hard'))").arg(p),
        QStringLiteral("%1finding BETWEEN 0 AND %2").arg(p).arg(lastFinding),
        QStringLiteral("(%1chosen IS NULL OR %1chosen = -1 OR %1chosen BETWEEN 0 AND %2)")
            .arg(p)
            .arg(lastFinding),
        QStringLiteral("%1verdict IN (0, 1) AND %1first IN (0, 1) AND %1after_explanation IN "
                       "(0, 1)")
            .arg(p),
        QStringLiteral("%1seconds BETWEEN 0 AND %2").arg(p).arg(kMaxSeconds),
        QStringLiteral("(%1test_id IS NULL OR %1test_id >= 0)").arg(p),
        QStringLiteral("%1hints BETWEEN 0 AND %2").arg(p).arg(kMaxHints),
        QStringLiteral("%1 GLOB '[0-9]*' AND %1 NOT GLOB '*[^0-9,]*' AND %1 NOT GLOB '*,'")
            .arg(offered),
        QStringLiteral("instr(%1, ',,') = 0 AND %2 NOT GLOB '*,0[0-9]*'").arg(offered, wrapped),
        QStringLiteral("%1 <= %2").arg(options).arg(kMaxOptions),
        QStringLiteral("%1right_slot BETWEEN 1 AND %2").arg(p, options),
        QStringLiteral("(%1checked_slot IS NULL OR %1checked_slot BETWEEN 0 AND %2)")
            .arg(p, options),
    };
    for (const QString& glob : above)
        terms << QStringLiteral("%1 NOT GLOB '%2'").arg(wrapped, glob);
    return QLatin1Char('(') + terms.join(QStringLiteral(" AND ")) + QLatin1Char(')');
}

bool plausible(const Answer& a) {
    const auto options = static_cast<int>(a.offered.size());
    if (options < 1 || options > kMaxOptions)
        return false;
    for (int f : a.offered)
        if (!isFinding(f))
            return false;
    return isChart(a.question, a.level) && isFinding(a.finding) &&
           (a.chosen == -1 || isFinding(a.chosen)) && a.rightSlot >= 1 && a.rightSlot <= options &&
           a.checkedSlot >= 0 && a.checkedSlot <= options && std::isfinite(a.seconds) &&
           a.seconds >= 0 && a.seconds <= kMaxSeconds && isModeKey(a.mode) && a.hints >= 0 &&
           a.hints <= kMaxHints && isTime(a.timeMs) && a.testId >= 0;
}

bool plausible(const FigureCheck& c) {
    // Nothing else bounds the typed and expected values, so isfinite() alone keeps NaN and
    // infinity out.
    return isChart(c.question, c.level) && isFinding(c.finding) && isModeKey(c.mode) &&
           isFigureField(c.field) && std::isfinite(c.typed) && std::isfinite(c.value) &&
           c.attempt >= 1;
}

// A drawn chart's question 0 is refused here, unlike in an answer.
bool plausible(const quiz::FirstAnswer& a) {
    return isQuestion(a.question) && a.hints >= 0;
}

// The level is required here; an empty one fails.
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
    // The total is floored first because std::clamp needs its upper bound to be no less than its
    // lower. Answers of -3 with 5 right become 0 and 0.
    s.answers = std::max(s.answers, 0);
    s.right = std::clamp(s.right, 0, s.answers);
    // NaN is not less than 0, so the sign test alone would let it through.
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
