/*
 * Draws a label whose text is shortened before its last space when it does not fit. shownText
 * measures and cuts, paintEvent draws the result in place of QLabel's own painting, and both use
 * padding() so that the measured room and the drawn box agree.
 */
#include "ui/status_panel.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

int StatusPanel::padding() const {
    // An indent not set is negative in QLabel and counts as none.
    return margin() + std::max(indent(), 0);
}

QSize StatusPanel::sizeHint() const {
    return {maximumWidth(), QLabel::sizeHint().height()};
}

QSize StatusPanel::minimumSizeHint() const {
    return {0, QLabel::minimumSizeHint().height()};
}

QString StatusPanel::shownText() const {
    const QString all = text();
    const QFontMetrics metrics = fontMetrics();
    const int room = contentsRect().width() - 2 * padding();
    if (metrics.horizontalAdvance(all) <= room)
        return all;
    // the tail from the last space on: the count, or the whole text when it has none
    const qsizetype cut = all.lastIndexOf(QLatin1Char(' '));
    // The tail keeps its space: "Errors: 12" splits into "Errors:" and " 12".
    const QString tail = cut < 0 ? QString() : all.mid(cut);
    const QString head = cut < 0 ? all : all.left(cut);
    // When the tail alone exceeds the room, the head gets width 0, not a negative one.
    return metrics.elidedText(head, Qt::ElideRight,
                              std::max(0, room - metrics.horizontalAdvance(tail))) +
           tail;
}

void StatusPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect box = contentsRect().adjusted(padding(), margin(), -padding(), -margin());
    style()->drawItemText(&p, box, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                          shownText(), foregroundRole());
}
