#include "chart/explanation.h"

#include "chart/layout.h"

#include <QLocale>

#include <cmath>

namespace chart {

namespace {

// Yin and yang rows, hand and foot rows (0-based).
constexpr int kYin[] = {0, 8, 4, 3, 11, 7};
constexpr int kYang[] = {5, 9, 1, 6, 10, 2};
constexpr int kHand[] = {0, 1, 4, 5, 8, 9};
constexpr int kFoot[] = {2, 3, 6, 7, 10, 11};
// Paired meridians (yin with its yang partner).
constexpr std::pair<int, int> kPairs[] = {{0, 1}, {3, 2}, {4, 5}, {7, 6}, {8, 9}, {11, 10}};

template <std::size_t N> double meanOf(const Readings& r, const int (&rows)[N]) {
    double sum = 0;
    for (int row : rows)
        sum += r[cellOf(row, 0)] + r[cellOf(row, 1)];
    return sum / (2.0 * N);
}

QString number(double v, int decimals) {
    return QLocale(QLocale::Russian).toString(v, 'f', decimals);
}

QString state(int dir) {
    return dir > 0 ? QStringLiteral("избыток") : QStringLiteral("недостаток");
}

QString level(int sign) {
    return sign > 0   ? QStringLiteral("выше нормы")
           : sign < 0 ? QStringLiteral("ниже нормы")
                      : QStringLiteral("в коридоре");
}

// "Почки — сильный избыток с обеих сторон" for each row the cells name.
QStringList describeCells(const Cells& cells) {
    QStringList out;
    for (int row0 = 0; row0 < kRows; ++row0) {
        const int l = cells[cellOf(row0, 0)], r = cells[cellOf(row0, 1)];
        if (!l && !r)
            continue;
        const int cls = l ? l : r;
        QString s = rowName(row0 + 1) + QStringLiteral(" — ") +
                    (std::abs(cls) == 2 ? QStringLiteral("сильный ") : QString()) + state(cls);
        if (l && r && l == r)
            s += QStringLiteral(" с обеих сторон");
        else if (l && r)
            s += QStringLiteral(" слева, ") + state(r) + QStringLiteral(" справа");
        else
            s += QStringLiteral(" только ") + sideName(l ? 0 : 1);
        out << s;
    }
    return out;
}

// Deviations of one strength grouped by row: "Почки — избыток слева (148) и справа (151)".
QStringList describeDeviations(const std::vector<Deviation>& all, bool strong) {
    QStringList out;
    for (int row = 1; row <= kRows; ++row) {
        QStringList parts;
        for (const Deviation& d : all)
            if (d.row == row && d.strong == strong)
                parts << state(d.dir) + QLatin1Char(' ') + sideName(d.side) +
                             QStringLiteral(" (%1)").arg(number(d.reading, 0));
        if (!parts.isEmpty())
            out << rowName(row) + QStringLiteral(" — ") + parts.join(QStringLiteral(", "));
    }
    return out;
}

QString listOrNone(const QStringList& items) {
    return items.isEmpty() ? QStringLiteral("нет.") : items.join(QStringLiteral("; ")) + '.';
}

} // namespace

QString rowName(int row) {
    return QString::fromUtf8(kChartRows[static_cast<std::size_t>(row - 1)].label);
}

QString sideName(int side) {
    return side == 0 ? QStringLiteral("слева") : QStringLiteral("справа");
}

Derived derivedValues(const Readings& r) {
    Derived d;
    double left = 0, right = 0;
    for (int row0 = 0; row0 < kRows; ++row0) {
        left += r[cellOf(row0, 0)];
        right += r[cellOf(row0, 1)];
    }
    d.left = left / kRows;
    d.right = right / kRows;
    d.mean = (left + right) / kCells;
    d.yin = meanOf(r, kYin);
    d.yang = meanOf(r, kYang);
    d.leftRight = d.left / d.right;
    d.upperLower = meanOf(r, kHand) / meanOf(r, kFoot);
    return d;
}

Explanation explain(const Readings& r, const FindingPattern& own, const FindingPattern* chosen) {
    Explanation e;
    e.readings = r;
    e.finding = own.text;
    e.derived = derivedValues(r);
    for (int side = 0; side < 2; ++side)
        for (int row0 = 0; row0 < kRows; ++row0) {
            const int c = cellOf(row0, side);
            const double dev = r[c] - kNorm;
            if (std::abs(dev) < kOutside)
                continue;
            Deviation d;
            d.row = row0 + 1;
            d.side = side;
            d.dir = dev > 0 ? 1 : -1;
            d.strong = std::abs(dev) >= kStrong;
            d.kind = own.key[c]          ? CellKind::Key
                     : own.supporting[c] ? CellKind::Supporting
                                         : CellKind::Incidental;
            d.reading = r[c];
            e.deviations.push_back(d);
        }
    for (int row0 = 0; row0 < kRows; ++row0) {
        const double l = r[cellOf(row0, 0)], rr = r[cellOf(row0, 1)];
        if (std::abs(l - rr) >= kSplitGap)
            e.splits.push_back({row0 + 1, l > rr ? 0 : 1, std::abs(l - rr)});
    }

    QStringList text;
    text << QStringLiteral("Разбор карты");

    // 1. overall level
    const Derived& d = e.derived;
    const double off = d.mean - kNorm;
    QString overall = QStringLiteral("1. Общий уровень. Среднее %1 — ").arg(number(d.mean, 1));
    if (off >= kOverallBorder)
        overall += QStringLiteral("выше нормы: общее перевозбуждение вегетативной системы.");
    else if (off <= -kOverallBorder)
        overall += QStringLiteral("ниже нормы: истощение, сниженная сопротивляемость.");
    else
        overall += QStringLiteral("около нормы: общий уровень уравновешен.");
    overall += QStringLiteral(" Левая сторона %1, правая %2 (Лев./Прав. %3); Инь %4, Янь %5; "
                              "Верх/Низ %6.")
                   .arg(number(d.left, 1), number(d.right, 1), number(d.leftRight, 2),
                        number(d.yin, 1), number(d.yang, 1), number(d.upperLower, 2));
    text << overall;

    // 2. splits
    QStringList splits;
    for (const Split& s : e.splits)
        splits << QStringLiteral("%1: %2 выше на %3")
                      .arg(rowName(s.row), sideName(s.higher), number(s.gap, 0));
    text << QStringLiteral("2. Расщепления (разница слева и справа от шага шкалы): ") +
                (splits.isEmpty()
                     ? QStringLiteral("нет.")
                     : splits.join(QStringLiteral("; ")) +
                           QStringLiteral(" (скобка справа на карте). Расщепление указывает на "
                                          "сторону или область тела, а не на орган."));

    // 3 and 4. strong deviations, then those just past a line
    text << QStringLiteral("3. Сильные отклонения (у Н2/В2): ") +
                listOrNone(describeDeviations(e.deviations, true));
    text << QStringLiteral("4. Отклонения чуть за линией Н1/В1: ") +
                listOrNone(describeDeviations(e.deviations, false));

    // 5. paired meridians that agree
    QStringList pairs;
    for (const auto& [a, b] : kPairs) {
        int dirs[2] = {0, 0};
        bool mixed = false;
        for (const Deviation& dv : e.deviations) {
            const int which = dv.row - 1 == a ? 0 : dv.row - 1 == b ? 1 : -1;
            if (which < 0)
                continue;
            mixed = mixed || (dirs[which] != 0 && dirs[which] != dv.dir);
            dirs[which] = dv.dir;
        }
        if (!mixed && dirs[0] != 0 && dirs[0] == dirs[1])
            pairs << QStringLiteral("%1 и %2 — оба %3")
                         .arg(rowName(a + 1), rowName(b + 1), level(dirs[0]));
    }
    text << QStringLiteral("5. Парные меридианы, которые согласуются: ") + listOrNone(pairs);

    // the right finding and why it fits
    QString right =
        QStringLiteral("Находка: «%1». Её ключ: %2. %3")
            .arg(own.text.trimmed(), describeCells(own.key).join(QStringLiteral("; ")), own.reason);
    QStringList supporting, incidental;
    for (const Deviation& dv : e.deviations) {
        const QString cell = rowName(dv.row) + QLatin1Char(' ') + sideName(dv.side) +
                             QStringLiteral(" (") + state(dv.dir) + QLatin1Char(')');
        if (dv.kind == CellKind::Supporting)
            supporting << cell;
        else if (dv.kind == CellKind::Incidental)
            incidental << cell;
    }
    right += QStringLiteral(" На этой карте ключ виден полностью.");
    if (!supporting.isEmpty())
        right += QStringLiteral(" Поддерживающие отклонения: ") +
                 supporting.join(QStringLiteral("; ")) + '.';
    if (!incidental.isEmpty())
        right += (incidental.size() == 1
                      ? QStringLiteral(" Случайное отклонение: ") + incidental.front() +
                            QStringLiteral(" — к картине находки не относится.")
                      : QStringLiteral(" Случайные отклонения: ") +
                            incidental.join(QStringLiteral("; ")) +
                            QStringLiteral(" — к картине находки не относятся."));
    text << right;

    // a wrong choice: what it would need, and what this chart shows instead
    if (chosen && chosen->text != own.text) {
        Against a;
        a.finding = chosen->text;
        const Signs shown = signsOf(r);
        const Signs wanted = signsOf(chosen->key);
        for (int row0 = 0; row0 < kRows; ++row0)
            for (int side = 0; side < 2; ++side) {
                const int c = cellOf(row0, side);
                if (shown[c] != wanted[c])
                    a.differences << QStringLiteral("%1 %2: нужно %3, на карте %4 (%5)")
                                         .arg(rowName(row0 + 1), sideName(side), level(wanted[c]),
                                              level(shown[c]), number(r[c], 0));
            }
        text << QStringLiteral("Вы выбрали «%1». Для неё нужно: %2. На этой карте иначе: %3.")
                    .arg(chosen->text.trimmed(),
                         describeCells(chosen->key).join(QStringLiteral("; ")),
                         a.differences.join(QStringLiteral("; ")));
        e.against = a;
    }
    e.text = text.join(QStringLiteral("\n\n"));
    return e;
}

} // namespace chart
