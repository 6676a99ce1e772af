/*
 * Turns text, moments and durations into the cells and rows of a CSV file. csvRow sends each cell
 * through csvCell and joins them with the separator; both ask csvDialect afresh, so a language
 * change between two rows would mix dialects in one file. The time functions return plain text,
 * not yet escaped.
 */
#include "journal/csv.h"

#include "journal/report_terms.h"
#include "language/language.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>

namespace journal {

CsvDialect csvDialect() {
    if (language::current() == language::Language::English)
        return {',', '.', QStringLiteral("yyyy-MM-dd")};
    return {';', ',', QStringLiteral("dd.MM.yyyy")};
}

QString csvCell(QString text) {
    // Goes in before the quoting, so the apostrophe lands inside the quotes. A negative figure
    // passed here turns into text: -5 becomes '-5.
    if (!text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text[0]))
        text.prepend(QLatin1Char('\''));
    const char separator = csvDialect().separator;
    if (text.contains(QLatin1Char('"')) || text.contains(QLatin1Char(separator)) ||
        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        text = QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
               QLatin1Char('"');
    return text;
}

QByteArray csvRow(const QStringList& cells) {
    QStringList quoted;
    for (const QString& c : cells)
        quoted << csvCell(c);
    return quoted.join(QLatin1Char(csvDialect().separator)).toUtf8() + "\r\n";
}

QString csvLocalTime(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms).toString(csvDialect().dateFormat +
                                                       QStringLiteral(" HH:mm:ss"));
}

QString csvUtcTime(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc())
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
}

QString csvMinutesSeconds(qint64 ms) {
    // A negative duration counts as zero and part seconds are dropped; minutes do not roll over
    // into hours, so 3 725 000 ms gives 62:05.
    const qint64 s = std::max<qint64>(0, ms) / 1000;
    return QStringLiteral("%1:%2")
        .arg(s / 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString plainName(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // Each of these fits one UTF-16 unit, so surrogate pairs pass through whole.
        const bool control = u == 0x200E || u == 0x200F || u == 0x061C ||
                             (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
        if (!control)
            out += c;
    }
    return out;
}

QString csvYesNo(bool yes) {
    return ReportTerms::yesNo(yes);
}

} // namespace journal
