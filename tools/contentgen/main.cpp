// Builds the content set from its sources. Run by the build; every fault in a
// source stops it with a message naming the file and line.
//
//   kvorinta-contentgen ans FINDINGS.tsv OUT.txt
//   kvorinta-contentgen values FINDINGS.tsv PATTERNS.tsv OUT.csv
//       the readings of every chart, drawn from its finding's pattern
//   kvorinta-contentgen charts VALUES.csv OUTDIR
//       writes OUTDIR/IMG0.bmp ... IMG175.bmp, each also at double resolution (IMG0@2x.bmp ...)
//   kvorinta-contentgen points POINTS.tsv VIEWSDIR OUTDIR
//       writes OUTDIR/HIMG1.bmp ... HIMG12.bmp and their HIMGn@2x.bmp
//   kvorinta-contentgen rules FINDINGS.tsv PATTERNS.tsv VALUES.csv STAMP
//       holds the readings to the content's house rules; writes STAMP when they pass
//   kvorinta-contentgen topics FINDINGS.tsv PATTERNS.tsv GROUPS.tsv STAMP
//       holds the findings' groups to their rules (one group each, 3 findings or
//       more in a group); writes STAMP when they hold
//   kvorinta-contentgen check DIR STAMP
//       checks the finished set before it is embedded; writes STAMP when sound
#include "chart/findings_source.h"
#include "chart/font.h"
#include "chart/grey_bitmap.h"
#include "chart/house_rules.h"
#include "chart/pattern.h"
#include "chart/readings.h"
#include "chart/renderer.h"
#include "chart/source_error.h"
#include "chart/topics.h"
#include "content/facts.h"
#include "tools/contentgen/content_check.h"
#include "tools/contentgen/dib_writer.h"
#include "tools/contentgen/point_pictures.h"

#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

using chart::SourceError;

namespace {

constexpr int kCharts = content::facts::kChartCount;
constexpr std::uint64_t kSeed = 1751; // changing it redraws every chart

void writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw SourceError(path, 0, QStringLiteral("cannot write: %1").arg(out.errorString()));
}

void makeValues(const QString& findingsPath, const QString& patternsPath, const QString& out) {
    const QStringList findings = chart::readFindings(findingsPath, kCharts);
    writeFile(out, chart::readingsCsv(
                       chart::makeReadings(chart::readPatterns(patternsPath, findings), kSeed)));
}

// Holds the finished readings to the house rules, chart by chart and as a set.
void checkRules(const QString& findingsPath, const QString& patternsPath,
                const QString& valuesPath) {
    const chart::FindingTexts findings = chart::readFindingTexts(findingsPath, kCharts);
    const chart::PatternSet patterns =
        chart::readPatterns(patternsPath, findings.russian, findings.english);
    const std::vector<chart::Readings> readings = chart::parseReadingsCsv(valuesPath);
    if (readings.size() != static_cast<std::size_t>(kCharts))
        throw SourceError(
            valuesPath, 0,
            QStringLiteral("%1 charts, expected %2").arg(readings.size()).arg(kCharts));
    for (int n = 0; n < kCharts; ++n)
        if (const auto broken = chart::checkChart(readings[static_cast<std::size_t>(n)],
                                                  patterns.forChart(n), patterns.findings))
            throw SourceError(valuesPath, n + 2,
                              QStringLiteral("chart %1 breaks rule %2: %3")
                                  .arg(n)
                                  .arg(broken->rule)
                                  .arg(broken->what));
    int chartNo = -1;
    if (const auto broken = chart::checkSet(readings, patterns, &chartNo))
        throw SourceError(
            valuesPath, chartNo >= 0 ? chartNo + 2 : 0,
            QStringLiteral("%1breaks rule %2: %3")
                .arg(chartNo >= 0 ? QStringLiteral("chart %1 ").arg(chartNo) : QString())
                .arg(broken->rule)
                .arg(broken->what));
}

