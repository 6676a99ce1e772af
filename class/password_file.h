#pragma once

// libpq's own password file (PGPASSFILE, or ~/.pgpass): one line per server,
// "host:port:database:user:password", ':' and '\' escaped with '\' in every
// field. A learner who asks the program to remember a password gets it
// there, where libpq, psql and the sync engine find it by themselves; the
// program keeps no password in files of its own. Only lines naming exactly
// one server, database and user are written; other lines, comments and
// wildcards are kept as they are.

#include <QString>

namespace classroom {

class ConnInfo;

struct PasswordEntry {
    QString host; // a host name, or a socket folder; "localhost" for libpq's default socket
    QString port;
    QString database;
    QString user;
    bool operator==(const PasswordEntry&) const = default;
};

// The line libpq looks for to connect by `info`, its defaults filled in as
// libpq fills them: PGHOST, PGPORT, PGDATABASE and PGUSER, then the
// default socket, 5432, the user's name and the login name.
PasswordEntry passwordEntryFor(const ConnInfo& info);

// PGPASSFILE when set, otherwise .pgpass in the home folder.
QString passwordFilePath();

// Whether the file holds a line for exactly `entry`.
bool passwordStored(const PasswordEntry& entry, const QString& file = passwordFilePath());

// Adds the line for `entry`, or replaces the one there, and makes the file
// readable by its owner only (libpq ignores a file others can read). False,
// with the system's words in `error`, when it cannot be written; a password
// holding a line break cannot be stored.
bool storePassword(const PasswordEntry& entry, const QString& password, QString* error = nullptr,
                   const QString& file = passwordFilePath());

// Removes the line for exactly `entry`, if there is one.
bool forgetPassword(const PasswordEntry& entry, QString* error = nullptr,
                    const QString& file = passwordFilePath());

// `field` as the file writes it: ':' and '\' escaped.
QString escapedField(const QString& field);

} // namespace classroom
