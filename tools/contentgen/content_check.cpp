/*
 * Reads a generated content directory back from disk and compares it with the constants in
 * content/facts.h. checkContentSet takes the findings text first, then the charts, then the point
 * pictures, each picture in its plain and its @2x form. Each bitmap is loaded by readAll and
 * decoded by header before its figures are compared. The first mismatch throws, so a run reports
 * one fault and leaves what follows unread.
 */
#include "tools/contentgen/content_check.h"

#include "chart/source_error.h"
#include "chart/source_file.h"
#include "content/facts.h"

#include <QFile>
#include <QtEndian>

using chart::readSourceFile;
using chart::SourceError;

namespace {

namespace facts = content::facts;

// A file that is not there gets its own message, apart from the errors of readSourceFile.
QByteArray readAll(const QString& path) {
    if (!QFile::exists(path))
        throw SourceError(path, 0, QStringLiteral("missing from the content set"));
    return readSourceFile(path);
}

// header fills this by position, so the order of the fields must match its return statement.
struct Header {
    qint32 width, height;
    quint16 bits;
    quint32 compression;
};

Header header(const QString& path, const QByteArray& b) {
    // The length is tested first, so the four-byte read never runs past a shorter buffer. A bitmap
    // saved with its "BM" file header is refused too, since its first four bytes are not 40.
    if (b.size() < 40 || qFromLittleEndian<quint32>(b.constData()) != 40)
        throw SourceError(path, 0, QStringLiteral("not a bitmap with a 40-byte header"));
    const char* d = b.constData();
    return {qFromLittleEndian<qint32>(d + 4), qFromLittleEndian<qint32>(d + 8),
            qFromLittleEndian<quint16>(d + 14), qFromLittleEndian<quint32>(d + 16)};
}

void checkChart(const QString& path, int width, int height, int bytes) {
    const QByteArray b = readAll(path);
    const Header h = header(path, b);
    // The byte count is compared as well as the header, so a picture cut short or with bytes added
    // at the end fails even when its header is right.
    if (h.width != width || h.height != height || h.bits != facts::kChartBits ||
        h.compression != 0 || b.size() != bytes)
        throw SourceError(path, 0,
                          QStringLiteral("is %1 x %2, %3 bits, %4 bytes; expected %5 x %6, "
                                         "%7 bits, uncompressed, %8 bytes")
                              .arg(h.width)
                              .arg(h.height)
                              .arg(h.bits)
                              .arg(b.size())
                              .arg(width)
                              .arg(height)
                              .arg(facts::kChartBits)
                              .arg(bytes));
}

// A 24-bit uncompressed bitmap whose byte count fits its size.
Header checkPoint(const QString& path) {
    const QByteArray b = readAll(path);
    const Header h = header(path, b);
    // Each row is padded to a multiple of 4 bytes: a width of 127 takes 381 bytes of pixels and
    // 384 in the file, so 138 rows make 40 + 52992 = 53032 bytes.
    const qint64 expected = 40 + qint64((h.width * 3 + 3) / 4 * 4) * h.height;
    if (h.bits != 24 || h.compression != 0 || b.size() != expected)
        throw SourceError(path, 0,
                          QStringLiteral("is %1 x %2, %3 bits; expected 24 bits, uncompressed")
                              .arg(h.width)
                              .arg(h.height)
                              .arg(h.bits));
    return h;
}

} // namespace

void checkContentSet(const QString& dir) {
    const QString ansPath = dir + QStringLiteral("/ANS.txt");
    const QByteArray ans = readAll(ansPath);
    // This also refuses an empty text, and it makes the count of line ends below equal the count
    // of lines.
    if (!ans.endsWith("\r\n"))
        throw SourceError(ansPath, 0, QStringLiteral("the last line is not ended by CR LF"));
    int lines = 0;
    for (qsizetype i = 0; i < ans.size(); ++i) {
        if (ans[i] == '\r' || ans[i] == '\n') {
            ++lines;
            if (ans[i] == '\r' && i + 1 < ans.size() && ans[i + 1] == '\n')
                ++i;
            else
                throw SourceError(ansPath, lines, QStringLiteral("line ended by a lone CR or LF"));
        }
    }
    if (lines != facts::kFindingCount)
        throw SourceError(
            ansPath, 0,
            QStringLiteral("%1 lines, expected %2").arg(lines).arg(facts::kFindingCount));

    for (int n = 0; n < facts::kChartCount; ++n) {
        checkChart(dir + QStringLiteral("/IMG%1.bmp").arg(n), facts::kChartWidth,
                   facts::kChartHeight, facts::kChartBytes);
        checkChart(dir + QStringLiteral("/IMG%1@2x.bmp").arg(n), facts::kSharpChartWidth,
                   facts::kSharpChartHeight, facts::kSharpChartBytes);
    }
    // Points are numbered from 1, charts from 0. checkPoint only shows that a bitmap agrees with
    // itself; the allowed range is tested here.
    for (int m = 1; m <= facts::kPointCount; ++m) {
        const QString path = dir + QStringLiteral("/HIMG%1.bmp").arg(m);
        const Header h = checkPoint(path);
        if (h.width < facts::kPointMinWidth || h.width > facts::kPointMaxWidth ||
            h.height < facts::kPointMinHeight || h.height > facts::kPointMaxHeight)
            throw SourceError(path, 0,
                              QStringLiteral("is %1 x %2; expected within %3..%4 x %5..%6")
                                  .arg(h.width)
                                  .arg(h.height)
                                  .arg(facts::kPointMinWidth)
                                  .arg(facts::kPointMaxWidth)
                                  .arg(facts::kPointMinHeight)
                                  .arg(facts::kPointMaxHeight));
        const QString sharpPath = dir + QStringLiteral("/HIMG%1@2x.bmp").arg(m);
        const Header sharp = checkPoint(sharpPath);
        // The sharp picture is measured against the plain one, already known to be in range: at a
        // scale of 2, 127 x 138 calls for 254 x 276.
        if (sharp.width != h.width * facts::kSharpScale ||
            sharp.height != h.height * facts::kSharpScale)
            throw SourceError(sharpPath, 0,
                              QStringLiteral("is %1 x %2; expected twice HIMG%3's %4 x %5")
                                  .arg(sharp.width)
                                  .arg(sharp.height)
                                  .arg(m)
                                  .arg(h.width)
                                  .arg(h.height));
    }
}
