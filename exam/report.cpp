/*
 * Turns an exam result into two reports, a CSV table and a PDF, and holds the small text helpers
 * that word them. Both writers walk question numbers 1 to count() and not just the items, since an
 * exam that ended early has fewer items than questions. Each builds its whole output in memory and
 * hands it to journal::saveFile as the last step. The PDF goes through Pages, which keeps the
 * current height on the page and breaks pages; after the list of answers it adds the missed charts
 * in pairs, with the marks of the разбор painted over them.
 */
#include "exam/report.h"

#include "chart/explanation_overlay.h"
#include "chart/layout.h"
#include "chart/renderer.h"
#include "content/chart_sources.h"
#include "content/content.h"
#include "journal/csv.h"
#include "journal/report_terms.h"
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

namespace exam {

namespace {

// The date as the CSV of the same language writes it, to the minute.
QString dateFormat() {
    return journal::csvDialect().dateFormat + QStringLiteral(" HH:mm");
}

// Goes from the finding number to its lowest line and then to the words in the language shown now.
// Trimmed because the Russian text keeps its trailing space.
QString textOf(int finding) {
    return content::findingTextOfLine(content::findingLine(finding)).trimmed();
}

// Paper margins every printer leaves alone, and the charts drawn three times
// the sheet's size: about 400 ppi at the width they print.
constexpr double kMarginMm = 18;
constexpr int kPrintScale = 3;

// Slots count from 1, so zero or less means nothing was checked; that is told apart from a wrong
// answer before item.right is looked at.
QString verdictWord(const quiz::ExamItem& item) {
    if (item.checkedSlot <= 0)
        return journal::ReportTerms::unanswered();
    return journal::ReportTerms::verdict(item.right);
}

} // namespace

QString resultLine(int right, int count) {
    // An exam of no questions gives 0 instead of dividing by zero. 100.0 keeps the division
    // fractional until it is rounded: 2 of 3 gives 66.67, shown as 67.
    const int percent = count ? static_cast<int>(std::lround(100.0 * right / count)) : 0;
    return QCoreApplication::translate("ExamReport", "Результат: %1 из %2 (%3 %)")
        .arg(right)
        .arg(count)
        .arg(percent);
}

// Drops the part of a second and pads seconds to two digits: 125900 ms is 125 s, shown as 2 and
// 05. Minutes are not folded into hours, so 3725 s shows as 62 and 05.
QString duration(qint64 ms) {
    const qint64 s = ms / 1000;
    return QCoreApplication::translate("ExamReport", "%1 мин %2 с")
        .arg(s / 60)
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

// Slot 1 is offered[0]. An empty string means no answer, which writePdf relies on to put the
// unanswered word in its place.
QString chosenText(const quiz::ExamItem& item) {
    return item.checkedSlot > 0
               ? textOf(item.offered[static_cast<std::size_t>(item.checkedSlot - 1)])
               : QString();
}

QString rightText(const quiz::ExamItem& item) {
    return textOf(item.question);
}

QString plainName(const QString& name) {
    return journal::plainName(name);
}

QString learnerName(const QString& name) {
    const QString plain = plainName(name).trimmed();
    return plain.isEmpty() ? QCoreApplication::translate("ExamReport", "не указан") : plain;
}

// Puts a zero-width space into each run of more than kWrapRun characters without a space, giving
// the layout a place to break. If kWrapRun were 4, "abcdefghi" would be split as abcd, efgh, i.
QString wrappable(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / kWrapRun);
    int run = 0;
    for (const QChar c : text) {
        if (c.isSpace()) {
            // A break never falls before a low surrogate, which would cut a character in two; the
            // run grows by one and the break comes before the next character.
            run = 0;
        } else if (++run > kWrapRun && !c.isLowSurrogate()) {
            out += QChar(0x200B);
            // The character about to be added is the first of the new run.
            run = 1;
        }
        out += c;
    }
    return out;
}

journal::Outcome<int> writeCsv(const QString& path, const Result& r) {
    using journal::csvRow;
    const int right = r.exam.right();
    const int count = r.exam.count();
    const qint64 startedMs = r.started.toMSecsSinceEpoch();
    // the head a teacher reads first, a name and its value a row, then the table
    QByteArray out = journal::kCsvBom;
    out += csvRow({QCoreApplication::translate("ExamReport", "Учащийся"), learnerName(r.name)});
    out += csvRow({QCoreApplication::translate("ExamReport", "Начало (местное)"),
                   journal::csvLocalTime(startedMs)});
    out += csvRow({QCoreApplication::translate("ExamReport", "Начало (UTC)"),
                   journal::csvUtcTime(startedMs)});
    out += csvRow({QCoreApplication::translate("ExamReport", "Верно"), QString::number(right)});
    out += csvRow({QCoreApplication::translate("ExamReport", "Вопросов"), QString::number(count)});
    out += csvRow({QCoreApplication::translate("ExamReport", "Верно, %"),
                   QString::number(count ? std::lround(100.0 * right / count) : 0)});
    out += csvRow({QCoreApplication::translate("ExamReport", "Затрачено, с"),
                   QString::number(r.usedMs / 1000)});
    out += csvRow({QCoreApplication::translate("ExamReport", "Затрачено, мм:сс"),
                   journal::csvMinutesSeconds(r.usedMs)});
    out += csvRow(
        {QCoreApplication::translate("ExamReport", "Время вышло"), journal::csvYesNo(r.timeUp)});
    // Running out of time takes precedence: with both flags set, the row above says yes and this
    // one no.
    out += csvRow({QCoreApplication::translate("ExamReport", "Зачет прерван"),
                   journal::csvYesNo(r.interrupted && !r.timeUp)});
    out += "\r\n";
    out += csvRow({QCoreApplication::translate("ExamReport", "№"),
                   QCoreApplication::translate("ExamReport", "Вопрос"),
                   QCoreApplication::translate("ExamReport", "Ответ"),
                   QCoreApplication::translate("ExamReport", "Верный ответ"),
                   QCoreApplication::translate("ExamReport", "Итог")});
    const auto& items = r.exam.items();
    for (int n = 1; n <= count; ++n) {
        // Items exist only for questions that were put, so the row is written without indexing
        // items.
        if (n > static_cast<int>(items.size())) { // never reached: the test ended first
            out += csvRow({QString::number(n), QString(), QString(), QString(),
                           journal::ReportTerms::unanswered()});
            continue;
        }
        const quiz::ExamItem& item = items[static_cast<std::size_t>(n - 1)];
        out += csvRow({QString::number(n), QString::number(item.question), chosenText(item),
                       rightText(item), verdictWord(item)});
    }
    // The count goes back only when the save succeeded; a failure carries 0 beside its status.
    const journal::Status s = journal::saveFile(path, out);
    return {s, s ? count : 0};
}

namespace {

// Lays out a PDF at 96 units to the inch inside margins of 18 mm, a page
// at a time; a block that would cross the foot starts a new page.
class Pages {
  public:
    // Keeps a reference, so the writer must outlive this object; writePdf declares it first.
    explicit Pages(QPdfWriter& pdf) : pdf_(pdf) {}

