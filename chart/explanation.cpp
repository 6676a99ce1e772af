/*
 * Turns a chart's readings, its right finding and the finding the user chose into a written
 * analysis, both as data and as one text. explain() first derives averages, deviations and splits,
 * then marks each deviation by its part in the right finding; the text steps read those marks, so
 * the marking has to come first. A wrong choice is then compared with the chart by against(),
 * which fills a structured result and a paragraph from the same facts. Rows are 1-based in
 * deviations, splits and label lookups but 0-based in cell arithmetic.
 */
#include "chart/explanation.h"
#include "chart/class_words.h"

#include "chart/house_rules.h"
#include "chart/layout.h"
#include "language/language.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>

namespace chart {

namespace {

// Yin and yang rows, hand and foot rows (0-based).
constexpr int kYin[] = {0, 8, 4, 3, 11, 7};
// Yin and yang split the twelve rows six and six with none in both; a row taken out of one list
// has to appear in the other, or the two averages stop covering the chart.
constexpr int kYang[] = {5, 9, 1, 6, 10, 2};
// Hand and foot rows alternate in pairs down the sheet and feed the Верх/Низ ratio, hand on top
// and foot below.
constexpr int kHand[] = {0, 1, 4, 5, 8, 9};
constexpr int kFoot[] = {2, 3, 6, 7, 10, 11};
// Paired meridians (yin with its yang partner).
constexpr std::pair<int, int> kPairs[] = {{0, 1}, {3, 2}, {4, 5}, {7, 6}, {8, 9}, {11, 10}};

// Which sides of a row a text speaks of.
constexpr int kLeft = 1, kRight = 2, kBoth = 3;

// The sheet's labels, marked for the translation here: layout.h keeps its
// constants free of Qt. Checked against it below, so they cannot drift.
constexpr const char* kRowLabels[] = {
    QT_TRANSLATE_NOOP("ChartRows", "Легкие"),
    QT_TRANSLATE_NOOP("ChartRows", "Толст. кишка"),
    QT_TRANSLATE_NOOP("ChartRows", "Желудок"),
    QT_TRANSLATE_NOOP("ChartRows", "Селезенка"),
    QT_TRANSLATE_NOOP("ChartRows", "Сердце"),
    QT_TRANSLATE_NOOP("ChartRows", "Тонк. кишка"),
    QT_TRANSLATE_NOOP("ChartRows", "Мочев. пузырь"),
    QT_TRANSLATE_NOOP("ChartRows", "Почки"),
    QT_TRANSLATE_NOOP("ChartRows", "Перикард"),
    QT_TRANSLATE_NOOP("ChartRows", "Тройн. обогр."),
    QT_TRANSLATE_NOOP("ChartRows", "Желчн. пузырь"),
    QT_TRANSLATE_NOOP("ChartRows", "Печень"),
};
// The fourth row is the one whose right side carries another name, so its lower label needs an
// entry of its own.
constexpr const char* kLowerRow4 = QT_TRANSLATE_NOOP("ChartRows", "Поджел.жел.");
constexpr const char* kCaptionLabels[] = {
    QT_TRANSLATE_NOOP("ChartSheet", "Среднее:"),
    QT_TRANSLATE_NOOP("ChartSheet", "Инь:"),
    QT_TRANSLATE_NOOP("ChartSheet", "Янь:"),
    QT_TRANSLATE_NOOP("ChartSheet", "Верх/Низ:"),
    QT_TRANSLATE_NOOP("ChartSheet", "Левая сторона:"),
    QT_TRANSLATE_NOOP("ChartSheet", "Правая сторона:"),
    QT_TRANSLATE_NOOP("ChartSheet", "Лев./Прав.:"),
};

// A string comparison the compiler can run, for the static_assert below. The loop stops at the
// first difference or at the end of a; the last test is true only when both strings end there, so
// "Инь" against "Инь:" compares the terminator with ':' and fails.
constexpr bool same(const char* a, const char* b) {
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}
// Index 3 is checked against its separate lower label; in the other rows the upper label must
// serve as the lower one too. A further row with two names fails the build until it gets its own
// case here.
constexpr bool labelsAgree() {
    for (std::size_t i = 0; i < kChartRows.size(); ++i)
        if (!same(kRowLabels[i], kChartRows[i].label) ||
            !same(i == 3 ? kLowerRow4 : kRowLabels[i], kChartRows[i].lowerLabel))
            return false;
    for (std::size_t i = 0; i < kCaptions.size(); ++i)
        if (!same(kCaptionLabels[i], kCaptions[i].label))
            return false;
    return true;
}
// Sizes are asserted as well, because the loops in labelsAgree() run over the sheet's tables and
// would not notice a surplus entry in the lists here.
static_assert(std::size(kRowLabels) == kRows && std::size(kCaptionLabels) == kCaptions.size());
static_assert(labelsAgree(), "the labels marked for translation differ from the sheet's");

// For patterns marked with QT_TRANSLATE_NOOP and picked before they are translated. The context
// has to be the same "Explanation" as in the marks, or the lookup finds nothing and gives back the
// Russian source.
QString words(const char* source) {
    return QCoreApplication::translate("Explanation", source);
}

// Averages both sides of the listed 0-based rows. N comes from the array itself, so six rows
// divide the sum by 12 and a changed list needs no other edit.
template <std::size_t N> double meanOf(const Readings& r, const int (&rows)[N]) {
    double sum = 0;
    for (int row : rows)
        sum += r[cellOf(row, 0)] + r[cellOf(row, 1)];
    return sum / (2.0 * N);
}

// Rounded from the exact decimal the readings make (tenths, and means of
// them), so 92,05 shows as 92,1 whatever its binary neighbour is; with a
// decimal comma in Russian and a point in English.
QString number(double v, int decimals) {
    // The value is scaled, rounded and scaled back: 92.05 at one decimal becomes 920.5 or a hair
    // less, the 0.5 and the small nudge carry it to 921, and the result is 92.1.
    const double scale = std::pow(10.0, decimals);
    // Working on the absolute value and restoring the sign afterwards sends halves away from zero
    // on both sides; a plain floor would round 2.5 to 3 but -2.5 to -2.
    const double rounded = std::copysign(std::floor(std::abs(v) * scale + 0.5 + 1e-7), v) / scale;
    // The locale is built on each call from the language in force, so a switch of language shows
    // in the next text.
    QLocale locale(language::current() == language::Language::English ? QLocale::English
                                                                      : QLocale::Russian);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(rounded, 'f', decimals);
}

// "1 точка", "3 точки", "8 точек", "21 точка": Russian chooses its form by
// the number here; the English translation chooses by %n.
QString dotCount(int n) {
    // tens holds the last two digits, not the tens digit: 112 gives 12.
    const int ones = n % 10, tens = n % 100;
    // The teens are tested first since they break the last-digit rule: 11 ends in 1 but takes
    // "точек", while 21 goes on to "точка" and 22 to "точки".
    if (tens >= 11 && tens <= 14)
        return QCoreApplication::translate("Explanation", "%n точек", nullptr, n);
    if (ones == 1)
        return QCoreApplication::translate("Explanation", "%n точка", nullptr, n);
    if (ones >= 2 && ones <= 4)
        return QCoreApplication::translate("Explanation", "%n точки", nullptr, n);
    return QCoreApplication::translate("Explanation", "%n точек", nullptr, n);
}

// Expects a non-zero direction; zero would read as a deficit.
QString state(int dir) {
    return dir > 0 ? QCoreApplication::translate("Explanation", "избыток")
                   : QCoreApplication::translate("Explanation", "недостаток");
}

// Names the strength without the border line, for lists of key and supporting cells. Classes 1 and
// -1 go on to state(), as a class has the sign of its direction.
QString stateOfClass(int cls) {
    if (cls == 2)
        return QCoreApplication::translate("Explanation", "сильный избыток");
    if (cls == -2)
        return QCoreApplication::translate("Explanation", "сильный недостаток");
    return state(cls);
}

} // namespace

// Names the border along with the class, unlike stateOfClass(). It sits outside the unnamed
// namespace because class_words.h declares it for other sources.
QString classWords(int cls) {
    switch (cls) {
    case 2:
        return QCoreApplication::translate("Explanation", "сильный избыток у В2");
    case 1:
        return QCoreApplication::translate("Explanation", "избыток чуть за В1");
    case -1:
        return QCoreApplication::translate("Explanation", "недостаток чуть за Н1");
    case -2:
        return QCoreApplication::translate("Explanation", "сильный недостаток у Н2");
    default:
        break;
    }
    // Class 0 lands here, and so would a value outside -2..2.
    return QCoreApplication::translate("Explanation", "в коридоре");
}

namespace {

// A row as the sheet labels the sides spoken of.
QString labelOf(int row0, int sides) {
    // The left side takes the upper label and the right side the lower. A slash appears only when
    // both sides are meant and their translated names differ: 0-based row 3 gives
    // "Селезенка/Поджел.жел." for both sides and "Селезенка" for the left.
    const QString upper = cellLabel(row0 + 1, 0), lower = cellLabel(row0 + 1, 1);
    if (sides == kLeft || upper == lower)
        return sides == kRight ? lower : upper;
    return sides == kRight ? lower : upper + QLatin1Char('/') + lower;
}

// "Почки слева (148)": a subject on one side, or on both, with what follows
// in brackets.
QString onSide(const QString& subject, int sides, const QString& bracket) {
    const char* pattern = sides == kBoth
                              ? QT_TRANSLATE_NOOP("Explanation", "%1 с обеих сторон (%2)")
                          : sides == kLeft ? QT_TRANSLATE_NOOP("Explanation", "%1 слева (%2)")
                                           : QT_TRANSLATE_NOOP("Explanation", "%1 справа (%2)");
    // Both arguments go in with one arg() call, so a percent sign and digit inside the first
    // cannot be taken for the second placeholder.
    return words(pattern).arg(subject, bracket);
}

// Rows that read alike joined: "Легкие, Толст. кишка — недостаток с обеих сторон".
QStringList describeCells(const Cells& cells) {
    // Two parallel lists: the labels at an index belong to the description at the same index.
    // Entries stand in the order of the first row that produced them.
    QStringList descriptions, labels;
    for (int row0 = 0; row0 < kRows; ++row0) {
        const int l = cells[cellOf(row0, 0)], r = cells[cellOf(row0, 1)];
        if (!l && !r)
            continue;
        QString d;
        int sides = kBoth;
        // Equal classes on both sides collapse into one phrase; 2 and 1 do not, and give each side
        // its own words: "сильный избыток слева, избыток справа".
        if (l && r && l == r)
            d = QCoreApplication::translate("Explanation", "%1 с обеих сторон")
                    .arg(stateOfClass(l));
        else if (l && r)
            d = QCoreApplication::translate("Explanation", "%1 слева, %2 справа")
                    .arg(stateOfClass(l), stateOfClass(r));
        else {
            // Narrowed to the deviating side, so a row with two names shows the one that belongs
            // to that side.
            sides = l ? kLeft : kRight;
            d = (l ? QCoreApplication::translate("Explanation", "%1 только слева")
                   : QCoreApplication::translate("Explanation", "%1 только справа"))
                    .arg(stateOfClass(l ? l : r));
        }
        // The phrase itself is the grouping key: if rows 0 and 1 are both at -1 on each side they
        // produce the same phrase, and the second only appends its label to the first's.
        const qsizetype at = descriptions.indexOf(d);
        if (at < 0) {
            descriptions << d;
            labels << labelOf(row0, sides);
        } else {
            labels[at] += QStringLiteral(", ") + labelOf(row0, sides);
        }
    }
    QStringList out;
    for (qsizetype i = 0; i < descriptions.size(); ++i)
        out << labels[i] + QStringLiteral(" — ") + descriptions[i];
    return out;
}

// Deviations of one strength by row: "Почки — избыток слева (148) и справа (151)".
QStringList describeDeviations(const std::vector<Deviation>& all, bool strong) {
    // Steps 3 and 4 call this with strong true and false. A row strong on one side and mild on the
    // other therefore appears in both steps, one side in each.
    QStringList out;
    for (int row = 1; row <= kRows; ++row) {
        // Pointers into the caller's vector, which is not changed here; a side with no deviation
        // of this strength stays null.
        const Deviation* at[2] = {nullptr, nullptr};
        for (const Deviation& d : all)
            if (d.row == row && d.strong == strong)
                at[d.side] = &d;
        if (at[0] && at[1]) {
            const QString left = number(at[0]->reading, 0), right = number(at[1]->reading, 0);
            // A shared direction is said once for both sides; opposite directions are named side
            // by side.
            out << (at[0]->dir == at[1]->dir
                        ? QCoreApplication::translate("Explanation",
                                                      "%1 — %2 слева (%3) и справа (%4)")
                              .arg(labelOf(row - 1, kBoth), state(at[0]->dir), left, right)
                        : QCoreApplication::translate("Explanation",
                                                      "%1 — %2 слева (%3), %4 справа (%5)")
                              .arg(labelOf(row - 1, kBoth), state(at[0]->dir), left,
                                   state(at[1]->dir), right));
            // Without this the two sides would be listed again one by one below.
            continue;
        }
        for (int side = 0; side < 2; ++side)
            if (at[side])
                out << (side == 0
                            ? QCoreApplication::translate("Explanation", "%1 — %2 слева (%3)")
                            : QCoreApplication::translate("Explanation", "%1 — %2 справа (%3)"))
                           .arg(cellLabel(row, side), state(at[side]->dir),
                                number(at[side]->reading, 0));
    }
    return out;
}

// Cells with their readings, a row's two sides together where its label is
// one: "Желчн. пузырь слева (155) и справа (149)".
QString cellsWithReadings(const Readings& r, const std::vector<int>& cells) {
    // Expects cells in ascending order, where an even index is a left side and the next odd one
    // its right side: cell 20 is the left of row 11, cell 21 the right.
    QStringList out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int c = cells[i], row = c / 2 + 1;
        const bool withLeft =
            c % 2 == 1 && i > 0 && cells[i - 1] == c - 1 && cellLabel(row, 0) == cellLabel(row, 1);
        if (withLeft) {
            // Replaces the entry the left cell has just added instead of adding a second one. The
            // cell before is even and cannot merge itself, so the last entry is sure to be the
            // left side's.
            out.back() = QCoreApplication::translate("Explanation", "%1 слева (%2) и справа (%3)")
                             .arg(cellLabel(row, 0), number(r[c - 1], 0), number(r[c], 0));
            continue;
        }
        // Row 4 comes here for both its sides where its two labels differ, so each reading stands
        // beside its own name.
        out << onSide(cellLabel(row, c % 2), c % 2 == 0 ? kLeft : kRight, number(r[c], 0));
    }
    return out.join(QStringLiteral(", "));
}

// Supplies the full stop in both cases, so neither the items nor the patterns around the list
// carry one.
QString listOrNone(const QStringList& items) {
    return items.isEmpty() ? QCoreApplication::translate("Explanation", "нет.")
                           : items.join(QStringLiteral("; ")) + '.';
}

// dir says whether the named side is the higher of the two, not whether it lies above the norm;
// the gap is a plain distance, shown as a whole number.
QString splitWords(const Split& s) {
    const char* pattern = s.side == 0
                              ? (s.dir > 0 ? QT_TRANSLATE_NOOP("Explanation", "слева выше на %1")
                                           : QT_TRANSLATE_NOOP("Explanation", "слева ниже на %1"))
                              : (s.dir > 0 ? QT_TRANSLATE_NOOP("Explanation", "справа выше на %1")
                                           : QT_TRANSLATE_NOOP("Explanation", "справа ниже на %1"));
    return words(pattern).arg(number(s.gap, 0));
}

// Step 1: the mean as a number; a general state only where almost all dots
// deviate one way, else what moves the mean, and no state.
QString overallLevel(const Readings& r, const Derived& d) {
    // The counts are tested before the mean is looked at, so a few extreme readings that pull the
    // mean over the border do not pass for a general state.
    const int up = deviatingOneWay(r, 1), down = deviatingOneWay(r, -1);
    // The border is inclusive: a mean exactly kOverallBorder away from the norm is already
    // reported as above or below it.
    const double off = d.mean - kNorm;
    const QString mean = number(d.mean, 1);
    QString s;
    if (up >= kGeneralCount)
        s = QCoreApplication::translate("Explanation",
                                        "1. Общий уровень. Среднее %1; выше нормы %2 из 24 — почти "
                                        "все: общее перевозбуждение вегетативной нервной системы.")
                .arg(mean, dotCount(up));
    else if (down >= kGeneralCount)
        s = QCoreApplication::translate("Explanation",
                                        "1. Общий уровень. Среднее %1; ниже нормы %2 из 24 — почти "
                                        "все: истощение, сниженная сопротивляемость.")
                .arg(mean, dotCount(down));
    else if (off >= kOverallBorder)
        s = QCoreApplication::translate("Explanation",
                                        "1. Общий уровень. Среднее %1 — выше нормы за счет "
                                        "отклонений, перечисленных ниже (выше нормы %2 из 24).")
                .arg(mean, dotCount(up));
    else if (off <= -kOverallBorder)
        s = QCoreApplication::translate("Explanation",
                                        "1. Общий уровень. Среднее %1 — ниже нормы за счет "
                                        "отклонений, перечисленных ниже (ниже нормы %2 из 24).")
                .arg(mean, dotCount(down));
    else
        s = QCoreApplication::translate("Explanation",
                                        "1. Общий уровень. Среднее %1 — в пределах нормы.")
                .arg(mean);
    // Follows whichever sentence was chosen above. Averages get one decimal and ratios two, since
    // a ratio of 1,04 would read as 1,0 with one.
    return s + QCoreApplication::translate("Explanation",
                                           " Левая сторона %1, правая %2 (Лев./Прав. %3); Инь %4, "
                                           "Янь %5; Верх/Низ %6.")
                   .arg(number(d.left, 1), number(d.right, 1), number(d.leftRight, 2),
                        number(d.yin, 1), number(d.yang, 1), number(d.upperLower, 2));
}

// Step 5: pairs whose key or supporting deviations agree; incidental dots
// take no part.
QString agreeingPairs(const std::vector<Deviation>& deviations) {
    // A pair agrees when both meridians have a counted deviation and all of these point one way.
    // It relies on kind, which explain() fills in before this runs.
    QStringList pairs;
    for (const auto& [a, b] : kPairs) {
        // Index 0 is the yin row of the pair, 1 its yang partner. A direction of 0 means no
        // counted deviation so far; sides gathers the kLeft and kRight bits for the label.
        int dirs[2] = {0, 0}, sides[2] = {0, 0};
        bool mixed = false;
        for (const Deviation& dv : deviations) {
            // Deviation rows are 1-based and the pairs 0-based, hence the subtraction; -1 marks a
            // row outside this pair.
            const int which = dv.row - 1 == a ? 0 : dv.row - 1 == b ? 1 : -1;
            if (which < 0 || dv.kind == CellKind::Incidental)
                continue;
            // Has to run before dirs is overwritten: a meridian above the norm on the left and
            // below it on the right stores 1, then meets -1 and marks the pair mixed. The flag
            // stays set whatever follows.
            mixed = mixed || (dirs[which] != 0 && dirs[which] != dv.dir);
            dirs[which] = dv.dir;
            sides[which] |= dv.side == 0 ? kLeft : kRight;
        }
        if (!mixed && dirs[0] != 0 && dirs[0] == dirs[1])
            pairs << (dirs[0] > 0
                          ? QCoreApplication::translate("Explanation", "%1 и %2 — оба выше нормы")
                          : QCoreApplication::translate("Explanation", "%1 и %2 — оба ниже нормы"))
                         .arg(labelOf(a, sides[0]), labelOf(b, sides[1]));
    }
    return QCoreApplication::translate("Explanation",
                                       "5. Парные меридианы, которые согласуются: %1")
        .arg(listOrNone(pairs));
}

// The right finding: its key, why, and what else this chart shows of it.
QString rightFinding(const Readings& r, const FindingPattern& own,
                     const std::vector<Deviation>& deviations) {
    // The key is described from the finding's pattern, not from the readings; the check below
    // tells whether the chart bears it out.
    QString s = QCoreApplication::translate("Explanation", "Заключение: «%1». Его ключ: %2. %3")
                    .arg(shownText(own).trimmed(),
                         describeCells(own.key).join(QStringLiteral("; ")), shownReason(own));
    // every drawn chart shows its whole key; say so only where one does not
    bool whole = true;
    // The class has to match exactly: a key class of 1 with a reading of class 2 counts as not
    // shown. Cells outside the key are not judged.
    for (int c = 0; c < kCells; ++c)
        whole = whole && (own.key[c] == 0 || classOf(r[c]) == own.key[c]);
    if (!whole)
        s += QCoreApplication::translate("Explanation", " На этой карте ключ виден не полностью.");

    // supporting rows, each with its reason, only as drawn here
    QStringList supporting;
    // Goes over rows rather than deviations, so that both sides of a supporting row share one item
    // and one reason.
    for (int row0 = 0; row0 < kRows; ++row0) {
        int sides = 0, cls = 0;
        for (const Deviation& d : deviations)
            if (d.row - 1 == row0 && d.kind == CellKind::Supporting) {
                sides |= d.side == 0 ? kLeft : kRight;
                // Rebuilds the signed class from direction and strength: -1 and strong gives -2, 1
                // and mild gives 1.
                cls = d.dir * (d.strong ? 2 : 1);
            }
        if (!sides)
            continue;
        QString item = onSide(labelOf(row0, sides), sides, stateOfClass(cls));
        // The reason may be empty; the item then ends after the class, with no dangling dash.
        const QString why = shownWhy(own, row0);
        if (!why.isEmpty())
            item += QStringLiteral(" — ") + why;
        supporting << item;
    }
    if (!supporting.isEmpty())
        s += (supporting.size() == 1
                  ? QCoreApplication::translate("Explanation", " Поддерживающее отклонение: %1.")
                  : QCoreApplication::translate("Explanation", " Поддерживающие отклонения: %1."))
                 .arg(supporting.join(QStringLiteral("; ")));

    // One item for each dot, unlike the supporting rows, and only the direction is named, not the
    // strength.
    QStringList incidental;
    for (const Deviation& d : deviations)
        if (d.kind == CellKind::Incidental)
            incidental << onSide(cellLabel(d.row, d.side), d.side == 0 ? kLeft : kRight,
                                 state(d.dir));
    if (!incidental.isEmpty())
        s += (incidental.size() == 1
                  ? QCoreApplication::translate(
                        "Explanation",
                        " Случайное отклонение: %1 — к картине заключения не относится.")
                  : QCoreApplication::translate(
                        "Explanation",
                        " Случайные отклонения: %1 — к картине заключения не относятся."))
                 .arg(incidental.join(QStringLiteral("; ")));
    return s;
}

// The course or the split that rules a chosen finding out, one sentence each.
QStringList ruledOutBy(const FindingPattern& chosen, const Readings& r,
                       const std::vector<Split>& splits) {
    // The two rules are independent, so one choice can collect two sentences. courseRulesOut() and
    // splitRulesOut() decide; the branches here only pick the wording.
    QStringList out;
    if (courseRulesOut(chosen, r)) {
        if (chosen.course == Course::Strong) {
            out << QCoreApplication::translate(
                "Explanation", "Для этого заключения нужны сильные отклонения у В2/Н2; на "
                               "карте все отклонения чуть за линией.");
        } else {
            // Reached only for a mild course that met a strong reading, so the list gets at least
            // one cell. Scanning by index gives the ascending order cellsWithReadings() needs.
            std::vector<int> strong;
            for (int c = 0; c < kCells; ++c)
                if (std::abs(classOf(r[c])) == 2)
                    strong.push_back(c);
            out << QCoreApplication::translate(
                       "Explanation", "Для этого заключения нужны отклонения чуть за линией, без "
                                      "сильных; на карте есть сильные у В2/Н2: %1.")
                       .arg(cellsWithReadings(r, strong));
        }
    }
    if (splitRulesOut(chosen, r)) {
        if (chosen.split == SplitRule::Must) {
            out << QCoreApplication::translate(
                "Explanation", "Для этого заключения нужно расщепление — отклонение на одной "
                               "стороне; на карте расщеплений нет.");
        } else {
            // Here the rule is None and the chart has a split. explain() built splits with the
            // same isSplit() test, so the list in the sentence is not empty.
            QStringList shown;
            for (const Split& s : splits)
                shown << cellLabel(s.row, s.side) + QStringLiteral(" (") + splitWords(s) +
                             QLatin1Char(')');
            out << QCoreApplication::translate(
                       "Explanation", "Для этого заключения расщеплений не бывает; на карте есть: "
                                      "%1.")
                       .arg(shown.join(QStringLiteral(", ")));
        }
    }
    return out;
}

// What the chosen key needs row by row, and the dots of this chart's own
// pattern that its key leaves unexplained (on a general state's chart they
// are said in one line instead). A stray dot is never cited: where the
// chosen key needs a cell on a stray's row, the cell is simply not there. A
// deviation outside the chosen key is one its key does not explain; only the
// quiet side of a one-sided key row must lie in the corridor. A row the
// choice has as supporting and that deviates its way is left out, unless it
// is a key deviation of the right finding.
QStringList cellDifferences(const FindingPattern& chosen, const FindingPattern& own,
                            const Readings& r) {
    QStringList out;
    const QString unexplained =
        QCoreApplication::translate("Explanation", " — ключ этого заключения его не объясняет");
    for (int row0 = 0; row0 < kRows; ++row0) {
        const int lc = cellOf(row0, 0), rc = cellOf(row0, 1);
        // One value for the whole row: the left cell's supporting class, or the right cell's if
        // the left has none.
        const int supports = chosen.supporting[lc] ? chosen.supporting[lc] : chosen.supporting[rc];
        // True when the right finding has a key or supporting class on either side, so a dot
        // beside such a cell is not treated as a stray.
        const bool ownPattern =
            own.key[lc] || own.key[rc] || own.supporting[lc] || own.supporting[rc];
        const bool strayRow = !ownPattern && (classOf(r[lc]) != 0 || classOf(r[rc]) != 0);
        // what it needs, up to the reading; what follows the reading
        QString needs[2], tails[2];
        // False keeps the reading out of the sentence, since that number would give the stray dot
        // away.
        bool reading[2] = {true, true};
        for (int side = 0; side < 2; ++side) {
            const int c = cellOf(row0, side);
            const int need = chosen.key[c], shown = classOf(r[c]);
            // Covers a key cell shown just as needed and a cell with neither key nor deviation.
            // Past this point the chart differs from the chosen key.
            if (need == shown)
                continue;
            // The two cells of a row are neighbours, so flipping the lowest bit reaches the other
            // side: 6 and 7 are each other's partner. quiet means the chosen key has that other
            // side but not this one.
            const bool quiet = need == 0 && chosen.key[c ^ 1] != 0;
            if (strayRow) {
                // the chosen key cell is not there; the stray itself is never cited
                if (need != 0) {
                    needs[side] =
                        QCoreApplication::translate("Explanation", "нужен %1 — на карте его нет")
                            .arg(classWords(need));
                    reading[side] = false;
                }
                continue;
            }
            // A missing or different key cell is reported even on a general state's chart; the
            // single summary line there stands in only for the dots outside the chosen key.
            if (need != 0) {
                needs[side] = QCoreApplication::translate("Explanation", "нужен %1, на карте %2")
                                  .arg(classWords(need), classWords(shown));
            } else if (generalDirection(own) != 0) {
                continue; // said in one line
            } else if (quiet) {
                needs[side] =
                    QCoreApplication::translate("Explanation", "нужно в коридоре, на карте %1")
                        .arg(classWords(shown));
            } else if (!ownPattern ||
                       (own.key[c] == 0 && supports != 0 && (supports > 0) == (shown > 0))) {
                // The choice supports this row in the direction shown, so the dot does not speak
                // against it; strength is ignored, and a supporting 1 covers a shown 2. A cell in
                // the right finding's key does not get this pardon and goes on to the last branch.
                continue;
            } else {
                needs[side] = QCoreApplication::translate("Explanation", "на карте %1")
                                  .arg(classWords(shown));
                // Kept apart from needs because the reading is printed between the two, and
                // because a merged line swaps this ending for its plural form.
                tails[side] = unexplained;
            }
        }
        const QString left = number(r[lc], 0), right = number(r[rc], 0);
        // The sides merge only when their texts match in full. If both need class 2 and the chart
        // shows 0 and 1, the texts differ and each side gets its own line.
        if (!needs[0].isEmpty() && needs[0] == needs[1] && tails[0] == tails[1]) {
            // two dots: the key explains neither of them
            const QString tail =
                tails[0].isEmpty() ? QString()
                                   : QCoreApplication::translate(
                                         "Explanation", " — ключ этого заключения их не объясняет");
            // strayRow holds for the row as a whole, so two equal texts share the same flag and
            // the first one speaks for both.
            out << (reading[0]
                        ? QCoreApplication::translate("Explanation",
                                                      "%1 с обеих сторон: %2 (%3 и %4)%5")
                              .arg(labelOf(row0, kBoth), needs[0], left, right, tail)
                        : QCoreApplication::translate("Explanation", "%1 с обеих сторон: %2%3")
                              .arg(labelOf(row0, kBoth), needs[0], tail));
            continue;
        }
        for (int side = 0; side < 2; ++side) {
            if (needs[side].isEmpty())
                continue;
            // A line about one side shows that side's own name, which matters in the row with two.
            const QString label = cellLabel(row0 + 1, side);
            if (reading[side])
                out << (side == 0
                            ? QCoreApplication::translate("Explanation", "%1 слева: %2 (%3)%4")
                            : QCoreApplication::translate("Explanation", "%1 справа: %2 (%3)%4"))
                           .arg(label, needs[side], side == 0 ? left : right, tails[side]);
            else
                out << (side == 0 ? QCoreApplication::translate("Explanation", "%1 слева: %2%3")
                                  : QCoreApplication::translate("Explanation", "%1 справа: %2%3"))
                           .arg(label, needs[side], tails[side]);
        }
    }
    return out;
}

// The key cells of `own` that `chosen`'s key lacks.
Cells keyBeyond(const FindingPattern& own, const FindingPattern& chosen) {
    // Names what a too narrow choice missed: with 2 on both sides in the right key and 2 on the
    // left alone in the chosen one, only the right cell is returned. The rest stay zero, which
    // describeCells() skips.
    Cells out{};
    for (int c = 0; c < kCells; ++c)
        if (own.key[c] != 0 && chosen.key[c] != own.key[c])
            out[c] = own.key[c];
    return out;
}

// A wrong choice, judged by its whole pattern.
Against against(const FindingPattern& chosen, const FindingPattern& own, const Readings& r,
                const std::vector<Split>& splits, QString* text) {
    // Fills the structured result and, in parallel, the paragraph; whatever text held before is
    // overwritten, and it must not be null.
    Against a;
    a.finding = shownText(chosen);
    a.ruledOut = ruledOutBy(chosen, r, splits);
    *text = QCoreApplication::translate("Explanation", "Вы выбрали «%1».")
                .arg(shownText(chosen).trimmed());
    for (const QString& s : a.ruledOut)
        *text += QLatin1Char(' ') + s;
    // A general state is judged by how many dots lie on its side of the norm, not by key cells.
    // The branch therefore returns early, without the cell comparison and with keyShown left at
    // its initial value.
    if (const int dir = generalDirection(chosen)) {
        const int n = deviatingOneWay(r, dir);
        a.differences << (dir > 0 ? QCoreApplication::translate(
                                        "Explanation", "выше нормы %1 из 24, нужно не меньше %2")
                                  : QCoreApplication::translate(
                                        "Explanation", "ниже нормы %1 из 24, нужно не меньше %2"))
                             .arg(dotCount(n))
                             .arg(kGeneralCount);
        *text +=
            (dir > 0 ? QCoreApplication::translate(
                           "Explanation", " Для этого заключения нужно, чтобы почти все точки — "
                                          "не меньше %1 из 24 — были выше нормы; на этой карте "
                                          "выше нормы %2 из 24.")
                     : QCoreApplication::translate(
                           "Explanation", " Для этого заключения нужно, чтобы почти все точки — "
                                          "не меньше %1 из 24 — были ниже нормы; на этой карте "
                                          "ниже нормы %2 из 24."))
                .arg(kGeneralCount)
                .arg(dotCount(n));
        return a;
    }
    // on a general state's chart its many dots in one line, not row by row
    if (const int dir = generalDirection(own))
        a.differences << (dir > 0 ? QCoreApplication::translate(
                                        "Explanation",
                                        "выше нормы %1 из 24 — почти все: это общее состояние, а "
                                        "ключ этого заключения объясняет лишь часть из них")
                                  : QCoreApplication::translate(
                                        "Explanation",
                                        "ниже нормы %1 из 24 — почти все: это общее состояние, а "
                                        "ключ этого заключения объясняет лишь часть из них"))
                             .arg(dotCount(deviatingOneWay(r, dir)));
    // Comes after the summary line, if there was one; on such a chart cellDifferences() leaves out
    // the dots that line already counts.
    a.differences << cellDifferences(chosen, own, r);
    *text += QCoreApplication::translate("Explanation", " Для этого заключения нужно: %1.")
                 .arg(describeCells(chosen.key).join(QStringLiteral("; ")));
    a.keyShown = keyShown(chosen, r);
    // Both tests are needed: the chosen key must be visible on the chart and lie inside the right
    // one. With either missing, the sentence below would claim something the chart or the patterns
    // contradict.
    if (a.keyShown && keyHolds(own, chosen)) {
        // a key that lies inside the right one: the right conclusion explains more
        *text += QCoreApplication::translate(
                     "Explanation", " Этот ключ на карте есть целиком, но объясняет не все: "
                                    "верное заключение объясняет все ключевые отклонения, и его "
                                    "ключ включает этот и еще %1.")
                     .arg(describeCells(keyBeyond(own, chosen)).join(QStringLiteral("; ")));
        if (!a.differences.isEmpty())
            *text += QCoreApplication::translate("Explanation", " Без объяснения остается: %1.")
                         .arg(a.differences.join(QStringLiteral("; ")));
    } else if (!a.differences.isEmpty()) {
        *text += QCoreApplication::translate("Explanation", " На этой карте иначе: %1.")
                     .arg(a.differences.join(QStringLiteral("; ")));
    }
    return a;
}

} // namespace

