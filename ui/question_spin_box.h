#pragma once

#include <QSpinBox>

// The question-number field with its arrows. `stepped` is emitted when an
// arrow click, an arrow key or the wheel changed the value; typing does not
// emit it, since a typed number takes effect only when the question is chosen.
class QuestionSpinBox : public QSpinBox {
    Q_OBJECT
  public:
    using QSpinBox::QSpinBox;

    void stepBy(int steps) override;

    // Makes the text show the value again when it holds no valid number.
    void restoreText();

  signals:
    void stepped();
};
