#pragma once

// The start of a drill: the topic (every finding, a group or a skill),
// where the charts come from (the numbered questions of the topic, or charts
// drawn at a chosen level), the length (10, 20 or 30) and whether
// "Подсказка" may help.

#include "session/session.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QRadioButton;

class DrillDialog : public QDialog {
    Q_OBJECT
  public:
    // Opens with `last` chosen, as the learner left it.
    explicit DrillDialog(const session::DrillSettings& last, QWidget* parent = nullptr);

    session::DrillSettings settings() const;

    QComboBox* topicBox() const { return topic_; }
    QRadioButton* drawnButton() const { return drawn_; }
    QComboBox* levelBox() const { return level_; }
    QComboBox* lengthBox() const { return length_; }
    QCheckBox* hintsBox() const { return hints_; }

  private:
    QComboBox* topic_;
    QRadioButton* numbered_;
    QRadioButton* drawn_;
    QComboBox* level_;
    QComboBox* length_;
    QCheckBox* hints_;
};
