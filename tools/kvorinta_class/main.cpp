// kvorinta-class: sets up a class on a PostgreSQL server and manages its
// learners and teachers. See `kvorinta-class --help`.
#include "class/conninfo.h"
#include "tools/kvorinta_class/class_admin.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>

namespace {

const char* const kHelp = R"(Команды:
  init                 создать класс в этой базе (или обновить его схему)
  add-learner ИМЯ      добавить ученика: вход с паролем, показанным один раз
  add-teacher ИМЯ      добавить учителя: читает все ответы, ничего не меняет
  remove ИМЯ           закрыть вход; ответы остаются
  list                 ученики и учителя класса

Подключение как у psql: переменные PGHOST, PGPORT, PGDATABASE, PGUSER,
PGSSLMODE, файл паролей ~/.pgpass, --service из ~/.pg_service.conf или
строка --conninfo "host=... dbname=...". init выполняет владелец базы с
правом создавать роли.)";

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kvorinta-class"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Класс Кворинты на сервере PostgreSQL.\n\n") +
                                     QString::fromUtf8(kHelp));
    parser.addHelpOption();
    const QCommandLineOption service(QStringLiteral("service"),
                                     QStringLiteral("Служба из файла служб libpq."),
                                     QStringLiteral("имя"));
    const QCommandLineOption conninfo(QStringLiteral("conninfo"),
                                      QStringLiteral("Строка подключения libpq."),
                                      QStringLiteral("строка"));
    const QCommandLineOption passwordStdin(
        QStringLiteral("password-stdin"),
        QStringLiteral("Пароль новой роли из первой строки стандартного ввода."));
    parser.addOptions({service, conninfo, passwordStdin});
    parser.addPositionalArgument(QStringLiteral("команда"), QStringLiteral("См. ниже."));
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    const QString command = args.value(0);
    const bool named = command == QLatin1String("add-learner") ||
                       command == QLatin1String("add-teacher") ||
                       command == QLatin1String("remove");
    const bool bare = command == QLatin1String("init") || command == QLatin1String("list");
    if (!(named && args.size() == 2) && !(bare && args.size() == 1)) {
        err << parser.helpText() << Qt::endl;
        return 2;
    }
    if (parser.isSet(passwordStdin) && !command.startsWith(QLatin1String("add-"))) {
        err << "--password-stdin: только для add-learner и add-teacher" << Qt::endl;
        return 2;
    }

    std::optional<classroom::ConnInfo> options = classroom::ConnInfo::parse(parser.value(conninfo));
    if (!options) {
        err << "--conninfo: не строка подключения вида \"host=... dbname=...\"" << Qt::endl;
        return 2;
    }
    if (parser.isSet(service))
        options->set(QStringLiteral("service"), parser.value(service));

    std::optional<QString> password;
    if (parser.isSet(passwordStdin)) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly))
            return 1;
        QByteArray line = in.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        password = QString::fromUtf8(line);
    }

    classadmin::ClassAdmin admin(out, err);
    if (!admin.connect(options->toString()))
        return 1;
    if (command == QLatin1String("init"))
        return admin.init();
    if (command == QLatin1String("list"))
        return admin.list();
    if (command == QLatin1String("remove"))
        return admin.remove(args[1]);
    return admin.add(args[1],
                     command == QLatin1String("add-learner") ? classadmin::Group::Learner
                                                             : classadmin::Group::Teacher,
                     password);
}
