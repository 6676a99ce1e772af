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
namespace journal {
struct Mastery;
}

class ModeLine : public QLabel {
    Q_OBJECT
  public:
    ModeLine(session::Session& session, QWidget* parent);

    // The line's text as it stands, whole.
    QString modeText() const { return text_; }
    void refresh();

    // The findings due for "Повторение": reviewed, and now below the
    // desired retention.
    static int dueCount(const journal::Mastery& mastery);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void showElided();

    session::Session& session_;
    QString text_;
};
