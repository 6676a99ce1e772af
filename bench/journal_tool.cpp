// The journal's large-scale figures, one process each, so that time and
// peak memory are the operation's own:
//   journal_tool make PATH N [DAYS]   a journal of N answers over DAYS days
//   journal_tool export PATH OUT      its CSV, as the window exports it
#include "bench/journal_answers.h"
#include "content/chart_sources.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() >= 3 && args[0] == QLatin1String("make")) {
        const journal::Status s =
            bench::fillJournal(args[1], args[2].toInt(), args.size() > 3 ? args[3].toInt() : 60);
        if (!s)
            std::cerr << "journal_tool: " << s.detail.toStdString() << '\n';
        return s ? 0 : 1;
    }
    if (args.size() == 3 && args[0] == QLatin1String("export")) {
        const auto written =
            journal::Journal::exportFile(args[1], args[2], content::findingTextOfLine);
        if (!written.status) {
            std::cerr << "journal_tool: " << written.status.detail.toStdString() << '\n';
            return 1;
        }
        std::cout << written.value << " rows\n";
        return 0;
    }
    std::cerr << "usage: journal_tool make PATH N [DAYS] | export PATH OUT\n";
    return 2;
}
