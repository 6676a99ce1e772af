/*
 * Draws practice charts on demand from the content's finding patterns and supplies what a question
 * on one needs: its picture, its разбор and the pool of its wrong options. Callers name findings
 * by number; patternOf turns a number into an index in patterns().findings, and results go back
 * out as lowest lines, so the index stays inside this code. A FreshChart carries its readings, so
 * picture, разбор and pool work from one drawing without repeating it.
 */
#include "content/fresh_chart.h"

#include "chart/house_rules.h"
#include "chart/level_chart.h"
#include "chart/look_alikes.h"
#include "chart/renderer.h"
#include "content/chart_sources.h"
#include "content/content.h"

namespace content {

namespace {

// Gives the index in patterns().findings of the pattern that finding number carries. The range is
// checked first because ofChart is then indexed unchecked.
int patternOf(int finding) {
    const chart::PatternSet& p = patterns();
    if (finding < 0 || static_cast<std::size_t>(finding) >= p.ofChart.size())
        throw ContentError("finding " + std::to_string(finding) + " is not in the content");
    return p.ofChart[static_cast<std::size_t>(finding)];
}

} // namespace

const std::vector<int>& freshFindings() {
    static const std::vector<int> lines = [] {
        std::vector<int> out;
        for (const chart::FindingPattern& f : patterns().findings)
            out.push_back(f.line);
        return out;
    }();
    return lines;
}

FreshChart drawFreshChart(int finding, chart::Level level, std::uint64_t seed) {
    const chart::PatternSet& p = patterns();
    const chart::FindingPattern& own = p.findings[static_cast<std::size_t>(patternOf(finding))];
    // Keeps own.line rather than the number asked for, so two finding numbers of one pattern give
    // the same chart.finding, which the Easy pool compares with f.line.
    return FreshChart{own.line, level, seed, chart::drawAtLevel(own, p.findings, level, seed)};
}

std::optional<FreshChart> redrawFreshChart(int finding, std::string_view level,
                                           std::uint64_t seed) {
    const std::optional<chart::Level> known = chart::levelOfKey(level);
    if (!known)
        return std::nullopt;
    try {
        return drawFreshChart(finding, *known, seed);
    } catch (const std::exception&) {
        return std::nullopt; // e.g. a finding the content no longer has
    }
}

QImage freshPicture(const FreshChart& chart, int scale) {
    return scale == 1 ? chart::renderedChart(chart.readings)
                      : chart::renderedGreyChart(chart.readings, scale);
}

chart::Explanation explainFresh(const FreshChart& chart, int chosen) {
    const chart::PatternSet& p = patterns();
    const int own = patternOf(chart.finding);
    // Patterns are compared, not numbers: a chosen finding of the same pattern leaves this null,
    // as -1 does.
    const chart::FindingPattern* wrong =
        chosen >= 0 && patternOf(chosen) != own
            ? &p.findings[static_cast<std::size_t>(patternOf(chosen))]
            : nullptr;
    return chart::explain(chart.readings, p.findings[static_cast<std::size_t>(own)], wrong);
}

std::vector<int> wrongOptionPool(const FreshChart& chart, int options) {
    const chart::PatternSet& p = patterns();
    const int own = patternOf(chart.finding);
    std::vector<int> lines;
    switch (chart.level) {
    case chart::Level::Hard: {
        const auto allowed = [&](const chart::FindingPattern& f) {
            // a general state is excluded at a glance unless the chart is one
            const int general = chart::generalDirection(f);
            return !chart::courseRulesOut(f, chart.readings) &&
                   !chart::splitRulesOut(f, chart.readings) &&
                   (general == 0 ||
                    chart::deviatingOneWay(chart.readings, general) >= chart::kGeneralCount);
        };
        // One option is the right answer: for 5 options this asks for 4, and if 3 come back the
        // fill below asks for 1.
        for (int i : chart::lookAlikes(p.findings, own, options - 1, allowed))
            lines.push_back(p.findings[static_cast<std::size_t>(i)].line);
        // where the content has too few such findings for the options asked,
        // the nearest of the others fill up
        if (static_cast<int>(lines.size()) < options - 1)
            for (int i :
                 chart::lookAlikes(p.findings, own, options - 1 - static_cast<int>(lines.size()),
                                   [&](const chart::FindingPattern& f) {
                                       // Takes just what allowed refused, so the fill cannot
                                       // repeat a finding already listed; general states stay out
                                       // here too.
                                       return !allowed(f) && chart::generalDirection(f) == 0;
                                   }))
                lines.push_back(p.findings[static_cast<std::size_t>(i)].line);
        break;
    }
    case chart::Level::Easy:
        for (const chart::FindingPattern& f : p.findings)
            if (f.line != chart.finding &&
                !chart::shareKeyCell(f, p.findings[static_cast<std::size_t>(own)]))
                lines.push_back(f.line);
        break;
    case chart::Level::Normal:
        break;
    }
    return lines;
}

} // namespace content
