#pragma once

// Geometry of the chart sheet shared by the picture generator, the hover help
// and the tests: the pixel bands of the twelve rows in both blocks, the five
// scale lines, and the row → point picture table. Plain constants, no Qt.

#include "content/facts.h"

#include <array>
#include <cstddef>
#include <optional>

namespace chart {

inline constexpr int kWidth = content::facts::kChartWidth;
inline constexpr int kHeight = content::facts::kChartHeight;
inline constexpr int kRows = 12;

struct Band {
    int top;    // inclusive, chart pixel row counted from the top
    int bottom; // inclusive
    constexpr int middle2() const { return top + bottom; } // twice the middle, exact
    constexpr bool holds(int y) const { return y >= top && y <= bottom; }
};

struct Row {
    const char* label;      // UTF-8, as printed in the upper block
    const char* lowerLabel; // as printed in the lower block
    const char* code;       // meridian code used by the pattern sources
    Band upper;             // left side of the body
    Band lower;             // right side of the body
    int picture;            // point picture number, "himg<picture>"
};

inline constexpr std::array<Row, kRows> kChartRows = {{
    {"Легкие", "Легкие", "LU", {42, 57}, {245, 260}, 1},
    {"Толст. кишка", "Толст. кишка", "LI", {58, 72}, {261, 275}, 9},
    {"Желудок", "Желудок", "ST", {73, 87}, {276, 288}, 5},
    {"Селезенка", "Поджел.жел.", "SP", {88, 100}, {289, 302}, 6},
    {"Сердце", "Сердце", "HT", {101, 115}, {303, 315}, 10},
    {"Тонк. кишка", "Тонк. кишка", "SI", {116, 129}, {316, 332}, 2},
    {"Мочев. пузырь", "Мочев. пузырь", "BL", {130, 143}, {333, 347}, 4},
    {"Почки", "Почки", "KI", {144, 155}, {348, 361}, 12},
    {"Перикард", "Перикард", "PC", {156, 171}, {362, 375}, 8},
    {"Тройн. обогр.", "Тройн. обогр.", "TE", {172, 184}, {376, 389}, 7},
    {"Желчн. пузырь", "Желчн. пузырь", "GB", {185, 200}, {390, 404}, 11},
    {"Печень", "Печень", "LR", {201, 212}, {405, 419}, 3},
}};

// Row 1..12 whose upper or lower band holds chart pixel row y, if any.
constexpr std::optional<int> rowAt(int y) {
    for (int i = 0; i < kRows; ++i)
        if (kChartRows[static_cast<std::size_t>(i)].upper.holds(y) ||
            kChartRows[static_cast<std::size_t>(i)].lower.holds(y))
            return i + 1;
    return std::nullopt;
}

// The caption fields under the blocks, for the derived values: each a label
// at (x, y) and its box to the right of it.
struct Caption {
    const char* label; // UTF-8, as printed
    int x, y;
};
inline constexpr std::array<Caption, 7> kCaptions = {{{"Среднее:", 6, 436},
                                                      {"Инь:", 6, 468},
                                                      {"Янь:", 6, 500},
                                                      {"Верх/Низ:", 6, 532},
                                                      {"Левая сторона:", 252, 436},
                                                      {"Правая сторона:", 252, 468},
                                                      {"Лев./Прав.:", 252, 500}}};
inline constexpr int kCaptionLabelWidth = 110;
inline constexpr int kCaptionBoxOffset = 112; // from the label's x to its box
inline constexpr int kCaptionBoxWidth = 110;
inline constexpr int kCaptionHeight = 22;

// The scale: readings are in percent of the row's norm, Ср. = 100 and one
// scale step 25 (Н2 50, Н1 75, В1 125, В2 150); the corridor (normal) lies
// between Н1 and В1. The x position is linear in the reading.
inline constexpr int kScaleMid = 322;         // x of Ср.
inline constexpr int kZoneWidth = 62;         // pixels from one scale line to the next
inline constexpr double kNorm = 100;          // Ср.
inline constexpr double kPercentPerZone = 25; // one scale step
inline constexpr double kMaxDeviation = 60;   // readings lie within 40..160

constexpr double xOf(double reading) {
    return kScaleMid + (reading - kNorm) / kPercentPerZone * kZoneWidth;
}
constexpr double readingAt(double x) {
    return kNorm + (x - kScaleMid) / kZoneWidth * kPercentPerZone;
}

} // namespace chart
