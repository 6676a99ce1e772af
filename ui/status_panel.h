#pragma once

// A panel of the status bar. Its text is a caption and a count ("Количество
// неправильных ответов: 12"); when the panel is too narrow for the whole of
// it, the caption gives way with an ellipsis and the count stays whole.
// text() is always the whole text. Its width is its maximum width, set by
// the window: it asks for no more, and gives way below it when the window
// shrinks, so the panels never hold the window wider than the user makes it.

#include <QLabel>

class StatusPanel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

    // The text as the panel shows it at its width now.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int padding() const;
};
