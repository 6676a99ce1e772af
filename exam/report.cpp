#include "exam/report.h"

#include "chart/explanation_overlay.h"
#include "content/chart_sources.h"
#include "content/content.h"
#include "journal/csv.h"
#include "journal/save_file.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>

#include <cmath>

namespace exam {

namespace {

const QString kDateFormat = QStringLiteral("dd.MM.yyyy HH:mm");

QString textOf(int finding) {
    return content::findingTextOfLine(content::findingLine(finding)).trimmed();
}

// The chart of a missed question with the разбор's marks, as the learner chose.
QImage markedChart(const quiz::ExamItem& item) {
    QImage image = content::chartPicture(item.question).convertToFormat(QImage::Format_RGB32);
    const int chosen =
        item.checkedSlot > 0 ? item.offered[static_cast<std::size_t>(item.checkedSlot - 1)] : -1;
    const chart::Explanation e = content::explainChart(item.question, chosen);
    QPainter p(&image);
    overlay::paint(p, e, QRectF(QPointF(0, 0), QSizeF(image.size())));
    return image;
}

} // namespace

QString resultLine(int right, int count) {
    const int percent = count ? static_cast<int>(std::lround(100.0 * right / count)) : 0;
    return QStringLiteral("Результат: %1 из %2 (%3 %)").arg(right).arg(count).arg(percent);
}

QString duration(qint64 ms) {
    const qint64 s = ms / 1000;
    return QStringLiteral("%1 мин %2 с").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString chosenText(const quiz::ExamItem& item) {
    return item.checkedSlot > 0
               ? textOf(item.offered[static_cast<std::size_t>(item.checkedSlot - 1)])
               : QString();
}

QString rightText(const quiz::ExamItem& item) {
    return textOf(item.question);
}

QString plainName(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool control = u == 0x200E || u == 0x200F || u == 0x061C ||
                             (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
        if (!control)
            out += c;
    }
    return out;
}

QString wrappable(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / kWrapRun);
    int run = 0;
    for (const QChar c : text) {
        if (c.isSpace()) {
            run = 0;
        } else if (++run > kWrapRun && !c.isLowSurrogate()) {
            out += QChar(0x200B);
            run = 1;
        }
        out += c;
    }
    return out;
}

journal::Outcome<int> writeCsv(const QString& path, const Result& r) {
    // the head a teacher reads first, then the table
    QByteArray out = journal::kCsvBom;
    out += journal::csvRow({QStringLiteral("Учащийся"), plainName(r.name)});
    out += journal::csvRow({QStringLiteral("Дата"), r.started.toString(kDateFormat)});
    out += journal::csvRow({resultLine(r.exam.right(), r.exam.count())});
    out += "\r\n";
    out += journal::csvRow({QStringLiteral("№"), QStringLiteral("Вопрос"), QStringLiteral("Ответ"),
                            QStringLiteral("Верный ответ"), QStringLiteral("Итог")});
    int n = 0;
    for (const quiz::ExamItem& item : r.exam.items()) {
        ++n;
        out += journal::csvRow({QString::number(n), QString::number(item.question),
                                chosenText(item), rightText(item),
                                item.right ? QStringLiteral("✓") : QStringLiteral("✗")});
    }
    const journal::Status s = journal::saveFile(path, out);
    return {s, s ? n : 0};
}

journal::Status writePdf(const QString& path, const Result& r) {
    // made in memory, then saved whole: a failure leaves the old file alone
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&bytes);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(96);
    pdf.setTitle(QStringLiteral("Зачёт"));
    pdf.setCreator(QStringLiteral("Кворинта"));
    QPainter p;
    if (!p.begin(&pdf))
        return {journal::Failure::Other, path + QStringLiteral(": the PDF writer did not start")};
    const QRect page = p.viewport();
    const int width = page.width();
    QFont f = p.font();
    f.setPixelSize(12);
    p.setFont(f);
    // a long word, a name without spaces above all, breaks where it must
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    int y = 0;
    auto line = [&](const QString& text, int size = 12, bool bold = false) {
        QFont g = f;
        g.setPixelSize(size);
        g.setBold(bold);
        p.setFont(g);
        const QString laid = wrappable(text);
        const QRectF box = p.boundingRect(QRectF(0, y, width, 1000), laid, wrap);
        if (y + box.height() > page.height()) {
            pdf.newPage();
            y = 0;
        }
        p.drawText(QRectF(0, y, width, box.height()), laid, wrap);
        y += static_cast<int>(std::ceil(box.height())) + 4;
    };
    line(QStringLiteral("Зачёт по чтению диагностической карты"), 18, true);
    if (const QString name = plainName(r.name); !name.isEmpty())
        line(QStringLiteral("Учащийся: %1").arg(name));
    line(QStringLiteral("Дата: %1").arg(r.started.toString(kDateFormat)));
    line(resultLine(r.exam.right(), r.exam.count()), 14, true);
    line(QStringLiteral("Затрачено: %1%2")
             .arg(duration(r.usedMs), r.timeUp        ? QStringLiteral(" (время вышло)")
                                      : r.interrupted ? QStringLiteral(" (прерван)")
                                                      : QString()));
    y += 8;
    int n = 0;
    for (const quiz::ExamItem& item : r.exam.items()) {
        ++n;
        const QString chosen = chosenText(item);
        line(QStringLiteral("%1. Вопрос %2 %3 — ответ: %4; верно: %5")
                 .arg(n)
                 .arg(item.question)
                 .arg(item.right ? QStringLiteral("✓") : QStringLiteral("✗"))
                 .arg(chosen.isEmpty() ? QStringLiteral("нет ответа") : chosen, rightText(item)),
             11);
    }
    // every miss with its chart and the разбор's marks
    for (n = 0; n < static_cast<int>(r.exam.items().size()); ++n) {
        const quiz::ExamItem& item = r.exam.items()[static_cast<std::size_t>(n)];
        if (item.right)
            continue;
        const QImage chart = markedChart(item).scaledToWidth(300, Qt::SmoothTransformation);
        if (y + chart.height() + 60 > page.height()) {
            pdf.newPage();
            y = 0;
        }
        line(QStringLiteral("Вопрос %1: верно «%2»").arg(item.question).arg(rightText(item)), 11,
             true);
        p.drawImage(QPoint(0, y), chart);
        y += chart.height() + 12;
    }
    if (!p.end() || !bytes.data().startsWith("%PDF"))
        return {journal::Failure::Other, path + QStringLiteral(": the PDF writer failed")};
    return journal::saveFile(path, bytes.data());
}

} // namespace exam
