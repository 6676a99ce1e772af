#include "class/conninfo.h"

#include <QStringList>

#include <algorithm>

namespace classroom {

std::optional<ConnInfo> ConnInfo::parse(const QString& text) {
    ConnInfo info;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipSpace = [&] {
        while (i < n && text[i].isSpace())
            ++i;
    };
    for (skipSpace(); i < n; skipSpace()) {
        const qsizetype start = i;
        while (i < n && text[i] != QLatin1Char('=') && !text[i].isSpace())
            ++i;
        const QString keyword = text.mid(start, i - start);
        skipSpace();
        if (keyword.isEmpty() || i >= n || text[i] != QLatin1Char('='))
            return std::nullopt;
        ++i;
        skipSpace();
        QString value;
        if (i < n && text[i] == QLatin1Char('\'')) {
            for (++i;; ++i) {
                if (i >= n)
                    return std::nullopt;
                if (text[i] == QLatin1Char('\''))
                    break;
                if (text[i] == QLatin1Char('\\') && i + 1 < n)
                    ++i;
                value += text[i];
            }
            ++i;
        } else {
            for (; i < n && !text[i].isSpace(); ++i) {
                if (text[i] == QLatin1Char('\\') && i + 1 < n)
                    ++i;
                value += text[i];
            }
        }
        info.pairs_.emplace_back(keyword, value);
    }
    return info;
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
        quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        quoted.replace(QLatin1Char('\''), QLatin1String("\\'"));
        parts << k + QLatin1String("='") + quoted + QLatin1Char('\'');
    }
    return parts.join(QLatin1Char(' '));
}

QString quotedIdentifier(const QString& name) {
    QString inner = name;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

} // namespace classroom
