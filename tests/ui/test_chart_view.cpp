// The chart view at the screen's pixel ratio (the suite runs at 1, 1.25, 1.5
// and 2 through QT_SCALE_FACTOR): the whole sheet drawn inside the control,
// to scale, from the top-left; the hover rows as at ratio 1; the point
// picture filling its frame; and the double-resolution picture where the
// screen needs its pixels.
#include "chart/layout.h"
#include "content/content.h"
#include "tests/support/window_fixture.h"
#include "ui/chart_view.h"
#include "ui/hover_help.h"

#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>

namespace {

// The sheet's vertical lines: both block borders and the five scale lines.
QList<double> sheetColumns() {
    QList<double> xs{2, 489};
    for (int i = 0; i < 5; ++i)
        xs << qRound(chart::xOf(chart::kNorm + (i - 2) * chart::kPercentPerZone));
    return xs;
}

// A pointer move straight to the view, in its logical pixels. (QTest's
// synthetic moves go through the platform's scaling, which Qt 6.4's
// offscreen platform gets wrong at fractional ratios.)
void moveTo(QWidget* view, int y) {
    const QPointF local(100, y);
    QMouseEvent move(QEvent::MouseMove, local, view->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
}

bool isRule(QRgb c) {
    const int g = qGray(c);
    return g > 60 && g < 200; // the grey of a ruled line, neither paper nor ink
}

} // namespace

class TestChartView : public QObject {
    Q_OBJECT
  private slots:
    void wholeSheetDrawnToScaleFromTheTopLeft() {
        WindowFixture f;
        ChartView* view = f.w->iMain;
        const QRectF picture = view->pictureRect();
        QCOMPARE(picture.topLeft(), QPointF(0, 0));
        QVERIFY2(picture.width() <= view->width() + 1 && picture.height() <= view->height(),
                 qPrintable(QStringLiteral("%1 x %2 in %3 x %4")
                                .arg(picture.width())
                                .arg(picture.height())
                                .arg(view->width())
                                .arg(view->height())));

        const QImage grab = view->grab().toImage();
        const double dpr = view->devicePixelRatioF();
        const double scale = picture.width() / chart::kWidth * dpr; // device pixels per sheet pixel
        // Every row of both blocks crosses every column line where the scale puts it.
        for (double x : sheetColumns()) {
            const int gx = static_cast<int>(std::lround((x + 0.5) * scale - 0.5));
            QVERIFY2(gx < grab.width(), qPrintable(QStringLiteral("column %1 cut off").arg(x)));
            int crossed = 0;
            for (const chart::Row& row : chart::kChartRows)
                for (const chart::Band& band : {row.upper, row.lower}) {
                    const int gy = static_cast<int>((band.top + 3) * scale);
                    bool found = false;
                    for (int dx = -2; dx <= 2 && !found; ++dx)
                        found = gx + dx >= 0 && gx + dx < grab.width() &&
                                isRule(grab.pixel(gx + dx, gy));
                    crossed += found;
                }
            QVERIFY2(crossed >= 20, qPrintable(QStringLiteral("column %1 (device x %2) shows in "
                                                              "%3 of 24 rows")
                                                   .arg(x)
                                                   .arg(gx)
                                                   .arg(crossed)));
        }
    }

    // A paint copies a picture put into the raster engine's format once per
    // picture, size and ratio; it never converts the 16 greys again. At the
    // design size it is the picture's (or at ratio 2 its sharp variant's)
    // pixels unchanged.
    void paintsCopyAPictureConvertedOnce() {
        WindowFixture f;
        ChartView* view = f.w->iMain;
        view->repaint();
        const QImage drawn = view->drawnImage();
        QCOMPARE(drawn.format(), QImage::Format_ARGB32_Premultiplied);
        view->repaint();
        QCOMPARE(view->drawnImage().cacheKey(), drawn.cacheKey());
        const double dpr = view->devicePixelRatioF();
        if (dpr == 1 || dpr == 2) {
            const QImage source =
                dpr == 1 ? content::chartPicture(1) : content::sharpChartPicture(1);
            QCOMPARE(drawn.convertToFormat(QImage::Format_RGB32),
                     source.convertToFormat(QImage::Format_RGB32));
        }
        f.w->resize(1000, 800); // scaled: made once for the new size
        view->repaint();
        const QImage scaled = view->drawnImage();
        QCOMPARE(scaled.format(), QImage::Format_ARGB32_Premultiplied);
        view->repaint();
        QCOMPARE(view->drawnImage().cacheKey(), scaled.cacheKey());
    }

