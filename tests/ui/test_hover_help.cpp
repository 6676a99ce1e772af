// The chart hover help: the pointer's height picks a chart row through the
// picture as drawn, and the row's point picture is fetched only when the row
// changes.
#include "chart/layout.h"
#include "tests/support/window_fixture.h"
#include "ui/chart_view.h"
#include "ui/hover_help.h"

#include <QPushButton>
#include <QTest>

Q_DECLARE_METATYPE(std::optional<int>)

class TestHoverHelp : public QObject {
    Q_OBJECT

    // Moves the pointer over iMain and reports the row shown afterwards.
    static int hover(TfMain* w, int y) {
        QTest::mouseMove(w->iMain, QPoint(100, y));
        return w->HoverRow();
    }

  private slots:
    void mapping_data() {
        QTest::addColumn<int>("y");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("row"); // 0: outside every band
        QTest::newRow("design height, y 50 -> 49.65 -> row 1") << 50 << 578.0 << 1;
        QTest::newRow("57.5 rounds to even 58: row 2") << 115 << 1148.0 << 2;
        QTest::newRow("58.5 rounds to even 58: row 2") << 117 << 1148.0 << 2;
        QTest::newRow("56.5 rounds to 56: row 1") << 113 << 1148.0 << 1;
        QTest::newRow("y' 41 above the rows") << 41 << 574.0 << 0;
        QTest::newRow("y' 42 first row") << 42 << 574.0 << 1;
        QTest::newRow("y' 212 last upper row") << 212 << 574.0 << 12;
        QTest::newRow("y' 213 gap") << 213 << 574.0 << 0;
        QTest::newRow("y' 244 gap") << 244 << 574.0 << 0;
        QTest::newRow("y' 245 lower Легкие") << 245 << 574.0 << 1;
        QTest::newRow("y' 289 lower Поджел.жел.") << 289 << 574.0 << 4;
        QTest::newRow("y' 419 lower Печень") << 419 << 574.0 << 12;
        QTest::newRow("y' 420 captions") << 420 << 574.0 << 0;
        QTest::newRow("below the picture") << 700 << 574.0 << 0;
        QTest::newRow("above the control") << -5 << 574.0 << 0;
        QTest::newRow("no picture") << 50 << 0.0 << 0;
    }
    void mapping() {
        QFETCH(int, y);
        QFETCH(double, height);
        QFETCH(int, row);
        QCOMPARE(hoverRowAt(y, height).value_or(0), row);
    }

    void everyBandRowShowsItsPicture() {
        for (int y = 0; y < chart::kHeight; ++y) {
            const auto row = hoverRowAt(y, chart::kHeight);
            QCOMPARE(row.has_value(), (y >= 42 && y <= 212) || (y >= 245 && y <= 419));
        }
    }

    void fetchesOnlyWhenTheRowChanges() {
        WindowFixture f;
        TfMain* w = f.w.get();
        // a window wide enough that the chart fills iMain's height
        w->resize(1400, w->height());
        const double scale = w->iMain->height() / 574.0;
        QCOMPARE(w->iMain->pictureRect().height(), double(w->iMain->height()));
        auto yOf = [&](int chartY) { return int(chartY * scale); };

        QVERIFY(w->iHelp->pixmap().isNull());
        QCOMPARE(hover(w, yOf(20)), 0); // heading: still empty
        QVERIFY(w->iHelp->pixmap().isNull());
        QCOMPARE(w->hoverFetches(), 0);

        QCOMPARE(hover(w, yOf(45)), 1);
        QCOMPARE(w->iHelp->pixmap().size(), QSize(147, 148));
        QCOMPARE(w->hoverFetches(), 1);
        hover(w, yOf(50));
        hover(w, yOf(55));
        hover(w, yOf(250)); // the same row of the lower block
        QCOMPARE(w->hoverFetches(), 1);

        QCOMPARE(hover(w, yOf(105)), 5); // Сердце: himg10
        QCOMPARE(w->iHelp->pixmap().size(), QSize(161, 154));
        QCOMPARE(w->hoverFetches(), 2);
        QCOMPARE(hover(w, yOf(230)), 5); // the gap keeps the last picture
        QCOMPARE(hover(w, yOf(500)), 5);
        QCOMPARE(w->hoverFetches(), 2);

        QTest::mouseClick(w->bNumQ, Qt::LeftButton); // a new question keeps it too
        QCOMPARE(w->HoverRow(), 5);
        QVERIFY(!w->iHelp->pixmap().isNull());
    }

    // A window taller than the chart's proportions: the pointer over
    // "Легкие" as drawn must show Легкие, and below the picture nothing.
    void tallWindowMapsThroughThePicture() {
        WindowFixture f;
        TfMain* w = f.w.get();
        w->resize(w->width(), 1200);
        const QRectF picture = w->iMain->pictureRect();
        QVERIFY(picture.height() < w->iMain->height() - 100);
        const double scale = picture.height() / 574.0;
        QCOMPARE(hover(w, int(50 * scale)), 1);
        QCOMPARE(hover(w, int(410 * scale)), 12);
        QCOMPARE(hover(w, int(picture.height()) + 40), 12); // below the picture: kept
        QCOMPARE(w->hoverFetches(), 2);
    }
};

QTEST_MAIN(TestHoverHelp)
#include "test_hover_help.moc"