// The left side's name stands for the row; for row 4 that is "Селезенка".
QString rowName(int row) {
    return cellLabel(row, 0);
}

QString cellLabel(int row, int side) {
    // Callers must keep row within 1..12, since the subscript has no range check.
    const Row& r = kChartRows[static_cast<std::size_t>(row - 1)];
    // The Russian label is itself the lookup key, so a label changed in layout.h has to change in
    // the marked lists too; the static_assert above enforces this.
    return QCoreApplication::translate("ChartRows", side == 0 ? r.label : r.lowerLabel);
}

QString sideName(int side) {
    return side == 0 ? QCoreApplication::translate("Explanation", "слева")
                     : QCoreApplication::translate("Explanation", "справа");
}

// Takes a 0-based index, unlike the row functions.
QString captionLabel(int i) {
    return QCoreApplication::translate("ChartSheet", kCaptions[static_cast<std::size_t>(i)].label);
}

// One reading of class 2 or -2 anywhere makes the chart strong. Course::Strong needs one,
// Course::Mild forbids it, and a finding with another course is not ruled out here. A chart
// without deviations rules out Strong but not Mild.
bool courseRulesOut(const FindingPattern& f, const Readings& r) {
    bool strong = false;
    for (double v : r)
        strong = strong || std::abs(classOf(v)) == 2;
    return (f.course == Course::Strong && !strong) || (f.course == Course::Mild && strong);
}

