#pragma once

// CSV for teachers' spreadsheets: UTF-8 with a BOM, comma separated, quoted
// as RFC 4180 asks, and a cell that a spreadsheet would run as a formula
// (starting with =, +, -, @, a tab or a carriage return) given a leading '.

#include <QByteArray>
#include <QStringList>

namespace journal {

inline const QByteArray kCsvBom = "\xEF\xBB\xBF";

QString csvCell(QString text);
QByteArray csvRow(const QStringList& cells); // with its CR LF

} // namespace journal
