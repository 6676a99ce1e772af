// The embedded pictures: names, exact bitmap format, and the lookups.
#include "content/content.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QtEndian>

namespace {

struct Dib {
    qint32 headerSize, width, height;
    quint16 planes, bits;
    quint32 compression, imageSize, colours;
};

Dib header(const QByteArray& b) {
    const char* d = b.constData();
    return {qFromLittleEndian<qint32>(d),       qFromLittleEndian<qint32>(d + 4),
            qFromLittleEndian<qint32>(d + 8),   qFromLittleEndian<quint16>(d + 12),
            qFromLittleEndian<quint16>(d + 14), qFromLittleEndian<quint32>(d + 16),
            qFromLittleEndian<quint32>(d + 20), qFromLittleEndian<quint32>(d + 32)};
}

QByteArray raw(const QString& name) {
    QFile f(QStringLiteral(":/content/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT
  private slots:
    void theSetHoldsExactlyItsNames() {
        QStringList expected{QStringLiteral("ANS.txt")};
        for (int n = 0; n <= 175; ++n)
            expected << QStringLiteral("IMG%1.bmp").arg(n) << QStringLiteral("IMG%1@2x.bmp").arg(n);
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
            QCOMPARE(b.size(), qsizetype(142456));
            const Dib h = header(b);
            QCOMPARE(h.headerSize, 40);
            QCOMPARE(h.width, 492);
            QCOMPARE(h.height, 574); // positive: rows stored bottom-up
            QCOMPARE(h.planes, quint16(1));
            QCOMPARE(h.bits, quint16(4));
            QCOMPARE(h.compression, 0u);
            QCOMPARE(h.imageSize, 142352u);
            QVERIFY(h.colours == 16 || h.colours == 0);
            const QImage image = content::chartPicture(n);
            QCOMPARE(image.size(), QSize(492, 574));
            QCOMPARE(image.colorCount(), 16);
        }
    }

    // The double-resolution charts: the same format and sheet at twice the size.
    void sharpChartsAreTheSameSheetAtTwiceTheSize() {
        for (int n = 0; n <= 175; ++n) {
            const QByteArray b = raw(QStringLiteral("IMG%1@2x.bmp").arg(n));
            QCOMPARE(b.size(), qsizetype(40 + 64 + 492 * 1148));
            const Dib h = header(b);
            QCOMPARE(h.width, 984);
            QCOMPARE(h.height, 1148);
            QCOMPARE(h.bits, quint16(4));
            QCOMPARE(h.compression, 0u);
            QCOMPARE(content::sharpChartPicture(n).colorCount(), 16);
        }
        for (int m = 1; m <= 12; ++m)
            QCOMPARE(content::sharpPointPicture(m).size(), content::pointPicture(m).size() * 2);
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
        QTest::newRow("himg10") << QStringLiteral("himg10") << QSize(161, 154);
        QTest::newRow("img7, never its variant") << QStringLiteral("img7") << QSize(492, 574);
    }
    void namesMatchWithoutRegardToCase() {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QCOMPARE(content::picture(name).size(), size);
    }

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

    void everyFetchIsFresh() {
        const QImage a = content::chartPicture(3);
        const QImage b = content::chartPicture(3);
        QCOMPARE(a, b);
        QVERIFY(a.cacheKey() != b.cacheKey());
    }
};

QTEST_GUILESS_MAIN(TestPictures)
#include "test_pictures.moc"
