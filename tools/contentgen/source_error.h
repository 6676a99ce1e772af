#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <vector>

#include <stdexcept>

// A fault in a content source, named by file and line so the build log
// points straight at it.
class SourceError : public std::runtime_error {
  public:
    SourceError(const QString& file, int line, const QString& what)
        : std::runtime_error((line > 0 ? QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(what)
                                       : QStringLiteral("%1: %2").arg(file, what))
                                 .toStdString()) {}
};

// The whole of a source file; a file that cannot be read is a SourceError.
inline QByteArray readSourceFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SourceError(path, 0, QStringLiteral("cannot open: %1").arg(file.errorString()));
    return file.readAll();
}

struct SourceLine {
    int number;   // 1-based, for messages
    QString text; // without its line end; spaces kept
};

// The lines of a UTF-8 source that carry data: blank lines and lines starting
// with '#' are left out.
inline std::vector<SourceLine> readSourceLines(const QString& path) {
    std::vector<SourceLine> out;
    int number = 0;
    for (const QString& raw : QString::fromUtf8(readSourceFile(path)).split(QLatin1Char('\n'))) {
        ++number;
        const QString line = raw.endsWith(QLatin1Char('\r')) ? raw.chopped(1) : raw;
        if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1Char('#')))
            out.push_back({number, line});
    }
    return out;
}
