// quiz-play: the quiz without a window, driven by commands on standard input
// and reporting its state as one JSON object per line on standard output.
//
//   quiz-play [--journal PATH] [--seed N] [--class CONNINFO [--class-new-login]]
//             [--lang ru|en]
// Commands: set N, up, down, random, check S, answer, reset, explain, stats,
// export-csv PATH, review, mistakes, clock TIME, exam N [MINUTES] [NAME], exam-stop,
// exam-mistakes, new [LEVEL [FINDING SEED]], save-chart PATH,
// exam-csv PATH, exam-pdf PATH, class-sync, quit. Without --journal the journal
// lives in memory; --class sends the journal file to a class and needs it.
// --lang chooses the language of every text in the lines (Russian by
// default); the keys and the numbers are the same in both.
#include "language/language.h"
#include "session/class_link.h"
#include "tools/quiz_play/driver.h"

#include <QGuiApplication>
#include <QStringDecoder>

#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    // Qt Sql loads its SQLite driver as a plugin; the test report's PDF needs
    // fonts, so a GUI application, but never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::ios::sync_with_stdio(false);
    const QStringList args = app.arguments().mid(1);
    QString journalPath;
    QString classConninfo;
    std::optional<quint32> seed;
    bool newLogin = false;
    std::optional<language::Language> lang = language::Language::Russian;
    for (qsizetype i = 0; i < args.size(); i += 2) {
        bool ok = i + 1 < args.size();
        if (args[i] == QLatin1String("--class-new-login")) {
            newLogin = ok = true;
            --i; // a flag: no value follows
        } else if (ok && args[i] == QLatin1String("--journal"))
            journalPath = args[i + 1];
        else if (ok && args[i] == QLatin1String("--seed"))
            seed = args[i + 1].toUInt(&ok);
        else if (ok && args[i] == QLatin1String("--class"))
            ok = !(classConninfo = args[i + 1]).isEmpty();
        else if (ok && args[i] == QLatin1String("--lang"))
            ok = (lang = language::fromCode(args[i + 1])).has_value();
        else
            ok = false;
        if (!ok) {
            std::cerr << "usage: quiz-play [--journal PATH] [--seed N] [--class CONNINFO "
                         "[--class-new-login]] [--lang ru|en]\n";
            return 2;
        }
    }
    if (!classConninfo.isEmpty() && journalPath.isEmpty()) {
        // the journal file is what is sent: a class needs one
        std::cerr << "quiz-play: --class needs --journal PATH, the file whose answers are sent\n";
        return 2;
    }
    if (newLogin && classConninfo.isEmpty()) {
        std::cerr << "quiz-play: --class-new-login goes with --class\n";
        return 2;
    }
    // Answers sent from a journal are its logins': what waits goes under
    // another only when asked for, as the window asks first.
    if (!classConninfo.isEmpty() && !newLogin) {
        if (const QStringList others = session::ClassLink::otherLogins(classConninfo, journalPath);
            !others.isEmpty()) {
            std::cerr << "quiz-play: the answers of this journal were sent to a class as "
                      << others.join(QStringLiteral(", ")).toStdString()
                      << "; to send what waits under the login --class names, add "
                         "--class-new-login\n";
            return 2;
        }
    }
    // Russian is the program's own: only English needs a translation. Qt's
    // own texts never reach a line, so only the program's file matters here.
    if (*lang != language::Language::Russian)
        language::apply(*lang);
    std::unique_ptr<Driver> driver;
    try {
        driver = std::make_unique<Driver>(journalPath, seed, classConninfo);
    } catch (const std::exception& e) {
        std::cerr << "quiz-play: " << e.what() << '\n';
        return 1;
    }
    std::cout << driver->startLine() << std::endl;

    std::string line;
    while (!driver->quitting() && std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // every line printed is valid JSON: bytes that are not UTF-8 become U+FFFD
        QStringDecoder decode(QStringDecoder::Utf8);
        const QString text = decode(QByteArrayView(line.data(), qsizetype(line.size())));
        const bool valid = !decode.hasError();
        line = text.toStdString();
        std::istringstream words(line);
        std::string cmd, word;
        std::vector<std::string> words_;
        words >> cmd;
        while (words >> word)
            words_.push_back(word);
        const bool takesPath =
            cmd == "export-csv" || cmd == "exam-csv" || cmd == "exam-pdf" || cmd == "save-chart";
        std::cout << (cmd.empty()           ? errorLine("empty command")
                      : !valid && takesPath ? errorLine("a path must be valid UTF-8")
                                            : driver->run(cmd, words_))
                  << std::endl;
    }
    return 0;
}
