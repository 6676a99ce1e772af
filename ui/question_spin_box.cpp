#include "ui/question_spin_box.h"

#include <QLineEdit>

void QuestionSpinBox::stepBy(int steps) {
    restoreText();
    const int before = value();
    QSpinBox::stepBy(steps);
    if (value() != before)
        emit stepped();
}

void QuestionSpinBox::restoreText() {
    interpretText();
    if (!hasAcceptableInput() || lineEdit()->text() != textFromValue(value()))
        lineEdit()->setText(textFromValue(value()));
}
