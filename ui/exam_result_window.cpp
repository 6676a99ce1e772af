#include "ui/exam_result_window.h"

#include "chart/explanation_overlay.h"
#include "content/chart_sources.h"
#include "content/content.h"
#include "session/journal_words.h"
#include "ui/save_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

ExamResultWindow::ExamResultWindow(const exam::Result& result, QWidget* parent, Reader reader)
    : QDialog(parent), result_(result) {
    setObjectName(QStringLiteral("examResult"));
    setWindowTitle(QStringLiteral("Результат зачёта"));
    const quiz::Exam& e = result_.exam;
    line_ =
        new QLabel(QStringLiteral("<b>%1</b>").arg(exam::resultLine(e.right(), e.count())), this);
    // whose test, and when: the window may be shown to a teacher as it stands
    auto* learner =
        new QLabel(QStringLiteral("Учащийся: %1")
                       .arg(result_.name.isEmpty() ? QStringLiteral("не указан") : result_.name),
                   this);
    learner->setObjectName(QStringLiteral("learner"));
    learner->setTextFormat(Qt::PlainText);
    auto* date = new QLabel(
        QStringLiteral("Дата: %1")
            .arg(result_.started.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"))),
        this);
    date->setObjectName(QStringLiteral("date"));
    const QString how = result_.timeUp        ? QStringLiteral(" (время вышло)")
                        : result_.interrupted ? QStringLiteral(" (зачёт прерван)")
                                              : QString();
    auto* time = new QLabel(
        QStringLiteral("Затрачено: %1%2").arg(exam::duration(result_.usedMs), how), this);
    time->setObjectName(QStringLiteral("timeUsed"));
    table_ = new QTableWidget(static_cast<int>(e.items().size()), 4, this);
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("№"),
         reader == Reader::Teacher ? QStringLiteral("Ответ") : QStringLiteral("Ваш ответ"),
         QStringLiteral("Верный ответ"), QString()});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setWordWrap(true);
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    // rows as tall as their wrapped texts, whenever the columns change width
    connect(table_->horizontalHeader(), &QHeaderView::sectionResized, table_,
            [this] { table_->resizeRowsToContents(); });
    for (int r = 0; r < table_->rowCount(); ++r) {
        const quiz::ExamItem& item = e.items()[static_cast<std::size_t>(r)];
        const QString chosen = exam::chosenText(item);
        table_->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
        table_->setItem(
            r, 1, new QTableWidgetItem(chosen.isEmpty() ? QStringLiteral("нет ответа") : chosen));
        table_->setItem(r, 2, new QTableWidgetItem(exam::rightText(item)));
        table_->setItem(
            r, 3, new QTableWidgetItem(item.right ? QStringLiteral("✓") : QStringLiteral("✗")));
    }
    table_->resizeRowsToContents();
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        QDialog* d = review(row);
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->show();
    });

    auto* repeat = new QPushButton(QStringLiteral("Повторить ошибки"), this);
    auto* pdf = new QPushButton(QStringLiteral("Сохранить PDF…"), this);
    auto* csv = new QPushButton(QStringLiteral("Сохранить CSV…"), this);
    auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
    connect(repeat, &QPushButton::clicked, this, &ExamResultWindow::repeatMistakes);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto save = [this](const QString& filter, const QString& suffix) {
        const QString path = ui::askSaveFile(this, QStringLiteral("Сохранить результат"),
                                             QStringLiteral("зачёт.") + suffix, suffix, filter);
        if (!path.isEmpty())
            saveTo(path, suffix == QLatin1String("pdf"));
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
    const journal::Status s =
        asPdf ? exam::writePdf(path, result_) : exam::writeCsv(path, result_).status;
    if (!s)
        QMessageBox::warning(this, QStringLiteral("Результат зачёта"),
                             words::fileNotWritten(s, path));
    return bool(s);
}

void ExamResultWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    layout()->activate(); // the columns take their widths before the rows their heights
    table_->resizeRowsToContents();
}

QString ExamResultWindow::resultText() const {
    return exam::resultLine(result_.exam.right(), result_.exam.count());
}

QDialog* ExamResultWindow::review(int row) {
    const quiz::ExamItem& item = result_.exam.items()[static_cast<std::size_t>(row)];
    const int chosen =
        item.checkedSlot > 0 ? item.offered[static_cast<std::size_t>(item.checkedSlot - 1)] : -1;
    const chart::Explanation e = content::explainChart(item.question, chosen);
    QImage chartImage = content::chartPicture(item.question).convertToFormat(QImage::Format_RGB32);
    {
        QPainter p(&chartImage);
        overlay::paint(p, e, QRectF(QPointF(0, 0), QSizeF(chartImage.size())));
    }
    auto* d = new QDialog(this);
    d->setWindowTitle(QStringLiteral("Вопрос %1").arg(item.question));
    auto* picture = new QLabel(d);
    picture->setPixmap(QPixmap::fromImage(chartImage));
    QString options;
    for (std::size_t s = 0; s < item.offered.size(); ++s) {
        const int slot = static_cast<int>(s) + 1;
        const QString mark = slot == item.rightSlot     ? QStringLiteral(" ✓")
                             : slot == item.checkedSlot ? QStringLiteral(" ✗")
                                                        : QString();
        options +=
            QStringLiteral("%1%2. %3%4\n")
                .arg(slot == item.checkedSlot ? QStringLiteral("● ") : QStringLiteral("○ "))
                .arg(slot)
                .arg(content::findingTextOfLine(content::findingLine(item.offered[s])).trimmed(),
                     mark);
    }
    auto* text = new QTextBrowser(d);
    text->setPlainText(QStringLiteral("Варианты, как они были показаны:\n") + options +
                       (item.checkedSlot ? QString() : QStringLiteral("Без ответа.\n")) +
                       QStringLiteral("\n") + e.text);
    auto* layout = new QHBoxLayout(d);
    layout->addWidget(picture);
    layout->addWidget(text, 1);
    d->resize(1000, 620);
    return d;
}

void ExamResultWindow::repeatMistakes() {
    close();
    emit repeatMistakesRequested();
}
