/*
 * Draws charts by trial: an attempt chooses which supporting rows and which stray cell show, fills
 * in the readings row by row, and is dropped at the first check it fails. The set is built in
 * chart order, because a chart is compared with those of its own run drawn before it. Seeds come
 * from the chart's number and the attempt, so a rerun repeats the same choices. The CSV half
 * writes the readings and reads them back, both in the cell order of cellOf.
 */
#include "chart/readings.h"

#include "chart/layout.h"
#include "chart/source_error.h"
#include "chart/source_file.h"

#include "chart/house_rules.h"
#include "chart/mix.h"
#include "chart/row_draw.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace chart {

Readings drawChart(const FindingPattern& own, const std::vector<FindingPattern>& all,
                   std::uint64_t seed, bool incidental, const std::vector<Readings>& siblings,
                   bool vary) {
    std::optional<RuleBreak> last;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        // attempt + 1 is never zero and the multiplier is odd, so each attempt starts Mix from a
        // different seed, and none starts from the bare seed that makeReadings uses for its own
        // pick.
        Mix mix(seed ^ (0xA24BAED4963EE407ull * static_cast<std::uint64_t>(attempt + 1)));
        Cells want = own.key;
        std::vector<int> free; // rows outside the pattern
        for (int row0 = 0; row0 < kRows; ++row0) {
            if (own.supporting[cellOf(row0, 0)] || own.supporting[cellOf(row0, 1)]) {
                // A supporting row left out here keeps its key classes and is not added to free,
                // so the stray never lands on it and passes for the supporting deviation.
                if (mix.unit() < 0.5)
                    continue;
                wantSupportingRow(own, row0, mix, &want);
            } else if (own.key[cellOf(row0, 0)] == 0 && own.key[cellOf(row0, 1)] == 0) {
                free.push_back(row0);
            }
        }
        int strayCell = -1;
        if (incidental && !free.empty()) {
            const int row0 =
                free[static_cast<std::size_t>(mix.below(static_cast<int>(free.size())))];
            strayCell = cellOf(row0, mix.below(2));
            want[strayCell] = mix.unit() < 0.5 ? -1 : 1;
        }

        Readings r{};
        bool drawn = true;
        for (int row0 = 0; row0 < kRows && drawn; ++row0) {
            const int lc = cellOf(row0, 0), rc = cellOf(row0, 1);
            double l = 0, rr = 0;
            if (lc == strayCell || rc == strayCell) {
                // the stray side just past a line, the other side near it inside
                drawStrayRow(want[strayCell], mix, lc == strayCell ? &l : &rr,
                             lc == strayCell ? &rr : &l);
            } else {
                drawn = drawRow(want[lc], want[rc], RowBands{}, mix, &l, &rr);
            }
            r[lc] = roundedReading(kNorm + l);
            r[rc] = roundedReading(kNorm + rr);
        }
        if (!drawn)
            continue;
        // Comparing with the first sibling is enough: makeReadings sets vary only when the
        // siblings all deviate on the same cells.
        if (vary && !siblings.empty() && deviatingCells(r) == deviatingCells(siblings.front()))
            continue;
        if (std::any_of(siblings.begin(), siblings.end(),
                        [&](const Readings& s) { return nearCopy(r, s); }))
            continue;
        last = checkChart(r, own, all);
        if (!last)
            return r;
    }
    throw std::runtime_error(
        QStringLiteral("no chart of \"%1\" passes the house rules: rule %2, %3")
            .arg(own.text)
            .arg(last ? last->rule : 5)
            .arg(last ? last->what : QStringLiteral("it keeps repeating its neighbours' cells"))
            .toStdString());
}

std::vector<Readings> makeReadings(const PatternSet& patterns, std::uint64_t seed) {
    std::vector<Readings> out;
    const int n = static_cast<int>(patterns.ofChart.size());
    out.reserve(static_cast<std::size_t>(n));
    int runStart = 0;
    for (int i = 0; i < n; ++i) {
        // A run is a stretch of neighbouring charts with the same finding. For ofChart 4, 4, 4, 7,
        // chart 2 has runStart 0, two siblings and lastOfRun true, so vary can be set there; chart
        // 3 starts a new run with no siblings.
        if (i > 0 && patterns.ofChart[i] != patterns.ofChart[i - 1])
            runStart = i;
        const bool lastOfRun = i + 1 == n || patterns.ofChart[i + 1] != patterns.ofChart[i];
        const std::vector<Readings> siblings(out.begin() + runStart, out.end());
        // a run of three or more must not deviate on the same cells throughout
        bool vary = lastOfRun && siblings.size() >= 2;
        for (const Readings& s : siblings)
            vary = vary && deviatingCells(s) == deviatingCells(siblings.front());
        const std::uint64_t chartSeed = seed * 1000003ull + static_cast<std::uint64_t>(i);
        Mix pick(chartSeed);
        const bool incidental = pick.unit() < 1.0 / 3;
        out.push_back(drawChart(patterns.forChart(i), patterns.findings, chartSeed, incidental,
                                siblings, vary));
    }
    return out;
}

// One decimal loses nothing, as drawChart rounds to tenths. The columns go row by row, left before
// right, which is the order of cellOf and thus of the array.
QByteArray readingsCsv(const std::vector<Readings>& readings) {
    QByteArray out = "chart";
    for (const Row& row : kChartRows)
        out += QByteArray(",") + row.code + "_L," + row.code + "_R";
    out += '\n';
    for (std::size_t n = 0; n < readings.size(); ++n) {
        out += QByteArray::number(static_cast<qulonglong>(n));
        for (double v : readings[n])
            out += ',' + QByteArray::number(v, 'f', 1);
        out += '\n';
    }
    return out;
}

std::vector<Readings> parseReadingsCsv(const QString& path) {
    std::vector<Readings> out;
    int lineNo = 0;
    for (const QByteArray& line : readSourceFile(path).split('\n')) {
        ++lineNo;
        // The header is skipped unread. Blank lines are skipped too but still counted, so an error
        // names the line's real place in the source.
        if (lineNo == 1 || line.trimmed().isEmpty())
            continue;
        const QList<QByteArray> fields = line.split(',');
        if (fields.size() != kCells + 1)
            throw SourceError(
                path, lineNo,
                QStringLiteral("%1 values, expected %2").arg(fields.size() - 1).arg(kCells));
        bool ok = false;
        // toInt gives 0 on failure, which would match the first chart's number, hence the check of
        // ok as well.
        if (fields[0].toInt(&ok) != static_cast<int>(out.size()) || !ok)
            throw SourceError(path, lineNo,
                              QStringLiteral("charts must be numbered 0, 1, ... in order"));
        Readings r{};
        for (int c = 0; c < kCells; ++c) {
            r[static_cast<std::size_t>(c)] = fields[c + 1].toDouble(&ok);
            if (!ok || std::abs(r[static_cast<std::size_t>(c)] - kNorm) > kMaxDeviation)
                throw SourceError(
                    path, lineNo,
                    QStringLiteral("bad reading \"%1\"").arg(QString::fromLatin1(fields[c + 1])));
        }
        out.push_back(r);
    }
    return out;
}

} // namespace chart
