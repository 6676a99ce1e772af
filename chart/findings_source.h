#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace chart {

// The findings source: runs of charts with their texts, in UTF-8.
// Each line reads "first-last<TAB>text" (or "n<TAB>text"); '#' starts a comment.
// The runs must cover 0..count-1 in order without gaps.
QStringList readFindings(const QString& path, int count);

// The findings text as the program embeds it: Windows-1251, CR LF after
// every line.
QByteArray encodeFindings(const QStringList& lines);

} // namespace chart
