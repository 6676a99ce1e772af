// Every chart shows its finding: the dots read back from the embedded
// pictures give the readings they were drawn from, each inside its row's
// band, and fit their own finding's pattern better than any other's.
#include "chart/findings_source.h"
#include "chart/layout.h"
#include "chart/pattern.h"
#include "chart/readings.h"
#include "content/content.h"
#include "tests/support/chart_readback.h"

#include "chart/house_rules.h"

#include <QTest>

#include <functional>
#include <set>

using namespace chart;

namespace {

constexpr int kCharts = content::facts::kChartCount;

} // namespace

// One house rule, checked on one chart of the set: the fault, or empty.
using ChartRule = std::function<QString(int n)>;

class TestChartReadings : public QObject {
    Q_OBJECT

    std::vector<Readings> drawn_;
    std::vector<Readings> read_;
    std::vector<Readings> sharp_; // read from the double-resolution pictures
    PatternSet patterns_;
    QStringList findings_;

    const FindingPattern& own(int n) const { return patterns_.forChart(n); }
    static double dev(double v) { return std::abs(v - 100); }
    static bool rowInPattern(const FindingPattern& f, int row0) {
        for (int side = 0; side < 2; ++side)
            if (f.key[cellOf(row0, side)] || f.supporting[cellOf(row0, side)])
                return true;
        return false;
    }
    int splits(int n) const {
        int k = 0;
        for (int row0 = 0; row0 < kRows; ++row0)
            k += std::abs(drawn_[n][cellOf(row0, 0)] - drawn_[n][cellOf(row0, 1)]) >= 25;
        return k;
    }

