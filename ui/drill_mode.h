#pragma once

// "Вопросы → Тренировка…" (Ctrl+T): a drill run by the session. While it
// runs the window's title adds "Тренировка k из N", and after each answer
// (the designed message and counts, as always) "Дальше" — Space, or a
// button shown in the options box only while a drill runs — sets up the
// next question. At the end a summary opens. "Прервать тренировку", or any
// question chosen another way, leaves it. Not available during a test.

#include "session/session.h"
#include "ui/drill_summary.h"
#include "ui/guard.h"

#include <QObject>
#include <QPointer>

class OptionRows;
class QAction;
class QGroupBox;
class QMainWindow;
class QMenu;
class QPushButton;

class DrillMode : public QObject {
    Q_OBJECT
  public:
    // Adds its actions to `menu`; the "Дальше" button goes into `answers`,
    // below the option `rows`.
    DrillMode(session::Session& session, QMainWindow* window, QMenu* menu, QGroupBox* answers,
              OptionRows* rows, ui::SetUpRunner setUp);

    void askAndStart(); // the dialog, then the drill
    void start(const session::DrillSettings& settings);
    void next();  // "Дальше"
    void leave(); // "Прервать тренировку"
    void setAvailable(bool available);

    QAction* startAction() const { return start_; }
    QAction* nextAction() const { return next_; }
    QAction* leaveAction() const { return leave_; }
    QPushButton* nextButton() const { return button_; }
    DrillSummary* summary() const { return summary_; }
    // Replaces the dialog, e.g. for tests: the settings, or none when cancelled.
    void setAsk(std::function<std::optional<session::DrillSettings>()> ask) {
        ask_ = std::move(ask);
    }

  signals:
    void message(const QString& text);

  private:
    void changed(); // the title, "Дальше"
    void ended(const session::DrillRun& run);
    void placeButton();
    void mistakes();

    session::Session& session_;
    QMainWindow* window_;
    QGroupBox* answers_;
    OptionRows* rows_;
    ui::SetUpRunner setUp_;
    QString title_; // the window's own
    QAction* start_;
    QAction* next_;
    QAction* leave_;
    QPushButton* button_;
    bool available_ = true;
    session::DrillSettings last_;
    std::function<std::optional<session::DrillSettings>()> ask_;
    QPointer<DrillSummary> summary_;
};
