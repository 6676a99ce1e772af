// The разбор: derived values, the deviations and their kinds, splits, and a
// text that names what the learner must see.
#include "chart/explanation.h"
#include "chart/layout.h"
#include "content/chart_sources.h"

#include <QTest>

using namespace chart;

namespace {

// A finding whose key is kidney excess on both sides and a right-only
// bladder excess, with lung deficiency supporting.
FindingPattern fixturePattern() {
    FindingPattern f;
    f.text = QStringLiteral("Пример");
    f.key[cellOf(7, 0)] = f.key[cellOf(7, 1)] = 1; // Почки
    f.key[cellOf(6, 1)] = 1;                       // Мочев. пузырь, right only
    f.supporting[cellOf(0, 0)] = f.supporting[cellOf(0, 1)] = -1;
    f.reason = QStringLiteral("Причина.");
    return f;
}

Readings flat() {
    Readings r;
    r.fill(100);
    return r;
}

} // namespace

class TestExplanation : public QObject {
    Q_OBJECT
  private slots:
    void derivedValuesByHand() {
        Readings r = flat();
        r[cellOf(0, 0)] = 124; // Легкие left: yin, hand, left
        r[cellOf(2, 1)] = 76;  // Желудок right: yang, foot, right
        r[cellOf(7, 0)] = 148; // Почки left: yin, foot, left
        const Derived d = derivedValues(r);
        QCOMPARE(d.mean, (2400.0 + 24 - 24 + 48) / 24); // 102
        QCOMPARE(d.left, (1200.0 + 24 + 48) / 12);      // 106
        QCOMPARE(d.right, (1200.0 - 24) / 12);          // 98
        QCOMPARE(d.leftRight, 106.0 / 98.0);
        QCOMPARE(d.yin, (1200.0 + 24 + 48) / 12); // 106
        QCOMPARE(d.yang, (1200.0 - 24) / 12);     // 98
        QCOMPARE(d.upperLower, ((1200.0 + 24) / 12) / ((1200.0 - 24 + 48) / 12));
    }

    void deviationsSplitsAndKinds() {
        Readings r = flat();
        r[cellOf(7, 0)] = 130;   // key, mild
        r[cellOf(7, 1)] = 140;   // key, strong (>= 37.5)
        r[cellOf(6, 1)] = 129;   // key, the split's high side
        r[cellOf(0, 0)] = 74;    // supporting
        r[cellOf(0, 1)] = 75;    // supporting: exactly at Н1 counts as outside
        r[cellOf(9, 1)] = 124.9; // inside: just short of В1
        r[cellOf(11, 0)] = 70;   // incidental
        const Explanation e = explain(r, fixturePattern());
        QCOMPARE(e.deviations.size(), std::size_t(6));
        // upper block first, rows in the sheet's order
        const Deviation& first = e.deviations.front();
        QCOMPARE(first.row, 1);
        QCOMPARE(first.side, 0);
        QCOMPARE(first.dir, -1);
        QCOMPARE(first.kind, CellKind::Supporting);
        QCOMPARE(e.deviations[1].row, 8);
        QCOMPARE(e.deviations[1].kind, CellKind::Key);
        QVERIFY(!e.deviations[1].strong);
        QCOMPARE(e.deviations[2].row, 12);
        QCOMPARE(e.deviations[2].kind, CellKind::Incidental);
        QCOMPARE(e.deviations[5].row, 8);
        QCOMPARE(e.deviations[5].side, 1);
        QVERIFY(e.deviations[5].strong);
        QCOMPARE(e.splits.size(), std::size_t(2)); // Мочев. пузырь 29, Печень 30
        QCOMPARE(e.splits[0].row, 7);
        QCOMPARE(e.splits[0].higher, 1);
        QCOMPARE(e.splits[1].row, 12);
        QCOMPARE(e.splits[1].higher, 1);
        QVERIFY(!e.against);
    }

    // One incidental deviation or two (as at Трудный): the text says which, in number.
    void incidentalDeviationsInTheText() {
        Readings r = flat();
        r[cellOf(7, 0)] = r[cellOf(7, 1)] = r[cellOf(6, 1)] = 130;
        r[cellOf(11, 0)] = 70;
        QVERIFY(explain(r, fixturePattern()).text.contains(
            QStringLiteral("Случайное отклонение: Печень слева (недостаток) — к картине находки "
                           "не относится.")));
        r[cellOf(3, 1)] = 130;
        const QString two = explain(r, fixturePattern()).text;
        QVERIFY2(two.contains(QStringLiteral("Случайные отклонения: ")) &&
                     two.contains(QStringLiteral("не относятся.")),
                 qPrintable(two));
    }

    // What a wrong choice would need, cell by cell; nothing for the right one.
    void againstOnlyForAWrongChoice() {
        const FindingPattern own = fixturePattern();
        FindingPattern other;
        other.text = QStringLiteral("Другая");
        other.key[cellOf(0, 0)] = other.key[cellOf(0, 1)] = 1;
        other.reason = QStringLiteral("Иная причина.");
        Readings r = flat();
        r[cellOf(7, 0)] = r[cellOf(7, 1)] = 130;
        r[cellOf(6, 1)] = 130;
        const Explanation e = explain(r, own, &other);
        QVERIFY(e.against);
        QCOMPARE(e.against->finding, other.text);
        // Легкие ×2 missing, Почки ×2 and Мочев. пузырь right not asked for
        QCOMPARE(e.against->differences.size(), 5);
        QVERIFY(e.text.contains(QStringLiteral("Вы выбрали «Другая»")));
        QVERIFY(!explain(r, own, &own).against);
    }

    // For every shipped chart the text names the finding and every key row.
    void theTextNamesEveryKeyCell() {
        for (int n = 0; n < 176; ++n) {
            const Explanation e = content::explainChart(n);
            const FindingPattern& own = content::patterns().forChart(n);
            QVERIFY(e.text.contains(own.text.trimmed()));
            for (int c = 0; c < kCells; ++c)
                if (own.key[c])
                    QVERIFY2(
                        e.text.contains(rowName(c / 2 + 1) + QStringLiteral(" — ")),
                        qPrintable(QStringLiteral("chart %1, %2").arg(n).arg(rowName(c / 2 + 1))));
            // every key cell is outside the corridor and marked as key
            int keys = 0;
            for (const Deviation& d : e.deviations)
                keys += d.kind == CellKind::Key;
            int expected = 0;
            for (int v : own.key)
                expected += v != 0;
            QCOMPARE(keys, expected);
        }
    }
};

QTEST_GUILESS_MAIN(TestExplanation)
#include "test_explanation.moc"
