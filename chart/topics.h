#pragma once

// What a drill may be about: every finding, one group of findings, or a
// skill that cuts across the groups. The groups are content (each finding's
// group in the patterns source, their names in the groups source); the
// skills are read from the patterns themselves:
//
//   "Расщепления"        the findings whose every chart carries a split;
//   "Сильные отклонения" the findings whose key reaches В2/Н2 on every chart;
//   "Широкие картины"    the general states and the findings whose key
//                        covers kWideKeyRows rows or more (named apart from
//                        the group of general states, "Общий тонус").
//
// Every name starts with a capital letter.

#include "chart/pattern.h"

#include <QString>

#include <vector>

namespace chart {

inline constexpr int kMinGroupFindings = 3; // a group's drill needs some variety
inline constexpr int kWideKeyRows = 6;

enum class TopicKind { All, Group, Skill };

struct Topic {
    QString key;  // Latin letters and hyphens, for the journal and quiz-play
    QString name; // in Russian, as the learner reads it
    TopicKind kind = TopicKind::All;
    std::vector<int> findings; // lowest lines, ascending
    QString english = {};      // a group's name in English; the others' are translated
};

// A topic's name in the language shown now (language::current()).
QString shownName(const Topic& topic);

// Every topic: all findings first, then the groups in the order of the
// groups source (lines "key<TAB>name<TAB>English name"), then the skills.
// Throws SourceError naming the file and line on a malformed line, a name
// without its English (or with Cyrillic letters in it), a key given twice, a
// finding whose group the source does not name, or a group of fewer than
// kMinGroupFindings findings.
std::vector<Topic> readTopics(const QString& groupsPath, const PatternSet& patterns);

// The skills alone, in the order above.
std::vector<Topic> skillsOf(const PatternSet& patterns);

// Whether a key cell lies at В2/Н2, and so on every chart of the finding.
bool keyReachesStrong(const FindingPattern& f);

// The rows (of 12) that the finding's key deviates on, on either side.
int keyRows(const FindingPattern& f);

} // namespace chart
