/*
 * Turns the list of point pictures into checked records and paints each record over its SVG
 * drawing. readPointPictures does the checking of numbers and sizes, and renderPointPicture relies
 * on it, testing only that the drawing loads. Nothing is kept between calls, so painting a picture
 * at two resolutions loads its drawing twice.
 */
#include "tools/contentgen/point_pictures.h"

#include "chart/source_error.h"
#include "chart/source_file.h"
#include "content/facts.h"

#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

using chart::readSourceLines;
using chart::SourceError;

std::vector<PointPicture> readPointPictures(const QString& path) {
    // The view holds only lower-case letters and underscores, so no folder or extension can be
    // given. The coordinates take no sign, so a point left of or above the drawing's zero cannot
    // be written.
    static const QRegularExpression form(QStringLiteral(
        "^HIMG(\\d+)\\t([a-z_]+)\\t(\\d+)x(\\d+)\\t(\\d+(?:\\.\\d+)?),(\\d+(?:\\.\\d+)?)$"));
    std::vector<PointPicture> out;
    namespace facts = content::facts;
    // Indexed by the picture's number itself; slot 0 stays unused.
    std::vector<bool> seen(facts::kPointCount + 1, false);
    for (const auto& [lineNo, text] : readSourceLines(path)) {
        const auto m = form.match(text.trimmed());
        if (!m.hasMatch())
            throw SourceError(path, lineNo,
                              QStringLiteral("expected \"HIMGn<TAB>view<TAB>WxH<TAB>x,y\""));
        PointPicture p;
        // Digits too large for an int give 0, which the range test below refuses.
        p.number = m.captured(1).toInt();
        p.view = m.captured(2);
        p.width = m.captured(3).toInt();
        p.height = m.captured(4).toInt();
        p.x = m.captured(5).toDouble();
        p.y = m.captured(6).toDouble();
        // The range is tested before `seen` is read, because the number is its index.
        if (p.number < 1 || p.number > facts::kPointCount ||
            seen[static_cast<std::size_t>(p.number)])
            throw SourceError(path, lineNo,
                              QStringLiteral("HIMG%1 is not a new number in 1..%2")
                                  .arg(p.number)
                                  .arg(facts::kPointCount));
        if (p.width < facts::kPointMinWidth || p.width > facts::kPointMaxWidth ||
            p.height < facts::kPointMinHeight || p.height > facts::kPointMaxHeight)
            throw SourceError(path, lineNo,
                              QStringLiteral("size %1x%2 is outside %3..%4 x %5..%6")
                                  .arg(p.width)
                                  .arg(p.height)
                                  .arg(facts::kPointMinWidth)
                                  .arg(facts::kPointMaxWidth)
                                  .arg(facts::kPointMinHeight)
                                  .arg(facts::kPointMaxHeight));
        seen[static_cast<std::size_t>(p.number)] = true;
        out.push_back(p);
    }
    // Every number kept is in range and new, so the right count means that none is missing.
    if (out.size() != static_cast<std::size_t>(facts::kPointCount))
        throw SourceError(path, 0,
                          QStringLiteral("%1 point pictures, expected %2")
                              .arg(out.size())
                              .arg(facts::kPointCount));
    return out;
}

QImage renderPointPicture(const PointPicture& picture, const QString& viewsDir, const QFont& font,
                          int resolution) {
    const QString svg = viewsDir + QLatin1Char('/') + picture.view + QStringLiteral(".svg");
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        throw SourceError(
            svg, 0,
            QStringLiteral("missing or not a valid SVG drawing (HIMG%1)").arg(picture.number));
    // The resolution changes only the count of pixels; through the painter's scale, everything
    // below is measured in the picture's plain size.
    QImage image(picture.width * resolution, picture.height * resolution, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(resolution, resolution);
    p.setRenderHint(QPainter::Antialiasing, true);

    // Keep the drawing's proportions, centred; map the point the same way.
    const QRectF box = renderer.viewBoxF();
    // The smaller ratio lets the whole drawing fit. A view box of 100 x 200 from 0,0 in a picture
    // of 150 x 150 gives 0.75, a target of 75 x 150 with its left edge at 37.5, and the point
    // 50,100 lands at 75,75.
    const double scale = std::min(picture.width / box.width(), picture.height / box.height());
    const QRectF target((picture.width - box.width() * scale) / 2,
                        (picture.height - box.height() * scale) / 2, box.width() * scale,
                        box.height() * scale);
    renderer.render(&p, target);
    // The view box need not start at 0,0, so its corner is taken off before scaling.
    const QPointF point(target.left() + (picture.x - box.left()) * scale,
                        target.top() + (picture.y - box.top()) * scale);
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(Qt::black);
    p.drawEllipse(point, 4.5, 4.5);

    // The size is in the painter's scaled units, so the number grows with the resolution.
    QFont f = font;
    f.setPixelSize(14);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, picture.width - 4, picture.height - 2), Qt::AlignRight | Qt::AlignBottom,
               QString::number(picture.number));
    return image;
}
