#pragma once

// "Работа над ошибками" and "Повторение" in the menu "Вопросы": each press
// has the session choose a question and set it up as any other set-up does
// ("Повторение" on a chart drawn at the level `level` gives); when there is
// nothing to choose, `message` says why and nothing is set up.

#include "chart/level.h"
#include "ui/guard.h"

#include <QObject>

#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace session {
class Session;
struct Choice;
} // namespace session

class PracticeCommands : public QObject {
    Q_OBJECT
  public:
    PracticeCommands(session::Session& session, QWidget* window, QMenu* menu,
                     ui::SetUpRunner setUp);

    void mistakes();
    void review();
    // "Повторить ошибки" of a test's result: its misses first.
    void testMistakes();
    void setAvailable(bool available);
    // Where "Повторение" reads the level of its charts ("Уровень").
    void setLevel(std::function<chart::Level()> level) { level_ = std::move(level); }

    QAction* mistakesAction() const { return mistakes_; }
    QAction* reviewAction() const { return review_; }

  signals:
    void message(const QString& text);

  private:
    void choose(const std::function<session::Choice()>& choice);

    session::Session& session_;
    ui::SetUpRunner setUp_;
    QAction* mistakes_;
    QAction* review_;
    std::function<chart::Level()> level_;
};
