#pragma once

#include <QObject>
#include <QRect>
#include <QVector>

#include <functional>

class QWidget;

// Keeps child controls at fixed distances from the edges of their parent they
// are anchored to, as the parent is resized. A control anchored to both left
// and right (or top and bottom) stretches; anchored to one side only it moves.
//
// Narrower than its design, the container first takes width from the
// controls marked Gives (their left edge moves right, up to the squeeze) and
// hands it to those marked Takes, so a stretching control keeps its width
// until the squeeze is used up. The other way, controls marked Widens may
// take from those marked Takes the width that these leave unused.
class Anchors : public QObject {
  public:
    enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8, Gives = 16, Takes = 32, Widens = 64 };

    // Watches `container`; distances are taken from its current size.
    explicit Anchors(QWidget* container);

    // Records `control`'s distances to the container's edges now.
    void add(QWidget* control, int edges);
    // Every recorded geometry and distance times `factor` (1 as recorded),
    // applied at once: the layout of a larger text.
    void setScale(double factor);
    double scale() const { return scale_; }
    // The most width, in design pixels, the controls marked Gives give up.
    void setSqueeze(int most);
    int squeezeMost() const { return squeeze_; }
    // The width they give up now.
    int squeezed() const;
    // `spare` tells, from the size a control marked Takes would have, how
    // much of its width the controls marked Widens may take; none without it.
    void setWidening(std::function<int(QSize)> spare);
    // The width they take now.
    int widened() const { return widened_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Entry {
        QWidget* control;
        int edges;
        QRect design; // geometry when added
        QSize parent; // container size when added
    };
    void apply();

    QWidget* container_;
    QVector<Entry> entries_;
    double scale_ = 1;
    int squeeze_ = 0;
    std::function<int(QSize)> spare_;
    int widened_ = 0;
};
