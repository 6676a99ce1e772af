/*
 * Reads the findings source into two parallel lists, one entry per chart, and turns lists of lines
 * into Windows-1251 bytes. The reader checks a source line in full before appending its run, so
 * the size of the list so far doubles as the chart number the next run must start at. Two hashes,
 * one for each direction, hold the pairing of Russian and English texts one to one. Failures throw
 * SourceError, so a caller gets no partial result.
 */
#include "chart/findings_source.h"

#include "chart/source_error.h"
#include "chart/source_file.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringEncoder>

#include <algorithm>

namespace chart {

FindingTexts readFindingTexts(const QString& path, int count) {
    // The English column is optional in the form so that a line without it gets its own message
    // below, not the general one about a malformed line.
    static const QRegularExpression form(
        QStringLiteral("^(\\d+)(?:-(\\d+))?\\t([^\\t]+)(?:\\t([^\\t]*))?$"));

    FindingTexts texts;
    QHash<QString, QString> englishOf, russianOf; // one finding, one English text
    int lastLine = 0;
    for (const auto& [lineNo, line] : readSourceLines(path)) {
        lastLine = lineNo;
        const auto m = form.match(line);
        if (!m.hasMatch())
            throw SourceError(path, lineNo,
                              QStringLiteral("expected \"first-last<TAB>text<TAB>English\""));
        const int first = m.captured(1).toInt();
        const int last = m.captured(2).isEmpty() ? first : m.captured(2).toInt();
        if (first != texts.russian.size())
            throw SourceError(path, lineNo,
                              QStringLiteral("run starts at %1, expected %2")
                                  .arg(first)
                                  .arg(texts.russian.size()));
        if (last < first || last >= count)
            throw SourceError(
                path, lineNo,
                QStringLiteral("run %1-%2 is out of 0..%3").arg(first).arg(last).arg(count - 1));
        const QString russian = m.captured(3), english = m.captured(4).trimmed();
        if (english.isEmpty())
            throw SourceError(
                path, lineNo,
                QStringLiteral("the finding \"%1\" has no English text").arg(russian.trimmed()));
        if (hasCyrillic(english))
            throw SourceError(
                path, lineNo,
                QStringLiteral("the English text \"%1\" holds Cyrillic letters").arg(english));
        // A finding may return in a later run, but only with the same English. The Russian text is
        // compared untrimmed, so two texts that differ just in trailing spaces are two findings
        // and may not share an English text.
        if (englishOf.contains(russian) && englishOf[russian] != english)
            throw SourceError(
                path, lineNo,
                QStringLiteral("the finding \"%1\" has two English texts").arg(russian.trimmed()));
        if (russianOf.contains(english) && russianOf[english] != russian)
            throw SourceError(
                path, lineNo,
                QStringLiteral("the English text \"%1\" names two findings").arg(english));
        englishOf.insert(russian, english);
        russianOf.insert(english, russian);
        // A run 3-5 appends three entries, after which the next line must start at 6.
        for (int k = first; k <= last; ++k) {
            texts.russian << russian;
            texts.english << english;
        }
    }
    // Each run starts at the current size and ends below count, so the total can only fall short
    // here.
    if (texts.russian.size() != count)
        throw SourceError(path, lastLine,
                          QStringLiteral("the runs cover %1 lines, expected %2")
                              .arg(texts.russian.size())
                              .arg(count));
    return texts;
}

QStringList readFindings(const QString& path, int count) {
    return readFindingTexts(path, count).russian;
}

bool hasCyrillic(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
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
    // The error state builds up over the encode calls, so one test after the loop covers the whole
    // list but cannot tell which line failed.
    if (encoder.hasError())
        throw SourceError(QStringLiteral("findings"), 0,
                          QStringLiteral("a text has characters outside Windows-1251"));
    return out;
}

} // namespace chart
