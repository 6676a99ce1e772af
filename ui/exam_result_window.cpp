/*
 * Presents one test result, copied into the window, as a heading, a table with one row per
 * question and buttons to save it. The constructor creates the cells once, while the function
 * given to ui::Texts sets the translated words and can run again on the same widgets. Row numbers
 * equal indexes into the exam's items, and review() and the "нет ответа" cells rely on that. Row
 * heights and the shortened name depend on widths, so both are worked out again when these change.
 */
#include "ui/exam_result_window.h"

#include "session/journal_words.h"
#include "ui/question_review.h"
#include "ui/save_dialog.h"
#include "ui/texts.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

ExamResultWindow::ExamResultWindow(const exam::Result& result, QWidget* parent, Reader reader)
    : QDialog(parent), result_(result) {
    setObjectName(QStringLiteral("examResult"));
    const quiz::Exam& e = result_.exam;
    line_ = new QLabel(this);
    // whose test, and when: the window may be shown to a teacher as it stands
    auto* learner = learner_ = new QLabel(this);
    learner->setObjectName(QStringLiteral("learner"));
    learner->setTextFormat(Qt::PlainText);
    // With Ignored the layout takes no account of the text's width; a Preferred label would ask
    // for room for the whole name.
    learner->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* date = new QLabel(this);
    date->setObjectName(QStringLiteral("date"));
    auto* time = new QLabel(this);
    time->setObjectName(QStringLiteral("timeUsed"));
    table_ = new QTableWidget(static_cast<int>(e.items().size()), 4, this);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setWordWrap(true);
    // The number and the mark take the width they need, and the two text columns share the rest.
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    // rows as tall as their wrapped texts, whenever the columns change width
    connect(table_->horizontalHeader(), &QHeaderView::sectionResized, table_,
            [this] { table_->resizeRowsToContents(); });
    for (int r = 0; r < table_->rowCount(); ++r) {
        const quiz::ExamItem& item = e.items()[static_cast<std::size_t>(r)];
        // Empty for an unanswered question; the cell gets its words further down, where they can
        // be translated.
        const QString chosen = exam::chosenText(item);
        table_->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
        table_->setItem(r, 1, new QTableWidgetItem(chosen));
        table_->setItem(r, 2, new QTableWidgetItem(exam::rightText(item)));
        table_->setItem(
            r, 3, new QTableWidgetItem(item.right ? QStringLiteral("✓") : QStringLiteral("✗")));
    }
    table_->resizeRowsToContents();
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        // The review belongs to this handler, so it is told to delete itself on closing.
        QDialog* d = review(row);
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->show();
    });

    auto* repeat = new QPushButton(this);
    auto* pdf = new QPushButton(this);
    auto* csv = new QPushButton(this);
    auto* close = new QPushButton(this);
    (new ui::Texts(this))->add([=, this] {
        setWindowTitle(tr("Результат зачета"));
        line_->setText(QStringLiteral("<b>%1</b>")
                           .arg(exam::resultLine(result_.exam.right(), result_.exam.count())));
        // a long name neither widens the window nor pushes "Закрыть" off the screen
        learnerText_ = tr("Учащийся: %1").arg(exam::learnerName(result_.name));
        learner->setText(learnerText_);
        learner->setToolTip(learnerText_);
        // The start is converted to local time, so the date follows the time zone of the computer
        // showing it.
        date->setText(
            tr("Дата: %1")
                .arg(result_.started.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"))));
        // timeUp is tested first, so a result with both flags set is described as out of time;
        // with neither set nothing is added.
        const QString how = result_.timeUp        ? tr(" (время вышло)")
                            : result_.interrupted ? tr(" (зачет прерван)")
                                                  : QString();
        time->setText(tr("Затрачено: %1%2").arg(exam::duration(result_.usedMs), how));
        table_->setHorizontalHeaderLabels(
            {QStringLiteral("№"), reader == Reader::Teacher ? tr("Ответ") : tr("Ваш ответ"),
             tr("Верный ответ"), QString()});
        table_->setAccessibleName(tr("Ответы зачета"));
        // Asks the result, not the cell: after the first run the cell already holds words, perhaps
        // in the former language.
        for (int r = 0; r < table_->rowCount(); ++r)
            if (exam::chosenText(result_.exam.items()[static_cast<std::size_t>(r)]).isEmpty())
                table_->item(r, 1)->setText(tr("нет ответа"));
        repeat->setText(tr("Повторить ошибки"));
        pdf->setText(tr("Сохранить PDF…"));
        csv->setText(tr("Сохранить CSV…"));
        close->setText(tr("Закрыть"));
        // setText above put the whole name back, so it is cut again for the present width; a
        // change of language need not bring a resizeEvent to do it.
        if (learner_->width() > 0)
            learner_->setText(learner_->fontMetrics().elidedText(learnerText_, Qt::ElideRight,
                                                                 learner_->width()));
    });
    connect(repeat, &QPushButton::clicked, this, &ExamResultWindow::repeatMistakes);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // Captures this alone and is copied into both click handlers, which outlive the constructor.
    // The suffix completes the suggested name, as in "зачет.pdf", and picks the format in
    // saveTo().
    auto save = [this](const QString& filter, const QString& suffix) {
        ui::saveFile(this, tr("Сохранить результат"), tr("зачет.") + suffix, suffix, filter,
                     [this, suffix](const QString& path) {
                         return saveTo(path, suffix == QLatin1String("pdf"));
                     });
    };
    connect(pdf, &QPushButton::clicked, this,
            [save] { save(QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf")); });
    connect(csv, &QPushButton::clicked, this,
            [save] { save(QStringLiteral("CSV (*.csv)"), QStringLiteral("csv")); });

    repeat->setVisible(reader == Reader::Learner);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {repeat, pdf, csv})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(line_);
    layout->addWidget(learner);
    layout->addWidget(date);
    layout->addWidget(time);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);
    resize(720, 520);
}

bool ExamResultWindow::saveTo(const QString& path, bool asPdf) {
    // writeCsv() returns more than a status, so that part is picked out and both formats share the
    // failure message below.
    const journal::Status s =
        asPdf ? exam::writePdf(path, result_) : exam::writeCsv(path, result_).status;
    if (!s)
        QMessageBox::warning(this, tr("Результат зачета"), words::fileNotWritten(s, path));
    return bool(s);
}

void ExamResultWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Cuts from the full text, not from what the label shows, so a name shortened in a narrow
    // window grows back when the window widens.
    learner_->setText(
        learner_->fontMetrics().elidedText(learnerText_, Qt::ElideRight, learner_->width()));
}

// The heights set in the constructor were measured before the layout gave the columns their
// widths, so they are measured again on each show.
void ExamResultWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    layout()->activate(); // the columns take their widths before the rows their heights
    table_->resizeRowsToContents();
}

QString ExamResultWindow::resultText() const {
    return exam::resultLine(result_.exam.right(), result_.exam.count());
}

// The row indexes the items directly and must lie from 0 to the row count less one. Right answers
// can be reviewed as well as wrong ones.
QDialog* ExamResultWindow::review(int row) {
    const quiz::ExamItem& item = result_.exam.items()[static_cast<std::size_t>(row)];
    ShownQuestion shown;
    shown.question = item.question;
    shown.offered.assign(item.offered.begin(), item.offered.end());
    shown.rightSlot = item.rightSlot;
    shown.checkedSlot = item.checkedSlot;
    return questionReview(shown, this);
}

void ExamResultWindow::repeatMistakes() {
    close();
    emit repeatMistakesRequested();
}
