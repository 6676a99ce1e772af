#pragma once

// "Зачет…": a test under exam conditions, run by the session. While it runs,
// and only then, the design's behaviour is suspended: "Ответить" records the
// answer and sets up the next question without a verdict (with nothing
// checked it asks once whether to leave the question unanswered); the right
// and wrong counts stay as they were; the status panels show the test's
// progress (`progress`); the commands the session lists wait until it ends;
// "Прервать зачет" or the time limit ends it; closing the window asks first.
// When it ends a result window opens.

#include "exam/report.h"
#include "ui/exam_result_window.h"
#include "ui/guard.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class OptionRows;
class QAction;
class QMenu;
class QTimer;
class QWidget;

namespace session {
class Session;
}

class ExamMode : public QObject {
    Q_OBJECT
  public:
    ExamMode(session::Session& session, QWidget* window, QMenu* menu, OptionRows* rows,
             ui::SetUpRunner setUp);

    bool running() const;
    void start(int count, int minutes, const QString& name);
    // "Ответить" while the test runs; false when the learner kept the question.
    bool answer();
    void stop(bool interrupted);
    // The window is closing: asks; true when the test was ended and it may close.
    bool confirmClose();

    // Replaces the yes/no question box, e.g. for tests.
    void setAsk(std::function<bool(const QString&)> ask) { ask_ = std::move(ask); }
    // Milliseconds the test has run, as the time limit counts them.
    qint64 elapsedMs() const;
    const std::optional<exam::Result>& lastResult() const;
    ExamResultWindow* resultWindow() const { return resultWindow_; }
    QAction* startAction() const { return start_; }
    QAction* stopAction() const { return stop_; }
    // Whether the test may be started now (not during one, nor while the
    // window says otherwise).
    void setAvailable(bool available);

  signals:
    // The three status panels during a test: question k of N, time left, answered.
    void progress(const QString& question, const QString& time, const QString& answered);
    // "Повторить ошибки" in the result window.
    void repeatMistakes();

  private:
    void askAndStart();
    void showProgress();
    void ended(const exam::Result& result);

    session::Session& session_;
    QWidget* window_;
    OptionRows* rows_;
    ui::SetUpRunner setUp_;
    QAction* start_;
    QAction* stop_;
    QTimer* tick_;
    std::function<bool(const QString&)> ask_;
    QPointer<ExamResultWindow> resultWindow_;
};
