#pragma once

// The three levels of difficulty for charts drawn at run time, and the house
// rules each level holds its charts to. Обычный is the shipped set's rules;
// Лёгкий keeps to the key rows, well inside their bands, with the corridor
// dots near Ср.; Трудный adds supporting rows, up to two incidental
// deviations and a corridor drawn off-centre as a group. The bands of the
// house rules hold at every level.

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
};

LevelRules rulesOf(Level level);

// "easy", "normal", "hard": the names the driver and the journal use.
const char* levelKey(Level level);
std::optional<Level> levelOfKey(std::string_view key);
QString levelName(Level level); // "Лёгкий", "Обычный", "Трудный"

} // namespace chart
