// Drills, graded hints and the figures worked out, on the session core with
// a fake window and a clock moved by hand.
#include "chart/explanation.h"
#include "chart/house_rules.h"
#include "chart/layout.h"
#include "content/chart_sources.h"
#include "content/topics.h"
#include "session/session.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_window.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace {

struct Fixture {
    FakeWindow window;
    FakeClock clock;
    session::Session s{window, clock, quiz::RandomSource(), quiz::RandomSource(11),
                       [n = quint64(1000)]() mutable { return ++n; }};
    Fixture() { s.start(); }
    // Answers the question on the screen, rightly or not.
    void answer(bool right) {
        const int r = s.quiz().CorrectSlot();
        window.checked = right ? r : r % static_cast<int>(s.quiz().CtrlInfos().size()) + 1;
        s.answer(false);
    }
    // The lowest line of the finding on the screen.
    int findingOnScreen() const {
        return s.drawnChart() ? s.drawnChart()->finding : content::findingLine(s.quiz().question());
    }
};

// Every cell beyond Н1/В1, from the readings alone.
std::set<std::pair<int, int>> cellsOutside(const chart::Readings& r) {
    std::set<std::pair<int, int>> out;
    for (int row0 = 0; row0 < chart::kRows; ++row0)
        for (int side = 0; side < 2; ++side)
            if (std::abs(r[chart::cellOf(row0, side)] - 100) >= 25)
                out.insert({row0 + 1, side});
    return out;
}

double truthOf(const chart::Derived& d, quiz::Figure f) {
    switch (f) {
    case quiz::Figure::Mean:
        return d.mean;
    case quiz::Figure::Yin:
        return d.yin;
    case quiz::Figure::Yang:
        return d.yang;
    case quiz::Figure::Left:
        return d.left;
    case quiz::Figure::Right:
        return d.right;
    case quiz::Figure::LeftRight:
        return d.leftRight;
    case quiz::Figure::UpperLower:
        return d.upperLower;
    }
    return 0;
}

} // namespace

class TestDrills : public QObject {
    Q_OBJECT
  private slots:
    // Every topic, from numbered questions and from drawn charts: each
    // question's finding is one of the topic's, no question (or, for drawn
    // charts, no finding) comes twice while the topic has enough, never
    // twice in a row after that, and the result counts the first answers.
    void eachTopicsQuestionsBelongToItWithoutRepeats_data() {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<bool>("drawn");
        for (const chart::Topic& t : content::topics())
            for (bool drawn : {false, true})
                QTest::newRow(qPrintable(t.key + (drawn ? QStringLiteral(", drawn charts")
                                                        : QStringLiteral(", numbered"))))
                    << t.key << drawn;
    }
    void eachTopicsQuestionsBelongToItWithoutRepeats() {
        QFETCH(QString, topic);
        QFETCH(bool, drawn);
        const chart::Topic& t = *content::topicOfKey(topic);
        const int pool = drawn ? static_cast<int>(t.findings.size())
                               : static_cast<int>(content::questionsOf(t).size());
        QVERIFY(pool > 0);
        const int count = std::min(pool + 2, 30);
        Fixture f;
        session::DrillSettings settings;
        settings.topic = topic;
        settings.count = count;
        if (drawn)
            settings.level = chart::Level::Normal;
        f.s.startDrill(settings);
        std::vector<int> shown; // questions, or drawn charts' findings
        std::vector<int> missed;
        int right = 0;
        for (int i = 0; i < count; ++i) {
            QVERIFY(f.s.drillRunning());
            QCOMPARE(f.s.runningDrill()->drill.index(), i + 1);
            QCOMPARE(f.s.mode(), journal::Mode::Drill);
            QCOMPARE(bool(f.s.drawnChart()), drawn);
            const int finding = f.findingOnScreen();
            QVERIFY2(std::binary_search(t.findings.begin(), t.findings.end(), finding),
                     qPrintable(QString::number(finding)));
            shown.push_back(drawn ? finding : f.s.quiz().question());
            const bool answerRight = i % 3 != 1;
            f.answer(answerRight);
            right += answerRight;
            if (!answerRight && std::find(missed.begin(), missed.end(), finding) == missed.end())
                missed.push_back(finding);
            QCOMPARE(f.s.nextDrillQuestion(), i + 1 < count);
        }
        // finding by finding: each of the topic's findings once a round, none
        // twice in a row, and no question twice in a row
        std::vector<int> findingsShown;
        std::set<int> findings;
        for (int q : shown)
            findingsShown.push_back(drawn ? q : content::findingLine(q));
        for (int q : drawn ? t.findings : content::questionsOf(t))
            findings.insert(drawn ? q : content::findingLine(q));
        const int round = std::min(static_cast<int>(findings.size()), count);
        const std::set<int> firstRound(findingsShown.begin(), findingsShown.begin() + round);
        QCOMPARE(static_cast<int>(firstRound.size()), round);
        for (std::size_t i = 1; i < shown.size(); ++i) {
            QVERIFY(pool == 1 || shown[i] != shown[i - 1]);
            QVERIFY(findings.size() == 1 || findingsShown[i] != findingsShown[i - 1]);
        }

        QVERIFY(!f.s.drillRunning());
        const quiz::Drill& d = f.s.lastDrill()->drill;
        QCOMPARE(d.right(), right);
        QCOMPARE(d.count(), count);
        QCOMPARE(d.missed(), missed);
        const std::vector<journal::Answer> answers = f.s.journal().answers();
        QCOMPARE(static_cast<int>(answers.size()), count);
        for (const journal::Answer& a : answers) {
            QCOMPARE(a.mode, QStringLiteral("drill"));
            QCOMPARE(a.topic, topic);
        }
        f.answer(true); // the last question again, the drill over: still the drill's
        QVERIFY(!f.s.journal().answers().back().first);
        QCOMPARE(f.s.journal().answers().back().topic, topic);
        QCOMPARE(f.s.lastDrill()->drill.right(), right);
    }

