#pragma once

// The start of a test: how many questions (10, 20, 30 or 50), the time
// limit (none, or any whole number of minutes from 1 to 180) and, if the
// learner likes, a name.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QSpinBox;

class ExamDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kMaxMinutes = 180;

    explicit ExamDialog(QWidget* parent = nullptr);
    QSpinBox* minutesBox() const { return minutes_; }

    int questions() const;
    int minutes() const; // 0: no limit
    QString name() const;

  private:
    QComboBox* questions_;
    QSpinBox* minutes_;
    QLineEdit* name_;
};
