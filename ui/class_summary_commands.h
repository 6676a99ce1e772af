#pragma once

// "Дневник → Сводка класса" (Ctrl+Shift+I): offered only while the class
// this program belongs to is reached as a teacher. setClass() is given the
// class's connection; whether its role is a teacher is asked on a thread of
// its own, so the window never waits for the network, and the item shows
// when the answer comes.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

class QAction;
class QMenu;
class QWidget;

class ClassSummaryCommands : public QObject {
    Q_OBJECT
  public:
    // The item goes into `menu` before `before` (at its end when null), hidden.
    ClassSummaryCommands(QWidget* window, QMenu* menu, QAction* before = nullptr);
    ~ClassSummaryCommands() override;

    // The class the program belongs to: a libpq connection string and its
    // password (empty: libpq finds one). An empty `conninfo`, no class: the
    // item hides.
    void setClass(const QString& conninfo, const QString& password);
    // For a front end that already knows whether the role is a teacher.
    void setTeacher(bool teacher);

    QAction* action() const { return action_; }
    // Opens the summary, or says why it cannot.
    void showSummary();

  signals:
    // The answer of the check setClass() started.
    void teacherChecked(bool teacher);

  protected:
    // The command's name follows a change of language
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;
    QAction* action_;
    QString conninfo_;
    QString password_;
    QList<QPointer<QThread>> checks_; // still asking; each deletes itself when done
    int generation_ = 0;              // a check for an earlier class is not listened to
};