  private slots:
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
        QTest::addColumn<ChartRule>("rule");
        QTest::newRow("1 strength follows the course") << ChartRule([this](int n) {
            int strong = 0;
            for (int c = 0; c < kCells; ++c) {
                const double d = dev(drawn_[n][c]);
                if (d > 22 && !(d >= 28 && d <= 35) && !(d >= 42 && d <= 60))
                    return QStringLiteral("cell %1 is %2 from Ср.").arg(c).arg(d);
                strong += d >= 42;
            }
            if (own(n).course == Course::Mild && strong)
                return QStringLiteral("a mild finding with %1 strong cells").arg(strong);
            if (own(n).course == Course::Strong && !strong)
                return QStringLiteral("a strong finding without a strong cell");
            return QString();
        });
        QTest::newRow("2 the corridor is within 22 and spread") << ChartRule([this](int n) {
            int inside = 0, spread = 0;
            for (double v : drawn_[n])
                if (dev(v) < 25) {
                    ++inside;
                    spread += dev(v) > 12.5;
                    if (dev(v) > 22)
                        return QStringLiteral("a corridor dot at %1").arg(v);
                }
            return spread * 4 >= inside ? QString()
                                        : QStringLiteral("%1 of %2 spread").arg(spread).arg(inside);
        });
        QTest::newRow("3 a gap is a split or plain") << ChartRule([this](int n) {
            for (int row0 = 0; row0 < kRows; ++row0) {
                const double gap =
                    std::abs(drawn_[n][cellOf(row0, 0)] - drawn_[n][cellOf(row0, 1)]);
                if (gap >= 17.5 && gap < 25)
                    return QStringLiteral("row %1 gap %2").arg(row0 + 1).arg(gap);
                const bool oneSided =
                    (own(n).key[cellOf(row0, 0)] != 0) != (own(n).key[cellOf(row0, 1)] != 0);
                if (oneSided && gap < 25)
                    return QStringLiteral("one-sided key row %1 without a split").arg(row0 + 1);
            }
            return QString();
        });
        QTest::newRow("4 a split only for a side or region") << ChartRule([this](int n) {
            const SplitRule rule = own(n).split;
            if (rule == SplitRule::None && splits(n))
                return QStringLiteral("a split where none may be");
            if (rule == SplitRule::Must && !splits(n))
                return QStringLiteral("no split where the text names a side");
            return QString();
        });
        QTest::newRow("5 the key on every chart, supporting rows as allowed")
            << ChartRule([this](int n) {
                   for (int c = 0; c < kCells; ++c) {
                       const int cls = classOf(drawn_[n][c]);
                       const int key = own(n).key[c], sup = own(n).supporting[c];
                       if (key && cls != key)
                           return QStringLiteral("key cell %1 shows %2").arg(c).arg(cls);
                       if (sup && cls && (cls > 0) != (sup > 0))
                           return QStringLiteral("supporting cell %1 turned").arg(c);
                       if (sup && cls && own(n).course == Course::Mild && cls != sup)
                           return QStringLiteral("a mild supporting cell %1 grew").arg(c);
                   }
                   return QString();
               });
        QTest::newRow("6 at most one incidental deviation, mild, outside the pattern")
            << ChartRule([this](int n) {
                   int stray = 0;
                   for (int c = 0; c < kCells; ++c)
                       if (!rowInPattern(own(n), c / 2) && classOf(drawn_[n][c])) {
                           ++stray;
                           if (std::abs(classOf(drawn_[n][c])) != 1)
                               return QStringLiteral("a strong stray at cell %1").arg(c);
                       }
                   return stray <= 1 ? QString() : QStringLiteral("%1 strays").arg(stray);
               });
        QTest::newRow("7 the own finding is strictly nearest") << ChartRule([this](int n) {
            const Signs shown = signsOf(drawn_[n]);
            const int mine = distance(shown, signsOf(own(n).key));
            for (const FindingPattern& f : patterns_.findings)
                if (f.text != own(n).text && distance(shown, signsOf(f.key)) <= mine)
                    return QStringLiteral("as near to \"%1\"").arg(f.text);
            return QString();
        });
    }
    void everyChartKeepsTheHouseRules() {
        QFETCH(ChartRule, rule);
        for (int n = 0; n < kCharts; ++n) {
            const QString fault = rule(n);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("chart %1: %2").arg(n).arg(fault)));
        }
    }

    void aboutAThirdOfTheChartsCarryAStray() {
        int with = 0;
        for (int n = 0; n < kCharts; ++n)
            with += incidentalCount(drawn_[n], own(n)) > 0;
        QVERIFY2(with * 100 >= 25 * kCharts && with * 100 <= 40 * kCharts,
                 qPrintable(QStringLiteral("%1 of %2").arg(with).arg(kCharts)));
    }

    // Charts of one finding differ in which cells deviate, and none is a near-copy.
    void runsVary() {
        for (int first = 0; first < kCharts;) {
            int last = first;
            while (last + 1 < kCharts && findings_[last + 1] == findings_[first])
                ++last;
            std::set<unsigned> sets;
            for (int i = first; i <= last; ++i) {
                sets.insert(deviatingCells(drawn_[i]));
                for (int j = first; j < i; ++j) {
                    bool near = true;
                    for (int c = 0; c < kCells; ++c)
                        near = near && std::abs(drawn_[i][c] - drawn_[j][c]) <= 5;
                    QVERIFY2(!near, qPrintable(QStringLiteral("charts %1 and %2").arg(j).arg(i)));
                }
            }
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
        QTest::newRow("pancreatitis and hyposecretory gastritis") << 52 << 8;
        QTest::newRow("kidney-stone risk and pyelonephritis") << 93 << 49;
        QTest::newRow("overeating and hyperacid gastritis") << 113 << 69;
        QTest::newRow("ischaemic heart disease and arrhythmia") << 144 << 85;
        QTest::newRow("lumbar osteochondrosis and right-side radiculitis") << 13 << 148;
    }
    void lookAlikesStayApart() {
        QFETCH(int, a);
        QFETCH(int, b);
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
        QVERIFY(own(line).key[cellOf(pc, 0)] < 0 && own(line).key[cellOf(pc, 1)] < 0);
        QCOMPARE(own(line).split, SplitRule::None);
    }
};

QTEST_GUILESS_MAIN(TestChartReadings)
#include "test_chart_readings.moc"
