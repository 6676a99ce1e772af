#pragma once

// The start of a test: how many questions (10, 20, 30 or 50), the time
// limit (none, 10, 20 or 30 minutes) and, if the learner likes, a name.

#include <QDialog>

class QComboBox;
class QLineEdit;

class ExamDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ExamDialog(QWidget* parent = nullptr);

    int questions() const;
    int minutes() const; // 0: no limit
    QString name() const;

  private:
    QComboBox* questions_;
    QComboBox* minutes_;
    QLineEdit* name_;
};
