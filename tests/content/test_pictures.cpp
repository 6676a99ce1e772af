// The embedded pictures: names, exact bitmap format, and the lookups; the
// double-resolution charts drawn at run time.
#include "content/content.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTest>
#include <QtEndian>

namespace {

// The header fields the tests look at, not a byte image of the header: header() fills each one
// from its own offset, so the compiler's padding and the machine's byte order do not matter.
struct Dib {
    qint32 headerSize, width, height;
    quint16 planes, bits;
    quint32 compression, imageSize, colours;
};

// Bytes 24 to 31 are skipped, which is why colours is read at 32. The length is not looked at, so
// b must hold at least 36 bytes.
Dib header(const QByteArray& b) {
    const char* d = b.constData();
    return {qFromLittleEndian<qint32>(d),       qFromLittleEndian<qint32>(d + 4),
            qFromLittleEndian<qint32>(d + 8),   qFromLittleEndian<quint16>(d + 12),
            qFromLittleEndian<quint16>(d + 14), qFromLittleEndian<quint32>(d + 16),
            qFromLittleEndian<quint32>(d + 20), qFromLittleEndian<quint32>(d + 32)};
}

// A picture of the build's content set as Qt's own reader decodes it (the
// resource bitmaps have no file header: "dib").
QImage buildPicture(const QString& name) {
    QImageReader reader(QStringLiteral(CONTENT_BUILD_DIR "/") + name, "dib");
    // A failed read gives a null image, which samePixels() then reports as a difference.
    return reader.read();
}

// Both sides go to one format first, since QImage's comparison treats images of different formats
// as unequal even where the pixels agree; a palette chart can so be held against a true-colour
// one. Two null images do not count as alike.
bool samePixels(const QImage& a, const QImage& b) {
    return !a.isNull() && a.size() == b.size() &&
           a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

QByteArray raw(const QString& name) {
    QFile f(QStringLiteral(":/content/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT
  private slots:
    // Compares whole lists, so a file too many fails as surely as one missing: 1 text, 176 charts
    // and 12 points at two sizes make 201 names. Both lists are sorted the same way because the
    // expected one is built in number order, while by name IMG10 comes before IMG2.
    void theSetHoldsExactlyItsNames() {
        QStringList expected{QStringLiteral("ANS.txt")};
        for (int n = 0; n <= 175; ++n)
            expected << QStringLiteral("IMG%1.bmp").arg(n); // the sharp ones are drawn
        for (int m = 1; m <= 12; ++m)
            expected << QStringLiteral("HIMG%1.bmp").arg(m)
                     << QStringLiteral("HIMG%1@2x.bmp").arg(m);
        QStringList got = QDir(QStringLiteral(":/content")).entryList(QDir::Files);
        expected.sort();
        got.sort();
        QCOMPARE(got, expected);
    }

    void chartsAreFourBitBottomUp() {
        for (int n = 0; n <= 175; ++n) {
            const QByteArray b = raw(QStringLiteral("IMG%1.bmp").arg(n));
            // 492 pixels at 4 bits are 246 bytes, padded to 248 a row; 248 * 574 = 142352 bytes of
            // pixels, plus 40 of header and 16 * 4 of palette, give 142456. Checked ahead of
            // header(), which needs the bytes to be there.
            QCOMPARE(b.size(), qsizetype(142456));
            const Dib h = header(b);
            QCOMPARE(h.headerSize, 40);
            QCOMPARE(h.width, 492);
            QCOMPARE(h.height, 574); // positive: rows stored bottom-up
            QCOMPARE(h.planes, quint16(1));
            QCOMPARE(h.bits, quint16(4));
            QCOMPARE(h.compression, 0u);
            QCOMPARE(h.imageSize, 142352u);
            // Zero in this field means the full palette for the depth, which at 4 bits is 16 as
            // well.
            QVERIFY(h.colours == 16 || h.colours == 0);
            const QImage image = content::chartPicture(n);
            QCOMPARE(image.size(), QSize(492, 574));
            QCOMPARE(image.colorCount(), 16);
        }
    }

    // The double-resolution charts, drawn by the program from the readings,
    // are pixel for pixel the build's (IMGn@2x.bmp, held to the recorded
    // checksums by content_checksums), in the screen's format; and the
    // embedded charts, decoded here, are the build's too.
    void chartsAreTheBuildsAtBothResolutions() {
        for (int n = 0; n <= 175; ++n) {
            const QString at = QStringLiteral("chart %1").arg(n);
            const QImage sharp = content::sharpChartPicture(n);
            QCOMPARE(sharp.format(), QImage::Format_ARGB32_Premultiplied);
            QVERIFY2(samePixels(sharp, buildPicture(QStringLiteral("IMG%1@2x.bmp").arg(n))),
                     qPrintable(at + QStringLiteral(" at ratio 2")));
            QVERIFY2(samePixels(content::chartPicture(n),
                                buildPicture(QStringLiteral("IMG%1.bmp").arg(n))),
                     qPrintable(at + QStringLiteral(" at ratio 1")));
        }
        for (int m = 1; m <= 12; ++m) {
            QCOMPARE(content::sharpPointPicture(m).size(), content::pointPicture(m).size() * 2);
            QVERIFY(samePixels(content::pointPicture(m),
                               buildPicture(QStringLiteral("HIMG%1.bmp").arg(m))));
            QVERIFY(samePixels(content::sharpPointPicture(m),
                               buildPicture(QStringLiteral("HIMG%1@2x.bmp").arg(m))));
        }
    }

    // The last few sharp charts are kept: asking again draws nothing, and a
    // chart pushed out is drawn again alike.
    void sharpChartsAreKept() {
        const QImage first = content::sharpChartPicture(5);
        // cacheKey() is shared by copies of one image and differs for one made anew, so it tells a
        // kept chart from an equal one drawn again.
        QCOMPARE(content::sharpChartPicture(5).cacheKey(), first.cacheKey());
        // As many other charts as are kept push chart 5 out. The numbers start at 10 to leave 5
        // itself alone, and must stay within 175 or the call throws.
        for (int n = 10; n < 10 + content::kSharpChartsKept; ++n)
            content::sharpChartPicture(n);
        const QImage again = content::sharpChartPicture(5);
        QVERIFY(again.cacheKey() != first.cacheKey());
        QCOMPARE(again, first);
        QVERIFY_THROWS_EXCEPTION(content::ContentError, content::sharpChartPicture(176));
        QVERIFY_THROWS_EXCEPTION(content::ContentError, content::sharpChartPicture(-1));
    }

    void pointPicturesAre24BitOfTheirOwnSize() {
        for (int m = 1; m <= 12; ++m) {
            const QByteArray b = raw(QStringLiteral("HIMG%1.bmp").arg(m));
            const Dib h = header(b);
            QCOMPARE(h.headerSize, 40);
            QCOMPARE(h.bits, quint16(24));
            QCOMPARE(h.compression, 0u);
            QVERIFY(h.height > 0);
            QVERIFY2(h.width >= 127 && h.width <= 163, qPrintable(QString::number(m)));
            QVERIFY2(h.height >= 138 && h.height <= 160, qPrintable(QString::number(m)));
            // Rows are padded to a multiple of 4 bytes: width 161 gives 483 bytes, rounded up to
            // 484. At 24 bits there is no palette, so point 10 takes 40 + 484 * 154 = 74576 bytes.
            const int stride = (h.width * 3 + 3) / 4 * 4;
            QCOMPARE(b.size(), qsizetype(40 + stride * h.height));
            QCOMPARE(content::pointPicture(m).size(), QSize(h.width, h.height));
        }
        QCOMPARE(content::pointPicture(1).size(), QSize(147, 148));
        QCOMPARE(content::pointPicture(10).size(), QSize(161, 154));
    }

    void namesMatchWithoutRegardToCase_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("img7") << QStringLiteral("img7") << QSize(492, 574);
        QTest::newRow("IMG7") << QStringLiteral("IMG7") << QSize(492, 574);
        QTest::newRow("Img175") << QStringLiteral("Img175") << QSize(492, 574);
        // The one row whose doubled variant is embedded beside it: a size of 322 by 308 would show
        // that the wrong file was picked.
        QTest::newRow("himg10") << QStringLiteral("himg10") << QSize(161, 154);
        QTest::newRow("img7, never its variant") << QStringLiteral("img7") << QSize(492, 574);
    }
    void namesMatchWithoutRegardToCase() {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QCOMPARE(content::picture(name).size(), size);
    }

    // The numbers lie just outside 0-175 and 1-12, where a lookup that is off by one would show.
    void aMissingPictureIsNamed_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("past the charts") << QStringLiteral("img176");
        QTest::newRow("point 0") << QStringLiteral("himg0");
        QTest::newRow("point 13") << QStringLiteral("himg13");
        QTest::newRow("the text is no picture") << QStringLiteral("ans");
        QTest::newRow("a variant through the design's lookup") << QStringLiteral("img7@2x");
    }
    void aMissingPictureIsNamed() {
        QFETCH(QString, name);
        try {
            content::picture(name);
            QFAIL("no error");
        } catch (const content::ContentError& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(name), e.what());
        }
    }

    // Unlike the sharp charts, plain ones come as separate image data at each call: equal pixels,
    // different keys.
    void everyFetchIsFresh() {
        const QImage a = content::chartPicture(3);
        const QImage b = content::chartPicture(3);
        QCOMPARE(a, b);
        QVERIFY(a.cacheKey() != b.cacheKey());
    }
};

QTEST_MAIN(TestPictures) // the sharp charts are drawn with the sheet's font
#include "test_pictures.moc"
