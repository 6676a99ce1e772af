#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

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
