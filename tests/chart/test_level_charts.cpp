// Charts drawn at run time: a thousand per level keep the house rules of
// their level and show their own finding; a seed always draws the same
// chart, and different seeds different ones. Each level's wrong options meet
// its aim: at Трудный only key cells settle them, at Легкий none shares a
// key cell with the right finding.
#include "chart/grey_bitmap.h"
#include "chart/house_rules.h"
#include "chart/layout.h"
#include "chart/level_chart.h"
#include "chart/look_alikes.h"
#include "chart/mix.h"
#include "content/chart_sources.h"
#include "content/content.h"
#include "content/facts.h"
#include "content/fresh_chart.h"
#include "quiz/quiz.h"
#include "tests/support/fake_window.h"
#include "tests/support/house_rule_table.h"

#include <QTest>

#include <cmath>

using namespace chart;

Q_DECLARE_METATYPE(chart::Level)

namespace {

constexpr int kPerLevel = 1000;

// The level's differences from the shipped rules, as the learner is promised them.
rules_table::Limits limitsOf(Level level) {
    rules_table::Limits l;
    if (level == Level::Easy) {
        l.corridor = 8;
        l.mildLow = 30;
        l.mildHigh = 33;
        l.strongLow = 46;
        l.strongHigh = 56;
        l.spread = false;
        l.corridorMean = 8;
        l.supporting = false;
        l.strays = 0;
    } else if (level == Level::Hard) {
        l.corridorMean = 8;
        l.strays = 2;
        l.nearLineShare = 0.4;
        l.mildNearShare = 0.5;
    }
    return l;
}

bool showsSupporting(const Readings& r, const FindingPattern& f) {
    for (int c = 0; c < kCells; ++c)
        if (f.supporting[c] && !f.key[c] && classOf(r[c]) != 0)
            return true;
    return false;
}

double corridorMean(const Readings& r) {
    double sum = 0;
    int n = 0;
    for (double v : r)
        if (std::abs(v - 100) < 25) {
            sum += v - 100;
            ++n;
        }
    return sum / n;
}

} // namespace

class TestLevelCharts : public QObject {
    Q_OBJECT

    const std::vector<FindingPattern>& all() const { return content::patterns().findings; }

    struct Drawn {
        int finding;
        std::uint64_t seed;
        Readings readings;
    };
    std::vector<Drawn> charts_[3];

  private slots:
    void initTestCase() {
        for (Level level : {Level::Easy, Level::Normal, Level::Hard}) {
            Mix seeds(static_cast<std::uint64_t>(level) + 11);
            for (int i = 0; i < kPerLevel; ++i) {
                const int f = i % static_cast<int>(all().size());
                const std::uint64_t seed = seeds.next();
                charts_[static_cast<int>(level)].push_back(
                    {f, seed, drawAtLevel(all()[static_cast<std::size_t>(f)], all(), level, seed)});
            }
        }
    }

