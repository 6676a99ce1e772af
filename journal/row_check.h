#pragma once

// Whether a row read back from a journal is one this program could have
// written. Another program or person may have written the file, so every
// number that something indexes with — a finding, a question, a slot, the
// options offered — lies within the content's ranges, the seconds within
// their cap, and the mode and level are keys the program knows. A row that
// does not check is left out wherever the journal is read, and logged.

#include "journal/answer.h"
#include "journal/statistics.h"
#include "quiz/practice.h"

#include <QString>

namespace journal {

// The most options a question shows: keys 1…9 and 0 check them.
inline constexpr int kMaxOptions = 10;

bool isFinding(qint64 line); // a line of the findings text
bool isQuestion(qint64 n);   // 1..kQuestionCount
bool isModeKey(const QString& key);
bool isLevelKey(const QString& key); // a drawn chart's level; empty is none
bool isFigureField(const QString& key);

bool plausible(const Answer& a);
bool plausible(const FigureCheck& c);
bool plausible(const quiz::FirstAnswer& a);
bool plausible(const MissedChart& m);
bool plausible(const FindingStat& f);
bool plausible(const Confusion& c);

// Counts read back as totals: none below zero, never more right than asked,
// seconds finite and not negative.
Summary bounded(Summary s);
Figures bounded(Figures f);

} // namespace journal
