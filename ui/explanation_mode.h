#pragma once

// The разбор of the question on the screen, on request: its marks over the
// chart, the ✓ and ✗ on the options and its text in a panel docked on the
// window's right. Opening it changes no count and no option; a new question closes
// it; "Разбор" again, or Esc, closes it. With "Разбор после ответа" checked
// it opens by itself once the answer's message is dismissed.

#include <QObject>

class ChartView;
class ExplanationPanel;
class OptionRows;
class QAction;
class QMainWindow;
class QMenu;

namespace session {
class Session;
}

class ExplanationMode : public QObject {
    Q_OBJECT
  public:
    // Adds "Разбор" and "Разбор после ответа" to `menu`; the marks go over
    // `chart` and `rows`, the panel docked in `window`.
    ExplanationMode(session::Session& session, QMainWindow* window, QMenu* menu, ChartView* chart,
                    OptionRows* rows);

    bool isOpen() const { return open_; }
    // Whether the разбор was opened since the question was set up.
    bool openedSinceSetUp() const { return openedSinceSetUp_; }

    void open();
    void close();
    void questionSetUp(); // closes it
    void answered();      // opens it when "Разбор после ответа" is checked
    void setAvailable(bool available);

    QAction* toggleAction() const { return toggle_; }
    QAction* afterAnswerAction() const { return afterAnswer_; }
    ExplanationPanel* panel() const { return panel_; }

  signals:
    void openChanged(bool open);

  private:
    void refresh(); // from the question and the checked option as they are now

    session::Session& session_;
    ChartView* chart_;
    OptionRows* rows_;
    ExplanationPanel* panel_;
    QAction* toggle_;
    QAction* afterAnswer_;
    QAction* escape_;
    bool open_ = false;
    bool openedSinceSetUp_ = false;
};
