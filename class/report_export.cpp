/*
 * Writes a report's tables to disk as CSV or as a landscape PDF. Both forms are built whole in
 * memory and handed to journal::saveFile() once. For the PDF, Printer keeps a vertical position
 * that moves down with each line and row, and turns the page when the next piece does not fit. A
 * table's column widths are worked out before its rows are printed, since a row's height depends
 * on how its cells wrap.
 */
#include "class/report_export.h"

#include "exam/report.h"
#include "journal/csv.h"
#include "journal/save_file.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace classroom {

// Each table brings its own head row, and its title fills the first column of its rows, so rows of
// different tables can be told apart in one file. The count returned leaves the heads out: tables
// of 3 and 4 rows give 7. It is 0 when saving fails.
journal::Outcome<int> writeSummaryCsv(const QString& path, const std::vector<ReportTable>& tables) {
    QByteArray out = journal::kCsvBom;
    int rows = 0;
    for (const ReportTable& t : tables) {
        out += journal::csvRow(QStringList{QCoreApplication::translate("ReportExport", "Вкладка")} +
                               (t.csvHeaders.isEmpty() ? t.headers : t.csvHeaders));
        for (const auto& row : t.rows) {
            QStringList cells{t.title};
            // One cell may fill several CSV columns, so a table with such cells needs csvHeaders
            // that match the widened row.
            for (const ReportCell& c : row)
                cells << (c.csv.isEmpty() ? QStringList{c.text} : c.csv);
            out += journal::csvRow(cells);
            ++rows;
        }
    }
    const journal::Status s = journal::saveFile(path, out);
    return {s, s ? rows : 0};
}

