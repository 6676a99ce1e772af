// The chart sheet in English: only its words change. Every dot and line lies
// where the Russian sheet has it, the English labels keep clear of the dots,
// and the window's numbered charts follow the language shown.
#include "chart/explanation.h"
#include "chart/font.h"
#include "chart/layout.h"
#include "chart/renderer.h"
#include "content/chart_sources.h"
#include "content/content.h"
#include "language/language.h"
#include "tests/support/chart_readback.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QTest>

using language::Language;

namespace {

// Shows English; true when the program's own translation is in place (Qt's
// own English, which apply() also asks for, does not matter here).
bool showEnglish() {
    language::apply(language::Language::English);
    return QCoreApplication::translate("ChartRows", "Легкие") == QLatin1String("Lung");
}

chart::Readings flat() {
    chart::Readings r;
    r.fill(100);
    return r;
}

// The pixels where two pictures of one size differ.
QImage differences(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32),
                 y = b.convertToFormat(QImage::Format_RGB32);
    QImage out(x.size(), QImage::Format_Mono);
    out.fill(0);
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            if (x.pixel(col, row) != y.pixel(col, row))
                out.setPixel(col, row, 1);
    return out;
}

} // namespace

class TestSheetLanguage : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { language::apply(Language::Russian); }

    // At either size, a chart drawn in English differs from the Russian one
    // only where the empty sheets' words differ, and those words keep left
    // of the farthest dot a row can hold and off every scale line.
    void onlyTheWordsChange_data() {
        QTest::addColumn<int>("scale");
        QTest::newRow("1") << 1;
        QTest::newRow("2") << 2;
    }
    void onlyTheWordsChange() {
        QFETCH(int, scale);
        QVERIFY(showEnglish());
        const chart::ChartRenderer russian(scale, Language::Russian),
            english(scale, Language::English);
        const QImage words = differences(russian.render(flat()), english.render(flat()));
        QVERIFY(!words.isNull());
        int wordPixels = 0;
        const int farthestDot = static_cast<int>(chart::xOf(40) - 5) * scale;
        for (const chart::Row& row : chart::kChartRows)
            for (const chart::Band band : {row.upper, row.lower})
                for (int y = band.top * scale; y < (band.bottom + 1) * scale; ++y)
                    for (int x = farthestDot; x < words.width(); ++x)
                        QVERIFY2(!words.pixelIndex(x, y),
                                 qPrintable(QStringLiteral("a word at %1,%2").arg(x).arg(y)));
        for (int y = 0; y < words.height(); ++y)
            for (int x = 0; x < words.width(); ++x)
                wordPixels += words.pixelIndex(x, y);
        QVERIFY(wordPixels > 0); // the words did change
        for (int n : {0, 13, 58, 89, 109, 146, 175}) {
            const chart::Readings& r = content::readings(n);
            const QImage changed = differences(russian.render(r), english.render(r));
            for (int y = 0; y < changed.height(); ++y)
                for (int x = 0; x < changed.width(); ++x)
                    if (changed.pixelIndex(x, y))
                        QVERIFY2(words.pixelIndex(x, y),
                                 qPrintable(QStringLiteral("chart %1 differs at %2,%3 off the "
                                                           "words")
                                                .arg(n)
                                                .arg(x)
                                                .arg(y)));
        }
    }

    // Every English label fits its room on the sheet.
    void theLabelsFit() {
        QVERIFY(showEnglish());
        QFont font(chart::sheetFontFamily());
        font.setPixelSize(11);
        const QFontMetrics metrics(font);
        const double room = chart::xOf(40) - 5 - 6; // the label's left edge to the farthest dot
        for (int row = 1; row <= chart::kRows; ++row)
            for (int side = 0; side < 2; ++side)
                QVERIFY2(metrics.horizontalAdvance(chart::cellLabel(row, side)) < room,
                         qPrintable(chart::cellLabel(row, side)));
        for (int i = 0; i < static_cast<int>(chart::kCaptions.size()); ++i)
            QVERIFY2(metrics.horizontalAdvance(chart::captionLabel(i)) <
                         chart::kCaptionBoxOffset - 2,
                     qPrintable(chart::captionLabel(i)));
    }

    // The window's numbered chart is the design's picture in Russian and the
    // English sheet in English, its dots read back at the same readings, at
    // both sizes.
    void numberedChartsFollowTheLanguage() {
        for (int n : {1, 44, 93, 150}) {
            const QImage designed = content::chartPicture(n);
            QVERIFY(showEnglish());
            const QImage english = content::chartPicture(n), sharp = content::sharpChartPicture(n);
            QCOMPARE(english.size(), designed.size());
            QVERIFY(english != designed);
            QString fault;
            QCOMPARE(readBackImage(english, 1, &fault), readBack(n, 1, &fault));
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            QCOMPARE(readBackImage(sharp, 2, &fault), readBack(n, 2, &fault));
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            language::apply(Language::Russian);
            QCOMPARE(content::chartPicture(n), designed);
            QVERIFY(content::sharpChartPicture(n) != sharp);
        }
    }
};

QTEST_MAIN(TestSheetLanguage)
#include "test_sheet_language.moc"
