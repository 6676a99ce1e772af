#pragma once

// What the statistics show, computed by the journal from first answers only.

#include <QDate>

#include <vector>

namespace journal {

struct Summary {
    int answers = 0;
    int right = 0;
    double seconds = 0;
};

struct FindingStat {
    int finding = 0; // the lowest line that carries it
    int asked = 0;
    int right = 0;
    qint64 lastMs = 0;
};

struct Confusion {
    int finding = 0; // the right one
    int chosen = 0;  // the one chosen instead
    int count = 0;
};

struct Day {
    QDate date; // local calendar day
    int answers = 0;
    int right = 0;
};

// The figures under the chart worked out: each field's first check on a chart.
struct Figures {
    int checked = 0;
    int right = 0;
};

struct Statistics {
    Summary today, week, all; // local today, the last 7 days, all time
    Figures figures;          // all time
    std::vector<FindingStat> byFinding;
    std::vector<Confusion> confusions; // most frequent first
    std::vector<Day> days;             // the last 30 days, oldest first, days without answers too
};

} // namespace journal