void makeCharts(const QString& valuesPath, const QString& outDir) {
    const std::vector<chart::Readings> readings = chart::parseReadingsCsv(valuesPath);
    if (readings.size() != kCharts)
        throw SourceError(
            valuesPath, 0,
            QStringLiteral("%1 charts, expected %2").arg(readings.size()).arg(kCharts));
    const chart::ChartRenderer renderer;
    const chart::ChartRenderer sharp(content::facts::kSharpScale);
    for (int n = 0; n < kCharts; ++n) {
        const chart::Readings& r = readings[static_cast<std::size_t>(n)];
        writeFile(outDir + QStringLiteral("/IMG%1.bmp").arg(n),
                  chart::dib4Grey(renderer.render(r)));
        writeFile(outDir + QStringLiteral("/IMG%1@2x.bmp").arg(n),
                  chart::dib4Grey(sharp.render(r)));
    }
}

void makePoints(const QString& pointsPath, const QString& viewsDir, const QString& outDir) {
    const QFont font(chart::sheetFontFamily());
    for (const PointPicture& picture : readPointPictures(pointsPath)) {
        writeFile(outDir + QStringLiteral("/HIMG%1.bmp").arg(picture.number),
                  dib24(renderPointPicture(picture, viewsDir, font)));
        writeFile(outDir + QStringLiteral("/HIMG%1@2x.bmp").arg(picture.number),
                  dib24(renderPointPicture(picture, viewsDir, font, content::facts::kSharpScale)));
    }
}

int usage() {
    std::fputs("usage: kvorinta-contentgen ans FINDINGS.tsv OUT.txt\n"
               "       kvorinta-contentgen values FINDINGS.tsv PATTERNS.tsv OUT.csv\n"
               "       kvorinta-contentgen charts VALUES.csv OUTDIR\n"
               "       kvorinta-contentgen points POINTS.tsv VIEWSDIR OUTDIR\n"
               "       kvorinta-contentgen rules FINDINGS.tsv PATTERNS.tsv VALUES.csv STAMP\n"
               "       kvorinta-contentgen topics FINDINGS.tsv PATTERNS.tsv GROUPS.tsv STAMP\n"
               "       kvorinta-contentgen check DIR STAMP\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // Drawing text needs a GUI application, never a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    try {
        const QString& cmd = args[0];
        if (cmd == QLatin1String("ans") && args.size() == 3)
            writeFile(args[2], chart::encodeFindings(chart::readFindings(args[1], kCharts)));
        else if (cmd == QLatin1String("values") && args.size() == 4)
            makeValues(args[1], args[2], args[3]);
        else if (cmd == QLatin1String("charts") && args.size() == 3)
            makeCharts(args[1], args[2]);
        else if (cmd == QLatin1String("points") && args.size() == 4)
            makePoints(args[1], args[2], args[3]);
        else if (cmd == QLatin1String("rules") && args.size() == 5) {
            checkRules(args[1], args[2], args[3]);
            writeFile(args[4], "rules hold\n");
        } else if (cmd == QLatin1String("topics") && args.size() == 5) {
            const chart::FindingTexts findings = chart::readFindingTexts(args[1], kCharts);
            chart::readTopics(args[3],
                              chart::readPatterns(args[2], findings.russian, findings.english));
            writeFile(args[4], "topics hold\n");
        } else if (cmd == QLatin1String("check") && args.size() == 3) {
            checkContentSet(args[1]);
            // the sheet is drawn in English too: every word of it needs its English
            if (const QStringList missing = chart::wordsWithoutEnglish(); !missing.isEmpty())
                throw SourceError(QStringLiteral("translations/kvorinta_en.ts"), 0,
                                  QStringLiteral("the sheet's words without English: %1")
                                      .arg(missing.join(QStringLiteral(", "))));
            writeFile(args[2], "checked\n");
        } else
            return usage();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kvorinta-contentgen: %s\n", e.what());
        return 1;
    }
}
