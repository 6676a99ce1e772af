#include "chart/pattern.h"

#include "chart/layout.h"
#include "chart/source_error.h"
#include "chart/source_file.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>
#include <map>

namespace chart {

namespace {

int rowOfCode(const QString& code) {
    for (int i = 0; i < kRows; ++i)
        if (code == QLatin1String(kChartRows[static_cast<std::size_t>(i)].code))
            return i;
    return -1;
}

QString describe(const Pattern& p) {
    QStringList parts;
    for (int i = 0; i < kRows; ++i)
        parts << QStringLiteral("%1 %2/%3")
                     .arg(QLatin1String(kChartRows[static_cast<std::size_t>(i)].code))
                     .arg(p[cellOf(i, 0)])
                     .arg(p[cellOf(i, 1)]);
    return parts.join(QStringLiteral(", "));
}

} // namespace

std::vector<Pattern> readPatterns(const QString& path, const QStringList& findings) {
    static const QRegularExpression token(
        QStringLiteral("^([A-Z]{2}|\\*)(\\+\\+|--|\\+|-)(@[LR])?$"));

    QHash<QString, Pattern> byText;
    QHash<QString, int> lineOfText;
    std::map<Pattern, QString> textOfPattern;
    for (const auto& [lineNo, raw] : readSourceLines(path)) {
        const QString line = raw.trimmed();
        const QStringList fields = line.split(QRegularExpression(QStringLiteral("\\s+")));
        bool ok = false;
        const int k = fields[0].toInt(&ok);
        if (!ok || k < 0 || k >= findings.size())
            throw SourceError(path, lineNo,
                              QStringLiteral("no finding at line \"%1\"").arg(fields[0]));
        if (fields.size() < 2)
            throw SourceError(path, lineNo,
                              QStringLiteral("a pattern needs at least one deviation"));
        const QString& text = findings[k];
        if (byText.contains(text))
            throw SourceError(path, lineNo,
                              QStringLiteral("finding of line %1 already has a pattern (line %2)")
                                  .arg(k)
                                  .arg(lineOfText[text]));

        Pattern p{};
        for (qsizetype f = 1; f < fields.size(); ++f) {
            const auto m = token.match(fields[f]);
            if (!m.hasMatch())
                throw SourceError(path, lineNo,
                                  QStringLiteral("bad deviation \"%1\"").arg(fields[f]));
            const QString sign = m.captured(2);
            const int cls = (sign.size() == 2 ? 2 : 1) * (sign[0] == QLatin1Char('+') ? 1 : -1);
            const QString side = m.captured(3);
            const bool left = side != QLatin1String("@R");
            const bool right = side != QLatin1String("@L");
            int first = 0, last = kRows - 1;
            if (m.captured(1) != QLatin1String("*")) {
                first = last = rowOfCode(m.captured(1));
                if (first < 0)
                    throw SourceError(path, lineNo,
                                      QStringLiteral("unknown meridian \"%1\"").arg(m.captured(1)));
            }
            for (int r = first; r <= last; ++r) {
                if (left)
                    p[cellOf(r, 0)] = cls;
                if (right)
                    p[cellOf(r, 1)] = cls;
            }
        }
        if (const auto it = textOfPattern.find(p); it != textOfPattern.end())
            throw SourceError(path, lineNo,
                              QStringLiteral("same pattern as the finding \"%1\" (%2)")
                                  .arg(it->second, describe(p)));
        textOfPattern.emplace(p, text);
        byText.insert(text, p);
        lineOfText.insert(text, lineNo);
    }

    std::vector<Pattern> charts;
    charts.reserve(static_cast<std::size_t>(findings.size()));
    for (qsizetype k = 0; k < findings.size(); ++k) {
        const auto it = byText.constFind(findings[k]);
        if (it == byText.constEnd())
            throw SourceError(path, 0,
                              QStringLiteral("no pattern for the finding of line %1: \"%2\"")
                                  .arg(k)
                                  .arg(findings[k]));
        charts.push_back(*it);
    }
    return charts;
}

int classOf(double reading) {
    const double a = std::abs(reading);
    const int magnitude = a < kMildBorder ? 0 : a < kStrongBorder ? 1 : 2;
    return reading < 0 ? -magnitude : magnitude;
}

int fit(const Pattern& pattern, const std::array<double, kCells>& values) {
    int n = 0;
    for (int c = 0; c < kCells; ++c)
        n += classOf(values[static_cast<std::size_t>(c)]) == pattern[static_cast<std::size_t>(c)];
    return n;
}

} // namespace chart
