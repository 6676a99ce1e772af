/*
 * Draws an explanation's marks over a chart picture and formats the derived values for its caption
 * fields. The paint routine maps the sheet's own coordinates onto the target rectangle, then lays
 * down deviations, splits and caption values in that order, so later marks lie over earlier ones.
 * Dot positions come from the same layout tables and reading-to-x mapping as the tinted bands,
 * which keeps rings, arrows and bands aligned. Nothing is kept between calls, and the painter's
 * state is restored at the end.
 */
#include "chart/explanation_overlay.h"

#include "chart/font.h"
#include "chart/layout.h"
#include "language/language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

namespace overlay {

namespace {

constexpr double kBracketX = 486; // inside the sheet's right border

QPointF dotOf(int row, int side, double reading) {
    const chart::Row& r = chart::kChartRows[static_cast<std::size_t>(row - 1)];
    const chart::Band band = side == 0 ? r.upper : r.lower;
    return {chart::xOf(reading) + 0.5, band.middle2() / 2.0 + 0.5};
}

// ▲ for an excess, ▼ for a deficiency, beside the dot on its outer side.
void arrow(QPainter& p, QPointF dot, int dir, const QColor& colour) {
    // The sign of dir picks the side: an excess dot at x = 200 gets a triangle centred on 211 and
    // spanning 207 to 215, just outside the ring of radius 7.
    const double x = dot.x() + dir * 11, y = dot.y();
    QPainterPath path;
    if (dir > 0) {
        path.moveTo(x - 4, y + 3);
        path.lineTo(x + 4, y + 3);
        path.lineTo(x, y - 4);
    } else {
        path.moveTo(x - 4, y - 3);
        path.lineTo(x + 4, y - 3);
        path.lineTo(x, y + 4);
    }
    path.closeSubpath();
    p.fillPath(path, colour);
}

} // namespace

QStringList captionTexts(const chart::Derived& d) {
    // a decimal comma in Russian, a point in English
    const QLocale shown(language::current() == language::Language::English ? QLocale::English
                                                                           : QLocale::Russian);
    // The order follows the caption fields, not the struct: upperLower comes before left and
    // right. Ratios get two decimals, percentages one.
    return {shown.toString(d.mean, 'f', 1),     shown.toString(d.yin, 'f', 1),
            shown.toString(d.yang, 'f', 1),     shown.toString(d.upperLower, 'f', 2),
            shown.toString(d.left, 'f', 1),     shown.toString(d.right, 'f', 1),
            shown.toString(d.leftRight, 'f', 2)};
}

void paint(QPainter& p, const chart::Explanation& e, const QRectF& picture, const Inks& inks) {
    // Returning before save() keeps save and restore paired, and avoids scaling by zero.
    if (picture.isEmpty())
        return;
    p.save();
    p.translate(picture.topLeft());
    // From here on every size, pen widths and font pixels included, is in sheet units and grows
    // with the picture.
    p.scale(picture.width() / chart::kWidth, picture.height() / chart::kHeight);
    p.setRenderHint(QPainter::Antialiasing);

    QFont small(chart::sheetFontFamily());
    small.setPixelSize(9);

    for (const chart::Deviation& d : e.deviations) {
        const QColor colour = d.dir > 0 ? inks.excess : inks.deficiency;
        const chart::Row& row = chart::kChartRows[static_cast<std::size_t>(d.row - 1)];
        const chart::Band band = d.side == 0 ? row.upper : row.lower;
        const QPointF dot = dotOf(d.row, d.side, d.reading);
        QColor tint = colour;
        tint.setAlpha(55);
        const double mid = chart::xOf(chart::kNorm) + 0.5;
        // A deficiency dot lies left of the norm, so min and max keep the rectangle's width from
        // going negative.
        p.fillRect(QRectF(QPointF(std::min(mid, dot.x()), band.top + 1),
                          QPointF(std::max(mid, dot.x()), band.bottom + 1)),
                   tint);

        QPen ring(d.kind == chart::CellKind::Incidental ? colour.darker(130) : colour,
                  d.strong ? 2.6 : 1.4);
        if (d.kind == chart::CellKind::Supporting)
            ring.setStyle(Qt::DashLine);
        else if (d.kind == chart::CellKind::Incidental)
            ring.setStyle(Qt::DotLine);
        p.setPen(ring);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(dot, 7, 7);
        arrow(p, dot, d.dir, colour);
        if (d.kind == chart::CellKind::Incidental) {
            p.setFont(small);
            p.setPen(colour.darker(130));
            // The word goes on the side away from the arrow. For an excess its box ends 16 units
            // left of the dot (62 - 46), clear of the ring.
            const double x = d.dir > 0 ? dot.x() - 62 : dot.x() + 17;
            p.drawText(QRectF(x, band.top, 46, band.bottom - band.top + 1),
                       (d.dir > 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter |
                           Qt::TextDontClip, // the word is wider than the room at some sizes
                       QCoreApplication::translate("Explanation", "случайное"));
        }
    }

    // a bracket in the sheet's right margin joins the row's two cells
    double bracketX = kBracketX;
    for (const chart::Split& s : e.splits) {
        const chart::Row& row = chart::kChartRows[static_cast<std::size_t>(s.row - 1)];
        const double top = row.upper.middle2() / 2.0 + 0.5;
        const double bottom = row.lower.middle2() / 2.0 + 0.5;
        p.setPen(QPen(inks.split, 1.8));
        p.setBrush(Qt::NoBrush);
        QPainterPath bracket;
        bracket.moveTo(bracketX - 7, top);
        bracket.lineTo(bracketX, top);
        bracket.lineTo(bracketX, bottom);
        bracket.lineTo(bracketX - 7, bottom);
        p.drawPath(bracket);
        // It shifts for every split, even when rows don't overlap: 486, 483, 480.
        bracketX -= 3; // the next split's bracket beside it
    }

    QFont values(chart::sheetFontFamily());
    values.setPixelSize(11);
    values.setBold(true);
    p.setFont(values);
    p.setPen(Qt::black);
    const QStringList texts = captionTexts(e.derived);
    for (std::size_t i = 0; i < chart::kCaptions.size(); ++i) {
        const chart::Caption& c = chart::kCaptions[i];
        // Indexing by caption position means captionTexts must return at least as many strings as
        // kCaptions has entries.
        p.drawText(QRectF(c.x + chart::kCaptionBoxOffset, c.y, chart::kCaptionBoxWidth,
                          chart::kCaptionHeight),
                   Qt::AlignCenter, texts[static_cast<qsizetype>(i)]);
    }
    p.restore();
}

} // namespace overlay
