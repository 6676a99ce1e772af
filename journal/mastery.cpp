/*
 * Builds the mastery lines for a list of findings, along with the count mastered and the learning
 * curve. The first overload does the work from a learner's memory, median times and verdicts; the
 * other two gather those inputs, from a journal or from raw answers, and end in it. The raw
 * answers go through the same replay of memory as a journal's, so the two routes share one
 * calculation.
 */
#include "journal/mastery.h"

#include "journal/journal.h"

#include <algorithm>
#include <cmath>

namespace journal {

Mastery masteryOf(const memory::Learner& learner, const std::map<int, double>& medianSeconds,
                  const std::vector<bool>& drawnVerdicts, const std::vector<int>& order,
                  qint64 nowMs, double retention) {
    Mastery out;
    out.retention = retention;
    const int today = Journal::dayOf(nowMs);
    for (int f : order) {
        // An index the learner has no place for gets no line, so the result can be shorter than
        // `order`.
        if (f < 0 || f >= learner.size())
            continue;
        const memory::FindingMemory& m = learner.at(f);
        MasteryLine line;
        line.finding = f;
        line.state = m.state(today, retention);
        line.reviews = m.card.reviews;
        // An unreviewed finding keeps the defaults of MasteryLine: no due date, retrievability 0.
        if (m.card.reviews > 0) {
            line.retrievability = memory::retrievability(m.card, today);
            line.due = QDate::fromJulianDay(memory::dueDay(m.card, retention));
            line.lapses = m.card.lapses;
            line.stability = m.card.stability;
            line.difficulty = m.card.difficulty;
            line.lastMs = m.lastMs;
        }
        if (const auto it = medianSeconds.find(f); it != medianSeconds.end())
            line.medianSeconds = it->second;
        out.mastered += line.state == memory::State::Mastered;
        out.findings.push_back(line);
    }
    out.curve = memory::learningCurve(drawnVerdicts);
    return out;
}

Mastery masteryOf(const Journal& journal, const std::vector<int>& order, qint64 nowMs,
                  double retention) {
    return masteryOf(journal.memory(), journal.medianSeconds(), journal.drawnVerdicts(), order,
                     nowMs, retention);
}

Mastery masteryOf(const std::vector<Answer>& answers, const std::vector<int>& order, qint64 nowMs,
                  double retention) {
    std::map<int, std::vector<double>> seconds;
    std::vector<bool> drawn;
    for (const Answer& a : answers) {
        // Repeat answers and questions left unanswered count towards neither the medians nor the
        // curve.
        if (!a.first || a.chosen < 0)
            continue;
        if (a.right) // in tenths, as the journal keeps them
            seconds[a.finding].push_back(
                std::round((std::isfinite(a.seconds) ? std::clamp(a.seconds, 0.0, kMaxSeconds)
                                                     : kMaxSeconds) *
                           10) /
                10);
        if (!a.level.isEmpty())
            drawn.push_back(a.right);
    }
    std::map<int, double> medians;
    for (auto& [f, s] : seconds) {
        std::sort(s.begin(), s.end());
        // The two indices meet when the count is odd: three values use 1 and 1, four use 1 and 2.
        medians[f] = (s[(s.size() - 1) / 2] + s[s.size() / 2]) / 2;
    }
    return masteryOf(Journal::replayMemory(answers), medians, drawn, order, nowMs, retention);
}

} // namespace journal
