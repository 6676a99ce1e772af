// Every chart shows its finding: the dots read back from the embedded
// pictures give the readings they were drawn from, each inside its row's
// band, and fit their own finding's pattern better than any other's.
#include "chart/findings_source.h"
#include "chart/layout.h"
#include "chart/pattern.h"
#include "chart/readings.h"
#include "content/content.h"
#include "tests/support/chart_readback.h"
#include "tests/support/house_rule_table.h"

#include "chart/house_rules.h"

#include <QTest>

#include <functional>
#include <set>

using namespace chart;

namespace {

constexpr int kCharts = content::facts::kChartCount;

} // namespace

// The sources and both sets of pictures are read once in initTestCase, and the tests only look at
// them. The vectors are indexed by chart number, from 0.
class TestChartReadings : public QObject {
    Q_OBJECT

    std::vector<Readings> drawn_;
    std::vector<Readings> read_;
    std::vector<Readings> sharp_; // read from the double-resolution pictures
    PatternSet patterns_;
    QStringList findings_;

    // The pattern belonging to chart n's finding. Charts of one finding share it, so any of their
    // numbers will do.
    const FindingPattern& own(int n) const { return patterns_.forChart(n); }

  private slots:
    // The findings are read before the patterns, because readPatterns needs them. The sizes are
    // compared before the loop, so a short source stops the run here and not as a bad index in a
    // later test.
    void initTestCase() {
        drawn_ = parseReadingsCsv(QStringLiteral(CONTENT_BUILD_DIR "/values.csv"));
        findings_ = readFindings(QStringLiteral(CONTENT_SOURCE_DIR "/findings.tsv"), kCharts);
        patterns_ = readPatterns(QStringLiteral(CONTENT_SOURCE_DIR "/patterns.tsv"), findings_);
        QCOMPARE(drawn_.size(), std::size_t(kCharts));
        QCOMPARE(patterns_.findings.size(), std::size_t(59));
        for (int n = 0; n < kCharts; ++n) {
            QString fault;
            read_.push_back(readBack(n, 1, &fault));
            sharp_.push_back(readBack(n, 2, &fault));
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
    }

    void dotsGiveTheirReadingsWithinAPixel() {
        // How much of a reading one pixel's width covers in the single-size picture. The
        // double-size picture is held to the same tolerance, not to half of it.
        const double pixel = chart::kPercentPerZone / chart::kZoneWidth;
        for (int n = 0; n < kCharts; ++n)
            for (int c = 0; c < kCells; ++c)
                for (const auto& [read, tolerance] :
                     {std::pair{&read_, pixel}, std::pair{&sharp_, pixel}})
                    QVERIFY2(std::abs((*read)[n][c] - drawn_[n][c]) <= tolerance,
                             qPrintable(QStringLiteral("chart %1 cell %2: drew %3, reads %4")
                                            .arg(n)
                                            .arg(c)
                                            .arg(drawn_[n][c])
                                            .arg((*read)[n][c])));
    }

    // The content's house rules, each held against every chart.
    void everyChartKeepsTheHouseRules_data() {
        QTest::addColumn<int>("rule");
        // A row carries the rule's index instead of the check itself, as an int needs no metatype
        // of its own. The rule's name labels the row, so a failure says which rule broke.
        for (std::size_t i = 0; i < rules_table::houseRules().size(); ++i)
            QTest::newRow(rules_table::houseRules()[i].name) << static_cast<int>(i);
    }
    void everyChartKeepsTheHouseRules() {
        QFETCH(int, rule);
        const rules_table::Check& check =
            rules_table::houseRules()[static_cast<std::size_t>(rule)].check;
        for (int n = 0; n < kCharts; ++n) {
            // A check answers with the fault in words, and an empty string means the rule is kept.
            // The first chart that breaks it ends the row.
            const QString fault = check(drawn_[n], own(n), patterns_.findings, {});
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("chart %1: %2").arg(n).arg(fault)));
        }
    }

    void aboutAThirdOfTheChartsCarryAStray() {
        int with = 0;
        for (int n = 0; n < kCharts; ++n)
            with += incidentalCount(drawn_[n], own(n)) > 0;
        // Shares are compared in whole numbers, both sides multiplied out, so nothing is lost to
        // division. With 176 charts, 25 to 40 percent means from 44 to 70 of them.
        QVERIFY2(with * 100 >= 25 * kCharts && with * 100 <= 40 * kCharts,
                 qPrintable(QStringLiteral("%1 of %2").arg(with).arg(kCharts)));
    }

    // Charts of one finding differ in which cells deviate, and none is a near-copy.
    void runsVary() {
        // Walks over runs of neighbouring charts with the same finding. The step to the next run
        // is at the foot of the loop, so an added continue would have to move first on by itself.
        for (int first = 0; first < kCharts;) {
            int last = first;
            // The bound is tested before the next finding is read, so the last run ends at the
            // last chart without reading past it.
            while (last + 1 < kCharts && findings_[last + 1] == findings_[first])
                ++last;
            std::set<unsigned> sets;
            for (int i = first; i <= last; ++i) {
                sets.insert(deviatingCells(drawn_[i]));
                for (int j = first; j < i; ++j) {
                    // Two charts are near-copies when all their cells lie within 5 of each other.
                    // One cell further apart is enough to tell them apart: 40 against 46 passes,
                    // 40 against 45 does not.
                    bool near = true;
                    for (int c = 0; c < kCells; ++c)
                        near = near && std::abs(drawn_[i][c] - drawn_[j][c]) <= 5;
                    QVERIFY2(!near, qPrintable(QStringLiteral("charts %1 and %2").arg(j).arg(i)));
                }
            }
            // Asked only of runs of three or more, such as charts 4 to 6. Two charts may deviate
            // in the same cells, as long as they are not near-copies.
            if (last - first >= 2)
                QVERIFY2(sets.size() >= 2,
                         qPrintable(QStringLiteral("run %1-%2 never varies").arg(first).arg(last)));
            first = last + 1;
        }
    }

    void keysLieAtLeastTwoCellsApart() {
        for (const FindingPattern& a : patterns_.findings)
            for (const FindingPattern& b : patterns_.findings)
                if (&a != &b)
                    QVERIFY(distance(signsOf(a.key), signsOf(b.key)) >= 2);
    }

    // Pairs the review singled out must differ by more than two key cells.
    void lookAlikesStayApart_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        // The two numbers are charts, one for each finding of the pair; own() turns them into
        // patterns.
        QTest::newRow("pancreatitis and hyposecretory gastritis") << 52 << 8;
        QTest::newRow("kidney-stone risk and pyelonephritis") << 93 << 49;
        QTest::newRow("overeating and hyperacid gastritis") << 113 << 69;
        QTest::newRow("ischaemic heart disease and arrhythmia") << 144 << 85;
        QTest::newRow("lumbar osteochondrosis and right-side radiculitis") << 13 << 148;
    }
    void lookAlikesStayApart() {
        QFETCH(int, a);
        QFETCH(int, b);
        // Stricter than the general rule of two: here the key signs must differ in at least three
        // cells.
        QVERIFY(distance(signsOf(own(a).key), signsOf(own(b).key)) > 2);
    }

    // The two findings that differ in one word must look different.
    void thyroidFindingsAreOpposite() {
        int opposite = 0;
        for (int c = 0; c < kCells; ++c)
            opposite += own(11).key[c] * own(12).key[c] < 0;
        QVERIFY(opposite >= 2);
    }

    // Blood pressure shows as pericardium low without a split.
    void bloodPressureReadsAsPericardiumLow_data() {
        QTest::addColumn<int>("line");
        QTest::newRow("hypertonic dystonia") << 22;
        QTest::newRow("hypotension") << 62;
        QTest::newRow("tendency to hypertension") << 122;
    }
    void bloodPressureReadsAsPericardiumLow() {
        QFETCH(int, line);
        const int pc = 8; // row 9, Перикард
        // Both cells of the row must be low in the key. One low cell alone would not be enough,
        // and the next check rules out a split rule on top.
        QVERIFY(own(line).key[cellOf(pc, 0)] < 0 && own(line).key[cellOf(pc, 1)] < 0);
        QCOMPARE(own(line).split, SplitRule::None);
    }
};

QTEST_MAIN(TestChartReadings) // the sharp charts are drawn with the sheet's font
#include "test_chart_readings.moc"
