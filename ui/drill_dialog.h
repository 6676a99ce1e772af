#pragma once

// The start of a drill: the topic (every finding, a group or a skill),
// where the charts come from (the numbered questions of the topic, or charts
// drawn at a chosen level), the length (10, 20 or 30) and whether
// "Подсказка" may help.

#include "session/session.h"

#include <QDialog>

class QCheckBox;
class QComboBox;

class DrillDialog : public QDialog {
    Q_OBJECT
  public:
    // Opens with `last` chosen, as the learner left it.
    explicit DrillDialog(const session::DrillSettings& last, QWidget* parent = nullptr);

    session::DrillSettings settings() const;

    QComboBox* topicBox() const { return topic_; }
    QComboBox* sourceBox() const { return source_; } // numbered, or drawn at a level
    QComboBox* lengthBox() const { return length_; }
    QCheckBox* hintsBox() const { return hints_; }

  private:
    QComboBox* topic_;
    QComboBox* source_;
    QComboBox* length_;
    QCheckBox* hints_;
};
