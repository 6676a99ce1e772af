#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace chart {

// The findings source: runs of charts with their texts, in UTF-8, Russian and
// English. Each line reads "first-last<TAB>text<TAB>English" (or
// "n<TAB>text<TAB>English"); '#' starts a comment. The runs must cover
// 0..count-1 in order without gaps.
struct FindingTexts {
    QStringList russian; // one per line of the findings text, trailing spaces kept
    QStringList english; // the same lines in English
};

// Throws SourceError on a malformed line, a run out of order, a line without
// its English (or with Cyrillic letters in it), and one finding given two
// English texts or two findings one.
FindingTexts readFindingTexts(const QString& path, int count);

// The Russian texts alone, one per line.
QStringList readFindings(const QString& path, int count);

// The findings text as the program embeds it: Windows-1251, CR LF after
// every line.
QByteArray encodeFindings(const QStringList& lines);

// Whether a text holds a Cyrillic letter: an English text that does was left
// untranslated.
bool hasCyrillic(const QString& text);

} // namespace chart
