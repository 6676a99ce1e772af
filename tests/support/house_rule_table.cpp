#include "tests/support/house_rule_table.h"

#include "chart/layout.h"

#include <cmath>

using namespace chart;

namespace rules_table {

namespace {

double dev(double v) {
    return std::abs(v - 100);
}

bool rowInPattern(const FindingPattern& f, int row0) {
    for (int side = 0; side < 2; ++side)
        if (f.key[cellOf(row0, side)] || f.supporting[cellOf(row0, side)])
            return true;
    return false;
}

int splits(const Readings& r) {
    int k = 0;
    for (int row0 = 0; row0 < kRows; ++row0)
        k += std::abs(r[cellOf(row0, 0)] - r[cellOf(row0, 1)]) >= 25;
    return k;
}

} // namespace

const std::vector<Rule>& houseRules() {
    static const std::vector<Rule> rules = {
        {"1 strength follows the course",
         [](const Readings& r, const FindingPattern& own, const auto&, const Limits& l) {
             int strong = 0;
             for (int c = 0; c < kCells; ++c) {
                 const double d = dev(r[c]);
                 if (d > l.corridor && !(d >= l.mildLow && d <= l.mildHigh) &&
                     !(d >= l.strongLow && d <= l.strongHigh))
                     return QStringLiteral("cell %1 is %2 from Ср.").arg(c).arg(d);
                 strong += d >= 42;
             }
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
             if (inside && std::abs(sum / inside) > l.corridorMean)
                 return QStringLiteral("the corridor centres %1 off").arg(sum / inside);
             if (l.overallByDeviations) {
                 double all = 0;
                 for (double v : r)
                     all += v - 100;
                 const auto side = [](double off) { return off >= 12.5 ? 1 : off <= -12.5 ? -1 : 0; };
                 if (side(all / 24) != side((all - sum) / 24))
                     return QStringLiteral("the corridor moves the mean to %1").arg(100 + all / 24);
             }
             return !l.spread || spread * 4 >= inside
                        ? QString()
                        : QStringLiteral("%1 of %2 spread").arg(spread).arg(inside);
         }},
        {"3 a gap is a split or plain",
         [](const Readings& r, const FindingPattern& own, const auto&, const Limits&) {
             for (int row0 = 0; row0 < kRows; ++row0) {
                 const double gap = std::abs(r[cellOf(row0, 0)] - r[cellOf(row0, 1)]);
                 if (gap >= 17.5 && gap < 25)
                     return QStringLiteral("row %1 gap %2").arg(row0 + 1).arg(gap);
                 const bool oneSided =
                     (own.key[cellOf(row0, 0)] != 0) != (own.key[cellOf(row0, 1)] != 0);
                 if (oneSided && gap < 25)
                     return QStringLiteral("one-sided key row %1 without a split").arg(row0 + 1);
             }
             return QString();
         }},
        {"4 a split only for a side or region",
         [](const Readings& r, const FindingPattern& own, const auto&, const Limits&) {
             if (own.split == SplitRule::None && splits(r))
                 return QStringLiteral("a split where none may be");
             if (own.split == SplitRule::Must && !splits(r))
                 return QStringLiteral("no split where the text names a side");
             return QString();
         }},
        {"5 the key on every chart, supporting rows as allowed",
         [](const Readings& r, const FindingPattern& own, const auto&, const Limits& l) {
             for (int c = 0; c < kCells; ++c) {
                 const int cls = classOf(r[c]);
                 const int key = own.key[c], sup = own.supporting[c];
                 if (key && cls != key)
                     return QStringLiteral("key cell %1 shows %2").arg(c).arg(cls);
                 if (sup && !key && cls && !l.supporting)
                     return QStringLiteral("supporting cell %1 shows at this level").arg(c);
                 if (sup && cls && (cls > 0) != (sup > 0))
                     return QStringLiteral("supporting cell %1 turned").arg(c);
                 if (sup && cls && own.course == Course::Mild && cls != sup)
                     return QStringLiteral("a mild supporting cell %1 grew").arg(c);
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
        {"7 the own finding is strictly nearest",
         [](const Readings& r, const FindingPattern& own, const auto& all, const Limits&) {
             const Signs shown = signsOf(r);
             const int mine = distance(shown, signsOf(own.key));
             for (const FindingPattern& f : all)
                 if (f.text != own.text && distance(shown, signsOf(f.key)) <= mine)
                     return QStringLiteral("as near to \"%1\"").arg(f.text);
             return QString();
         }},
    };
    return rules;
}

} // namespace rules_table
