#include "class/error_kind.h"

#include <QRegularExpression>
#include <QSqlError>

#include <initializer_list>

namespace classroom {

namespace {

bool mentions(const QString& text, std::initializer_list<const char*> phrases) {
    for (const char* p : phrases)
        if (text.contains(QString::fromUtf8(p), Qt::CaseInsensitive))
            return true;
    return false;
}

// The connection is gone or was never made: the network, the server's state.
// The server takes no more connections, or none more for this login.
bool tooMany(const QString& text) {
    return mentions(text, {"too many clients", "слишком много клиентов",
                           "too many connections for role", "слишком много подключений для роли"});
}

bool lostOrNoServer(const QString& text) {
    return mentions(text, {"could not connect", "Connection refused", "No such file or directory",
                           "timeout expired", "Network is unreachable", "No route to host",
                           "Connection reset", "server closed the connection unexpectedly",
                           "no connection to the server", "could not send data",
                           "could not receive data", "the database system is", "система баз данных",
                           "terminating connection due to administrator command",
                           "закрытие подключения по команде администратора"});
}

} // namespace

SyncError connectErrorKind(const QSqlError& error) {
    const QString text = error.databaseText();
    // the server's own words first: they may quote a role name that holds anything
    if (mentions(text, {"password authentication failed", "no password supplied",
                        "не прошёл проверку подлинности (по паролю)"}))
        return SyncError::WrongPassword;
    if (mentions(text, {"is not permitted to log in", "вход запрещён"}))
        return SyncError::LoginRevoked;
    static const QRegularExpression noRole(QStringLiteral("role \".*\" does not exist|"
                                                          "роль \".*\" не существует"));
    if (noRole.match(text).hasMatch())
        return SyncError::UnknownUser;
    static const QRegularExpression noDatabase(QStringLiteral("database \".*\" does not exist|"
                                                              "база данных \".*\" не существует"));
    if (noDatabase.match(text).hasMatch())
        return SyncError::MissingDatabase;
    // libpq's own words: the server answered that it speaks no TLS
    if (mentions(text, {"does not support SSL", "не поддерживает SSL"}))
        return SyncError::TlsRefused;
    if (mentions(text, {"certificate", "SSL error"}))
        return SyncError::CertificateRefused;
    // a name no resolver knows; a lost network looks the same, so it is retried
    if (mentions(text, {"could not translate host name", "преобразовать имя"}))
        return SyncError::HostUnknown;
    if (tooMany(text))
        return SyncError::TooManyConnections;
    if (lostOrNoServer(text))
        return SyncError::Unreachable;
    return SyncError::Other;
}

SyncError statementErrorKind(const QSqlError& error) {
    const QString state = error.nativeErrorCode();
    // class 08: connection exception; 57P01-03: shut down, crashed, cannot connect now
    if (state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") ||
        state == QLatin1String("57P02") || state == QLatin1String("57P03"))
        return SyncError::Unreachable;
    // too_many_connections
    if (state == QLatin1String("53300") || (state.isEmpty() && tooMany(error.databaseText())))
        return SyncError::TooManyConnections;
    if (state.isEmpty() && lostOrNoServer(error.databaseText()))
        return SyncError::Unreachable;
    // the class's limit of rows a day
    if (state == QLatin1String("KV001"))
        return SyncError::DayLimit;
    // data exceptions and integrity constraints: the rows themselves, which
    // sending again cannot mend
    if (state.startsWith(QLatin1String("22")) || state.startsWith(QLatin1String("23")))
        return SyncError::Refused;
    return SyncError::Other;
}

} // namespace classroom
