#pragma once

// "Работа над ошибками" and "Повторение" in the menu "Вопросы": each press
// chooses a question number from the journal and sets it up as any other
// set-up does; when there is nothing to choose, a message says so and
// nothing is set up.

#include <QObject>

#include <vector>

class QAction;
class TfMain;

class PracticeCommands : public QObject {
    Q_OBJECT
  public:
    explicit PracticeCommands(TfMain* window);

    void mistakes(const std::vector<int>& first = {}); // `first`: e.g. a test's misses
    void review();
    void setAvailable(bool available);

    QAction* mistakesAction() const { return mistakes_; }
    QAction* reviewAction() const { return review_; }

  private:
    void setUp(int question, const QString& mode);

    TfMain* window_;
    QAction* mistakes_;
    QAction* review_;
};
