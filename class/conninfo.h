#pragma once

// A libpq connection string ("host=/srv/class dbname=class user=anna
// sslmode=verify-full", or a postgresql:// URI), read by libpq's own parser
// (PQconninfoParse), so that it means here exactly what it means when libpq
// connects: quoting, escapes, repeated keywords, unknown keywords refused.
// Written back as keyword='value' pairs.

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace classroom {

class ConnInfo {
  public:
    // nullopt when libpq does not read `text` (a value quoted but not
    // closed, a keyword without '=', a keyword libpq does not know)
    static std::optional<ConnInfo> parse(const QString& text);

    bool has(const QString& keyword) const;
    QString value(const QString& keyword) const;
    void set(const QString& keyword, const QString& value);
    void remove(const QString& keyword);

    // Only the keywords that say where and as whom to connect (host, hostaddr,
    // port, dbname, user, service, sslmode, sslrootcert): never a password,
    // nor any other keyword that might hold a secret.
    ConnInfo withoutSecrets() const;

    // Every pair, each value quoted.
    QString toString() const;

  private:
    std::vector<std::pair<QString, QString>> pairs_;
};

// `name` as an SQL identifier: in double quotes, inner quotes doubled, so any
// role name is taken as it is and never as SQL.
QString quotedIdentifier(const QString& name);

} // namespace classroom
