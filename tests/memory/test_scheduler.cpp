// The scheduler held to figures worked out by hand from the published
// formulas (with python3 as the calculator, never with this code):
//   c = w20 = 0.1542, F = 0.9^(-1/c) - 1 = 0.98034649441348,
//   R(t, S) = (1 + F t / S)^(-c),
//   interval(S) = round(S (DR^(-1/c) - 1) / F), whose scale is 1 at 0.90,
//   3.31595978623098 at 0.80 and 0.22276844074466 at 0.97;
//   then each grade's interval at least one more than the one before.
#include "memory/scheduler.h"

#include <QTest>

#include <utility>
#include <vector>

using memory::Grade;

namespace {

using History = std::vector<std::pair<Grade, int>>; // grade, day
using Days = std::array<int, 4>;

memory::Card replay(const History& history) {
    memory::Card card;
    for (const auto& [grade, day] : history)
        card = memory::review(card, grade, day);
    return card;
}

} // namespace

Q_DECLARE_METATYPE(History)
Q_DECLARE_METATYPE(Days)

class TestScheduler : public QObject {
    Q_OBJECT
  private slots:
    void retrievability();
    void review_data();
    void review();
};

void TestScheduler::retrievability() {
    // at t = S it is 0.9 by the choice of F
    QVERIFY(qAbs(memory::retrievability(2.3065, 2.3065) - 0.9) < 1e-12);
    // (1 + F 3 / 2.3065)^-0.1542 and (1 + F 10 / 2.3065)^-0.1542
    QVERIFY(qAbs(memory::retrievability(3, 2.3065) - 0.8809479557659419) < 1e-12);
    QVERIFY(qAbs(memory::retrievability(10, 2.3065) - 0.7743669167614039) < 1e-12);
    // whole calendar days: the day of the review itself sees 1
    const memory::Card good = memory::review({}, Grade::Good, 100);
    QCOMPARE(memory::retrievability(good, 100), 1.0);
    QVERIFY(qAbs(memory::retrievability(good, 103) - 0.8809479557659419) < 1e-12);
    QCOMPARE(memory::retrievability(memory::Card{}, 100), 0.0); // never reviewed
}

