/*
 * Looks up drill topics by key and matches them with questions and findings, all from the one list
 * that topics() reads on first use. The pointers topicOfKey returns point into that static list
 * and so outlive the call.
 */
#include "content/topics.h"

#include "content/chart_sources.h"
#include "content/facts.h"

#include <algorithm>

namespace content {

const std::vector<chart::Topic>& topics() {
    static const std::vector<chart::Topic> all =
        chart::readTopics(QStringLiteral(":/sources/groups.tsv"), patterns());
    return all;
}

const chart::Topic* topicOfKey(const QString& key) {
    for (const chart::Topic& t : topics())
        if (t.key == key)
            return &t;
    return nullptr;
}

std::vector<int> questionsOf(const chart::Topic& topic) {
    std::vector<int> out;
    // Question numbers start at 1, though charts start at 0. The binary search relies on
    // topic.findings being in ascending order.
    for (int q = 1; q <= facts::kQuestionCount; ++q)
        if (std::binary_search(topic.findings.begin(), topic.findings.end(), findingLine(q)))
            out.push_back(q);
    return out;
}

QString topicName(const QString& key) {
    const chart::Topic* t = topicOfKey(key);
    return t ? chart::shownName(*t) : key;
}

const std::vector<int>& findingsInGroupOrder() {
    static const std::vector<int> order = [] {
        std::vector<int> out;
        // Skipping the other kinds keeps a finding from coming in again through a topic that is no
        // group.
        for (const chart::Topic& t : topics())
            if (t.kind == chart::TopicKind::Group)
                out.insert(out.end(), t.findings.begin(), t.findings.end());
        return out;
    }();
    return order;
}

} // namespace content
