/*
 * Ties the session's test to the window: menu actions start and stop it, a one-second timer checks
 * the limit and refreshes the progress, and the end opens a result window. The session holds the
 * test; this class asks it for the state each time and reacts to testRunningChanged and testEnded.
 * Starting and answering go through setUp_, while the timer and the stop go through ui::guarded.
 */
#include "ui/exam_mode.h"

#include "session/session.h"
#include "ui/exam_dialog.h"
#include "ui/exam_result_window.h"
#include "ui/option_rows.h"
#include "ui/texts.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

ExamMode::ExamMode(session::Session& session, QWidget* window, QMenu* menu, OptionRows* rows,
                   ui::SetUpRunner setUp)
    : QObject(window), session_(session), window_(window), rows_(rows), setUp_(std::move(setUp)),
      tick_(new QTimer(this)) {
    menu->addSeparator();
    start_ = menu->addAction(QString());
    start_->setObjectName(QStringLiteral("actionExam"));
    stop_ = menu->addAction(QString());
    stop_->setObjectName(QStringLiteral("actionStopExam"));
    stop_->setEnabled(false);
    auto* texts = new ui::Texts(window);
    texts->add([this] {
        start_->setText(tr("Зачет…"));
        stop_->setText(tr("Прервать зачет"));
    });
    // the status panels' progress, in the new words
    connect(texts, &ui::Texts::retranslated, this, &ExamMode::showProgress);
    connect(start_, &QAction::triggered, this, &ExamMode::askAndStart);
    connect(stop_, &QAction::triggered, this, [this] { stop(true); });
    tick_->setInterval(1000);
    connect(tick_, &QTimer::timeout, this, [this] {
        ui::guarded(window_, [this] {
            // A tick that ends the test has no progress left to show; ended() opens the result
            // instead.
            if (!session_.expireTest() && session_.testRunning())
                showProgress();
        });
    });
    connect(&session_, &session::Session::testRunningChanged, this, [this](bool on) {
        stop_->setEnabled(on);
        on ? tick_->start() : tick_->stop();
    });
    connect(&session_, &session::Session::testEnded, this, &ExamMode::ended);
    // Closing the box without choosing counts as No, which keeps the question or the test as it
    // is.
    ask_ = [this](const QString& text) {
        return QMessageBox::question(window_, tr("Зачет"), text) == QMessageBox::Yes;
    };
}

bool ExamMode::running() const {
    return session_.testRunning();
}

qint64 ExamMode::elapsedMs() const {
    return session_.testElapsedMs();
}

const std::optional<exam::Result>& ExamMode::lastResult() const {
    return session_.lastTest();
}

void ExamMode::setAvailable(bool available) {
    start_->setEnabled(available);
}

void ExamMode::askAndStart() {
    ExamDialog dialog(window_);
    if (dialog.exec() == QDialog::Accepted)
        start(dialog.questions(), dialog.minutes(), dialog.name());
}

void ExamMode::start(int count, int minutes, const QString& name) {
    if (session_.testRunning())
        return;
    // The lambda refers to the parameters, so setUp_ has to run it before returning.
    setUp_([&] { session_.startTest(count, minutes, name); });
    showProgress(); // the set-up's panel text gives way to the progress
}

void ExamMode::showProgress() {
    const auto& test = session_.runningTest();
    if (!test)
        return;
    const quiz::Exam& e = test->exam;
    QString time = tr("Без ограничения времени");
    // A negative value means no limit. With 125000 ms left, 125000 / 60000 gives 2 and 125 % 60
    // gives 5, padded to "2:05"; minutes are not split into hours, so an hour and a half reads
    // "90:00".
    const qint64 left = session_.testLeftMs();
    if (left >= 0)
        time =
            tr("Осталось %1:%2").arg(left / 60'000).arg(left / 1000 % 60, 2, 10, QLatin1Char('0'));
    emit progress(tr("Вопрос %1 из %2").arg(e.index()).arg(e.count()), time,
                  tr("Отвечено: %1").arg(e.answered()));
}

// Slot 0 means nothing is checked. A refusal returns before the session hears of an answer, so the
// same question stays. If the answer ended the test, showProgress() finds none running and emits
// nothing.
bool ExamMode::answer() {
    if (rows_->checkedSlot() == 0 &&
        !ask_(tr("Ни один вариант не отмечен. Оставить вопрос без ответа? Он будет "
                 "засчитан как неверный.")))
        return false;
    setUp_([this] { session_.answer(false); });
    showProgress();
    return true;
}

void ExamMode::stop(bool) {
    ui::guarded(window_, [this] { session_.stopTest(); });
}

void ExamMode::ended(const exam::Result& result) {
    // Keeps one result window at most. The pointer is null before the first result, and deleting
    // null does nothing.
    delete resultWindow_;
    resultWindow_ = new ExamResultWindow(result, window_);
    connect(resultWindow_, &ExamResultWindow::repeatMistakesRequested, this,
            &ExamMode::repeatMistakes);
    resultWindow_->show();
}

bool ExamMode::confirmClose() {
    if (!session_.testRunning())
        return true;
    if (!ask_(tr("Идет зачет. Закрыть программу и прервать его?")))
        return false;
    stop(true);
    return true;
}