// Opposite demands: a single split excludes a None finding, while a Must finding is excluded only
// when no row has one. A finding with another rule accepts either.
bool splitRulesOut(const FindingPattern& f, const Readings& r) {
    bool split = false;
    for (int row0 = 0; row0 < kRows; ++row0)
        split = split || isSplit(r[cellOf(row0, 0)], r[cellOf(row0, 1)]);
    return (f.split == SplitRule::None && split) || (f.split == SplitRule::Must && !split);
}

Derived derivedValues(const Readings& r) {
    Derived d;
    double left = 0, right = 0;
    for (int row0 = 0; row0 < kRows; ++row0) {
        left += r[cellOf(row0, 0)];
        right += r[cellOf(row0, 1)];
    }
    // With every left reading at 100 and every right one at 80, the sums are 1200 and 960: the
    // sides average 100 and 80, the mean is 2160 / 24 = 90 and leftRight is 1.25.
    d.left = left / kRows;
    d.right = right / kRows;
    d.mean = (left + right) / kCells;
    d.yin = meanOf(r, kYin);
    d.yang = meanOf(r, kYang);
    // Both ratios divide by an average, so they need readings that are not all zero on the right
    // side or in the foot rows.
    d.leftRight = d.left / d.right;
    d.upperLower = meanOf(r, kHand) / meanOf(r, kFoot);
    return d;
}

