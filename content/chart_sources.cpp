/*
 * Serves the charts' finding patterns and readings from embedded tables, and builds explanations
 * from them. The tables are read together on the first call that needs either, then shared by
 * later calls through sources(). Readings and patterns are both looked up by chart number.
 */
#include "content/chart_sources.h"

#include "chart/findings_source.h"
#include "content/content.h"
#include "content/facts.h"

namespace content {

namespace {

struct Sources {
    chart::PatternSet patterns;
    std::vector<chart::Readings> readings;
};

const Sources& sources() {
    static const Sources s = [] {
        Sources out;
        const chart::FindingTexts findings =
            chart::readFindingTexts(QStringLiteral(":/sources/findings.tsv"), facts::kFindingCount);
        out.patterns = chart::readPatterns(QStringLiteral(":/sources/patterns.tsv"),
                                           findings.russian, findings.english);
        out.readings = chart::parseReadingsCsv(QStringLiteral(":/sources/values.csv"));
        // Readings are found by position, so their count has to match the charts. Throwing here
        // leaves `s` uninitialised, and the next call reads the tables again.
        if (out.readings.size() != static_cast<std::size_t>(facts::kChartCount))
            throw ContentError("the readings of the charts are missing from the content");
        return out;
    }();
    return s;
}

} // namespace

const chart::PatternSet& patterns() {
    return sources().patterns;
}

const chart::Readings& readings(int chart) {
    return sources().readings.at(static_cast<std::size_t>(chart));
}

int findingLine(int n) {
    return patterns().forChart(n).line;
}

QString findingTextOfLine(int line) {
    return chart::shownText(patterns().forChart(line));
}

QString findingTextIn(int line, language::Language lang) {
    const chart::FindingPattern& f = patterns().forChart(line);
    return lang == language::Language::English ? f.english.text : f.text;
}

// `wrong` stays null when nothing was chosen (a negative `chosen`) or when both charts share a
// pattern: if ofChart holds 2 for charts 3 and 8, explainChart(3, 8) has no wrong finding to
// explain.
chart::Explanation explainChart(int n, int chosen) {
    const chart::PatternSet& p = patterns();
    const chart::FindingPattern* wrong =
        chosen >= 0 && p.ofChart.at(static_cast<std::size_t>(chosen)) !=
                           p.ofChart.at(static_cast<std::size_t>(n))
            ? &p.forChart(chosen)
            : nullptr;
    return chart::explain(readings(n), p.forChart(n), wrong);
}

} // namespace content
