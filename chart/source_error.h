#pragma once

#include <QString>

#include <stdexcept>

namespace chart {

// A fault in a content source, named by file and line so the build log
// points straight at it.
class SourceError : public std::runtime_error {
  public:
    SourceError(const QString& file, int line, const QString& what)
        : std::runtime_error((line > 0 ? QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(what)
                                       : QStringLiteral("%1: %2").arg(file, what))
                                 .toStdString()) {}
};

} // namespace chart
