/*
 * Checks a chart's readings against the house rules, each a captureless function in one table. A
 * rule gets the readings, the pattern of the chart's own finding, all patterns and the limits in
 * force, and returns an empty string when it holds or else the first breach it meets. Rules share
 * no state and can run in any order. Small helpers turn a reading into its distance from 100 or
 * its direction, while strength classes come from classOf(). The code counts on the two sides of a
 * row being neighbouring cells, 2n and 2n+1.
 */
#include "tests/support/house_rule_table.h"

#include "chart/explanation.h"
#include "chart/layout.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using namespace chart;

namespace rules_table {

namespace {

double dev(double v) {
    return std::abs(v - 100);
}

// One marked side is enough: the whole row then counts as the pattern's, so its unmarked side is
// not a place for a stray.
bool rowInPattern(const FindingPattern& f, int row0) {
    for (int side = 0; side < 2; ++side)
        if (f.key[cellOf(row0, side)] || f.supporting[cellOf(row0, side)])
            return true;
    return false;
}

// Direction without strength. The bounds belong to the deviation: 125 gives 1, 75 gives -1, and
// 124.9 gives 0.
int sign(double v) {
    return v >= 125 ? 1 : v <= 75 ? -1 : 0;
}

// Drops the strength of a key value, so that it compares with sign().
int keySign(int k) {
    return (k > 0) - (k < 0);
}

// Each label the sheet prints for a row, as a pattern: the upper block's, the
// lower block's, and both joined where they differ.
QString labelsOf(int row0) {
    const Row& r = kChartRows[static_cast<std::size_t>(row0)];
    const QString up = QRegularExpression::escape(QString::fromUtf8(r.label));
    const QString low = QRegularExpression::escape(QString::fromUtf8(r.lowerLabel));
    // For labels A and B the pattern accepts "A/B", "A" or "B". The group keeps the alternatives
    // together when more text is joined on.
    return up == low ? up : QStringLiteral("(?:%1/%2|%1|%2)").arg(up, low);
}

int splits(const Readings& r) {
    int k = 0;
    for (int row0 = 0; row0 < kRows; ++row0)
        k += std::abs(r[cellOf(row0, 0)] - r[cellOf(row0, 1)]) >= 25;
    return k;
}

} // namespace

// Built on the first call and kept for the whole run, so the returned reference stays valid.
const std::vector<Rule>& houseRules() {
    static const std::vector<Rule> rules = {
        {"1 strength follows the course",
         [](const Readings& r, const FindingPattern& own, const auto&, const Limits& l) {
             int strong = 0;
             for (int c = 0; c < kCells; ++c) {
                 const double d = dev(r[c]);
                 // The three bands need not touch, and a distance that falls between them is a
                 // breach. Their ends are inclusive.
                 if (d > l.corridor && !(d >= l.mildLow && d <= l.mildHigh) &&
                     !(d >= l.strongLow && d <= l.strongHigh))
                     return QStringLiteral("cell %1 is %2 from Ср.").arg(c).arg(d);
                 strong += d >= 42;
             }
             // A mild course allows no dot 42 or more from 100, and a strong one needs at least
             // one; a course that is neither passes here.
             if (own.course == Course::Mild && strong)
                 return QStringLiteral("a mild finding with %1 strong cells").arg(strong);
             if (own.course == Course::Strong && !strong)
                 return QStringLiteral("a strong finding without a strong cell");
             return QString();
         }},
        {"2 the corridor is within its limit, spread, centred as allowed",
         [](const Readings& r, const auto&, const auto&, const Limits& l) {
             int inside = 0, spread = 0;
             double sum = 0;
             for (double v : r)
                 if (dev(v) < 25) {
                     ++inside;
                     spread += dev(v) > 12.5;
                     sum += v - 100;
                     if (dev(v) > l.corridor)
                         return QStringLiteral("a corridor dot at %1").arg(v);
                 }
             // Testing `inside` first avoids dividing by zero when every dot deviates.
             if (inside && std::abs(sum / inside) > l.corridorMean)
                 return QStringLiteral("the corridor centres %1 off").arg(sum / inside);
             if (l.overallByDeviations) {
                 double all = 0;
                 for (double v : r)
                     all += v - 100;
                 // Sorts a mean into high, low or level, with 12.5 itself already off level.
                 const auto side = [](double off) {
                     return off >= 12.5 ? 1 : off <= -12.5 ? -1 : 0;
                 };
                 // The corridor dots must not change the verdict that the deviations give alone.
                 // If the deviations add up to 360 and the corridor to -72, the means are 360 / 24
                 // = 15, which is high, and 288 / 24 = 12, which is level, so the rule reports a
                 // mean of 112.
                 if (side(all / 24) != side((all - sum) / 24))
                     return QStringLiteral("the corridor moves the mean to %1").arg(100 + all / 24);
             }
             // At least a quarter of the corridor dots must lie more than 12.5 from 100: 16 inside
             // need 4. An empty corridor passes.
             return !l.spread || spread * 4 >= inside
                        ? QString()
                        : QStringLiteral("%1 of %2 spread").arg(spread).arg(inside);
         }},
        {"3 a gap is a split or plain",
         [](const Readings& r, const FindingPattern& own, const auto&, const Limits&) {
             for (int row0 = 0; row0 < kRows; ++row0) {
                 const double gap = std::abs(r[cellOf(row0, 0)] - r[cellOf(row0, 1)]);
                 // Gaps from 17.5 up to 25 are barred, so a row reads clearly as level or as
                 // split: 17 and 25 pass, 20 does not.
                 if (gap >= 17.5 && gap < 25)
                     return QStringLiteral("row %1 gap %2").arg(row0 + 1).arg(gap);
                 const bool oneSided =
                     (own.key[cellOf(row0, 0)] != 0) != (own.key[cellOf(row0, 1)] != 0);
                 // A key on one side needs a visible split even where the gap is small enough for
                 // the check above: 125 against 110 differs by 15 and fails here.
                 if (oneSided && gap < 25)
                     return QStringLiteral("one-sided key row %1 without a split").arg(row0 + 1);
             }
             return QString();
         }},
        {"4 a split only for a side or region",
         [](const Readings& r, const FindingPattern& own, const auto&, const Limits&) {
             // The split rule is first checked for the chart as a whole; the loop below then asks
             // each split row for its own reason.
             if (own.split == SplitRule::None && splits(r))
                 return QStringLiteral("a split where none may be");
             if (own.split == SplitRule::Must && !splits(r))
                 return QStringLiteral("no split where the text names a side");
             for (int row0 = 0; row0 < kRows; ++row0) {
                 if (std::abs(r[cellOf(row0, 0)] - r[cellOf(row0, 1)]) < 25)
                     continue;
                 const int l = cellOf(row0, 0), rr = cellOf(row0, 1);
                 // Only presence counts, not direction: a row keyed up on one side and down on the
                 // other is not one-sided, and may split only as the named region or by one-sided
                 // support.
                 const bool oneSidedKey = (own.key[l] != 0) != (own.key[rr] != 0);
                 const bool oneSidedSupport = (own.supporting[l] != 0) != (own.supporting[rr] != 0);
                 const bool region = own.split == SplitRule::May && own.splitRow == row0;
                 if (!oneSidedKey && !oneSidedSupport && !region)
                     return QStringLiteral("row %1 splits where the pattern has no split")
                         .arg(row0 + 1);
             }
             return QString();
         }},
        {"5 the key on every chart, supporting rows as allowed",
         [](const Readings& r, const FindingPattern& own, const auto&, const Limits& l) {
             for (int c = 0; c < kCells; ++c) {
                 const int cls = classOf(r[c]);
                 const int key = own.key[c], sup = own.supporting[c];
                 // The class must match exactly, so a key cell fails when it is too strong as well
                 // as when it is too weak or turned.
                 if (key && cls != key)
                     return QStringLiteral("key cell %1 shows %2").arg(c).arg(cls);
                 // A cell that is also in the key is exempt, since the key has to show at every
                 // level.
                 if (sup && !key && cls && !l.supporting)
                     return QStringLiteral("supporting cell %1 shows at this level").arg(c);
                 if (sup && cls && (cls > 0) != (sup > 0))
                     return QStringLiteral("supporting cell %1 turned").arg(c);
                 // Under a mild course a supporting cell may stay quiet or show exactly its own
                 // class. Under other courses just the direction is held, by the check above.
                 if (sup && cls && own.course == Course::Mild && cls != sup)
                     return QStringLiteral("a mild supporting cell %1 grew").arg(c);
                 // A cell marked in neither list, but next to a marked one, has to stay in class
                 // 0; otherwise the row would no longer show its side.
                 if (!key && !sup && cls && rowInPattern(own, c / 2))
                     return QStringLiteral("cell %1 deviates on the quiet side of its row").arg(c);
             }
             return QString();
         }},
        {"6 few incidental deviations, mild, outside the pattern",
         [](const Readings& r, const FindingPattern& own, const auto&, const Limits& l) {
             int stray = 0;
             for (int c = 0; c < kCells; ++c)
                 if (!rowInPattern(own, c / 2) && classOf(r[c])) {
                     ++stray;
                     if (std::abs(classOf(r[c])) != 1)
                         return QStringLiteral("a strong stray at cell %1").arg(c);
                 }
             return stray <= l.strays ? QString() : QStringLiteral("%1 strays").arg(stray);
         }},
        {"7 the own finding is strictly nearest, an opposite key cell counting twice",
         [](const Readings& r, const FindingPattern& own, const auto& all, const Limits&) {
             // Sums the steps between what is shown and what a key asks: a dot up where the key is
             // silent adds 1, up where the key says down adds 2.
             const auto away = [&](const FindingPattern& f) {
                 int d = 0;
                 for (int c = 0; c < kCells; ++c)
                     d += std::abs(sign(r[c]) - keySign(f.key[c])); // 2 when opposite
                 return d;
             };
             const int mine = away(own);
             // Findings are told apart by text, and a tie is a breach. With two key cells shown
             // and one stray, the own distance is 1; a finding keyed on just the first of them is
             // 2 away and passes, while one keyed on all three is 0 away and fails.
             for (const FindingPattern& f : all)
                 if (f.text != own.text && away(f) <= mine)
                     return QStringLiteral("as near to \"%1\"").arg(f.text);
             return QString();
         }},
        {"8 the key carries the strongest signal",
         [](const Readings& r, const FindingPattern& own, const auto&, const Limits&) {
             bool keyStrong = false;
             // The whole key is scanned before any other cell is judged, because its strong cell
             // may come later in the order.
             for (int c = 0; c < kCells; ++c)
                 keyStrong = keyStrong || (own.key[c] && dev(r[c]) >= 42);
             // With the key at 130, a supporting cell at 145 fails; once any key cell is itself 42
             // or more away, strong cells elsewhere are accepted.
             for (int c = 0; c < kCells; ++c)
                 if (!own.key[c] && dev(r[c]) >= 42 && !keyStrong)
                     return QStringLiteral("cell %1 at %2 outshines a mild key").arg(c).arg(r[c]);
             return QString();
         }},
        {"9 general states by almost all dots, and only those",
         [](const Readings& r, const FindingPattern& own, const auto&, const Limits&) {
             for (int dir : {1, -1}) {
                 int shown = 0, keyed = 0;
                 for (int c = 0; c < kCells; ++c) {
                     shown += sign(r[c]) == dir;
                     keyed += keySign(own.key[c]) == dir;
                 }
                 // Works both ways for each direction: 20 dots up with 19 keyed up is a breach,
                 // and so is a key of 20 with 19 showing.
                 if ((shown >= 20) != (keyed >= 20))
                     return QStringLiteral("%1 dots deviate %2 where the key has %3")
                         .arg(shown)
                         .arg(dir)
                         .arg(keyed);
             }
             return QString();
         }},
        {"10 the разбор tells only what the chart shows",
         [](const Readings& r, const FindingPattern& own, const auto&, const Limits&) {
             const QString text = explain(r, own).text;
             const QStringList steps = text.split(QStringLiteral("\n\n"));
             // Must come first, as the checks below index the paragraphs up to 6 directly.
             if (steps.size() != 7)
                 return QStringLiteral("%1 paragraphs").arg(steps.size());
             if (text.contains(QStringLiteral("ё")) || text.contains(QStringLiteral("аходк")))
                 return QStringLiteral("a word off the house spelling: %1").arg(text);
             // step 1: a general state only from almost all dots
             int up = 0, down = 0;
             double mean = 0;
             for (double v : r) {
                 up += sign(v) > 0;
                 down += sign(v) < 0;
                 mean += v / kCells;
             }
             const QString& level = steps[1];
             // Each word has to appear exactly when its count reaches 20, so both a missing and an
             // unfounded general state are caught.
             if (level.contains(QStringLiteral("перевозбуждение")) != (up >= 20) ||
                 level.contains(QStringLiteral("истощение")) != (down >= 20))
                 return QStringLiteral("step 1 with %1 up, %2 down: %3")
                     .arg(up)
                     .arg(down)
                     .arg(level);
             // One way only: a level mean without a general state requires the phrase, but the
             // phrase is not forbidden elsewhere.
             if (std::abs(mean - 100) < 12.5 && up < 20 && down < 20 &&
                 !level.contains(QStringLiteral("в пределах нормы")))
                 return QStringLiteral("step 1 on a mean of %1: %2").arg(mean).arg(level);
             // step 2: each split by the side that deviates
             for (int row0 = 0; row0 < kRows; ++row0) {
                 const double left = r[cellOf(row0, 0)], right = r[cellOf(row0, 1)];
                 const Row& row = kChartRows[static_cast<std::size_t>(row0)];
                 // The side farther from 100 gives the row its name, the left one on a tie.
                 const bool leftOut = dev(left) >= dev(right);
                 // For left 100 and right 72.5 this expects the lower label with "справа ниже на
                 // 28". The added 1e-7 keeps a half that floating point stored slightly low from
                 // rounding down.
                 const QString named =
                     QString::fromUtf8(leftOut ? row.label : row.lowerLabel) +
                     QStringLiteral(": ") +
                     (leftOut ? QStringLiteral("слева ") : QStringLiteral("справа ")) +
                     ((leftOut ? left > right : right > left) ? QStringLiteral("выше")
                                                              : QStringLiteral("ниже")) +
                     QStringLiteral(" на ") +
                     // rounded from the exact decimal the readings make
                     QLocale(QLocale::Russian)
                         .toString(std::floor(std::abs(left - right) + 0.5 + 1e-7), 'f', 0);
                 if (std::abs(left - right) >= 25 && !steps[2].contains(named))
                     return QStringLiteral("step 2 lacks \"%1\": %2").arg(named, steps[2]);
                 // A row without a split must not be listed under either of its labels.
                 if (std::abs(left - right) < 25 &&
                     (steps[2].contains(QString::fromUtf8(row.label) + QLatin1Char(':')) ||
                      steps[2].contains(QString::fromUtf8(row.lowerLabel) + QLatin1Char(':'))))
                     return QStringLiteral("step 2 names row %1 without a split").arg(row0 + 1);
             }
             // step 5: pairs of the pattern's deviations only
             static const int pairs[][2] = {{0, 1}, {3, 2}, {4, 5}, {7, 6}, {8, 9}, {11, 10}};
             // Within a pair the order is that of the wording: {3, 2} expects row 4 to be named
             // before row 3.
             for (const auto& pr : pairs) {
                 int dirs[2] = {0, 0};
                 bool mixed = false;
                 for (int k = 0; k < 2; ++k)
                     for (int side = 0; side < 2; ++side) {
                         const int c = cellOf(pr[k], side);
                         const int d = sign(r[c]);
                         // Quiet cells and strays are passed over, so a chance dot can't make or
                         // spoil a pair.
                         if (!d || (!own.key[c] && !own.supporting[c]))
                             continue;
                         // A row whose sides point opposite ways has no single direction and can't
                         // agree with its partner.
                         mixed = mixed || (dirs[k] && dirs[k] != d);
                         dirs[k] = d;
                     }
                 const bool agree = !mixed && dirs[0] && dirs[0] == dirs[1];
                 const QRegularExpression named(labelsOf(pr[0]) + QStringLiteral(" и ") +
                                                labelsOf(pr[1]) + QStringLiteral(" — оба"));
                 // The sentence must be there exactly when the rows agree.
                 if (steps[5].contains(named) != agree)
                     return QStringLiteral("step 5 on rows %1 and %2: %3")
                         .arg(pr[0] + 1)
                         .arg(pr[1] + 1)
                         .arg(steps[5]);
             }
             // the reason of a supporting row only where it shows
             for (int row0 = 0; row0 < kRows; ++row0) {
                 const QString& why = own.supportingWhy[static_cast<std::size_t>(row0)];
                 if (why.isEmpty())
                     continue;
                 // One deviating side is enough for the row to show, in whichever direction.
                 const bool shows = sign(r[cellOf(row0, 0)]) || sign(r[cellOf(row0, 1)]);
                 if (steps[6].contains(why) != shows)
                     return QStringLiteral("the reason of supporting row %1 %2")
                         .arg(row0 + 1)
                         .arg(shows ? QStringLiteral("is missing")
                                    : QStringLiteral("without the row"));
             }
             return QString();
         }},
        {"11 one defensible answer: no other whole key unless the own key holds it",
         [](const Readings& r, const FindingPattern& own, const auto& all, const Limits&) {
             for (const FindingPattern& f : all) {
                 if (f.text == own.text)
                     continue;
                 bool shown = true, held = true;
                 for (int c = 0; c < kCells; ++c) {
                     const int other = c % 2 ? c - 1 : c + 1;
                     // A side left blank beside a keyed one is part of the key too: it must be in
                     // class 0 for the finding to count as shown.
                     const bool quiet = !f.key[c] && f.key[other];
                     if (f.key[c] || quiet) {
                         shown = shown && classOf(r[c]) == f.key[c];
                         held = held && own.key[c] == f.key[c];
                     }
                 }
                 // Another finding may show in full if the own key has the same values in those
                 // cells, as when its key is a part of the own one. A finding with an empty key
                 // leaves both flags true and passes.
                 if (shown && !held)
                     return QStringLiteral("the whole key of \"%1\" shows").arg(f.text);
             }
             return QString();
         }},
        {"12 strays stay strays: no pair, none beyond the key",
         [](const Readings& r, const FindingPattern& own, const auto&, const Limits&) {
             static const int pairs[][2] = {{0, 1}, {3, 2}, {4, 5}, {7, 6}, {8, 9}, {11, 10}};
             // Stays 0 when the pattern has no key, and then any deviating dot breaks the rule.
             double keyFar = 0;
             for (int c = 0; c < kCells; ++c)
                 if (own.key[c])
                     keyFar = std::max(keyFar, dev(r[c]));
             // Covers supporting cells as well as strays, with 5 to spare: when the farthest key
             // dot is at 130, another may reach 135 but not 136.
             for (int c = 0; c < kCells; ++c)
                 if (!own.key[c] && sign(r[c]) && dev(r[c]) > keyFar + 5)
                     return QStringLiteral("cell %1 at %2 beyond the key's %3")
                         .arg(c)
                         .arg(r[c])
                         .arg(keyFar);
             for (const auto& pr : pairs)
                 for (int side = 0; side < 2; ++side) {
                     const int a = cellOf(pr[0], side), b = cellOf(pr[1], side);
                     // A pair needs the same side and the same direction in both rows, so one row
                     // up on the left and its partner up on the right pass.
                     if (!rowInPattern(own, pr[0]) && !rowInPattern(own, pr[1]) && sign(r[a]) &&
                         sign(r[a]) == sign(r[b]))
                         return QStringLiteral("strays on rows %1 and %2 make a pair")
                             .arg(pr[0] + 1)
                             .arg(pr[1] + 1);
                 }
             return QString();
         }},
        {"13 dots near their lines where the level asks for it",
         [](const Readings& r, const auto&, const auto&, const Limits& l) {
             int corridor = 0, nearCorridor = 0, mild = 0, nearMild = 0;
             for (double v : r) {
                 // Near its line means 17 up to 25 from 100 for a corridor dot and 25 to 30 for a
                 // mild one. Dots at 37.5 or beyond are left out of both counts.
                 if (dev(v) < 25) {
                     ++corridor;
                     nearCorridor += dev(v) >= 17;
                 } else if (dev(v) < 37.5) {
                     ++mild;
                     nearMild += dev(v) <= 30;
                 }
             }
             // Multiplying instead of dividing lets a chart without such dots pass, as does a
             // share of 0. A share of 0.5 with 16 corridor dots asks for 8.
             if (nearCorridor < l.nearLineShare * corridor)
                 return QStringLiteral("%1 of %2 corridor dots near a line")
                     .arg(nearCorridor)
                     .arg(corridor);
             if (nearMild < l.mildNearShare * mild)
                 return QStringLiteral("%1 of %2 mild dots near their line")
                     .arg(nearMild)
                     .arg(mild);
             return QString();
         }},
    };
    return rules;
}

} // namespace rules_table
