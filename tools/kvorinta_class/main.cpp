// kvorinta-class: sets up a class on a PostgreSQL server and manages its
// learners and teachers. See `kvorinta-class --help`.
#include "class/conninfo.h"
#include "language/language.h"
#include "tools/kvorinta_class/class_admin.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>

namespace {

// QT_TRANSLATE_NOOP only marks the text for the translation tools and leaves it in Russian. The
// lookup happens in main(), once the language has been applied.
const char* const kHelp = QT_TRANSLATE_NOOP("ClassAdmin", R"(Команды:
  init                 создать класс в этой базе (или обновить его схему)
  add-learner ИМЯ      добавить ученика: вход с паролем, показанным один раз
  add-teacher ИМЯ      добавить учителя: читает все ответы, ничего не меняет
  remove ИМЯ           закрыть вход; ответы остаются
  list                 ученики и учителя класса

Подключение как у psql: переменные PGHOST, PGPORT, PGDATABASE, PGUSER,
PGSSLMODE, файл паролей ~/.pgpass, --service из ~/.pg_service.conf или
строка --conninfo "host=... dbname=...". init выполняет владелец базы с
правом создавать роли.)");

} // namespace

// Returns 2 for a command line it cannot use, 1 when standard input or the connection fails, and
// otherwise the status of the command that ran.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kvorinta-class"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    // The language is chosen before the parser is built, so that --help and
    // every line after it speak it. Russian is the program's own.
    std::optional<language::Language> lang = language::Language::Russian;
    const QStringList all = QCoreApplication::arguments();
    // Starts at 1 to skip the program's own name and stops at a bare "--", after which words are
    // arguments and no longer options. The loop goes on after a match, so the last --lang wins.
    for (qsizetype i = 1; i < all.size(); ++i) {
        std::optional<QString> value;
        if (all[i] == QLatin1String("--lang"))
            value = all.value(i + 1);
        else if (all[i].startsWith(QLatin1String("--lang=")))
            value = all[i].mid(7);
        else if (all[i] == QLatin1String("--"))
            break;
        // lang is assigned only when this word was --lang, so other words leave the earlier choice
        // alone. An unknown code ends the program here, which is why *lang can be read without a
        // check after the loop.
        if (value && !(lang = language::fromCode(*value))) {
            err << "usage: kvorinta-class [--service NAME | --conninfo STRING] "
                   "[--password-stdin] [--lang ru|en] COMMAND [NAME]"
                << Qt::endl;
            return 2;
        }
    }
    if (*lang != language::Language::Russian)
        language::apply(*lang);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("ClassAdmin", "Класс Кворинты на сервере PostgreSQL.\n\n") +
        QCoreApplication::translate("ClassAdmin", kHelp));
    parser.addHelpOption();
    const QCommandLineOption service(
        QStringLiteral("service"),
        QCoreApplication::translate("ClassAdmin", "Служба из файла служб libpq."),
        QCoreApplication::translate("ClassAdmin", "имя"));
    const QCommandLineOption conninfo(
        QStringLiteral("conninfo"),
        QCoreApplication::translate("ClassAdmin", "Строка подключения libpq."),
        QCoreApplication::translate("ClassAdmin", "строка"));
    const QCommandLineOption passwordStdin(
        QStringLiteral("password-stdin"),
        QCoreApplication::translate("ClassAdmin",
                                    "Пароль новой роли из первой строки стандартного ввода."));
    // The value was already used by the scan above. The option is declared so that the parser
    // accepts it and --help lists it.
    const QCommandLineOption langOption(
        QStringLiteral("lang"),
        QCoreApplication::translate("ClassAdmin", "Язык вывода: ru или en."),
        QStringLiteral("ru|en"), QStringLiteral("ru"));
    parser.addOptions({service, conninfo, passwordStdin, langOption});
    parser.addPositionalArgument(QCoreApplication::translate("ClassAdmin", "команда"),
                                 QCoreApplication::translate("ClassAdmin", "См. ниже."));
    // process() itself prints the help or an error and exits the program on --help or an unknown
    // option, so the lines below see only options that parsed.
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    // value(0) gives an empty string when there are no arguments; it matches no command, and the
    // count check below then prints the help.
    const QString command = args.value(0);
    const bool named = command == QLatin1String("add-learner") ||
                       command == QLatin1String("add-teacher") ||
                       command == QLatin1String("remove");
    const bool bare = command == QLatin1String("init") || command == QLatin1String("list");
    // The number of words must fit the command: "remove NAME" and "list" pass, while "remove"
    // alone or "list NAME" gets the help text and status 2.
    if (!(named && args.size() == 2) && !(bare && args.size() == 1)) {
        err << parser.helpText() << Qt::endl;
        return 2;
    }
    // The command is one of the five known ones by now, so the prefix "add-" can only mean
    // add-learner or add-teacher.
    if (parser.isSet(passwordStdin) && !command.startsWith(QLatin1String("add-"))) {
        err << QCoreApplication::translate("ClassAdmin",
                                           "--password-stdin: только для add-learner и add-teacher")
            << Qt::endl;
        return 2;
    }

    std::optional<classroom::ConnInfo> options = classroom::ConnInfo::parse(parser.value(conninfo));
    if (!options) {
        err << QCoreApplication::translate(
                   "ClassAdmin", "--conninfo: не строка подключения вида \"host=... dbname=...\"")
            << Qt::endl;
        return 2;
    }
    if (parser.isSet(service))
        options->set(QStringLiteral("service"), parser.value(service));

    // Stays unset without --password-stdin, and add() then makes a random password. An empty input
    // line is different: it gives a password that is set but empty.
    std::optional<QString> password;
    if (parser.isSet(passwordStdin)) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly))
            return 1;
        QByteArray line = in.readLine();
        // readLine() keeps the line's end, which must not become part of the password: "abc\r\n"
        // is cut to "abc". Spaces are kept.
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        password = QString::fromUtf8(line);
    }

    // The connection is tried only after the command line and standard input have been read, so a
    // usage error never reaches the server.
    classadmin::ClassAdmin admin(out, err);
    if (!admin.connect(options->toString()))
        return 1;
    if (command == QLatin1String("init"))
        return admin.init();
    if (command == QLatin1String("list"))
        return admin.list();
    if (command == QLatin1String("remove"))
        return admin.remove(args[1]);
    // The other three commands have returned above, so only the two add commands get here and
    // anything but add-learner means a teacher.
    return admin.add(args[1],
                     command == QLatin1String("add-learner") ? classadmin::Group::Learner
                                                             : classadmin::Group::Teacher,
                     password);
}
