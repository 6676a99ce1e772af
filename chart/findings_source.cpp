#include "chart/findings_source.h"

#include "chart/source_error.h"
#include "chart/source_file.h"

#include <QRegularExpression>
#include <QStringEncoder>

namespace chart {

QStringList readFindings(const QString& path, int count) {
    static const QRegularExpression form(QStringLiteral("^(\\d+)(?:-(\\d+))?\\t(.+)$"));

    QStringList lines;
    int lastLine = 0;
    for (const auto& [lineNo, line] : readSourceLines(path)) {
        lastLine = lineNo;
        const auto m = form.match(line);
        if (!m.hasMatch())
            throw SourceError(path, lineNo, QStringLiteral("expected \"first-last<TAB>text\""));
        const int first = m.captured(1).toInt();
        const int last = m.captured(2).isEmpty() ? first : m.captured(2).toInt();
        if (first != lines.size())
            throw SourceError(
                path, lineNo,
                QStringLiteral("run starts at %1, expected %2").arg(first).arg(lines.size()));
        if (last < first || last >= count)
            throw SourceError(
                path, lineNo,
                QStringLiteral("run %1-%2 is out of 0..%3").arg(first).arg(last).arg(count - 1));
        for (int k = first; k <= last; ++k)
            lines << m.captured(3);
    }
    if (lines.size() != count)
        throw SourceError(
            path, lastLine,
            QStringLiteral("the runs cover %1 lines, expected %2").arg(lines.size()).arg(count));
    return lines;
}

QByteArray encodeFindings(const QStringList& lines) {
    QStringEncoder encoder("windows-1251");
    if (!encoder.isValid())
        throw SourceError(QStringLiteral("windows-1251"), 0,
                          QStringLiteral("this Qt has no Windows-1251 converter"));
    QByteArray out;
    for (const QString& line : lines) {
        out += encoder.encode(line);
        out += "\r\n";
    }
    if (encoder.hasError())
        throw SourceError(QStringLiteral("findings"), 0,
                          QStringLiteral("a text has characters outside Windows-1251"));
    return out;
}

} // namespace chart
