#pragma once

// The content's house rules as a table, written apart from the chart
// library's own check so the two can catch each other: each rule looks at
// one chart and names its fault, or returns an empty text. The limits are
// the shipped set's; a level of difficulty changes some of them. The last
// rule reads the chart's разбор: it must tell only what the chart shows.

#include "chart/pattern.h"
#include "chart/readings.h"

#include <QString>

#include <functional>
#include <vector>

namespace rules_table {

struct Limits {
    double corridor = 22; // every dot inside the corridor within this of Ср.
    double mildLow = 28, mildHigh = 35;
    double strongLow = 42, strongHigh = 60;
    bool spread = true;              // a quarter of the corridor dots beyond 12.5
    double corridorMean = 22;        // their mean within this of Ср.
    bool overallByDeviations = true; // the corridor never moves the mean across 12.5
    bool supporting = true;          // supporting rows may show
    int strays = 1;                  // incidental deviations at most
    double nearLineShare = 0;        // of the corridor dots at least this many 17..22 from Ср.
    double mildNearShare = 0;        // of the mild dots at least this many 28..30 from Ср.
};

using Check = std::function<QString(const chart::Readings&, const chart::FindingPattern& own,
                                    const std::vector<chart::FindingPattern>& all, const Limits&)>;
struct Rule {
    const char* name;
    Check check;
};

const std::vector<Rule>& houseRules();

} // namespace rules_table
