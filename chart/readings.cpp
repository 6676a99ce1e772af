#include "chart/readings.h"

#include "chart/layout.h"
#include "chart/source_error.h"
#include "chart/source_file.h"

#include <cmath>

namespace chart {

namespace {

// splitmix64: small, fully specified, the same on every platform.
class Mix {
  public:
    explicit Mix(std::uint64_t s) : s_(s) {}
    double unit() { // [0, 1)
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * 0x1.0p-53;
    }
    double between(double lo, double hi) { return lo + (hi - lo) * unit(); }

  private:
    std::uint64_t s_;
};

// Where a reading of each class falls: inside its class's band.
double readingFor(int cls, Mix& mix) {
    const ReadingBand& band = kReadingBands[cls < 0 ? -cls : cls];
    if (cls == 0)
        return mix.between(-band.high, band.high);
    return (cls < 0 ? -1 : 1) * mix.between(band.low, band.high);
}

} // namespace

std::vector<Readings> makeReadings(const std::vector<Pattern>& patterns, std::uint64_t seed) {
    std::vector<Readings> out;
    out.reserve(patterns.size());
    for (std::size_t n = 0; n < patterns.size(); ++n) {
        Mix mix(seed * 1000003ull + n);
        Readings r{};
        for (int c = 0; c < kCells; ++c)
            r[static_cast<std::size_t>(c)] =
                std::round(readingFor(patterns[n][static_cast<std::size_t>(c)], mix) * 100.0) /
                100.0;
        out.push_back(r);
    }
    return out;
}

QByteArray readingsCsv(const std::vector<Readings>& readings) {
    QByteArray out = "chart";
    for (const Row& row : kChartRows)
        out += QByteArray(",") + row.code + "_L," + row.code + "_R";
    out += '\n';
    for (std::size_t n = 0; n < readings.size(); ++n) {
        out += QByteArray::number(static_cast<qulonglong>(n));
        for (double v : readings[n])
            out += ',' + QByteArray::number(v, 'f', 2);
        out += '\n';
    }
    return out;
}

std::vector<Readings> parseReadingsCsv(const QString& path) {
    std::vector<Readings> out;
    int lineNo = 0;
    for (const QByteArray& line : readSourceFile(path).split('\n')) {
        ++lineNo;
        if (lineNo == 1 || line.trimmed().isEmpty())
            continue;
        const QList<QByteArray> fields = line.split(',');
        if (fields.size() != kCells + 1)
            throw SourceError(
                path, lineNo,
                QStringLiteral("%1 values, expected %2").arg(fields.size() - 1).arg(kCells));
        bool ok = false;
        if (fields[0].toInt(&ok) != static_cast<int>(out.size()) || !ok)
            throw SourceError(path, lineNo,
                              QStringLiteral("charts must be numbered 0, 1, ... in order"));
        Readings r{};
        for (int c = 0; c < kCells; ++c) {
            r[static_cast<std::size_t>(c)] = fields[c + 1].toDouble(&ok);
            if (!ok || std::abs(r[static_cast<std::size_t>(c)]) > kMaxReading)
                throw SourceError(
                    path, lineNo,
                    QStringLiteral("bad reading \"%1\"").arg(QString::fromLatin1(fields[c + 1])));
        }
        out.push_back(r);
    }
    return out;
}

} // namespace chart