    // Must succeed before anything is measured or drawn, as the page size and text bounds come
    // from the active painter. The hints follow begin because QPainter resets its settings there.
    bool begin() {
        if (!p_.begin(&pdf_))
            return false;
        // the charts go in as they are, not as blurry JPEGs
        p_.setRenderHint(QPainter::LosslessImageRendering);
        p_.setRenderHint(QPainter::Antialiasing);
        wrap_.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        return true;
    }
    bool end() { return p_.end(); }
    QPainter& painter() { return p_; }
    double width() const { return p_.viewport().width(); }
    double y() const { return y_; }
    // Moves down without checking the foot of the page; the next room() does that.
    void skip(double h) { y_ += h; }

    // Makes room for a block of height h: a new page when it does not fit.
    void room(double h) {
        // At the top of a page no new one is started, so a block taller than the page is drawn
        // there rather than leaving an empty page before it.
        if (y_ > 0 && y_ + h > p_.viewport().height()) {
            pdf_.newPage();
            y_ = 0;
        }
    }

    // Both lay out wrappable(text): a long run without spaces breaks in
    // linear time.
    double height(const QString& text, const QFont& f, double w) {
        // The font is set first because the bounds are measured with it. The height of 100000
        // leaves the text free to wrap, and rounding up keeps the rectangle used by text() from
        // being a fraction too short.
        p_.setFont(f);
        return std::ceil(p_.boundingRect(QRectF(0, 0, w, 100000), wrappable(text), wrap_).height());
    }

    // Neither moves y_ nor breaks the page, so two captions can stand side by side at one height;
    // the caller makes room first.
    void text(const QString& text, const QFont& f, double x, double w, double y) {
        p_.setFont(f);
        p_.drawText(QRectF(x, y, w, height(text, f, w)), wrappable(text), wrap_);
    }

    void line(const QString& t, int size = 12, bool bold = false) {
        const QFont f = font(size, bold);
        const double h = height(t, f, width());
        // Comes before y_ is read, since a new page sets it back to 0.
        room(h);
        text(t, f, 0, width(), y_);
        y_ += h + 4;
    }

    static QFont font(int size, bool bold = false) {
        QFont f;
        // Pixels here are the page's units of 1/96 inch, so size 12 prints as 9 points.
        f.setPixelSize(size);
        f.setBold(bold);
        return f;
    }

