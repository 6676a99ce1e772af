/*
 * Paints the chart sheet once per renderer and then puts the dots on copies of it, so a chart
 * costs little more than its dots. One route draws in full colour and leaves the quantizing to the
 * caller; the other starts from an already quantized sheet and redoes only the squares around the
 * dots. Both take dot positions from the same function, which keeps them in step. Renderers are
 * shared through a locked map by scale and language, and the sheet's words are looked up while the
 * empty sheet is painted.
 */
#include "chart/renderer.h"

#include "chart/findings_source.h"
#include "chart/font.h"
#include "chart/grey_bitmap.h"
#include "chart/layout.h"

#include <QLoggingCategory>
#include <QPainter>
#include <QTranslator>

#include <cmath>
#include <map>
#include <memory>
#include <mutex>

namespace chart {

namespace {

Q_LOGGING_CATEGORY(lcSheet, "kvorinta.sheet")

const QColor kInk(0, 0, 0);
const QColor kRule(0x88, 0x88, 0x88);
const QColor kCorridor(0xEE, 0xEE, 0xEE);
// The macro only marks the words for translation; the strings stay Russian here and sheetWord
// looks them up at drawing time. The order matters: index 2 is the norm, and each step away from
// it is one zone.
const char* const kScaleHeads[] = {
    QT_TRANSLATE_NOOP("ChartSheet", "Н2"), QT_TRANSLATE_NOOP("ChartSheet", "Н1"),
    QT_TRANSLATE_NOOP("ChartSheet", "Ср."), QT_TRANSLATE_NOOP("ChartSheet", "В1"),
    QT_TRANSLATE_NOOP("ChartSheet", "В2")};
const char* const kHeading = QT_TRANSLATE_NOOP("ChartSheet", "Диагностическая карта");
const char* const kLeftSide = QT_TRANSLATE_NOOP("ChartSheet", "Левая сторона");
const char* const kRightSide = QT_TRANSLATE_NOOP("ChartSheet", "Правая сторона");
constexpr int kLeft = 2, kRight = 489;
constexpr int kLabelX = 6;
constexpr double kDotRadius = 4.0;
constexpr int kDots = kRows * 2;

// A word of the sheet in `lang`. The English comes from the program's own
// translation, read here rather than from the one installed, so a sheet is
// drawn in the language asked for whatever the application shows.
QString sheetWord(language::Language lang, const char* context, const char* source) {
    if (lang == language::Language::Russian)
        return QString::fromUtf8(source);
    // Loaded on the first English word and then kept for the life of the program. If the load
    // fails, the translator stays empty, translate returns an empty string, and the Russian source
    // is used below.
    static const std::unique_ptr<QTranslator> english = [] {
        auto t = std::make_unique<QTranslator>();
        if (!t->load(QStringLiteral(":/i18n/kvorinta_en.qm")))
            qCWarning(lcSheet, "the English translation is missing; the sheet stays Russian");
        return t;
    }();
    const QString word = english->translate(context, source);
    return word.isEmpty() ? QString::fromUtf8(source) : word;
}

} // namespace

// The font must be complete before drawSheet, which reads font_, scale_ and lang_. Its pixel size
// is in sheet units, as the painter's scale enlarges the letters. greySheet_ is derived from
// sheet_ and so comes last.
ChartRenderer::ChartRenderer(int scale, language::Language lang)
    : scale_(scale), lang_(lang), font_(sheetFontFamily()) {
    font_.setPixelSize(11);
    font_.setHintingPreference(QFont::PreferFullHinting);
    sheet_ = drawSheet();
    greySheet_ = QImage(sheet_.size(), QImage::Format_ARGB32_Premultiplied);
    grey16Into(sheet_, greySheet_, QPoint(0, 0));
}

QImage ChartRenderer::drawSheet() const {
    QImage image(kWidth * scale_, kHeight * scale_, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // From here on coordinates are sheet pixels, whatever the scale of the image.
    p.scale(scale_, scale_);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    QFont heading = font_;
    heading.setPixelSize(15);
    heading.setBold(true);
    p.setFont(heading);
    p.setPen(kInk);
    p.drawText(QRect(0, 2, kWidth, 20), Qt::AlignCenter, sheetWord(lang_, "ChartSheet", kHeading));

    // Paints one side's half of the sheet. The shading goes down first, because a later fill would
    // cover the labels and lines that cross the corridor. Only the bands, the side's name and the
    // row labels differ between the halves.
    auto block = [&](int top, int bottom, const char* side, int headTop, bool lower) {
        // the corridor between Н1 and В1
        const int x1 = qRound(xOf(kNorm - kPercentPerZone)),
                  x2 = qRound(xOf(kNorm + kPercentPerZone));
        p.fillRect(QRect(x1, top, x2 - x1 + 1, bottom - top + 1), kCorridor);

        QFont f = font_;
        f.setBold(true);
        p.setFont(f);
        p.setPen(kInk);
        p.drawText(QRect(kLabelX, headTop, 160, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   sheetWord(lang_, "ChartSheet", side));
        for (int i = 0; i < 5; ++i) {
            // i - 2 runs from -2 to 2, so i = 0 lies two zones below the norm and i = 4 two above.
            // The vertical lines further down use the same rounding, which keeps each head centred
            // on its line.
            const int x = qRound(xOf(kNorm + (i - 2) * kPercentPerZone));
            p.drawText(QRect(x - 20, headTop, 40, 16), Qt::AlignCenter,
                       sheetWord(lang_, "ChartSheet", kScaleHeads[i]));
        }

        p.setFont(font_);
        for (const Row& row : kChartRows) {
            const Band band = lower ? row.lower : row.upper;
            p.setPen(kRule);
            p.drawLine(kLeft, band.top, kRight, band.top);
            p.setPen(kInk);
            p.drawText(QRect(kLabelX, band.top + 1, 160, band.bottom - band.top),
                       Qt::AlignLeft | Qt::AlignVCenter,
                       sheetWord(lang_, "ChartRows", lower ? row.lowerLabel : row.label));
        }
        p.setPen(kRule);
        // Each row draws only its top line, so the last row needs this closing one, a pixel below
        // its band.
        p.drawLine(kLeft, bottom + 1, kRight, bottom + 1);
        p.drawLine(kLeft, top, kLeft, bottom + 1);
        p.drawLine(kRight, top, kRight, bottom + 1);
        for (int i = 0; i < 5; ++i) {
            const int x = qRound(xOf(kNorm + (i - 2) * kPercentPerZone));
            p.drawLine(x, top, x, bottom + 1);
        }
    };
    block(kChartRows.front().upper.top, kChartRows.back().upper.bottom, kLeftSide, 24, false);
    block(kChartRows.front().lower.top, kChartRows.back().lower.bottom, kRightSide, 226, true);

    // captions for the derived values, left empty for the student
    p.setFont(font_);
    for (const Caption& c : kCaptions) {
        p.setPen(kInk);
        p.drawText(QRect(c.x, c.y, kCaptionLabelWidth, kCaptionHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, sheetWord(lang_, "ChartSheet", c.label));
        p.setPen(kRule);
        p.drawRect(c.x + kCaptionBoxOffset, c.y, kCaptionBoxWidth, kCaptionHeight);
    }
    return image;
}

QImage ChartRenderer::render(const Readings& readings) const {
    QImage image = sheet_.copy();
    QPainter p(&image);
    p.scale(scale_, scale_);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    for (int dot = 0; dot < kDots; ++dot)
        p.drawEllipse(dotCentre(readings, dot), kDotRadius, kDotRadius);
    return image;
}

QImage ChartRenderer::renderGrey(const Readings& readings) const {
    QImage out = greySheet_.copy();
    // Each dot's square, widened by a pixel for the antialiased rim, is drawn
    // on a piece of the empty sheet with every dot that reaches into it, then
    // quantized into place. A whole-pixel shift of the painter rasterizes
    // exactly as the whole sheet would, so the pixels are render()'s.
    for (int dot = 0; dot < kDots; ++dot) {
        const QRect square = dotSquare(readings, dot) & out.rect();
        if (square.isEmpty())
            continue;
        // The piece comes from the unquantized sheet: a dot's rim blended over already quantized
        // greys could end in a different grey than render() followed by grey16 gives.
        QImage piece = sheet_.copy(square);
        {
            QPainter p(&piece);
            // The shift comes before the scale so that it counts in image pixels, the units of
            // square. The enclosing braces end the painter before the piece is read.
            p.translate(-square.topLeft());
            p.scale(scale_, scale_);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(Qt::NoPen);
            p.setBrush(kInk);
            // in render()'s order, as overlapping rims blend in that order
            for (int other = 0; other < kDots; ++other)
                if (dotSquare(readings, other).intersects(square))
                    p.drawEllipse(dotCentre(readings, other), kDotRadius, kDotRadius);
        }
        // Where squares overlap, a later piece overwrites an earlier one. That does no harm, since
        // each piece already holds every dot whose square reaches into it.
        grey16Into(piece, out, square.topLeft());
    }
    return out;
}

// Dot k is row k / 2 on side k % 2: rows in the sheet's order, left side first.
QPointF ChartRenderer::dotCentre(const Readings& readings, int dot) {
    const int row0 = dot / 2, side = dot % 2;
    const Row& row = kChartRows[static_cast<std::size_t>(row0)];
    const Band band = side == 0 ? row.upper : row.lower;
    const double x = xOf(readings[static_cast<std::size_t>(cellOf(row0, side))]);
    // pixel centres lie at +0.5; the dot centres on the band's middle
    return QPointF(x + 0.5, band.middle2() / 2.0 + 0.5);
}

// Bounds a dot in image pixels, rounding outwards. At scale 1 the margin r is 4 + 2 = 6, so a
// centre at x = 100.5 gives columns 94 to 107, both included, around a dot that spans 96.5 to
// 104.5. The result may reach past the image, so renderGrey clips it.
QRect ChartRenderer::dotSquare(const Readings& readings, int dot) const {
    const QPointF c = dotCentre(readings, dot) * scale_;
    const double r = kDotRadius * scale_ + 2;
    return QRect(
        QPoint(static_cast<int>(std::floor(c.x() - r)), static_cast<int>(std::floor(c.y() - r))),
        QPoint(static_cast<int>(std::ceil(c.x() + r)), static_cast<int>(std::ceil(c.y() + r))));
}

QStringList wordsWithoutEnglish() {
    std::vector<std::pair<const char*, const char*>> words{
        {"ChartSheet", kHeading}, {"ChartSheet", kLeftSide}, {"ChartSheet", kRightSide}};
    for (const char* head : kScaleHeads)
        words.emplace_back("ChartSheet", head);
    for (const Row& row : kChartRows) {
        words.emplace_back("ChartRows", row.label);
        words.emplace_back("ChartRows", row.lowerLabel);
    }
    for (const Caption& c : kCaptions)
        words.emplace_back("ChartSheet", c.label);
    QStringList missing;
    for (const auto& [context, source] : words) {
        const QString english = sheetWord(language::Language::English, context, source);
        // sheetWord falls back on the source when it finds no translation, so an equal result
        // means a missing word. If the translation file did not load at all, every word is
        // therefore reported.
        if (english == QString::fromUtf8(source) || hasCyrillic(english))
            missing << QString::fromUtf8(source);
    }
    return missing;
}

// The lock is held while a renderer is built, so two threads asking for the same key cannot both
// build it. Entries are never removed and the map holds pointers, so a returned reference stays
// valid as others are added. The language is read once, into the key, so that the key and the
// drawn words agree.
const ChartRenderer& sheetRenderer(int scale) {
    // one for each scale and language, its empty sheet drawn at the first chart
    static std::mutex lock;
    static std::map<std::pair<int, language::Language>, std::unique_ptr<ChartRenderer>> made;
    const std::lock_guard<std::mutex> hold(lock);
    const auto key = std::make_pair(scale, language::current());
    auto& renderer = made[key];
    if (!renderer)
        renderer = std::make_unique<ChartRenderer>(scale, key.second);
    return *renderer;
}

QImage renderedChart(const Readings& readings, int scale) {
    return grey16(sheetRenderer(scale).render(readings));
}

QImage renderedGreyChart(const Readings& readings, int scale) {
    return sheetRenderer(scale).renderGrey(readings);
}

} // namespace chart