// Lists the left sides from top to bottom, then the right sides, with at most one entry for each
// cell; texts built in vector order, such as the incidental dots, follow this. kind is left for
// explain() to set.
std::vector<Deviation> deviationsOf(const Readings& r) {
    std::vector<Deviation> out;
    for (int side = 0; side < 2; ++side)
        for (int row0 = 0; row0 < kRows; ++row0) {
            const int c = cellOf(row0, side);
            const double dev = r[c] - kNorm;
            // The limits are inclusive: a reading exactly kOutside from the norm is a deviation,
            // and one exactly kStrong from it is strong.
            if (std::abs(dev) < kOutside)
                continue;
            Deviation d;
            d.row = row0 + 1;
            d.side = side;
            d.dir = dev > 0 ? 1 : -1;
            d.strong = std::abs(dev) >= kStrong;
            d.reading = r[c];
            out.push_back(d);
        }
    return out;
}

// chosen may be null when there is no choice to judge; own has to be the chart's right finding,
// since the deviations are sorted by its pattern.
Explanation explain(const Readings& r, const FindingPattern& own, const FindingPattern* chosen) {
    Explanation e;
    e.readings = r;
    e.finding = shownText(own);
    e.derived = derivedValues(r);
    e.deviations = deviationsOf(r);
    // Key is tested before supporting, so a cell listed as both counts as key. This has to precede
    // agreeingPairs() and rightFinding(), which filter by kind.
    for (Deviation& d : e.deviations) {
        const int c = cellOf(d.row - 1, d.side);
        d.kind = own.key[c]          ? CellKind::Key
                 : own.supporting[c] ? CellKind::Supporting
                                     : CellKind::Incidental;
    }
    for (int row0 = 0; row0 < kRows; ++row0) {
        const double l = r[cellOf(row0, 0)], rr = r[cellOf(row0, 1)];
        if (!isSplit(l, rr))
            continue;
        Split s;
        s.row = row0 + 1;
        s.higher = l > rr ? 0 : 1;
        // The split is told from the side farther from the norm, and a tie goes to the left. Left
        // 30 below and right 5 above the norm give higher 1, side 0, dir -1 and gap 35, which
        // reads "слева ниже на 35".
        s.side = std::abs(l - kNorm) >= std::abs(rr - kNorm) ? 0 : 1;
        s.dir = (s.side == 0 ? l > rr : rr > l) ? 1 : -1;
        s.gap = std::abs(l - rr);
        e.splits.push_back(s);
    }

    // Paragraphs in reading order. The step numbers 1 to 5 are part of the translated sentences,
    // so moving a step means changing its texts in both languages.
    QStringList text;
    text << QCoreApplication::translate("Explanation", "Разбор карты");
    text << overallLevel(r, e.derived);

    QStringList splits;
    for (const Split& s : e.splits)
        splits << cellLabel(s.row, s.side) + QStringLiteral(": ") + splitWords(s);
    if (splits.isEmpty())
        text << QCoreApplication::translate(
            "Explanation",
            "2. Расщепления (разница между левой и правой стороной — шаг шкалы и больше): нет.");
    else
        text << (splits.size() == 1
                     ? QCoreApplication::translate(
                           "Explanation",
                           "2. Расщепления (разница между левой и правой стороной — шаг шкалы и "
                           "больше): %1 (скобка на правом поле карты). Расщепление указывает "
                           "скорее на сторону или область тела, чем на орган.")
                     : QCoreApplication::translate(
                           "Explanation",
                           "2. Расщепления (разница между левой и правой стороной — шаг шкалы и "
                           "больше): %1 (скобки на правом поле карты). Расщепление указывает "
                           "скорее на сторону или область тела, чем на орган."))
                    .arg(splits.join(QStringLiteral("; ")));

    text << QCoreApplication::translate("Explanation", "3. Сильные отклонения (у Н2/В2): %1")
                .arg(listOrNone(describeDeviations(e.deviations, true)));
    text << QCoreApplication::translate("Explanation", "4. Отклонения чуть за линией Н1/В1: %1")
                .arg(listOrNone(describeDeviations(e.deviations, false)));
    text << agreeingPairs(e.deviations);
    text << rightFinding(r, own, e.deviations);

    // Findings are compared by text, not by address, so a right choice passed as a separate
    // object, or another entry with the same wording, is not judged wrong.
    if (chosen && chosen->text != own.text) {
        QString wrong;
        e.against = against(*chosen, own, r, e.splits, &wrong);
        text << wrong;
    }
    e.text = text.join(QStringLiteral("\n\n"));
    return e;
}

} // namespace chart
