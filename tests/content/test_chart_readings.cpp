// Every chart shows its finding: the dots read back from the embedded
// pictures give the readings they were drawn from, each inside its row's
// band, and fit their own finding's pattern better than any other's.
#include "chart/findings_source.h"
#include "chart/layout.h"
#include "chart/pattern.h"
#include "chart/readings.h"
#include "content/content.h"

#include <QTest>

using namespace chart;

namespace {

constexpr int kCharts = content::facts::kChartCount;

struct Dot {
    int count = 0; // black pixels found in the band
    int left = 9999, right = -1, top = 9999, bottom = -1;
    double cx = 0, cy = 0;
};

// The dot of one band: the pure-black pixels right of the row labels.
Dot findDot(const QImage& image, const chart::Band& band) {
    Dot d;
    const int x0 = static_cast<int>(chart::xOf(-chart::kMaxReading)) - 6;
    for (int y = band.top; y <= band.bottom; ++y)
        for (int x = x0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) == 0) {
                ++d.count;
                d.cx += x + 0.5;
                d.cy += y + 0.5;
                d.left = std::min(d.left, x);
                d.right = std::max(d.right, x);
                d.top = std::min(d.top, y);
                d.bottom = std::max(d.bottom, y);
            }
    if (d.count) {
        d.cx /= d.count;
        d.cy /= d.count;
    }
    return d;
}

// The readings a student would see on chart n.
Readings readBack(int n, QString* fault) {
    const QImage image = content::chartPicture(n);
    Readings r{};
    for (int row = 0; row < chart::kRows; ++row)
        for (int side = 0; side < 2; ++side) {
            const chart::Row& cr = chart::kChartRows[static_cast<std::size_t>(row)];
            const chart::Band band = side ? cr.lower : cr.upper;
            const Dot d = findDot(image, band);
            // one round dot, whole inside the band (not cut by its edges)
            if (d.count < 30 || d.right - d.left > 9 || d.bottom - d.top > 9 || d.top == band.top ||
                d.bottom == band.bottom)
                *fault = QStringLiteral("chart %1, %2 side %3: no single dot in the band")
                             .arg(n)
                             .arg(QString::fromUtf8(cr.label))
                             .arg(side);
            r[static_cast<std::size_t>(cellOf(row, side))] = chart::readingAt(d.cx);
        }
    return r;
}

} // namespace

class TestChartReadings : public QObject {
    Q_OBJECT

    std::vector<Readings> drawn_;
    std::vector<Readings> read_;
    std::vector<Pattern> patterns_;
    QStringList findings_;

  private slots:
    void initTestCase() {
        drawn_ = parseReadingsCsv(QStringLiteral(CONTENT_BUILD_DIR "/values.csv"));
        findings_ = readFindings(QStringLiteral(CONTENT_SOURCE_DIR "/findings.tsv"), kCharts);
        patterns_ = readPatterns(QStringLiteral(CONTENT_SOURCE_DIR "/patterns.tsv"), findings_);
        QCOMPARE(drawn_.size(), std::size_t(kCharts));
        for (int n = 0; n < kCharts; ++n) {
            QString fault;
            read_.push_back(readBack(n, &fault));
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
    }

    void dotsGiveTheirReadingsWithinAPixel() {
        const double pixel = 1.0 / chart::kZoneWidth;
        for (int n = 0; n < kCharts; ++n)
            for (int c = 0; c < kCells; ++c)
                QVERIFY2(std::abs(read_[n][c] - drawn_[n][c]) <= pixel,
                         qPrintable(QStringLiteral("chart %1 cell %2: drew %3, reads %4")
                                        .arg(n)
                                        .arg(c)
                                        .arg(drawn_[n][c])
                                        .arg(read_[n][c])));
    }

    void everyChartShowsItsOwnFindingBest() {
        for (int n = 0; n < kCharts; ++n) {
            QCOMPARE(fit(patterns_[n], read_[n]), kCells);
            for (int k = 0; k < kCharts; ++k)
                if (findings_[k] != findings_[n])
                    QVERIFY2(
                        fit(patterns_[k], read_[n]) < kCells,
                        qPrintable(QStringLiteral("chart %1 fits finding %2 too").arg(n).arg(k)));
        }
    }

    void chartsOfOneRunDiffer() {
        for (int n = 1; n < kCharts; ++n)
            if (findings_[n] == findings_[n - 1])
                QVERIFY(drawn_[n] != drawn_[n - 1]);
    }

    // The two findings that differ in one word must look different.
    void thyroidFindingsAreOpposite() {
        int opposite = 0;
        for (int c = 0; c < kCells; ++c)
            opposite += patterns_[11][c] * patterns_[12][c] < 0;
        QVERIFY(opposite >= 2);
    }

    void patternsAreDistinct() {
        for (int a = 0; a < kCharts; ++a)
            for (int b = 0; b < kCharts; ++b)
                if (findings_[a] != findings_[b])
                    QVERIFY(patterns_[a] != patterns_[b]);
    }
};

QTEST_GUILESS_MAIN(TestChartReadings)
#include "test_chart_readings.moc"