  private:
    QPdfWriter& pdf_;
    QPainter p_;
    // Shared by height() and text(), so that text is drawn with the same breaks it was measured
    // with.
    QTextOption wrap_;
    double y_ = 0;
};

// A missed chart at print resolution, grey, for the разбор's marks to be
// drawn over it as vectors.
QImage printChart(int question) {
    return chart::sheetRenderer(kPrintScale)
        .render(content::readings(question))
        .convertToFormat(QImage::Format_Grayscale8);
}

} // namespace

journal::Status writePdf(const QString& path, const Result& r) {
    // made in memory, then saved whole: a failure leaves the old file alone
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&bytes);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                       QPageLayout::Millimeter);
    // Set before the painter begins, so that every size below is in these units. A4 less both
    // margins is 174 mm wide, about 657 units.
    pdf.setResolution(96);
    pdf.setTitle(QCoreApplication::translate("ExamReport", "Зачет"));
    pdf.setCreator(QCoreApplication::translate("ExamReport", "Кворинта"));
    Pages pages(pdf);
    if (!pages.begin())
        return {journal::Failure::Other, path + QStringLiteral(": the PDF writer did not start")};
    pages.line(QCoreApplication::translate("ExamReport", "Зачет по чтению диагностической карты"),
               18, true);
    pages.line(QCoreApplication::translate("ExamReport", "Учащийся: %1").arg(learnerName(r.name)));
    pages.line(QCoreApplication::translate("ExamReport", "Дата: %1")
                   .arg(r.started.toString(dateFormat())));
    pages.line(resultLine(r.exam.right(), r.exam.count()), 14, true);
    pages.line(QCoreApplication::translate("ExamReport", "Затрачено: %1%2")
                   .arg(duration(r.usedMs),
                        r.timeUp ? QCoreApplication::translate("ExamReport", " (время вышло)")
                        : r.interrupted
                            ? QCoreApplication::translate("ExamReport", " (зачет прерван)")
                            : QString()));
    pages.skip(8);
    const auto& items = r.exam.items();
    for (int n = 1; n <= r.exam.count(); ++n) {
        if (n > static_cast<int>(items.size())) {
            pages.line(QCoreApplication::translate("ExamReport", "%1. Вопрос не задан — %2")
                           .arg(n)
                           .arg(journal::ReportTerms::unanswered()),
                       11);
            continue;
        }
        const quiz::ExamItem& item = items[static_cast<std::size_t>(n - 1)];
        const QString chosen = chosenText(item);
        // The two texts go in through one arg() call, so a percent sign and digit within the first
        // cannot be taken for the place of the second.
        pages.line(
            QCoreApplication::translate("ExamReport", "%1. Вопрос %2 %3 — ответ: %4; верно: %5")
                .arg(n)
                .arg(item.question)
                .arg(item.right ? QStringLiteral("✓") : QStringLiteral("✗"))
                .arg(chosen.isEmpty() ? journal::ReportTerms::unanswered() : chosen,
                     rightText(item)),
            11);
    }
    // every miss with its chart and the разбор's marks, two abreast
    std::vector<const quiz::ExamItem*> missed;
    // Only questions that were put can appear here; those never reached have no chart in the
    // report. The pointers refer to elements of items.
    for (const quiz::ExamItem& item : items)
        if (!item.right)
            missed.push_back(&item);
    const double gap = 24;
    const double column = (pages.width() - gap) / 2;
    const double chartHeight = column * chart::kHeight / chart::kWidth;
    const QFont caption = Pages::font(11, true);
    if (!missed.empty())
        pages.skip(12);
    // Five misses make rows of 2, 2 and 1, the last one in the left column.
    for (std::size_t k = 0; k < missed.size(); k += 2) {
        const std::size_t last = std::min(k + 2, missed.size());
        QStringList captions;
        double captionHeight = 0;
        for (std::size_t i = k; i < last; ++i) {
            captions << QCoreApplication::translate("ExamReport", "Вопрос %1: верно «%2»")
                            .arg(missed[i]->question)
                            .arg(rightText(*missed[i]));
            // The taller caption sets the height for both, so the two charts of a row start level.
            captionHeight = std::max(captionHeight, pages.height(captions.back(), caption, column));
        }
        // Captions and charts are kept together on one page. The top is read only afterwards,
        // because this may start a new page.
        pages.room(captionHeight + 4 + chartHeight);
        const double top = pages.y();
        for (std::size_t i = k; i < last; ++i) {
            const quiz::ExamItem& item = *missed[i];
            const double x = double(i - k) * (column + gap);
            pages.text(captions[static_cast<qsizetype>(i - k)], caption, x, column, top);
            const QRectF target(x, top + captionHeight + 4, column, chartHeight);
            pages.painter().drawImage(target, printChart(item.question));
            // The finding number behind the checked slot, or -1 when none was checked, as
            // explainChart expects.
            const int chosen = item.checkedSlot > 0
                                   ? item.offered[static_cast<std::size_t>(item.checkedSlot - 1)]
                                   : -1;
            overlay::paint(pages.painter(), content::explainChart(item.question, chosen), target);
        }
        pages.skip(captionHeight + 4 + chartHeight + 16);
    }
    // The painter must end before the bytes are taken, since the PDF is completed there. The check
    // of the opening bytes also catches an empty buffer, so nothing is saved in either case.
    if (!pages.end() || !bytes.data().startsWith("%PDF"))
        return {journal::Failure::Other, path + QStringLiteral(": the PDF writer failed")};
    return journal::saveFile(path, bytes.data());
}

} // namespace exam