void TestScheduler::review_data() {
    QTest::addColumn<History>("history");
    QTest::addColumn<double>("stability");
    QTest::addColumn<double>("difficulty");
    QTest::addColumn<int>("lapses");
    QTest::addColumn<Days>("at80"); // intervals of Again, Hard, Good, Easy
    QTest::addColumn<Days>("at90");
    QTest::addColumn<Days>("at97");

    // A new card: S = w[G-1]; D = w4 - e^((G-1) w5) + 1 = 6.4133 - {1, 2.30112929,
    // 5.29519603, 12.18493070} + 1 = 6.4133, 5.11217071, 2.11810397, -4.77 -> 1.
    // Intervals of S = 0.212, 1.2931, 2.3065, 8.2956: at 0.80 round(S 3.31596) =
    // 1 (0.70), 4, 8, 28; at 0.90 round(S) = 0 -> 1, 1 -> 2, 2 -> 3, 8; at 0.97
    // round(S 0.22277) = 0, 0, 1, 2 -> 1, 2, 3, 4.
    const Days new80{1, 4, 8, 28}, new90{1, 2, 3, 8}, new97{1, 2, 3, 4};
    QTest::newRow("new, Again") << History{{Grade::Again, 0}} << 0.212 << 6.4133 << 0 << new80
                                << new90 << new97;
    QTest::newRow("new, Hard") << History{{Grade::Hard, 0}} << 1.2931 << 5.112170705601055 << 0
                               << new80 << new90 << new97;
    QTest::newRow("new, Good") << History{{Grade::Good, 0}} << 2.3065 << 2.118103970459015 << 0
                               << new80 << new90 << new97;
    QTest::newRow("new, Easy") << History{{Grade::Easy, 0}} << 8.2956 << 1.0 << 0 << new80 << new90
                               << new97;

    // Good on day 0 (S 2.3065, D 2.11810397), then day 3: R = 0.88094796.
    // D' = 0.001 D0(4) + 0.999 (D - 3.0194 (G-3)(10-D)/9), D0(4) = 1 (clamped):
    // 7.40027437, 4.75863012, 2.11698587, -0.53 -> 1.
    // Again: min(S, 1.4835 D^-0.0614 ((S+1)^0.2629 - 1) e^(0.11905 1.6483)) = 0.63685070.
    // Hard/Good/Easy: S (1 + e^1.8722 (11-D) S^-0.1666 (e^(0.11905 0.796) - 1) x
    // {0.6014, 1, 1.8729}), the growth being 4.99475556 for Good:
    // 9.23487078, 13.82690369, 23.88306408.
    // Intervals at 0.80: 2.11, 30.6, 45.8, 79.2 -> 2, 31, 46, 79; at 0.90: 1, 9,
    // 14, 24; at 0.97: 0.14, 2.06, 3.08, 5.32 -> 1, 2, 3, 5.
    const Days later80{2, 31, 46, 79}, later90{1, 9, 14, 24}, later97{1, 2, 3, 5};
    QTest::newRow("Good, then Again 3 days on")
        << History{{Grade::Good, 0}, {Grade::Again, 3}} << 0.6368506992409603 << 7.40027437198288
        << 1 << later80 << later90 << later97;
    QTest::newRow("Good, then Hard 3 days on")
        << History{{Grade::Good, 0}, {Grade::Hard, 3}} << 9.234870781784839 << 4.758630119235718
        << 0 << later80 << later90 << later97;
    QTest::newRow("Good, then Good 3 days on")
        << History{{Grade::Good, 0}, {Grade::Good, 3}} << 13.826903694354572 << 2.1169858664885557
        << 0 << later80 << later90 << later97;
    QTest::newRow("Good, then Easy 3 days on")
        << History{{Grade::Good, 0}, {Grade::Easy, 3}} << 23.883064079156675 << 1.0 << 0 << later80
        << later90 << later97;

    // After that lapse (S 0.63685070, D 7.40027437), a review the next day:
    // R = (1 + F / 0.63685070)^-0.1542 = 0.86614649. D' = 9.13648786, 8.26518098,
    // 7.39387410, 6.52256721; S' = 0.22626014 (Again), 1.72349803, 2.44371357,
    // 4.02092416. Intervals at 0.80: 0.75, 5.7, 8.1, 13.3 -> 1, 6, 8, 13; at 0.90
    // 0, 2, 2, 4 -> 1, 2, 3, 4; at 0.97 all 0 or 1 -> 1, 2, 3, 4.
    const Days lapse80{1, 6, 8, 13}, lapse90{1, 2, 3, 4}, lapse97{1, 2, 3, 4};
    const History lapsed{{Grade::Good, 0}, {Grade::Again, 3}};
    auto after = [&](Grade g) {
        History h = lapsed;
        h.push_back({g, 4});
        return h;
    };
    QTest::newRow("after a lapse, Again")
        << after(Grade::Again) << 0.22626013907413614 << 9.136487864205042 << 2 << lapse80
        << lapse90 << lapse97;
    QTest::newRow("after a lapse, Hard") << after(Grade::Hard) << 1.7234980276298455
                                         << 8.265180980907969 << 1 << lapse80 << lapse90 << lapse97;
    QTest::newRow("after a lapse, Good") << after(Grade::Good) << 2.4437135665320895
                                         << 7.393874097610897 << 1 << lapse80 << lapse90 << lapse97;
    QTest::newRow("after a lapse, Easy") << after(Grade::Easy) << 4.020924163390516
                                         << 6.522567214313824 << 1 << lapse80 << lapse90 << lapse97;

    // Good, then again on the same day: R = 1, so e^((1-R) w10) - 1 = 0 and Hard,
    // Good and Easy keep S = 2.3065; Again: 1.4835 2.11810397^-0.0614
    // (3.3065^0.2629 - 1) e^0 = 0.52337685. D' as above. Intervals at 0.80:
    // 1.74, 7.65, 7.65, 7.65 -> 2, 8, 9, 10; at 0.90: 1, 2, 3, 4; at 0.97: 1, 2, 3, 4.
    const Days same80{2, 8, 9, 10}, same90{1, 2, 3, 4}, same97{1, 2, 3, 4};
    QTest::newRow("same day, Again")
        << History{{Grade::Good, 7}, {Grade::Again, 7}} << 0.5233768517840616 << 7.40027437198288
        << 1 << same80 << same90 << same97;
    QTest::newRow("same day, Hard") << History{{Grade::Good, 7}, {Grade::Hard, 7}} << 2.3065
                                    << 4.758630119235718 << 0 << same80 << same90 << same97;
    QTest::newRow("same day, Good") << History{{Grade::Good, 7}, {Grade::Good, 7}} << 2.3065
                                    << 2.1169858664885557 << 0 << same80 << same90 << same97;
}

void TestScheduler::review() {
    QFETCH(History, history);
    QFETCH(double, stability);
    QFETCH(double, difficulty);
    QFETCH(int, lapses);
    QFETCH(Days, at80);
    QFETCH(Days, at90);
    QFETCH(Days, at97);
    const memory::Card card = replay(history);
    QCOMPARE(card.reviews, static_cast<int>(history.size()));
    QVERIFY2(qAbs(card.stability - stability) < 1e-9,
             qPrintable(QString::number(card.stability, 'g', 17)));
    QVERIFY2(qAbs(card.difficulty - difficulty) < 1e-9,
             qPrintable(QString::number(card.difficulty, 'g', 17)));
    QCOMPARE(card.lapses, lapses);
    QCOMPARE(memory::intervals(card.stabilities, 0.80), at80);
    QCOMPARE(memory::intervals(card.stabilities, 0.90), at90);
    QCOMPARE(memory::intervals(card.stabilities, 0.97), at97);
    // due the given grade's interval after the day of the review
    const int g = static_cast<int>(history.back().first) - 1;
    QCOMPARE(memory::dueDay(card, 0.90), history.back().second + at90[static_cast<std::size_t>(g)]);
    QCOMPARE(memory::dueDay(card, 0.80), history.back().second + at80[static_cast<std::size_t>(g)]);
}

QTEST_GUILESS_MAIN(TestScheduler)
#include "test_scheduler.moc"
