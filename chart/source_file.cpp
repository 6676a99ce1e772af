/*
 * Reads a source file whole and, for line sources, cuts it into numbered lines without blanks and
 * comments.
 */
#include "chart/source_file.h"

#include "chart/source_error.h"

#include <QFile>

namespace chart {

QByteArray readSourceFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SourceError(path, 0, QStringLiteral("cannot open: %1").arg(file.errorString()));
    return file.readAll();
}

std::vector<SourceLine> readSourceLines(const QString& path) {
    std::vector<SourceLine> out;
    int number = 0;
    for (const QString& raw : QString::fromUtf8(readSourceFile(path)).split(QLatin1Char('\n'))) {
        // Counted before the filter, so a kept line carries its number in the file even after
        // skipped ones.
        ++number;
        const QString line = raw.endsWith(QLatin1Char('\r')) ? raw.chopped(1) : raw;
        if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1Char('#')))
            out.push_back({number, line});
    }
    return out;
}

} // namespace chart
