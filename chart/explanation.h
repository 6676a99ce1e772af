#pragma once

// The разбор of one chart: what a practitioner reads from it, step by step,
// and why it shows its finding. Built from the chart's readings and the
// pattern model; the window draws it over the chart and shows its text, the
// driver prints it.

#include "chart/pattern.h"
#include "chart/readings.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace chart {

// Thresholds of the разбор: outside the corridor from here (beyond Н1 or
// В1), strong from here (nearer Н2/В2 than Н1/В1).
inline constexpr double kOutside = kMildBorder;
inline constexpr double kStrong = kStrongBorder;

enum class CellKind { Key, Supporting, Incidental };

struct Deviation {
    int row = 0;  // 1..12 in the sheet's order
    int side = 0; // 0 left (upper block), 1 right (lower block)
    int dir = 0;  // +1 excess, -1 deficiency
    bool strong = false;
    CellKind kind = CellKind::Incidental;
    double reading = 0;
};

struct Split {
    int row = 0;    // 1..12
    int higher = 0; // the side with the higher reading: 0 left, 1 right
    int side = 0;   // the side that deviates: the one farther from Ср.
    int dir = 0;    // +1 that side reads higher than the other, -1 lower
    double gap = 0;
};

// The values for the caption fields under the blocks, in percent of the norm.
struct Derived {
    double mean = 0; // all 24
    double yin = 0; // Легкие, Перикард, Сердце, Селезенка, Печень, Почки
    double yang =
        0; // Тонк. кишка, Тройн. обогр., Толст. кишка, Мочев. пузырь, Желчн. пузырь, Желудок
    double left = 0;       // the upper block
    double right = 0;      // the lower block
    double leftRight = 0;  // left / right
    double upperLower = 0; // hand rows / foot rows
};

// What a wrongly chosen finding would need, judged by its whole pattern (its
// key with strengths, its course, its split), never by its supporting rows
// or by this chart's incidental dots.
struct Against {
    QString finding; // in the language shown
    // The course or the split that rules it out at once, as one sentence
    // each; empty when only the cells settle it.
    QStringList ruledOut;
    // Row by row: what its key needs and the chart shows otherwise, and the
    // dots it leaves unexplained. For a general state, one line: how many
    // dots deviate its way.
    QStringList differences;
    // Its whole key shows on the chart (a key the right one holds): the
    // разбор says so and names what it leaves unexplained.
    bool keyShown = false;
};

struct Explanation {
    Readings readings{};
    std::vector<Deviation> deviations; // in the sheet's order: upper block rows 1-12, then lower
    std::vector<Split> splits;
    Derived derived;
    QString finding; // the right finding, in the language shown
    QString text;    // the whole разбор, as shown, in the language shown
    std::optional<Against> against;
};

Derived derivedValues(const Readings& readings);

// Every cell beyond the corridor (past Н1 or В1), upper block rows 1-12
// first, then the lower block; their kinds are left as incidental, since
// only a finding's pattern names them.
std::vector<Deviation> deviationsOf(const Readings& readings);

// The разбор of a chart of `own`; `chosen` is the finding the learner checked
// when it is a wrong one (null otherwise).
Explanation explain(const Readings& readings, const FindingPattern& own,
                    const FindingPattern* chosen = nullptr);

// Whether the chart's strengths or splits alone rule finding `f` out: its
// course asks for strong deviations the chart lacks (or for mild ones where
// it has strong ones), or it shows no split where a split is there (or none
// where it needs one).
bool courseRulesOut(const FindingPattern& f, const Readings& readings);
bool splitRulesOut(const FindingPattern& f, const Readings& readings);

// Names for the texts, in the language shown now: a row as the upper block
// labels it, a cell as its own block labels it (row 4 of the lower block is
// "Поджел.жел.", "Pancreas"), a side ("слева" / "on the left"), and caption
// field i (0..6, as kCaptions) with its colon. Every window, report and
// export that names a row, a side or a caption field takes it from here.
QString rowName(int row);             // 1..12
QString cellLabel(int row, int side); // 1..12, 0 left / 1 right
QString sideName(int side);           // "слева" / "справа"
QString captionLabel(int i);          // "Среднее:" / "Mean:"

} // namespace chart
