#pragma once

#include <QSpinBox>

// The question-number field with its arrows. `stepped` is emitted when an
// arrow click, an arrow key or the wheel changed the value; typing does not
// emit it, since a typed number takes effect only when the question is chosen.
//
// While a chart that is none of the numbered ones is on the screen the field
// shows a dash and takes no typing; it keeps its last number, and the arrows
// step on from it.
//
// A number typed beyond the range (200 of 175 questions) is refused with the
// range said in a tooltip at the field, rather than cut silently to 20.
//
// The window's shortcuts win over the editing keys that share their keys
// (Ctrl+E would otherwise move the cursor to the end of the line).
class QuestionSpinBox : public QSpinBox {
    Q_OBJECT
  public:
    using QSpinBox::QSpinBox;

    void stepBy(int steps) override;

    // Makes the text show the value again when it holds no valid number.
    void restoreText();

    void setDash(bool on);
    bool dashed() const { return dash_; }

    // "Номер вопроса: от 1 до 175", said when a typed number falls outside.
    QString rangeText() const;

  signals:
    void stepped();

  protected:
    bool event(QEvent* event) override;
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& pos) const override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool dash_ = false;
};