namespace {

// Prints tables on pages of a QPdfWriter, top to bottom, a new page where the
// next row would not fit; a table's head is printed again on each page it runs on.
class Printer {
  public:
    // The painter must already have begun on the writer: the page size is read from it once and
    // used for every page. Both are held by reference and must outlive the printer.
    Printer(QPdfWriter& pdf, QPainter& p) : pdf_(pdf), p_(p), page_(p.viewport()) {
        wrap_.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    void line(const QString& words, int size, bool bold = false) {
        const QString text = exam::wrappable(words);
        const QFont f = font(size, bold);
        p_.setFont(f);
        // The box is page-wide and very tall, so only the width limits the wrapping and the result
        // is the height the text needs.
        const QRectF box = p_.boundingRect(QRectF(0, 0, page_.width(), 10000), text, wrap_);
        room(box.height());
        p_.drawText(QRectF(0, y_, page_.width(), box.height()), text, wrap_);
        y_ += std::ceil(box.height()) + 4;
    }

    void table(const ReportTable& t) {
        const std::vector<QStringList> rows = printedRows(t);
        // Has to come before any rowHeight() call, which reads widths_.
        widths_ = columnWidths(t, rows);
        // the title never stands alone at a page's foot: it goes with the
        // table's head and first row
        const double title = lineHeight(t.title, 15, true);
        const double first =
            rows.empty()
                ? lineHeight(QCoreApplication::translate("ReportExport", "Нет данных."), 11)
                : rowHeight(t.headers, true) + rowHeight(rows[0], false);
        room(title + first);
        line(t.title, 15, true);
        if (rows.empty()) {
            line(QCoreApplication::translate("ReportExport", "Нет данных."), 11);
            y_ += 10;
            return;
        }
        head_ = t.headers;
        row(head_, true);
        for (const QStringList& cells : rows)
            row(cells, false);
        head_.clear();
        y_ += 14;
    }

  private:
    // The rows as printed: a run of two or more rows with nothing in them
    // (days without answers) is one row naming its first and last.
    static std::vector<QStringList> printedRows(const ReportTable& t) {
        std::vector<QStringList> out;
        // A row without a key in that column counts as not empty, and a negative emptyColumn turns
        // the merging off.
        const auto empty = [&](std::size_t i) {
            return t.emptyColumn >= 0 &&
                   t.rows[i][static_cast<std::size_t>(t.emptyColumn)].key.value_or(1) == 0;
        };
        for (std::size_t i = 0; i < t.rows.size();) {
            std::size_t end = i + 1;
            // With rows 3 to 6 empty, `end` stops at 7, one row is printed for the four, and the
            // outer loop goes on from 7. A single empty row leaves `end` at i + 1 and is printed
            // as it is.
            while (empty(i) && end < t.rows.size() && empty(end))
                ++end;
            QStringList cells;
            for (const ReportCell& c : t.rows[i])
                cells << exam::wrappable(c.text);
            if (end - i > 1) {
                // The first cell becomes the range; emptyColumn keeps the first row's own text,
                // and the other cells get a dash.
                cells[0] = QStringLiteral("%1 – %2").arg(cells[0], t.rows[end - 1][0].text);
                for (qsizetype c = 1; c < cells.size(); ++c)
                    if (c != t.emptyColumn)
                        cells[c] = QStringLiteral("—");
            }
            out.push_back(cells);
            i = end;
        }
        return out;
    }

    // Rounds up and adds the same gap of 4 as line() does, because table() reserves its space with
    // this figure.
    double lineHeight(const QString& text, int size, bool bold = false) {
        p_.setFont(font(size, bold));
        return std::ceil(
                   p_.boundingRect(QRectF(0, 0, page_.width(), 10000), text, wrap_).height()) +
               4;
    }

    static QFont font(int size, bool bold) {
        QFont f;
        f.setPixelSize(size);
        f.setBold(bold);
        return f;
    }

    // Columns of figures as wide as their widest cell (a head may wrap at its
    // spaces); the columns of words share the rest, none wider than it needs.
    std::vector<double> columnWidths(const ReportTable& t, const std::vector<QStringList>& rows) {
        // Measured for the PDF device, so the widths are in the same units as the page.
        const QFontMetricsF m(font(kCellSize, false), &pdf_);
        const QFontMetricsF mb(font(kCellSize, true), &pdf_);
        const int n = static_cast<int>(t.headers.size());
        std::vector<double> need(static_cast<std::size_t>(n), 0);
        for (int c = 0; c < n; ++c) {
            // a head breaks at one space at most: the narrowest two lines
            const QStringList words = t.headers[c].split(QLatin1Char(' '));
            double most = mb.horizontalAdvance(t.headers[c]);
            // Tries a break at each space and keeps the narrowest result. Words 30, 60 and 40
            // wide, spaces aside, need 130 on one line, 100 when broken after the first and 90
            // when broken after the second, so 90 is kept.
            for (qsizetype k = 1; k < words.size(); ++k)
                most = std::min(
                    most, std::max(mb.horizontalAdvance(words.mid(0, k).join(QLatin1Char(' '))),
                                   mb.horizontalAdvance(words.mid(k).join(QLatin1Char(' ')))));
            // Lines within a cell are measured one by one. Each row must have at least as many
            // cells as there are heads.
            for (const QStringList& r : rows)
                for (const QString& line : r[c].split(QLatin1Char('\n')))
                    most = std::max(most, m.horizontalAdvance(line));
            need[static_cast<std::size_t>(c)] = most + 2 * kPad + 1;
        }
        std::vector<double> w(need.size(), 0);
        double room = page_.width();
        QList<int> words;
        for (int c = 0; c < n; ++c) {
            if (t.textColumns.contains(c)) {
                words << c;
                continue;
            }
            // Capped at a quarter of what is still left, so one column cannot crowd out the rest:
            // of 1000 the first gets at most 250, the next at most 187.5.
            w[static_cast<std::size_t>(c)] = std::min(need[static_cast<std::size_t>(c)], room / 4);
            room -= w[static_cast<std::size_t>(c)];
        }
        // the narrowest needs first: what one does not take, the others share
        std::sort(words.begin(), words.end(), [&](int a, int b) {
            return need[static_cast<std::size_t>(a)] < need[static_cast<std::size_t>(b)];
        });
        // With 600 left, a page 900 wide and needs of 100, 250 and 400, the shares offered are
        // 200, 250 and 250, so the widths become 100, 250 and 250.
        for (qsizetype k = 0; k < words.size(); ++k) {
            const auto c = static_cast<std::size_t>(words[k]);
            const double share = std::max(room, 0.0) / double(words.size() - k);
            // The floor of a tenth of the page applies even when nothing is left, which can take
            // `room` below zero; that is why the share is counted from at least 0.
            w[c] = std::max(std::min(need[c], share), page_.width() / 10.0);
            room -= w[c];
        }
        return w;
    }

    double rowHeight(const QStringList& cells, bool bold) {
        p_.setFont(font(kCellSize, bold));
        double h = 0;
        for (int c = 0; c < cells.size(); ++c) {
            // The width inside the padding, the same as row() draws in; the two must change
            // together or text will not fit its row.
            const double w = widths_[static_cast<std::size_t>(c)] - 2 * kPad;
            h = std::max(h, p_.boundingRect(QRectF(0, 0, w, 10000), cells[c], wrap_).height());
        }
        return std::ceil(h) + 2 * kPad;
    }

    void row(const QStringList& cells, bool bold) {
        const double h = rowHeight(cells, bold);
        if (y_ + h > page_.height()) {
            newPage();
            // A bold row is the head itself. Without this test a head that opens a new page would
            // be printed twice, and the call here would repeat itself.
            if (!bold && !head_.isEmpty())
                row(head_, true);
        }
        p_.setFont(font(kCellSize, bold));
        double x = 0;
        for (int c = 0; c < cells.size(); ++c) {
            const double w = widths_[static_cast<std::size_t>(c)];
            p_.drawText(QRectF(x + kPad, y_ + kPad, w - 2 * kPad, h - 2 * kPad), cells[c], wrap_);
            x += w;
        }
        // `x` is now the right edge of the last column, so the rule is as wide as the table.
        p_.drawLine(QPointF(0, y_ + h), QPointF(x, y_ + h));
        y_ += h;
    }

    void room(double h) {
        // At the top of a page nothing is gained by turning it: a block taller than a page would
        // only leave an empty one behind.
        if (y_ > 0 && y_ + h > page_.height())
            newPage();
    }

    void newPage() {
        pdf_.newPage();
        y_ = 0;
    }

    static constexpr int kCellSize = 10;
    static constexpr double kPad = 3;
    QPdfWriter& pdf_;
    QPainter& p_;
    QRect page_;
    QTextOption wrap_;
    double y_ = 0;
    std::vector<double> widths_;
    QStringList head_;
};

} // namespace

journal::Status writeSummaryPdf(const QString& path, const std::vector<ReportTable>& tables,
                                const QDateTime& made) {
    // made in memory, then saved whole: a failure leaves the old file alone
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&bytes);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Landscape); // the learners' table is wide
    pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    // Set, like the page layout, before the painter begins, since Printer takes its page size from
    // the painter. Font sizes are in pixels, so 10 comes out as 7.5 points at this resolution.
    pdf.setResolution(96);
    pdf.setTitle(QCoreApplication::translate("ReportExport", "Сводка класса"));
    pdf.setCreator(QCoreApplication::translate("ReportExport", "Кворинта"));
    QPainter p;
    if (!p.begin(&pdf))
        return {journal::Failure::Other, path + QStringLiteral(": the PDF writer did not start")};
    Printer printer(pdf, p);
    printer.line(QCoreApplication::translate("ReportExport", "Сводка класса"), 20, true);
    printer.line(QCoreApplication::translate("ReportExport", "На %1")
                     .arg(made.toString(QStringLiteral("dd.MM.yyyy HH:mm"))),
                 12);
    printer.line(QString(), 6);
    for (const ReportTable& t : tables)
        printer.table(t);
    // The painter must end before the bytes are read, as the document is completed there. The
    // header test catches a writer that produced no PDF, and nothing is saved then.
    if (!p.end() || !bytes.data().startsWith("%PDF"))
        return {journal::Failure::Other, path + QStringLiteral(": the PDF writer failed")};
    return journal::saveFile(path, bytes.data());
}

} // namespace classroom
