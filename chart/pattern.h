#pragma once

// The pattern model: how each finding shows on its charts. Readings are in
// percent of the row's norm: Ср. = 100, one scale step = 25 (Н2 50, Н1 75,
// В1 125, В2 150). A cell's class is its scale zone: -2 strong deficiency
// (at Н2), -1 deficiency (past Н1), 0 inside the corridor, +1 excess (past
// В1), +2 strong excess (at В2).
//
// A finding's pattern names its key deviations (on every chart), its
// supporting ones (on some charts), its course (how strong its deviations
// may be) and whether it shows a left/right split. The key carries the
// strongest signal: a supporting row is never stronger than every key row.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace chart {

inline constexpr int kCells = 24; // 12 rows x 2 sides

// Cell index: side 0 is the left side of the body (upper block), 1 the right.
constexpr int cellOf(int row0, int side) {
    return row0 * 2 + side;
}

// The borders between classes, in percent from Ср., and the bands in which
// the readings of each class lie, defined together: every band keeps clear of
// the borders, so a reading decoded from the picture (to within a pixel)
// keeps its class, and a reader can always tell in from out.
inline constexpr double kStep = 25;           // one scale step
inline constexpr double kMildBorder = 25;     // |v - 100| from here: class 1 (past Н1/В1)
inline constexpr double kStrongBorder = 37.5; // from here: class 2 (at Н2/В2)
struct ReadingBand {
    double low, high; // |v - 100|, inclusive
};
inline constexpr ReadingBand kCorridorBand{0, 22};
inline constexpr ReadingBand kMildBand{28, 35};
inline constexpr ReadingBand kStrongBand{42, 60};
inline constexpr double kSpreadDeviation =
    12.5;                               // half a step: corridor dots beyond it count as spread
inline constexpr double kSplitGap = 25; // a left/right gap from here is a split
// The mean of all 24 from here on (|mean - 100|) reads as a general excess or
// deficiency in the разбор.
inline constexpr double kOverallBorder = kStep / 2;
inline constexpr double kPlainGapBelow = 17.5; // every other gap stays below this
static_assert(kCorridorBand.high < kMildBorder && kMildBorder < kMildBand.low);
static_assert(kMildBand.high < kStrongBorder && kStrongBorder < kStrongBand.low);

using Cells = std::array<int, kCells>; // a class per cell

// How strong a finding's deviations are, decided by the words of its text:
// chronic, tendency, risk, remission ... lie just past a line; acute states,
// flares and attacks reach Н2/В2.
enum class Course { Mild, Strong, Either };
// Whether its charts show a left/right split: a side named in the text needs
// one, a body region permits one, anything else shows none.
enum class SplitRule { None, May, Must };

struct FindingPattern {
    int line = 0; // the lowest line of the findings text that carries it
    QString text; // the finding
    Course course = Course::Either;
    SplitRule split = SplitRule::None;
    // For a finding that may split (a body region): the supporting row,
    // 0-based, that shows on one side only on some charts, pointing to the
    // region's side. -1 for the others.
    int splitRow = -1;
    Cells key{};        // on every chart
    Cells supporting{}; // on some charts: both sides alike, or the side a finding names
    QString reason;     // why the key shows the finding: one sentence, for learners
    // Why each supporting row (0-based) may show: a clause read after the
    // row's cells, "желудок, получающий мало желчи, нередко тоже снижен".
    std::array<QString, kCells / 2> supportingWhy{};
    QString group; // the key of its one group of findings, the topic of a drill
    // The same words in English, for the English edition: the text, the
    // reason and a reason for each supporting row, as in Russian.
    struct English {
        QString text;
        QString reason;
        std::array<QString, kCells / 2> supportingWhy{};
    } english;
};

// A finding's words in the language shown now (language::current()): its
// text (the Russian one as the findings text has it, trailing space and
// all), its reason, and the reason of supporting row `row0` (0-based; empty
// where it has none).
QString shownText(const FindingPattern& f);
QString shownReason(const FindingPattern& f);
QString shownWhy(const FindingPattern& f, int row0);

// Whether a finding is a general state (over-excitation, exhaustion): its key
// has at least kGeneralCount cells deviating one way; +1 or -1, else 0.
inline constexpr int kGeneralCount = 20; // "almost all" of the 24 dots
int generalDirection(const FindingPattern& f);

struct PatternSet {
    std::vector<FindingPattern> findings; // by lowest line
    std::vector<int> ofChart;             // chart n -> index into findings
    const FindingPattern& forChart(int n) const {
        return findings[static_cast<std::size_t>(ofChart[static_cast<std::size_t>(n)])];
    }
};

// Reads the patterns source for the given findings lines (Russian, and the
// same lines in English where given). Throws SourceError
// on a malformed line, a code or line it does not know, a finding without a
// pattern or with two, a course or split rule its text contradicts, a course
// its strengths break, a one-sided key row where no split is allowed (or none
// where one is needed), a one-sided supporting row off the finding's side, a
// region row that is no supporting row, a supporting row stronger than the
// key, a supporting row without its reason (or a reason without its row), a
// finding without a group or with more than one, a course "either" under a
// strong key cell (which shows on every chart), supporting rows that could
// complete the key of a finding whose key the own key does not hold, and two
// findings whose keys are less than 2 apart, and English reasons that are
// missing, hold Cyrillic letters or name other supporting rows.
PatternSet readPatterns(const QString& path, const QStringList& findings,
                        const QStringList& englishFindings = {});

// What the words of a finding's text ask for: the course they force (none when
// they name neither kind of state) and the split rule.
std::optional<Course> courseByWords(const QString& text);
SplitRule splitByWords(const QString& text);

// The class of a reading in percent of the norm.
int classOf(double reading);

// The deviation of every cell as a sign: -1, 0 (inside the corridor) or +1.
using Signs = std::array<int, kCells>;
Signs signsOf(const Cells& classes);
Signs signsOf(const std::array<double, kCells>& readings);

// The distance between what a chart shows and what a finding's key asks
// for: 1 for each cell that deviates on one and not on the other, 2 for each
// cell that deviates the other way, which speaks more strongly against it.
int distance(const Signs& a, const Signs& b);

// Whether a finding's whole key shows on a chart: every key cell deviating
// its way at its strength, and the quiet side of a one-sided key row (the
// split it asks for) inside the corridor.
bool keyShown(const FindingPattern& f, const std::array<double, kCells>& readings);
// Whether `big`'s key holds `small`'s: every key cell of `small` is a key
// cell of `big` with the same class, and each quiet side of `small` quiet in
// `big`'s key. A chart of `big` then shows `small`'s whole key too, and
// `big` explains more.
bool keyHolds(const FindingPattern& big, const FindingPattern& small);
// Whether `own`'s key with some of its supporting rows (at any strength its
// course allows) could show the whole key of `other`.
bool supportingMayComplete(const FindingPattern& own, const FindingPattern& other);

QString courseName(Course course);
QString splitName(SplitRule split);

} // namespace chart
