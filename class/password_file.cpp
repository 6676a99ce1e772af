/*
 * Works out which line of libpq's password file a connection would use, then finds, writes or
 * deletes that line. passwordEntryFor() turns connection settings into the four fields that
 * identify a line. The functions that look up or change a password take those fields, read the
 * whole file as a list of lines and compare each parsed line with them. A change is made in that
 * list, and the whole file is written again from it.
 */
#include "class/password_file.h"

#include "class/conninfo.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <optional>

#include <pwd.h>
#include <unistd.h>

namespace classroom {

namespace {

// libpq's default socket folder on Debian: a connection there counts as localhost
const char* const kDefaultSockets[] = {"/var/run/postgresql", "/run/postgresql"};

// An empty setting counts as not given. The result is empty when the variable is unset too, and
// the caller then fills in the default.
QString firstOf(const ConnInfo& info, const char* keyword, const char* variable) {
    const QString given = info.value(QString::fromLatin1(keyword));
    return given.isEmpty() ? qEnvironmentVariable(variable) : given;
}

// The account of the effective user id decides; USER is read only when the system has no entry for
// it.
QString loginName() {
    if (const passwd* pw = getpwuid(geteuid()))
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

// The first four fields of a line, unescaped; nullopt for a comment, a
// blank line or one with fewer fields.
std::optional<PasswordEntry> entryOf(const QString& line) {
    if (line.startsWith(QLatin1Char('#')) || line.trimmed().isEmpty())
        return std::nullopt;
    QStringList fields(1);
    // Stops as soon as a fifth field is opened, so the password itself is never collected. In
    // "localhost:5432:db:ann:pw" the fourth colon brings the count to 5 and ends the loop.
    for (qsizetype i = 0; i < line.size() && fields.size() <= 4; ++i) {
        // A backslash takes the next character as it is, so "a\:b" is the one field "a:b". At the
        // very end of a line it stands for itself.
        if (line[i] == QLatin1Char('\\') && i + 1 < line.size())
            fields.back() += line[++i];
        else if (line[i] == QLatin1Char(':'))
            fields << QString();
        else
            fields.back() += line[i];
    }
    if (fields.size() < 5)
        return std::nullopt;
    return PasswordEntry{fields[0], fields[1], fields[2], fields[3]};
}

QString lineOf(const PasswordEntry& e, const QString& password) {
    return QStringList{escapedField(e.host), escapedField(e.port), escapedField(e.database),
                       escapedField(e.user), escapedField(password)}
        .join(QLatin1Char(':'));
}

// The file's lines, without their line ends; none when it is missing.
bool readLines(const QString& file, QStringList* lines, QString* error) {
    QFile f(file);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    *lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // "a\nb\n" splits into "a", "b" and an empty string. Left in, that last one would add a blank
    // line to the file at every rewrite.
    if (!lines->isEmpty() && lines->back().isEmpty())
        lines->removeLast(); // the last line's end
    for (QString& line : *lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return true;
}

bool writeLines(const QString& file, const QStringList& lines, QString* error) {
    QSaveFile f(file);
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QByteArray text;
    for (const QString& line : lines)
        text += line.toUtf8() + '\n';
    // The text goes to a temporary file that replaces the real one at commit(), so a failure
    // before that keeps the old passwords. Permissions are narrowed before any password is
    // written.
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(ownerOnly) || f.write(text) < 0 ||
        !f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return QFile::setPermissions(file, ownerOnly);
}

} // namespace

QString escapedField(const QString& field) {
    QString out = field;
    // Backslashes must be doubled first: in the other order the one added before a colon would be
    // doubled as well.
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char(':'), QLatin1String("\\:"));
    return out;
}

PasswordEntry passwordEntryFor(const ConnInfo& info) {
    PasswordEntry e;
    e.host = firstOf(info, "host", "PGHOST");
    for (const char* socket : kDefaultSockets)
        if (e.host == QLatin1String(socket))
            e.host.clear();
    if (e.host.isEmpty())
        e.host = QStringLiteral("localhost");
    e.port = firstOf(info, "port", "PGPORT");
    if (e.port.isEmpty())
        e.port = QStringLiteral("5432");
    e.user = firstOf(info, "user", "PGUSER");
    if (e.user.isEmpty())
        e.user = loginName();
    e.database = firstOf(info, "dbname", "PGDATABASE");
    // The user has to be settled by now, because it is also the default database name.
    if (e.database.isEmpty())
        e.database = e.user;
    return e;
}

QString passwordFilePath() {
    const QString given = qEnvironmentVariable("PGPASSFILE");
    return given.isEmpty() ? QDir::home().filePath(QStringLiteral(".pgpass")) : given;
}

bool passwordStored(const PasswordEntry& entry, const QString& file) {
    QStringList lines;
    if (!readLines(file, &lines, nullptr))
        return false;
    // A line that does not parse is nullopt and equals no entry. A "*" is compared as plain text,
    // so a wildcard line does not count as stored.
    for (const QString& line : lines)
        if (entryOf(line) == entry)
            return true;
    return false;
}

bool storePassword(const PasswordEntry& entry, const QString& password, QString* error,
                   const QString& file) {
    if (password.contains(QLatin1Char('\n')) || password.contains(QLatin1Char('\r'))) {
        if (error)
            *error = QStringLiteral("a password with a line break cannot be stored");
        return false;
    }
    QStringList lines;
    if (!readLines(file, &lines, error))
        return false;
    bool replaced = false;
    // Each matching line is rewritten, not just the first, so a duplicate cannot keep the old
    // password.
    for (QString& line : lines) {
        if (entryOf(line) == entry) {
            line = lineOf(entry, password);
            replaced = true;
        }
    }
    if (!replaced)
        lines << lineOf(entry, password);
    return writeLines(file, lines, error);
}

bool forgetPassword(const PasswordEntry& entry, QString* error, const QString& file) {
    QStringList lines;
    if (!readLines(file, &lines, error))
        return false;
    const qsizetype before = lines.size();
    lines.removeIf([&](const QString& line) { return entryOf(line) == entry; });
    // With nothing removed the file is not written, nor created if missing.
    return lines.size() == before || writeLines(file, lines, error);
}

} // namespace classroom