    void everyChartKeepsItsLevelsRules_data() {
        QTest::addColumn<Level>("level");
        QTest::addColumn<int>("rule");
        for (Level level : {Level::Easy, Level::Normal, Level::Hard})
            for (std::size_t i = 0; i < rules_table::houseRules().size(); ++i)
                QTest::addRow("%s: %s", levelKey(level), rules_table::houseRules()[i].name)
                    << level << static_cast<int>(i);
    }
    void everyChartKeepsItsLevelsRules() {
        QFETCH(Level, level);
        QFETCH(int, rule);
        const auto& check = rules_table::houseRules()[static_cast<std::size_t>(rule)].check;
        for (const Drawn& d : charts_[static_cast<int>(level)]) {
            const QString fault = check(d.readings, all()[static_cast<std::size_t>(d.finding)],
                                        all(), limitsOf(level));
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("finding %1, seed %2: %3")
                                                     .arg(all()[d.finding].line)
                                                     .arg(d.seed)
                                                     .arg(fault)));
        }
    }

    // What sets the levels apart shows up, not merely stays allowed.
    void levelsDiffer() {
        const auto& easy = charts_[0];
        const auto& normal = charts_[1];
        const auto& hard = charts_[2];
        int normalStrays = 0, hardTwoStrays = 0, hardOff = 0, withSupport = 0, hardSupport = 0;
        double easySpread = 0;
        for (const Drawn& d : normal)
            normalStrays += incidentalCount(d.readings, all()[d.finding]) > 0;
        for (const Drawn& d : hard) {
            hardTwoStrays += incidentalCount(d.readings, all()[d.finding]) == 2;
            hardOff += std::abs(corridorMean(d.readings)) >= 2;
            const FindingPattern& f = all()[d.finding];
            bool has = false;
            for (int c = 0; c < kCells; ++c)
                has = has || (f.supporting[c] && !f.key[c]);
            withSupport += has;
            hardSupport += has && showsSupporting(d.readings, f);
        }
        for (const Drawn& d : easy)
            for (double v : d.readings)
                easySpread = std::max(easySpread, std::abs(v - 100) < 25 ? std::abs(v - 100) : 0);
        QVERIFY2(normalStrays * 100 >= 25 * kPerLevel && normalStrays * 100 <= 40 * kPerLevel,
                 qPrintable(QString::number(normalStrays)));
        QVERIFY2(hardTwoStrays * 10 >= kPerLevel, qPrintable(QString::number(hardTwoStrays)));
        QVERIFY2(hardOff * 10 >= 8 * kPerLevel, qPrintable(QString::number(hardOff)));
        QVERIFY2(hardSupport * 100 >= 35 * withSupport && hardSupport * 100 <= 65 * withSupport,
                 qPrintable(QStringLiteral("%1 of %2").arg(hardSupport).arg(withSupport)));
        QVERIFY(easySpread <= 8);

        // Трудный is hard in the chart: its corridor dots lie nearer the
        // corridor lines than Обычный's, and its mild dots near their line
        const auto shares = [](const std::vector<Drawn>& charts, double* median) {
            std::vector<double> corridor;
            int mild = 0, nearMild = 0;
            for (const Drawn& d : charts)
                for (double v : d.readings) {
                    const double a = std::abs(v - 100);
                    if (a < 25)
                        corridor.push_back(a);
                    else if (a < 37.5) {
                        ++mild;
                        nearMild += a <= 30;
                    }
                }
            std::sort(corridor.begin(), corridor.end());
            *median = corridor[corridor.size() / 2];
            const auto nearLine =
                std::count_if(corridor.begin(), corridor.end(), [](double a) { return a >= 17; });
            return std::pair{double(nearLine) / double(corridor.size()), double(nearMild) / mild};
        };
        double hardMedian = 0, normalMedian = 0;
        const auto [hardNear, hardMild] = shares(hard, &hardMedian);
        const auto [normalNear, normalMild] = shares(normal, &normalMedian);
        qInfo("corridor dots near a line: Трудный %.2f, Обычный %.2f; mild dots near theirs: %.2f, "
              "%.2f; corridor medians %.1f, %.1f",
              hardNear, normalNear, hardMild, normalMild, hardMedian, normalMedian);
        QVERIFY(hardNear >= 0.4);
        QVERIFY(hardMild >= 0.5);
        QVERIFY(hardMedian > normalMedian);
    }

    // The house rules that keep one answer defensible and strays strays catch
    // what they are for, on a chart of reduced thyroid function (TE- HT- KI-,
    // Толст. кишка supporting) that stays nearest its own finding.
    void theRulesOfAFairVerdictCatchTheirFaults_data() {
        QTest::addColumn<QList<int>>("cells");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<int>("rule");
        // the key at 71 and the supporting Толст. кишка at 70
        QTest::newRow("two strays complete another finding's key (LI- LR-)")
            << QList<int>{22, 23} << QList<double>{71, 70} << 10;
        QTest::newRow("a supporting dot 6 farther from Ср. than every key dot")
            << QList<int>{2, 3} << QList<double>{65, 66} << 11;
        QTest::newRow("two strays on paired meridians, one side, one way")
            << QList<int>{2, 3, 20, 21, 22, 23} << QList<double>{100, 100, 71, 88, 72, 88} << 11;
        QTest::newRow("a clean chart of its own") << QList<int>{} << QList<double>{} << 0;
    }
    void theRulesOfAFairVerdictCatchTheirFaults() {
        QFETCH(QList<int>, cells);
        QFETCH(QList<double>, values);
        QFETCH(int, rule);
        const FindingPattern& own =
            all()[static_cast<std::size_t>(content::patterns().ofChart[12])];
        QCOMPARE(own.line, 12);
        Readings r;
        r.fill(100);
        for (int c = 0; c < kCells; ++c) {
            if (own.key[c])
                r[c] = 71;
            if (own.supporting[c])
                r[c] = 70;
        }
        for (qsizetype i = 0; i < cells.size(); ++i)
            r[static_cast<std::size_t>(cells[i])] = values[i];
        LevelRules rules;
        rules.spread = false; // a flat corridor, to keep the fixture plain
        rules.maxIncidental = 2;
        const auto broken = checkChart(r, own, all(), rules);
        QCOMPARE(broken ? broken->rule : 0, rule);
        // Трудный asks for corridor dots near the lines, which a flat one lacks
        LevelRules hard = rulesOf(Level::Hard);
        hard.spread = false;
        if (rule == 0) {
            const auto flat = checkChart(r, own, all(), hard);
            QVERIFY(flat);
            QCOMPARE(flat->rule, 12);
        }
    }

    void aSeedDrawsOneChart() {
        for (Level level : {Level::Easy, Level::Normal, Level::Hard}) {
            for (const Drawn& d : charts_[static_cast<int>(level)]) {
                if (d.finding > 5)
                    continue;
                QCOMPARE(drawAtLevel(all()[d.finding], all(), level, d.seed), d.readings);
                const Readings other = drawAtLevel(all()[d.finding], all(), level, d.seed + 1);
                QVERIFY(other != d.readings);
            }
        }
    }

    // Byte for byte: the bitmap of a drawn chart, as save-chart writes it.
    void aSeedDrawsOnePicture() {
        for (Level level : {Level::Easy, Level::Normal, Level::Hard}) {
            const auto bitmap = [&](std::uint64_t seed) {
                return dib4Grey(content::freshPicture(content::drawFreshChart(67, level, seed)));
            };
            const QByteArray once = bitmap(0xC0FFEE);
            QCOMPARE(once.size(), content::facts::kChartBytes);
            QCOMPARE(bitmap(0xC0FFEE), once);
            QVERIFY(bitmap(0xC0FFEF) != once);
        }
    }

    // The options the engine offers on each drawn chart, at every option
    // count in use: at Трудный the course, the split or a general state's
    // count alone rules none of them out (so only key cells settle them) and they share a key cell
    // with the right finding where enough do; at Легкий none shares a key cell.
    void wrongOptionsMeetTheLevelsAim_data() {
        QTest::addColumn<Level>("level");
        QTest::addColumn<int>("options");
        for (Level level : {Level::Easy, Level::Hard})
            for (int options : {2, 4, 10})
                QTest::addRow("%s, %d options", levelKey(level), options) << level << options;
    }
    void wrongOptionsMeetTheLevelsAim() {
        QFETCH(Level, level);
        QFETCH(int, options);
        const QByteArray text = content::findingsText();
        FakeWindow w;
        w.options = options;
        quiz::Quiz q(w);
        q.start(std::string(text.constData(), static_cast<std::size_t>(text.size())));
        const auto& p = content::patterns();
        int ruledOut = 0, sharing = 0, wrong = 0;
        for (const Drawn& d : charts_[static_cast<int>(level)]) {
            const content::FreshChart chart{all()[d.finding].line, level, d.seed, d.readings};
            q.setUpGenerated(chart.finding, content::wrongOptionPool(chart, options));
            const FindingPattern& right = all()[d.finding];
            // the findings that share a key cell and that this chart allows
            const auto generalAllowed = [&](const FindingPattern& f) {
                const int dir = generalDirection(f);
                return dir == 0 || deviatingOneWay(d.readings, dir) >= kGeneralCount;
            };
            int allowedSharing = 0;
            for (const FindingPattern& f : all())
                allowedSharing += f.text != right.text && shareKeyCell(f, right) &&
                                  !courseRulesOut(f, d.readings) && !splitRulesOut(f, d.readings) &&
                                  generalAllowed(f);
            for (const quiz::TCtrlInfo& row : q.CtrlInfos()) {
                const FindingPattern& f = p.forChart(row.FindingNo);
                if (f.text == right.text)
                    continue;
                ++wrong;
                int allowed = 0; // the findings this chart leaves to its key cells
                for (const FindingPattern& g : all())
                    allowed += g.text != right.text && !courseRulesOut(g, d.readings) &&
                               !splitRulesOut(g, d.readings) && generalAllowed(g);
                // only where the content has too few of them may others fill up
                ruledOut += allowed >= options - 1 &&
                            (courseRulesOut(f, d.readings) || splitRulesOut(f, d.readings) ||
                             (level == Level::Hard && !generalAllowed(f)));
                QVERIFY(level != Level::Hard || generalAllowed(f));
                sharing += shareKeyCell(f, right);
                if (level == Level::Hard && allowedSharing >= options - 1)
                    QVERIFY2(shareKeyCell(f, right),
                             qPrintable(QStringLiteral("finding %1, seed %2: %3")
                                            .arg(right.line)
                                            .arg(d.seed)
                                            .arg(f.line)));
            }
        }
        QCOMPARE(wrong, kPerLevel * (options - 1));
        qInfo("%s, %d options: %d of %d wrong options share a key cell, %d ruled out by the "
              "course or the split alone",
              levelKey(level), options, sharing, wrong, ruledOut);
        if (level == Level::Hard)
            QCOMPARE(ruledOut, 0);
        else
            QCOMPARE(sharing, 0);
    }

    // Every supporting row shows on some charts, on one side only where its
    // finding names a side or a region (a split), and never where the level
    // keeps to the key.
    void supportingRowsAndRegionSplitsShow_data() {
        QTest::addColumn<Level>("level");
        QTest::newRow("normal") << Level::Normal;
        QTest::newRow("hard") << Level::Hard;
    }
    void supportingRowsAndRegionSplitsShow() {
        QFETCH(Level, level);
        for (std::size_t i = 0; i < all().size(); ++i) {
            const FindingPattern& f = all()[i];
            std::array<int, kRows> shown{};
            int regionSplits = 0;
            Mix seeds(i + 101);
            for (int k = 0; k < 150; ++k) {
                const Readings r = drawAtLevel(f, all(), level, seeds.next());
                for (int row0 = 0; row0 < kRows; ++row0)
                    shown[static_cast<std::size_t>(row0)] +=
                        (f.supporting[cellOf(row0, 0)] && classOf(r[cellOf(row0, 0)])) ||
                        (f.supporting[cellOf(row0, 1)] && classOf(r[cellOf(row0, 1)]));
                if (f.split == SplitRule::May)
                    regionSplits += isSplit(r[cellOf(f.splitRow, 0)], r[cellOf(f.splitRow, 1)]);
            }
            for (int row0 = 0; row0 < kRows; ++row0)
                if (f.supporting[cellOf(row0, 0)] || f.supporting[cellOf(row0, 1)])
                    QVERIFY2(shown[static_cast<std::size_t>(row0)] >= 10,
                             qPrintable(QStringLiteral("finding %1, row %2: %3 of 150")
                                            .arg(f.line)
                                            .arg(row0 + 1)
                                            .arg(shown[static_cast<std::size_t>(row0)])));
            if (f.split == SplitRule::May)
                QVERIFY2(
                    regionSplits >= 10,
                    qPrintable(
                        QStringLiteral("finding %1: %2 of 150").arg(f.line).arg(regionSplits)));
        }
    }

    // Wrong options at Трудный come first from findings that share a key cell.
    void lookAlikesShareAKeyCell() {
        for (int wanted : {3, 9}) {
            for (int i = 0; i < static_cast<int>(all().size()); ++i) {
                const std::vector<int> pool = lookAlikes(all(), i, wanted);
                QVERIFY(static_cast<int>(pool.size()) >= wanted);
                int sharing = 0;
                for (int j = 0; j < static_cast<int>(all().size()); ++j)
                    sharing += j != i && shareKeyCell(all()[i], all()[j]);
                for (int k : pool) {
                    QVERIFY(k != i);
                    if (sharing >= wanted)
                        QVERIFY2(shareKeyCell(all()[i], all()[k]),
                                 qPrintable(QStringLiteral("%1 and %2").arg(i).arg(k)));
                }
                if (sharing < wanted) // every sharing one is offered
                    for (int j = 0; j < static_cast<int>(all().size()); ++j)
                        if (j != i && shareKeyCell(all()[i], all()[j]))
                            QVERIFY(std::find(pool.begin(), pool.end(), j) != pool.end());
            }
        }
    }
};

QTEST_MAIN(TestLevelCharts)
#include "test_level_charts.moc"
