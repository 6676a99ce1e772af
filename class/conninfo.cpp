/*
 * Turns a connection string into a list of keyword and value pairs and back. parse() copies
 * libpq's result into the list, lookups and edits touch only that list, and toString() escapes
 * each value so that parse() reads the same pairs again.
 */
#include "class/conninfo.h"

#include "class/libpq.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

namespace classroom {

std::optional<ConnInfo> ConnInfo::parse(const QString& text) {
    const pq::Api* pq = pq::api();
    if (!pq)
        return std::nullopt; // without libpq no string can connect
    char* error = nullptr;
    PQconninfoOption* options = pq->conninfoParse(text.toUtf8().constData(), &error);
    if (!options) {
        pq->freemem(error); // its words may quote the string, password and all
        return std::nullopt;
    }
    ConnInfo info;
    // The array ends at a null keyword; a null val marks a keyword the string did not set, while
    // an explicit empty value is kept.
    for (const PQconninfoOption* o = options; o->keyword; ++o)
        if (o->val)
            info.pairs_.emplace_back(QString::fromUtf8(o->keyword), QString::fromUtf8(o->val));
    pq->conninfoFree(options);
    return info;
}

ConnInfo ConnInfo::withoutSecrets() const {
    // A list of what may stay, so a keyword not named here is dropped by default.
    static const char* const kept[] = {"host", "hostaddr", "port",    "dbname",
                                       "user", "service",  "sslmode", "sslrootcert"};
    ConnInfo out;
    for (const auto& [k, v] : pairs_)
        if (std::any_of(std::begin(kept), std::end(kept),
                        [&](const char* keep) { return k == QLatin1String(keep); }))
            out.pairs_.emplace_back(k, v);
    return out;
}

bool ConnInfo::has(const QString& keyword) const {
    return std::any_of(pairs_.begin(), pairs_.end(),
                       [&](const auto& p) { return p.first == keyword; });
}

QString ConnInfo::value(const QString& keyword) const {
    QString found;
    for (const auto& [k, v] : pairs_)
        if (k == keyword)
            found = v;
    return found;
}

void ConnInfo::set(const QString& keyword, const QString& value) {
    // Removing first keeps one pair per keyword; the new one goes to the end.
    remove(keyword);
    pairs_.emplace_back(keyword, value);
}

void ConnInfo::remove(const QString& keyword) {
    std::erase_if(pairs_, [&](const auto& p) { return p.first == keyword; });
}

QString ConnInfo::toString() const {
    QStringList parts;
    for (const auto& [k, v] : pairs_) {
        QString quoted = v;
        // Backslashes go first: a'b becomes a\'b, whereas the other order would double the added
        // backslash and let the quote end the value.
        quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        quoted.replace(QLatin1Char('\''), QLatin1String("\\'"));
        parts << k + QLatin1String("='") + quoted + QLatin1Char('\'');
    }
    return parts.join(QLatin1Char(' '));
}

QString quotedIdentifier(const QString& name) {
    QString inner = name;
    // For example, a"b comes out as "a""b".
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

} // namespace classroom
