#pragma once

// CSVs the program wrote, as Python's csv module reads them in the
// documented dialect (tests/support/csv_rows.py; ';' between cells in
// Russian, ',' in English): what a spreadsheet sees, not what our own
// writer meant. Header only; the script's path comes from
// CSV_ROWS_SCRIPT, set by kvorinta_reads_csv() for the suites that use it.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStringList>

namespace csvtest {

struct Read {
    bool ok = false;  // the script read it
    bool bom = false; // it began with a UTF-8 BOM
    QString error;    // the reason when not
    QList<QStringList> rows;
};

// Every file in one run of the interpreter, in the order given, with
// `delimiter` between cells.
inline QList<Read> readCsvs(const QStringList& paths, char delimiter = ';') {
    QList<Read> out(paths.size());
    QProcess python;
    python.start(QStringLiteral("python3"),
                 QStringList{QString::fromUtf8(CSV_ROWS_SCRIPT),
                             QStringLiteral("--delimiter=") + QLatin1Char(delimiter)} +
                     paths);
    const bool done = python.waitForFinished(60000) &&
                      python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
    const QJsonArray files = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QJsonObject file = files.at(i).toObject();
        if (!done || file.isEmpty()) {
            out[i].error = QStringLiteral("python3 failed: ") +
                           QString::fromUtf8(python.readAllStandardError());
            continue;
        }
        out[i].error = file.value(QStringLiteral("error")).toString();
        out[i].ok = !file.contains(QStringLiteral("error"));
        out[i].bom = file.value(QStringLiteral("bom")).toBool();
        for (const QJsonValue& row : file.value(QStringLiteral("rows")).toArray()) {
            QStringList cells;
            for (const QJsonValue& cell : row.toArray())
                cells << cell.toString();
            out[i].rows << cells;
        }
    }
    return out;
}

inline Read readCsv(const QString& path, char delimiter = ';') {
    return readCsvs({path}, delimiter).at(0);
}

} // namespace csvtest
