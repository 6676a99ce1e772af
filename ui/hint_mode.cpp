/*
 * Offers help with the current question through one menu action. The session decides which step
 * comes next: hint() fetches it and either lays rings over the chart or has the option rows strike
 * an answer. A new question takes the rings down through clear(). The constructor, the session's
 * signals and each step taken end in updateAvailability(), which alone switches the action on and
 * off.
 */
#include "ui/hint_mode.h"

#include "chart/layout.h"
#include "session/session.h"
#include "ui/chart_view.h"
#include "ui/guard.h"
#include "ui/option_rows.h"
#include "ui/texts.h"

#include <QAction>
#include <QMenu>
#include <QPainter>

namespace {

// Neither the разбор's excess nor its deficiency colour: the ring says
// "look here" and nothing more. Dark enough for 3:1 on the sheet's white.
const QColor kRing(0x5B, 0x3A, 0x8E);

// Works in the chart's own coordinates: the painter is shifted and scaled to the picture, so rings
// stay on their dots at any size. In a picture drawn at twice the chart's size the radius of 8
// becomes 16, and the pen thickens alike.
void paintRings(QPainter& p, const std::vector<session::HintCell>& cells,
                const chart::Readings& readings, const QRectF& picture) {
    if (picture.isEmpty())
        return;
    p.save();
    p.translate(picture.topLeft());
    p.scale(picture.width() / chart::kWidth, picture.height() / chart::kHeight);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kRing, 1.8));
    p.setBrush(Qt::NoBrush);
    for (const session::HintCell& c : cells) {
        // Rows of a cell count from 1, the table and cellOf() from 0.
        const chart::Row& row = chart::kChartRows[static_cast<std::size_t>(c.row - 1)];
        const chart::Band band = c.side == 0 ? row.upper : row.lower;
        // middle2() is halved in floating point, so an odd value keeps its half: 41 gives 20.5,
        // and the added 0.5 puts the centre at 21.
        const QPointF dot(chart::xOf(readings[chart::cellOf(c.row - 1, c.side)]) + 0.5,
                          band.middle2() / 2.0 + 0.5);
        p.drawEllipse(dot, 8, 8);
    }
    p.restore();
}

} // namespace

HintMode::HintMode(session::Session& session, QWidget* window, QMenu* menu, ChartView* chart,
                   OptionRows* rows)
    : QObject(window), session_(session), window_(window), chart_(chart), rows_(rows) {
    menu->addSeparator();
    action_ = menu->addAction(QString());
    (new ui::Texts(window))->add([this] { action_->setText(tr("Подсказка")); });
    action_->setObjectName(QStringLiteral("actionHint"));
    action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    window->addAction(action_); // the shortcut works while the menu is closed
    connect(action_, &QAction::triggered, this, &HintMode::hint);
    connect(&session_, &session::Session::questionSetUp, this, [this] {
        clear();
        updateAvailability();
    });
    connect(&session_, &session::Session::drillChanged, this, &HintMode::updateAvailability);
    updateAvailability();
}

void HintMode::hint() {
    // The method is public and can be called directly, so the action's state is checked here too.
    if (!action_->isEnabled())
        return;
    ui::guarded(window_, [this] {
        const session::Hint h = session_.hint();
        if (h.step == 1) {
            // Cells and readings are captured as copies because the chart paints them later, when
            // h no longer exists.
            chart_->setOverlay(kLayer, [cells = h.cells, readings = session_.readingsOnScreen()](
                                           QPainter& p, const QRectF& picture) {
                paintRings(p, cells, readings, picture);
            });
        } else {
            rows_->strike(h.struck);
        }
    });
    updateAvailability();
}

void HintMode::setAvailable(bool available) {
    available_ = available;
    updateAvailability();
}

void HintMode::updateAvailability() {
    action_->setEnabled(available_ && session_.hintsAllowed() &&
                        session_.hintSteps() < session::kHintSteps);
}

void HintMode::clear() {
    if (chart_->hasOverlay(kLayer))
        chart_->setOverlay(kLayer, {});
}
