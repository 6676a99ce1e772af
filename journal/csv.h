#pragma once

// CSV for teachers' spreadsheets, in the dialect a spreadsheet set to the
// language the program speaks opens as columns without asking. Russian:
// UTF-8 with a BOM, ';' between cells, decimal commas, local time as
// "14.12.2026 13:05:00". English: UTF-8 with a BOM, ',' between cells,
// decimal points, local time as "2026-12-14 13:05:00". Both: CR LF after each
// row, quoted as RFC 4180 asks. A text cell that a spreadsheet would run as a
// formula (starting with =, +, -, @, a tab or a carriage return) gets a
// leading '; figures are written bare, so they stay figures. The dialect is
// the one of the moment a file is written.

#include <QByteArray>
#include <QStringList>

namespace journal {

inline const QByteArray kCsvBom = "\xEF\xBB\xBF";

struct CsvDialect {
    char separator = ';';
    char decimalPoint = ',';
    QString dateFormat; // of the local time's date
};
// The dialect of the language the program speaks now.
CsvDialect csvDialect();

QString csvCell(QString text);
QByteArray csvRow(const QStringList& cells); // with its CR LF

// A moment in local time as a spreadsheet reads a date and time
// ("14.12.2026 13:05:00" or "2026-12-14 13:05:00"), and the same moment in
// UTC ("2026-12-14T10:05:00Z").
QString csvLocalTime(qint64 ms);
QString csvUtcTime(qint64 ms);
// A duration as minutes and seconds, "мм:сс" ("125 000 ms" is "02:05").
QString csvMinutesSeconds(qint64 ms);
// A name as the reports print it: bidirectional controls (embeddings,
// overrides, isolates, marks) dropped, so it cannot turn the text around it.
QString plainName(const QString& name);
// "да" or "нет", in the language the program speaks
QString csvYesNo(bool yes);

} // namespace journal
