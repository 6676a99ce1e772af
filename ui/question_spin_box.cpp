/*
 * A spin box that has two states, a number or a dash, with `dash_` deciding how text and value
 * turn into each other. Under the dash the value stays in the base class untouched, and the
 * overrides of textFromValue, valueFromText and validate must agree on it, since the base class
 * calls them while handling text and steps. Key events are filtered so that window shortcuts, and
 * other keys under the dash, go past the field.
 */
#include "ui/question_spin_box.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>

namespace {

const QString kDash = QStringLiteral("—");

} // namespace

// Typed text is settled before `before` is read, so a typed number alone does not count as a step.
// A step that leaves the value as it was emits nothing.
void QuestionSpinBox::stepBy(int steps) {
    restoreText();
    const int before = value();
    QSpinBox::stepBy(steps);
    if (value() != before)
        emit stepped();
}

// Typed text that can be read becomes the value first; the text is then rewritten only where it
// differs, as setText would move the cursor.
void QuestionSpinBox::restoreText() {
    interpretText();
    if (!hasAcceptableInput() || lineEdit()->text() != textFromValue(value()))
        lineEdit()->setText(textFromValue(value()));
}

void QuestionSpinBox::setDash(bool on) {
    if (dash_ == on)
        return;
    // The flag changes before the text is set, because textFromValue reads it.
    dash_ = on;
    lineEdit()->setEnabled(!on);
    lineEdit()->setText(textFromValue(value()));
}

QString QuestionSpinBox::textFromValue(int value) const {
    return dash_ ? kDash : QSpinBox::textFromValue(value);
}

int QuestionSpinBox::valueFromText(const QString& text) const {
    // The dash reads back as the value held, so the number is not lost.
    return dash_ ? value() : QSpinBox::valueFromText(text);
}

QString QuestionSpinBox::rangeText() const {
    return tr("Номер вопроса: от %1 до %2").arg(minimum()).arg(maximum());
}

QValidator::State QuestionSpinBox::validate(QString& text, int& pos) const {
    if (dash_)
        return text == kDash ? QValidator::Acceptable : QValidator::Invalid;
    const QValidator::State state = QSpinBox::validate(text, pos);
    // The base class answers Invalid for letters and for numbers too large alike; toInt tells them
    // apart. With a range of 1 to 175, "200" brings the tooltip and "2x" does not.
    bool number = false;
    const int typed = text.trimmed().toInt(&number);
    if (state == QValidator::Invalid && number && (typed > maximum() || typed < minimum()) &&
        hasFocus())
        QToolTip::showText(mapToGlobal(QPoint(0, height())), rangeText(),
                           const_cast<QuestionSpinBox*>(this));
    return state;
}

// Qt asks by ShortcutOverride whether the focused widget wants a key for itself. The base class
// would accept its editing keys, so a key of an enabled window action is answered here; a disabled
// action leaves the key to editing.
bool QuestionSpinBox::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const QKeySequence keys(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const QAction* a : window()->actions()) {
            if (a->isEnabled() && a->shortcuts().contains(keys)) {
                event->ignore(); // not ours to override: the shortcut runs
                return true;
            }
        }
    }
    return QSpinBox::event(event);
}

void QuestionSpinBox::keyPressEvent(QKeyEvent* event) {
    // under the dash only the arrow keys work; digits go on to the window
    // (they check the options there)
    const int key = event->key();
    if (dash_ && key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_PageUp &&
        key != Qt::Key_PageDown) {
        event->ignore();
        return;
    }
    QSpinBox::keyPressEvent(event);
}
