#pragma once

// "Зачёт…": a test under exam conditions. While it runs, and only then, the
// design's behaviour is suspended as follows: "Ответить" records the answer
// and sets up the next question without a verdict (with nothing checked it
// asks once whether to leave the question unanswered); the right and wrong
// counts stay as they were; the status panels show the test's progress, the
// time left and the number answered; the number field, its arrows, "Выбрать
// вопрос", "Случайный вопрос", the practice commands and the разбор are
// unavailable; "Прервать зачёт" or the time limit ends it; closing the window
// asks first. When it ends the panels show the design's texts again and a
// result window opens.

#include "exam/report.h"

#include <QElapsedTimer>
#include <QObject>

#include <functional>
#include <optional>

class ExamResultWindow;
class QAction;
class QTimer;
class TfMain;

class ExamMode : public QObject {
    Q_OBJECT
  public:
    explicit ExamMode(TfMain* window);

    bool running() const { return bool(result_); }
    void start(int count, int minutes, const QString& name);
    // "Ответить" while the test runs; false when the learner kept the question.
    bool answer();
    void stop(bool interrupted);
    // The window is closing: asks; true when the test was ended and it may close.
    bool confirmClose();

    // Replaces the yes/no question box, e.g. for tests.
    void setAsk(std::function<bool(const QString&)> ask) { ask_ = std::move(ask); }
    // Milliseconds the test has run, as the time limit counts them.
    qint64 elapsedMs() const { return clock_.isValid() ? clock_.elapsed() : 0; }
    const std::optional<exam::Result>& lastResult() const { return last_; }
    ExamResultWindow* resultWindow() const { return resultWindow_; }
    QAction* startAction() const { return start_; }
    QAction* stopAction() const { return stop_; }

  private:
    void askAndStart();
    void nextQuestion();
    void showProgress();
    void setDesignCommandsEnabled(bool enabled);

    TfMain* window_;
    QAction* start_;
    QAction* stop_;
    QTimer* tick_;
    QElapsedTimer clock_;
    std::optional<exam::Result> result_; // the test running now
    std::optional<exam::Result> last_;
    qint64 testId_ = 0;
    std::function<bool(const QString&)> ask_;
    ExamResultWindow* resultWindow_ = nullptr;
};
