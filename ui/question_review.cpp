/*
 * Builds a dialog for one answered question: its chart as a picture with the explanation's marks
 * painted on, and beside it a plain text of the options and the explanation. Marks and text come
 * from the same Explanation, worked out for the finding the learner checked. A chart drawn at run
 * time goes through the "fresh" content functions, any other through those that take the question
 * number. The dialog is returned without being shown.
 */
#include "ui/question_review.h"

#include "chart/explanation_overlay.h"
#include "content/chart_sources.h"
#include "content/content.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTextBrowser>

QDialog* questionReview(const ShownQuestion& shown, QWidget* parent) {
    // Slots count from 1 and `offered` from 0: checked slot 3 reads offered[2]. Slot 0 gives -1,
    // no finding chosen. The slot must lie within `offered`, as the index is not checked here.
    const int chosen =
        shown.checkedSlot > 0 ? shown.offered[static_cast<std::size_t>(shown.checkedSlot - 1)] : -1;
    const chart::Explanation e = shown.drawn ? content::explainFresh(*shown.drawn, chosen)
                                             : content::explainChart(shown.question, chosen);
    // QPainter cannot draw on an indexed image, so the picture is brought to RGB32 before the
    // marks go on.
    QImage chartImage =
        (shown.drawn ? content::freshPicture(*shown.drawn) : content::chartPicture(shown.question))
            .convertToFormat(QImage::Format_RGB32);
    {
        // The inner scope ends the painter before the image is turned into a pixmap.
        QPainter p(&chartImage);
        overlay::paint(p, e, QRectF(QPointF(0, 0), QSizeF(chartImage.size())));
    }
    auto* d = new QDialog(parent);
    d->setObjectName(QStringLiteral("questionReview"));
    d->setWindowTitle(
        shown.drawn
            ? QCoreApplication::translate("QuestionReview", "Новая карта")
            : QCoreApplication::translate("QuestionReview", "Вопрос %1").arg(shown.question));
    auto* picture = new QLabel(d);
    picture->setPixmap(QPixmap::fromImage(chartImage));
    QString options;
    for (std::size_t s = 0; s < shown.offered.size(); ++s) {
        const int slot = static_cast<int>(s) + 1;
        // The right slot is tested first, so a right choice gets the tick alone. With right 2 and
        // checked 4, slot 2 gets the tick, slot 4 the filled circle and the cross.
        const QString mark = slot == shown.rightSlot     ? QStringLiteral(" ✓")
                             : slot == shown.checkedSlot ? QStringLiteral(" ✗")
                                                         : QString();
        // The finding's text and the mark go in by one arg() call, so a percent sign with a digit
        // in the text is not taken for a place to fill.
        options +=
            QStringLiteral("%1%2. %3%4\n")
                .arg(slot == shown.checkedSlot ? QStringLiteral("● ") : QStringLiteral("○ "))
                .arg(slot)
                .arg(content::findingTextOfLine(content::findingLine(shown.offered[s])).trimmed(),
                     mark);
    }
    auto* text = new QTextBrowser(d);
    text->setPlainText(
        QCoreApplication::translate("QuestionReview", "Варианты, как они были показаны:\n") +
        options +
        (shown.checkedSlot ? QString()
                           : QCoreApplication::translate("QuestionReview", "Без ответа.\n")) +
        QStringLiteral("\n") + e.text);
    auto* layout = new QHBoxLayout(d);
    layout->addWidget(picture);
    layout->addWidget(text, 1);
    d->resize(1000, 620);
    return d;
}
