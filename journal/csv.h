#pragma once

// CSV for teachers' spreadsheets, in the dialect a Russian-locale spreadsheet
// opens as columns without asking: UTF-8 with a BOM, ';' between cells,
// CR LF after each row, decimal commas, quoted as RFC 4180 asks. A text cell
// that a spreadsheet would run as a formula (starting with =, +, -, @, a tab
// or a carriage return) gets a leading '; figures are written bare, so they
// stay figures.

#include <QByteArray>
#include <QStringList>

namespace journal {

inline const QByteArray kCsvBom = "\xEF\xBB\xBF";
inline constexpr char kCsvSeparator = ';';

QString csvCell(QString text);
QByteArray csvRow(const QStringList& cells); // with its CR LF

// A moment in local time as a spreadsheet reads a date and time
// ("14.12.2026 13:05:00"), and the same moment in UTC ("2026-12-14T10:05:00Z").
QString csvLocalTime(qint64 ms);
QString csvUtcTime(qint64 ms);
// A duration as minutes and seconds, "мм:сс" ("125 000 ms" is "02:05").
QString csvMinutesSeconds(qint64 ms);
// A name as the reports print it: bidirectional controls (embeddings,
// overrides, isolates, marks) dropped, so it cannot turn the text around it.
QString plainName(const QString& name);
// "да" or "нет"
QString csvYesNo(bool yes);

} // namespace journal
