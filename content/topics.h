#pragma once

// The topics a drill may take, read once from the embedded content: every
// finding, each group of findings, each skill (chart/topics.h).

#include "chart/topics.h"

#include <QString>

#include <vector>

namespace content {

const std::vector<chart::Topic>& topics();
// The topic of that key, null when there is none.
const chart::Topic* topicOfKey(const QString& key);
// The name of the topic of that key in the language shown now, the key
// itself when there is none (a journal written by another version).
QString topicName(const QString& key);
// The numbered questions whose finding the topic holds, in number order.
std::vector<int> questionsOf(const chart::Topic& topic);
// Every finding (its lowest line) in the order of the groups, each group's in
// ascending order: the order "Повторение" and "Освоение" go through them.
const std::vector<int>& findingsInGroupOrder();

} // namespace content
