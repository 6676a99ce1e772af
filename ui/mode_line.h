#pragma once

// Where the learner stands, always in view: a line above the options that
// names the mode the questions come from — free practice, "Работа над
// ошибками", "Повторение" with the questions due, a drill with its place,
// a drawn chart, a test — and follows every set-up, answer and mode change.
// The whole text stays in its tooltip when the line is too narrow.

#include <QLabel>

namespace session {
class Session;
}
namespace quiz {
class Practice;
}

class ModeLine : public QLabel {
    Q_OBJECT
  public:
    ModeLine(session::Session& session, QWidget* parent);

    // The line's text as it stands, whole.
    QString modeText() const { return text_; }
    void refresh();

    // The questions due for "Повторение" at `nowMs`, as the practice counts
    // them: one place to ask, whatever the model behind it.
    static int dueCount(const quiz::Practice& practice, qint64 nowMs);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void showElided();

    session::Session& session_;
    QString text_;
};
