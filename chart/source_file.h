#pragma once

// Readers of the content's source files. A file that cannot be read is a
// SourceError naming it.

#include <QByteArray>
#include <QString>

#include <vector>

namespace chart {

// The whole of a file.
QByteArray readSourceFile(const QString& path);

struct SourceLine {
    int number;   // 1-based, for messages
    QString text; // without its line end; spaces kept
};

// The lines of a UTF-8 source that carry data: blank lines and lines starting
// with '#' are left out.
std::vector<SourceLine> readSourceLines(const QString& path);

} // namespace chart
