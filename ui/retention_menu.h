#pragma once

// "Вид → Цель повторения": how much of what was learned "Повторение" aims to
// keep remembered, in the learner's words ("помнить 90 %"). A goal other
// than the usual 90 % is kept in the settings file beside the look, so the
// next start uses it; choosing 90 % again removes it from there.

#include <QObject>

#include <vector>

class QAction;
class QMenu;

namespace session {
class Session;
}

namespace ui {

class RetentionMenu : public QObject {
    Q_OBJECT
  public:
    // Adds the submenu to `view` and gives the session the goal kept.
    RetentionMenu(session::Session& session, QMenu* view);

    QMenu* menu() const { return menu_; }
    // Sets the goal (one of the menu's) and keeps it.
    void setRetention(double retention);

  private:
    session::Session& session_;
    QMenu* menu_;
    std::vector<QAction*> actions_;
};

} // namespace ui
