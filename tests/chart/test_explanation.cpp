// The разбор: derived values, the deviations and their kinds, the steps in
// the practitioner's order, and a wrong choice judged by its whole pattern;
// over every shipped question and drawn charts of every level, in Russian and
// in English, what a wrong choice is told; in English, no Russian left and
// the same readings cited.
#include "chart/class_words.h"
#include "chart/explanation.h"
#include "chart/layout.h"
#include "chart/level_chart.h"
#include "chart/mix.h"
#include "chart/topics.h"
#include "content/chart_sources.h"
#include "content/topics.h"
#include "language/language.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>

using namespace chart;

Q_DECLARE_METATYPE(chart::Readings)
Q_DECLARE_METATYPE(chart::FindingPattern)
Q_DECLARE_METATYPE(language::Language)

namespace {

// Shows English; true when the program's own translation is in place (Qt's
// own English, which apply() also asks for, does not matter here).
bool showEnglish() {
    language::apply(language::Language::English);
    return QCoreApplication::translate("ChartRows", "Легкие") == QLatin1String("Lung");
}

// The words the checks below look for, in each language.
struct Words {
    QString chose, choseFinding, left, right, both, corridor, notThere, unexplained, outOf24,
        nested, principle, finding, itsKey;
};

const Words& words() {
    static const Words russian{
        QStringLiteral("Вы выбрали"),
        QStringLiteral("Вы выбрали «%1»."),
        QStringLiteral("слева"),
        QStringLiteral("справа"),
        QStringLiteral("с обеих сторон"),
        QStringLiteral("нужно в коридоре"),
        QStringLiteral("на карте его нет"),
        QStringLiteral("не объясняет"),
        QStringLiteral("из 24"),
        QStringLiteral("Этот ключ на карте есть целиком"),
        QStringLiteral("верное заключение объясняет все ключевые отклонения"),
        QStringLiteral("Заключение: «%1». Его ключ: "),
        QStringLiteral("Его ключ: ")};
    static const Words english{QStringLiteral("You chose"),
                               QStringLiteral("You chose \u201c%1\u201d."),
                               QStringLiteral("on the left"),
                               QStringLiteral("on the right"),
                               QStringLiteral("on both sides"),
                               QStringLiteral("should be in the corridor"),
                               QStringLiteral("which is not on the chart"),
                               QStringLiteral("key does not explain"),
                               QStringLiteral("of 24"),
                               QStringLiteral("This key shows on the chart in full"),
                               QStringLiteral("the right finding explains all the key deviations"),
                               QStringLiteral("Finding: \u201c%1\u201d. Its key: "),
                               QStringLiteral("Its key: ")};
    return language::current() == language::Language::English ? english : russian;
}

// The two languages as rows of a test's table.
void languageRows() {
    QTest::addColumn<language::Language>("lang");
    QTest::newRow("ru") << language::Language::Russian;
    QTest::newRow("en") << language::Language::English;
}

// Shows the row's language for the rest of the test function.
void applyRowLanguage() {
    QFETCH(language::Language, lang);
    if (lang == language::Language::English)
        QVERIFY(showEnglish());
    else
        language::apply(lang);
}

bool hasCyrillic(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

// The figures a text cites, in order, with a decimal point.
QStringList figuresOf(QString text) {
    static const QRegularExpression figure(
        QStringLiteral("(?<![\\p{L}\\d])\\d+(?:[.,]\\d+)?(?![\\p{L}\\d])"));
    QStringList out;
    for (auto it = figure.globalMatch(text); it.hasNext();)
        out << it.next().captured(0).replace(QLatin1Char(','), QLatin1Char('.'));
    return out;
}

// A finding whose key is kidney excess on both sides and a right-only
// bladder excess, with lung deficiency supporting.
FindingPattern fixturePattern() {
    FindingPattern f;
    f.text = QStringLiteral("Пример");
    f.split = SplitRule::Must;
    f.key[cellOf(7, 0)] = f.key[cellOf(7, 1)] = 1; // Почки
    f.key[cellOf(6, 1)] = 1;                       // Мочев. пузырь, right only
    f.supporting[cellOf(0, 0)] = f.supporting[cellOf(0, 1)] = -1;
    f.reason = QStringLiteral("Причина.");
    f.supportingWhy[0] = QStringLiteral("легкие иногда слабее");
    return f;
}

Readings flat() {
    Readings r;
    r.fill(100);
    return r;
}

// A chart of the fixture: its key just past В1, its supporting row shown.
Readings fixtureChart() {
    Readings r = flat();
    r[cellOf(7, 0)] = r[cellOf(7, 1)] = 130;
    r[cellOf(6, 1)] = 130;
    r[cellOf(0, 0)] = 74;
    r[cellOf(0, 1)] = 73;
    return r;
}

// The paragraph about a wrong choice.
QString againstParagraph(const Explanation& e) {
    const QStringList steps = e.text.split(QStringLiteral("\n\n"));
    return steps.last().startsWith(words().chose) ? steps.last() : QString();
}

// The cells (0..23) a difference speaks of: "Печень слева: ...",
// "Селезенка/Поджел.жел. с обеих сторон: ...".
std::vector<int> cellsOfDifference(const QString& item) {
    static const QRegularExpression russian(
        QStringLiteral("^(.+) (слева|справа|с обеих сторон): ")),
        english(QStringLiteral("^(.+) (on the left|on the right|on both sides): "));
    const auto m =
        (language::current() == language::Language::English ? english : russian).match(item);
    if (!m.hasMatch())
        return {};
    const QString label = m.captured(1);
    for (int row0 = 0; row0 < kRows; ++row0) {
        const QString up = cellLabel(row0 + 1, 0), low = cellLabel(row0 + 1, 1);
        if (label != up && label != low && label != up + QLatin1Char('/') + low)
            continue;
        if (m.captured(2) == words().left)
            return {cellOf(row0, 0)};
        if (m.captured(2) == words().right)
            return {cellOf(row0, 1)};
        return {cellOf(row0, 0), cellOf(row0, 1)};
    }
    return {};
}

bool rowInPattern(const FindingPattern& f, int row0) {
    return f.key[cellOf(row0, 0)] || f.key[cellOf(row0, 1)] || f.supporting[cellOf(row0, 0)] ||
           f.supporting[cellOf(row0, 1)];
}

// What a wrong choice must never be told, and must always be: a fault, or an
// empty text. Judged by the chosen finding's key, course and split only.
QString faultOfAgainst(const Readings& r, const FindingPattern& own, const FindingPattern& chosen) {
    const Explanation e = explain(r, own, &chosen);
    if (!e.against)
        return QStringLiteral("no against");
    const Against& a = *e.against;
    if (a.differences.isEmpty() && a.ruledOut.isEmpty())
        return QStringLiteral("nothing said against it");
    const QString paragraph = againstParagraph(e);
    if (paragraph.contains(QStringLiteral("ё")) || paragraph.contains(QStringLiteral("аходк")))
        return QStringLiteral("off the house words: %1").arg(paragraph);
    if (language::current() == language::Language::English && hasCyrillic(paragraph))
        return QStringLiteral("Russian left in English: %1").arg(paragraph);
    // the course or the split first, when either rules it out
    const bool ruled = courseRulesOut(chosen, r) || splitRulesOut(chosen, r);
    if (ruled != !a.ruledOut.isEmpty())
        return QStringLiteral("ruled out %1, told %2").arg(ruled).arg(a.ruledOut.join('|'));
    if (ruled && !paragraph.startsWith(QStringLiteral("%1 %2").arg(
                     words().choseFinding.arg(shownText(chosen).trimmed()), a.ruledOut.front())))
        return QStringLiteral("the ruling-out sentence is not first: %1").arg(paragraph);
    if (generalDirection(chosen) != 0)
        return a.differences.size() == 1 ? QString()
                                         : QStringLiteral("a general state in more than a line");
    for (const QString& item : a.differences) {
        const std::vector<int> cells = cellsOfDifference(item);
        if (cells.empty() && generalDirection(own) != 0 && item.contains(words().outOf24))
            continue; // a general state's many dots, in one line
        if (cells.empty())
            return QStringLiteral("a difference names no cell: %1").arg(item);
        for (int c : cells) {
            // "нужно в коридоре" only for the quiet side of a one-sided key row
            const bool quiet = chosen.key[c] == 0 && chosen.key[c ^ 1] != 0;
            if (item.contains(words().corridor) && !quiet)
                return QStringLiteral("the corridor asked of a cell no split needs: %1").arg(item);
            // a stray is never cited: on its row the chosen key cell is simply not there
            const int row0 = c / 2;
            const bool strayRow = !rowInPattern(own, row0) &&
                                  (classOf(r[cellOf(row0, 0)]) || classOf(r[cellOf(row0, 1)]));
            if (strayRow && !item.endsWith(words().notThere))
                return QStringLiteral("a stray cited: %1").arg(item);
        }
    }
    if (generalDirection(own) == 0) {
        // every key deviation of the right finding that the choice's key leaves is named
        for (int c = 0; c < kCells; ++c) {
            if (own.key[c] == 0 || chosen.key[c] != 0 || classOf(r[c]) != own.key[c])
                continue;
            bool named = false;
            for (const QString& item : a.differences) {
                const std::vector<int> cells = cellsOfDifference(item);
                // unexplained, or on the quiet side of a split the choice asks for
                named = named ||
                        (std::find(cells.begin(), cells.end(), c) != cells.end() &&
                         (item.endsWith(words().unexplained) || item.contains(words().corridor)));
            }
            if (!named)
                return QStringLiteral("key deviation %1 of the right finding not named as "
                                      "unexplained")
                    .arg(c);
        }
    }
    // a nested key: said to be on the chart, with the principle
    const bool nested = keyShown(chosen, r) && keyHolds(own, chosen);
    if (nested != paragraph.contains(words().nested))
        return QStringLiteral("a key on the chart %1 as such: %2")
            .arg(nested ? QStringLiteral("not told") : QStringLiteral("wrongly told"), paragraph);
    if (nested && !paragraph.contains(words().principle))
        return QStringLiteral("the principle not stated: %1").arg(paragraph);
    // every key cell of the choice that the chart shows otherwise is named
    for (int c = 0; c < kCells; ++c) {
        if (chosen.key[c] == 0 || classOf(r[c]) == chosen.key[c])
            continue;
        bool named = false;
        for (const QString& item : a.differences) {
            const std::vector<int> cells = cellsOfDifference(item);
            named = named || std::find(cells.begin(), cells.end(), c) != cells.end();
        }
        if (!named)
            return QStringLiteral("key cell %1 of the choice left out").arg(c);
    }
    return QString();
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
        QCOMPARE(e.splits[0].side, 1); // the right side deviates, upwards
        QCOMPARE(e.splits[0].dir, 1);
        QCOMPARE(e.splits[1].row, 12);
        QCOMPARE(e.splits[1].higher, 1);
        QCOMPARE(e.splits[1].side, 0); // the left deviates, downwards
        QCOMPARE(e.splits[1].dir, -1);
        QVERIFY(!e.against);
    }

    // Step 1 gives the mean; a general state only where almost all dots
    // deviate that way, never from the mean alone.
    void overallLevel_data() {
        QTest::addColumn<int>("high"); // dots at 131 from the first cell on
        QTest::addColumn<int>("low");  // dots at 69 from the last cell back
        QTest::addColumn<QString>("says");
        QTest::addColumn<QString>("never");
        QTest::newRow("20 of 24 high: over-excitation")
            << 20 << 0
            << "выше нормы 20 точек из 24 — почти все: общее перевозбуждение вегетативной "
               "нервной системы."
            << "за счет";
        QTest::newRow("21 of 24 low: exhaustion")
            << 0 << 21 << "ниже нормы 21 точка из 24 — почти все: истощение"
            << "за счет";
        QTest::newRow("19 high raise the mean, no state")
            << 19 << 0
            << "— выше нормы за счет отклонений, перечисленных ниже (выше нормы 19 точек из 24)."
            << "перевозбуждение";
        QTest::newRow("10 low lower the mean, no state")
            << 0 << 10 << "— ниже нормы за счет отклонений, перечисленных ниже (ниже нормы 10"
            << "истощение";
        QTest::newRow("a few either way: within the norm")
            << 3 << 4 << "Среднее 98,7 — в пределах нормы."
            << "за счет";
    }
    void overallLevel() {
        QFETCH(int, high);
        QFETCH(int, low);
        QFETCH(QString, says);
        QFETCH(QString, never);
        Readings r = flat();
        for (int c = 0; c < high; ++c)
            r[c] = 131;
        for (int c = 0; c < low; ++c)
            r[kCells - 1 - c] = 69;
        const QString step1 = explain(r, fixturePattern()).text.split(QStringLiteral("\n\n"))[1];
        QVERIFY2(step1.startsWith(QStringLiteral("1. Общий уровень. Среднее ")), qPrintable(step1));
        QVERIFY2(step1.contains(says), qPrintable(step1));
        QVERIFY2(!step1.contains(never), qPrintable(step1));
    }

    // Step 2 names a split by the side that deviates, under that block's label.
    void splitsBySideThatDeviates_data() {
        QTest::addColumn<int>("row0");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("right");
        QTest::addColumn<QString>("says");
        QTest::newRow("a right-sided deficiency")
            << 0 << 100.0 << 44.0 << "Легкие: справа ниже на 56";
        QTest::newRow("a left-sided excess") << 7 << 130.0 << 100.0 << "Почки: слева выше на 30";
        QTest::newRow("the lower block's label")
            << 3 << 100.0 << 132.0 << "Поджел.жел.: справа выше на 32";
        QTest::newRow("the upper block's label")
            << 3 << 70.0 << 99.0 << "Селезенка: слева ниже на 29";
        QTest::newRow("both high, the right farther")
            << 6 << 128.0 << 155.0 << "Мочев. пузырь: справа выше на 27";
    }
    void splitsBySideThatDeviates() {
        QFETCH(int, row0);
        QFETCH(double, left);
        QFETCH(double, right);
        QFETCH(QString, says);
        Readings r = flat();
        r[cellOf(row0, 0)] = left;
        r[cellOf(row0, 1)] = right;
        const QString step2 = explain(r, fixturePattern()).text.split(QStringLiteral("\n\n"))[2];
        QVERIFY2(step2.startsWith(QStringLiteral("2. Расщепления (разница между левой и правой "
                                                 "стороной — шаг шкалы и больше): ") +
                                  says),
                 qPrintable(step2));
        QVERIFY(step2.contains(QStringLiteral("скорее на сторону или область тела, чем на орган")));
    }

    // Step 5 pairs key and supporting deviations; an incidental dot pairs with nothing.
    void pairsOfThePatternOnly() {
        Readings r = fixtureChart();
        r[cellOf(1, 0)] = 70; // Толст. кишка left, incidental, beside the supporting Легкие
        const QString step5 = explain(r, fixturePattern()).text.split(QStringLiteral("\n\n"))[5];
        QCOMPARE(step5, QStringLiteral("5. Парные меридианы, которые согласуются: Почки и Мочев. "
                                       "пузырь — оба выше нормы."));
    }

    // A supporting row's reason only where the row shows.
    void supportingReasonOnlyWhereDrawn() {
        const FindingPattern own = fixturePattern();
        const QString shown = explain(fixtureChart(), own).text;
        QVERIFY2(shown.contains(QStringLiteral("Поддерживающее отклонение: Легкие с обеих сторон "
                                               "(недостаток) — легкие иногда слабее.")),
                 qPrintable(shown));
        Readings r = fixtureChart();
        r[cellOf(0, 0)] = r[cellOf(0, 1)] = 96;
        const QString absent = explain(r, own).text;
        QVERIFY(!absent.contains(QStringLiteral("Поддерживающ")));
        QVERIFY(!absent.contains(own.supportingWhy[0]));
    }

    // One incidental deviation or two (as at Трудный): the text says which, in number.
    void incidentalDeviationsInTheText() {
        Readings r = flat();
        r[cellOf(7, 0)] = r[cellOf(7, 1)] = r[cellOf(6, 1)] = 130;
        r[cellOf(11, 0)] = 70;
        QVERIFY(explain(r, fixturePattern())
                    .text.contains(QStringLiteral("Случайное отклонение: Печень слева "
                                                  "(недостаток) — к картине заключения не "
                                                  "относится.")));
        r[cellOf(3, 1)] = 130;
        const QString two = explain(r, fixturePattern()).text;
        QVERIFY2(two.contains(QStringLiteral("Случайные отклонения: ")) &&
                     two.contains(QStringLiteral("Поджел.жел. справа (избыток)")) &&
                     two.contains(QStringLiteral("не относятся.")),
                 qPrintable(two));
    }

    // A wrong choice is judged by its key with strengths, its course and its
    // split; never by its supporting rows or the chart's incidental dots.
    void againstByTheWholePattern_data() {
        QTest::addColumn<Readings>("readings");
        QTest::addColumn<FindingPattern>("chosen");
        QTest::addColumn<QStringList>("says");
        QTest::addColumn<QStringList>("never");

        FindingPattern lungs; // lungs in excess
        lungs.text = QStringLiteral("Легочное");
        lungs.key[cellOf(0, 0)] = lungs.key[cellOf(0, 1)] = 1;
        QTest::newRow("a key cell the other way; the chart's key left unexplained")
            << fixtureChart() << lungs
            << QStringList{"Вы выбрали «Легочное». Для этого заключения расщеплений не бывает; "
                           "на карте есть: Мочев. пузырь (справа выше на 30).",
                           "Для этого заключения нужно: Легкие — избыток с обеих сторон.",
                           "Легкие с обеих сторон: нужен избыток чуть за В1, на карте недостаток "
                           "чуть за Н1 (74 и 73)",
                           "Почки с обеих сторон: на карте избыток чуть за В1 (130 и 130) — ключ "
                           "этого заключения их не объясняет"}
            << QStringList{"нужно в коридоре"};

        FindingPattern acute; // a strong kidney key, a flare
        acute.text = QStringLiteral("Острое");
        acute.course = Course::Strong;
        acute.split = SplitRule::May;
        acute.key[cellOf(7, 0)] = acute.key[cellOf(7, 1)] = 2;
        acute.key[cellOf(6, 1)] = 1;
        QTest::newRow("the course first, then the key's strength")
            << fixtureChart() << acute
            << QStringList{"Вы выбрали «Острое». Для этого заключения нужны сильные отклонения у "
                           "В2/Н2; на карте все отклонения чуть за линией. Для этого заключения "
                           "нужно:",
                           "Почки с обеих сторон: нужен сильный избыток у В2, на карте избыток "
                           "чуть за В1 (130 и 130)"}
            << QStringList{"Мочев. пузырь справа:"};

        FindingPattern chronic = acute; // the same cells just past the lines, chronic
        chronic.text = QStringLiteral("Хроническое");
        chronic.course = Course::Mild;
        chronic.key[cellOf(7, 0)] = chronic.key[cellOf(7, 1)] = 1;
        Readings strong = fixtureChart();
        strong[cellOf(7, 0)] = 152;
        strong[cellOf(7, 1)] = 148;
        QTest::newRow("strong dots rule a chronic course out")
            << strong << chronic
            << QStringList{"Вы выбрали «Хроническое». Для этого заключения нужны отклонения чуть "
                           "за линией, без сильных; на карте есть сильные у В2/Н2: Почки слева "
                           "(152) и справа (148).",
                           "Почки с обеих сторон: нужен избыток чуть за В1, на карте сильный "
                           "избыток у В2 (152 и 148)"}
            << QStringList{};

        FindingPattern sided = fixturePattern(); // needs its split on the left
        sided.text = QStringLiteral("Слева");
        sided.key[cellOf(6, 1)] = 0;
        sided.key[cellOf(6, 0)] = 1;
        sided.supporting = {};
        Readings even = fixtureChart();
        even[cellOf(6, 1)] = 100;
        QTest::newRow("no split where one is needed")
            << even << sided
            << QStringList{"Для этого заключения нужно расщепление — отклонение на одной стороне; "
                           "на карте расщеплений нет.",
                           "Мочев. пузырь слева: нужен избыток чуть за В1, на карте в коридоре "
                           "(100)"}
            << QStringList{};

        // the chart's incidental dot and the choice's own supporting row
        FindingPattern kidneysAndGall; // supported by lungs in excess
        kidneysAndGall.text = QStringLiteral("Почечное");
        kidneysAndGall.split = SplitRule::May;
        kidneysAndGall.key[cellOf(7, 0)] = kidneysAndGall.key[cellOf(7, 1)] = 1;
        kidneysAndGall.key[cellOf(10, 0)] = kidneysAndGall.key[cellOf(10, 1)] = 1;
        kidneysAndGall.supporting[cellOf(0, 0)] = kidneysAndGall.supporting[cellOf(0, 1)] = -1;
        Readings stray = fixtureChart();
        stray[cellOf(11, 0)] = 70; // Печень left, incidental here
        QTest::newRow("neither an incidental dot nor the choice's supporting row")
            << stray << kidneysAndGall
            << QStringList{"Желчн. пузырь с обеих сторон: нужен избыток чуть за В1, на карте в "
                           "коридоре (100 и 100)",
                           "Мочев. пузырь справа: на карте избыток чуть за В1 (130) — ключ этого "
                           "заключения его не объясняет"}
            << QStringList{"Печень",
                           "Легкие с обеих сторон:", "Почки с обеих сторон:", "нужно в коридоре"};

        FindingPattern liver = kidneysAndGall; // needs Печень high, a stray's row here
        liver.text = QStringLiteral("Печеночное");
        liver.key[cellOf(11, 0)] = liver.key[cellOf(11, 1)] = 1;
        QTest::newRow("a key cell on a stray's row is not there; the stray is not cited")
            << stray << liver
            << QStringList{"Печень с обеих сторон: нужен избыток чуть за В1 — на карте его нет"}
            << QStringList{"(70", "недостаток чуть за Н1 (70)"};

        FindingPattern quietSide = fixturePattern(); // its bladder on the left only
        quietSide.text = QStringLiteral("Левое");
        quietSide.key[cellOf(6, 1)] = 0;
        quietSide.key[cellOf(6, 0)] = 1;
        quietSide.supporting = {};
        QTest::newRow("the corridor only for the quiet side of a one-sided key row")
            << fixtureChart() << quietSide
            << QStringList{"Мочев. пузырь справа: нужно в коридоре, на карте избыток чуть за В1 "
                           "(130)",
                           "Мочев. пузырь слева: нужен избыток чуть за В1, на карте в коридоре "
                           "(100)"}
            << QStringList{"Почки с обеих сторон:"};

        FindingPattern inner; // the kidney rows alone: a key inside the right one
        inner.text = QStringLiteral("Внутреннее");
        inner.split = SplitRule::May;
        inner.key[cellOf(7, 0)] = inner.key[cellOf(7, 1)] = 1;
        QTest::newRow("a key inside the right one: on the chart, and what it leaves")
            << fixtureChart() << inner
            << QStringList{"Этот ключ на карте есть целиком, но объясняет не все: верное "
                           "заключение объясняет все ключевые отклонения, и его ключ включает "
                           "этот и еще Мочев. пузырь — избыток только справа.",
                           "Без объяснения остается: ",
                           "Мочев. пузырь справа: на карте избыток чуть за В1 (130) — ключ этого "
                           "заключения его не объясняет"}
            << QStringList{"На этой карте иначе", "нужно в коридоре"};

        FindingPattern turned = kidneysAndGall; // its supporting lungs deviate the other way
        turned.supporting[cellOf(0, 0)] = turned.supporting[cellOf(0, 1)] = 1;
        QTest::newRow("the choice's supporting row the other way: unexplained, not corridor")
            << stray << turned
            << QStringList{"Легкие с обеих сторон: на карте недостаток чуть за Н1 (74 и 73) — "
                           "ключ этого заключения их не объясняет"}
            << QStringList{"Печень", "Легкие с обеих сторон: нужно в коридоре"};

        FindingPattern general; // almost every dot high
        general.text = QStringLiteral("Общее");
        general.split = SplitRule::May;
        for (int c = 0; c < 20; ++c)
            general.key[c] = 1;
        QTest::newRow("a general state in one line")
            << fixtureChart() << general
            << QStringList{"Вы выбрали «Общее». Для этого заключения нужно, чтобы почти все точки "
                           "— не меньше 20 из 24 — были выше нормы; на этой карте выше нормы 3 "
                           "точки из 24."}
            << QStringList{"На этой карте иначе"};
    }
    void againstByTheWholePattern() {
        QFETCH(Readings, readings);
        QFETCH(FindingPattern, chosen);
        QFETCH(QStringList, says);
        QFETCH(QStringList, never);
        const Explanation e = explain(readings, fixturePattern(), &chosen);
        QVERIFY(e.against);
        QCOMPARE(e.against->finding, chosen.text);
        const QString paragraph = againstParagraph(e);
        for (const QString& s : says)
            QVERIFY2(paragraph.contains(s), qPrintable(paragraph + "\n  lacks: " + s));
        for (const QString& s : never)
            QVERIFY2(!paragraph.contains(s), qPrintable(paragraph + "\n  has: " + s));
        const FindingPattern own = fixturePattern();
        QVERIFY(!explain(readings, own, &own).against);
    }

    // On a general state's chart a wrong choice hears of the many dots in one
    // line, not row by row.
    void againstOnAGeneralStatesChart() {
        FindingPattern general;
        general.text = QStringLiteral("Общее");
        for (int c = 0; c < 20; ++c)
            general.key[c] = 1;
        Readings r = flat();
        for (int c = 0; c < 22; ++c)
            r[c] = 130;
        const FindingPattern chosen = fixturePattern();
        const Explanation e = explain(r, general, &chosen);
        const QString paragraph = againstParagraph(e);
        QVERIFY2(
            paragraph.contains(QStringLiteral("На этой карте иначе: выше нормы 22 точки из 24 — "
                                              "почти все: это общее состояние")),
            qPrintable(paragraph));
        QVERIFY2(!paragraph.contains(QStringLiteral("нужно в коридоре")), qPrintable(paragraph));
        QCOMPARE(e.against->differences.size(), 1);
    }

    void cleanup() { language::apply(language::Language::Russian); }

    // Every wrong option the quiz can offer on every shipped question: every
    // other finding, each judged as above, in each language.
    void everyShippedQuestionsWrongChoices_data() { languageRows(); }
    void everyShippedQuestionsWrongChoices() {
        applyRowLanguage();
        const auto& all = content::patterns().findings;
        for (int n = 1; n <= 175; ++n) {
            const FindingPattern& own = content::patterns().forChart(n);
            for (const FindingPattern& chosen : all) {
                if (chosen.text == own.text)
                    continue;
                const QString fault = faultOfAgainst(content::readings(n), own, chosen);
                QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("question %1, chose \"%2\": %3")
                                                         .arg(n)
                                                         .arg(chosen.text, fault)));
            }
        }
    }

    // The same on charts drawn at each level.
    void drawnChartsWrongChoices_data() { languageRows(); }
    void drawnChartsWrongChoices() {
        applyRowLanguage();
        const auto& all = content::patterns().findings;
        for (Level level : {Level::Easy, Level::Normal, Level::Hard}) {
            Mix seeds(static_cast<std::uint64_t>(level) + 41);
            for (int i = 0; i < 120; ++i) {
                const FindingPattern& own = all[static_cast<std::size_t>(i) % all.size()];
                const std::uint64_t seed = seeds.next();
                const Readings r = drawAtLevel(own, all, level, seed);
                for (const FindingPattern& chosen : all) {
                    if (chosen.text == own.text)
                        continue;
                    const QString fault = faultOfAgainst(r, own, chosen);
                    QVERIFY2(fault.isEmpty(),
                             qPrintable(QStringLiteral("%1 chart of %2, seed %3, chose \"%4\": %5")
                                            .arg(QString::fromLatin1(levelKey(level)))
                                            .arg(own.line)
                                            .arg(seed)
                                            .arg(chosen.text, fault)));
                }
            }
        }
    }

    // Row 4 is one meridian in steps 3 and 4 as elsewhere, and figures are
    // rounded from their exact decimals.
    void rowFourIsOneMeridianAndFiguresRoundExactly() {
        Readings r = flat();
        r[cellOf(3, 0)] = 71;
        r[cellOf(3, 1)] = 67;
        r[cellOf(0, 0)] = 99.6; // the left side 1170,6 / 12 = 97,55 exactly, 97,549... in binary
        const Explanation e = explain(r, fixturePattern());
        const QStringList steps = e.text.split(QStringLiteral("\n\n"));
        QVERIFY2(steps[4].contains(
                     QStringLiteral("Селезенка/Поджел.жел. — недостаток слева (71) и справа (67)")),
                 qPrintable(steps[4]));
        QCOMPARE(e.derived.left, 97.55);
        QVERIFY2(steps[1].contains(QStringLiteral("Левая сторона 97,6")), qPrintable(steps[1]));
    }

    // For every shipped chart the text names the finding and every key row.
    void theTextNamesEveryKeyCell_data() { languageRows(); }
    void theTextNamesEveryKeyCell() {
        applyRowLanguage();
        const QString notWhole =
            QCoreApplication::translate("Explanation", " На этой карте ключ виден не полностью.");
        for (int n = 0; n < 176; ++n) {
            const Explanation e = content::explainChart(n);
            const FindingPattern& own = content::patterns().forChart(n);
            QVERIFY2(e.text.contains(words().finding.arg(shownText(own).trimmed())),
                     qPrintable(e.text));
            // every chart shows its whole key: nothing to say about it
            QVERIFY(!e.text.contains(notWhole));
            const QStringList steps = e.text.split(QStringLiteral("\n\n"));
            for (int k : {3, 4})
                QVERIFY2(!(steps[k].contains(cellLabel(4, 0) + QStringLiteral(" — ")) &&
                           steps[k].contains(cellLabel(4, 1) + QStringLiteral(" — "))),
                         qPrintable(steps[k]));
            const QString key = e.text.section(words().itsKey, 1).section(shownReason(own), 0, 0);
            for (int c = 0; c < kCells; ++c)
                if (own.key[c])
                    QVERIFY2(key.contains(cellLabel(c / 2 + 1, c % 2)),
                             qPrintable(QStringLiteral("chart %1, %2").arg(n).arg(key)));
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

    // In English the разбор of every shipped chart and of drawn charts at
    // every level, with a wrong choice, keeps no Russian and cites the same
    // figures as in Russian (the findings' own words aside: "Type 2").
    void englishCitesWhatRussianCites() {
        const auto& all = content::patterns().findings;
        const auto textOf = [&](const Readings& r, const FindingPattern& own,
                                const FindingPattern& chosen, language::Language lang) {
            language::apply(lang);
            QString text = explain(r, own, &chosen).text;
            for (const FindingPattern* f : {&own, &chosen}) {
                text.remove(shownText(*f).trimmed());
                text.remove(shownReason(*f));
                for (int row0 = 0; row0 < kRows; ++row0)
                    if (!shownWhy(*f, row0).isEmpty())
                        text.remove(shownWhy(*f, row0));
            }
            return text;
        };
        const auto check = [&](const Readings& r, const FindingPattern& own, std::size_t pick,
                               const QString& where) {
            const FindingPattern* chosen = &all[pick % all.size()];
            if (chosen->text == own.text)
                chosen = &all[(pick + 1) % all.size()];
            const QString ru = textOf(r, own, *chosen, language::Language::Russian);
            const QString en = textOf(r, own, *chosen, language::Language::English);
            QVERIFY2(!hasCyrillic(en), qPrintable(where + QStringLiteral(": ") + en));
            QVERIFY2(figuresOf(ru) == figuresOf(en),
                     qPrintable(where + QStringLiteral(":\n") + ru + QStringLiteral("\n") + en));
        };
        for (int n = 0; n < 176; ++n)
            check(content::readings(n), content::patterns().forChart(n),
                  static_cast<std::size_t>(n) * 7, QStringLiteral("chart %1").arg(n));
        for (Level level : {Level::Easy, Level::Normal, Level::Hard}) {
            Mix seeds(static_cast<std::uint64_t>(level) + 97);
            for (int i = 0; i < 100; ++i) {
                const FindingPattern& own = all[static_cast<std::size_t>(i) % all.size()];
                const std::uint64_t seed = seeds.next();
                check(drawAtLevel(own, all, level, seed), own, static_cast<std::size_t>(i) * 11,
                      QStringLiteral("%1 chart of %2, seed %3")
                          .arg(QString::fromLatin1(levelKey(level)))
                          .arg(own.line)
                          .arg(seed));
            }
        }
    }

    // Every word of the content and of the sheet the разбор draws on has its
    // English, and Russian stays the sheet's own labels.
    void everyContentWordInEnglish() {
        const auto& all = content::patterns().findings;
        QCOMPARE(rowName(4), QStringLiteral("Селезенка"));
        QCOMPARE(cellLabel(4, 1), QStringLiteral("Поджел.жел."));
        QCOMPARE(captionLabel(6), QStringLiteral("Лев./Прав.:"));
        QVERIFY(showEnglish());
        QStringList english;
        for (const FindingPattern& f : all) {
            english << shownText(f) << shownReason(f);
            for (int row0 = 0; row0 < kRows; ++row0) {
                QCOMPARE(shownWhy(f, row0).isEmpty(), f.supportingWhy[row0].isEmpty());
                english << shownWhy(f, row0);
            }
            QVERIFY(!shownText(f).isEmpty() && !shownReason(f).isEmpty());
        }
        for (int row = 1; row <= kRows; ++row)
            english << rowName(row) << cellLabel(row, 1);
        for (int i = 0; i < static_cast<int>(kCaptions.size()); ++i)
            english << captionLabel(i);
        for (int cls = -2; cls <= 2; ++cls)
            english << classWords(cls);
        english << sideName(0) << sideName(1);
        for (Level level : {Level::Easy, Level::Normal, Level::Hard})
            english << levelName(level);
        for (const Topic& t : content::topics()) {
            QVERIFY2(!shownName(t).isEmpty() && shownName(t).front().isUpper(), qPrintable(t.key));
            english << shownName(t);
        }
        for (const QString& text : english)
            QVERIFY2(!hasCyrillic(text), qPrintable(text));
        QCOMPARE(cellLabel(4, 0) + QLatin1Char('/') + cellLabel(4, 1),
                 QStringLiteral("Spleen/Pancreas"));
        QCOMPARE(rowName(10), QStringLiteral("Triple Burner"));
    }
};

QTEST_GUILESS_MAIN(TestExplanation)
#include "test_explanation.moc"
