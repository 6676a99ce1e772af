/*
 * Turns a difficulty level into chart rules, a plain text key and a translated name, and reads the
 * key back. rulesOf starts from the defaults in LevelRules, so Normal changes nothing and the
 * other two override only what differs. levelOfKey compares against levelKey, so the two
 * directions cannot drift apart.
 */
#include "chart/level.h"

#include <QCoreApplication>

namespace chart {

LevelRules rulesOf(Level level) {
    LevelRules r;
    switch (level) {
    case Level::Easy:
        // well inside: clear of each band's edges, the corridor hugging Ср.
        r.corridor = {0, 8};
        r.mild = {30, 33};
        r.strong = {46, 56};
        r.spread = false;
        r.supporting = false;
        r.maxIncidental = 0;
        r.corridorMean = 8;
        break;
    case Level::Normal:
        break;
    case Level::Hard:
        r.maxIncidental = 2;
        r.corridorMean = 8;
        r.nearLineShare = 0.4;
        r.mildNearShare = 0.5;
        break;
    }
    return r;
}

const char* levelKey(Level level) {
    switch (level) {
    case Level::Easy:
        return "easy";
    case Level::Hard:
        return "hard";
    case Level::Normal:
        break;
    }
    return "normal";
}

// The match is exact and case-sensitive: "hard" gives Hard, while "Hard" or an empty key gives
// nullopt rather than falling back to Normal.
std::optional<Level> levelOfKey(std::string_view key) {
    for (Level l : {Level::Easy, Level::Normal, Level::Hard})
        if (key == levelKey(l))
            return l;
    return std::nullopt;
}

QString levelName(Level level) {
    switch (level) {
    case Level::Easy:
        return QCoreApplication::translate("Level", "Легкий");
    case Level::Hard:
        return QCoreApplication::translate("Level", "Трудный");
    case Level::Normal:
        break;
    }
    return QCoreApplication::translate("Level", "Обычный");
}

} // namespace chart
