#include "ui/exam_mode.h"

#include "ui/exam_dialog.h"
#include "ui/exam_result_window.h"
#include "ui/explanation_mode.h"
#include "ui/f_main.h"
#include "ui/journal_keeper.h"
#include "ui/new_charts.h"
#include "ui/option_rows.h"
#include "ui/practice_commands.h"
#include "ui/question_spin_box.h"

#include <QAction>
#include <QDateTime>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

ExamMode::ExamMode(TfMain* window) : QObject(window), window_(window), tick_(new QTimer(this)) {
    window->N1->addSeparator();
    start_ = window->N1->addAction(QStringLiteral("Зачёт…"));
    start_->setObjectName(QStringLiteral("actionExam"));
    stop_ = window->N1->addAction(QStringLiteral("Прервать зачёт"));
    stop_->setObjectName(QStringLiteral("actionStopExam"));
    stop_->setEnabled(false);
    connect(start_, &QAction::triggered, this, &ExamMode::askAndStart);
    connect(stop_, &QAction::triggered, this, [this] { stop(true); });
    tick_->setInterval(1000);
    connect(tick_, &QTimer::timeout, this, [this] {
        if (!result_)
            return;
        if (result_->exam.minutes() > 0 && elapsedMs() >= qint64(result_->exam.minutes()) * 60'000)
            stop(true); // the time is up
        else
            showProgress();
    });
    ask_ = [this](const QString& text) {
        return QMessageBox::question(window_, QStringLiteral("Зачёт"), text) == QMessageBox::Yes;
    };
}

void ExamMode::askAndStart() {
    ExamDialog dialog(window_);
    if (dialog.exec() == QDialog::Accepted)
        start(dialog.questions(), dialog.minutes(), dialog.name());
}

void ExamMode::setDesignCommandsEnabled(bool enabled) {
    for (QWidget* w :
         {static_cast<QWidget*>(window_->udNumQ), static_cast<QWidget*>(window_->bNumQ),
          static_cast<QWidget*>(window_->bNumQR)})
        w->setEnabled(enabled);
    window_->N6->setEnabled(enabled);
    window_->N4->setEnabled(enabled);
    window_->practice->setAvailable(enabled);
    window_->newCharts->setAvailable(enabled);
    window_->explanation->setAvailable(enabled);
    start_->setEnabled(enabled);
    stop_->setEnabled(!enabled);
}

void ExamMode::start(int count, int minutes, const QString& name) {
    if (result_)
        return;
    result_ =
        exam::Result{name, QDateTime::currentDateTime(), 0, false, quiz::Exam(count, minutes)};
    // a test the journal cannot keep still runs; the cause is in the log
    testId_ = window_->journalKeeper->journal()
                  .startTest(QDateTime::currentMSecsSinceEpoch(), name, count, minutes)
                  .value;
    window_->journalKeeper->setTestId(testId_);
    setDesignCommandsEnabled(false);
    clock_.start();
    tick_->start();
    nextQuestion();
}

void ExamMode::nextQuestion() {
    const int q = result_->exam.drawNext([this](int n) { return window_->drawBelow(n); });
    window_->journalKeeper->setNextMode(QStringLiteral("test"));
    window_->udNumQ->setValue(q);
    window_->udNumQClick(); // the designed set-up; its panel text gives way to the progress
    showProgress();
}

void ExamMode::showProgress() {
    const quiz::Exam& e = result_->exam;
    window_->setStatusText(
        quiz::StatusPanel::Question,
        QStringLiteral("Вопрос %1 из %2").arg(e.index()).arg(e.count()).toStdString());
    QString time = QStringLiteral("Без ограничения времени");
    if (e.minutes() > 0) {
        const qint64 left = std::max<qint64>(0, qint64(e.minutes()) * 60'000 - elapsedMs());
        time = QStringLiteral("Осталось %1:%2")
                   .arg(left / 60'000)
                   .arg(left / 1000 % 60, 2, 10, QLatin1Char('0'));
    }
    window_->setStatusText(quiz::StatusPanel::Right, time.toStdString());
    window_->setStatusText(quiz::StatusPanel::Wrong,
                           QStringLiteral("Отвечено: %1").arg(e.answered()).toStdString());
}

bool ExamMode::answer() {
    if (window_->rows->checkedSlot() == 0 &&
        !ask_(QStringLiteral("Ни один вариант не отмечен. Оставить вопрос без ответа? Он будет "
                             "засчитан как неверный.")))
        return false;
    const quiz::AnswerResult r = window_->quiz().judge();
    window_->journalKeeper->record(r, false);
    result_->exam.answer(r);
    if (result_->exam.index() < result_->exam.count())
        nextQuestion();
    else
        stop(false);
    return true;
}

void ExamMode::stop(bool interrupted) {
    if (!result_)
        return;
    tick_->stop();
    result_->usedMs = elapsedMs();
    result_->interrupted = interrupted;
    const quiz::Exam& e = result_->exam;
    window_->journalKeeper->journal().finishTest(testId_, QDateTime::currentMSecsSinceEpoch(),
                                                 e.right(), e.count() - e.right(), interrupted);
    window_->journalKeeper->setTestId(0);
    last_ = result_;
    result_.reset();
    setDesignCommandsEnabled(true);
    window_->showDesignStatus(); // the design's texts, the counts as before the test
    delete resultWindow_;
    resultWindow_ = new ExamResultWindow(*last_, window_);
    resultWindow_->show();
}

bool ExamMode::confirmClose() {
    if (!result_)
        return true;
    if (!ask_(QStringLiteral("Идёт зачёт. Закрыть программу и прервать его?")))
        return false;
    stop(true);
    return true;
}
