#pragma once

// Working out the figures under the chart: the learner types each of the
// seven derived values, and each is judged against the value worked out
// from the chart's readings. Plain C++: the true values come from the
// chart's reading model; this module holds the tolerances and what each
// field has shown so far.
//
// A value within kTolerance of the truth (kRatioTolerance for the two
// ratios, both ends included) is right, unless it is a ratio turned upside
// down: one on the other side of 1 than the truth (Лев./Прав. read as
// right over left), which is named as inverted however near it lies. After
// a field's second miss its right value is shown, and stays shown.

#include <array>
#include <optional>
#include <string_view>

namespace quiz {

enum class Figure { Mean, Yin, Yang, Left, Right, LeftRight, UpperLower };

inline constexpr std::array<Figure, 7> kFigures = {
    Figure::Mean,  Figure::Yin,       Figure::Yang,      Figure::Left,
    Figure::Right, Figure::LeftRight, Figure::UpperLower};
inline constexpr double kTolerance = 0.5;       // percent of the norm
inline constexpr double kRatioTolerance = 0.02; // Лев./Прав. and Верх/Низ
inline constexpr int kRevealAfterMisses = 2;

// "mean", "yin", "yang", "left", "right", "left_right", "upper_lower".
std::string_view figureKey(Figure f);
std::optional<Figure> figureOfKey(std::string_view key);
bool isRatio(Figure f);
double tolerance(Figure f);
// The decimals the caption field shows: 1, or 2 for a ratio.
int decimals(Figure f);
// `value` as the caption field shows it: rounded to its decimals.
double shown(Figure f, double value);
bool withinTolerance(Figure f, double typed, double truth);
// A ratio typed the other way round: on the other side of 1 than the truth,
// where the truth as shown is not 1 itself.
bool inverted(Figure f, double typed, double truth);

struct FigureVerdict {
    bool ok = false;
    int attempt = 0;       // 1 for the field's first check on this chart
    bool reveal = false;   // the right value is to be shown
    bool inverted = false; // a ratio turned upside down
};

// The seven fields of one chart.
class FigureChecks {
  public:
    FigureVerdict check(Figure f, double typed, double truth);
    bool solved(Figure f) const { return at(f).solved; }
    bool revealed(Figure f) const { return at(f).misses >= kRevealAfterMisses; }
    int attempts(Figure f) const { return at(f).attempts; }

  private:
    struct Field {
        int attempts = 0;
        int misses = 0;
        bool solved = false;
    };
    Field& at(Figure f) { return fields_[static_cast<std::size_t>(f)]; }
    const Field& at(Figure f) const { return fields_[static_cast<std::size_t>(f)]; }
    std::array<Field, kFigures.size()> fields_{};
};

} // namespace quiz
