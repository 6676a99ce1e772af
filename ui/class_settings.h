#pragma once

// The class a learner joined, as the program's settings keep it (the
// settings file of "Вид → Оформление", group "class"): the server, its port,
// the database, the user name and the TLS mode. Never a password: libpq's
// password file keeps one when the learner asks, otherwise the program asks
// once per start.

#include <QString>

struct ClassSettings {
    QString host; // a host name or address, or a socket folder; empty: libpq's default
    int port = 0; // 0: libpq's default
    QString database;
    QString user;
    QString tls = QStringLiteral("prefer"); // libpq's sslmode: prefer, require or verify-full
    QString caFile;                         // the CA certificate for verify-full
    bool teacher = false; // the login last reached the class as a teacher: it sends nothing

    // A class is set up once it names a database and a user.
    bool configured() const { return !database.isEmpty() && !user.isEmpty(); }
    // The libpq connection string that reaches it.
    QString conninfo() const;

    static ClassSettings load();
    void save() const;
    static void forget(); // the class is left: its settings go

    bool operator==(const ClassSettings&) const = default;
};
