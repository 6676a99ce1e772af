#pragma once

// One answer as the journal keeps it.

#include <QString>

#include <vector>

namespace journal {

struct Answer {
    qint64 timeMs = 0;        // UTC, milliseconds since 1970
    QString run;              // the run of the program that gave it
    int seq = 0;              // its place among the run's answers: (run, seq) names it
    QString mode;             // "free", or the command that set the question up
    int question = 0;         // 1..175, 0 for a chart drawn at run time
    std::vector<int> offered; // finding numbers in slot order
    int rightSlot = 0;
    int checkedSlot = 0; // 0: nothing checked
    int finding = 0;     // the right finding: the lowest line that carries it
    int chosen = -1;     // the chosen finding likewise, -1 when nothing was checked
    bool right = false;
    double seconds = 0; // from the question's set-up to the answer, capped at kMaxSeconds
    bool first = true;  // the first answer since the set-up, not a repeat
    bool afterExplanation = false; // a разбор was opened before it
    qint64 testId = 0;             // the timed test it belongs to, 0 for none
    // A chart drawn at run time: its level ("easy", "normal", "hard") and
    // seed, which draw it again; empty for the numbered charts.
    QString level;
    quint64 seed = 0;
    QString topic; // a drill's topic key, empty outside a drill
    int hints = 0; // hint steps taken before it
};

// One value of the figures under the chart, typed by the learner and judged.
struct FigureCheck {
    qint64 timeMs = 0;
    QString run;
    int seq = 0; // in the run's one sequence, shared with its answers
    QString mode;
    int question = 0; // 1..175, 0 for a chart drawn at run time
    int finding = 0;  // the chart's finding: its lowest line
    QString level;    // a drawn chart's level and seed, as for an answer
    quint64 seed = 0;
    QString field; // "mean", "yin", "yang", "left", "right", "left_right", "upper_lower"
    double typed = 0;
    double value = 0; // the true value, worked out from the readings
    bool right = false;
    int attempt = 1; // 1 for the field's first check on that chart
};

// A drawn chart whose latest first answer was wrong.
struct MissedChart {
    int finding = 0; // its lowest line
    QString level;
    quint64 seed = 0;
};

// Longer than this counts as an idle window, not as study.
inline constexpr double kMaxSeconds = 300;

} // namespace journal
