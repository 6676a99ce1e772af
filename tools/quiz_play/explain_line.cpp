/*
 * Builds the explain reply as one JSON line. The checked option is turned into a finding number,
 * the content code explains the chart against that finding, and the result is written out part by
 * part. Lists are gathered as plain strings and get their brackets only when put into the
 * enclosing object, so an empty list still comes out as []. The quiz and the window are only read.
 */
#include "tools/quiz_play/explain_line.h"

#include "chart/layout.h"
#include "content/chart_sources.h"
#include "tools/quiz_play/json.h"

namespace {

std::string utf8(const QString& s) {
    return s.toUtf8().toStdString();
}

// Side 0 is left and any other value reads as right.
const char* side(int s) {
    return s == 0 ? "L" : "R";
}

const char* kind(chart::CellKind k) {
    switch (k) {
    case chart::CellKind::Key:
        return "key";
    case chart::CellKind::Supporting:
        return "supporting";
    // Leaves the switch for the return below; with no default label, a compiler that checks enum
    // switches can point out a kind added later.
    case chart::CellKind::Incidental:
        break;
    }
    return "incidental";
}

} // namespace

std::string explainLine(const quiz::Quiz& quiz, const TextWindow& window,
                        const content::FreshChart* drawn) {
    const int q = quiz.question();
    const int checked = window.checked();
    // Options count from 1 and the vector from 0, so checked option 3 reads entry 2; with nothing
    // checked, -1 goes on as the finding.
    const int chosen =
        checked > 0 ? quiz.CtrlInfos()[static_cast<std::size_t>(checked - 1)].FindingNo : -1;
    const chart::Explanation e =
        drawn ? content::explainFresh(*drawn, chosen) : content::explainChart(q, chosen);

    JsonObject readings;
    for (int s = 0; s < 2; ++s) {
        std::string list;
        for (int row0 = 0; row0 < chart::kRows; ++row0)
            appendItem(list, jsonNumber(e.readings[chart::cellOf(row0, s)]));
        readings.raw(side(s), "[" + list + "]");
    }
    std::string deviations, splits;
    // Only the sign of dir is sent, so its size is lost; strength travels separately in "strong".
    for (const chart::Deviation& d : e.deviations)
        appendItem(deviations, JsonObject()
                                   .num("row", d.row)
                                   .str("side", side(d.side))
                                   .str("dir", d.dir > 0 ? "+" : "-")
                                   .boolean("strong", d.strong)
                                   .str("kind", kind(d.kind))
                                   .text());
    for (const chart::Split& s : e.splits)
        appendItem(splits, JsonObject().num("row", s.row).str("higher", side(s.higher)).text());
    const chart::Derived& d = e.derived;
    JsonObject line;
    line.str("cmd", "explain")
        .num("q", q)
        .raw("readings", readings.text())
        .raw("deviations", "[" + deviations + "]")
        .raw("splits", "[" + splits + "]")
        .raw("derived", JsonObject()
                            .num("mean", d.mean)
                            .num("yin", d.yin)
                            .num("yang", d.yang)
                            .num("left", d.left)
                            .num("right", d.right)
                            .num("left_right", d.leftRight)
                            .num("upper_lower", d.upperLower)
                            .text())
        .str("finding", utf8(e.finding))
        .str("text", utf8(e.text));
    // Without a comparison the key is left out, not set to null, so a reader must test for its
    // presence.
    if (e.against) {
        std::string differences;
        for (const QString& s : e.against->differences)
            appendItem(differences, jsonString(utf8(s)));
        line.raw("against", JsonObject()
                                .str("finding", utf8(e.against->finding))
                                .raw("differences", "[" + differences + "]")
                                .boolean("key_shown", e.against->keyShown)
                                .text());
    }
    return line.text();
}
