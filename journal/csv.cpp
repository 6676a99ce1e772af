#include "journal/csv.h"

namespace journal {

QString csvCell(QString text) {
    if (!text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text[0]))
        text.prepend(QLatin1Char('\''));
    if (text.contains(QLatin1Char('"')) || text.contains(QLatin1Char(',')) ||
        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        text = QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
               QLatin1Char('"');
    return text;
}

QByteArray csvRow(const QStringList& cells) {
    QStringList quoted;
    for (const QString& c : cells)
        quoted << csvCell(c);
    return quoted.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

} // namespace journal
