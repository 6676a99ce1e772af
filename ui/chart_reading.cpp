/*
 * Turns the explanation of the current chart into words, cell by cell, and keeps them until the
 * chart changes or the explanation is opened or closed. The first cell read after that builds all
 * the cells at once, with the captions if the explanation is open. Listeners are told of each
 * change and read the new words when they ask for them.
 */
#include "ui/chart_reading.h"

#include "chart/class_words.h"
#include "chart/explanation.h"
#include "chart/explanation_overlay.h"
#include "chart/layout.h"
#include "chart/pattern.h"
#include "content/chart_sources.h"
#include "content/fresh_chart.h"
#include "session/session.h"
#include "ui/chart_view.h"
#include "ui/explanation_mode.h"

#include <QAccessible>
#include <QLocale>

#include <cmath>

namespace {

QString kindWords(chart::CellKind kind) {
    switch (kind) {
    case chart::CellKind::Key:
        return ChartReading::tr("ключ");
    case chart::CellKind::Supporting:
        return ChartReading::tr("поддерживающее");
    case chart::CellKind::Incidental:
        break;
    }
    // Incidental leaves the switch to end here, so the function returns a word on every path.
    return ChartReading::tr("случайное");
}

} // namespace

ChartReading::ChartReading(session::Session& session, ChartView* chart,
                           ExplanationMode* explanation)
    : QObject(chart), session_(session), explanation_(explanation) {
    setObjectName(QStringLiteral("chartReading"));
    connect(&session_, &session::Session::questionSetUp, this, [this] {
        // Cleared before the listeners are told, as one that reads the description at once would
        // still hear the old chart's rings.
        hintRings_ = 0;
        invalidate();
    });
    connect(explanation_, &ExplanationMode::openChanged, this, &ChartReading::invalidate);
}

void ChartReading::setTableTeller(TableTeller teller) {
    tableTeller_ = teller;
}

void ChartReading::invalidate() {
    // Emptied before telling, or a listener reading a cell in its handler would get the old words.
    cache_.reset();
    tell();
}

void ChartReading::setHintRings(int count) {
    // The cache stays: the rings are counted in the description only, not in the cells.
    hintRings_ = count;
    tell();
}

void ChartReading::tell() {
    emit changed();
    // The signal goes out in any case; the teller is called only once it is set and while
    // assistive technology is active.
    if (tableTeller_ && QAccessible::isActive())
        tableTeller_(parent());
}

ChartReading::Cell ChartReading::cell(int row, int column) const {
    if (!cache_) {
        // the same explanation the разбор shows, read without a chosen option
        const content::FreshChart* drawn = session_.drawnChart();
        const chart::Explanation e = drawn ? content::explainFresh(*drawn)
                                           : content::explainChart(session_.quiz().question());
        // The roles become part of the cached text, which is why openChanged has to invalidate it.
        const bool roles = explanation_->isOpen();
        Cache c;
        if (roles) {
            const QStringList values = overlay::captionTexts(e.derived);
            for (std::size_t i = 0; i < chart::kCaptions.size(); ++i)
                c.captions << chart::captionLabel(static_cast<int>(i)) + QLatin1Char(' ') +
                                  values[static_cast<qsizetype>(i)];
        }
        for (int r = 0; r < kRows; ++r)
            for (int s = 0; s < kColumns; ++s) {
                const double v = e.readings[static_cast<std::size_t>(chart::cellOf(r, s))];
                // The number is rounded but the class comes from the unrounded reading: 71.6 is
                // read as "72" with the class of 71.6.
                QString value = QLocale(QLocale::Russian).toString(v, 'f', 0) +
                                QStringLiteral(", ") + chart::classWords(chart::classOf(v));
                // Deviations count rows from 1 and the loop from 0, so r = 2 matches d.row 3;
                // sides are 0 and 1 in both.
                if (roles)
                    for (const chart::Deviation& d : e.deviations)
                        if (d.row == r + 1 && d.side == s)
                            value += QStringLiteral(", ") + kindWords(d.kind);
                c.cells[static_cast<std::size_t>(r * kColumns + s)] = {
                    chart::cellLabel(r + 1, s) + QStringLiteral(", ") + chart::sideName(s), value,
                    v};
            }
        cache_ = std::move(c);
    }
    // Row by row, two cells each: row 3, column 1 is cell 7. The indices are not checked, so row
    // must be 0 to 11 and column 0 or 1.
    return cache_->cells[static_cast<std::size_t>(row * kColumns + column)];
}

QString ChartReading::rowHeader(int row) const {
    return chart::rowName(row + 1);
}

QString ChartReading::columnHeader(int column) const {
    return column == 0 ? tr("Левая сторона") : tr("Правая сторона");
}

QString ChartReading::description() const {
    QString d = tr("12 рядов, левая и правая сторона; в каждой ячейке показание и его зона");
    // The call to cell is made for its side effect: after an invalidate cache_ is empty, and the
    // captions could not be read through it.
    if (explanation_->isOpen()) {
        cell(0, 0); // the captions are worked out with the cells
        d += tr("; открыт разбор: у отклонений указана роль; показатели: %1")
                 .arg(cache_->captions.join(QStringLiteral("; ")));
    }
    if (hintRings_ > 0)
        d += tr("; подсказка обвела точек за коридором: %1").arg(hintRings_);
    return d;
}
