// Builds the content set from its sources. Run by the build; every fault in a
// source stops it with a message naming the file and line.
//
//   kvorinta-contentgen ans FINDINGS.tsv OUT.txt
#include "findings_source.h"
#include "source_error.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

constexpr int kCharts = 176;

void writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw SourceError(path, 0, QStringLiteral("cannot write: %1").arg(out.errorString()));
}

int usage() {
    std::fputs("usage: kvorinta-contentgen ans FINDINGS.tsv OUT.txt\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    try {
        const QString& cmd = args[0];
        if (cmd == QLatin1String("ans") && args.size() == 3) {
            writeFile(args[2], encodeFindings(readFindings(args[1], kCharts)));
            return 0;
        }
        return usage();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kvorinta-contentgen: %s\n", e.what());
        return 1;
    }
}
