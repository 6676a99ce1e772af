#pragma once

// The class summary for a teacher to keep or print, through the same checked
// file writing as the learner's exports: written whole or not at all,
// readable by the owner only.
//
// The CSV is one file: its first column names the tab, and each tab begins
// with a row of its column names, so a spreadsheet's filter on the first
// column shows one tab. The PDF prints every tab as a table, A4 across.

#include "class/report_tables.h"
#include "journal/status.h"

#include <QDateTime>

namespace classroom {

// The value is the rows written, head rows of the tabs not counted.
journal::Outcome<int> writeSummaryCsv(const QString& path, const std::vector<ReportTable>& tables);
// `made` is the moment the summary shows, printed under the title.
journal::Status writeSummaryPdf(const QString& path, const std::vector<ReportTable>& tables,
                                const QDateTime& made);

} // namespace classroom
