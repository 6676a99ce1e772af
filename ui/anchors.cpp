/*
 * Re-lays out child controls from the geometry and container size recorded when each was added. A
 * resize of the container, or a new scale, squeeze or spare function, runs the same pass over all
 * entries. Each pass starts from the records, not from the current geometry, so rounding does not
 * build up.
 */
#include "ui/anchors.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>

Anchors::Anchors(QWidget* container) : QObject(container), container_(container) {
    container->installEventFilter(this);
}

void Anchors::add(QWidget* control, int edges) {
    // Recorded as the design at scale 1, whatever scale is set, so controls are to be added before
    // scaling.
    entries_.append({control, edges, control->geometry(), container_->size()});
}

bool Anchors::eventFilter(QObject* watched, QEvent* event) {
    if (watched == container_ && event->type() == QEvent::Resize)
        apply();
    return QObject::eventFilter(watched, event);
}

void Anchors::setScale(double factor) {
    scale_ = factor;
    apply();
}

void Anchors::setSqueeze(int most) {
    squeeze_ = most;
    apply();
}

void Anchors::setWidening(std::function<int(QSize)> spare) {
    spare_ = std::move(spare);
    apply();
}

int Anchors::squeezed() const {
    if (entries_.isEmpty())
        return 0;
    // The first entry's container size stands for the design width. Designed at 1000 with a
    // squeeze of 100, a container of 940 gives 60, one of 850 gives 100.
    const int short_ = qRound(entries_.first().parent.width() * scale_) - container_->width();
    return std::clamp(short_, 0, qRound(squeeze_ * scale_));
}

void Anchors::apply() {
    const QSize now = container_->size();
    const auto scaled = [this](int v) { return qRound(v * scale_); };
    const int squeeze = squeezed();
    const auto place = [&](const Entry& e) {
        const int dw = now.width() - scaled(e.parent.width());
        const int dh = now.height() - scaled(e.parent.height());
        int x = scaled(e.design.x()), y = scaled(e.design.y()), w = scaled(e.design.width()),
            h = scaled(e.design.height());
        if (e.edges & Gives) {
            x += squeeze;
            w -= squeeze;
        }
        // At 940 of 1000 a control marked Left, Right and Takes gains 60 here and loses 60 to dw
        // below, so its width holds.
        if (e.edges & Takes)
            w += squeeze;
        if (e.edges & Right) {
            if (e.edges & Left)
                w += dw;
            else
                x += dw;
        }
        if (e.edges & Bottom) {
            if (e.edges & Top)
                h += dh;
            else
                y += dh;
        }
        return QRect(x, y, std::max(w, 0), std::max(h, 0));
    };
    // Worked out before any control is placed, as one marked Widens may come earlier in the list
    // than the one marked Takes.
    widened_ = 0;
    if (spare_)
        for (const Entry& e : entries_)
            if (e.edges & Takes)
                widened_ = std::max(spare_(place(e).size()), 0);
    for (const Entry& e : entries_) {
        QRect r = place(e);
        // setLeft keeps the right edge, so the control grows leftwards into the width given up
        // below.
        if (e.edges & Widens)
            r.setLeft(r.left() - widened_);
        if (e.edges & Takes)
            r.setWidth(std::max(r.width() - widened_, 0));
        e.control->setGeometry(r);
    }
}
