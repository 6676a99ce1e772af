#pragma once

// The three levels of difficulty for charts drawn at run time, and the house
// rules each level holds its charts to. Обычный is the shipped set's rules;
// Легкий keeps to the key rows, well inside their bands, with the corridor
// dots near Ср.; Трудный adds supporting rows, up to two incidental
// deviations, and is hard in the chart itself: many corridor dots near a
// corridor line and the mild dots near their line, so the eye must measure.
// The bands of the house rules hold at every level.

#include "chart/pattern.h"

#include <QString>

#include <optional>
#include <string_view>

namespace chart {

enum class Level { Easy, Normal, Hard };

struct LevelRules {
    ReadingBand corridor = kCorridorBand; // |v - 100| of every dot inside the corridor
    ReadingBand mild = kMildBand;
    ReadingBand strong = kStrongBand;
    bool spread = true;     // a quarter of the corridor dots beyond half a step
    bool supporting = true; // supporting rows may show
    int maxIncidental = 1;
    double corridorMean = kCorridorBand.high; // |mean deviation| of the corridor dots
    // The corridor never carries the chart's mean across the разбор's border:
    // where the разбор says the deviations raise or lower the mean, they do.
    bool overallByDeviations = true;
    // At least this share of the corridor dots lies near a corridor line
    // (|v - 100| >= kNearCorridorLine), and of the mild dots near their line
    // (|v - 100| <= kNearMildLine); 0 asks for none.
    double nearLineShare = 0;
    double mildNearShare = 0;
};

inline constexpr double kNearCorridorLine = 17; // within 8 of Н1/В1, inside the band
inline constexpr double kNearMildLine = 30;     // within 5 of Н1/В1, inside the band

LevelRules rulesOf(Level level);

// "easy", "normal", "hard": the names the driver and the journal use.
const char* levelKey(Level level);
std::optional<Level> levelOfKey(std::string_view key);
QString levelName(Level level); // "Легкий", "Обычный", "Трудный"

} // namespace chart