    // "Работа над ошибками" after a drill of drawn charts: the drill's
    // missed charts come back first, drawn again, in the drill's order, before
    // an older numbered mistake; each leaves once answered right.
    void aDrillsMissedChartsComeBackFirst() {
        Fixture f;
        f.window.question = 5; // an older mistake, numbered
        f.s.setUpQuestion();
        f.answer(false);
        session::DrillSettings settings;
        settings.count = 4;
        settings.level = chart::Level::Normal;
        f.s.startDrill(settings);
        std::vector<std::pair<int, quint64>> missed; // finding, seed
        for (int i = 0; i < 4; ++i) {
            QVERIFY(f.s.drawnChart());
            if (i == 1 || i == 2)
                missed.emplace_back(f.s.drawnChart()->finding, f.s.drawnChart()->seed);
            f.answer(i != 1 && i != 2);
            QCOMPARE(f.s.nextDrillQuestion(), i < 3);
        }
        for (const auto& [finding, seed] : missed) {
            QVERIFY(f.s.mistakesFromLastDrill().setUp);
            QCOMPARE(f.s.mode(), journal::Mode::Mistakes);
            QVERIFY(f.s.drawnChart());
            QCOMPARE(f.s.drawnChart()->finding, finding);
            QCOMPARE(f.s.drawnChart()->seed, seed);
            f.answer(true);
        }
        QVERIFY(f.s.mistakesFromLastDrill().setUp); // then the older mistake
        QVERIFY(!f.s.drawnChart());
        QCOMPARE(f.s.quiz().question(), 5);
    }