    // An indexed picture drawn pixel for pixel holds what Qt's own conversion
    // gives: translucent entries premultiplied, indices past the table black,
    // an odd width's last pixel, and indices of 16 and more too.
    void indexedPicturesConvertAsQtDoes() {
        const QList<QRgb> table = {qRgb(255, 255, 255), qRgba(200, 100, 50, 128), qRgb(0, 0, 0),
                                   qRgba(10, 20, 30, 0)};
        for (const int width : {7, 8}) {
            for (const int top : {4, 40}) { // the largest index, past a table of 4
                QImage indexed(width, 3, QImage::Format_Indexed8);
                indexed.setColorTable(table);
                for (int y = 0; y < indexed.height(); ++y)
                    for (int x = 0; x < width; ++x) // past the table: not through setPixel
                        indexed.scanLine(y)[x] = uchar((x * 3 + y) % (top + 1));
                ChartView view;
                view.resize(indexed.size());
                view.setImage(indexed);
                const double dpr = view.devicePixelRatioF();
                if (dpr != 1)
                    QSKIP("pixel for pixel only at ratio 1");
                QCOMPARE(view.drawnImage(),
                         indexed.convertToFormat(QImage::Format_ARGB32_Premultiplied));
            }
        }
    }

    void hoverRowsAsAtRatioOne() {
        WindowFixture f;
        int expected = 0; // the last row stays while the pointer is outside the bands
        for (int y = 0; y < f.w->iMain->height(); ++y) {
            moveTo(f.w->iMain, y);
            expected = hoverRowAt(y, chart::kHeight).value_or(expected);
            QCOMPARE(f.w->HoverRow(), expected);
        }
    }

    void pointPictureFillsItsFrame() {
        WindowFixture f;
        moveTo(f.w->iMain, 50);
        QCOMPARE(f.w->HoverRow(), 1);
        const QImage frame = f.w->iHelp->grab().toImage();
        // the point pictures stand on white paper; the window's colour would show at an edge
        const int w = frame.width() - 1, h = frame.height() - 1;
        for (const QPoint& p : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h),
                                QPoint(w / 2, 0), QPoint(0, h / 2)})
            QVERIFY2(
                qGray(frame.pixel(p)) >= 250,
                qPrintable(QStringLiteral("(%1, %2) is not the picture").arg(p.x()).arg(p.y())));
    }

    // Past the picture's own pixels the view draws from the double-resolution variant.
    void sharpWhereTheScreenNeedsIt() {
        WindowFixture f;
        const bool highDensity = f.w->iMain->devicePixelRatioF() > 1;
        QCOMPARE(f.w->iMain->drawsSharp(), highDensity);
        f.w->resize(1400, 1200);
        QVERIFY(f.w->iMain->drawsSharp());
        f.w->resize(800, 600 + f.w->mmMain->height());
        QCOMPARE(f.w->iMain->drawsSharp(), highDensity);
    }

    void atRatioTwoTheSharpPictureIsDrawnPixelForPixel() {
        WindowFixture f;
        if (f.w->iMain->devicePixelRatioF() != 2)
            QSKIP("runs at pixel ratio 2");
        const QImage grab = f.w->iMain->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage sharp = content::sharpChartPicture(1).convertToFormat(QImage::Format_RGB32);
        const int w = std::min(grab.width(), sharp.width());
        const int h = std::min(grab.height(), sharp.height());
        QVERIFY(w >= sharp.width() - 4 && h == sharp.height());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (grab.pixel(x, y) != sharp.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("differs at (%1, %2)").arg(x).arg(y)));
    }
};

QTEST_MAIN(TestChartView)
#include "test_chart_view.moc"
