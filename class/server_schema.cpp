/*
 * Reads the embedded schema text and cuts a script into statements in a single pass. The scan
 * keeps two positions: `i` moves forward, `start` marks where the current statement began.
 * Comments and quoted stretches are jumped over whole, so a semicolon is only noticed between
 * them, and fromFirstWord() then trims each piece.
 */
#include "class/server_schema.h"

#include <QFile>

namespace classroom {

QString schemaScript() {
    QFile file(QStringLiteral(":/class/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

namespace {

// A dollar quote's tag at `i` ("$$" or "$name$"), empty when there is none.
QString dollarTag(const QString& s, qsizetype i) {
    if (s[i] != QLatin1Char('$'))
        return {};
    qsizetype j = i + 1;
    while (j < s.size() && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_')))
        ++j;
    // A digit cannot begin a tag, so "$1$" opens no quote while "$$" and "$body$" do.
    if (j < s.size() && s[j] == QLatin1Char('$') && (j == i + 1 || !s[i + 1].isDigit()))
        return s.mid(i, j - i + 1);
    return {};
}

// The statement without the line comments and space before its first word.
QString fromFirstWord(const QString& statement) {
    qsizetype i = 0;
    for (;;) {
        while (i < statement.size() && statement[i].isSpace())
            ++i;
        if (!statement.mid(i, 2).startsWith(QLatin1String("--")))
            return statement.mid(i).trimmed();
        const qsizetype end = statement.indexOf(QLatin1Char('\n'), i);
        if (end < 0)
            return {};
        i = end + 1;
    }
}

} // namespace

QStringList sqlStatements(const QString& script) {
    QStringList out;
    qsizetype start = 0;
    qsizetype i = 0;
    const qsizetype n = script.size();
    // Moves `i` just past the next `end`; when there is none, `i` becomes n, which ends the scan
    // and leaves the unclosed stretch in the last statement.
    auto skipTo = [&](const QString& end) {
        const qsizetype at = script.indexOf(end, i);
        i = at < 0 ? n : at + end.size();
    };
    while (i < n) {
        const QChar c = script[i];
        if (c == QLatin1Char('-') && i + 1 < n && script[i + 1] == QLatin1Char('-')) {
            skipTo(QStringLiteral("\n"));
        } else if (c == QLatin1Char('/') && i + 1 < n && script[i + 1] == QLatin1Char('*')) {
            i += 2;
            skipTo(QStringLiteral("*/"));
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // a doubled quote inside is two quoted stretches back to back
            ++i;
            skipTo(QString(c));
        } else if (const QString tag = dollarTag(script, i); !tag.isEmpty()) {
            i += tag.size();
            skipTo(tag);
        } else if (c == QLatin1Char(';')) {
            const QString statement = fromFirstWord(script.mid(start, i - start));
            if (!statement.isEmpty())
                out << statement;
            start = ++i;
        } else {
            ++i;
        }
    }
    const QString rest = fromFirstWord(script.mid(start));
    if (!rest.isEmpty())
        out << rest;
    return out;
}

} // namespace classroom
