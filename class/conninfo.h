#pragma once

// A libpq connection string of `keyword=value` pairs ("host=/srv/class
// dbname=class user=anna sslmode=verify-full"), read and written by libpq's
// own rules: values may be single-quoted, with \' and \\ inside. Keywords are
// not checked here; libpq judges them when it connects. URIs
// (postgresql://...) are not read.

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace classroom {

class ConnInfo {
  public:
    // nullopt when `text` is not a keyword=value list (a value quoted but not
    // closed, a keyword without '=')
    static std::optional<ConnInfo> parse(const QString& text);

    bool has(const QString& keyword) const;
    QString value(const QString& keyword) const; // the last one given wins, as in libpq
    void set(const QString& keyword, const QString& value);
    void remove(const QString& keyword);

    // Every pair, each value quoted, in the order given.
    QString toString() const;

  private:
    std::vector<std::pair<QString, QString>> pairs_;
};

// `name` as an SQL identifier: in double quotes, inner quotes doubled, so any
// role name is taken as it is and never as SQL.
QString quotedIdentifier(const QString& name);

} // namespace classroom