    void aDrillWaitsForItsAnswerAndIsLeftByAnyOtherQuestion() {
        Fixture f;
        QSignalSpy changed(&f.s, &session::Session::drillChanged);
        QSignalSpy ended(&f.s, &session::Session::drillEnded);
        session::DrillSettings settings;
        settings.topic = QStringLiteral("endocrine");
        settings.count = 3;
        f.s.startDrill(settings);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, f.s.nextDrillQuestion()); // not answered
        f.answer(true);
        QVERIFY(f.s.nextDrillQuestion());
        QCOMPARE(f.s.runningDrill()->drill.index(), 2);
        f.window.question = 1; // "Выбрать вопрос": the drill is left, its result not kept
        f.s.setUpQuestion();
        QVERIFY(!f.s.drillRunning());
        QVERIFY(!f.s.lastDrill());
        QCOMPARE(ended.count(), 0);
        QVERIFY(changed.count() >= 4);
        f.answer(true);
        QCOMPARE(f.s.journal().answers().back().mode, QStringLiteral("free"));
        QVERIFY(f.s.journal().answers().back().topic.isEmpty());
        QVERIFY_THROWS_EXCEPTION(std::logic_error, f.s.nextDrillQuestion()); // none runs
    }

    void aBadDrillOrOneDuringATestStartsNothing_data() {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("inTest");
        QTest::newRow("unknown topic") << "teeth" << 10 << false;
        QTest::newRow("no questions") << "all" << 0 << false;
        QTest::newRow("more than there are") << "all" << 176 << false;
        QTest::newRow("during a test") << "all" << 10 << true;
    }
    void aBadDrillOrOneDuringATestStartsNothing() {
        QFETCH(QString, topic);
        QFETCH(int, count);
        QFETCH(bool, inTest);
        Fixture f;
        if (inTest)
            f.s.startTest(3, 0, QString());
        const int question = f.s.quiz().question();
        session::DrillSettings settings;
        settings.topic = topic;
        settings.count = count;
        QVERIFY_THROWS_EXCEPTION(std::exception, f.s.startDrill(settings));
        QVERIFY(!f.s.drillRunning());
        QCOMPARE(f.s.quiz().question(), question);
    }

    // Step 1 rings exactly the cells beyond the corridor; step 2 strikes the
    // wrong option a teacher strikes first: one ruled out by course, split or
    // a general state's count, then the one with more key cells the other
    // way, then more absent ones; there is no third step.
    void hintsRingTheDeviationsThenStrikeTheClearestWrongOption_data() {
        QTest::addColumn<int>("level"); // -1 numbered questions
        QTest::newRow("every numbered question") << -1;
        QTest::newRow("drawn at Легкий") << int(chart::Level::Easy);
        QTest::newRow("drawn at Обычный") << int(chart::Level::Normal);
        QTest::newRow("drawn at Трудный") << int(chart::Level::Hard);
    }
    void hintsRingTheDeviationsThenStrikeTheClearestWrongOption() {
        QFETCH(int, level);
        Fixture f;
        const int charts = level < 0 ? quiz::kQuestionCount : 60;
        for (int n = 1; n <= charts; ++n) {
            if (level < 0) {
                f.window.question = n;
                f.s.setUpQuestion();
            } else {
                f.s.newChart(static_cast<chart::Level>(level));
            }
            QVERIFY(f.s.hintsAllowed());
            const chart::Readings& r = f.s.readingsOnScreen();
            const session::Hint one = f.s.hint();
            QCOMPARE(one.step, 1);
            std::set<std::pair<int, int>> ringed;
            for (const session::HintCell& c : one.cells)
                ringed.insert({c.row, c.side});
            QCOMPARE(ringed.size(), one.cells.size());
            QCOMPARE(ringed, cellsOutside(r));

            const session::Hint two = f.s.hint();
            QCOMPARE(two.step, 2);
            const auto& rows = f.s.quiz().CtrlInfos();
            QVERIFY(two.struck >= 1 && two.struck <= static_cast<int>(rows.size()));
            QVERIFY(two.struck != f.s.quiz().CorrectSlot());
            // the teacher's order, worked out here apart from the session's
            const auto orderOf = [&](int slot) {
                const chart::FindingPattern& p = content::patterns().forChart(
                    rows[static_cast<std::size_t>(slot - 1)].FindingNo);
                const int general = chart::generalDirection(p);
                const bool categorical = chart::courseRulesOut(p, r) ||
                                         chart::splitRulesOut(p, r) ||
                                         (general != 0 && chart::deviatingOneWay(r, general) < 20);
                int opposite = 0, absent = 0;
                for (int c = 0; c < chart::kCells; ++c) {
                    const int shown = chart::classOf(r[static_cast<std::size_t>(c)]);
                    if (p.key[c] == 0 || p.key[c] == shown)
                        continue;
                    if (shown != 0 && (shown > 0) != (p.key[c] > 0))
                        ++opposite;
                    else
                        ++absent;
                }
                return std::tuple{categorical, opposite, absent};
            };
            for (int slot = 1; slot <= static_cast<int>(rows.size()); ++slot)
                if (slot != f.s.quiz().CorrectSlot())
                    QVERIFY2(orderOf(slot) <= orderOf(two.struck),
                             qPrintable(QStringLiteral("chart %1: slot %2 stands, %3 struck")
                                            .arg(n)
                                            .arg(slot)
                                            .arg(two.struck)));
            QCOMPARE(f.s.struckSlot(), two.struck);
            QVERIFY_THROWS_EXCEPTION(std::logic_error, f.s.hint());
        }
    }

    // Hints follow the question, go into the journal with the answer, make a
    // right answer Hard for the memory, and are off in a drill that forbids them.
    void hintsAreRecordedAndMoveNoBoxUp() {
        Fixture f;
        f.window.question = 9;
        f.s.setUpQuestion();
        f.s.hint();
        f.answer(true);
        QCOMPARE(f.s.journal().answers().back().hints, 1);
        const int nine = f.s.journal().answers().back().finding;
        QCOMPARE(f.s.journal().memory().at(nine).card.lastGrade, memory::Grade::Hard); // with help
        f.window.question = 10;
        f.s.setUpQuestion();
        QCOMPARE(f.s.hintSteps(), 0); // a new question starts without help
        f.answer(true);
        QCOMPARE(f.s.journal().answers().back().hints, 0);
        const int ten = f.s.journal().answers().back().finding;
        QCOMPARE(f.s.journal().memory().at(ten).card.lastGrade, memory::Grade::Good);

        session::DrillSettings noHints;
        noHints.hints = false;
        f.s.startDrill(noHints);
        QVERIFY(!f.s.hintsAllowed());
        QVERIFY_THROWS_EXCEPTION(std::logic_error, f.s.hint());
        f.s.leaveDrill();
        QVERIFY(f.s.hintsAllowed());
        f.s.startTest(2, 0, QString());
        QVERIFY(!f.s.hintsAllowed());
        QVERIFY_THROWS_EXCEPTION(std::logic_error, f.s.hint());
        QVERIFY_THROWS_EXCEPTION(std::logic_error, f.s.derive(quiz::Figure::Mean, 100));
    }

    // The exact value ±0.5 is right (±0.02 for the two ratios); ±2 is wrong.
    void deriveJudgesWithinItsTolerance_data() {
        QTest::addColumn<int>("figure");
        QTest::addColumn<double>("offset");
        QTest::addColumn<bool>("ok");
        for (quiz::Figure fig : quiz::kFigures) {
            const QString key = QString::fromLatin1(quiz::figureKey(fig).data());
            const double tol = quiz::isRatio(fig) ? 0.02 : 0.5;
            const std::pair<const char*, double> offsets[] = {
                {"exact", 0}, {"+tolerance", tol}, {"-tolerance", -tol}, {"+2", 2}, {"-2", -2}};
            for (const auto& [name, offset] : offsets)
                QTest::newRow(qPrintable(key + QLatin1Char(' ') + QLatin1String(name)))
                    << int(fig) << offset << (std::abs(offset) < 1);
        }
        // just past the tolerance
        QTest::newRow("mean +0.6") << int(quiz::Figure::Mean) << 0.6 << false;
        QTest::newRow("left_right +0.03") << int(quiz::Figure::LeftRight) << 0.03 << false;
    }
    void deriveJudgesWithinItsTolerance() {
        QFETCH(int, figure);
        QFETCH(double, offset);
        QFETCH(bool, ok);
        const auto fig = static_cast<quiz::Figure>(figure);
        for (int q : {1, 28, 58, 130, 175}) {
            Fixture f;
            f.window.question = q;
            f.s.setUpQuestion();
            const double truth = truthOf(chart::derivedValues(content::readings(q)), fig);
            const session::FigureOutcome out = f.s.derive(fig, truth + offset);
            // a ratio pushed across 1 says the other side is larger: inverted
            const bool across = quiz::isRatio(fig) && quiz::shown(fig, truth) != 1 &&
                                (truth + offset - 1) * (truth - 1) < 0;
            QCOMPARE(out.verdict.ok, ok && !across);
            QCOMPARE(out.verdict.inverted, across);
            QCOMPARE(out.verdict.attempt, 1);
            QVERIFY(!out.verdict.reveal); // never after a first miss
        }
    }

    // A ratio typed upside down (right over left, foot over hand) is named
    // as inverted and never accepted, however near 1 the chart lies; a
    // truth that shows as 1,00 has no direction to turn.
    void anInvertedRatioIsNamedAndNeverAccepted() {
        int inverted = 0;
        for (int q = 1; q <= quiz::kQuestionCount; ++q) {
            const chart::Derived d = chart::derivedValues(content::readings(q));
            for (quiz::Figure fig : {quiz::Figure::LeftRight, quiz::Figure::UpperLower}) {
                const double truth = truthOf(d, fig);
                const double typed = quiz::shown(fig, 1 / truth);
                const quiz::FigureVerdict v = quiz::FigureChecks().check(fig, typed, truth);
                if (quiz::shown(fig, truth) == 1) {
                    QVERIFY(!v.inverted);
                    continue;
                }
                if (typed == 1) // the inverse rounds to 1: no side stated
                    continue;
                ++inverted;
                QVERIFY2(!v.ok && v.inverted,
                         qPrintable(QStringLiteral("question %1, %2 typed for %3")
                                        .arg(q)
                                        .arg(typed)
                                        .arg(truth)));
            }
        }
        QVERIFY(inverted > 100);
        Fixture f;
        f.window.question = 58; // a shoulder on the right: the right side reads higher
        f.s.setUpQuestion();
        const chart::Derived d = chart::derivedValues(content::readings(58));
        const session::FigureOutcome out = f.s.derive(
            quiz::Figure::LeftRight, quiz::shown(quiz::Figure::LeftRight, 1 / d.leftRight));
        QVERIFY(!out.verdict.ok);
        QVERIFY(out.verdict.inverted);
    }

    // A second miss shows the right value; each check is a row of the
    // journal; the statistics count each field's first check on a chart.
    void aSecondMissShowsTheValueAndEveryCheckIsRecorded() {
        Fixture f;
        f.window.question = 22;
        f.s.setUpQuestion();
        const chart::Derived d = chart::derivedValues(content::readings(22));
        const session::FigureOutcome first = f.s.derive(quiz::Figure::Yin, d.yin + 3);
        QVERIFY(!first.verdict.ok && !first.verdict.reveal);
        const session::FigureOutcome second = f.s.derive(quiz::Figure::Yin, d.yin - 3);
        QVERIFY(!second.verdict.ok && second.verdict.reveal);
        QCOMPARE(second.value, std::round(d.yin * 10) / 10);
        const session::FigureOutcome third = f.s.derive(quiz::Figure::Yin, d.yin);
        QVERIFY(third.verdict.ok);
        QCOMPARE(third.verdict.attempt, 3);
        QVERIFY(f.s.derive(quiz::Figure::UpperLower, d.upperLower).verdict.ok);

        f.s.newChart(chart::Level::Hard); // a drawn chart: judged from its own readings
        const chart::Derived drawn = chart::derivedValues(f.s.drawnChart()->readings);
        QVERIFY(f.s.figureChecks().attempts(quiz::Figure::Yin) == 0);
        QVERIFY(f.s.derive(quiz::Figure::Mean, drawn.mean + 0.4).verdict.ok);

        const std::vector<journal::FigureCheck> rows = f.s.journal().figureChecks();
        QCOMPARE(rows.size(), std::size_t(5));
        QCOMPARE(rows[0].question, 22);
        QCOMPARE(rows[0].finding, content::findingLine(22));
        QCOMPARE(rows[0].field, QStringLiteral("yin"));
        QCOMPARE(rows[0].typed, d.yin + 3);
        QCOMPARE(rows[0].value, d.yin);
        QCOMPARE(rows[2].attempt, 3);
        QVERIFY(rows[2].right);
        QCOMPARE(rows[4].question, 0);
        QCOMPARE(rows[4].level, QStringLiteral("hard"));
        QCOMPARE(rows[4].seed, f.s.drawnChart()->seed);
        const journal::Statistics stats = f.s.journal().statistics(f.clock.nowMs());
        QCOMPARE(stats.figures.checked, 3); // yin, upper_lower, the drawn chart's mean
        QCOMPARE(stats.figures.right, 2);
    }
};

QTEST_GUILESS_MAIN(TestDrills)
#include "test_drills.moc"
