#include "ui/anchors.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>

Anchors::Anchors(QWidget* container) : QObject(container), container_(container) {
    container->installEventFilter(this);
}

void Anchors::add(QWidget* control, int edges) {
    entries_.append({control, edges, control->geometry(), container_->size()});
}

bool Anchors::eventFilter(QObject* watched, QEvent* event) {
    if (watched == container_ && event->type() == QEvent::Resize)
        apply();
    return QObject::eventFilter(watched, event);
}

void Anchors::apply() {
    const QSize now = container_->size();
    for (const Entry& e : entries_) {
        const int dw = now.width() - e.parent.width();
        const int dh = now.height() - e.parent.height();
        int x = e.design.x(), y = e.design.y(), w = e.design.width(), h = e.design.height();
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
        e.control->setGeometry(x, y, std::max(w, 0), std::max(h, 0));
    }
}
